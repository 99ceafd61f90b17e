// KEDALIST: the lists of the Books. One program with a report for each of
// its entries on the reports pages, chosen by ctx.actionCode:
//    1, 2  the suppliers' and the customers' mailing labels
//    3, 4  the suppliers' and the customers' names and addresses
//    5     the chart of accounts
//    6     the list of inventory items
//   10     the price list
//   11, 12 the suppliers' and the customers' balance lists
//   13     the trial balance
//   15     the reordering report
//   16     the sales and value report
// The main program starts it from a reports page with the output device and
// the portion of the Book chosen there. It reads the accounts in page order,
// writes nothing, and returns to KEDAMENU.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDALIST(ChainContext& ctx, Library& lib);

}  // namespace keda

// Stocktake, KEDASTKE: a physical count of the Inventory Book. The main
// program starts it from the Inventory Book's reports page with the range of
// page lines the user marked (rangeFirst, rangeLast; the whole Book by
// default) and the output device chosen there.
//
// For every product of the range, in page order, the user types the counted
// quantity and chooses the unit cost to value it at (a special cost, the last
// cost in, or the average cost of what is on hand). The products whose
// quantity or value changed take the counted figures; the exception report
// lists the products (all of them, or only the changes) with section
// subtotals and a grand total; and the value changes wait for the Ledger in
// the posting totals of the Inventory column - the stock account by the
// change, the closing-stock account by its opposite.
//
// The count is kept in memory while the user types; when the pass ends the
// whole stocktake - the changed products, the Inventory Book's date, the POST
// records and the SYSTEM record - is stored in one operation, committed once,
// and then the report is printed. A stocktake cut off before its end leaves
// the Books as they were.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDASTKE(ChainContext& ctx, Library& lib);

}  // namespace keda

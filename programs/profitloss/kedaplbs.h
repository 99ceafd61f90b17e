// KEDAPLBS: the trading, profit and loss statement (US: income statement) of
// the Ledger Book and, on a new page, its balance sheet, in one run. The main
// program starts it from the Ledger's reports page (Supervisor only) with the
// output device chosen there, after the automatic postings have run. It reads
// the Ledger's accounts in page order, writes nothing, and returns to
// KEDAMENU.
//
// The report follows the Ledger's sections: the first holds the sales, the
// second the cost of sales, the third the operating expenses, and the fourth
// to ninth the six balance-sheet groups of the country's group table.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDAPLBS(ChainContext& ctx, Library& lib);

}  // namespace keda

// KEDAHIST: the transaction histories of a Book. The main program starts it
// from a reports page (the suppliers', customers', Ledger account or stock
// movement history) with the portion of the Book the user chose and the output
// device; the job cards start it for their Book.
//
// For every account of the portion the history lists the transactions of the
// current period in the order of the account's chain, with a running balance
// from the account's opening figure, and checks that the balance reached is
// the one the account holds. A chain found broken - or a balance that does
// not agree - has the account's chain rebuilt from its transactions, in
// transaction-number order, before the history is printed; the rebuilt chain
// is stored in one commit, so a repair cut off leaves the old chain as it was.
// A balance that still disagrees after the repair is reported on the history.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDAHIST(ChainContext& ctx, Library& lib);

}  // namespace keda

// The journals of KEDATLOG (actionCode 2..9): receipts, payments, general,
// sales and purchases journals, the job labour and job purchase journals and
// the cashbook, each over the transactions dated within a period, logged by
// the transaction log or not. On a hard-disk installation the transactions
// chosen are sorted first (translog/sorttree.h); otherwise they are printed in
// transaction-number order.
#pragma once

#include <string>

namespace keda {
struct ChainContext;
class Library;
}  // namespace keda

namespace keda::translog {

struct JournalPeriod {
  std::string start, end;  // date codes (year, month, day)
};

// Prints the journal of ctx.actionCode (2..9) for the period; changes nothing in the store
// apart from the temporary sort section, which is emptied when it ends.
void printJournal(ChainContext& ctx, Library& lib, const JournalPeriod& period);

}  // namespace keda::translog

// Posting totals: the running totals (ctx.postingTotals) from which the
// automatic postings make the Ledger side of the entries, and their copy in
// the POST records. An entry program adds to the totals, writes the POST
// records of the columns it changed and marks postings as pending.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

// Adds `amount` to the total of kind k (0..3), period p (0 this, 1 next) and
// column c (Book - 1).
void addPosting(ChainContext& ctx, int kind, int period, int column, double amount);

// The POST record of period p and column c: the four totals of kinds 0..3.
std::string postRecordText(const ChainContext& ctx, int period, int column);
// Writes that POST record (mode 2); false unless "OKAY".
bool writePostRecord(Library& lib, int period, int column);
// Writes both POST records of column c and marks postings as pending (SYSTEM
// 232 in memory; the program writes SYSTEM when it leaves). False when a
// write failed.
bool writePostingTotals(Library& lib, int column);
// Writes both POST records of column c as four zero amounts.
bool clearPostRecords(Library& lib, int column);

void markPostingsPending(ChainContext& ctx);
bool postingsPending(const ChainContext& ctx);

}  // namespace keda

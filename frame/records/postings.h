// Posting totals: the running totals (ctx.postingTotals) from which the
// automatic postings make the Ledger side of the entries, and their copy in
// the POST records. An entry program adds to the totals, writes the POST
// records of the columns it changed and marks postings as pending.
#pragma once

#include <string>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/records/book.h"
#include "frame/records/field.h"
#include "frame/records/post.h"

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

// The Book record's slot of the Ledger account for totals of kind k (0..3).
constexpr Field postingSlotOfKind(int kind) { return book::postingSlotAt(39 + 2 * kind); }

// The Ledger account (ACCOUNT record number) that receives the total of kind
// k (0..3) of column c (Book - 1), 0 when none is named; `bookRecords` is
// indexed by Book number (1..5), as ctx.bookRecords is. A Purchases tax total
// (kind 1, or 3 under cash accounting) whose slot is empty goes to the tax
// account the Sales record names for the same kind: the sales tax account is
// one account for both sides. The posting program posts by it, and the check
// and the trial balance count what is pending by it.
template <class BookRecords>
double postingAccountFor(const BookRecords& bookRecords, int kind, int column) {
  const Field slot = postingSlotOfKind(kind);
  const std::string& rec = bookRecords[static_cast<size_t>(column + 1)];
  const double n = rec.empty() ? 0 : uint2At(rec, slot);
  const std::string& sales = bookRecords[static_cast<size_t>(kSales)];
  if (n == 0 && column == post::kPurchasesColumn && (kind == 1 || kind == 3) && !sales.empty())
    return uint2At(sales, slot);
  return n;
}
inline double postingAccountFor(const ChainContext& ctx, int kind, int column) {
  return postingAccountFor(ctx.bookRecords, kind, column);
}

void markPostingsPending(ChainContext& ctx);
bool postingsPending(const ChainContext& ctx);

}  // namespace keda

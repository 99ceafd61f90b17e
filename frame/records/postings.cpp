// Posting totals and the POST records.
#include "frame/records/postings.h"

#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/post.h"
#include "frame/records/system.h"

namespace keda {

// Kind 2, next period, Sales is entry 20 + 5 + 1 = 26. The period must be 0 or 1 and the column 0
// to 4: at() checks only the end of the array, and a period of 2 would land in the next kind.
void addPosting(ChainContext& ctx, int kind, int period, int column, double amount) {
  ctx.postingTotals.at(static_cast<size_t>(post::entry(kind, period, column))) += amount;
}

std::string postRecordText(const ChainContext& ctx, int period, int column) {
  std::string rec;
  for (int k = 0; k < post::kKinds; ++k)
    setAmount(rec, post::kindAmount(k),
              ctx.postingTotals.at(static_cast<size_t>(post::entry(k, period, column))));
  return rec;
}

bool writePostRecord(Library& lib, int period, int column) {
  return writeRecord(lib, "POST", post::recordOf(period, column), 2,
                     postRecordText(lib.ctx, period, column)) == StoreStatus::Okay;
}

bool writePostingTotals(Library& lib, int column) {
  bool ok = writePostRecord(lib, 0, column);
  // The write stands before "&& ok" so that the next period's record is written even when the
  // first write failed.
  ok = writePostRecord(lib, 1, column) && ok;
  markPostingsPending(lib.ctx);
  return ok;
}

// Zeroes both periods on disk only; the column's totals in the context stay as they are.
bool clearPostRecords(Library& lib, int column) {
  std::string zeros;
  for (int k = 0; k < post::kKinds; ++k) setAmount(zeros, post::kindAmount(k), 0);
  bool ok = writeRecord(lib, "POST", post::recordOf(0, column), 2, zeros) == StoreStatus::Okay;
  return writeRecord(lib, "POST", post::recordOf(1, column), 2, zeros) == StoreStatus::Okay && ok;
}

// Sets the flag in memory; the caller has to write the SYSTEM record for it to last.
void markPostingsPending(ChainContext& ctx) {
  setFlag(ctx.systemRecord, sys::postingsPending, true);
}

bool postingsPending(const ChainContext& ctx) {
  return flagAt(ctx.systemRecord, sys::postingsPending);
}

}  // namespace keda

// The update-in-progress mark and the record counters of the SYSTEM record.
#include "frame/records/updates.h"

#include <algorithm>

#include "frame/library/clock.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/system.h"

namespace keda {

bool writeSystemRecord(Library& lib) {
  // The whole record is written, so any other change waiting in memory is stored with it.
  return writeRecord(lib, "SYSTEM", 0, 2, lib.ctx.systemRecord) == StoreStatus::Okay;
}

bool markStoreFailed(Library& lib, Operation* op, bool ownMessage) {
  // What was lost and why, before the mark's own write can change the why.
  const std::string message = op ? op->failureMessage() : "Error in Loading Files from Disk";
  // The rollback comes before the mark is set and written; in the other order it could take the
  // mark away with the rest.
  if (op && op->open()) op->rollback();
  setFlag(lib.ctx.systemRecord, sys::storeFailed, true);
  // The answer is kept until the end, so the user sees the message even when the mark could not be
  // stored.
  const bool marked = writeSystemRecord(lib);
  if (ownMessage) {
    beep(lib);
    refreshScreen(lib);
    waitSeconds(lib, 2);
  } else {
    showMessageAWhile(lib, message);
  }
  return marked;
}

bool beginUpdate(Library& lib) {
  setFlag(lib.ctx.systemRecord, sys::updateInProgress, true);
  // Both marks go out in the one write below.
  setSmall(lib.ctx.systemRecord, sys::transactionLogDue, 1);
  return writeSystemRecord(lib);
}

void endUpdate(ChainContext& ctx) { setFlag(ctx.systemRecord, sys::updateInProgress, false); }

bool updateInterrupted(const ChainContext& ctx) {
  return flagAt(ctx.systemRecord, sys::updateInProgress);
}

void addToCounter(ChainContext& ctx, Field counter, double delta) {
  // A count of 2 with a delta of -5 becomes 0, not -3.
  double count = std::max(0.0, uint2At(ctx.systemRecord, counter) + delta);
  setUInt2(ctx.systemRecord, counter, count);
}

bool changeCounter(Library& lib, Field counter, double delta) {
  addToCounter(lib.ctx, counter, delta);
  return writeSystemRecord(lib);
}

}  // namespace keda

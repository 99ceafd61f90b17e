// Account upkeep: allocation through the account map, release, and the
// write-back of what creating and closing accounts leaves pending.
#include "frame/records/accounts.h"

#include <algorithm>

#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/amap.h"
#include "frame/records/limits.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"

namespace keda {

namespace {

// The highest number a record can have: account numbers are unsigned
// two-character numbers.
constexpr double kHighestRecord = limits::kHighestAccountRecord;

// A read that finds no record counts as free, just like one holding "EMPTY". A failed read gives
// false here, so the caller has to tell it apart from a taken record.
bool isFreeRecord(const RecordRead& read) {
  return read.missing() || (read.ok() && acct::isFree(read.record()));
}

}  // namespace

// Keeps one map record in memory. Changes to the held record are written back before another
// replaces it; if that write fails, the old record stays held and still marked as modified, so no
// mark is lost.
bool holdAccountMap(Library& lib, AccountMap& amap, int k) {
  if (amap.recordNo == k) return true;
  if (amap.recordNo > 0 && amap.modified) {
    if (writeRecord(lib, "AMAP", amap.recordNo, 3, amap.record) != StoreStatus::Okay) return false;
    amap.modified = false;
  }
  const RecordRead read = readRecord(lib, "AMAP", k, 1, 0);
  if (read.failed()) return false;
  // A map record not yet stored reads as all free, and a short one is padded with free marks, so
  // every position up to the record length can be indexed.
  std::string answer = read.ok() ? read.record() : amap::allFree();
  answer.resize(amap::kRecordLength, amap::kFree);
  amap.recordNo = k;
  amap.record = std::move(answer);
  amap.modified = false;
  return true;
}

// Only searches: until markAccountRecords has run, a second call can return the same number. The
// search begins at the map record already held, or at 1 when none is.
Allocation allocateAccount(Library& lib, AccountMap& amap, int n, AllocationRule rule) {
  const bool forward = rule == AllocationRule::ForwardUnlimited;
  if (amap.recordNo == 0 && !holdAccountMap(lib, amap, 1)) return {AllocationResult::MapError, 0};
  const double capacity = uint2At(lib.ctx.systemRecord, sys::accountCapacity);
  const int lastMapRecord = static_cast<int>(capacity / amap::kRecordLength);
  const int start = amap.recordNo;
  const std::string run(static_cast<size_t>(n), amap::kFree);
  // A full circle visits records 1 .. lastMapRecord + 1 at most once each; the
  // count also ends a search that started on a record beyond the capacity.
  for (int moves = 0;; ++moves) {
    // The first run is enough: later ones in this record have higher numbers, so they would fail
    // the limit below as well.
    size_t j = amap.record.find(run);
    if (j != std::string::npos) {
      double candidate =
          static_cast<double>(amap::accountAt(amap.recordNo, static_cast<int>(j) + 1));
      // The whole run must fit: with a capacity of 100 and n = 2, candidate 99 ends at 100 and
      // passes, while 100 would end at 101.
      double last = candidate + n - 1;
      if (forward ? last <= kHighestRecord : last <= capacity)
        return {AllocationResult::Found, candidate};
    }
    int next;
    if (forward) {
      next = amap.recordNo + 1;
      if (static_cast<double>(amap::accountAt(next, 1)) > kHighestRecord)
        return {AllocationResult::NoSpace, 0};
    } else {
      // With lastMapRecord 3, a start at 3 visits 3, 4, 1, 2 and ends on meeting 3 again. A start
      // at 9 visits 9, 1, 2, 3, 4 and never meets 9, so the count ends it.
      next = amap.recordNo > lastMapRecord ? 1 : amap.recordNo + 1;
      if (next == start || moves > lastMapRecord) {
        showMessage(lib, "There is not enough space in the Database");
        return {AllocationResult::NoSpace, 0};
      }
    }
    if (!holdAccountMap(lib, amap, next)) return {AllocationResult::MapError, 0};
  }
}

bool accountRecordsFree(Library& lib, double recno, int n) {
  for (int i = 0; i < n; ++i) {
    const RecordRead answer = readRecord(lib, "ACCOUNT", static_cast<long>(recno) + i, 1, 0);
    if (isFreeRecord(answer)) continue;
    // A record that cannot be read is not known to be free, nor to be taken.
    showMessage(lib, answer.failed() ? "The Books could not be read: nothing was stored"
                                     : "RECORD ALREADY OCCUPIED ....PLEASE REBUILD THE PAGES");
    return false;
  }
  return true;
}

// Changes the map in memory only; the store gets it when another map record is needed or in
// writePendingCounts.
bool markAccountRecords(Library& lib, PendingCounts& pending, double recno, int n) {
  long r = static_cast<long>(recno);
  if (!holdAccountMap(lib, pending.amap, amap::recordOf(r))) return false;
  for (int i = 0; i < n; ++i) {
    // Both records lie in the held map record: allocation never crosses two.
    pending.amap.record[static_cast<size_t>(amap::charOf(r + i) - 1)] =
        i == 0 ? amap::kFirst : amap::kSecond;
  }
  pending.amap.modified = true;
  pending.accountRecords += n;
  pending.changed = true;
  return true;
}

// A failure does not end the loop: the remaining records are still tried, and the result reports
// it.
bool releaseAccount(Library& lib, PendingCounts& pending, double recno, int n) {
  bool ok = true;
  const std::string freeText = acct::freeRecord();
  for (int i = 0; i < n; ++i) {
    long r = static_cast<long>(recno) + i;
    if (writeRecord(lib, "ACCOUNT", r, 3, freeText) != StoreStatus::Okay) ok = false;
    if (!holdAccountMap(lib, pending.amap, amap::recordOf(r))) {
      ok = false;
      continue;
    }
    pending.amap.record[static_cast<size_t>(amap::charOf(r) - 1)] = amap::kFree;
    pending.amap.modified = true;
  }
  pending.accountRecords -= n;
  pending.changed = true;
  return ok;
}

// A failed map write returns at once with everything still pending, so the call can be repeated.
bool writePendingCounts(Library& lib, PendingCounts& pending) {
  if (!pending.changed) return true;
  ChainContext& ctx = lib.ctx;
  if (pending.amap.recordNo > 0) {
    if (writeRecord(lib, "AMAP", pending.amap.recordNo, 3, pending.amap.record) !=
        StoreStatus::Okay)
      return false;
    pending.amap.modified = false;
  }
  bool ok = writeRecord(lib, "LEDGER", 0, 2, "") == StoreStatus::Okay;
  addToCounter(ctx, sys::accountsInUse, pending.accountRecords);
  addToCounter(ctx, sys::transactionsInUse, pending.transRecords);
  if (pending.lowestFreedTmap > 0) {
    // Zero or less means no value is held. A held 7 gives way to a freed 4; a held 3 stays.
    int held = smallAt(ctx.systemRecord, sys::lowestFreeTmap);
    if (held <= 0 || held > pending.lowestFreedTmap)
      setSmall(ctx.systemRecord, sys::lowestFreeTmap, pending.lowestFreedTmap);
  }
  // The call stands before "&& ok" so that the system record is written even after an earlier
  // failure.
  ok = writeSystemRecord(lib) && ok;
  // The counts have been added to the counters by now; keeping them would add them again at the
  // next call.
  pending.accountRecords = 0;
  pending.transRecords = 0;
  pending.lowestFreedTmap = 0;
  pending.changed = false;
  return ok;
}

}  // namespace keda

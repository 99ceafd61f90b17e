// Transactions: the held map record, storing and linking a new transaction,
// rewriting, walking and deleting an account's chain.
#include "frame/records/transactions.h"

#include <algorithm>
#include <unordered_set>

#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/accounts.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "frame/records/updates.h"

namespace keda {

namespace {

// Loads map record m as the held one without writing back the one held so far.
bool loadTransactionMap(Library& lib, int m) {
  const RecordRead read = readRecord(lib, "TMAP", m, 1, 0);
  // A record that is merely absent is no failure; only a failed read stops here, before the
  // context is touched.
  if (read.failed()) return false;
  std::string answer = read.ok() ? read.record() : tmap::allFree();
  answer.resize(tmap::kRecordLength, tmap::kFree);
  // Number and characters change together, and only after a successful read, so after a failure
  // the record held before is still held intact.
  lib.ctx.tmapRecordNo = m;
  lib.ctx.tmapRecord = std::move(answer);
  return true;
}

// A held record of the wrong length (filled in by hand, say) is made whole;
// characters added read as free, which the search corrects as it passes.
void keepHeldMapWhole(ChainContext& ctx) {
  if (ctx.tmapRecordNo > 0) ctx.tmapRecord.resize(tmap::kRecordLength, tmap::kFree);
}

// A map record lies beyond the capacity when its numbers all do.
bool beyondCapacity(int m, double capacity) {
  // The records before m cover (m - 1) * kRecordLength numbers. With a capacity of exactly
  // kRecordLength, record 2 is therefore beyond it and record 1 is not.
  return static_cast<double>(tmap::kRecordLength) * (m - 1) >= capacity;
}

}  // namespace

bool holdTransactionMap(Library& lib, int m) {
  keepHeldMapWhole(lib.ctx);
  // Reading the held record again would replace characters changed in memory with the older stored
  // ones.
  if (lib.ctx.tmapRecordNo == m) return true;
  // The write must come before the load, which overwrites the only copy of the changed characters.
  // If it fails, the old record stays held.
  if (!writeHeldTransactionMap(lib)) return false;
  return loadTransactionMap(lib, m);
}

bool writeHeldTransactionMap(Library& lib) {
  ChainContext& ctx = lib.ctx;
  if (ctx.tmapRecordNo <= 0) return true;
  return writeRecord(lib, "TMAP", ctx.tmapRecordNo, 1, ctx.tmapRecord) == StoreStatus::Okay;
}

void noteTransactionMap(ChainContext& ctx) {
  // A negative number is noted as 0, which storeNewTransaction takes as no hint and starts at
  // record 1.
  setSmall(ctx.systemRecord, sys::lowestFreeTmap, std::max(0, ctx.tmapRecordNo));
}

StoredTransaction storeNewTransaction(Library& lib, std::string record, std::string& account,
                                      const TransStoreOptions& options) {
  ChainContext& ctx = lib.ctx;
  const double capacity = uint2At(ctx.systemRecord, sys::transactionCapacity);
  record.resize(trans::kRecordLength, ' ');
  // The new transaction becomes the end of its chain, and the walks take a next of 0 as the end.
  setUInt2(record, trans::next, 0);

  // Start at the held map record, or at the one the last program left in
  // SYSTEM 229.
  keepHeldMapWhole(ctx);
  if (ctx.tmapRecordNo <= 0) {
    int m = smallAt(ctx.systemRecord, sys::lowestFreeTmap);
    // The noted number is only a starting point: a useless one falls back to record 1, and the
    // second pass reaches whatever a late start skipped.
    if (m < 1 || beyondCapacity(m, capacity)) m = 1;
    if (!loadTransactionMap(lib, m)) return {};
  }

  // Without this set the scan, which restarts at the first character after each refusal, would
  // pick the same number for ever. It lasts through both passes.
  std::unordered_set<long> refused;  // unreadable numbers of this search
  int pass = 1;
  long t = 0;
  size_t at = 0;
  for (;;) {
    const int m = ctx.tmapRecordNo;
    t = 0;
    for (size_t i = 0; i < ctx.tmapRecord.size(); ++i) {
      long candidate = tmap::transactionAt(m, static_cast<int>(i) + 1);
      if (ctx.tmapRecord[i] == tmap::kFree && refused.count(candidate) == 0) {
        t = candidate;
        at = i;
        break;
      }
    }
    // Numbers rise along the record, so when the first free one exceeds the capacity, the rest of
    // the record does too.
    if (t > 0 && static_cast<double>(t) <= capacity) {
      // The map only proposes a number; the record itself decides. Storing without this read could
      // overwrite a transaction the map has lost.
      const RecordRead answer = readRecord(lib, "TRANS", t, 1, 0);
      if (answer.missing()) break;  // truly free
      if (answer.failed() || answer.record().empty() || answer.record()[0] == tmap::kFree) {
        refused.insert(t);
      } else {
        // If number 12 is marked free but its record exists, its type code goes into the map here
        // and the next scan passes 12 by. The correction is in memory until the held record is
        // written.
        ctx.tmapRecord[at] = answer.record()[0];  // in use although the map said free
      }
      continue;
    }
    // Nothing free here: on to the next map record, once round from record 1.
    if (!writeHeldTransactionMap(lib)) return {};
    int next = m + 1;
    if (static_cast<double>(tmap::kRecordLength) * (next - 1) > capacity) {
      // The first time past the end starts again at record 1; the second time every map record has
      // been searched, so the space is full.
      if (pass == 2) {
        showMessage(lib, options.fullMessage);
        return {TransStore::Full, 0, false};
      }
      pass = 2;
      next = 1;
    }
    if (!loadTransactionMap(lib, next)) return {};
  }

  // The record is stored before its map character changes, so a failed write leaves the number
  // free in the map. If only the map change is lost, a later search finds the record and corrects
  // the character.
  if (writeRecord(lib, "TRANS", t, 1, record) != StoreStatus::Okay) return {};
  ctx.tmapRecord[at] = record[0];

  StoredTransaction stored{TransStore::Stored, t, false};
  double last = uint2At(account, acct::lastTransaction);
  if (last == 0) {
    setUInt2(account, acct::firstTransaction, static_cast<double>(t));
    setUInt2(account, acct::lastTransaction, static_cast<double>(t));
    stored.linked = true;
  } else {
    // The old last transaction is linked before the account moves on: with last 5 and new number
    // 9, record 5 gets next 9, then the account gets last 9. If either step on record 5 fails, the
    // account keeps 5.
    const RecordRead read = readRecord(lib, "TRANS", static_cast<long>(last), 1, 0);
    if (read.ok()) {
      std::string previous = read.record();
      setUInt2(previous, trans::next, static_cast<double>(t));
      if (writeRecord(lib, "TRANS", static_cast<long>(last), 1, previous) == StoreStatus::Okay) {
        setUInt2(account, acct::lastTransaction, static_cast<double>(t));
        stored.linked = true;
      }
    }
  }
  // An unlinked transaction counts too, since its record occupies a number.
  if (options.countInSystem) addToCounter(ctx, sys::transactionsInUse, 1);
  return stored;
}

bool rewriteTransaction(Library& lib, long t, const std::string& record) {
  return writeRecord(lib, "TRANS", t, 1, record) == StoreStatus::Okay;
}

ChainWalk walkChain(Library& lib, std::string_view account, double accountNo,
                    const ChainVisitor& visit) {
  const double last = uint2At(account, acct::lastTransaction);
  double t = uint2At(account, acct::firstTransaction);
  double previous = 0;
  std::unordered_set<long> seen;
  for (;;) {
    // An account with first and last both 0 is Complete, as previous is still 0; first 0 with last
    // 7 is Broken.
    if (t == 0) return last == previous ? ChainWalk::Complete : ChainWalk::Broken;
    // A transaction linked to itself is answered as Broken here, so Loop means a longer circle
    // such as 5, 6, 5.
    if (t < 1 || t == previous) return ChainWalk::Broken;
    if (!seen.insert(static_cast<long>(t)).second) return ChainWalk::Loop;
    const RecordRead read = readRecord(lib, "TRANS", static_cast<long>(t), 1, 0);
    if (!read.ok()) return ChainWalk::Broken;
    const std::string& rec = read.record();
    if (!trans::isHeld(rec) || uint2At(rec, trans::account) != accountNo) return ChainWalk::Broken;
    if (!visit(static_cast<long>(t), rec)) return ChainWalk::Stopped;
    previous = t;
    t = uint2At(rec, trans::next);
  }
}

bool walkClosingChain(Library& lib, std::string_view account, double accountNo,
                      const ChainVisitor& visit) {
  std::unordered_set<long> seen;
  // A link already met ends the walk as quietly as 0 does. Unlike walkChain, this walk does not
  // tell the caller that a chain was cut short.
  for (long t = static_cast<long>(uint2At(account, acct::firstTransaction));
       t != 0 && seen.insert(t).second;) {
    const RecordRead read = readRecord(lib, "TRANS", t, 1, 0);
    if (!read.ok()) break;
    const std::string& rec = read.record();
    if (rec.size() < static_cast<size_t>(trans::kRecordLength) ||
        uint2At(rec, trans::account) != accountNo)
      break;
    if (!visit(t, rec)) return false;
    // The link comes from the copy read before the visit, so the visitor may delete record t
    // without losing the way onward.
    t = static_cast<long>(uint2At(rec, trans::next));
  }
  return true;
}

ChainDeletion deleteAccountChain(Library& lib, PendingCounts& pending, std::string_view account,
                                 double accountNo) {
  ChainDeletion done;
  walkClosingChain(lib, account, accountNo, [&](long t, const std::string&) {
    // The record goes first: if its delete fails, the walk stops with the map still showing the
    // number in use.
    if (writeRecord(lib, "TRANS", t, 1, "") != StoreStatus::Okay) {
      done.ok = false;
      return false;
    }
    int m = tmap::recordOf(t);
    // Moving to another map record writes back the previous one. If that fails the walk still goes
    // on, because the transaction is already deleted and must be counted.
    if (holdTransactionMap(lib, m))
      lib.ctx.tmapRecord[static_cast<size_t>(tmap::charOf(t) - 1)] = tmap::kFree;
    else
      done.ok = false;
    // Here 0 means nothing freed yet; freeing in map records 3, 1 and 2 leaves 1.
    if (pending.lowestFreedTmap == 0 || m < pending.lowestFreedTmap) pending.lowestFreedTmap = m;
    pending.transRecords -= 1;
    pending.changed = true;
    ++done.deleted;
    return true;
  });
  // The characters freed in the last map record held are still only in memory.
  if (!writeHeldTransactionMap(lib)) done.ok = false;
  return done;
}

}  // namespace keda

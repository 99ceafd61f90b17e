/*
 * Clears old transactions off the account chains in one pass over ACCOUNT, with
 * removeOldTransactions driving and Removal holding the state of the run. Each account's chain is
 * first read whole, then its removable transactions are freed, the rest linked again and the
 * account written. Changes to the transaction map gather in memory and reach TMAP only after the
 * last account. The SYSTEM counters are changed in the context alone, with no write of SYSTEM
 * here.
 */
#include "programs/rebuild/oldtransactions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/base/money.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/limits.h"
#include "frame/records/logmarks.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "frame/records/updates.h"

namespace keda {

namespace {

// Five blanks in the paid field mean nothing was paid, so the whole amount is left. An item of
// 100.00 with 60.00 paid leaves 40.00 and is outstanding; with 100.00 paid it is not. The absolute
// value makes a negative remainder count too.
bool stillOutstanding(const std::string& t) {
  if (trans::kind(t) != trans::kOpenItem) return false;
  const std::string paid = textAt(t, trans::openItem::paid);
  const double left =
      amountAt(t, trans::amount) - (paid == "     " ? 0 : amountAt(t, trans::openItem::paid));
  return std::fabs(left) >= kCent;
}

struct Removal {
  Library& lib;
  std::string_view yearStart;
  RemovedTransactions& out;
  std::map<int, std::string> maps;  // TMAP records changed, by number
  int lowestMap = 0;

  // Dates are compared as text, so yearStart must be a date code of the same form as the record's.
  // A transaction dated on yearStart itself stays.
  bool removable(const std::string& t, bool openItem) const {
    if (trans::kind(t) < 1 || logmarks::awaitsLog(t)) return false;
    if (textAt(t, trans::date) >= yearStart) return false;
    return !(openItem && stillOutstanding(t));
  }

  // The TRANS record is emptied at once, but its map slot is freed only in the copy held in maps,
  // so many transactions under one TMAP record cost one read and one write.
  bool free(long t) {
    if (writeRecord(lib, "TRANS", t, 1, "") != StoreStatus::Okay) return false;
    const int m = tmap::recordOf(t);
    auto it = maps.find(m);
    if (it == maps.end()) {
      const RecordRead read = readRecord(lib, "TMAP", m);
      if (read.failed()) return false;
      std::string map = read.ok() ? read.record() : tmap::allFree();
      // A short map record is padded with free marks, so that the slot set below lies inside the
      // string.
      map.resize(tmap::kRecordLength, tmap::kFree);
      it = maps.emplace(m, std::move(map)).first;
    }
    it->second[static_cast<size_t>(tmap::charOf(t) - 1)] = tmap::kFree;
    lowestMap = lowestMap == 0 ? m : std::min(lowestMap, m);
    return true;
  }

  // One account: what goes, the chain linked over what stays, the opening
  // balance.
  bool account(long n, std::string& rec, int bookNo) {
    const bool openItem =
        (bookNo == kPurchases || bookNo == kSales) && flagAt(rec, trader::openItem);
    std::vector<std::pair<long, std::string>> chain;
    // The chain is collected before anything is changed, as freeing a record during the walk would
    // lose its link to the next. A walk that does not complete leaves the account as it was and is
    // no failure.
    if (walkChain(lib, rec, static_cast<double>(n), [&](long t, const std::string& r) {
          chain.emplace_back(t, r);
          return true;
        }) != ChainWalk::Complete)
      return true;
    std::vector<std::pair<long, std::string>> kept;
    double amount = 0;
    long removed = 0;
    for (auto& [t, r] : chain) {
      if (!removable(r, openItem)) {
        kept.emplace_back(t, std::move(r));
        continue;
      }
      amount += amountAt(r, trans::amount);
      ++removed;
      if (!free(t)) return false;
    }
    if (removed == 0) return true;
    // Only links that change are written. With 5, 8, 9, 12 on the chain and 8 removed, 5 now
    // points to 9, while 9 still points to 12 and is left alone. The last one kept must point to
    // 0.
    for (size_t i = 0; i < kept.size(); ++i) {
      const double next = i + 1 < kept.size() ? static_cast<double>(kept[i + 1].first) : 0;
      if (uint2At(kept[i].second, trans::next) == next) continue;
      setUInt2(kept[i].second, trans::next, next);
      if (!rewriteTransaction(lib, kept[i].first, kept[i].second)) return false;
    }
    setUInt2(rec, acct::firstTransaction,
             kept.empty() ? 0 : static_cast<double>(kept.front().first));
    setUInt2(rec, acct::lastTransaction, kept.empty() ? 0 : static_cast<double>(kept.back().first));
    const Field opening = bookNo == kLedger ? ledger::yearOpeningBalance : trader::broughtForward;
    if (bookNo != kInventory) setAmount(rec, opening, roundCents(amountAt(rec, opening) + amount));
    out.count[static_cast<size_t>(bookNo)] += removed;
    out.broughtForward[static_cast<size_t>(bookNo)] += amount;
    return writeRecord(lib, "ACCOUNT", n, 1, rec) == StoreStatus::Okay;
  }
};

}  // namespace

bool removeOldTransactions(Library& lib, std::string_view yearStart, RemovedTransactions& out) {
  ChainContext& ctx = lib.ctx;
  // The map record held in memory goes to the store first: the freed slots
  // are marked in the stored records.
  if (!writeHeldTransactionMap(lib)) return false;
  Removal r{lib, yearStart, out, {}, 0};
  const long last = sectionExtent(*lib.store, "ACCOUNT").usable;
  for (long n = 1; n <= last; ++n) {
    const RecordRead read = readRecord(lib, "ACCOUNT", n);
    if (read.failed()) return false;
    if (acct::isMissing(read)) continue;
    std::string rec = read.record();
    const int b = decodeSmall(rec);
    if (b < kPurchases || b > kInventory) continue;
    if ((b == kPurchases || b == kSales) && rec.size() < static_cast<size_t>(acct::kTraderLength))
      continue;
    if (!r.account(n, rec, b)) return false;
    // The second record of a supplier or customer is no account of its own and must not be read as
    // one.
    if (b == kPurchases || b == kSales) ++n;  // its second record
  }
  for (const auto& [m, map] : r.maps) {
    if (writeRecord(lib, "TMAP", m, 1, map) != StoreStatus::Okay) return false;
    // The map record held in memory must follow the stored one, or writing it later would mark the
    // freed slots as used again.
    if (m == ctx.tmapRecordNo) ctx.tmapRecord = map;
  }
  addToCounter(ctx, sys::transactionsInUse, -static_cast<double>(out.total()));
  if (r.lowestMap > 0) {
    const int held = smallAt(ctx.systemRecord, sys::lowestFreeTmap);
    // The number is only ever lowered: with 7 held and 3 the lowest map touched, it becomes 3;
    // with 2 held it stays 2. A held value below 1 is replaced.
    if (held < 1 || r.lowestMap < held)
      setSmall(ctx.systemRecord, sys::lowestFreeTmap, r.lowestMap);
  }
  return true;
}

}  // namespace keda

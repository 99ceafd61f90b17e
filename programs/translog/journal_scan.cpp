// Finding a journal's transactions: the selection table, the selection rule,
// the sort key, and the scan through the transaction map. The scan reads only
// the transactions whose map character is of one of the journal's kinds; a
// map character that points at a number never written is passed over as free
// and left as it is (a journal writes nothing back to the map).
#include <algorithm>
#include <cmath>

#include "frame/base/money.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "programs/translog/journal_parts.h"

namespace keda::translog::journal {

namespace {

// The kind a map character stands for; the free mark (27) is kind 0.
int kindOfMapCode(char code) { return (static_cast<unsigned char>(code) - 27) % trans::kLogged; }

ScanOutcome stopped(ScanOutcome out, const char* error, long record) {
  out.end = ScanEnd::Stopped;
  out.error = error;
  out.record = record;
  return out;
}

}  // namespace

Selection selectionOf(int actionCode, int labourCode) {
  switch (actionCode) {
    case kReceiptsJournal: return {1, 2, kPurchases, kLedger, -1, 7};
    case kPaymentsJournal: return {1, 2, kPurchases, kLedger, +1, 10};
    case kGeneralJournal: return {3, 3, kPurchases, kLedger, 0, 7};
    case kSalesJournal: return {4, 4, kSales, kSales, 0, 7};
    case kPurchasesJournal: return {4, 4, kPurchases, kPurchases, 0, 7};
    case kJobLabourJournal: return {labourCode, labourCode, kJobCards, kJobCards, 0, 7};
    case kJobPurchaseJournal: return {5, 5, kJobCards, kJobCards, 0, 7};
    case kCashbook: return {1, 2, kPurchases, kLedger, 0, 7};
    default: return {};
  }
}

bool isSelected(const Selection& s, std::string_view rec, const reports::Period& period) {
  const int kind = trans::kind(rec);
  const int book = trans::bookOf(rec);
  if (kind < s.firstKind || kind > s.lastKind || book < s.firstBook || book > s.lastBook)
    return false;
  const double amount = amountAt(rec, trans::amount);
  if (std::fabs(amount) <= kCent || amount * s.sign < 0) return false;
  if (kind == trans::kOpenItem && trans::isRemainder(rec)) return false;
  if (trans::isSkipped(rec)) return false;
  return period.holds(textAt(rec, trans::date));
}

std::string sortKey(std::string_view trans, int keyPosition) {
  const std::string rec = textAt(trans, Field{1, trans::kRecordLength});
  const size_t at = static_cast<size_t>(keyPosition - 1);
  return rec.substr(at) + rec.substr(0, at) + std::string(12, ' ');
}

std::string transactionOfKey(std::string_view key, int keyPosition) {
  const std::string k = textAt(key, Field{1, trans::kRecordLength});
  const size_t tail = static_cast<size_t>(trans::kRecordLength - (keyPosition - 1));
  return k.substr(tail) + k.substr(0, tail);
}

ScanOutcome scanTransactions(Journal& j, const TakeTransaction& take) {
  ScanOutcome out;
  const Selection& s = j.selection;
  const bool labour = j.action == kJobLabourJournal;
  for (int m = 1;; ++m) {
    const RecordRead mapRead = readRecord(j.lib, "TMAP", m);
    if (mapRead.status() == StoreStatus::BeyondEnd) return out;
    if (mapRead.failed()) {
      out.end = ScanEnd::MapUnreadable;
      return out;
    }
    if (!mapRead.ok()) continue;  // a map record never written: all free
    const std::string& map = mapRead.record();
    const int chars = std::min(static_cast<int>(map.size()), tmap::kRecordLength);
    for (int p = 1; p <= chars; ++p) {
      const int mapKind = kindOfMapCode(map[static_cast<size_t>(p - 1)]);
      if (labour && mapKind > s.firstKind && mapKind < out.nextLabourCode)
        out.nextLabourCode = mapKind;
      if (mapKind < s.firstKind || mapKind > s.lastKind) continue;
      const long n = tmap::transactionAt(m, p);
      const RecordRead read = readRecord(j.lib, "TRANS", n);
      if (read.status() == StoreStatus::BeyondEnd) return out;
      if (read.status() == StoreStatus::Empty) continue;  // the map is wrong: the number is free
      if (read.failed()) return stopped(out, "DISK READ ERROR", n);
      const std::string& rec = read.record();
      const int book = trans::bookOf(rec);
      if (book < s.firstBook || book > s.lastBook) continue;
      if (trans::kind(rec) != mapKind) return stopped(out, "TRANSACTION REBUILD NEEDED", n);
      if (!isSelected(s, rec, j.period)) continue;
      if (!take(rec)) {
        out.end = ScanEnd::Ended;
        return out;
      }
    }
  }
}

}  // namespace keda::translog::journal

// The one scan of the transaction map that the chain rebuild and the index of
// every account's transactions share, and the index made with it.
#include "frame/records/transactionindex.h"

#include "frame/base/context.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/chainrepair.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"

namespace keda {

namespace {

// The map record m as it stands: the one held in the context when it is that
// one (it may be ahead of the store), else the stored one; a map record never
// written reads all free.
RecordRead mapRecord(Library& lib, int m) {
  const ChainContext& ctx = lib.ctx;
  if (ctx.tmapRecordNo == m && !ctx.tmapRecord.empty()) {
    std::string map = ctx.tmapRecord;
    map.resize(tmap::kRecordLength, tmap::kFree);
    return RecordRead(StoreStatus::Okay, std::move(map));
  }
  const RecordRead read = readRecord(lib, "TMAP", m);
  if (read.status() == StoreStatus::Empty) return RecordRead(StoreStatus::Okay, tmap::allFree());
  if (!read.ok()) return read;
  std::string map = read.record();
  map.resize(tmap::kRecordLength, tmap::kFree);
  return RecordRead(StoreStatus::Okay, std::move(map));
}

long indexKey(double accountNo, int bookNo) { return static_cast<long>(accountNo) * 8 + bookNo; }

bool ofSomeBook(int kind) {
  for (int b = kPurchases; b <= kJobCards; ++b)
    if (kindBelongsToBook(kind, b)) return true;
  return false;
}

}  // namespace

MapScan scanTransactionMap(Library& lib, const std::function<bool(int kind)>& wantKind,
                           const std::function<bool(long t, int kind, std::string& rec)>& visit) {
  const long capacity = static_cast<long>(uint2At(lib.ctx.systemRecord, sys::transactionCapacity));
  for (int m = 1; tmap::transactionAt(m, 1) <= capacity; ++m) {
    const RecordRead read = mapRecord(lib, m);
    if (read.failed()) return MapScan::Failed;
    if (!read.ok()) break;  // beyond the map
    const std::string& map = read.record();
    for (int p = 1; p <= tmap::kRecordLength; ++p) {
      const char c = map[static_cast<size_t>(p - 1)];
      if (c == tmap::kFree) continue;
      const long t = tmap::transactionAt(m, p);
      if (t > capacity) break;
      const int kind = trans::kindOf(trans::typeNumberOf(c));
      if (!wantKind(kind)) continue;
      const RecordRead got = readRecord(lib, "TRANS", t);
      if (got.failed()) return MapScan::Failed;
      if (!got.ok()) continue;
      std::string rec = got.record();
      if (!trans::isHeld(rec)) continue;
      if (!visit(t, kind, rec)) return MapScan::Stopped;
    }
  }
  return MapScan::Complete;
}

bool TransactionIndex::ready(Library& lib) {
  if (built_) return usable_;
  built_ = true;
  byAccount_.clear();
  const MapScan scan = scanTransactionMap(lib, ofSomeBook, [&](long t, int kind, std::string& rec) {
    // The kind the map gives must be one of the Book the record names.
    const int book = trans::bookOf(rec);
    if (kindBelongsToBook(kind, book)) add(uint2At(rec, trans::account), book, t);
    return true;
  });
  usable_ = scan == MapScan::Complete;
  if (!usable_) byAccount_.clear();
  return usable_;
}

const std::vector<long>& TransactionIndex::of(double accountNo, int bookNo) const {
  static const std::vector<long> none;
  const auto found = byAccount_.find(indexKey(accountNo, bookNo));
  return found == byAccount_.end() ? none : found->second;
}

void TransactionIndex::add(double accountNo, int bookNo, long t) {
  byAccount_[indexKey(accountNo, bookNo)].push_back(t);
}

}  // namespace keda

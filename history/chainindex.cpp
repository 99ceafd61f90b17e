// Which transactions a chain rebuild would link for each account of the
// Book, found once for the whole run. A history that disagrees with its
// account has the chain rebuilt; when the chain already holds exactly those
// transactions in number order, the rebuild would store the chain as it is,
// and the history goes on without the scan of the whole map that each
// rebuild costs. The transactions are chosen as the rebuild chooses them: a
// number the map gives a kind of the Book, whose record is sound and names
// the account and its Book.
#include <algorithm>

#include "frame/context.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/chainrepair.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "history/history.h"

namespace keda::history {

namespace {

constexpr char kEndOfFile = 26;

// Map record m as the rebuild reads it: the one held in the context first; a
// map record never written reads all free.
RecordRead mapRecord(Library& lib, int m) {
  const ChainContext& ctx = lib.ctx;
  std::string map;
  if (ctx.tmapRecordNo == m && !ctx.tmapRecord.empty()) {
    map = ctx.tmapRecord;
  } else {
    const RecordRead read = readRecord(lib, "TMAP", m);
    if (read.failed() || read.status() == StoreStatus::BeyondEnd) return read;
    map = read.ok() ? read.record() : tmap::allFree();
  }
  map.resize(tmap::kRecordLength, tmap::kFree);
  return RecordRead(StoreStatus::Okay, std::move(map));
}

bool build(Run& run) {
  Library& lib = run.lib;
  const long capacity = static_cast<long>(uint2At(run.ctx.systemRecord, sys::transactionCapacity));
  for (int m = 1; tmap::transactionAt(m, 1) <= capacity; ++m) {
    const RecordRead mapRead = mapRecord(lib, m);
    if (mapRead.failed()) return false;
    if (!mapRead.ok()) break;
    const std::string& map = mapRead.record();
    for (int p = 1; p <= tmap::kRecordLength; ++p) {
      const char c = map[static_cast<size_t>(p - 1)];
      const long t = tmap::transactionAt(m, p);
      if (t > capacity) break;
      if (c == tmap::kFree || !kindBelongsToBook(trans::kindOf(trans::typeNumberOf(c)), run.book))
        continue;
      const RecordRead read = readRecord(lib, "TRANS", t);
      if (read.failed()) return false;
      if (!read.ok()) continue;
      const std::string& rec = read.record();
      if (rec.size() < 17 || rec[0] == kEndOfFile || trans::bookOf(rec) != run.book) continue;
      run.index.byAccount[static_cast<long>(uint2At(rec, trans::account))].push_back(t);
    }
  }
  return true;
}

}  // namespace

bool rebuildKeepsChain(Run& run, double recno, const std::vector<long>& chain) {
  ChainIndex& index = run.index;
  if (!index.built) {
    index.built = true;
    index.usable = build(run);
  }
  if (!index.usable) return false;
  const auto found = index.byAccount.find(static_cast<long>(recno));
  if (found == index.byAccount.end()) return chain.empty();
  return found->second == chain;
}

}  // namespace keda::history

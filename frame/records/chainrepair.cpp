// Rebuilding an account's transaction chain from the transaction map, as one
// operation: the links are worked out first, then only the records whose link
// changes are written, then the account, then one commit.
#include "frame/records/chainrepair.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/context.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "frame/text.h"

namespace keda {

namespace {

constexpr char kEndOfFile = 26;
constexpr int kMessagePosition = 2;  // colour 0, row 2
constexpr int kMessageColumn = 15;
constexpr int kNumberColumn = 64;

struct Found {
  long number;
  std::string record;
};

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

bool soundFor(const RecordRead& read, double accountNo, int bookNo) {
  if (!read.ok()) return false;
  const std::string& rec = read.record();
  return rec.size() >= 17 && rec[0] != kEndOfFile && uint2At(rec, trans::account) == accountNo &&
         trans::bookOf(rec) == bookNo;
}

enum class Scan { Complete, Stopped, Failed };

// The account's transactions in number order, found through the map.
Scan findTransactions(Library& lib, double accountNo, int bookNo, const ChainRepairOptions& options,
                      std::vector<Found>& found) {
  const long capacity = static_cast<long>(uint2At(lib.ctx.systemRecord, sys::transactionCapacity));
  for (int m = 1; tmap::transactionAt(m, 1) <= capacity; ++m) {
    const RecordRead read = mapRecord(lib, m);
    if (read.failed()) return Scan::Failed;
    if (!read.ok()) break;
    const std::string& map = read.record();
    for (int p = 1; p <= tmap::kRecordLength; ++p) {
      const char c = map[static_cast<size_t>(p - 1)];
      if (c == tmap::kFree) continue;
      const long t = tmap::transactionAt(m, p);
      if (t > capacity) break;
      if (!kindBelongsToBook(trans::kindOf(trans::typeNumberOf(c)), bookNo)) continue;
      const RecordRead rec = readRecord(lib, "TRANS", t);
      if (rec.failed()) return Scan::Failed;
      if (!soundFor(rec, accountNo, bookNo)) continue;
      printAt(lib, numberText(t), kMessagePosition, kNumberColumn);
      found.push_back({t, rec.record()});
      if (options.escStops && escPressed(lib)) return Scan::Stopped;
    }
  }
  return Scan::Complete;
}

}  // namespace

bool kindBelongsToBook(int kind, int bookNo) {
  switch (bookNo) {
    case kPurchases:
    case kSales: return kind >= trans::kSettlement && kind <= trans::kOpenItem;
    case kLedger: return kind == trans::kCashEntry || kind == trans::kJournal;
    case kInventory: return kind == trans::kGoodsIn || kind == trans::kGoodsOut;
    case kJobCards:
      return kind == trans::kJobPurchase || kind == trans::kJobFromStock ||
             kind == trans::kJobInvoice || kind >= trans::kLabourFirst;
    default: return false;
  }
}

ChainRepair repairAccountChain(Library& lib, std::string& account, double accountNo,
                               const ChainRepairOptions& options) {
  printAt(lib, kRepairingChain, kMessagePosition, kMessageColumn);
  refreshScreen(lib);
  const int bookNo = smallAt(account, acct::book);
  // An account of no Book (a damaged record) owns no kind of transaction:
  // rebuilding would store an empty chain and strand its transactions.
  if (bookNo < kPurchases || bookNo > kJobCards) return ChainRepair::Failed;

  std::optional<Operation> op;
  if (options.ownOperation) op.emplace(lib);
  std::vector<Found> found;
  const Scan scan = findTransactions(lib, accountNo, bookNo, options, found);
  if (scan == Scan::Stopped) return ChainRepair::Stopped;
  if (scan == Scan::Failed) return ChainRepair::Failed;

  // Each one links to the next; the last ends the chain.
  for (size_t i = 0; i < found.size(); ++i) {
    std::string& rec = found[i].record;
    const double next = i + 1 < found.size() ? static_cast<double>(found[i + 1].number) : 0;
    if (uint2At(rec, trans::next) == next) continue;
    setUInt2(rec, trans::next, next);
    if (writeRecord(lib, "TRANS", found[i].number, 3, rec) != StoreStatus::Okay)
      return ChainRepair::Failed;
  }
  std::string rebuilt = account;
  setUInt2(rebuilt, acct::firstTransaction,
           found.empty() ? 0 : static_cast<double>(found.front().number));
  setUInt2(rebuilt, acct::lastTransaction,
           found.empty() ? 0 : static_cast<double>(found.back().number));
  if (writeRecord(lib, "ACCOUNT", static_cast<long>(accountNo), 3, rebuilt) != StoreStatus::Okay)
    return ChainRepair::Failed;
  if (op && !op->commit()) return ChainRepair::Failed;
  account = std::move(rebuilt);
  return ChainRepair::Done;
}

}  // namespace keda

// Rebuilding an account's transaction chain from the transaction map, as one
// operation: the links are worked out first, then only the records whose link
// changes are written, then the account, then one commit.
#include "frame/records/chainrepair.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/trans.h"
#include "frame/records/transactionindex.h"

namespace keda {

namespace {

constexpr int kMessagePosition = 2;  // colour 0, row 2
constexpr int kMessageColumn = 15;
constexpr int kNumberColumn = 64;

struct Found {
  long number;
  std::string record;
};

bool soundFor(const std::string& rec, double accountNo, int bookNo) {
  return trans::isHeld(rec) && uint2At(rec, trans::account) == accountNo &&
         trans::bookOf(rec) == bookNo;
}

enum class Scan { Complete, Stopped, Failed };

// One transaction of the account found: shown, kept, and the keyboard polled.
bool take(Library& lib, const ChainRepairOptions& options, long t, std::string& rec,
          std::vector<Found>& found) {
  printAt(lib, numberText(t), kMessagePosition, kNumberColumn);
  found.push_back({t, std::move(rec)});
  return !(options.escStops && escPressed(lib));
}

// The account's transactions in number order, found through the index when
// the caller gives one that could be made, else through the map.
Scan findTransactions(Library& lib, double accountNo, int bookNo, const ChainRepairOptions& options,
                      std::vector<Found>& found) {
  if (options.index && options.index->ready(lib)) {
    for (const long t : options.index->of(accountNo, bookNo)) {
      const RecordRead read = readRecord(lib, "TRANS", t);
      if (read.failed()) return Scan::Failed;
      if (!read.ok()) continue;
      std::string rec = read.record();
      if (!soundFor(rec, accountNo, bookNo)) continue;
      if (!take(lib, options, t, rec, found)) return Scan::Stopped;
    }
    return Scan::Complete;
  }
  const MapScan scan = scanTransactionMap(
      lib, [&](int kind) { return kindBelongsToBook(kind, bookNo); },
      [&](long t, int, std::string& rec) {
        return !soundFor(rec, accountNo, bookNo) || take(lib, options, t, rec, found);
      });
  return scan == MapScan::Complete  ? Scan::Complete
         : scan == MapScan::Stopped ? Scan::Stopped
                                    : Scan::Failed;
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

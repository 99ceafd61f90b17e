// Costing and storing a stock transfer: the product's quantity and value on
// hand, for goods in its last-received quantity, unit cost and date, the
// transaction on the product's chain, both sides of the stock movement in the
// posting totals of the Inventory column, the Inventory Book's date and the
// SYSTEM record with its counters and marks.
//
// Double entry: the stock account (kind 3 of the Inventory column) takes the
// change in the value on hand and the closing-stock account (kind 2) its
// opposite, as the stocktake posts them; so the stock control account keeps
// agreeing with the products' values and the Ledger stays in balance.
#include <cmath>
#include <cstdlib>

#include "frame/base/money.h"
#include "frame/library/clock.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "frame/records/updates.h"
#include "programs/transfers/transfer.h"

namespace keda::transfer {

namespace {

constexpr int kInventoryColumn = kInventory - 1;
constexpr int kStockKind = 3;         // the stock account
constexpr int kClosingStockKind = 2;  // the closing stock (cost of sales) account
constexpr double kLastReceivedLimit = 26219;
constexpr std::string_view kSpaceFull = "NEGLECTED .... TRANSACTION SPACE IS FULL";
constexpr std::string_view kInwardText = "INWARD TRANSFER";

void addAmount(std::string& rec, Field f, double v) {
  setAmount(rec, f, roundCents(amountAt(rec, f) + v));
}

// The head of the transfer's transaction: type, the Inventory Book, the
// product, no next transaction yet, the date and the packed reference.
std::string transactionHead(const Transfer& t, int kind) {
  std::string rec(trans::kRecordLength, ' ');
  rec[0] = trans::typeCode(kind);
  rec[1] = trans::bookCode(kInventory);
  setUInt2(rec, trans::account, t.productNo);
  setUInt2(rec, trans::next, 0);
  setText(rec, trans::date, t.date);
  setText(rec, trans::reference, packReference(t.reference));
  return rec;
}

// The transaction a transfer keeps on the product's chain; empty when goods
// out are not recorded (an installation that is not on a hard disk). Its
// amounts carry the signs invoicing gives them - negative into stock (as a
// purchase), positive out of stock (as a sale) - which the account card, the
// histories and the data dump read.
std::string transferTransaction(const Transfer& t) {
  if (t.goodsIn()) {
    std::string rec = transactionHead(t, trans::kGoodsIn);
    setAmount(rec, trans::amount, -t.costValue);
    setAmount(rec, trans::goodsIn::quantity, -t.quantity);
    setText(rec, trans::goodsIn::text, kInwardText);
    return rec;
  }
  if (!onHardDisk(t.ctx)) return "";
  std::string rec = transactionHead(t, trans::kGoodsOut);
  setAmount(rec, trans::amount, t.costValue);
  setAmount(rec, trans::goodsOut::quantity, t.quantity);
  setAmount(rec, trans::goodsOut::cost, t.costValue);
  setAmount(rec, trans::goodsOut::tax, 0);
  setSmall(rec, trans::goodsOut::salesCategory, 0);
  setUInt2(rec, trans::goodsOut::customer, 0);
  setText(rec, trans::goodsOut::mark127, std::string(1, '\x7f'));
  setText(rec, trans::goodsOut::endMark, std::string(1, '\x1b'));
  return rec;
}

// The product as the transfer leaves it.
void moveStock(Transfer& t) {
  std::string& p = t.product;
  if (t.goodsIn()) {
    t.unitCost =
        t.quantity > kCent && t.costValue > kCent ? roundCents(t.costValue / t.quantity) : 0;
    // A transfer without a cost keeps the last unit cost the product had.
    if (t.unitCost > kCent) setAmount(p, product::costPrice, t.unitCost);
    if (std::fabs(t.quantity) <= kLastReceivedLimit)
      setInt2(p, product::lastPurchaseQuantity, static_cast<int>(std::trunc(t.quantity)));
    setText(p, product::lastPurchaseDate, t.date);
  }
  addAmount(p, product::quantityOnHand, t.sign * t.quantity);
  addAmount(p, product::valueOnHand, t.sign * t.costValue);
}

}  // namespace

bool readProduct(Transfer& t) {
  if (t.productNo < 1) return false;
  const RecordRead read = readRecord(t.lib, "ACCOUNT", static_cast<long>(t.productNo), 12);
  if (acct::isMissing(read) || smallAt(read.record(), acct::book) != kInventory) return false;
  t.product = read.record();
  return true;
}

void costGoodsOut(Transfer& t) {
  const double onHand = amountAt(t.product, product::quantityOnHand);
  const double value = amountAt(t.product, product::valueOnHand);
  const double cost = onHand > kCent && value > kCent
                          ? t.quantity * value / onHand
                          : amountAt(t.product, product::costPrice) * t.quantity;
  t.costValue = roundCents(cost);
}

void costGoodsIn(Transfer& t, double unitCostTyped) {
  t.costValue = roundCents(unitCostTyped * t.quantity);
}

Stored storeTransfer(Transfer& t) {
  ChainContext& ctx = t.ctx;
  Library& lib = t.lib;
  // The busy mark goes on before anything of the transfer is written.
  if (!beginUpdate(lib)) return Stored::Failed;
  const std::string start = textAt(ctx.systemRecord, sys::nextPeriodStart);
  const int period = start != kNoDate && start <= t.date ? 1 : 0;

  moveStock(t);
  const std::string rec = transferTransaction(t);
  if (!rec.empty()) {
    TransStoreOptions options;
    options.fullMessage = kSpaceFull;
    options.countInSystem = true;
    const TransStore stored = storeNewTransaction(lib, rec, t.product, options).result;
    if (stored == TransStore::Full) return Stored::SpaceFull;
    if (stored != TransStore::Stored) return Stored::Failed;
  }
  if (writeRecord(lib, "ACCOUNT", static_cast<long>(t.productNo), 1, t.product) !=
      StoreStatus::Okay)
    return Stored::Failed;

  addPosting(ctx, kStockKind, period, kInventoryColumn, t.sign * t.costValue);
  addPosting(ctx, kClosingStockKind, period, kInventoryColumn, -t.sign * t.costValue);
  if (!writePostRecord(lib, period, kInventoryColumn)) return Stored::Failed;

  setText(ctx.bookRecords[static_cast<size_t>(kInventory)], book::monthUpToDate, t.today);
  if (writeRecord(lib, "LEDGER", 0, 2, "") != StoreStatus::Okay) return Stored::Failed;

  endUpdate(ctx);
  noteTransactionMap(ctx);
  markPostingsPending(ctx);
  if (!writeHeldTransactionMap(lib) || !writeSystemRecord(lib)) return Stored::Failed;
  return Stored::Yes;
}

}  // namespace keda::transfer

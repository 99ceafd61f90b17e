// Valuing and storing a stocktake: the figures of a product before the count,
// the counted value, and the one operation's writes - the changed products,
// the Inventory Book's date, the POST records of this period and the SYSTEM
// record.
//
// Double entry: a product's value on hand moves by its value change; the
// stock account (kind 3 of the Inventory column) takes the same change and
// the closing-stock account (kind 2) its opposite, so that the stock control
// account keeps agreeing with the products' values and the Ledger stays in
// balance.
#include <cmath>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"
#include "programs/stocktake/stocktake.h"

namespace keda::stocktake {

namespace {

constexpr int kInventoryColumn = kInventory - 1;
constexpr int kStockKind = 3;         // the stock account
constexpr int kClosingStockKind = 2;  // the closing stock (cost of sales) account
constexpr int kThisPeriod = 0;

// To the nearest cent, a half cent up (with the allowance that lets a decimal
// half cent held a hair below it round up as it reads).
double nearestCent(double x) { return std::floor(x * 100.0 + 0.5 + 1e-7) / 100.0; }

}  // namespace

bool Counted::changed() const {
  return std::fabs(countedQuantity - onHandQuantity) >= kCent || std::fabs(valueChange()) >= kCent;
}

Counted productFigures(long recno, const std::string& record) {
  Counted c;
  c.recno = recno;
  c.record = record;
  c.lastInCost = amountAt(record, product::costPrice);
  c.onHandQuantity = amountAt(record, product::quantityOnHand);
  c.onHandValue = amountAt(record, product::valueOnHand);
  c.averageCost = c.onHandQuantity > kCent ? nearestCent(c.onHandValue / c.onHandQuantity) : 0;
  return c;
}

double countedValueOf(double quantity, double unitCost) { return nearestCent(quantity * unitCost); }

bool storeStocktake(Stocktake& s) {
  ChainContext& ctx = s.ctx;
  Library& lib = s.lib;
  for (const Counted& c : s.counted) {
    if (!c.changed()) continue;
    std::string rec = c.record;
    setAmount(rec, product::valueOnHand, c.countedValue);
    setAmount(rec, product::quantityOnHand, c.countedQuantity);
    if (writeRecord(lib, "ACCOUNT", c.recno, 1, rec) != StoreStatus::Okay) return false;
    addPosting(ctx, kClosingStockKind, kThisPeriod, kInventoryColumn, -c.valueChange());
    addPosting(ctx, kStockKind, kThisPeriod, kInventoryColumn, c.valueChange());
  }
  // The Inventory Book has been brought up to today.
  setText(ctx.bookRecords[static_cast<size_t>(kInventory)], book::monthUpToDate, s.today);
  if (writeRecord(lib, "LEDGER", 0, 2, "") != StoreStatus::Okay) return false;
  // POST records 1..4: this period's totals of the Purchases, Sales, Ledger
  // and Inventory columns.
  for (int column = 0; column <= kInventoryColumn; ++column)
    if (!writePostRecord(lib, kThisPeriod, column)) return false;
  markPostingsPending(ctx);
  return writeSystemRecord(lib);
}

}  // namespace keda::stocktake

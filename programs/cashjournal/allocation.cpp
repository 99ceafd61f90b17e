// Open-item allocation: the amount of a receipt, payment or journal is offset
// against the account's outstanding items - item by item as the user points
// at them, or automatically in the order they were entered - and what is left
// becomes an unallocated open item of its own (the "PREV" remainder), so that
// the items always add up to the account's balance.
//
// Under cash accounting every item settled moves its share of the sales tax
// from tax invoiced to tax received (or paid); the automatic allocation moves
// it the same way as offsetting by hand.
#include <cmath>
#include <optional>
#include <string>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"
#include "frame/records/field.h"
#include "frame/records/trans.h"
#include "programs/cashjournal/cashjournal.h"

namespace keda::cashjournal {

namespace {

constexpr int kFirstItemRow = 7;
constexpr int kMarkLeft = 49;
constexpr int kMarkRight = 79;

// The share of the item's sales tax that allocation `a` settles.
void moveCashTax(Entry& e, const Item& item, double a) {
  if (!e.cashAccounting) return;
  const double amount = itemAmount(item);
  if (std::fabs(amount) <= kCent) return;
  const double t = amountAt(item.record, trans::openItem::tax);
  const double moved = std::floor(t * a / amount * 100 + 0.5) / 100;
  const int n = smallAt(item.record, trans::openItem::taxCode);
  if (n >= 1 && n <= kTaxCodes) e.taxByCode.at(static_cast<size_t>(n)) += moved;
  e.cashTax += moved;
}

void applyAllocation(Entry& e, size_t index, double a) {
  Item& item = e.items.at(index);
  setAmount(item.record, trans::openItem::paid, itemPaid(item) - a);
  item.offset = true;
  item.paidNow += a;
  moveCashTax(e, item, a);
  const int b = ageBucketOf(e, textAt(item.record, trans::date));
  e.remaining -= a;
  e.buckets.at(static_cast<size_t>(b)).allocated += a;
  e.accountBalance += a;
  e.totalApplied += a;
  showBucketRow(e, b);
  showTotalRow(e, e.totalApplied + e.remaining);
  showUnallocated(e);
}

void offsetItem(Entry& e) {
  const size_t index = static_cast<size_t>(e.cursor);
  const Item& item = e.items.at(index);
  const double o = outstanding(item);
  const std::string word = isInvoice(e, item) ? "Invoice" : "Credit";
  OffsetQuestion q;
  q.prompt = "R99999Amount " + e.signWord + " this " + word;
  // An item that runs the other way (a credit note against a receipt) is not
  // proposed; otherwise the amount that settles it is, typed as the entry
  // runs: what takes the whole outstanding amount off the item.
  if (e.sign * o <= kCent) q.proposal = typedAmount(e, -o);
  q.outstanding = o;
  q.wrongSign = "That Amount would add to this " + word + "; " + typedAmount(e, -o) + " clears it";
  q.tooMuch = "That Amount is more than the " + typedAmount(e, -o) + " Outstanding on this " + word;
  const std::optional<double> a = askOffset(e, q);
  if (!a) return;
  applyAllocation(e, index, *a);
  showItemOutstanding(e, index);
}

// Invoices in list order, each paid in full while the amount lasts and the
// last one in part. Credit notes are left for the user to offset. Nothing is
// allocated once what is left runs the other way.
void automaticAllocation(Entry& e) {
  if (e.page != 0) {
    e.page = 0;
    showItemPage(e);
  }
  for (size_t i = 0; i < e.items.size(); ++i) {
    if (e.sign * e.remaining <= kCent) break;
    const double o = outstanding(e.items[i]);
    if (o * e.bookSign <= kCent) continue;  // a credit note, or nothing left on it
    applyAllocation(e, i, o * e.bookSign < e.sign * e.remaining ? -o : e.remaining);
    showItemOutstanding(e, i);
  }
  e.cursor = 0;
}

void markCursor(Entry& e, bool on) {
  const int row = e.cursor - kItemsPerPage * e.page + kFirstItemRow;
  printAt(e.lib, on ? e.ctx.rowMarkLeft : " ", row, kMarkLeft);
  printAt(e.lib, on ? e.ctx.rowMarkRight : " ", row, kMarkRight);
}

void showHelp(Entry& e) {
  Library& lib = e.lib;
  fillBox(lib, 7, 21, 18, 63);
  drawFrame(lib, 7, 21, 18, 63, 0);
  showHelpFile(lib, "WYCSHJ", 7, false);
  clearMessages(lib);
  // What the help box covered.
  fillBox(lib, 4, 23, 1, 80);
  drawItemWindow(e);
  drawEntryBox(e);
  showTitle(e);
  showReference(e);
  showDate(e);
  showBalances(e);
  showTotalRow(e, e.totalApplied + e.remaining);
  showUnallocated(e);
  showItemPage(e);
}

// Moves the cursor by the key; the page follows it.
void moveCursor(Entry& e, int k) {
  const int last = static_cast<int>(e.items.size()) - 1;
  int c = e.cursor;
  switch (k) {
    case 11: c -= 1; break;
    case 12: c += 1; break;
    case 13: c = kItemsPerPage * (e.page + 1); break;
    case 14: c = kItemsPerPage * e.page - 1; break;
    case 15: c = 0; break;
    default: return;
  }
  if (c > last) {
    beep(e.lib);
    c = last;
  }
  if (c < 0) {
    beep(e.lib);
    c = 0;
  }
  e.cursor = c;
  const int page = c / kItemsPerPage;
  if (page != e.page) {
    e.page = page;
    showItemPage(e);
  }
}

}  // namespace

bool askDiscount(Entry& e) {
  e.discount = 0;
  const bool offered = !e.journal() && ((e.book == kSales && e.action == Action::Receipt) ||
                                        (e.book == kPurchases && e.action == Action::Payment));
  if (!offered) return true;
  // The discount is a part of the entry's amount that no money pays: it runs
  // the entry's way and is at most all of it.
  const double amount = e.totalApplied + e.remaining;
  OffsetQuestion q;
  q.prompt = "R99999Discount Amount";
  q.proposal = "0";
  q.outstanding = -amount;
  q.wrongSign = "That Discount would add to the Amount, not reduce it";
  q.tooMuch = "That Discount is more than the Amount of " + typedAmount(e, amount);
  const std::optional<double> d = askOffset(e, q);
  if (!d) return false;
  e.discount = *d;
  return true;
}

Mode openItemAllocation(Entry& e) {
  e.taxByCode.fill(0);
  e.cashTax = 0;
  const std::string answer = inputField(
      e.lib, e.journal() ? "R99999Total Amount (- for Credit)" : "R99999Total before Deductions",
      "");
  if (answer == "RESTART") return Mode::Restart;
  const double value = numberOf(answer);
  e.remaining = e.sign * value;
  // A journal that credits the account offsets as a receipt does.
  if (e.journal() && value < kCent) {
    e.sign = -1;
    e.signWord = "Credited";
  }
  e.totalApplied = 0;
  e.cursor = 0;
  e.page = 0;
  showTotalRow(e, e.totalApplied + e.remaining);
  showUnallocated(e);

  const std::string labels =
      std::string("*|Help|*|*|*|*|") + (e.journal() ? "*" : "Auto") + "|Offset|Restart|Process|";
  bool finished = e.items.empty();
  while (!finished) {
    markCursor(e, true);
    const int k = menu(e.lib, labels, "#Move Up or Down to the Required Item then Press Offset");
    markCursor(e, false);
    switch (k) {
      case 2: showHelp(e); break;
      case 7:
        if (e.journal()) break;
        automaticAllocation(e);
        finished = true;
        break;
      case 8:
        offsetItem(e);
        moveCursor(e, 12);
        break;
      case 9: return Mode::Restart;
      case 10: finished = true; break;
      default: moveCursor(e, k); break;
    }
  }
  if (!askDiscount(e)) return Mode::Restart;
  clearMessages(e.lib);
  printAt(e.lib, " Updating Paid Items ", 2, 29);

  // What no item took stays on the account as an open item of its own.
  e.remainderRecord.clear();
  if (std::fabs(e.remaining) > kCent) {
    std::string rec(trans::kRecordLength, ' ');
    rec[0] = trans::typeCode(trans::kRemainderType);
    rec[1] = trans::bookCode(e.book);
    setUInt2(rec, trans::account, e.accountNo);
    setUInt2(rec, trans::next, 0);
    setText(rec, trans::date, e.entryDate);
    setText(rec, trans::reference, packReference(e.entryReference));
    setAmount(rec, trans::amount, e.remaining);
    setAmount(rec, trans::openItem::paid, 0);
    setAmount(rec, trans::openItem::tax, 0);
    setText(rec, trans::openItem::salesCategory, std::string(1, kFlagOff));
    setText(rec, Field{30, 9}, "PREV" + std::string(1, kFlagOn) + "    ");
    e.remainderRecord = rec;
    const int b = ageBucketOf(e, e.entryDate);
    e.buckets.at(static_cast<size_t>(b)).allocated += e.remaining;
    e.accountBalance += e.remaining;
    e.totalApplied += e.remaining;
    e.remaining = 0;
    showBucketRow(e, b);
    showTotalRow(e, e.totalApplied);
  }
  finishEntry(e);
  return Mode::Done;
}

}  // namespace keda::cashjournal

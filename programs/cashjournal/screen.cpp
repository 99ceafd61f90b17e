// The cash journal's screen: the entry box with the account's title, the
// reference, date and details, the balance and transaction columns of the
// total and of each age bucket, and - for an open-item account - the window of
// outstanding items on the right.
#include <string>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/library/clock.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/field.h"
#include "frame/records/trans.h"
#include "programs/cashjournal/cashjournal.h"

namespace keda::cashjournal {

namespace {

// A colour travels in the hundreds of the row argument: kInside + 8 is 1008, row 8 in colour 10. A
// row added to it must therefore stay below 100.
constexpr int kInside = 10 * 100;  // the box's inside, labels and values: colour 10
constexpr int kWindowLeft = 48;
constexpr int kWindowRight = 80;
constexpr int kItemColumn = 50;
constexpr int kOutstandingColumn = 68;
constexpr int kFirstItemRow = 7;
constexpr int kTotalRow = 13;
constexpr int kUnallocatedRow = 19;
const std::string kBar(1, '\xb3');
const char kRule = '\xc4';

// Below the total on row 13 a customer or supplier has five bucket rows, 14 to 18, and the
// unallocated row 19. Other accounts end at the total.
int lastRow(const Entry& e) { return e.trader() ? 19 : 13; }

// The bar follows the text directly, without padding, so a label has to be 11 characters long for
// its bar to meet the cross in the rule on row 12.
void label(Entry& e, int row, const std::string& text) {
  printAt(e.lib, text + kBar, kInside + row, e.labelColumn);
}

std::string money(double v) { return formatNumber(v, 12, 2); }

}  // namespace

bool Entry::trader() const { return book == kPurchases || book == kSales; }

void tell(Entry& e, const std::string& message) {
  showMessage(e.lib, message);
  beep(e.lib);
  refreshScreen(e.lib);
  waitSeconds(e.lib, 2);
}

// This clears rows 4 to 23 over the whole width, which takes in the area of the entry box. The box
// must be drawn after it, and the items are put in by showItemPage.
void drawItemWindow(Entry& e) {
  Library& lib = e.lib;
  fillBox(lib, 4, 23, 1, 80);
  drawFrame(lib, 4, 23, kWindowLeft, kWindowRight, 0);
  printAt(lib, "Outstanding Items", 5, 56);
  printAt(lib, std::string(29, kRule), 6, kItemColumn);
}

void drawEntryBox(Entry& e) {
  Library& lib = e.lib;
  const int L = e.labelColumn;
  const int last = lastRow(e);
  drawFrame(lib, 7, last + 1, L - 2, L + 43, 0);
  // Rows 8 to last are filled before any label is printed; filling later would wipe the labels
  // out.
  fillBox(lib, kInside + 8, last, L - 1, L + 42);
  label(e, 8, "Title......");
  label(e, 9, "Reference..");
  label(e, 10, "Date.......");
  label(e, 11, "Details....");
  printAt(lib,
          std::string(11, kRule) + '\xc5' + std::string(6, kRule) + "Balance" +
              std::string(3, kRule) + "Transaction" + std::string(3, kRule),
          kInside + 12, L);
  label(e, kTotalRow, "Total .....");
  if (!e.trader()) return;
  label(e, 14, "Next Period");
  label(e, 15, "Current ...");
  // The age labels take rows 16 to 18, which showBucketRow fills for buckets 2 to 4. A label needs
  // six characters here, since the ending adds five to make the 11.
  for (int i = 0; i < 3; ++i) label(e, 16 + i, e.ageLabels[static_cast<size_t>(i)] + "s ...");
  label(e, kUnallocatedRow, e.openItemMode ? "Unallocated" : "...........");
}

void showTitle(Entry& e) {
  printAt(e.lib, textAt(e.account, acct::title), kInside + 8, e.valueColumn);
}

void showReference(Entry& e) {
  printAt(e.lib, fitText(e.entryReference, 6), kInside + 9, e.valueColumn);
}

void showDate(Entry& e) {
  printAt(e.lib, fitText(formatDate(e.ctx, e.entryDate), 9), kInside + 10, e.valueColumn + 1);
}

void showDetails(Entry& e, const std::string& text) {
  printAt(e.lib, fitText(text, 28), kInside + 11, e.valueColumn);
}

// Balance and transaction are printed as one string of two 12-character columns. "Protected" is
// padded to the same 12, so the transaction stays in its column when the balance is withheld.
void showTotalRow(Entry& e, double transaction) {
  // A Ledger balance is the supervisor's to see.
  const std::string balance = e.trader() || e.ctx.supervisorMode != kFalse
                                  ? money(e.accountBalance)
                                  : fitText("   Protected", 12);
  printAt(e.lib, balance + money(transaction), kInside + kTotalRow, e.valueColumn);
}

void showBucketRow(Entry& e, int b) {
  const Bucket& k = e.buckets.at(static_cast<size_t>(b));
  printAt(e.lib, money(k.balance + k.allocated) + money(k.allocated), kInside + 14 + b,
          e.valueColumn);
}

// The offset of 12 skips the balance column, so the remainder stands under the transactions.
void showUnallocated(Entry& e) {
  printAt(e.lib, money(e.remaining), kInside + kUnallocatedRow, e.valueColumn + 12);
}

void showBalances(Entry& e) {
  if (e.trader()) {
    for (int b = 0; b < 5; ++b) showBucketRow(e, b);
  }
  showTotalRow(e, 0);
}

// The line is 29 characters: 6 of date, a blank, 4 of kind, 6 of reference and 12 of amount. From
// column 50 it ends at 78, just inside the frame.
void showItemLine(Entry& e, size_t index, int row) {
  const Item& item = e.items.at(index);
  // With a bookSign of -1 an outstanding 50.00 gives a negative product and reads "C/n."; an item
  // with nothing outstanding reads "Inv.".
  const double o = outstanding(item);
  // A credit note carries the sign of a payment in its Book.
  const bool creditNote = o * e.bookSign < 0;
  const std::string text = formatDate(e.ctx, textAt(item.record, trans::date)).substr(0, 6) + " " +
                           (creditNote ? "C/n." : "Inv.") +
                           fitText(unpackReference(textAt(item.record, trans::reference)), 6) +
                           money(o);
  printAt(e.lib, text, row, kItemColumn);
}

// Rewrites only the amount after an allocation changes it. Its 11 characters from column 68 end at
// 78, as those of showItemLine do. An item on another page is passed over without an error, so
// callers need not check the page.
void showItemOutstanding(Entry& e, size_t index) {
  const int row = static_cast<int>(index) - kItemsPerPage * e.page + kFirstItemRow;
  if (row < kFirstItemRow || row >= kFirstItemRow + kItemsPerPage) return;
  printAt(e.lib, formatNumber(outstanding(e.items.at(index)), 11, 2), row, kOutstandingColumn);
}

// The rows are cleared first because the last page may be short and would otherwise keep lines of
// the page before. Pages count from 0.
void showItemPage(Entry& e) {
  fillBox(e.lib, kFirstItemRow, kFirstItemRow + kItemsPerPage - 1, kItemColumn, 78);
  const size_t first = static_cast<size_t>(kItemsPerPage * e.page);
  for (size_t i = first; i < e.items.size() && i < first + kItemsPerPage; ++i)
    showItemLine(e, i, kFirstItemRow + static_cast<int>(i - first));
}

}  // namespace keda::cashjournal

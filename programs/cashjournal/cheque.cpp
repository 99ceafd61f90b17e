// Printing a cheque with its remittance advice onto the continuous cheque
// forms: the heading with the payee and the cheque number, the remittance
// lines of what is paid (a Ledger amount, the age buckets of a balance-forward
// supplier, or the items of an open-item supplier, carried onto further forms
// when they do not fit), the discount, and the cheque itself at line 26 with
// the amount in figures and in words. Amounts are signed as the remittance
// reads them: what is paid is positive.
#include "programs/cashjournal/cheque.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/report.h"

namespace keda::cheque {

namespace {

constexpr int kFormLines = 42;      // one cheque form
constexpr int kRemittanceEnd = 20;  // no remittance line starts at or below this line
constexpr int kChequeLine = 26;     // the first line of the cheque part
constexpr size_t kPayeeWidth = 28;
constexpr size_t kReferenceWidth = 6;
constexpr size_t kWordsWidth = 60;    // the words' space on the cheque, before the figures
constexpr size_t kFiguresWidth = 13;  // the amount in figures, filled with asterisks

std::string blanks(size_t n) { return std::string(n, ' '); }

bool failed(const Library& lib) { return lib.ctx.printFailed != kFalse; }

// Prints a line and moves `advance` lines on; false when the printer failed.
bool printLine(Library& lib, std::string_view text, int advance) {
  reportOutput(lib, text, -advance);
  return !failed(lib);
}

// Moves down the form to line `line`: an empty line and the advances to it.
bool moveToLine(Library& lib, int line) {
  return printLine(lib, "", std::max(1, line - lib.ctx.printedLines));
}

std::string amount(double value, int width) { return formatNumber(value, width, 2); }

// "******1234.56": asterisks in front of the figures, so that none can be
// written in before them.
std::string figuresOf(double value) {
  const std::string filled = std::string(kFiguresWidth, '*') + trimBoth(amount(value, 11));
  return filled.substr(filled.size() - kFiguresWidth);
}

}  // namespace

bool printHeading(Library& lib, Cheque& c) {
  ChainContext& ctx = lib.ctx;
  if (failed(lib)) return false;
  ctx.printedLines = 0;
  ctx.outputDevice = "Printer";
  return printLine(lib, ctx.printerSetupText + ctx.condensedOffText, 1) &&
         printLine(lib, blanks(7) + fitText(c.payee, kPayeeWidth) + blanks(35) + c.reference, 3);
}

bool printLedgerLine(Library& lib, Cheque& c, double paid) {
  if (failed(lib)) return false;
  c.runningTotal = paid;
  return printLine(lib, amount(paid, 49) + amount(c.runningTotal, 30), 1);
}

// A supplier's balance is a credit: the remittance shows it as the positive
// sum owed, beside what this payment takes off it.
bool printAgedLines(Library& lib, Cheque& c, const std::vector<AgedLine>& buckets) {
  if (failed(lib)) return false;
  c.runningTotal = 0;
  for (const AgedLine& b : buckets) {
    if (std::fabs(b.balance) <= kCent && std::fabs(b.allocation) <= kCent) continue;
    c.runningTotal += b.allocation;
    // The balances line up whatever the label: "Current" is one longer than
    // the six-character age labels.
    const int balanceWidth = 22 - static_cast<int>(b.label.size());
    if (!printLine(lib,
                   blanks(13) + b.label + amount(-b.balance, balanceWidth) +
                       amount(b.allocation, 14) + amount(c.runningTotal, 30),
                   1))
      return false;
  }
  return true;
}

// A full remittance part goes on to the next form under a new heading; the
// cheque part of the full form stays blank, so no cheque is drawn for a part
// of the payment.
bool printItemLine(Library& lib, Cheque& c, const ItemLine& item) {
  if (failed(lib)) return false;
  if (lib.ctx.printedLines >= kRemittanceEnd &&
      !(moveToLine(lib, kFormLines) && printHeading(lib, c)))
    return false;
  c.runningTotal += item.paidNow;
  return printLine(lib,
                   blanks(4) + fitText(item.reference, kReferenceWidth) + blanks(3) +
                       item.dateText + amount(-item.amount, 13) + amount(item.paidNow, 14) +
                       amount(c.runningTotal, 30),
                   1);
}

bool printCheque(Library& lib, Cheque& c, double discount) {
  ChainContext& ctx = lib.ctx;
  if (failed(lib)) return false;
  if (std::fabs(discount) > kCent) {
    if (ctx.printedLines >= kRemittanceEnd &&
        !(moveToLine(lib, kFormLines) && printHeading(lib, c)))
      return false;
    c.runningTotal -= discount;
    if (!printLine(lib, amount(discount, 62) + amount(c.runningTotal, 17), 1)) return false;
  }
  // Nothing left to pay (the discount took it all): the form is passed by.
  if (c.runningTotal < kCent) return moveToLine(lib, kFormLines);

  const std::array<std::string, 3> words = amountInWords(c.runningTotal);
  return moveToLine(lib, kChequeLine) &&
         printLine(lib, blanks(58) + c.reference + blanks(2) + c.dateText, 4) &&
         printLine(lib, blanks(4) + fitText(words[0], kWordsWidth) + figuresOf(c.runningTotal),
                   1) &&
         printLine(lib, blanks(4) + words[1], 1) &&
         // The largest amounts need a third line of words; it takes the
         // first of the empty lines below, so the form keeps its shape.
         printLine(lib, words[2].empty() ? "" : blanks(4) + words[2], 4) &&
         printLine(lib, blanks(10) + fitText(c.payee, kPayeeWidth), 6);
}

}  // namespace keda::cheque

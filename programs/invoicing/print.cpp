// Printing a stored invoice or credit note: the letterhead and the customer's
// heading, one printed line per form line, then the totals and the terms, laid
// out for the installation's stationery. Lines are built as texts of 131
// columns into which the amounts are placed at their column's start.
#include "programs/invoicing/print.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "programs/invoicing/document.h"

namespace keda::invoice {

namespace {

constexpr int kLineWidth = 131;  // a printed line before its trailing blanks go
constexpr int kFormLines = 25;   // lines between the column headings and the totals
constexpr int kNarrowPrinter = 80;

// The business's tax registration number at the head of letterhead line 4.
constexpr Field ukRegistration{144, 11};
constexpr Field nzRegistration{144, 12};
// "N/A" here: the Books have no trading terms of their own.
constexpr Field termsMark{174, 3};

std::string blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }
std::string rule(int n, char c = '-') { return std::string(static_cast<size_t>(n), c); }

// Start of each column of an account line (1-based); 0 = no such column.
struct Columns {
  int qty, price, discount, tax, total;
};

Columns columnsFor(bool ruledLayout, bool condensed, int discountSetting, bool ukOrNz) {
  Columns c = ruledLayout
                  ? (condensed ? Columns{54, 64, 91, 106, 121} : Columns{41, 47, 55, 62, 70})
                  : (condensed ? Columns{59, 68, 90, 106, 120} : Columns{42, 49, 60, 68, 76});
  if (discountSetting == 0) {  // no discount column: the tax and total move left
    c.total = c.tax;
    c.tax = c.discount;
    c.discount = 0;
  }
  if (ukOrNz) std::swap(c.tax, c.total);  // the tax stands right of the total
  return c;
}

// Everything the printout of one document is laid out from.
struct Printout {
  explicit Printout(Library& l) : lib(l), ctx(l.ctx) {}
  Library& lib;
  ChainContext& ctx;
  // The stationery and the printer.
  int style = 0;
  bool ruledLayout = false;
  bool skipLetterhead = false;
  bool numberOnAddressLine = false;
  bool condensed = false;
  int priceWidth = 8;
  double pitchRatio = 1;
  // The document.
  bool invoice = true;
  int accountSign = 1;
  bool cashSale = false;
  bool ukOrNz = false;
  std::string customer;  // the customer's ACCOUNT text
  std::string dateText, orderNumber, documentNumber, taxCertificate, delivery1, delivery2;
  double lastTaxRate = 0;
  double grandTotal = 0, totalTax = 0, totalDiscount = 0;
  // Wording and columns.
  std::string taxPrefix, taxHeading, numberLabel;
  bool taxColumn = false;
  bool discountShown = false;
  Columns col{};      // no discount column when SYSTEM 43 is 0
  int lineCount = 0;  // lines printed since the heading
};

Printout layoutOf(Library& lib) {
  ChainContext& ctx = lib.ctx;
  Printout p(lib);
  p.style = ctx.invoiceFormStyle;
  if (p.style < 0 || p.style > 3)
    throw std::out_of_range("no invoice stationery has the style " + std::to_string(p.style));
  p.ruledLayout = p.style >= 2;
  p.skipLetterhead = p.style == 2;
  p.numberOnAddressLine = p.style == 0;
  p.condensed = !ctx.condensedOnText.empty();
  p.priceWidth = p.condensed ? 10 : 8;
  p.pitchRatio = p.condensed ? 1.72 : 1;

  const std::string& h = ctx.invoiceHeader;
  p.invoice = ctx.actionCode == 1;
  const bool sales = ctx.currentBook == kSales;
  p.accountSign = sales == p.invoice ? 1 : -1;
  p.cashSale = cashSalesSection(ctx, ctx.currentBook, ctx.currentSection);
  p.ukOrNz = ctx.country == "UK" || ctx.country == "NZ";
  if (h.size() >= static_cast<size_t>(header::customerRecordPos))
    p.customer = h.substr(static_cast<size_t>(header::customerRecordPos - 1));
  p.dateText = textAt(h, header::dateText);
  p.orderNumber = textAt(h, header::orderNumber);
  p.documentNumber = textAt(h, header::documentNumber);
  p.taxCertificate = textAt(h, header::taxCertificate);
  p.delivery1 = textAt(h, header::deliveryLine1);
  p.delivery2 = textAt(h, header::deliveryLine2);
  p.lastTaxRate = valueAt(ctx, kDocumentRow, lastTaxRateColumn);
  p.grandTotal = valueAt(ctx, 0, lineTotal);
  p.totalTax = valueAt(ctx, 0, lineTax);
  p.totalDiscount = valueAt(ctx, 0, discountAmount);

  p.taxPrefix = ctx.country == "NZ" ? "TAX " : "    ";
  p.taxHeading = upperCase(ctx.taxName);
  p.numberLabel = p.invoice ? p.taxPrefix + "INVOICE No." : "     CREDIT No. ";
  // In AUST a customer buying at retail or trade prices sees prices with the
  // tax inside them, so no tax column.
  p.taxColumn = std::fabs(p.totalTax) > 0.009 &&
                !(ctx.country == "AUST" && smallAt(p.customer, trader::priceScale) > 1);
  p.discountShown = std::fabs(valueAt(ctx, 0, discountPercent)) > 0.009;
  p.col = columnsFor(p.ruledLayout, p.condensed, smallAt(ctx.systemRecord, sys::discountColumn),
                     p.ukOrNz);
  return p;
}

void print(Printout& p, std::string_view text, int count) { reportOutput(p.lib, text, count); }
bool failed(const Printout& p) { return p.ctx.printFailed != kFalse; }
std::string systemText(const Printout& p, Field f) { return textAt(p.ctx.systemRecord, f); }

// Writes `text` over the line from column `at` (1-based), lengthening the line
// when it is too short.
void place(std::string& line, int at, std::string_view text) {
  const size_t from = static_cast<size_t>(at - 1);
  if (line.size() < from + text.size()) line.resize(from + text.size(), ' ');
  line.replace(from, text.size(), text);
}

// Places a right-aligned figure: its leading blanks do not print over what is
// already there, so a figure whose column starts inside its neighbour's
// (normal pitch puts ten-wide amounts eight columns apart) leaves the
// neighbour's digits standing.
void placeFigure(std::string& line, int at, std::string_view figure) {
  const size_t from = static_cast<size_t>(at - 1);
  if (line.size() < from + figure.size()) line.resize(from + figure.size(), ' ');
  for (size_t i = 0; i < figure.size(); ++i)
    if (figure[i] != ' ') line[from + i] = figure[i];
}

std::string amount(double v) { return formatNumber(v, 10, 2); }

// The account number of the Ledger account or product of a form line, as the
// store holds it now; blanks when the account cannot be read.
std::string lineAccountNumber(Printout& p, const std::string& lineText) {
  const double recno = uint2At(lineText, line::account);
  const RecordRead read = readRecord(p.lib, "ACCOUNT", static_cast<long>(recno), 22);
  if (acct::isMissing(read)) return blanks(acct::number.len);
  return textAt(read.record(), acct::number);
}

// ---- Heading ----------------------------------------------------------------

// The letterhead and the document's number, down to the title.
void printLetterhead(Printout& p) {
  const ChainContext& ctx = p.ctx;
  print(p, systemText(p, sys::letterhead1), p.ruledLayout ? 80 : 62);
  const std::string indent = blanks(p.ruledLayout ? 25 : 15);
  print(p, indent + systemText(p, sys::letterhead2), -1);
  print(p, indent + systemText(p, sys::letterhead3), 0);
  // The number prints beside the third letterhead line: on a narrow printer
  // only a short one fits there, and ruled paper has it in the details box.
  if (p.numberOnAddressLine) {
    print(p, blanks(12) + p.numberLabel + p.documentNumber, -1);
  } else if (!p.ruledLayout && (ctx.printerWidth > kNarrowPrinter ||
                                trimBoth(p.taxPrefix + p.documentNumber).size() < 4)) {
    print(p, blanks(15) + p.numberLabel + p.documentNumber, -1);
  } else {
    print(p, "", -1);
  }
  // UK and NZ keep the tax registration number in the fourth line.
  print(p, p.ukOrNz ? "" : indent + systemText(p, sys::letterhead4), -1);

  const std::string account = trimRight(textAt(p.customer, acct::number));
  if (p.ruledLayout) {
    print(p, "", -1);
    print(p, rule(79), -2);
  } else if (p.style == 0) {
    print(p, blanks(61) + "ACCOUNT No." + account.substr(0, 7), -2);
  } else {
    if (ctx.printerWidth > kNarrowPrinter)
      print(p, blanks(76) + account, -1);
    else
      print(p,
            ctx.condensedOnText + blanks(121) + blanks(10 - static_cast<int>(account.size())) +
                account,
            -1);
    print(p, ctx.condensedOffText, -1);
  }
}

// Whom the document is for, beside the delivery instructions.
void printAddress(Printout& p) {
  if (p.cashSale) {
    print(p, "", -1);
    print(
        p,
        (p.invoice ? "  C A S H   S A L E" + blanks(30) : "  C A S H   R E F U N D" + blanks(26)) +
            p.delivery1,
        -1);
    print(p, blanks(49) + p.delivery2, -2);
    return;
  }
  print(p, blanks(6) + textAt(p.customer, acct::title), -1);
  print(p, blanks(6) + textAt(p.customer, trader::address1) + blanks(13) + p.delivery1, -1);
  print(p, blanks(6) + textAt(p.customer, trader::address2) + blanks(13) + p.delivery2, -1);
  print(p, blanks(6) + textAt(p.customer, trader::address3), -1);
}

// The column headings, printed at normal pitch over columns laid out for the
// pitch of the lines. The tax's heading is its whole name: a three-letter one
// at its place, a longer one ending where a three-letter one would. The
// columns stand too close for some of their headings ("PRICE PER" and
// "DISCOUNT" at normal pitch, a long tax name), so the headings are placed
// from left to right and one that would run into the heading before it moves
// right to leave a blank between them.
void placeColumnHeadings(const Printout& p, std::string& headings) {
  auto at = [&](int column) { return static_cast<int>(std::lround(column / p.pitchRatio)); };
  struct Heading {
    int at;
    std::string text;
  };
  std::vector<Heading> list = {{at(p.col.qty + 2), "QTY."}, {at(p.col.price + 3), "PRICE PER"}};
  if (p.col.discount != 0 && p.discountShown) list.push_back({at(p.col.discount), "DISCOUNT"});
  if (p.taxColumn) {
    const int shortest = 3;
    const int longer = std::max(0, static_cast<int>(p.taxHeading.size()) - shortest);
    list.push_back({at(p.col.tax + 5) - longer, p.taxHeading});
  }
  list.push_back({at(p.col.total + 4), "TOTAL"});
  std::stable_sort(list.begin(), list.end(),
                   [](const Heading& a, const Heading& b) { return a.at < b.at; });
  int free = 1;  // the first column a heading may start at
  for (const Heading& h : list) {
    const int from = std::max(h.at, free);
    place(headings, from, h.text);
    free = from + static_cast<int>(h.text.size()) + 1;
  }
}

// Date, order number, tax wording, account and document number, then the
// column headings.
void printDetails(Printout& p) {
  std::string taxText = p.taxCertificate;
  std::string numberLabel = p.numberLabel;
  if (p.ctx.country == "UK") taxText = systemText(p, ukRegistration) + blanks(4);
  if (p.ctx.country == "NZ") taxText = systemText(p, nzRegistration) + blanks(3);
  if (p.ukOrNz) numberLabel += " " + p.ctx.taxName + " RATE";
  std::string detail = p.dateText + blanks(3) + p.orderNumber + blanks(2) + taxText + " " +
                       textAt(p.customer, acct::number) + blanks(9) + p.documentNumber;
  if (p.ukOrNz) detail += formatNumber(p.lastTaxRate, 12, 2) + "%";

  std::string headings;
  if (p.ruledLayout) {
    print(p, rule(79), -1);
    print(p, "   DATE     ORDER No. " + p.taxHeading + " NUMBER     ACCOUNT No.     " + numberLabel,
          -1);
    print(p, detail, -1);
    print(p, rule(79), -2);
    print(p, rule(79), -1);
    headings = "CODE       DESCRIPTION" + blanks(57);
  } else {
    print(p, "", -2);
    print(p, blanks(37) + "ACCOUNT No.   " + numberLabel, -2);
    print(p, detail, -3);
    headings = blanks(kLineWidth);
  }
  placeColumnHeadings(p, headings);
  print(p, headings.substr(0, static_cast<size_t>(std::max(p.ctx.printerWidth - 1, 0))), -1);
}

void printHeading(Printout& p) {
  if (p.skipLetterhead) {
    print(p, p.ctx.condensedOffText + p.ctx.printerSetupText, -10);
  } else {
    printLetterhead(p);
  }
  print(p, p.invoice ? p.taxPrefix + "INVOICE" : p.taxPrefix + "CREDIT", p.invoice ? 56 : 58);
  if (p.ruledLayout)
    print(p, "SOLD TO :" + blanks(40) + "SPECIAL INSTRUCTIONS :", -2);
  else
    print(p, "", -1);
  printAddress(p);
  printDetails(p);
  if (p.ruledLayout) print(p, rule(79), -1);
  print(p, p.ctx.condensedOnText, -1);
  p.lineCount = 0;
}

// ---- Lines ------------------------------------------------------------------

// A zero amount prints as a dash under the decimal point.
void dashZeroAmounts(std::string& text) {
  for (size_t at = text.find(" 0.00"); at != std::string::npos; at = text.find(" 0.00", at + 5))
    text.replace(at + 1, 4, " -  ");
}

std::string accountLineText(Printout& p, int n, const std::string& lineText) {
  auto v = [&](Column c) { return valueAt(p.ctx, n, c); };
  const std::string description = textAt(lineText, line::description);
  std::string text = lineAccountNumber(p, lineText);
  if (p.condensed)
    text += formatNumber(smallAt(lineText, line::category), 4, 0) + blanks(4) + description;
  else
    text += " " + description;
  text.resize(kLineWidth, ' ');

  if (lineType(lineText) == line::kInventoryType) {
    std::string qty = numberText(v(quantity));
    std::erase(qty, ' ');
    place(text, p.col.qty, fitText(qty, static_cast<size_t>(p.col.price - p.col.qty)));
    place(
        text, p.col.price,
        fitText(formatNumber(v(netUnitPrice), p.priceWidth, 2) + " " + textAt(lineText, line::unit),
                15));
  }
  double shown = v(lineTotal);
  if (p.col.discount == 0) shown += v(discountAmount);  // the discount comes off below the lines
  if (p.ukOrNz) shown -= v(lineTax);
  placeFigure(text, p.col.total, amount(shown));
  if (p.taxColumn) placeFigure(text, p.col.tax, amount(v(lineTax)));
  if (p.col.discount != 0 && p.discountShown)
    placeFigure(text, p.col.discount, formatNumber(v(discountPercent), 8, 2) + "%");
  dashZeroAmounts(text);
  return trimRight(text);
}

void printLine(Printout& p, int n) {
  const std::string& lineText = p.ctx.invoiceLines.size() > static_cast<size_t>(n)
                                    ? p.ctx.invoiceLines[static_cast<size_t>(n)]
                                    : std::string();
  const int type = lineType(lineText);
  if (type == 0)
    print(p, "", -1);
  else if (type == line::kTextType)
    print(p, blanks(p.condensed ? 4 : 11) + textAt(lineText, line::description), -1);
  else
    print(p, accountLineText(p, n, lineText), -1);
  ++p.lineCount;
}

// ---- Totals and terms -------------------------------------------------------

std::string termsText(const Printout& p) {
  if (p.cashSale) return "";
  const double settlement = amountAt(p.customer, trader::settlementDiscount);
  const std::string days = numberText(smallAt(p.customer, trader::settlementDays));
  const double cashDiscount = std::floor((p.grandTotal - p.totalTax) * settlement + 0.5) / 100;
  if (cashDiscount > 0.009 && p.accountSign == 1)
    return "DEDUCT " + trimBoth(formatNumber(cashDiscount, 8, 2)) + " IF PAID WITHIN" + days +
           " DAYS";
  if (systemText(p, termsMark) != "N/A") return "TERMS: " + systemText(p, sys::tradingTerms);
  // A customer without a settlement discount is on net terms: "0 % DISCOUNT"
  // would offer nothing.
  if (settlement > 0.009)
    return "TERMS: " + numberText(settlement) + " % DISCOUNT IF PAID " + "WITHIN" + days + " DAYS";
  return "TERMS: NET" + days + " DAYS";
}

void printTotals(Printout& p) {
  const Columns& c = p.col;
  if (c.discount == 0 && p.discountShown) {
    const std::string words = blanks(p.condensed ? 4 : 11) + "LESS DISCOUNT" + blanks(100);
    print(p, words.substr(0, static_cast<size_t>(c.total - 1)) + amount(p.totalDiscount), -1);
    ++p.lineCount;
  }
  for (; p.lineCount < kFormLines && !failed(p); ++p.lineCount) print(p, "", -1);
  if (failed(p)) return;

  std::string totals = blanks(kLineWidth);
  if (p.ruledLayout) {
    print(p, "", -1);
    print(p, rule(p.condensed ? 131 : 79, '='), -1);
    // 15 columns left of the total; but where the tax column starts there (in
    // condensed print, when the tax stands left of the total) the word moves
    // left to end a blank before the tax.
    int label = c.total - 15;
    if (p.taxColumn && c.tax < c.total) label = std::min(label, c.tax - 7);
    place(totals, label, "TOTALS");
  }
  // UK and NZ show the total before tax, then what is due with the tax.
  double shown = p.grandTotal;
  std::string due = blanks(132);
  if (p.ukOrNz) {
    placeFigure(due, c.total, amount(p.grandTotal));
    place(due, c.total - 15, "AMOUNT DUE.......");
    shown = p.grandTotal - p.totalTax;
  }
  placeFigure(totals, c.total, amount(shown));
  if (p.taxColumn) placeFigure(totals, c.tax, amount(p.totalTax));
  print(p, trimRight(totals), -1);
  if (p.ukOrNz) print(p, trimRight(due), -1);

  print(p, "", p.ruledLayout ? -1 : 0);
  print(p, p.ctx.condensedOffText + termsText(p), 15 * p.style - 19);
  if (p.ruledLayout) print(p, "\f", -1);
}

}  // namespace

bool printDocument(Library& lib) {
  lib.ctx.printFailed = kFalse;
  Printout p = layoutOf(lib);
  printHeading(p);
  for (int n = 1; n <= kLines && !failed(p); ++n) printLine(p, n);
  if (!failed(p)) printTotals(p);
  closeOutputChannel(lib);
  return !failed(p);
}

}  // namespace keda::invoice

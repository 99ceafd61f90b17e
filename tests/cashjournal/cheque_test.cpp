// Cheques and their remittance advice: the amount in words (its wording, its
// joins with AND, its line breaking), the printed forms of a Ledger cheque, a
// balance-forward and an open-item remittance, a remittance carried onto a
// second form, a discount that pays the whole amount, and a printer that fails.
//
// The golden files show each printed line behind its place on the forms,
// "form.line|", so that the heading at line 0, the last remittance line above
// line 20, the cheque at line 26 and the 42 lines of a form can be read off;
// control texts appear by name (<ESC> the reset's escape, <DC2> normal pitch).
// KEDA_UPDATE_GOLDEN=1 rewrites them from the present output; read every
// rewritten file against the form before keeping it.
#include "programs/cashjournal/cheque.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "tests/support/golden.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

using cheque::AgedLine;
using cheque::amountInWords;
using cheque::Cheque;
using cheque::ItemLine;

using Words = std::array<std::string, 3>;

// ---- The amount in words -------------------------------------------------------

struct WordsCase {
  double amount;
  Words words;
};

const WordsCase kWordsCases[] = {
    // The wording and the joins with AND.
    {1005.00, {"ONE THOUSAND AND FIVE DOLLARS ONLY", "", ""}},
    {1000005.00, {"ONE MILLION FIVE DOLLARS ONLY", "", ""}},  // an empty group between
    {1000000.00, {"ONE MILLION DOLLARS ONLY", "", ""}},
    {1001005.00, {"ONE MILLION AND ONE THOUSAND AND FIVE ", "DOLLARS ONLY", ""}},
    {100.00, {"ONE HUNDRED DOLLARS ONLY", "", ""}},
    {20.00, {"TWENTY DOLLARS ONLY", "", ""}},
    {10.10, {"TEN DOLLARS AND 10 CENTS", "", ""}},
    {2.00, {"TWO DOLLARS ONLY", "", ""}},
    {1.01, {"ONE DOLLAR AND 1 CENT", "", ""}},
    // Cents only, and nothing at all.
    {0.05, {"5 CENTS", "", ""}},
    {0.10, {"10 CENTS", "", ""}},
    {0.01, {"1 CENT", "", ""}},
    {0.00, {"ONLY", "", ""}},
    // Rounded to the cent as the figures are.
    {0.999, {"ONE DOLLAR ONLY", "", ""}},
    {2.675, {"TWO DOLLARS AND 68 CENTS", "", ""}},
    // Lines of 43 characters: a word that would end past the 43rd starts the
    // next line, its trailing blank counted; one that ends at it stays.
    {111.58, {"ONE HUNDRED AND ELEVEN DOLLARS AND 58 CENTS", "", ""}},
    {170.58, {"ONE HUNDRED AND SEVENTY DOLLARS AND ", "58 CENTS", ""}},
    {1234.56, {"ONE THOUSAND TWO HUNDRED AND THIRTY FOUR ", "DOLLARS AND 56 CENTS", ""}},
    {1013000.00, {"ONE MILLION AND THIRTEEN THOUSAND DOLLARS ", "ONLY", ""}},
    // Nine digits of dollars fill all three groups and reach the third line.
    {123456789.00,
     {"ONE HUNDRED AND TWENTY THREE MILLION FOUR ", "HUNDRED AND FIFTY SIX THOUSAND SEVEN ",
      "HUNDRED AND EIGHTY NINE DOLLARS ONLY"}},
    // The largest amount: its cents no longer fit on the third line.
    {999999999.99,
     {"NINE HUNDRED AND NINETY NINE MILLION NINE ", "HUNDRED AND NINETY NINE THOUSAND NINE ",
      "HUNDRED AND NINETY NINE DOLLARS AND "}},
    // Words past the third line are lost, the later ones too.
    {777777777.77,
     {"SEVEN HUNDRED AND SEVENTY SEVEN MILLION ", "SEVEN HUNDRED AND SEVENTY SEVEN THOUSAND ",
      "SEVEN HUNDRED AND SEVENTY SEVEN DOLLARS "}},
    // Amounts the words cannot say.
    {1000000000.00, {"", "", ""}},
    {-5.00, {"", "", ""}},
};

TEST(AmountInWords, Table) {
  for (const WordsCase& c : kWordsCases) {
    const Words words = amountInWords(c.amount);
    EXPECT_EQ(words, c.words) << "amount " << c.amount << ": [" << words[0] << "] [" << words[1]
                              << "] [" << words[2] << "]";
    for (const std::string& line : words) EXPECT_LE(line.size(), 43u) << "amount " << c.amount;
  }
}

// ---- Printed forms -------------------------------------------------------------

constexpr int kFormLines = 42;

// A headless library whose printed lines are captured, with the printer's
// reset and normal-pitch strings of an Epson-like printer.
struct ChequePrinter {
  ChequePrinter() {
    h.lib.report.capture = &capture;
    h.ctx.printerSetupText = "\x1b@";
    h.ctx.condensedOffText = "\x12";
    h.ctx.condensedOnText = "\x0f";
    h.ctx.outputDevice = "Display";  // the heading chooses the printer itself
    c.payee = "MIDLAND TIMBER MERCHANTS";
    c.reference = "104217";
    c.dateText = "15-Jun-26";
  }
  bool heading() { return cheque::printHeading(h.lib, c); }
  // Each line behind its form and line number.
  std::string numbered() const {
    std::istringstream text(test::goldenText(capture.lines));
    std::string out, line;
    for (int n = 0; std::getline(text, line); ++n) {
      char place[16];
      std::snprintf(place, sizeof place, "%d.%02d|", n / kFormLines + 1, n % kFormLines);
      out += place + line + "\n";
    }
    return out;
  }
  const std::string& line(int form, int at) const {
    return capture.lines.at(static_cast<size_t>((form - 1) * kFormLines + at));
  }

  test::Headless h;
  ReportCapture capture;
  Cheque c;
};

// Supplier items as the store holds them: invoices are credits (negative), a
// credit note a debit.
ItemLine item(const char* reference, const char* date, double amount, double paidNow) {
  return ItemLine{reference, date, amount, paidNow};
}

TEST(ChequePrint, LedgerCheque) {
  ChequePrinter p;
  ASSERT_TRUE(p.heading());
  EXPECT_EQ(p.h.ctx.outputDevice, "Printer");
  ASSERT_TRUE(cheque::printLedgerLine(p.h.lib, p.c, 1234.56));
  EXPECT_DOUBLE_EQ(p.c.runningTotal, 1234.56);
  ASSERT_TRUE(cheque::printCheque(p.h.lib, p.c, 0));
  EXPECT_EQ(p.h.ctx.printedLines, kFormLines);
  EXPECT_EQ(p.capture.lines.size(), static_cast<size_t>(kFormLines));
  test::expectGolden("cashjournal", "cheque_ledger", p.numbered());
}

// Words that need three lines print all three; the form keeps its 42 lines.
TEST(ChequePrint, ALargeAmountPrintsItsThirdLineOfWords) {
  ChequePrinter p;
  ASSERT_TRUE(p.heading());
  ASSERT_TRUE(cheque::printLedgerLine(p.h.lib, p.c, 123456789.00));
  ASSERT_TRUE(cheque::printCheque(p.h.lib, p.c, 0));
  EXPECT_EQ(p.capture.lines.size(), static_cast<size_t>(kFormLines));
  const auto words = cheque::amountInWords(123456789.00);
  ASSERT_FALSE(words[2].empty());
  EXPECT_EQ(p.line(1, 31), "    " + words[1]);
  EXPECT_EQ(p.line(1, 32), "    " + words[2]);
  EXPECT_EQ(p.line(1, 36), "          MIDLAND TIMBER MERCHANTS    ");
}

TEST(ChequePrint, BalanceForwardCheque) {
  ChequePrinter p;
  ASSERT_TRUE(p.heading());
  // Current and 30 Day are paid, 60 Day is empty and left out, 90 Day shows
  // its balance with nothing paid off it.
  const std::vector<AgedLine> buckets = {{"Current", -500.00, 500.00},
                                         {"30 Day", -250.00, 100.00},
                                         {"60 Day", 0.004, 0},
                                         {"90 Day", -80.00, 0}};
  ASSERT_TRUE(cheque::printAgedLines(p.h.lib, p.c, buckets));
  EXPECT_DOUBLE_EQ(p.c.runningTotal, 600.00);
  ASSERT_TRUE(cheque::printCheque(p.h.lib, p.c, 0));
  EXPECT_EQ(p.capture.lines.size(), static_cast<size_t>(kFormLines));
  test::expectGolden("cashjournal", "cheque_balance_forward", p.numbered());
}

TEST(ChequePrint, OpenItemChequeWithDiscount) {
  ChequePrinter p;
  ASSERT_TRUE(p.heading());
  for (const ItemLine& i : {item("INV101", "02-May-26", -400.00, 400.00),
                            item("INV107", "19-May-26", -250.00, 100.00),  // paid in part
                            item("CN12", "21-May-26", 50.00, -50.00)})     // a credit note
    ASSERT_TRUE(cheque::printItemLine(p.h.lib, p.c, i));
  EXPECT_DOUBLE_EQ(p.c.runningTotal, 450.00);
  ASSERT_TRUE(cheque::printCheque(p.h.lib, p.c, 9.00));
  EXPECT_DOUBLE_EQ(p.c.runningTotal, 441.00);
  EXPECT_EQ(p.capture.lines.size(), static_cast<size_t>(kFormLines));
  test::expectGolden("cashjournal", "cheque_open_items", p.numbered());
}

// Sixteen items fill lines 4 to 19; the seventeenth starts the next form,
// whose heading repeats the payee and the cheque number, and the cheque is
// drawn on that form only, for the whole payment.
TEST(ChequePrint, OpenItemRemittanceRunsOntoASecondForm) {
  ChequePrinter p;
  ASSERT_TRUE(p.heading());
  for (int n = 1; n <= 18; ++n) {
    const std::string reference = "INV" + std::to_string(300 + n);
    ASSERT_TRUE(cheque::printItemLine(p.h.lib, p.c,
                                      item(reference.c_str(), "01-May-26", -10.0 * n, 10.0 * n)))
        << "item " << n;
  }
  ASSERT_TRUE(cheque::printCheque(p.h.lib, p.c, 0));
  EXPECT_DOUBLE_EQ(p.c.runningTotal, 1710.00);
  EXPECT_EQ(p.capture.lines.size(), static_cast<size_t>(2 * kFormLines));
  test::expectGolden("cashjournal", "cheque_two_forms", p.numbered());
}

// A full remittance part leaves no room for the discount line either: it
// opens the next form after a new heading.
TEST(ChequePrint, DiscountAfterAFullRemittanceStartsTheNextForm) {
  ChequePrinter p;
  ASSERT_TRUE(p.heading());
  for (int n = 1; n <= 16; ++n)
    ASSERT_TRUE(cheque::printItemLine(p.h.lib, p.c, item("INV", "01-May-26", -20.00, 20.00)));
  EXPECT_EQ(p.h.ctx.printedLines, 20);
  ASSERT_TRUE(cheque::printCheque(p.h.lib, p.c, 20.00));
  ASSERT_EQ(p.capture.lines.size(), static_cast<size_t>(2 * kFormLines));
  EXPECT_EQ(p.line(1, 19).substr(0, 13), "    INV      ");
  for (int at = 20; at < kFormLines; ++at) EXPECT_EQ(p.line(1, at), "") << "line " << at;
  EXPECT_EQ(p.line(2, 0), "\x1b@\x12");
  EXPECT_EQ(p.line(2, 1), p.line(1, 1));
  EXPECT_EQ(p.line(2, 4), std::string(57, ' ') + "20.00" + std::string(11, ' ') + "300.00");
  EXPECT_EQ(p.line(2, 26).substr(58), "104217  15-Jun-26");
  EXPECT_EQ(p.line(2, 30).substr(64), "*******300.00");
}

// The discount takes the whole amount: its line is printed, no cheque follows
// and the form is passed by to its end.
TEST(ChequePrint, DiscountOfTheWholeAmountPrintsNoCheque) {
  ChequePrinter p;
  ASSERT_TRUE(p.heading());
  ASSERT_TRUE(cheque::printItemLine(p.h.lib, p.c, item("INV200", "08-May-26", -120.00, 120.00)));
  ASSERT_TRUE(cheque::printCheque(p.h.lib, p.c, 120.00));
  EXPECT_DOUBLE_EQ(p.c.runningTotal, 0);
  EXPECT_EQ(p.h.ctx.printedLines, kFormLines);
  EXPECT_EQ(p.capture.lines.size(), static_cast<size_t>(kFormLines));
  test::expectGolden("cashjournal", "cheque_whole_discount", p.numbered());
}

// The figures are filled with asterisks to 13 characters whatever their size.
TEST(ChequePrint, FiguresAreFilledWithAsterisks) {
  const struct {
    double amount;
    const char* figures;
  } cases[] = {{0.05, "*********0.05"},
               {1234.56, "******1234.56"},
               {99999999.99, "**99999999.99"},
               {123456789.00, "*123456789.00"}};
  for (const auto& c : cases) {
    ChequePrinter p;
    ASSERT_TRUE(p.heading());
    ASSERT_TRUE(cheque::printLedgerLine(p.h.lib, p.c, c.amount));
    ASSERT_TRUE(cheque::printCheque(p.h.lib, p.c, 0));
    const std::string& line = p.line(1, 30);
    ASSERT_EQ(line.size(), 77u) << c.amount;
    EXPECT_EQ(line.substr(64), c.figures) << c.amount;
  }
}

// ---- A printer that fails ------------------------------------------------------

// Each step after a good heading, on a device that fails from then on; the
// lines the step has counted show where it stopped.
struct FailingStep {
  const char* name;
  std::function<bool(Library&, Cheque&)> step;
  int stoppedAt;  // ctx.printedLines when the step gives up
};

const FailingStep kFailingSteps[] = {
    {"ledger line", [](Library& lib, Cheque& c) { return cheque::printLedgerLine(lib, c, 50); }, 5},
    // Stops at the first of the three buckets it would print.
    {"aged lines",
     [](Library& lib, Cheque& c) {
       return cheque::printAgedLines(
           lib, c, {{"Current", -10, 10}, {"30 Day", -10, 10}, {"60 Day", -10, 10}});
     },
     5},
    {"item line",
     [](Library& lib, Cheque& c) {
       return cheque::printItemLine(lib, c, item("INV1", "01-May-26", -5, 5));
     },
     5},
    // The form is full: the move to the next form fails and no heading follows.
    {"item line on a full form",
     [](Library& lib, Cheque& c) {
       lib.ctx.printedLines = 20;
       return cheque::printItemLine(lib, c, item("INV1", "01-May-26", -5, 5));
     },
     42},
    // The discount line fails and the cheque is not printed.
    {"cheque with discount",
     [](Library& lib, Cheque& c) {
       c.runningTotal = 100;
       return cheque::printCheque(lib, c, 5);
     },
     5},
    // The move to the cheque part fails and nothing is printed there.
    {"cheque",
     [](Library& lib, Cheque& c) {
       c.runningTotal = 100;
       return cheque::printCheque(lib, c, 0);
     },
     26},
};

TEST(ChequePrintFailure, StepStopsAtTheFailedLine) {
  for (const FailingStep& s : kFailingSteps) {
    // A spool file in a folder that does not exist cannot be written.
    test::TempDir dir;
    test::Headless h(dir.str() + "MISSING/");
    Cheque c;
    ASSERT_TRUE(cheque::printHeading(h.lib, c)) << s.name;
    ASSERT_EQ(h.ctx.printedLines, 4);
    h.ctx.outputDevice = "Disk";
    EXPECT_FALSE(s.step(h.lib, c)) << s.name;
    EXPECT_EQ(h.ctx.printedLines, s.stoppedAt) << s.name;
    EXPECT_EQ(h.ctx.printFailed, kTrue) << s.name;
    closeOutputChannel(h.lib);
  }
}

// Once the printer has failed, every later step of the cheque answers false
// and prints nothing - the heading of a further form included.
TEST(ChequePrintFailure, LaterStepsPrintNothing) {
  const std::function<bool(Library&, Cheque&)> steps[] = {
      [](Library& lib, Cheque& c) { return cheque::printHeading(lib, c); },
      [](Library& lib, Cheque& c) { return cheque::printLedgerLine(lib, c, 50); },
      [](Library& lib, Cheque& c) {
        return cheque::printAgedLines(lib, c, {{"Current", -10, 10}});
      },
      [](Library& lib, Cheque& c) {
        return cheque::printItemLine(lib, c, item("INV1", "01-May-26", -5, 5));
      },
      [](Library& lib, Cheque& c) { return cheque::printCheque(lib, c, 5); },
      [](Library& lib, Cheque& c) { return cheque::printCheque(lib, c, 0); },
  };
  int n = 0;
  for (const auto& step : steps) {
    ChequePrinter p;
    ASSERT_TRUE(p.heading());
    ASSERT_TRUE(cheque::printLedgerLine(p.h.lib, p.c, 100));
    const size_t printed = p.capture.lines.size();
    p.h.ctx.printFailed = kTrue;  // the device failed on the last line
    EXPECT_FALSE(step(p.h.lib, p.c)) << "step " << n;
    EXPECT_EQ(p.capture.lines.size(), printed) << "step " << n;
    EXPECT_EQ(p.h.ctx.printedLines, 5) << "step " << n;
    EXPECT_DOUBLE_EQ(p.c.runningTotal, 100) << "step " << n;
    ++n;
  }
}

}  // namespace
}  // namespace keda

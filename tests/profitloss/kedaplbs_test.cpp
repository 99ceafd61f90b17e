// The profit and loss statement and balance sheet (KEDAPLBS) of a fixed
// Ledger: the UK and US group tables with a section the Ledger skips, a
// Ledger without sales, the budget and last-year columns, each compared with
// its golden file. Then how the report pages, where the accounts of sections
// past the ninth go, that it covers the whole Ledger and writes nothing, that
// a page line damaged to blanks is passed over, the same text on every
// device, and how it ends early (Esc, the Display given up).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/pageline.h"
#include "tests/profitloss/plbs_books.h"
#include "tests/support/crash.h"
#include "tests/support/golden.h"

namespace keda {
namespace {

using test::LedgerAccount;
using test::PlbsRun;
using test::PrintedReport;
using test::System;

// Where the balance-sheet accounts of the fixture stand.
struct Sections {
  int equity, currentAssets, currentLiabilities, otherAssets, otherLiabilities;
};
constexpr Sections kUkSections{4, 5, 6, 8, 9};  // no fixed assets (section 7)
constexpr Sections kUsSections{9, 4, 7, 6, 8};  // no fixed assets (section 5)

// A trading year to date in balance: sales of 10,000.00 (1,500.00 this
// month), cost of sales, expenses and a net profit of 819.65 (38.20 this
// month); capital of 5,000.00, net assets of 5,819.65. One sales account has
// no figures at all.
std::vector<LedgerAccount> tradingLedger(const Sections& s) {
  return {
      {1, "4000", "SALES - TRADE", -1200, -7350.40, -12000, -1000, -6000},
      {1, "4010", "SALES - RETAIL", -300, -2649.60, -3000, -250, -1500},
      {1, "4900", "SUNDRY INCOME", 0, 0, 0, 0, 0},
      {2, "5000", "PURCHASES", 800, 5200, 8000, 700, 4200},
      {2, "5100", "CARRIAGE INWARDS", 20.50, 150.25, 300, 25, 150},
      {3, "6000", "RENT", 250, 1500, 3000, 250, 1500},
      {3, "6100", "WAGES", 350, 2100, 4000, 400, 2400},
      {3, "6200", "LIGHT & HEAT", 41.30, 230.10, 480, 40, 240},
      {s.equity, "3000", "CAPITAL", 0, -5000},
      {s.currentAssets, "1100", "BANK", -311.80, 3319.65},
      {s.currentAssets, "1200", "TRADE DEBTORS", 900, 3100},
      {s.currentAssets, "1300", "STOCK", 0, 1800},
      {s.currentLiabilities, "2100", "TRADE CREDITORS", -400, -1250},
      {s.currentLiabilities, "2200", "VAT", -150, -650},
      {s.otherAssets, "1500", "RENT DEPOSIT", 0, 500},
      {s.otherLiabilities, "2500", "BANK LOAN", 0, -1000},
  };
}

std::string golden(const PlbsRun& r) { return test::goldenText(r.report.lines); }

int formFeeds(const PlbsRun& r) {
  return static_cast<int>(std::count(r.report.lines.begin(), r.report.lines.end(), "\f"));
}

TEST(ProfitAndLoss, UnitedKingdomStatementAndBalanceSheet) {
  System sys;
  test::addLedger(sys, tradingLedger(kUkSections));
  PlbsRun r;
  test::runPlbs(sys, r);
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  test::expectGolden("profitloss", "plbs_uk", golden(r));

  const PrintedReport p(r.report.lines);
  EXPECT_FALSE(p.hasStatement("SUNDRY INCOME"));
  EXPECT_EQ(p.statement("NET PROFIT / LOSS").columns[6], 820);
  EXPECT_EQ(p.sheet("TOTAL FIXED ASSETS").columns, (std::vector<long>{0, 0}));
  EXPECT_EQ(p.sheet("TOTAL EQUITY").columns, p.sheet("NET ASSETS").columns);
  test::expectConsistent(sys);
}

TEST(ProfitAndLoss, UnitedStatesIncomeStatementAndBalanceSheet) {
  System sys;
  sys.h.ctx.country = "US";
  test::addLedger(sys, tradingLedger(kUsSections));
  PlbsRun r;
  test::runPlbs(sys, r);
  test::expectGolden("profitloss", "plbs_us", golden(r));

  const PrintedReport p(r.report.lines);
  EXPECT_EQ(p.sheet("TOTAL ASSETS").columns, (std::vector<long>{8131, 8720}));
  EXPECT_EQ(p.sheet("TOTAL ASSETS").columns, p.sheet("TOTAL LIABILITIES & EQUITY").columns);
}

// No sales: the percentages are the figures a hundredfold. The Ledger ends
// with its fourth section, yet every group of the balance sheet has its
// total block and the sheet its closing line.
TEST(ProfitAndLoss, NoSalesAndALedgerThatEndsAtItsFourthSection) {
  System sys;
  test::addLedger(sys, {
                           {2, "5000", "PURCHASES", 12.34, 40, 120, 10, 60},
                           {3, "6000", "RENT", 5, 20, 0, 0, 0},
                           {4, "3000", "CAPITAL", -17.34, -60},
                       });
  PlbsRun r;
  test::runPlbs(sys, r);
  test::expectGolden("profitloss", "plbs_no_sales", golden(r));

  const PrintedReport p(r.report.lines);
  EXPECT_EQ(p.statement("PURCHASES").columns[3], 1234);
  EXPECT_EQ(p.statement("NET PROFIT / LOSS").columns[7], -6000);
  EXPECT_TRUE(p.hasSheet("TOTAL OTHER LIABILITIES"));
  EXPECT_EQ(p.sheet("NET ASSETS").columns, (std::vector<long>{0, 0}));
  EXPECT_EQ(p.sheet("TOTAL EQUITY").columns, (std::vector<long>{0, 0}));
}

// ---- Pages ----------------------------------------------------------------------

// The pages of the report: each begins with its heading, the statement's
// and the balance sheet's numbered from 1, none longer than the page.
TEST(ProfitAndLoss, LongLedgersRunOverPagesOfBothParts) {
  System sys;
  std::vector<LedgerAccount> accounts = tradingLedger(kUkSections);
  for (int i = 0; i < 70; ++i) {
    const double amount = 10 + i;
    accounts.push_back({3, std::to_string(7000 + i), "EXPENSE " + std::to_string(i), 0, amount});
    accounts.push_back({5, std::to_string(1600 + i), "ASSET " + std::to_string(i), 0, -amount});
  }
  test::addLedger(sys, accounts);
  PlbsRun r;
  test::runPlbs(sys, r);

  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : r.report.lines) {
    if (line == "\f")
      pages.emplace_back();
    else
      pages.back().push_back(line);
  }
  ASSERT_EQ(pages.size(), 5u) << golden(r);  // 2 of each part and the last form feed
  EXPECT_TRUE(pages.back().empty());
  const char* const titles[] = {"PROFIT & LOSS STATEMENT", "PROFIT & LOSS STATEMENT",
                                "BALANCE SHEET AS AT", "BALANCE SHEET AS AT"};
  for (size_t n = 0; n + 1 < pages.size(); ++n) {
    SCOPED_TRACE("page " + std::to_string(n + 1));
    ASSERT_GE(pages[n].size(), 2u);
    EXPECT_NE(pages[n][1].find(titles[n]), std::string::npos) << pages[n][1];
    EXPECT_NE(pages[n][1].find("PAGE " + std::to_string(n % 2 + 1)), std::string::npos);
    EXPECT_GT(pages[n].size(), 40u);
    EXPECT_LE(pages[n].size(), 61u);
  }
  EXPECT_EQ(r.report.headingMarks, 4);
  const PrintedReport p(r.report.lines);
  EXPECT_EQ(p.sheet("TOTAL EQUITY").columns, p.sheet("NET ASSETS").columns);
}

// ---- What the report covers -------------------------------------------------------

// Sections past the ninth have no group of their own: their accounts are
// shown and totalled with the ninth, so the sheet still balances.
TEST(ProfitAndLoss, AccountsOfLaterSectionsStandInTheLastGroup) {
  for (const char* country : {"UK", "US", "AUST", "NZ"}) {
    SCOPED_TRACE(country);
    System sys;
    sys.h.ctx.country = country;
    test::addLedger(sys, {
                             {1, "4000", "SALES", -100, -900},
                             {5, "1100", "BANK", 60, 1400},
                             {9, "2500", "LOAN", 0, -300},
                             {12, "2900", "SUSPENSE", 40, -200},
                         });
    PlbsRun r;
    test::runPlbs(sys, r);
    const PrintedReport p(r.report.lines);
    EXPECT_EQ(p.sheet("SUSPENSE").columns, (std::vector<long>{240, 200}));
    if (std::string(country) == "US") {
      // The ninth is the equity, with the period's profit.
      EXPECT_EQ(p.sheet("TOTAL EQUITY").columns, (std::vector<long>{1340, 1400}));
      EXPECT_EQ(p.sheet("TOTAL ASSETS").columns, p.sheet("TOTAL LIABILITIES & EQUITY").columns);
    } else {
      EXPECT_EQ(p.sheet("TOTAL OTHER LIABILITIES").columns, (std::vector<long>{540, 500}));
      EXPECT_EQ(p.sheet("TOTAL EQUITY").columns, p.sheet("NET ASSETS").columns);
    }
  }
}

// A portion chosen on the reports page does not cut the report: it is of the
// whole Ledger. It writes nothing to the Books.
TEST(ProfitAndLoss, CoversTheWholeLedgerAndChangesNothing) {
  System sys;
  test::addLedger(sys, tradingLedger(kUkSections));
  PlbsRun whole;
  test::runPlbs(sys, whole);
  const test::BooksSnapshot before = test::snapshotBooks(sys.dir.path());
  sys.h.ctx.rangeFirst = 3;
  sys.h.ctx.rangeLast = 5;
  PlbsRun portion;
  test::PlbsOptions o;
  o.keepRange = true;
  test::runPlbs(sys, portion, o);
  EXPECT_EQ(portion.report.lines, whole.report.lines);
  EXPECT_EQ(sys.h.ctx.rangeFirst, 3);
  const test::BooksSnapshot after = test::snapshotBooks(sys.dir.path());
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  test::expectConsistent(sys);
}

// A page line damaged to blanks (Book, section and all) is passed over like
// any empty line: the accounts after it are still reported, and the report is
// the one of the Ledger without it.
TEST(ProfitAndLoss, ABlankPageLineIsPassedOver) {
  System whole, damaged;
  for (System* s : {&whole, &damaged}) test::addLedger(*s, tradingLedger(kUkSections));
  // The line of SUNDRY INCOME, the sales account with no figures, is damaged.
  Library& lib = damaged.h.lib;
  long spare = 0;
  for (long n = 1; n <= damaged.h.ctx.pageLineCount && spare == 0; ++n) {
    std::string line;
    if (readPageLine(lib, n, line) == StoreStatus::Okay &&
        trimBoth(textAt(line, pageline::title)) == "SUNDRY INCOME")
      spare = n;
  }
  ASSERT_NE(spare, 0);
  ASSERT_EQ(writePageLine(lib, spare, std::string(lib.ctx.pageLineLength, ' ')), StoreStatus::Okay);
  ASSERT_EQ(lib.store->commit(), StoreStatus::Okay);
  PlbsRun w, d;
  test::runPlbs(whole, w);
  test::runPlbs(damaged, d);
  EXPECT_EQ(golden(d), golden(w));
}

// The spool file holds, line for line, what the capture holds.
TEST(ProfitAndLoss, TheSameTextOnTheDisk) {
  System captured, spooled;
  for (System* s : {&captured, &spooled}) test::addLedger(*s, tradingLedger(kUkSections));
  PlbsRun c, d;
  test::runPlbs(captured, c);
  test::PlbsOptions o;
  o.device = "Disk";
  o.capture = false;
  test::runPlbs(spooled, d, o);
  EXPECT_EQ(d.next.names(), "KEDAMENU");
  std::string spool;
  for (const std::string& line : c.report.lines) spool += line + "\n";
  std::ifstream in(spooled.dir.path() / "SPOOL.TXT", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), spool);
}

// ---- Ending early ---------------------------------------------------------------

// Esc between two accounts ends the report with its form feed; nothing of
// the statement follows its first heading.
TEST(ProfitAndLoss, EscEndsTheReportWithItsFormFeed) {
  System sys;
  test::addLedger(sys, tradingLedger(kUkSections));
  PlbsRun r;
  test::PlbsOptions o;
  o.keys = "Esc";
  test::runPlbs(sys, r, o);
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  ASSERT_FALSE(r.report.lines.empty());
  EXPECT_EQ(r.report.lines.back(), "\f");
  EXPECT_EQ(formFeeds(r), 1);
  EXPECT_EQ(r.report.lines[r.report.lines.size() - 2], "SALES");
  EXPECT_EQ(sys.h.ctx.printFailed, kFalse);
}

// The user gives the report up on the Display: it ends at once and goes back
// to the menu; the Books are as they were.
TEST(ProfitAndLoss, TheDisplayGivenUpEndsTheReport) {
  System sys;
  test::addLedger(sys, tradingLedger(kUkSections));
  const test::BooksSnapshot before = test::snapshotBooks(sys.dir.path());
  PlbsRun r;
  test::PlbsOptions o;
  o.device = "Display";
  o.capture = false;
  o.keys = "snap Esc";  // at the first full screen
  test::runPlbs(sys, r, o);
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_EQ(sys.h.ctx.printFailed, kTrue);
  EXPECT_EQ(sys.h.ctx.printedLines, 0);
  const test::BooksSnapshot after = test::snapshotBooks(sys.dir.path());
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
}

}  // namespace
}  // namespace keda

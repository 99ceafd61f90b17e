// The statements (KEDASTMT) on the trading company's Books: the printed
// statements against golden files on each form, for open-item and
// balance-forward customers and for the supplier, with weekly ageing and in
// the US layout, and a statement running onto a second page; which accounts
// each choice gives a statement; the message lines kept from run to run; the
// same text on every device; Esc ending the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "frame/library/screen.h"
#include "frame/records/book.h"
#include "programs/statements/statements.h"
#include "tests/statements/kedastmt_fixture.h"
#include "tests/support/demo_session.h"
#include "tests/support/golden.h"

namespace keda {
namespace {

using test::StatementRun;
using test::TradingBooks;

int linesWith(const StatementRun& r, const std::string& text) {
  int n = 0;
  for (const std::string& line : r.report.lines) n += line.find(text) != std::string::npos;
  return n;
}

struct FormCase {
  std::string name;
  std::string form;
  int book;
  std::string keys;
};

class StatementForms : public ::testing::TestWithParam<FormCase> {};

// Every statement of the Book on the form, the run's totals after them.
TEST_P(StatementForms, PrintsAsTheGoldenFile) {
  const FormCase& c = GetParam();
  TradingBooks t;
  test::addPeriodBusiness(t);
  t.ctx.statementForm = c.form;
  StatementRun r;
  test::runStatements(t, r, c.book, c.keys);
  test::expectGolden("statements", c.name, test::goldenText(r.report.lines));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  test::expectConsistent(t);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StatementForms,
    ::testing::Values(FormCase{"sales_plain", "PLAIN", kSales, "F8 Enter"},
                      FormCase{"sales_preprinted", "PREPRINTED", kSales, "F8 Enter"},
                      FormCase{"sales_letterhead_messages", "LETTERHEAD", kSales,
                               "F7 \"PLEASE PAY BY THE 30TH\" Enter \"THANK YOU\" Enter Enter"},
                      FormCase{"purchases_plain", "PLAIN", kPurchases, "F8 Enter"}),
    [](const auto& p) { return p.param.name; });

// Weekly ageing: the menu offers 7, 14 and 21 days, the choice "14+Day" gives
// a statement only to C002 (20.00 at 14 days), whose panel is aged by weeks.
TEST(Statements, WeeklyAgeingOnThePreprintedForm) {
  TradingBooks t;
  test::addPeriodBusiness(t);
  t.changeBook(kSales, [](std::string& b) { setText(b, book::weeklyAgeing, "7"); });
  t.ctx.statementForm = "PREPRINTED";
  StatementRun r;
  std::string keyBar;
  test::runStatements(t, r, kSales, "snap F5 Enter", "Printer", true,
                      [&] { keyBar = t.sys.h.row(25); });
  EXPECT_EQ(keyBar.substr(16, 32), "3Current4 7+Day 514+Day 621+Day ");
  test::expectGolden("statements", "sales_weekly", test::goldenText(r.report.lines));
}

// The US layout of the pre-printed forms, for a customer of each kind, on a
// printer of 80 columns: the panel's figures narrow to stay on the line.
TEST(Statements, TheUsLayout) {
  TradingBooks t("US");
  test::addPeriodBusiness(t);
  t.ctx.statementForm = "PREPRINTED";
  t.ctx.printerWidth = 80;
  StatementRun r;
  test::runStatements(t, r, kSales, "F3 Enter");
  test::expectGolden("statements", "sales_us", test::goldenText(r.report.lines));
  test::expectConsistent(t);
}

// Forty counter sales run the counter's statement onto a second page: the
// balance carried forward at the foot of the first is brought forward on
// the second.
TEST(Statements, AStatementRunsOntoASecondPage) {
  TradingBooks t;
  test::addPeriodBusiness(t, 40);
  StatementRun r;
  test::runStatements(t, r, kSales, "F8 Enter");
  test::expectGolden("statements", "sales_second_page", test::goldenText(r.report.lines));
  EXPECT_EQ(linesWith(r, "CARRIED FORWARD TO PAGE 2"), 1);
  EXPECT_EQ(linesWith(r, "PAGE: 2"), 1);
}

// An open-item customer's settled items are not outstanding: of invoice 2001
// (paid), invoice 2002 (part paid by the receipt and credit note 2003) and
// the credit note (used up), only 2002 is listed under the outstanding
// items; the new invoices' total and the closing balance still count all
// three, as the receipt in the first part counts what paid them.
TEST(Statements, SettledItemsAreNotListedAsOutstanding) {
  TradingBooks t;
  using test::addTransaction;
  using test::june;
  namespace fill = test::fill;
  addTransaction(t.sys, t.customer, 4, june(2), "2001", 100, fill::openItem(0, 1, 100));
  addTransaction(t.sys, t.customer, 4, june(3), "2002", 80, fill::openItem(0, 1, 50));
  addTransaction(t.sys, t.customer, 4, june(4), "2003", -20, fill::openItem(0, 1, -20));
  addTransaction(t.sys, t.customer, 2, june(9), "R81", -130, fill::settlement(0));
  test::setFigures(t, t.customer, 0, {30, 0, 0, 0});
  StatementRun r;
  test::runStatements(t, r, kSales, "F3 Enter");
  test::expectGolden("statements", "sales_settled_items", test::goldenText(r.report.lines));
  EXPECT_EQ(linesWith(r, "STATEMENT TO:"), 1);
  EXPECT_EQ(linesWith(r, "INVOICE.2001"), 0);
  EXPECT_EQ(linesWith(r, "CREDIT..2003"), 0);
  EXPECT_EQ(linesWith(r, "INVOICE.2002"), 1);
  test::expectConsistent(t);
}

// Which accounts each choice gives a statement (figures as printed).
TEST(Statements, TheChoiceOfAccounts) {
  using statements::Choice;
  using statements::Figures;
  Figures none;
  Figures onlyCurrent;
  onlyCurrent.current = 10;
  Figures overdue;  // 5.00 at 60 days, the rest settled by a credit
  overdue.current = -5;
  overdue.aged = {0, 5, 0};
  Figures old;
  old.aged = {0, 0, 0.01};
  Figures settledThisPeriod;
  settledThisPeriod.broughtForward = 40;
  struct Case {
    Figures f;
    bool current, first, second, third, active;
  };
  const Case cases[] = {
      {none, false, false, false, false, false},
      {onlyCurrent, true, false, false, false, true},
      {overdue, false, true, true, false, false},
      {old, true, true, true, true, true},
      {settledThisPeriod, false, false, false, false, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    EXPECT_EQ(statements::chosen(Choice::Current, c.f), c.current);
    EXPECT_EQ(statements::chosen(Choice::FirstAge, c.f), c.first);
    EXPECT_EQ(statements::chosen(Choice::SecondAge, c.f), c.second);
    EXPECT_EQ(statements::chosen(Choice::ThirdAge, c.f), c.third);
    EXPECT_EQ(statements::chosen(Choice::Active, c.f), c.active);
    EXPECT_TRUE(statements::chosen(Choice::All, c.f));
  }
}

// "All" prints the counter, which owes nothing and has no business; "Active"
// leaves it out; Finish prints nothing.
TEST(Statements, AllActiveAndFinish) {
  for (const auto& [key, statements] : {std::pair{"F8", 3}, {"F7", 2}, {"F10", 0}}) {
    SCOPED_TRACE(key);
    TradingBooks t;
    test::addPeriodBusiness(t);
    StatementRun r;
    test::runStatements(t, r, kSales, std::string(key) + (statements ? " Enter" : ""));
    EXPECT_EQ(linesWith(r, "STATEMENT TO:"), statements);
    EXPECT_EQ(linesWith(r, "COUNTER SALES"), statements == 3 ? 1 : 0);
    EXPECT_EQ(r.next.names(), "KEDAMENU");
  }
}

// The message lines are kept from one run to the next: Enter keeps a line,
// typing replaces it, "No More" ends the entry and blanks the rest; Restart
// on a later line clears the line before and asks it again, on the first
// line it goes back to the choice.
TEST(Statements, MessageLinesKeptFromRunToRun) {
  TradingBooks t;
  test::addPeriodBusiness(t);
  StatementRun first;
  test::runStatements(t, first, kPurchases,
                      "F8 \"ONE\" Enter \"TWO\" Enter F9 \"SECOND\" Enter \"THREE\" Enter Enter");
  EXPECT_EQ(t.ctx.statementMessages[1], "ONE");
  EXPECT_EQ(t.ctx.statementMessages[2], "SECOND");
  EXPECT_EQ(t.ctx.statementMessages[3], "THREE");
  EXPECT_EQ(linesWith(first, "           SECOND"), 1);
  EXPECT_EQ(linesWith(first, "TWO"), 0);

  StatementRun second;  // Restart on the first line, the choice again, then keep two lines
  test::runStatements(t, second, kPurchases, "F8 F9 F8 Enter Enter \"No More\" Enter");
  EXPECT_EQ(t.ctx.statementMessages[2], "SECOND");
  EXPECT_EQ(t.ctx.statementMessages[3], "");
  EXPECT_EQ(linesWith(second, "           ONE"), 1);
  EXPECT_EQ(linesWith(second, "THREE"), 0);
}

// The message box stands over whatever the screen showed (the Book's
// reports page): inside its frame nothing of that is left.
TEST(Statements, TheMessageBoxHidesWhatWasBehindIt) {
  TradingBooks t;
  test::addPeriodBusiness(t);
  for (int row = 5; row <= 16; ++row) printAt(t.lib, std::string(80, 'X'), row, 1);
  StatementRun r;
  std::vector<std::string> box;
  test::runStatements(t, r, kSales, "F8 snap Enter", "Printer", true, [&] {
    for (int row = 6; row <= 15; ++row) box.push_back(t.sys.h.at(row, 26, 32));
  });
  ASSERT_EQ(box.size(), 10u);
  for (const std::string& inside : box) EXPECT_EQ(inside, std::string(32, ' '));
}

// The spool file and the printer job hold, line for line, what the capture
// holds.
TEST(Statements, TheSameTextOnEveryDevice) {
  TradingBooks captured, spooled, printed;
  for (TradingBooks* t : {&captured, &spooled, &printed}) test::addPeriodBusiness(*t);
  StatementRun c, d, p;
  test::runStatements(captured, c, kSales, "F8 Enter");
  test::runStatements(spooled, d, kSales, "F8 Enter", "Disk", false);
  test::runStatements(printed, p, kSales, "F8 Enter", "Printer", false);
  std::string spool, job = printed.ctx.printerSetupText;
  for (const std::string& line : c.report.lines) {
    spool += line + "\n";
    job += line == "\f" ? line : line + "\r\n";
  }
  auto slurp = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  EXPECT_EQ(slurp(spooled.sys.dir.path() / "SPOOL.TXT"), spool);
  EXPECT_EQ(slurp(printed.sys.dir.path() / "PRINTS" / "JOB0001.PRN"), job);
}

// Esc after the first statement ends the run: no more statements, no totals.
TEST(Statements, EscEndsTheRun) {
  TradingBooks t;
  test::addPeriodBusiness(t);
  StatementRun r;
  test::runStatements(t, r, kSales, "F8 Enter Esc");
  EXPECT_EQ(linesWith(r, "STATEMENT TO:"), 1);
  EXPECT_EQ(linesWith(r, "STATEMENT TOTALS"), 0);
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  test::expectConsistent(t);
}

// On the demo company, whose open-item customers have months of invoices and
// receipts on their chains, every open-item statement's closing balance is
// what its outstanding items add up to, and none of them is settled.
TEST(Statements, TheDemoCustomersClosingBalancesAreTheirOutstandingItems) {
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  // The Supervisor, the Sales Book's reports page, the customers'
  // statements to the Disk for the whole Book, every account, no messages.
  std::ofstream(dir.path() / "keys") << "\"SUP\" Enter F4 End Down Down Down F8 F5 F8 F8 Enter";
  const std::string command =
      test::kedaOn(books) + " --keys " + dir.str() + "keys --screen " + dir.str() + "screens";
  ASSERT_EQ(std::system(command.c_str()) == -1, false);
  std::ifstream in(books + "/SPOOL.TXT");
  ASSERT_TRUE(in) << "no statements were spooled";
  const std::regex item(
      R"(^\d\d-[A-Z][a-z][a-z]-\d\d \S.*\s(-?\d+\.\d\d)\*?\s+(-?\d+\.\d\d)\s+(-?\d+\.\d\d)\s*$)");
  const std::regex closing(R"(^ {10}CLOSING BALANCE\.+\s+(-?\d+\.\d\d)\s*$)");
  int statements = 0;
  bool inItems = false;
  double expected = 0, items = 0;
  auto endStatement = [&] {
    if (!inItems) return;
    EXPECT_NEAR(items, expected, 0.005) << "statement " << statements;
    inItems = false;
  };
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (line.find("OPENING BALANCE") != std::string::npos) endStatement();
    if (line.find("STATEMENT TOTALS") != std::string::npos) endStatement();
    if (std::regex_match(line, m, closing) && !inItems) {
      ++statements;
      expected = std::stod(m[1]);
      items = 0;
      inItems = true;
    } else if (inItems && std::regex_match(line, m, item)) {
      items += std::stod(m[3]);
      EXPECT_GT(std::fabs(std::stod(m[3])), 0.005) << "a settled item listed: " << line;
    }
  }
  endStatement();
  EXPECT_GT(statements, 5);
}

}  // namespace
}  // namespace keda

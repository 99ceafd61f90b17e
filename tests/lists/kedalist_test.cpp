// The lists of KEDALIST on the trading company's Books: every list against
// its golden file, the titles of the United States, the portion of a Book,
// the trial balance with postings still pending, the same text on every
// device, Esc part-way, an action with no list, the reorder level, and random
// documents after which the trial balance still agrees and the customers'
// balance list stands at the debtors control account.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "frame/base/text.h"
#include "frame/library/keyboard.h"
#include "frame/library/recordio.h"
#include "frame/records/book.h"
#include "frame/records/pageline.h"
#include "programs/lists/lists.h"
#include "tests/lists/kedalist_fixture.h"
#include "tests/support/crash.h"
#include "tests/support/golden.h"

namespace keda {
namespace {

using test::ListBooks;
using test::ListOptions;
using test::ListRun;

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

ListOptions options(const std::string& device, const std::string& keys, bool capture = true,
                    bool keepRange = false) {
  ListOptions o;
  o.device = device;
  o.keys = keys;
  o.capture = capture;
  o.keepRange = keepRange;
  return o;
}

std::string problems(ListBooks& b) {
  std::ostringstream out;
  return checkBooks(b.lib, out) == 0 ? "" : out.str();
}

// The first printed line holding `text`; empty when there is none.
std::string lineWith(const ReportCapture& r, const std::string& text) {
  for (const std::string& line : r.lines)
    if (line.find(text) != std::string::npos) return line;
  return "";
}

// The debit and credit totals of a printed trial balance, in cents.
struct TrialTotals {
  long long debits = -1, credits = -1;
};

long long centsIn(const std::string& line, size_t from, size_t width) {
  if (line.size() < from + width) return -1;
  const std::string field = trimBoth(line.substr(from, width));
  return std::llround(std::stod(field) * 100);
}

TrialTotals trialTotals(const ReportCapture& r) {
  const std::string line = lineWith(r, "TOTALS OF ");
  if (line.empty()) return {};
  return {centsIn(line, 42, 15), centsIn(line, 58, 15)};
}

// The balance of an account on the printed trial balance: debit positive.
long long trialBalanceOf(const ReportCapture& r, const std::string& number) {
  for (const std::string& line : r.lines) {
    if (line.rfind(number + " ", 0) != 0) continue;
    if (line.size() > 58 && !trimBoth(line.substr(58)).empty()) return -centsIn(line, 58, 15);
    return centsIn(line, 42, 15);
  }
  return 0;
}

struct GoldenList {
  int book;
  int action;
  const char* golden;
};

const GoldenList kGoldenLists[] = {
    {kPurchases, 1, "supplier_labels"},    {kSales, 2, "customer_labels"},
    {kPurchases, 3, "supplier_addresses"}, {kSales, 4, "customer_addresses"},
    {kLedger, 5, "chart_of_accounts"},     {kInventory, 6, "inventory_items"},
    {kInventory, 10, "price_list"},        {kPurchases, 11, "supplier_balances"},
    {kSales, 12, "customer_balances"},     {kLedger, 13, "trial_balance"},
    {kInventory, 15, "reordering"},        {kInventory, 16, "sales_and_value"},
};

TEST(Lists, EachListAgainstItsGoldenFile) {
  ListBooks b;
  test::addListDocuments(b);
  ASSERT_EQ(problems(b), "");
  const test::BooksSnapshot before = test::snapshotBooks(b.sys.dir.path());
  for (const GoldenList& g : kGoldenLists) {
    SCOPED_TRACE(g.golden);
    ListRun r;
    test::runList(b, r, g.book, g.action);
    EXPECT_EQ(r.next.names(), "KEDAMENU");
    EXPECT_EQ(b.ctx.printFailed, kFalse);
    EXPECT_EQ(b.ctx.currentBook, g.book);  // the context goes back as it came
    ASSERT_FALSE(r.report.lines.empty());
    EXPECT_EQ(r.report.lines.back(), "\f");
    test::expectGolden("lists", g.golden, test::goldenText(r.report.lines));
  }
  // The lists change nothing.
  const test::BooksSnapshot after = test::snapshotBooks(b.sys.dir.path());
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
}

TEST(Lists, TheUnitedStatesTitlesOfTheBalanceLists) {
  ListBooks b("US");
  for (const auto& [book, action, title] :
       {std::tuple{kSales, 12, "ACCOUNTS RECEIVABLE LIST AS AT 15-Jun-26 PAGE 1"},
        std::tuple{kPurchases, 11, "ACCOUNTS PAYABLE LIST AS AT 15-Jun-26 PAGE 1"}}) {
    ListRun r;
    test::runList(b, r, book, action);
    EXPECT_NE(lineWith(r.report, title), "") << test::goldenText(r.report.lines);
  }
}

// Weekly ageing is the Sales Book's setting: its balance list heads the
// buckets 7, 14 and 21 days; the suppliers' are aged by months whatever the
// Purchases Book record holds in that place.
TEST(Lists, TheAgeHeadingsOfTheBalanceLists) {
  ListBooks b;
  test::addListDocuments(b);
  for (int bookNo : {kSales, kPurchases})
    b.changeBook(bookNo, [](std::string& r) { setText(r, book::weeklyAgeing, "7"); });
  for (const auto& [book, action, ages] :
       {std::tuple{kSales, 12, "      CURRENT       7 DAYS      14 DAYS      21 DAYS"},
        std::tuple{kPurchases, 11, "      CURRENT      30 DAYS      60 DAYS      90 DAYS"}}) {
    ListRun r;
    test::runList(b, r, book, action);
    EXPECT_NE(lineWith(r.report, std::string("NAME") + std::string(24, ' ') + ages), "")
        << test::goldenText(r.report.lines);
  }
}

// A portion of the Sales Book lists only its accounts; the trial balance is
// always of the whole Ledger (a part of it would not balance); a list started
// from another Book's page lists its own Book.
TEST(Lists, ThePortionOfTheBook) {
  ListBooks b;
  test::addListDocuments(b);
  const int c002 = pageLinePosition(b.lib, pageline::keyOf(kSales, 1, 0, 1));
  b.ctx.rangeFirst = b.ctx.rangeLast = c002;
  ListRun names;
  test::runList(b, names, kSales, 4, options("Printer", "", true, true));
  EXPECT_NE(lineWith(names.report, "C002"), "");
  EXPECT_EQ(lineWith(names.report, "C001"), "");
  EXPECT_EQ(lineWith(names.report, "C003"), "");
  EXPECT_EQ(b.ctx.rangeFirst, c002);

  ListRun whole, part;
  test::runList(b, whole, kLedger, 13);
  b.ctx.rangeFirst = b.ctx.rangeLast = 1;
  test::runList(b, part, kLedger, 13, options("Printer", "", true, true));
  EXPECT_EQ(part.report.lines, whole.report.lines);

  ListRun elsewhere;
  test::runList(b, elsewhere, kSales, 6, options("Printer", "", true, true));
  EXPECT_NE(lineWith(elsewhere.report, "CLAW HAMMER"), "");
  EXPECT_EQ(b.ctx.currentBook, kSales);
}

// A list longer than a page: every page headed with its number, no page
// holding more than its lines, and no account's lines split over two pages.
TEST(Lists, ALongListBreaksIntoPagesBetweenAccounts) {
  ListBooks b;
  for (int i = 0; i < 30; ++i) {
    test::NewAccount a;
    a.book = kSales;
    a.section = 3;
    a.line = i;
    a.number = "N" + std::to_string(100 + i);
    a.title = "CUSTOMER " + std::to_string(i);
    a.fill = [](std::string& r) {
      test::setAddress(r, "1 FIRST STREET", "SECOND LINE", "THIRD TOWN", "FOURTH COUNTY");
    };
    test::addAccount(b.sys, a);
  }
  ListRun r;
  test::runList(b, r, kSales, 4);
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : r.report.lines) {
    if (line == "\f")
      pages.emplace_back();
    else
      pages.back().push_back(line);
  }
  pages.pop_back();  // after the last form feed
  ASSERT_EQ(pages.size(), 4u);
  int blocks = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const std::vector<std::string>& page = pages[p];
    EXPECT_LE(page.size(), static_cast<size_t>(lists::kPageLines));
    ASSERT_GT(page.size(), 6u);
    EXPECT_NE(page[1].find("PAGE " + std::to_string(p + 1)), std::string::npos) << page[1];
    // The body starts with an account's first line and ends with its last.
    EXPECT_EQ(page[5].find_first_not_of(' '), 0u) << page[5];
    EXPECT_EQ(page.back(), "");
    for (const std::string& line : page) blocks += line.rfind("N1", 0) == 0;
  }
  EXPECT_EQ(blocks, 30);
}

// Documents whose automatic postings have not yet been made: each account
// shows what it will hold once posted, a note says so, and the totals agree;
// once posted, the same balances without the note. A total whose posting
// account has gone stands on a line of its own.
TEST(Lists, TheTrialBalanceWithPostingsPending) {
  ListBooks b;
  b.document(b.customer, 80, 14);
  b.document(b.supplier, 40, 7);
  ASSERT_EQ(problems(b), "");
  const std::string note = "THE BALANCES INCLUDE AUTOMATIC POSTINGS NOT YET MADE";
  for (const bool posted : {false, true}) {
    SCOPED_TRACE(posted ? "posted" : "pending");
    if (posted) b.post();
    ASSERT_EQ(problems(b), "");
    ListRun r;
    test::runList(b, r, kLedger, 13);
    EXPECT_EQ(lineWith(r.report, note).empty(), posted) << test::goldenText(r.report.lines);
    const TrialTotals t = trialTotals(r.report);
    EXPECT_EQ(t.debits, 9400 + 4000 + 6000);
    EXPECT_EQ(t.debits, t.credits);
    EXPECT_EQ(trialBalanceOf(r.report, "1100"), 9400);   // the debtors
    EXPECT_EQ(trialBalanceOf(r.report, "2100"), -4700);  // the creditors
    EXPECT_EQ(trialBalanceOf(r.report, "2200"), -700);   // the tax: 14.00 less 7.00
    EXPECT_EQ(trialBalanceOf(r.report, "4100"), -8000);
    EXPECT_EQ(lineWith(r.report, "POSTINGS WITH NO"), "");
  }

  b.document(b.customer, 10, 0);
  b.changeBook(kSales, [](std::string& r) { setUInt2(r, book::postingSlotAt(39), 0); });
  ListRun r;
  test::runList(b, r, kLedger, 13);
  EXPECT_EQ(trialBalanceOf(r.report, "1100"), 9400);
  const std::string alone = lineWith(r.report, "POSTINGS WITH NO ACCOUNT");
  EXPECT_NE(alone.find("10.00"), std::string::npos) << test::goldenText(r.report.lines);
  const TrialTotals t = trialTotals(r.report);
  EXPECT_EQ(t.debits, t.credits);
}

// Books whose Ledger does not balance say so under the totals.
TEST(Lists, ATrialBalanceThatDoesNotAgreeSaysBy) {
  ListBooks b;
  b.change(b.bank, [](std::string& a) { setAmount(a, ledger::actualThisYear, 12.34); });
  ListRun r;
  test::runList(b, r, kLedger, 13);
  EXPECT_NE(lineWith(r.report, "OUT OF BALANCE BY 12.34 DEBIT"), "")
      << test::goldenText(r.report.lines);
}

// The printer job and the spool file hold, line for line, what the capture
// holds - a list of 80 columns and one of 132.
TEST(Lists, TheSameTextOnEveryDevice) {
  for (const auto& [book, action] : {std::pair{kLedger, 13}, std::pair{kSales, 12}}) {
    SCOPED_TRACE(action);
    ListBooks captured, spooled, printed;
    for (ListBooks* b : {&captured, &spooled, &printed}) test::addListDocuments(*b);
    ListRun c, d, p;
    test::runList(captured, c, book, action);
    test::runList(spooled, d, book, action, options("Disk", "", false));
    test::runList(printed, p, book, action, options("Printer", "", false));
    ASSERT_GT(c.report.lines.size(), 8u);
    std::string spool, job = printed.ctx.printerSetupText;
    for (const std::string& line : c.report.lines) {
      spool += line + "\n";
      job += line == "\f" ? line : line + "\r\n";
    }
    EXPECT_EQ(slurp(spooled.sys.dir.path() / "SPOOL.TXT"), spool);
    EXPECT_EQ(slurp(printed.sys.dir.path() / "PRINTS" / "JOB0001.PRN"), job);
    EXPECT_EQ(spooled.ctx.printFailed, kFalse);
    EXPECT_EQ(printed.ctx.printFailed, kFalse);
  }
}

// Esc between two accounts ends the list with its form feed and without the
// totals of a part; the labels waiting for their row are not printed either.
TEST(Lists, EscEndsTheListWithoutItsTotals) {
  ListBooks b;
  test::addListDocuments(b);
  ListRun r;
  test::runList(b, r, kLedger, 13, options("Printer", "Esc"));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  ASSERT_FALSE(r.report.lines.empty());
  EXPECT_EQ(r.report.lines.back(), "\f");
  EXPECT_EQ(lineWith(r.report, "TOTALS OF"), "");
  ListRun labels;
  test::runList(b, labels, kSales, 2, options("Printer", "Esc"));
  EXPECT_EQ(labels.report.lines, std::vector<std::string>{"\f"});
}

// Keys typed ahead while a list prints are not Esc: the list prints whole and
// the keys are left, in their order, for what follows.
TEST(Lists, KeysTypedAheadAreLeftForWhatFollows) {
  ListBooks b;
  test::addListDocuments(b);
  ListRun r;
  test::runList(b, r, kLedger, 13, options("Printer", "F5 Down"));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_NE(lineWith(r.report, "TOTALS OF"), "");
  EXPECT_EQ(readKey(b.lib, 0), key::F(5));
  EXPECT_EQ(readKey(b.lib, 0), key::Down);
}

// A spool file the disk cannot take: the list comes back to the menu with
// the failure noted, and the Books are as they were.
TEST(Lists, AFullDiskEndsTheListAndChangesNothing) {
  ListBooks b;
  test::addListDocuments(b);
  std::filesystem::create_symlink("/dev/full", b.sys.dir.path() / "SPOOL.TXT");
  const test::BooksSnapshot before = test::snapshotBooks(b.sys.dir.path());
  ListRun r;
  test::runList(b, r, kLedger, 13, options("Disk", "", false));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_EQ(b.ctx.printFailed, kTrue);
  const test::BooksSnapshot after = test::snapshotBooks(b.sys.dir.path());
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  EXPECT_EQ(problems(b), "");
}

TEST(Lists, AnActionWithNoListPrintsNothing) {
  ListBooks b;
  ListRun r;
  test::runList(b, r, kSales, 7);
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(r.report.lines.empty());
  EXPECT_TRUE(r.display.showed("There is no such List"));
}

TEST(Lists, TheReorderLevelIsWhatSellsInTheLeadTime) {
  struct Case {
    int sold[3];
    int lead;
    long level;
  } cases[] = {
      {{30, 30, 30}, 30, 30},  // a month's sales in a month
      {{4, 30, 26}, 7, 5},     // 4.67 units: a whole one more
      {{9, 0, 0}, 10, 1},      // exactly one
      {{0, 0, 0}, 30, 0},      // never sold
      {{10, 10, 10}, 0, 0},    // no lead time
      {{-5, 2, 0}, 30, 0},     // more taken back than sold
  };
  for (const Case& c : cases) {
    std::string p(126, ' ');
    setInt2(p, product::soldThisMonth, c.sold[0]);
    setInt2(p, product::soldLastMonth, c.sold[1]);
    setInt2(p, product::soldMonthBefore, c.sold[2]);
    setSmall(p, product::leadTime, c.lead);
    EXPECT_EQ(lists::reorderLevel(p), c.level) << c.sold[0] << " " << c.lead;
  }
}

// Random invoices, credit notes and product sales on both sides, the
// postings made now and then: whenever the Books check clean the trial
// balance agrees, and once posted the customers' and suppliers' balance lists
// stand at their control accounts.
TEST(Lists, RandomDocumentsKeepTheTrialBalanceInAgreement) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    ListBooks b;
    auto cents = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low * 100, high * 100)(rng) / 100.0;
    };
    for (int step = 0; step < 12; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const int what = std::uniform_int_distribution<int>(0, 4)(rng);
      const double account = what == 0 ? b.supplier : what == 1 ? b.balanceForward : b.customer;
      if (what == 4) {
        b.sell(b.product1, std::uniform_int_distribution<int>(1, 3)(rng), cents(4, 9));
      } else {
        const double net = cents(1, 300);
        b.document(account, net, std::round(net * 17.5) / 100, step % 3 == 2 ? 2 : 1);
      }
      const bool posted = std::uniform_int_distribution<int>(0, 2)(rng) == 0;
      if (posted) b.post();
      ASSERT_EQ(problems(b), "");
      ListRun trial;
      test::runList(b, trial, kLedger, 13);
      const TrialTotals t = trialTotals(trial.report);
      ASSERT_GT(t.debits, 0);
      ASSERT_EQ(t.debits, t.credits);
      if (!posted) continue;
      for (const auto& [book, action, control, sign] :
           {std::tuple{kSales, 12, "1100", 1}, std::tuple{kPurchases, 11, "2100", -1}}) {
        ListRun list;
        test::runList(b, list, book, action);
        const std::string total = lineWith(list.report, "TOTAL OF ");
        ASSERT_NE(total, "");
        EXPECT_EQ(sign * centsIn(total, 105, 13), trialBalanceOf(trial.report, control)) << total;
      }
    }
  }
}

}  // namespace
}  // namespace keda

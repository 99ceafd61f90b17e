// The demo company: what it holds, and that its figures agree - every balance
// with its transactions, the control accounts with the Books they control, and
// the Ledger with itself - whatever day it is made on.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "books/check.h"
#include "books/demo.h"
#include "frame/base/text.h"
#include "frame/library/passwordhash.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

// Makes demo Books in temporary directories and recomputes their figures from the raw records, so
// that stored balances are tested against the transactions behind them. The constructor of Demo
// does the loading: each page line in use leads to an account record, and that record leads to its
// chain of transactions. The tests then work on those copies, filed by Book, and go back to the
// store only for system, Book, label and posting records. The last test uses none of this and runs
// the program as a command, judging it by exit status and output.
struct Account {
  long recno;
  int section;
  std::string rec;
  std::vector<std::string> trans;  // its chain, in order
};

// The Books' accounts by Book, read through their page lines and chains.
struct Demo {
  // Declared before h, which is built from its path; members are destroyed in reverse, so h goes
  // first and the directory outlives it.
  test::TempDir dir;
  test::Headless h{dir.str()};
  std::map<int, std::vector<Account>> books;

  explicit Demo(CalendarDate today) {
    // The Books must be on disk before openStore can open them, so this order is fixed.
    createDemo(dir.str(), today);
    h.openStore(false);
    Library& lib = h.lib;
    for (long r = 1; r <= lib.store->lastRecord(kPageSection); ++r) {
      std::string line = lib.store->read(kPageSection, r).data;
      if (pageline::isEmptyLine(line)) continue;
      // The page line carries the account's record number in ACCOUNT, which is also how the
      // posting slots of a Book record refer to it.
      long recno = static_cast<long>(uint2At(line, pageline::account));
      Account a{
          recno, smallAt(line, pageline::section), lib.store->read("ACCOUNT", recno).data, {}};
      // The callback returns true for each transaction, so the test never cuts a walk short. A
      // broken chain is reported with its account number, and loading goes on with what was
      // collected.
      ChainWalk w =
          walkChain(lib, a.rec, static_cast<double>(recno), [&](long, const std::string& t) {
            a.trans.push_back(t);
            return true;
          });
      EXPECT_EQ(w, ChainWalk::Complete) << textAt(a.rec, acct::number);
      books[smallAt(line, pageline::book)].push_back(a);
    }
  }
  std::string system() { return h.lib.store->read("SYSTEM", 0).data; }
  std::string bookRecord(int b) { return h.lib.store->read("LEDGER", b).data; }
  std::string label(int b, int s) {
    return trimRight(textAt(h.lib.store->read("ANALYSIS", analysis::sectionLabelRecord(b, s)).data,
                            analysis::label));
  }
  // Returns a reference into books, good for as long as the Demo lives and its vectors are not
  // changed. An unknown number throws, which fails the test instead of comparing against an
  // invented account.
  const Account& ledger(const std::string& number) {
    for (const Account& a : books[kLedger])
      if (trimRight(textAt(a.rec, acct::number)) == number) return a;
    throw std::runtime_error("no Ledger account " + number);
  }
};

// The whole debt is the four age buckets plus what falls in the next period, whose field depends
// on the Book. Buckets of 100, 50, 0 and 0 with 20 in the next period give 170.
double owing(const std::string& rec, int b) {
  double sum = amountAt(rec, trader::nextPeriodBalance(b));
  for (int k = 0; k < 4; ++k) sum += amountAt(rec, trader::ageBucket(k));
  return sum;
}

// What a chain moves the account by: kind 2 carries its discount apart.
double chainTotal(const std::vector<std::string>& chain) {
  double sum = 0;
  for (const std::string& t : chain) {
    sum += amountAt(t, trans::amount);
    // A settlement of -95 with a discount of -5 moves the account by -100; without the discount
    // the sum would miss the balance by 5.
    if (trans::kind(t) == trans::kSettlement) sum += amountAt(t, trans::settlement::discount);
  }
  return sum;
}

TEST(Demo, IsASmallTradingBusinessWithEveryPostingAccountAssigned) {
  Demo d({2026, 6, 15});
  auto& customers = d.books[kSales];
  ASSERT_EQ(customers.size(), 20u);
  EXPECT_EQ(d.books[kPurchases].size(), 10u);
  ASSERT_EQ(d.books[kInventory].size(), 40u);
  EXPECT_GE(d.books[kLedger].size(), 40u);

  int openItem = 0, cashSales = 0;
  for (const Account& c : customers) {
    // The flag counts as 0 or 1. Together with the two checks below, the number of open item
    // customers must lie between 5 and 15, so both kinds of account are well represented.
    openItem += flagAt(c.rec, trader::openItem);
    cashSales += d.label(kSales, c.section) == "CASH SALES";
  }
  EXPECT_GE(openItem, 5);
  EXPECT_GE(20 - openItem, 5);
  EXPECT_GE(cashSales, 1);
  EXPECT_LT(cashSales, 20);

  for (const Account& p : d.books[kInventory]) {
    SCOPED_TRACE(textAt(p.rec, acct::number));
    for (int s = 1; s <= 3; ++s) EXPECT_GT(amountAt(p.rec, product::price(s)), 0);
    EXPECT_GT(amountAt(p.rec, product::costPrice), 0);
    EXPECT_GE(amountAt(p.rec, product::quantityOnHand), 0);
    EXPECT_GE(amountAt(p.rec, product::valueOnHand), 0);
    EXPECT_NE(d.label(kInventory, p.section), "");
  }
  std::set<int> ledgerSections;
  for (const Account& a : d.books[kLedger]) ledgerSections.insert(a.section);
  // Comparing whole sets proves two things: sections 1 to 9 each hold an account, and no Ledger
  // account lies outside them.
  EXPECT_EQ(ledgerSections, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // The posting roles (Book, record position) of the non-US table, each on a
  // Ledger account of the Books; the Sales tax account serves purchases too.
  std::set<long> ledgerAccounts;
  for (const Account& a : d.books[kLedger]) ledgerAccounts.insert(a.recno);
  const std::pair<int, int> roles[] = {{4, 39}, {5, 39}, {1, 43}, {2, 43}, {4, 41}, {5, 41},
                                       {4, 43}, {5, 43}, {3, 41}, {3, 39}, {2, 39}, {4, 45},
                                       {5, 45}, {1, 39}, {2, 41}, {2, 45}};
  for (auto [b, pos] : roles) {
    // A slot holds a record number, so it is looked up among the record numbers gathered from the
    // Ledger's page lines, not among account numbers.
    long n = static_cast<long>(uint2At(d.bookRecord(b), book::postingSlotAt(pos)));
    EXPECT_TRUE(ledgerAccounts.count(n)) << "Book " << b << " position " << pos;
  }
  EXPECT_EQ(textAt(d.bookRecord(kPurchases), book::postingSlotAt(41)),
            textAt(d.bookRecord(kSales), book::postingSlotAt(41)));

  std::string sys = d.system();
  EXPECT_TRUE(passwordMatches(textAt(sys, sys::operatorHash), "OPR"));
  EXPECT_TRUE(passwordMatches(textAt(sys, sys::supervisorHash), "SUP"));
  EXPECT_EQ(textAt(sys, sys::workingDate), DateCode(26, 6, 15));

  // Four months of entries; those before this month have been through the log.
  std::set<std::string> months;
  int logged = 0, unlogged = 0;
  for (auto& [b, accounts] : d.books)
    for (const Account& a : accounts)
      for (const std::string& t : a.trans) {
        // The first two characters of a date code leave out the day: 1 June and 15 June count as
        // one month.
        months.insert(textAt(t, trans::date).substr(0, 2));
        // Date codes sort as text in date order, so a plain string comparison with the first of
        // June is enough.
        bool thisMonth = textAt(t, trans::date) >= DateCode(26, 6, 1);
        EXPECT_EQ(trans::isLogged(t), !thisMonth);
        (thisMonth ? unlogged : logged) += 1;
      }
  EXPECT_EQ(months.size(), 4u);
  EXPECT_GT(logged, 100);
  EXPECT_GT(unlogged, 10);
  // The entries of the current month are still unlogged, so the log must be marked as due, while
  // nothing waits to be posted.
  EXPECT_NE(smallAt(sys, sys::transactionLogDue), 0);
  EXPECT_FALSE(flagAt(sys, sys::postingsPending));
}

// The days are a mid-month date, a New Year's Day, when the earlier months fall in the year
// before, and a leap day.
TEST(Demo, BalancesAgreeWithTheirTransactionsOnAnyDay) {
  for (CalendarDate day :
       {CalendarDate{2026, 6, 15}, CalendarDate{2027, 1, 1}, CalendarDate{2028, 2, 29}}) {
    SCOPED_TRACE(std::to_string(day.year) + "-" + std::to_string(day.month) + "-" +
                 std::to_string(day.day));
    Demo d(day);
    std::ostringstream out;
    EXPECT_EQ(checkBooks(d.h.lib, out), 0) << out.str();

    double owedByCustomers = 0, owedToSuppliers = 0, stock = 0;
    for (int b : {kPurchases, kSales})
      for (const Account& a : d.books[b]) {
        SCOPED_TRACE(textAt(a.rec, acct::number));
        double balance = owing(a.rec, b);
        (b == kSales ? owedByCustomers : owedToSuppliers) += balance;
        // Half a cent of tolerance absorbs the rounding of summed doubles, yet a difference of one
        // cent still fails.
        EXPECT_NEAR(amountAt(a.rec, trader::broughtForward) + chainTotal(a.trans), balance, 0.005);
        if (!flagAt(a.rec, trader::openItem)) continue;
        double outstanding = 0;
        // For open item accounts the balance must also equal what is unpaid on the items: 100 with
        // 40 paid leaves 60.
        for (const std::string& t : a.trans)
          if (trans::kind(t) == trans::kOpenItem)
            outstanding += amountAt(t, trans::amount) - amountAt(t, trans::openItem::paid);
        EXPECT_NEAR(outstanding, balance, 0.005);
      }
    for (const Account& p : d.books[kInventory]) stock += amountAt(p.rec, product::valueOnHand);

    // DateCode takes a two-digit year, so 2027 becomes 27.
    const std::string thisMonth = DateCode(day.year % 100, day.month, 1);
    double opening = 0, closing = 0;
    for (const Account& a : d.books[kLedger]) {
      SCOPED_TRACE(textAt(a.rec, acct::number));
      double month = 0;
      for (const std::string& t : a.trans)
        if (textAt(t, trans::date) >= thisMonth) month += amountAt(t, trans::amount);
      EXPECT_NEAR(amountAt(a.rec, ledger::yearOpeningBalance) + chainTotal(a.trans),
                  amountAt(a.rec, ledger::actualThisYear), 0.005);
      EXPECT_NEAR(amountAt(a.rec, ledger::actualThisMonth), month, 0.005);
      opening += amountAt(a.rec, ledger::yearOpeningBalance);
      closing += amountAt(a.rec, ledger::actualThisYear);
    }
    // Debits and credits carry opposite signs, so a Ledger in balance sums to zero, both at the
    // year's opening and now.
    EXPECT_NEAR(opening, 0, 0.005);
    EXPECT_NEAR(closing, 0, 0.005);
    EXPECT_NEAR(amountAt(d.ledger("1200").rec, ledger::actualThisYear), owedByCustomers, 0.005);
    EXPECT_NEAR(amountAt(d.ledger("2100").rec, ledger::actualThisYear), owedToSuppliers, 0.005);
    EXPECT_NEAR(amountAt(d.ledger("1300").rec, ledger::actualThisYear), stock, 0.005);
    // Agreement alone would also hold if all were zero. Suppliers' balances are negative because
    // they are credits.
    EXPECT_GT(owedByCustomers, 0);
    EXPECT_LT(owedToSuppliers, 0);
    // Everything has been posted to the Ledger.
    for (long r = 1; r <= 10; ++r)
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(amountAt(d.h.lib.store->read("POST", r).data, Field{1 + 5 * k, 5}), 0);
  }
}

TEST(Demo, TheCommandMakesItOnceAndItPassesTheCheck) {
  test::TempDir dir;
  auto run = [](const std::string& args) {
    const test::CommandResult r = test::runCommand(std::string(KEDA_BINARY) + " " + args);
    return std::pair{r.status, r.out};
  };
  std::string books = dir.str() + "demo";
  auto [made, madeOut] = run("demo " + books + " --today 15062026");
  EXPECT_EQ(made, 0) << madeOut;
  EXPECT_NE(madeOut.find("OPR"), std::string::npos);
  auto [checked, checkOut] = run("check " + books);
  EXPECT_EQ(checked, 0) << checkOut;
  // rfind from position 0 tests for a prefix. Of the 112 accounts, 70 are the customers, suppliers
  // and products counted in the first test, so changing the demo's accounts means changing this
  // number too.
  EXPECT_EQ(checkOut.rfind("Books are consistent: 112 accounts, ", 0), 0u) << checkOut;

  auto before = std::filesystem::last_write_time(books + "/BOOKS.DB");
  auto [again, againOut] = run("demo " + books + " --today 15062026");
  // A second run must end with status 2 and leave the store's file time as it was.
  EXPECT_EQ(again, 2) << againOut;
  EXPECT_EQ(std::filesystem::last_write_time(books + "/BOOKS.DB"), before);
}

}  // namespace
}  // namespace keda

// The automatic postings (KEDAPOST) on the trading company's Books, after
// invoicing (KEDAINV2) has left real totals pending: every total goes to its
// Ledger account for this or the next month with a transaction of its own,
// the POST records are emptied, the pending mark cleared and the program asked
// for is started; `keda check` is clean before and after. A total without an
// account is kept (its POST record and the pending mark) and posted by a later
// run once the account is named; a failure leaves the Books as they were; the
// Job Cards exception; the screen (a golden file) and its wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/post.h"
#include "frame/records/postings.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "programs/postings/kedapost.h"
#include "tests/support/golden.h"
#include "tests/support/trading.h"

namespace keda {
namespace {

using test::DocumentBuilder;
using test::LineOptions;
using test::TradingBooks;

const std::string kToday = DateCode(26, 6, 15);
const std::string kNextStart = DateCode(26, 7, 1);

void expectConsistent(TradingBooks& t, const std::string& when) {
  std::ostringstream out;
  EXPECT_EQ(checkBooks(t.lib, out), 0) << when << "\n" << out.str();
}

// Stores the document as invoice processing does; back in the Books after it.
void process(TradingBooks& t, DocumentBuilder d) {
  d.handOver();
  test::StandIns menu;
  menu.add(t.sys, "KEDAMENU");
  ASSERT_EQ(t.sys.run("KEDAINV2", ""), 0);
  ASSERT_EQ(menu.names(), "KEDAMENU");
}

// A sales invoice with a discounted product line and a Ledger line, a
// purchase invoice for stock, and a credit note.
void invoiceSome(TradingBooks& t) {
  LineOptions discounted;
  discounted.discountPercent = 10;
  process(t, DocumentBuilder(t.lib, t.customer)
                 .product(t.product1, 4, 5.00, discounted)
                 .ledger(t.carriageCharged, 10.00));
  process(t, DocumentBuilder(t.lib, t.supplier).number("SUP1").product(t.product1, 10, 2.50));
  process(t, DocumentBuilder(t.lib, t.balanceForward, 2).product(t.product1, 1, 6.00));
}

struct RunOutcome {
  test::StandIns next;
  test::RecordingDisplay display;
  int status = 0;
};

// KEDAPOST run as the main program starts it, on its way to `target`; a key
// answers its wait.
void runPostings(TradingBooks& t, RunOutcome& o, const std::string& target = "KEDALIST") {
  for (const char* name : {"KEDALIST", "KEDATLOG", "KEDALOAD", "KEDAMENU"}) o.next.add(t.sys, name);
  t.ctx.nextProgram = target;
  t.lib.loaderPhase = LoaderPhase::Running;  // as in a running system
  t.lib.display = &o.display;
  o.status = t.sys.run("KEDAPOST", "Enter");
  t.lib.display = nullptr;
}

double storedPost(TradingBooks& t, int k, int p, int c) {
  return amountAt(readRecord(t.lib, "POST", post::recordOf(p, c)).record(), post::kindAmount(k));
}

std::string storedSystem(TradingBooks& t) { return readRecord(t.lib, "SYSTEM", 0).record(); }

// One pending total: its kind, period, column and amount.
struct Total {
  int k, p, c;
  double amount;
};

std::vector<Total> pendingTotals(TradingBooks& t) {
  std::vector<Total> out;
  for (int c = 0; c < post::kColumns; ++c)
    for (int k = 0; k < post::kKinds; ++k)
      for (int p = 0; p < 2; ++p) {
        const double a = storedPost(t, k, p, c);
        if (std::fabs(a) >= 0.005) out.push_back({k, p, c, a});
      }
  return out;
}

// The automatic postings among the transactions, by number.
std::map<long, std::string> postingTransactions(TradingBooks& t) {
  std::map<long, std::string> out;
  const long last = t.lib.store->lastRecord("TRANS");
  for (long n = 1; n <= last; ++n) {
    const RecordRead r = readRecord(t.lib, "TRANS", n);
    if (!r.ok() || textAt(r.record(), trans::cash::description) != "AUTOMATIC POSTING  ") continue;
    out[n] = r.record();
  }
  return out;
}

struct Figures {
  double month = 0, year = 0, next = 0;
};
Figures figures(TradingBooks& t, double recno) {
  const std::string a = t.account(recno);
  return {amountAt(a, ledger::actualThisMonth), amountAt(a, ledger::actualThisYear),
          amountAt(a, ledger::actualNextMonth)};
}

// Every total pending before the run is found posted: a transaction of its
// own on its account, dated and referenced as a posting, and the account's
// figures moved by what was posted to it.
void expectAllPosted(TradingBooks& t, const std::vector<Total>& totals,
                     const std::map<double, Figures>& before, const std::string& systemBefore) {
  std::map<double, Figures> moved;
  std::multiset<std::tuple<double, std::string, long>> expected, found;
  for (const Total& x : totals) {
    const double n = postingAccountFor(t.ctx, x.k, x.c);
    ASSERT_NE(n, 0) << "kind " << x.k << " column " << x.c;
    Figures& f = moved[n];
    (x.p == 0 ? f.month : f.next) += x.amount;
    if (x.p == 0) f.year += x.amount;
    expected.insert({n, x.p == 0 ? kToday : kNextStart, std::lround(x.amount * 100)});
  }
  for (const auto& [n, f] : moved) {
    const Figures now = figures(t, n), was = before.at(n);
    EXPECT_NEAR(now.month - was.month, f.month, 0.001) << t.account(n).substr(13, 28);
    EXPECT_NEAR(now.year - was.year, f.year, 0.001) << t.account(n).substr(13, 28);
    EXPECT_NEAR(now.next - was.next, f.next, 0.001) << t.account(n).substr(13, 28);
  }
  const std::string reference = "  " + textAt(systemBefore, sys::nextLogPage);
  for (const auto& [number, r] : postingTransactions(t)) {
    EXPECT_EQ(trans::typeNumber(r), trans::kJournal);
    EXPECT_EQ(trans::bookOf(r), kLedger);
    EXPECT_EQ(textAt(r, trans::reference), reference);
    EXPECT_EQ(textAt(r, trans::cash::endMark), std::string(1, kFlagOn));
    const double n = uint2At(r, trans::account);
    // Each is the last of its account's chain or links on to a later posting.
    const double next = uint2At(r, trans::next);
    if (next == 0)
      EXPECT_EQ(uint2At(t.account(n), acct::lastTransaction), number);
    else
      EXPECT_GT(next, number);
    found.insert({n, textAt(r, trans::date), std::lround(amountAt(r, trans::amount) * 100)});
  }
  EXPECT_EQ(found, expected);
  // The counter of TRANS records in use goes up by one a posting.
  EXPECT_EQ(uint2At(storedSystem(t), sys::transactionsInUse),
            uint2At(systemBefore, sys::transactionsInUse) + static_cast<double>(totals.size()));
}

std::map<double, Figures> allLedgerFigures(TradingBooks& t) {
  std::map<double, Figures> out;
  for (double n :
       {t.debtors, t.creditors, t.tax, t.taxNotReceived, t.bank, t.profitForward, t.inventorySales,
        t.inventoryPurchases, t.closingStock, t.stock, t.discountsGiven, t.discountReceived})
    out[n] = figures(t, n);
  return out;
}

struct PostingCase {
  const char* name;
  std::function<void(TradingBooks&)> documents;
};

const PostingCase kPostingCases[] = {
    {"ThisMonth", invoiceSome},
    // Documents of both months: the next month's totals are dated with the
    // next period's start and go to the accounts' next-month figure.
    {"BothMonths",
     [](TradingBooks& t) {
       t.changeSystem([](std::string& s) { setText(s, sys::nextPeriodStart, kNextStart); });
       invoiceSome(t);
       process(t, DocumentBuilder(t.lib, t.customer).date(2026, 7, 2).product(t.product1, 2, 5));
       process(t, DocumentBuilder(t.lib, t.supplier)
                      .number("SUP2")
                      .date(2026, 7, 3)
                      .ledger(t.carriageInwards, 40));
     }},
    // Under cash accounting the tax waits in the tax-not-yet-due account.
    {"CashAccounting",
     [](TradingBooks& t) {
       t.changeSystem([](std::string& s) { setText(s, sys::cashAccounting, "CASH ACCOUNTING"); });
       invoiceSome(t);
     }},
};

class PostingTest : public ::testing::TestWithParam<PostingCase> {};

TEST_P(PostingTest, EveryPendingTotalIsPostedToItsAccount) {
  TradingBooks t;
  GetParam().documents(t);
  const std::vector<Total> totals = pendingTotals(t);
  ASSERT_GE(totals.size(), 6u);
  EXPECT_TRUE(postingsPending(t.ctx));
  expectConsistent(t, "before the postings");
  const std::map<double, Figures> before = allLedgerFigures(t);
  const std::string systemBefore = storedSystem(t);

  RunOutcome o;
  runPostings(t, o);
  EXPECT_EQ(o.next.names(), "KEDALIST");

  expectAllPosted(t, totals, before, systemBefore);
  EXPECT_TRUE(pendingTotals(t).empty());
  for (double a : t.ctx.postingTotals) EXPECT_EQ(a, 0);
  const std::string system = storedSystem(t);
  EXPECT_FALSE(flagAt(system, sys::postingsPending));
  EXPECT_FALSE(flagAt(system, sys::updateInProgress));
  EXPECT_FALSE(flagAt(system, sys::storeFailed));
  EXPECT_EQ(smallAt(system, sys::lowestFreeTmap), t.ctx.tmapRecordNo);
  // What the next program finds in memory is what is stored.
  EXPECT_EQ(t.ctx.systemRecord, system);
  EXPECT_EQ(trimRight(t.sys.h.row(2)).find("Press any Key when ready to Proceed"), 22u);
  expectConsistent(t, "after the postings");

  // Nothing is left for a second run.
  const std::map<long, std::string> stored = postingTransactions(t);
  RunOutcome again;
  runPostings(t, again);
  EXPECT_EQ(postingTransactions(t), stored);
  expectConsistent(t, "after a second run");
}

INSTANTIATE_TEST_SUITE_P(Postings, PostingTest, ::testing::ValuesIn(kPostingCases),
                         [](const ::testing::TestParamInfo<PostingCase>& p) {
                           return std::string(p.param.name);
                         });

// A total whose account is not named waits in its POST record, with the
// pending mark, and the screen lists it; once the account is named the next
// run posts it.
TEST(MissingPosting, TheTotalWaitsUntilItsAccountIsNamed) {
  TradingBooks t;
  invoiceSome(t);
  const double discounts = storedPost(t, 2, 0, kSales - 1);
  ASSERT_NE(discounts, 0);
  t.changeBook(kSales, [](std::string& b) { setUInt2(b, book::postingAccount3, 0); });
  const std::map<double, Figures> before = allLedgerFigures(t);

  RunOutcome o;
  runPostings(t, o);
  EXPECT_EQ(o.next.names(), "KEDALIST");
  // Only the discount is left, where it was.
  const std::vector<Total> left = pendingTotals(t);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(std::tie(left[0].k, left[0].p, left[0].c), std::make_tuple(2, 0, kSales - 1));
  EXPECT_DOUBLE_EQ(left[0].amount, discounts);
  EXPECT_TRUE(flagAt(storedSystem(t), sys::postingsPending));
  EXPECT_DOUBLE_EQ(figures(t, t.discountsGiven).year, before.at(t.discountsGiven).year);
  bool listed = false;
  for (int r = 8; r <= 21; ++r)
    if (t.sys.h.at(r, 20, 15) == "MISSING POSTING")
      listed =
          listed || trimBoth(t.sys.h.at(r, 44, 11)) == trimBoth(formatNumber(discounts, 11, 2));
  EXPECT_TRUE(listed) << t.lib.screen.picture();
  expectConsistent(t, "with the discount waiting");

  // A later start of the system finds it still waiting.
  t.ctx.postingTotals.fill(0);
  for (int c = 0; c < post::kColumns; ++c)
    for (int p = 0; p < 2; ++p)
      for (int k = 0; k < post::kKinds; ++k)
        t.ctx.postingTotals[static_cast<size_t>(post::entry(k, p, c))] = storedPost(t, k, p, c);

  t.changeBook(kSales,
               [&](std::string& b) { setUInt2(b, book::postingAccount3, t.discountsGiven); });
  const std::string systemBefore = storedSystem(t);
  const size_t postedBefore = postingTransactions(t).size();
  RunOutcome later;
  runPostings(t, later);
  EXPECT_TRUE(pendingTotals(t).empty());
  EXPECT_FALSE(flagAt(storedSystem(t), sys::postingsPending));
  EXPECT_NEAR(figures(t, t.discountsGiven).year - before.at(t.discountsGiven).year, discounts,
              0.001);
  EXPECT_EQ(postingTransactions(t).size(), postedBefore + 1);
  EXPECT_EQ(uint2At(storedSystem(t), sys::transactionsInUse),
            uint2At(systemBefore, sys::transactionsInUse) + 1);
  expectConsistent(t, "after the discount was posted");
}

// The Purchases tax slots are named by no posting role: the purchase tax goes
// to the Sales side's tax account then, and the Ledger stays in balance.
TEST(MissingPosting, PurchaseTaxGoesToTheSalesTaxAccountWhenItsOwnSlotIsEmpty) {
  for (bool cash : {false, true}) {
    SCOPED_TRACE(cash ? "cash accounting" : "invoice accounting");
    TradingBooks t;
    if (cash)
      t.changeSystem([](std::string& s) { setText(s, sys::cashAccounting, "CASH ACCOUNTING"); });
    t.changeBook(kPurchases, [](std::string& b) {
      setUInt2(b, book::postingAccount2, 0);
      setUInt2(b, book::postingAccount4, 0);
    });
    process(t, DocumentBuilder(t.lib, t.supplier).number("SUP1").product(t.product1, 10, 2.50));
    const int kind = cash ? 3 : 1;
    const double tax = storedPost(t, kind, 0, kPurchases - 1);
    ASSERT_GT(tax, 0);
    const double account = cash ? t.taxNotReceived : t.tax;
    EXPECT_EQ(postingAccountFor(t.ctx, kind, kPurchases - 1), account);
    const double was = figures(t, account).year;
    expectConsistent(t, "before");
    RunOutcome o;
    runPostings(t, o);
    EXPECT_TRUE(pendingTotals(t).empty());
    EXPECT_NEAR(figures(t, account).year - was, tax, 0.001);
    expectConsistent(t, "after");
  }
}

// A posting account that is no Ledger account takes nothing.
TEST(MissingPosting, AnAccountOfAnotherBookTakesNothing) {
  TradingBooks t;
  invoiceSome(t);
  t.changeBook(kSales, [&](std::string& b) { setUInt2(b, book::postingAccount3, t.customer); });
  const std::string customer = t.account(t.customer);
  RunOutcome o;
  runPostings(t, o);
  EXPECT_EQ(t.account(t.customer), customer);
  ASSERT_EQ(pendingTotals(t).size(), 1u);
  EXPECT_EQ(pendingTotals(t)[0].k, 2);
}

// No number is free: the totals all wait.
TEST(MissingPosting, AFullTransactionSpaceKeepsEveryTotal) {
  TradingBooks t;
  invoiceSome(t);
  const std::vector<Total> totals = pendingTotals(t);
  const double inUse = uint2At(t.ctx.systemRecord, sys::transactionsInUse);
  t.changeSystem([&](std::string& s) { setUInt2(s, sys::transactionCapacity, inUse); });
  RunOutcome o;
  runPostings(t, o);
  EXPECT_EQ(o.next.names(), "KEDALIST");
  EXPECT_EQ(pendingTotals(t).size(), totals.size());
  EXPECT_TRUE(postingTransactions(t).empty());
  EXPECT_TRUE(flagAt(storedSystem(t), sys::postingsPending));
  EXPECT_TRUE(o.display.showed("Neglected .... Transaction Space is full"));
  expectConsistent(t, "after");
}

// A write that fails gives the whole run up, and says so: the Books are as
// they were but for the failure mark, and the loader takes over.
TEST(ErrorExit, AFailedWriteStoresNothingOfTheRun) {
  struct Fault {
    const char* name;
    StoreFault fault;
  };
  const Fault faults[] = {
      {"a transaction", {"TRANS", 'W', -1, 0}},
      {"a Ledger account", {"ACCOUNT", 'W', -1, 0}},
      {"a POST record", {"POST", 'W', 3, 0}},
      {"the commit", {"", 'C', -1, 1}},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    TradingBooks t;
    invoiceSome(t);
    const std::vector<Total> totals = pendingTotals(t);
    const std::map<double, Figures> before = allLedgerFigures(t);
    const size_t transBefore = static_cast<size_t>(t.lib.store->rowCount("TRANS"));
    t.lib.store->injectFault(f.fault);
    RunOutcome o;
    runPostings(t, o);
    t.lib.store->clearFaults();
    EXPECT_EQ(o.next.names(), "KEDALOAD");
    EXPECT_TRUE(o.display.showed("The Postings were not stored: the Books could not be written"));
    EXPECT_EQ(pendingTotals(t).size(), totals.size());
    EXPECT_EQ(static_cast<size_t>(t.lib.store->rowCount("TRANS")), transBefore);
    for (const auto& [n, was] : before) EXPECT_EQ(figures(t, n).year, was.year);
    const std::string system = storedSystem(t);
    EXPECT_TRUE(flagAt(system, sys::postingsPending));
    EXPECT_FALSE(flagAt(system, sys::updateInProgress));
    EXPECT_TRUE(flagAt(system, sys::storeFailed));
    expectConsistent(t, "after the failure");
  }
}

// Leaving the Job Cards Book posts nothing, except on the way to the
// transaction log.
TEST(JobCards, OnlyTheTransactionLogPostsFromTheJobCardsBook) {
  for (const char* target : {"KEDALIST", "KEDATLOG"}) {
    SCOPED_TRACE(target);
    TradingBooks t;
    invoiceSome(t);
    const std::vector<Total> totals = pendingTotals(t);
    t.ctx.currentBook = kJobCards;
    RunOutcome o;
    runPostings(t, o, target);
    if (std::string(target) == "KEDATLOG") {
      EXPECT_EQ(o.next.names(), "KEDATLOG");
      EXPECT_TRUE(pendingTotals(t).empty());
      EXPECT_EQ(t.ctx.currentBook, kJobCards);
    } else {
      EXPECT_EQ(o.next.names(), "KEDAMENU");
      EXPECT_EQ(pendingTotals(t).size(), totals.size());
      EXPECT_TRUE(postingTransactions(t).empty());
      EXPECT_EQ(t.ctx.currentBook, 0);
    }
  }
}

// ---- The screen ---------------------------------------------------------------

// The screen as the user sees it at the key wait: a posting line per kind of
// each column, with a missing one among them.
TEST(PostingsScreen, ShowsEachPostingOnItsLine) {
  TradingBooks t;
  t.changeSystem([](std::string& s) { setText(s, sys::nextPeriodStart, kNextStart); });
  invoiceSome(t);
  process(t, DocumentBuilder(t.lib, t.customer).date(2026, 7, 2).product(t.product1, 2, 5));
  t.changeBook(kSales, [](std::string& b) { setUInt2(b, book::postingAccount3, 0); });
  RunOutcome o;
  runPostings(t, o);
  test::expectGolden("postings", "postings_screen", t.lib.screen.picture());
}

// More lines than the box holds start again at its top; with Job Cards in use
// their column is posted too.
TEST(PostingsScreen, LinesAfterRow21WrapToRow8) {
  TradingBooks t;
  t.ctx.jobCardsEnabled = kTrue;
  t.changeBook(kJobCards, [&](std::string& b) {
    setUInt2(b, book::postingAccount1, t.inventorySales);
    setUInt2(b, book::postingAccount2, t.inventoryPurchases);
    setUInt2(b, book::postingAccount3, t.closingStock);
    setUInt2(b, book::postingAccount4, t.carriageInwards);
  });
  t.changeBook(kLedger, [&](std::string& b) {
    setUInt2(b, book::postingAccount3, t.discountsGiven);
    setUInt2(b, book::postingAccount4, t.discountReceived);
  });
  // Every total of every column: 20 lines.
  for (int c = 0; c < post::kColumns; ++c)
    for (int k = 0; k < post::kKinds; ++k) addPosting(t.ctx, k, 0, c, 1 + c * 4 + k);
  for (int c = 0; c < post::kColumns; ++c) ASSERT_TRUE(writePostingTotals(t.lib, c));
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
  RunOutcome o;
  runPostings(t, o);
  EXPECT_TRUE(pendingTotals(t).empty());
  // Line 15 (Inventory kind 2, closing stock, 15.00) overwrote row 8; line 20
  // (Job Cards kind 3) stands on row 13, line 7 (Sales kind 2, the discount) on row 14.
  EXPECT_EQ(trimRight(t.sys.h.at(8, 14, 28)), "CLOSING STOCK");
  EXPECT_EQ(trimBoth(t.sys.h.at(8, 44, 11)), "15.00");
  EXPECT_EQ(trimRight(t.sys.h.at(13, 14, 28)), "CARRIAGE INWARDS");
  EXPECT_EQ(trimBoth(t.sys.h.at(13, 44, 11)), "20.00");
  EXPECT_EQ(trimRight(t.sys.h.at(14, 14, 28)), "DISCOUNTS ALLOWED");
  EXPECT_EQ(trimBoth(t.sys.h.at(14, 44, 11)), "7.00");
  EXPECT_EQ(postingTransactions(t).size(), 20u);
}

}  // namespace
}  // namespace keda

namespace keda {
namespace {

// A day's work of every entry program built so far - invoices, a transfer of
// goods into stock, a stocktake - then the postings: every pending total is
// posted (each Book here names all its accounts), nothing waits in POST, and
// the Books check clean, double entry included, before and after.
TEST(PostingsAfterADaysWork, EveryTotalOfEveryProgramIsPosted) {
  TradingBooks t;
  invoiceSome(t);
  expectConsistent(t, "after the invoices");
  // The stock account's pending total moves with each program's stock changes.
  const double stockAfterInvoices = storedPost(t, 3, 0, 3);

  test::StandIns back;
  back.add(t.sys, "KEDAMENU");
  t.ctx.currentBook = kInventory;
  t.ctx.currentSection = 1;
  t.ctx.currentPage = 0;
  t.ctx.currentLine = 0;
  t.ctx.actionCode = 2;  // goods in: 10 at 3.60
  t.ctx.selectedAccount = t.product1;
  ASSERT_EQ(t.sys.run("KEDATRNF", "\"GR12\" Enter Enter \"10\" Enter \"3.6\" Enter"), 0);
  expectConsistent(t, "after the transfer");
  const double stockAfterTransfer = storedPost(t, 3, 0, 3);
  EXPECT_NEAR(stockAfterTransfer - stockAfterInvoices, 36.00, 0.001);

  // The first product counted at 25 at its average cost, the rest as they stand.
  ReportCapture report;
  t.lib.report.capture = &report;
  t.ctx.currentSection = kReportsSection;
  t.ctx.actionCode = 1;
  t.ctx.rangeFirst = 1;
  t.ctx.rangeLast = 32767;
  t.ctx.outputDevice = "Printer";
  ASSERT_EQ(t.sys.run("KEDASTKE", "F10 \"25\" Enter F7 Enter F5"), 0);
  t.lib.report.capture = nullptr;
  EXPECT_EQ(back.names(), "KEDAMENU KEDAMENU");  // both went back to the Books
  expectConsistent(t, "after the stocktake");

  EXPECT_GT(std::fabs(storedPost(t, 3, 0, 3) - stockAfterTransfer), 0.009);

  ASSERT_FALSE(pendingTotals(t).empty());
  RunOutcome o;
  runPostings(t, o);
  EXPECT_EQ(o.next.names(), "KEDALIST");
  EXPECT_FALSE(o.display.showed("MISSING POSTING"));
  EXPECT_TRUE(pendingTotals(t).empty());
  for (int p = 0; p < 2; ++p)
    for (int c = 0; c < 4; ++c)
      for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(storedPost(t, k, p, c), 0) << k << p << c;
  EXPECT_FALSE(flagAt(storedSystem(t), sys::postingsPending));
  expectConsistent(t, "after the postings");
}

}  // namespace
}  // namespace keda

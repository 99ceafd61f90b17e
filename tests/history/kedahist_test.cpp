// The transaction histories (KEDAHIST) of every Book against golden files; a
// chain broken in the store in each of the ways a chain breaks, rebuilt and
// printed as the sound Books print it; a balance that does not agree with its
// history, rebuilt once and then reported; Esc during a rebuild, which leaves
// the old chain; and the Display, which shows the printer's pages without
// form feeds between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/pageline.h"
#include "frame/records/trans.h"
#include "tests/cashjournal/cash_books.h"
#include "tests/history/kedahist_fixture.h"
#include "tests/support/golden.h"

namespace keda {
namespace {

using test::HistoryRun;
using test::TradingBooks;

const std::string kDiffers = std::string(19, ' ') + "CLOSING BALANCE DIFFERS FROM BALANCE LIST";

long countOf(const std::vector<std::string>& lines, const std::string& text) {
  return std::count(lines.begin(), lines.end(), text);
}

long countContaining(const std::vector<std::string>& lines, const std::string& text) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The links of an account's chain as stored: first, each next, last.
std::vector<double> storedChain(TradingBooks& t, double recno) {
  const std::string a = t.account(recno);
  std::vector<double> links{uint2At(a, acct::firstTransaction)};
  for (double n = links.back(); n != 0 && links.size() < 100;) {
    n = uint2At(readRecord(t.lib, "TRANS", static_cast<long>(n)).record(), trans::next);
    links.push_back(n);
  }
  links.push_back(uint2At(a, acct::lastTransaction));
  return links;
}

void rewriteTrans(TradingBooks& t, long n, const std::function<void(std::string&)>& change) {
  std::string rec = readRecord(t.lib, "TRANS", n).record();
  change(rec);
  ASSERT_EQ(writeRecord(t.lib, "TRANS", n, 3, rec), StoreStatus::Okay);
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
}

struct BookCase {
  const char* golden;
  int book;
};

class EveryBook : public ::testing::TestWithParam<BookCase> {};

TEST_P(EveryBook, PrintsTheHistoriesOfTheBook) {
  TradingBooks t;
  test::makeHistoryBooks(t);
  test::expectConsistent(t);
  HistoryRun r;
  test::runKedahist(t, r, GetParam().book, "Printer");

  test::expectGolden("history", GetParam().golden, test::goldenText(r.report.lines));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  // Every history agrees with its account: no chain was rebuilt.
  EXPECT_EQ(countOf(r.report.lines, kDiffers), 0);
  EXPECT_FALSE(r.display.showed("Repairing Transaction Chain"));
  EXPECT_EQ(t.sys.h.at(20, 28, 28), "Printing Transaction History");
  test::expectConsistent(t);
}

const BookCase kBooks[] = {{"sales", kSales},
                           {"purchases", kPurchases},
                           {"ledger", kLedger},
                           {"inventory", kInventory},
                           {"job_cards", kJobCards}};

std::string bookName(const ::testing::TestParamInfo<BookCase>& c) { return c.param.golden; }

INSTANTIATE_TEST_SUITE_P(Histories, EveryBook, ::testing::ValuesIn(kBooks), bookName);

// Ways the chain of C001 (sales: a receipt, two invoices, ...) breaks in the
// store, given its transactions in order.
struct Break {
  const char* name;
  std::function<void(TradingBooks&, const std::vector<double>&)> plant;
};

class BrokenChain : public ::testing::TestWithParam<Break> {};

TEST_P(BrokenChain, IsRebuiltAndPrintedAsFromTheSoundBooks) {
  TradingBooks t;
  test::makeHistoryBooks(t);
  HistoryRun sound;
  test::runKedahist(t, sound, kSales, "Printer");
  const std::vector<double> chain = storedChain(t, t.customer);
  ASSERT_GE(chain.size(), 5u);

  GetParam().plant(t, chain);
  HistoryRun r;
  test::runKedahist(t, r, kSales, "Printer");

  // The rebuild leaves an empty line where it happened, before the history.
  std::vector<std::string> expected = sound.report.lines;
  const auto c001 = std::find_if(expected.begin(), expected.end(),
                                 [](const std::string& l) { return l.rfind("C001", 0) == 0; });
  ASSERT_NE(c001, expected.end());
  expected.insert(c001, "");
  EXPECT_EQ(test::goldenText(r.report.lines), test::goldenText(expected));
  EXPECT_TRUE(r.display.showed("Repairing Transaction Chain"));
  EXPECT_EQ(storedChain(t, t.customer), chain);
  test::expectConsistent(t);
}

// Once a chain is rebuilt, the message rows say again how to end the report
// (not "Wait Please" with the last number the rebuild linked).
TEST(BrokenChainScreen, ShowsTheEscLineAgainAfterTheRebuild) {
  TradingBooks t;
  test::makeHistoryBooks(t);
  const std::vector<double> chain = storedChain(t, t.customer);
  rewriteTrans(t, static_cast<long>(chain[0]),
               [&](std::string& r) { setUInt2(r, trans::next, 3000); });
  HistoryRun r;
  test::runKedahist(t, r, kSales, "Printer");

  const auto& rows = r.display.rows;
  size_t lastRepair = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].find("Repairing Transaction Chain") != std::string::npos) lastRepair = i;
  ASSERT_GT(lastRepair, 0u);
  bool escShownAfter = false;
  for (size_t i = lastRepair + 1; i < rows.size(); ++i)
    if (rows[i].find("Press ESC if you wish to Terminate the Report") != std::string::npos)
      escShownAfter = true;
  EXPECT_TRUE(escShownAfter);
  EXPECT_EQ(rows.back().find("Repairing"), std::string::npos) << rows.back();
}

const Break kBreaks[] = {
    Break{"LinkToAnotherAccount",
          [](TradingBooks& t, const std::vector<double>& c) {
            const double other = uint2At(t.account(t.supplier), acct::firstTransaction);
            rewriteTrans(t, static_cast<long>(c[1]),
                         [&](std::string& r) { setUInt2(r, trans::next, other); });
          }},
    Break{"LoopBackToTheFirst",
          [](TradingBooks& t, const std::vector<double>& c) {
            rewriteTrans(t, static_cast<long>(c[2]),
                         [&](std::string& r) { setUInt2(r, trans::next, c[0]); });
          }},
    Break{"LinkToAFreeNumber",
          [](TradingBooks& t, const std::vector<double>& c) {
            rewriteTrans(t, static_cast<long>(c[0]),
                         [&](std::string& r) { setUInt2(r, trans::next, 3000); });
          }},
    Break{"EndsBeforeTheLastTransaction",
          [](TradingBooks& t, const std::vector<double>& c) {
            rewriteTrans(t, static_cast<long>(c[1]),
                         [&](std::string& r) { setUInt2(r, trans::next, 0); });
          }},
};

std::string breakName(const ::testing::TestParamInfo<Break>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(Histories, BrokenChain, ::testing::ValuesIn(kBreaks), breakName);

const std::string kC001Disagrees =
    "The transactions do not add up to the balance of Sales account C001 HILLSIDE BUILDERS: "
    "balance 208.50, its transactions 206.00\n1 inconsistency found\n";

TEST(ClosingBalance, ThatDiffersIsRebuiltOnceThenReportedUnderTheHistory) {
  TradingBooks t;
  test::makeHistoryBooks(t);
  test::makeDisagree(t, t.balanceForward);
  const std::vector<double> chain = storedChain(t, t.balanceForward);
  HistoryRun r;
  test::runKedahist(t, r, kSales, "Printer");

  test::expectGolden("history", "sales_balance_differs", test::goldenText(r.report.lines));
  // Rebuilt (the same chain), then printed once, and the difference named.
  EXPECT_EQ(countContaining(r.report.lines, "PARK LANE GARDENS"), 1);
  EXPECT_EQ(countOf(r.report.lines, kDiffers), 1);
  EXPECT_EQ(storedChain(t, t.balanceForward), chain);
  EXPECT_EQ(test::checkSays(t),
            "The transactions do not add up to the balance of Sales account C002 PARK LANE "
            "GARDENS: balance 7.50, its transactions 5.00\n1 inconsistency found\n");
}

// A chain lost altogether (the account names no transaction) walks as an
// empty chain: the history would stop at the opening balance, which is not
// the balance held, so the chain is rebuilt and the history printed once,
// whole.
TEST(ClosingBalance, OfAnAccountWithoutItsChainIsRebuiltAndPrintedOnce) {
  TradingBooks t;
  test::makeHistoryBooks(t);
  const std::vector<double> chain = storedChain(t, t.customer);
  test::changeAccount(t, t.customer, [](std::string& a) {
    setUInt2(a, acct::firstTransaction, 0);
    setUInt2(a, acct::lastTransaction, 0);
  });
  HistoryRun r;
  test::runKedahist(t, r, kSales, "Printer");

  EXPECT_EQ(countContaining(r.report.lines, "HILLSIDE BUILDERS"), 1);
  EXPECT_EQ(countContaining(r.report.lines, "1001    INVOICE"), 1);
  EXPECT_EQ(countOf(r.report.lines, kDiffers), 0);
  EXPECT_EQ(storedChain(t, t.customer), chain);
  test::expectConsistent(t);
}

// C001's chain sound but not in number order (its second transaction
// first), and its balance 2.50 above what its transactions reach: a rebuild
// puts the chain back in number order. Answers the chain in number order.
std::vector<double> reorderAndDisagree(TradingBooks& t) {
  const std::vector<double> numbered = storedChain(t, t.customer);
  test::changeAccount(t, t.customer,
                      [&](std::string& a) { setUInt2(a, acct::firstTransaction, numbered[1]); });
  rewriteTrans(t, static_cast<long>(numbered[1]),
               [&](std::string& r) { setUInt2(r, trans::next, numbered[0]); });
  rewriteTrans(t, static_cast<long>(numbered[0]),
               [&](std::string& r) { setUInt2(r, trans::next, numbered[2]); });
  test::makeDisagree(t, t.customer);
  return numbered;
}

TEST(ClosingBalance, EscDuringTheRebuildLeavesTheOldChainAndEndsTheReport) {
  TradingBooks t;
  test::makeHistoryBooks(t);
  const std::vector<double> numbered = reorderAndDisagree(t);
  const std::vector<double> reordered = storedChain(t, t.customer);
  EXPECT_EQ(test::checkSays(t), kC001Disagrees);

  HistoryRun stopped;
  test::runKedahist(t, stopped, kSales, "Printer", "Esc");
  EXPECT_TRUE(stopped.display.showed("Repairing Transaction Chain"));
  EXPECT_EQ(storedChain(t, t.customer), reordered);
  // The history was to be printed from the rebuilt chain: none of it is.
  EXPECT_EQ(countContaining(stopped.report.lines, "HILLSIDE BUILDERS"), 0);
  EXPECT_EQ(countOf(stopped.report.lines, kDiffers), 0);
  EXPECT_EQ(countContaining(stopped.report.lines, "PARK LANE GARDENS"), 0);  // the next account
  EXPECT_EQ(stopped.next.names(), "KEDAMENU");
  EXPECT_EQ(test::checkSays(t), kC001Disagrees);

  // Left alone, the rebuild is stored whole; the history is printed once
  // from it, and the balance still differs.
  HistoryRun finished;
  test::runKedahist(t, finished, kSales, "Printer");
  EXPECT_EQ(storedChain(t, t.customer), numbered);
  EXPECT_EQ(countContaining(finished.report.lines, "HILLSIDE BUILDERS"), 1);
  EXPECT_EQ(countOf(finished.report.lines, kDiffers), 1);
  EXPECT_EQ(test::checkSays(t), kC001Disagrees);
}

// A rebuild the store refuses (here the account's record cannot be written)
// leaves the old chain; the history goes on from it and shows the difference.
TEST(ClosingBalance, ARebuildTheStoreRefusesLeavesTheOldChain) {
  TradingBooks t;
  test::makeHistoryBooks(t);
  reorderAndDisagree(t);
  const std::vector<double> reordered = storedChain(t, t.customer);
  t.lib.store->injectFault(StoreFault{"ACCOUNT", 'W', -1, 0});
  HistoryRun r;
  test::runKedahist(t, r, kSales, "Printer");
  t.lib.store->clearFaults();

  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_EQ(storedChain(t, t.customer), reordered);
  EXPECT_EQ(countContaining(r.report.lines, "HILLSIDE BUILDERS"), 1);
  EXPECT_EQ(countOf(r.report.lines, kDiffers), 1);
  EXPECT_EQ(countContaining(r.report.lines, "PARK LANE GARDENS"), 1);  // the run goes on
  EXPECT_EQ(test::checkSays(t), kC001Disagrees);
}

// With a next period open, a receipt of the next period that settles an
// invoice of this one takes the invoice off this period's balance, as the
// cash journal ages it: this period's history does not reach this period's
// balance, but the account adds up, and its history says nothing of a
// difference and rebuilds nothing.
TEST(ClosingBalance, AReceiptOfTheNextPeriodForAnInvoiceOfThisOneAddsUp) {
  test::CashBooks b;
  b.changeSystem([](std::string& s) {
    setText(s, sys::workingDate, DateCode(26, 7, 2));
    setText(s, sys::nextPeriodStart, DateCode(26, 7, 1));
  });
  test::DocumentBuilder invoice(b.lib, b.customer);
  invoice.number("1001").date(2026, 6, 20).ledger(b.carriageCharged, 100).handOver();
  test::StandIns stand;
  stand.add(b.sys, "KEDAMENU");
  stand.add(b.sys, "KEDALOAD");
  b.sys.run("KEDAINV2", "");
  test::CashRun receipt;
  b.cash(receipt, kSales, b.customer, 1,
         "\"R1\" Enter Enter \"" + trimBoth(numberText(invoice.total())) + "\" Enter F7 Enter");
  ASSERT_EQ(receipt.next.names(), "KEDAMENU");
  const std::string a = b.account(b.customer);
  EXPECT_DOUBLE_EQ(amountAt(a, trader::balanceCurrent), 0);
  EXPECT_DOUBLE_EQ(amountAt(a, trader::salesNextPeriod), 0);

  HistoryRun r;
  test::runKedahist(b, r, kSales, "Printer");
  EXPECT_EQ(countContaining(r.report.lines, "HILLSIDE BUILDERS"), 1);
  EXPECT_EQ(countContaining(r.report.lines, "1001    INVOICE"), 1);
  EXPECT_EQ(countContaining(r.report.lines, "RECEIPT"), 0);  // the next period's
  EXPECT_EQ(countOf(r.report.lines, kDiffers), 0);
  EXPECT_FALSE(r.display.showed("Repairing Transaction Chain"));
  EXPECT_EQ(b.problems(), "");
}

// The Job Cards are listed from the job chosen first downward: the later
// job on its page is not among them.
TEST(JobCards, AreListedFromTheFirstJobChosenDownward) {
  TradingBooks t;
  test::makeHistoryBooks(t);
  const int first = pageLinePosition(t.lib, pageline::keyOf(kJobCards, 1, 0, 0));
  HistoryRun r;
  test::runKedahist(t, r, kJobCards, "Printer", "", first, 1);

  EXPECT_EQ(countContaining(r.report.lines, "KITCHEN REFIT"), 1);
  EXPECT_EQ(countContaining(r.report.lines, "GARDEN WALL"), 0);
  EXPECT_EQ(countContaining(r.report.lines, "HILLSIDE"), 0);
}

TEST(Display, ShowsThePrintersPagesWithoutFormFeedsBetweenThem) {
  TradingBooks t;
  test::makeHistoryBooks(t);
  HistoryRun printed, shown;
  test::runKedahist(t, printed, kLedger, "Printer");
  test::runKedahist(t, shown, kLedger, "Display");

  std::vector<std::string> expected = printed.report.lines;
  ASSERT_GE(countOf(expected, "\f"), 2) << "the Ledger's histories take more than one page";
  expected.erase(std::remove(expected.begin(), expected.end() - 1, "\f"), expected.end() - 1);
  EXPECT_EQ(test::goldenText(shown.report.lines), test::goldenText(expected));
}

}  // namespace
}  // namespace keda

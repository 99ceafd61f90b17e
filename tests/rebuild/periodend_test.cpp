// Moving the Books forward (KEDARBLD, action 4) over three months, and over a
// whole year of trading, of a small trading company: after each period end
// every figure of every account equals what the transactions say it must be,
// worked out here from the chains alone; the refusals change nothing; a next
// period opened early and ended later keeps its entries apart; the year end
// carries the profit forward and may remove the old transactions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "books/check.h"
#include "frame/base/encodings.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/period.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "tests/lists/kedalist_fixture.h"
#include "tests/profitloss/plbs_books.h"
#include "tests/support/crash.h"
#include "tests/support/golden.h"
#include "tests/translog/kedatlog_fixture.h"

namespace keda {
namespace {

constexpr int kReceipt = 1;

struct Company : test::ListBooks {
  Company() {
    ctx.storageType = "HARD DISK";  // products keep their sales as transactions
    // The financial year runs from August: July is its last month.
    changeSystem([](std::string& s) { setYearFirstMonth_(s, 8); });
    for (double r : {customer,
                     balanceForward,
                     cashCounter,
                     supplier,
                     product1,
                     product2,
                     debtors,
                     creditors,
                     tax,
                     taxNotReceived,
                     bank,
                     profitForward,
                     inventorySales,
                     inventoryPurchases,
                     closingStock,
                     stock,
                     discountsGiven,
                     discountReceived,
                     carriageCharged,
                     carriageInwards})
      if (smallAt(account(r), acct::book) == kLedger)
        opening[r] = amountAt(account(r), ledger::yearOpeningBalance);
  }
  static void setYearFirstMonth_(std::string& s, int m) { setSmall(s, sys::yearFirstMonth, m); }

  std::map<double, double> opening;  // the Ledger's balances when the Books were made

  void today(int month, int day, int year = 26) {
    changeSystem([&](std::string& s) { setText(s, sys::workingDate, DateCode(year, month, day)); });
  }
  void printLog() {
    test::LogRun r;
    test::runKedatlog(*this, r, 1, "Printer");
  }
  // KEDARBLD as NEW PER / END PER starts it; the screen's rows are kept.
  std::string moveForward(const std::string& keys) {
    test::StandIns stand;
    stand.add(sys, "KEDAMENU");
    stand.add(sys, "KEDALOAD");
    ctx.actionCode = 4;
    sys.run("KEDARBLD", keys);
    return stand.names();
  }
  std::string screen() const { return sys.h.lib.screen.picture(); }
  std::string problems() {
    std::ostringstream out;
    return checkBooks(lib, out) == 0 ? "" : out.str();
  }
};

// ---- The figures worked out from the transactions alone ----------------------------

std::vector<std::string> chainOf(Company& c, double recno) {
  std::vector<std::string> out;
  long t = static_cast<long>(uint2At(c.account(recno), acct::firstTransaction));
  for (int guard = 0; t != 0 && guard < 10000; ++guard) {
    const std::string rec = readRecord(c.lib, "TRANS", t).record();
    out.push_back(rec);
    t = static_cast<long>(uint2At(rec, trans::next));
  }
  return out;
}

// The transactions the figures are worked out from: the chains as they stand,
// or what they held before a year end removed the old transactions.
using Chains = std::map<double, std::vector<std::string>>;

std::vector<std::string> historyOf(Company& c, double recno, const Chains* history) {
  return history ? history->at(recno) : chainOf(c, recno);
}

Chains chainsOf(Company& c) {
  Chains out;
  for (double r : {c.customer, c.balanceForward, c.cashCounter, c.supplier, c.product1, c.product2})
    out[r] = chainOf(c, r);
  for (const auto& [r, open] : c.opening) out[r] = chainOf(c, r);
  return out;
}

int monthsFrom(const std::string& later, const std::string& earlier) {
  return 12 * (decodeSmall(later.substr(0, 1)) - decodeSmall(earlier.substr(0, 1))) +
         decodeSmall(later.substr(1, 1)) - decodeSmall(earlier.substr(1, 1));
}

double cents(double v) { return std::round(v * 100) / 100; }

struct Expected {
  std::string period;     // the first day of the period the Books are in
  std::string yearStart;  // the first day of the financial year
  std::string ageingDay;  // the day the buckets are aged to
};

bool isDocument(const std::string& t) {
  return trans::kind(t) == trans::kOpenItem && !trans::isRemainder(t);
}

void expectTrader(Company& c, double recno, const Expected& e, const Chains* history) {
  SCOPED_TRACE(textAt(c.account(recno), acct::number));
  const std::string a = c.account(recno);
  const int bookNo = smallAt(a, acct::book);
  double total = 0, month = 0, year = 0, buckets[4] = {0, 0, 0, 0};
  for (const std::string& t : chainOf(c, recno)) total += amountAt(t, trans::amount);
  for (const std::string& t : historyOf(c, recno, history)) {
    const std::string date = textAt(t, trans::date);
    const double amount = amountAt(t, trans::amount);
    if (isDocument(t) && date >= e.period) month += amount;
    if (isDocument(t) && date >= e.yearStart) year += amount;
    const bool openItem = flagAt(a, trader::openItem);
    if (openItem && trans::kind(t) != trans::kOpenItem) continue;
    const std::string paid = textAt(t, trans::openItem::paid);
    const double left =
        openItem ? amount - (paid == "     " ? 0 : amountAt(t, trans::openItem::paid)) : amount;
    buckets[std::clamp(monthsFrom(e.ageingDay, date), 0, 3)] += left;
  }
  EXPECT_NEAR(amountAt(a, trader::invoicedThisMonth), cents(month), 0.005);
  EXPECT_NEAR(amountAt(a, trader::invoicedThisYear), cents(year), 0.005);
  EXPECT_NEAR(amountAt(a, trader::nextPeriodBalance(bookNo)), 0, 0.005);
  double sum = 0;
  for (int b = 0; b < 4; ++b) {
    EXPECT_NEAR(amountAt(a, trader::ageBucket(b)), cents(buckets[b]), 0.005) << "bucket " << b;
    sum += amountAt(a, trader::ageBucket(b));
  }
  // The balance brought forward holds what is not on the chain: the
  // statements run from it through the whole chain to the balance.
  EXPECT_NEAR(amountAt(a, trader::broughtForward) + cents(total), sum, 0.005);
}

bool profitAndLoss(Company& c, double recno) {
  return static_cast<int>(uint2At(c.account(recno), acct::positionCode)) / 3060 + 1 <= 3;
}

// `yearEnded`: a year closed before e.yearStart (the Books were made in the
// year before it, with the balances of `opening`).
void expectLedger(Company& c, double recno, const Expected& e, bool yearEnded,
                  const Chains* history) {
  SCOPED_TRACE(textAt(c.account(recno), acct::number));
  const std::string a = c.account(recno);
  const bool pl = profitAndLoss(c, recno);
  double month = 0, since = 0, before = c.opening[recno];
  for (const std::string& t : historyOf(c, recno, history)) {
    const std::string date = textAt(t, trans::date);
    const double amount = amountAt(t, trans::amount);
    if (date >= e.period) month += amount;
    (date >= e.yearStart ? since : before) += amount;
  }
  // Last year's figure is the account's own; the profit brought forward then
  // takes the old year's profit and loss as well.
  const double lastYear = before;
  if (recno == c.profitForward && yearEnded)
    for (const auto& [r, open] : c.opening)
      if (profitAndLoss(c, r))
        for (const std::string& t : historyOf(c, r, history))
          if (textAt(t, trans::date) < e.yearStart) before += amountAt(t, trans::amount);
  const double startOfYear = pl ? 0 : (yearEnded ? before : c.opening[recno]);
  const double year = yearEnded ? startOfYear + since : before + since;
  EXPECT_NEAR(amountAt(a, ledger::actualThisMonth), cents(month), 0.005);
  EXPECT_NEAR(amountAt(a, ledger::actualNextMonth), 0, 0.005);
  EXPECT_NEAR(amountAt(a, ledger::actualThisYear), cents(year), 0.005);
  // The opening balance of the history holds what is not on the chain: from
  // it through every transaction on the chain to the year's figure.
  double chain = 0;
  for (const std::string& t : chainOf(c, recno)) chain += amountAt(t, trans::amount);
  EXPECT_NEAR(amountAt(a, ledger::yearOpeningBalance) + chain, cents(year), 0.005);
  if (yearEnded) {
    EXPECT_NEAR(amountAt(a, ledger::actualLastYear), cents(lastYear), 0.005);
  }
}

void expectProduct(Company& c, double recno, const Expected& e, const Chains* history) {
  SCOPED_TRACE(textAt(c.account(recno), acct::number));
  const std::string a = c.account(recno);
  double sold[3] = {0, 0, 0}, value = 0, yearValue = 0;
  for (const std::string& t : historyOf(c, recno, history)) {
    // A sale names its customer; goods sent out by a transfer name none.
    if (trans::kind(t) != trans::kGoodsOut || uint2At(t, trans::goodsOut::customer) == 0) continue;
    const std::string date = textAt(t, trans::date);
    const int back = monthsFrom(e.period, date);
    if (back >= 0 && back < 3) sold[back] += amountAt(t, trans::goodsOut::quantity);
    if (date >= e.period) value += amountAt(t, trans::amount);
    if (date >= e.yearStart) yearValue += amountAt(t, trans::amount);
  }
  EXPECT_EQ(int2At(a, product::soldThisMonth), std::lround(sold[0]));
  EXPECT_EQ(int2At(a, product::soldLastMonth), std::lround(sold[1]));
  EXPECT_EQ(int2At(a, product::soldMonthBefore), std::lround(sold[2]));
  EXPECT_NEAR(amountAt(a, product::salesValuePeriod), cents(value), 0.005);
  EXPECT_NEAR(amountAt(a, product::salesValueYear), cents(yearValue), 0.005);
}

void expectFigures(Company& c, const Expected& e, bool yearEnded, const Chains* history = nullptr) {
  for (double r : {c.customer, c.balanceForward, c.cashCounter, c.supplier})
    expectTrader(c, r, e, history);
  for (const auto& [r, open] : c.opening) expectLedger(c, r, e, yearEnded, history);
  for (double r : {c.product1, c.product2}) expectProduct(c, r, e, history);
  for (int b = kPurchases; b <= kInventory; ++b)
    EXPECT_EQ(textAt(c.ctx.bookRecords[static_cast<size_t>(b)], book::monthUpToDate), e.period);
  EXPECT_EQ(textAt(readRecord(c.lib, "SYSTEM", 0).record(), sys::nextPeriodStart), kNoDate);
  EXPECT_EQ(c.problems(), "");
}

// The trial balance and the balance lists of customers and suppliers.
std::string lists(Company& c) {
  std::string text;
  for (const auto& [bookNo, action] : {std::pair{kLedger, 13}, {kSales, 12}, {kPurchases, 11}}) {
    test::ListRun r;
    test::runList(c, r, bookNo, action);
    text += test::goldenText(r.report.lines);
  }
  return text;
}

// ---- The months ---------------------------------------------------------------------

TEST(PeriodEnd, ThreeMonthsEachFigureAsTheTransactionsSayAndTheYearClosed) {
  Company c;
  // June: a sale, a Ledger invoice, a purchase invoice.
  c.sell(c.product1, 4, 5);
  c.document(c.balanceForward, 100, 20);
  c.document(c.supplier, 40, 8);
  c.post();
  c.printLog();
  auto analysed = [&c] {
    double sum = 0;
    for (int code = 1; code <= analysis::kTaxCodes; ++code) {
      const std::string& rec =
          c.ctx.analysisTable[static_cast<size_t>(analysis::taxCodeElement(code))];
      sum += std::fabs(amountAt(rec, analysis::tax::amountA)) +
             std::fabs(amountAt(rec, analysis::tax::amountB));
    }
    const std::string& category = c.ctx.analysisTable[analysis::salesCategoryElement(1)];
    return sum + std::fabs(amountAt(category, analysis::sales::salesValue));
  };
  ASSERT_GT(analysed(), 0);
  ASSERT_EQ(c.moveForward("F2 F8 Enter"), "KEDAMENU");
  expectFigures(c, {DateCode(26, 7, 1), DateCode(25, 8, 1), DateCode(26, 7, 1)}, false);
  // The tax and sales analyses start the period at nothing, in memory as stored.
  EXPECT_EQ(analysed(), 0);
  EXPECT_EQ(
      readRecord(c.lib, "ANALYSIS", analysis::recordOfElement(analysis::salesCategoryElement(1)))
          .record(),
      c.ctx.analysisTable[analysis::salesCategoryElement(1)]);
  test::expectGolden("rebuild", "period_end_july", lists(c));

  // July: the Books no longer ask about the month; a sale, a receipt, a
  // credit note.
  c.today(7, 20);
  c.sell(c.product1, 2, 5);
  test::CashRun receipt;
  c.cash(receipt, kSales, c.customer, kReceipt, "\"R7\" Enter Enter \"30\" Enter F7 Enter");
  ASSERT_EQ(receipt.next.names(), "KEDAMENU");
  c.document(c.balanceForward, 10, 2, 2);
  c.post();
  c.printLog();
  // A next period opened on 1 August; on 2 August an invoice of August and a
  // late one of July.
  c.today(7, 28);
  ASSERT_EQ(c.moveForward("F1 Enter F8 Enter"), "KEDAMENU");
  EXPECT_EQ(textAt(readRecord(c.lib, "SYSTEM", 0).record(), sys::nextPeriodStart),
            DateCode(26, 8, 1));
  c.today(8, 2);
  c.document(c.balanceForward, 30, 6);
  c.document(c.customer, 25, 5, 1, std::array<int, 3>{2026, 7, 29});
  c.sell(c.product1, 1, 5);
  c.post();
  c.printLog();
  // END PER: the last month of the year, the budgets kept.
  const std::string ended = c.moveForward("F8 F10 F8 Enter");
  ASSERT_EQ(ended, "KEDAMENU") << c.screen();
  expectFigures(c, {DateCode(26, 8, 1), DateCode(26, 8, 1), DateCode(26, 8, 2)}, true);
  test::expectGolden("rebuild", "year_end_august", lists(c));

  // August: one more invoice, and the Books move into September.
  c.today(8, 20);
  c.document(c.balanceForward, 50, 10);
  c.post();
  c.printLog();
  ASSERT_EQ(c.moveForward("F2 F8 Enter"), "KEDAMENU");
  expectFigures(c, {DateCode(26, 9, 1), DateCode(26, 8, 1), DateCode(26, 9, 1)}, true);
  test::expectGolden("rebuild", "period_end_september", lists(c));
}

// ---- A year of trading ---------------------------------------------------------------

// A stock transfer of the hammers (action 1 outward, 2 inward) and a
// stocktake of every product, started as the main program starts them.
void transfer(Company& c, int action, const std::string& keys) {
  test::StandIns next;
  next.add(c.sys, "KEDAMENU");
  next.add(c.sys, "KEDALOAD");
  c.ctx.currentBook = kInventory;
  c.ctx.currentSection = 1;
  c.ctx.currentPage = 0;
  c.ctx.currentLine = 0;
  c.ctx.actionCode = action;
  c.ctx.selectedAccount = c.product1;
  c.sys.run("KEDATRNF", keys);
  ASSERT_EQ(next.names(), "KEDAMENU") << c.screen();
}

void stocktake(Company& c, long hammers) {
  test::StandIns next;
  next.add(c.sys, "KEDAMENU");
  next.add(c.sys, "KEDALOAD");
  ReportCapture report;
  c.ctx.currentBook = kInventory;
  c.ctx.currentSection = kReportsSection;
  c.ctx.actionCode = 1;
  c.ctx.rangeFirst = 1;
  c.ctx.rangeLast = 32767;
  c.ctx.outputDevice = "Printer";
  c.lib.report.capture = &report;
  // The hammers counted at their average cost, the seed trays as proposed.
  c.sys.run("KEDASTKE", "F10 \"" + std::to_string(hammers) + "\" Enter F7 Enter F5");
  c.lib.report.capture = nullptr;
  ASSERT_EQ(next.names(), "KEDAMENU") << c.screen();
}

// The profit and loss statement and balance sheet, then the lists.
std::string reports(Company& c) {
  test::PlbsRun r;
  test::runPlbs(c.sys, r);
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  return test::goldenText(r.report.lines) + lists(c);
}

// Twelve months from June 2026, the year's first: in every month a sale and a
// receipt on the open-item customer, an invoice and a credit note on the
// balance-forward one, a purchase invoice and a payment, goods in and out and
// a stocktake; September opens October early and ends on 2 October; May ends
// the year and removes the old transactions. After each period end every
// figure is worked out again from the transactions.
TEST(PeriodEnd, AYearOfTradingEachFigureAsTheTransactionsSayAfterEveryPeriodEnd) {
  Company c;
  c.changeSystem([](std::string& s) { Company::setYearFirstMonth_(s, 6); });
  const std::string yearStart = DateCode(26, 6, 1);
  constexpr int kEarly = 3;  // September
  for (int i = 0; i < 12; ++i) {
    const int year = 26 + (5 + i) / 12, month = (5 + i) % 12 + 1;
    const int nextYear = 26 + (6 + i) / 12, nextMonth = (6 + i) % 12 + 1;
    SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(year));
    const std::string ref = std::to_string(i + 1);
    c.today(month, 20, year);
    c.sell(c.product1, 2, 5 + i);
    test::CashRun receipt;
    c.cash(receipt, kSales, c.customer, kReceipt,
           "\"R" + ref + "\" Enter Enter \"" + std::to_string(8 + i) + "\" Enter F7 Enter");
    ASSERT_EQ(receipt.next.names(), "KEDAMENU") << c.screen();
    c.document(c.balanceForward, 100 + 10 * i, 20);
    c.document(c.balanceForward, 10 + i, 2, 2);
    c.document(c.supplier, 40 + i, 8);
    test::CashRun payment;
    c.cash(payment, kPurchases, c.supplier, 2,
           "\"C" + ref + "\" Enter Enter \"" + std::to_string(30 + i) + "\" Enter F7 Enter");
    ASSERT_EQ(payment.next.names(), "KEDAMENU") << c.screen();
    transfer(c, 2, "\"GR" + ref + "\" Enter Enter \"10\" Enter \"3.6\" Enter");
    transfer(c, 1, "\"USE" + ref + "\" Enter Enter \"1\" Enter");
    // One hammer lost each month.
    stocktake(c, std::lround(amountAt(c.account(c.product1), product::quantityOnHand)) - 1);
    c.post();
    c.printLog();
    ASSERT_EQ(c.problems(), "");

    Expected e{DateCode(nextYear, nextMonth, 1), yearStart, DateCode(nextYear, nextMonth, 1)};
    std::string keys = "F2 F8 Enter";
    if (i == kEarly) {
      // The next period opened on the 28th; on the 2nd an invoice of the new
      // month and a late one of the old.
      c.today(month, 28, year);
      ASSERT_EQ(c.moveForward("F1 Enter F8 Enter"), "KEDAMENU") << c.screen();
      c.today(nextMonth, 2, nextYear);
      c.document(c.balanceForward, 30, 6);
      c.document(c.customer, 25, 5, 1, std::array<int, 3>{2000 + year, month, 29});
      c.sell(c.product1, 1, 5);
      transfer(c, 1, "\"USE\" Enter Enter \"1\" Enter");
      c.post();
      c.printLog();
      keys = "F8 Enter";
      e.ageingDay = DateCode(nextYear, nextMonth, 2);
    }
    if (i < 11) {
      ASSERT_EQ(c.moveForward(keys), "KEDAMENU") << c.screen();
      expectFigures(c, e, false);
      if (i == kEarly + 1) test::expectGolden("rebuild", "year_of_trading_october", reports(c));
      continue;
    }
    // The year end: the budgets kept, the old transactions removed.
    const Chains history = chainsOf(c);
    const double inUse = uint2At(c.ctx.systemRecord, sys::transactionsInUse);
    ReportCapture summary;
    c.lib.report.capture = &summary;
    const std::string ended = c.moveForward("F2 F8 F8 F1 F8 Enter");
    c.lib.report.capture = nullptr;
    ASSERT_EQ(ended, "KEDAMENU") << c.screen();
    EXPECT_LT(uint2At(c.ctx.systemRecord, sys::transactionsInUse), inUse);
    e.yearStart = e.period;
    expectFigures(c, e, true, &history);
    test::expectGolden("rebuild", "year_of_trading_end", reports(c));
  }
}

// ---- The refusals -------------------------------------------------------------------

struct Refusal {
  const char* name;
  std::function<void(Company&)> setUp;
  const char* keys;
  const char* message;  // on the screen after the keys
};

TEST(PeriodEnd, EachRefusalSaysWhyAndChangesNothing) {
  const std::vector<Refusal> cases = {
      {"postings pending", [](Company&) {}, "F2",
       "The Automatic Postings are waiting: make them first"},
      {"the log not printed", [](Company& c) { c.post(); }, "F2",
       "The Transaction Log has 8 transactions of this period to"},
      {"no profit brought forward at a year end",
       [](Company& c) {
         c.post();
         c.printLog();
         c.changeSystem([](std::string& s) { setSmall(s, sys::yearFirstMonth, 7); });
         c.changeBook(kLedger, [](std::string& b) { setUInt2(b, book::postingSlotAt(41), 0); });
       },
       "F2", "The year ends: the Profit Brought Forward account of the"},
      {"a new period before the current one",
       [](Company& c) {
         c.post();
         c.printLog();
       },
       "F1 \"310526\" Enter", "The New Period cannot start before the Current Period (01-Jun-26)"},
      {"a new period beyond a month from today",
       [](Company& c) {
         c.post();
         c.printLog();
       },
       "F1 \"160726\" Enter", "The New Period cannot start more than a month after Today's Date"},
      {"Esc at the last question",
       [](Company& c) {
         c.post();
         c.printLog();
       },
       "F2 F9", "End the Period of Jun 26 now ?"},
      {"Finish", [](Company&) {}, "F10", "MOVING INTO A NEW PERIOD"},
  };
  for (const Refusal& r : cases) {
    SCOPED_TRACE(r.name);
    Company c;
    c.sell(c.product1, 4, 5);
    c.document(c.balanceForward, 100, 20);
    r.setUp(c);
    const test::BooksSnapshot before = test::snapshotBooks(c.sys.dir.path());
    const std::string system = c.ctx.systemRecord;
    c.moveForward(r.keys);
    EXPECT_NE(c.screen().find(r.message), std::string::npos) << c.screen();
    // Esc at the last question asks no further; the others wait for a key.
    const test::BooksSnapshot after = test::snapshotBooks(c.sys.dir.path());
    EXPECT_TRUE(after == before) << test::describeDifference(before, after);
    EXPECT_EQ(c.ctx.systemRecord, system);
    EXPECT_EQ(c.problems(), "");
  }
}

// The budgets question of a year end: Yes keeps them, No sets them to zero;
// Restart there leaves everything as it was.
TEST(PeriodEnd, AYearEndKeepsOrZeroesTheBudgets) {
  struct Case {
    const char* keys;
    bool ended;
    double budget;
  };
  for (const Case& k : {Case{"F8 F10 F8 Enter", true, 1200}, Case{"F10 F10 F8 Enter", true, 0},
                        Case{"F9", false, 1200}}) {
    SCOPED_TRACE(k.keys);
    Company c;
    c.changeSystem([](std::string& s) { setSmall(s, sys::yearFirstMonth, 7); });
    c.change(c.inventorySales, [](std::string& a) {
      setAmount(a, ledger::budgetThisMonth, 100);
      setAmount(a, ledger::budgetThisYear, 1200);
    });
    c.moveForward(std::string("F2 ") + k.keys);
    const std::string a = c.account(c.inventorySales);
    EXPECT_EQ(amountAt(a, ledger::budgetThisYear), k.budget);
    EXPECT_EQ(amountAt(a, ledger::budgetThisMonth), k.budget / 12);
    EXPECT_EQ(textAt(c.ctx.systemRecord, sys::nextPeriodStart), kNoDate);
    EXPECT_EQ(currentPeriodStart(c.ctx), k.ended ? DateCode(26, 7, 1) : DateCode(26, 6, 1));
    EXPECT_EQ(c.problems(), "");
  }
}

// ---- The removal of old transactions ----------------------------------------------

// June ends the year: a sale, an invoice paid in full and one still owed on
// the open-item customer, a balance-forward invoice, a purchase invoice, the
// postings and the log; then the year end, with or without the removal.
void aYearOfJune(Company& c, const std::string& removal, ReportCapture* summary = nullptr) {
  c.changeSystem([](std::string& s) { setSmall(s, sys::yearFirstMonth, 7); });
  c.sell(c.product1, 4, 5);
  c.document(c.customer, 50, 10);
  test::CashRun receipt;
  c.cash(receipt, kSales, c.customer, kReceipt, "\"R1\" Enter Enter \"60\" Enter F7 Enter");
  c.document(c.customer, 30, 6);
  c.document(c.balanceForward, 100, 20);
  c.document(c.supplier, 40, 8);
  c.post();
  c.printLog();
  c.lib.report.capture = summary;
  c.moveForward("F2 F8 " + removal + " Enter");
  c.lib.report.capture = nullptr;
}

// An account as the reports see it: the chain links and the opening balances
// (what is not on the chain) left out.
std::string figuresOf(std::string rec) {
  const int b = decodeSmall(rec.substr(0, 1));
  for (Field f : {acct::firstTransaction, acct::lastTransaction}) setText(rec, f, "  ");
  if (b == kPurchases || b == kSales) setText(rec, trader::broughtForward, "     ");
  if (b == kLedger) setText(rec, ledger::yearOpeningBalance, "     ");
  return rec;
}

TEST(PeriodEnd, TheYearEndRemovesWhatNothingNeedsAndEveryBalanceStays) {
  Company kept, removed;
  aYearOfJune(kept, "F10 F8");
  ReportCapture summary;
  aYearOfJune(removed, "F8 F1 F8", &summary);
  ASSERT_EQ(kept.problems(), "");
  ASSERT_EQ(removed.problems(), "");

  // What may go, counted on the Books that kept everything: printed by the
  // log (or of a kind it does not print), dated before July, and on an
  // open-item account no item with something left.
  long removable = 0;
  const long last = kept.lib.store->lastRecord("ACCOUNT");
  for (long r = 1; r <= last; ++r) {
    const std::string a = kept.lib.store->read("ACCOUNT", r).data;
    if (a.empty() || a.substr(0, 5) == "EMPTY") continue;
    const int b = decodeSmall(a.substr(0, 1));
    if (b < kPurchases || b > kInventory || (r > 1 && a.size() < 126)) continue;
    const bool openItem = (b == kPurchases || b == kSales) && flagAt(a, trader::openItem);
    for (const std::string& t : chainOf(kept, static_cast<double>(r))) {
      if (textAt(t, trans::date) >= DateCode(26, 7, 1)) continue;
      if (trans::typeNumber(t) < 100 && b != kInventory) continue;
      const double left = amountAt(t, trans::amount) - amountAt(t, trans::openItem::paid);
      if (openItem && trans::kind(t) == trans::kOpenItem && std::fabs(left) >= 0.005) continue;
      ++removable;
    }
  }
  ASSERT_GT(removable, 5);
  const double inUseKept = uint2At(kept.ctx.systemRecord, sys::transactionsInUse);
  EXPECT_EQ(uint2At(removed.ctx.systemRecord, sys::transactionsInUse), inUseKept - removable);
  EXPECT_EQ(readRecord(removed.lib, "TRANS", 1).status(), StoreStatus::Empty);

  // Every figure stays, and the opening balances take what left the chains.
  for (long r = 1; r <= last; ++r) {
    const std::string a = removed.lib.store->read("ACCOUNT", r).data;
    if (a.empty() || a.substr(0, 5) == "EMPTY" || a.size() < 126) continue;
    const int b = decodeSmall(a.substr(0, 1));
    if (b < kPurchases || b > kInventory) continue;
    SCOPED_TRACE(textAt(a, acct::number));
    EXPECT_EQ(figuresOf(a), figuresOf(kept.lib.store->read("ACCOUNT", r).data));
    double chain = 0;
    for (const std::string& t : chainOf(removed, static_cast<double>(r)))
      chain += amountAt(t, trans::amount);
    if (b == kLedger) {
      EXPECT_NEAR(amountAt(a, ledger::yearOpeningBalance) + chain,
                  amountAt(a, ledger::actualThisYear), 0.005);
    }
    if (b == kPurchases || b == kSales) {
      double buckets = 0;
      for (int k = 0; k < 4; ++k) buckets += amountAt(a, trader::ageBucket(k));
      EXPECT_NEAR(amountAt(a, trader::broughtForward) + chain, buckets, 0.005);
    }
  }
  // What the open-item customer still owes stays on its chain, and only that.
  const std::vector<std::string> owed = chainOf(removed, removed.customer);
  EXPECT_FALSE(owed.empty());
  for (const std::string& t : owed)
    EXPECT_GE(std::fabs(amountAt(t, trans::amount) - amountAt(t, trans::openItem::paid)), 0.005);
  EXPECT_EQ(lists(removed), lists(kept));
  test::expectGolden("rebuild", "old_transactions_removed", test::goldenText(summary.lines));
}

}  // namespace
}  // namespace keda

// Test support for the statements: the trading company's Books with the
// period's business on its customers and its supplier - an old invoice part
// paid by a receipt with discount, new invoices and a credit note, a receipt
// left partly unallocated, journals, an invoice already in the next period -
// with balances, ageing and the control accounts agreeing; and KEDASTMT
// started on them as the main program starts it from a reports page.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "books/check.h"
#include "frame/chain.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "tests/support/books.h"
#include "tests/support/fills.h"
#include "tests/support/trading.h"

namespace keda::test {

inline std::string june(int day) { return DateCode(26, 6, day); }
inline std::string may(int day) { return DateCode(26, 5, day); }

// Sets what an account holds by age (as stored: Purchases credit negative),
// in the next period and brought forward. What it brought into the period is
// in its control account's opening, against the profit brought forward; the
// period's business on it waits in the posting totals - for the control
// account and, opposite, the bank - as the entry programs leave it before the
// automatic postings. So its transactions add up to what it holds, and the
// Books stay in balance.
inline void setFigures(TradingBooks& t, double recno, double broughtForward,
                       std::array<double, 4> buckets, double next = 0) {
  std::string a = t.account(recno);
  const int bookNo = smallAt(a, acct::book);
  const Field nextField = trader::nextPeriodBalance(bookNo);
  double thisPeriod = 0;
  for (int b = 0; b < 4; ++b) {
    thisPeriod += buckets[static_cast<size_t>(b)] - amountAt(a, trader::ageBucket(b));
    setAmount(a, trader::ageBucket(b), buckets[static_cast<size_t>(b)]);
  }
  const double opening = broughtForward - amountAt(a, trader::broughtForward);
  const double nextPeriod = next - amountAt(a, nextField);
  thisPeriod -= opening;
  setAmount(a, trader::broughtForward, broughtForward);
  setAmount(a, nextField, next);
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(recno), 3, a), StoreStatus::Okay);
  auto open = [&](double ledgerNo, double by) {
    std::string l = t.account(ledgerNo);
    for (Field f : {ledger::yearOpeningBalance, ledger::actualThisYear})
      setAmount(l, f, amountAt(l, f) + by);
    ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(ledgerNo), 3, l), StoreStatus::Okay);
  };
  open(bookNo == kSales ? t.debtors : t.creditors, opening);
  open(t.profitForward, -opening);
  for (int period : {0, 1}) {
    const double by = period == 0 ? thisPeriod : nextPeriod;
    addPosting(t.ctx, 0, period, bookNo - 1, by);
    addPosting(t.ctx, 0, period, kLedger - 1, -by);
    ASSERT_TRUE(writePostRecord(t.lib, period, bookNo - 1));
    ASSERT_TRUE(writePostRecord(t.lib, period, kLedger - 1));
  }
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
}

inline void setAddress(TradingBooks& t, double recno, const std::vector<std::string>& lines) {
  std::string a = t.account(recno);
  const Field f[] = {trader::address1, trader::address2, trader::address3, trader::address4};
  for (size_t i = 0; i < lines.size() && i < 4; ++i) setText(a, f[i], lines[i]);
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(recno), 3, a), StoreStatus::Okay);
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
}

// The period's business, working date 15 June 2026, next period from 1 July:
//   C001 open item, 2.5 % in 30 days: nothing brought forward (its items are
//        on the chain: invoice 0950 of May, 150.00); receipt R55 97.50 + 2.50
//        discount against 0950; invoices
//        1001 120.00 and credit 1002 24.00; receipt R56 30.00 left
//        unallocated ("PREV"); invoice 1003 dated in July (not printed).
//        Owes 66.00 current, 50.00 at 30 days, and 60.00 next period.
//   C002 balance forward, net 30 days: brought forward 200.00; journal J8
//        5.00; receipt R70 150.00; invoice 0998 80.00; credit 0999 10.00.
//        Owes 75.00 current, 30.00 / 20.00 at 30 / 60 days.
//   CASH the counter, nothing owed, no business.
//   S001 open item: nothing brought forward (invoice PI4300 of May, 300.00,
//        on the chain); payment
//        CHQ101 97.50 + 2.50 discount against it; invoice PI4410 240.00;
//        credit PC12 12.00. We owe 228.00 current, 200.00 at 30 days.
// `extraCounterSales` more invoices of 10.00, 11.00 ... on CASH (to fill pages).
struct PeriodBusiness {
  std::vector<long> customerChain;  // C001's transactions in number order
  long lastCustomerItem = 0;
};

inline PeriodBusiness addPeriodBusiness(TradingBooks& t, int extraCounterSales = 0) {
  PeriodBusiness x;
  System& sys = t.sys;
  t.changeSystem([](std::string& s) {
    setText(s, sys::nextPeriodStart, DateCode(26, 7, 1));
    setText(s, sys::letterhead1, "TRADING COMPANY LTD");
    setText(s, sys::letterhead2, "12 MARKET STREET");
    setText(s, sys::letterhead3, "NEWTOWN NT1 2AB");
    setText(s, sys::letterhead4, "GB 123 4567 89");
    setText(s, sys::tradingTerms, "N/A");
  });
  setAddress(t, t.customer, {"UNIT 4 HILL ESTATE", "HILLSIDE", "HILLSHIRE HS4 9ZZ"});
  setAddress(t, t.balanceForward, {"PARK LANE", "GREENVILLE", "GV1 1AA"});
  setAddress(t, t.supplier, {"FORGE ROAD", "IRONBRIDGE", "NORTHSHIRE", "NS7 7TT"});

  auto c = [&](long n) { x.customerChain.push_back(n); };
  c(addTransaction(sys, t.customer, 104, may(20), "0950", 150, fill::openItem(25, 3, 100)));
  c(addTransaction(sys, t.customer, 2, june(8), "R55", -97.50, fill::settlement(-2.50)));
  c(addTransaction(sys, t.customer, 4, june(9), "1001", 120, fill::openItem(20)));
  c(addTransaction(sys, t.customer, 4, june(10), "1002", -24, fill::openItem(-4)));
  c(addTransaction(sys, t.customer, 2, june(12), "R56", -30, fill::settlement(0)));
  c(addTransaction(sys, t.customer, 104, june(12), "R56", -30, fill::remainder()));
  c(addTransaction(sys, t.customer, 4, DateCode(26, 7, 2), "1003", 60, fill::openItem(10)));
  x.lastCustomerItem = x.customerChain.back();
  setFigures(t, t.customer, 0, {66, 50, 0, 0}, 60);

  addTransaction(sys, t.balanceForward, 3, june(4), "J8", 5, fill::settlement(0));
  addTransaction(sys, t.balanceForward, 2, june(11), "R70", -150, fill::settlement(0));
  addTransaction(sys, t.balanceForward, 4, june(12), "0998", 80, fill::openItem(13.33));
  addTransaction(sys, t.balanceForward, 4, june(13), "0999", -10, fill::openItem(-1.67));
  setFigures(t, t.balanceForward, 200, {75, 30, 20, 0});

  double counter = 0;
  for (int i = 0; i < extraCounterSales; ++i) {
    const double v = 10 + i;
    addTransaction(sys, t.cashCounter, 4, june(1 + i % 14), std::to_string(2000 + i), v,
                   fill::openItem(v / 6));
    counter += v;
  }
  if (extraCounterSales > 0) setFigures(t, t.cashCounter, 0, {counter, 0, 0, 0});

  addTransaction(sys, t.supplier, 104, may(18), "PI4300", -300, fill::openItem(-50, 3, -100));
  addTransaction(sys, t.supplier, 2, june(3), "CHQ101", 97.50, fill::settlement(2.50));
  addTransaction(sys, t.supplier, 4, june(5), "PI4410", -240, fill::openItem(-40));
  addTransaction(sys, t.supplier, 4, june(6), "PC12", 12, fill::openItem(2));
  setFigures(t, t.supplier, 0, {-228, -200, 0, 0});
  return x;
}

// A run of KEDASTMT; the programs it goes on to are stand-ins.
struct StatementRun {
  StandIns next;
  ReportCapture report;
  int status = 0;
  std::string text() const { return report.text(); }
};

// The keys of a run: F8 All (or the choice given), then the message lines.
inline std::string choose(const std::string& key, const std::string& messages = "Enter") {
  return key + " " + messages;
}

// Starts KEDASTMT on the Book, whole, with the keys given and the output to
// the test's capture (or, with capture false, to the device itself).
// At each "snap" of the keys, onSnap is called with the screen as it stands.
inline void runStatements(TradingBooks& t, StatementRun& r, int bookNo, const std::string& keys,
                          const std::string& device = "Printer", bool capture = true,
                          const std::function<void()>& onSnap = {}) {
  r.next.add(t.sys, "KEDAMENU");
  r.next.add(t.sys, "KEDALOAD");
  t.ctx.currentBook = bookNo;
  t.ctx.currentSection = 18;
  t.ctx.actionCode = 2;
  t.ctx.rangeFirst = 1;
  t.ctx.rangeLast = 32767;
  t.ctx.outputDevice = device;
  t.ctx.printFailed = kFalse;
  t.lib.report.capture = capture ? &r.report : nullptr;
  t.sys.h.setKeys(keys);
  t.sys.h.keys->onSnap = onSnap;
  try {
    r.status = runPrograms(t.lib, "KEDASTMT");
  } catch (const KeysExhausted&) {
    t.lib.store->rollback();
    r.status = -1;
  }
  t.lib.report.capture = nullptr;
}

inline void expectConsistent(TradingBooks& t) {
  std::ostringstream out;
  EXPECT_EQ(checkBooks(t.lib, out), 0) << out.str();
}

// The account's chain as stored, from its first transaction.
inline std::vector<long> chainOf(TradingBooks& t, double recno) {
  std::vector<long> out;
  const std::string a = t.account(recno);
  long n = static_cast<long>(uint2At(a, acct::firstTransaction));
  while (n != 0 && out.size() < 1000) {
    out.push_back(n);
    n = static_cast<long>(uint2At(readRecord(t.lib, "TRANS", n).record(), trans::next));
  }
  return out;
}

}  // namespace keda::test

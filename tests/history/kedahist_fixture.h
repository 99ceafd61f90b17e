// Test support for the transaction histories: the trading company's Books
// with a month of entries in every Book, each entry stored as a transaction
// on its account's chain and in the account's balance, in double entry (every
// amount on a customer or supplier also on its control account, every Ledger
// entry balanced), so that each history ends at the balance its account
// holds; and KEDAHIST started on them as the main program starts it from a
// reports page.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "books/check.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "tests/support/books.h"
#include "tests/support/trading.h"
#include "tests/translog/kedatlog_fixture.h"

namespace keda::test {

inline void changeAccount(TradingBooks& t, double recno,
                          const std::function<void(std::string&)>& change) {
  std::string a = t.account(recno);
  change(a);
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(recno), 3, a), StoreStatus::Okay);
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
}

// The field of the account's balance that its history ends at.
inline Field balanceField(int book) {
  switch (book) {
    case kPurchases:
    case kSales: return trader::balanceCurrent;
    case kLedger: return ledger::actualThisYear;
    case kJobCards: return Field{49, 5};
    default: return product::valueOnHand;
  }
}

inline void addToField(TradingBooks& t, double recno, Field f, double amount) {
  changeAccount(t, recno, [&](std::string& a) { setAmount(a, f, amountAt(a, f) + amount); });
}

// The customer's current balance 2.50 above what its transactions reach: the
// account does not add up, and its history says so. Its control account
// follows, as the postings still to run would move it, so that nothing else
// is out of step.
inline void makeDisagree(TradingBooks& t, double customer) {
  addToField(t, customer, trader::balanceCurrent, 2.5);
  addPosting(t.ctx, 0, 0, kSales - 1, 2.5);
  addPosting(t.ctx, 0, 0, kLedger - 1, -2.5);
  ASSERT_TRUE(writePostRecord(t.lib, 0, kSales - 1));
  ASSERT_TRUE(writePostRecord(t.lib, 0, kLedger - 1));
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
}

// What keda check says of the Books.
inline std::string checkSays(TradingBooks& t) {
  std::ostringstream out;
  checkBooks(t.lib, out);
  return out.str();
}

// A transaction on the account, with its amount (and a receipt's or
// payment's discount) added to the account's balance. Answers its number.
inline long entry(TradingBooks& t, double recno, int kind, const std::string& date,
                  const std::string& reference, double amount,
                  std::function<void(std::string&)> fill = {}, double discount = 0) {
  const long n = addTransaction(t.sys, recno, kind, date, reference, amount, std::move(fill));
  const int book = smallAt(t.account(recno), acct::book);
  if (book != kInventory) addToField(t, recno, balanceField(book), amount + discount);
  return n;
}

// The same amount on a customer or supplier and, as the automatic postings
// leave it, on its control account.
inline void traderEntry(TradingBooks& t, double recno, int kind, const std::string& date,
                        const std::string& reference, double amount,
                        std::function<void(std::string&)> fields, double discount = 0) {
  entry(t, recno, kind, date, reference, amount, std::move(fields), discount);
  const double control = smallAt(t.account(recno), acct::book) == kSales ? t.debtors : t.creditors;
  entry(t, control, 3, date, reference, amount + discount, fill::cash("AUTOMATIC POSTING  ", true));
}

inline void ledgerEntry(TradingBooks& t, double recno, const std::string& date,
                        const std::string& reference, double amount, const std::string& text,
                        int kind = 3) {
  entry(t, recno, kind, date, reference, amount, fill::cash(text));
}

struct HistoryBooks {
  double job1 = 0, job2 = 0;
  long c001First = 0;  // C001's first transaction
};

// The trading company of the UK, working on 15 June 2026 with a next period
// from 1 July 2026, and:
//  Sales      C001 (brought forward 100.00): a receipt with discount, an
//             invoice and a credit note; an invoice of the next period, a
//             receipt's remainder and a voided invoice, none of them listed;
//             it ends at 146.00, of which 50.00 is 30 days old.
//             C002: a journal (5.00). CASH: nothing.
//  Purchases  S001 (brought forward -80.00, address line 4 "LEEDS LS1 4AB"):
//             a payment with discount, a journal, an invoice and a credit
//             note; it ends at -228.00.
//  Ledger     the other side of each of them, the control accounts by
//             automatic postings; the year opened with the Books above.
//  Inventory  P001: goods in by a transfer and from a purchase invoice,
//             goods out by a transfer and on a sales invoice.
//  Job Cards  J001 (opening 50.00): a purchase, goods from stock, an invoice
//             and labour of two codes; it ends at -27.00. J002: nothing.
inline HistoryBooks makeHistoryBooks(TradingBooks& t) {
  HistoryBooks h;
  t.changeSystem([](std::string& s) { setText(s, sys::nextPeriodStart, DateCode(26, 7, 1)); });
  t.ctx.jobCardsEnabled = kTrue;

  // The year's opening: C001 owes 100.00, S001 is owed 80.00.
  auto opening = [&](double recno, Field f, double v) {
    changeAccount(t, recno, [&](std::string& a) {
      setAmount(a, f, v);
      if (smallAt(a, acct::book) == kLedger)
        setAmount(a, ledger::actualThisYear, v);
      else
        setAmount(a, trader::balanceCurrent, v);
    });
  };
  opening(t.customer, trader::broughtForward, 100);
  opening(t.supplier, trader::broughtForward, -80);
  opening(t.debtors, ledger::yearOpeningBalance, 100);
  opening(t.creditors, ledger::yearOpeningBalance, -80);
  opening(t.profitForward, ledger::yearOpeningBalance, -80);
  changeAccount(t, t.supplier,
                [](std::string& a) { setText(a, trader::address4, "LEEDS LS1 4AB"); });

  // Sales.
  h.c001First =
      addTransaction(t.sys, t.customer, 2, kJune(2), "R55", -48.75, fill::settlement(-1.25));
  addToField(t, t.customer, trader::balanceCurrent, -50);
  entry(t, t.debtors, 3, kJune(2), "R55", -50, fill::cash("AUTOMATIC POSTING  ", true));
  ledgerEntry(t, t.bank, kJune(2), "R55", 48.75, "RECEIPT C001", 1);
  ledgerEntry(t, t.discountsGiven, kJune(2), "R55", 1.25, "DISCOUNT C001");
  traderEntry(t, t.customer, 4, kJune(9), "1001", 120, fill::openItem(20));
  ledgerEntry(t, t.inventorySales, kJune(9), "1001", -100, "HAMMERS");
  ledgerEntry(t, t.tax, kJune(9), "1001", -20, "VAT ON 1001");
  traderEntry(t, t.customer, 4, kJune(10), "1002", -24, fill::openItem(-4));
  ledgerEntry(t, t.inventorySales, kJune(10), "1002", 20, "HAMMERS BACK");
  ledgerEntry(t, t.tax, kJune(10), "1002", 4, "VAT ON 1002");
  // An invoice of the next period, in the next period's balances.
  auto nextPeriod = [&](double recno, Field balance, double amount,
                        std::function<void(std::string&)> fields) {
    addTransaction(t.sys, recno, smallAt(t.account(recno), acct::book) == kLedger ? 3 : 4,
                   DateCode(26, 7, 2), "1003", amount, std::move(fields));
    addToField(t, recno, balance, amount);
  };
  nextPeriod(t.customer, trader::salesNextPeriod, 60, fill::openItem(10));
  nextPeriod(t.debtors, ledger::actualNextMonth, 60, fill::cash("AUTOMATIC POSTING  ", true));
  nextPeriod(t.inventorySales, ledger::actualNextMonth, -60, fill::cash("HAMMERS"));
  addTransaction(t.sys, t.customer, trans::kRemainderType, kJune(11), "R56", -5, fill::remainder());
  addTransaction(t.sys, t.customer, 4, kJune(11), "1004", 999, fill::voided(fill::openItem(0)));
  changeAccount(t, t.customer, [](std::string& a) {
    setAmount(a, trader::balanceCurrent, 96);
    setAmount(a, trader::balance30, 50);
  });
  traderEntry(t, t.balanceForward, 3, kJune(12), "J8", 5, fill::settlement(0));
  ledgerEntry(t, t.carriageCharged, kJune(12), "J8", -5, "CARRIAGE C002");

  // Purchases.
  traderEntry(t, t.supplier, 2, kJune(3), "CHQ101", 97.50, fill::settlement(2.50), 2.50);
  ledgerEntry(t, t.bank, kJune(3), "CHQ101", -97.50, "PAYMENT S001", 1);
  ledgerEntry(t, t.discountReceived, kJune(3), "CHQ101", -2.50, "DISCOUNT S001");
  traderEntry(t, t.supplier, 3, kJune(4), "J7", -20, fill::settlement(0));
  ledgerEntry(t, t.carriageInwards, kJune(4), "J7", 20, "CARRIAGE S001");
  traderEntry(t, t.supplier, 4, kJune(5), "PI4410", -240, fill::openItem(-40));
  ledgerEntry(t, t.inventoryPurchases, kJune(5), "PI4410", 200, "TOOLS");
  ledgerEntry(t, t.tax, kJune(5), "PI4410", 40, "VAT ON PI4410");
  traderEntry(t, t.supplier, 4, kJune(6), "PC12", 12, fill::openItem(2));
  ledgerEntry(t, t.inventoryPurchases, kJune(6), "PC12", -10, "TOOLS BACK");
  ledgerEntry(t, t.tax, kJune(6), "PC12", -2, "VAT ON PC12");

  // Inventory: a transfer in and out, a purchase, a sale and a sale's credit
  // note (goods taken back), signed as the programs store them: into stock
  // negative, out of stock positive.
  auto goodsIn = [](double quantity, const std::string& text) {
    return [=](std::string& r) {
      setAmount(r, trans::goodsIn::quantity, quantity);
      setText(r, trans::goodsIn::text, text);
    };
  };
  auto goodsOut = [](double quantity, double cost) {
    return [=](std::string& r) {
      setAmount(r, trans::goodsOut::quantity, quantity);
      setAmount(r, trans::goodsOut::cost, cost);
      setAmount(r, trans::goodsOut::tax, 0);
      setSmall(r, trans::goodsOut::salesCategory, 0);
      setUInt2(r, trans::goodsOut::customer, 0);
      setText(r, trans::goodsOut::mark127, "\x7f");
      setText(r, trans::goodsOut::endMark, "\x1b");
    };
  };
  addTransaction(t.sys, t.product1, 10, kJune(8), "T1", -30, goodsIn(-10, "INWARD TRANSFER"));
  addTransaction(t.sys, t.product1, 11, kJune(9), "T2", 12, goodsOut(4, 12));
  addTransaction(t.sys, t.product1, 10, kJune(10), "PI4411", -15, goodsIn(-5, "NORTHERN TOOLS "));
  addTransaction(t.sys, t.product1, 11, kJune(11), "1005", 10, goodsOut(2, 6));
  addTransaction(t.sys, t.product1, 11, kJune(12), "C77", -5, goodsOut(-1, -3));

  // Job Cards: the charge is the transaction's amount, the cost 19-23.
  NewAccount job;
  job.book = kJobCards;
  job.number = "J001";
  job.title = "KITCHEN REFIT";
  h.job1 = addAccount(t.sys, job);
  job.number = "J002";
  job.title = "GARDEN WALL";
  job.line = 1;
  h.job2 = addAccount(t.sys, job);
  changeAccount(t, h.job1, [](std::string& a) {
    setAmount(a, Field{59, 5}, 50);
    setAmount(a, Field{49, 5}, 50);
  });
  changeAccount(t, h.job2, [](std::string& a) {
    setAmount(a, Field{59, 5}, 0);
    setAmount(a, Field{49, 5}, 0);
  });
  entry(t, h.job1, 5, kJune(12), "JP1", 45, fill::jobCost(30, 2.5, "NAILS"));
  entry(t, h.job1, 6, kJune(12), "JS1", 18, fill::jobCost(12, 4, "HINGES"));
  entry(t, h.job1, 21, kJune(13), "JL1", 70, fill::jobCost(50, 3.5, "FITTING"));
  entry(t, h.job1, 22, kJune(13), "JL2", 40, fill::jobCost(25, 2, "TILING"));
  entry(t, h.job1, 7, kJune(14), "JI1", -250, fill::jobCost(-250, 1, "INVOICE"));
  return h;
}

// A display that remembers the two message rows of every picture shown.
struct MessageRows : Display {
  std::vector<std::string> rows;
  void show(const Screen& screen) override {
    rows.push_back(screen.rowText(1));
    rows.push_back(screen.rowText(2));
  }
  void beep() override {}
  bool showed(const std::string& text) const {
    for (const std::string& r : rows)
      if (r.find(text) != std::string::npos) return true;
    return false;
  }
};

// A run of KEDAHIST; the programs it goes on to are stand-ins.
struct HistoryRun {
  StandIns next;
  ReportCapture report;
  MessageRows display;
  int status = 0;
};

// Starts KEDAHIST on the Book as its reports page does, for the portion
// first..last of the page-line file (the whole Book by default).
inline void runKedahist(TradingBooks& t, HistoryRun& r, int book, const std::string& device,
                        const std::string& keys = "", int first = 1, int last = 32767) {
  r.next.add(t.sys, "KEDAMENU");
  r.next.add(t.sys, "KEDALOAD");
  t.ctx.currentBook = book;
  t.ctx.currentSection = 18;
  t.ctx.actionCode = 1;
  t.ctx.rangeFirst = first;
  t.ctx.rangeLast = last;
  t.ctx.outputDevice = device;
  t.ctx.printFailed = kFalse;
  t.lib.display = &r.display;
  t.lib.report.capture = &r.report;
  r.status = t.sys.run("KEDAHIST", keys);
  t.lib.display = nullptr;
  t.lib.report.capture = nullptr;
}

}  // namespace keda::test

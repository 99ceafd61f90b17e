// Test support for the transaction log: the trading company's Books with
// transactions of every kind the log prints (and some it passes over), and
// KEDATLOG started on them as the main program starts it from a reports page.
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
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "tests/support/books.h"
#include "tests/support/fills.h"
#include "tests/support/trading.h"

namespace keda::test {

// The transactions of the log's fixture, by number once stored.
struct LogTransactions {
  std::vector<long> logged;      // taken in: printed, or ("QQQQQQQ") only marked
  std::vector<long> passedOver;  // already logged, a receipt's remainder, the Inventory's
  double jobCard = 0;            // the job card's account
};

inline const std::string kJune(int day) { return DateCode(26, 6, day); }

// Adds, dated in June 2026 unless said otherwise, on the trading company (each
// entry on a customer, supplier or Ledger account in its balance, the other
// side waiting in the posting totals):
//   Purchases  S001: a payment with discount, a journal, an invoice and a
//              credit note, and an unallocated remainder (type 104, "PREV");
//   Sales      C001: a receipt with discount, an invoice and a credit note,
//              an invoice dated in the next period (from 1 July 2026), one
//              "QQQQQQQ"; C002: an invoice already logged (type 104) and a
//              journal; `extraInvoices` more invoices on CASH (to fill pages);
//   Ledger     cash entries on the bank, a journal and an automatic posting;
//   Job Cards  a job card J001 with a purchase, goods from stock, an invoice
//              and labour of two codes (21 and 22);
//   Inventory  goods into stock (never logged).
// Labour is counted in HOURs. The next period starts on 1 July 2026; the log's next page is 37; the
// log is due.
inline LogTransactions addLogTransactions(TradingBooks& t, int extraInvoices = 0) {
  System& sys = t.sys;
  LogTransactions x;
  auto logged = [&](long n) { x.logged.push_back(n); };
  auto passed = [&](long n) { x.passedOver.push_back(n); };
  t.changeSystem([](std::string& s) {
    setText(s, sys::nextPeriodStart, DateCode(26, 7, 1));
    setInt2(s, sys::nextLogPage, 37);
    setSmall(s, sys::transactionLogDue, 1);  // as the entry programs leave it
  });
  t.ctx.labourUnitWord = "HOUR";
  NewAccount job;
  job.book = kJobCards;
  job.number = "J001";
  job.title = "KITCHEN REFIT";
  x.jobCard = addAccount(sys, job);

  logged(addEntry(sys, t.supplier, 2, kJune(3), "CHQ101", 97.50, fill::settlement(2.50), 2.50));
  logged(addEntry(sys, t.supplier, 3, kJune(4), "J7", -20, fill::settlement()));
  logged(addEntry(sys, t.supplier, 4, kJune(5), "PI4410", -240, fill::openItem(-40)));
  logged(addEntry(sys, t.supplier, 4, kJune(6), "PC12", 12, fill::openItem(2)));
  passed(addTransaction(sys, t.supplier, trans::kRemainderType, kJune(7), "CHQ102", 5,
                        fill::remainder()));

  logged(addEntry(sys, t.customer, 2, kJune(8), "R55", -48.75, fill::settlement(1.25), 1.25));
  logged(addEntry(sys, t.customer, 4, kJune(9), "1001", 120, fill::openItem(20)));
  logged(addEntry(sys, t.customer, 4, kJune(10), "1002", -24, fill::openItem(-4)));
  logged(addEntry(sys, t.customer, 4, DateCode(26, 7, 2), "1003", 60, fill::openItem(10)));
  logged(
      addTransaction(sys, t.customer, 4, kJune(11), "1004", 999, fill::voided(fill::openItem(0))));
  passed(addEntry(sys, t.balanceForward, 104, kJune(2), "0998", 36, fill::openItem(6)));
  logged(addEntry(sys, t.balanceForward, 3, kJune(12), "J8", 5, fill::settlement()));
  for (int i = 0; i < extraInvoices; ++i)
    logged(addEntry(sys, t.cashCounter, 4, kJune(12 + i % 10), std::to_string(2000 + i), 10 + i,
                    fill::openItem((10 + i) / 6.0)));

  logged(addEntry(sys, t.bank, 1, kJune(13), "R55", 48.75, fill::cash("RECEIPT C001")));
  logged(addEntry(sys, t.bank, 1, kJune(14), "CHQ101", -97.50, fill::cash("PAYMENT S001")));
  logged(addEntry(sys, t.carriageCharged, 3, kJune(14), "J9", -15, fill::cash("CARRIAGE")));
  logged(addEntry(sys, t.bank, 3, DateCode(26, 7, 3), "AP1", 33.30,
                  fill::cash("AUTOMATIC POSTING  ", true)));

  logged(addTransaction(sys, x.jobCard, 5, kJune(15), "JP1", 45, fill::jobCost(30, 2.5, "NAILS")));
  logged(addTransaction(sys, x.jobCard, 6, kJune(15), "JS1", 18, fill::jobCost(12, 4, "HINGES")));
  logged(
      addTransaction(sys, x.jobCard, 7, kJune(15), "JI1", -250, fill::jobCost(-250, 1, "INVOICE")));
  logged(
      addTransaction(sys, x.jobCard, 21, kJune(15), "JL1", 70, fill::jobCost(50, 3.5, "FITTING")));
  logged(addTransaction(sys, x.jobCard, 22, kJune(15), "JL2", 40, fill::jobCost(25, 2, "TILING")));

  passed(addTransaction(sys, t.product1, 10, kJune(15), "T1", 2, [](std::string& r) {
    setText(r, Field{19, 20}, "");
  }));
  return x;
}

// A run of KEDATLOG; the programs it goes on to are stand-ins.
struct LogRun {
  StandIns next;
  ReportCapture report;
  RecordingDisplay display;
  int status = 0;
};

// Starts KEDATLOG with the action and device given, as the main program
// starts it from a reports page; with capture = false the report goes to the
// device itself instead of the test's capture.
inline void runKedatlog(TradingBooks& t, LogRun& r, int actionCode, const std::string& device,
                        const std::string& keys = "", bool capture = true) {
  r.next.add(t.sys, "KEDAMENU");
  r.next.add(t.sys, "KEDAJOBS");
  r.next.add(t.sys, "KEDALOAD");
  t.ctx.currentBook = kSales;
  t.ctx.currentSection = 18;
  t.ctx.actionCode = actionCode;
  t.ctx.outputDevice = device;
  t.ctx.printFailed = kFalse;
  t.lib.display = &r.display;
  t.lib.report.capture = capture ? &r.report : nullptr;
  r.status = t.sys.run("KEDATLOG", keys);
  t.lib.display = nullptr;
  t.lib.report.capture = nullptr;
}

inline int storedType(TradingBooks& t, long n) {
  return trans::typeNumber(readRecord(t.lib, "TRANS", n).record());
}

inline int mapType(TradingBooks& t, long n) {
  const std::string map = readRecord(t.lib, "TMAP", tmap::recordOf(n)).record();
  return trans::typeNumberOf(map[static_cast<size_t>(tmap::charOf(n) - 1)]);
}

inline void expectConsistent(TradingBooks& t) {
  std::ostringstream out;
  EXPECT_EQ(checkBooks(t.lib, out), 0) << out.str();
}

}  // namespace keda::test

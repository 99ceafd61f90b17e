// Test support for the cash journal: the trading company's Books with
// invoices and credit notes stored as invoicing stores them, and a run of
// KEDACSHJ started on an account as the main program starts it, worked by a
// key script.
#pragma once

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/post.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "tests/support/trading.h"

namespace keda::test {

struct CashRun {
  StandIns next;
  RecordingDisplay display;
  ReportCapture printout;
  int status = 0;
};

struct CashBooks : TradingBooks {
  explicit CashBooks(const std::string& country = "UK") : TradingBooks(country) {}

  // An invoice (actionCode 1) or credit note (2) on a customer or supplier:
  // one Ledger line of `net` with `tax` on it, stored by invoice processing,
  // dated the working date or `on`. Answers the open item's transaction number.
  long document(double account, double net, double taxAmount, int actionCode = 1,
                std::optional<std::array<int, 3>> on = std::nullopt) {
    DocumentBuilder d(lib, account, actionCode);
    if (on) d.date((*on)[0], (*on)[1], (*on)[2]);
    LineOptions o;
    o.taxCode = 3;
    o.tax = taxAmount;
    d.ledger(account == supplier ? carriageInwards : carriageCharged, net, o).handOver();
    lastTotal = d.total();
    StandIns stand;
    stand.add(sys, "KEDAMENU");
    stand.add(sys, "KEDALOAD");
    sys.run("KEDAINV2", "");
    return static_cast<long>(uint2At(this->account(account), acct::lastTransaction));
  }

  double lastTotal = 0;  // the last document's total, as its form showed it

  // Starts KEDACSHJ on the account of `book` with the action and keys; the
  // cheque printout, when there is one, is captured.
  void cash(CashRun& r, int book, double account, int action, const std::string& keys) {
    r.next.add(sys, "KEDAMENU");
    r.next.add(sys, "KEDALOAD");
    ctx.currentBook = book;
    ctx.currentSection = 1;
    ctx.actionCode = action;
    ctx.selectedAccount = account;
    lib.display = &r.display;
    lib.report.capture = &r.printout;
    r.status = sys.run("KEDACSHJ", keys);
    lib.display = nullptr;
    lib.report.capture = nullptr;
  }

  std::string transaction(long t) { return readRecord(lib, "TRANS", t).record(); }
  std::string lastTransaction(double recno) {
    return transaction(static_cast<long>(uint2At(account(recno), acct::lastTransaction)));
  }
  double pending(int kind, int period, int column) {
    return amountAt(readRecord(lib, "POST", post::recordOf(period, column)).record(),
                    post::kindAmount(kind));
  }
  std::string storedSystem() { return readRecord(lib, "SYSTEM", 0).record(); }

  // keda check's verdict; empty when the Books are consistent.
  std::string problems() {
    std::ostringstream out;
    return checkBooks(lib, out) == 0 ? "" : out.str();
  }
};

// The balance-forward customer owes 20 from March, 50 from May and 100 now.
struct AgedCustomer : CashBooks {
  AgedCustomer() {
    dated(2026, 3, 10, 20);
    dated(2026, 5, 10, 50);
    dated(2026, 6, 10, 100);
  }
  // An invoice (actionCode 1) or credit note (2) of `net` and no tax.
  void dated(int y, int m, int d, double net, int actionCode = 1) {
    DocumentBuilder doc(lib, balanceForward, actionCode);
    LineOptions o;
    o.taxCode = 1;
    o.tax = 0;
    doc.date(y, m, d).ledger(carriageCharged, net, o).handOver();
    StandIns stand;
    stand.add(sys, "KEDAMENU");
    sys.run("KEDAINV2", "");
  }
  // The account's age buckets: 0 current, 1..3 the three ages.
  double bucket(int b) { return amountAt(account(balanceForward), trader::ageBucket(b)); }
};

// The amount still owed on an open item.
inline double outstandingOf(const std::string& rec) {
  return amountAt(rec, trans::amount) - amountAt(rec, trans::openItem::paid);
}

}  // namespace keda::test

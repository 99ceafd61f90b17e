// Test support for the cash journal: the trading company's Books with
// invoices and credit notes stored as invoicing stores them, and a run of
// KEDACSHJ started on an account as the main program starts it, worked by a
// key script.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "companions/check.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/post.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "frame/text.h"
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
  // one Ledger line of `net` with `tax` on it, stored by invoice processing.
  // Answers the open item's transaction number.
  long document(double account, double net, double taxAmount, int actionCode = 1) {
    DocumentBuilder d(lib, account, actionCode);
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

  std::string transaction(long t) { return readRecord(lib, "TRANS", t); }
  std::string lastTransaction(double recno) {
    return transaction(static_cast<long>(uint2At(account(recno), acct::lastTransaction)));
  }
  double pending(int kind, int period, int column) {
    return amountAt(readRecord(lib, "POST", post::recordOf(period, column)),
                    post::kindAmount(kind));
  }
  std::string storedSystem() { return readRecord(lib, "SYSTEM", 0); }

  // keda check's verdict; empty when the Books are consistent.
  std::string problems() {
    std::ostringstream out;
    return checkBooks(lib, out) == 0 ? "" : out.str();
  }
};

// The amount still owed on an open item.
inline double outstandingOf(const std::string& rec) {
  return amountAt(rec, trans::amount) - amountAt(rec, trans::openItem::paid);
}

}  // namespace keda::test

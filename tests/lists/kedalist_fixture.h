// Test support for the lists: the trading company's Books with addresses,
// documents stored through invoice processing (a product sale among them),
// balances of several ages, products with lead times and sales, and the
// automatic postings made - and KEDALIST started on them as the main program
// starts it from a reports page.
#pragma once

#include <functional>
#include <string>

#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "tests/cashjournal/cash_books.h"

namespace keda::test {

struct ListBooks : CashBooks {
  explicit ListBooks(const std::string& country = "UK") : CashBooks(country) {}

  // Rewrites an account through `change` and commits.
  void change(double recno, const std::function<void(std::string&)>& how) {
    std::string a = account(recno);
    how(a);
    EXPECT_EQ(writeRecord(lib, "ACCOUNT", static_cast<long>(recno), 1, a), StoreStatus::Okay);
    EXPECT_EQ(lib.store->commit(), StoreStatus::Okay);
  }

  // A sale of `quantity` of a product to the customer, stored by invoice
  // processing.
  void sell(double product, double quantity, double unitPrice, int actionCode = 1) {
    DocumentBuilder d(lib, customer, actionCode);
    d.product(product, quantity, unitPrice).handOver();
    StandIns stand;
    stand.add(sys, "KEDAMENU");
    stand.add(sys, "KEDALOAD");
    sys.run("KEDAINV2", "");
  }

  // The automatic postings, as the main program runs them before a Ledger
  // report.
  void post() {
    StandIns stand;
    stand.add(sys, "KEDAMENU");
    stand.add(sys, "KEDALOAD");
    ctx.nextProgram = "KEDAMENU";
    sys.run("KEDAPOST", "");
  }
};

inline void setAddress(std::string& a, const std::string& l1, const std::string& l2,
                       const std::string& l3, const std::string& l4) {
  setText(a, trader::address1, l1);
  setText(a, trader::address2, l2);
  setText(a, trader::address3, l3);
  setText(a, trader::address4, l4);
}

// The Books of the golden lists:
//  Sales      C001 HILLSIDE BUILDERS, credit limit 1,500.00: an invoice of
//             100.00 + 17.50 tax, a credit note of 10.00, and 4 claw hammers
//             at 5.00; C002 PARK LANE GARDENS: an invoice of 50.00, 20.00 of
//             it moved into the 60-day bucket; C003 QUIET CORNER, no balance;
//             CASH, no address
//  Purchases  S001 NORTHERN TOOLS LTD: an invoice of 200.00 + 35.00 tax;
//             S002 EASTERN SEEDS, no balance
//  Inventory  P001 (16 left) with a lead time of 7 days and 60 sold over three
//             months; P002 none on hand, 14 days, last bought 24 on 2 May 2026
//  Ledger     the postings made.
inline void addListDocuments(ListBooks& b) {
  NewAccount c3;
  c3.book = kSales;
  c3.line = 2;
  c3.number = "C003";
  c3.title = "QUIET CORNER";
  c3.fill = [](std::string& a) {
    for (int pos = 49; pos <= 74; pos += 5) setAmount(a, Field{pos, 5}, 0);
    setAmount(a, trader::salesNextPeriod, 0);
    setAmount(a, trader::creditLimit, 0);
    setAddress(a, "1 QUIET LANE", "", "LOWER VILLAGE", "LV9 9ZZ");
  };
  addAccount(b.sys, c3);
  NewAccount s2;
  s2.book = kPurchases;
  s2.line = 1;
  s2.number = "S002";
  s2.title = "EASTERN SEEDS";
  s2.fill = [](std::string& a) {
    for (int pos = 49; pos <= 74; pos += 5) setAmount(a, Field{pos, 5}, 0);
    setAmount(a, trader::purchasesNextPeriod, 0);
    setAmount(a, trader::creditLimit, 0);
    setAddress(a, "EAST MILLS", "RIVERSIDE", "NORWICH", "NR1 4QQ");
  };
  addAccount(b.sys, s2);

  b.change(b.customer, [](std::string& a) {
    setAddress(a, "12 HILL ROAD", "", "MARKET TOWN", "MT1 2AB");
    setAmount(a, trader::creditLimit, 1500);
  });
  b.change(b.balanceForward,
           [](std::string& a) { setAddress(a, "THE LODGE", "PARK LANE", "GREENVILLE", ""); });
  b.change(b.supplier,
           [](std::string& a) { setAddress(a, "UNIT 4", "NORTH ESTATE", "LEEDS", "LS1 1AA"); });

  b.document(b.customer, 100, 17.50);
  b.document(b.customer, 10, 0, 2);
  b.document(b.balanceForward, 50, 0);
  b.document(b.supplier, 200, 35);
  b.sell(b.product1, 4, 5);
  b.change(b.balanceForward, [](std::string& a) {
    setAmount(a, trader::ageBucket(0), amountAt(a, trader::ageBucket(0)) - 20);
    setAmount(a, trader::ageBucket(2), 20);
  });
  b.change(b.product1, [](std::string& a) {
    setSmall(a, product::leadTime, 7);
    setInt2(a, product::soldLastMonth, 30);
    setInt2(a, product::soldMonthBefore, 26);
  });
  b.change(b.product2, [](std::string& a) {
    setSmall(a, product::leadTime, 14);
    setInt2(a, product::lastPurchaseQuantity, 24);
    setText(a, product::lastPurchaseDate, DateCode(26, 5, 2));
  });
  b.post();
}

// A run of KEDALIST; the programs it goes on to are stand-ins.
struct ListRun {
  StandIns next;
  ReportCapture report;
  RecordingDisplay display;
  int status = 0;
};

struct ListOptions {
  std::string device = "Printer";
  std::string keys;
  bool capture = true;     // else the lines go to the device itself
  bool keepRange = false;  // else the whole Book
};

// Starts KEDALIST with the action from the reports page of `book`.
inline void runList(ListBooks& b, ListRun& r, int book, int actionCode, const ListOptions& o = {}) {
  r.next.add(b.sys, "KEDAMENU");
  r.next.add(b.sys, "KEDALOAD");
  b.ctx.currentBook = book;
  b.ctx.currentSection = 18;
  b.ctx.actionCode = actionCode;
  if (!o.keepRange) {
    b.ctx.rangeFirst = 1;
    b.ctx.rangeLast = 32767;
  }
  b.ctx.outputDevice = o.device;
  b.ctx.printFailed = kFalse;
  b.lib.display = &r.display;
  b.lib.report.capture = o.capture ? &r.report : nullptr;
  r.status = b.sys.run("KEDALIST", o.keys);
  b.lib.display = nullptr;
  b.lib.report.capture = nullptr;
}

}  // namespace keda::test

// Test support for invoicing: a small trading company's Books (customers, a
// cash-sales counter, a supplier, products and a chart of Ledger accounts with
// every automatic-posting account assigned), and a document put into the
// hand-over block of the chain context as invoice entry (KEDAINV1) leaves it
// when the user presses Process, with the lines priced, discounted and taxed as
// invoice entry works them out (built on the hand-over setters of document.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/support/books.h"
#include "tests/support/document.h"

namespace keda::test {

// New Books of the given country (UK, NZ, AUST or US: its tax codes and tax
// name) with, all dated 15 June 2026 and in balance:
//  Sales       CUSTOMERS: C001 open item, 2.5 % settlement discount, 10 % on
//              discount class 1; C002 balance forward, price scale 2.
//              CASH SALES: CASH, the counter (open item)
//  Purchases   S001 open item, 5 % on discount class 1
//  Inventory   P001 20 on hand worth 60.00 (average 3.00), prices 5/6/5.50,
//              standard-rated (code 3), discount class 1, unit EACH;
//              P002 none on hand, last cost 2.50, zero-rated (code 1), class 2
//  Ledger      the control, tax, discount, sales, purchases and stock accounts
//              below, and two accounts for Ledger lines; the stock account
//              opens at 60.00 against the profit brought forward.
struct TradingBooks {
  explicit TradingBooks(const std::string& country = "UK");
  System sys;
  Library& lib;
  ChainContext& ctx;
  double customer = 0, balanceForward = 0, cashCounter = 0, supplier = 0;
  double product1 = 0, product2 = 0;
  double debtors = 0, creditors = 0, tax = 0, taxNotReceived = 0, bank = 0, profitForward = 0;
  double inventorySales = 0, inventoryPurchases = 0, closingStock = 0, stock = 0;
  double discountsGiven = 0, discountReceived = 0;
  double carriageCharged = 0, carriageInwards = 0;  // for Ledger lines
  int cashSection = 2;                              // the section labelled CASH SALES

  // Changes the SYSTEM record (in memory and stored) or a Book record.
  void changeSystem(const std::function<void(std::string&)>& change);
  void changeBook(int book, const std::function<void(std::string&)>& change);
  std::string account(double recno) { return readAccount(sys, recno); }
};

// How a line is entered; what is not given is worked out as invoice entry
// works it out.
struct LineOptions {
  int taxCode = -1;   // -1: the product's own code; 0 on Ledger lines
  int category = -1;  // -1: 1 on a sales document, 0 on a purchase document
  double discountPercent = 0;
  std::optional<double> tax;           // the tax the user confirmed
  std::optional<double> cost;          // the cost of sales
  std::optional<double> netUnitPrice;  // else the unit price
  bool inclusive = false;              // the value includes the tax (UK, NZ purchases)
  std::string description;             // else the account's title
};

class DocumentBuilder {
 public:
  // An invoice (actionCode 1) or credit note (2) on the customer or supplier
  // at record `account`, dated the working date, numbered with the next
  // invoice number, entered by hand (not printed), from section 1.
  DocumentBuilder(Library& lib, double account, int actionCode = 1);

  DocumentBuilder& number(const std::string& n);
  DocumentBuilder& date(int year, int month, int day);  // four-digit year
  DocumentBuilder& printed(bool on = true);
  DocumentBuilder& section(int s);
  DocumentBuilder& order(const std::string& o);

  // A product line: the value is the unit price times the quantity, the
  // discount a percentage of it, the cost the quantity at the product's
  // average cost, and the tax the one invoice entry proposes.
  DocumentBuilder& product(double recno, double quantity, double unitPrice, LineOptions o = {});
  // A Ledger line of the given value (before tax).
  DocumentBuilder& ledger(double recno, double value, LineOptions o = {});
  DocumentBuilder& text(const std::string& t);
  DocumentBuilder& emptyLine();

  // Leaves the document in the chain context as invoice entry does on Process
  // (the Book, section, action and account; header, lines and values with the
  // document's row 25).
  void handOver();

  // The document's total, tax and discount, as the form shows them.
  double total() const { return total_; }
  double taxTotal() const { return tax_; }
  double discountTotal() const { return discount_; }
  bool sales() const { return book_ == 2; }
  int sign() const;  // the document's sign on its account

 private:
  struct Line {
    int book = 0;  // 0 a text line, -1 an empty line
    double recno = 0;
    std::string description, unit;
    int taxCode = 0, category = 0;
    LineValues values;
  };
  double rateOf(int code) const;
  void addLine(const Line& l, double rate);

  Library& lib_;
  double account_;
  int action_;
  int book_;
  std::string record_;
  std::string number_;
  std::string date_;
  std::string order_ = "  N/A   ";
  bool printed_ = false;
  int section_ = 1;
  std::vector<Line> lines_;
  double total_ = 0, tax_ = 0, discount_ = 0;
  double lastRate_ = 0;
  int lastCode_ = 0;
};

}  // namespace keda::test

// Test support for invoice entry: Books of any country with customers,
// suppliers, products and Ledger accounts made through the records code, a
// stand-in KEDAINV2 that keeps the context invoice entry hands over, and
// KEDAINV1 started on an account as the main program starts it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "books/newbooks.h"
#include "books/settings.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "programs/invoicing/document.h"
#include "programs/loader/loader.h"
#include "tests/support/books.h"

namespace keda::test {

// New Books of `country` in place of the System's UK Books, loaded as the
// loader loads them.
inline void remakeBooks(System& sys, const std::string& country) {
  Library& lib = sys.h.lib;
  lib.store.reset();
  for (const auto& entry : std::filesystem::directory_iterator(sys.dir.path()))
    std::filesystem::remove_all(entry.path());
  NewBooksOptions o;
  o.country = country;
  o.title = "TEST BOOKS";
  o.operatorPassword = "OPR";
  o.supervisorPassword = "SUP";
  o.today = {2026, 6, 15};
  createBooks(sys.dir.str(), o);
  sys.h.openStore(false);
  applySettings(readSettings(sys.dir.str()), sys.h.ctx);
  startSystem(lib);
}

// A screen text expected at a row and column.
struct At {
  int row;
  int col;
  std::string text;
};

// The values a form line is handed over with, in column order.
using LineValues = std::array<double, 8>;

class InvoiceEntryTest : public ::testing::Test {
 public:
  InvoiceEntryTest() { next.add(sys, "KEDAINV2"); }

  System sys;
  ChainContext& ctx = sys.h.ctx;
  Library& lib = sys.h.lib;
  StandIns next;                                 // KEDAINV2
  std::map<std::pair<int, int>, int> usedLines;  // (Book, section) -> lines taken on page 0
  // Where each account stands: its Book, section and line of page 0.
  struct Place {
    int book, section, line;
  };
  std::map<double, Place> places;

  void useCountry(const std::string& country) {
    remakeBooks(sys, country);
    usedLines.clear();
    places.clear();
  }

  // An account on the next free line of page 0 of its section.
  double account(int book, const std::string& number, const std::string& title,
                 std::function<void(std::string&)> fill = {}, int section = 1) {
    NewAccount a;
    a.book = book;
    a.section = section;
    a.line = usedLines[{book, section}]++;
    a.number = number;
    a.title = title;
    a.fill = std::move(fill);
    const double recno = addAccount(sys, a);
    places[recno] = {book, section, a.line};
    return recno;
  }

  // A customer with its address, on price scale 1 unless `fill` says otherwise.
  double customer(const std::string& title, std::function<void(std::string&)> fill = {},
                  int section = 1) {
    return account(
        kSales, "C" + std::to_string(usedLines[{kSales, section}] + 1), title,
        [fill](std::string& a) {
          setText(a, trader::address1, "1 HIGH STREET");
          setText(a, trader::address2, "NEWTOWN");
          setSmall(a, trader::taxStatus, 0);
          setSmall(a, trader::priceScale, 1);
          for (Field f : {trader::salesNextPeriod, trader::discountClass1, trader::discountClass2,
                          trader::settlementDiscount, trader::creditLimit})
            setAmount(a, f, 0);
          setFlag(a, trader::openItem, true);
          if (fill) fill(a);
        },
        section);
  }

  double supplier(const std::string& title, std::function<void(std::string&)> fill = {}) {
    return account(kPurchases, "S" + std::to_string(usedLines[{kPurchases, 1}] + 1), title,
                   [fill](std::string& a) {
                     setText(a, trader::address1, "2 MILL LANE");
                     setText(a, trader::address2, "OLDTOWN");
                     for (Field f : {trader::discountClass1, trader::discountClass2,
                                     trader::settlementDiscount, trader::creditLimit})
                       setAmount(a, f, 0);
                     setFlag(a, trader::openItem, true);
                     if (fill) fill(a);
                   });
  }

  // A product of section 1 with its three selling prices, cost and stock.
  double product(const std::string& number, const std::string& title, std::array<double, 3> prices,
                 double cost, double onHand, std::function<void(std::string&)> fill = {}) {
    return account(kInventory, number, title, productFields(prices, cost, onHand, fill));
  }

  // The fields of such a product.
  static std::function<void(std::string&)> productFields(
      std::array<double, 3> prices, double cost, double onHand,
      std::function<void(std::string&)> fill = {}) {
    return [=](std::string& a) {
      for (int s = 1; s <= 3; ++s)
        setAmount(a, product::price(s), prices[static_cast<size_t>(s - 1)]);
      setAmount(a, product::costPrice, cost);
      setAmount(a, product::quantityOnHand, onHand);
      setAmount(a, product::valueOnHand, onHand * cost);
      setSmall(a, product::discountClass, 0);
      setSmall(a, product::taxCode, 3);
      setText(a, product::unit, "EACH");
      for (Field f : {product::soldThisMonth, product::soldLastMonth, product::soldMonthBefore})
        setInt2(a, f, 0);
      if (fill) fill(a);
    };
  }

  double ledgerAccount(const std::string& number, const std::string& title, int section) {
    return account(kLedger, number, title, {}, section);
  }

  // Changes tax code c (label and rate) in the context, as the loader holds it.
  void setTaxCode(int c, const std::string& label, double rate) {
    std::string& r = ctx.analysisTable[static_cast<size_t>(analysis::taxCodeElement(c))];
    setText(r, analysis::label, label);
    setAmount(r, analysis::tax::rate, rate);
  }

  // Starts KEDAINV1 on the account as the main program does for `action`
  // (1 invoice, 2 credit note) and presses the keys. Answers the context
  // KEDAINV2 was started with, or null when the keys ran out before.
  const ChainContext* enter(double recno, int action, const std::string& keys) {
    const Place& p = places.at(recno);
    ctx.currentBook = p.book;
    ctx.currentSection = p.section;
    ctx.currentPage = 0;
    ctx.currentLine = p.line;
    ctx.selectedAccount = recno;
    ctx.actionCode = action;
    next.started.clear();
    sys.run("KEDAINV1", keys);
    return next.started.empty() ? nullptr : &next.started.back().second;
  }

  std::string at(int row, int col, int len) const { return sys.h.at(row, col, len); }
  std::string prompt() const { return trimBoth(sys.h.row(2)); }
  std::string message() const { return trimBoth(sys.h.row(1)); }

  void expectScreen(const std::vector<At>& expected) const {
    for (const At& e : expected)
      EXPECT_EQ(at(e.row, e.col, static_cast<int>(e.text.size())), e.text)
          << "row " << e.row << ", column " << e.col;
  }

  // The values of handed-over line `line`.
  static LineValues lineValues(const ChainContext& c, int line) {
    LineValues v{};
    for (int col = 0; col < invoice::kColumns; ++col)
      v[static_cast<size_t>(col)] = invoice::valueAt(c, line, col);
    return v;
  }
};

// Compares handed-over values to the cent.
inline void expectValues(const LineValues& actual, const LineValues& expected) {
  static const char* const names[] = {"unitPrice",      "lineTotal",      "quantity",
                                      "costOfSales",    "netUnitPrice",   "lineTax",
                                      "discountAmount", "discountPercent"};
  for (size_t c = 0; c < expected.size(); ++c)
    EXPECT_NEAR(actual[c], expected[c], 0.0001) << names[c];
}

}  // namespace keda::test

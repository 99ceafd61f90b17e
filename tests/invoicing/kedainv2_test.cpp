// Invoice processing (KEDAINV2): documents left in the hand-over block as
// invoice entry leaves them, stored on the trading company's Books. Each case
// checks the records written field by field - the customer's or supplier's
// balance and open item, the products and Ledger accounts, the analyses, the
// transactions, the posting totals and SYSTEM - and ends with a clean check
// of the Books, double entry included. Then: many random documents keep the
// check clean; a failure on the way leaves the Books exactly as they were but
// for the failure mark; a cancelled document stores nothing; a printer failure
// keeps the stored document.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <sstream>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/invoicenumber.h"
#include "frame/records/post.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "programs/invoicing/document.h"
#include "programs/invoicing/storing.h"
#include "tests/support/crash.h"
#include "tests/support/trading.h"

namespace keda {
namespace {

using test::DocumentBuilder;
using test::LineOptions;
using test::TradingBooks;

// What a run leaves besides the Books: the program chained to, the printout
// and the messages shown.
struct Outcome {
  // The display and the capture are used through pointers that runInvoicing() puts into the
  // library, so an Outcome must live for the whole run. It also owns the contexts recorded in
  // next.started, and references to them are valid as long as it exists.
  test::StandIns next;
  ReportCapture printout;
  test::RecordingDisplay display;
  int status = 0;
};

// Runs KEDAINV2 on the document in the context. The programs it may chain to
// stand in and end the run.
void runInvoicing(TradingBooks& t, Outcome& o, bool capturePrintout = true) {
  // KEDAINV2 normally goes on to KEDAMENU, and to KEDALOAD after a failed commit. Both are
  // registered, so a test can tell by the name which way the program left.
  o.next.add(t.sys, "KEDAMENU");
  o.next.add(t.sys, "KEDALOAD");
  // Without the capture the printout goes to the configured printer, which is what the printer
  // failure test needs.
  if (capturePrintout) t.lib.report.capture = &o.printout;
  t.lib.display = &o.display;
  o.status = t.sys.run("KEDAINV2", "");
  // Both pointers are cleared because in these tests the Outcome is declared after the Books and
  // destroyed before them. The library would otherwise be left pointing at objects that are gone.
  t.lib.display = nullptr;
  t.lib.report.capture = nullptr;
}

// Returns the text of the check and sets status, where 0 means that no fault was found. Callers
// store the text first and test status in a later statement, so that the two are not evaluated in
// an unknown order.
std::string checkReport(TradingBooks& t, int& status) {
  std::ostringstream out;
  status = checkBooks(t.lib, out);
  return out.str();
}

void expectConsistent(TradingBooks& t) {
  int status = 0;
  std::string report = checkReport(t, status);
  EXPECT_EQ(status, 0) << report;
}

double amount(TradingBooks& t, double recno, Field f) { return amountAt(t.account(recno), f); }

// The account's last transaction.
std::string lastTransaction(TradingBooks& t, double recno) {
  double last = uint2At(t.account(recno), acct::lastTransaction);
  // Record number 0 in the account means that it has no transactions. The empty string lets a test
  // check for that case, as the floppy disk case does.
  if (last == 0) return "";
  return readRecord(t.lib, "TRANS", static_cast<long>(last)).record();
}

// Period 0 is the current one and 1 the next. The column is the document's Book number less one,
// or 3 for Inventory. In the Inventory column kind 0 holds sales, kind 1 purchases, and kinds 2
// and 3 the two opposite sides of the stock movement.
double pending(TradingBooks& t, int kind, int period, int column) {
  return amountAt(readRecord(t.lib, "POST", post::recordOf(period, column)).record(),
                  post::kindAmount(kind));
}

std::string analysisRecord(TradingBooks& t, int element) {
  return readRecord(t.lib, "ANALYSIS", analysis::recordOfElement(element)).record();
}

double taxFigure(TradingBooks& t, int code, Field f) {
  return amountAt(analysisRecord(t, analysis::taxCodeElement(code)), f);
}

double categoryFigure(TradingBooks& t, int category, Field f) {
  return amountAt(analysisRecord(t, analysis::salesCategoryElement(category)), f);
}

// Reads SYSTEM from the store and not from the context, so the tests see what was really written.
std::string storedSystem(TradingBooks& t) { return readRecord(t.lib, "SYSTEM", 0).record(); }

// A transaction's head: kind, Book, account, date and reference.
void expectHead(const std::string& rec, int kind, int bookNo, double account,
                const std::string& date, const std::string& reference) {
  // Stops the helper here if the account had no transaction, since the fields below cannot be read
  // from an empty record. ASSERT in a helper leaves the helper alone; the calling test goes on.
  ASSERT_EQ(rec.size(), static_cast<size_t>(trans::kRecordLength));
  EXPECT_EQ(trans::typeNumber(rec), kind);
  EXPECT_EQ(trans::bookOf(rec), bookNo);
  EXPECT_EQ(uint2At(rec, trans::account), account);
  // A next pointer of 0 means that the transaction is the end of its account's chain, as the
  // newest one must be.
  EXPECT_EQ(uint2At(rec, trans::next), 0);
  EXPECT_EQ(textAt(rec, trans::date), date);
  // References are stored packed, so callers pass the plain text, such as INV099, and it is packed
  // here for the comparison.
  EXPECT_EQ(textAt(rec, trans::reference), packReference(reference));
}

const std::string kToday = DateCode(26, 6, 15);

LineOptions withDiscount(double percent) {
  LineOptions o;
  o.discountPercent = percent;
  return o;
}

// A purchase line typed inclusive of the tax, at this unit price without it.
LineOptions inclusiveOf(double netUnitPrice) {
  // The price passed to product() is then the one with the tax in it, and this one is the price
  // without. The purchase credit note uses 6.00 and 5.00.
  LineOptions o;
  o.netUnitPrice = netUnitPrice;
  o.inclusive = true;
  return o;
}

LineOptions taxCoded(int code) {
  LineOptions o;
  o.taxCode = code;
  return o;
}

// One document and what it must leave behind. bucket and period steer the checks that are the same
// for all the documents, made in the test body; expect adds those that belong to this document
// alone.
struct Case {
  const char* name;
  const char* country;
  std::function<void(TradingBooks&)> setUp;  // may be empty
  // Called after setUp, with the Books already built, so it can use their account numbers. The
  // document is returned by value and kept for its totals.
  std::function<DocumentBuilder(TradingBooks&)> document;
  // Where the total goes on its account: age bucket 0..3, or -1 the next period.
  int bucket;
  int period;  // of the posting totals
  // The lines' records, the analyses and the Inventory column's totals.
  std::function<void(TradingBooks&, const DocumentBuilder&, const Outcome&)> expect;
};

// Opens the next period from this date. Documents dated on or after it go to the next period's
// balances, as the case dated 3 July with a start of 1 July shows.
void setNextPeriod(TradingBooks& t, const std::string& start) {
  t.changeSystem([&](std::string& s) { setText(s, sys::nextPeriodStart, start); });
}

void setCashAccounting(TradingBooks& t) {
  t.changeSystem([](std::string& s) { setText(s, sys::cashAccounting, "CASH ACCOUNTING"); });
}

// The figures start from the same stock: product1 has 20 on hand worth 60.00, thus 3.00 each, and
// product2 has none, with a last cost of 2.50. The next invoice number is INV099. In the UK cases
// the taxed lines bear 20 % VAT, and t.customer has a settlement discount of 2.5 % that lowers the
// value taxed.
const Case kCases[] = {
    {"UkSalesInvoiceWithDiscountTextAndLedgerLine",
     "UK",
     {},
     [](TradingBooks& t) {
       // 4 at 5.00 less 10 %: 18.00 and VAT 3.51 (on the value less the 2.5 %
       // settlement discount); carriage 10.00 and VAT 1.95.
       DocumentBuilder d(t.lib, t.customer);
       d.printed()
           .product(t.product1, 4, 5.00, withDiscount(10))
           .text("DELIVERED TO SITE")
           .ledger(t.carriageCharged, 10.00);
       return d;
     },
     0,
     0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome& o) {
       // The lines come to 18.00 + 10.00 and the VAT to 18.00 x 0.975 x 20 % = 3.51 plus 10.00 x
       // 0.975 x 20 % = 1.95. The settlement discount lowers the VAT but not the value charged, so
       // the total is 28.00 + 5.46.
       EXPECT_DOUBLE_EQ(d.total(), 33.46);
       EXPECT_DOUBLE_EQ(d.taxTotal(), 5.46);
       const std::string p = t.account(t.product1);
       EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), 16);
       // The goods leave at cost and not at the selling price: 60.00 less 4 x 3.00. The gross
       // profit below is the difference between the two, 18.00 - 12.00 = 6.00.
       EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), 48.00);
       EXPECT_EQ(int2At(p, product::soldThisMonth), 4);
       EXPECT_DOUBLE_EQ(amountAt(p, product::salesValuePeriod), 18.00);
       EXPECT_DOUBLE_EQ(amountAt(p, product::salesValueYear), 18.00);
       EXPECT_DOUBLE_EQ(amountAt(p, product::grossProfitPeriod), 6.00);
       EXPECT_DOUBLE_EQ(amountAt(p, product::grossProfitYear), 6.00);
       EXPECT_DOUBLE_EQ(amountAt(p, product::costPrice), 3.00);
       const std::string out = lastTransaction(t, t.product1);
       expectHead(out, trans::kGoodsOut, kInventory, t.product1, kToday, "INV099");
       EXPECT_DOUBLE_EQ(amountAt(out, trans::amount), 18.00);
       EXPECT_DOUBLE_EQ(amountAt(out, trans::goodsOut::quantity), 4);
       EXPECT_DOUBLE_EQ(amountAt(out, trans::goodsOut::cost), 12.00);
       EXPECT_DOUBLE_EQ(amountAt(out, trans::goodsOut::tax), 3.51);
       EXPECT_EQ(smallAt(out, trans::goodsOut::salesCategory), 1);
       EXPECT_EQ(uint2At(out, trans::goodsOut::customer), t.customer);
       EXPECT_EQ(textAt(out, trans::goodsOut::mark127), "\x7f");
       EXPECT_EQ(textAt(out, trans::goodsOut::endMark), "\x1b");

       const std::string l = t.account(t.carriageCharged);
       // Income on a Ledger account is negative. The same 10.00 enters the month and the year, and
       // the next month stays at 0 because no next period is open.
       EXPECT_DOUBLE_EQ(amountAt(l, ledger::actualThisMonth), -10.00);
       EXPECT_DOUBLE_EQ(amountAt(l, ledger::actualThisYear), -10.00);
       EXPECT_DOUBLE_EQ(amountAt(l, ledger::actualNextMonth), 0);
       const std::string lt = lastTransaction(t, t.carriageCharged);
       expectHead(lt, trans::kJournal, kLedger, t.carriageCharged, kToday, "INV099");
       EXPECT_DOUBLE_EQ(amountAt(lt, trans::amount), -10.00);
       EXPECT_EQ(textAt(lt, trans::cash::description), "CARRIAGE CHARGED   ");
       EXPECT_EQ(textAt(lt, trans::cash::endMark), "\x1b");

       // The Ledger line counts towards the category's sales, 18.00 + 10.00, but adds no gross
       // profit, so that figure stays at the product's 6.00.
       EXPECT_DOUBLE_EQ(categoryFigure(t, 1, analysis::sales::salesValue), 28.00);
       EXPECT_DOUBLE_EQ(categoryFigure(t, 1, analysis::sales::grossProfit), 6.00);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountA), 5.46);
       // In the UK amountA collects the tax on sales and amountB the tax on purchases, so a sale
       // must leave the second at 0.
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountB), 0);
       // The sales before discount, the cost of the goods out of stock.
       EXPECT_DOUBLE_EQ(pending(t, 0, 0, 3), -20.00);
       EXPECT_DOUBLE_EQ(pending(t, 1, 0, 3), 0);
       // 4 x 3.00 leaves stock and is posted on both sides, so kinds 2 and 3 cancel out. The sales
       // above them are 4 x 5.00 before the 10 % line discount; the 2.00 of discount is posted in
       // the column of the sale itself.
       EXPECT_DOUBLE_EQ(pending(t, 2, 0, 3), 12.00);
       EXPECT_DOUBLE_EQ(pending(t, 3, 0, 3), -12.00);
       // Printed, so the next invoice number moves on; the open item names
       // the first category analysed and the last taxed line's code.
       EXPECT_EQ(nextInvoiceNumber(storedSystem(t)), "INV100");
       const std::string item = lastTransaction(t, t.customer);
       EXPECT_EQ(smallAt(item, trans::openItem::salesCategory), 1);
       EXPECT_EQ(smallAt(item, trans::openItem::taxCode), 3);
       EXPECT_NE(o.printout.text().find("INV099"), std::string::npos) << o.printout.text();
     }},

    {"UkSalesCreditNoteTakesStockBackAtCost",
     "UK",
     {},
     [](TradingBooks& t) {
       // The last argument is the action, and 2 makes a credit note.
       DocumentBuilder d(t.lib, t.customer, 2);
       d.number("CR7").product(t.product1, 2, 5.00);
       return d;
     },
     0,
     0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome& o) {
       EXPECT_DOUBLE_EQ(d.total(), 11.95);
       const std::string p = t.account(t.product1);
       EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), 22);
       // Goods taken back are valued at their cost of 3.00 and not at the 5.00 credited: 60.00 + 2
       // x 3.00. The profit falls by the difference, 10.00 - 6.00 = 4.00.
       EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), 66.00);
       EXPECT_EQ(int2At(p, product::soldThisMonth), -2);
       EXPECT_DOUBLE_EQ(amountAt(p, product::salesValuePeriod), -10.00);
       EXPECT_DOUBLE_EQ(amountAt(p, product::grossProfitYear), -4.00);
       const std::string out = lastTransaction(t, t.product1);
       expectHead(out, trans::kGoodsOut, kInventory, t.product1, kToday, "CR7");
       EXPECT_DOUBLE_EQ(amountAt(out, trans::amount), -10.00);
       EXPECT_DOUBLE_EQ(amountAt(out, trans::goodsOut::quantity), -2);
       EXPECT_DOUBLE_EQ(amountAt(out, trans::goodsOut::cost), -6.00);
       EXPECT_DOUBLE_EQ(amountAt(out, trans::goodsOut::tax), -1.95);
       EXPECT_DOUBLE_EQ(categoryFigure(t, 1, analysis::sales::salesValue), -10.00);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountA), -1.95);
       EXPECT_DOUBLE_EQ(pending(t, 0, 0, 3), 10.00);
       EXPECT_DOUBLE_EQ(pending(t, 2, 0, 3), -6.00);
       EXPECT_DOUBLE_EQ(pending(t, 3, 0, 3), 6.00);
       // Entered by hand: nothing printed, the next number stays.
       EXPECT_EQ(nextInvoiceNumber(storedSystem(t)), "INV099");
       EXPECT_TRUE(o.printout.lines.empty());
     }},

    {"UkPurchaseInvoiceWithSupplierDiscount",
     "UK",
     {},
     [](TradingBooks& t) {
       // 10 at 4.50 less 5 %: 42.75 and VAT 8.55; carriage in 8.00 and 1.60.
       DocumentBuilder d(t.lib, t.supplier);
       d.number("P4417")
           .product(t.product1, 10, 4.50, withDiscount(5))
           .ledger(t.carriageInwards, 8.00);
       return d;
     },
     0,
     0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome&) {
       EXPECT_DOUBLE_EQ(d.total(), 60.90);
       EXPECT_DOUBLE_EQ(d.discountTotal(), 2.25);
       const std::string p = t.account(t.product1);
       EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), 30);
       // Stock rises by what was really paid, 60.00 + 42.75, whereas the cost price on the next
       // line becomes 4.50, the unit price before the supplier's discount.
       EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), 102.75);
       EXPECT_DOUBLE_EQ(amountAt(p, product::costPrice), 4.50);
       EXPECT_EQ(int2At(p, product::lastPurchaseQuantity), 10);
       EXPECT_EQ(textAt(p, product::lastPurchaseDate), kToday);
       EXPECT_EQ(int2At(p, product::soldThisMonth), 0);
       const std::string in = lastTransaction(t, t.product1);
       expectHead(in, trans::kGoodsIn, kInventory, t.product1, kToday, "P4417");
       // Goods coming in are stored with amount and quantity negative. A return to the supplier
       // turns both signs round, as the next case shows.
       EXPECT_DOUBLE_EQ(amountAt(in, trans::amount), -42.75);
       EXPECT_DOUBLE_EQ(amountAt(in, trans::goodsIn::quantity), -10);
       EXPECT_EQ(textAt(in, trans::goodsIn::text), "NORTHERN TOOLS ");
       const std::string l = t.account(t.carriageInwards);
       EXPECT_DOUBLE_EQ(amountAt(l, ledger::actualThisYear), 8.00);
       EXPECT_DOUBLE_EQ(amountAt(lastTransaction(t, t.carriageInwards), trans::amount), 8.00);
       // The purchases before discount: the discount is received once, with
       // the document's total.
       EXPECT_DOUBLE_EQ(pending(t, 1, 0, 3), 45.00);
       EXPECT_DOUBLE_EQ(pending(t, 2, 0, 3), -42.75);
       EXPECT_DOUBLE_EQ(pending(t, 3, 0, 3), 42.75);
       // 8.55 on the goods and 1.60 on the carriage. For a purchase the tax goes to amountB, and
       // amountA stays at 0.
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountB), 10.15);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountA), 0);
       EXPECT_DOUBLE_EQ(categoryFigure(t, 1, analysis::sales::salesValue), 0);
     }},

    {"UkPurchaseCreditNoteTypedInclusive",
     "UK",
     {},
     [](TradingBooks& t) {
       // 2 returned at 6.00 including VAT: 10.00 and 2.00.
       DocumentBuilder d(t.lib, t.supplier, 2);
       d.number("RN12").product(t.product1, 2, 6.00, inclusiveOf(5.00));
       return d;
     },
     0,
     0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome&) {
       EXPECT_DOUBLE_EQ(d.total(), 12.00);
       EXPECT_DOUBLE_EQ(d.taxTotal(), 2.00);
       const std::string p = t.account(t.product1);
       EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), 18);
       // The return takes out the price credited without VAT, 2 x 5.00, and not the 3.00 at which
       // the stock stood: 60.00 - 10.00. The cost price moves to 5.00 with it.
       EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), 50.00);
       EXPECT_DOUBLE_EQ(amountAt(p, product::costPrice), 5.00);
       const std::string in = lastTransaction(t, t.product1);
       EXPECT_DOUBLE_EQ(amountAt(in, trans::amount), 10.00);
       EXPECT_DOUBLE_EQ(amountAt(in, trans::goodsIn::quantity), 2);
       EXPECT_DOUBLE_EQ(pending(t, 1, 0, 3), -10.00);
       EXPECT_DOUBLE_EQ(pending(t, 3, 0, 3), -10.00);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountB), -2.00);
     }},

    {"CashSaleOfAProductWithNothingOnHand",
     "UK",
     {},
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.cashCounter);
       // The section is set together with the account, because the counter customer stands in the
       // cash section and not in the builder's usual one.
       d.section(t.cashSection).printed().product(t.product2, 3, 5.00);
       return d;
     },
     0,
     0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome&) {
       // Zero-rated; the cost is the last cost, 2.50 a tray.
       EXPECT_DOUBLE_EQ(d.total(), 15.00);
       const std::string p = t.account(t.product2);
       // Selling more than there is on hand is allowed: quantity and value both go below zero, -3
       // and -3 x 2.50, and the sale still earns a profit of 15.00 - 7.50.
       EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), -3);
       EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), -7.50);
       EXPECT_DOUBLE_EQ(amountAt(p, product::grossProfitPeriod), 7.50);
       EXPECT_DOUBLE_EQ(amountAt(lastTransaction(t, t.product2), trans::goodsOut::cost), 7.50);
       const std::string item = lastTransaction(t, t.cashCounter);
       // With no taxed line in the document the open item carries tax code 0.
       EXPECT_EQ(smallAt(item, trans::openItem::taxCode), 0);
       EXPECT_EQ(nextInvoiceNumber(storedSystem(t)), "INV100");
       EXPECT_DOUBLE_EQ(pending(t, 0, 0, 3), -15.00);
       EXPECT_DOUBLE_EQ(pending(t, 3, 0, 3), -7.50);
     }},

    {"SalesInvoiceDatedInTheOpenNextPeriod", "UK",
     [](TradingBooks& t) { setNextPeriod(t, DateCode(26, 7, 1)); },
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.customer);
       d.date(2026, 7, 3).product(t.product1, 1, 5.00).ledger(t.carriageCharged, 5.00);
       return d;
     },
     -1, 1,
     [](TradingBooks& t, const DocumentBuilder&, const Outcome&) {
       const std::string p = t.account(t.product1);
       EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), 19);
       EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), 57.00);
       // The product's own figures are updated at once, even though the invoice belongs to July.
       // The Ledger account and the posting totals keep it apart in the next period, so their
       // current figures must still be 0.
       EXPECT_EQ(int2At(p, product::soldThisMonth), 1);
       EXPECT_DOUBLE_EQ(amountAt(p, product::salesValueYear), 5.00);
       EXPECT_DOUBLE_EQ(amountAt(p, product::grossProfitYear), 2.00);
       EXPECT_EQ(textAt(lastTransaction(t, t.product1), trans::date), DateCode(26, 7, 3));
       const std::string l = t.account(t.carriageCharged);
       EXPECT_DOUBLE_EQ(amountAt(l, ledger::actualNextMonth), -5.00);
       EXPECT_DOUBLE_EQ(amountAt(l, ledger::actualThisMonth), 0);
       EXPECT_DOUBLE_EQ(amountAt(l, ledger::actualThisYear), 0);
       EXPECT_DOUBLE_EQ(pending(t, 0, 1, 3), -5.00);
       EXPECT_DOUBLE_EQ(pending(t, 2, 1, 3), 3.00);
       EXPECT_DOUBLE_EQ(pending(t, 0, 0, 3), 0);
     }},

    {"SalesInvoiceDatedBeforeAnOpenNextPeriod", "UK",
     [](TradingBooks& t) { setNextPeriod(t, DateCode(26, 6, 1)); },
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.customer);
       // 20 May lies before the period that opens on 1 June, so the document stays in the current
       // period although its month is over.
       d.date(2026, 5, 20).product(t.product1, 2, 5.00);
       return d;
     },
     // A month old, but the new period has begun: the current balance.
     0, 0,
     [](TradingBooks& t, const DocumentBuilder&, const Outcome&) {
       const std::string p = t.account(t.product1);
       EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), 18);
       EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), 54.00);
       // The goods leave stock, 20 - 2, but the product's sold, sales and profit figures do not
       // count a document of the earlier month. The category analysis and the posting totals do
       // take its 10.00.
       EXPECT_EQ(int2At(p, product::soldThisMonth), 0);
       EXPECT_DOUBLE_EQ(amountAt(p, product::salesValuePeriod), 0);
       EXPECT_DOUBLE_EQ(amountAt(p, product::grossProfitYear), 0);
       EXPECT_DOUBLE_EQ(categoryFigure(t, 1, analysis::sales::salesValue), 10.00);
       EXPECT_DOUBLE_EQ(pending(t, 0, 0, 3), -10.00);
     }},

    {"WeeklyAgeingPutsThirteenDaysInTheSevenDayBucket", "UK",
     [](TradingBooks& t) {
       t.changeBook(kSales, [](std::string& b) { setText(b, book::weeklyAgeing, "7"); });
     },
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.balanceForward);
       // 2 June is 13 days before 15 June. With ageing by 7 days that is one full week, so the
       // balance goes to bucket 1; ageing by months would leave it in bucket 0.
       d.date(2026, 6, 2).ledger(t.carriageCharged, 20.00);
       return d;
     },
     1, 0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome&) {
       // 20.00 plus the full 20 % VAT of 4.00: this customer has no settlement discount to lower
       // the value taxed.
       EXPECT_DOUBLE_EQ(d.total(), 24.00);
       EXPECT_DOUBLE_EQ(amount(t, t.carriageCharged, ledger::actualThisYear), -20.00);
       EXPECT_EQ(textAt(lastTransaction(t, t.balanceForward), trans::openItem::openItemMark),
                 "\x1b");
     }},

    {"NineMonthsOldIsHeldInTheNinetyDayBucket",
     "UK",
     {},
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.balanceForward);
       // Nine months back is beyond the four buckets, so the balance must stay in the last one,
       // index 3. The checks in the test body cover this, which is why expect is empty.
       d.date(2025, 9, 10).ledger(t.carriageCharged, 20.00);
       return d;
     },
     3,
     0,
     [](TradingBooks&, const DocumentBuilder&, const Outcome&) {}},

    {"UkCashAccountingSale", "UK", setCashAccounting,
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.customer);
       d.product(t.product1, 4, 5.00, withDiscount(10));
       return d;
     },
     0, 0,
     [](TradingBooks& t, const DocumentBuilder&, const Outcome&) {
       // The VAT is analysed when it is received, not now.
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountA), 0);
       EXPECT_DOUBLE_EQ(pending(t, 1, 0, 1), 0);
       EXPECT_DOUBLE_EQ(pending(t, 0, 0, 3), -20.00);
     }},

    {"UkCashAccountingPurchase", "UK", setCashAccounting,
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.supplier);
       d.number("P2").product(t.product1, 10, 4.50);
       return d;
     },
     0, 0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome&) {
       EXPECT_DOUBLE_EQ(d.taxTotal(), 9.00);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountB), 0);
       // Cash accounting holds the VAT back in kind 3 of the document's column in place of kind 1,
       // and the tax analysis stays at 0. 9.00 is 20 % of 45.00.
       EXPECT_DOUBLE_EQ(pending(t, 3, 0, 0), 9.00);
       EXPECT_DOUBLE_EQ(pending(t, 1, 0, 3), 45.00);
     }},

    {"NzSalesInvoice",
     "NZ",
     {},
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.customer);
       d.product(t.product1, 4, 5.00);
       return d;
     },
     0,
     0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome&) {
       // GST at 15 % on 20.00 less the settlement discount.
       EXPECT_DOUBLE_EQ(d.taxTotal(), 2.93);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountA), 2.93);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountB), 0);
     }},

    {"AustSalesInvoiceAnalysesValueAndTax",
     "AUST",
     {},
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.customer);
       d.product(t.product1, 4, 5.00).ledger(t.carriageCharged, 10.00);
       return d;
     },
     0,
     0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome&) {
       EXPECT_DOUBLE_EQ(d.taxTotal(), 3.00);
       // AUST and the US use the two amounts differently from the UK and NZ: amountA is the value
       // sold, 20.00 + 10.00, and amountB the tax on it. The 10 % is taken on the full 30.00, with
       // no settlement discount off.
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountA), 30.00);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountB), 3.00);
     }},

    {"AustPurchaseInvoiceHasNoTaxAnalysis",
     "AUST",
     {},
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.supplier);
       d.number("P3").product(t.product1, 10, 4.50);
       return d;
     },
     0,
     0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome&) {
       EXPECT_DOUBLE_EQ(d.total(), 45.00);
       // No tax is added, so the 45.00 paid goes into stock as it is: 60.00 + 45.00.
       EXPECT_DOUBLE_EQ(amount(t, t.product1, product::valueOnHand), 105.00);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountA), 0);
       EXPECT_DOUBLE_EQ(pending(t, 1, 0, 3), 45.00);
     }},

    {"UsSalesInvoice",
     "US",
     {},
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.customer);
       d.product(t.product1, 4, 5.00);
       return d;
     },
     0,
     0,
     [](TradingBooks& t, const DocumentBuilder& d, const Outcome&) {
       // 20.00 x 0.0725 = 1.45, on the full value.
       EXPECT_DOUBLE_EQ(d.taxTotal(), 1.45);  // 7.25 %
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountA), 20.00);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountB), 1.45);
     }},

    {"UsPurchaseInvoiceHasNoTaxAnalysis",
     "US",
     {},
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.supplier);
       d.number("P4").product(t.product1, 10, 4.50);
       return d;
     },
     0,
     0,
     [](TradingBooks& t, const DocumentBuilder&, const Outcome&) {
       // The sales tax code holds sales: a purchase is no negative sale.
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountA), 0);
       EXPECT_DOUBLE_EQ(taxFigure(t, 3, analysis::tax::amountB), 0);
       EXPECT_DOUBLE_EQ(amount(t, t.product1, product::valueOnHand), 105.00);
     }},

    {"FloppyDiskBooksKeepNoGoodsOutTransaction", "UK",
     [](TradingBooks& t) { t.ctx.storageType = "FLOPPY DISK"; },
     [](TradingBooks& t) {
       DocumentBuilder d(t.lib, t.customer);
       d.product(t.product1, 1, 5.00);
       return d;
     },
     0, 0,
     [](TradingBooks& t, const DocumentBuilder&, const Outcome&) {
       // The sale still lowers the stock to 19, but the product gets no transaction of its own.
       // The one transaction in use is the customer's open item.
       EXPECT_EQ(lastTransaction(t, t.product1), "");
       EXPECT_DOUBLE_EQ(amount(t, t.product1, product::quantityOnHand), 19);
       EXPECT_EQ(uint2At(storedSystem(t), sys::transactionsInUse), 1);
     }},
};

class StoringADocument : public ::testing::TestWithParam<Case> {};

// Builds fresh Books for the country, lets the case adjust them, hands its document over and runs
// KEDAINV2. What holds for all the documents is then checked here with the case's bucket and
// period, after that the case's own figures, and last the consistency of the Books.
TEST_P(StoringADocument, WritesEveryRecordAndKeepsTheBooksInBalance) {
  const Case& c = GetParam();
  TradingBooks t(c.country);
  // The adjustment has to come before the document is built, because the builder works on the
  // Books as they then are. Most rows leave setUp empty, and calling an empty std::function would
  // throw.
  if (c.setUp) c.setUp(t);
  DocumentBuilder d = c.document(t);
  d.handOver();
  const double before = uint2At(t.ctx.systemRecord, sys::transactionsInUse);
  Outcome o;
  runInvoicing(t, o);
  // This must be an ASSERT, since the next line reads the first started program and there is none
  // if the run ended otherwise.
  ASSERT_EQ(o.next.names(), "KEDAMENU");
  const ChainContext& after = o.next.started[0].second;
  for (const std::string& l : after.invoiceLines) EXPECT_EQ(l, "");

  // The document's account: its balance in the bucket, its turnover and its
  // open item at the end of its chain.
  const double sign = d.sign(), total = sign * d.total();
  const double account = t.ctx.selectedAccount;
  const int bookNo = t.ctx.currentBook;
  const std::string a = t.account(account);
  // All four buckets are looked at, so a total put into the wrong one fails twice. With bucket -1
  // all of them must be 0 and the next period's balance holds the total.
  for (int b = 0; b < 4; ++b)
    EXPECT_DOUBLE_EQ(amountAt(a, trader::ageBucket(b)), b == c.bucket ? total : 0)
        << "bucket " << b;
  EXPECT_DOUBLE_EQ(amountAt(a, trader::nextPeriodBalance(bookNo)), c.bucket < 0 ? total : 0);
  EXPECT_DOUBLE_EQ(amountAt(a, trader::invoicedThisYear), total);
  // A document aged past the current bucket counts in the year's turnover but not in the month's.
  // For the next period, bucket -1, the month's figure is left unchecked.
  if (c.bucket > 0) {
    EXPECT_DOUBLE_EQ(amountAt(a, trader::invoicedThisMonth), 0);
  } else if (c.bucket == 0) {
    EXPECT_DOUBLE_EQ(amountAt(a, trader::invoicedThisMonth), total);
  }
  const std::string item = lastTransaction(t, account);
  // The header pads the number with blanks, which are taken off because expectHead() packs the
  // plain reference itself.
  const std::string number = trimBoth(textAt(t.ctx.invoiceHeader, invoice::header::documentNumber));
  expectHead(item, trans::kOpenItem, bookNo, account,
             textAt(t.ctx.invoiceHeader, invoice::header::date), number);
  EXPECT_DOUBLE_EQ(amountAt(item, trans::amount), total);
  EXPECT_DOUBLE_EQ(amountAt(item, trans::openItem::paid), 0);
  EXPECT_DOUBLE_EQ(amountAt(item, trans::openItem::tax), sign * d.taxTotal());
  EXPECT_EQ(textAt(item, trans::openItem::blanks), "   ");
  // The item copies the open item mark from its account, so the same check serves customers kept
  // by open item and those whose balance is brought forward.
  EXPECT_EQ(textAt(item, trans::openItem::openItemMark), textAt(a, trader::openItem));
  EXPECT_EQ(textAt(item, trans::openItem::tail), "    ");

  // The control account, discount and tax of the document's column.
  const bool cashAccounting = textAt(t.ctx.systemRecord, sys::cashAccounting) == "CASH ACCOUNTING";
  const int column = bookNo - 1, p = c.period;
  EXPECT_DOUBLE_EQ(pending(t, 0, p, column), total);
  EXPECT_DOUBLE_EQ(pending(t, 2, p, column), sign * d.discountTotal());
  // The tax is posted against the total, hence the minus. Cash accounting swaps its kind from 1 to
  // 3, and the next check makes sure that the other kind stayed at 0, so the tax cannot be posted
  // twice.
  EXPECT_DOUBLE_EQ(pending(t, cashAccounting ? 3 : 1, p, column), -sign * d.taxTotal());
  EXPECT_DOUBLE_EQ(pending(t, cashAccounting ? 1 : 3, p, column), 0);
  // 1 - p is the other period, whose total must not have moved.
  EXPECT_DOUBLE_EQ(pending(t, 0, 1 - p, column), 0);

  // SYSTEM: not busy, the log due, postings pending, no failure; the
  // transactions stored counted one by one (the check compares the count).
  const std::string s = storedSystem(t);
  // The SYSTEM record passed on must equal the stored one byte for byte; otherwise the next
  // program would work with figures that differ from the disk.
  EXPECT_EQ(s, after.systemRecord);
  EXPECT_FALSE(flagAt(s, sys::updateInProgress));
  EXPECT_EQ(smallAt(s, sys::transactionLogDue), 1);
  EXPECT_TRUE(flagAt(s, sys::postingsPending));
  EXPECT_FALSE(flagAt(s, sys::storeFailed));
  EXPECT_GT(uint2At(s, sys::transactionsInUse), before);

  c.expect(t, d, o);
  expectConsistent(t);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must not
// repeat. A new case therefore needs a name of its own without blanks.
std::string caseName(const ::testing::TestParamInfo<Case>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(Documents, StoringADocument, ::testing::ValuesIn(kCases), caseName);

// Random documents of every kind, one after the other on the same Books: after
// each the Books pass the check, double entry included.
TEST(StoringDocuments, ManyRandomDocumentsKeepTheBooksConsistent) {
  struct Books {
    const char* country;
    bool cashAccounting;
  };
  for (const Books& b : {Books{"UK", false}, Books{"UK", true}, Books{"NZ", false},
                         Books{"AUST", false}, Books{"US", false}}) {
    SCOPED_TRACE(std::string(b.country) + (b.cashAccounting ? " cash accounting" : ""));
    TradingBooks t(b.country);
    if (b.cashAccounting) setCashAccounting(t);
    // The fixed seed repeats the same documents from run to run with the same build. Another
    // standard library may draw others, since the standard fixes the generator's sequence but not
    // how the distribution uses it.
    std::mt19937 random(20260615);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int n = 1; n <= 30; ++n) {
      SCOPED_TRACE("document " + std::to_string(n));
      // The first 19 documents meet Books with no next period open, and those from the 20th on
      // have one from 1 July, so the July dates drawn below are stored in both situations.
      if (n == 20) setNextPeriod(t, DateCode(26, 7, 1));
      // The supplier is listed twice so that purchases come up in two draws of five.
      const double traders[] = {t.customer, t.balanceForward, t.cashCounter, t.supplier,
                                t.supplier};
      const double account = traders[pick(0, 4)];
      DocumentBuilder d(t.lib, account, pick(1, 2));
      d.number("D" + std::to_string(n)).printed(pick(0, 1) == 1);
      if (account == t.cashCounter) d.section(t.cashSection);
      // Days stop at 28 so that each date exists in its month, and the months reach from March to
      // July, on both sides of today's June.
      d.date(2026, pick(3, 7), pick(1, 28));
      const double discounts[] = {0, 0, 5, 10, 12.5};
      for (int l = pick(1, 6); l > 0; --l) {
        LineOptions o;
        o.discountPercent = discounts[pick(0, 4)];
        o.taxCode = pick(1, 4);
        // Only purchases can be typed with the tax included, about one line in four. For a sale
        // the && stops before the draw, so no random number is used up.
        o.inclusive = !d.sales() && pick(0, 3) == 0;
        switch (pick(0, 4)) {
          case 0: {
            // Entry gives Ledger lines no discount; the hand-over would carry one.
            LineOptions lo = taxCoded(o.taxCode);
            if (pick(0, 3) == 0) lo.discountPercent = o.discountPercent;
            d.ledger(pick(0, 1) ? t.carriageCharged : t.carriageInwards, pick(1, 20000) / 100.0,
                     lo);
            break;
          }
          case 1: d.text("NOTE " + std::to_string(l)); break;
          case 2: d.emptyLine(); break;
          default:
            // Cases 3 and 4 land here, which makes products the most frequent lines: 1 to 25 units
            // at 0.50 to 50.00. The quantity is not held to the stock, so the Books also pass
            // through negative quantities.
            d.product(pick(0, 1) ? t.product1 : t.product2, pick(1, 25), pick(50, 5000) / 100.0, o);
        }
      }
      d.handOver();
      Outcome o;
      runInvoicing(t, o);
      ASSERT_EQ(o.next.names(), "KEDAMENU");
      int status = 0;
      std::string report = checkReport(t, status);
      // The test ends at the first document that breaks the Books. The later ones would be stored
      // on the same Books and repeat the failure, and the traces already name the country and the
      // document.
      ASSERT_EQ(status, 0) << report;
    }
  }
}

// A failure while storing: the Books are exactly as before the document but
// for the failure mark in SYSTEM, and the program leaves as usual.
TEST(StoringADocument, AFailureOnTheWayLeavesTheBooksAsTheyWerePlusTheFailureMark) {
  const char* const kNotWritten = "The Invoice was not stored: the Books could not be written";
  // Each row gives a name, the fault to lay and the message the user must see. In a fault, record
  // -1 means any record of the file, and a last number of 0 makes it strike every time.
  const std::vector<test::FaultRow<TradingBooks>> failures = {
      {"the line's ACCOUNT write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"ACCOUNT", 'W', static_cast<long>(t.product1)});
       },
       kNotWritten},
      {"the document's ACCOUNT write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"ACCOUNT", 'W', static_cast<long>(t.customer)});
       },
       kNotWritten},
      {"a transaction's write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"TRANS", 'W', -1, 0});
       },
       kNotWritten},
      {"an analysis write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"ANALYSIS", 'W', -1, 0});
       },
       kNotWritten},
      {"a POST write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"POST", 'W', -1, 0});
       },
       kNotWritten},
      {"the busy mark's SYSTEM write",
       [](TradingBooks& t) {
         // This fault strikes once. The first write of SYSTEM fails and the document is given up,
         // but the later write that records the failure mark can go through.
         t.lib.store->injectFault({"SYSTEM", 'W', 0, 1});
       },
       kNotWritten},
      {"a full transaction space",
       [](TradingBooks& t) {
         // The document needs four transactions, one for each of its three lines and one for the
         // open item, so a capacity of 2 cannot hold it. Nothing fails in the store here; the
         // program has to refuse by itself.
         t.changeSystem([](std::string& s) { setUInt2(s, sys::transactionCapacity, 2); });
       },
       "NEGLECTED .... TRANSACTION SPACE IS FULL"},
  };
  test::runFaultTable<TradingBooks>(
      failures,
      [](TradingBooks& t) {
        // Two products and a Ledger line touch several accounts and files, so a failure part of
        // the way has earlier changes to undo.
        DocumentBuilder d(t.lib, t.customer);
        d.printed()
            .product(t.product1, 4, 5.00)
            .ledger(t.carriageCharged, 10.00)
            .product(t.product2, 1, 3.00);
        d.handOver();
      },
      [](TradingBooks& t, const test::FaultRow<TradingBooks>& f) {
        const std::string systemBefore = t.ctx.systemRecord;
        Outcome o;
        runInvoicing(t, o);
        EXPECT_EQ(o.next.names(), "KEDAMENU");
        EXPECT_TRUE(o.display.showed(f.message));
        EXPECT_TRUE(o.display.showed("The Invoice was not stored"));
        EXPECT_TRUE(o.printout.lines.empty());
        // The context is back as before, but for the mark.
        std::string memory = o.next.started.at(0).second.systemRecord;
        // The mark is taken off a copy of the record, so that the comparison below allows for this
        // one difference and no other.
        setFlag(memory, sys::storeFailed, false);
        EXPECT_EQ(memory, systemBefore);
        EXPECT_DOUBLE_EQ(o.next.started.at(0).second.postingTotals[0], 0);
        // The faults are lifted first, so that the check runs on a store that works again.
        t.lib.store->clearFaults();
        expectConsistent(t);
      });
}

// The commit of the document fails: nothing of it is kept, the user is told
// so, the failure is marked on the SYSTEM record as stored, and the Books are
// reloaded, since the records in memory are no longer those on disk.
TEST(StoringADocument, ACommitThatFailsKeepsNothingAndReloadsTheBooks) {
  for (int action : {1, 2}) {
    SCOPED_TRACE(action);
    TradingBooks t;
    t.lib.loaderPhase = LoaderPhase::Running;
    DocumentBuilder d(t.lib, t.customer, action);
    d.printed().product(t.product1, 4, 5.00).ledger(t.carriageCharged, 10.00);
    d.handOver();
    // Taken after the document has been handed over and before the run, so a difference found
    // later can come only from KEDAINV2.
    const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
    // Limiting the fault to one commit matters: the failure mark is stored by a later commit,
    // which has to succeed for the comparison with the mark to hold.
    t.lib.store->injectFault({"", 'C', -1, 1});  // the document's commit, once
    Outcome o;
    runInvoicing(t, o);
    // After the failures in the table above the context could be put back and the program went to
    // KEDAMENU. Here it has to go to KEDALOAD, which is the visible sign that the Books are read
    // again.
    EXPECT_EQ(o.next.names(), "KEDALOAD");
    EXPECT_TRUE(o.display.showed(action == 1
                                     ? "The Invoice was not stored: the Books could not be written"
                                     : "The Credit Note was not stored: the Books could not be "
                                       "written"));
    EXPECT_TRUE(o.printout.lines.empty());  // nothing stored, nothing printed
    test::expectAsBeforeWithTheFailureMark(before, t.sys.dir.path());
    expectConsistent(t);
  }
}

TEST(StoringADocument, ACancelledDocumentStoresNothing) {
  TradingBooks t;
  DocumentBuilder d(t.lib, t.customer);
  d.product(t.product1, 4, 5.00);
  d.handOver();
  // Set after handOver(), so that a complete document lies in the hand-over block and the action
  // code alone tells the program not to store it.
  t.ctx.actionCode = 0;
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  Outcome o;
  runInvoicing(t, o);
  EXPECT_EQ(o.next.names(), "KEDAMENU");
  // The lines are cleared even though nothing was stored, so that the cancelled document cannot
  // turn up in the next one.
  for (const std::string& l : o.next.started.at(0).second.invoiceLines) EXPECT_EQ(l, "");
  const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  EXPECT_TRUE(o.printout.lines.empty());
}

// The printer fails after the document is stored: it stays stored, the busy
// mark is off, and the user is told that it was not printed.
TEST(StoringADocument, APrinterFailureKeepsTheStoredDocument) {
  TradingBooks t;
  t.ctx.outputDevice = "Printer";
  // The Unix command false exits with a failure status, so the print fails once the document is
  // already in the Books.
  t.ctx.printerCommand = "false";
  DocumentBuilder d(t.lib, t.customer);
  d.printed().product(t.product1, 4, 5.00);
  d.handOver();
  Outcome o;
  // The capture is left off; it would take the lines itself and the printer command would not be
  // run.
  runInvoicing(t, o, false);
  EXPECT_EQ(o.next.names(), "KEDAMENU");
  EXPECT_TRUE(o.display.showed("was stored but not printed"));
  EXPECT_DOUBLE_EQ(amount(t, t.customer, trader::balanceCurrent), d.total());
  const std::string s = storedSystem(t);
  EXPECT_FALSE(flagAt(s, sys::updateInProgress));
  // The failure mark stands for Books that could not be written. A printer error must not set it,
  // and the balance above shows that the document is stored in full.
  EXPECT_FALSE(flagAt(s, sys::storeFailed));
  // The number is used up although no paper came out, because the stored document bears INV099 and
  // the next one must not repeat it.
  EXPECT_EQ(nextInvoiceNumber(s), "INV100");
  expectConsistent(t);
}

}  // namespace
}  // namespace keda

// Test support: the trading company's Books and documents priced as invoice
// entry prices them.
#include "tests/support/trading.h"

#include <stdexcept>

#include "books/booktables.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/invoicenumber.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"
#include "programs/invoicing/document.h"

namespace keda::test {

namespace {

// Sets up a small trading company and builds priced documents on it. TradingBooks writes tax
// codes, accounts, posting slots and the next invoice number, and commits them together at the
// end; a failed write throws. DocumentBuilder reads the trader's account once, prices each line as
// it is added from the account records and the tax table in the context, and keeps running totals.
// Nothing reaches the hand-over block until handOver, which passes the collected header and lines
// to the document helpers.
void need(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("trading books: ") + what);
}

// Every amount a customer or supplier carries starts at zero.
std::function<void(std::string&)> traderFields(bool openItem, double settlement, double class1,
                                               int priceScale) {
  return [=](std::string& r) {
    // The Book is read from the record itself, so it must be filled in before this function runs;
    // it decides which fields are set and where the next period's balance lies.
    const int bookNo = smallAt(r, acct::book);
    // Six five-byte amounts, at positions 49, 54 and so on to 74.
    for (int pos = 49; pos <= 74; pos += 5) setAmount(r, Field{pos, 5}, 0);
    setAmount(r, trader::lastPaymentAmount, 0);
    setText(r, trader::lastPaymentDate, kNoDate);
    setAmount(r, trader::broughtForward, 0);
    if (bookNo == kSales) {
      setSmall(r, trader::taxStatus, 0);
      setSmall(r, trader::priceScale, priceScale);
      setSmall(r, trader::usTaxScale, 3);
    }
    setAmount(r, trader::nextPeriodBalance(bookNo), 0);
    setAmount(r, trader::discountClass1, class1);
    setAmount(r, trader::discountClass2, 0);
    setAmount(r, trader::settlementDiscount, settlement);
    setSmall(r, trader::settlementDays, 30);
    setFlag(r, trader::openItem, openItem);
    setAmount(r, trader::creditLimit, 0);
  };
}

std::function<void(std::string&)> productFields(double onHand, double value, double cost,
                                                int taxCode, int discountClass) {
  return [=](std::string& r) {
    // Clears the nine amounts from 49 to 89 first; the figures set below are written after it so
    // that they are not wiped.
    for (int pos = 49; pos <= 89; pos += 5) setAmount(r, Field{pos, 5}, 0);
    setAmount(r, product::quantityOnHand, onHand);
    setAmount(r, product::valueOnHand, value);
    setAmount(r, product::price(1), 5);
    setAmount(r, product::price(2), 6);
    setAmount(r, product::price(3), 5.5);
    for (Field f : {product::soldThisMonth, product::soldLastMonth, product::soldMonthBefore,
                    product::lastPurchaseQuantity})
      setInt2(r, f, 0);
    setSmall(r, product::discountClass, discountClass);
    setSmall(r, product::leadTime, 0);
    setAmount(r, product::costPrice, cost);
    setText(r, product::lastPurchaseDate, kNoDate);
    setSmall(r, product::taxCode, taxCode);
    setText(r, product::unit, "EACH");
  };
}

std::function<void(std::string&)> ledgerFields(double opening) {
  return [=](std::string& r) {
    // The opening figure is also the year's actual so far, as no transaction has been posted yet.
    setAmount(r, ledger::yearOpeningBalance, opening);
    setAmount(r, ledger::actualThisYear, opening);
  };
}

}  // namespace

TradingBooks::TradingBooks(const std::string& country) : lib(sys.h.lib), ctx(sys.h.ctx) {
  ctx.country = country;
  ctx.taxName = country == "UK" ? "VAT" : country == "US" ? "SALES TAX" : "GST";
  const std::vector<std::string> records = newAnalysisRecords(country);
  for (int e = 0; e < analysis::kTaxCodes; ++e) {
    // The table in the context and the records in the store get the same contents, so programs
    // reading either see the same rates.
    ctx.analysisTable.at(static_cast<size_t>(e)) = records.at(static_cast<size_t>(e));
    need(writeRecord(lib, "ANALYSIS", analysis::recordOfElement(e), 1,
                     records[static_cast<size_t>(e)]) == StoreStatus::Okay,
         "tax codes");
  }
  labelSection(sys, kSales, cashSection, "CASH SALES");

  int line[6][18] = {};
  // Adds an account on the next line of its section and answers its record number, which the
  // members keep for the tests.
  auto open = [&](int bookNo, int section, const std::string& number, const std::string& title,
                  std::function<void(std::string&)> fill) {
    NewAccount a;
    a.book = bookNo;
    a.section = section;
    a.line = line[bookNo][section]++;
    a.number = number;
    a.title = title;
    a.fill = std::move(fill);
    return addAccount(sys, a);
  };
  // An open-item customer with 2.5% settlement discount and 10% for discount class 1; the next one
  // is not open-item and has neither discount.
  customer = open(kSales, 1, "C001", "HILLSIDE BUILDERS", traderFields(true, 2.5, 10, 1));
  balanceForward = open(kSales, 1, "C002", "PARK LANE GARDENS", traderFields(false, 0, 0, 2));
  cashCounter = open(kSales, cashSection, "CASH", "COUNTER SALES", traderFields(true, 0, 0, 1));
  supplier = open(kPurchases, 1, "S001", "NORTHERN TOOLS LTD", traderFields(true, 0, 5, 0));
  // 20 on hand worth 60 make a unit cost of 3, while the second product has no stock and so falls
  // back on its cost price.
  product1 = open(kInventory, 1, "P001", "CLAW HAMMER", productFields(20, 60, 3, 3, 1));
  product2 = open(kInventory, 1, "P002", "SEED TRAY", productFields(0, 0, 2.5, 1, 2));

  // Each row points to the member that receives the record number of the account opened for it.
  struct Chart {
    double* recno;
    int section;
    const char* number;
    const char* title;
    double opening;
  };
  // The openings add up to zero: STOCK at 60 matches the value of the hammers on hand, and the
  // profit brought forward at -60 balances it.
  const Chart chart[] = {
      {&inventorySales, 1, "4000", "SALES", 0},
      {&carriageCharged, 1, "4100", "CARRIAGE CHARGED", 0},
      {&inventoryPurchases, 2, "5000", "PURCHASES", 0},
      {&closingStock, 2, "5300", "CLOSING STOCK", 0},
      {&carriageInwards, 3, "6000", "CARRIAGE INWARDS", 0},
      {&discountsGiven, 3, "6100", "DISCOUNTS ALLOWED", 0},
      {&discountReceived, 3, "6200", "DISCOUNTS RECEIVED", 0},
      {&stock, 5, "1300", "STOCK", 60},
      {&debtors, 5, "1100", "TRADE DEBTORS", 0},
      {&bank, 5, "1200", "BANK", 0},
      {&creditors, 7, "2100", "TRADE CREDITORS", 0},
      {&tax, 7, "2200", "TAX", 0},
      {&taxNotReceived, 7, "2210", "TAX NOT YET DUE", 0},
      {&profitForward, 9, "3000", "PROFIT BROUGHT FORWARD", -60},
  };
  for (const Chart& c : chart)
    *c.recno = open(kLedger, c.section, c.number, c.title, ledgerFields(c.opening));

  // Every automatic posting has its account.
  struct Slot {
    int bookNo, position;
    double recno;
  };
  // The record numbers are copied into this table, so it can be built only after the loop above
  // has opened the accounts.
  const Slot slots[] = {
      {kPurchases, 39, creditors},
      {kPurchases, 41, tax},
      {kPurchases, 43, discountReceived},
      {kPurchases, 45, taxNotReceived},
      {kSales, 39, debtors},
      {kSales, 41, tax},
      {kSales, 43, discountsGiven},
      {kSales, 45, taxNotReceived},
      {kLedger, 39, bank},
      {kLedger, 41, profitForward},
      {kInventory, 39, inventorySales},
      {kInventory, 41, inventoryPurchases},
      {kInventory, 43, closingStock},
      {kInventory, 45, stock},
  };
  // This changes the Book records in the context only; they are stored by the write further down.
  for (const Slot& s : slots)
    setUInt2(ctx.bookRecords[static_cast<size_t>(s.bookNo)], book::postingSlotAt(s.position),
             s.recno);
  setNextInvoiceNumber(ctx.systemRecord, "INV099");
  need(writeSystemRecord(lib), "SYSTEM");
  need(writeRecord(lib, "LEDGER", 0, 2, "") == StoreStatus::Okay, "Book records");
  need(lib.store->commit() == StoreStatus::Okay, "commit");
}

void TradingBooks::changeSystem(const std::function<void(std::string&)>& change) {
  // The change is made in the context first, because the write takes the record from there.
  change(ctx.systemRecord);
  need(writeSystemRecord(lib), "SYSTEM");
  need(lib.store->commit() == StoreStatus::Okay, "commit");
}

void TradingBooks::changeBook(int bookNo, const std::function<void(std::string&)>& change) {
  // Needs a valid Book number, as the index is not checked.
  change(ctx.bookRecords[static_cast<size_t>(bookNo)]);
  need(writeRecord(lib, "LEDGER", 0, 2, "") == StoreStatus::Okay, "Book records");
  need(lib.store->commit() == StoreStatus::Okay, "commit");
}

DocumentBuilder::DocumentBuilder(Library& lib, double account, int actionCode)
    : lib_(lib), account_(account), action_(actionCode) {
  // Read once and kept: a later change to the account on file does not reach this document's
  // header or its settlement discount.
  record_ = readRecord(lib, "ACCOUNT", static_cast<long>(account)).record();
  book_ = smallAt(record_, acct::book);
  number_ = trimBoth(nextInvoiceNumber(lib.ctx.systemRecord));
  // A blank next number would leave the document without one, so it starts at 1.
  if (number_.empty()) number_ = "1";
  date_ = textAt(lib.ctx.systemRecord, sys::workingDate);
}

DocumentBuilder& DocumentBuilder::number(const std::string& n) {
  number_ = n;
  return *this;
}

DocumentBuilder& DocumentBuilder::date(int year, int month, int day) {
  // The date code takes a two-digit year: 2026 becomes 26.
  date_ = DateCode(year % 100, month, day);
  return *this;
}

DocumentBuilder& DocumentBuilder::printed(bool on) {
  printed_ = on;
  return *this;
}

DocumentBuilder& DocumentBuilder::section(int s) {
  section_ = s;
  return *this;
}

DocumentBuilder& DocumentBuilder::order(const std::string& o) {
  order_ = o;
  return *this;
}

int DocumentBuilder::sign() const {
  const bool invoice = action_ == 1;
  // Gives 1 for action 1 on a sales account and for other actions on a purchase account, and -1
  // for the two remaining cases.
  return sales() == invoice ? 1 : -1;
}

double DocumentBuilder::rateOf(int code) const {
  // A code outside the table counts as untaxed instead of failing.
  if (code < 1 || code > analysis::kTaxCodes) return 0;
  return amountAt(lib_.ctx.analysisTable.at(static_cast<size_t>(analysis::taxCodeElement(code))),
                  analysis::tax::rate);
}

void DocumentBuilder::addLine(const Line& l, double rate) {
  if (lines_.size() >= static_cast<size_t>(invoice::kLines))
    throw std::runtime_error("a document has at most 24 lines");
  lines_.push_back(l);
  // Rounding after every addition keeps binary fractions of a cent from building up over the
  // lines.
  total_ = roundCents(total_ + l.values.lineTotal);
  tax_ = roundCents(tax_ + l.values.lineTax);
  discount_ = roundCents(discount_ + l.values.discountAmount);
  const std::string& country = lib_.ctx.country;
  // Only a taxed line in these countries replaces the last rate and code: a zero-rated line after
  // one at 20% leaves 20 in the header.
  if ((country == "UK" || country == "NZ") && rate > 0.001) {
    lastRate_ = rate;
    lastCode_ = l.taxCode;
  }
}

namespace {

// Discount, tax and total of a line worth `value`, as invoice entry works
// them out for the document and the country.
void priceLine(LineValues& v, double value, double rate, const LineOptions& o, bool sales,
               const std::string& country, double settlement) {
  const bool valueAddedTax = country == "UK" || country == "NZ";
  if (!sales && !valueAddedTax) {  // purchases elsewhere: no discount, no tax
    v.lineTotal = value;
    // Discount and tax keep the zeros that LineValues starts with.
    return;
  }
  v.discountPercent = o.discountPercent;
  v.discountAmount = roundCents(o.discountPercent * value / 100);
  const double less = value - v.discountAmount;
  if (valueAddedTax && o.inclusive) {
    // The tax is taken out of the price: 120.00 at 20% is 100.00 net and 20.00 tax, and the total
    // stays 120.00 even when the options give a tax of their own.
    const double net = roundCents(less / (1 + rate / 100));
    v.lineTax = o.tax.value_or(roundCents(less - net));
    v.lineTotal = roundCents(less);
    return;
  }
  // The settlement discount lowers the taxed amount but not the price. With value 100.00, line
  // discount 10%, settlement 2.5% and tax at 20%, the tax is 20% of 87.75, or 17.55, and the total
  // 107.55.
  const double s = valueAddedTax && sales ? settlement : 0;
  // A tax given in the options replaces the reckoned one and here enters the total.
  v.lineTax = o.tax.value_or(roundCents((1 - s / 100) * less * rate / 100));
  v.lineTotal = roundCents(less + v.lineTax);
}

}  // namespace

DocumentBuilder& DocumentBuilder::product(double recno, double quantity, double unitPrice,
                                          LineOptions o) {
  const std::string p = readRecord(lib_, "ACCOUNT", static_cast<long>(recno)).record();
  Line l;
  l.book = kInventory;
  l.recno = recno;
  l.description = o.description.empty() ? textAt(p, acct::title) : o.description;
  l.unit = textAt(p, product::unit);
  // A negative option means not given, so 0 can still be chosen on purpose.
  l.taxCode = o.taxCode >= 0 ? o.taxCode : smallAt(p, product::taxCode);
  l.category = o.category >= 0 ? o.category : (sales() ? 1 : 0);
  const double onHand = amountAt(p, product::quantityOnHand),
               worth = amountAt(p, product::valueOnHand);
  // The average cost of the stock, 60 / 20 = 3 for the hammer, is used only when both quantity and
  // value are above zero; otherwise the division would fail or mean nothing, and the cost price
  // serves.
  const double unitCost =
      onHand > 0.009 && worth > 0.009 ? worth / onHand : amountAt(p, product::costPrice);
  l.values.quantity = quantity;
  l.values.unitPrice = unitPrice;
  // The net price is only recorded; the line's value comes from unitPrice.
  l.values.netUnitPrice = o.netUnitPrice.value_or(unitPrice);
  l.values.costOfSales = o.cost.value_or(roundCents(unitCost * quantity));
  const double rate = rateOf(l.taxCode);
  priceLine(l.values, roundCents(unitPrice * quantity), rate, o, sales(), lib_.ctx.country,
            amountAt(record_, trader::settlementDiscount));
  // Has to follow priceLine, as it adds the finished total, tax and discount to the document's
  // sums.
  addLine(l, rate);
  return *this;
}

DocumentBuilder& DocumentBuilder::ledger(double recno, double value, LineOptions o) {
  const std::string a = readRecord(lib_, "ACCOUNT", static_cast<long>(recno)).record();
  Line l;
  l.book = kLedger;
  l.recno = recno;
  l.description = o.description.empty() ? textAt(a, acct::title) : o.description;
  // A Ledger account supplies no tax code here, so code 3 applies unless the options name one.
  // Quantity, prices and cost stay zero.
  l.taxCode = o.taxCode >= 0 ? o.taxCode : 3;
  l.category = o.category >= 0 ? o.category : (sales() ? 1 : 0);
  const double rate = rateOf(l.taxCode);
  priceLine(l.values, roundCents(value), rate, o, sales(), lib_.ctx.country,
            amountAt(record_, trader::settlementDiscount));
  addLine(l, rate);
  return *this;
}

DocumentBuilder& DocumentBuilder::text(const std::string& t) {
  Line l;
  l.description = t;
  // A text line has no amounts, but it takes one of the 24 places.
  addLine(l, 0);
  return *this;
}

DocumentBuilder& DocumentBuilder::emptyLine() {
  Line l;
  // The negative Book makes handOver pass over this line, which still uses up its number.
  l.book = -1;
  addLine(l, 0);
  return *this;
}

void DocumentBuilder::handOver() {
  ChainContext& ctx = lib_.ctx;
  ctx.currentBook = book_;
  ctx.currentSection = section_;
  ctx.actionCode = action_;
  ctx.selectedAccount = account_;
  DocumentHeader h;
  h.date = date_;
  h.dateText = formatDate(ctx, date_);
  h.orderNumber = order_;
  h.number = number_;
  h.customerRecord = record_;
  h.printMode = printed_;
  h.customerNumber = account_;
  h.lastTaxRate = lastRate_;
  h.lastTaxCode = lastCode_;
  // Empties the block, so it must come before the lines are written. Row 0 is not filled in here;
  // a caller that needs the column totals calls totalColumns afterwards.
  startDocument(ctx, h);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    // Lines count from 1, since row 0 of the values belongs to the totals.
    const int n = static_cast<int>(i) + 1;
    // The Book tells the kinds apart: 0 is text, a positive number an account line, a negative one
    // a gap.
    if (l.book == 0)
      setTextLine(ctx, n, l.description);
    else if (l.book > 0)
      setAccountLine(ctx, n, l.book, l.recno, l.description, l.values, l.taxCode, l.category,
                     l.unit);
  }
}

}  // namespace keda::test

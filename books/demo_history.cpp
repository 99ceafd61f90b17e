// The demo company's year so far, entered day by day as the entry programs
// would have stored it: invoices with their goods-out and goods-in lines, cash
// sales, receipts and payments against the open amounts, cash entries and
// journals on the Ledger, and at each month end the automatic postings of the
// totals collected. The months before the current one have been through the
// transaction log; the current month's entries wait for it. The entries, each
// with its Ledger side in the posting totals of its period, also make the
// large Books of the benchmarks (bench/large_books*).
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "books/demo_builder.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/post.h"
#include "frame/records/postings.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"

namespace keda::demo {

namespace {

void fail(const std::string& what) {
  throw std::runtime_error("The demo could not be built: " + what);
}

// A prefix and a number as one reference text.
std::string refText(const char* prefix, long n) {
  std::string r(prefix);
  r += std::to_string(n);
  return r;
}

}  // namespace

// The rate comes from the ANALYSIS table held in memory, and at() throws for a code whose element
// lies outside that table.
double taxRate(const Builder& b, int code) {
  return amountAt(b.lib.ctx.analysisTable.at(static_cast<size_t>(analysis::taxCodeElement(code))),
                  analysis::tax::rate);
}

// The day's month is an index into b.months, not a calendar month, so the year and month come from
// that entry; month 4 needs its entry filled in first, and the -1 of a balance brought forward
// must not reach here.
std::string dateOf(const Builder& b, Day d) {
  const Month& m = b.months[d.month];
  return DateCode(m.year % 100, m.month, d.day);
}

// Answers a reference into the totals kept in the Library's context, so callers add to it or
// subtract from it in place. Months 0 to 3 share period 0, which is why automaticPostings() has to
// empty those totals at each month end before the next month adds its own.
double& postingTotal(Builder& b, int kind, int column, Day d) {
  const int period = d.month == kNextPeriod ? 1 : 0;
  return b.lib.ctx.postingTotals[static_cast<size_t>(post::entry(kind, period, column))];
}

// Rounding after each addition keeps binary fractions from building up over the many small amounts
// a year puts into one field.
void addAmount(std::string& rec, Field f, double v) {
  setAmount(rec, f, roundCents(amountAt(rec, f) + v));
}

std::string transaction(const Builder& b, int kind, int bookNo, long account, Day d,
                        const std::string& ref, double amount) {
  // The record starts as blanks and only the fields common to all kinds are set here; the caller
  // fills in those of its own kind before store().
  std::string r(trans::kRecordLength, ' ');
  // Months 0 to 2 get the logged mark added to their kind; entries of the current month and of the
  // next period keep the plain kind.
  int type = kind + (d.month < kCurrentMonth ? trans::kLogged : 0);
  r[0] = trans::typeCode(type);
  r[1] = trans::bookCode(bookNo);
  setUInt2(r, trans::account, static_cast<double>(account));
  setUInt2(r, trans::next, 0);
  setText(r, trans::date, dateOf(b, d));
  setText(r, trans::reference, packReference(ref));
  setAmount(r, trans::amount, amount);
  return r;
}

long store(Builder& b, const std::string& rec, long account) {
  StoredTransaction s = storeNewTransaction(b.lib, rec, b.account(account));
  // A record that was stored but not linked into the account's chain also ends the build, since
  // the account would then not lead to it.
  if (s.result != TransStore::Stored || !s.linked) fail("a transaction could not be stored");
  return s.number;
}

void postToLedger(Builder& b, long recno, double amount, Day d) {
  std::string& rec = b.account(recno);
  // An amount of the next period goes into that one field and leaves this year's figure alone.
  // Otherwise 850 in month 1 adds to the year only, and 850 in month 3 adds to both the year and
  // the month.
  if (d.month == kNextPeriod) {
    addAmount(rec, ledger::actualNextMonth, amount);
    return;
  }
  addAmount(rec, ledger::actualThisYear, amount);
  if (d.month == kCurrentMonth) addAmount(rec, ledger::actualThisMonth, amount);
}

// Enters one side only: the transaction and the account's own figures. The balancing side is the
// caller's business, through a posting total in cashEntry() and through the other lines in
// journal().
void ledgerEntry(Builder& b, int kind, const std::string& number, double amount, Day d,
                 const std::string& ref, const std::string& description, char endMark) {
  long recno = b.ledgerRecno(number);
  std::string t = transaction(b, kind, kLedger, recno, d, ref, amount);
  setText(t, trans::cash::description, description);
  setText(t, trans::cash::endMark, std::string(1, endMark));
  store(b, t, recno);
  postToLedger(b, recno, amount, d);
}

// The element is changed in the table in memory and its record written at once, unlike the account
// records, which wait in memory for writeBooks().
void addToAnalysis(Builder& b, int element, Field f, double v) {
  std::string& rec = b.lib.ctx.analysisTable.at(static_cast<size_t>(element));
  addAmount(rec, f, v);
  if (writeRecord(b.lib, "ANALYSIS", analysis::recordOfElement(element), 1, rec) !=
      StoreStatus::Okay)
    fail("the ANALYSIS records");
}

// The amounts carry the sign of the account: an invoice to a customer is positive, one from a
// supplier negative, and a credit note the reverse of its invoice. The posting totals are left to
// the caller.
void storeDocument(Builder& b, TraderState& t, Day d, const std::string& ref, double grand,
                   double tax, int category, int taxCode) {
  std::string& acc = b.account(t.recno);
  std::string rec = transaction(b, trans::kOpenItem, t.book, t.recno, d, ref, grand);
  setAmount(rec, trans::openItem::paid, 0);
  setAmount(rec, trans::openItem::tax, tax);
  setSmall(rec, trans::openItem::salesCategory, category);
  setSmall(rec, trans::openItem::taxCode, taxCode);
  // The mark is copied from the account, so the document agrees with the account's type, which
  // settle() looks at again when it pays.
  setText(rec, trans::openItem::openItemMark, textAt(acc, trader::openItem));
  long n = store(b, rec, t.recno);
  // Kept for balance-forward accounts too, because settle() and ageOpenAmounts() work from this
  // list and not from the stored transactions.
  t.open.push_back(OpenAmount{n, d.month, grand});
  addAmount(acc, trader::invoicedThisYear, grand);
  if (d.month >= kCurrentMonth) addAmount(acc, trader::invoicedThisMonth, grand);
}

double unitCost(const std::string& p) {
  double q = amountAt(p, product::quantityOnHand), v = amountAt(p, product::valueOnHand);
  // Less than a cent of quantity or value counts as none, which also keeps the division away from
  // zero. With 20 units valued at 50.00 the unit cost is 2.50.
  return q > 0.009 && v > 0.009 ? v / q : amountAt(p, product::costPrice);
}

// The number of lines, the products and the quantities are drawn from the Builder's one
// pseudo-random sequence while the entry runs. One more or one fewer draw here changes every later
// draw, and with it the rest of the Books.
void salesInvoice(Builder& b, TraderState& c, Day d, int sign) {
  const Trader& t = *c.data;
  const int lines = c.cash ? b.pick(5, 9) : b.pick(2, 5);
  const std::string ref = std::to_string(b.nextInvoice);
  double grand = 0, tax = 0, discount = 0;
  int firstCategory = 0, lastTaxCode = 0;
  for (int l = 0; l < lines; ++l) {
    ProductState& ps =
        b.products[static_cast<size_t>(b.pick(0, static_cast<int>(b.products.size()) - 1))];
    std::string& p = b.account(ps.recno);
    int onHand = static_cast<int>(amountAt(p, product::quantityOnHand));
    // Goods go out as far as they are in stock; a credit note takes a few back.
    int q = sign < 0 ? b.pick(1, 4) : std::min(onHand, c.cash ? b.pick(1, 6) : b.pick(3, 18));
    // A product out of stock drops its line, so an invoice may have fewer lines than were drawn,
    // or none.
    if (q < 1) continue;
    const Product& pd = *ps.data;
    double value = roundCents(pd.price[t.priceScale - 1] * q);
    double pct = pd.discountClass == 1 ? t.class1 : pd.discountClass == 2 ? t.class2 : 0;
    double lineDiscount = roundCents(pct * value / 100);
    // For 10 units at 10.00 and a 10% class discount, value is 100.00, lineDiscount 10.00 and net
    // 90.00.
    double net = value - lineDiscount;
    double rate = taxRate(b, pd.taxCode);
    // Tax is worked out on the net less the settlement discount, whether or not the customer later
    // takes it. A net of 90.00 at 20% with 2.5% settlement gives 17.55, not 18.00.
    double lineTax = roundCents((1 - t.settlement / 100) * net * rate / 100);
    // The cost must be taken before the quantity and value on hand change below, because
    // unitCost() divides those two fields. It is rounded once, so that the stock value, the
    // transaction and the posting totals move by the same cents.
    double cost = roundCents(unitCost(p) * q);
    double profit = net - cost;

    addAmount(p, product::quantityOnHand, -sign * q);
    addAmount(p, product::valueOnHand, -sign * cost);
    addAmount(p, product::salesValueYear, sign * net);
    addAmount(p, product::grossProfitYear, sign * profit);
    if (d.month >= kCurrentMonth) {
      addAmount(p, product::salesValuePeriod, sign * net);
      addAmount(p, product::grossProfitPeriod, sign * profit);
    }
    const Field sold[] = {product::soldMonthBefore, product::soldLastMonth, product::soldThisMonth};
    // Month 0 gives -1 and is too old for the three sold fields; months 1, 2 and 3 give 0, 1 and
    // 2. The next period is held to 2 and counts as this month.
    const int soldIn = std::min(d.month, kCurrentMonth) - 1;
    if (soldIn >= 0) setInt2(p, sold[soldIn], int2At(p, sold[soldIn]) + sign * q);

    std::string out = transaction(b, trans::kGoodsOut, kInventory, ps.recno, d, ref, sign * net);
    setAmount(out, trans::goodsOut::quantity, sign * q);
    setAmount(out, trans::goodsOut::cost, sign * cost);
    setAmount(out, trans::goodsOut::tax, sign * lineTax);
    setSmall(out, trans::goodsOut::salesCategory, pd.section);
    setUInt2(out, trans::goodsOut::customer, static_cast<double>(c.recno));
    setText(out, trans::goodsOut::mark127, "\x7f");
    setText(out, trans::goodsOut::endMark, "\x1b");
    store(b, out, ps.recno);

    const int category = analysis::salesCategoryElement(pd.section);
    addToAnalysis(b, category, analysis::sales::salesValue, sign * net);
    addToAnalysis(b, category, analysis::sales::grossProfit, sign * profit);
    addToAnalysis(b, analysis::taxCodeElement(pd.taxCode), analysis::tax::amountA, sign * lineTax);
    // Sales are collected before the class discount, which is posted separately with the
    // customer's side below. The two cost totals that follow cancel each other.
    postingTotal(b, 0, kInventory - 1, d) -= sign * (net + lineDiscount);
    postingTotal(b, 2, kInventory - 1, d) += sign * cost;
    postingTotal(b, 3, kInventory - 1, d) -= sign * cost;

    grand += net + lineTax;
    tax += lineTax;
    discount += lineDiscount;
    // The document carries the category of its first stored line and the tax code of its last line
    // with a rate above zero. A firstCategory still 0 after the loop means that no line was
    // stored, as sections start at 1.
    if (firstCategory == 0) firstCategory = pd.section;
    if (rate > 0.001) lastTaxCode = pd.taxCode;
  }
  // Leaving here also leaves nextInvoice as it was, so the number goes to the next invoice and the
  // series has no gap.
  if (firstCategory == 0) return;  // nothing in stock to sell
  storeDocument(b, c, d, ref, sign * grand, sign * tax, firstCategory, lastTaxCode);
  // The totals of an invoice add up to nothing. With value 100.00, discount 10.00 and tax 18.00
  // they take +108.00 and +10.00 and -18.00 here, and -100.00 in the line above. A changed sign in
  // one of them puts the Ledger out of balance.
  postingTotal(b, 0, kSales - 1, d) += sign * grand;
  postingTotal(b, 2, kSales - 1, d) += sign * discount;
  postingTotal(b, 1, kSales - 1, d) -= sign * tax;
  ++b.nextInvoice;
}

// Each product is topped up to twice its level.
void purchaseInvoice(Builder& b, int supplier, Day d) {
  TraderState& s = b.suppliers[static_cast<size_t>(supplier)];
  // The product and its remainder are worked out before 4000 is added, so a draw of 999 gives
  // 6993, then 1993, and the reference P5993. The number is drawn even when nothing turns out to
  // need restocking.
  const std::string ref = refText("P", 4000 + b.pick(0, 999) * 7 % 5000);
  double grand = 0, tax = 0;
  int lastTaxCode = 0;
  for (ProductState& ps : b.products) {
    const Product& pd = *ps.data;
    if (pd.supplier != supplier) continue;
    std::string& p = b.account(ps.recno);
    int onHand = static_cast<int>(amountAt(p, product::quantityOnHand));
    if (onHand >= pd.stockLevel) continue;
    // With a level of 50 and 12 on hand, 88 are bought and 100 are then in stock.
    int q = 2 * pd.stockLevel - onHand;
    double net = roundCents(pd.cost * q);
    double rate = taxRate(b, pd.taxCode);
    double lineTax = roundCents(net * rate / 100);
    addAmount(p, product::quantityOnHand, q);
    // Adding the purchase at its own cost makes unitCost() a weighted average: 10 units worth
    // 30.00 and 20 more at 4.00 give 110.00 over 30, about 3.67 each.
    addAmount(p, product::valueOnHand, net);
    setAmount(p, product::costPrice, pd.cost);
    setInt2(p, product::lastPurchaseQuantity, q);
    setText(p, product::lastPurchaseDate, dateOf(b, d));

    // Goods in carry a negative amount and quantity, the opposite of a sale's goods out.
    std::string in = transaction(b, trans::kGoodsIn, kInventory, ps.recno, d, ref, -net);
    setAmount(in, trans::goodsIn::quantity, -q);
    setText(in, trans::goodsIn::text, s.data->name.substr(0, 15));
    store(b, in, ps.recno);

    addToAnalysis(b, analysis::taxCodeElement(pd.taxCode), analysis::tax::amountB, lineTax);
    // These three totals leave +net between them, and with -grand and +tax on the purchases side
    // below the whole invoice comes to nothing. The second and third run opposite to those of
    // goods going out.
    postingTotal(b, 1, kInventory - 1, d) += net;
    postingTotal(b, 2, kInventory - 1, d) -= net;
    postingTotal(b, 3, kInventory - 1, d) += net;
    grand += net + lineTax;
    tax += lineTax;
    if (rate > 0.001) lastTaxCode = pd.taxCode;
  }
  // An exact comparison will do, because grand is still the 0 it started with when no product was
  // below its level.
  if (grand == 0) return;
  storeDocument(b, s, d, ref, -grand, -tax, 0, lastTaxCode);
  postingTotal(b, 0, kPurchases - 1, d) -= grand;
  postingTotal(b, 1, kPurchases - 1, d) += tax;
}

// Everything is old enough at the cash counter. Prompt payers with a
// settlement discount take it.
void settle(Builder& b, TraderState& t, Day d) {
  const bool sales = t.book == kSales;
  const int lag = t.cash ? 0 : t.data->payLag;
  if (!t.cash && lag == 0) return;  // this account has stopped paying
  double owed = 0;
  std::vector<OpenAmount> kept;
  std::vector<OpenAmount> paid;
  // With a lag of 2, a settlement in month 3 pays months -1 to 1 and keeps 2 and 3. The balance
  // brought forward, at month -1, is paid in month 0 by those with a lag of 1.
  for (const OpenAmount& o : t.open) (o.month <= d.month - lag ? paid : kept).push_back(o);
  for (const OpenAmount& o : paid) owed += o.amount;
  // When invoices and credit notes cancel out, nothing is stored, no receipt or cheque number is
  // used and the amounts stay in t.open.
  if (std::fabs(owed) < 0.005) return;
  // Amounts signed as postings to the account: what leaves it, and the part
  // of that which is discount rather than money.
  const double applied = -owed;
  // A customer owing 1000.00 with 2.5% settlement gives applied -1000.00 and discount -25.00, so
  // -975.00 is money. A supplier owed the same has all three signs turned round. A lag other than
  // 1, the cash counter's 0 included, takes no discount.
  const double discount = lag == 1 ? -roundCents(owed * t.data->settlement / 100) : 0;
  const std::string ref =
      sales ? refText("R", 1000 + b.nextReceipt++) : refText("", b.nextCheque++);
  std::string rec = transaction(b, trans::kSettlement, t.book, t.recno, d, ref, applied - discount);
  setAmount(rec, trans::settlement::secondAmount, 0);
  setAmount(rec, trans::settlement::discount, discount);
  setAmount(rec, trans::settlement::cashTax, 0);
  setAmount(rec, trans::settlement::lastAmount, 0);
  store(b, rec, t.recno);
  // Open items are marked paid in full.
  for (const OpenAmount& o : paid) {
    // A balance brought forward has no transaction to mark, and items on balance-forward accounts
    // are not marked one by one.
    if (o.trans == 0 || !flagAt(b.account(t.recno), trader::openItem)) continue;
    // The stored record is read back and one field changed, so that its other fields, the chain
    // link among them, go back as they were.
    std::string item = readRecord(b.lib, "TRANS", o.trans).record();
    setAmount(item, trans::openItem::paid, o.amount);
    if (!rewriteTransaction(b.lib, o.trans, item)) fail("an open item could not be rewritten");
  }
  t.open = kept;
  std::string& acc = b.account(t.recno);
  // The last receipt or payment is kept as the money that moved: positive.
  setAmount(acc, trader::lastPaymentAmount, (sales ? -1 : 1) * (applied - discount));
  setText(acc, trader::lastPaymentDate, dateOf(b, d));
  const int column = t.book - 1;
  // The three totals cancel: for the customer above they take -1000.00, +25.00 and +975.00, the
  // last being the money's side in the Ledger column.
  postingTotal(b, 0, column, d) += applied;
  postingTotal(b, 2, column, d) -= discount;
  postingTotal(b, 0, kLedger - 1, d) += -applied + discount;
}

// Posted to the accounts the Book records name, dated as the posting program
// dates them.
void automaticPostings(Builder& b, Day d) {
  ChainContext& ctx = b.lib.ctx;
  // The reference is two blanks and the log page as an encoded number. It is put over the empty
  // one below as it stands, because transaction() would pass it through packReference().
  std::string ref = "  ";
  ref += encodeInt2(b.logPage);
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < post::kKinds; ++k) {
      // A reference, so that setting a to 0 below clears the stored total; without that the next
      // month would post the same amount again.
      double& a = b.lib.ctx.postingTotals[static_cast<size_t>(post::entry(k, 0, c))];
      if (std::fabs(a) < 0.005) continue;
      long n = static_cast<long>(postingAccountFor(ctx.bookRecords, k, c));
      if (n == 0) fail("a posting account is missing");
      std::string t = transaction(b, trans::kJournal, kLedger, n, d, "", roundCents(a));
      setText(t, trans::reference, ref);
      setText(t, trans::cash::description, "AUTOMATIC POSTING  ");
      setText(t, trans::cash::endMark, "\x1c");
      store(b, t, n);
      postToLedger(b, n, roundCents(a), d);
      a = 0;
    }
  // The months' postings thus carry pages 1, 4, 7 and 10; the current month does not move the page
  // on.
  if (d.month < kCurrentMonth) b.logPage += 3;  // the month's log printed
}

void cashEntry(Builder& b, const std::string& number, double amount, Day d, const std::string& ref,
               const std::string& description) {
  ledgerEntry(b, trans::kCashEntry, number, amount, d, ref, description);
  // The other side goes into a total and reaches the Ledger as part of one posting at the month
  // end. Rent of 850.00 adds 850.00 to its account now and takes 850.00 off the total.
  postingTotal(b, 0, kLedger - 1, d) -= amount;
}

// No posting total is touched and the sum is not checked, so a caller must pass lines that add up
// to zero, such as 450 and -450.
void journal(Builder& b, Day d, const std::string& description,
             std::initializer_list<std::pair<const char*, double>> lines) {
  const std::string ref = refText("JNL", 100 + b.nextJournal++);
  for (const auto& [number, amount] : lines)
    ledgerEntry(b, trans::kJournal, number, amount, d, ref, description);
}

namespace {

void ledgerMonth(Builder& b, int m, std::vector<std::pair<Day, std::function<void()>>>& at) {
  // This helper is used only while ledgerMonth() runs and may hold its locals by reference. The
  // functions it stores run much later, so they take m by value and only the Builder by reference.
  auto on = [&](int day, std::function<void()> f) { at.push_back({Day{m, day}, std::move(f)}); };
  on(1, [&b, m] { cashEntry(b, gl::kRent, 850, Day{m, 1}, "SO", "RENT UNIT 4"); });
  on(5, [&b, m] { cashEntry(b, gl::kInsurance, 95, Day{m, 5}, "DD", "BUSINESS INSURANCE"); });
  on(8, [&b, m] {
    cashEntry(b, gl::kLightHeat, 180 + b.pick(0, 8000) / 100.0, Day{m, 8}, "DD", "ELECTRICITY");
  });
  on(12, [&b, m] { cashEntry(b, gl::kTelephone, 64.50, Day{m, 12}, "DD", "PHONE & BROADBAND"); });
  on(15, [&b, m] {
    cashEntry(b, gl::kMotor, 120 + b.pick(0, 15000) / 100.0, Day{m, 15},
              std::to_string(b.nextCheque++), "FUEL & SERVICING");
  });
  on(18, [&b, m] { cashEntry(b, gl::kLoan, 500, Day{m, 18}, "SO", "LOAN REPAYMENT"); });
  on(19, [&b, m] {
    // The payment on the 19th clears what the wages of the 28th accrued in the month before. In
    // month 0 nothing has been accrued yet and 1420 is paid instead.
    double due = b.payeDue > 0 ? b.payeDue : 1420;
    cashEntry(b, gl::kPaye, due, Day{m, 19}, std::to_string(b.nextCheque++), "PAYE & NI TO HMRC");
  });
  on(21, [&b, m] {
    cashEntry(b, gl::kStationery, 35 + b.pick(0, 5000) / 100.0, Day{m, 21},
              std::to_string(b.nextCheque++), "STATIONERY");
  });
  if (m % 2 == 0)
    on(24, [&b, m] {
      cashEntry(b, gl::kAdvertising, 250, Day{m, 24}, "DD", "LOCAL PAPER ADVERT");
    });
  on(26, [&b, m] {
    // Income is negative on its Ledger account, so cashEntry() raises the total for the other
    // side, here by 60 to 120.
    cashEntry(b, gl::kSundryIncome, -(60 + b.pick(0, 60)), Day{m, 26}, "CASH", "SCRAP METAL SALE");
  });
  on(28, [&b, m] {
    cashEntry(b, gl::kWages, 2150, Day{m, 28}, "BACS", "NET WAGES");
    // The accrual brings the month's wages to 2600, of which 450 stays owing until the next
    // payment on the 19th.
    journal(b, Day{m, 28}, "PAYE & NI ACCRUED", {{gl::kWages, 450}, {gl::kPaye, -450}});
    b.payeDue = 450;
    cashEntry(b, gl::kBankCharges, 18 + b.pick(0, 2000) / 100.0, Day{m, 28}, "BANK",
              "BANK CHARGES");
  });
  if (m == 1)
    on(7, [&b, m] { cashEntry(b, gl::kVat, 3126.40, Day{m, 7}, "DD", "VAT RETURN PAYMENT"); });
  if (m == 2)
    on(14, [&b, m] {
      cashEntry(b, gl::kRepairs, 186.00, Day{m, 14}, std::to_string(b.nextCheque++),
                "SHUTTER REPAIR");
    });
}

}  // namespace

// Only puts the work on the list; the amounts, random draws and document numbers come when
// runEntries() calls each function. The stored functions hold references to elements of
// b.customers and b.suppliers, so neither vector may grow or be moved before then.
void scheduleMonth(Builder& b, int m, std::vector<Entry>& entries) {
  const int last = b.months[m].lastDay;
  // Entries already on the list belong to the caller or to earlier months, and the removal at the
  // end must start after them.
  const size_t first = entries.size();
  for (int day : {2, 9, 16, 23})
    for (int s = 0; s < static_cast<int>(b.suppliers.size()); ++s)
      entries.push_back({{m, day}, 0, [&b, s, m, day] { purchaseInvoice(b, s, Day{m, day}); }});
  for (int c = 0; c < static_cast<int>(b.customers.size()); ++c) {
    TraderState& t = b.customers[static_cast<size_t>(c)];
    for (int k = 0; k < t.data->invoicesPerMonth; ++k) {
      // The cash counter sells on days 6, 13, 20 and so on. Other customers are spread over days 3
      // to 26: customer 2 has its second invoice on 3 + (10 + 11) % 24, day 24.
      int day = t.cash ? 6 + 7 * k : 3 + (c * 5 + k * 11) % 24;
      entries.push_back({{m, day}, 1, [&b, &t, m, day] { salesInvoice(b, t, Day{m, day}); }});
      // The takings follow on the same day with order 2, after the sale with order 1, so settle()
      // finds the sale among the open amounts.
      if (t.cash) entries.push_back({{m, day}, 2, [&b, &t, m, day] { settle(b, t, Day{m, day}); }});
    }
    if (!t.cash) {
      int day = 9 + (c * 3) % 16;
      entries.push_back({{m, day}, 2, [&b, &t, m, day] { settle(b, t, Day{m, day}); }});
    }
  }
  for (int s = 0; s < static_cast<int>(b.suppliers.size()); ++s) {
    int day = 23 + s % 4;
    TraderState& t = b.suppliers[static_cast<size_t>(s)];
    entries.push_back({{m, day}, 2, [&b, &t, m, day] { settle(b, t, Day{m, day}); }});
  }
  std::vector<std::pair<Day, std::function<void()>>> ledgerEntries;
  ledgerMonth(b, m, ledgerEntries);
  for (auto& [d, f] : ledgerEntries) entries.push_back({d, 3, std::move(f)});
  // Depreciation waits until a month is complete, while the automatic postings below are scheduled
  // for the current month as well.
  if (m < kCurrentMonth)
    entries.push_back({{m, last}, 4, [&b, m, last] {
                         journal(b, Day{m, last}, "DEPRECIATION",
                                 {{gl::kDepreciation, 300},
                                  {gl::kVehicleDepreciation, -240},
                                  {gl::kFixturesDepreciation, -60}});
                       }});
  entries.push_back({{m, last}, 9, [&b, m, last] { automaticPostings(b, Day{m, last}); }});
  // Nothing is entered after the month's last day.
  entries.erase(std::remove_if(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
                               [&](const Entry& e) { return e.day.day > last; }),
                entries.end());
}

void runEntries(std::vector<Entry>& entries) {
  // The sort has to be stable: entries with the same day and order keep the sequence in which they
  // were scheduled, and as they share the random draws and the number series, another sequence
  // would give other Books.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    if (x.day.month != y.day.month) return x.day.month < y.day.month;
    if (x.day.day != y.day.day) return x.day.day < y.day.day;
    return x.order < y.order;
  });
  for (Entry& e : entries) e.run();
}

void ageOpenAmounts(Builder& b) {
  for (std::vector<TraderState>* side : {&b.customers, &b.suppliers})
    for (TraderState& t : *side) {
      std::string& acc = b.account(t.recno);
      double buckets[4] = {0, 0, 0, 0};
      double next = 0;
      bool inNext = false;
      for (const OpenAmount& o : t.open) {
        if (o.month == kNextPeriod)
          next += o.amount, inNext = true;
        else
          buckets[std::clamp(kCurrentMonth - o.month, 0, 3)] += o.amount;
      }
      for (int k = 0; k < 4; ++k) setAmount(acc, trader::ageBucket(k), roundCents(buckets[k]));
      // The flag, not the sum, decides, so amounts of the next period that cancel out still write
      // a balance of 0.
      if (inNext) setAmount(acc, trader::nextPeriodBalance(t.book), roundCents(next));
    }
}

void enterHistory(Builder& b) {
  std::vector<Entry> entries;
  // All four months are scheduled before any entry runs. The ageing comes last because settle()
  // goes on removing amounts from the open lists until the final entry.
  for (int m = 0; m < kMonths; ++m) scheduleMonth(b, m, entries);
  runEntries(entries);
  ageOpenAmounts(b);
}

}  // namespace keda::demo

// The large Books' own entries - invoices of services and expenses with a
// Ledger line, purchase returns, stock transfers, branch cash and journals -
// and the schedule that puts them beside the demo's months, with a next period
// and the cash entries at the end that make up the target.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bench/large_books_build.h"
#include "frame/base/text.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/trans.h"

namespace keda::bench {

namespace {

using demo::Builder;
using demo::Day;
using demo::Entry;
using demo::kCurrentMonth;
using demo::kMonths;
using demo::kNextPeriod;
using demo::ProductState;
using demo::TraderState;

void fail(const std::string& what) {
  throw std::runtime_error("The large Books could not be built: " + what);
}

std::string ref(const char* prefix, long n) { return prefix + std::to_string(n); }

// --- The large Books' own entries ---

// An invoice or credit note of services or expenses: one Ledger line and the
// document. sign is the document's sign on the account: +1 a sales invoice or
// a purchase credit note, -1 a sales credit note or a purchase invoice.
void ledgerDocument(Builder& b, TraderState& t, Day d, const std::string& number, double net,
                    int sign, const std::string& reference, const std::string& description) {
  const int taxCode = 3;
  const double tax = roundCents(net * demo::taxRate(b, taxCode) / 100);
  demo::ledgerEntry(b, trans::kJournal, number, -sign * net, d, reference, description);
  if (t.book == kSales)
    demo::addToAnalysis(b, analysis::taxCodeElement(taxCode), analysis::tax::amountA, sign * tax);
  else
    demo::addToAnalysis(b, analysis::taxCodeElement(taxCode), analysis::tax::amountB, -sign * tax);
  demo::storeDocument(b, t, d, reference, sign * (net + tax), sign * tax, 0, taxCode);
  demo::postingTotal(b, 0, t.book - 1, d) += sign * (net + tax);
  demo::postingTotal(b, 1, t.book - 1, d) -= sign * tax;
}

void serviceInvoice(Large& l, TraderState& c, Day d) {
  Builder& b = l.b;
  const std::string& account = l.data.incomeAccounts[static_cast<size_t>(
      b.pick(0, static_cast<int>(l.data.incomeAccounts.size()) - 1))];
  const std::string number = std::to_string(b.nextInvoice++);
  ledgerDocument(b, c, d, account, b.pick(1500, 45000) / 100.0, 1, number, "SERVICES AS AGREED");
}

void expenseInvoice(Large& l, TraderState& s, Day d) {
  Builder& b = l.b;
  const std::string& account = l.data.expenseAccounts[static_cast<size_t>(
      b.pick(0, static_cast<int>(l.data.expenseAccounts.size()) - 1))];
  ledgerDocument(b, s, d, account, b.pick(4000, 90000) / 100.0, -1, ref("E", l.nextExpense++),
                 s.data->name.substr(0, 19));
}

// Goods sent back to their supplier at their cost: a purchase credit note with
// the goods-in lines taken out of stock again.
void purchaseReturn(Large& l, int supplier, Day d) {
  Builder& b = l.b;
  TraderState& s = b.suppliers[static_cast<size_t>(supplier)];
  const auto& list = l.productsOf[static_cast<size_t>(supplier)];
  if (list.empty()) return;
  const std::string reference = ref("DN", l.nextDebitNote++);
  double grand = 0, tax = 0;
  int lastTaxCode = 0;
  for (int k = 0, lines = b.pick(1, 3); k < lines; ++k) {
    ProductState& ps = b.products[static_cast<size_t>(
        list[static_cast<size_t>(b.pick(0, static_cast<int>(list.size()) - 1))])];
    const demo::Product& pd = *ps.data;
    std::string& p = b.account(ps.recno);
    const int onHand = static_cast<int>(amountAt(p, product::quantityOnHand));
    if (onHand < 2) continue;
    const int q = b.pick(1, std::min(onHand / 2, 6));
    const double net = roundCents(pd.cost * q);
    const double rate = demo::taxRate(b, pd.taxCode);
    const double lineTax = roundCents(net * rate / 100);
    demo::addAmount(p, product::quantityOnHand, -q);
    demo::addAmount(p, product::valueOnHand, -net);

    std::string in = demo::transaction(b, trans::kGoodsIn, kInventory, ps.recno, d, reference, net);
    setAmount(in, trans::goodsIn::quantity, q);
    setText(in, trans::goodsIn::text, s.data->name.substr(0, 15));
    demo::store(b, in, ps.recno);

    demo::addToAnalysis(b, analysis::taxCodeElement(pd.taxCode), analysis::tax::amountB, -lineTax);
    demo::postingTotal(b, 1, kInventory - 1, d) -= net;
    demo::postingTotal(b, 2, kInventory - 1, d) += net;
    demo::postingTotal(b, 3, kInventory - 1, d) -= net;
    grand += net + lineTax;
    tax += lineTax;
    if (rate > 0.001) lastTaxCode = pd.taxCode;
  }
  if (grand == 0) return;
  demo::storeDocument(b, s, d, reference, grand, tax, 0, lastTaxCode);
  demo::postingTotal(b, 0, kPurchases - 1, d) += grand;
  demo::postingTotal(b, 1, kPurchases - 1, d) -= tax;
}

// Goods into stock without an invoice (at the cost price) or out of it for
// use (at the average cost). The stock account takes the value and the
// closing-stock adjustment the other side, as a stocktake posts it.
void stockTransfer(Large& l, ProductState& ps, Day d, int sign) {
  Builder& b = l.b;
  std::string& p = b.account(ps.recno);
  const double onHand = amountAt(p, product::quantityOnHand);
  const double value = amountAt(p, product::valueOnHand);
  const int q = sign > 0 ? b.pick(1, 12) : std::min(static_cast<int>(onHand), b.pick(1, 6));
  if (q < 1) return;
  double cost = sign > 0 || onHand <= 0.009 || value <= 0.009
                    ? roundCents(amountAt(p, product::costPrice) * q)
                    : roundCents(q * value / onHand);
  const std::string reference = ref("TR", l.nextTransfer++);
  std::string t;
  if (sign > 0) {
    if (cost > 0.009) setAmount(p, product::costPrice, roundCents(cost / q));
    setInt2(p, product::lastPurchaseQuantity, q);
    setText(p, product::lastPurchaseDate, demo::dateOf(b, d));
    t = demo::transaction(b, trans::kGoodsIn, kInventory, ps.recno, d, reference, cost);
    setAmount(t, trans::goodsIn::quantity, q);
    setText(t, trans::goodsIn::text, "INWARD TRANSFER");
  } else {
    t = demo::transaction(b, trans::kGoodsOut, kInventory, ps.recno, d, reference, -cost);
    setAmount(t, trans::goodsOut::quantity, -q);
    setAmount(t, trans::goodsOut::cost, -cost);
    setAmount(t, trans::goodsOut::tax, 0);
    setSmall(t, trans::goodsOut::salesCategory, 0);
    setUInt2(t, trans::goodsOut::customer, 0);
    setText(t, trans::goodsOut::mark127, "\x7f");
    setText(t, trans::goodsOut::endMark, "\x1b");
  }
  demo::addAmount(p, product::quantityOnHand, sign * q);
  demo::addAmount(p, product::valueOnHand, sign * cost);
  demo::store(b, t, ps.recno);
  demo::postingTotal(b, 3, kInventory - 1, d) += sign * cost;
  demo::postingTotal(b, 2, kInventory - 1, d) -= sign * cost;
}

// A branch pays one of its expenses, or takes in some income.
void branchCash(Large& l, Day d) {
  Builder& b = l.b;
  const bool income = b.pick(1, 5) == 1;
  const auto& list = income ? l.data.incomeAccounts : l.data.expenseAccounts;
  const std::string& account =
      list[static_cast<size_t>(b.pick(0, static_cast<int>(list.size()) - 1))];
  const double amount = b.pick(1200, 60000) / 100.0;
  demo::cashEntry(b, account, income ? -amount : amount, d, income ? "CASH" : "BACS",
                  income ? "BRANCH TAKINGS" : "BRANCH EXPENSES");
}

// An expense moved from one branch's account to another's.
void branchJournal(Large& l, Day d) {
  Builder& b = l.b;
  const auto& list = l.data.expenseAccounts;
  const int n = static_cast<int>(list.size());
  const std::string& from = list[static_cast<size_t>(b.pick(0, n - 1))];
  const std::string& to = list[static_cast<size_t>(b.pick(0, n - 1))];
  if (from == to) return;
  const double amount = b.pick(500, 25000) / 100.0;
  demo::journal(b, d, "BRANCH RECHARGE", {{to.c_str(), amount}, {from.c_str(), -amount}});
}

// --- The schedule ---

// The large Books' own entries of a month (the next period included):
// services and expenses invoiced, credit notes and returns, transfers,
// branch cash and journals, each on a day of the month picked for it.
void scheduleExtras(Large& l, int m, std::vector<Entry>& entries) {
  Builder& b = l.b;
  const int last = b.months[m].lastDay;
  const bool next = m == kNextPeriod;
  auto on = [&](int order, std::function<void(Day)> f) {
    const Day d{m, b.pick(1, last)};
    entries.push_back({d, order, l.guarded([f = std::move(f), d] { f(d); })});
  };
  // A month's number of entries; the next period runs only to today.
  auto share = [&](int perMonth) { return next ? perMonth * last / 30 : perMonth; };

  for (TraderState& c : b.customers) {
    if (c.cash) continue;
    if (b.pick(1, 100) <= 8) on(1, [&l, &c](Day d) { demo::salesInvoice(l.b, c, d, -1); });
    if (b.pick(1, 100) <= 10) on(1, [&l, &c](Day d) { serviceInvoice(l, c, d); });
  }
  for (size_t s = 0; s < b.suppliers.size(); ++s) {
    TraderState& t = b.suppliers[s];
    for (int k = 0; k < share(t.data->invoicesPerMonth); ++k)
      on(0, [&l, &t](Day d) { expenseInvoice(l, t, d); });
    if (!l.productsOf[s].empty() && b.pick(1, 100) <= 10)
      on(0, [&l, s](Day d) { purchaseReturn(l, static_cast<int>(s), d); });
  }
  const int products = static_cast<int>(b.products.size());
  for (int k = 0; k < share(std::max(1, products / 40)); ++k) {
    ProductState& ps = b.products[static_cast<size_t>(b.pick(0, products - 1))];
    const int sign = b.pick(0, 1) ? 1 : -1;
    on(sign > 0 ? 0 : 1, [&l, &ps, sign](Day d) { stockTransfer(l, ps, d, sign); });
  }
  const int ledgerAccounts =
      static_cast<int>(l.data.expenseAccounts.size() + l.data.incomeAccounts.size());
  for (int k = 0; k < share(ledgerAccounts); ++k) on(3, [&l](Day d) { branchCash(l, d); });
  // Journals only in the current period: the next period takes none until
  // the current one is ended.
  if (!next)
    for (int k = 0; k < std::max(1, static_cast<int>(l.data.expenseAccounts.size()) / 15); ++k)
      on(3, [&l](Day d) { branchJournal(l, d); });
}

// The next period so far: the customers' invoices at their usual rate, the
// counters' takings, receipts and payments on their usual days, the goods
// bought in on the first delivery days, and the large Books' own entries.
void scheduleNextPeriod(Large& l, std::vector<Entry>& entries) {
  Builder& b = l.b;
  const int m = kNextPeriod;
  const int last = b.months[m].lastDay;
  auto on = [&](int day, int order, std::function<void()> f) {
    if (day >= 1 && day <= last) entries.push_back({Day{m, day}, order, l.guarded(std::move(f))});
  };
  for (int day : {2, 9})
    for (int s = 0; s < static_cast<int>(b.suppliers.size()); ++s)
      on(day, 0, [&b, s, m, day] { demo::purchaseInvoice(b, s, Day{m, day}); });
  for (int c = 0; c < static_cast<int>(b.customers.size()); ++c) {
    TraderState& t = b.customers[static_cast<size_t>(c)];
    for (int k = 0; k < t.data->invoicesPerMonth; ++k) {
      int day = t.cash ? 6 + 7 * k : 3 + (c * 5 + k * 11) % 24;
      on(day, 1, [&b, &t, m, day] { demo::salesInvoice(b, t, Day{m, day}); });
      if (t.cash) on(day, 2, [&b, &t, m, day] { demo::settle(b, t, Day{m, day}); });
    }
    if (!t.cash) {
      int day = 1 + (c * 3) % 16;
      on(day, 2, [&b, &t, m, day] { demo::settle(b, t, Day{m, day}); });
    }
  }
  for (int s = 0; s < static_cast<int>(b.suppliers.size()); ++s) {
    TraderState& t = b.suppliers[static_cast<size_t>(s)];
    on(1 + s % 7, 2, [&b, &t, m, d = 1 + s % 7] { demo::settle(b, t, Day{m, d}); });
  }
  scheduleExtras(l, m, entries);
}

}  // namespace

// The demo's months for every account with the large Books' entries beside
// them; the posting runs always run, the other entries while they fit.
void scheduleYear(Large& l, std::vector<Entry>& entries) {
  for (int m = 0; m < kMonths; ++m) {
    const size_t first = entries.size();
    demo::scheduleMonth(l.b, m, entries);
    for (size_t i = first; i < entries.size(); ++i) {
      Entry& e = entries[i];
      if (e.order == 9) {
        ++l.postingRunsLeft;
        e.run = [&l, f = std::move(e.run)] {
          f();
          --l.postingRunsLeft;
        };
      } else {
        e.run = l.guarded(std::move(e.run));
      }
    }
    scheduleExtras(l, m, entries);
  }
  // Entered on the current period's last day after its postings ran: their
  // totals wait in POST, as do the next period's.
  const Day late{kCurrentMonth, l.b.months[kCurrentMonth].lastDay};
  for (int k = 0; k < 12; ++k)
    entries.push_back({late, 10, l.guarded([&l, late] { branchCash(l, late); })});
  entries.push_back(
      {late, 10, l.guarded([&l, late] { serviceInvoice(l, l.b.customers.front(), late); })});
  scheduleNextPeriod(l, entries);
}

// Cash entries over the days of the next period until the transactions in
// use reach the target.
long fillToTarget(Large& l) {
  const long before = l.inUse();
  const int days = l.b.months[kNextPeriod].lastDay;
  for (int i = 0; l.inUse() < l.o.transactions; ++i) branchCash(l, Day{kNextPeriod, 1 + i % days});
  if (l.inUse() != l.o.transactions)
    fail(std::to_string(l.inUse()) + " transactions stored, not " +
         std::to_string(l.o.transactions));
  return l.inUse() - before;
}

}  // namespace keda::bench

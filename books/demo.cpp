// The demo company: new Books, the accounts opened through the allocation and
// page-line procedures, the history (demo_history.cpp), and the records that
// finish it off.
#include "books/demo.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "books/booktables.h"
#include "books/demo_builder.h"
#include "books/newbooks.h"
#include "books/settings.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/passwordhash.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/invoicenumber.h"
#include "frame/records/pagelines.h"
#include "frame/records/post.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "frame/records/transactions.h"
#include "frame/records/updates.h"
#include "programs/loader/loader.h"

namespace keda::demo {

// Advances the shared seed with a linear congruential step, so the same starting seed and the same
// order of calls give the same numbers. The low eight bits are dropped because they repeat soonest
// in such a generator. Both ends are included: pick(1, 6) takes a remainder of 0 to 5 and answers
// 1 to 6. The upper bound must not be below the lower; one below it would divide by zero.
int Builder::pick(int lo, int hi) {
  seed = seed * 1103515245u + 12345u;
  return lo + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
}

namespace {

// Never returns: the exception unwinds build and reaches createDemo, which removes the new files
// and passes it on.
void fail(const std::string& what) {
  throw std::runtime_error("The demo could not be built: " + what);
}

// Must run before the products are opened, since productRecord dates the last purchase from
// months[0].
void setMonths(Builder& b) {
  for (int i = 0; i < kMonths; ++i) {
    int back = kCurrentMonth - i;
    // Counting back past January leaves a month below 1, which the loop turns into a month of an
    // earlier year: three back from February 2024 gives -1, then 11 in 2023.
    int m = b.today.month - back, y = b.today.year;
    while (m < 1) m += 12, --y;
    // The current month ends at today, so its last usable day is today's; the other months run to
    // their full length.
    b.months[i] = Month{y, m, i == kCurrentMonth ? b.today.day : daysInMonth(y, m)};
  }
}

}  // namespace

// Takes a run of free ACCOUNT records, marks it in the pending map, adds the page line and counts
// the account in its Book record. The template arrives by value, so filling it in leaves the
// caller's copy alone. The record number returned is the account's key from here on.
long openAccount(Builder& b, int bookNo, int section, int page, int line, const std::string& number,
                 const std::string& title, std::string rec) {
  Library& lib = b.lib;
  const int n = acct::recordsFor(bookNo);
  Allocation a = allocateAccount(lib, b.pending.amap, n);
  // The map finding a run is not enough: the records themselves must also be free, or the build
  // stops.
  if (a.result != AllocationResult::Found || !accountRecordsFree(lib, a.recno, n))
    fail("no ACCOUNT record for " + number);
  setText(rec, acct::number, number);
  setText(rec, acct::title, title);
  setUInt2(rec, acct::positionCode, acct::positionCodeOf(section, page, line));
  if (!markAccountRecords(lib, b.pending, a.recno, n)) fail("the account map");
  const std::string pageLine =
      makePageLine(lib, bookNo, section, page, line, number, title, a.recno);
  // The insert keeps every Book's page directory true.
  if (insertPageLine(lib, pageLine) == 0) fail("the page lines");
  std::string& br = lib.ctx.bookRecords[static_cast<size_t>(bookNo)];
  setInt2(br, book::accountCount, int2At(br, book::accountCount) + 1);
  book::setLastAccountNumber(br, number);
  long recno = static_cast<long>(a.recno);
  // Held in memory only; writeBooks stores the account records together at the end, with whatever
  // balances they have by then.
  b.accounts[recno] = rec;
  return recno;
}

// Templates are indexed from 0 and Books from 1, hence the subtraction. Fields not set here keep
// the template's values.
std::string traderRecord(Builder& b, int bookNo, const Trader& t) {
  std::string rec = b.lib.ctx.accountTemplates[static_cast<size_t>(bookNo - 1)];
  const Field lines[] = {trader::address1, trader::address2, trader::address3, trader::address4};
  // At most four address lines are kept; a shorter address leaves the remaining lines as the
  // template has them.
  for (size_t i = 0; i < t.address.size() && i < 4; ++i) setText(rec, lines[i], t.address[i]);
  setFlag(rec, trader::openItem, t.openItem);
  if (bookNo == kSales) setSmall(rec, trader::priceScale, t.priceScale);
  setAmount(rec, trader::creditLimit, t.creditLimit);
  setAmount(rec, trader::settlementDiscount, t.settlement);
  setAmount(rec, trader::discountClass1, t.class1);
  setAmount(rec, trader::discountClass2, t.class2);
  setAmount(rec, trader::broughtForward, t.broughtForward);
  return rec;
}

namespace {

// The last customer in the list is the cash account and goes in section 2, the rest in section 1.
// The line counters are indexed by section, so slot 0 stays unused.
void openTraders(Builder& b) {
  const auto& cs = customers();
  int line[3] = {0, 0, 0};
  for (size_t i = 0; i < cs.size(); ++i) {
    bool cash = i + 1 == cs.size();
    int section = cash ? 2 : 1;
    long r = openAccount(b, kSales, section, 0, line[section]++, cs[i].number, cs[i].name,
                         traderRecord(b, kSales, cs[i]));
    // The state points into the list rather than copying the entry, so the list has to outlive the
    // Builder.
    b.customers.push_back(TraderState{&cs[i], kSales, r, cash, {}});
    // Amounts within half a cent of zero count as nothing, so no open amount is made for them.
    if (std::fabs(cs[i].broughtForward) > 0.005)
      b.customers.back().open.push_back(OpenAmount{0, -1, cs[i].broughtForward});
  }
  const auto& ss = suppliers();
  for (size_t i = 0; i < ss.size(); ++i) {
    long r = openAccount(b, kPurchases, 1, 0, static_cast<int>(i), ss[i].number, ss[i].name,
                         traderRecord(b, kPurchases, ss[i]));
    b.suppliers.push_back(TraderState{&ss[i], kPurchases, r, false, {}});
    if (std::fabs(ss[i].broughtForward) > 0.005)
      b.suppliers.back().open.push_back(OpenAmount{0, -1, ss[i].broughtForward});
  }
}

}  // namespace

std::string productRecord(Builder& b, const Product& p) {
  const Month& first = b.months[0];
  std::string rec = b.lib.ctx.accountTemplates[kInventory - 1];
  for (int s = 1; s <= 3; ++s) setAmount(rec, product::price(s), p.price[s - 1]);
  setAmount(rec, product::costPrice, p.cost);
  setAmount(rec, product::quantityOnHand, p.stockLevel);
  // Rounded for each product, exactly as openLedger does when it totals the stock, so the stock
  // account equals the sum of these values.
  setAmount(rec, product::valueOnHand, roundCents(p.stockLevel * p.cost));
  setText(rec, product::unit, p.unit);
  setSmall(rec, product::taxCode, p.taxCode);
  setSmall(rec, product::discountClass, p.discountClass);
  setSmall(rec, product::leadTime, p.leadTime);
  setInt2(rec, product::lastPurchaseQuantity, p.stockLevel);
  setText(rec, product::lastPurchaseDate, DateCode(first.year % 100, first.month, 1));
  return rec;
}

namespace {

void openProducts(Builder& b) {
  // Indexed by section number, so product sections must lie between 0 and 4.
  int line[5] = {0, 0, 0, 0, 0};
  for (const Product& p : products()) {
    long r = openAccount(b, kInventory, p.section, 0, line[p.section]++, p.number, p.title,
                         productRecord(b, p));
    b.products.push_back(ProductState{&p, r});
  }
}

}  // namespace

// Makes the opening balances add up to nothing. Debtors, creditors and stock come from the lists,
// and the profit brought forward takes the balancing figure: others 1000, debtors 500, creditors
// -300 and stock 200 give a profit of -1400.
void openLedger(Builder& b, const std::vector<LedgerAccount>& chart,
                const std::vector<Trader>& customerList, const std::vector<Trader>& supplierList,
                const std::vector<Product>& productList) {
  double debtors = 0, creditors = 0, stock = 0;
  for (const Trader& t : customerList) debtors += t.broughtForward;
  for (const Trader& t : supplierList) creditors += t.broughtForward;
  // Rounding the total instead could drift: three products worth 2.468 each make 7.41 here, but
  // 7.40 if only the sum were rounded.
  for (const Product& p : productList) stock += roundCents(p.stockLevel * p.cost);
  double others = 0;
  // The four accounts replaced below must have a zero opening in the chart: an amount there would
  // be counted here and then overwritten, leaving the Ledger out by that much.
  for (const LedgerAccount& a : chart) others += a.opening;
  const double profit = -(others + debtors + creditors + stock);
  int count[18] = {};  // accounts opened so far in each section
  for (const LedgerAccount& a : chart) {
    double opening = a.opening;
    if (a.number == gl::kDebtors) opening = debtors;
    if (a.number == gl::kCreditors) opening = creditors;
    if (a.number == gl::kStock) opening = stock;
    if (a.number == gl::kProfitBroughtForward) opening = profit;
    std::string rec = b.lib.ctx.accountTemplates[kLedger - 1];
    setAmount(rec, ledger::yearOpeningBalance, roundCents(opening));
    // Equal to the opening balance, so the movement for the year, which setBudgets takes as the
    // difference, starts at zero.
    setAmount(rec, ledger::actualThisYear, roundCents(opening));
    const int n = count[a.section]++;
    b.ledger[a.number] = openAccount(b, kLedger, a.section, n / 36, n % 36, a.number, a.title, rec);
  }
}

// Every automatic-posting role: Book record, slot, account.
void assignPostingAccounts(Builder& b) {
  struct Role {
    int bookNo, position;
    const char* account;
  };
  // One account may fill several roles, as the VAT account does for purchases and sales. The slots
  // hold ACCOUNT record numbers, so openLedger must have run first.
  const Role roles[] = {
      {kPurchases, 39, gl::kCreditors},
      {kPurchases, 41, gl::kVat},
      {kPurchases, 43, gl::kDiscountReceived},
      {kSales, 39, gl::kDebtors},
      {kSales, 41, gl::kVat},
      {kSales, 43, gl::kDiscountsGiven},
      {kSales, 45, gl::kVatNotReceived},
      {kLedger, 39, gl::kBank},
      {kLedger, 41, gl::kProfitBroughtForward},
      {kInventory, 39, gl::kInventorySales},
      {kInventory, 41, gl::kInventoryPurchases},
      {kInventory, 43, gl::kClosingStock},
      {kInventory, 45, gl::kStock},
      {kJobCards, 39, gl::kJobSales},
      {kJobCards, 41, gl::kJobPurchases},
      {kJobCards, 43, gl::kClosingWip},
      {kJobCards, 45, gl::kWip},
  };
  for (const Role& r : roles)
    setUInt2(b.lib.ctx.bookRecords[static_cast<size_t>(r.bookNo)], book::postingSlotAt(r.position),
             static_cast<double>(b.ledgerRecno(r.account)));
}

// Changes the table in memory and stores the record at once, so the two stay in step. An element
// outside the table throws from at().
void writeLabel(Library& lib, int element, const std::string& label) {
  std::string& rec = lib.ctx.analysisTable.at(static_cast<size_t>(element));
  setAnalysisLabel(rec, label);
  if (writeRecord(lib, "ANALYSIS", analysis::recordOfElement(element), 1, rec) != StoreStatus::Okay)
    fail("the ANALYSIS records");
}

namespace {

void labelSections(Builder& b) {
  writeLabel(b.lib, analysis::sectionLabelElement(kSales, 2), "CASH SALES");
  // Each Inventory section shares its name with the sales category of the same number.
  for (int s = 1; s <= 4; ++s) {
    writeLabel(b.lib, analysis::sectionLabelElement(kInventory, s), kSectionNames[s]);
    writeLabel(b.lib, analysis::salesCategoryElement(s), kSectionNames[s]);
  }
}

// Changes only the SYSTEM record in memory; writeBooks stores it.
void setHeading(Builder& b) {
  std::string& s = b.lib.ctx.systemRecord;
  setText(s, sys::letterhead1, "DEMO TRADING LTD");
  setText(s, sys::letterhead2, centredTitle("UNIT 4 MILL LANE ESTATE"));
  setText(s, sys::letterhead3, centredTitle("NEWTOWN NT4 2AB  01234 567890"));
  setText(s, sys::letterhead4, "GB123456789");
  setText(s, sys::tradingTerms, "NET 30 DAYS FROM INVOICE DATE");
  setSmall(s, sys::salesAnalysisCodes, 1);
  setText(s, sys::demoMark, std::string(sys::kDemoMark));
}

}  // namespace

// In round pounds from the year so far.
void setBudgets(Builder& b, const std::vector<LedgerAccount>& chart) {
  for (const LedgerAccount& a : chart) {
    // Accounts in sections above 3 get no budget.
    if (a.section > 3) continue;
    std::string& rec = b.ledgerAccount(a.number);
    // Only the movement since the opening counts. It is zero until something is posted, which is
    // why build calls this after enterHistory.
    double year = amountAt(rec, ledger::actualThisYear) - amountAt(rec, ledger::yearOpeningBalance);
    // The monthly average to the nearest ten: 1234 a month becomes 1230. The year's budget is that
    // rounded figure times kMonths, not times twelve.
    double month = std::round(year / kMonths / 10) * 10;
    setAmount(rec, ledger::budgetThisMonth, month);
    setAmount(rec, ledger::budgetThisYear, month * kMonths);
    // Three times the movement so far, less 8 per cent: 1000 gives 2760.
    setAmount(rec, ledger::actualLastYear, std::round(year * 3 * 0.92));
  }
}

// Stores what the earlier steps held in memory, so it must come last: a change made to the records
// after it would be lost.
void writeBooks(Builder& b) {
  Library& lib = b.lib;
  ChainContext& ctx = lib.ctx;
  for (const auto& [recno, rec] : b.accounts)
    if (writeRecord(lib, "ACCOUNT", recno, 3, rec) != StoreStatus::Okay)
      fail("the ACCOUNT records");
  setNextInvoiceNumber(ctx.systemRecord, std::to_string(b.nextInvoice));
  setInt2(ctx.systemRecord, sys::nextLogPage, b.logPage);
  // The log was printed at each month end; this month's entries wait for it.
  setSmall(ctx.systemRecord, sys::transactionLogDue, 1);
  if (!writePendingCounts(lib, b.pending)) fail("the account counts");
  // Totals not yet posted wait in the POST records, marked as pending.
  bool unposted = false;
  // One total of half a cent or more is enough to have every column written; with none, the loop
  // below does not run at all.
  for (double total : ctx.postingTotals) unposted = unposted || std::fabs(total) >= 0.005;
  for (int c = 0; unposted && c < post::kColumns; ++c)
    if (!writePostingTotals(lib, c)) fail("the POST records");
  noteTransactionMap(ctx);
  if (!writeHeldTransactionMap(lib) || !writeSystemRecord(lib) ||
      writeRecord(lib, "LEDGER", 0, 2, "") != StoreStatus::Okay)
    fail("the SYSTEM and Book records");
  // Comes after all the writes, so a failure in any of them throws before anything here is
  // committed.
  if (lib.store->commit() != StoreStatus::Okay) fail("the store would not commit");
}

namespace {

void build(const std::string& dir, CalendarDate today) {
  ChainContext ctx;
  Library lib(ctx);
  // Gives the system a clock set to 9:00 on the chosen day, so the build follows the date passed
  // in rather than the machine's.
  VirtualClock clock(today, {9, 0, 0, 0});
  lib.clock = &clock;
  lib.dataDir = dir;
  ctx.dataPath = dir;
  lib.store = Store::open(dir, false);
  // The settings go into the context before the system starts on it.
  applySettings(readSettings(dir), ctx);
  startSystem(lib);

  Builder b(lib, today);
  setMonths(b);
  setHeading(b);
  openTraders(b);
  openProducts(b);
  openLedger(b, chartOfAccounts(), customers(), suppliers(), products());
  assignPostingAccounts(b);
  labelSections(b);
  enterHistory(b);
  setBudgets(b, chartOfAccounts());
  writeBooks(b);
}

}  // namespace

}  // namespace keda::demo

namespace keda {

// createBooks stands outside the try, so if it throws, nothing in the directory is removed here.
// Only a failure while filling the new Books clears them away.
void createDemo(const std::string& dir, CalendarDate today) {
  NewBooksOptions o;
  o.country = "UK";
  o.title = "DEMO TRADING LTD";
  o.operatorPassword = kDemoOperatorPassword;
  o.supervisorPassword = kDemoSupervisorPassword;
  o.today = today;
  createBooks(dir, o);
  // File names are appended straight to this, so it needs a closing slash: "demo" becomes "demo/".
  // An empty directory stays empty, as a slash alone would mean the root.
  std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  try {
    demo::build(base, today);
  } catch (...) {
    // With an error code, remove does not throw for a file that cannot be deleted, so the original
    // exception survives to be rethrown.
    std::error_code ec;
    std::filesystem::path d(dir);
    // The last two are the side files SQLite keeps next to a database in write-ahead mode; they
    // belong to it and must go with it.
    for (const char* name : {"BOOKS.DB", "BOOKS.DB-wal", "BOOKS.DB-shm"})
      std::filesystem::remove(d / name, ec);
    for (const char* name : kNewBooksFiles) std::filesystem::remove(d / name, ec);
    throw;
  }
}

}  // namespace keda

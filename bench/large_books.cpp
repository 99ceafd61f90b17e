// The large Books: new Books, the accounts opened in Book order through the
// demo's opening procedure, the entries (large_books_entries.cpp) run in date
// order, the Books written and committed, and the integrity check at the end;
// the summary of what was made, and the folders the benchmarks use.
#include "bench/large_books.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "bench/large_books_build.h"
#include "bench/large_books_data.h"
#include "books/check.h"
#include "books/demo_builder.h"
#include "books/newbooks.h"
#include "books/settings.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/store.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/post.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "programs/loader/loader.h"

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

// The highest transaction number the two-character links can name.
constexpr long kHighestTransaction = 52439;

// The transactions a sales invoice brings with it, about.
constexpr double kPerInvoice = 5.75;

// --- Opening ---

void setMonths(Builder& b) {
  for (int i = 0; i <= kMonths; ++i) {
    int m = b.today.month - (kMonths - i), y = b.today.year;
    while (m < 1) m += 12, --y;
    b.months[i] = demo::Month{y, m, i == kNextPeriod ? b.today.day : daysInMonth(y, m)};
  }
}

// The Books are up to date to the current period, still open beside the next.
void setPeriod(Builder& b) {
  const demo::Month& current = b.months[kCurrentMonth];
  for (int bookNo = kPurchases; bookNo <= kInventory; ++bookNo)
    setText(b.lib.ctx.bookRecords[static_cast<size_t>(bookNo)], book::monthUpToDate,
            DateCode(current.year % 100, current.month, 1));
  const demo::Month& next = b.months[kNextPeriod];
  setText(b.lib.ctx.systemRecord, sys::nextPeriodStart, DateCode(next.year % 100, next.month, 1));
}

void setHeading(Builder& b) {
  std::string& s = b.lib.ctx.systemRecord;
  setText(s, sys::letterhead1, "LARGE BOOKS TRADING LTD");
  setText(s, sys::letterhead2, centredTitle("DEPOT 1 CANAL WHARF"));
  setText(s, sys::letterhead3, centredTitle("OLDBRIDGE OB9 4LB  01234 900100"));
  setText(s, sys::letterhead4, "GB987654321");
  setText(s, sys::tradingTerms, "NET 30 DAYS FROM INVOICE DATE");
  setSmall(s, sys::salesAnalysisCodes, 1);
  setUInt2(s, sys::transactionCapacity, kHighestTransaction);
}

// 36 accounts to a page, in the order of the list within each section.
struct PageFiller {
  int count[18] = {};
  std::pair<int, int> next(int section) {
    const int n = count[section]++;
    return {n / 36, n % 36};
  }
};

void openTraders(Large& l, int bookNo, const std::vector<PlacedTrader>& list,
                 std::vector<TraderState>& states) {
  PageFiller pages;
  for (const PlacedTrader& p : list) {
    auto [page, line] = pages.next(p.section);
    long r = demo::openAccount(l.b, bookNo, p.section, page, line, p.trader.number, p.trader.name,
                               demo::traderRecord(l.b, bookNo, p.trader));
    states.push_back(TraderState{&p.trader, bookNo, r, p.cash, {}});
    if (std::fabs(p.trader.broughtForward) > 0.005)
      states.back().open.push_back(demo::OpenAmount{0, -1, p.trader.broughtForward});
  }
}

void openProducts(Large& l) {
  PageFiller pages;
  for (const demo::Product& p : l.data.products) {
    auto [page, line] = pages.next(p.section);
    long r = demo::openAccount(l.b, kInventory, p.section, page, line, p.number, p.title,
                               demo::productRecord(l.b, p));
    l.b.products.push_back(ProductState{&p, r});
  }
}

std::vector<demo::Trader> tradersOf(const std::vector<PlacedTrader>& list) {
  std::vector<demo::Trader> out;
  for (const PlacedTrader& p : list) out.push_back(p.trader);
  return out;
}

void labelSections(Large& l) {
  auto label = [&](int bookNo, const std::vector<std::string>& labels) {
    for (size_t s = 1; s < labels.size(); ++s)
      if (!labels[s].empty())
        demo::writeLabel(l.b.lib, analysis::sectionLabelElement(bookNo, static_cast<int>(s)),
                         labels[s]);
  };
  label(kSales, l.data.customerSections);
  label(kPurchases, l.data.supplierSections);
  label(kInventory, l.data.productSections);
  // Each product section is also the sales category of its goods.
  for (size_t s = 1; s < l.data.productSections.size(); ++s)
    demo::writeLabel(l.b.lib, analysis::salesCategoryElement(static_cast<int>(s)),
                     l.data.productSections[s]);
}

// Suppliers, customers, the Ledger and the products, in the order of their
// page lines, so that every new line goes at the end of the file.
void openAccounts(Large& l) {
  openTraders(l, kPurchases, l.data.suppliers, l.b.suppliers);
  openTraders(l, kSales, l.data.customers, l.b.customers);
  demo::openLedger(l.b, l.data.chart, tradersOf(l.data.customers), tradersOf(l.data.suppliers),
                   l.data.products);
  openProducts(l);
  demo::assignPostingAccounts(l.b);
  labelSections(l);

  l.productsOf.assign(l.b.suppliers.size(), {});
  for (size_t i = 0; i < l.data.products.size(); ++i)
    l.productsOf[static_cast<size_t>(l.data.products[i].supplier)].push_back(static_cast<int>(i));
  for (const auto& list : l.productsOf)
    l.maxEntry = std::max(l.maxEntry, static_cast<long>(list.size()) + 1);
}

// Builds the Books; fills in the summary's skipped entries and top-up.
void build(const std::string& dir, const LargeBooksOptions& o, const LargeData& data,
           LargeBooksSummary& s) {
  ChainContext ctx;
  Library lib(ctx);
  VirtualClock clock(o.today, {9, 0, 0, 0});
  lib.clock = &clock;
  lib.dataDir = dir;
  ctx.dataPath = dir;
  lib.store = Store::open(dir, false);
  applySettings(readSettings(dir), ctx);
  startSystem(lib);

  Builder b(lib, o.today);
  Large l(b, data, o);
  setMonths(b);
  setHeading(b);
  openAccounts(l);
  std::vector<Entry> entries;
  scheduleYear(l, entries);
  demo::runEntries(entries);
  s.topUp = fillToTarget(l);
  s.skippedEntries = l.skipped;
  demo::ageOpenAmounts(b);
  demo::setBudgets(b, data.chart);
  setPeriod(b);
  demo::writeBooks(b);
}

// How many invoices a month each trade customer sends, on average, so that
// the entries come to about 97 in 100 of the target and the cash entries at
// the end make up the rest. An invoice of a few lines stores about six
// transactions with the goods bought in to replace what it sold and its share
// of the receipts; besides the invoices every month has its Ledger entries,
// postings, receipts and payments, and the large Books' own entries.
double invoicesFor(const LargeBooksOptions& o) {
  const double months = kMonths + (o.today.day - 1) / 30.0;
  const int ledgerExtras =
      std::max(0, o.ledgerAccounts - static_cast<int>(demo::chartOfAccounts().size()));
  const double perMonth =
      40 + 33 * o.cashCounters + ledgerExtras + 0.5 * o.customers + o.suppliers + o.products / 40.0;
  const double invoices = (0.97 * static_cast<double>(o.transactions) / months - perMonth) /
                          (kPerInvoice * o.customers);
  return std::clamp(invoices, 1.0, 20.0);
}

void checkOptions(const LargeBooksOptions& o) {
  if (o.customers < 1 || o.suppliers < 2 || o.products < 1)
    throw std::invalid_argument("the large Books need customers, two suppliers and products");
  if (o.cashCounters < 1 || o.cashCounters > 9)
    throw std::invalid_argument("the cash counters must be 1..9");
  if (o.transactions < 1 || o.transactions > kHighestTransaction)
    throw std::invalid_argument("transactions must be 1.." + std::to_string(kHighestTransaction));
  // Sections of 85 pages (the customers share five, the products twelve),
  // Ledger numbers that stay clear of the demo's chart, and ACCOUNT records
  // and page lines the two-character numbers can name.
  const long accounts = o.customers + o.cashCounters + o.suppliers + o.ledgerAccounts + o.products;
  const long records = accounts + o.customers + o.cashCounters + o.suppliers;
  if (o.customers > 5 * 3060 || o.suppliers > 5000 || o.products > 12 * 3060 ||
      o.ledgerAccounts > 1000 || records > kHighestTransaction || accounts > 26219)
    throw std::invalid_argument("too many accounts for one set of Books");
}

void summarise(const std::string& dir, LargeBooksSummary& s) {
  std::unique_ptr<Store> store = Store::open(dir, Store::Mode::ReadOnly);
  ReadResult sys = store->read("SYSTEM", 0);
  const std::string nextStart = textAt(sys.data, sys::nextPeriodStart);
  for (long r = 1; r <= store->lastRecord("ACCOUNT"); ++r) {
    ReadResult a = store->read("ACCOUNT", r);
    if (a.status != StoreStatus::Okay || a.data.compare(0, 5, "EMPTY") == 0) continue;
    if (a.data.size() >= static_cast<size_t>(acct::kRecordLength))
      ++s.accounts[decodeSmall(a.data)];
  }
  for (long t = 1; t <= store->lastRecord("TRANS"); ++t) {
    ReadResult tr = store->read("TRANS", t);
    if (tr.status != StoreStatus::Okay) continue;
    ++s.transactions;
    ++s.byKind[trans::kind(tr.data)];
    if (trans::isLogged(tr.data)) ++s.logged;
    // A customer's credit note lowers what is owed; a return to a supplier too.
    const double amount = amountAt(tr.data, trans::amount);
    if (trans::kind(tr.data) == trans::kOpenItem &&
        (trans::bookOf(tr.data) == kSales ? amount < 0 : amount > 0))
      ++s.creditNotes;
    if (textAt(tr.data, trans::date) >= nextStart) ++s.nextPeriod;
  }
  for (int r = 1; r <= 10; ++r) {
    ReadResult p = store->read("POST", r);
    for (int k = 0; k < post::kKinds; ++k)
      if (std::fabs(amountAt(p.data, post::kindAmount(k))) > 0.005) ++s.pendingTotals;
  }
}

}  // namespace

LargeBooksOptions scaledDownOptions() {
  LargeBooksOptions o;
  o.customers = 6;
  o.cashCounters = 1;
  o.suppliers = 4;
  o.ledgerAccounts = 60;
  o.products = 24;
  o.transactions = 700;
  return o;
}

LargeBooksSummary makeLargeBooks(const std::string& dir, const LargeBooksOptions& o) {
  checkOptions(o);
  NewBooksOptions nb;
  nb.country = "UK";
  nb.title = "LARGE BOOKS TRADING LTD";
  nb.operatorPassword = "OPR";
  nb.supervisorPassword = "SUP";
  nb.today = o.today;
  createBooks(dir, nb);
  const std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  const LargeData data = makeLargeData(o, invoicesFor(o));
  LargeBooksSummary s;
  build(base, o, data, s);

  std::ostringstream out, err;
  const int status = checkBooksIn(base, out, err);
  if (status != 0)
    throw std::runtime_error("The large Books in " + dir + " do not pass the check:\n" + out.str() +
                             err.str());
  s.check = out.str();
  summarise(base, s);
  return s;
}

const std::string& largeBooksDir() {
  static const std::string dir = [] {
    const char* named = std::getenv("KEDA_LARGE_BOOKS");
    if (named && *named) {
      std::string d = named;
      if (d.back() != '/') d += '/';
      if (!std::filesystem::exists(d + "BOOKS.DB")) makeLargeBooks(d);
      return d;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "keda-large-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder for the large Books");
    std::string d = pattern + "/";
    static struct Remove {
      std::string path;
      ~Remove() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
      }
    } remove{pattern};
    makeLargeBooks(d);
    return d;
  }();
  return dir;
}

void copyBooks(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(from))
    std::filesystem::copy(entry.path(), std::filesystem::path(to) / entry.path().filename(),
                          std::filesystem::copy_options::overwrite_existing |
                              std::filesystem::copy_options::recursive);
}

}  // namespace keda::bench

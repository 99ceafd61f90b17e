// Speed of invoicing on the large Books: a key press in the invoice form
// (moving the cursor over the form and the page changes that redraw it),
// storing a 24-line sales invoice (every product and Ledger account,
// transactions, analyses, the customer's account, the posting totals and
// SYSTEM, the commit included), and printing the stored invoice as a Printer
// job (written to PRINTS/, no printer command).
// The raw SQLite loop of store_bench writes 24 records and commits, for scale.
//
// The large Books are made with room for the invoices the benchmark stores
// (the format's maximum less 200 invoices' transactions) in a scratch folder
// of their own, which the benchmark changes; each repetition of the storing
// starts from a copy of the Books as they were made, so that it has the room
// again, and an invoice the Books refuse fails the benchmark.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/open_books.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/script.h"
#include "frame/records/account.h"
#include "frame/records/pageline.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "programs/invoicing/kedainv1.h"
#include "programs/invoicing/kedainv2.h"
#include "programs/invoicing/print.h"
#include "tests/support/document.h"

namespace {

constexpr int kInvoices = 200;   // the most one run of the benchmark stores
constexpr int kPerInvoice = 25;  // transactions: 24 lines and the open item

keda::bench::LargeBooksOptions withRoomForTheInvoices() {
  keda::bench::LargeBooksOptions o;
  o.transactions = 52439 - kInvoices * kPerInvoice;
  return o;
}

struct Books : keda::bench::OpenBooks {
  double customer = 0;
  int customerSection = 1;
  std::vector<double> products;
  std::vector<double> ledger;

  Books() : OpenBooks(withRoomForTheInvoices()), pristine(scratch.path + "P/") {
    lib.store.reset();
    std::filesystem::copy(dir, pristine, std::filesystem::copy_options::recursive);
    open();
    findAccounts();
  }

  // The Books as they were made, room for kInvoices invoices and all.
  void freshRoom() {
    lib.store.reset();
    std::filesystem::remove_all(dir);
    std::filesystem::copy(pristine, dir, std::filesystem::copy_options::recursive);
    open();
  }

  std::string pristine;  // the copy made before anything was stored

  // A trade customer (not a cash counter), 20 products and 4 Ledger accounts,
  // from the page lines.
  void findAccounts() {
    for (long r = 1; r <= ctx.pageLineCount; ++r) {
      std::string line;
      if (keda::readPageLine(lib, r, line) != keda::StoreStatus::Okay ||
          keda::pageline::endsScan(line))
        break;
      if (keda::pageline::isEmptyLine(line)) continue;
      const int book = keda::smallAt(line, keda::pageline::book);
      const int section = keda::smallAt(line, keda::pageline::section);
      const double recno = keda::uint2At(line, keda::pageline::account);
      if (book == keda::kSales && customer == 0 &&
          !keda::cashSalesSection(ctx, keda::kSales, section)) {
        customer = recno;
        customerSection = section;
      }
      if (book == keda::kInventory && products.size() < 20) products.push_back(recno);
      // Past the first section's bank and control accounts: income accounts.
      if (book == keda::kLedger && section >= 2 && ledger.size() < 4) ledger.push_back(recno);
    }
    if (customer == 0 || products.size() < 20 || ledger.size() < 4)
      throw std::runtime_error("the large Books lack the accounts of the invoice");
  }

  // The invoice of 24 lines in the hand-over block, as invoice entry leaves it.
  void handOver(int number, bool printed) {
    keda::test::DocumentHeader h;
    h.date = keda::textAt(ctx.systemRecord, keda::sys::workingDate);
    h.dateText = keda::formatDate(ctx, h.date);
    h.number = "B" + std::to_string(100000 + number);
    h.customerRecord = keda::readRecord(lib, "ACCOUNT", static_cast<long>(customer)).record();
    h.customerRecord += keda::readRecord(lib, "ACCOUNT", static_cast<long>(customer) + 1).record();
    h.printMode = printed;
    h.customerNumber = customer;
    keda::test::startDocument(ctx, h);
    for (int n = 1; n <= 20; ++n)
      keda::test::setAccountLine(ctx, n, keda::kInventory, products[static_cast<size_t>(n - 1)],
                                 "PRODUCT LINE " + std::to_string(n),
                                 keda::test::productValues(n, 4.25, 0, 0, 2.10), 1, 1, "EACH");
    for (int n = 21; n <= 24; ++n)
      keda::test::setAccountLine(ctx, n, keda::kLedger, ledger[static_cast<size_t>(n - 21)],
                                 "SERVICE LINE " + std::to_string(n),
                                 keda::test::ledgerValues(12.5 * n, 0), 1, 1);
    ctx.actionCode = 1;
    ctx.currentBook = keda::kSales;
    ctx.currentSection = customerSection;
  }
};

Books& books() {
  static Books b;
  return b;
}

// Invoice entry on the customer, entered by hand up to the form, then the
// keys; the run ends when the keys run out, as a closed terminal ends it.
void enterInvoice(Books& b, const std::string& formKeys) {
  keda::ScriptKeys keys("F5 \"A1\" Enter Enter " + formKeys);
  b.lib.keys = &keys;
  b.lib.pushedKeys.clear();
  b.ctx.currentBook = keda::kSales;
  b.ctx.currentSection = b.customerSection;
  b.ctx.currentPage = 0;
  b.ctx.currentLine = 0;
  b.ctx.selectedAccount = b.customer;
  b.ctx.actionCode = 1;
  try {
    // Only the keys running out end the run: Process is never pressed.
    (void)keda::KEDAINV1(b.ctx, b.lib);
    throw std::logic_error("invoice entry ended before its keys");
  } catch (const keda::KeysExhausted&) {
  }
  b.lib.keys = nullptr;
}

// The form reached and left: what every run of the next benchmark also does.
void EnterTheForm(benchmark::State& state) {
  Books& b = books();
  for (auto _ : state) enterInvoice(b, "");
}
BENCHMARK(EnterTheForm)->Unit(benchmark::kMillisecond);

// 1,200 keys over the form: down through the three pages and back up, each
// page change redrawing the form. The time per key is this run's time less
// EnterTheForm's, over the keys.
void KeysInTheForm(benchmark::State& state) {
  Books& b = books();
  std::string keys;
  for (int round = 0; round < 25; ++round) {
    for (int i = 0; i < 24; ++i) keys += "Down ";
    for (int i = 0; i < 24; ++i) keys += "Up ";
  }
  for (auto _ : state) enterInvoice(b, keys);
  state.counters["keys"] = 1200;
  state.counters["cursor_row"] = b.lib.screen.textAt(12, 2, 1) == b.ctx.rowMarkLeft ? 1 : 0;
}
BENCHMARK(KeysInTheForm)->Unit(benchmark::kMillisecond);

double transactionsInUse(const Books& b) {
  return keda::uint2At(b.ctx.systemRecord, keda::sys::transactionsInUse);
}

void StoreInvoiceOf24Lines(benchmark::State& state) {
  Books& b = books();
  b.freshRoom();
  int number = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.handOver(++number, false);
    const double before = transactionsInUse(b);
    state.ResumeTiming();
    const std::string next = keda::KEDAINV2(b.ctx, b.lib);
    if (next != "KEDAMENU") {
      state.SkipWithError(("storing went to " + next).c_str());
      break;
    }
    if (transactionsInUse(b) != before + kPerInvoice) {
      state.SkipWithError("the Books refused the invoice");
      break;
    }
  }
  state.counters["transactions_in_use"] = transactionsInUse(b);
}
BENCHMARK(StoreInvoiceOf24Lines)->Unit(benchmark::kMillisecond)->Iterations(kInvoices - 20);

void PrintInvoiceToAJob(benchmark::State& state) {
  Books& b = books();
  b.ctx.outputDevice = "Printer";
  b.ctx.printerCommand.clear();
  for (auto _ : state) {
    state.PauseTiming();
    b.handOver(1, true);
    keda::test::totalColumns(b.ctx);
    b.ctx.printFailed = keda::kFalse;
    state.ResumeTiming();
    if (!keda::invoice::printDocument(b.lib)) state.SkipWithError("the printer failed");
  }
}
BENCHMARK(PrintInvoiceToAJob)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

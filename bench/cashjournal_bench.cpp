// Speed of the cash journal on the large Books: a receipt from an open-item
// customer with 250 outstanding invoices - the items listed, the receipt
// allocated over all of them (Auto), every item rewritten, the receipt stored
// and linked, the account, the posting totals, SYSTEM and the commit - as one
// run of KEDACSHJ from its start to the menu.
//
// Between runs (outside the timing) everything the receipt changed is put
// back as it was, so that each run finds the same 250 items.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/open_books.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/script.h"
#include "frame/records/account.h"
#include "frame/records/pageline.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "programs/cashjournal/kedacshj.h"

namespace {

constexpr int kItems = 250;

keda::bench::LargeBooksOptions withRoomForTheItems() {
  keda::bench::LargeBooksOptions o;
  o.transactions = 52439 - kItems - 20;
  return o;
}

struct Books : keda::bench::OpenBooks {
  double customer = 0;
  int customerSection = 1;
  std::map<std::pair<std::string, long>, std::string> saved;  // records the receipt changes

  Books() : OpenBooks(withRoomForTheItems()) {
    findCustomer();
    addItems();
  }

  void findCustomer() {
    for (long r = 1; r <= ctx.pageLineCount && customer == 0; ++r) {
      std::string line;
      if (keda::readPageLine(lib, r, line) != keda::StoreStatus::Okay ||
          keda::pageline::endsScan(line))
        break;
      if (keda::pageline::isEmptyLine(line)) continue;
      const int section = keda::smallAt(line, keda::pageline::section);
      if (keda::smallAt(line, keda::pageline::book) == keda::kSales &&
          !keda::cashSalesSection(ctx, keda::kSales, section)) {
        customer = keda::uint2At(line, keda::pageline::account);
        customerSection = section;
      }
    }
    if (customer == 0) throw std::runtime_error("the large Books have no trade customer");
  }

  // The customer keeps open items; every earlier item of the account is
  // settled, and 250 new invoices of 10.00 are outstanding.
  void addItems() {
    std::string account = keda::readRecord(lib, "ACCOUNT", static_cast<long>(customer)).record();
    keda::setFlag(account, keda::trader::openItem, true);
    keda::walkChain(lib, account, customer, [&](long t, const std::string& rec) {
      if (keda::trans::kind(rec) == keda::trans::kOpenItem) {
        std::string paid = rec;
        keda::setAmount(paid, keda::trans::openItem::paid,
                        keda::amountAt(rec, keda::trans::amount));
        if (!keda::rewriteTransaction(lib, t, paid)) throw std::runtime_error("item not settled");
      }
      return true;
    });
    const std::string date = keda::textAt(ctx.systemRecord, keda::sys::workingDate);
    for (int i = 1; i <= kItems; ++i) {
      std::string rec(keda::trans::kRecordLength, ' ');
      rec[0] = keda::trans::typeCode(keda::trans::kOpenItem);
      rec[1] = keda::trans::bookCode(keda::kSales);
      keda::setUInt2(rec, keda::trans::account, customer);
      keda::setText(rec, keda::trans::date, date);
      keda::setText(rec, keda::trans::reference, keda::packReference("I" + std::to_string(i)));
      keda::setAmount(rec, keda::trans::amount, 10);
      keda::setAmount(rec, keda::trans::openItem::paid, 0);
      keda::setAmount(rec, keda::trans::openItem::tax, 0);
      if (keda::storeNewTransaction(lib, rec, account).result != keda::TransStore::Stored)
        throw std::runtime_error("no room for the items");
    }
    if (keda::writeRecord(lib, "ACCOUNT", static_cast<long>(customer), 1, account) !=
            keda::StoreStatus::Okay ||
        !keda::writeHeldTransactionMap(lib) ||
        keda::writeRecord(lib, "SYSTEM", 0, 1, ctx.systemRecord) != keda::StoreStatus::Okay ||
        lib.store->commit() != keda::StoreStatus::Okay)
      throw std::runtime_error("the items cannot be stored");
  }

  // What the customer owes, this period and next.
  double current() {
    const std::string a = keda::readRecord(lib, "ACCOUNT", static_cast<long>(customer)).record();
    double sum = keda::amountAt(a, keda::trader::salesNextPeriod);
    for (int k = 0; k < 4; ++k) sum += keda::amountAt(a, keda::trader::ageBucket(k));
    return sum;
  }

  void save(const std::string& section, long recno) {
    const keda::RecordRead read = keda::readRecord(lib, section, recno);
    if (read.ok()) saved[{section, recno}] = read.record();
  }

  // What a receipt over the items changes.
  void saveWhatTheReceiptChanges() {
    saved.clear();
    const std::string account =
        keda::readRecord(lib, "ACCOUNT", static_cast<long>(customer)).record();
    keda::walkChain(lib, account, customer, [&](long t, const std::string&) {
      save("TRANS", t);
      return true;
    });
    save("ACCOUNT", static_cast<long>(customer));
    save("ACCOUNT", static_cast<long>(customer) + 1);
    save("SYSTEM", 0);
    for (long r = 1; r <= 10; ++r) save("POST", r);
    for (long m = 1; m <= 207; ++m) save("TMAP", m);
  }

  void restore(const keda::ChainContext& before) {
    const std::string account =
        keda::readRecord(lib, "ACCOUNT", static_cast<long>(customer)).record();
    const long receipt = static_cast<long>(keda::uint2At(account, keda::acct::lastTransaction));
    if (keda::writeRecord(lib, "TRANS", receipt, 1, "") != keda::StoreStatus::Okay)
      throw std::runtime_error("the receipt cannot be removed");
    for (const auto& [key, rec] : saved) {
      if (keda::writeRecord(lib, key.first, key.second, 1, rec) != keda::StoreStatus::Okay)
        throw std::runtime_error("a record cannot be put back");
    }
    if (lib.store->commit() != keda::StoreStatus::Okay)
      throw std::runtime_error("the records put back cannot be committed");
    ctx = before;
  }
};

Books& books() {
  static Books b;
  return b;
}

void BM_ReceiptOver250Items(benchmark::State& state) {
  Books& b = books();
  b.saveWhatTheReceiptChanges();
  for (auto _ : state) {
    state.PauseTiming();
    const keda::ChainContext before = b.ctx;
    const double owed = b.current();
    keda::ScriptKeys keys("\"R1\" Enter Enter \"2500\" Enter F7 Enter");
    b.lib.keys = &keys;
    b.lib.pushedKeys.clear();
    b.ctx.currentBook = keda::kSales;
    b.ctx.currentSection = b.customerSection;
    b.ctx.actionCode = 1;
    b.ctx.selectedAccount = b.customer;
    state.ResumeTiming();
    const std::string next = keda::KEDACSHJ(b.ctx, b.lib);
    state.PauseTiming();
    // Every item paid: the balance falls by their whole amount.
    if (next != "KEDAMENU" || b.current() > owed - 10 * kItems + 0.005)
      state.SkipWithError("the receipt was not stored over all the items");
    b.lib.keys = nullptr;
    b.restore(before);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReceiptOver250Items)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

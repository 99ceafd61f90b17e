// Speed of the transaction log on the large Books: KEDATLOG (actionCode 1)
// over all 52,439 transactions, spooled to the disk. The Books are copied for
// every run with every transaction unlogged (a receipt's remainder keeps its
// type 104), so that each run prints and marks all of them: the scan of the
// map, a line for each transaction of the Purchases, Sales and Ledger Books
// (the Inventory's are read and passed over), the marks, the summary, the
// spool file flushed to the disk and the one commit of the marks.
//
// Beside it, on a plain-text journal of the same transactions - one entry a
// transaction, on the same accounts, against one balancing account - the
// register reports of hledger and ledger, run as commands with their output
// thrown away. They are measured only where they are installed (the Debian
// packages hledger and ledger); elsewhere those two benchmarks say so and
// are skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "app/programs.h"
#include "bench/large_books.h"
#include "bench/scratch.h"
#include "books/settings.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "programs/loader/loader.h"
#include "programs/translog/kedatlog.h"

namespace {

using keda::Library;
using keda::StoreStatus;

// Every transaction as the log has not seen it, in the record and the map.
void unlogEverything(const std::string& dir) {
  auto store = keda::Store::open(dir, false);
  const long last = store->lastRecord("TRANS");
  for (long n = 1; n <= last; ++n) {
    keda::ReadResult r = store->read("TRANS", n);
    if (r.status != StoreStatus::Okay || !keda::trans::isLogged(r.data)) continue;
    if (keda::trans::typeNumber(r.data) == keda::trans::kRemainderType &&
        keda::trans::isRemainder(r.data))
      continue;
    r.data[0] = keda::trans::typeCode(keda::trans::typeNumber(r.data) - keda::trans::kLogged);
    if (store->write("TRANS", n, r.data) != StoreStatus::Okay)
      throw std::runtime_error("cannot unlog a transaction");
  }
  for (long m = 1; m <= store->lastRecord("TMAP"); ++m) {
    keda::ReadResult map = store->read("TMAP", m);
    if (map.status != StoreStatus::Okay) continue;
    for (int p = 1; p <= keda::tmap::kRecordLength && p <= static_cast<int>(map.data.size()); ++p) {
      keda::ReadResult t = store->read("TRANS", keda::tmap::transactionAt(static_cast<int>(m), p));
      if (t.status == StoreStatus::Okay) map.data[static_cast<size_t>(p - 1)] = t.data[0];
    }
    if (store->write("TMAP", m, map.data) != StoreStatus::Okay)
      throw std::runtime_error("cannot write the map");
  }
  if (store->commit() != StoreStatus::Okay) throw std::runtime_error("cannot commit");
}

// The large Books with nothing logged, made once; the plain-text journal of
// the same transactions beside them.
struct Master {
  Master() {
    keda::bench::copyBooks(keda::bench::largeBooksDir(), books);
    unlogEverything(books);
    writeJournal();
  }
  void writeJournal();

  keda::bench::Scratch scratch;
  std::string books = scratch.path + "M/";
  std::string work = scratch.path + "W/";
  std::string journal = scratch.path + "books.journal";
  long transactions = 0;
  std::set<std::string> accounts;
};

Master& master() {
  static Master m;
  return m;
}

// One entry a transaction: its date and reference, its account (Book and
// account number) with its amount, and the balancing account.
void Master::writeJournal() {
  auto store = keda::Store::open(books, false);
  const char* bookNames[] = {"", "Purchases", "Sales", "Ledger", "Inventory", "Jobs"};
  std::ofstream out(journal);
  const long last = store->lastRecord("TRANS");
  for (long n = 1; n <= last; ++n) {
    keda::ReadResult r = store->read("TRANS", n);
    if (r.status != StoreStatus::Okay || keda::trans::isSkipped(r.data)) continue;
    const std::string& t = r.data;
    const std::string date = keda::textAt(t, keda::trans::date);
    char day[40];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", 2000 + keda::decodeSmall(date.substr(0, 1)),
                  keda::decodeSmall(date.substr(1, 1)), keda::decodeSmall(date.substr(2, 1)));
    const long recno = static_cast<long>(keda::uint2At(t, keda::trans::account));
    keda::ReadResult a = store->read("ACCOUNT", recno);
    const std::string number = a.status == StoreStatus::Okay
                                   ? keda::trimBoth(keda::textAt(a.data, keda::acct::number))
                                   : std::to_string(recno);
    const int book = std::clamp(keda::trans::bookOf(t), 0, 5);
    const std::string account = std::string(bookNames[book]) + ":" + number;
    accounts.insert(account);
    out << day << " " << keda::unpackReference(keda::textAt(t, keda::trans::reference)) << "\n"
        << "    " << account << "    "
        << keda::formatNumber(keda::amountAt(t, keda::trans::amount), 0, 2) << "\n"
        << "    Balancing\n\n";
    ++transactions;
  }
  accounts.insert("Balancing");
}

// KEDATLOG on a fresh copy of the master Books, opened as keda opens them.
struct Run {
  explicit Run(const std::string& dir) : clock({2026, 7, 8}, {10, 0, 0, 0}) {
    lib.dataDir = dir;
    ctx.dataPath = dir;
    lib.clock = &clock;
    lib.store = keda::Store::open(dir, false);
    keda::applySettings(keda::readSettings(dir), ctx);
    keda::registerAllPrograms(lib.programs);
    keda::startSystem(lib);
    lib.loaderPhase = keda::LoaderPhase::Running;
    ctx.currentBook = keda::kLedger;
    ctx.currentSection = 18;
    ctx.actionCode = 1;
    ctx.outputDevice = "Disk";
    ctx.printFailed = keda::kFalse;
  }
  keda::ChainContext ctx;
  Library lib{ctx};
  keda::VirtualClock clock;
};

void TransactionLogOfTheLargeBooks(benchmark::State& state) {
  Master& m = master();
  long printed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(m.work);
    keda::bench::copyBooks(m.books, m.work);
    auto run = std::make_unique<Run>(m.work);
    state.ResumeTiming();
    const std::string next = keda::KEDATLOG(run->ctx, run->lib);
    state.PauseTiming();
    if (next != "KEDAMENU") state.SkipWithError(("the log went to " + next).c_str());
    if (run->ctx.printFailed != keda::kFalse) state.SkipWithError("the spool file failed");
    printed = keda::bench::countLines(m.work + "SPOOL.TXT");
    run.reset();
    state.ResumeTiming();
  }
  state.counters["transactions"] = static_cast<double>(m.transactions);
  state.counters["spooled lines"] = static_cast<double>(printed);
}
BENCHMARK(TransactionLogOfTheLargeBooks)->Unit(benchmark::kMillisecond)->Iterations(5);

bool installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A register report of the journal by another accounting program.
void Register(benchmark::State& state, const std::string& program) {
  if (!installed(program)) {
    state.SkipWithError(
        (program + " is not installed: not measured (apt-get install " + program + ")").c_str());
    return;
  }
  Master& m = master();
  const std::string command = program + " -f " + m.journal + " register >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0)
      state.SkipWithError((program + " could not read the journal").c_str());
  }
  state.counters["transactions"] = static_cast<double>(m.transactions);
  state.counters["accounts"] = static_cast<double>(m.accounts.size());
}

void HledgerRegister(benchmark::State& state) { Register(state, "hledger"); }
void LedgerRegister(benchmark::State& state) { Register(state, "ledger"); }
BENCHMARK(HledgerRegister)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LedgerRegister)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

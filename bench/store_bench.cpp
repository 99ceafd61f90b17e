// Speed of the record store beside a plain SQLite loop over the same schema and
// settings (WAL, synchronous=FULL, one prepared statement): a full TRANS file of
// 52,439 records of 38 characters written in one transaction and committed, the
// same file read back record by record, and one closeSection commit of a small
// transaction. Both bind the section as a parameter. The plain reads run once as
// autocommit statements and once inside one read transaction, as the store's do.
// The databases live in a scratch folder under $TMPDIR (or /tmp), so the commit
// figures are those of that disk's fsync.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/scratch.h"
#include "frame/library/store.h"

namespace {

// Plain::writeAll repeats this number as a literal in its SQL for the extent row, so a change here
// must be made there as well.
constexpr long kTrans = 52439;

using keda::bench::Scratch;

// The transaction records: 38 characters each, different from record to record.
const std::vector<std::string>& transRecords() {
  // Built on the first call and kept for the life of the program. The two write benchmarks call
  // transRecords before their loops, so that building the strings stays out of the timed part.
  static const std::vector<std::string> records = [] {
    std::vector<std::string> v;
    v.reserve(kTrans + 1);
    // An unused entry at index 0, so that records[n] is record n, for n from 1 to kTrans.
    v.emplace_back();
    for (long n = 1; n <= kTrans; ++n) {
      std::string r(38, '\x1B');
      // Each character lies from 27 to 255, since the remainder runs from 0 to 228. Record 1
      // starts with 27 + 7 = 34, then 27 + 20 = 47. Neighbouring records differ in every
      // character; the pattern comes round again after 229 records.
      for (int i = 0; i < 38; ++i) r[i] = static_cast<char>(27 + (n * 7 + i * 13) % 229);
      v.push_back(r);
    }
    return v;
  }();
  return records;
}

// Leaves the commit to the caller: the write benchmark times it, the others do it before their
// loops.
void writeAll(keda::Store& store) {
  const auto& records = transRecords();
  for (long n = 1; n <= kTrans; ++n)
    if (store.write("TRANS", n, records[n]) != keda::StoreStatus::Okay)
      throw std::runtime_error("write failed");
}

void BM_StoreWriteAllAndCommit(benchmark::State& state) {
  transRecords();
  for (auto _ : state) {
    state.PauseTiming();
    // A new folder and store for each pass, made while the clock stands, so that the records go
    // into an empty store and none replaces an older one.
    auto dir = std::make_unique<Scratch>();
    auto store = keda::Store::open(dir->path, true);
    state.ResumeTiming();
    writeAll(*store);
    if (store->commit() != keda::StoreStatus::Okay) throw std::runtime_error("commit failed");
    state.PauseTiming();
    // The store must be closed before its folder is removed. Both happen outside the timed part.
    store.reset();
    dir.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTrans);
}

void BM_StoreReadAll(benchmark::State& state) {
  Scratch dir;
  auto store = keda::Store::open(dir.path, true);
  writeAll(*store);
  if (store->commit() != keda::StoreStatus::Okay) throw std::runtime_error("commit failed");
  for (auto _ : state) {
    for (long n = 1; n <= kTrans; ++n) {
      keda::ReadResult r = store->read("TRANS", n);
      // Keeps the compiler from treating the record as unused and dropping work that belongs to
      // the figure.
      benchmark::DoNotOptimize(r.data.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kTrans);
}

void BM_StoreCloseSectionCommit(benchmark::State& state) {
  Scratch dir;
  auto store = keda::Store::open(dir.path, true);
  writeAll(*store);
  if (store->commit() != keda::StoreStatus::Okay) throw std::runtime_error("commit failed");
  const auto& records = transRecords();
  long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Walks 1 to kTrans and starts again: 0 gives 1, and 52439 gives 0 + 1 = 1. The text comes
    // from the other end, so record 1 gets records[52439] and record 2 gets records[52438]. The
    // write is made while the clock stands, so that closeSection alone is timed.
    n = n % kTrans + 1;
    if (store->write("TRANS", n, records[kTrans + 1 - n]) != keda::StoreStatus::Okay)
      throw std::runtime_error("write failed");
    state.ResumeTiming();
    if (store->closeSection("TRANS") != keda::StoreStatus::Okay)
      throw std::runtime_error("commit failed");
  }
}

// The plain loop: the same schema and settings, one cached statement each.
struct Plain {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
  explicit Plain(const std::string& dir) {
    sqlite3_open((dir + "BOOKS.DB").c_str(), &db);
    // The tables must exist before the two statements are prepared, because SQLite checks the
    // names against the schema then. The folder name is joined to the file name as it is, so it
    // must end in a slash.
    exec(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS record (section TEXT NOT NULL, recno INTEGER NOT NULL,"
        " data BLOB NOT NULL, PRIMARY KEY (section, recno)) WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS extent (section TEXT PRIMARY KEY, last INTEGER NOT NULL);");
    prepare(
        "INSERT INTO record (section, recno, data) VALUES (?3, ?1, ?2)"
        " ON CONFLICT (section, recno) DO UPDATE SET data = excluded.data",
        &upsert);
    prepare("SELECT data FROM record WHERE section = ?2 AND recno = ?1", &select);
  }
  // The statements go first: sqlite3_close refuses to close a connection that still has prepared
  // statements.
  ~Plain() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(select);
    sqlite3_close(db);
  }
  void exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }
  void prepare(const char* sql, sqlite3_stmt** s) {
    if (sqlite3_prepare_v2(db, sql, -1, s, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }
  // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so data must stay unchanged
  // until the step is done, which happens within this call. The reset then frees the statement for
  // the next binding; without it sqlite3_bind would fail.
  void put(long n, const std::string& data) {
    sqlite3_bind_int64(upsert, 1, n);
    sqlite3_bind_text(upsert, 3, "TRANS", 5, SQLITE_STATIC);
    sqlite3_bind_blob(upsert, 2, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
    if (sqlite3_step(upsert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
  }
  // Leaves the transaction open. The caller must run COMMIT, and the write benchmark counts that
  // in its time.
  void writeAll() {
    const auto& records = transRecords();
    exec("BEGIN IMMEDIATE");
    for (long n = 1; n <= kTrans; ++n) put(n, records[n]);
    exec(
        "INSERT INTO extent VALUES ('TRANS', 52439)"
        " ON CONFLICT (section) DO UPDATE SET last = excluded.last");
  }
};

void BM_PlainWriteAllAndCommit(benchmark::State& state) {
  transRecords();
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<Scratch>();
    auto plain = std::make_unique<Plain>(dir->path);
    state.ResumeTiming();
    plain->writeAll();
    plain->exec("COMMIT");
    state.PauseTiming();
    plain.reset();
    dir.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kTrans);
}

// arg 1: the reads of one pass share one read transaction.
void BM_PlainReadAll(benchmark::State& state) {
  Scratch dir;
  Plain plain(dir.path);
  plain.writeAll();
  plain.exec("COMMIT");
  for (auto _ : state) {
    // With 0 each SELECT opens and ends a read transaction of its own. With 1 the first SELECT
    // takes a snapshot and the rest of the pass reads from it.
    if (state.range(0)) plain.exec("BEGIN");
    for (long n = 1; n <= kTrans; ++n) {
      sqlite3_bind_int64(plain.select, 1, n);
      sqlite3_bind_text(plain.select, 2, "TRANS", 5, SQLITE_STATIC);
      if (sqlite3_step(plain.select) != SQLITE_ROW) throw std::runtime_error("read failed");
      // The copy must be made before the reset, which ends the life of the blob pointer. It also
      // gives this loop a string for each record, as the store's read hands back.
      std::string data(static_cast<const char*>(sqlite3_column_blob(plain.select, 0)),
                       static_cast<size_t>(sqlite3_column_bytes(plain.select, 0)));
      benchmark::DoNotOptimize(data.data());
      sqlite3_reset(plain.select);
    }
    if (state.range(0)) plain.exec("COMMIT");
  }
  state.SetItemsProcessed(state.iterations() * kTrans);
}

void BM_PlainCommit(benchmark::State& state) {
  Scratch dir;
  Plain plain(dir.path);
  plain.writeAll();
  plain.exec("COMMIT");
  const auto& records = transRecords();
  long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    n = n % kTrans + 1;
    // The transaction is opened and its one record written while the clock stands, which leaves
    // COMMIT alone in the figure.
    plain.exec("BEGIN IMMEDIATE");
    plain.put(n, records[kTrans + 1 - n]);
    state.ResumeTiming();
    plain.exec("COMMIT");
  }
}

}  // namespace

// Real time, because a commit spends much of its time waiting for the disk, and CPU time would not
// show that.
BENCHMARK(BM_StoreWriteAllAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWriteAllAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadAll)
    ->ArgName("snapshot")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_StoreCloseSectionCommit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCommit)->Unit(benchmark::kMillisecond)->UseRealTime();

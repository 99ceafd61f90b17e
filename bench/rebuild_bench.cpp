// Speed of the rebuild of the Books (KEDARBLD) on the large Books: the whole
// rebuild - page directories, the account and transaction maps, every
// account's chain walked, the counters - on the sound Books, where nothing is
// written, and then with the chains of 20 accounts, of 200 and of every
// account with transactions broken (each account's first transaction
// forgotten), which the rebuild mends through the map. The broken Books are
// copies of their own; each run is rolled back, so every run rebuilds the
// same Books.
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <string>

#include "bench/open_books.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "programs/rebuild/rebuild.h"

namespace {

using Books = keda::bench::ReportBooks;

Books& books() {
  static Books b;
  return b;
}

void rebuildOnce(benchmark::State& state, Books& b, keda::RebuildSummary& summary) {
  keda::Operation op(b.lib);
  summary = {};
  if (!keda::rebuildBooks(b.lib, summary)) state.SkipWithError("the rebuild failed");
  op.rollback();
}

void RebuildSoundBooks(benchmark::State& state) {
  Books& b = books();
  keda::RebuildSummary summary;
  for (auto _ : state) rebuildOnce(state, b, summary);
  if (summary.mended() != 0) state.SkipWithError("the sound Books were mended");
}
BENCHMARK(RebuildSoundBooks)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first n accounts with transactions lose their first transaction.
void breakChains(Books& b, int n) {
  const long last = b.lib.store->lastRecord("ACCOUNT");
  for (long r = 1; r <= last && n > 0; ++r) {
    const keda::RecordRead read = keda::readRecord(b.lib, "ACCOUNT", r);
    if (!read.ok() || keda::acct::isFree(read.record()) || read.record().size() < 126) continue;
    std::string a = read.record();
    if (keda::uint2At(a, keda::acct::firstTransaction) == 0) continue;
    keda::setUInt2(a, keda::acct::firstTransaction, 0);
    (void)keda::writeRecord(b.lib, "ACCOUNT", r, 3, a);
    --n;
  }
  (void)b.lib.store->commit();
}

// Books of their own with n chains broken, made at the first run.
Books& brokenBooks(int n) {
  static std::unique_ptr<Books> b[3];
  const int slot = n == 20 ? 0 : n == 200 ? 1 : 2;
  if (!b[slot]) {
    b[slot] = std::make_unique<Books>();
    breakChains(*b[slot], n);
  }
  return *b[slot];
}

void rebuildBroken(benchmark::State& state, int n) {
  Books& b = brokenBooks(n);
  keda::RebuildSummary summary;
  for (auto _ : state) rebuildOnce(state, b, summary);
  state.counters["chains"] = summary.chains;
}

void RebuildTwentyBrokenChains(benchmark::State& state) { rebuildBroken(state, 20); }
BENCHMARK(RebuildTwentyBrokenChains)->Unit(benchmark::kMillisecond)->Iterations(3);

void RebuildTwoHundredBrokenChains(benchmark::State& state) { rebuildBroken(state, 200); }
BENCHMARK(RebuildTwoHundredBrokenChains)->Unit(benchmark::kMillisecond)->Iterations(3);

void RebuildEveryChainBroken(benchmark::State& state) {
  rebuildBroken(state, std::numeric_limits<int>::max());
}
BENCHMARK(RebuildEveryChainBroken)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

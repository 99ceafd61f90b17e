// Speed of the rebuild of the Books (KEDARBLD) on the large Books: the whole
// rebuild - page directories, the account and transaction maps, every
// account's chain walked, the counters - on the sound Books, where nothing is
// written, and then with the chains of 20 accounts broken (each account's
// first transaction forgotten), which the rebuild mends through the map.
// Each run is rolled back, so every run rebuilds the same Books.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/open_books.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "rebuild/rebuild.h"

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

// The first 20 accounts with transactions lose their first transaction.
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

void RebuildTwentyBrokenChains(benchmark::State& state) {
  Books& b = books();
  static const bool broken = (breakChains(b, 20), true);
  (void)broken;
  keda::RebuildSummary summary;
  for (auto _ : state) rebuildOnce(state, b, summary);
  state.counters["chains"] = summary.chains;
}
BENCHMARK(RebuildTwentyBrokenChains)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

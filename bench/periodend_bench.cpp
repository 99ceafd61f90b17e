// Speed of moving the large Books forward (KEDARBLD, NEW PER / END PER): the
// checks a period end makes first (the log's unprinted transactions found
// among all of them), a period end, and a year end - every account read,
// moved on and written, with the open-item accounts aged again from their
// chains - and a year end that removes the old transactions as well. Each
// run is rolled back, so every run moves the same Books.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/open_books.h"
#include "frame/library/operation.h"
#include "frame/records/field.h"
#include "frame/records/period.h"
#include "frame/records/system.h"
#include "programs/rebuild/oldtransactions.h"
#include "programs/rebuild/periodend.h"

namespace {

using Books = keda::bench::ReportBooks;

Books& books() {
  static Books b;
  return b;
}

void PeriodEndChecks(benchmark::State& state) {
  Books& b = books();
  long unprinted = 0;
  for (auto _ : state) unprinted = keda::transactionsAwaitingLog(b.lib);
  state.counters["unprinted"] = static_cast<double>(unprinted);
  state.counters["transactions"] = keda::uint2At(b.ctx.systemRecord, keda::sys::transactionsInUse);
}
BENCHMARK(PeriodEndChecks)->Unit(benchmark::kMillisecond)->Iterations(5);

void endOnce(benchmark::State& state, Books& b, bool yearEnd, bool removeOld = false) {
  keda::Operation op(b.lib, keda::Operation::PeriodEnd);
  keda::PeriodEnd plan{keda::periodAfterCurrent(b.lib), yearEnd, false};
  keda::PeriodEndSummary summary;
  if (!keda::endPeriod(b.lib, plan, summary)) state.SkipWithError("the period end failed");
  state.counters["accounts"] =
      static_cast<double>(summary.traders + summary.ledger + summary.products);
  if (removeOld) {
    keda::RemovedTransactions removed;
    if (!keda::removeOldTransactions(b.lib, plan.newStart, removed))
      state.SkipWithError("the removal failed");
    state.counters["removed"] = static_cast<double>(removed.total());
  }
  op.rollback();
}

void EndAPeriod(benchmark::State& state) {
  Books& b = books();
  for (auto _ : state) endOnce(state, b, false);
}
BENCHMARK(EndAPeriod)->Unit(benchmark::kMillisecond)->Iterations(5);

void EndAPeriodAndTheYear(benchmark::State& state) {
  Books& b = books();
  for (auto _ : state) endOnce(state, b, true);
}
BENCHMARK(EndAPeriodAndTheYear)->Unit(benchmark::kMillisecond)->Iterations(5);

void EndTheYearRemovingOldTransactions(benchmark::State& state) {
  Books& b = books();
  for (auto _ : state) endOnce(state, b, true, true);
}
BENCHMARK(EndTheYearRemovingOldTransactions)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

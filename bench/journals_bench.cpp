// Speed of the journals and the cashbook on the large Books: each journal of
// KEDATLOG (actionCode 2..9) over the whole period of the Books' 52,439
// transactions, spooled to the disk, on a hard-disk installation (the
// transactions chosen are sorted in the tree of the section "TEMPITEM";
// second argument 1) and on a floppy-disk one (printed in transaction-number
// order; 0). The figure takes in the scan of the map, the sort, the lines,
// the closing of the spool file and the commit that empties the sort section
// again. The keyboard is looked at after every transaction, as in use; no key
// comes.
//
// The large Books carry no job-card transactions: the two job journals
// measure the scan of the map alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/open_books.h"
#include "bench/scratch.h"
#include "frame/base/encodings.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "programs/translog/journals.h"
#include "programs/translog/sorttree.h"
#include "programs/translog/tlog.h"

namespace {

using Books = keda::bench::ReportBooks;

Books& books() {
  static Books b;
  return b;
}

void Journal(benchmark::State& state) {
  Books& b = books();
  const int action = static_cast<int>(state.range(0));
  b.ctx.storageType = state.range(1) ? "HARD DISK" : "FLOPPY DISK";
  const std::string spool = b.dir + std::string(keda::kSpoolFileName);
  const keda::translog::JournalPeriod all{keda::DateCode(1, 1, 1), keda::DateCode(99, 12, 31)};
  long lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(spool);
    b.ctx.actionCode = action;
    b.ctx.printFailed = keda::kFalse;
    state.ResumeTiming();
    keda::translog::printJournal(b.ctx, b.lib, all);
    keda::closeOutputChannel(b.lib);
    const bool stored = b.lib.store->commit() == keda::StoreStatus::Okay;
    state.PauseTiming();
    lines = keda::bench::countLines(spool);
    if (!stored || b.ctx.printFailed != keda::kFalse ||
        b.lib.store->rowCount(keda::translog::kSortSection) != 0)
      state.SkipWithError("the journal did not finish cleanly");
    state.ResumeTiming();
  }
  state.SetLabel(keda::translog::reportTitle(b.ctx, action));
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(Journal)
    ->ArgsProduct({benchmark::CreateDenseRange(2, 9, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

// Speed of the transaction histories on the large Books: KEDAHIST over every
// account of a whole Book (360 customers, 120 suppliers, 300 Ledger accounts,
// 2,400 products; 52,439 transactions among them), spooled to the disk, from
// the progress box to the return to the menu: the scan of the page lines,
// each account and its chain read, the lines, the closing of the spool file.
// The keyboard is looked at after every account, as in use; no key comes.
// The counters say how many lines were spooled and how many histories
// disagreed with their account (each of them costs a chain rebuild).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/open_books.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "programs/history/kedahist.h"

namespace {

using Books = keda::bench::ReportBooks;

Books& books() {
  static Books b;
  return b;
}

struct Spooled {
  long lines = 0;
  long differences = 0;
};

Spooled readSpool(const std::string& path) {
  Spooled s;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return s;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    ++s.lines;
    if (std::string(line).find("CLOSING BALANCE DIFFERS") != std::string::npos) ++s.differences;
  }
  std::fclose(f);
  return s;
}

void Histories(benchmark::State& state) {
  Books& b = books();
  const int book = static_cast<int>(state.range(0));
  const std::string spool = b.dir + std::string(keda::kSpoolFileName);
  Spooled out;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(spool);
    b.ctx.currentBook = book;
    b.ctx.currentSection = 18;
    b.ctx.actionCode = 1;
    b.ctx.rangeFirst = 1;
    b.ctx.rangeLast = 32767;
    b.ctx.outputDevice = "Disk";
    state.ResumeTiming();
    const std::string next = keda::KEDAHIST(b.ctx, b.lib);
    state.PauseTiming();
    out = readSpool(spool);
    if (next != "KEDAMENU" || b.ctx.printFailed != keda::kFalse)
      state.SkipWithError("the histories did not finish cleanly");
    state.ResumeTiming();
  }
  state.SetLabel(b.ctx.bookNames[static_cast<size_t>(book)]);
  state.counters["lines"] = static_cast<double>(out.lines);
  state.counters["differing"] = static_cast<double>(out.differences);
}
BENCHMARK(Histories)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

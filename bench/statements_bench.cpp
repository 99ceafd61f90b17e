// Speed of the statements on the large Books: KEDASTMT for every one of 300
// customers (the choice "All", no message lines) spooled to the disk, from
// the choice to the return to the menu - each chain walked, each statement
// laid out on plain paper, the run's totals, the spool file closed. The
// keyboard is looked at after every line, as in use; no key comes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/open_books.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "programs/statements/kedastmt.h"

namespace {

// The keys of one run: All, Enter at the first message line; then nothing.
struct ChooseAll : keda::KeySource {
  int given = 0;
  int next(bool wait) override {
    if (!wait) return 0;
    return given++ == 0 ? keda::key::F(8) : keda::key::Enter;
  }
};

struct Books : keda::bench::OpenBooks {
  Books() : OpenBooks(options()) {
    lib.keys = &keys;
    ctx.outputDevice = "Disk";
  }
  static keda::bench::LargeBooksOptions options() {
    keda::bench::LargeBooksOptions o;
    o.customers = 300;
    o.cashCounters = 1;
    return o;
  }
  ChooseAll keys;
};

Books& books() {
  static Books b;
  return b;
}

long linesWith(const std::string& path, const std::string& text, long& lines) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  long n = 0;
  lines = 0;
  if (!f) return 0;
  char buf[512];
  while (std::fgets(buf, sizeof buf, f)) {
    ++lines;
    if (std::string(buf).find(text) != std::string::npos) ++n;
  }
  std::fclose(f);
  return n;
}

void Statements(benchmark::State& state) {
  Books& b = books();
  const std::string spool = b.dir + std::string(keda::kSpoolFileName);
  long statements = 0, lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(spool);
    b.keys.given = 0;
    b.ctx.currentBook = keda::kSales;
    b.ctx.currentSection = 18;
    b.ctx.actionCode = 2;
    b.ctx.rangeFirst = 1;
    b.ctx.rangeLast = 32767;
    b.ctx.statementForm = "PLAIN";
    b.ctx.printFailed = keda::kFalse;
    state.ResumeTiming();
    const std::string next = keda::KEDASTMT(b.ctx, b.lib);
    state.PauseTiming();
    statements = linesWith(spool, "STATEMENT TO:", lines);
    if (next != "KEDAMENU" || b.ctx.printFailed != keda::kFalse || statements < 300)
      state.SkipWithError("the statements did not finish cleanly");
    state.ResumeTiming();
  }
  state.counters["statements"] = static_cast<double>(statements);
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(Statements)->Unit(benchmark::kMillisecond);

}  // namespace

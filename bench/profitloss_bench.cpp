// Speed of the profit and loss statement and balance sheet (KEDAPLBS) on the
// large Books, their pending postings posted first (outside the timing): the whole run as the main
// program starts it from the Ledger's reports page, spooled to the disk - the progress box, the
// pass that totals the sales, the pass over the Ledger's page lines and accounts, both parts'
// pages, the closing of the spool file and of the store's sections. The
// keyboard is looked at after every page line, as in use; no key comes.
// Each run's balance sheet must balance.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/open_books.h"
#include "frame/base/encodings.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/library/script.h"
#include "frame/records/postings.h"
#include "programs/postings/kedapost.h"
#include "programs/profitloss/kedaplbs.h"

namespace {

// The large Books with room for the postings still pending.
keda::bench::LargeBooksOptions withRoomForThePostings() {
  keda::bench::LargeBooksOptions o;
  o.transactions -= 100;
  return o;
}

// The Books as the report finds them when the main program starts it from
// the Ledger: the automatic postings have run first.
struct Books : keda::bench::ReportBooks {
  Books() : ReportBooks(withRoomForThePostings()) {
    keda::ScriptKeys enter("Enter");
    lib.keys = &enter;
    ctx.currentBook = keda::kLedger;
    ctx.nextProgram = "KEDAPLBS";
    if (keda::KEDAPOST(ctx, lib) != "KEDAPLBS" || keda::postingsPending(ctx))
      throw std::runtime_error("the pending postings were not posted");
    lib.keys = &keys;
  }
};

// The two figures of the balance-sheet line of that title.
std::string sheetFigures(const std::vector<std::string>& lines, const std::string& title) {
  const std::string start = std::string(11, ' ') + title + " ";
  for (const std::string& line : lines)
    if (line.starts_with(start) && line.size() > 46) return line.substr(46);
  return "";
}

// True when both sides of the balance sheet come to the same figures.
bool balances(const keda::ChainContext& ctx, const std::vector<std::string>& lines) {
  const bool us = ctx.country == "US";
  const std::string a = sheetFigures(lines, us ? "TOTAL ASSETS" : "TOTAL EQUITY");
  const std::string b = sheetFigures(lines, us ? "TOTAL LIABILITIES & EQUITY" : "NET ASSETS");
  return !a.empty() && a == b;
}

void ProfitAndLoss(benchmark::State& state) {
  static Books b;
  const std::string spool = b.dir + std::string(keda::kSpoolFileName);
  size_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(spool);
    b.ctx.currentBook = keda::kLedger;
    b.ctx.currentSection = 18;
    b.ctx.actionCode = 1;
    b.ctx.rangeFirst = 1;
    b.ctx.rangeLast = 32767;
    b.ctx.printFailed = keda::kFalse;
    state.ResumeTiming();
    const std::string next = keda::KEDAPLBS(b.ctx, b.lib);
    state.PauseTiming();
    const std::vector<std::string> report = keda::bench::readLines(spool);
    lines = report.size();
    if (next != "KEDAMENU" || b.ctx.printFailed != keda::kFalse || !balances(b.ctx, report)) {
      state.SkipWithError("the report did not finish cleanly, or does not balance");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(ProfitAndLoss)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// Speed of KEDAETAX's reports on the large Books, spooled to the disk: the
// tax report and the sales analysis (actionCode 2) and the staff analysis
// (actionCode 3), each a whole run of the program from its progress box to
// the hand-over to the next program, the spool file closed. The tables are
// those the large Books' invoices filled (second argument 0), or every row
// of every table in use (1: the longest reports, the sales analysis over two
// pages). The keyboard is looked at after every line, as in use; no key
// comes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/open_books.h"
#include "bench/scratch.h"
#include "frame/base/encodings.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/records/analysis.h"
#include "programs/salestax/kedaetax.h"

namespace {

struct Books : keda::bench::ReportBooks {
  Books() {
    ctx.labourUnitWord = "HOUR";
    // The job cards' program is not part of this build: the staff analysis
    // hands over to a stand-in.
    lib.programs.add("KEDAJOBS", [](keda::ChainContext&, keda::Library&) { return std::string(); });
    asFilled = ctx.analysisTable;
  }
  std::vector<std::string> asFilled;  // the tables as the Books hold them
};

Books& books() {
  static Books b;
  return b;
}

// Every row of the three tables with a label and three amounts, in memory
// only (the reports read the tables from there).
void fillEveryRow(keda::ChainContext& ctx) {
  auto fill = [&](int element, int n) {
    std::string& rec = ctx.analysisTable.at(static_cast<size_t>(element));
    rec.resize(static_cast<size_t>(keda::analysis::kRecordLength), ' ');
    keda::setText(rec, keda::analysis::label, "ROW " + std::to_string(n));
    keda::setAmount(rec, keda::analysis::tax::rate, 12.5);
    keda::setAmount(rec, keda::analysis::tax::amountA, 1000 + n);
    keda::setAmount(rec, keda::analysis::tax::amountB, 125 + n);
  };
  for (int n = 1; n <= keda::analysis::kTaxCodes; ++n) fill(keda::analysis::taxCodeElement(n), n);
  for (int n = 1; n <= keda::analysis::kSalesCategories; ++n)
    fill(keda::analysis::salesCategoryElement(n), n);
  for (int n = 1; n <= keda::analysis::kStaffLines; ++n) fill(keda::analysis::staffElement(n), n);
}

void AnalysisReport(benchmark::State& state) {
  Books& b = books();
  const int action = static_cast<int>(state.range(0));
  b.ctx.analysisTable = b.asFilled;
  if (state.range(1)) fillEveryRow(b.ctx);
  const std::string spool = b.dir + std::string(keda::kSpoolFileName);
  long lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(spool);
    b.ctx.actionCode = action;
    b.ctx.printFailed = keda::kFalse;
    b.ctx.printedLines = 0;
    state.ResumeTiming();
    const std::string next = keda::KEDAETAX(b.ctx, b.lib);
    state.PauseTiming();
    lines = keda::bench::countLines(spool);
    if (next != (action == 2 ? "KEDAMENU" : "KEDAJOBS") || b.ctx.printFailed != keda::kFalse ||
        lines == 0)
      state.SkipWithError("the report did not finish cleanly");
    state.ResumeTiming();
  }
  state.SetLabel(action == 2 ? "tax report and sales analysis" : "staff analysis");
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(AnalysisReport)
    ->ArgsProduct({{2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

// Speed of two lists of KEDALIST on the large Books: the trial balance
// (action 13, the whole Ledger, with the postings still pending taken into
// the accounts they are for) and the customers' balance list (action 12, the
// whole Sales Book), each the whole run as the main program starts it from a
// reports page, spooled to the disk - the progress box, the pass over the
// Book's page lines and accounts, the pages, the closing of the spool file
// and of the store's sections. The keyboard is looked at after every account,
// as in use; no key comes. Each trial balance must agree, and each balance
// list must end with its totals.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/open_books.h"
#include "frame/base/text.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "programs/lists/kedalist.h"

namespace {

using Books = keda::bench::ReportBooks;

Books& books() {
  static Books b;
  return b;
}

// The list's closing line: the trial balance's totals, the balance list's.
std::string totalsLine(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.find(start) != std::string::npos) return line;
  return "";
}

bool finishedCleanly(int action, const std::vector<std::string>& lines) {
  if (action == 12) return !totalsLine(lines, "TOTAL OF ").empty();
  const std::string totals = totalsLine(lines, "TOTALS OF ");
  return totals.size() >= 73 &&
         keda::trimBoth(totals.substr(42, 15)) == keda::trimBoth(totals.substr(58, 15)) &&
         totalsLine(lines, "OUT OF BALANCE").empty();
}

void List(benchmark::State& state) {
  Books& b = books();
  const int action = static_cast<int>(state.range(0));
  const std::string spool = b.dir + std::string(keda::kSpoolFileName);
  size_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(spool);
    b.ctx.currentBook = action == 13 ? keda::kLedger : keda::kSales;
    b.ctx.currentSection = 18;
    b.ctx.actionCode = action;
    b.ctx.rangeFirst = 1;
    b.ctx.rangeLast = 32767;
    b.ctx.printFailed = keda::kFalse;
    state.ResumeTiming();
    const std::string next = keda::KEDALIST(b.ctx, b.lib);
    state.PauseTiming();
    const std::vector<std::string> report = keda::bench::readLines(spool);
    lines = report.size();
    if (next != "KEDAMENU" || b.ctx.printFailed != keda::kFalse ||
        !finishedCleanly(action, report)) {
      state.SkipWithError("the list did not finish cleanly, or does not agree");
      break;
    }
    state.ResumeTiming();
  }
  state.SetLabel(action == 13 ? "trial balance" : "customers balance list");
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(List)->Arg(13)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// Speed of the data dump on the large Books: KEDADUMP run whole, as from a
// Book's reports page for the whole Book, dumping each account's number,
// title and every transaction (all dates) to the disk - as a text file and as
// a worksheet. The figure takes in the walk of the page lines, the reading of
// every account and its chain, the rows, and the file flushed to the disk and
// renamed. The keyboard is looked at after every transaction, as in use; no
// key comes once the choice is typed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/open_books.h"
#include "frame/library/script.h"
#include "programs/dump/kedadump.h"

namespace {

keda::bench::OpenBooks& books() {
  static keda::bench::OpenBooks b{keda::bench::LargeBooksOptions{}};
  return b;
}

std::string include(int n) {
  std::string k = "Home ";
  for (int i = 1; i < n; ++i) k += "Down ";
  return k + "F8 ";
}

const char* const kBookNames[] = {"", "Purchases", "Sales", "Ledger", "Inventory"};

void Dump(benchmark::State& state) {
  keda::bench::OpenBooks& b = books();
  const int book = static_cast<int>(state.range(0));
  const std::string name = state.range(1) ? "BENCH.WKS" : "BENCH.TXT";
  const std::string keys = include(1) + include(2) + include(3) +
                           "\"010100\" Enter \"311299\" Enter F10 \"" + name + "\" Enter";
  const std::filesystem::path file = b.dir + name;
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(file);
    auto script = std::make_unique<keda::ScriptKeys>(keys);
    b.lib.keys = script.get();
    b.ctx.currentBook = book;
    b.ctx.currentSection = 18;
    b.ctx.rangeFirst = 1;
    b.ctx.rangeLast = 32767;
    state.ResumeTiming();
    const std::string next = keda::KEDADUMP(b.ctx, b.lib);
    state.PauseTiming();
    b.lib.keys = nullptr;
    std::error_code ec;
    bytes = std::filesystem::file_size(file, ec);
    if (next != "KEDAMENU" || ec) state.SkipWithError("the dump did not finish");
    state.ResumeTiming();
  }
  state.SetLabel(std::string(kBookNames[book]) + (state.range(1) ? " worksheet" : " text"));
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Dump)->ArgsProduct({{1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

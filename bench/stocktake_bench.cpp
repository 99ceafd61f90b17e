// Speed of the stocktake on large Books: 5,000 products of the Inventory Book
// counted in one run from a key script - every product a changed count at its
// last cost in, so that every product is written - stored in one commit, and
// the exception report of all 5,000 lines spooled to the disk. The screen
// work of the entry window is part of the figure, as the user would see it.
//
// The large Books are made with 5,000 products in a scratch folder, which the
// benchmark changes; successive runs count 1 and 2 of everything in turn, so
// that every run writes every product.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/open_books.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/script.h"
#include "frame/records/pageline.h"
#include "programs/stocktake/kedastke.h"

namespace {

constexpr int kProducts = 5000;

keda::bench::LargeBooksOptions withTheProducts() {
  keda::bench::LargeBooksOptions o;
  o.products = kProducts;
  return o;
}

struct Books : keda::bench::OpenBooks {
  int products = 0;  // page lines of the Inventory Book with a product

  Books() : OpenBooks(withTheProducts()) {
    for (long r = 1; r <= ctx.pageLineCount; ++r) {
      std::string line;
      if (keda::readPageLine(lib, r, line) != keda::StoreStatus::Okay) continue;
      if (keda::smallAt(line, keda::pageline::book) == keda::kInventory &&
          keda::uint2At(line, keda::pageline::account) >= 1)
        ++products;
    }
  }
};

Books& books() {
  static Books b;
  return b;
}

void StocktakeOf5000Products(benchmark::State& state) {
  Books& b = books();
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Every product counted as 1 (or 2) at its last cost in; every report line.
    std::string script = "F10 ";
    const std::string each = "\"" + std::to_string(1 + run % 2) + "\" Enter F5 ";
    script.reserve(script.size() + each.size() * static_cast<size_t>(b.products));
    for (int i = 0; i < b.products; ++i) script += each;
    keda::ScriptKeys keys(script);
    b.lib.keys = &keys;
    b.lib.pushedKeys.clear();
    b.ctx.currentBook = keda::kInventory;
    b.ctx.currentSection = 18;
    b.ctx.actionCode = 1;
    b.ctx.rangeFirst = 1;
    b.ctx.rangeLast = 32767;
    b.ctx.outputDevice = "Disk";
    state.ResumeTiming();
    const std::string next = keda::KEDASTKE(b.ctx, b.lib);
    state.PauseTiming();
    b.lib.keys = nullptr;
    if (next != "KEDAMENU") state.SkipWithError(("the stocktake went to " + next).c_str());
    ++run;
    state.ResumeTiming();
  }
  state.counters["products"] = b.products;
}
BENCHMARK(StocktakeOf5000Products)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

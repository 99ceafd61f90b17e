// The large Books themselves: how long the builder takes to make them (new
// Books, every account and transaction through the shared procedures, the
// commit, and the integrity check it ends with), how large the store is, and
// how long the integrity check takes on them - in-process and as the whole
// `keda check DIR` command. The checks run on the Books of largeBooksDir():
// set KEDA_LARGE_BOOKS=DIR to reuse Books made once by make_large_books.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/large_books.h"
#include "bench/scratch.h"
#include "books/check.h"

namespace {

using keda::bench::Scratch;

double storeMegabytes(const std::string& dir) {
  std::uintmax_t bytes = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir))
    if (f.path().filename().string().rfind("BOOKS.DB", 0) == 0) bytes += f.file_size();
  return static_cast<double>(bytes) / 1e6;
}

void BuildLargeBooks(benchmark::State& state) {
  double megabytes = 0;
  long transactions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Scratch scratch;
      state.ResumeTiming();
      keda::bench::LargeBooksSummary s = keda::bench::makeLargeBooks(scratch.path + "B");
      state.PauseTiming();
      megabytes = storeMegabytes(scratch.path + "B");
      transactions = s.transactions;
    }
    state.ResumeTiming();
  }
  state.counters["store_MB"] = megabytes;
  state.counters["transactions"] = static_cast<double>(transactions);
}
BENCHMARK(BuildLargeBooks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void CheckLargeBooks(benchmark::State& state) {
  const std::string& dir = keda::bench::largeBooksDir();
  for (auto _ : state) {
    std::ostringstream out, err;
    if (keda::checkBooksIn(dir, out, err) != 0) state.SkipWithError("the check failed");
  }
  state.counters["store_MB"] = storeMegabytes(dir);
}
BENCHMARK(CheckLargeBooks)->Unit(benchmark::kMillisecond)->UseRealTime();

void KedaCheckCommand(benchmark::State& state) {
  const std::string run = KEDA_BINARY " check " + keda::bench::largeBooksDir() + " >/dev/null";
  for (auto _ : state) {
    if (std::system(run.c_str()) != 0) state.SkipWithError("keda check failed");
  }
}
BENCHMARK(KedaCheckCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

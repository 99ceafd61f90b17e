// Speed of the automatic postings on the large Books: one run of KEDAPOST with
// every posting total non-zero (all five columns, Job Cards in use: four kinds
// for this and the next month), each posted to its Ledger account with a
// transaction of its own, the SYSTEM, TMAP and POST records and the commit
// included. The key wait at the end is answered at once.
//
// The large Books are made once, in a scratch folder of their own, with room
// for the postings the benchmark stores, and the totals are put back (in
// memory and in the POST records) before each run.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/open_books.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/script.h"
#include "frame/records/book.h"
#include "frame/records/post.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "programs/postings/kedapost.h"

namespace {

constexpr int kRuns = 100;
constexpr int kTotals = 2 * keda::post::kKinds * keda::post::kColumns;  // 40

keda::bench::LargeBooksOptions withRoomForThePostings() {
  keda::bench::LargeBooksOptions o;
  o.transactions = 52439 - kRuns * kTotals - 100;  // room for every run's postings
  return o;
}

struct Books : keda::bench::OpenBooks {
  Books() : OpenBooks(withRoomForThePostings()) {
    lib.programs.add("BENCHEND", [](keda::ChainContext&, keda::Library&) { return std::string(); });
    ctx.jobCardsEnabled = keda::kTrue;
    // Every total has its account: a slot the Books leave empty (the Job
    // Cards', the Ledger's discount and stock slots) gets the bank.
    const double bank = keda::uint2At(ctx.bookRecords[keda::kLedger], keda::book::postingAccount1);
    for (int b = keda::kPurchases; b <= keda::kJobCards; ++b)
      for (int k = 0; k < keda::post::kKinds; ++k) {
        const keda::Field slot = keda::book::postingSlotAt(39 + 2 * k);
        if (keda::uint2At(ctx.bookRecords[static_cast<size_t>(b)], slot) == 0)
          keda::setUInt2(ctx.bookRecords[static_cast<size_t>(b)], slot, bank);
      }
    if (keda::writeRecord(lib, "LEDGER", 0, 2, "") != keda::StoreStatus::Okay)
      throw std::runtime_error("the Book records");
  }

  // Every total non-zero, in memory and in the POST records, postings pending.
  void pendAll(int run) {
    for (int c = 0; c < keda::post::kColumns; ++c) {
      for (int k = 0; k < keda::post::kKinds; ++k)
        for (int p = 0; p < 2; ++p)
          ctx.postingTotals[static_cast<size_t>(keda::post::entry(k, p, c))] =
              (k + 1) * 10.25 + c + p + run % 7;
      if (!keda::writePostingTotals(lib, c)) throw std::runtime_error("the POST records");
    }
    if (keda::writeRecord(lib, "SYSTEM", 0, 2, ctx.systemRecord) != keda::StoreStatus::Okay ||
        lib.store->commit() != keda::StoreStatus::Okay)
      throw std::runtime_error("the pending totals");
  }
};

void PostAllTotals(benchmark::State& state) {
  Books b;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.pendAll(run++);
    keda::ScriptKeys keys("Enter");
    b.lib.keys = &keys;
    b.ctx.currentBook = keda::kLedger;
    b.ctx.nextProgram = "BENCHEND";
    state.ResumeTiming();
    const std::string next = keda::KEDAPOST(b.ctx, b.lib);
    state.PauseTiming();
    b.lib.keys = nullptr;
    if (next != "BENCHEND" || keda::postingsPending(b.ctx)) {
      state.SkipWithError("the totals were not all posted");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["postings"] = kTotals;
}
BENCHMARK(PostAllTotals)->Unit(benchmark::kMillisecond)->Iterations(kRuns);

}  // namespace

// The state of one build of the large Books, shared by the part that opens
// the accounts and writes the Books (large_books.cpp) and the part that
// schedules and makes the entries (large_books_entries.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bench/large_books.h"
#include "bench/large_books_data.h"
#include "books/demo_builder.h"
#include "frame/library/library.h"
#include "frame/records/system.h"

namespace keda::bench {

// The most transactions a posting run stores: four kinds of four columns.
inline constexpr long kPostingRun = 16;

struct Large {
  Large(demo::Builder& builder, const LargeData& d, const LargeBooksOptions& options)
      : b(builder), data(d), o(options) {}
  demo::Builder& b;
  const LargeData& data;
  const LargeBooksOptions& o;
  std::vector<std::vector<int>> productsOf;  // product indexes by supplier
  long maxEntry = 10;                        // the most transactions one entry stores
  int postingRunsLeft = 0;                   // month-end posting runs still to come
  int skipped = 0;
  int nextDebitNote = 1, nextExpense = 1, nextTransfer = 1;

  long inUse() const {
    return static_cast<long>(uint2At(b.lib.ctx.systemRecord, sys::transactionsInUse));
  }
  // An entry runs only while it, and the posting runs still to come, fit.
  std::function<void()> guarded(std::function<void()> f) {
    return [this, f] {
      if (inUse() + maxEntry + kPostingRun * postingRunsLeft > o.transactions) {
        ++skipped;
        return;
      }
      f();
    };
  }
};

// The entries of the year so far and of the next period, in `entries` to be
// run in date order: the demo's months for every customer and supplier, the
// large Books' own entries beside them, and the totals of the last ones
// waiting in POST.
void scheduleYear(Large& l, std::vector<demo::Entry>& entries);

// Cash entries over the days of the next period until the transactions in
// use reach the target; answers how many were made.
long fillToTarget(Large& l);

}  // namespace keda::bench

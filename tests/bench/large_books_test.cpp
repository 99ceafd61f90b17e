// The builder of the large Books, scaled down to a few hundred transactions:
// the same code makes Books that pass the integrity check (double entry
// included) with every kind of entry the entry programs write, and stops at
// exactly the number of transactions asked for - also when that number is too
// small for all the entries it would make.
#include <gtest/gtest.h>

#include <sstream>

#include "bench/large_books.h"
#include "companions/check.h"
#include "frame/library/store.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

TEST(LargeBooks, ScaledDownTheyPassTheCheckWithEveryKindOfEntry) {
  // The target the scaled-down accounts reach with room to spare, and one so
  // small that entries have to be left out to stay within it.
  for (long target : {bench::scaledDownOptions().transactions, 300L}) {
    SCOPED_TRACE(target);
    test::TempDir dir;
    bench::LargeBooksOptions o = bench::scaledDownOptions();
    o.transactions = target;
    const std::string books = dir.str() + "B";
    bench::LargeBooksSummary s = bench::makeLargeBooks(books, o);

    std::ostringstream out, err;
    EXPECT_EQ(checkBooksIn(books, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(s.transactions, target);
    EXPECT_NE(out.str().find(std::to_string(target) + " transactions"), std::string::npos)
        << out.str();

    EXPECT_EQ(s.accounts[kPurchases], o.suppliers);
    EXPECT_EQ(s.accounts[kSales], o.customers + o.cashCounters);
    EXPECT_GE(s.accounts[kLedger], o.ledgerAccounts);
    EXPECT_EQ(s.accounts[kInventory], o.products);
    for (int kind : {trans::kCashEntry, trans::kSettlement, trans::kJournal, trans::kOpenItem,
                     trans::kGoodsIn, trans::kGoodsOut})
      EXPECT_GT(s.byKind[kind], 0) << "kind " << kind;
    EXPECT_GT(s.creditNotes, 0);
    EXPECT_GT(s.logged, 0);
    EXPECT_LT(s.logged, s.transactions);
    EXPECT_GT(s.nextPeriod, 0);
    EXPECT_GT(s.pendingTotals, 0);
    if (target == 300) {
      EXPECT_GT(s.skippedEntries, 0);
    }

    // The capacity is the format's highest, and a next period is open.
    std::unique_ptr<Store> store = Store::open(books + "/", Store::Mode::ReadOnly);
    const std::string sys = store->read("SYSTEM", 0).data;
    EXPECT_EQ(uint2At(sys, sys::transactionCapacity), 52439);
    EXPECT_NE(textAt(sys, sys::nextPeriodStart), "   ");
  }
}

}  // namespace
}  // namespace keda

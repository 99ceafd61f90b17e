// The builder of the large Books, scaled down to a few hundred transactions:
// the same code makes Books that pass the integrity check (double entry
// included) with every kind of entry the entry programs write, and stops at
// exactly the number of transactions asked for - also when that number is too
// small for all the entries it would make; every history of them reaches its
// account's balance.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/large_books.h"
#include "books/check.h"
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

// The suppliers' and the customers' histories of the scaled-down Books,
// printed as a user prints them (to the spool file, on the Books' working
// date): each account once, and none short of its balance - also where a
// payment or receipt of the open next period settled items of this one.
TEST(LargeBooks, ScaledDownTheirHistoriesReachEveryBalance) {
  test::TempDir dir;
  const bench::LargeBooksOptions o = bench::scaledDownOptions();
  const std::string books = dir.str() + "B";
  bench::makeLargeBooks(books, o);
  char today[9];
  std::snprintf(today, sizeof today, "%02d%02d%04d", o.today.day, o.today.month, o.today.year);
  struct Book {
    const char* key;
    int accounts;
  } const booksOf[] = {{"F3", o.suppliers}, {"F4", o.customers + o.cashCounters}};
  for (const Book& b : booksOf) {
    SCOPED_TRACE(b.key);
    std::filesystem::remove(books + "/SPOOL.TXT");
    // The Book's reports page, its fifth entry (the history), the spool file.
    std::ofstream(dir.str() + "keys")
        << "\"OPR\" Enter " << b.key << " End Down Down Down Down F8 F5 F8\n";
    const std::string run = std::string(KEDA_BINARY) + " --data " + books + " --today " + today +
                            " --keys " + dir.str() + "keys --screen /dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::ifstream spool(books + "/SPOOL.TXT");
    int histories = 0, differs = 0;
    for (std::string line; std::getline(spool, line);) {
      histories += line.find("...DATE.....REF....OPENING BALANCE") == 0;
      differs += line.find("CLOSING BALANCE DIFFERS FROM BALANCE LIST") != std::string::npos;
    }
    EXPECT_EQ(histories, b.accounts);
    EXPECT_EQ(differs, 0);
  }
}

}  // namespace
}  // namespace keda

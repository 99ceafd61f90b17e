// The rebuild of the Books on a small trading company with a few
// transactions: each kind of damage, planted through the store, is mended so
// that the Books check clean and hold exactly what they held before the damage;
// sound Books come out byte for byte as they went in; a failed write leaves
// the damaged Books as they were.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "books/check.h"
#include "frame/base/encodings.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/amap.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "programs/rebuild/kedarbld.h"
#include "tests/support/crash.h"
#include "tests/support/fills.h"
#include "tests/support/trading.h"

namespace keda {
namespace {

using test::TradingBooks;

// The trading Books with three transactions on the first customer (t1, t2,
// t3, in that order on its chain) and one on the first product.
struct Books {
  TradingBooks t;
  Library& lib = t.lib;
  long t1 = 0, t2 = 0, t3 = 0, goods = 0;
  test::StandIns next;

  Books() {
    const std::string date = DateCode(26, 6, 1);
    t1 = test::addTransaction(t.sys, t.customer, trans::kOpenItem, date, "INV1", 120);
    t2 = test::addTransaction(t.sys, t.customer, trans::kOpenItem, date, "INV2", 30);
    t3 = test::addTransaction(t.sys, t.customer, trans::kSettlement, date, "R1", -150,
                              test::fill::settlement());
    goods = test::addTransaction(t.sys, t.product1, trans::kGoodsIn, date, "GRN1", 0);
    next.add(t.sys, "KEDAMENU");
  }

  std::string read(const char* section, long r) { return lib.store->read(section, r).data; }
  void change(const char* section, long r, const std::function<void(std::string&)>& f) {
    std::string rec = read(section, r);
    f(rec);
    ASSERT_EQ(lib.store->write(section, r, rec), StoreStatus::Okay);
    ASSERT_EQ(lib.store->commit(), StoreStatus::Okay);
  }
  void setMapChar(const char* section, long r, char c) {
    change(section, (r - 1) / 254 + 1, [&](std::string& m) {
      m.resize(254, 27);
      m[static_cast<size_t>((r - 1) % 254)] = c;
    });
  }

  int rebuild(int actionCode = 0, const std::string& keys = "Enter") {
    t.ctx.actionCode = actionCode;
    return t.sys.run("KEDARBLD", keys);
  }
  test::BooksSnapshot snapshot() { return test::snapshotBooks(t.sys.dir.path()); }
  std::string row(int r) { return t.sys.h.row(r); }
};

std::string checked(Library& lib) {
  std::ostringstream out;
  EXPECT_EQ(checkBooks(lib, out), 0) << out.str();
  return out.str();
}

TEST(Rebuild, SoundBooksComeOutByteForByteAsTheyWentIn) {
  Books b;
  checked(b.lib);
  const test::BooksSnapshot before = b.snapshot();
  const auto directory = b.t.ctx.pageDirectory;
  EXPECT_EQ(b.rebuild(), 0);
  EXPECT_EQ(b.next.names(), "KEDAMENU");
  EXPECT_NE(b.row(11).find("Books rebuilt: 0 chains, 0 map entries mended"), std::string::npos)
      << b.row(11);
  EXPECT_NE(b.row(14).find("The Books were sound: nothing was changed."), std::string::npos);
  const test::BooksSnapshot after = b.snapshot();
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  EXPECT_EQ(b.t.ctx.pageDirectory, directory);
  checked(b.lib);
}

// Each damage, the summary line it gives, and (row 12) what else was set right.
// Started from the utilities menu of the title screen, the rebuild's box and
// summary stand alone: nothing of the menu, the title or the Book icons shows
// around the box (rows 8-16, columns 10-70).
TEST(Rebuild, TheSummaryHidesTheMenuBehindIt) {
  Books b;
  b.t.ctx.supervisorMode = kTrue;
  // The utilities menu, Rebuild: the keys end at the summary's key.
  EXPECT_EQ(b.t.sys.run("KEDAMAIN", "F8 F3"), -1);
  const test::Headless& h = b.t.sys.h;
  ASSERT_NE(h.row(2).find("Press any Key to return to the Books"), std::string::npos)
      << h.lib.screen.picture();
  const std::string blank(80, ' ');
  for (int row = 4; row <= 23; ++row) {
    SCOPED_TRACE(row);
    if (row >= 8 && row <= 16) {
      EXPECT_EQ(h.at(row, 1, 9), blank.substr(0, 9)) << h.lib.screen.picture();
      EXPECT_EQ(h.at(row, 71, 10), blank.substr(0, 10));
    } else {
      EXPECT_EQ(h.row(row), blank) << h.lib.screen.picture();
    }
  }
  EXPECT_EQ(h.at(11, 13, 45), "Books rebuilt: 0 chains, 0 map entries mended");
  EXPECT_EQ(h.at(16, 10, 1), "\xc0");
}

TEST(Rebuild, EachDamageIsMendedBackToTheSoundBooks) {
  struct Case {
    const char* name;
    std::function<void(Books&)> damage;
    const char* summary;
    const char* setRight;
  };
  const Case cases[] = {
      {"a chain that stops short of the last transaction",
       [](Books& b) {
         b.change("TRANS", b.t1, [](std::string& r) { setUInt2(r, trans::next, 0); });
       },
       "Books rebuilt: 1 chain, 0 map entries mended", "0 page entries, 0 places, 0 counts"},
      {"a link to a free number",
       [](Books& b) {
         b.change("TRANS", b.t2, [](std::string& r) { setUInt2(r, trans::next, 200); });
       },
       "Books rebuilt: 1 chain, 0 map entries mended", "0 page entries"},
      {"a chain that loops",
       [](Books& b) {
         b.change("TRANS", b.t2, [&](std::string& r) { setUInt2(r, trans::next, b.t1); });
       },
       "Books rebuilt: 1 chain, 0 map entries mended", "0 page entries"},
      {"a link that skips a transaction, which is then on no chain",
       [](Books& b) {
         b.change("TRANS", b.t1, [&](std::string& r) { setUInt2(r, trans::next, b.t3); });
       },
       "Books rebuilt: 1 chain, 0 map entries mended", "0 page entries"},
      {"the first transaction of an account gone from it",
       [](Books& b) {
         b.change("ACCOUNT", static_cast<long>(b.t.product1),
                  [](std::string& r) { setUInt2(r, acct::firstTransaction, 0); });
       },
       "Books rebuilt: 1 chain, 0 map entries mended", "0 page entries"},
      {"transaction map characters that disagree with their records",
       [](Books& b) {
         b.setMapChar("TMAP", b.t2, tmap::kFree);
         b.setMapChar("TMAP", b.goods, trans::typeCode(trans::kOpenItem));
         b.setMapChar("TMAP", 100, trans::typeCode(trans::kOpenItem));
       },
       "Books rebuilt: 0 chains, 3 map entries mended", "0 page entries"},
      {"account map marks that disagree with the accounts",
       [](Books& b) {
         b.setMapChar("AMAP", static_cast<long>(b.t.customer) + 1, amap::kFree);
         b.setMapChar("AMAP", static_cast<long>(b.t.product2), amap::kSecond);
         b.setMapChar("AMAP", 250, amap::kFirst);
       },
       "Books rebuilt: 0 chains, 3 map entries mended", "0 page entries"},
      {"a page directory entry wrong",
       [](Books& b) {
         std::string& d = b.t.ctx.pageDirectory[6 * 1 + kSales];
         d = std::string(d.size() + 2, 27);  // page 0 blank, and a page 1 too
       },
       "Books rebuilt: 0 chains, 0 map entries mended", "2 page entries, 0 places, 0 counts"},
      {"an account's position code that is not its page line's",
       [](Books& b) {
         b.change("ACCOUNT", static_cast<long>(b.t.supplier),
                  [](std::string& r) { setUInt2(r, acct::positionCode, 999); });
       },
       "Books rebuilt: 0 chains, 0 map entries mended", "0 page entries, 1 place, 0 counts"},
      {"the counters of SYSTEM and a Book record, and an update left in progress",
       [](Books& b) {
         b.t.changeSystem([](std::string& s) {
           setUInt2(s, sys::transactionsInUse, uint2At(s, sys::transactionsInUse) + 3);
           setUInt2(s, sys::accountsInUse, 1);
           setFlag(s, sys::updateInProgress, true);
         });
         b.t.changeBook(kInventory, [](std::string& r) { setInt2(r, book::accountCount, 7); });
       },
       "Books rebuilt: 0 chains, 0 map entries mended", "0 page entries, 0 places, 4 counts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Books b;
    const test::BooksSnapshot sound = b.snapshot();
    const auto directory = b.t.ctx.pageDirectory;
    const std::string system = b.t.ctx.systemRecord;
    const auto books = b.t.ctx.bookRecords;
    c.damage(b);
    std::ostringstream found;
    // The page directory lives in memory only: the check cannot see it.
    if (std::string(c.name) != "a page directory entry wrong") {
      EXPECT_EQ(checkBooks(b.lib, found), 1) << "the damage is not seen by the check";
    }
    EXPECT_EQ(b.rebuild(), 0);
    EXPECT_EQ(b.next.names(), "KEDAMENU");
    EXPECT_NE(b.row(11).find(c.summary), std::string::npos) << b.row(11);
    EXPECT_NE(b.row(12).find(c.setRight), std::string::npos) << b.row(12);
    checked(b.lib);
    const test::BooksSnapshot after = b.snapshot();
    EXPECT_TRUE(after == sound) << test::describeDifference(sound, after);
    EXPECT_EQ(b.t.ctx.pageDirectory, directory);
    EXPECT_EQ(b.t.ctx.systemRecord, system);
    EXPECT_EQ(b.t.ctx.bookRecords, books);
  }
}

// A transaction record lost: the rebuild closes the chain over the gap and
// sets the map and the count right, but what the transaction brought to the
// customer's balance it cannot bring back - the summary says so, and the
// check finds the customer.
TEST(Rebuild, SaysWhichAccountsItCannotMakeAddUp) {
  Books b;
  ASSERT_EQ(b.lib.store->erase("TRANS", b.t2), StoreStatus::Okay);
  ASSERT_EQ(b.lib.store->commit(), StoreStatus::Okay);
  EXPECT_EQ(b.rebuild(), 0);
  EXPECT_NE(b.row(11).find("Books rebuilt: 1 chain, 1 map entry mended"), std::string::npos)
      << b.row(11);
  EXPECT_NE(b.row(14).find("1 account's transactions do not add up to its balance"),
            std::string::npos)
      << b.row(14);
  EXPECT_EQ(b.row(14).find("sound"), std::string::npos) << b.row(14);
  std::ostringstream out;
  EXPECT_EQ(checkBooks(b.lib, out), 1);
  EXPECT_EQ(out.str(),
            "The transactions do not add up to the balance of Sales account C001 HILLSIDE "
            "BUILDERS: balance 0.00, its transactions -30.00\n1 inconsistency found\n");
}

// A transaction map record held in memory is the rebuilt one afterwards, so
// that writing it back later does not undo the rebuild.
TEST(Rebuild, TheHeldTransactionMapBecomesTheRebuiltOne) {
  Books b;
  b.setMapChar("TMAP", b.t2, tmap::kFree);
  b.t.ctx.tmapRecordNo = 1;
  b.t.ctx.tmapRecord = b.read("TMAP", 1);
  EXPECT_EQ(b.rebuild(), 0);
  EXPECT_EQ(b.t.ctx.tmapRecordNo, 1);
  EXPECT_EQ(b.t.ctx.tmapRecord, b.read("TMAP", 1));
  EXPECT_EQ(b.t.ctx.tmapRecord[static_cast<size_t>(b.t2 - 1)], trans::typeCode(trans::kOpenItem));
  checked(b.lib);
}

// A write that fails part-way gives the rebuild up whole: the map mended
// before the failing chain write is not kept either.
TEST(Rebuild, AFailedWriteLeavesTheDamagedBooksAsTheyWere) {
  Books b;
  b.setMapChar("AMAP", static_cast<long>(b.t.customer) + 1, amap::kFree);
  b.change("TRANS", b.t1, [](std::string& r) { setUInt2(r, trans::next, 0); });
  const test::BooksSnapshot damaged = b.snapshot();
  b.lib.store->injectFault({"TRANS", 'W', -1, 0});
  EXPECT_EQ(b.rebuild(0, "Enter"), 0);
  b.lib.store->clearFaults();
  EXPECT_NE(b.row(12).find("The Books could not be rebuilt: nothing was changed."),
            std::string::npos)
      << b.row(12);
  EXPECT_EQ(b.next.names(), "KEDAMENU");
  test::expectAsBeforeWithTheFailureMark(damaged, b.t.sys.dir.path());
}

}  // namespace
}  // namespace keda

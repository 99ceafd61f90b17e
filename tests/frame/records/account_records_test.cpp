// Allocation of ACCOUNT records through the account map, release, and the
// write-back of the pending counts.
#include "frame/records/account.h"

#include "frame/base/fault.h"
#include "frame/records/accounts.h"
#include "frame/records/amap.h"
#include "tests/frame/records/records_fixture.h"

namespace keda {
namespace {

using test::RecordsTest;

// An AMAP record whose first `used` characters are taken.
std::string mapWithUsed(int used) {
  return std::string(static_cast<size_t>(used), amap::kFirst) +
         std::string(static_cast<size_t>(amap::kRecordLength - used), amap::kFree);
}

class AccountRecordsTest : public RecordsTest {
 protected:
  PendingCounts pending;
};

// An account is missing when the read gave no record, or gave a short or a
// free one; a failed read is never decoded, whatever the record holds.
TEST_F(AccountRecordsTest, AnAccountIsMissingUnlessTheReadGaveOne) {
  const std::string account(acct::kRecordLength, 'A');
  put("ACCOUNT", 1, account);
  put("ACCOUNT", 2, acct::freeRecord());
  put("ACCOUNT", 3, account.substr(0, 40));
  put("ACCOUNT", 5, account);
  lib.store->injectFault({"ACCOUNT", 'R', 5});
  struct Case {
    long recno;
    bool missing;
  } const cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, true}, {9, true}};
  for (const Case& c : cases)
    EXPECT_EQ(acct::isMissing(readRecord(lib, "ACCOUNT", c.recno)), c.missing) << c.recno;
  EXPECT_THROW((void)readRecord(lib, "ACCOUNT", 5).record(), ProgramFault);
}

TEST_F(AccountRecordsTest, TwoRecordsNeverSpanTwoMapRecords) {
  put("AMAP", 1, mapWithUsed(253));  // only character 254 is free
  Allocation two = allocateAccount(lib, pending.amap, 2);
  ASSERT_EQ(two.result, AllocationResult::Found);
  EXPECT_EQ(two.recno, 255);  // first characters of AMAP record 2, not 254 + 255

  AccountMap fresh;
  Allocation one = allocateAccount(lib, fresh, 1);
  ASSERT_EQ(one.result, AllocationResult::Found);
  EXPECT_EQ(one.recno, 254);
}

TEST_F(AccountRecordsTest, CapacityIsTestedOnTheLastRecordOfTheAccount) {
  setCapacities(255, 1000);
  put("AMAP", 1, mapWithUsed(254));

  Allocation two = allocateAccount(lib, pending.amap, 2);
  EXPECT_EQ(two.result, AllocationResult::NoSpace);  // 255 fits, 256 does not
  EXPECT_EQ(message(), "There is not enough space in the Database");

  AccountMap fresh;
  Allocation one = allocateAccount(lib, fresh, 1);
  ASSERT_EQ(one.result, AllocationResult::Found);
  EXPECT_EQ(one.recno, 255);
}

TEST_F(AccountRecordsTest, MapGrowsOnDemand) {
  // No AMAP records at all: record 1 reads past the end and counts as free.
  Allocation first = allocateAccount(lib, pending.amap, 1);
  ASSERT_EQ(first.result, AllocationResult::Found);
  EXPECT_EQ(first.recno, 1);
  ASSERT_TRUE(markAccountRecords(lib, pending, first.recno, 1));
  EXPECT_EQ(status("AMAP", 1), StoreStatus::BeyondEnd);  // held in memory until written

  // A full first record leads on to record 2, which does not exist yet.
  pending.amap.record = mapWithUsed(254);
  Allocation next = allocateAccount(lib, pending.amap, 2);
  ASSERT_EQ(next.result, AllocationResult::Found);
  EXPECT_EQ(next.recno, 255);
  EXPECT_EQ(read("AMAP", 1), mapWithUsed(254));  // written back when the search moved on
  ASSERT_TRUE(markAccountRecords(lib, pending, next.recno, 2));
  EXPECT_EQ(pending.amap.recordNo, 2);
  EXPECT_EQ(pending.amap.record.substr(0, 3), std::string("\x1c\x1d\x1b"));
}

TEST_F(AccountRecordsTest, SearchWrapsRoundTheMapOnce) {
  setCapacities(600, 1000);  // AMAP records 1..3
  struct Case {
    int usedIn1, usedIn2, usedIn3;
    int heldAtStart;
    double expected;  // 0 = not enough space
  };
  const Case cases[] = {
      {10, 254, 254, 2, 11},                           // starts at 2, wraps after 3 to record 1
      {254, 254, 254, 2, 0},                           // once round, then gives up
      {254, 254, 254, 1, 0},  {254, 254, 90, 1, 599},  // 599 and 600 free in record 3
      {254, 254, 91, 1, 600}, {254, 254, 92, 1, 0},    // 601 is beyond the capacity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.heldAtStart << ", record 3 used " << c.usedIn3);
    put("AMAP", 1, mapWithUsed(c.usedIn1));
    put("AMAP", 2, mapWithUsed(c.usedIn2));
    put("AMAP", 3, mapWithUsed(c.usedIn3));
    AccountMap amap;
    ASSERT_TRUE(holdAccountMap(lib, amap, c.heldAtStart));
    showMessage(lib, "");
    Allocation a = allocateAccount(lib, amap, 1);
    if (c.expected == 0) {
      EXPECT_EQ(a.result, AllocationResult::NoSpace);
      EXPECT_EQ(message(), "There is not enough space in the Database");
    } else {
      EXPECT_EQ(a.result, AllocationResult::Found);
      EXPECT_EQ(a.recno, c.expected);
      EXPECT_EQ(message(), "");
    }
  }
}

TEST_F(AccountRecordsTest, UnreadableMapRecordGivesUp) {
  put("AMAP", 1, mapWithUsed(254));
  fault("AMAP", 'R', 2);
  Allocation a = allocateAccount(lib, pending.amap, 1);
  EXPECT_EQ(a.result, AllocationResult::MapError);
}

TEST_F(AccountRecordsTest, ForwardSearchIgnoresTheCapacity) {
  setCapacities(10, 1000);
  put("AMAP", 1, mapWithUsed(254));
  Allocation a = allocateAccount(lib, pending.amap, 1, AllocationRule::ForwardUnlimited);
  ASSERT_EQ(a.result, AllocationResult::Found);
  EXPECT_EQ(a.recno, 255);
}

TEST_F(AccountRecordsTest, CandidateMustStillBeFree) {
  std::string account(acct::kRecordLength, 'x');
  struct Case {
    const char* what;
    long occupied;  // 0 = none
    bool freeText;  // record 2 holds a released account
    bool expectFree;
  };
  const Case cases[] = {
      {"never written", 0, false, true},
      {"released account", 0, true, true},
      {"first record in use", 1, false, false},
      {"second record in use", 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir d;
    test::Headless fresh{d.str()};
    fresh.openStore(true);
    if (c.occupied) {
      ASSERT_EQ(writeRecord(fresh.lib, "ACCOUNT", c.occupied, 3, account), StoreStatus::Okay);
    }
    if (c.freeText) {
      ASSERT_EQ(writeRecord(fresh.lib, "ACCOUNT", 2, 3, acct::freeRecord()), StoreStatus::Okay);
    }
    EXPECT_EQ(accountRecordsFree(fresh.lib, 1, 2), c.expectFree);
    EXPECT_EQ(trimRight(fresh.row(1)),
              c.expectFree ? "" : "RECORD ALREADY OCCUPIED ....PLEASE REBUILD THE PAGES");
  }
}

TEST_F(AccountRecordsTest, ReleaseFreesRecordsAndMap) {
  put("AMAP", 1, std::string("\x1c\x1d\x1c", 3) + std::string(251, amap::kFree));
  put("ACCOUNT", 1, std::string(acct::kRecordLength, 'a'));
  put("ACCOUNT", 2, std::string(acct::kRecordLength, 'b'));
  ASSERT_TRUE(releaseAccount(lib, pending, 1, 2));
  EXPECT_EQ(read("ACCOUNT", 1), acct::freeRecord());
  EXPECT_EQ(read("ACCOUNT", 2), acct::freeRecord());
  EXPECT_EQ(pending.amap.record.substr(0, 3), std::string("\x1b\x1b\x1c"));
  EXPECT_EQ(pending.accountRecords, -2);

  // The freed records are found again by the next allocation and pass the check.
  Allocation again = allocateAccount(lib, pending.amap, 2);
  ASSERT_EQ(again.result, AllocationResult::Found);
  EXPECT_EQ(again.recno, 1);
  EXPECT_TRUE(accountRecordsFree(lib, again.recno, 2));
}

TEST_F(AccountRecordsTest, PendingCountsAreWrittenWhenAccountsChanged) {
  setUInt2(ctx.systemRecord, sys::accountsInUse, 10);
  setUInt2(ctx.systemRecord, sys::transactionsInUse, 50);
  setSmall(ctx.systemRecord, sys::lowestFreeTmap, 3);
  setInt2(ctx.bookRecords[kSales], book::accountCount, 7);

  PendingCounts nothing;
  ASSERT_TRUE(writePendingCounts(lib, nothing));
  EXPECT_EQ(status("SYSTEM", 0), StoreStatus::BeyondEnd);  // nothing created or closed

  ASSERT_TRUE(markAccountRecords(lib, pending, 1, 2));
  pending.transRecords = -4;
  pending.lowestFreedTmap = 2;
  ASSERT_TRUE(writePendingCounts(lib, pending));

  EXPECT_EQ(read("AMAP", 1).substr(0, 2), std::string("\x1c\x1d"));
  EXPECT_EQ(int2At(read("LEDGER", kSales), book::accountCount), 7);
  std::string system = read("SYSTEM", 0);
  EXPECT_EQ(uint2At(system, sys::accountsInUse), 12);
  EXPECT_EQ(uint2At(system, sys::transactionsInUse), 46);
  EXPECT_EQ(smallAt(system, sys::lowestFreeTmap), 2);
  EXPECT_FALSE(pending.changed);
  EXPECT_EQ(pending.accountRecords, 0);

  // A freed map record above the one SYSTEM names does not raise it.
  pending.changed = true;
  pending.lowestFreedTmap = 5;
  ASSERT_TRUE(writePendingCounts(lib, pending));
  EXPECT_EQ(smallAt(read("SYSTEM", 0), sys::lowestFreeTmap), 2);
  EXPECT_EQ(uint2At(read("SYSTEM", 0), sys::accountsInUse), 12);  // counted once
}

TEST_F(AccountRecordsTest, FailedMapWriteLeavesBooksAndCountersUnwritten) {
  ASSERT_TRUE(markAccountRecords(lib, pending, 1, 1));
  fault("AMAP", 'W', 1);
  EXPECT_FALSE(writePendingCounts(lib, pending));
  EXPECT_EQ(status("LEDGER", 1), StoreStatus::BeyondEnd);
  EXPECT_EQ(status("SYSTEM", 0), StoreStatus::BeyondEnd);
  EXPECT_TRUE(pending.changed);  // still pending
  EXPECT_EQ(pending.accountRecords, 1);
}

TEST(PositionCode, PageEightyFiveMeetsTheNextSection) {
  EXPECT_EQ(acct::positionCodeOf(1, 0, 0), 0);
  EXPECT_EQ(acct::positionCodeOf(2, 3, 20), 3060 + 108 + 20);
  EXPECT_EQ(acct::positionCodeOf(1, 85, 0), acct::positionCodeOf(2, 0, 0));
  EXPECT_EQ(acct::positionCodeOf(16, 85, 7), acct::positionCodeOf(17, 0, 7));
}

}  // namespace
}  // namespace keda

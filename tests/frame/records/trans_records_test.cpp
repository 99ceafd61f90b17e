// Transactions: storing through the transaction map, linking into the
// account's chain, walking chains, and deleting a closed account's chain.
#include "frame/records/trans.h"

#include <vector>

#include "frame/records/account.h"
#include "frame/records/accounts.h"
#include "frame/records/tmap.h"
#include "frame/records/transactions.h"
#include "tests/frame/records/records_fixture.h"

namespace keda {
namespace {

// Account 7 owns the records under test. Records made for account 8 play the foreign ones that a
// walk or a deletion must not touch.
constexpr double kAccountNo = 7;

// Builds a transaction of the Sales Book from the type and book codes, with the setters filling in
// the fields behind them. The default next of 0 marks the end of a chain, so a test passes a
// number here only when it wants a ready-made link.
std::string makeTrans(int typeNumber, double account, double next = 0) {
  std::string rec(1, trans::typeCode(typeNumber));
  rec += trans::bookCode(kSales);
  setUInt2(rec, trans::account, account);
  setUInt2(rec, trans::next, next);
  setText(rec, trans::date, DateCode(26, 6, 15));
  setText(rec, trans::reference, packReference("INV1"));
  setAmount(rec, trans::amount, 12.34);
  setText(rec, Field{19, 20}, "");
  return rec;
}

// A map record whose first `used` numbers hold transactions of type 4.
std::string mapWithUsed(int used) {
  // The character at index n - 1 stands for the n-th number of the map record. used must not
  // exceed tmap::kRecordLength: a negative difference cast to size_t would ask for an enormous
  // string.
  return std::string(static_cast<size_t>(used), trans::typeCode(4)) +
         std::string(static_cast<size_t>(tmap::kRecordLength - used), tmap::kFree);
}

// Holds one account record in memory beside the store. The tests hand it to the storing, walking
// and deleting functions and then look at its two chain ends.
class TransRecordsTest : public test::RecordsTest {
 protected:
  // Blanks are no valid chain ends, so both are set to 0, the value of an account without
  // transactions.
  void SetUp() override {
    RecordsTest::SetUp();
    account = std::string(acct::kRecordLength, ' ');
    setUInt2(account, acct::firstTransaction, 0);
    setUInt2(account, acct::lastTransaction, 0);
  }
  // The account member is passed on itself, so a successful call moves its chain ends and the next
  // call links behind them. Tests that expect no change compare it with a copy taken before.
  StoredTransaction store(int typeNumber = 4) {
    return storeNewTransaction(lib, makeTrans(typeNumber, kAccountNo), account);
  }
  double first() const { return uint2At(account, acct::firstTransaction); }
  double last() const { return uint2At(account, acct::lastTransaction); }
  // Transactions 1..n of the account, in use.
  void fillTrans(int n) {
    // Writes the records alone: they are not linked to each other and the map is not told of them.
    // The tests of the map's repair depend on that gap.
    for (int t = 1; t <= n; ++t) put("TRANS", t, makeTrans(4, kAccountNo));
  }

  std::string account;
};

// A map record covers 254 numbers, so record 2 starts at 255 and a capacity of 300 uses its first
// 46 places. Numbers 1..254 are marked as used without any record behind them, and the search
// passes over them all the same.
TEST_F(TransRecordsTest, CapacityOfThreeHundredUsesPartOfTheSecondMapRecord) {
  setCapacities(1000, 300);
  put("TMAP", 1, mapWithUsed(254));

  StoredTransaction s = store();
  ASSERT_EQ(s.result, TransStore::Stored);
  EXPECT_EQ(s.number, 255);  // character 1 of map record 2
  EXPECT_EQ(ctx.tmapRecordNo, 2);
  EXPECT_EQ(ctx.tmapRecord[0], trans::typeCode(4));

  // 256..300 taken as well: 301 onwards are beyond the capacity.
  for (size_t i = 1; i < 46; ++i) ctx.tmapRecord[i] = trans::typeCode(1);
  // A full file must leave the account as it was, so the ends are kept for comparison.
  std::string before = account;
  s = store();
  EXPECT_EQ(s.result, TransStore::Full);
  EXPECT_EQ(message(), "Neglected .... Transaction space is full");
  EXPECT_EQ(status("TRANS", 301), StoreStatus::BeyondEnd);
  EXPECT_EQ(lib.store->rowCount("TRANS"), 1);
  EXPECT_EQ(account, before);
  // The marks for 256..300 were set in the held copy alone. Finding them in the store shows that
  // the held map is written out even when the result is Full.
  EXPECT_EQ(read("TMAP", 2).substr(0, 46), ctx.tmapRecord.substr(0, 46));  // written back
}

// The first transaction becomes both ends of the chain. Each later one is written into the next
// field of the previous last member and then becomes the last.
TEST_F(TransRecordsTest, FirstTransactionSetsBothEndsAndLaterOnesLink) {
  setUInt2(ctx.systemRecord, sys::transactionsInUse, 40);
  std::string odd = makeTrans(4, kAccountNo, 99);  // a stale next link is not stored
  StoredTransaction a = storeNewTransaction(lib, odd, account);
  ASSERT_EQ(a.result, TransStore::Stored);
  EXPECT_TRUE(a.linked);
  EXPECT_EQ(first(), a.number);
  EXPECT_EQ(last(), a.number);
  EXPECT_EQ(uint2At(read("TRANS", a.number), trans::next), 0);

  StoredTransaction b = store();
  ASSERT_EQ(b.result, TransStore::Stored);
  EXPECT_EQ(first(), a.number);
  EXPECT_EQ(last(), b.number);
  EXPECT_EQ(uint2At(read("TRANS", a.number), trans::next), b.number);
  // Two stores were counted: 40 + 2 = 42.
  EXPECT_EQ(uint2At(ctx.systemRecord, sys::transactionsInUse), 42);

  // With countInSystem off, the caller keeps the count itself. The transaction is still stored and
  // linked, as the walk over 1, 2, 3 below shows.
  TransStoreOptions perDocument;
  perDocument.countInSystem = false;
  storeNewTransaction(lib, makeTrans(4, kAccountNo), account, perDocument);
  EXPECT_EQ(uint2At(ctx.systemRecord, sys::transactionsInUse), 42);

  std::vector<long> seen;
  EXPECT_EQ(walkChain(lib, account, kAccountNo,
                      [&](long t, const std::string&) {
                        seen.push_back(t);
                        return true;
                      }),
            ChainWalk::Complete);
  EXPECT_EQ(seen, (std::vector<long>{1, 2, 3}));
}

// The account's chain is 7 alone, and record 7 cannot take the link to the new transaction. The
// new record is stored as number 1 all the same, but linked is false and both ends stay at 7, so
// the account does not point past a link that was not made.
TEST_F(TransRecordsTest, UnreadablePreviousMemberLeavesTheRecordUnlinked) {
  struct Case {
    const char* what;
    char faultOp;  // 0 = none: transaction 7 was never written
  };
  for (Case c : {Case{"never written", 0}, Case{"read error", 'R'}, Case{"write error", 'W'}}) {
    SCOPED_TRACE(c.what);
    test::TempDir d;
    // Each case needs a store of its own: number 1 must be free again, and record 7 must exist or
    // not as the case says.
    test::Headless fresh{d.str()};
    fresh.openStore(true);
    fresh.ctx.systemRecord = ctx.systemRecord;
    if (c.faultOp) {
      // Record 7 is written before the fault is set, otherwise the write fault would hit this
      // preparation and the read fault would look like a missing record.
      ASSERT_EQ(writeRecord(fresh.lib, "TRANS", 7, 1, makeTrans(4, kAccountNo)), StoreStatus::Okay);
      fresh.lib.store->injectFault({"TRANS", c.faultOp, 7});
    }
    std::string acc = account;
    setUInt2(acc, acct::firstTransaction, 7);
    setUInt2(acc, acct::lastTransaction, 7);
    StoredTransaction s = storeNewTransaction(fresh.lib, makeTrans(4, kAccountNo), acc);
    EXPECT_EQ(s.result, TransStore::Stored);
    EXPECT_EQ(s.number, 1);
    EXPECT_FALSE(s.linked);
    EXPECT_EQ(uint2At(acc, acct::lastTransaction), 7);
    EXPECT_EQ(uint2At(acc, acct::firstTransaction), 7);
    fresh.lib.store->clearFaults();
    // The unlinked transaction is in the file, although the account's chain does not lead to it.
    EXPECT_NE(readRecord(fresh.lib, "TRANS", 1).status(), StoreStatus::Empty);
  }
}

// A free mark is checked against the record itself. Numbers 1..10 look free but hold records, so
// the search marks each with the type it finds, 4 with the remainder type, and takes 11, the first
// number that is really empty.
TEST_F(TransRecordsTest, MapRepairsItselfWhileSearching) {
  setCapacities(1000, 12);
  fillTrans(10);  // in use, but the map has never been written
  put("TRANS", 4, makeTrans(trans::kRemainderType, kAccountNo));

  StoredTransaction s = store(3);
  ASSERT_EQ(s.result, TransStore::Stored);
  EXPECT_EQ(s.number, 11);
  // Twelve places: three of type 4, the remainder at 4, six more of type 4, the new type 3 at 11,
  // and 12 still free.
  EXPECT_EQ(ctx.tmapRecord.substr(0, 12),
            std::string(3, trans::typeCode(4)) + trans::typeCode(trans::kRemainderType) +
                std::string(6, trans::typeCode(4)) + trans::typeCode(3) + tmap::kFree);
}

// All 20 numbers are taken but the map does not know it. The search must end with Full instead of
// going round again, leaving the account, the count in use and the number of TRANS rows alone; the
// repaired marks do reach the stored map.
TEST_F(TransRecordsTest, SecondPassGivesUpWithNothingWritten) {
  setCapacities(1000, 20);
  fillTrans(20);
  setUInt2(ctx.systemRecord, sys::transactionsInUse, 20);
  std::string before = account;
  StoredTransaction s = store();
  EXPECT_EQ(s.result, TransStore::Full);
  EXPECT_EQ(message(), "Neglected .... Transaction space is full");
  EXPECT_EQ(lib.store->rowCount("TRANS"), 20);
  EXPECT_EQ(account, before);
  EXPECT_EQ(uint2At(ctx.systemRecord, sys::transactionsInUse), 20);
  EXPECT_EQ(read("TMAP", 1).substr(0, 20), std::string(20, trans::typeCode(4)));

  // The option changes the wording of the message, for programs that show it in capitals.
  TransStoreOptions invoicing;
  invoicing.fullMessage = "NEGLECTED .... TRANSACTION SPACE IS FULL";
  storeNewTransaction(lib, makeTrans(4, kAccountNo), account, invoicing);
  EXPECT_EQ(message(), "NEGLECTED .... TRANSACTION SPACE IS FULL");
}

// Records 1 to 3 cover 254 + 254 + 92 = 600 numbers. The search starts at record 2, finds nothing
// up to 600 and goes back to record 1, where index 4, number 5, is free.
TEST_F(TransRecordsTest, SearchPassesTheCapacityAndStartsAgainAtTheFirstMapRecord) {
  setCapacities(1000, 600);
  std::string one = mapWithUsed(254);
  one[4] = tmap::kFree;  // number 5
  put("TMAP", 1, one);
  put("TMAP", 2, mapWithUsed(254));
  put("TMAP", 3, mapWithUsed(92));                     // 509..600
  setSmall(ctx.systemRecord, sys::lowestFreeTmap, 2);  // where the last program left off

  StoredTransaction s = store();
  ASSERT_EQ(s.result, TransStore::Stored);
  EXPECT_EQ(s.number, 5);
  EXPECT_EQ(ctx.tmapRecordNo, 1);
  // The new mark is so far checked in the held map. This call notes the held record's number in
  // the system record as the place for the next search, and writeHeldTransactionMap then puts the
  // map itself into the store.
  noteTransactionMap(ctx);
  EXPECT_EQ(smallAt(ctx.systemRecord, sys::lowestFreeTmap), 1);
  ASSERT_TRUE(writeHeldTransactionMap(lib));
  EXPECT_EQ(read("TMAP", 1), mapWithUsed(254));
}

// Number 3 is the one number without a record, and its read fails, so it cannot be known to be
// empty. It is not used, and the search ends with Full rather than trying it for ever.
TEST_F(TransRecordsTest, UnreadableNumberIsNotOfferedTwice) {
  setCapacities(1000, 10);
  for (int t : {1, 2, 4, 5, 6, 7, 8, 9, 10}) put("TRANS", t, makeTrans(4, kAccountNo));
  fault("TRANS", 'R', 3);
  StoredTransaction s = store();
  EXPECT_EQ(s.result, TransStore::Full);
  EXPECT_EQ(ctx.tmapRecord[2], tmap::kFree);  // left unmarked
  EXPECT_EQ(status("TRANS", 3), StoreStatus::Error);

  lib.store->clearFaults();  // a later search tries it again
  s = store();
  ASSERT_EQ(s.result, TransStore::Stored);
  EXPECT_EQ(s.number, 3);
}

// When the record cannot be written, neither the account's ends nor the map may name its number,
// or a chain would lead to a transaction that does not exist.
TEST_F(TransRecordsTest, FailedWritesStoreNothing) {
  fault("TRANS", 'W', 1);
  std::string before = account;
  EXPECT_EQ(store().result, TransStore::Error);
  EXPECT_EQ(account, before);
  EXPECT_EQ(ctx.tmapRecord[0], tmap::kFree);
}

// In these cases the kind is (code - 27) mod 100, and a record counts as logged when code - 27 is
// above 100. So 31 gives 4, not logged, while 131 gives 104: kind 4, logged.
TEST(TransKinds, TypeNumberModHundredIsTheKind) {
  struct Case {
    int code;
    int kind;
    bool logged;
  };
  const Case cases[] = {{28, 1, false},  {31, 4, false},  {131, 4, true},
                        {37, 10, false}, {138, 11, true}, {48, 21, false}};
  for (Case c : cases) {
    std::string rec(trans::kRecordLength, ' ');
    // Codes above 127 do not fit a signed char, which is why the check of the remainder's code
    // below goes through unsigned char.
    rec[0] = static_cast<char>(c.code);
    EXPECT_EQ(trans::kind(rec), c.kind) << c.code;
    EXPECT_EQ(trans::isLogged(rec), c.logged) << c.code;
  }
  std::string remainder = makeTrans(trans::kRemainderType, 1);
  setText(remainder, trans::openItem::remainderMark, "PREV");
  EXPECT_EQ(static_cast<unsigned char>(remainder[0]), 131);
  EXPECT_TRUE(trans::isRemainder(remainder));
  EXPECT_EQ(trans::bookOf(remainder), kSales);
}

// A walk is Complete when it reaches the account's last transaction and the links end there. A
// member that is missing, too short, marked as end of file or owned by another account breaks it
// before the visitor sees that record.
TEST_F(TransRecordsTest, BrokenChains) {
  struct Case {
    const char* what;
    std::vector<std::pair<long, std::string>> records;
    // The chain ends written into the account; they may disagree with the links on purpose, as in
    // "ends before the last", where the links stop at 2 but the account says 3.
    double first, last;
    ChainWalk expected;
    // The numbers handed to the visitor, in order. In the loop 1 -> 2 -> 1 each member is handed
    // over once.
    std::vector<long> visited;
  };
  const std::string shortRecord = "SHORT";
  std::string endOfFile = makeTrans(4, kAccountNo);
  endOfFile[0] = 26;
  const Case cases[] = {
      {"complete",
       {{1, makeTrans(4, kAccountNo, 2)},
        {2, makeTrans(1, kAccountNo, 3)},
        {3, makeTrans(trans::kRemainderType, kAccountNo)}},
       1,
       3,
       ChainWalk::Complete,
       {1, 2, 3}},
      {"no transactions", {}, 0, 0, ChainWalk::Complete, {}},
      {"link to a free number", {{1, makeTrans(4, kAccountNo, 9)}}, 1, 9, ChainWalk::Broken, {1}},
      {"another account's record",
       {{1, makeTrans(4, kAccountNo, 2)}, {2, makeTrans(4, 8)}},
       1,
       2,
       ChainWalk::Broken,
       {1}},
      {"link to itself", {{1, makeTrans(4, kAccountNo, 1)}}, 1, 1, ChainWalk::Broken, {1}},
      {"ends before the last",
       {{1, makeTrans(4, kAccountNo, 2)}, {2, makeTrans(4, kAccountNo)}},
       1,
       3,
       ChainWalk::Broken,
       {1, 2}},
      {"loop",
       {{1, makeTrans(4, kAccountNo, 2)}, {2, makeTrans(4, kAccountNo, 1)}},
       1,
       2,
       ChainWalk::Loop,
       {1, 2}},
      {"end-of-file mark",
       {{1, makeTrans(4, kAccountNo, 2)}, {2, endOfFile}},
       1,
       2,
       ChainWalk::Broken,
       {1}},
      {"short record", {{1, shortRecord}}, 1, 1, ChainWalk::Broken, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir d;
    test::Headless fresh{d.str()};
    // A new store for each case keeps the records of the previous chain from completing a broken
    // one.
    fresh.openStore(true);
    for (const auto& [t, rec] : c.records) {
      ASSERT_EQ(writeRecord(fresh.lib, "TRANS", t, 1, rec), StoreStatus::Okay);
    }
    setUInt2(account, acct::firstTransaction, c.first);
    setUInt2(account, acct::lastTransaction, c.last);
    std::vector<long> visited;
    EXPECT_EQ(walkChain(fresh.lib, account, kAccountNo,
                        [&](long t, const std::string&) {
                          visited.push_back(t);
                          return true;
                        }),
              c.expected);
    EXPECT_EQ(visited, c.visited);
  }
}

TEST_F(TransRecordsTest, WalkStopsWhenTheVisitorHasSeenEnough) {
  put("TRANS", 1, makeTrans(4, kAccountNo, 2));
  put("TRANS", 2, makeTrans(4, kAccountNo));
  setUInt2(account, acct::firstTransaction, 1);
  setUInt2(account, acct::lastTransaction, 2);
  int calls = 0;
  // The first call raises calls to 1, and 1 < 1 is false, so the visitor asks to stop at once. The
  // result is then Stopped, though a second member follows.
  auto firstOnly = [&](long, const std::string&) { return ++calls < 1; };
  EXPECT_EQ(walkChain(lib, account, kAccountNo, firstOnly), ChainWalk::Stopped);
  EXPECT_EQ(calls, 1);
}

// Number 300 is place 300 - 254 = 46 of map record 2, index 45. The deletion must free marks in
// both map records and leave number 6, which shares record 1, in use.
TEST_F(TransRecordsTest, ClosingDeletesTheAccountsChain) {
  setCapacities(1000, 600);
  // Chain 2 -> 300 -> 5 over two map records; 6 belongs to another account.
  put("TRANS", 2, makeTrans(4, kAccountNo, 300));
  put("TRANS", 300, makeTrans(1, kAccountNo, 5));
  put("TRANS", 5, makeTrans(4, kAccountNo));
  put("TRANS", 6, makeTrans(4, 8));
  std::string map1 = tmap::allFree();
  map1[1] = map1[4] = map1[5] = trans::typeCode(4);
  std::string map2 = tmap::allFree();
  map2[45] = trans::typeCode(1);
  put("TMAP", 1, map1);
  put("TMAP", 2, map2);
  setUInt2(account, acct::firstTransaction, 2);
  setUInt2(account, acct::lastTransaction, 5);

  // Collects the changes to the counts: three records fewer, and 1 as the lower of the two map
  // records that gained free places.
  PendingCounts pending;
  ChainDeletion done = deleteAccountChain(lib, pending, account, kAccountNo);
  EXPECT_TRUE(done.ok);
  EXPECT_EQ(done.deleted, 3);
  for (long t : {2L, 300L, 5L}) EXPECT_EQ(status("TRANS", t), StoreStatus::Empty) << t;
  EXPECT_NE(status("TRANS", 6), StoreStatus::Empty);
  std::string after1 = read("TMAP", 1);
  EXPECT_EQ(after1[1], tmap::kFree);
  EXPECT_EQ(after1[4], tmap::kFree);
  EXPECT_EQ(after1[5], trans::typeCode(4));
  EXPECT_EQ(read("TMAP", 2)[45], tmap::kFree);
  EXPECT_EQ(pending.transRecords, -3);
  EXPECT_EQ(pending.lowestFreedTmap, 1);
  EXPECT_TRUE(pending.changed);
}

// Deletion checks each member before removing it, so a foreign or short record 2 stays out of the
// count and ends the run after 1. A record that links to itself is deleted once, giving 2.
TEST_F(TransRecordsTest, ChainDeletionStopsAtForeignRecordsAndSelfLinks) {
  struct Case {
    const char* what;
    std::string second;  // transaction 2; transaction 1 links to it
    int deleted;
  };
  const Case cases[] = {
      {"another account", makeTrans(4, 8), 1},
      {"links back to itself", makeTrans(4, kAccountNo, 2), 2},
      {"short record", "SHORT", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir d;
    test::Headless fresh{d.str()};
    fresh.openStore(true);
    ASSERT_EQ(writeRecord(fresh.lib, "TRANS", 1, 1, makeTrans(4, kAccountNo, 2)),
              StoreStatus::Okay);
    ASSERT_EQ(writeRecord(fresh.lib, "TRANS", 2, 1, c.second), StoreStatus::Okay);
    // Only the first end is set; the last is still 0 from SetUp. The deletion follows the links
    // from the first transaction.
    setUInt2(account, acct::firstTransaction, 1);
    PendingCounts pending;
    EXPECT_EQ(deleteAccountChain(fresh.lib, pending, account, kAccountNo).deleted, c.deleted);
    // The pending count must fall by exactly the records deleted, also when the chain breaks off
    // early.
    EXPECT_EQ(pending.transRecords, -c.deleted);
  }
}

}  // namespace
}  // namespace keda

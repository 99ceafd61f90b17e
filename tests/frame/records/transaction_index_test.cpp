// The index of every account's transactions: which numbers it gives each
// account, and that a chain rebuilt through it is the chain the scan of the
// map rebuilds.
#include "frame/records/transactionindex.h"

#include <string>
#include <vector>

#include "frame/records/account.h"
#include "frame/records/chainrepair.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "tests/frame/records/records_fixture.h"

namespace keda {
namespace {

std::string transOf(int typeNumber, int bookNo, double account, double next = 0) {
  std::string rec(1, trans::typeCode(typeNumber));
  rec += trans::bookCode(bookNo);
  setUInt2(rec, trans::account, account);
  setUInt2(rec, trans::next, next);
  setText(rec, trans::date, DateCode(26, 6, 15));
  setText(rec, trans::reference, packReference("INV1"));
  setAmount(rec, trans::amount, 1);
  setText(rec, Field{19, 20}, "");
  return rec;
}

// One transaction number: the type the map gives it (0: free in the map) and
// what its record holds ("" for none written).
struct Entry {
  int mapType;
  std::string record;
};

class TransactionIndexTest : public test::RecordsTest {
 protected:
  // Transactions 1, 2, ... as the entries say; the map as the store holds it.
  void store(const std::vector<Entry>& entries) {
    std::string map = tmap::allFree();
    for (size_t i = 0; i < entries.size(); ++i) {
      const long t = static_cast<long>(i) + 1;
      if (entries[i].mapType > 0) map[i] = trans::typeCode(entries[i].mapType);
      if (!entries[i].record.empty()) put("TRANS", t, entries[i].record);
    }
    put("TMAP", 1, map);
  }
};

TEST_F(TransactionIndexTest, GivesEachAccountTheNumbersARebuildWouldLink) {
  std::string shortRecord = transOf(4, kSales, 7).substr(0, 16);
  std::string endMark = transOf(4, kSales, 7);
  endMark[0] = 26;
  store({
      {4, transOf(4, kSales, 7)},        // 1: an invoice of customer 7
      {4, transOf(4, kSales, 8)},        // 2: of customer 8
      {4, transOf(4, kPurchases, 7)},    // 3: supplier 7 (another Book)
      {10, transOf(4, kSales, 7)},       // 4: the map's goods in: no Sales kind
      {0, transOf(4, kSales, 7)},        // 5: free in the map
      {4, shortRecord},                  // 6: too short
      {4, endMark},                      // 7: an end mark
      {4, ""},                           // 8: never written
      {2, transOf(2, kSales, 7)},        // 9: a receipt of customer 7
      {10, transOf(10, kInventory, 7)},  // 10: product 7
      {11, transOf(11, kInventory, 7)},  // 11: product 7
      {3, transOf(3, kLedger, 7)},       // 12: Ledger account 7
      {2, transOf(2, kLedger, 7)},       // 13: a receipt on the Ledger: no Ledger kind
  });
  TransactionIndex index;
  ASSERT_TRUE(index.ready(lib));
  struct Case {
    int book;
    double account;
    std::vector<long> numbers;
  } const cases[] = {
      {kSales, 7, {1, 9}}, {kSales, 8, {2}},   {kPurchases, 7, {3}}, {kInventory, 7, {10, 11}},
      {kLedger, 7, {12}},  {kJobCards, 7, {}}, {kSales, 9, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(index.of(c.account, c.book), c.numbers)
        << "Book " << c.book << " account " << c.account;
}

TEST_F(TransactionIndexTest, TakesTheHeldMapRecordAndStopsAtTheCapacity) {
  setCapacities(1000, 3);
  store({{4, transOf(4, kSales, 7)},
         {0, transOf(4, kSales, 7)},
         {4, transOf(4, kSales, 7)},
         {4, transOf(4, kSales, 7)}});
  // The held map knows transaction 2, which the stored map does not yet.
  ctx.tmapRecordNo = 1;
  ctx.tmapRecord = read("TMAP", 1);
  ctx.tmapRecord[1] = trans::typeCode(4);
  TransactionIndex index;
  ASSERT_TRUE(index.ready(lib));
  EXPECT_EQ(index.of(7, kSales), (std::vector<long>{1, 2, 3}));
}

TEST_F(TransactionIndexTest, AChainRebuiltThroughItIsTheChainTheScanRebuilds) {
  // Customer 7's chain 9 -> 1 and 4 left off; the other records around it.
  store({{4, transOf(4, kSales, 7, 0)},
         {4, transOf(4, kSales, 8)},
         {10, transOf(10, kInventory, 3)},
         {4, transOf(4, kSales, 7, 0)},
         {2, transOf(2, kSales, 7, 1)}});
  std::string account(acct::kTraderLength, ' ');
  setSmall(account, acct::book, kSales);
  setUInt2(account, acct::firstTransaction, 5);
  setUInt2(account, acct::lastTransaction, 1);
  put("ACCOUNT", 7, account);

  auto rebuilt = [&](TransactionIndex* index, bool productUnreadable = false) {
    std::string a = account;
    ChainRepairOptions options;
    options.index = index;
    if (productUnreadable) fault("TRANS", 'R', 3);
    EXPECT_EQ(repairAccountChain(lib, a, 7, options), ChainRepair::Done);
    lib.store->clearFaults();
    std::vector<std::string> records{a};
    for (long t = 1; t <= 5; ++t) records.push_back(read("TRANS", t));
    // Back as it was, for the next way.
    put("ACCOUNT", 7, account);
    put("TRANS", 1, transOf(4, kSales, 7, 0));
    put("TRANS", 4, transOf(4, kSales, 7, 0));
    put("TRANS", 5, transOf(2, kSales, 7, 1));
    return records;
  };
  const std::vector<std::string> scanned = rebuilt(nullptr);
  EXPECT_EQ(uint2At(scanned[0], acct::firstTransaction), 1);
  EXPECT_EQ(uint2At(scanned[0], acct::lastTransaction), 5);
  EXPECT_EQ(uint2At(scanned[1], trans::next), 4);
  EXPECT_EQ(uint2At(scanned[4], trans::next), 5);
  EXPECT_EQ(uint2At(scanned[5], trans::next), 0);
  TransactionIndex index;
  EXPECT_EQ(rebuilt(&index), scanned);
  // An index that cannot be made (a product's record that cannot be read)
  // leaves the rebuild to the scan, which does not read that record.
  TransactionIndex unreadable;
  EXPECT_EQ(rebuilt(&unreadable, true), scanned);
  EXPECT_FALSE(unreadable.ready(lib));
}

}  // namespace
}  // namespace keda

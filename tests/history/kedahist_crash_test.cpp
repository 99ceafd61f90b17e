// A chain rebuilt by the customers' histories, cut off at each of its writes
// in turn (as a power cut would cut it off): the Books keep the old chain or
// hold the rebuilt one whole, and the check finds them as sound either way.
// The history is started as a user starts it, from the Sales Book's reports
// page, to the spool file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/history/kedahist_fixture.h"
#include "tests/support/crash.h"

namespace keda {
namespace {

namespace fs = std::filesystem;

// The history's Books with C001's chain sound but out of number order (its
// second transaction first) and its balance 2.50 above what its
// transactions reach: the history rebuilds the chain, in number order, and
// reports the difference that stays, which the check finds either way.
void makeBooks(const fs::path& dir) {
  test::TradingBooks t;
  test::makeHistoryBooks(t);
  std::string a = t.account(t.customer);
  const double first = uint2At(a, acct::firstTransaction);
  std::string r1 = readRecord(t.lib, "TRANS", static_cast<long>(first)).record();
  const double second = uint2At(r1, trans::next);
  std::string r2 = readRecord(t.lib, "TRANS", static_cast<long>(second)).record();
  setUInt2(r1, trans::next, uint2At(r2, trans::next));
  setUInt2(r2, trans::next, first);
  setUInt2(a, acct::firstTransaction, second);
  ASSERT_EQ(writeRecord(t.lib, "TRANS", static_cast<long>(first), 3, r1), StoreStatus::Okay);
  ASSERT_EQ(writeRecord(t.lib, "TRANS", static_cast<long>(second), 3, r2), StoreStatus::Okay);
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(t.customer), 3, a), StoreStatus::Okay);
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
  test::makeDisagree(t, t.customer);
  t.lib.store.reset();  // the lock goes with it, for the binary
  fs::copy(t.sys.dir.path(), dir, fs::copy_options::recursive);
}

TEST(HistoryCrash, AChainRebuildIsStoredWholeOrNotAtAll) {
  test::CrashCase c;
  c.name = "customers history rebuilding a chain";
  c.makeBooks = makeBooks;
  // The Sales Book's reports page, its fifth entry (the customers' history),
  // the spool file as the device; the whole Book starts it.
  c.leadIn = "\"OPR\" Enter F4 End Down Down Down Down F8 F5";
  c.action = "F8";
  c.checkSays =
      "The transactions do not add up to the balance of Sales account C001 HILLSIDE BUILDERS: "
      "balance 208.50, its transactions 206.00\n1 inconsistency found\n";
  EXPECT_GE(test::runCrashCase(c), 2);
}

}  // namespace
}  // namespace keda

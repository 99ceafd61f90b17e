// A broken transaction chain met by the statements: rebuilt in transaction-
// number order, committed whole, and the statement printed from it the same
// as from the sound Books; a repair given up (Esc, a failed commit) leaves
// every record as it was. The shared repair is also tried on a Ledger account.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/library/operation.h"
#include "frame/records/chainrepair.h"
#include "frame/records/tmap.h"
#include "tests/statements/kedastmt_fixture.h"
#include "tests/support/crash.h"

namespace keda {
namespace {

using test::StatementRun;
using test::TradingBooks;

void setNext(TradingBooks& t, long n, long next) {
  std::string rec = readRecord(t.lib, "TRANS", n).record();
  setUInt2(rec, trans::next, static_cast<double>(next));
  ASSERT_EQ(writeRecord(t.lib, "TRANS", n, 1, rec), StoreStatus::Okay);
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
}

void setFirst(TradingBooks& t, double recno, long first) {
  std::string a = t.account(recno);
  setUInt2(a, acct::firstTransaction, static_cast<double>(first));
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(recno), 3, a), StoreStatus::Okay);
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
}

std::string soundStatements() {
  TradingBooks t;
  test::addPeriodBusiness(t);
  StatementRun r;
  test::runStatements(t, r, kSales, "F8 Enter");
  return r.text();
}

struct Breakage {
  std::string name;
  // Breaks C001's chain (its transactions `c`, in number order).
  std::function<void(TradingBooks&, const std::vector<long>& c)> plant;
};

class BrokenChain : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenChain, IsRebuiltInNumberOrderAndTheStatementIsTheSoundOne) {
  TradingBooks t;
  const test::PeriodBusiness x = test::addPeriodBusiness(t);
  GetParam().plant(t, x.customerChain);
  {
    std::ostringstream out;
    ASSERT_NE(checkBooks(t.lib, out), 0) << "the chain was not broken";
  }
  StatementRun r;
  test::runStatements(t, r, kSales, "F8 Enter");
  EXPECT_EQ(r.text(), soundStatements());
  EXPECT_EQ(test::chainOf(t, t.customer), x.customerChain);
  EXPECT_EQ(uint2At(t.account(t.customer), acct::lastTransaction), x.lastCustomerItem);
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  test::expectConsistent(t);
}

using Chain = std::vector<long>;

const Breakage kBreakages[] = {
    // The second links nowhere: the chain ends before the account's last.
    {"CutShort", [](TradingBooks& b, const Chain& c) { setNext(b, c[1], 0); }},
    // The fourth links back to the second.
    {"Loop", [](TradingBooks& b, const Chain& c) { setNext(b, c[3], c[1]); }},
    // The third links into another customer's chain.
    {"IntoAnotherAccount",
     [](TradingBooks& b, const Chain& c) {
       setNext(b, c[2],
               static_cast<long>(uint2At(b.account(b.balanceForward), acct::firstTransaction)));
     }},
    // The chain starts at a number never used.
    {"StartsAtAFreeNumber", [](TradingBooks& b, const Chain&) { setFirst(b, b.customer, 250); }},
    // Linked out of order: the first to the fifth, the fifth to the second,
    // and cut short after the fourth.
    {"OutOfOrderAndShort",
     [](TradingBooks& b, const Chain& c) {
       setNext(b, c[0], c[4]);
       setNext(b, c[4], c[1]);
       setNext(b, c[3], 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Breakages, BrokenChain, ::testing::ValuesIn(kBreakages),
                         [](const auto& p) { return p.param.name; });

// Esc while the map is scanned ends the run: nothing of the repair is kept
// and no statement is printed.
TEST(ChainRepair, EscDuringTheScanLeavesTheOldChain) {
  TradingBooks t;
  const test::PeriodBusiness x = test::addPeriodBusiness(t);
  setNext(t, x.customerChain[1], 0);
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  StatementRun r;
  test::runStatements(t, r, kSales, "F8 Enter Esc");
  EXPECT_EQ(test::snapshotBooks(t.sys.dir.path()), before);
  EXPECT_EQ(r.text().find("STATEMENT TO:"), std::string::npos) << r.text();
  EXPECT_EQ(r.next.names(), "KEDAMENU");
}

// A repair whose commit fails is given up whole: the old chain stands, the
// customer gets no statement, the others do.
TEST(ChainRepair, AFailedCommitLeavesTheOldChain) {
  TradingBooks t;
  const test::PeriodBusiness x = test::addPeriodBusiness(t);
  setNext(t, x.customerChain[1], 0);
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  const std::string firstBefore = textAt(t.account(t.customer), acct::firstTransaction);
  t.lib.store->injectFault({"", 'C', -1, 1});
  StatementRun r;
  test::RecordingDisplay display;
  t.lib.display = &display;
  test::runStatements(t, r, kSales, "F8 Enter");
  t.lib.display = nullptr;
  t.lib.store->clearFaults();
  EXPECT_EQ(test::snapshotBooks(t.sys.dir.path()), before);
  EXPECT_TRUE(display.showed("The Transaction Chain of C001 could not be Repaired"));
  EXPECT_EQ(r.text().find("HILLSIDE BUILDERS"), std::string::npos);
  EXPECT_NE(r.text().find("PARK LANE GARDENS"), std::string::npos);
  EXPECT_NE(r.text().find("STATEMENTS PRINTED 2"), std::string::npos);
}

// The repair shared with the histories: a Ledger account's chain holds its
// cash entries and journals, whatever else names the account is left out,
// and an account with no transactions ends with an empty chain.
TEST(ChainRepair, ALedgerAccountAndAnEmptyOne) {
  TradingBooks t;
  test::addPeriodBusiness(t);
  const long a = test::addEntry(t.sys, t.bank, 1, test::june(2), "R1", 10);
  const long b = test::addEntry(t.sys, t.bank, 3, test::june(3), "J1", -4);
  const long c = test::addEntry(t.sys, t.bank, 1, test::june(4), "R2", 6);
  setNext(t, a, c);  // b is lost from the chain
  t.sys.h.setKeys("");
  std::string bank = t.account(t.bank);
  ASSERT_EQ(repairAccountChain(t.lib, bank, t.bank), ChainRepair::Done);
  EXPECT_EQ(test::chainOf(t, t.bank), (std::vector<long>{a, b, c}));
  EXPECT_EQ(bank, t.account(t.bank));

  std::string counter = t.account(t.cashCounter);
  setUInt2(counter, acct::firstTransaction, 77);  // names a number never used
  ASSERT_EQ(repairAccountChain(t.lib, counter, t.cashCounter), ChainRepair::Done);
  EXPECT_EQ(uint2At(t.account(t.cashCounter), acct::firstTransaction), 0);
  EXPECT_EQ(uint2At(t.account(t.cashCounter), acct::lastTransaction), 0);
  test::expectConsistent(t);
}

// An account whose Book is damaged (no Book of the Books) cannot tell which
// transactions are its own: the repair is refused rather than storing an
// empty chain that would leave its transactions on no chain at all.
TEST(ChainRepair, IsRefusedForAnAccountOfNoBook) {
  TradingBooks t;
  const test::PeriodBusiness x = test::addPeriodBusiness(t);
  setNext(t, x.customerChain[1], 0);
  std::string customer = t.account(t.customer);
  setSmall(customer, acct::book, 0);
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(t.customer), 3, customer),
            StoreStatus::Okay);
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
  const std::string stored = t.account(t.customer);
  t.sys.h.setKeys("");
  EXPECT_EQ(repairAccountChain(t.lib, customer, t.customer), ChainRepair::Failed);
  EXPECT_EQ(customer, stored);
  EXPECT_EQ(t.account(t.customer), stored);
  EXPECT_EQ(test::chainOf(t, t.customer),
            (std::vector<long>{x.customerChain[0], x.customerChain[1]}));
}

}  // namespace
}  // namespace keda

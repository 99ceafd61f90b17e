// keda rebuild DIR through the real program on the demo company: each kind of
// damage that stops keda before the password is named at the start, mended by
// the rebuild (a line for what it did, then the check), and keda starts again;
// what the rebuild cannot make again is said and nothing is changed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "frame/library/store.h"
#include "frame/records/account.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "tests/support/crash.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

using Result = test::CommandResult;
Result sh(const std::string& command) { return test::runCommand(command); }

// A start that only reaches the password (or the reason it cannot).
Result start(const test::TempDir& dir, const std::string& books) {
  std::ofstream(dir.path() / "keys") << "# to the password\n";
  return sh(test::kedaOn(books) + " --keys " + dir.str() + "keys");
}

TEST(RebuildCommand, MendsWhatStopsTheStartAndSaysWhatItDid) {
  struct Case {
    const char* name;
    std::function<void(Store&)> damage;
    std::string atStart;  // what the start says before the rebuild
    std::string said;     // a line of the rebuild's summary
  } const cases[] = {
      {"a page line lost", [](Store& s) { ASSERT_EQ(s.erase("PAGES", 5), StoreStatus::Okay); },
       "The page lines cannot be read: run the rebuild (keda rebuild ",
       "page lines put back in order: 2"},
      {"an update left unfinished",
       [](Store& s) {
         std::string system = s.read("SYSTEM", 0).data;
         setFlag(system, sys::updateInProgress, true);
         ASSERT_EQ(s.write("SYSTEM", 0, system), StoreStatus::Okay);
       },
       "Please enter your Password", "the unfinished update cleared"},
      {"a section's highest record number beyond its limit",
       [](Store& s) { ASSERT_EQ(s.write("TRANS", 1000000000, "x"), StoreStatus::Okay); },
       "the highest record number of the TRANS section is 1000000000",
       "highest record numbers of a section set back: 1"},
      {"sound Books", [](Store&) {}, "Please enter your Password",
       "The Books were sound: nothing was changed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string books = test::makeDemoBooks(dir);
    ASSERT_FALSE(books.empty());
    std::string lostLine;
    {
      auto store = Store::open(books + "/", false);
      lostLine = store->read("PAGES", 5).data;
      c.damage(*store);
      ASSERT_EQ(store->commit(), StoreStatus::Okay);
    }
    EXPECT_NE(start(dir, books).out.find(c.atStart), std::string::npos) << start(dir, books).out;
    const Result rebuilt = sh(KEDA_BINARY " rebuild " + books);
    EXPECT_EQ(rebuilt.status, 0) << rebuilt.out;
    EXPECT_NE(rebuilt.out.find(c.said + "\n"), std::string::npos) << rebuilt.out;
    EXPECT_NE(rebuilt.out.find("Books are consistent: 112 accounts"), std::string::npos)
        << rebuilt.out;
    EXPECT_NE(start(dir, books).out.find("Please enter your Password"), std::string::npos);
    // The lost line is back where it was, naming its account.
    auto store = Store::open(books + "/", Store::Mode::ReadOnly);
    EXPECT_EQ(store->read("PAGES", 5).data, lostLine);
  }
}

// A transaction lost from the demo's CASTLE PROPERTY SERVICES: the rebuild
// closes the chain over the gap, says that an account's transactions do not
// add up to its balance, and ends with the check, which names it - status 1.
TEST(RebuildCommand, SaysWhatItCannotMakeAddUpAndEndsWithStatus1) {
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  ASSERT_FALSE(books.empty());
  std::string held, lost;
  {
    auto store = Store::open(books + "/", false);
    std::string account;
    for (long r = 1; r <= store->lastRecord("ACCOUNT") && account.empty(); ++r) {
      const std::string a = store->read("ACCOUNT", r).data;
      if (a.size() >= 252 && textAt(a, acct::number) == "CAS001    ") account = a;
    }
    ASSERT_FALSE(account.empty());
    // Its second transaction (an invoice) goes.
    const long first = static_cast<long>(uint2At(account, acct::firstTransaction));
    const long second = static_cast<long>(uint2At(store->read("TRANS", first).data, trans::next));
    const std::string invoice = store->read("TRANS", second).data;
    ASSERT_EQ(trans::kind(invoice), trans::kOpenItem);
    double balance = amountAt(account, trader::salesNextPeriod);
    for (int b = 0; b < 4; ++b) balance += amountAt(account, trader::ageBucket(b));
    char text[64];
    std::snprintf(text, sizeof text, "balance %.2f, its transactions %.2f", balance,
                  balance - amountAt(invoice, trans::amount));
    held = text;
    ASSERT_EQ(store->erase("TRANS", second), StoreStatus::Okay);
    ASSERT_EQ(store->commit(), StoreStatus::Okay);
  }
  const Result rebuilt = sh(KEDA_BINARY " rebuild " + books);
  EXPECT_EQ(rebuilt.status, 1) << rebuilt.out;
  for (const std::string& said :
       {std::string("transaction chains rebuilt: 1\n"),
        std::string("accounts whose transactions do not add up to their balance: 1\n"),
        "The transactions do not add up to the balance of Sales account CAS001 CASTLE PROPERTY "
        "SERVICES: " +
            held + "\n1 inconsistency found\n"})
    EXPECT_NE(rebuilt.out.find(said), std::string::npos) << said << "\n" << rebuilt.out;
  // Run again, the rebuild mends nothing, and says so - and still what it
  // cannot mend.
  const Result again = sh(KEDA_BINARY " rebuild " + books);
  EXPECT_EQ(again.status, 1) << again.out;
  EXPECT_NE(again.out.find("accounts whose transactions do not add up to their balance: 1\n"
                           "Nothing was changed.\n"),
            std::string::npos)
      << again.out;
}

// The SYSTEM and Book records hold what nothing else does: the rebuild says
// they must come from a backup and changes nothing.
TEST(RebuildCommand, SaysWhatMustBeRestoredFromABackup) {
  struct Case {
    const char* section;
    long recno;
    std::string said;
  } const cases[] = {
      {"SYSTEM", 0, "The rebuild cannot make the SYSTEM record again"},
      {"LEDGER", 2, "The rebuild cannot make the Sales Book record (LEDGER 2) again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    test::TempDir dir;
    const std::string books = test::makeDemoBooks(dir);
    {
      auto store = Store::open(books + "/", false);
      ASSERT_EQ(store->erase(c.section, c.recno), StoreStatus::Okay);
      ASSERT_EQ(store->commit(), StoreStatus::Okay);
    }
    EXPECT_NE(start(dir, books).out.find("cannot be read (EMPTY): run the rebuild (keda rebuild "),
              std::string::npos);
    const test::BooksSnapshot before = test::snapshotBooks(books);
    const Result rebuilt = sh(KEDA_BINARY " rebuild " + books);
    EXPECT_EQ(rebuilt.status, 1) << rebuilt.out;
    EXPECT_NE(rebuilt.out.find(c.said + ": restore BOOKS.DB from a backup. Nothing was changed."),
              std::string::npos)
        << rebuilt.out;
    const test::BooksSnapshot after = test::snapshotBooks(books);
    EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  }
  const Result usage = sh(KEDA_BINARY " rebuild");
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.out.find("rebuild needs a directory"), std::string::npos) << usage.out;
}

}  // namespace
}  // namespace keda

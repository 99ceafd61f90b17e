// The demo company's customer statements on the Display in a real terminal,
// started as the Sales Book's reports page starts them (the page itself
// offers them on the Printer and the Disk only): all accounts, no message
// lines; the user pages through the statements and their totals to the end
// and leaves. Sound Books are left exactly as they were, and consistent.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/crash.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

TEST(StatementsTerminal, TheDemoCustomersStatementsOnTheDisplay) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  const test::BooksSnapshot before = test::snapshotBooks(books);
  {
    test::Tmux t(test::reportOnDisplay("KEDASTMT", 2, 2, books));
    ASSERT_TRUE(t.waitFor("Select All Accounts, Active Only, Age or Finish")) << t.screen();
    EXPECT_NE(t.screen().find("Printing Statements"), std::string::npos) << t.screen();
    t.send("F8");  // All
    ASSERT_TRUE(t.waitFor("Statement Message Line 1")) << t.screen();
    t.send("Enter");  // No More
    ASSERT_TRUE(t.waitFor("STATEMENT TO:")) << t.screen();
    ASSERT_TRUE(t.waitFor("PgDn/Enter next screen")) << t.screen();
    EXPECT_NE(t.screen().find("OPENING BALANCE"), std::string::npos) << t.screen();
    bool totals = false;
    ASSERT_GT(t.pageToEndOfReport(200,
                                  [&](const std::string& now) {
                                    totals = totals ||
                                             now.find("STATEMENTS PRINTED") != std::string::npos;
                                  }),
              0)
        << t.screen();
    EXPECT_TRUE(totals);
    t.send("Enter");
    EXPECT_EQ(t.waitForExit(), 0) << t.screen();
  }
  const test::BooksSnapshot after = test::snapshotBooks(books);
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace keda

// The customers' histories of the demo company on the Display in a real
// terminal: from the Sales Book's reports page the user chooses the history,
// keeps the Display, takes the whole Book, pages through every customer's
// history to the end and is back on the reports page. The demo's chains and
// balances agree, so nothing is rebuilt and the Books are left exactly as
// they were.
#include <gtest/gtest.h>

#include <string>

#include "frame/base/context.h"
#include "tests/support/crash.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

TEST(HistoryTerminal, TheDemoCustomersHistoriesOnTheDisplay) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  const test::BooksSnapshot before = test::snapshotBooks(books);
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    ASSERT_TRUE(test::openBook(t, kSales)) << t.screen();  // the Sales Book
    t.send("End");                                         // its reports page
    ASSERT_TRUE(t.waitFor("CUSTOMERS HISTORY")) << t.screen();
    for (int i = 0; i < 4; ++i) t.send("Down");
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Output is to Display")) << t.screen();
    t.send("F8");  // the whole Book
    ASSERT_TRUE(t.waitFor("SALES BOOK")) << t.screen();
    ASSERT_TRUE(t.waitFor("TRANSACTION HISTORY TO")) << t.screen();
    ASSERT_TRUE(t.waitFor("...DATE.....REF....OPENING BALANCE")) << t.screen();
    ASSERT_TRUE(t.waitFor("PgDn/Enter next screen")) << t.screen();
    const int screens = t.pageToEndOfReport(60, [](const std::string& screen) {
      EXPECT_EQ(screen.find("CLOSING BALANCE DIFFERS"), std::string::npos) << screen;
    });
    ASSERT_GT(screens, 0) << t.screen();
    EXPECT_GE(screens, 2);
    EXPECT_NE(t.screen().find("======="), std::string::npos) << t.screen();  // the end rule
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select the Program you require", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("CUSTOMERS HISTORY")) << t.screen();
  }
  const test::BooksSnapshot after = test::snapshotBooks(books);
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace keda

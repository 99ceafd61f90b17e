// The demo company's transaction log on the Display in a real terminal: the
// log comes a screen at a time with its heading kept at the top, the user
// pages on, scrolls across its 132 columns, goes back to the start and on to
// the end, and leaves. On the Display the log marks nothing: the Books are
// exactly as they were, and consistent. The journals are reached the way a
// user reaches them, from a reports page of the main program.
#include <gtest/gtest.h>

#include <string>

#include "frame/base/context.h"
#include "tests/support/crash.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

TEST(TransactionLogTerminal, TheDemoCompanysLogPagedThroughOnTheDisplay) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  const test::BooksSnapshot before = test::snapshotBooks(books);
  {
    test::Tmux t(test::reportOnDisplay("KEDATLOG", 3, 1, books));
    ASSERT_TRUE(t.waitFor("Transaction Log TO")) << t.screen();
    ASSERT_TRUE(t.waitFor("PURCHASES BOOK....INVOICES/CREDITS")) << t.screen();
    ASSERT_TRUE(t.waitFor("PgDn/Enter next screen")) << t.screen();
    // The first screen: the heading (5 lines) and the first 19 lines of the page.
    ASSERT_TRUE(t.waitFor("Line 6/")) << t.screen();

    t.send("PgDn");
    ASSERT_TRUE(t.waitFor("Line 25/")) << t.screen();
    EXPECT_NE(t.screen().find("A/C.NO......."), std::string::npos) << t.screen();  // kept
    // Across to the last columns (the page number at the end of the title
    // line) and back.
    EXPECT_EQ(t.screen().find("..............PAGE"), std::string::npos) << t.screen();
    t.send("Right");
    t.send("Right");
    ASSERT_TRUE(t.waitFor("..............PAGE")) << t.screen();
    t.send("Left");
    t.send("Left");
    ASSERT_TRUE(t.waitFor("A/C.NO.")) << t.screen();
    // Back to the start, then on to the end of the report.
    t.send("Home");
    ASSERT_TRUE(t.waitFor("Line 6/")) << t.screen();
    // Each PgDn moves the view on (the line it starts at changes); the last
    // screen says so.
    ASSERT_GT(t.pageToEndOfReport(40), 0) << t.screen();
    EXPECT_NE(t.screen().find("PURCHASES BOOK"), std::string::npos) << t.screen();  // the summary
    // A look back from the end, and the end again.
    t.send("PgUp");
    ASSERT_TRUE(t.waitFor("PgDn/Enter next screen")) << t.screen();
    t.send("End");
    ASSERT_TRUE(t.waitFor("End of report")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("The Log on the Display marks nothing")) << t.screen();
    EXPECT_EQ(t.waitForExit(), 0);
  }
  const test::BooksSnapshot after = test::snapshotBooks(books);
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
}

// The journals go through the main program: from the Ledger's reports page
// the user chooses the cashbook, keeps the Display, takes the whole period
// proposed, pages to the end of the cashbook and is back on the reports page.
TEST(TransactionLogTerminal, TheDemoCompanysCashbookFromTheReportsPageOnTheDisplay) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    ASSERT_TRUE(test::openBook(t, kLedger)) << t.screen();  // the Ledger Book
    t.send("End");                                          // its reports page
    ASSERT_TRUE(t.waitFor("CASHBOOK")) << t.screen();
    for (int i = 0; i < 6; ++i) t.send("Down");
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Output is to Display")) << t.screen();
    t.send("F8");  // Proceed
    ASSERT_TRUE(t.waitFor("DATE TO START AT")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("DATE TO END AT")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Cashbook FROM 01-Jan-01")) << t.screen();
    ASSERT_TRUE(t.waitFor("PgDn/Enter next screen")) << t.screen();
    ASSERT_GT(t.pageToEndOfReport(
                  20,
                  [](const std::string& screen) {
                    EXPECT_NE(screen.find("...DATE.....REF..DETAILS"), std::string::npos) << screen;
                  }),
              0)
        << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select the Program you require", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("CASHBOOK")) << t.screen();
  }
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace keda

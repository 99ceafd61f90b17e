// The demo company's profit and loss statement and balance sheet on the
// Display in a real terminal, reached as a user reaches them: the Supervisor
// chooses the report on the Ledger's reports page, keeps the Display and
// proceeds, pages through the statement and on into the balance sheet to the
// end, and is back on the reports page. The report writes nothing: the Books
// are consistent afterwards.
#include <gtest/gtest.h>

#include <string>

#include "frame/base/context.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

// The figures of the screen's line that begins with `title` (after the
// balance sheet's 11 blanks); empty when it is not on the screen.
std::string figuresOf(const std::string& screen, const std::string& title) {
  const size_t at = screen.find("\n" + std::string(11, ' ') + title + " ");
  if (at == std::string::npos) return "";
  const size_t end = screen.find('\n', at + 1);
  return screen.substr(at + 47, end - at - 47);
}

TEST(ProfitAndLossTerminal, TheDemoCompanysReportPagedThroughOnTheDisplay) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t, "SUP")) << t.screen();
    ASSERT_TRUE(test::openBook(t, kLedger)) << t.screen();  // the Ledger Book
    t.send("End");                                          // its reports page
    ASSERT_TRUE(t.waitFor("PROFIT & LOSS, BALANCE SHEET")) << t.screen();
    t.send("Down");
    t.send("Down");
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Output is to Display")) << t.screen();
    t.send("F8");  // Proceed
    ASSERT_TRUE(t.waitFor("PROFIT & LOSS STATEMENT FOR THE PERIOD")) << t.screen();
    ASSERT_TRUE(t.waitFor("PgDn/Enter next screen")) << t.screen();
    EXPECT_NE(t.screen().find("LAST YEAR     BUDGET    ACTUAL"), std::string::npos) << t.screen();
    bool sheet = false;
    std::string equity, netAssets;
    ASSERT_GT(t.pageToEndOfReport(20,
                                  [&](const std::string& now) {
                                    sheet = sheet ||
                                            now.find("BALANCE SHEET AS AT") != std::string::npos;
                                    if (equity.empty()) equity = figuresOf(now, "TOTAL EQUITY");
                                    if (netAssets.empty()) netAssets = figuresOf(now, "NET ASSETS");
                                  }),
              0)
        << t.screen();
    EXPECT_TRUE(sheet);
    // The sheet balances: the capital with the period's profit is what the
    // net assets come to, at the end of last month and now.
    EXPECT_NE(equity.find_first_of("123456789"), std::string::npos) << equity;
    EXPECT_EQ(netAssets, equity);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select the Program you require", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("PROFIT & LOSS, BALANCE SHEET")) << t.screen();
  }
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace keda

// The demo company's trial balance in a real terminal: the Supervisor (the
// entry is the Supervisor's) chooses the trial balance on the Ledger's reports
// page, keeps the Display, takes the whole Book, pages to the end of the list
// - its debit and credit totals agree - and is back on the reports page. The
// Books stay consistent.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "frame/base/context.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

// The line of the screen that holds `text`; empty when none does.
std::string screenLine(const std::string& screen, const std::string& text) {
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) return line;
  return "";
}

TEST(ListsTerminal, TheDemoCompanysTrialBalanceOnTheDisplay) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t, "SUP")) << t.screen();
    ASSERT_TRUE(test::openBook(t, kLedger)) << t.screen();  // the Ledger Book
    t.send("End");  // its reports page, the trial balance first
    ASSERT_TRUE(t.waitFor("TRIAL BALANCE LISTING")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Output is to Display")) << t.screen();
    ASSERT_TRUE(t.waitFor("Select the Whole Book or a Portion")) << t.screen();
    t.send("F8");  // Whole
    ASSERT_TRUE(t.waitFor("TRIAL BALANCE AS AT", 60)) << t.screen();
    EXPECT_NE(t.screen().find("DEBIT"), std::string::npos) << t.screen();
    ASSERT_GT(t.pageToEndOfReport(20), 0) << t.screen();
    const std::string totals = screenLine(t.screen(), "TOTALS OF");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(totals, m, std::regex(R"(([0-9.,]+)\s+([0-9.,]+)\s*$)")))
        << t.screen();
    EXPECT_EQ(m[1].str(), m[2].str()) << totals;
    EXPECT_EQ(screenLine(t.screen(), "OUT OF BALANCE"), "") << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select the Program you require", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("TRIAL BALANCE LISTING")) << t.screen();
  }
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace keda

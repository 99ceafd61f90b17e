// The settings screen in a real terminal: on the demo company the Supervisor
// changes the trading terms from the utilities menu, comes back to the
// settings and sees the new terms kept, and the Books stay consistent.
#include <gtest/gtest.h>

#include <string>

#include "frame/base/text.h"

#include "frame/records/system.h"
#include "tests/support/crash.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

// From the title screen to the settings' first question.
bool openSettings(test::Tmux& t) {
  t.send("F8");  // the utilities
  if (!t.waitFor("Select the Utility program")) return false;
  t.send("F4");  // the heading
  return t.waitFor("Title for this Database");
}

TEST(HeadingTerminal, TheSupervisorChangesTheTradingTerms) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t, "SUP")) << t.screen();
    ASSERT_TRUE(openSettings(t)) << t.screen();
    EXPECT_TRUE(t.waitFor("DEMO TRADING LTD")) << t.screen();
    t.send("Enter");  // the title stays
    ASSERT_TRUE(t.waitFor("Operator's Password")) << t.screen();
    t.send("opr", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Supervisor's Password")) << t.screen();
    t.send("SUP", true);
    t.send("Enter");
    for (const char* line : {"Letterhead Line 1", "Letterhead Line 2", "Letterhead Line 3"}) {
      ASSERT_TRUE(t.waitFor(line)) << t.screen();
      t.send("Enter");
    }
    ASSERT_TRUE(t.waitFor("VAT Registration No.")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Cash Accounting Scheme apply ?")) << t.screen();
    t.send("F10");
    ASSERT_TRUE(t.waitFor("Trading Terms")) << t.screen();
    t.send("NET 45 DAYS", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Next Invoice Number")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Discount Column on Invoices ?")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Sales Analysis on Invoices ?")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("VAT Analysis on Sales ?")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("First Month of the Financial Year")) << t.screen();
    t.send("Enter");  // stored; back to the title screen
    ASSERT_TRUE(t.waitFor("Select the Book you require", 30)) << t.screen();

    // Back in the settings, the new terms are shown; Restart leaves them.
    ASSERT_TRUE(openSettings(t)) << t.screen();
    EXPECT_TRUE(t.waitFor("NET 45 DAYS")) << t.screen();
    t.send("Escape");
    ASSERT_TRUE(t.waitFor("Select the Book you require", 30)) << t.screen();
  }
  const test::CheckResult after = test::checkBooksWhenFree(books);
  EXPECT_EQ(after.status, 0) << after.output;
  // The terms are on the disk.
  const test::BooksSnapshot stored = test::snapshotBooks(books);
  EXPECT_EQ(textAt(stored.records.at({"SYSTEM", 0}), sys::tradingTerms),
            fitText("NET 45 DAYS", 30));
}

}  // namespace
}  // namespace keda

// The tax and analysis tables in a real terminal: on the demo company a user
// opens the tables from the title screen's utilities, renames tax code 3 and
// changes its rate, leaves, and prints the VAT and analysis report from the
// Sales Book's reports page to the Display, where the changed row shows. The
// one ANALYSIS record of the row is all that changed of the tables, and the
// Books are consistent.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/records/analysis.h"
#include "tests/support/crash.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

// Waits up to 30 seconds for the prompt line (row 2) to show the text: the
// table's heading holds the same words as some of the questions.
bool promptShows(test::Tmux& t, const std::string& text) {
  for (int i = 0; i < 300; ++i) {
    const std::string screen = t.screen();
    const size_t first = screen.find('\n');
    const size_t second = first == std::string::npos ? first : screen.find('\n', first + 1);
    if (second != std::string::npos &&
        screen.substr(first + 1, second - first - 1).find(text) != std::string::npos)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

TEST(AnalysisTablesTerminal, ATaxCodeEditedAndTheReportShownOnTheDisplay) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  const test::BooksSnapshot before = test::snapshotBooks(books);
  const int record = analysis::recordOfElement(analysis::taxCodeElement(3));
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    t.send("F8");  // the utilities
    ASSERT_TRUE(t.waitFor("Select the Utility program")) << t.screen();
    t.send("F5");
    ASSERT_TRUE(t.waitFor("VAT & Sales Analysis Tables")) << t.screen();
    ASSERT_TRUE(t.waitFor("Select Table to Edit or Press Finish")) << t.screen();
    t.send("F6");
    ASSERT_TRUE(t.waitFor("Code.................Rate %.......Sales VAT...Purchase VAT"))
        << t.screen();
    ASSERT_TRUE(t.waitFor("3  STANDARD        20.00")) << t.screen();
    t.send("Down");
    t.send("Down");
    t.send("F8");  // Edit
    ASSERT_TRUE(promptShows(t, "NAME STANDARD")) << t.screen();
    t.send("HIGHER", true);
    t.send("Enter");
    ASSERT_TRUE(promptShows(t, "VAT Rate (%) 20")) << t.screen();
    t.send("17.5", true);
    t.send("Enter");
    ASSERT_TRUE(promptShows(t, "Sales VAT")) << t.screen();
    t.send("Enter");  // the amounts kept
    ASSERT_TRUE(promptShows(t, "Purchase VAT")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("3  HIGHER          17.50")) << t.screen();
    ASSERT_TRUE(t.waitFor("Press Edit")) << t.screen();
    t.send("F10");  // Finish: back to the title screen
    ASSERT_TRUE(t.waitFor("Select the Book you require", 60)) << t.screen();

    ASSERT_TRUE(test::openBook(t, kSales)) << t.screen();  // the Sales Book, then its reports page
    t.send("End");
    ASSERT_TRUE(t.waitFor("VAT & ANALYSIS REPORT")) << t.screen();
    for (int i = 0; i < 6; ++i) t.send("Down");
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Output is to Display")) << t.screen();
    t.send("F8");  // Proceed
    ASSERT_TRUE(t.waitFor("VAT REPORT PRINTED ON")) << t.screen();
    ASSERT_TRUE(t.waitFor("PgDn/Enter next screen")) << t.screen();
    EXPECT_NE(t.screen().find("3  HIGHER          17.50"), std::string::npos) << t.screen();
    EXPECT_NE(t.screen().find("TOTAL"), std::string::npos) << t.screen();
    t.send("PgDn");  // the sales analysis
    ASSERT_TRUE(t.waitFor("SALES ANALYSIS PRINTED ON")) << t.screen();
    ASSERT_TRUE(t.waitFor("End of report")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select the Program you require", 60)) << t.screen();
  }
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;

  // On the disk: the row as edited, every other ANALYSIS record as it was.
  const test::BooksSnapshot after = test::snapshotBooks(books);
  for (const auto& [key, data] : before.records) {
    if (key.first != "ANALYSIS") continue;
    if (key.second != record) {
      EXPECT_EQ(after.records.at(key), data) << "ANALYSIS " << key.second;
      continue;
    }
    const std::string& now = after.records.at(key);
    EXPECT_EQ(textAt(now, analysis::label), "HIGHER    ");
    EXPECT_DOUBLE_EQ(amountAt(now, analysis::tax::rate), 17.5);
    EXPECT_DOUBLE_EQ(amountAt(now, analysis::tax::amountA), amountAt(data, analysis::tax::amountA));
    EXPECT_DOUBLE_EQ(amountAt(now, analysis::tax::amountB), amountAt(data, analysis::tax::amountB));
    EXPECT_EQ(now.substr(25), data.substr(25));
  }
  EXPECT_EQ(before.extents.at("ANALYSIS"), after.extents.at("ANALYSIS"));
}

}  // namespace
}  // namespace keda

// A stocktake in a real terminal: on the demo company a user starts the
// stocktake from the Inventory Book's reports page, counts the first products
// of the Book and ends the count; the counts are stored, the report is made,
// and the Books are consistent afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frame/base/context.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

TEST(StocktakeTerminal, AFewProductsCountedOnTheDemoCompany) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    ASSERT_TRUE(test::openBook(t, kInventory)) << t.screen();  // the Inventory Book
    t.send("End");                                             // its reports page
    ASSERT_TRUE(t.waitFor("STOCKTAKE ENTRY")) << t.screen();
    for (int i = 0; i < 4; ++i) t.send("Down");
    t.send("F8");  // Proceed on the stocktake
    ASSERT_TRUE(t.waitFor("Select the Whole Book or a Portion")) << t.screen();
    t.send("F8");  // the whole Book
    ASSERT_TRUE(t.waitFor("Do you wish to print only the Stock Changes ?")) << t.screen();
    t.send("F10");  // every product on the report
    ASSERT_TRUE(t.waitFor("Stocktake Quantity")) << t.screen();
    ASSERT_TRUE(t.waitFor("Progressive Change")) << t.screen();
    // The first product: the quantity proposed (3) replaced by 31, at the
    // average cost.
    for (int i = 0; i < 8; ++i) t.send("BSpace");
    t.send("31", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select Unit Cost")) << t.screen();
    t.send("F7");
    ASSERT_TRUE(t.waitFor("Stocktake Quantity")) << t.screen();
    // The second product: as it stands, at the last cost in.
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select Unit Cost")) << t.screen();
    t.send("F5");
    ASSERT_TRUE(t.waitFor("Stocktake Quantity")) << t.screen();
    // The third: 50 at a special cost of 1.20.
    t.send("50", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select Unit Cost")) << t.screen();
    t.send("F3");
    ASSERT_TRUE(t.waitFor("Unit Cost")) << t.screen();
    t.send("1.20", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Stocktake Quantity")) << t.screen();
    t.send("Escape");  // the count ends here: stored, printed, back to the reports page
    ASSERT_TRUE(t.waitFor("Select the Program you require", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("STOCKTAKE ENTRY")) << t.screen();
  }
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
  // The report went to the printer as a job (no printer command is set): the
  // three products counted and the totals.
  std::stringstream job;
  job << std::ifstream(books + "/PRINTS/JOB0001.PRN").rdbuf();
  const std::string report = job.str();
  EXPECT_NE(report.find("CLAW HAMMER 16OZ                    31.00        3.00       28.00"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("GRAND TOTAL"), std::string::npos) << report;
}

}  // namespace
}  // namespace keda

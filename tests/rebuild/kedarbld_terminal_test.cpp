// The rebuild in a real terminal: the Supervisor of the demo company starts
// Rebuild from the utilities menu of the title screen, reads the summary,
// and is back on the title screen. The sound demo Books need no mending and
// still check clean with every transaction they held.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/demo_session.h"

namespace keda {
namespace {

TEST(RebuildTerminal, TheSupervisorRebuildsTheDemoCompanyFromTheUtilitiesMenu) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  const test::CheckResult before = test::checkBooksWhenFree(books);
  ASSERT_EQ(before.status, 0) << before.output;
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t, "SUP")) << t.screen();
    t.send("F8");  // the utilities menu
    ASSERT_TRUE(t.waitFor("Select the Utility program you require")) << t.screen();
    t.send("F3");  // Rebuild
    ASSERT_TRUE(t.waitFor("Press any Key to return to the Books", 60)) << t.screen();
    EXPECT_TRUE(t.waitFor("Books rebuilt: 0 chains, 0 map entries mended")) << t.screen();
    EXPECT_TRUE(t.waitFor("The Books were sound: nothing was changed.")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
  }
  const test::CheckResult after = test::checkBooksWhenFree(books);
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_EQ(after.transactions(), before.transactions()) << before.output << after.output;
}

// A month ended in a real terminal: on the first of July the Supervisor
// prints the demo company's transaction log, ends June from the utilities
// menu, enters an invoice in July without being asked about the month, and
// prints the trial balance on the Display.
TEST(RebuildTerminal, TheDemoCompanysMonthEndedThenAnInvoiceAndTheTrialBalance) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  {
    test::Tmux t(test::kedaOn(books, "01072026"));
    ASSERT_TRUE(test::enterSystem(t, "SUP")) << t.screen();
    // The log first, from the Sales Book's reports page, to the printer.
    t.send("F4");
    ASSERT_TRUE(t.waitFor("SALES BOOK Page1")) << t.screen();
    t.send("End");
    ASSERT_TRUE(t.waitFor("TRANSACTION LOG")) << t.screen();
    for (int i = 0; i < 7; ++i) t.send("Down");
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Output is to")) << t.screen();
    for (int i = 0; i < 3 && t.screen().find("Output is to Printer") == std::string::npos; ++i) {
      const std::string shown = t.screen();
      t.send("F5");
      t.waitForChange(shown);
    }
    ASSERT_TRUE(t.waitFor("Output is to Printer")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Select the Program you require", 60)) << t.screen();
    t.send("F10");  // Finish: the title screen
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();

    t.send("F8");  // the utilities menu
    ASSERT_TRUE(t.waitFor("NEW PER")) << t.screen();
    t.send("F6");
    ASSERT_TRUE(t.waitFor("MOVING INTO A NEW PERIOD", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("The Books are in the Period of Jun 26.")) << t.screen();
    t.send("F2");  // Forward
    ASSERT_TRUE(t.waitFor("End the Period of Jun 26 now ?", 60)) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("The Books are now in the Period of Jul 26.", 60)) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();

    // An invoice of July on the first customer, straight to the form.
    t.send("F4");
    ASSERT_TRUE(t.waitFor("ABBEY BUILDERS LTD")) << t.screen();
    t.send("F1");
    ASSERT_TRUE(t.waitFor("Select Invoice Print, Spool to Disk or Manual Entry")) << t.screen();
    EXPECT_EQ(t.screen().find("Did you remember to do the New Period ?"), std::string::npos);
    ASSERT_TRUE(test::spoolTwoOfTheFirstProduct(t)) << t.screen();
    t.send("F10");
    ASSERT_TRUE(t.waitFor("SALES BOOK Page1", 60)) << t.screen();
    t.send("F10");
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();

    // The trial balance on the Display (the postings are made first).
    t.send("F5");
    ASSERT_TRUE(t.waitFor("LEDGER BOOK Page1")) << t.screen();
    t.send("End");
    ASSERT_TRUE(t.waitFor("TRIAL BALANCE LISTING")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Output is to")) << t.screen();
    for (int i = 0; i < 3 && t.screen().find("Output is to Display") == std::string::npos; ++i) {
      const std::string shown = t.screen();
      t.send("F5");
      t.waitForChange(shown);
    }
    ASSERT_TRUE(t.waitFor("Select the Whole Book or a Portion")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Press any Key when ready to Proceed", 60)) << t.screen();
    EXPECT_TRUE(t.waitFor("SALES - GOODS")) << t.screen();  // the invoice's postings
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("TRIAL BALANCE AS AT 01-Jul-26", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("PgDn/Enter next screen")) << t.screen();
    ASSERT_GT(t.pageToEndOfReport(20), 0) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select the Program you require", 60)) << t.screen();
  }
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace keda

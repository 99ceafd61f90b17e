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

}  // namespace
}  // namespace keda

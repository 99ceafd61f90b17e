// keda in a real terminal: log in, the main program's title screen, a fatal
// error and the loader's take-over, and leaving the system.
#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "tests/support/tmux.h"

namespace keda {
namespace {

std::string newBooks(const test::TempDir& dir) {
  std::string books = dir.str() + "B";
  std::string init = "printf 'OPR\\nSUP\\n' | " KEDA_BINARY " init " + books +
                     " --title 'TERMINAL TEST' --passwords-from-stdin >/dev/null";
  EXPECT_EQ(std::system(init.c_str()), 0);
  return books;
}

TEST(Terminal, LoginTitleScreenAndLeave) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  std::string books = newBooks(dir);
  test::Tmux t(KEDA_BINARY " --data " + books);
  ASSERT_TRUE(t.waitFor("Please enter your Password")) << t.screen();
  EXPECT_TRUE(t.waitFor("TERMINAL TEST")) << t.screen();
  t.send("sup", true);
  EXPECT_TRUE(t.waitFor("***")) << t.screen();
  EXPECT_EQ(t.screen().find("sup"), std::string::npos);
  t.send("Enter");
  ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
  t.send("F10");
  EXPECT_EQ(t.waitForExit(), 0) << t.screen();
}

TEST(Terminal, FatalErrorIsShownAndTheLoaderTakesOver) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  std::string books = newBooks(dir);
  test::Tmux t("KEDA_PROGRAM_FAULT=KEDAMAIN " KEDA_BINARY " --data " + books);
  ASSERT_TRUE(t.waitFor("Please enter your Password")) << t.screen();
  t.send("OPR", true);
  t.send("Enter");
  EXPECT_TRUE(t.waitFor("Error Code 5 in Line Number 0 has occured ... Please Rebuild the Books"))
      << t.screen();
  ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
  t.send("F10");
  EXPECT_EQ(t.waitForExit(), 0) << t.screen();
}

TEST(Terminal, WrongPasswordsEndTheProgram) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  std::string books = newBooks(dir);
  test::Tmux t(KEDA_BINARY " --data " + books);
  for (const char* p : {"AAA", "BBB", "CCC"}) {
    ASSERT_TRUE(t.waitFor("Please enter your Password")) << t.screen();
    t.send(p, true);
    t.send("Enter");
    t.waitFor("Incorrect Password", 3);
  }
  EXPECT_EQ(t.waitForExit(60), 1) << t.screen();
}

// A user's session on the demo company: open the Sales Book, move, look at a
// card, insert a customer with its fields, find it again, and leave. The Books
// are consistent afterwards.
TEST(Terminal, SessionOnTheDemoCompany) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  std::string books = dir.str() + "demo";
  ASSERT_EQ(std::system((KEDA_BINARY " demo " + books + " >/dev/null").c_str()), 0);
  {
    test::Tmux t(KEDA_BINARY " --data " + books + " --today 15062026");
    ASSERT_TRUE(t.waitFor("Please enter your Password")) << t.screen();
    t.send("OPR", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
    t.send("F4");  // the Sales Book
    ASSERT_TRUE(t.waitFor("SALES BOOK Page1")) << t.screen();
    t.send("Down");
    t.send("Down");
    t.send("F8");  // the card of the third customer
    ASSERT_TRUE(t.waitFor("Customer.....")) << t.screen();
    EXPECT_TRUE(t.waitFor("Total Due")) << t.screen();
    t.send("F8");  // Clear
    ASSERT_TRUE(t.waitFor("8View")) << t.screen();
    t.send("Right");  // an empty line in the right column
    t.send("S-F3");   // Insert
    ASSERT_TRUE(t.waitFor("Customer Number.....")) << t.screen();
    t.send("ZED001", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Title to Show on Page")) << t.screen();
    t.send("ZEDCO LTD", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Address Line 1")) << t.screen();
    t.send("1 ZED ROAD", true);
    // Accept what the other eleven fields of a new customer propose.
    for (int i = 0; i < 12; ++i) t.send("Enter");
    ASSERT_TRUE(t.waitFor("ZEDCO LTD                   \u2502")) << t.screen();
    ASSERT_TRUE(t.waitFor("8View")) << t.screen();
    t.send("Home");
    t.send("F7");  // Search
    ASSERT_TRUE(t.waitFor("Text to search for")) << t.screen();
    t.send("zedco", true);
    t.send("Enter");
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Customer.....ZED001")) << t.screen();
    EXPECT_TRUE(t.waitFor("1 ZED ROAD")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("8View")) << t.screen();
    t.send("F10");  // close the Book
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
    t.send("F10");  // leave the system
    EXPECT_EQ(t.waitForExit(), 0) << t.screen();
  }
  FILE* check = popen((KEDA_BINARY " check " + books + " 2>&1").c_str(), "r");
  char line[256] = {};
  std::string out;
  while (fgets(line, sizeof line, check)) out += line;
  EXPECT_EQ(pclose(check), 0) << out;
  EXPECT_NE(out.find("113 accounts"), std::string::npos) << out;
}

}  // namespace
}  // namespace keda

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
  EXPECT_EQ(t.waitForExit(15), 1) << t.screen();
}

}  // namespace
}  // namespace keda

// The data dump in a real terminal: the Supervisor opens the demo company's
// Sales Book, chooses the dump from the reports page for the whole Book,
// includes the customer's number, title and this month's transactions, and
// dumps them to DUMP.TXT. The file holds a row per transaction and the Books
// are left exactly as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/base/context.h"
#include "tests/support/crash.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

TEST(DumpTerminal, TheSupervisorDumpsTheDemoSalesBook) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  const test::BooksSnapshot before = test::snapshotBooks(books);
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t, "SUP")) << t.screen();
    ASSERT_TRUE(test::openBook(t, kSales)) << t.screen();  // the Sales Book
    t.send("End");                                         // its reports page
    ASSERT_TRUE(t.waitFor("DUMP ACCOUNT DATA TO DISK")) << t.screen();
    t.send("Right");
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Select the Whole Book or a Portion")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Use the Up or Down Arrow Keys")) << t.screen();
    ASSERT_TRUE(t.waitFor("Customer Number.....")) << t.screen();
    t.send("F8");
    t.send("Down");
    t.send("F8");
    t.send("Down");
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Earliest Transaction Date")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Latest Transaction Date")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor(" 3 Transactions")) << t.screen();
    t.send("F10");
    ASSERT_TRUE(t.waitFor("Enter the File Name")) << t.screen();
    EXPECT_NE(t.screen().find("Lotus 1-2-3. Any other file extension"), std::string::npos);
    t.send("Enter");  // DUMP.TXT
    ASSERT_TRUE(t.waitFor("Select the Program you require", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("DUMP ACCOUNT DATA TO DISK")) << t.screen();
  }
  std::ifstream in(std::filesystem::path(books) / "DUMP.TXT", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string file = s.str();
  size_t rows = 0;
  for (size_t at = 0; (at = file.find("\r\n", at)) != std::string::npos; at += 2) ++rows;
  EXPECT_GE(rows, 5u) << file;
  EXPECT_NE(file.find("\",\"INVOICE\",\""), std::string::npos) << file;
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(books) / "~DUMP.TXT"));

  const test::BooksSnapshot after = test::snapshotBooks(books);
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
}

}  // namespace
}  // namespace keda

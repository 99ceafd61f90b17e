// The price-list import in a real terminal: on the demo company the
// Supervisor imports a small price file from the Inventory Book's reports
// page; afterwards the new section holds the new products and the Books are
// consistent with two accounts more.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "frame/base/context.h"
#include "tests/support/demo_session.h"
#include "tests/support/tmux.h"

namespace keda {
namespace {

long accounts(const test::CheckResult& r) {
  std::smatch m;
  return std::regex_search(r.output, m, std::regex("consistent: (\\d+) accounts")) ? std::stol(m[1])
                                                                                   : -1;
}

TEST(PriceImportTerminal, TheSupervisorImportsAPriceFileIntoTheDemoCompany) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  std::ofstream(books + "/PRICES.TXT") << "ZX100,ROUND WIRE NAILS 40MM,2.5,3,2.75,1.2,3,BOX\n"
                                          "ZX101,\"HINGE, BRASS 75MM\",4,4.5,4.25,2,3,PAIR\n";
  const test::CheckResult before = test::checkBooksWhenFree(books);
  ASSERT_EQ(before.status, 0) << before.output;
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t, "SUP")) << t.screen();
    ASSERT_TRUE(test::openBook(t, kInventory)) << t.screen();  // the Inventory Book
    t.send("End");                                             // its reports page, then entry 18
    ASSERT_TRUE(t.waitFor("IMPORT PRICE LIST FROM DISK")) << t.screen();
    t.send("Right");
    t.send("Down");
    t.send("F8");
    ASSERT_TRUE(t.waitFor("SECTION NAME FOR NEW ITEMS")) << t.screen();
    EXPECT_TRUE(t.waitFor("UPDATE PRODUCTS FROM PRICE FILE ON DISK")) << t.screen();
    t.send("NEW STOCK", true);
    t.send("Enter");  // imported, then back to the reports page
    ASSERT_TRUE(t.waitFor("Select the Program you require", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("NEW STOCK")) << t.screen();  // the new section's tab
    // The user closes the terminal: the import is on the disk.
  }
  const test::CheckResult after = test::checkBooksWhenFree(books);
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_EQ(accounts(after), accounts(before) + 2) << before.output << after.output;
}

}  // namespace
}  // namespace keda

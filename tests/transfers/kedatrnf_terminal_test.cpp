// Stock transfers in a real terminal: on the demo company a user takes goods
// into stock for a product of the Inventory Book, and the Books are
// consistent afterwards with one transaction more.
#include <gtest/gtest.h>

#include <string>

#include "frame/base/context.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

TEST(TransferTerminal, GoodsIntoStockOnTheDemoCompany) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  const test::CheckResult before = test::checkBooksWhenFree(books);
  ASSERT_EQ(before.status, 0) << before.output;
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    ASSERT_TRUE(test::openBook(t, kInventory))
        << t.screen();  // the Inventory Book, the cursor on its first product
    ASSERT_TRUE(t.waitFor("5Inward")) << t.screen();
    t.send("F5");  // goods in
    ASSERT_TRUE(t.waitFor("Reference Number")) << t.screen();
    EXPECT_TRUE(t.waitFor("GOODS INTO STOCK")) << t.screen();
    EXPECT_TRUE(t.waitFor("CLAW HAMMER 16OZ")) << t.screen();
    t.send("GRN42", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Transaction Date")) << t.screen();
    t.send("Enter");  // today
    ASSERT_TRUE(t.waitFor("Quantity Transferred")) << t.screen();
    t.send("12", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Unit Cost")) << t.screen();
    EXPECT_TRUE(t.waitFor("12.00")) << t.screen();
    t.send("4.25", true);
    t.send("Enter");  // stored, then back to the Book
    ASSERT_TRUE(t.waitFor("8View", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("INVENTORY BOOK Page1")) << t.screen();
    // The user closes the terminal: the transfer is on the disk.
  }
  const test::CheckResult after = test::checkBooksWhenFree(books);
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_EQ(after.transactions(), before.transactions() + 1) << before.output << after.output;
}

}  // namespace
}  // namespace keda

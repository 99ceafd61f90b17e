// Invoice entry in a real terminal: on the demo company a user makes a sales
// invoice for a customer - a product priced from the customer's price scale,
// spooled to the disk - and a purchase invoice entered by hand from a
// supplier's paper, and the Books are consistent afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/base/context.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

TEST(InvoiceTerminal, ASalesInvoiceOnTheDemoCompany) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    ASSERT_TRUE(test::openBook(t, kSales))
        << t.screen();  // the Sales Book, the cursor on its first customer
    ASSERT_TRUE(t.waitFor("ABBEY BUILDERS LTD")) << t.screen();
    t.send("F1");  // an invoice
    ASSERT_TRUE(t.waitFor("Select Invoice Print, Spool to Disk or Manual Entry")) << t.screen();
    EXPECT_TRUE(t.waitFor("14 ABBEY ROAD")) << t.screen();
    t.send("F7");  // priced and spooled to the disk
    ASSERT_TRUE(t.waitFor("Customer's Order Number")) << t.screen();
    t.send("PO77", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Delivery Instructions Line 1")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Delivery Instructions Line 2")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Move Up or Down to the required line")) << t.screen();
    EXPECT_TRUE(t.waitFor("Order No.PO77")) << t.screen();
    t.send("F8");  // a product for the first line
    ASSERT_TRUE(t.waitFor("INVENTORY BOOK Page1")) << t.screen();
    ASSERT_TRUE(t.waitFor("CLAW HAMMER 16OZ")) << t.screen();
    t.send("F8");  // Proceed on the cursor line
    ASSERT_TRUE(t.waitFor("Required Sales Category")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Quantity Supplied")) << t.screen();
    t.send("2", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Select Method of Pricing")) << t.screen();
    t.send("F8");  // the normal price
    ASSERT_TRUE(t.waitFor("VAT Amount")) << t.screen();
    t.send("Enter");  // the tax as reckoned
    ASSERT_TRUE(t.waitFor("Move Up or Down to the required line")) << t.screen();
    // The line on the form: 2 at the customer's price, its tax and total.
    ASSERT_TRUE(t.waitFor("CLAW HAMMER 16OZ              \u2502    2.00\u2502")) << t.screen();
    t.send("F10");  // Process: stored and spooled, then back to the Book
    ASSERT_TRUE(t.waitFor("SALES BOOK Page1", 60)) << t.screen();
    ASSERT_TRUE(t.waitFor("8View")) << t.screen();
    t.send("F8");  // the customer's card
    ASSERT_TRUE(t.waitFor("Customer.....ABB001")) << t.screen();
    EXPECT_TRUE(t.waitFor("Total Due")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("8View")) << t.screen();
    // The user closes the terminal: what was processed is on the disk.
  }
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
  // The invoice went to the spool file.
  std::stringstream spool;
  spool << std::ifstream(books + "/SPOOL.TXT").rdbuf();
  EXPECT_NE(spool.str().find("PO77"), std::string::npos) << spool.str();
}

// A supplier's invoice typed in from the paper: ten of a product for 45.00
// before VAT, the VAT as reckoned.
TEST(InvoiceTerminal, APurchaseInvoiceOnTheDemoCompany) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  const test::CheckResult before = test::checkBooksWhenFree(books);
  ASSERT_EQ(before.status, 0) << before.output;
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    t.send("F3");  // the Purchases Book, the cursor on its first supplier
    ASSERT_TRUE(t.waitFor("ACME FIXINGS LTD")) << t.screen();
    t.send("F1");  // an invoice
    ASSERT_TRUE(t.waitFor("Are the Invoice lines inclusive of VAT ?")) << t.screen();
    t.send("F10");  // No
    ASSERT_TRUE(t.waitFor("Invoice Number")) << t.screen();
    t.send("P5001", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Transaction Date")) << t.screen();
    t.send("Enter");  // today
    ASSERT_TRUE(t.waitFor("Move Up or Down to the required line")) << t.screen();
    EXPECT_TRUE(t.waitFor("No.P5001")) << t.screen();
    t.send("F8");  // a product for the first line
    ASSERT_TRUE(t.waitFor("INVENTORY BOOK Page1")) << t.screen();
    t.send("F8");  // Proceed on the cursor line
    ASSERT_TRUE(t.waitFor("Quantity Supplied")) << t.screen();
    t.send("10", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Value ( Excluding VAT )")) << t.screen();
    t.send("45", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("VAT Amount 9.00")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Move Up or Down to the required line")) << t.screen();
    ASSERT_TRUE(t.waitFor("54.00")) << t.screen();  // the form's total
    t.send("F10");                                  // Process: stored, then back to the Book
    ASSERT_TRUE(t.waitFor("PURCHASES BOOK Page1", 60)) << t.screen();
  }
  // Two transactions more: the goods in and the supplier's open item.
  const test::CheckResult after = test::checkBooksWhenFree(books);
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_EQ(after.transactions(), before.transactions() + 2) << before.output << after.output;
}

}  // namespace
}  // namespace keda

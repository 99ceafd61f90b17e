// The cash journal in a real terminal: on the demo company a user takes a
// receipt from the first customer of the Sales Book and offsets it against
// the first two outstanding invoices. Afterwards the Books are consistent
// with one transaction more, and the next receipt lists the two invoices no
// more.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

// The outstanding items on the screen: reference and amount, in list order.
std::vector<std::pair<std::string, double>> itemsShown(const std::string& screen) {
  std::vector<std::pair<std::string, double>> items;
  const std::regex line(R"(\d\d-[A-Z][a-z][a-z] (Inv\.|C/n\.)(\S+)\s+(-?\d+\.\d\d))");
  for (std::sregex_iterator i(screen.begin(), screen.end(), line), end; i != end; ++i)
    items.emplace_back((*i)[2].str(), std::stod((*i)[3].str()));
  return items;
}

TEST(CashJournalTerminal, AReceiptOffsetAgainstTwoInvoicesOfADemoCustomer) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  const test::CheckResult before = test::checkBooksWhenFree(books);
  ASSERT_EQ(before.status, 0) << before.output;
  std::vector<std::pair<std::string, double>> items;
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    ASSERT_TRUE(test::openBook(t, kSales))
        << t.screen();  // the Sales Book, the cursor on its first customer
    ASSERT_TRUE(t.waitFor("5Receipt")) << t.screen();
    t.send("F5");
    ASSERT_TRUE(t.waitFor("Receipt No")) << t.screen();
    ASSERT_TRUE(t.waitFor("Outstanding Items")) << t.screen();
    items = itemsShown(t.screen());
    ASSERT_GE(items.size(), 2u) << t.screen();
    t.send("R900", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Transaction Date")) << t.screen();
    t.send("Enter");  // today
    ASSERT_TRUE(t.waitFor("Total before Deductions")) << t.screen();
    const double total = items[0].second + items[1].second;
    t.send(trimBoth(formatNumber(total, 12, 2)), true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Press Offset")) << t.screen();
    t.send("F8");  // the first invoice, its whole amount proposed
    ASSERT_TRUE(t.waitFor("Amount Credited this Invoice")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Press Offset")) << t.screen();
    t.send("F8");  // the cursor has moved on to the second
    ASSERT_TRUE(t.waitFor("Amount Credited this Invoice")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Press Offset")) << t.screen();
    EXPECT_TRUE(t.waitFor("0.00")) << t.screen();
    t.send("F10");  // Process
    ASSERT_TRUE(t.waitFor("Discount Amount")) << t.screen();
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("SALES BOOK Page1", 60)) << t.screen();
    // The next receipt from the same customer lists the rest only.
    t.send("F5");
    ASSERT_TRUE(t.waitFor("Outstanding Items")) << t.screen();
    ASSERT_TRUE(t.waitFor("Receipt No")) << t.screen();
    const auto left = itemsShown(t.screen());
    EXPECT_EQ(left.size(), items.size() - 2) << t.screen();
    for (const auto& item : left) {
      EXPECT_NE(item.first, items[0].first);
      EXPECT_NE(item.first, items[1].first);
    }
    t.send("Escape");  // Restart at the reference: nothing more is stored
    ASSERT_TRUE(t.waitFor("SALES BOOK Page1", 60)) << t.screen();
  }
  const test::CheckResult after = test::checkBooksWhenFree(books);
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_EQ(after.transactions(), before.transactions() + 1) << before.output << after.output;
}

}  // namespace
}  // namespace keda

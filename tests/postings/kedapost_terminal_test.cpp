// The automatic postings in a real terminal: on the demo company a user makes
// a sales invoice and leaves the system; the postings run first, their screen
// shows what went to the Ledger, a key goes on, keda ends, and the Books are
// consistent with nothing left pending.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/library/recordio.h"
#include "frame/library/store.h"
#include "frame/records/post.h"
#include "frame/records/system.h"
#include "tests/support/demo_session.h"

namespace keda {
namespace {

TEST(PostingsTerminal, LeavingTheSystemAfterAnInvoicePostsTheTotals) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  ASSERT_FALSE(books.empty());
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    t.send("F4");  // the Sales Book, the cursor on its first customer
    ASSERT_TRUE(t.waitFor("ABBEY BUILDERS LTD")) << t.screen();
    t.send("F1");  // an invoice, priced and spooled to the disk
    ASSERT_TRUE(t.waitFor("Select Invoice Print, Spool to Disk or Manual Entry")) << t.screen();
    ASSERT_TRUE(test::spoolTwoOfTheFirstProduct(t)) << t.screen();
    t.send("F10");  // Process: stored and spooled, back to the Book
    ASSERT_TRUE(t.waitFor("8View", 60)) << t.screen();
    t.send("F10");  // Finish: the title screen
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
    t.send("F10");  // leave the system: the postings run first
    ASSERT_TRUE(t.waitFor("Press any Key when ready to Proceed", 60)) << t.screen();
    const std::string screen = t.screen();
    EXPECT_NE(screen.find("Automatic Postings            This Month  Next Month"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("TRADE DEBTORS CONTROL"), std::string::npos) << screen;
    EXPECT_NE(screen.find("VAT CONTROL"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("MISSING POSTING"), std::string::npos) << screen;
    t.send("Enter");
    EXPECT_EQ(t.waitForExit(), 0) << t.screen();
  }
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("Books are consistent"), std::string::npos) << check.output;

  // Nothing waits: the POST records are empty and the pending mark is off.
  std::unique_ptr<Store> store = Store::open(books + "/", Store::Mode::ReadOnly);
  for (int r = 1; r <= 10; ++r) {
    ReadResult rec = store->read("POST", r);
    ASSERT_EQ(rec.status, StoreStatus::Okay);
    for (int k = 0; k < post::kKinds; ++k) EXPECT_EQ(amountAt(rec.data, post::kindAmount(k)), 0);
  }
  EXPECT_FALSE(flagAt(store->read("SYSTEM", 0).data, sys::postingsPending));
}

}  // namespace
}  // namespace keda

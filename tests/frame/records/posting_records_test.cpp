// The SYSTEM record's update-in-progress mark and record counters, and the
// posting totals written to the POST records.
#include "frame/records/post.h"

#include "frame/records/analysis.h"
#include "frame/records/postings.h"
#include "frame/records/updates.h"
#include "tests/frame/records/records_fixture.h"

namespace keda {
namespace {

class PostingRecordsTest : public test::RecordsTest {};

TEST_F(PostingRecordsTest, UpdateMarkIsWrittenBeforeAndClearedAfter) {
  ASSERT_TRUE(beginUpdate(lib));
  std::string onDisk = read("SYSTEM", 0);
  EXPECT_TRUE(flagAt(onDisk, sys::updateInProgress));
  EXPECT_EQ(smallAt(onDisk, sys::transactionLogDue), 1);
  EXPECT_TRUE(updateInterrupted(ctx));

  endUpdate(ctx);
  EXPECT_FALSE(updateInterrupted(ctx));
  ASSERT_TRUE(writeSystemRecord(lib));  // the program's last write of SYSTEM
  onDisk = read("SYSTEM", 0);
  EXPECT_FALSE(flagAt(onDisk, sys::updateInProgress));
  EXPECT_EQ(smallAt(onDisk, sys::transactionLogDue), 1);  // until the log is printed

  fault("SYSTEM", 'W', 0);
  EXPECT_FALSE(beginUpdate(lib));
}

TEST_F(PostingRecordsTest, CountersChangeByTheNetNumberOfRecords) {
  setUInt2(ctx.systemRecord, sys::accountsInUse, 300);
  ASSERT_TRUE(changeCounter(lib, sys::accountsInUse, 2));
  EXPECT_EQ(uint2At(read("SYSTEM", 0), sys::accountsInUse), 302);
  ASSERT_TRUE(changeCounter(lib, sys::accountsInUse, -1));
  EXPECT_EQ(uint2At(read("SYSTEM", 0), sys::accountsInUse), 301);
  // Above the signed range of two characters, and never below none.
  addToCounter(ctx, sys::transactionsInUse, 30000);
  EXPECT_EQ(uint2At(ctx.systemRecord, sys::transactionsInUse), 30000);
  addToCounter(ctx, sys::transactionsInUse, -30005);
  EXPECT_EQ(uint2At(ctx.systemRecord, sys::transactionsInUse), 0);
}

TEST_F(PostingRecordsTest, ColumnTotalsGoToTheirTwoPostRecords) {
  const int sales = kSales - 1;
  addPosting(ctx, 0, 0, sales, 100.25);  // debtors this period
  addPosting(ctx, 1, 0, sales, -12.5);   // tax
  addPosting(ctx, 2, 1, sales, 3.1);     // discount, next period
  addPosting(ctx, 3, 1, sales, -0.01);
  addPosting(ctx, 0, 0, kLedger - 1, 9);  // another column: not written
  EXPECT_EQ(ctx.postingTotals[26], 3.1);  // entry 20 + 5 + 1

  ASSERT_TRUE(writePostingTotals(lib, sales));
  EXPECT_TRUE(postingsPending(ctx));
  std::string thisPeriod = read("POST", 2);
  std::string nextPeriod = read("POST", 7);
  ASSERT_EQ(thisPeriod.size(), 20u);
  EXPECT_NEAR(amountAt(thisPeriod, post::kindAmount(0)), 100.25, 1e-9);
  EXPECT_NEAR(amountAt(thisPeriod, post::kindAmount(1)), -12.5, 1e-9);
  EXPECT_NEAR(amountAt(thisPeriod, post::kindAmount(2)), 0, 1e-9);
  EXPECT_NEAR(amountAt(nextPeriod, post::kindAmount(2)), 3.1, 1e-9);
  EXPECT_NEAR(amountAt(nextPeriod, post::kindAmount(3)), -0.01, 1e-9);
  EXPECT_EQ(status("POST", 3), StoreStatus::Empty);  // the Ledger column was not written

  ASSERT_TRUE(clearPostRecords(lib, sales));
  for (int k = 0; k < post::kKinds; ++k) {
    EXPECT_EQ(textAt(read("POST", 2), post::kindAmount(k)), encodeAmount(0));
    EXPECT_EQ(textAt(read("POST", 7), post::kindAmount(k)), encodeAmount(0));
  }

  fault("POST", 'W', 7);
  EXPECT_FALSE(writePostingTotals(lib, sales));
}

// The section labels sit where the page browser and the price import look for
// them: Inventory sections 1..17 are elements 131..147.
TEST(AnalysisLayout, SectionLabelsFollowTheTables) {
  EXPECT_EQ(analysis::sectionLabelElement(kInventory, 1), 131);
  EXPECT_EQ(analysis::sectionLabelElement(kInventory, 17), 147);
  EXPECT_EQ(analysis::sectionLabelRecord(kPurchases, 1),
            analysis::recordOfElement(analysis::sectionLabelElement(kPurchases, 1)));
  EXPECT_EQ(analysis::recordOfElement(analysis::salesCategoryElement(64)), 80);
  EXPECT_EQ(analysis::recordOfElement(analysis::taxCodeElement(16)), 16);
  EXPECT_EQ(analysis::staffElement(32), 179);
}

}  // namespace
}  // namespace keda

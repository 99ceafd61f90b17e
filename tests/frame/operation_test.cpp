// The whole operation: one commit for what a user action writes; every other
// way out puts the store and the records in memory back as they were.
#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

struct OperationTest : ::testing::Test {
  test::TempDir dir;
  test::Headless h{dir.str()};
  ChainContext& ctx = h.ctx;

  void SetUp() override {
    h.openStore(true);
    ASSERT_EQ(writeRecord(h.lib, "ACCOUNT", 1, 3, "before"), StoreStatus::Okay);
    ASSERT_EQ(h.lib.store->commit(), StoreStatus::Okay);
    ctx.systemRecord = "system before";
    ctx.pageLineCount = 7;
  }

  // What an operation does: a changed record, a new one, the context with them.
  void change() {
    ASSERT_EQ(writeRecord(h.lib, "ACCOUNT", 1, 3, "after"), StoreStatus::Okay);
    ASSERT_EQ(writeRecord(h.lib, "ACCOUNT", 2, 3, "new"), StoreStatus::Okay);
    ctx.systemRecord = "system after";
    ctx.pageLineCount = 8;
    ctx.lastPrompt = "a prompt drawn meanwhile";
  }

  void expectBefore(const char* why) {
    EXPECT_EQ(readRecord(h.lib, "ACCOUNT", 1).record(), "before") << why;
    EXPECT_EQ(readRecord(h.lib, "ACCOUNT", 2).status(), StoreStatus::BeyondEnd) << why;
    EXPECT_EQ(ctx.systemRecord, "system before") << why;
    EXPECT_EQ(ctx.pageLineCount, 7) << why;
    // What describes the screen is not put back: the prompt is still drawn.
    EXPECT_EQ(ctx.lastPrompt, "a prompt drawn meanwhile") << why;
    EXPECT_FALSE(h.lib.operationOpen) << why;
  }
};

TEST_F(OperationTest, ACommittedOperationIsStoredWhole) {
  {
    Operation op(h.lib);
    change();
    ASSERT_TRUE(op.commit());
  }
  h.lib.store.reset();  // as after a power cut: only what is on disk counts
  h.openStore(false);
  EXPECT_EQ(readRecord(h.lib, "ACCOUNT", 1).record(), "after");
  EXPECT_EQ(readRecord(h.lib, "ACCOUNT", 2).record(), "new");
  EXPECT_EQ(ctx.systemRecord, "system after");
  EXPECT_EQ(ctx.libraryStatus, "");
}

TEST_F(OperationTest, EveryOtherWayOutLeavesStoreAndContextAsBefore) {
  {
    Operation op(h.lib);
    change();
  }  // an early return
  expectBefore("leaving the scope");

  EXPECT_THROW(
      {
        Operation op(h.lib);
        change();
        throw std::runtime_error("a fault half-way");
      },
      std::runtime_error);
  expectBefore("an exception");

  {
    Operation op(h.lib);
    change();
    op.rollback();
    expectBefore("rollback");
    EXPECT_FALSE(op.commit());  // the operation is over
  }

  {
    Operation op(h.lib);
    change();
    h.lib.store->injectFault({"", 'C', -1});
    EXPECT_FALSE(op.commit());
    h.lib.store->clearFaults();
    EXPECT_EQ(ctx.libraryStatus, "ERROR");
  }
  expectBefore("a failed commit");
}

TEST_F(OperationTest, OperationsDoNotNestAndWaitForNoKey) {
  Operation op(h.lib);
  EXPECT_THROW(Operation inner(h.lib), std::logic_error);
  EXPECT_TRUE(h.lib.operationOpen);  // the outer one goes on
#ifndef NDEBUG
  h.setKeys("Enter");
  EXPECT_DEATH(readKey(h.lib, -1), "operation is open");
#endif
  op.rollback();
}

}  // namespace
}  // namespace keda

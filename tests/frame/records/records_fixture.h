// A small set of Books for the record procedures: a new store in a temporary
// directory, a SYSTEM record with the capacities a test asks for, five blank
// Book records, and helpers to put records into the store directly.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "tests/support/harness.h"

namespace keda::test {

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.openStore(true);
    ctx.systemRecord = std::string(sys::kRecordLength, '\x1b');
    setCapacities(1000, 1000);
    for (int b = 1; b <= 5; ++b) ctx.bookRecords[b] = std::string(book::kRecordLength, ' ');
    ctx.pageLineLength = 44;
    ctx.pageLineCount = 0;
  }

  void setCapacities(double accounts, double transactions) {
    setUInt2(ctx.systemRecord, sys::accountCapacity, accounts);
    setUInt2(ctx.systemRecord, sys::transactionCapacity, transactions);
  }

  std::string read(std::string_view section, long recno) {
    return readRecord(lib, section, recno, 1, 0).record();
  }
  StoreStatus status(std::string_view section, long recno) {
    return readRecord(lib, section, recno, 1, 0).status();
  }
  void put(std::string_view section, long recno, const std::string& data) {
    ASSERT_EQ(writeRecord(lib, section, recno, 1, data), StoreStatus::Okay);
  }
  void fault(const std::string& section, char op, long recno) {
    lib.store->injectFault({section, op, recno});
  }
  std::string message() const { return trimRight(h.row(1)); }

  TempDir dir;
  Headless h{dir.str()};
  ChainContext& ctx = h.ctx;
  Library& lib = h.lib;
};

}  // namespace keda::test

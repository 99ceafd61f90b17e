// The record routines that programs call, over a real store: status words in the
// chain context, the LEDGER and TRANS rules for empty data, closing sections, the
// page-line file and its sorted search, and the sizes of the store files.
#include "frame/library/recordio.h"
#include "frame/base/fault.h"
#include "frame/records/book.h"
#include "frame/records/system.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace keda {
namespace {

using test::Headless;
using test::TempDir;

class RecordIoTest : public ::testing::Test {
 protected:
  void SetUp() override { h.openStore(true); }
  Store& store() { return *h.lib.store; }

  TempDir dir;
  Headless h{dir.str()};
  ChainContext& ctx = h.ctx;
};

TEST_F(RecordIoTest, ReadAndWriteLeaveTheirStatusInTheContext) {
  EXPECT_EQ(writeRecord(h.lib, "ACCOUNT", 3, 3, "abc"), StoreStatus::Okay);
  EXPECT_EQ(ctx.resultText, "OKAY");
  EXPECT_EQ(ctx.libraryStatus, "");

  struct Case {
    long recno;
    const char* answer;
  } const cases[] = {{3, "abc"}, {2, "EMPTY"}, {4, "BEYOND END"}};
  for (const Case& c : cases) {
    ctx.libraryStatus = "stale";
    const RecordRead r = readRecord(h.lib, "ACCOUNT", c.recno, 1, 0);
    EXPECT_EQ(r.ok() ? r.record() : std::string(r.word()), c.answer);
    EXPECT_EQ(ctx.resultText, c.answer);
    EXPECT_EQ(ctx.libraryStatus, "") << c.recno;
  }

  store().injectFault({"ACCOUNT", 'R', 3});
  store().injectFault({"ACCOUNT", 'W', 9});
  EXPECT_TRUE(readRecord(h.lib, "ACCOUNT", 3, 1, 0).failed());
  EXPECT_EQ(ctx.resultText, "ERROR");
  EXPECT_EQ(ctx.libraryStatus, "ERROR");
  EXPECT_EQ(writeRecord(h.lib, "ACCOUNT", 9, 1, "x"), StoreStatus::Error);
  EXPECT_EQ(ctx.resultText, "ERROR");
  EXPECT_EQ(ctx.libraryStatus, "ERROR");
  EXPECT_EQ(writeRecord(h.lib, "ACCOUNT", 8, 1, "y"), StoreStatus::Okay);
  EXPECT_EQ(ctx.libraryStatus, "");
}

// A read that did not give the record has no record to decode: a failed read
// of an account cannot be taken for its fields (blanks padded onto "ERROR").
TEST_F(RecordIoTest, OnlyAnOkayReadGivesTheRecord) {
  ASSERT_EQ(writeRecord(h.lib, "ACCOUNT", 3, 3, std::string(126, 'A')), StoreStatus::Okay);
  store().injectFault({"ACCOUNT", 'R', 3, 1});
  struct Case {
    long recno;
    StoreStatus status;
    bool missing, failed;
    const char* word;
  } const cases[] = {{3, StoreStatus::Error, false, true, "ERROR"},
                     {3, StoreStatus::Okay, false, false, "OKAY"},
                     {2, StoreStatus::Empty, true, false, "EMPTY"},
                     {4, StoreStatus::BeyondEnd, true, false, "BEYOND END"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const RecordRead r = readRecord(h.lib, "ACCOUNT", c.recno);
    EXPECT_EQ(r.status(), c.status);
    EXPECT_EQ(r.ok(), c.status == StoreStatus::Okay);
    EXPECT_EQ(static_cast<bool>(r), r.ok());
    EXPECT_EQ(r.missing(), c.missing);
    EXPECT_EQ(r.failed(), c.failed);
    EXPECT_STREQ(r.word(), c.word);
    if (r.ok()) {
      EXPECT_EQ(r.record(), std::string(126, 'A'));
      continue;
    }
    try {
      (void)r.record();
      ADD_FAILURE() << "record() gave a record for " << c.word;
    } catch (const ProgramFault& f) {
      EXPECT_EQ(f.code, kIllegalFunctionCall);
    }
    EXPECT_EQ(ctx.resultText, c.word);
  }
}

TEST_F(RecordIoTest, LedgerWithEmptyDataStoresTheFiveBookRecords) {
  for (int b = 1; b <= 5; ++b) ctx.bookRecords[b] = std::string(64, static_cast<char>('0' + b));
  EXPECT_EQ(writeRecord(h.lib, "LEDGER", 0, 2, ""), StoreStatus::Okay);
  for (int b = 1; b <= 5; ++b)
    EXPECT_EQ(readRecord(h.lib, "LEDGER", b).record(), ctx.bookRecords[b]);
  EXPECT_EQ(readRecord(h.lib, "LEDGER", 0).status(), StoreStatus::Empty);
  EXPECT_EQ(readRecord(h.lib, "LEDGER", 6).status(), StoreStatus::BeyondEnd);

  // A failure on any Book record makes the whole write answer ERROR.
  store().injectFault({"LEDGER", 'W', 4});
  EXPECT_EQ(writeRecord(h.lib, "LEDGER", 0, 3, ""), StoreStatus::Error);
  EXPECT_EQ(ctx.libraryStatus, "ERROR");
}

TEST_F(RecordIoTest, TransWithEmptyDataFreesTheRecordOtherSectionsStoreIt) {
  ASSERT_EQ(writeRecord(h.lib, "TRANS", 4, 1, std::string(38, 'T')), StoreStatus::Okay);
  ASSERT_EQ(writeRecord(h.lib, "TRANS", 2, 1, std::string(38, 'U')), StoreStatus::Okay);
  EXPECT_EQ(writeRecord(h.lib, "TRANS", 4, 1, ""), StoreStatus::Okay);
  EXPECT_EQ(readRecord(h.lib, "TRANS", 4).status(), StoreStatus::Empty);
  EXPECT_EQ(recordCount(h.lib, 7), 4);  // freeing does not shorten the file
  EXPECT_EQ(store().rowCount("TRANS"), 1);

  EXPECT_EQ(writeRecord(h.lib, "ACCOUNT", 1, 3, ""), StoreStatus::Okay);
  EXPECT_EQ(readRecord(h.lib, "ACCOUNT", 1).record(), "");
  EXPECT_EQ(ctx.libraryStatus, "");
}

TEST_F(RecordIoTest, ClosingSectionsCommitsAndReportsFailure) {
  ASSERT_EQ(writeRecord(h.lib, "SYSTEM", 0, 2, "system"), StoreStatus::Okay);
  EXPECT_EQ(closeAllSections(h.lib), StoreStatus::Okay);
  EXPECT_EQ(ctx.libraryStatus, "");
  ASSERT_EQ(writeRecord(h.lib, "TRANS", 1, 1, "closed with SYSTEM"), StoreStatus::Okay);

  store().injectFault({"TRANS", 'C', -1});
  EXPECT_EQ(closeSection(h.lib, "SYSTEM"),
            StoreStatus::Okay);  // the fault is on closing TRANS only
  EXPECT_EQ(ctx.libraryStatus, "");
  ASSERT_EQ(writeRecord(h.lib, "TRANS", 2, 1, "lost"), StoreStatus::Okay);
  EXPECT_EQ(closeSection(h.lib, "TRANS"), StoreStatus::Error);
  EXPECT_EQ(ctx.libraryStatus, "ERROR");
  // Closing them all reports a failure of any of them (the writes are
  // committed with the first section closed, SYSTEM).
  store().injectFault({"SYSTEM", 'C', -1});
  ASSERT_EQ(writeRecord(h.lib, "TRANS", 2, 1, "lost too"), StoreStatus::Okay);
  EXPECT_EQ(closeAllSections(h.lib), StoreStatus::Error);
  EXPECT_EQ(ctx.libraryStatus, "ERROR");

  h.lib.store.reset();
  h.openStore(false);
  EXPECT_EQ(readRecord(h.lib, "SYSTEM", 0).record(), "system");
  EXPECT_EQ(readRecord(h.lib, "TRANS", 1).record(), "closed with SYSTEM");
  EXPECT_EQ(readRecord(h.lib, "TRANS", 2).status(), StoreStatus::BeyondEnd);
}

TEST_F(RecordIoTest, PageLineRoutinesAnswerStatuses) {
  EXPECT_EQ(writePageLine(h.lib, 3, "line three"), StoreStatus::Okay);
  std::string buffer;
  EXPECT_EQ(readPageLine(h.lib, 3, buffer), StoreStatus::Okay);
  EXPECT_EQ(buffer, "line three");
  EXPECT_EQ(store().read(kPageSection, 3).data, "line three");

  buffer = "kept";
  EXPECT_EQ(readPageLine(h.lib, 2, buffer), StoreStatus::Empty);
  EXPECT_EQ(readPageLine(h.lib, 4, buffer), StoreStatus::BeyondEnd);
  EXPECT_EQ(buffer, "kept");

  store().injectFault({std::string(kPageSection), 'W', -1});
  EXPECT_EQ(writePageLine(h.lib, 1, "x"), StoreStatus::Error);
  EXPECT_EQ(ctx.libraryStatus, "ERROR");
}

// A page-line record: the four key characters, then account number and title.
std::string pageLine(std::string key, const std::string& rest = "") {
  key.resize(4, '\x1B');
  return key + (rest + std::string(40, ' ')).substr(0, 40);
}

TEST_F(RecordIoTest, PageLinePositionFindsWhereAKeyStandsOrBelongs) {
  const std::string lines[] = {pageLine("\x1C\x1C\x1B\x1B"), pageLine("\x1C\x1C\x1B\x1E"),
                               pageLine("\x1C\x1D\x1B\x1B"), pageLine("\x1E\x1B\x1B\x1B")};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(writePageLine(h.lib, i + 1, lines[i]), StoreStatus::Okay);
  ctx.pageLineCount = 4;

  struct Case {
    std::string key;
    int position;
  } const cases[] = {
      {"\x1B\x1B\x1B\x1B", 1},  // before the first
      {"\x1C\x1C\x1B\x1B", 1},  // on the first
      {"\x1C\x1C\x1B\x1E", 2},  // on the second
      {"\x1C\x1C\x1B\x1F", 3},  // between the second and the third
      {"\x1E\x1B\x1B\x1B", 4},  // on the last
      {"\x1E\x1B\x1B\x1C", 5},  // after the last
      {"\xC8\x1B\x1B\x1B", 5},  // a high byte sorts after, not before
  };
  for (const Case& c : cases)
    EXPECT_EQ(pageLinePosition(h.lib, pageLine(c.key, "ANY TITLE")), c.position)
        << int(static_cast<unsigned char>(c.key[0])) << int(c.key[3]);

  // Character 26 ends the file: that record and all after it count as above any key.
  for (const std::string& mark :
       {pageLine("\x1A"), pageLine("\x1C\x1D\x1B\x1C", "TITLE WITH \x1A MARK")}) {
    ASSERT_EQ(writePageLine(h.lib, 4, mark), StoreStatus::Okay);
    ASSERT_EQ(writePageLine(h.lib, 5, pageLine("\x1F")), StoreStatus::Okay);
    ctx.pageLineCount = 5;
    EXPECT_EQ(pageLinePosition(h.lib, pageLine("\x1E")), 4);
    EXPECT_EQ(pageLinePosition(h.lib, pageLine("\x1C\x1C\x1B\x1F")), 3);
  }

  ctx.pageLineCount = 0;
  EXPECT_EQ(pageLinePosition(h.lib, pageLine("\x1C")), 1);
}

TEST_F(RecordIoTest, RecordCountsAndFileSizes) {
  ctx.pageLineLength = 50;
  ASSERT_EQ(writeRecord(h.lib, "TRANS", 10, 1, std::string(38, 'T')), StoreStatus::Okay);
  ASSERT_EQ(writeRecord(h.lib, "SYSTEM", 0, 2, std::string(512, 'S')), StoreStatus::Okay);
  ASSERT_EQ(writePageLine(h.lib, 2, pageLine("\x1C")), StoreStatus::Okay);

  struct Case {
    int file;
    long count;
    double size;
  } const cases[] = {{7, 10, 380}, {1, 1, 512}, {9, 2, 100}, {3, 0, 0}, {4, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(recordCount(h.lib, c.file), c.count) << c.file;
    EXPECT_EQ(storeFileSize(h.lib, c.file), c.size) << c.file;
  }
  EXPECT_THROW(recordCount(h.lib, 10), std::out_of_range);
  // The library's lengths are those of the record layouts.
  EXPECT_EQ(storeFileSize(h.lib, 1), sys::kRecordLength);
  ASSERT_EQ(writeRecord(h.lib, "LEDGER", 1, 1, std::string(64, 'B')), StoreStatus::Okay);
  EXPECT_EQ(storeFileSize(h.lib, 2), book::kRecordLength);

  struct Rule {
    long reported, counted;
  } const rules[] = {{-32000, 32767}, {-20, 32767}, {-19, 0}, {-1, 0}, {0, 0}, {52439, 52439}};
  for (const Rule& r : rules) EXPECT_EQ(countedRecords(r.reported), r.counted) << r.reported;
}

}  // namespace
}  // namespace keda

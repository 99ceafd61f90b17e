// The page-line file: inserting at the sorted place, emptying, putting a moved
// line, blank pages, and the page directory rebuilt from the file.
#include "frame/records/pageline.h"

#include <tuple>
#include <vector>

#include "frame/records/account.h"
#include "frame/records/accounts.h"
#include "frame/records/pagedir.h"
#include "frame/records/pagelines.h"
#include "tests/frame/records/records_fixture.h"

namespace keda {
namespace {

using Place = std::tuple<int, int, int, int>;  // Book, section, page, line

class PageLinesTest : public test::RecordsTest {
 protected:
  std::string line(Place p, const std::string& number, double account) {
    auto [b, s, pg, l] = p;
    return makePageLine(lib, b, s, pg, l, number, "TITLE " + number, account);
  }
  int insert(Place p, const std::string& number, double account = 1) {
    return insertPageLine(lib, line(p, number, account));
  }
  std::string pageLine(long r) {
    std::string rec;
    EXPECT_EQ(readPageLine(lib, r, rec), StoreStatus::Okay) << "page line " << r;
    return rec;
  }
  // The account numbers on the page lines 1..pageLineCount, in file order.
  std::vector<std::string> numbers() {
    std::vector<std::string> out;
    for (long r = 1; r <= ctx.pageLineCount; ++r)
      out.push_back(trimRight(textAt(pageLine(r), pageline::number)));
    return out;
  }
  // An account whose page line stands at `p`, with its position code.
  void account(long recno, Place p) {
    auto [b, s, pg, l] = p;
    std::string rec(acct::kRecordLength, ' ');
    setSmall(rec, acct::book, b);
    setUInt2(rec, acct::positionCode, acct::positionCodeOf(s, pg, l));
    put("ACCOUNT", recno, rec);
  }
  double positionCode(long recno) { return uint2At(read("ACCOUNT", recno), acct::positionCode); }
};

TEST_F(PageLinesTest, InsertKeepsTheFileSorted) {
  // Inserted out of order; each goes to its place, the others move up.
  const std::vector<std::pair<Place, std::string>> lines = {
      {{2, 1, 0, 5}, "C"}, {{1, 3, 0, 0}, "A"}, {{2, 1, 0, 30}, "E"}, {{2, 1, 0, 18}, "D"},
      {{1, 3, 2, 0}, "B"}, {{4, 1, 0, 0}, "F"}, {{2, 1, 0, 0}, "BB"},
  };
  for (const auto& [place, number] : lines) EXPECT_GT(insert(place, number), 0);
  EXPECT_EQ(ctx.pageLineCount, 7);
  EXPECT_EQ(ctx.pageLineCountD, 7);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"A", "B", "BB", "C", "D", "E", "F"}));
  EXPECT_EQ(insert({2, 1, 0, 6}, "CC"), 5);  // right after C
  EXPECT_EQ(numbers()[4], "CC");
  EXPECT_EQ(numbers()[7], "F");
}

TEST_F(PageLinesTest, InsertMovesTheStartOfTheJobCardsLines) {
  insert({2, 1, 0, 0}, "S1");
  insert({5, 1, 0, 0}, "J1");
  ctx.jobCardsEnabled = kTrue;
  ctx.jobCardsLineStart = encodeInt2(2);
  insert({1, 1, 0, 0}, "P1");
  EXPECT_EQ(jobCardsStart(ctx), 3);
  insert({5, 1, 0, 1}, "J2");  // after the start: it stays
  EXPECT_EQ(jobCardsStart(ctx), 3);

  ctx.jobCardsEnabled = kFalse;
  insert({1, 1, 0, 1}, "P2");
  EXPECT_EQ(jobCardsStart(ctx), 3);
}

// Wherever a line goes, the start names the first Job Cards line.
TEST_F(PageLinesTest, JobCardsStartFollowsEveryInsert) {
  ctx.jobCardsEnabled = kTrue;
  const std::vector<std::pair<Place, int>> inserts = {
      {{5, 1, 0, 5}, 1},  // the first Job Cards line
      {{5, 1, 0, 2}, 1},  // before it, at the same record
      {{2, 1, 0, 0}, 2},  // another Book's line pushes them on
      {{5, 1, 0, 1}, 2},  // at the start again
      {{5, 1, 0, 9}, 2},  // after the start
      {{1, 1, 0, 0}, 3},
  };
  for (const auto& [place, start] : inserts) {
    insert(place, "N");
    EXPECT_EQ(jobCardsStart(ctx), start) << std::get<0>(place) << " " << std::get<3>(place);
    EXPECT_EQ(smallAt(pageLine(start), pageline::book), kJobCards);
    if (start > 1) {
      EXPECT_NE(smallAt(pageLine(start - 1), pageline::book), kJobCards);
    }
  }
}

TEST_F(PageLinesTest, FailedShiftLosesNoLine) {
  struct Case {
    char op;
    long recno;
  };
  // Fails while the second line is being moved up: C already stands at 4.
  for (Case c : {Case{'R', 2}, Case{'W', 3}}) {
    SCOPED_TRACE(c.op);
    test::TempDir d;
    test::Headless fresh{d.str()};
    fresh.openStore(true);
    fresh.ctx.pageLineLength = 44;
    for (int i = 0; i < 3; ++i)
      ASSERT_GT(insertPageLine(fresh.lib, makePageLine(fresh.lib, 1, 1, 0, 10 + i,
                                                       std::string(1, 'A' + i), "", 1)),
                0);
    fresh.lib.store->injectFault({"PAGES", c.op, c.recno});
    EXPECT_EQ(insertPageLine(fresh.lib, makePageLine(fresh.lib, 1, 1, 0, 0, "NEW", "", 1)), 0);
    EXPECT_EQ(trimRight(fresh.row(1)), "The Book Pages need Rebuilding");
    EXPECT_EQ(fresh.ctx.pageLineCount, 4);
    fresh.lib.store->clearFaults();
    std::vector<std::string> seen;
    for (long r = 1; r <= 4; ++r) {
      std::string rec;
      EXPECT_EQ(readPageLine(fresh.lib, r, rec), StoreStatus::Okay);
      seen.push_back(trimRight(textAt(rec, pageline::number)));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "C"}));
  }
}

TEST_F(PageLinesTest, EmptiedLineKeepsItsKey) {
  insert({2, 4, 1, 7}, "CUST1", 33);
  ASSERT_TRUE(emptyPageLine(lib, 1));
  std::string rec = pageLine(1);
  EXPECT_EQ(textAt(rec, pageline::key), pageline::keyOf(2, 4, 1, 7));
  EXPECT_EQ(textAt(rec, pageline::text), std::string(38, ' '));
  EXPECT_EQ(textAt(rec, pageline::account), encodeUInt2(0));
  EXPECT_TRUE(pageline::isEmptyLine(rec));
  EXPECT_EQ(ctx.pageLineCount, 1);
}

// Closing an account empties its line and frees its records; an account
// inserted afterwards on the same place reuses the records, and every line
// stays in the file.
TEST_F(PageLinesTest, ClosingThenInsertingKeepsEveryLine) {
  PendingCounts pending;
  auto create = [&](Place p, const std::string& number) {
    Allocation a = allocateAccount(lib, pending.amap, 2);
    EXPECT_EQ(a.result, AllocationResult::Found);
    EXPECT_TRUE(accountRecordsFree(lib, a.recno, 2));
    EXPECT_TRUE(markAccountRecords(lib, pending, a.recno, 2));
    put("ACCOUNT", static_cast<long>(a.recno), std::string(acct::kRecordLength, 'x'));
    put("ACCOUNT", static_cast<long>(a.recno) + 1, std::string(acct::kRecordLength, 'y'));
    EXPECT_GT(insert(p, number, a.recno), 0);
    return a.recno;
  };
  create({2, 1, 0, 0}, "C1");
  double closed = create({2, 1, 0, 1}, "C2");
  create({2, 1, 0, 2}, "C3");

  ASSERT_TRUE(releaseAccount(lib, pending, closed, 2));
  ASSERT_TRUE(emptyPageLine(lib, pageLinePosition(lib, pageline::keyOf(2, 1, 0, 1))));
  EXPECT_EQ(ctx.pageLineCount, 3);

  EXPECT_EQ(create({2, 1, 0, 1}, "C4"), closed);  // the freed records again
  create({2, 1, 0, 3}, "C5");
  EXPECT_EQ(ctx.pageLineCount, 5);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"C1", "C4", "", "C3", "C5"}));
  EXPECT_EQ(pending.accountRecords, 8);
}

TEST_F(PageLinesTest, PutMovesTheLineToItsNewPlace) {
  struct Case {
    const char* what;
    Place to;
    std::vector<std::string> expected;
    int written;
  };
  const Case cases[] = {
      {"same place", {2, 1, 0, 1}, {"A", "M", "C", "D"}, 2},
      {"next to its old record", {2, 1, 0, 2}, {"A", "M", "C", "D"}, 2},
      {"later page", {2, 1, 1, 0}, {"A", "C", "M", "D"}, 3},
      {"end of the Book", {2, 2, 0, 0}, {"A", "C", "D", "M"}, 4},
      {"first line", {2, 1, 0, 0}, {"M", "A", "C", "D"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir d;
    test::Headless fresh{d.str()};
    fresh.openStore(true);
    fresh.ctx.pageLineLength = 44;
    const Place places[] = {{2, 1, 0, 0}, {2, 1, 0, 1}, {2, 1, 0, 5}, {2, 1, 1, 5}};
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      auto [b, s, pg, l] = places[i];
      ASSERT_GT(insertPageLine(fresh.lib, makePageLine(fresh.lib, b, s, pg, l, names[i], "", 1)),
                0);
    }
    // B is taken (its record emptied) and put back as M.
    ASSERT_TRUE(emptyPageLine(fresh.lib, 2));
    auto [b, s, pg, l] = c.to;
    EXPECT_EQ(putPageLine(fresh.lib, 2, makePageLine(fresh.lib, b, s, pg, l, "M", "", 9)),
              c.written);
    std::vector<std::string> seen;
    std::string previousKey;
    for (long r = 1; r <= fresh.ctx.pageLineCount; ++r) {
      std::string rec;
      EXPECT_EQ(readPageLine(fresh.lib, r, rec), StoreStatus::Okay);
      seen.push_back(trimRight(textAt(rec, pageline::number)));
      EXPECT_LE(previousKey, textAt(rec, pageline::key));
      previousKey = textAt(rec, pageline::key);
    }
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(fresh.ctx.pageLineCount, 4);
  }
}

TEST_F(PageLinesTest, DirectoryRebuiltFromASection) {
  insert({1, 2, 0, 0}, "P");
  insert({2, 1, 0, 3}, "S1");
  insert({2, 1, 2, 0}, "S2");
  insert({2, 3, 1, 0}, "S3");
  insert({2, 3, 1, 9}, "S4");
  insert({3, 1, 0, 0}, "L");
  ASSERT_TRUE(rebuildPageDirectory(lib));
  EXPECT_EQ(pageDirectoryOf(ctx, 2, 1), encodeInt2(2) + encodeInt2(0) + encodeInt2(3));
  EXPECT_EQ(pageDirectoryOf(ctx, 2, 3), encodeInt2(0) + encodeInt2(4));
  EXPECT_EQ(pageDirectoryOf(ctx, 2, 2), encodeInt2(0));  // a section without lines
  EXPECT_EQ(pageDirectoryOf(ctx, 1, 2), encodeInt2(1));

  // From section 3 of Sales: sections 1 and 2 keep what they had, even when stale.
  pageDirectoryOf(ctx, 2, 1) = "stale";
  pageDirectoryOf(ctx, 2, 3) = "stale";
  pageDirectoryOf(ctx, 3, 1) = "other Book";
  ASSERT_TRUE(rebuildPageDirectory(lib, 2, 3));
  EXPECT_EQ(pageDirectoryOf(ctx, 2, 1), "stale");
  EXPECT_EQ(pageDirectoryOf(ctx, 2, 3), encodeInt2(0) + encodeInt2(4));
  EXPECT_EQ(pageDirectoryOf(ctx, 3, 1), "other Book");

  ASSERT_TRUE(rebuildPageDirectory(lib, 2, 0));
  EXPECT_EQ(pageDirectoryOf(ctx, 2, 1), encodeInt2(2) + encodeInt2(0) + encodeInt2(3));

  EXPECT_EQ(pageEntry(ctx, 2, 1, 1), 0);
  EXPECT_EQ(pageEntry(ctx, 2, 1, 2), 3);
  EXPECT_EQ(pageEntry(ctx, 2, 1, 3), -1);
}

TEST_F(PageLinesTest, FullRebuildFindsTheJobCardsLines) {
  insert({2, 1, 0, 0}, "S");
  insert({5, 2, 0, 0}, "J1");
  insert({5, 3, 0, 0}, "J2");
  ctx.jobCardsEnabled = kTrue;
  ASSERT_TRUE(rebuildPageDirectory(lib));
  EXPECT_EQ(jobCardsStart(ctx), 2);
  ctx.jobCardsEnabled = kFalse;
  ASSERT_TRUE(rebuildPageDirectory(lib));
  EXPECT_EQ(jobCardsStart(ctx), 0);
}

// What the page-line procedures keep of the directory as they go must be what
// a rebuild from the file gives, for every Book: an insert moves the lines of
// every later Book one record on.
void expectDirectoryFollowsFile(Library& lib) {
  const auto kept = lib.ctx.pageDirectory;
  const std::string jobStart = lib.ctx.jobCardsLineStart;
  ASSERT_TRUE(rebuildPageDirectory(lib));
  EXPECT_EQ(lib.ctx.pageDirectory, kept);
  EXPECT_EQ(jobCardsStart(lib.ctx), decodeInt2(jobStart));
}

TEST_F(PageLinesTest, InsertKeepsTheDirectoryOfEveryBook) {
  ctx.jobCardsEnabled = kTrue;
  // Lines in every Book, on several pages and sections, then inserts that go
  // before, between and after them - each Book's first, a new page, a page
  // beyond the last, a new first line of a page.
  const std::vector<Place> lines = {
      {1, 1, 0, 0}, {1, 1, 0, 4}, {2, 1, 0, 0}, {2, 1, 2, 3}, {2, 3, 0, 0},
      {3, 1, 0, 0}, {4, 2, 1, 0}, {5, 1, 0, 0}, {5, 1, 0, 9},
  };
  for (const Place& p : lines) ASSERT_GT(insert(p, "X"), 0);
  ASSERT_TRUE(rebuildPageDirectory(lib));
  const std::vector<Place> inserts = {
      {1, 1, 0, 2},                  // inside the first Book's first page: every later Book moves
      {1, 1, 0, 0},                  // beside a line with the same key
      {2, 1, 1, 0},                  // a blank page between two pages gets its first line
      {2, 1, 2, 0},                  // a new first line of a page
      {2, 1, 5, 0},                  // beyond the section's last page
      {2, 2, 0, 0},                  // a section without lines
      {3, 1, 0, 1},   {4, 1, 0, 0},  // before the Book's first section with lines
      {5, 1, 0, 5},                  // among the Job Cards
      {5, 1, 0, 0},                  // the new first Job Cards line
      {1, 17, 3, 35},
  };
  for (const Place& p : inserts) {
    SCOPED_TRACE(std::to_string(std::get<0>(p)) + "/" + std::to_string(std::get<1>(p)) + "/" +
                 std::to_string(std::get<2>(p)) + "/" + std::to_string(std::get<3>(p)));
    ASSERT_GT(insert(p, "N"), 0);
    expectDirectoryFollowsFile(lib);
  }
}

// After a put, the directory of the Book the line stays in is what the file
// gives, wherever the line went, and the other Books are as they were.
TEST_F(PageLinesTest, PutKeepsTheDirectory) {
  struct Case {
    const char* what;
    long from;  // the record of the line taken
    Place to;
  };
  // Records: 1 P, 2 S 1/0/0, 3 S 1/0/5, 4 S 1/2/0, 5 S 3/0/0, 6 L.
  const Case cases[] = {
      {"the only line of a middle page, to a later section", 4, {2, 3, 0, 1}},
      {"the only line of the last page, to the first page", 4, {2, 1, 0, 9}},
      {"the last line of a section, to an earlier one", 5, {2, 1, 1, 0}},
      {"a first line, further down its page", 2, {2, 1, 0, 7}},
      {"to a section without lines", 3, {2, 2, 4, 0}},
      {"back onto its own place", 3, {2, 1, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir d;
    test::Headless fresh{d.str()};
    fresh.openStore(true);
    fresh.ctx.pageLineLength = 44;
    const Place places[] = {{1, 1, 0, 0}, {2, 1, 0, 0}, {2, 1, 0, 5},
                            {2, 1, 2, 0}, {2, 3, 0, 0}, {3, 1, 0, 0}};
    for (const auto& [b, s, pg, l] : places)
      ASSERT_GT(insertPageLine(fresh.lib, makePageLine(fresh.lib, b, s, pg, l, "A", "", 1)), 0);
    ASSERT_TRUE(rebuildPageDirectory(fresh.lib));
    ASSERT_TRUE(emptyPageLine(fresh.lib, c.from));
    const auto [b, s, pg, l] = c.to;
    ASSERT_GT(putPageLine(fresh.lib, static_cast<int>(c.from),
                          makePageLine(fresh.lib, b, s, pg, l, "M", "", 9)),
              0);
    expectDirectoryFollowsFile(fresh.lib);
  }
}

TEST_F(PageLinesTest, BlankPageShiftsLaterLinesAndPositionCodes) {
  setFlag(ctx.systemRecord, sys::pageStructureChanged, false);
  insert({2, 1, 0, 0}, "A", 1);
  insert({2, 1, 1, 4}, "B", 2);
  insert({2, 1, 2, 4}, "C", 3);
  insert({2, 2, 0, 0}, "D", 4);
  account(1, {2, 1, 0, 0});
  account(2, {2, 1, 1, 4});
  account(3, {2, 1, 2, 4});
  account(4, {2, 2, 0, 0});
  ASSERT_TRUE(rebuildPageDirectory(lib));

  // Before page 1: B and C move on a page, A and the next section stay.
  ASSERT_EQ(insertBlankPage(lib, 2, 1, 1), PageChange::Done);
  EXPECT_EQ(smallAt(pageLine(2), pageline::page), 2);
  EXPECT_EQ(smallAt(pageLine(3), pageline::page), 3);
  EXPECT_EQ(smallAt(pageLine(1), pageline::page), 0);
  EXPECT_EQ(smallAt(pageLine(4), pageline::page), 0);
  EXPECT_EQ(positionCode(2), 36 * 2 + 4);
  EXPECT_EQ(positionCode(3), 36 * 3 + 4);
  EXPECT_EQ(positionCode(1), 0);
  EXPECT_EQ(positionCode(4), 3060);
  EXPECT_EQ(pageDirectoryOf(ctx, 2, 1),
            encodeInt2(1) + encodeInt2(0) + encodeInt2(2) + encodeInt2(3));
  EXPECT_TRUE(flagAt(read("SYSTEM", 0), sys::pageStructureChanged));

  EXPECT_EQ(insertBlankPage(lib, 2, 1, 1), PageChange::Refused);
  EXPECT_EQ(message(), "That page is already blank");
  EXPECT_EQ(removeBlankPage(lib, 2, 1, 2), PageChange::Refused);
  EXPECT_EQ(message(), "That page is not blank");
  EXPECT_EQ(insertBlankPage(lib, 2, 1, 4), PageChange::Nothing);
  EXPECT_EQ(removeBlankPage(lib, 2, 1, 4), PageChange::Nothing);

  // Removing it again puts everything back.
  ASSERT_EQ(removeBlankPage(lib, 2, 1, 1), PageChange::Done);
  EXPECT_EQ(smallAt(pageLine(2), pageline::page), 1);
  EXPECT_EQ(smallAt(pageLine(3), pageline::page), 2);
  EXPECT_EQ(positionCode(2), 36 + 4);
  EXPECT_EQ(positionCode(3), 72 + 4);
  EXPECT_EQ(pageDirectoryOf(ctx, 2, 1), encodeInt2(1) + encodeInt2(2) + encodeInt2(3));
}

// A line on the last page the browser reaches would be pushed beyond it.
TEST_F(PageLinesTest, NoBlankPageWhenTheLastPageHoldsALine) {
  insert({2, 1, 0, 0}, "A", 0);
  insert({2, 1, 85, 0}, "Z", 0);
  ASSERT_TRUE(rebuildPageDirectory(lib));
  EXPECT_EQ(insertBlankPage(lib, 2, 1, 0), PageChange::Refused);
  EXPECT_EQ(message(), "There is no room for another page in this Section");
  EXPECT_EQ(smallAt(pageLine(2), pageline::page), 85);
  EXPECT_EQ(pageEntry(ctx, 2, 1, 85), 2);
}

TEST_F(PageLinesTest, FailedPageShiftRebuildsTheDirectory) {
  insert({2, 1, 0, 0}, "A", 0);
  insert({2, 1, 1, 0}, "B", 0);
  insert({2, 1, 1, 1}, "C", 0);
  ASSERT_TRUE(rebuildPageDirectory(lib));
  fault("PAGES", 'W', 3);
  EXPECT_EQ(insertBlankPage(lib, 2, 1, 1), PageChange::Failed);
  // B moved to page 2, C stayed on page 1: the directory follows the file.
  EXPECT_EQ(pageDirectoryOf(ctx, 2, 1), encodeInt2(1) + encodeInt2(3) + encodeInt2(2));
}

// The line a failed write left behind keeps its account's position code with
// it; the lines shifted before it took theirs along.
TEST_F(PageLinesTest, FailedPageShiftLeavesEachAccountWithItsLine) {
  insert({2, 1, 0, 0}, "A", 1);
  insert({2, 1, 1, 0}, "B", 2);
  insert({2, 1, 1, 1}, "C", 3);
  account(1, {2, 1, 0, 0});
  account(2, {2, 1, 1, 0});
  account(3, {2, 1, 1, 1});
  ASSERT_TRUE(rebuildPageDirectory(lib));
  fault("PAGES", 'W', 3);
  EXPECT_EQ(insertBlankPage(lib, 2, 1, 1), PageChange::Failed);
  EXPECT_EQ(smallAt(pageLine(2), pageline::page), 2);
  EXPECT_EQ(positionCode(2), 72);
  EXPECT_EQ(smallAt(pageLine(3), pageline::page), 1);
  EXPECT_EQ(positionCode(3), 37);
}

}  // namespace
}  // namespace keda

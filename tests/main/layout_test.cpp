// Laying a Book out: adding and removing blank pages, making room for a line,
// moving a line and putting it down elsewhere, and labelling a section. The
// page-line file, the page directory and the accounts' position codes are
// checked in the store after each change.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/pagelines.h"
#include "frame/records/system.h"
#include "programs/main/main.h"
#include "tests/support/books.h"

namespace keda {
namespace {

void startAt(test::System& sys, int book, int section, int page = 0, int line = 0) {
  sys.h.ctx.currentBook = book;
  sys.h.ctx.currentSection = section;
  sys.h.ctx.currentPage = page;
  sys.h.ctx.currentLine = line;
}

std::vector<std::string> allLines(test::System& sys) {
  std::vector<std::string> out;
  for (long r = 1; r <= sys.h.ctx.pageLineCount; ++r) {
    std::string line;
    EXPECT_EQ(readPageLine(sys.h.lib, r, line), StoreStatus::Okay) << "page line " << r;
    out.push_back(line);
  }
  return out;
}

bool keysInOrder(const std::vector<std::string>& lines) {
  for (size_t i = 1; i < lines.size(); ++i)
    if (std::memcmp(lines[i - 1].data(), lines[i].data(), 4) > 0) return false;
  return true;
}

struct Place {
  int section, page, line;
  bool operator==(const Place&) const = default;
};

// Where each account number stands in the page-line file (empty lines left out).
std::map<std::string, std::vector<Place>> placesOf(const std::vector<std::string>& lines) {
  std::map<std::string, std::vector<Place>> out;
  for (const std::string& l : lines)
    if (!pageline::isEmptyLine(l))
      out[trimRight(textAt(l, pageline::number))].push_back(
          {smallAt(l, pageline::section), smallAt(l, pageline::page), smallAt(l, pageline::line)});
  return out;
}

int positionCode(test::System& sys, double recno) {
  return static_cast<int>(uint2At(test::readAccount(sys, recno), acct::positionCode));
}

// The directory kept by the page operations is the one the file gives.
void expectDirectoryFollowsFile(test::System& sys) {
  const auto kept = sys.h.ctx.pageDirectory;
  ASSERT_TRUE(rebuildPageDirectory(sys.h.lib));
  EXPECT_EQ(sys.h.ctx.pageDirectory, kept);
}

std::string message(const test::System& sys) { return trimRight(sys.h.row(1)); }

TEST(AddPage, ShiftsTheLaterPagesAndDelPageShiftsThemBack) {
  test::System sys;
  const double a = test::addAccount(sys, {kSales, 1, 0, 3, "A", "ALPHA", {}});
  const double b = test::addAccount(sys, {kSales, 1, 1, 0, "B", "BRAVO", {}});
  const double c = test::addAccount(sys, {kSales, 2, 0, 0, "C", "CHARLIE", {}});
  startAt(sys, kSales, 1);

  sys.run("KEDAMAIN", "S-F2");
  auto places = placesOf(allLines(sys));
  EXPECT_EQ(places["A"], std::vector<Place>{Place({1, 1, 3})});
  EXPECT_EQ(places["B"], std::vector<Place>{Place({1, 2, 0})});
  EXPECT_EQ(places["C"], std::vector<Place>{Place({2, 0, 0})});
  EXPECT_EQ(positionCode(sys, a), 36 + 3);
  EXPECT_EQ(positionCode(sys, b), 72);
  EXPECT_EQ(positionCode(sys, c), 3060);
  EXPECT_EQ(pageEntry(sys.h.ctx, kSales, 1, 0), 0);
  EXPECT_TRUE(flagAt(readRecord(sys.h.lib, "SYSTEM", 0).record(), sys::pageStructureChanged));
  EXPECT_EQ(trimRight(sys.h.at(8, 12, 28)), "");  // page 0 is blank now
  expectDirectoryFollowsFile(sys);

  sys.run("KEDAMAIN", "S-F6");
  places = placesOf(allLines(sys));
  EXPECT_EQ(places["A"], std::vector<Place>{Place({1, 0, 3})});
  EXPECT_EQ(places["B"], std::vector<Place>{Place({1, 1, 0})});
  EXPECT_EQ(positionCode(sys, a), 3);
  EXPECT_EQ(positionCode(sys, b), 36);
  EXPECT_EQ(trimRight(sys.h.at(8, 12, 28)), "ALPHA");
  expectDirectoryFollowsFile(sys);
}

// A shift that breaks off (an account that cannot be rewritten) stores
// nothing of the new page: the lines, the accounts and the directory stay as
// they were, and the user is told.
TEST(AddPage, AShiftThatBreaksOffStoresNothing) {
  for (const char* section : {"ACCOUNT", "PAGES", "SYSTEM"}) {
    SCOPED_TRACE(section);
    test::System sys;
    const double a = test::addAccount(sys, {kSales, 1, 0, 3, "A", "ALPHA", {}});
    test::addAccount(sys, {kSales, 1, 1, 0, "B", "BRAVO", {}});
    const auto before = allLines(sys);
    const auto directory = sys.h.ctx.pageDirectory;
    startAt(sys, kSales, 1);
    sys.h.lib.store->injectFault({section, 'W', -1});
    sys.run("KEDAMAIN", "S-F2");
    sys.h.lib.store->clearFaults();
    EXPECT_EQ(message(sys), "The Books could not be written: nothing was stored");
    EXPECT_EQ(allLines(sys), before);
    EXPECT_EQ(positionCode(sys, a), 3);
    EXPECT_EQ(sys.h.ctx.pageDirectory, directory);
    EXPECT_EQ(trimRight(sys.h.at(8, 12, 28)), "ALPHA");  // the page as the store has it
  }
}

TEST(AddPage, RefusalsChangeNothing) {
  struct Case {
    int section, page;
    std::string key, message;
    int beeps;
  };
  // Section 1: page 1 is blank, page 3 lies beyond the last page. Section 2
  // has a line on page 85, which no page may be added before.
  for (const Case& c :
       {Case{1, 1, "S-F2", "That page is already blank", 0},
        Case{1, 0, "S-F6", "That page is not blank", 0}, Case{1, 3, "S-F2", "", 0},
        Case{1, 3, "S-F6", "", 0},
        Case{2, 85, "S-F2", "There is no room for another page in this Section", 0}}) {
    SCOPED_TRACE(c.key + " on page " + std::to_string(c.page));
    test::System sys;
    test::labelSection(sys, kSales, 2, "EXPORT");
    test::addAccount(sys, {kSales, 1, 0, 3, "A", "ALPHA", {}});
    test::addAccount(sys, {kSales, 1, 2, 0, "B", "BRAVO", {}});
    test::addAccount(sys, {kSales, 2, 85, 0, "Z", "ZULU", {}});
    const auto before = allLines(sys);
    const auto directory = sys.h.ctx.pageDirectory;
    startAt(sys, kSales, c.section, c.page);
    sys.h.lib.beeps = 0;
    sys.run("KEDAMAIN", c.key);
    EXPECT_EQ(message(sys), c.message);
    EXPECT_EQ(sys.h.lib.beeps, c.beeps);
    EXPECT_EQ(sys.h.row(2).find("Wait Please"), std::string::npos);
    EXPECT_EQ(allLines(sys), before);
    EXPECT_EQ(sys.h.ctx.pageDirectory, directory);
  }
}

// Accounts on the given lines of Sales section 1, page 0, each numbered and
// titled by its line ("L3").
std::map<int, double> fillLines(test::System& sys, const std::vector<int>& lines) {
  std::map<int, double> recnos;
  for (int i : lines) {
    const std::string name = "L" + std::to_string(i);
    recnos[i] = test::addAccount(sys, {kSales, 1, 0, i, name, name, {}});
  }
  return recnos;
}

// A new customer on the cursor line: number, title, and the proposals of the
// twelve further fields that a new customer is asked for.
std::string insertCustomer(const std::string& number, const std::string& title) {
  std::string keys = "S-F3 \"" + number + "\" Enter \"" + title + "\" Enter";
  for (int i = 0; i < 12; ++i) keys += " Enter";
  return keys + "\n";
}

TEST(Insert, MakesRoomTowardsTheNearestEmptyLineOfTheColumn) {
  struct Case {
    std::vector<int> filled;
    int cursor;
    std::map<std::string, int> after;  // account -> line
  };
  const std::vector<Case> cases = {
      {{3, 4, 6}, 3, {{"L3", 4}, {"L4", 5}, {"L6", 6}}},            // down to the gap at 5
      {{14, 16, 17}, 16, {{"L14", 14}, {"L16", 15}, {"L17", 17}}},  // nothing below: up
      {{20, 21, 35}, 35, {{"L20", 20}, {"L21", 21}, {"L35", 34}}},  // the right column's foot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    test::System sys;
    std::map<int, double> recnos = fillLines(sys, c.filled);
    startAt(sys, kSales, 1, 0, c.cursor);
    sys.run("KEDAMAIN", insertCustomer("NEW", "NEW CUSTOMER"));
    const auto lines = allLines(sys);
    EXPECT_TRUE(keysInOrder(lines));
    auto places = placesOf(lines);
    EXPECT_EQ(places["NEW"], std::vector<Place>{Place({1, 0, c.cursor})});
    for (const auto& [number, line] : c.after) {
      SCOPED_TRACE(number);
      EXPECT_EQ(places[number], std::vector<Place>{Place({1, 0, line})});
      EXPECT_EQ(positionCode(sys, recnos[std::stoi(number.substr(1))]), line);
    }
    EXPECT_EQ(static_cast<int>(lines.size()), static_cast<int>(c.filled.size()) + 1);
    expectDirectoryFollowsFile(sys);
  }
}

// The room is made when the account is stored, with it: a write that fails
// there stores neither the room nor the account.
TEST(Insert, AWriteErrorWhileMakingRoomStoresNothing) {
  test::System sys;
  const std::map<int, double> recnos = fillLines(sys, {3, 4, 5});  // records 1, 2 and 3
  const auto before = allLines(sys);
  sys.h.lib.store->injectFault({"PAGES", 'W', 2});
  startAt(sys, kSales, 1, 0, 3);
  sys.run("KEDAMAIN", insertCustomer("NEW", "NEW CUSTOMER"));
  sys.h.lib.store->clearFaults();
  EXPECT_EQ(allLines(sys), before);
  for (const auto& [line, recno] : recnos) EXPECT_EQ(positionCode(sys, recno), line);
  EXPECT_EQ(trimRight(sys.h.at(8, 12, 28)), "L3");
  EXPECT_EQ(trimRight(sys.h.at(11, 12, 28)), "");
  EXPECT_EQ(message(sys), "The Books could not be written: nothing was stored");
  EXPECT_EQ(sys.h.at(25, 1, 5), "1Sale");
  std::ostringstream report;
  EXPECT_EQ(checkBooks(sys.h.lib, report), 0) << report.str();
}

TEST(Insert, LeavingTheEditorLeavesThePageAsItWasThenStepsDown) {
  test::System sys;
  fillLines(sys, {3});
  const auto before = allLines(sys);
  startAt(sys, kSales, 1, 0, 3);
  sys.run("KEDAMAIN", "S-F3 Esc F9");
  EXPECT_EQ(allLines(sys), before);
  EXPECT_EQ(sys.h.ctx.currentLine, 4);
  EXPECT_EQ(trimRight(sys.h.at(8, 12, 28)), "L3");
  EXPECT_TRUE(sys.h.lib.screen.cell(9, 12).highlight);
  EXPECT_EQ(sys.h.lib.beeps, 0);  // Esc and F9 went to the editor
}

// Inserting in one Book moves the page lines of every Book stored after it;
// their pages must still show their accounts, and an account inserted there
// must get a place of its own.
TEST(Insert, AnInsertInOneBookKeepsThePagesOfTheOthers) {
  test::System sys;
  test::addAccount(sys, {kPurchases, 1, 0, 0, "P1", "FIRST SUPPLIER", {}});
  test::addAccount(sys, {kSales, 1, 0, 0, "C1", "FIRST CUSTOMER", {}});
  test::addAccount(sys, {kSales, 1, 0, 1, "C2", "SECOND CUSTOMER", {}});
  test::addAccount(sys, {kSales, 1, 1, 0, "C3", "THIRD CUSTOMER", {}});
  test::addAccount(sys, {kLedger, 1, 0, 0, "L1", "LEDGER ACCOUNT", {}});
  test::labelSection(sys, kPurchases, 1, "SUPPLIERS");
  startAt(sys, kPurchases, 1, 0, 1);
  std::string supplier = "S-F3 \"P2\" Enter \"SECOND SUPPLIER\" Enter";
  for (int i = 0; i < 10; ++i) supplier += " Enter";
  // Then the Sales Book, and a customer on its third line.
  sys.run("KEDAMAIN", supplier + " F10 F4 Down Down " + insertCustomer("C4", "FOURTH CUSTOMER"));
  EXPECT_EQ(trimRight(sys.h.at(5, 12, 28)), "FIRST CUSTOMER");
  EXPECT_EQ(trimRight(sys.h.at(6, 12, 28)), "SECOND CUSTOMER");
  EXPECT_EQ(trimRight(sys.h.at(7, 12, 28)), "FOURTH CUSTOMER");
  auto places = placesOf(allLines(sys));
  EXPECT_EQ(places["P2"], std::vector<Place>{Place({1, 0, 1})});
  EXPECT_EQ(places["C4"], std::vector<Place>{Place({1, 0, 2})});
  EXPECT_EQ(places["C3"], std::vector<Place>{Place({1, 1, 0})});
  expectDirectoryFollowsFile(sys);
  std::ostringstream report;
  EXPECT_EQ(checkBooks(sys.h.lib, report), 0) << report.str();
}

TEST(Insert, FullColumnIsRefusedAndAPutThereWaits) {
  test::System sys;
  std::vector<int> left;
  for (int i = 0; i <= 17; ++i) left.push_back(i);
  fillLines(sys, left);
  test::addAccount(sys, {kSales, 1, 0, 20, "R20", "R20", {}});
  const auto before = allLines(sys);
  startAt(sys, kSales, 1, 0, 5);
  sys.run("KEDAMAIN", "S-F3");
  EXPECT_EQ(message(sys), "THIS PAGE IS FULL");
  EXPECT_EQ(allLines(sys), before);
  EXPECT_EQ(trimRight(sys.h.row(2)), "");

  // A line taken from the right column cannot be put into the full one.
  startAt(sys, kSales, 1, 0, 20);
  sys.run("KEDAMAIN", "F6 Left F6");
  EXPECT_EQ(message(sys), "THIS PAGE IS FULL");
  EXPECT_EQ(sys.h.at(25, 41, 4), "6Put");
  EXPECT_EQ(trimBoth(sys.h.row(2)),
            "Move the Cursor to the New Location & Press the Put Function Key");
}

class MoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::labelSection(sys, kSales, 3, "EXPORT");
    a = test::addAccount(sys, {kSales, 1, 0, 0, "A", "ALPHA", {}});
    b = test::addAccount(sys, {kSales, 1, 0, 1, "B", "BRAVO", {}});
    c = test::addAccount(sys, {kSales, 1, 0, 2, "C", "CHARLIE", {}});
    d = test::addAccount(sys, {kSales, 3, 1, 0, "D", "DELTA", {}});
    test::addAccount(sys, {kLedger, 1, 0, 0, "L", "LEDGER LINE", {}});
  }
  test::System sys;
  double a = 0, b = 0, c = 0, d = 0;
};

TEST_F(MoveTest, PutBackOnTheSameLineRestoresIt) {
  const auto before = allLines(sys);
  startAt(sys, kSales, 1, 0, 1);
  sys.run("KEDAMAIN", "F6 F6");
  EXPECT_EQ(allLines(sys), before);
  EXPECT_EQ(positionCode(sys, b), 1);
  EXPECT_EQ(trimRight(sys.h.at(6, 12, 28)), "BRAVO");
  EXPECT_EQ(sys.h.at(25, 1, 5), "1Sale");
}

TEST_F(MoveTest, TakingShowsThePutBar) {
  const auto before = allLines(sys);
  startAt(sys, kSales, 1, 0, 1);
  sys.run("KEDAMAIN", "F6");
  EXPECT_EQ(trimRight(sys.h.at(6, 12, 28)), "");
  EXPECT_EQ(sys.h.at(25, 41, 4), "6PUT");
  EXPECT_EQ(trimRight(sys.h.at(25, 1, 40)), "");
  EXPECT_EQ(trimBoth(sys.h.row(2)),
            "MOVE THE CURSOR TO THE NEW LOCATION & PRESS THE PUT FUNCTION KEY");
  // Nothing is written until the line is put: the program may end first.
  EXPECT_EQ(allLines(sys), before);
}

// The taken line stays off its page while it is moved, also when the user
// turns away and back, and its place counts as empty for the put.
TEST_F(MoveTest, TheTakenLineStaysOffItsPage) {
  startAt(sys, kSales, 1, 0, 1);
  sys.run("KEDAMAIN", "F6 PgDn PgUp Down");
  EXPECT_EQ(trimRight(sys.h.at(5, 12, 28)), "ALPHA");
  EXPECT_EQ(trimRight(sys.h.at(6, 12, 28)), "");
  EXPECT_EQ(trimRight(sys.h.at(7, 12, 28)), "CHARLIE");
  // Put on line 0: A makes room by moving into the taken line's place, the
  // nearest empty one, and C stays where it is.
  startAt(sys, kSales, 1, 0, 1);
  sys.run("KEDAMAIN", "F6 Up F6");
  const auto lines = allLines(sys);
  EXPECT_TRUE(keysInOrder(lines));
  auto places = placesOf(lines);
  EXPECT_EQ(places["B"], std::vector<Place>{Place({1, 0, 0})});
  EXPECT_EQ(places["A"], std::vector<Place>{Place({1, 0, 1})});
  EXPECT_EQ(places["C"], std::vector<Place>{Place({1, 0, 2})});
  EXPECT_EQ(positionCode(sys, b), 0);
  EXPECT_EQ(positionCode(sys, a), 1);
  EXPECT_EQ(positionCode(sys, c), 2);
  expectDirectoryFollowsFile(sys);
}

// A put that cannot be written stores nothing: the account stays on its old
// line, the move is over, and the user is told.
TEST_F(MoveTest, AFailedPutLeavesTheLineWhereItWas) {
  for (const char* section : {"PAGES", "ACCOUNT"}) {
    SCOPED_TRACE(section);
    const auto before = allLines(sys);
    startAt(sys, kSales, 1, 0, 0);
    sys.h.lib.store->injectFault({section, 'W', -1});
    sys.run("KEDAMAIN", "F6 PgDn PgDn Down F6");
    sys.h.lib.store->clearFaults();
    EXPECT_EQ(allLines(sys), before);
    EXPECT_EQ(positionCode(sys, a), 0);
    EXPECT_EQ(message(sys), "The Books could not be written: nothing was stored");
    EXPECT_EQ(sys.h.at(25, 1, 5), "1Sale");  // the Book's keys again, not Put
    expectDirectoryFollowsFile(sys);
  }
}

TEST_F(MoveTest, NothingToMoveOnAnEmptyLine) {
  startAt(sys, kSales, 1, 0, 9);
  sys.run("KEDAMAIN", "F6");
  EXPECT_EQ(message(sys), "There is nothing to move on this Line");
  EXPECT_EQ(sys.h.at(25, 1, 5), "1Sale");
}

TEST_F(MoveTest, PutInAnotherSectionRebuildsTheDirectory) {
  startAt(sys, kSales, 1, 0, 0);
  sys.run("KEDAMAIN", "F6 PgDn PgDn Down Down Down Down Down F6");
  const auto lines = allLines(sys);
  EXPECT_TRUE(keysInOrder(lines));
  EXPECT_EQ(static_cast<int>(lines.size()), 5);
  auto places = placesOf(lines);
  EXPECT_EQ(places["A"], std::vector<Place>{Place({3, 0, 5})});
  EXPECT_EQ(places["D"], std::vector<Place>{Place({3, 1, 0})});
  EXPECT_EQ(positionCode(sys, a), 2 * 3060 + 5);
  EXPECT_EQ(positionCode(sys, d), 2 * 3060 + 36);
  expectDirectoryFollowsFile(sys);
  EXPECT_EQ(trimRight(sys.h.at(10, 12, 28)), "ALPHA");
  EXPECT_TRUE(sys.h.lib.screen.cell(10, 12).highlight);
}

TEST_F(MoveTest, PutOnAnOccupiedLineMakesRoom) {
  startAt(sys, kSales, 1, 0, 2);
  sys.run("KEDAMAIN", "F6 Up Up F6");
  const auto lines = allLines(sys);
  EXPECT_TRUE(keysInOrder(lines));
  auto places = placesOf(lines);
  EXPECT_EQ(places["C"], std::vector<Place>{Place({1, 0, 0})});
  EXPECT_EQ(places["A"], std::vector<Place>{Place({1, 0, 1})});
  EXPECT_EQ(places["B"], std::vector<Place>{Place({1, 0, 2})});
  EXPECT_EQ(positionCode(sys, c), 0);
  EXPECT_EQ(positionCode(sys, a), 1);
  EXPECT_EQ(positionCode(sys, b), 2);
  EXPECT_EQ(trimRight(sys.h.at(5, 12, 28)), "CHARLIE");
  EXPECT_EQ(trimRight(sys.h.at(7, 12, 28)), "BRAVO");
  expectDirectoryFollowsFile(sys);
}

// An account closed and another inserted on its line leave an emptied record
// with the same key behind the new one; making room there keeps the file in
// key order.
TEST_F(MoveTest, MakingRoomPastAnEmptiedLineKeepsTheFileInOrder) {
  const double x = test::addAccount(sys, {kSales, 1, 0, 5, "X", "XRAY", {}});
  long xRecord = 0;
  const auto lines = allLines(sys);
  for (size_t i = 0; i < lines.size(); ++i)
    if (uint2At(lines[i], pageline::account) == x) xRecord = static_cast<long>(i) + 1;
  ASSERT_TRUE(emptyPageLine(sys.h.lib, xRecord));
  ASSERT_EQ(sys.h.lib.store->commit(), StoreStatus::Okay);
  test::addAccount(sys, {kSales, 1, 0, 5, "Y", "YANKEE", {}});

  startAt(sys, kSales, 1, 0, 0);
  sys.run("KEDAMAIN", "F6 Down Down Down Down Down F6");
  const auto after = allLines(sys);
  EXPECT_TRUE(keysInOrder(after));
  auto places = placesOf(after);
  EXPECT_EQ(places["A"], std::vector<Place>{Place({1, 0, 5})});
  EXPECT_EQ(places["Y"], std::vector<Place>{Place({1, 0, 6})});
  EXPECT_EQ(trimRight(sys.h.at(11, 12, 28)), "YANKEE");
  EXPECT_EQ(trimRight(sys.h.at(10, 12, 28)), "ALPHA");
  expectDirectoryFollowsFile(sys);
}

// The commit that ends an action fails: what it wrote is gone from the store
// and from the context, the user is told, and the program hands the Books to
// the loader to be read again.
TEST(WholeAction, AFailedCommitIsReportedAndHandsOver) {
  test::System sys;
  sys.h.lib.loaderPhase = LoaderPhase::Running;
  test::RecordingDisplay display;
  sys.h.lib.display = &display;
  const long recno = analysis::sectionLabelRecord(kSales, 4);
  const std::string label = readRecord(sys.h.lib, "ANALYSIS", recno).record();
  const int lines = sys.h.ctx.pageLineCount;
  mainprog::Main m(sys.h.ctx, sys.h.lib);
  {
    Operation op(sys.h.lib);
    ASSERT_EQ(writeRecord(sys.h.lib, "ANALYSIS", recno, 1, fitText("EXPORT", 10)),
              StoreStatus::Okay);
    sys.h.ctx.pageLineCount = lines + 7;
    sys.h.lib.store->injectFault({"", 'C', -1});
    EXPECT_FALSE(mainprog::commitAction(m, op));
    sys.h.lib.store->clearFaults();
  }
  EXPECT_TRUE(m.done);
  EXPECT_EQ(m.next, "KEDALOAD");
  EXPECT_TRUE(display.showed("The change was not stored: the Books could not be written"));
  EXPECT_EQ(readRecord(sys.h.lib, "ANALYSIS", recno).record(), label);
  EXPECT_EQ(sys.h.ctx.pageLineCount, lines);
}

TEST(Label, WritesTheSectionLabel) {
  struct Case {
    int book, section;
    std::string keys;
    std::string stored;  // the label in the store afterwards
    std::string tab;     // the tab on the screen
    bool writeFails;
  };
  const std::vector<Case> cases = {
      {kSales, 4, "F7 \"EXPORT\" Enter", "EXPORT", "EXPORT", false},
      {kSales, 1, "S-F7 Esc", "CUSTOMERS", "CUSTOMERS", false},
      {kLedger, 1, "S-F7 \"TURNOVER\" Enter", "TURNOVER", "TURNOVER", false},
      {kSales, 4, "F7 \"EXPORT\" Enter", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    test::System sys;
    test::RecordingDisplay display;
    sys.h.lib.display = &display;
    const long recno = analysis::sectionLabelRecord(c.book, c.section);
    if (c.writeFails) sys.h.lib.store->injectFault({"ANALYSIS", 'W', recno});
    startAt(sys, c.book, c.section);
    sys.run("KEDAMAIN", c.keys);
    EXPECT_EQ(trimRight(textAt(readRecord(sys.h.lib, "ANALYSIS", recno).record(), analysis::label)),
              c.stored);
    EXPECT_EQ(trimRight(sys.h.at(c.section + 4, 70, 10)), c.tab);
    EXPECT_EQ(
        display.showed("The P & L and Balance Sheet reports are based on the original labels"),
        c.book == kLedger);
    // The Ledger's notice goes once the label is answered.
    if (!c.writeFails) {
      EXPECT_EQ(message(sys), "");
    }
    // A labelled section offers the Book's keys.
    EXPECT_EQ(sys.h.at(24, 9, 8) == "2AddPage", !c.tab.empty());
  }
}

}  // namespace
}  // namespace keda

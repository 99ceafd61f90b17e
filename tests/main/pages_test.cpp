// The pages of an open Book: the frame and its tabs, the label bar of each
// Book, the cursor over lines and pages, the section keys with a held key, and
// the page-turn animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/base/text.h"
#include "tests/support/books.h"

namespace keda {
namespace {

const std::string kBar = "\xb3";

// Keeps every picture the program showed.
struct PictureDisplay : Display {
  std::vector<Screen> shown;
  void show(const Screen& screen) override { shown.push_back(screen); }
  void beep() override {}
  bool anyShows(int row, int col, const std::string& text) const {
    for (const Screen& s : shown)
      if (s.textAt(row, col, static_cast<int>(text.size())) == text) return true;
    return false;
  }
};

void startAt(test::System& sys, int book, int section, int page = 0, int line = 0) {
  sys.h.ctx.currentBook = book;
  sys.h.ctx.currentSection = section;
  sys.h.ctx.currentPage = page;
  sys.h.ctx.currentLine = line;
}

// The screen place of the title of line i of a page.
int rowOf(int i) { return i <= 17 ? 5 + i : i - 13; }
int colOf(int i) { return i <= 17 ? 12 : 41; }
std::string titleOn(const test::System& sys, int i) {
  return trimRight(sys.h.at(rowOf(i), colOf(i), 28));
}

TEST(BookFrame, NameAndPageNumberStandOverTheSpine) {
  struct Case {
    int book;
    std::string name;
    int column;  // where " NAME BOOK Page" starts
  };
  // 9 letters: 9/2 + 1 = 5.5 goes to 6; 3 letters: 2.5 goes to the even 2.
  for (const Case& c : {Case{kPurchases, "PURCHASES", 29}, Case{kSales, "TAX", 33}}) {
    SCOPED_TRACE(c.name);
    test::System sys;
    sys.h.ctx.bookNames[static_cast<size_t>(c.book)] = c.name;
    startAt(sys, c.book, 1, 4);
    test::addAccount(sys, {c.book, 1, 6, 0, "A1", "ACME", {}});
    sys.run("KEDAMAIN", "");
    // The number follows "Page" at once, three characters left-aligned.
    const std::string heading = " " + c.name + " BOOK Page5  ";
    EXPECT_EQ(sys.h.at(4, c.column, static_cast<int>(heading.size())), heading);
    EXPECT_EQ(sys.h.at(4, c.column - 1, 1), "\xdd");
    EXPECT_EQ(sys.h.at(4, c.column + static_cast<int>(heading.size()), 1), "\xde");
    EXPECT_EQ(sys.h.lib.screen.cell(4, c.column).colour, 6);
  }
}

// The reports page has no page number, however it is reached.
TEST(BookFrame, TheReportsPageShowsNoPageNumber) {
  for (const char* keys : {"End", "PgDn"}) {
    SCOPED_TRACE(keys);
    test::System sys;
    startAt(sys, kSales, 17, 2);
    sys.run("KEDAMAIN", keys);
    EXPECT_EQ(sys.h.ctx.currentSection, 18);
    EXPECT_EQ(sys.h.at(4, 31, 19), " SALES BOOK Page   ");
  }
}

TEST(BookFrame, TabsHangByTheCurrentSection) {
  test::System sys;
  test::labelSection(sys, kSales, 2, "EXPORT");
  test::labelSection(sys, kSales, 3, "TRADE");
  test::addAccount(sys, {kSales, 3, 0, 0, "T1", "ALPHA LTD", {}});
  test::addAccount(sys, {kSales, 3, 0, 20, "T2", "BRAVO LTD", {}});
  startAt(sys, kSales, 3);
  sys.run("KEDAMAIN", "");
  const Screen& s = sys.h.lib.screen;

  // Sections 1 and 2 on the left edge, 3 (current, highlighted) and later on the right.
  EXPECT_EQ(sys.h.at(5, 1, 10), "CUSTOMERS ");
  EXPECT_EQ(sys.h.at(6, 1, 10), "EXPORT    ");
  EXPECT_EQ(sys.h.at(5, 70, 3), kBar + kBar + " ");
  EXPECT_EQ(sys.h.at(7, 70, 10), "TRADE     ");
  EXPECT_TRUE(s.cell(7, 70).highlight);
  EXPECT_EQ(s.cell(7, 70).colour, 5);
  EXPECT_FALSE(s.cell(8, 70).highlight);
  EXPECT_EQ(s.cell(8, 70).colour, 6);
  EXPECT_EQ(sys.h.at(22, 70, 10), "REPORTS   ");
  EXPECT_EQ(sys.h.at(7, 9, 3), "\xb3\xb3\xb3");  // the left edge where no tab hangs

  // The book: corners, spine, bottom edge.
  EXPECT_EQ(sys.h.at(4, 9, 4), "\xda\xda\xda\xc4");
  EXPECT_EQ(sys.h.at(4, 68, 4), "\xc4\xbf\xbf\xbf");
  EXPECT_EQ(sys.h.at(12, 40, 1), kBar);
  EXPECT_EQ(sys.h.at(23, 9, 4), "\xc0\xc0\xc0\xc4");
  EXPECT_EQ(sys.h.at(23, 40, 1), "\xc1");

  // The lines: the cursor line highlighted, the right column from row 5.
  EXPECT_EQ(titleOn(sys, 0), "ALPHA LTD");
  EXPECT_TRUE(s.cell(5, 12).highlight);
  EXPECT_EQ(titleOn(sys, 20), "BRAVO LTD");
  EXPECT_FALSE(s.cell(7, 41).highlight);
  EXPECT_EQ(s.cell(7, 41).colour, 7);
}

TEST(PageBar, LabelsByBookAndCountry) {
  struct Case {
    int book;
    std::string country;
    int section;
    std::string keys, shifted, prompt;
  };
  const std::string shiftTrader = ".Return|AddPage|Insert|Change|Delete|DelPage|Label|*|*|*|";
  const std::string shiftOther = "*|AddPage|Insert|Change|Delete|DelPage|Label|*|*|*|";
  const std::vector<Case> cases = {
      {kPurchases, "UK", 1, "Purch|Help|*|Payment|*|Move|Search|View|Journal|Finish|", shiftTrader,
       ""},
      {kPurchases, "US", 1, "Purch|Help|Check|Payment|*|Move|Search|View|Journal|Finish|",
       shiftTrader, ""},
      {kSales, "US", 1, "Sale|Help|*|*|Receipt|Move|Search|View|Journal|Finish|", shiftTrader, ""},
      {kLedger, "UK", 1, "*|Help|*|Payment|Receipt|Move|Search|View|Journal|Finish|", shiftOther,
       ""},
      {kLedger, "US", 1, "*|Help|Check|Payment|Receipt|Move|Search|View|Journal|Finish|",
       shiftOther, ""},
      {kInventory, "UK", 1, "*|Help|*|Outward|Inward|Move|Search|View|*|Finish|", shiftOther, ""},
      {kSales, "UK", 5, "*|Help|*|*|*|*|Label|*|*|Finish|", "*|*|*|*|*|*|*|*|*|*|",
       "Press Label to Start using this Section or Press Finish"},
  };
  test::System sys;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    sys.h.ctx.country = c.country;
    startAt(sys, c.book, c.section);
    sys.run("KEDAMAIN", "");
    for (int row : {25, 24}) {
      const std::string& labels = row == 25 ? c.keys : c.shifted;
      size_t from = 0;
      for (int n = 1; n <= 10; ++n) {
        const size_t bar = labels.find('|', from);
        std::string label = labels.substr(from, bar - from);
        from = bar + 1;
        const int col = (n - 1) * 8 + 1;
        if (label == "*") {
          EXPECT_EQ(trimRight(sys.h.at(row, col, 8)), "") << "row " << row << " key " << n;
          continue;
        }
        const std::string number = std::to_string(n);
        EXPECT_EQ(sys.h.at(row, col, static_cast<int>(number.size() + label.size())),
                  number + label)
            << "row " << row;
      }
    }
    EXPECT_EQ(trimBoth(sys.h.row(2)), c.prompt);
  }
}

TEST(PageBar, KeysStartTheirProgramsWithTheirActionCodes) {
  struct Case {
    int book;
    std::string keys;
    std::string program;
    int actionCode;
  };
  const std::vector<Case> cases = {
      {kSales, "F1", "KEDAINV1", 1},     {kPurchases, "S-F1", "KEDAINV1", 2},
      {kLedger, "F3", "KEDACSHJ", 4},    {kPurchases, "F4", "KEDACSHJ", 2},
      {kSales, "F5", "KEDACSHJ", 1},     {kInventory, "F4", "KEDATRNF", 1},
      {kInventory, "F5", "KEDATRNF", 2}, {kLedger, "F9", "KEDACSHJ", 3},
  };
  test::System sys;
  sys.h.ctx.country = "US";
  for (int book : {kPurchases, kSales, kLedger, kInventory})
    test::addAccount(sys, {book, 1, 0, 0, "A1", "ACME", {}});
  std::string started;
  int action = -1;
  // Stand-ins for the programs, which are not part of this build: each notes
  // how it was started and ends the run.
  for (const char* name : {"KEDAINV1", "KEDACSHJ", "KEDATRNF"}) {
    sys.h.lib.programs.add(name, [&started, &action, name](ChainContext& ctx, Library&) {
      started = name;
      action = ctx.actionCode;
      return std::string();
    });
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " " + c.keys);
    started.clear();
    startAt(sys, c.book, 1);
    sys.run("KEDAMAIN", c.keys);
    EXPECT_EQ(started, c.program);
    EXPECT_EQ(action, c.actionCode);
  }
}

// A message on row 1 stays while the user reads it and goes with the next key,
// whatever that key does (here a cursor key, or on the title screen a key that
// is not offered and beeps).
TEST(Messages, AMessageGoesWithTheNextKey) {
  struct Case {
    int book, section, line;
    std::string keys, message, nextKey;
  };
  const std::vector<Case> cases = {
      {kSales, 1, 9, "F6", "There is nothing to move on this Line", "Down"},
      {kSales, 1, 0, "F7 \"ZZZ\" Enter", "ZZZ was not found", "Up"},
      {kLedger, 18, 0, "F8", "Not Available on the Operator's Password", "Down"},
      {kLedger, 18, 0, "Right Down F8 F8", "There is nothing on this Line", "Down"},
      {0, 0, 0, "F10", "The Journal is 5.00 Out of Balance", "F7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    test::System sys;
    sys.h.ctx.supervisorMode = kFalse;
    sys.h.ctx.journalImbalance = 5;
    sys.h.ctx.strictBalance = kTrue;
    startAt(sys, c.book, c.section, 0, c.line);
    sys.run("KEDAMAIN", c.keys);
    EXPECT_EQ(trimRight(sys.h.row(1)), c.message);
    startAt(sys, c.book, c.section, 0, c.line);
    sys.run("KEDAMAIN", c.keys + " " + c.nextKey);
    EXPECT_EQ(sys.h.row(1), std::string(80, ' '));
  }
}

// Section 1 of Sales has pages 0 and 1 (page 2 is the empty page after them);
// section 2 reaches page 85, the last page a section can have.
class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::labelSection(sys, kSales, 2, "EXPORT");
    test::addAccount(sys, {kSales, 1, 0, 0, "A1", "ALPHA", {}});
    test::addAccount(sys, {kSales, 1, 1, 23, "B1", "BRAVO", {}});
    test::addAccount(sys, {kSales, 2, 85, 0, "Z1", "ZULU", {}});
  }
  test::System sys;
};

TEST_F(CursorTest, MovesOverLinesColumnsAndPages) {
  struct Case {
    int section, page, line;
    std::string key;
    int wantPage, wantLine, beeps;
  };
  const std::vector<Case> cases = {
      {1, 0, 5, "Down", 0, 6, 0},
      {1, 0, 35, "Down", 1, 0, 0},
      {1, 1, 0, "Up", 0, 35, 0},
      {1, 0, 0, "Up", 0, 0, 0},
      {1, 0, 10, "Right", 0, 28, 0},
      {1, 0, 20, "Right", 1, 2, 0},
      {1, 0, 20, "Left", 0, 2, 0},
      {1, 1, 5, "Left", 0, 23, 0},
      {1, 0, 5, "Left", 0, 5, 0},
      // The empty page after the last one goes no further.
      {1, 2, 35, "Down", 2, 35, 0},
      {1, 2, 20, "Right", 2, 20, 0},
      {1, 2, 3, "Left", 1, 21, 0},
      // Page 84 turns to 85; page 85 is the end of a section.
      {2, 84, 35, "Down", 85, 0, 0},
      {2, 85, 35, "Down", 85, 35, 1},
      {2, 85, 20, "Right", 85, 20, 1},
      {2, 85, 10, "Right", 85, 28, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " from page " + std::to_string(c.page) + " line " +
                 std::to_string(c.line));
    startAt(sys, kSales, c.section, c.page, c.line);
    sys.h.lib.beeps = 0;
    sys.run("KEDAMAIN", c.key);
    EXPECT_EQ(sys.h.ctx.currentPage, c.wantPage);
    EXPECT_EQ(sys.h.ctx.currentLine, c.wantLine);
    EXPECT_EQ(sys.h.lib.beeps, c.beeps);
    EXPECT_TRUE(sys.h.lib.screen.cell(rowOf(c.wantLine), colOf(c.wantLine)).highlight);
    if (c.wantLine != c.line || c.wantPage != c.page) {
      EXPECT_FALSE(sys.h.lib.screen.cell(rowOf(c.line), colOf(c.line)).highlight);
    }
  }
}

TEST_F(CursorTest, TurningAPageDrawsIt) {
  startAt(sys, kSales, 1, 0, 20);
  sys.run("KEDAMAIN", "Right");
  EXPECT_EQ(sys.h.at(4, 47, 3), "2  ");
  EXPECT_EQ(titleOn(sys, 23), "BRAVO");
  EXPECT_EQ(titleOn(sys, 0), "");  // page 0's line is gone
  sys.run("KEDAMAIN", "Left Left");
  EXPECT_EQ(sys.h.at(4, 47, 3), "1  ");
  EXPECT_EQ(titleOn(sys, 0), "ALPHA");
  EXPECT_EQ(titleOn(sys, 23), "");
}

TEST_F(CursorTest, SectionKeys) {
  struct Case {
    int section;
    std::string keys;
    int want;
  };
  const std::vector<Case> cases = {
      {1, "PgDn", 2},
      {2, "PgUp", 1},
      {1, "PgUp", 1},
      {18, "PgDn", 18},
      {17, "PgDn", 18},
      {18, "PgUp", 17},
      {5, "Home", 1},
      {5, "End", 18},
      {18, "End", 18},
      // With a line taken (BRAVO: last, as the taken line stays off its page)
      // the reports page is out of reach.
      {1, "F6 End PgDn", 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + " " + c.keys);
    startAt(sys, kSales, c.section, 1, 23);
    sys.run("KEDAMAIN", c.keys);
    EXPECT_EQ(sys.h.ctx.currentSection, c.want);
    if (c.want != c.section) {
      EXPECT_EQ(sys.h.ctx.currentPage, 0);
      EXPECT_EQ(sys.h.ctx.currentLine, 0);
    }
    // The tab of the section hangs on the right, highlighted; the one before on the left.
    EXPECT_TRUE(sys.h.lib.screen.cell(c.want + 4, 70).highlight);
    if (c.want > 1) {
      EXPECT_FALSE(sys.h.lib.screen.cell(c.want + 3, 1).highlight);
      EXPECT_EQ(sys.h.at(c.want + 3, 70, 2), kBar + kBar);
    }
  }
}

TEST_F(CursorTest, NextSectionShowsItsFirstPage) {
  startAt(sys, kSales, 1);
  sys.run("KEDAMAIN", "PgDn");
  EXPECT_EQ(sys.h.at(5, 1, 10), "CUSTOMERS ");
  EXPECT_EQ(sys.h.at(5, 70, 10), kBar + kBar + std::string(8, ' '));
  EXPECT_EQ(sys.h.at(6, 70, 10), "EXPORT    ");
  EXPECT_EQ(titleOn(sys, 0), "");  // section 1's line has gone with its page
  EXPECT_EQ(sys.h.at(25, 1, 5), "1Sale");
  sys.run("KEDAMAIN", "PgUp");
  EXPECT_EQ(sys.h.at(5, 1, 10), std::string(8, ' ') + kBar + kBar);
  EXPECT_EQ(sys.h.at(5, 70, 10), "CUSTOMERS ");
  EXPECT_EQ(sys.h.at(6, 70, 10), "EXPORT    ");
  EXPECT_FALSE(sys.h.lib.screen.cell(6, 70).highlight);
  EXPECT_EQ(titleOn(sys, 0), "ALPHA");
}

TEST_F(CursorTest, HeldSectionKeySkipsThePagesOnTheWay) {
  test::addAccount(sys, {kSales, 2, 0, 4, "C1", "CHARLIE", {}});
  PictureDisplay display;
  sys.h.lib.display = &display;
  struct Case {
    std::string keys;
    bool sectionTwoShown;
  };
  // Only a key pressed again (not another key in between) runs through.
  for (const Case& c :
       {Case{"PgDn PgDn", false}, Case{"PgDn Down PgDn", true}, Case{"PgDn PgDn PgUp", true}}) {
    SCOPED_TRACE(c.keys);
    display.shown.clear();
    startAt(sys, kSales, 1);
    sys.run("KEDAMAIN", c.keys);
    EXPECT_EQ(display.anyShows(rowOf(4), colOf(4), "CHARLIE"), c.sectionTwoShown);
  }
  EXPECT_EQ(sys.h.ctx.currentSection, 2);
  EXPECT_EQ(titleOn(sys, 4), "CHARLIE");
}

TEST_F(CursorTest, PageTurnAnimationStopsAtAKey) {
  PictureDisplay display;
  sys.h.lib.display = &display;
  struct Case {
    int displayClass;
    std::string keys;
    bool animated;
  };
  for (const Case& c :
       {Case{1, "Right", true}, Case{1, "Right Up", false}, Case{2, "Right", false}}) {
    SCOPED_TRACE(c.keys + " class " + std::to_string(c.displayClass));
    display.shown.clear();
    sys.h.ctx.displayClass = c.displayClass;
    startAt(sys, kSales, 1, 0, 20);
    sys.run("KEDAMAIN", c.keys);
    bool swept64 = false, swept16 = false;
    for (const Screen& s : display.shown) {
      swept64 = swept64 || (s.cell(12, 64).ch == 0xb3 && s.cell(12, 64).colour == 8);
      swept16 = swept16 || (s.cell(12, 16).ch == 0xb3 && s.cell(12, 16).colour == 8);
    }
    EXPECT_EQ(swept64, c.animated);
    EXPECT_EQ(swept16, c.animated);
    EXPECT_EQ(sys.h.ctx.currentPage, 1);
    EXPECT_EQ(sys.h.at(12, 64, 1), " ");  // nothing of the sweep is left
  }
}

}  // namespace
}  // namespace keda

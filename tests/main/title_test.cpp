// The title screen of the main program: its notices, the Book icons and the
// Job Cards, opening a Book with its animation, the utilities menu, the help
// screen and leaving the system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <utility>
#include <vector>

#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/system.h"
#include "tests/support/books.h"

namespace keda {
namespace {

using test::StandIns;

// Keeps every picture the program showed.
struct PictureDisplay : Display {
  // Copies of whole screens, in the order shown. A picture that stands only for a moment can still
  // be looked for after the run, when the harness screen holds just the last one.
  std::vector<Screen> shown;
  void show(const Screen& screen) override { shown.push_back(screen); }
  void beep() override {}
};

// What the Books hold, and the rows where the notices must then stand. A rule on row 7 parts them
// from the name; the journal notice takes one row and the period notice two. With both: rule 7,
// journal 8, period 9 and 10, bottom 11.
struct Notices {
  double imbalance;
  bool nextPeriod;
  int boxBottom;
  int journalRow;  // 0 = no journal notice
  int periodRow;   // 0 = no period notice
};

TEST(TitleScreen, ThirdRowShowsTheSeparatorOrInTheYearZeroTheFreeMemory) {
  for (bool yearZero : {false, true}) {
    SCOPED_TRACE(yearZero);
    test::System sys;
    if (yearZero) setSmall(sys.h.ctx.systemRecord, sys::workingYear, 0);
    // With no keys the run ends as soon as the program asks for one, which leaves the freshly
    // drawn title to be read.
    sys.run("KEDAMAIN", "");
    if (yearZero)
      EXPECT_TRUE(std::regex_match(sys.h.row(3), std::regex(" [0-9]+<<<Free Memory *")))
          << sys.h.row(3);
    else
      EXPECT_EQ(sys.h.row(3), sys.h.ctx.separatorLine);
  }
}

TEST(TitleScreen, BoxGrowsWithTheNotices) {
  for (Notices c : {Notices{0, false, 7, 0, 0}, Notices{12.5, false, 9, 8, 0},
                    Notices{0, true, 10, 0, 8}, Notices{-3, true, 11, 8, 9}}) {
    SCOPED_TRACE(c.boxBottom);
    test::System sys;
    sys.h.ctx.journalImbalance = c.imbalance;
    // The date alone marks the next period as started; the notice below must print the same date
    // as 01-Jul-26.
    if (c.nextPeriod) setText(sys.h.ctx.systemRecord, sys::nextPeriodStart, DateCode(26, 7, 1));
    sys.run("KEDAMAIN", "");
    EXPECT_EQ(sys.h.at(c.boxBottom, 19, 1), "\xc8");  // the box's bottom corner
    EXPECT_NE(sys.h.at(6, 25, 30).find("TEST BOOKS"), std::string::npos);
    // Two truths are compared: the thin rule is on row 7 exactly when the box reaches below it.
    // Without notices row 7 is the bottom edge itself.
    EXPECT_EQ(sys.h.at(7, 20, 41) == std::string(41, '\xc4'), c.boxBottom > 7);
    if (c.journalRow) {
      // The notice names the amount that would put the journal right, so the sign is turned: an
      // imbalance of 12.5 needs -12.50, one of -3 needs 3.00.
      const std::string notice =
          " The Journal needs " + trimBoth(formatNumber(-c.imbalance, 11, 2)) + " to Balance ";
      EXPECT_EQ(sys.h.at(c.journalRow, 20, static_cast<int>(notice.size())), notice);
    }
    if (c.periodRow) {
      EXPECT_EQ(sys.h.at(c.periodRow, 21, 38), "A New Period was started on 01-Jul-26.");
      EXPECT_EQ(sys.h.at(c.periodRow + 1, 21, 33), "The Current Period is still open.");
    }
  }
}

TEST(TitleScreen, ShowsTheBooksAndTheirKeys) {
  test::System sys;
  sys.run("KEDAMAIN", "");
  const int columns[] = {5, 24, 43, 62};
  const char* names[] = {"PURCHASES", "SALES", "LEDGER", "INVENTORY"};
  // Each icon starts on row 13 at its column, and its name stands two rows down and three columns
  // in.
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(sys.h.at(13, columns[b], 15), sys.h.ctx.iconLines[0]);
    EXPECT_EQ(sys.h.at(15, columns[b] + 3, static_cast<int>(std::string(names[b]).size())),
              names[b]);
    EXPECT_TRUE(sys.h.lib.screen.cell(15, columns[b] + 3).highlight);
  }
  EXPECT_EQ(trimBoth(sys.h.row(2)), "Select the Book you require or Press Finish");
  // Row 25 gives each function key eight columns, so key n starts at column 8 * (n - 1) + 1: F2 at
  // 9, F7 at 49, F8 at 57. Sixteen columns read here cover F2 and F3.
  EXPECT_EQ(sys.h.at(25, 9, 16), "2Help   3Purch  ");
  EXPECT_EQ(sys.h.at(25, 49, 8), "        ");  // F7: no Job Cards
  EXPECT_EQ(sys.h.at(25, 57, 8), "8Utility");
}

TEST(TitleScreen, JobCardsWhenInUse) {
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDAJOBS");
  sys.h.ctx.jobCardsEnabled = kTrue;
  // A line other than 0, so that the check at the end can tell that the start of the Job Cards
  // sets it back.
  sys.h.ctx.currentLine = 7;
  sys.run("KEDAMAIN", "");
  EXPECT_EQ(sys.h.at(20, 23, 9), "   JOB   ");
  EXPECT_EQ(sys.h.at(21, 23, 9), "  CARDS  ");
  EXPECT_EQ(trimBoth(sys.h.row(2)),
            "Select the Book you require or Jobs for the Job Cards or Press Finish");

  // A result of 0 means that the run came to its end; when the keys run out first it is -1.
  EXPECT_EQ(sys.run("KEDAMAIN", "F7"), 0);
  ASSERT_EQ(programs.started.size(), 1u);
  EXPECT_EQ(programs.started[0].first, "KEDAJOBS");
  EXPECT_EQ(programs.started[0].second.currentLine, 0);
}

TEST(TitleScreen, JobsKeyBeepsWithoutJobCards) {
  test::System sys;
  StandIns programs;
  // The program is there to be started, so nothing but the switched-off Job Cards can keep F7 from
  // starting it.
  programs.add(sys, "KEDAJOBS");
  // A typed letter is no search while no Book is open.
  sys.run("KEDAMAIN", "F7 F1 F9 \"a\"");
  // One beep for each of the three function keys and one for the typed letter.
  EXPECT_EQ(sys.h.lib.beeps, 4);
  EXPECT_TRUE(programs.started.empty());
}

// The Book to open and the columns where its second outline must have its left and right edges.
struct Outline {
  int book;
  int left, right;  // of the second outline, rows 8..20
};

TEST(TitleScreen, OpeningABookGrowsAnOutlineFromItsIcon) {
  // Halves round to the even neighbour: 8.5 -> 8, 53.5 -> 54, 27.5 -> 28, 72.5 -> 72.
  for (Outline c :
       {Outline{1, 8, 44}, Outline{2, 18, 54}, Outline{3, 28, 63}, Outline{4, 37, 72}}) {
    SCOPED_TRACE(c.book);
    test::System sys;
    PictureDisplay display;
    sys.h.lib.display = &display;
    // Class 1 gets the animation; the next test uses class 2, which does not.
    sys.h.ctx.displayClass = 1;
    // F3 to F6 open Books 1 to 4, hence the 2 added to the Book number.
    sys.run("KEDAMAIN", "F" + std::to_string(c.book + 2));
    EXPECT_EQ(sys.h.ctx.currentBook, c.book);
    EXPECT_EQ(sys.h.ctx.currentSection, 1);
    EXPECT_EQ(sys.h.ctx.currentPage, 0);
    bool seen = false;
    // The outline is gone again by the end of the run, so every picture shown is searched; one
    // that has all four corners in place is enough.
    for (const Screen& s : display.shown) {
      const Cell& corner = s.cell(8, c.left);
      if (corner.ch == 218 && corner.colour == 8 && s.cell(8, c.right).ch == 191 &&
          s.cell(20, c.left).ch == 192 && s.cell(20, c.right).ch == 217)
        seen = true;
    }
    EXPECT_TRUE(seen);
  }
}

TEST(TitleScreen, NoAnimationOnASlowDisplay) {
  test::System sys;
  PictureDisplay display;
  sys.h.lib.display = &display;
  sys.h.ctx.displayClass = 2;
  sys.run("KEDAMAIN", "F3");
  EXPECT_EQ(sys.h.ctx.currentBook, 1);
  // The top-left corners of the four outlines of the Purchases Book.
  const int rows[] = {10, 8, 6, 4}, lefts[] = {7, 8, 10, 12};
  // Not one picture may hold such a corner, so all of them are looked through, not just the last.
  // The second pair, row 8 and column 8, is the corner that the test above wants to see for Book
  // 1.
  for (const Screen& s : display.shown)
    for (int k = 0; k < 4; ++k) {
      const Cell& c = s.cell(rows[k], lefts[k]);
      EXPECT_FALSE(c.ch == 218 && c.colour == 8) << k + 1;
    }
}

TEST(TitleScreen, HelpShowsTheFileAndRedrawsTheTitle) {
  test::System sys;
  // The expected line is taken from the help file itself, so the test does not depend on its
  // wording.
  std::ifstream file(sys.dir.path() / "LIBRARY.SOS");
  std::string first;
  std::getline(file, first);
  // getline takes off the line feed but leaves the carriage return of a DOS file, which would
  // spoil the comparison. The test for an empty line must come first, as back() needs at least one
  // character.
  if (!first.empty() && first.back() == '\r') first.pop_back();

  // While no Book is open a typed question mark asks for help at once, as F2 does. The keys end
  // here, so the help is still up when the screen is read.
  sys.run("KEDAMAIN", "\"?\"");
  EXPECT_EQ(sys.h.at(10, 19, 44), fitText(first, 44));
  EXPECT_TRUE(sys.h.lib.screen.cell(10, 19).highlight);
  EXPECT_EQ(sys.h.at(2, 29, 22), "Press any key to Clear");
  EXPECT_EQ(trimBoth(sys.h.row(25)), "");  // no keys offered meanwhile

  // Enter serves as the "any key" that clears the help; the key bar and the icons must then be
  // drawn again.
  sys.run("KEDAMAIN", "F2 Enter");
  EXPECT_EQ(sys.h.at(25, 57, 8), "8Utility");
  EXPECT_EQ(sys.h.at(15, 8, 9), "PURCHASES");
}

TEST(TitleScreen, HelpInsideABookUsesTheBookFile) {
  test::System sys;
  std::ifstream file(sys.dir.path() / "BOOK.SOS");
  std::string first;
  std::getline(file, first);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  // An open Book makes the program start on its page instead of the title, and the help then comes
  // from BOOK.SOS.
  sys.h.ctx.currentBook = 2;

  sys.run("KEDAMAIN", "F2");
  EXPECT_EQ(sys.h.at(8, 19, 44), fitText(first, 44));
  EXPECT_EQ(sys.h.at(7, 15, 1), "\xda");  // the box starts two rows higher than on the title

  sys.run("KEDAMAIN", "F2 Enter");
  // Once a key is pressed the first help line must no longer stand there, and the page's own key
  // bar is back.
  EXPECT_NE(sys.h.at(8, 19, 44), fitText(first, 44));
  EXPECT_EQ(sys.h.at(25, 9, 8), "2Help   ");
}

TEST(TitleScreen, QuestionMarkInABookSearchesForItThenHelps) {
  test::System sys;
  test::addAccount(sys, {kSales, 1, 0, 5, "S5", "WHAT?", {}});
  std::ifstream file(sys.dir.path() / "BOOK.SOS");
  std::string first;
  std::getline(file, first);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  sys.h.ctx.currentBook = kSales;
  sys.h.ctx.currentSection = 1;

  // Inside a Book the question mark begins a search text, and Enter ends it. The same entry then
  // opens the help, which stays up because no further key follows.
  sys.run("KEDAMAIN", "\"?\" Enter");
  EXPECT_EQ(sys.h.ctx.currentLine, 5);  // the search found the "?"
  EXPECT_EQ(sys.h.at(8, 19, 44), fitText(first, 44));
  EXPECT_EQ(sys.h.at(2, 29, 22), "Press any key to Clear");
}

TEST(TitleScreen, MissingHelpFile) {
  test::System sys;
  std::filesystem::remove(sys.dir.path() / "LIBRARY.SOS");
  sys.run("KEDAMAIN", "F2");
  EXPECT_EQ(sys.h.at(12, 29, 25), "The Help file LIBRARY.SOS");
  EXPECT_EQ(sys.h.at(14, 35, 14), "cannot be read");
}

// A help file with bytes that cannot be shown and a line too long for the box
// is shown as far as it can be - blanks for those bytes, the line cut at the
// box's edge - and its first fault is named above the prompt.
TEST(TitleScreen, ADamagedHelpFileIsShownAsFarAsItCanBeAndNamed) {
  test::System sys;
  // Replaces the help file by three short lines. Binary mode writes the bytes just as given, with
  // no change to the line ends.
  std::ofstream(sys.dir.path() / "LIBRARY.SOS", std::ios::binary | std::ios::trunc)
      << "FIRST\tLINE\x1b[2J\n"
      << std::string(50, 'X') << "\nLAST\n";
  sys.run("KEDAMAIN", "F2");
  // The tab and the escape character each become one blank, while the "[2J" after the escape is
  // ordinary text and stays.
  EXPECT_EQ(sys.h.at(10, 19, 44), fitText("FIRST LINE [2J", 44));
  // One column more than the text width is read: of the 50 letters 44 are shown, and the 45th
  // place must be blank.
  EXPECT_EQ(sys.h.at(11, 19, 45), std::string(44, 'X') + " ");
  EXPECT_EQ(sys.h.at(12, 19, 44), fitText("LAST", 44));
  EXPECT_EQ(trimRight(sys.h.row(1)),
            "LIBRARY.SOS line 1: the character of code 9 in column 6 cannot be shown");
  EXPECT_EQ(sys.h.at(2, 29, 22), "Press any key to Clear");
}

// ---- Utilities menu -----------------------------------------------------------

TEST(Utilities, MenuNamesTheNextPeriodWork) {
  for (bool periodOpen : {false, true}) {
    test::System sys;
    if (periodOpen) setText(sys.h.ctx.systemRecord, sys::nextPeriodStart, DateCode(26, 7, 1));
    sys.run("KEDAMAIN", "F8");
    EXPECT_EQ(sys.h.at(10, 17, 42), "PRINT   - Prints all output which has been");
    EXPECT_EQ(sys.h.at(17, 27, 15), "sales analysis.");
    EXPECT_EQ(sys.h.at(16, 17, 43), "SALES   - Views and alters the staff, VAT &");
    // The menu text and the key label both turn on the same state, so they must change together.
    EXPECT_EQ(sys.h.at(18, 17, 7), periodOpen ? "END PER" : "NEW PER");
    EXPECT_EQ(sys.h.at(25, 41, 8), periodOpen ? "6End Per" : "6New Per");
    EXPECT_EQ(trimBoth(sys.h.row(2)), "Select the Utility program you require or press Finish");
  }
}

TEST(Utilities, ALongTaxNameStaysInsideTheBox) {
  test::System sys;
  sys.h.ctx.taxName = "Sales Tax";
  sys.run("KEDAMAIN", "F8");
  // The text has 48 columns, 17 to 64. With this name the "&" that follows the shorter VAT would
  // fall on column 65, where the border is, and so it is cut off.
  EXPECT_EQ(sys.h.at(16, 17, 48), "SALES   - Views and alters the staff, Sales Tax ");
  for (int row = 10; row <= 21; ++row) EXPECT_EQ(sys.h.at(row, 65, 1), "\xb3") << "row " << row;
}

struct UtilityCase {
  const char* key;
  const char* program;
  int actionCode;
};

TEST(Utilities, EachKeyStartsItsProgram) {
  // Two of the programs serve two keys each and learn from the action code what to do: KEDAHEAD
  // gets 1 from F1 and 0 from F4, KEDARBLD gets 0 from F3 and 4 from F6.
  for (UtilityCase c : {UtilityCase{"F1", "KEDAHEAD", 1}, UtilityCase{"F3", "KEDARBLD", 0},
                        UtilityCase{"F4", "KEDAHEAD", 0}, UtilityCase{"F5", "KEDAETAX", 0},
                        UtilityCase{"F6", "KEDARBLD", 4}}) {
    SCOPED_TRACE(c.key);
    test::System sys;
    StandIns programs;
    // All three are present in each case, so a key that picked the wrong one would start it and be
    // seen.
    for (const char* p : {"KEDAHEAD", "KEDARBLD", "KEDAETAX"}) programs.add(sys, p);
    sys.h.ctx.actionCode = 9;  // reset when the main program starts
    EXPECT_EQ(sys.run("KEDAMAIN", std::string("F8 ") + c.key), 0);
    ASSERT_EQ(programs.started.size(), 1u);
    EXPECT_EQ(programs.started[0].first, c.program);
    EXPECT_EQ(programs.started[0].second.actionCode, c.actionCode);
  }
}

// A period ends only after the postings: with postings pending NEW PER
// starts the posting program first, which goes on to the period end.
TEST(Utilities, NewPeriodMakesThePendingPostingsFirst) {
  for (const bool pending : {false, true}) {
    SCOPED_TRACE(pending);
    test::System sys;
    StandIns programs;
    for (const char* p : {"KEDARBLD", "KEDAPOST"}) programs.add(sys, p);
    setFlag(sys.h.ctx.systemRecord, sys::postingsPending, pending);
    EXPECT_EQ(sys.run("KEDAMAIN", "F8 F6"), 0);
    ASSERT_EQ(programs.started.size(), 1u);
    EXPECT_EQ(programs.started[0].first, pending ? "KEDAPOST" : "KEDARBLD");
    // The action code is meant for the period end, but it is already set when the posting program
    // runs before it, and has to be passed along.
    EXPECT_EQ(programs.started[0].second.actionCode, 4);
    if (pending) {
      EXPECT_EQ(programs.started[0].second.nextProgram, "KEDARBLD");
    }
  }
}

TEST(Utilities, FinishGoesBackToTheTitle) {
  test::System sys;
  sys.run("KEDAMAIN", "F8 F10");
  // This is where the word PRINT of the menu stood.
  EXPECT_EQ(sys.h.at(10, 17, 5), "     ");
  EXPECT_EQ(sys.h.at(15, 8, 9), "PURCHASES");
  EXPECT_EQ(sys.h.at(25, 57, 8), "8Utility");
}

// ---- Leaving ------------------------------------------------------------------

TEST(Leaving, FinishEndsTheRunAndWritesTheHeldTransactionMap) {
  test::System sys;
  sys.h.lib.loaderPhase = LoaderPhase::Running;
  // The map record is held in the context, by number and contents, and is not in the store until
  // the program writes it on leaving.
  sys.h.ctx.tmapRecordNo = 1;
  sys.h.ctx.tmapRecord = std::string(254, '\x1c');
  EXPECT_EQ(sys.run("KEDAMAIN", "F10"), 0);
  EXPECT_EQ(readRecord(sys.h.lib, "TMAP", 1).record(), std::string(254, '\x1c'));
}

// The held map that cannot be written keeps the user in the system, told why.
TEST(Leaving, AHeldTransactionMapThatCannotBeWrittenKeepsTheUserIn) {
  test::System sys;
  sys.h.lib.loaderPhase = LoaderPhase::Running;
  sys.h.ctx.tmapRecordNo = 1;
  sys.h.ctx.tmapRecord = std::string(254, '\x1c');
  // New Books have written no map record: the held one is the first.
  ASSERT_EQ(readRecord(sys.h.lib, "TMAP", 1).status(), StoreStatus::BeyondEnd);
  // Lets the write of record 1 of the map fail, the one that is held.
  sys.h.lib.store->injectFault({"TMAP", 'W', 1});
  EXPECT_EQ(sys.run("KEDAMAIN", "F10"), -1);  // still in, when the keys run out
  sys.h.lib.store->clearFaults();
  EXPECT_EQ(readRecord(sys.h.lib, "TMAP", 1).status(), StoreStatus::BeyondEnd);
  EXPECT_EQ(trimRight(sys.h.row(1)), "The Books could not be written: nothing was stored");
  EXPECT_NE(sys.h.row(2).find("Select the Book you require"), std::string::npos);
}

struct LeaveCase {
  int strict;
  const char* keys;
  bool leaves;
};

TEST(Leaving, AnUnbalancedJournalIsConfirmedOrRefused) {
  // A strict system refuses at once. Otherwise F10 brings a question, which F10 or F9 answers with
  // No and F8 with Yes.
  for (LeaveCase c : {LeaveCase{kTrue, "F10", false}, LeaveCase{kFalse, "F10 F10", false},
                      LeaveCase{kFalse, "F10 F9", false}, LeaveCase{kFalse, "F10 F8", true}}) {
    SCOPED_TRACE(c.keys);
    test::System sys;
    StandIns programs;
    // Leaving goes on to KEDALOAD, so one started program means that the user got out, and none
    // that he is still in.
    programs.add(sys, "KEDALOAD");
    sys.h.ctx.journalImbalance = 5;
    sys.h.ctx.strictBalance = c.strict;
    sys.run("KEDAMAIN", c.keys);
    EXPECT_EQ(programs.started.size(), c.leaves ? 1u : 0u);
    if (!c.leaves) {
      // Here the imbalance is shown with its own sign, unlike the notice on the title, and the
      // message remains after a No.
      EXPECT_EQ(trimBoth(sys.h.row(1)), "The Journal is 5.00 Out of Balance");
      EXPECT_EQ(sys.h.at(25, 73, 8), "10Finish");
    }
  }
}

TEST(Leaving, PendingPostingsAreMadeFirst) {
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDAPOST");
  setFlag(sys.h.ctx.systemRecord, sys::postingsPending, true);
  EXPECT_EQ(sys.run("KEDAMAIN", "F10"), 0);
  ASSERT_EQ(programs.started.size(), 1u);
  EXPECT_EQ(programs.started[0].first, "KEDAPOST");
  // The posting program is told where to go on, so that the leaving is completed after the
  // postings.
  EXPECT_EQ(programs.started[0].second.nextProgram, "KEDALOAD");
  EXPECT_EQ(programs.started[0].second.actionCode, 0);
}

// A message of the Book (here Move on an empty line) is gone when the Book is
// closed and the title screen is back.
TEST(TitleScreen, ClosingABookClearsItsMessage) {
  test::System sys;
  sys.h.ctx.currentBook = kSales;
  sys.h.ctx.currentSection = 1;
  sys.run("KEDAMAIN", "F6 snap F10");
  EXPECT_EQ(trimRight(sys.h.row(1)), "");
  // The prompt of the title shows that the Book was really closed, and that the empty first row is
  // not that of its page.
  EXPECT_NE(sys.h.row(2).find("Select the Book you require"), std::string::npos);
}

}  // namespace
}  // namespace keda

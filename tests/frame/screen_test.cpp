// The virtual screen and its drawing routines: positions, colours, highlight,
// cutting at the edges, frames, the label bar, the message rows and the prompt.
#include "frame/library/screen.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace keda {
namespace {

using test::Headless;

// The screen text at a place, as readable UTF-8.
std::string shown(const Headless& h, int row, int col, int len) {
  return cp437ToUtf8(h.at(row, col, len));
}

// The position packs three values: its sign asks for highlight, the hundreds are the colour and
// the last two digits the row. So -1005 is highlighted, 1005 / 100 = 10 is the colour and 1005 %
// 100 = 5 the row, while 12 has no hundreds and takes colour 7.
TEST(PrintAt, PositionGivesRowColourAndHighlight) {
  struct Case {
    int position, column;
    int row, colour;
    bool highlight;
  };
  const Case cases[] = {
      {-1005, 3, 5, 10, true},                          // colour 10, row 5, highlighted
      {305, 1, 5, 3, false},   {12, 40, 12, 7, false},  // colour 0 is the default colour 7
      {-25, 80, 25, 7, true},  {801, 1, 1, 8, false},
  };
  for (const Case& c : cases) {
    Headless h;
    printAt(h.lib, "XY", c.position, c.column);
    SCOPED_TRACE(c.position);
    const Cell& cell = h.lib.screen.cell(c.row, c.column);
    EXPECT_EQ(cell.ch, 'X');
    EXPECT_EQ(cell.colour, c.colour);
    EXPECT_EQ(cell.highlight, c.highlight);
  }
}

TEST(PrintAt, TextIsCutAtColumn80AndOtherRowsStayUntouched) {
  Headless h;
  // Columns 75 to 80 hold six characters, so A to F stay and G to J are dropped; the blank row 6
  // shows that they do not wrap.
  printAt(h.lib, "ABCDEFGHIJ", 5, 75);
  EXPECT_EQ(h.at(5, 75, 6), "ABCDEF");
  EXPECT_EQ(h.row(6), std::string(80, ' '));

  // A text starting left of column 1 loses its first characters.
  printAt(h.lib, "xyz", 7, -1);
  // "x" falls on column -1, "y" on column 0 and "z" on column 1; column 2 was not written and
  // stays blank.
  EXPECT_EQ(h.at(7, 1, 2), "z ");

  // Rows outside 1..25 are ignored.
  const std::string before = h.lib.screen.picture();
  // The whole picture is compared, so a stray write anywhere on the screen would show. -726
  // decodes to highlight, colour 7 and row 26, so the row is judged after the sign and the
  // hundreds are taken off.
  printAt(h.lib, "lost", 0, 1);
  printAt(h.lib, "lost", 26, 1);
  printAt(h.lib, "lost", -726, 1);
  EXPECT_EQ(h.lib.screen.picture(), before);
}

TEST(Screen, PictureIs25LinesOf80Characters) {
  Headless h;
  // A double frame round the full screen puts three-byte characters on every line, so counting
  // bytes in place of characters would give a wrong width.
  drawFrame(h.lib, 1, 25, 1, 80, 1);
  const std::string pic = h.lib.screen.picture();
  int lines = 0;
  size_t start = 0;
  for (size_t nl = pic.find('\n'); nl != std::string::npos; nl = pic.find('\n', start)) {
    const std::string line = pic.substr(start, nl - start);
    int chars = 0;  // UTF-8 characters: bytes that do not continue a sequence
    for (unsigned char c : line) chars += (c & 0xC0) != 0x80;
    EXPECT_EQ(chars, 80) << line;
    ++lines;
    start = nl + 1;
  }
  EXPECT_EQ(lines, 25);
  EXPECT_EQ(start, pic.size());
  EXPECT_EQ(pic.substr(0, 9), "╔══");
}

TEST(CodePage437, BoxLinesAndSignsBecomeTheirUnicodeCharacters) {
  const std::pair<int, const char*> cases[] = {
      {0, " "},   {1, "☺"},   {16, "►"},  {17, "◄"},  {65, "A"},  {127, "⌂"},      {128, "Ç"},
      {130, "é"}, {156, "£"}, {175, "»"}, {179, "│"}, {186, "║"}, {187, "╗"},      {188, "╝"},
      {191, "┐"}, {192, "└"}, {193, "┴"}, {194, "┬"}, {196, "─"}, {197, "┼"},      {200, "╚"},
      {201, "╔"}, {205, "═"}, {217, "┘"}, {218, "┌"}, {219, "█"}, {221, "▌"},      {222, "▐"},
      {225, "ß"}, {227, "π"}, {241, "±"}, {248, "°"}, {253, "²"}, {255, "\u00A0"},
  };
  for (const auto& [byte, text] : cases)
    EXPECT_EQ(cp437ToUtf8(static_cast<unsigned char>(byte)), text) << byte;
  EXPECT_EQ(cp437ToUtf8(std::string_view("\xDA\xC4\xBF")), "┌─┐");
}

TEST(CodePage437, EveryByteHasItsOwnCharacter) {
  // The loop leaves out 0, which is shown as a blank like byte 32 and so could not come back as
  // itself.
  for (int c = 1; c <= 255; ++c)
    EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<unsigned char>(c))), c) << c;
  EXPECT_EQ(unicodeToCp437(U'€'), -1);
}

TEST(Drawing, FillBoxBlanksTheRectangleInItsColour) {
  Headless h;
  for (int r = 1; r <= 25; ++r) printAt(h.lib, std::string(80, '#'), r, 1);
  // 504 gives colour 5 and top row 4; the other numbers are the bottom row 6 and the columns 10 to
  // 12. The loops below also visit one row and one column beyond each side, which must keep the
  // "#" and colour 7.
  fillBox(h.lib, 504, 6, 10, 12);
  for (int r = 3; r <= 7; ++r)
    for (int c = 9; c <= 13; ++c) {
      const bool inside = r >= 4 && r <= 6 && c >= 10 && c <= 12;
      const Cell& cell = h.lib.screen.cell(r, c);
      EXPECT_EQ(cell.ch, inside ? ' ' : '#') << r << "," << c;
      EXPECT_EQ(cell.colour, inside ? 5 : 7) << r << "," << c;
    }
}

TEST(Drawing, FramesInSingleAndDoubleLines) {
  Headless h;
  // The arguments are top row, bottom row, left and right column, then the line style: 0 for
  // single, 1 for double. The edges belong to the frame, so rows 3 to 5 leave one inner row and
  // columns 10 to 14 three inner columns.
  drawFrame(h.lib, 3, 5, 10, 14, 0);
  EXPECT_EQ(shown(h, 3, 10, 5), "┌───┐");
  EXPECT_EQ(shown(h, 4, 10, 5), "│   │");
  EXPECT_EQ(shown(h, 5, 10, 5), "└───┘");

  drawFrame(h.lib, 10, 13, 1, 4, 1);
  EXPECT_EQ(shown(h, 10, 1, 4), "╔══╗");
  EXPECT_EQ(shown(h, 11, 1, 4), "║  ║");
  EXPECT_EQ(shown(h, 12, 1, 4), "║  ║");
  EXPECT_EQ(shown(h, 13, 1, 4), "╚══╝");
}

TEST(Drawing, OutlineTakesItsColourAndDrawsAVerticalLine) {
  Headless h;
  drawOutline(h.lib, 812, 14, 20, 23);
  EXPECT_EQ(shown(h, 12, 20, 4), "┌──┐");
  EXPECT_EQ(shown(h, 13, 20, 4), "│  │");
  EXPECT_EQ(shown(h, 14, 20, 4), "└──┘");
  EXPECT_EQ(h.lib.screen.cell(12, 20).colour, 8);

  // Left and right column are equal, so there is no room for corners and a plain vertical line
  // runs from row 5 to 22. Columns 63 and 65 and the rows just above and below must stay blank.
  drawOutline(h.lib, 805, 22, 64, 64);
  for (int r = 5; r <= 22; ++r) EXPECT_EQ(shown(h, r, 63, 3), " │ ") << r;
  EXPECT_EQ(shown(h, 4, 64, 1), " ");
  EXPECT_EQ(shown(h, 23, 64, 1), " ");
}

// Each label ends with "|", and "*" marks a key that is not offered. Slots are eight columns wide,
// number first, which leaves seven for the label and six behind "10". The masks run from bit 9 for
// F1 down to bit 0 for F10: with F8, F9 and F10 offered, 4 + 2 + 1 = 0x007.
TEST(KeyBar, LabelsGiveTheBarAndTheMasks) {
  struct Case {
    const char* labels;
    const char* shiftLabels;
    const char* row25;
    const char* row24;
    int keyMask, shiftKeyMask;
  };
  const std::string blank(80, ' ');
  const Case cases[] = {
      {"*|Help|Purch|Sales|Ledger|Inv'try|Jobs|Utility|*|Finish|", "",
       "        2Help   3Purch  4Sales  5Ledger 6Inv'try7Jobs   8Utility        10Finish",
       blank.c_str(), 0x1FD, 0},
      {"*|*|*|*|*|*|*|Yes|Restart|No|", "",
       "                                                        8Yes    9Restart10No    ",
       blank.c_str(), 0x007, 0},
      {"Sale|Help|*|*|Receipt|Move|Search|View|Journal|Finish|",
       ".Return|AddPage|Insert|Change|Delete|DelPage|Label|*|*|*|",
       "1Sale   2Help                   5Receipt6Move   7Search 8View   9Journal10Finish",
       // A label is shown as written, its leading "." too.
       "1.Return2AddPage3Insert 4Change 5Delete 6DelPage7Label                          ", 0x33F,
       0x3F8},
      // Labels wider than the slot are cut; F10 has room for six characters.
      {"Printing|*|*|*|*|*|*|*|*|Journal|", "",
       "1Printin                                                                10Journa",
       blank.c_str(), 0x201, 0},
      {"", "", blank.c_str(), blank.c_str(), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labels);
    Headless h;
    // Both bars are filled first, so each case must also wipe the labels and mask bits left by the
    // call before. Without this the case with two empty lists would pass on a fresh screen.
    showKeyBar(h.lib, "Help|Help|Help|Help|Help|Help|Help|Help|Help|Help|",
               "Help|Help|Help|Help|Help|Help|Help|Help|Help|Help|");
    showKeyBar(h.lib, c.labels, c.shiftLabels);
    EXPECT_EQ(h.row(25), c.row25);
    EXPECT_EQ(h.row(24), c.row24);
    EXPECT_EQ(h.ctx.keyMask, c.keyMask);
    EXPECT_EQ(h.ctx.shiftKeyMask, c.shiftKeyMask);
  }
}

TEST(KeyBar, LabelsAreHighlightedAndTheirNumbersAreNot) {
  Headless h;
  showKeyBar(h.lib, "*|Help|*|*|*|*|*|*|*|Finish|");
  EXPECT_FALSE(h.lib.screen.cell(25, 9).highlight);  // "2"
  for (int c = 10; c <= 16; ++c) EXPECT_TRUE(h.lib.screen.cell(25, c).highlight) << c;
  EXPECT_FALSE(h.lib.screen.cell(25, 1).highlight);   // F1 not offered: blank slot
  EXPECT_FALSE(h.lib.screen.cell(25, 73).highlight);  // "10"
  EXPECT_FALSE(h.lib.screen.cell(25, 74).highlight);
  EXPECT_TRUE(h.lib.screen.cell(25, 75).highlight);
}

TEST(Messages, ShortMessageKeepsThePromptLongOneRunsOn) {
  Headless h;
  showPrompt(h.lib, "Select the Book you require");
  printAt(h.lib, "an older and longer message", 1, 1);
  showMessage(h.lib, "That page is not blank");
  EXPECT_EQ(h.row(1), "That page is not blank" + std::string(58, ' '));
  EXPECT_NE(h.row(2).find("Select the Book you require"), std::string::npos);

  // 84 characters: 80 fill row 1 and the last four run on into row 2, wiping the prompt there.
  const std::string longText = std::string(80, 'a') + "tail";
  showMessage(h.lib, longText);
  EXPECT_EQ(h.row(1), std::string(80, 'a'));
  EXPECT_EQ(h.row(2), "tail" + std::string(76, ' '));
  // The prompt line was overwritten, so the same prompt is drawn again.
  showPrompt(h.lib, "Select the Book you require");
  EXPECT_NE(h.row(2).find("Select the Book you require"), std::string::npos);

  clearMessages(h.lib);
  EXPECT_EQ(h.row(1), std::string(80, ' '));
  EXPECT_EQ(h.row(2), std::string(80, ' '));
}

TEST(Prompt, DrawnCentredInColour4OnlyWhenItChanges) {
  Headless h;
  showPrompt(h.lib, "Press Finish");  // 12 characters, columns 34..45
  EXPECT_EQ(h.at(2, 34, 12), "Press Finish");
  EXPECT_EQ(h.lib.screen.cell(2, 34).colour, 4);
  EXPECT_EQ(h.ctx.lastPrompt, "Press Finish");

  // printAt leaves lastPrompt alone, so this text stays unless showPrompt draws; its survival
  // proves that the second call drew nothing.
  printAt(h.lib, "scribble", 2, 1);
  showPrompt(h.lib, "Press Finish");  // unchanged: not drawn again
  EXPECT_EQ(h.at(2, 1, 8), "scribble");

  // A changed prompt clears the full row, not only the columns it needs, so the scribble far to
  // its left goes too.
  showPrompt(h.lib, "Other");
  EXPECT_EQ(h.at(2, 1, 8), std::string(8, ' '));
  // Both start columns fit 40 less half the length, the half rounded down: 40 - 6 = 34 for 12
  // characters and 40 - 2 = 38 for 5.
  EXPECT_EQ(h.at(2, 38, 5), "Other");

  showPrompt(h.lib, "");  // an empty prompt clears the line
  EXPECT_EQ(h.row(2), std::string(80, ' '));
}

TEST(Prompt, DisplayClass1SwitchesNumLockOffWithANewPrompt) {
  Headless h;
  showPrompt(h.lib, "first");
  EXPECT_TRUE(h.lib.keyboardFlags.numLock);  // display class 2: left alone

  h.ctx.displayClass = 1;
  showPrompt(h.lib, "second");
  EXPECT_FALSE(h.lib.keyboardFlags.numLock);

  h.lib.keyboardFlags.numLock = true;
  showPrompt(h.lib, "second");  // the same prompt is not drawn, nothing switched
  EXPECT_TRUE(h.lib.keyboardFlags.numLock);
}

// A display that counts what it is asked to do.
struct CountingDisplay : Display {
  int shows = 0, beeps = 0;
  void show(const Screen&) override { ++shows; }
  void beep() override { ++beeps; }
};

TEST(Display, RefreshAndBeepReachTheBackend) {
  Headless h;
  beep(h.lib);  // headless: counted only
  EXPECT_EQ(h.lib.beeps, 1);
  CountingDisplay d;
  h.lib.display = &d;
  refreshScreen(h.lib);
  beep(h.lib);
  EXPECT_EQ(d.shows, 1);
  EXPECT_EQ(d.beeps, 1);
  // lib.beeps counts both beeps, with a display and without, while the display saw only the
  // second.
  EXPECT_EQ(h.lib.beeps, 2);
}

}  // namespace
}  // namespace keda

// Reading keys, the function-key menus and the input field with its field codes.
#include "frame/library/keyboard.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace keda {
namespace {

using test::Headless;

// Stands in for the real display so that a test can count how often the library asks for a redraw.
// Sound is swallowed, because beeps are read from the library's own counter.
struct CountingDisplay : Display {
  int shows = 0;
  void show(const Screen&) override { ++shows; }
  void beep() override {}
};

TEST(ReadKey, PushedKeysComeFirstLastInFirstOut) {
  Headless h;
  h.setKeys("F1 F2");
  // Pushed keys form a stack ahead of the script: 'b' goes on last and comes off first, then 'a',
  // and only then F1 and F2.
  pushBackKey(h.lib, 'a');
  pushBackKey(h.lib, 'b');
  EXPECT_EQ(readKey(h.lib, -1), 'b');
  EXPECT_EQ(readKey(h.lib, 0), 'a');
  EXPECT_EQ(readKey(h.lib, 0), key::F1);
  EXPECT_EQ(readKey(h.lib, -1), key::F(2));
  // With the stack and the script both empty, a waiting read throws instead of hanging.
  // runFieldCases depends on this to notice a field that never accepts its answer.
  EXPECT_THROW(readKey(h.lib, -1), KeysExhausted);
}

TEST(ReadKey, OnlyAWaitShowsTheScreenFirst) {
  Headless h;
  CountingDisplay d;
  h.lib.display = &d;
  h.setKeys("Enter Esc snap");
  EXPECT_EQ(readKey(h.lib, 0), key::Enter);
  EXPECT_EQ(d.shows, 0);
  EXPECT_EQ(readKey(h.lib, -1), key::Esc);
  EXPECT_EQ(d.shows, 1);
  EXPECT_EQ(readKey(h.lib, 0), 0);  // the typist pauses at the snap
  EXPECT_EQ(d.shows, 1);
}

TEST(KeyNames, NamesAndCodesGoBothWays) {
  // Both ends of each function-key run are pinned: F1 to F10 span 315 to 324 and the shifted keys
  // 340 to 349, ten codes for ten keys.
  const std::pair<const char*, int> names[] = {
      {"F1", 315},   {"F10", 324},  {"S-F1", 340},  {"S-F10", 349}, {"Home", 327},    {"Up", 328},
      {"PgUp", 329}, {"Left", 331}, {"Right", 333}, {"End", 335},   {"Down", 336},    {"PgDn", 337},
      {"Ins", 338},  {"Del", 339},  {"Enter", 13},  {"Esc", 27},    {"Backspace", 8}, {"Tab", 9},
  };
  for (const auto& [name, code] : names) {
    EXPECT_EQ(keyCodeForName(name), code) << name;
    EXPECT_EQ(keyName(code), name);
  }
  // An unknown name gives 0, the value a read without waiting gives when there is no key. Names
  // are matched with their case, so "enter" is unknown too.
  EXPECT_EQ(keyCodeForName("F11"), 0);
  EXPECT_EQ(keyCodeForName("enter"), 0);
  EXPECT_EQ(keyName('a'), "a");
}

TEST(Menu, AnswersOfferedKeysAndBeepsAtOthers) {
  struct Case {
    const char* labels;
    const char* prompt;
    const char* keys;
    int answer;
    int beeps;
  };
  // A "*" holds the place of a key that is not offered. Here F2, F7, F8 and F9 have no label, so
  // "F2 F7 F3" beeps twice and answers 3.
  const char* utility = "Print|*|Rebuild|Heading|Sales|New Per|*|*|*|Finish|";
  // Function keys answer with their own number, 1 to 10. A leading "#" adds the movement answers
  // 11 to 15, and "~" keeps those and adds 19 and 20 for insert and delete.
  const Case cases[] = {
      {utility, "Select", "F1", 1, 0},
      {utility, "Select", "F10", 10, 0},
      {utility, "Select", "F2 F7 F3", 3, 2},            // keys without a label
      {utility, "Select", "Enter Esc \"x\" F4", 4, 3},  // Enter is not a menu answer
      {utility, "Select", "S-F1 F5", 5, 1},             // nor are shifted keys
      {utility, "Select", "Up Down Home F6", 6, 3},     // no movement without "#"
      {utility, "#Select", "Up", 11, 0},
      {utility, "#Select", "Down", 12, 0},
      {utility, "#Select", "PgDn", 13, 0},
      {utility, "#Select", "PgUp", 14, 0},
      {utility, "#Select", "Home", 15, 0},
      {utility, "#Select", "Ins Del End F10", 10, 3},  // insert and delete need "~"
      {utility, "~Select", "Ins", 19, 0},
      {utility, "~Select", "Del", 20, 0},
      {utility, "~Select", "Up", 11, 0},
      {utility, "~Select", "F2 Home", 15, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prompt) + " / " + c.keys);
    // A fresh library for each case keeps beeps and unread keys from leaking into the next one.
    Headless h;
    h.setKeys(c.keys);
    EXPECT_EQ(menu(h.lib, c.labels, c.prompt), c.answer);
    EXPECT_EQ(h.lib.beeps, c.beeps);
  }
}

TEST(Menu, ShowsTheLabelsAndThePromptWithoutItsMark) {
  Headless h;
  h.setKeys("F10");
  menu(h.lib, "*|*|*|*|*|*|*|*|*|Finish|", "~Press Finish");
  // Each key has eight columns on the bar, so key 10 starts at 9 * 8 + 1 = 73. Its two-digit
  // number leaves six columns for the label.
  EXPECT_EQ(h.at(25, 73, 8), "10Finish");
  // The mask counts down from F10: bit 0 is F10 and bit 1 is F9, so a bar with only Finish gives
  // 1.
  EXPECT_EQ(h.ctx.keyMask, 1);
  // The mark is dropped before centring: twelve characters start at 40 - 6 = 34.
  EXPECT_EQ(h.at(2, 34, 13), "Press Finish ");
  EXPECT_EQ(h.ctx.lastPrompt, "Press Finish");
}

// The answers do not follow the order of the keys: F10, labelled No, gives 2, while F9, labelled
// Restart, gives 3.
TEST(AskYesRestartNo, MapsF8F10F9To123) {
  const std::pair<const char*, int> cases[] = {
      {"F8", 1}, {"F10", 2}, {"F9", 3}, {"F1 Enter F8", 1}};
  for (const auto& [keys, answer] : cases) {
    Headless h;
    h.setKeys(keys);
    EXPECT_EQ(askYesRestartNo(h.lib, "Are you sure you wish to Exit ?"), answer) << keys;
    EXPECT_NE(h.row(2).find("Are you sure you wish to Exit ?"), std::string::npos);
    // Offset 56 is column 57, where the slot of key 8 begins.
    EXPECT_EQ(h.row(25).substr(56), "8Yes    9Restart10No    ");
  }
}

// ---- inputField -------------------------------------------------------------

struct FieldCase {
  const char* prompt;
  const char* defaultText;
  // Quoted parts are typed character by character; bare words are named keys.
  const char* keys;
  const char* result;
  // Each refused character and each refused Enter counts as one.
  int beeps;
};

void runFieldCases(const std::vector<FieldCase>& cases) {
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.prompt) + " [" + c.defaultText + "] " + c.keys);
    Headless h;
    h.setKeys(c.keys);
    // A field that refuses its last Enter goes on reading until the script runs out. The exception
    // is turned into a failure for this case alone, so the remaining cases still run.
    try {
      EXPECT_EQ(inputField(h.lib, c.prompt, c.defaultText), c.result);
    } catch (const KeysExhausted&) {
      ADD_FAILURE() << "the field did not accept; row 1: " << h.row(1);
      continue;
    }
    EXPECT_EQ(h.ctx.resultText, c.result);
    EXPECT_EQ(h.lib.beeps, c.beeps);
  }
}

TEST(InputField, TextAndReferenceFields) {
  // A keeps the case as typed and F turns letters into capitals. Width is enforced key by key:
  // "metres" in four columns loses "e" and "s" with a beep for each, and "inv-1/a" in six loses
  // only the "a".
  runFieldCases({
      {"A00010Label for this Separator", "", "\"Debtors\" Enter", "Debtors", 0},
      {"A00010Label", "", "\"  two  \" Enter", "  two", 0},  // trimmed on the right only
      {"A00004Unit", "", "\"metres\" Enter", "metr", 2},     // the field is full
      {"A00010Label", "", "Enter", "", 0},
      // A default that is too long is refused, then shortened.
      {"A00004Unit", "LITRES", "Enter Backspace Backspace Enter", "LITR", 1},
      {"F00006Reference Number", "", "\"inv-1/a\" Enter", "INV-1/", 1},
      {"F00006Reference Number", "", "\"r 2.b\" Enter", "R 2.B", 0},
      {"F00006Reference Number", "", "\"AB*C\" Enter Left Backspace Enter", "ABC", 1},
      {"F00006Cheque No.", "inv9", "Enter", "INV9", 0},
  });
}

TEST(InputField, HiddenField) {
  // Unlike an A field, a hidden field does not accept an empty answer: the first Enter in the
  // second case beeps and the field stays open for "ab".
  runFieldCases({
      {"H00003Operator's Password", "", "\"abc\" Enter", "abc", 0},
      {"H00003Operator's Password", "", "Enter \"ab\" Enter", "ab", 1},
      {"H00003Operator's Password", "", "\"abcd\" Enter", "abc", 1},
  });
  Headless h;
  std::string row2;
  h.setKeys("\"pw\" snap Enter");
  // The row is copied while the field is still open, since the snap stands before Enter in the
  // script.
  h.keys->onSnap = [&] { row2 = h.row(2); };
  inputField(h.lib, "H00003Operator's Password", "");
  EXPECT_NE(row2.find("Operator's Password **"), std::string::npos) << row2;
  // The prompt itself has no "pw" in it, so a match could only be the typed text.
  EXPECT_EQ(row2.find("pw"), std::string::npos);
}

TEST(InputField, WholeNumbersAndAmounts) {
  runFieldCases({
      {"I00016Tax Code (1 TO 16)", "3", "Enter", "3", 0},
      {"I00016Tax Code (1 TO 16)", "3", "\"12\" Enter", "12", 0},
      {"I00016Tax Code (1 TO 16)", "3", "\"17\" Enter Backspace \"6\" Enter", "16", 1},
      {"I00016Tax Code (1 TO 16)", "", "\"0\" Enter Backspace \"1\" Enter", "1", 1},
      {"I00016Tax Code (1 TO 16)", "", "\"x\" Enter Backspace Enter \"9\" Enter", "9", 2},
      {"I00016Tax Code (1 TO 16)", "", "\"123\" Enter", "12", 1},  // two digits wide
      {"R99999Transaction Amount", "", "\"-1250.5\" Enter", "-1250.5", 0},
      {"R99999Transaction Amount", "", "\"99999.00\" Enter", "99999.00", 0},
      {"R99999Transaction Amount", "", "Enter", "", 0},  // nothing typed: no amount
      {"R99999Transaction Amount", "", "\"1.234\" Enter Backspace Enter", "1.23", 1},
      {"R99999Transaction Amount", "", "\"100000\" Enter Home Del Enter", "00000", 1},
      {"R99999Transaction Amount", "", "\"1-2\" Enter Home Del Del Enter", "2", 1},
      {"R99999Transaction Amount", "", "\"-\" Enter \"5\" Enter", "-5", 1},
      {"R00100Percentage Discount", "0", "\"100.01\" Enter Backspace Backspace Enter", "100.", 1},
      {"R00100Percentage Discount", "0", "\"-5\" Enter", "-5", 0},
  });
}

// A whole number out of its field's range is refused with the range on row 1,
// whether the whole answer is refused at Enter or a digit would run past the
// field's width (one more digit than its largest number has); the message goes
// when an answer is accepted.
TEST(InputField, AWholeNumberOutOfRangeIsExplained) {
  struct Case {
    const char* prompt;
    const char* keys;  // the message is read at "snap"
    const char* result;
  };
  // Both ways to a refusal are covered. 229 is as wide as 228 and is refused at Enter, while the 4
  // of "34" is refused as it is typed, because a limit of 3 leaves one column.
  const Case cases[] = {
      {"I00016Tax Code (1 TO 16)", "\"17\" Enter snap Backspace \"6\" Enter", "16"},
      {"I00016Tax Code (1 TO 16)", "\"0\" Enter snap Backspace \"1\" Enter", "1"},
      {"I00016Tax Code (1 TO 16)", "\"123\" snap Enter", "12"},
      {"I00003Price Scale", "\"34\" snap Enter", "3"},
      {"I00228Lead Time (days)", "\"229\" Enter snap Backspace Enter", "22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prompt) + " " + c.keys);
    Headless h;
    std::string row1;
    h.setKeys(c.keys);
    h.keys->onSnap = [&] { row1 = h.row(1); };
    EXPECT_EQ(inputField(h.lib, c.prompt, ""), c.result);
    // Going through a number drops the leading zeros: "00016" becomes "16", as the message shows
    // it.
    const std::string limit = std::to_string(std::stoi(std::string(c.prompt).substr(1, 5)));
    const std::string message = "Please enter a whole number from 1 to " + limit;
    // Comparing all 80 columns also catches remains of an earlier, longer message.
    EXPECT_EQ(row1, message + std::string(80 - message.size(), ' '));
    EXPECT_EQ(h.lib.beeps, 1);
    EXPECT_EQ(h.row(1), std::string(80, ' '));
  }
}

TEST(InputField, Dates) {
  // Dates are day, month, year, and are checked only at Enter, so a wrong day mended before Enter
  // costs no beep. "0113" is refused as incomplete, "011326" for its month 13, and replacing the
  // month gives "011226" after two beeps.
  runFieldCases({
      {"D00006Transaction Date", "150626", "Enter", "150626", 0},
      {"D00006Transaction Date", "150626", "\"010101\" Enter", "010101", 0},
      {"D00006Transaction Date", "", "\"290224\" Enter", "290224", 0},  // a leap year
      {"D00006Transaction Date", "", "\"290225\" Enter Backspace \"4\" Enter", "290224", 1},
      {"D00006Transaction Date", "", "\"310426\" Enter Home Right Del \"0\" Enter", "300426", 1},
      {"D00006Transaction Date", "", "\"310426\" Home Right Del \"0\" Enter", "300426", 0},
      {"D00006Transaction Date", "",
       "\"0113\" Enter \"26\" Enter Home Right Right Del Del \"12\" Enter", "011226", 2},
      {"D00006Transaction Date", "", "\"1506\" Enter \"26\" Enter", "150626", 1},
  });
}

TEST(InputField, EscAndF9Restart) {
  // Restart skips the checks and discards both the default and what was typed. In the last case
  // the one beep comes from the refused Enter, not from F9.
  runFieldCases({
      {"A00010Text to search for", "abc", "Esc", "RESTART", 0},
      {"D00006Transaction Date", "150626", "\"01\" F9", "RESTART", 0},
      {"R99999Amount", "", "\"12x\" Enter F9", "RESTART", 1},
  });
}

TEST(InputField, DefaultsAreReplacedUnlessMarkedAsTyped) {
  // A character typed first replaces the default, while an editing key first keeps it. A leading
  // \xAF makes the default count as typed and is not part of the answer. The literal is split
  // after it because A and B would otherwise be read as more hex digits. For "ABD", Left and "C"
  // give ABCD, Home and "X" give XABCD, and Right and Del remove the B.
  runFieldCases({
      {"A00010Text to search for", "AB", "\"C\" Enter", "C", 0},
      {"A00010Text to search for",
       "\xAF"
       "AB",
       "\"C\" Enter", "ABC", 0},
      {"A00010Text to search for",
       "\xAF"
       "?",
       "Enter", "?", 0},
      {"A00010Text to search for", "AB", "End \"C\" Enter", "ABC", 0},
      {"A00010Text to search for", "AB", "Backspace Enter", "A", 0},
      {"A00010Text to search for", "ABD", "Left \"C\" Home \"X\" Right Del Enter", "XACD", 0},
      {"A00010Text to search for", "", "Left Del \"A\" Home Backspace Enter", "A", 2},
  });
}

TEST(InputField, ShowsPromptAndFieldAndExplainsARefusal) {
  Headless h;
  std::vector<std::string> row1, row2;
  // The first snap shows the untouched field, the second the refusal. Four Backspaces then leave
  // "31", and "0326" completes the date.
  h.setKeys("snap \"310226\" Enter snap Backspace Backspace Backspace Backspace \"0326\" Enter");
  h.keys->onSnap = [&] {
    row1.push_back(h.row(1));
    row2.push_back(h.row(2));
  };
  EXPECT_EQ(inputField(h.lib, "D00006Transaction Date", "150626"), "310326");
  // Must stop the test here, because the elements are indexed below.
  ASSERT_EQ(row2.size(), 2u);
  // Prompt and field stand together, centred on column 40; the field is highlighted.
  const size_t at = row2[0].find("Transaction Date 150626");
  ASSERT_NE(at, std::string::npos) << row2[0];
  // The find offset counts from 0 and screen columns from 1. Prompt, blank and field take 16 + 1 +
  // 6 = 23 columns, starting at 40 - 11 = 29, which puts the field at 46 to 51.
  EXPECT_EQ(at + 1, 29u);
  EXPECT_EQ(h.lib.screen.cell(2, 29).colour, 4);
  for (int c = 46; c <= 51; ++c) EXPECT_TRUE(h.lib.screen.cell(2, c).highlight) << c;
  EXPECT_EQ(row1[0], std::string(80, ' '));
  EXPECT_EQ(row1[1].substr(0, 21), "There is no such date");
  // After the answer is accepted the explanation is gone.
  EXPECT_EQ(h.row(1), std::string(80, ' '));
  EXPECT_EQ(h.at(2, 46, 6), "310326");
  EXPECT_FALSE(h.lib.screen.cursorVisible);
  // The prompt line no longer holds a plain prompt: the next one is drawn.
  showPrompt(h.lib, "");
  EXPECT_EQ(h.row(2), std::string(80, ' '));
}

// While a field is typed only Restart acts, and the bar shows just that; the
// bar that stood before, with its keys, is back once the field is answered.
TEST(InputField, OffersOnlyRestartOnTheBarWhileTyped) {
  // Accepting and restarting are separate ways out of the field, and both must put the bar back.
  for (const char* answer : {"\"12\" Enter", "Esc"}) {
    SCOPED_TRACE(answer);
    Headless h;
    std::string row24, row25;
    // Starting at -1 keeps the check for an empty shift mask from passing if the snap never ran.
    int mask = -1, shiftMask = -1;
    h.setKeys(std::string("snap ") + answer);
    h.keys->onSnap = [&] {
      row24 = h.row(24);
      row25 = h.row(25);
      mask = h.ctx.keyMask;
      shiftMask = h.ctx.shiftKeyMask;
    };
    showKeyBar(h.lib, "*|*|*|*|*|*|*|Yes|Restart|No|", "*|AddPage|*|*|*|*|*|*|*|*|");
    const std::string before24 = h.row(24), before25 = h.row(25);
    const int beforeMask = h.ctx.keyMask, beforeShiftMask = h.ctx.shiftKeyMask;
    inputField(h.lib, "F00006Invoice Number", "");
    // Eight slots of eight blanks come before key 9, and one blank slot follows it.
    EXPECT_EQ(row25, std::string(64, ' ') + "9Restart" + std::string(8, ' '));
    EXPECT_EQ(row24, std::string(80, ' '));
    EXPECT_EQ(mask, 1 << 1);  // F9
    EXPECT_EQ(shiftMask, 0);
    EXPECT_EQ(h.row(24), before24);
    EXPECT_EQ(h.row(25), before25);
    // Comparing the row's text would miss a lost highlight. Slot 8 starts at column 57 with its
    // digit, so the label starts at 58.
    EXPECT_TRUE(h.lib.screen.cell(25, 58).highlight);  // "Yes" as it was drawn
    EXPECT_EQ(h.ctx.keyMask, beforeMask);
    EXPECT_EQ(h.ctx.shiftKeyMask, beforeShiftMask);
  }
}

TEST(InputField, APromptWithoutFieldCodeIsAFault) {
  Headless h;
  h.setKeys("Enter");
  EXPECT_THROW(inputField(h.lib, "Label for this Separator", ""), std::invalid_argument);
  // The five digits are well formed here, so only the unknown letter can cause the refusal.
  EXPECT_THROW(inputField(h.lib, "X00010Label", ""), std::invalid_argument);
}

// A menu's table gives its label bar and its answers: a key not in the table
// is not offered and beeps.
TEST(ChooseFrom, TheTableGivesTheLabelsAndTheAnswers) {
  // The table is deliberately out of key order: labels are placed by key number, and the answer is
  // the entry's own value rather than that number.
  const std::vector<MenuChoice<char>> choices = {{9, "Restart", 'r'}, {5, "Enter", 'e'}};
  EXPECT_EQ(menuLabels(choices), "*|*|*|*|Enter|*|*|*|Restart|*|");
  test::Headless h;
  h.setKeys("F1 F5");
  EXPECT_EQ(chooseFrom(h.lib, choices, "Choose"), 'e');
  EXPECT_EQ(h.lib.beeps, 1);
  // Key 5 starts at 4 * 8 + 1 = 33.
  EXPECT_EQ(h.at(25, 33, 6), "5Enter");
}

}  // namespace
}  // namespace keda

// SCHEMA.KEY checked as it is read: the shipped file of a country with one
// line damaged the way a hand edit, a cut-off copy or a stray byte damages it;
// each damage is named with its line, and nothing of the file is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "books/schema.h"
#include "frame/records/schemafile.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

// getline drops the newline but keeps a blank line as an empty element, so element i stays line i
// + 1 of the shipped text, the number the expected messages are built from.
std::vector<std::string> shippedLines() {
  std::vector<std::string> lines;
  std::istringstream in(schemaText("UK"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line of the shipped file that begins with `start`, 1-based.
size_t lineOf(const std::vector<std::string>& lines, std::string_view start) {
  // The first match wins: the start "I " gives the first Inventory line, and one less than that is
  // the line just before it, which the case of a field apart from its Book expects to see named.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].compare(0, start.size(), start) == 0) return i + 1;
  // Marks the test as failed without stopping it; 0 can't be mistaken for a line, as they count
  // from 1.
  ADD_FAILURE() << "no line " << start;
  return 0;
}

// The budget line of the shipped Ledger with `text` put in at column `at`.
std::string budgetWith(size_t at, std::string_view text) {
  // 44 characters: the Book letter in column 1, the type in 3, the code in 4-8, the caption in
  // 10-29, the positions in 35-40 and the default from 44.
  std::string line = "G R99999 Budget this Year.... AE- 069073 U 0";
  // Overwrites as many characters as `text` has, so later columns keep their place: "200204" at 35
  // changes only the positions. At the end the count is clipped: "12X0" at 44 replaces the single
  // "0" and the line grows to 47. An empty text returns the line unchanged.
  line.replace(at - 1, text.size(), text);
  return line;
}

TEST(SchemaFile, EachDamagedItemIsNamedWithItsLineAndNothingIsKept) {
  const std::vector<std::string> shipped = shippedLines();
  const size_t budget = lineOf(shipped, "G R99999 Budget this Year");
  const size_t actual = lineOf(shipped, "G R99999 Actual this Year");
  const size_t unit = lineOf(shipped, "I A00004 Unit of Measure");
  const std::string field = "the field \"Budget this Year\" ";
  struct Case {
    const char* name;
    // Differs from `reported` only in the overlap case: the budget line is moved to positions
    // 54-58, but the message is expected on the line of "Actual this Year", with the budget line
    // named inside it.
    size_t line;  // the line replaced
    std::string replacement;
    size_t reported;  // the line named
    std::string problem;
  } const cases[] = {
      {"cut off", budget, budgetWith(1, "").substr(0, 23), budget,
       "only 23 characters: a field takes 40 to 50"},
      {"too long", budget, budgetWith(1, "") + "      9", budget,
       "51 characters: a field takes 40 to 50"},
      {"a byte that cannot be shown", budget, budgetWith(17, "\x07"), budget,
       "the character of code 7 in column 17 cannot be shown"},
      {"no Book letter", budget, budgetWith(1, "g"), budget,
       "\"g\" in column 1 is no Book letter (C, D, G, I or J)"},
      {"no field type", budget, budgetWith(3, "Q"), budget,
       "\"Q\" in column 3 is no field type (A, D, I, R or &)"},
      {"a field code with a blank", budget, budgetWith(6, " "), budget,
       "the field code \"R99 99\" does not end in five digits"},
      {"no caption", budget, budgetWith(10, std::string(20, ' ')), budget,
       "there is no caption in columns 10-29"},
      {"a position with a blank", budget, budgetWith(36, " "), budget,
       "columns 35-40 \"0 9073\" are not the first and last positions as three digits each"},
      {"over the account's links", budget, budgetWith(35, "044048"), budget,
       field + "(positions 44-48) lies among the account's number, place, title and links (1-47)"},
      {"beyond the record", budget, budgetWith(35, "200204"), budget,
       field + "(positions 200-204) lies beyond the 126 characters of a Ledger account"},
      {"an amount in three places", budget, budgetWith(35, "069071"), budget,
       field + "(positions 69-71): an amount takes 5 positions, not 3"},
      {"a default that is no amount", budget, budgetWith(44, "12X0"), budget,
       field + "(positions 69-73): the default \"12X0\" is not an amount"},
      {"a text longer than its field", unit, "I A00004 Unit of Measure..... AE- 119122 U DOZEN",
       unit,
       "the field \"Unit of Measure\" (positions 119-122): the default \"DOZEN\" is longer than "
       "the field's 4 characters"},
      {"overlapping another field", budget, budgetWith(35, "054058"), actual,
       "the field \"Actual this Year\" (positions 54-58) overlaps \"Budget this Year\" of line " +
           std::to_string(budget)},
      {"apart from its Book", unit, "G R99999 Other Budget........ AE- 090094 U 0", unit,
       "a Ledger field apart from the others of its Book (line " +
           std::to_string(lineOf(shipped, "I ") - 1) + "): the fields of a Book stand together"},
      {"an empty item", budget, budgetWith(1, "") + ",", budget, "an empty item"},
      {"a quote not closed", budget, "\"" + budgetWith(1, ""), budget,
       "a double quote is not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = shipped;
    lines[c.line - 1] = c.replacement;
    FieldSchema schema = parseFieldSchema(lines);
    // The comma added to the budget line starts a second item on the same line, and only that case
    // expects the item number in the message.
    const bool second = c.problem == "an empty item";
    // One damaged line must give exactly one problem, with no follow-on messages; the assertion
    // also guards the access to problems[0] below.
    ASSERT_EQ(schema.problems.size(), 1u) << ::testing::PrintToString(schema.problems);
    EXPECT_EQ(schema.problems[0], "SCHEMA.KEY line " + std::to_string(c.reported) +
                                      (second ? ", item 2" : "") + ": " + c.problem);
    // All five Books must be empty, though the damage touches a single line of one of them.
    for (int b = 1; b <= 5; ++b) EXPECT_TRUE(schema.linesOf(b).empty()) << b;
  }
}

TEST(SchemaFile, AFileWithoutFieldsOrWithoutABooksFieldsIsRefused) {
  EXPECT_EQ(parseFieldSchema({}).problems, std::vector<std::string>{"SCHEMA.KEY holds no fields"});
  EXPECT_EQ(parseFieldSchema({"", "   "}).problems,
            std::vector<std::string>{"SCHEMA.KEY holds no fields"});
  // Without the lines that begin with J the other Books' fields are still whole, so the one
  // problem concerns the file and carries no line number.
  std::vector<std::string> lines;
  for (const std::string& l : shippedLines())
    if (l[0] != 'J') lines.push_back(l);
  EXPECT_EQ(parseFieldSchema(lines).problems,
            std::vector<std::string>{
                "SCHEMA.KEY has no fields for the Job Cards Book (no item begins with J)"});

  // Nothing puts a SCHEMA.KEY into the new directory, so the read fails and must come back as a
  // problem in the result, like a damaged line.
  test::TempDir dir;
  test::Headless h(dir.str());
  h.lib.dataDir = dir.str();
  EXPECT_EQ(readFieldSchema(h.lib).problems, std::vector<std::string>{"SCHEMA.KEY cannot be read"});
}

}  // namespace
}  // namespace keda

// Searching a Book: from F7 or a typed character, in capitals on both sides,
// again from the last find, stepping the tabs to the section of the find, and
// only within the open Book.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/base/text.h"
#include "tests/support/books.h"

namespace keda {
namespace {

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::labelSection(sys, kSales, 2, "EXPORT");
    test::labelSection(sys, kSales, 4, "TRADE");
    test::addAccount(sys, {kPurchases, 1, 0, 0, "P1", "OAK SUPPLIES", {}});
    test::addAccount(sys, {kSales, 1, 0, 3, "S1", "Smith & Sons", {}});
    test::addAccount(sys, {kSales, 2, 0, 0, "S2", "BROWN LTD", {}});
    test::addAccount(sys, {kSales, 4, 2, 20, "SM99", "JONES SMITHY", {}});
    test::addAccount(sys, {kLedger, 1, 0, 0, "L1", "ZEBRA SALES", {}});
  }
  // Runs the keys from the top of the Sales Book's first page.
  void runFromTop(const std::string& keys, int line = 0) {
    sys.h.ctx.currentBook = kSales;
    sys.h.ctx.currentSection = 1;
    sys.h.ctx.currentPage = 0;
    sys.h.ctx.currentLine = line;
    sys.run("KEDAMAIN", keys);
  }
  std::string message() const { return trimRight(sys.h.row(1)); }
  test::System sys;
};

TEST_F(SearchTest, FindsInCapitalsAndStepsToTheSection) {
  struct Case {
    std::string keys;
    int section, page, line;
  };
  const std::vector<Case> cases = {
      {"F7 \"smithy\" Enter", 4, 2, 20},
      {"F7 \"sm99\" Enter", 4, 2, 20},  // the account number counts too
      {"\"brown\" Enter", 2, 0, 0},     // a typed letter starts the text
      {"F7 \"SONS\" Enter", 1, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    runFromTop(c.keys);
    EXPECT_EQ(sys.h.ctx.currentSection, c.section);
    EXPECT_EQ(sys.h.ctx.currentPage, c.page);
    EXPECT_EQ(sys.h.ctx.currentLine, c.line);
    const int row = c.line <= 17 ? 5 + c.line : c.line - 13;
    const int col = c.line <= 17 ? 12 : 41;
    EXPECT_TRUE(sys.h.lib.screen.cell(row, col).highlight);
    EXPECT_NE(trimRight(sys.h.at(row, col, 28)), "");
    // The tabs have turned with the search: the sections before have left the right edge.
    EXPECT_TRUE(sys.h.lib.screen.cell(c.section + 4, 70).highlight);
    for (int s = 1; s < c.section; ++s) EXPECT_EQ(sys.h.at(s + 4, 70, 3), "\xb3\xb3 ");
    EXPECT_EQ(message(), "");
  }
}

TEST_F(SearchTest, AskingAgainGoesOnFromTheLastFind) {
  struct Case {
    std::string keys;
    int section, line;
    std::string message;
  };
  // F7 proposes the text; Enter takes it and the search goes on. After the
  // last find it is not found, and then starts again at the front.
  const std::string first = "F7 \"smith\" Enter";
  const std::vector<Case> cases = {
      {first, 1, 3, ""},
      {first + " F7 Enter", 4, 20, ""},
      {first + " F7 Enter F7 Enter", 4, 20, "smith was not found"},
      {first + " F7 Enter F7 Enter F7 Enter", 1, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    runFromTop(c.keys);
    EXPECT_EQ(sys.h.ctx.currentSection, c.section);
    EXPECT_EQ(sys.h.ctx.currentLine, c.line);
    EXPECT_EQ(message(), c.message);
  }
}

TEST_F(SearchTest, F7ForgetsATypedSearch) {
  struct Case {
    std::string keys;
    int section;
  };
  for (const Case& c : {Case{"\"smith\" Enter \"smith\" Enter", 4},
                        Case{"F7 \"smith\" Enter F7 \"smith\" Enter", 4},
                        Case{"\"smith\" Enter F7 \"smith\" Enter", 1}}) {
    SCOPED_TRACE(c.keys);
    runFromTop(c.keys);
    EXPECT_EQ(sys.h.ctx.currentSection, c.section);
  }
}

TEST_F(SearchTest, OnlyTheOpenBookIsSearched) {
  for (const std::string text : {"ZEBRA", "OAK", "NOBODY"}) {
    SCOPED_TRACE(text);
    runFromTop("F7 \"" + text + "\" Enter", 7);
    EXPECT_EQ(message(), text + " was not found");
    EXPECT_EQ(sys.h.ctx.currentSection, 1);
    EXPECT_EQ(sys.h.ctx.currentLine, 7);
  }
}

TEST_F(SearchTest, RestartOrAnEmptyTextEndsTheSearch) {
  for (const std::string keys : {"F7 Esc", "F7 Enter", "\"b\" Backspace Enter"}) {
    SCOPED_TRACE(keys);
    runFromTop(keys);
    EXPECT_EQ(sys.h.ctx.currentSection, 1);
    EXPECT_EQ(sys.h.ctx.currentLine, 0);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(trimRight(sys.h.row(2)), "");  // the field has gone
    EXPECT_EQ(sys.h.at(25, 49, 7), "7Search");
  }
}

TEST_F(SearchTest, NotOfferedWhileALineIsMoved) {
  sys.h.lib.beeps = 0;
  runFromTop("F6 \"b\" F7", 3);
  EXPECT_EQ(sys.h.lib.beeps, 2);
  EXPECT_EQ(trimBoth(sys.h.row(2)),
            "MOVE THE CURSOR TO THE NEW LOCATION & PRESS THE PUT FUNCTION KEY");
}

}  // namespace
}  // namespace keda

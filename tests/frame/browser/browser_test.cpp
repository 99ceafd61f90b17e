// The Book browser on its own, as invoicing uses it to pick the account of a
// form line: a program of its own around it with its own label bar and no
// reports page. It opens the Book at a section, moves over lines and sections,
// searches, shows an account's card and picks the account on the cursor line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/base/text.h"
#include "frame/browser/browser.h"
#include "frame/records/trans.h"
#include "tests/support/books.h"

namespace keda {
namespace {

const std::string kPickBar = "View|*|*|*|*|*|Search|Proceed|Restart|*|";
const std::string kPickPrompt = "Move Up or Down to the Required Line and Press Proceed";

// The account pick of an entry program: the browser with the program's bar.
struct AccountPick : browser::Browser {
  using Browser::Browser;
  int barsShown = 0;
  void showLabelBar() override {
    ++barsShown;
    showKeyBar(lib, kPickBar);
    showPrompt(lib, kPickPrompt);
  }
};

// The pick's key loop, as an entry program has it: F1 the card, F7 or a typed
// character the search, F8 or Enter takes the account on the cursor line, F9
// gives up (0); the movement keys go to the browser.
double pickAccount(AccountPick& b) {
  const auto& codes = b.ctx.keyCodes;
  for (;;) {
    refreshScreen(b.lib);
    b.key = b.nextKey();
    const int k = b.key;
    if (const int which = browser::movementOf(b, k)) {
      browser::movementKey(b, which);
    } else if (k == codes[1]) {
      browser::viewAccount(b);
    } else if (k == codes[7]) {
      browser::search(b, 0);
    } else if (k == codes[8] || k == key::Enter) {
      if (const double recno = browser::currentAccount(b)) return recno;
      beep(b.lib);
    } else if (k == codes[9]) {
      return 0;
    } else if (k >= 32 && k <= 126) {
      browser::search(b, k);
    } else {
      beep(b.lib);
    }
  }
}

std::string titleOn(const test::System& sys, int i) {
  return trimRight(sys.h.at(browser::lineRow(i), browser::lineColumn(i), 28));
}

class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::labelSection(sys, kSales, 2, "EXPORT");
    test::labelSection(sys, kSales, 17, "LAST");
    alpha = test::addAccount(sys, {kSales, 1, 0, 0, "A1", "ALPHA LTD", {}});
    bravo = test::addAccount(sys, {kSales, 2, 0, 3, "B1", "BRAVO LTD", {}});
    charlie = test::addAccount(sys, {kSales, 2, 1, 2, "C1", "CHARLIE LTD", {}});
    test::addAccount(sys, {kPurchases, 1, 0, 0, "P1", "DELTA SUPPLIES", {}});
  }

  // Opens the Sales Book at a section and picks with the keys.
  double pick(int section, const std::string& keys) {
    ctx.currentBook = kSales;
    ctx.currentSection = section;
    ctx.currentPage = 0;
    ctx.currentLine = 0;
    sys.h.setKeys(keys);
    browser::redrawBook(b);
    return pickAccount(b);
  }

  test::System sys;
  ChainContext& ctx = sys.h.ctx;
  AccountPick b{sys.h.ctx, sys.h.lib};
  double alpha = 0, bravo = 0, charlie = 0;
};

TEST_F(BrowserTest, OpensTheBookAtASectionWithTheProgramsBar) {
  EXPECT_EQ(pick(2, "F9"), 0);
  // The frame and the tabs: section 1 on the left, 2 (highlighted) and on at
  // the right, the reports page's tab among them.
  EXPECT_EQ(sys.h.at(4, 31, 19), " SALES BOOK Page1  ");
  EXPECT_EQ(sys.h.at(5, 1, 10), "CUSTOMERS ");
  EXPECT_EQ(sys.h.at(6, 70, 10), "EXPORT    ");
  EXPECT_TRUE(sys.h.lib.screen.cell(6, 70).highlight);
  EXPECT_EQ(sys.h.at(22, 70, 10), "REPORTS   ");
  // The page: its line, the cursor on line 0.
  EXPECT_EQ(titleOn(sys, 3), "BRAVO LTD");
  EXPECT_TRUE(sys.h.lib.screen.cell(5, 12).highlight);
  // The bar is the program's, not the main program's.
  EXPECT_EQ(sys.h.at(25, 1, 5), "1View");
  EXPECT_EQ(sys.h.at(25, 49, 6), "7Searc");
  EXPECT_EQ(trimBoth(sys.h.row(2)), kPickPrompt);
}

TEST_F(BrowserTest, MovesAndPicksTheAccountOnTheCursorLine) {
  struct Case {
    int section;
    std::string keys;
    double* picked;  // nullptr: given up
    int wantSection, wantPage, wantLine;
  };
  const std::vector<Case> cases = {
      {2, "Down Down Down F8", &bravo, 2, 0, 3},
      {2, "Down Down Down Enter", &bravo, 2, 0, 3},
      {1, "PgDn Down Down Down F8", &bravo, 2, 0, 3},
      {2, "PgUp F8", &alpha, 1, 0, 0},
      // Right to the other column, and from there to the next page.
      {2, "Down Down Right Right F8", &charlie, 2, 1, 2},
      // A line without an account is not taken: the pick goes on.
      {2, "F8 Down Down Down Enter", &bravo, 2, 0, 3},
      // No reports page: the last section is 17 and the tabs stop there.
      {2, "End PgDn F9", nullptr, 17, 0, 0},
      {17, "PgDn F9", nullptr, 17, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + ": " + c.keys);
    EXPECT_EQ(pick(c.section, c.keys), c.picked ? *c.picked : 0);
    EXPECT_EQ(ctx.currentSection, c.wantSection);
    EXPECT_EQ(ctx.currentPage, c.wantPage);
    EXPECT_EQ(ctx.currentLine, c.wantLine);
    EXPECT_TRUE(sys.h.lib.screen.cell(browser::lineRow(c.wantLine), browser::lineColumn(c.wantLine))
                    .highlight);
  }
}

TEST_F(BrowserTest, ProceedOnAnEmptyLineBeeps) {
  sys.h.lib.beeps = 0;
  EXPECT_EQ(pick(2, "F8 Enter F9"), 0);
  EXPECT_EQ(sys.h.lib.beeps, 2);
}

TEST_F(BrowserTest, SearchesTheBookAndPicksTheFind) {
  struct Case {
    std::string keys;
    double* picked;
    int wantSection, wantPage, wantLine;
  };
  const std::vector<Case> cases = {
      // A typed letter starts the text; the find turns the tabs to its section.
      {"\"charlie\" Enter F8", &charlie, 2, 1, 2},
      {"F7 \"bravo\" Enter Enter", &bravo, 2, 0, 3},
      // Asked again, the search goes on after the last find ("LTD": ALPHA, then BRAVO).
      {"F7 \"ltd\" Enter F7 Enter F8", &bravo, 2, 0, 3},
      // Only this Book's lines are searched.
      {"F7 \"delta\" Enter F9", nullptr, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    b.searchRecord = 0;
    b.searchText.clear();
    EXPECT_EQ(pick(1, c.keys), c.picked ? *c.picked : 0);
    EXPECT_EQ(ctx.currentSection, c.wantSection);
    EXPECT_EQ(ctx.currentPage, c.wantPage);
    EXPECT_EQ(ctx.currentLine, c.wantLine);
  }
  EXPECT_EQ(trimRight(sys.h.row(1)), "delta was not found");
  EXPECT_EQ(sys.h.at(25, 1, 5), "1View");  // the program's bar is back after the search
}

TEST_F(BrowserTest, ViewShowsTheCardAndClearingItReturnsToThePick) {
  // F1 opens the card of the cursor line's account; without transactions it
  // offers Clear only.
  ctx.currentBook = kSales;
  ctx.currentSection = 2;
  ctx.currentPage = 0;
  ctx.currentLine = 3;
  sys.h.setKeys("F1");
  browser::redrawBook(b);
  const int barsBefore = b.barsShown;
  refreshScreen(sys.h.lib);
  b.key = b.nextKey();
  // The card stays until its own Clear: keys run out while it is up.
  EXPECT_THROW(browser::viewAccount(b), KeysExhausted);
  EXPECT_EQ(sys.h.at(8, 15, 24), "Customer.....B1         ");
  EXPECT_EQ(sys.h.at(8, 39, 9), "BRAVO LTD");
  EXPECT_EQ(sys.h.at(25, 57, 6), "8Clear");
  EXPECT_EQ(trimBoth(sys.h.row(2)), "Press the CLEAR Function key or RETURN");
  EXPECT_EQ(b.barsShown, barsBefore);

  // Cleared, the page and the program's bar are back, and the pick goes on.
  EXPECT_EQ(pick(2, "Down Down Down F1 F8 F8"), bravo);
  EXPECT_EQ(titleOn(sys, 3), "BRAVO LTD");
  EXPECT_EQ(sys.h.at(7, 13, 27), std::string(27, ' '));  // no card left over the page
  EXPECT_EQ(sys.h.at(25, 1, 5), "1View");
}

TEST_F(BrowserTest, TheCardListsTheHistoryAndKeepsTheOpeningKey) {
  test::addTransaction(sys, bravo, 1, DateCode(26, 6, 15), "R1", 12.5,
                       [](std::string& t) { setText(t, trans::cash::description, "CASH IN"); });
  ctx.currentBook = kSales;
  ctx.currentSection = 2;
  ctx.currentPage = 0;
  ctx.currentLine = 3;
  browser::redrawBook(b);
  sys.h.setKeys("F7 F8");
  b.key = ctx.keyCodes[1];
  browser::viewAccount(b);
  EXPECT_EQ(b.key, ctx.keyCodes[1]);  // the key that opened the card, for the caller
  EXPECT_EQ(titleOn(sys, 3), "BRAVO LTD");
  EXPECT_EQ(sys.h.at(25, 1, 5), "1View");
  // The history was listed before the card was cleared; open the card again
  // and look at it there.
  sys.h.setKeys("F7");
  EXPECT_THROW(browser::viewAccount(b), KeysExhausted);
  EXPECT_EQ(sys.h.at(10, 14, 21), "15-Jun Ref.R1 CASH IN");
  EXPECT_EQ(sys.h.at(25, 49, 8), "7History");
  EXPECT_EQ(sys.h.at(25, 41, 8), std::string(8, ' '));  // not an open-item account
}

}  // namespace
}  // namespace keda

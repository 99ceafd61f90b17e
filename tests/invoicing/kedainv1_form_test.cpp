// The invoice form's editor: the cursor and its paging with the beeps at the
// ends, inserting and deleting lines, a text line over an account line, the
// running totals, the help window, the Books opened to choose a line's
// account (the Ledger section by document, View with the invoicing card and
// its history, Search, Restart, Num Lock), and the sales category pick list.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/records/trans.h"
#include "tests/invoicing/kedainv1_fixture.h"

namespace keda {
namespace {

using test::At;

// From the mode menu to the form of a sale entered by hand, and of a printed one.
const std::string kManual = "F5 \"A1\" Enter Enter ";
const std::string kPrinted = "F8 Enter Enter Enter ";
const std::string kEditorPrompt = "Move Up or Down to the required line and Select a Function Key";

class Form : public test::InvoiceEntryTest {
 public:
  double who = 0;
  double sales = 0;
  Form() {
    who = customer("BRAMBLE STORES");
    sales = ledgerAccount("4000", "SALES - GOODS", 1);
  }
  // A Ledger line of `value` (tax at 20 % on top) on the cursor line of a sale
  // entered by hand; the cursor then moves down.
  static std::string ledgerLine(const std::string& value) {
    return "F7 F8 Enter \"" + value + "\" Enter Enter Enter ";
  }
  // The cursor marks stand on the screen row of form row r.
  bool cursorOn(int r) const {
    return at(11 + r, 2, 1) == ctx.rowMarkLeft && at(11 + r, 79, 1) == ctx.rowMarkRight;
  }
  int beeps(const std::string& keys) {
    const int before = lib.beeps;
    enter(who, 1, keys);
    return lib.beeps - before;
  }
};

TEST_F(Form, CursorMovesOverThePagesAndBeepsAtTheEnds) {
  EXPECT_EQ(enter(who, 1, kManual), nullptr);
  EXPECT_TRUE(cursorOn(1));
  EXPECT_TRUE(lib.screen.cell(12, 2).highlight);
  EXPECT_EQ(prompt(), kEditorPrompt);
  EXPECT_EQ(at(25, 1, 80),
            "        2Help                                   7Ledger 8Inv'try9Cancel 10Proces");

  struct Case {
    const char* name;
    const char* keys;
    int row;    // the cursor's row on its page
    int beeps;  // beyond those of reaching the form
  } cases[] = {
      {"up from the first line", "Up", 1, 1},
      {"page up from the first page", "Down Down PgUp", 1, 1},
      {"down", "Down Down", 3, 0},
      {"down past a page's last line", "Down Down Down Down Down Down Down Down", 1, 0},
      {"page down twice", "PgDn PgDn", 1, 0},
      {"page down from the last page: its last line", "PgDn PgDn PgDn", 8, 1},
      {"down from the last line", "PgDn PgDn PgDn Down", 8, 2},
      {"page up: the last line of the page before", "PgDn PgUp", 8, 0},
      {"up past a page's first line", "PgDn Up", 8, 0},
      {"home", "PgDn PgDn Down Home", 1, 0},
  };
  const int reach = beeps(kManual);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(beeps(kManual + c.keys) - reach, c.beeps);
    EXPECT_TRUE(cursorOn(c.row));
  }
}

// Each page shows its own eight lines.
TEST_F(Form, PagesShowTheirLines) {
  std::string keys = kManual;
  for (const char* v : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) keys += ledgerLine(v);
  EXPECT_EQ(enter(who, 1, keys), nullptr);
  // The ninth line went onto page 2: the form turned with the cursor.
  EXPECT_EQ(at(12, 4, 19), fitText("BRAMBLE STORES", 19));
  EXPECT_EQ(at(12, 68, 10), "     10.80");
  EXPECT_EQ(at(13, 4, 30), std::string(30, ' '));
  EXPECT_TRUE(cursorOn(2));
  EXPECT_EQ(enter(who, 1, keys + "PgUp"), nullptr);
  EXPECT_EQ(at(12, 68, 10), "      1.20");
  EXPECT_EQ(at(19, 68, 10), "      9.60");
  EXPECT_EQ(at(19, 57, 9), "     1.60");
  // The totals row: tax and total of all nine lines.
  EXPECT_EQ(at(21, 57, 9), "     9.00");
  EXPECT_EQ(at(21, 68, 10), "     54.00");
}

struct InsertCase {
  const char* name;
  std::string keys;            // after three lines of 10, 20 and 30 on lines 1..3
  std::vector<double> totals;  // of lines 1..5 handed over
  const char* message;
};

TEST_F(Form, InsertAndDeleteLines) {
  const std::string three = kManual + ledgerLine("10") + ledgerLine("20") + ledgerLine("30");
  const std::vector<InsertCase> cases = {
      {"insert in the middle", three + "Up Up Ins", {12, 0, 24, 36, 0}, ""},
      {"insert on an empty line", three + "Ins", {12, 24, 36, 0, 0}, ""},
      {"delete", three + "Up Up Del", {12, 0, 36, 0, 0}, ""},
      {"delete an empty line", three + "Del", {12, 24, 36, 0, 0}, ""},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ChainContext* handed = enter(who, 1, c.keys + " F10");
    ASSERT_NE(handed, nullptr);
    for (int l = 1; l <= 5; ++l)
      EXPECT_EQ(invoice::valueAt(*handed, l, invoice::lineTotal),
                c.totals[static_cast<size_t>(l - 1)])
          << "line " << l;
  }
  // The totals follow: the deleted line's values leave them.
  EXPECT_EQ(enter(who, 1, three + "Up Up Del"), nullptr);
  EXPECT_EQ(at(21, 57, 9), "     8.00");
  EXPECT_EQ(at(21, 68, 10), "     48.00");
  EXPECT_EQ(at(13, 4, 30), std::string(30, ' '));
  EXPECT_TRUE(cursorOn(2));
}

TEST_F(Form, InsertAtTheFoot) {
  const std::string toLine23 = kManual + "PgDn PgDn Down Down Down Down Down Down ";
  const std::string full = "The Invoice Form is full below this point";
  // Line 24 has nothing below it, whether it is empty or not.
  EXPECT_EQ(enter(who, 1, toLine23 + "Down Ins"), nullptr);
  EXPECT_EQ(message(), full);
  // Line 23 with line 24 empty: the line moves down to 24.
  const ChainContext* handed = enter(who, 1, toLine23 + ledgerLine("10") + "Up Ins F10");
  ASSERT_NE(handed, nullptr);
  EXPECT_TRUE(handed->invoiceLines[23].empty());
  EXPECT_EQ(invoice::valueAt(*handed, 23, invoice::lineTotal), 0);
  EXPECT_EQ(invoice::valueAt(*handed, 24, invoice::lineTotal), 12);
  EXPECT_FALSE(handed->invoiceLines[24].empty());
  // Lines 23 and 24 both in use: nothing moves.
  handed = enter(who, 1, toLine23 + ledgerLine("10") + ledgerLine("20") + "Up Ins");
  EXPECT_EQ(handed, nullptr);
  EXPECT_EQ(message(), full);
  EXPECT_EQ(at(18, 68, 10), "     12.00");
  EXPECT_EQ(at(19, 68, 10), "     24.00");
}

// A line of text takes the place of the line under the cursor; an account
// line's values leave the totals.
TEST_F(Form, TextLineOverAnAccountLine) {
  const std::string one = kPrinted + "F7 F8 Enter \"10\" Enter Enter Enter ";
  EXPECT_EQ(enter(who, 1, one), nullptr);
  EXPECT_EQ(at(25, 41, 8), "6Text   ");
  EXPECT_EQ(at(21, 68, 10), "     12.00");
  EXPECT_EQ(enter(who, 1, one + "Up F6"), nullptr);
  EXPECT_NE(sys.h.row(2).find("Text to be Printed"), std::string::npos);
  const ChainContext* handed = enter(who, 1, one + "Up F6 \"WITH THANKS\" Enter");
  EXPECT_EQ(handed, nullptr);
  EXPECT_EQ(at(12, 4, 30), fitText("WITH THANKS", 30));
  EXPECT_EQ(at(12, 57, 21), std::string(10, ' ') + "\xb3" + std::string(10, ' '));
  EXPECT_EQ(at(21, 57, 9), "     0.00");
  EXPECT_EQ(at(21, 68, 10), "      0.00");
  EXPECT_TRUE(cursorOn(2));
  handed = enter(who, 1, one + "Up F6 \"WITH THANKS\" Enter F10");
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->invoiceLines[1], "\x7f" + fitText("WITH THANKS", 30));
  test::expectValues(lineValues(*handed, 1), {0, 0, 0, 0, 0, 0, 0, 0});
  // Restart asks nothing more and changes nothing.
  EXPECT_EQ(enter(who, 1, one + "Up F6 Esc"), nullptr);
  EXPECT_EQ(at(12, 68, 10), "     12.00");
  // A document entered by hand prints nothing, so it has no text lines.
  EXPECT_EQ(enter(who, 1, kManual), nullptr);
  EXPECT_EQ(at(25, 41, 8), std::string(8, ' '));
}

TEST_F(Form, HelpWindow) {
  EXPECT_EQ(enter(who, 1, kManual + "F2"), nullptr);
  expectScreen({{7, 18, "\xda" + std::string(44, '\xc4') + "\xbf"},
                {21, 18, "\xc0" + std::string(44, '\xc4') + "\xd9"},
                {8, 18, "\xb3"},
                {8, 63, "\xb3"},
                {8, 19, fitText("             THE INVOICE FORM", 44)},
                {2, 29, "Press any Key to Clear"}});
  EXPECT_TRUE(lib.screen.cell(8, 19).highlight);
  EXPECT_EQ(trimBoth(sys.h.row(25)), "");
  // A key closes it: the form is back.
  EXPECT_EQ(enter(who, 1, kManual + "F2 \"x\""), nullptr);
  EXPECT_EQ(prompt(), kEditorPrompt);
  EXPECT_EQ(at(8, 4, 7), "NEWTOWN");
  EXPECT_EQ(at(8, 18, 1), " ");  // the window is gone

  std::filesystem::remove(sys.dir.path() / "INVOICE.SOS");
  EXPECT_EQ(enter(who, 1, kManual + "F2"), nullptr);
  EXPECT_EQ(at(12, 29, 25), "The Help File INVOICE.SOS");
  EXPECT_EQ(at(14, 35, 14), "cannot be read");
  EXPECT_EQ(at(2, 29, 22), "Press any Key to Clear");
}

// ---- Choosing the account of a line ------------------------------------------------------

TEST_F(Form, TheLedgerOpensAtTheDocumentsSection) {
  ledgerAccount("5000", "PURCHASES - GOODS", 3);
  const double from = supplier("MILL SUPPLIES");
  EXPECT_EQ(enter(who, 1, kManual + "F7"), nullptr);
  EXPECT_EQ(at(5, 12, 28), fitText("SALES - GOODS", 28));
  EXPECT_EQ(at(25, 1, 80),
            "1View                                           7Search 8Proceed9Restart        ");
  EXPECT_EQ(at(2, 13, 54), "Move Up or Down to the Required Line and Press Proceed");
  EXPECT_EQ(enter(from, 1, "F10 \"P1\" Enter Enter F7"), nullptr);
  EXPECT_EQ(at(5, 12, 28), fitText("PURCHASES - GOODS", 28));
  // Restart: back to the form, the cursor one line on, nothing stored.
  EXPECT_EQ(enter(who, 1, kManual + "F7 F9"), nullptr);
  EXPECT_EQ(prompt(), kEditorPrompt);
  EXPECT_TRUE(cursorOn(2));
  EXPECT_EQ(at(12, 4, 30), std::string(30, ' '));
}

// Proceed, or Return, on a line without an account beeps and says why; the
// Book stays open and the next key takes the message away.
TEST_F(Form, ProceedOnALineWithoutAnAccountSaysSo) {
  const int reach = beeps(kManual + "F7 Down");
  for (const char* proceed : {"F8", "Enter"}) {
    SCOPED_TRACE(proceed);
    EXPECT_EQ(beeps(kManual + "F7 Down " + proceed) - reach, 1);
    EXPECT_EQ(message(), "There is nothing on this Line");
    EXPECT_EQ(at(2, 13, 54), "Move Up or Down to the Required Line and Press Proceed");
    EXPECT_EQ(at(5, 12, 28), fitText("SALES - GOODS", 28));  // the Book is still open
  }
  EXPECT_EQ(enter(who, 1, kManual + "F7 Down F8 Up"), nullptr);
  EXPECT_EQ(message(), "");
  EXPECT_TRUE(lib.screen.cell(5, 12).highlight);
}

// The Book opens on the first line of its section every time, not where the
// account of the line before was picked: the Ledger on its document's section,
// the Inventory Book on the section it stood at.
TEST_F(Form, TheBookOpensOnTheFirstLineAfterAPick) {
  ledgerAccount("4010", "SALES - SERVICES", 1);
  const double carriage = ledgerAccount("4020", "SALES - CARRIAGE", 1);
  product("HW001", "CLAW HAMMER 16OZ", {14.99, 11.50, 10.25}, 6.80, 24);
  test::NewAccount onPage2;
  onPage2.book = kInventory;
  onPage2.page = 1;
  onPage2.number = "HW002";
  onPage2.title = "CLAW HAMMER 20OZ";
  onPage2.fill = productFields({17.99, 13.50, 12.25}, 8.10, 12);
  const double bigHammer = test::addAccount(sys, onPage2);
  struct Case {
    const char* name;
    std::string keys;  // a line picked away from the first, then the Book again
    double picked;
    const char* first;
  } cases[] = {
      {"Ledger", kManual + "F7 Down Down F8 Enter \"10\" Enter Enter Enter F7", carriage,
       "SALES - GOODS"},
      {"Inventory", kManual + "F8 Right Right F8 \"3\" Enter \"40\" Enter Enter F8", bigHammer,
       "CLAW HAMMER 16OZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(enter(who, 1, c.keys), nullptr);
    EXPECT_EQ(ctx.currentSection, 1);
    EXPECT_EQ(ctx.currentPage, 0);
    EXPECT_EQ(ctx.currentLine, 0);
    EXPECT_EQ(at(5, 12, 28), fitText(c.first, 28));
    EXPECT_TRUE(lib.screen.cell(5, 12).highlight);
    EXPECT_FALSE(lib.screen.cell(7, 12).highlight);
    // The pick before went onto the form's first line.
    const ChainContext* handed = enter(who, 1, c.keys + " F9 F10");
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(uint2At(handed->invoiceLines[1], invoice::line::account), c.picked);
  }
}

TEST_F(Form, SearchFindsTheAccountOnItsPage) {
  account(kInventory, "GA002", "GARDEN HOSE 30M", {}, 2);
  product("HW001", "CLAW HAMMER 16OZ", {14.99, 11.50, 10.25}, 6.80, 24);
  EXPECT_EQ(enter(who, 1, kManual + "F8 F7"), nullptr);
  EXPECT_NE(sys.h.row(2).find("Text to Search for"), std::string::npos) << sys.h.row(2);
  EXPECT_EQ(enter(who, 1, kManual + "F8 \"hose\" Enter"), nullptr);
  EXPECT_EQ(at(5, 12, 28), fitText("GARDEN HOSE 30M", 28));
  EXPECT_TRUE(lib.screen.cell(5, 12).highlight);
  EXPECT_EQ(ctx.currentSection, 2);
  EXPECT_EQ(enter(who, 1, kManual + "F8 \"rake\" Enter"), nullptr);
  EXPECT_EQ(message(), "rake was not found");
}

TEST_F(Form, NumLockIsOffWhileTheBookIsBrowsed) {
  ctx.displayClass = 1;
  product("HW001", "CLAW HAMMER 16OZ", {14.99, 11.50, 10.25}, 6.80, 24);
  EXPECT_EQ(enter(who, 1, kManual + "F8"), nullptr);
  EXPECT_FALSE(lib.keyboardFlags.numLock);
  EXPECT_EQ(enter(who, 1, kManual + "F8 F8"), nullptr);
  EXPECT_TRUE(lib.keyboardFlags.numLock);
}

// The card of invoice entry: a box of its own, the figures of a product or a
// Ledger account, and a footer that offers the history when there is one.
TEST_F(Form, CardOfAProduct) {
  product("HW001", "CLAW HAMMER 16OZ", {14.99, 11.50, 10.25}, 6.80, 24, [](std::string& a) {
    setSmall(a, product::leadTime, 7);
    setInt2(a, product::soldThisMonth, 12);
    setInt2(a, product::soldLastMonth, 9);
    setInt2(a, product::soldMonthBefore, 30);
  });
  EXPECT_EQ(enter(who, 1, kManual + "F8 F1"), nullptr);
  const std::string line52(52, '\xcd');
  expectScreen({
      {7, 14, "\xda" + std::string(52, '\xc4') + "\xbf"},
      {20, 14, "\xc0" + std::string(52, '\xc4') + "\xd9"},
      {8, 15, "Part No......HW001      CLAW HAMMER 16OZ            "},
      {9, 15, line52},
      {10, 20, "    Value  on Hand..        163.20"},
      {11, 20, "    Quant. on Hand..         24.00"},
      {12, 20, "    Lead Time (days)             7"},
      {14, 20, "Prices..Cost...Price 1...Price 2...Price 3..."},
      {15, 20, "        6.80    14.99    11.50    10.25"},
      {17, 20, "Turnover..........Jun......May......Apr"},
      {18, 20, "                   12        9       30"},
      {2, 29, "Press any Key to Clear"},
      {25, 1, "        "},
      {25, 57, "8Clear "},
  });
  // Any key clears it: the Book is back with its own bar.
  EXPECT_EQ(enter(who, 1, kManual + "F8 F1 \"x\""), nullptr);
  EXPECT_EQ(at(25, 1, 5), "1View");
  EXPECT_NE(at(8, 15, 8), "Part No.");
}

TEST_F(Form, CardOfALedgerAccountAndItsHistory) {
  ctx.supervisorMode = kTrue;
  test::addTransaction(sys, sales, trans::kJournal, DateCode(26, 6, 3), "J12", -250.00,
                       [](std::string& t) { setText(t, trans::cash::description, "MAY ACCRUAL"); });
  test::addTransaction(sys, sales, trans::kOpenItem, DateCode(26, 6, 4), "I1", 99.00,
                       [](std::string& t) { setAmount(t, trans::openItem::paid, 0); });
  test::addTransaction(sys, sales, trans::kCashEntry, DateCode(26, 6, 5), "C7", 40.50,
                       [](std::string& t) { setText(t, trans::cash::description, "TILL"); });
  EXPECT_EQ(enter(who, 1, kManual + "F7 F1"), nullptr);
  expectScreen({
      {8, 15, "Account......4000       SALES - GOODS               "},
      {11, 20, "           This Year  This Month  Next Month"},
      {12, 20, "Budget..        0.00        0.00"},
      {14, 20, "         " + std::string(11, '\xc4') + " " + std::string(11, '\xc4')},
      {15, 20, "Variance        0.00        0.00"},
      {2, 14, "Press History to see Transactions or Return to Clear"},
      {25, 1, "1History"},
  });
  // Journal lines and cash entries are listed; the invoice is not.
  EXPECT_EQ(enter(who, 1, kManual + "F7 F1 F1"), nullptr);
  expectScreen({
      {10, 16, "03-Jun REF.J12 MAY ACCRUAL...........     -250.00"},
      {11, 16, "05-Jun REF.C7 TILL...................       40.50"},
      {12, 16, std::string(49, ' ')},
      {2, 14, "Press History to see Transactions or Return to Clear"},
  });
  // Without the Supervisor's password the history is not offered.
  ctx.supervisorMode = kFalse;
  EXPECT_EQ(enter(who, 1, kManual + "F7 F1"), nullptr);
  EXPECT_EQ(at(2, 29, 22), "Press any Key to Clear");
  EXPECT_EQ(at(25, 1, 8), "        ");
}

TEST_F(Form, HistoryOfAProductPausesAndStopsAtABrokenChain) {
  const double hose = product("GA002", "GARDEN HOSE 30M", {24.99, 19.20, 17.10}, 11.60, 15);
  for (int i = 1; i <= 11; ++i)
    test::addTransaction(sys, hose, i % 2 ? trans::kGoodsIn : trans::kGoodsOut, DateCode(26, 6, i),
                         "G" + std::to_string(i), -11.60 * i, [i](std::string& t) {
                           setAmount(t, trans::goodsIn::quantity, i % 2 ? -i : i);
                           if (i % 2) setText(t, trans::goodsIn::text, "EVERGREEN HORT.");
                         });
  EXPECT_EQ(enter(who, 1, kManual + "F8 F1 F1"), nullptr);
  expectScreen({
      {10, 16, "01-Jun REF.G1 GOODS IN EVERGREEN HORT        1.00"},
      {11, 16, "02-Jun REF.G2 GOODS OUT..............       -2.00"},
      {19, 16, "10-Jun REF.G10 GOODS OUT.............      -10.00"},
      {2, 27, "Press any Key to Continue"},
  });
  EXPECT_EQ(enter(who, 1, kManual + "F8 F1 F1 \"x\""), nullptr);
  EXPECT_EQ(at(10, 16, 49), "11-Jun REF.G11 GOODS IN EVERGREEN HOR       11.00");
  EXPECT_EQ(at(11, 16, 49), std::string(49, ' '));
  EXPECT_EQ(at(2, 14, 52), "Press History to see Transactions or Return to Clear");

  // The account's last transaction is not where the chain ends.
  std::string rec = test::readAccount(sys, hose);
  setUInt2(rec, acct::lastTransaction, 1);
  ASSERT_EQ(writeRecord(lib, "ACCOUNT", static_cast<long>(hose), 3, rec), StoreStatus::Okay);
  ASSERT_EQ(lib.store->commit(), StoreStatus::Okay);
  EXPECT_EQ(enter(who, 1, kManual + "F8 F1 F1 \"x\""), nullptr);
  EXPECT_EQ(message(), "Transactions may be Missing ... Please print a History");
  EXPECT_EQ(at(25, 1, 5), "1View");
  EXPECT_NE(at(8, 15, 8), "Part No.");  // the card is closed
}

// ---- The sales category pick list -----------------------------------------------------------

class Categories : public Form {
 public:
  Categories() {
    setSmall(ctx.systemRecord, sys::salesAnalysisCodes, 1);
    for (int c = 1; c <= 18; ++c)
      setText(ctx.analysisTable[static_cast<size_t>(analysis::salesCategoryElement(c))],
              analysis::label, "CAT " + std::to_string(c));
    // A category without a label is left out.
    setText(ctx.analysisTable[static_cast<size_t>(analysis::salesCategoryElement(3))],
            analysis::label, "");
  }
};

TEST_F(Categories, PickListPagesAndTheChosenCategory) {
  EXPECT_EQ(enter(who, 1, kManual + "F7 F8"), nullptr);
  EXPECT_EQ(prompt(), "Move Up or Down to the Required Sales Category then Press Proceed");
  expectScreen({{6, 34, "\xc9" + std::string(12, '\xcd') + "\xbb"},
                {7, 35, ctx.rowMarkLeft + "CAT 1     " + ctx.rowMarkRight},
                {8, 36, "CAT 2     "},
                {9, 36, "CAT 4     "},
                {22, 36, "CAT 17    "},
                {23, 34, "\xc8" + std::string(12, '\xcd') + "\xbc"},
                {25, 57, "8Proceed9Restart"}});
  // The second page holds one entry; down from it beeps, up returns.
  const int reach = beeps(kManual + "F7 F8");
  EXPECT_EQ(beeps(kManual + "F7 F8 PgDn Down") - reach, 1);
  expectScreen({{7, 35, ctx.rowMarkLeft + "CAT 18    " + ctx.rowMarkRight},
                {8, 34, "\xc8" + std::string(12, '\xcd') + "\xbc"}});
  EXPECT_EQ(beeps(kManual + "F7 F8 Up") - reach, 1);
  EXPECT_EQ(beeps(kManual + "F7 F8 PgDn PgUp") - reach, 0);
  EXPECT_EQ(at(22, 35, 12), ctx.rowMarkLeft + "CAT 17    " + ctx.rowMarkRight);

  const ChainContext* handed =
      enter(who, 1, kManual + "F7 F8 Down Down F8 Enter \"10\" Enter Enter Enter F10");
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(smallAt(handed->invoiceLines[1], invoice::line::category), 4);
  // The next line starts on the category chosen last.
  EXPECT_EQ(enter(who, 1, kManual + "F7 F8 Down Down F8 Enter \"10\" Enter Enter Enter F7 F8"),
            nullptr);
  EXPECT_EQ(at(9, 35, 1), ctx.rowMarkLeft);
  // Restart gives the line up.
  handed = enter(who, 1, kManual + "F7 F8 F9 F10");
  ASSERT_NE(handed, nullptr);
  EXPECT_TRUE(handed->invoiceLines[1].empty());
}

TEST_F(Categories, NoneSetUp) {
  for (int c = 1; c <= 64; ++c)
    setText(ctx.analysisTable[static_cast<size_t>(analysis::salesCategoryElement(c))],
            analysis::label, "");
  EXPECT_EQ(enter(who, 1, kManual + "F7 F8"), nullptr);
  EXPECT_EQ(message(), "No Sales Category has been set up");
  EXPECT_EQ(prompt(), kEditorPrompt);
  EXPECT_TRUE(cursorOn(2));
}

}  // namespace
}  // namespace keda

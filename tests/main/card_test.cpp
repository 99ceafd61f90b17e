// The account card over a page: each Book's figures, the key bar it offers,
// the transaction history and the open items with their line formats, the
// pause of a full list, and the return to the page when a chain is broken.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/pagelines.h"
#include "frame/records/trans.h"
#include "programs/main/main.h"
#include "tests/support/books.h"

namespace keda {
namespace {

// The date add() gives its transactions; the lists below show it as "15-Jun".
const std::string kJune15 = DateCode(26, 6, 15);
// Compared over its full length from column 1 of row 1 when a history meets a broken chain.
const std::string kMissing = "Transactions may be missing ... Please print a History";

// A screen text expected at a row and column.
struct At {
  // The length of `text` sets how many columns are compared, so trailing blanks in an expected
  // text count: they prove that part of the row is empty.
  int row;
  int col;
  std::string text;
};

// Each TEST_F starts with a new System, but the cases looped over inside one test share it.
// Accounts, the supervisor mode, the country and the Book records therefore carry over from case
// to case, and a case must set whatever it depends on.
class CardTest : public ::testing::Test {
 public:
  // Must stay declared before `ctx` and `lib`: members are initialised in order of declaration,
  // and those two are references into it.
  test::System sys;
  ChainContext& ctx = sys.h.ctx;
  Library& lib = sys.h.lib;
  int accounts = 0;  // each account gets a line of its own on page 0

  // Returns the new account's record number, which view() and add() take. `fill` receives the raw
  // record so that a test can set the fields of the Book's own layout.
  double account(int book, const std::string& number, const std::string& title,
                 std::function<void(std::string&)> fill = {}, int section = 1) {
    test::NewAccount a;
    a.book = book;
    a.section = section;
    a.line = accounts++;
    a.number = number;
    a.title = title;
    a.fill = std::move(fill);
    return test::addAccount(sys, a);
  }

  // Opens the Book at the account's line, views the account (F8, or the
  // given key) and presses the keys.
  void view(double recno, const std::string& keys, const std::string& opener = "F8") {
    const std::string rec = test::readAccount(sys, recno);
    const int code = static_cast<int>(uint2At(rec, acct::positionCode));
    ctx.currentBook = smallAt(rec, acct::book);
    ctx.currentSection = code / 3060 + 1;
    ctx.currentPage = code % 3060 / 36;
    ctx.currentLine = code % 36;
    // The result of the run is ignored: the tests look at the screen, the key mask and the beeps
    // as the last key left them. With empty `keys` the card stays open after the opener.
    sys.run("KEDAMAIN", opener + " " + keys);
  }

  // The page's own label bar is back: the card has been cleared.
  bool onPage() const { return sys.h.row(25).find("8View") != std::string::npos; }

  void expectScreen(const std::vector<At>& expected) {
    // EXPECT rather than ASSERT, so one run reports every text that differs, each with its row and
    // column.
    for (const At& e : expected)
      EXPECT_EQ(sys.h.at(e.row, e.col, static_cast<int>(e.text.size())), e.text)
          << "row " << e.row << ", column " << e.col;
  }

  // Changes a stored record behind the programs' back and commits it, so that the next view()
  // meets the change. A failed ASSERT in here leaves this helper but not the test that called it.
  void rewrite(const char* section, long recno, const std::function<void(std::string&)>& change) {
    std::string rec = readRecord(lib, section, recno).record();
    change(rec);
    ASSERT_EQ(writeRecord(lib, section, recno, 3, rec), StoreStatus::Okay);
    ASSERT_EQ(lib.store->commit(), StoreStatus::Okay);
  }

  // A transaction as the entry programs leave it: the amounts of its kind
  // start at zero, `fill` sets the rest.
  long add(double recno, int kind, const std::string& ref, double amount,
           std::function<void(std::string&)> fill = {}) {
    // The zeros go in before `fill` runs, so a test's own paid amount or discount replaces them.
    // Returns the transaction's number, which is what the `next` and `lastTransaction` links hold.
    return test::addTransaction(sys, recno, kind, kJune15, ref, amount, [&](std::string& t) {
      if (kind == trans::kOpenItem) setAmount(t, trans::openItem::paid, 0);
      if (kind == trans::kSettlement) setAmount(t, trans::settlement::discount, 0);
      if (fill) fill(t);
    });
  }

  // One row of the card's list area: 54 columns from column 14. The first line of a list is on row
  // 10.
  std::string list(int row) { return sys.h.at(row, 14, 54); }
};

// Fields of a supplier or customer used by several tests.
void balances(std::string& a, int book) {
  // The next period's balance lies in a field that depends on the Book, hence the `book`
  // parameter. The five balances add up to 10 + 100 + 20 + 5 + 1.50 = 136.50, the Total Due the
  // tests expect. Callers that need another credit limit or price scale must set it after this
  // call, which puts both at zero.
  setAmount(a, trader::nextPeriodBalance(book), 10);
  setAmount(a, trader::balanceCurrent, 100);
  setAmount(a, trader::balance30, 20);
  setAmount(a, trader::balance60, 5);
  setAmount(a, trader::balance90, 1.5);
  setAmount(a, trader::creditLimit, 0);
  setSmall(a, trader::priceScale, 0);
}

struct BookCase {
  const char* name;
  int book;
  bool supervisor;
  // Sets the fields of this Book's account layout; the figures in `expected` follow from them.
  std::function<void(std::string&)> fill;
  std::vector<At> expected;
};

TEST_F(CardTest, EachBookShowsItsFigures) {
  const std::vector<BookCase> cases = {
      {"Purchases",
       kPurchases,
       false,
       [](std::string& a) {
         balances(a, kPurchases);
         setText(a, trader::address1, "12 HIGH STREET");
         setText(a, trader::address4, "LEEDS");
       },
       {{8, 15, "Supplier.....S100       ACME SUPPLIES"},
        {9, 14, std::string(54, '\xCD')},
        {10, 20, "    12 HIGH STREET"},
        {13, 20, "    LEEDS"},
        {14, 20, "    Next Period.....         10.00"},
        {15, 20, "    Current Balance.        100.00"},
        {16, 20, "    30 Day Balance..         20.00"},
        {17, 20, "    60 Day Balance..          5.00"},
        {18, 20, "    90 Day Balance..          1.50"},
        {19, 41, std::string(13, '\xC4')},
        {20, 20, "    Total Due.......        136.50"},
        {19, 56, "           "}}},
      {"Sales",
       kSales,
       false,
       [](std::string& a) {
         balances(a, kSales);
         setAmount(a, trader::purchasesNextPeriod, 999);  // not the customer's field
         setSmall(a, trader::priceScale, 2);
         // Credit Left is the limit less the Total Due: 500 - 136.50 = 363.50. The Purchases case
         // expects blanks where this caption would stand.
         setAmount(a, trader::creditLimit, 500);
       },
       {{8, 15, "Customer.....S100       ACME SUPPLIES"},
        {10, 57, "Price 2  "},
        {14, 20, "    Next Period.....         10.00"},
        {20, 20, "    Total Due.......        136.50"},
        {19, 56, "Credit Left"},
        {20, 56, "     363.50"}}},
      {"Ledger",
       kLedger,
       true,
       [](std::string& a) {
         // Variance is budget less actual: 600 - 300 = 300 for the year and 50 - 40 = 10 for the
         // month. Next month has an actual but no budget, so its column shows neither budget nor
         // variance.
         setAmount(a, ledger::actualThisMonth, 40);
         setAmount(a, ledger::actualThisYear, 300);
         setAmount(a, ledger::budgetThisMonth, 50);
         setAmount(a, ledger::budgetThisYear, 600);
         setAmount(a, ledger::actualNextMonth, 7.25);
       },
       {{8, 15, "Account......S100       ACME SUPPLIES"},
        {11, 20, "           This Year  This Month  Next Month"},
        {12, 20, "Budget..      600.00       50.00"},
        {13, 20, "Actual..      300.00       40.00        7.25"},
        {14, 29, std::string(11, '\xC4') + " " + std::string(11, '\xC4')},
        {15, 20, "Variance      300.00       10.00"}}},
      {"Inventory",
       kInventory,
       false,
       [](std::string& a) {
         setAmount(a, product::valueOnHand, 1234.5);
         setAmount(a, product::quantityOnHand, 12);
         setSmall(a, product::leadTime, 14);
         setAmount(a, product::costPrice, 2.5);
         setAmount(a, product::price1, 3);
         setAmount(a, product::price2, 4.25);
         setAmount(a, product::price3, 5);
         setInt2(a, product::soldThisMonth, 30);
         // A negative count checks that the turnover is read as a signed number. This month, last
         // month and the month before appear from left to right, under Feb, Jan and Dec.
         setInt2(a, product::soldLastMonth, -2);
         setInt2(a, product::soldMonthBefore, 7);
       },
       {{8, 15, "Part No......S100       ACME SUPPLIES"},
        {10, 20, "Value  on Hand..       1234.50"},
        {11, 20, "Quant. on Hand..         12.00"},
        {12, 20, "Lead Time (days)            14"},
        {14, 20, "Prices..Cost...Price 1...Price 2...Price 3..."},
        {15, 20, "        2.50     3.00     4.25     5.00"},
        {17, 20, "Turnover..........Feb......Jan......Dec"},
        {18, 20, "                   30       -2        7"}}},
  };
  // The turnover months wrap back over the turn of the year.
  setText(ctx.bookRecords[kInventory], book::monthUpToDate, DateCode(26, 2, 1));
  for (const BookCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for each case, since the context is shared. The Ledger figures need the supervisor; the
    // other Books are checked without.
    ctx.supervisorMode = c.supervisor ? kTrue : kFalse;
    const double recno = account(c.book, "S100", "ACME SUPPLIES", c.fill);
    view(recno, "");
    expectScreen(c.expected);
  }
}

TEST_F(CardTest, PriceScaleNamesByCountryAndNoneInCashSales) {
  // Gives section 2 of Sales its name for the last case, where an account with price scale 2 must
  // still show no price name.
  test::labelSection(sys, kSales, 2, "CASH SALES");
  struct Case {
    std::string country;
    int scale;
    int section;
    // Nine characters, padded with blanks, because the whole width of the field is compared.
    std::string shown;
  } cases[] = {
      {"UK", 0, 1, "None     "},   {"UK", 3, 1, "Price 3  "},   {"AUST", 1, 1, "W/sale   "},
      {"AUST", 2, 1, "Retail   "}, {"AUST", 3, 1, "Trade    "}, {"UK", 2, 2, "         "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country + " " + std::to_string(c.scale) + " " + std::to_string(c.section));
    ctx.country = c.country;
    const double recno = account(
        kSales, "C1", "CUSTOMER",
        [&](std::string& a) {
          balances(a, kSales);
          // After balances(), which would otherwise put the scale back to zero.
          setSmall(a, trader::priceScale, c.scale);
        },
        c.section);
    view(recno, "");
    EXPECT_EQ(sys.h.at(10, 57, 9), c.shown);
  }
}

TEST_F(CardTest, WeeklyAgeingCaptionsBelongToTheSalesBook) {
  struct Case {
    int book;
    std::string flag;
    // Two characters each, so that " 7" lines up with "14" and the text compared is 16 columns
    // wide in each case.
    std::vector<std::string> ages;
  } cases[] = {
      {kSales, "7", {" 7", "14", "21"}},
      {kSales, " ", {"30", "60", "90"}},
      {kPurchases, "7", {"30", "60", "90"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.book) + " '" + c.flag + "'");
    // Written to the Sales Book's record in the Purchases case too: there the flag is on, and the
    // supplier's card must keep 30, 60 and 90.
    setText(ctx.bookRecords[kSales], book::weeklyAgeing, c.flag);
    const double recno =
        account(c.book, "A1", "TRADER", [&](std::string& a) { balances(a, c.book); });
    view(recno, "");
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(sys.h.at(16 + i, 24, 16), c.ages[static_cast<size_t>(i)] + " Day Balance..");
  }
}

TEST_F(CardTest, CreditLeftOrNoLimit) {
  struct Case {
    // Against a Total Due of 136.50, a limit of 100 leaves -36.50 and a limit of 0.01 leaves
    // -136.49. A limit of exactly zero is the one that reads "No Limit", so the smallest limit
    // above it must still be worked out.
    double limit;
    std::string shown;
  } cases[] = {
      {500, "     363.50"}, {100, "     -36.50"}, {0.01, "    -136.49"}, {0, "   No Limit"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    const double recno = account(kSales, "C1", "CUSTOMER", [&](std::string& a) {
      balances(a, kSales);
      setAmount(a, trader::creditLimit, c.limit);
    });
    view(recno, "");
    EXPECT_EQ(sys.h.at(20, 56, 11), c.shown);
  }
}

TEST_F(CardTest, LedgerWithoutTheSupervisorShowsNeitherFiguresNorHistory) {
  // A figure and, below, a journal are stored so that there is something to hide; on an empty
  // account the checks for their absence would prove nothing.
  const double recno = account(kLedger, "4000", "SALES",
                               [](std::string& a) { setAmount(a, ledger::actualThisYear, 300); });
  add(recno, trans::kJournal, "J1", 25);
  ctx.supervisorMode = kFalse;
  // The beep count runs on through the life of the System, so it is compared with its value before
  // the keys. F7 and F6 must each add one.
  const int beeps = lib.beeps;
  view(recno, "F7 F6");
  EXPECT_EQ(lib.beeps, beeps + 2);
  EXPECT_EQ(ctx.keyMask, 1 << 2);  // F8 only
  EXPECT_EQ(sys.h.at(11, 32, 18), "THE INFORMATION IS");
  EXPECT_EQ(sys.h.at(12, 32, 18), "PASSWORD PROTECTED");
  // Row 13 is where the supervisor sees the actual figures, and row 10 is where a history would
  // start.
  EXPECT_EQ(sys.h.row(13).find("300.00"), std::string::npos);
  EXPECT_EQ(sys.h.row(10).find("J1"), std::string::npos);
}

TEST_F(CardTest, AccountWithoutTransactionsOffersOnlyClear) {
  // Marked as an open item account on purpose: even so, F6 is not offered while there are no
  // transactions.
  const double recno = account(kSales, "C1", "CUSTOMER", [](std::string& a) {
    balances(a, kSales);
    setFlag(a, trader::openItem, true);
  });
  view(recno, "");
  EXPECT_EQ(ctx.keyMask, 1 << 2);  // F8 only
  EXPECT_NE(sys.h.row(25).find("8Clear"), std::string::npos);
  EXPECT_NE(sys.h.row(2).find("Press the CLEAR Function key or RETURN"), std::string::npos);

  // The page's keys do nothing under the card; Enter clears it.
  const int beeps = lib.beeps;
  // Four keys, four beeps: F6, F7, the letter x and Down are each refused. The current line
  // staying at 0 shows that Down did not move the page under the card.
  view(recno, "F6 F7 \"x\" Down");
  EXPECT_EQ(lib.beeps, beeps + 4);
  EXPECT_FALSE(onPage());
  EXPECT_EQ(ctx.currentLine, 0);
  view(recno, "Enter");
  EXPECT_TRUE(onPage());
  EXPECT_EQ(sys.h.at(7, 13, 20).find("\xC9"), std::string::npos);  // the box is gone
}

TEST_F(CardTest, BarOffersOpenItemsOnlyForOpenItemAccounts) {
  for (bool openItem : {true, false}) {
    SCOPED_TRACE(openItem);
    const double recno = account(kPurchases, "S1", "SUPPLIER", [&](std::string& a) {
      balances(a, kPurchases);
      setFlag(a, trader::openItem, openItem);
    });
    // One transaction is enough for the bar to offer the history; whether it also offers the open
    // items then depends on the account's flag alone.
    add(recno, trans::kJournal, "J1", 25);
    view(recno, "");
    const std::string bar = sys.h.row(25);
    EXPECT_EQ(bar.find("6O/Items") != std::string::npos, openItem);
    EXPECT_NE(bar.find("7History"), std::string::npos);
    EXPECT_NE(bar.find("8Clear"), std::string::npos);
    EXPECT_NE(sys.h.row(2).find("Select to View the Transaction HISTORY or CLEAR"),
              std::string::npos);
    // Enter and F8 both view and both clear, in any pairing.
    for (const char* opener : {"F8", "Enter"})
      for (const char* clear : {"F8", "Enter"}) {
        SCOPED_TRACE(std::string(opener) + " " + clear);
        // `clear` is pressed on the card that `opener` brought up. The page's bar must be back
        // after each of the four pairings.
        view(recno, clear, opener);
        EXPECT_TRUE(onPage());
      }
  }
}

// ---- History and open items ----------------------------------------------

TEST_F(CardTest, HistoryLinesOfACustomer) {
  const double recno = account(kSales, "C1", "CUSTOMER", [](std::string& a) {
    balances(a, kSales);
    setFlag(a, trader::openItem, true);
  });
  // The account the goods of an invoice went to names the customer and the amount.
  const double other = account(kSales, "C2", "BRANCH SHOP", [&](std::string& a) {
    // Ties BRANCH SHOP to the customer by record number, with the same amount of 80 as INV002
    // below. That invoice in turn holds this account's number in its goodsOut::customer field, and
    // the expected "Re:" line takes its name from here.
    setText(a, Field{251, 2}, encodeUInt2(recno));
    setAmount(a, Field{54, 5}, 80);
  });
  // Part paid, so the line shows the sum: 100 - 40 = 60.
  add(recno, trans::kOpenItem, "INV001", 100,
      [](std::string& t) { setAmount(t, trans::openItem::paid, 40); });
  // A negative open item is a credit note in Sales. Amount and paid part are shown without their
  // sign, 30.00 - 10.00, while the result keeps it: -20.00.
  add(recno, trans::kOpenItem, "CN1", -30,
      [](std::string& t) { setAmount(t, trans::openItem::paid, -10); });
  // The stored amount is net of the discount, so the line starts from the gross: 95 + 5 = 100,
  // less 5, gives the -95.00 stored.
  add(recno, trans::kSettlement, "REC1", -95,
      [](std::string& t) { setAmount(t, trans::settlement::discount, -5); });
  // A settlement above zero reads "Pay." instead of "Rec.". Without a discount there is no sum to
  // show, and dots fill the line up to the amount.
  add(recno, trans::kSettlement, "PAY1", 12);
  add(recno, trans::kJournal, "JNL1", 7,
      [](std::string& t) { setText(t, trans::cash::description, "NOT SHOWN"); });
  add(recno, trans::kOpenItem, "INV002", 80,
      [&](std::string& t) { setUInt2(t, trans::goodsOut::customer, other); });
  add(recno, trans::kOpenItem, "PREV1", -25, [](std::string& t) {
    // Replaces the type that add() gave it as an open item; the mark below goes with the remainder
    // type.
    setSmall(t, trans::type, trans::kRemainderType);
    setText(t, trans::openItem::remainderMark, "PREV");
  });

  view(recno, "F7");
  const std::vector<std::string> lines = {
      "15-Jun Inv.INV001...    100.00 -     40.00 =     60.00",
      "15-Jun C/n.CN1...     30.00 -     10.00 =...    -20.00",
      "15-Jun Rec.REC1...    100.00 -      5.00 =..    -95.00",
      "15-Jun Pay.PAY1.............................     12.00",
      "15-Jun Jnl.JNL1.............................      7.00",
      "15-Jun Inv.INV002...........................     80.00",
  };
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(list(10 + static_cast<int>(i)), lines[i]);
  // The "Re:" text takes a row of its own below its invoice, which is the sixth line and stands on
  // row 15.
  EXPECT_EQ(sys.h.at(16, 32, 15), "Re: BRANCH SHOP");
  EXPECT_EQ(list(17), std::string(54, ' '));                     // the remainder is left out
  EXPECT_NE(sys.h.row(25).find("7History"), std::string::npos);  // back on the card's keys
}

TEST_F(CardTest, HistoryLinesOfOtherBooks) {
  struct Case {
    int book;
    int kind;
    std::string ref;
    double amount;
    std::function<void(std::string&)> fill;
    // The supplier lines turn the signs of Sales round: the invoice is the negative amount, and a
    // positive one is a credit note. Its part payment keeps the signs as stored: -200 less -50
    // gives -150.
    std::string line;
  } cases[] = {
      {kLedger, trans::kCashEntry, "CHQ1", -40,
       [](std::string& t) { setText(t, trans::cash::description, "STATIONERY"); },
       "15-Jun Ref.CHQ1 STATIONERY         ......       -40.00"},
      {kLedger, trans::kJournal, "J1", 15,
       [](std::string& t) { setText(t, trans::cash::description, "ACCRUAL"); },
       "15-Jun Jnl.J1 ACCRUAL            ........        15.00"},
      {kInventory, trans::kGoodsIn, "T1", 99,
       [](std::string& t) {
         // Inventory lines show the quantity, not the amount: 12.00 here although the amount is
         // 99. Goods out are stored as -3 and shown as 3.00.
         setAmount(t, trans::goodsIn::quantity, 12);
         setText(t, trans::goodsIn::text, "INWARD TRANSFER");
       },
       "15-Jun Ref.T1 Goods in INWARD TRANSFER...        12.00"},
      {kInventory, trans::kGoodsOut, "INV9", -9,
       [](std::string& t) { setAmount(t, trans::goodsOut::quantity, -3); },
       "15-Jun Ref.INV9 Goods out................         3.00"},
      {kPurchases, trans::kOpenItem, "PI1", -200,
       [](std::string& t) { setAmount(t, trans::openItem::paid, -50); },
       "15-Jun Inv.PI1...   -200.00 -    -50.00 =...   -150.00"},
      {kPurchases,
       trans::kOpenItem,
       "PC1",
       20,
       {},
       "15-Jun C/n.PC1..............................     20.00"},
  };
  // Without the supervisor the two Ledger cases would get the password notice instead of a
  // history.
  ctx.supervisorMode = kTrue;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const double recno = account(c.book, "A1", "ACCOUNT", [&](std::string& a) {
      // The balances are fields of the supplier and customer layout; written into a Ledger or
      // Inventory record they would land on other data.
      if (c.book == kPurchases) balances(a, kPurchases);
    });
    add(recno, c.kind, c.ref, c.amount, c.fill);
    view(recno, "F7");
    EXPECT_EQ(list(10), c.line);
  }
}

TEST_F(CardTest, OpenItemsLeaveOutPaidItemsAndShowTheRemainder) {
  const double recno = account(kSales, "C1", "CUSTOMER", [](std::string& a) {
    balances(a, kSales);
    setFlag(a, trader::openItem, true);
  });
  // Paid in full, 100 - 100 = 0, so the open items leave it out. The settlement after it is no
  // open item at all, which makes PART the first line listed.
  add(recno, trans::kOpenItem, "PAID", 100,
      [](std::string& t) { setAmount(t, trans::openItem::paid, 100); });
  add(recno, trans::kSettlement, "REC1", -100);
  add(recno, trans::kOpenItem, "PART", 50,
      [](std::string& t) { setAmount(t, trans::openItem::paid, 20); });
  add(recno, trans::kOpenItem, "PREV1", -25, [](std::string& t) {
    setSmall(t, trans::type, trans::kRemainderType);
    setText(t, trans::openItem::remainderMark, "PREV");
  });
  // The remainder, left out of the history, is listed here. At -25 it reads as a credit note.
  view(recno, "F6");
  EXPECT_EQ(list(10), "15-Jun Inv.PART...     50.00 -     20.00 =..     30.00");
  EXPECT_EQ(list(11), "15-Jun C/n.PREV1............................    -25.00");
  EXPECT_EQ(list(12), std::string(54, ' '));

  // History after open items lists everything but the remainder.
  view(recno, "F6 F7");
  EXPECT_EQ(list(10).substr(0, 18), "15-Jun Inv.PAID...");
  EXPECT_EQ(list(11).substr(0, 15), "15-Jun Rec.REC1");
  EXPECT_EQ(list(12).substr(0, 15), "15-Jun Inv.PART");
  EXPECT_EQ(list(13), std::string(54, ' '));
}

TEST_F(CardTest, AFullListPausesBeforeTheNextLine) {
  // Eleven rows of list, ten in Sales where the last row is kept for "Re:".
  struct Case {
    int book;
    int rows;
  } cases[] = {{kPurchases, 11}, {kSales, 10}, {kLedger, 11}};
  ctx.supervisorMode = kTrue;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book);
    const double recno = account(c.book, "A1", "ACCOUNT", [&](std::string& a) {
      if (c.book != kLedger) balances(a, c.book);
    });
    // Exactly as many journals as the list has rows, numbered so that the last row shows which one
    // it holds.
    for (int i = 1; i <= c.rows; ++i) add(recno, trans::kJournal, "J" + std::to_string(i), i);

    // A list that just fills the rows does not pause.
    view(recno, "F7");
    EXPECT_EQ(sys.h.row(2).find("Press any key to continue"), std::string::npos);
    // The list starts on row 10, so its last row is 9 + rows: row 20 for eleven lines, row 19 for
    // the ten of Sales.
    EXPECT_EQ(list(9 + c.rows).substr(0, 14), "15-Jun Jnl.J" + std::to_string(c.rows));

    // One line more than fits, which is what brings on the pause.
    add(recno, trans::kJournal, "JLAST", 1);
    view(recno, "F7");
    EXPECT_EQ(sys.h.at(2, 27, 25), "Press any key to continue");
    // During the pause the full list stays on the screen and JLAST is not yet drawn. In Sales row
    // 20 must still be blank, as no line here has a "Re:" text.
    EXPECT_EQ(list(9 + c.rows).substr(0, 14), "15-Jun Jnl.J" + std::to_string(c.rows));
    EXPECT_EQ(list(20).substr(0, 14), c.rows == 11 ? "15-Jun Jnl.J11" : std::string(14, ' '));

    // Esc continues like any other key. The list is cleared and goes on from row 10, so JLAST
    // stands alone, and the prompt gives way to the card's keys.
    view(recno, "F7 Esc");
    EXPECT_EQ(list(10).substr(0, 16), "15-Jun Jnl.JLAST");
    EXPECT_EQ(list(11), std::string(54, ' '));
    EXPECT_EQ(sys.h.row(2).find("Press any key to continue"), std::string::npos);
    EXPECT_NE(sys.h.row(25).find("7History"), std::string::npos);
  }
}

TEST_F(CardTest, ABrokenChainSendsTheUserBackToThePage) {
  struct Case {
    const char* name;
    // Breaks the chain of `recno`, whose transactions are t1 and t2; t3 is
    // another account's.
    std::function<void(CardTest&, double recno, long t1, long t2, long t3)> breakChain;
  } cases[] = {
      {"last transaction does not match",
       [](CardTest& f, double recno, long t1, long, long) {
         // The links still run from t1 to t2, but the account now names t1 as its last, so the end
         // reached is not the one recorded.
         f.rewrite("ACCOUNT", static_cast<long>(recno),
                   [&](std::string& a) { setUInt2(a, acct::lastTransaction, t1); });
       }},
      {"another account's transaction",
       [](CardTest& f, double recno, long, long t2, long t3) {
         // Both the link and the account's last transaction are turned to t3. The end then agrees
         // with the account, and what is left to notice is that t3 belongs to another account.
         f.rewrite("TRANS", t2, [&](std::string& t) { setUInt2(t, trans::next, t3); });
         f.rewrite("ACCOUNT", static_cast<long>(recno),
                   [&](std::string& a) { setUInt2(a, acct::lastTransaction, t3); });
       }},
      {"loop",
       [](CardTest& f, double, long t1, long t2, long) {
         // t1 leads to t2 and t2 back to t1, so following the links would never come to an end;
         // the test finishes only if the program notices.
         f.rewrite("TRANS", t2, [&](std::string& t) { setUInt2(t, trans::next, t1); });
       }},
      {"kind 0",
       [](CardTest& f, double, long, long t2, long) {
         // The links and the account stay as they were; the type of t2 alone is changed.
         f.rewrite("TRANS", t2, [](std::string& t) { setSmall(t, trans::type, 100); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New accounts and transactions for each case, so the damage done by one case is not met by
    // the next.
    const double recno =
        account(kPurchases, "S1", "SUPPLIER", [](std::string& a) { balances(a, kPurchases); });
    const double other =
        account(kPurchases, "S2", "OTHER", [](std::string& a) { balances(a, kPurchases); });
    const long t1 = add(recno, trans::kJournal, "J1", 1);
    const long t2 = add(recno, trans::kJournal, "J2", 2);
    const long t3 = add(other, trans::kJournal, "J3", 3);
    // Comes after all three transactions have been added, since the cases need their numbers.
    c.breakChain(*this, recno, t1, t2, t3);
    view(recno, "F7");
    EXPECT_EQ(sys.h.at(1, 1, static_cast<int>(kMissing.size())), kMissing);
    EXPECT_TRUE(onPage());
  }
}

}  // namespace
}  // namespace keda

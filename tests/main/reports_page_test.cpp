// The reports page of each Book: its entries and their wording by country, the
// cursor over the entries, the password an entry needs, and the assignment of
// the automatic-posting accounts that the Ledger's page starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "tests/support/books.h"

namespace keda {
namespace {

using test::StandIns;

int entryRow(int i) { return i <= 16 ? 6 + i : i - 10; }
int entryColumn(int i) { return i <= 16 ? 12 : 41; }

std::string entryTitle(test::System& sys, int i) {
  return trimRight(sys.h.at(entryRow(i), entryColumn(i), 28));
}

// The entry drawn highlighted; 0 when none is, -1 when more than one is.
int cursorEntry(test::System& sys) {
  int found = 0;
  for (int i = 1; i <= 32; ++i) {
    if (!sys.h.lib.screen.cell(entryRow(i), entryColumn(i)).highlight) continue;
    if (found) return -1;
    found = i;
  }
  return found;
}

void onReportsPage(test::System& sys, int book) {
  sys.h.ctx.currentBook = book;
  sys.h.ctx.currentSection = 18;
}

struct EntryCase {
  int book;
  const char* country;
  int entry;
  const char* title;
};

TEST(ReportsPage, EntriesFollowTheBookAndTheCountry) {
  for (EntryCase c : {
           EntryCase{1, "UK", 3, "SUPPLIERS BALANCE LIST"},
           EntryCase{1, "US", 3, "ACCOUNTS PAYABLE LIST"},
           EntryCase{1, "UK", 17, "DUMP ACCOUNT DATA TO DISK"},
           EntryCase{1, "UK", 8, ""},
           EntryCase{2, "US", 3, "ACCOUNTS RECEIVABLE LIST"},
           EntryCase{2, "AUST", 7, "GST & ANALYSIS REPORT"},
           EntryCase{3, "UK", 3, "PROFIT & LOSS, BALANCE SHEET"},
           EntryCase{3, "US", 3, "INCOME AND BALANCE SHEET"},
           EntryCase{3, "UK", 12, "PURCHASES JOURNAL"},
           EntryCase{3, "UK", 18, "EDIT AUTOMATIC POSTINGS"},
           EntryCase{4, "UK", 5, "STOCKTAKE ENTRY"},
           EntryCase{4, "US", 5, "PHYSICAL COUNT ENTRY"},
           EntryCase{4, "UK", 18, "IMPORT PRICE LIST FROM DISK"},
       }) {
    SCOPED_TRACE(std::to_string(c.book) + " " + c.country + " " + std::to_string(c.entry));
    test::System sys;
    sys.h.ctx.country = c.country;
    sys.h.ctx.taxName = std::string(c.country) == "AUST" ? "Gst" : "VAT";
    onReportsPage(sys, c.book);
    sys.run("KEDAMAIN", "");
    EXPECT_EQ(entryTitle(sys, c.entry), c.title);
    EXPECT_EQ(sys.h.at(5, 12, 28), "          REPORTS           ");
    EXPECT_EQ(sys.h.at(5, 41, 28), "         UTILITIES          ");
    EXPECT_EQ(sys.h.at(6, 41, 28), std::string(28, '\xcd'));
    EXPECT_EQ(cursorEntry(sys), 1);
    EXPECT_EQ(trimBoth(sys.h.row(2)),
              "Select the Program you require and Press Proceed or Press Finish");
  }
}

TEST(ReportsPage, ManufacturersPriceListWhenItsFileIsThere) {
  test::System sys;
  std::ofstream(sys.dir.path() / "CLIPSAL.TXT") << "1234,SWITCH,1.00\n";
  onReportsPage(sys, 4);
  sys.run("KEDAMAIN", "");
  EXPECT_EQ(entryTitle(sys, 18), "IMPORT CLIPSAL PRICE LIST");
}

struct MoveCase {
  int book;
  const char* keys;
  int entry;
};

TEST(ReportsPage, CursorStepsOverEmptyEntries) {
  for (MoveCase c : {
           MoveCase{1, "Down", 2},
           MoveCase{1, "Up", 1},  // nothing before entry 1
           MoveCase{1, "Right", 17},
           MoveCase{1, "Right Left", 1},
           MoveCase{1, "Down Right", 2},                           // no entry 18 to the right
           MoveCase{1, "Down Down Down Down Down Down Down", 17},  // from 7 on to 17
           MoveCase{1, "Right Up", 7},
           MoveCase{1, "Right Down", 17},  // nothing after 17
           MoveCase{3, "Right Down", 18},
           MoveCase{3, "Right Down Left", 2},
       }) {
    SCOPED_TRACE(std::to_string(c.book) + " " + c.keys);
    test::System sys;
    onReportsPage(sys, c.book);
    sys.run("KEDAMAIN", c.keys);
    EXPECT_EQ(cursorEntry(sys), c.entry);
    EXPECT_EQ(sys.h.lib.beeps, 0);
  }
}

TEST(ReportsPage, FinishClosesTheBook) {
  test::System sys;
  onReportsPage(sys, 2);
  sys.run("KEDAMAIN", "F10");
  EXPECT_EQ(sys.h.ctx.currentBook, 0);
  EXPECT_EQ(sys.h.at(15, 8, 9), "PURCHASES");
  EXPECT_EQ(sys.h.at(25, 57, 8), "8Utility");
}

struct PasswordCase {
  int supervisor;
  const char* keys;  // to the entry, then Proceed or Enter
  bool offered;
};

TEST(ReportsPage, SupervisorEntriesAreRefusedToTheOperator) {
  // Ledger entry 1 is the trial balance ("?"), entry 2 the chart of accounts ("-").
  for (PasswordCase c : {PasswordCase{kFalse, "F8", false}, PasswordCase{kTrue, "Enter", true},
                         PasswordCase{kFalse, "Down Enter", true}}) {
    SCOPED_TRACE(c.keys);
    test::System sys;
    StandIns programs;
    programs.add(sys, "KEDALIST");
    sys.h.ctx.supervisorMode = c.supervisor;
    onReportsPage(sys, 3);
    sys.run("KEDAMAIN", c.keys);
    if (c.offered) {
      // The program is on its way: the choice of output device is shown.
      EXPECT_EQ(sys.h.at(20, 26, 12), "Output is to");
    } else {
      EXPECT_EQ(trimBoth(sys.h.row(1)), "Not Available on the Operator's Password");
      EXPECT_EQ(sys.h.at(20, 26, 12), std::string(12, ' '));
      EXPECT_EQ(sys.h.at(25, 57, 8), "8Proceed");
    }
    EXPECT_TRUE(programs.started.empty());
  }
}

// ---- Posting assignment ---------------------------------------------------------

const char* kToPostings = "Right Down F8";  // Ledger entry 18

TEST(PostingAssignment, AsksForTheFirstRoleOnTheFirstSection) {
  test::System sys;
  onReportsPage(sys, 3);
  sys.run("KEDAMAIN", kToPostings);
  EXPECT_EQ(sys.h.ctx.currentSection, 1);
  EXPECT_EQ(trimBoth(sys.h.row(2)), "Select the Inventory Sales Account and Press Proceed");
  EXPECT_EQ(sys.h.at(25, 41, 32), "6Clear  7Keep   8Proceed9Restart");
}

TEST(PostingAssignment, ALineWithoutAnAccountAsksAgain) {
  test::System sys;
  onReportsPage(sys, 3);
  sys.run("KEDAMAIN", std::string(kToPostings) + " F8");
  EXPECT_EQ(trimBoth(sys.h.row(1)), "There is nothing on this Line");
  EXPECT_EQ(trimBoth(sys.h.row(2)), "Select the Inventory Sales Account and Press Proceed");
}

// Where each role's account is kept: the Book record (1..5) and its slot, by
// role number, outside the US and in the US.
struct RoleSlot {
  int book;
  int position;
  bool operator==(const RoleSlot&) const = default;
};
using RoleSlots = std::array<RoleSlot, 17>;
const RoleSlots kRoleSlots = {{
    {},
    {4, 39},
    {5, 39},
    {1, 43},
    {2, 43},
    {4, 41},
    {5, 41},
    {4, 43},
    {5, 43},
    {3, 41},
    {3, 39},
    {2, 39},
    {4, 45},
    {5, 45},
    {1, 39},
    {2, 41},
    {2, 45},
}};
const RoleSlots kUsRoleSlots = {{
    {},
    {4, 39},
    {5, 39},
    {1, 43},
    {2, 43},
    {4, 41},
    {5, 41},
    {4, 43},
    {5, 43},
    {3, 39},
    {2, 39},
    {4, 45},
    {5, 45},
    {1, 39},
    {2, 41},
    {3, 41},
    {2, 45},
}};
const RoleSlots& roleSlots(const std::string& country) {
  return country == "US" ? kUsRoleSlots : kRoleSlots;
}

// Sixteen Ledger accounts on lines 0..15 of the first section; answers their
// record numbers by line.
std::vector<double> ledgerAccounts(test::System& sys) {
  std::vector<double> recnos;
  for (int line = 0; line < 16; ++line) {
    test::NewAccount a;
    a.book = 3;
    a.line = line;
    a.number = std::to_string(100 + line);
    a.title = "ACCOUNT " + std::to_string(line);
    recnos.push_back(test::addAccount(sys, a));
  }
  return recnos;
}

std::string repeat(const std::string& keys, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += keys + " ";
  return out;
}

struct WalkCase {
  const char* country;
  bool salesTax;
  bool cashAccounting;
  bool jobCards;
  std::vector<int> roles;  // asked for, in order
};

TEST(PostingAssignment, WalksTheRolesAndWritesTheBookRecords) {
  const std::vector<WalkCase> cases = {
      {"UK", true, false, false, {1, 3, 4, 5, 7, 9, 10, 11, 12, 14, 15}},
      {"AUST", false, false, false, {1, 3, 4, 5, 7, 9, 10, 11, 12, 14}},
      {"AUST", true, false, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"UK", true, true, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"US", true, false, false, {1, 3, 4, 5, 7, 9, 10, 11, 13, 14, 15}},
      {"US", true, true, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " roles " + std::to_string(c.roles.size()));
    test::System sys;
    ChainContext& ctx = sys.h.ctx;
    ctx.country = c.country;
    ctx.jobCardsEnabled = c.jobCards ? kTrue : kFalse;
    setText(ctx.bookRecords[2], book::salesTaxApplies, c.salesTax ? "Y" : "N");
    if (c.cashAccounting) setText(ctx.systemRecord, sys::cashAccounting, "CASH ACCOUNTING");
    const std::string purchasesBefore = ctx.bookRecords[1];
    const std::vector<double> accounts = ledgerAccounts(sys);
    onReportsPage(sys, 3);
    sys.run("KEDAMAIN", std::string(kToPostings) + " " + repeat("F8 Down", c.roles.size()));

    const RoleSlots& slots = roleSlots(c.country);
    double salesTax = 0;
    for (size_t i = 0; i < c.roles.size(); ++i) {
      const RoleSlot slot = slots[static_cast<size_t>(c.roles[i])];
      EXPECT_EQ(uint2At(ctx.bookRecords[static_cast<size_t>(slot.book)],
                        book::postingSlotAt(slot.position)),
                accounts[i])
          << "role " << c.roles[i];
      if (slot == RoleSlot{2, 41}) salesTax = accounts[i];
    }
    // The sales tax account serves the purchases too, except in Australia.
    const Field tax = book::postingSlotAt(41);
    if (std::string(c.country) == "AUST")
      EXPECT_EQ(textAt(ctx.bookRecords[1], tax), textAt(purchasesBefore, tax));
    else
      EXPECT_EQ(uint2At(ctx.bookRecords[1], tax), salesTax);
    for (int b = 1; b <= 5; ++b)
      EXPECT_EQ(readRecord(sys.h.lib, "LEDGER", b).record(),
                ctx.bookRecords[static_cast<size_t>(b)]);
    // Back on the page with the Book's own keys.
    EXPECT_EQ(sys.h.at(25, 73, 8), "10Finish");
  }
}

// New US Books with a chart of accounts in their own order of sections: each
// role given the account that fits it. The tax on purchases goes to the sales
// tax account (not to the retained earnings, role 15 in the US), and the check
// finds every posting account where its role needs it.
TEST(PostingAssignment, UsBooksGiveEachRoleItsAccount) {
  test::System sys("US");
  struct Chart {
    int role, section, line;
    const char* number;
    const char* title;
  };
  const Chart chart[] = {
      {1, 1, 0, "4000", "SALES"},
      {3, 1, 1, "4200", "DISCOUNT RECEIVED"},
      {4, 3, 0, "6100", "DISCOUNTS GIVEN"},
      {5, 2, 0, "5000", "PURCHASES"},
      {7, 2, 1, "5300", "CLOSING INVENTORY"},
      {9, 4, 0, "1100", "CASH AT BANK"},
      {10, 4, 1, "1200", "ACCOUNTS RECEIVABLE"},
      {11, 4, 2, "1300", "INVENTORY"},
      {13, 7, 0, "2100", "ACCOUNTS PAYABLE"},
      {14, 7, 1, "2200", "SALES TAX"},
      {15, 9, 0, "3900", "RETAINED EARNINGS"},
  };
  std::map<int, double> accountOf;  // by role
  std::string keys = kToPostings;
  for (const Chart& c : chart) {
    accountOf[c.role] =
        test::addAccount(sys, {kLedger, c.section, 0, c.line, c.number, c.title, {}});
    keys += " Home " + repeat("PgDn", static_cast<size_t>(c.section - 1)) +
            repeat("Down", static_cast<size_t>(c.line)) + "F8";
  }
  onReportsPage(sys, kLedger);
  sys.run("KEDAMAIN", keys);

  for (const Chart& c : chart) {
    const RoleSlot slot = kUsRoleSlots[static_cast<size_t>(c.role)];
    EXPECT_EQ(uint2At(readRecord(sys.h.lib, "LEDGER", slot.book).record(),
                      book::postingSlotAt(slot.position)),
              accountOf[c.role])
        << "role " << c.role;
  }
  EXPECT_EQ(uint2At(readRecord(sys.h.lib, "LEDGER", kPurchases).record(), book::postingSlotAt(41)),
            accountOf[14]);
  sys.h.lib.store.reset();
  std::ostringstream out, err;
  EXPECT_EQ(checkBooksIn(sys.dir.str(), out, err), 0) << out.str() << err.str();
}

TEST(PostingAssignment, AustraliaWithoutSalesTaxStopsAfterTheTradeCreditors) {
  test::System sys;
  sys.h.ctx.country = "AUST";
  setText(sys.h.ctx.bookRecords[2], book::salesTaxApplies, "N");
  ledgerAccounts(sys);
  onReportsPage(sys, 3);
  sys.run("KEDAMAIN", std::string(kToPostings) + " " + repeat("F8 Down", 9));
  EXPECT_EQ(trimBoth(sys.h.row(2)),
            "Select the Balance Sheet Trade Creditors Account and Press Proceed");
}

double slotIn(const std::string& bookRecord, int position) {
  return uint2At(bookRecord, book::postingSlotAt(position));
}

// Restart stores the roles chosen so far, and a new session finds them. There
// a role keeps its account (Keep) or loses it (Clear) - the sales tax with the
// purchases' tax slot.
TEST(PostingAssignment, RestartStoresTheRolesChosenForTheNextSession) {
  test::System sys;
  const std::vector<double> accounts = ledgerAccounts(sys);
  ChainContext& ctx = sys.h.ctx;
  for (int b : {kSales, kPurchases})
    setUInt2(ctx.bookRecords[static_cast<size_t>(b)], book::postingSlotAt(41), accounts[15]);
  ASSERT_EQ(writeRecord(sys.h.lib, "LEDGER", 0, 2, ""), StoreStatus::Okay);
  ASSERT_EQ(sys.h.lib.store->commit(), StoreStatus::Okay);
  onReportsPage(sys, kLedger);
  // Inventory Sales, Discount Received and Discounts Given, then Restart.
  sys.run("KEDAMAIN", std::string(kToPostings) + " F8 Down F8 Down F8 F9");
  EXPECT_EQ(sys.h.at(25, 73, 8), "10Finish");  // the page's own keys again
  sys.h.lib.store.reset();

  test::Headless next(sys.dir.str());
  test::startSession(next);
  const auto& books = next.ctx.bookRecords;
  EXPECT_EQ(slotIn(books[kInventory], 39), accounts[0]);
  EXPECT_EQ(slotIn(books[kPurchases], 43), accounts[1]);
  EXPECT_EQ(slotIn(books[kSales], 43), accounts[2]);

  // Keep the Inventory Sales, clear the Discount Received, line 3 for the
  // Discounts Given, keep the seven roles after it and clear the sales tax:
  // the end of the walk.
  next.ctx.currentBook = kLedger;
  next.ctx.currentSection = 18;
  test::runKeys(next, "KEDAMAIN",
                std::string(kToPostings) + " F7 F6 Down Down Down F8 " + repeat("F7", 7) + "F6");
  EXPECT_EQ(next.at(25, 73, 8), "10Finish");
  std::vector<std::string> stored(6);
  for (int b = 1; b <= 5; ++b)
    stored[static_cast<size_t>(b)] = readRecord(next.lib, "LEDGER", b).record();
  EXPECT_EQ(slotIn(stored[kInventory], 39), accounts[0]);
  EXPECT_EQ(slotIn(stored[kPurchases], 43), 0);
  EXPECT_EQ(slotIn(stored[kSales], 43), accounts[3]);
  EXPECT_EQ(slotIn(stored[kSales], 41), 0);
  EXPECT_EQ(slotIn(stored[kPurchases], 41), 0);
  std::ostringstream report;
  EXPECT_EQ(checkBooks(next.lib, report), 0) << report.str();
}

// The Book records of a finished assignment that cannot be written: nothing
// is stored, the user is told, and the choices stay in memory for the next
// write of the Book records.
TEST(PostingAssignment, AFailedWriteStoresNothingAndSaysSo) {
  test::System sys;
  const std::vector<double> accounts = ledgerAccounts(sys);
  std::vector<std::string> stored;
  for (int b = 1; b <= 5; ++b) stored.push_back(readRecord(sys.h.lib, "LEDGER", b).record());
  onReportsPage(sys, 3);
  sys.h.lib.store->injectFault({"LEDGER", 'W', 2});
  sys.run("KEDAMAIN", std::string(kToPostings) + " " + repeat("F8 Down", 10) + "F8");
  sys.h.lib.store->clearFaults();
  for (int b = 1; b <= 5; ++b)
    EXPECT_EQ(readRecord(sys.h.lib, "LEDGER", b).record(), stored[static_cast<size_t>(b - 1)]) << b;
  EXPECT_EQ(trimRight(sys.h.row(1)), "The Books could not be written: nothing was stored");
  EXPECT_EQ(uint2At(sys.h.ctx.bookRecords[4], book::postingSlotAt(39)), accounts[0]);
  EXPECT_EQ(sys.h.at(25, 73, 8), "10Finish");
}

}  // namespace
}  // namespace keda

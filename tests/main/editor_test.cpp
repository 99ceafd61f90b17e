// The account editor: new accounts in every Book walked through their asked
// fields, the proposed account numbers, changing an account (the page line,
// the balance warning), and closing one (the refusals, the zero-before-closing
// check, the confirmation, and what closing frees). The Books get a small
// SCHEMA.KEY of their own so that every row of the editor is known.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "books/check.h"
#include "books/schema.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/amap.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "programs/main/main.h"
#include "tests/support/books.h"

namespace keda {
namespace {

constexpr int kNew = 0, kChange = 1, kClose = 2;
// Type numbers of transactions the transaction log has printed.
constexpr int kLoggedInvoice = 104, kLoggedReceipt = 102;

// One SCHEMA.KEY item: Book letter, field code, caption, flags (asked,
// editing, zero to close), first and last position, default.
std::string item(char letter, const std::string& code, std::string caption,
                 const std::string& flags, int first, int last, const std::string& deflt = "") {
  char positions[8];
  std::snprintf(positions, sizeof positions, "%03d%03d", first, last);
  caption.resize(20, '.');
  return std::string(1, letter) + " " + code + " " + caption + " " + flags + " " + positions +
         " U" + (deflt.empty() ? "" : " " + deflt);
}

std::string schemaFile() {
  std::string s;
  // Purchases: twelve amounts fill the first screen page with the flag; the
  // address stands on the second.
  for (int i = 0; i < 12; ++i)
    s += item('C', "R99999", "Amount " + std::to_string(i + 1), "-E-", 49 + 5 * i, 53 + 5 * i) +
         "\n";
  s += item('C', "A00001", "Open Item (Y/N)", "AE-", 126, 126, "Y") + "\n";
  s += item('C', "A00030", "Address Line 1", "AE-", 128, 157) + "\n";
  // Sales: rows 9..17. The quoted item holds a comma.
  s += "\"" + item('D', "A00030", "Address, Line 1", "AE-", 128, 157) + "\"\n";
  s += item('D', "R99999", "Current Balance", "--D", 59, 63) + "\n";
  s += item('D', "R99999", "30 Day Balance", "--D", 64, 68) + "\n";
  s += item('D', "R99999", "Invoiced this Month", "-E-", 49, 53) + "\n";
  s += item('D', "A00001", "Open Item (Y/N)", "AE-", 126, 126, "Y") + "\n";
  s += item('D', "I00099", "Settlement Days", "AE-", 125, 125, "30") + "\n";
  s += item('D', "D00006", "Last Receipt Date", "-E-", 84, 86) + "\n";
  s += item('D', "&00015", "Tax Certificate", "AE-", 92, 101) + "\n";
  s += item('D', "A00030", "Address Line 2", "AE-", 158, 187, "#002011") + "\n";
  // Ledger: the budget is asked, and changing it later is a balance change.
  s += item('G', "R99999", "Budget this Year", "A--", 69, 73, "0") + "\n";
  s += item('G', "R99999", "Actual this Month", "--D", 49, 53) + "\n";
  s += item('G', "R99999", "Actual this Year", "--D", 54, 58) + "\n";
  s += item('I', "R99999", "Selling Price 1", "AE-", 79, 83, "0") + "\n";
  s += item('I', "I26219", "Sold this Month", "AE-", 94, 95) + "\n";
  s += item('I', "A00004", "Unit of Measure", "AE-", 119, 122, "EACH") + "\n";
  s += item('I', "R99999", "Value on Hand", "--D", 59, 63) + "\n";
  // Job Cards: two items on one line.
  s += item('J', "A00030", "Job Description", "AE-", 79, 108) + "," +
       item('J', "D00006", "Date Started", "AE-", 109, 111) + "\n";
  return s;
}

// Keys that walk a new customer through the Sales fields that are asked.
std::string salesWalk(const std::string& number, const std::string& title) {
  return "\"" + number + "\" Enter \"" + title + "\" Enter \"1 MAIN ST\" Enter Enter Enter " +
         "\"EX-1\" Enter Enter";
}

// New Books with the schema above, the editor of one run of the main program,
// and the records it leaves.
struct Books {
  Books() {
    std::ofstream(sys.dir.str() + "SCHEMA.KEY") << schemaFile();
    loadEditorSetup(sys.h.lib);
    ctx.fieldSchema.clear();
    sys.h.lib.display = &display;
    main = std::make_unique<mainprog::Main>(ctx, sys.h.lib);
  }

  // Opens a Book on section 2, cursor line 5 of page 0.
  void open(int book, int line = 5) {
    ctx.currentBook = book;
    ctx.currentSection = 2;
    ctx.currentPage = 0;
    ctx.currentLine = line;
    test::labelSection(sys, book, 2, "GENERAL");
  }

  double add(int line, const std::string& number, const std::string& title,
             std::function<void(std::string&)> fill = {}) {
    test::NewAccount a;
    a.book = ctx.currentBook;
    a.section = ctx.currentSection;
    a.line = line;
    a.number = number;
    a.title = title;
    a.fill = std::move(fill);
    return test::addAccount(sys, a);
  }

  // Runs the editor on the cursor line as Insert, Change or Delete do; false
  // when the keys ran out before it closed.
  bool edit(int mode, const std::string& keys) {
    sys.h.setKeys(keys);
    main->lines.fill("");
    for (long r = 1; r <= ctx.pageLineCount; ++r) {
      std::string line = pageLine(r);
      if (smallAt(line, pageline::book) == ctx.currentBook &&
          smallAt(line, pageline::section) == ctx.currentSection &&
          smallAt(line, pageline::page) == ctx.currentPage && !pageline::isEmptyLine(line))
        main->lines[static_cast<size_t>(smallAt(line, pageline::line))] = line;
    }
    try {
      mainprog::editAccount(*main, mode);
      return true;
    } catch (const KeysExhausted&) {
      sys.h.lib.store->rollback();
      return false;
    }
  }

  // What the main program writes when it chains away.
  void chainAway() {
    EXPECT_TRUE(mainprog::writePending(*main));
    ASSERT_EQ(sys.h.lib.store->commit(), StoreStatus::Okay);
  }

  std::string pageLine(long r) {
    std::string line;
    EXPECT_EQ(readPageLine(sys.h.lib, r, line), StoreStatus::Okay) << r;
    return line;
  }
  // The record of the line with an account at a place of the current section.
  long lineRecord(int book, int line) {
    for (long r = 1; r <= ctx.pageLineCount; ++r) {
      std::string l = pageLine(r);
      if (textAt(l, pageline::key) == pageline::keyOf(book, ctx.currentSection, 0, line) &&
          !pageline::isEmptyLine(l))
        return r;
    }
    return 0;
  }
  double lineAccount(int line) {
    long r = lineRecord(ctx.currentBook, line);
    return r ? uint2At(pageLine(r), pageline::account) : 0;
  }

  std::string read(std::string_view section, long recno) {
    return readRecord(sys.h.lib, section, recno).record();
  }
  StoreStatus status(std::string_view section, long recno) {
    return readRecord(sys.h.lib, section, recno).status();
  }
  std::string account(double recno) { return test::readAccount(sys, recno); }
  std::string bookRecord() const { return ctx.bookRecords[static_cast<size_t>(ctx.currentBook)]; }
  std::string message() const { return trimRight(sys.h.row(1)); }
  void expectConsistent() {
    std::ostringstream out;
    EXPECT_EQ(checkBooks(sys.h.lib, out), 0) << out.str();
  }

  test::System sys;
  ChainContext& ctx = sys.h.ctx;
  test::RecordingDisplay display;
  std::unique_ptr<mainprog::Main> main;
};

std::string lastNumberField(const std::string& number) {
  return "#" + std::string(10 - number.size(), ' ') + number + "    ";
}

// ---- From the Book pages -------------------------------------------------------

TEST(AccountEditor, InsertChangeAndDeleteFromTheBookPages) {
  Books b;
  b.open(kSales);
  // Insert, then leave the Book and the system: the counts are written on the way.
  EXPECT_EQ(b.sys.run("KEDAMAIN", "S-F3 " + salesWalk("C1", "SMITH") + " F10 F10"), -1);
  b.open(kSales);
  const double recno = b.lineAccount(5);
  ASSERT_GT(recno, 0);
  EXPECT_EQ(b.read("AMAP", 1)[static_cast<size_t>(amap::charOf(static_cast<long>(recno)) - 1)],
            amap::kFirst);
  EXPECT_EQ(int2At(b.read("LEDGER", kSales), book::accountCount), 1);

  // The page shows the changed title where the box stood.
  EXPECT_EQ(b.sys.run("KEDAMAIN", R"(S-F4 Down F8 "SMITH LTD" Enter F10)"), -1);
  EXPECT_EQ(b.sys.h.at(10, 12, 28), fitText("SMITH LTD", 28));
  EXPECT_EQ(b.sys.h.at(6, 13, 56), std::string(56, ' ').replace(27, 1, "\xB3"));

  b.open(kSales);
  EXPECT_EQ(b.sys.run("KEDAMAIN", "S-F5 F8 F10 F10"), -1);
  EXPECT_EQ(b.account(recno), acct::freeRecord());
  EXPECT_EQ(b.read("AMAP", 1)[static_cast<size_t>(amap::charOf(static_cast<long>(recno)) - 1)],
            amap::kFree);
  EXPECT_EQ(int2At(b.read("LEDGER", kSales), book::accountCount), 0);
}

// ---- New accounts --------------------------------------------------------------

struct NewCase {
  int book;
  std::string number, title;
  std::string fieldKeys;                              // the answers after the number and the title
  std::vector<std::pair<Field, std::string>> fields;  // bytes expected in the account
};

TEST(AccountEditor, CreatesAnAccountInEachBook) {
  const std::vector<NewCase> cases = {
      {kPurchases,
       "P100",
       "ACME SUPPLIES",
       R"(Enter "1 HIGH ST" Enter)",
       {{trader::openItem, "\x1c"},
        {trader::address1, fitText("1 HIGH ST", 30)},
        {trader::balanceCurrent, encodeAmount(0)}}},
      // A Y/N field refuses "X"; the second address defaults to the number.
      {kSales,
       "C1",
       "SMITH & CO",
       R"("2 LOW RD" Enter "X" Enter "N" Enter Enter "ab-12" Enter Enter)",
       {{trader::address1, fitText("2 LOW RD", 30)},
        {trader::openItem, "\x1b"},
        {trader::settlementDays, encodeSmall(30)},
        {trader::taxCertificate, packText40("AB-12")},
        {trader::address2, fitText("C1", 30)},
        {trader::invoicedThisMonth, encodeAmount(0)}}},
      {kLedger,
       "4000",
       "SALES",
       R"("1200.50" Enter)",
       {{ledger::budgetThisYear, encodeAmount(1200.50)},
        {ledger::actualThisMonth, encodeAmount(0)}}},
      {kInventory,
       "W-1",
       "WIDGET",
       R"("9.99" Enter "300" Enter Enter)",
       {{product::price1, encodeAmount(9.99)},
        {product::soldThisMonth, encodeInt2(300)},
        {product::unit, "EACH"}}},
      {kJobCards,
       "J1",
       "REPAIR ROOF",
       R"("FIX LEAKS" Enter "010726" Enter)",
       {{Field{79, 30}, fitText("FIX LEAKS", 30)}, {Field{109, 3}, DateCode(26, 7, 1)}}},
  };
  Books b;
  const double inUse = uint2At(b.ctx.systemRecord, sys::accountsInUse);
  double records = 0;
  std::vector<double> recnos;
  for (const NewCase& c : cases) {
    SCOPED_TRACE(c.number);
    b.open(c.book);
    const int linesBefore = b.ctx.pageLineCount;
    const std::string keys = "\"" + c.number + "\" Enter \"" + c.title + "\" Enter ";
    ASSERT_TRUE(b.edit(kNew, keys + c.fieldKeys));
    if (c.book == kLedger) {
      EXPECT_EQ(b.ctx.fieldSchema.find("Beyond"), std::string::npos);
    }

    const long r = b.lineRecord(c.book, 5);
    ASSERT_GT(r, 0);
    EXPECT_EQ(b.ctx.pageLineCount, linesBefore + 1);
    const std::string line = b.pageLine(r);
    EXPECT_EQ(textAt(line, pageline::number), fitText(c.number, 10));
    EXPECT_EQ(textAt(line, pageline::title), fitText(c.title, 28));
    EXPECT_EQ(pageEntry(b.ctx, c.book, 2, 0), r);

    const double recno = uint2At(line, pageline::account);
    const std::string a = b.account(recno);
    ASSERT_EQ(a.size(), static_cast<size_t>(126 * acct::recordsFor(c.book)));
    EXPECT_EQ(smallAt(a, acct::book), c.book);
    EXPECT_EQ(textAt(a, acct::number), fitText(c.number, 10));
    EXPECT_EQ(textAt(a, acct::title), fitText(c.title, 28));
    EXPECT_EQ(uint2At(a, acct::positionCode), 3060 + 5);
    EXPECT_EQ(uint2At(a, acct::firstTransaction), 0);
    EXPECT_EQ(uint2At(a, acct::lastTransaction), 0);
    for (const auto& [field, bytes] : c.fields) EXPECT_EQ(textAt(a, field), bytes) << field.pos;

    EXPECT_EQ(int2At(b.bookRecord(), book::accountCount), 1);
    EXPECT_EQ(textAt(b.bookRecord(), book::lastAccountNumber), lastNumberField(c.number));
    EXPECT_TRUE(flagAt(b.ctx.systemRecord, sys::pageStructureChanged));
    records += acct::recordsFor(c.book);
    recnos.push_back(recno);
  }

  // A walk asks without the balance warning.
  EXPECT_FALSE(b.display.showed("Out of Balance"));

  // The map marks and the counts reach the store when the program chains away.
  b.chainAway();
  const std::string map = b.read("AMAP", 1);
  for (size_t i = 0; i < cases.size(); ++i) {
    const long r = static_cast<long>(recnos[i]);
    EXPECT_EQ(map[static_cast<size_t>(amap::charOf(r) - 1)], amap::kFirst) << r;
    if (acct::recordsFor(cases[i].book) == 2) {
      EXPECT_EQ(map[static_cast<size_t>(amap::charOf(r + 1) - 1)], amap::kSecond) << r;
    }
  }
  EXPECT_EQ(uint2At(b.read("SYSTEM", 0), sys::accountsInUse), inUse + records);
  EXPECT_EQ(int2At(b.read("LEDGER", kSales), book::accountCount), 1);
}

TEST(AccountEditor, ProposesTheNumberAfterTheLastOneGiven) {
  struct Case {
    std::string lastField;  // Book record 47-61
    std::string keys;
    std::string number;  // the number stored
  };
  const std::vector<Case> cases = {
      {lastNumberField("ABC099"), R"(Enter "T" Enter Enter)", "ABC100"},
      {lastNumberField("A009"), R"(Enter "T" Enter Enter)", "A010"},
      {lastNumberField("12A"), R"(Enter "T" Enter Enter)", "12A1"},
      {lastNumberField("A1 23"), R"(Enter "T" Enter Enter)", "A0124"},
      // Nothing is proposed: Enter on the empty number beeps.
      {lastNumberField("9999999999"), R"(Enter "Z8" Enter "T" Enter Enter)", "Z8"},
      {std::string(15, ' '), R"(Enter "Z9" Enter "T" Enter Enter)", "Z9"},
  };
  Books b;
  b.ctx.supervisorMode = kTrue;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].number);
    b.open(kLedger, static_cast<int>(i));
    setText(b.ctx.bookRecords[kLedger], book::lastAccountNumber, cases[i].lastField);
    const int beeps = b.sys.h.lib.beeps;
    ASSERT_TRUE(b.edit(kNew, cases[i].keys));
    EXPECT_EQ(textAt(b.pageLine(b.lineRecord(kLedger, static_cast<int>(i))), pageline::number),
              fitText(cases[i].number, 10));
    EXPECT_EQ(b.sys.h.lib.beeps > beeps, cases[i].number[0] == 'Z');
  }
  // A Book without a number to follow proposes one once an account is made.
  b.open(kLedger, 10);
  ASSERT_TRUE(b.edit(kNew, R"(Enter "T" Enter Enter)"));
  EXPECT_EQ(textAt(b.pageLine(b.lineRecord(kLedger, 10)), pageline::number), fitText("Z10", 10));
}

TEST(AccountEditor, RefusesANumberAlreadyOnAPage) {
  Books b;
  b.ctx.supervisorMode = kTrue;
  b.open(kLedger, 1);
  b.add(0, "4000", "SALES");
  ASSERT_TRUE(b.edit(kNew, R"("4000" Enter "4001" Enter "RENT" Enter Enter)"));
  EXPECT_TRUE(b.display.showed("Already Used"));
  EXPECT_EQ(textAt(b.pageLine(b.lineRecord(kLedger, 1)), pageline::number), fitText("4001", 10));

  // A changed account may keep its own number, not take another's.
  b.display.messages.clear();
  ASSERT_TRUE(b.edit(kChange, R"(F8 "4001" Enter F10)"));
  EXPECT_FALSE(b.display.showed("Already Used"));
  EXPECT_FALSE(b.edit(kChange, R"(F8 "4000" Enter)"));
  EXPECT_TRUE(b.display.showed("Already Used"));
  // Given up, the number row takes its message with it back to the menu.
  EXPECT_FALSE(b.edit(kChange, R"(F8 "4000" Enter Esc)"));
  EXPECT_EQ(b.message(), "");
}

TEST(AccountEditor, RestartStopsTheWalkAndGoOnResumesIt) {
  Books b;
  b.open(kSales);
  // Finish is refused while the title is blank; Go On asks it again.
  ASSERT_TRUE(b.edit(kNew, R"("C5" Enter Esc F10 F7 "NEW CO" Enter "1 MAIN ST" Enter Enter Enter )"
                           R"("EX-1" Enter Enter)"));
  EXPECT_GT(b.sys.h.lib.beeps, 0);
  const double recno = b.lineAccount(5);
  ASSERT_GT(recno, 0);
  EXPECT_EQ(textAt(b.account(recno), acct::title), fitText("NEW CO", 28));

  // Leaving with Restart stores nothing and reserves nothing.
  b.open(kSales, 6);
  const int lines = b.ctx.pageLineCount;
  ASSERT_TRUE(b.edit(kNew, R"("C6" Enter "GONE" Enter Esc F9)"));
  EXPECT_EQ(b.ctx.pageLineCount, lines);
  EXPECT_EQ(int2At(b.bookRecord(), book::accountCount), 1);
  b.chainAway();
  // The records after the stored customer's stay free.
  EXPECT_EQ(b.read("AMAP", 1).substr(static_cast<size_t>(recno) - 1, 4),
            (std::string{amap::kFirst, amap::kSecond, amap::kFree, amap::kFree}));
}

TEST(AccountEditor, ReportsNoRoomAndOccupiedRecords) {
  {
    Books b;
    b.open(kSales);
    setUInt2(b.ctx.systemRecord, sys::accountCapacity, 1);  // a customer needs two
    ASSERT_TRUE(b.edit(kNew, ""));
    EXPECT_EQ(b.message(), "There is not enough space in the Database");
    EXPECT_EQ(b.ctx.pageLineCount, 0);
  }
  {
    // The map says free, but the record holds an account.
    Books b;
    b.open(kSales);
    const std::string occupied = "X" + std::string(251, 'Q');
    ASSERT_EQ(writeRecord(b.sys.h.lib, "ACCOUNT", 1, 3, occupied), StoreStatus::Okay);
    ASSERT_TRUE(b.edit(kNew, salesWalk("C1", "SMITH")));
    EXPECT_EQ(b.message(), "RECORD ALREADY OCCUPIED ....PLEASE REBUILD THE PAGES");
    EXPECT_EQ(b.ctx.pageLineCount, 0);
    EXPECT_EQ(b.account(1), occupied);
    EXPECT_EQ(int2At(b.bookRecord(), book::accountCount), 0);
    EXPECT_EQ(textAt(b.bookRecord(), book::lastAccountNumber), lastNumberField("0"));
  }
}

// What cannot be read is said, and nothing is stored or reserved.
TEST(AccountEditor, ReadFailuresAreReportedAndStoreNothing) {
  {
    // The account map of a new account.
    Books b;
    b.open(kSales);
    b.sys.h.lib.store->injectFault({"AMAP", 'R', -1});
    ASSERT_TRUE(b.edit(kNew, ""));
    EXPECT_EQ(b.message(), "The Books could not be read: nothing was stored");
    EXPECT_EQ(b.ctx.pageLineCount, 0);
  }
  {
    // The account to be changed.
    Books b;
    b.open(kSales);
    const double recno = b.add(5, "C1", "SMITH");
    b.sys.h.lib.store->injectFault({"ACCOUNT", 'R', static_cast<long>(recno)});
    ASSERT_TRUE(b.edit(kChange, ""));
    EXPECT_EQ(b.message(), "The Books could not be read: nothing was stored");
  }
  {
    // The page lines a new number is checked against: the number is not taken.
    Books b;
    b.open(kSales, 6);
    b.add(5, "C1", "SMITH");
    b.sys.h.setKeys(R"("C2" Enter)");
    b.sys.h.lib.store->injectFault({"PAGES", 'R', -1});
    EXPECT_THROW(mainprog::editAccount(*b.main, kNew), KeysExhausted);
    b.sys.h.lib.store->rollback();
    b.sys.h.lib.store->clearFaults();
    EXPECT_EQ(b.message(), "The Book Pages need Rebuilding");
    EXPECT_NE(b.sys.h.row(2).find("Customer Number"), std::string::npos) << b.sys.h.row(2);
  }
}

// Closing is one operation: a write that fails on the way leaves the account,
// its transactions, its line, the map and the counts as they were.
TEST(AccountEditor, AFailedCloseLeavesTheAccountWhole) {
  for (const char* section : {"TRANS", "PAGES", "AMAP", "LEDGER", "SYSTEM"}) {
    SCOPED_TRACE(section);
    Books b;
    b.open(kSales);
    const double recno = b.add(5, "C1", "SMITH");
    // An invoice and the receipt that paid it, both printed by a log.
    const long t =
        test::addTransaction(b.sys, recno, kLoggedInvoice, DateCode(26, 6, 1), "INV1", 10);
    test::addTransaction(b.sys, recno, kLoggedReceipt, DateCode(26, 6, 2), "R1", -10,
                         [](std::string& r) { setAmount(r, trans::settlement::discount, 0); });
    const std::string account = b.account(recno), line = b.pageLine(1);
    const std::string map = b.read("AMAP", 1), tmap = b.read("TMAP", 1);
    const std::string system = b.read("SYSTEM", 0), transaction = b.read("TRANS", t);
    b.sys.h.lib.store->injectFault({section, 'W', -1});
    ASSERT_TRUE(b.edit(kClose, "F8"));
    b.sys.h.lib.store->clearFaults();
    EXPECT_EQ(b.message(), "The Books could not be written: nothing was stored");
    b.chainAway();  // nothing was left pending either
    EXPECT_EQ(b.account(recno), account);
    EXPECT_EQ(b.pageLine(1), line);
    EXPECT_EQ(b.read("TRANS", t), transaction);
    EXPECT_EQ(b.read("AMAP", 1), map);
    EXPECT_EQ(b.read("TMAP", 1), tmap);
    EXPECT_EQ(b.read("SYSTEM", 0), system);
    EXPECT_EQ(int2At(b.read("LEDGER", kSales), book::accountCount), 1);
    EXPECT_EQ(int2At(b.bookRecord(), book::accountCount), 1);
    b.expectConsistent();
  }
}

// What account upkeep left pending and cannot be written stays pending, the
// counters in memory as they were, until a write succeeds.
TEST(AccountEditor, PendingCountsThatCannotBeWrittenStayPending) {
  Books b;
  b.open(kSales);
  PendingCounts& pending = b.main->pending;
  pending.changed = true;
  pending.accountRecords = 2;
  const std::string system = b.read("SYSTEM", 0);
  const double inUse = uint2At(b.ctx.systemRecord, sys::accountsInUse);
  b.sys.h.lib.store->injectFault({"LEDGER", 'W', -1});
  EXPECT_FALSE(mainprog::writePending(*b.main));
  b.sys.h.lib.store->clearFaults();
  EXPECT_TRUE(pending.changed);
  EXPECT_EQ(pending.accountRecords, 2);
  EXPECT_EQ(b.read("SYSTEM", 0), system);
  EXPECT_EQ(uint2At(b.ctx.systemRecord, sys::accountsInUse), inUse);

  EXPECT_TRUE(mainprog::writePending(*b.main));
  EXPECT_FALSE(pending.changed);
  EXPECT_EQ(uint2At(b.read("SYSTEM", 0), sys::accountsInUse), inUse + 2);
}

// ---- Showing and changing an account -------------------------------------------

void fillCustomer(std::string& a) {
  setText(a, trader::address1, "1 MAIN ST");
  setAmount(a, trader::balanceCurrent, 1234.5);
  setAmount(a, trader::broughtForward, 1234.5);  // what it owes was brought into the period
  setAmount(a, trader::balance30, 0);
  setAmount(a, trader::invoicedThisMonth, 99);
  setFlag(a, trader::openItem, true);
  setSmall(a, trader::settlementDays, 30);
  setText(a, trader::lastPaymentDate, DateCode(26, 3, 5));
  setText(a, trader::taxCertificate, packText40("EX-1234"));
  setText(a, trader::address2, "UNIT 4");
}

TEST(AccountEditor, WeeklyAgeingProposesSevenDaysForThirty) {
  Books b;
  b.open(kSales);
  setText(b.ctx.bookRecords[kSales], book::weeklyAgeing, "7");
  ASSERT_TRUE(b.edit(kNew, salesWalk("C1", "SMITH")));
  EXPECT_EQ(smallAt(b.account(b.lineAccount(5)), trader::settlementDays), 7);
}

TEST(AccountEditor, ShowsEachFieldByType) {
  Books b;
  b.open(kSales);
  b.add(5, "C1", "SMITH", fillCustomer);
  setText(b.ctx.bookRecords[kSales], book::weeklyAgeing, "7");
  EXPECT_FALSE(b.edit(kChange, ""));
  const std::string bar = "\xB3";
  EXPECT_EQ(b.sys.h.at(7, 15, 52), "Customer Number....." + bar + fitText("C1", 31));
  EXPECT_EQ(b.sys.h.at(8, 15, 52), "Title..............." + bar + fitText("SMITH", 31));
  const std::vector<std::pair<int, std::string>> rows = {
      {9, "Address, Line 1....." + bar + "1 MAIN ST"},
      {10, "Current Balance....." + bar + "      1234.50"},
      {11, " 7 Day Balance......" + bar + "         0.00"},
      {13, "Open Item (Y/N)....." + bar + "YES"},
      {14, "Settlement Days....." + bar + "        30"},
      {15, "Last Receipt Date..." + bar + " 05-Mar-26"},
      {16, "Tax Certificate....." + bar + "EX-1234"},
      {17, "Address Line 2......" + bar + "UNIT 4"},
      {18, std::string(20, ' ') + bar},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(b.sys.h.at(row, 15, 52), fitText(text, 52)) << row;
}

// On the shipped customer fields a cash-sales section keeps the first nine rows
// of the first screen page (the address and the balances) and nothing more.
TEST(AccountEditor, ACashSalesSectionShowsNineRows) {
  for (const std::string label : {"GENERAL", "CASH SALES"}) {
    SCOPED_TRACE(label);
    Books b;
    std::ofstream(b.sys.dir.str() + "SCHEMA.KEY") << schemaText("UK");
    loadEditorSetup(b.sys.h.lib);
    b.ctx.fieldSchema.clear();
    b.open(kSales);
    test::labelSection(b.sys, kSales, 2, label);
    // As loaded from the Books the label is only the start of its ANALYSIS
    // record, which goes on with the table's amounts.
    std::string rec(analysis::kRecordLength, ' ');
    setText(rec, analysis::label, label);
    setAmount(rec, analysis::tax::rate, 0);
    b.ctx.analysisTable[analysis::sectionLabelElement(kSales, 2)] = rec;
    b.add(5, "C1", "SMITH");
    EXPECT_FALSE(b.edit(kChange, ""));
    const bool cash = label == "CASH SALES";
    EXPECT_EQ(b.sys.h.at(17, 15, 20), "Next Period Balance.");
    EXPECT_EQ(b.sys.h.at(18, 15, 20), cash ? std::string(20, ' ') : "Balance Brought Fwd.");
    const int beeps = b.sys.h.lib.beeps;
    EXPECT_FALSE(b.edit(kChange, "PgDn"));
    EXPECT_EQ(b.sys.h.lib.beeps > beeps, cash);  // no second screen page
  }
}

TEST(AccountEditor, ANewAccountShowsTheFieldsToBeAskedBlank) {
  Books b;
  b.open(kSales);
  EXPECT_FALSE(b.edit(kNew, R"("C1" Enter "SMITH" Enter)"));
  EXPECT_EQ(b.sys.h.at(10, 36, 31), fitText("         0.00", 31));  // from the template
  EXPECT_EQ(b.sys.h.at(13, 36, 31), std::string(31, ' '));          // asked, the template's "Y"
}

TEST(AccountEditor, ADateFieldProposesItsStoredDate) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {DateCode(26, 3, 5), "050326"},  // day 5 is stored as a blank
      {std::string(kNoDate), "000000"},
  };
  for (const auto& [date, digits] : cases) {
    SCOPED_TRACE(digits);
    Books b;
    b.open(kSales);
    b.add(5, "C1", "SMITH", [&, d = date](std::string& a) {
      fillCustomer(a);
      setText(a, trader::lastPaymentDate, d);
    });
    EXPECT_FALSE(b.edit(kChange, "Down Down Down Down Down Down Down Down F8"));
    EXPECT_NE(b.sys.h.row(2).find("Last Receipt Date... " + digits), std::string::npos)
        << b.sys.h.row(2);
  }
}

// A date is typed as day, month and year; the zeros a blank date is proposed as
// (or nothing) leave it blank, and a day the month does not have is refused.
TEST(AccountEditor, ADateFieldIsTypedOrLeftBlank) {
  struct Case {
    std::string stored, typed, expected;
  };
  const std::vector<Case> cases = {
      {std::string(kNoDate), "Enter", std::string(kNoDate)},  // the proposal as it stands
      {DateCode(26, 3, 5), "\"000000\" Enter", std::string(kNoDate)},
      {DateCode(26, 3, 5), "Backspace Backspace Backspace Backspace Backspace Backspace Enter",
       std::string(kNoDate)},
      {std::string(kNoDate), "\"290224\" Enter", DateCode(24, 2, 29)},
      {std::string(kNoDate), "\"311226\" Enter", DateCode(26, 12, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Books b;
    b.open(kSales);
    const double recno = b.add(5, "C1", "SMITH", [&](std::string& a) {
      fillCustomer(a);
      setText(a, trader::lastPaymentDate, c.stored);
    });
    ASSERT_TRUE(b.edit(kChange, "Down Down Down Down Down Down Down Down F8 " + c.typed + " F10"));
    EXPECT_EQ(textAt(b.account(recno), trader::lastPaymentDate), c.expected);
  }
  for (const std::string typed : {"290225", "310426", "001226", "011326", "1226"}) {
    SCOPED_TRACE(typed);
    Books b;
    b.open(kSales);
    b.add(5, "C1", "SMITH", fillCustomer);
    EXPECT_FALSE(
        b.edit(kChange, "Down Down Down Down Down Down Down Down F8 \"" + typed + "\" Enter"));
    EXPECT_NE(b.message().find("DDMMYY"), std::string::npos) << b.message();
  }
}

// A whole number the field does not take is refused with the range it takes,
// from 0 (none) to the field's largest; an answer in range clears the message.
TEST(AccountEditor, AWholeNumberOutOfRangeSaysWhatTheFieldTakes) {
  for (const std::string typed : {"30000", "-1", "x"}) {
    SCOPED_TRACE(typed);
    Books b;
    b.open(kInventory);
    const std::string walk = "\"W-1\" Enter \"WIDGET\" Enter \"9.99\" Enter ";
    EXPECT_FALSE(b.edit(kNew, walk + "\"" + typed + "\" Enter"));
    EXPECT_EQ(b.message(), "Please enter a whole number from 0 to 26219");
  }
  Books b;
  b.open(kInventory);
  ASSERT_TRUE(
      b.edit(kNew, R"("W-1" Enter "WIDGET" Enter "9.99" Enter "30000" Enter "300" Enter Enter)"));
  EXPECT_EQ(b.message(), "");
  const std::string product =
      b.account(uint2At(b.pageLine(b.lineRecord(kInventory, 5)), pageline::account));
  EXPECT_EQ(textAt(product, product::soldThisMonth), encodeInt2(300));
}

// The number is asked with the Book's caption; the dots belong to row 7 only.
TEST(AccountEditor, AsksTheNumberWithTheBooksCaption) {
  const std::vector<std::pair<int, std::string>> cases = {
      {kPurchases, "Supplier Number "}, {kSales, "Customer Number "}, {kLedger, "Account  Number "},
      {kInventory, "Product  Number "}, {kJobCards, " Number "},
  };
  for (const auto& [book, caption] : cases) {
    SCOPED_TRACE(caption);
    Books b;
    b.open(book);
    EXPECT_FALSE(b.edit(kNew, ""));
    const std::string prompt = b.sys.h.row(2);
    EXPECT_NE(prompt.find(caption), std::string::npos) << prompt;
    EXPECT_EQ(prompt.find("Number."), std::string::npos) << prompt;
    EXPECT_EQ(b.sys.h.at(7, 15, 21).substr(8), " Number.....\xB3");
  }
}

TEST(AccountEditor, ChangeRewritesTheNumberAndTitleOfThePageLine) {
  Books b;
  b.open(kSales);
  const double recno = b.add(5, "C1", "SMITH", fillCustomer);
  const std::string before = b.account(recno);
  ASSERT_FALSE(flagAt(b.ctx.systemRecord, sys::pageStructureChanged));
  // Invoiced this month may be changed freely: no warning.
  ASSERT_TRUE(b.edit(kChange, R"(F8 "C7" Enter Down F8 "SMITH LTD" Enter )"
                              R"(Down Down Down Down F8 "5" Enter F10)"));
  std::string expected = before;
  setText(expected, acct::number, "C7");
  setText(expected, acct::title, "SMITH LTD");
  setAmount(expected, trader::invoicedThisMonth, 5);
  EXPECT_EQ(b.account(recno), expected);
  const std::string line = b.pageLine(b.lineRecord(kSales, 5));
  EXPECT_EQ(textAt(line, pageline::text), fitText("C7", 10) + fitText("SMITH LTD", 28));
  EXPECT_EQ(uint2At(line, pageline::account), recno);
  EXPECT_TRUE(flagAt(b.ctx.systemRecord, sys::pageStructureChanged));
  EXPECT_FALSE(b.display.showed("Out of Balance"));
  EXPECT_EQ(int2At(b.bookRecord(), book::accountCount), 1);  // not counted again
}

TEST(AccountEditor, ABalanceFieldWarnsAndStrictBalanceLeaves) {
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict);
    Books b;
    b.open(kSales);
    b.ctx.strictBalance = strict ? kTrue : kFalse;
    const double recno = b.add(5, "C1", "SMITH", fillCustomer);
    const std::string before = b.account(recno);
    ASSERT_TRUE(b.edit(kChange, R"(F8 "C7" Enter Down Down Down F8 "12.5" Enter F10)"));
    const std::string a = b.account(recno);
    if (strict) {
      // The editor is left with the warning still up to say why.
      EXPECT_EQ(b.message(), "Editing this Item will put your Accounts Out of Balance");
      EXPECT_EQ(a, before);  // the changed number went with the rest
    } else {
      EXPECT_TRUE(b.display.showed("Editing this Item will put your Accounts Out of Balance"));
      EXPECT_EQ(amountAt(a, trader::balanceCurrent), 12.5);
      EXPECT_EQ(textAt(a, acct::number), fitText("C7", 10));
    }
  }
}

// Once the balance field is answered or given up, the warning must not stay
// over the menu and the free fields edited after it.
TEST(AccountEditor, TheBalanceWarningGoesWithItsField) {
  for (const std::string answer : {R"("12.5" Enter)", "Esc"}) {
    SCOPED_TRACE(answer);
    Books b;
    b.open(kSales);
    b.add(5, "C1", "SMITH", fillCustomer);
    // The keys run out in the menu, and then in the free field after it.
    EXPECT_FALSE(b.edit(kChange, "Down Down Down F8 " + answer));
    EXPECT_TRUE(b.display.showed("Out of Balance"));
    EXPECT_EQ(b.message(), "");
    EXPECT_EQ(trimBoth(b.sys.h.row(2)),
              "Move Up or Down then Press Edit or Press Finish to Store the Account");
    EXPECT_FALSE(b.edit(kChange, "Down Down Down F8 " + answer + " Up Up F8"));
    EXPECT_EQ(b.message(), "");
  }
}

TEST(AccountEditor, CashAccountingMakesEveryTraderOpenItem) {
  Books b;
  b.open(kSales);
  const double recno =
      b.add(5, "C1", "SMITH", [](std::string& a) { setFlag(a, trader::openItem, false); });
  setText(b.ctx.systemRecord, sys::cashAccounting, "CASH ACCOUNTING");
  // The flag is set without asking: F10 reaches the menu, not an input field.
  ASSERT_TRUE(b.edit(kChange, "Down Down Down Down Down Down F8 F10"));
  EXPECT_TRUE(flagAt(b.account(recno), trader::openItem));
}

TEST(AccountEditor, PagesThroughTheFields) {
  Books b;
  b.open(kPurchases);
  const double recno = b.add(5, "P1", "ACME");
  const int beeps = b.sys.h.lib.beeps;
  // No third page, and nothing below the address.
  ASSERT_TRUE(b.edit(kChange, R"(PgDn PgDn F8 "9 NEW RD" Enter Down Up Up Up F8 "N" Enter F10)"));
  EXPECT_EQ(b.sys.h.lib.beeps, beeps + 2);
  const std::string a = b.account(recno);
  EXPECT_EQ(textAt(a, trader::address1), fitText("9 NEW RD", 30));
  // Up from the second page's number row reaches the first page's last row.
  EXPECT_EQ(textAt(a, trader::openItem), "\x1b");
}

// ---- Closing an account --------------------------------------------------------

TEST(AccountEditor, RefusesToCloseWhatMayNotBeClosed) {
  struct Case {
    const char* name;
    int book;
    std::function<void(Books&, double)> setUp;
    std::string message;  // "" = the editor opens and asks
  };
  auto logDue = [](Books& b) { setSmall(b.ctx.systemRecord, sys::transactionLogDue, 1); };
  const std::string notLogged = "The Transaction Log must be printed before Accounts can be Closed";
  const std::vector<Case> cases = {
      {"empty line", kSales, [](Books& b, double) { b.ctx.currentLine = 6; }, "That line is empty"},
      {"ledger", kLedger, [](Books&, double) {}, "The Information is Password Protected"},
      // Whether the log has printed a transaction its type tells, not the
      // flag: a receipt after a logged invoice, with the flag cleared.
      {"a transaction not logged", kSales,
       [](Books& b, double r) {
         test::addTransaction(b.sys, r, kLoggedInvoice, DateCode(26, 6, 1), "INV1", 10);
         test::addTransaction(b.sys, r, 2, DateCode(26, 6, 2), "R1", -10);
         setSmall(b.ctx.systemRecord, sys::transactionLogDue, 0);
       },
       notLogged},
      {"job labour not logged", kJobCards,
       [](Books& b, double r) { test::addTransaction(b.sys, r, 21, DateCode(26, 6, 2), "JL1", 5); },
       notLogged},
      {"every transaction logged, the log due for others", kSales,
       [&](Books& b, double r) {
         test::addTransaction(b.sys, r, kLoggedInvoice, DateCode(26, 6, 1), "INV1", 10);
         test::addTransaction(b.sys, r, kLoggedReceipt, DateCode(26, 6, 2), "R1", -10);
         logDue(b);
       },
       ""},
      {"products, never logged", kInventory,
       [&](Books& b, double r) {
         test::addTransaction(b.sys, r, trans::kGoodsIn, DateCode(26, 6, 1), "T1", 2);
         logDue(b);
       },
       ""},
      {"posting account", kLedger,
       [](Books& b, double r) {
         b.ctx.supervisorMode = kTrue;
         setUInt2(b.ctx.bookRecords[kSales], book::postingAccount1, r);
       },
       "Other ledgers post to this Account"},
      {"job cards not in use", kLedger,
       [](Books& b, double r) {
         b.ctx.supervisorMode = kTrue;
         setUInt2(b.ctx.bookRecords[kJobCards], book::postingAccount4, r);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Books b;
    b.open(c.book);
    const double recno = b.add(5, "A1", "ACCOUNT");
    c.setUp(b, recno);
    const std::string before = b.account(recno);
    EXPECT_EQ(b.edit(kClose, ""), !c.message.empty());
    if (c.message.empty()) {
      EXPECT_NE(b.sys.h.row(2).find("Are you sure you wish to Close this Account ?"),
                std::string::npos);
    } else {
      EXPECT_EQ(b.message(), c.message);
    }
    EXPECT_EQ(b.account(recno), before);
  }
}

TEST(AccountEditor, AskedForAnEmptyLineChangeSaysSo) {
  Books b;
  b.open(kSales);
  EXPECT_TRUE(b.edit(kChange, ""));
  EXPECT_EQ(b.message(), "That line is empty");
}

// The screen as it stood when a message was shown.
struct ScreenAtMessage : test::RecordingDisplay {
  explicit ScreenAtMessage(std::string t) : text(std::move(t)) {}
  void show(const Screen& screen) override {
    RecordingDisplay::show(screen);
    if (screen.rowText(1).find(text) != std::string::npos) held = screen;
  }
  std::string text;
  Screen held;
};

// A balance that is not zero is shown and the account is not closed, with
// strict balance checking or without: closing it would take the balance from
// its Book while the control account keeps it.
TEST(AccountEditor, AnAccountWithABalanceIsNotClosed) {
  for (const bool strict : {false, true}) {
    SCOPED_TRACE(strict);
    Books b;
    b.open(kSales);
    b.ctx.strictBalance = strict ? kTrue : kFalse;
    const double recno = b.add(5, "C1", "SMITH", fillCustomer);
    const std::string account = b.account(recno);
    ScreenAtMessage display(
        "The Item(s) indicated above should be Zero before the Account can be Closed");
    b.sys.h.lib.display = &display;
    // Left without asking: the Yes typed ahead is not taken as one.
    EXPECT_TRUE(b.edit(kClose, "F8"));
    EXPECT_TRUE(display.showed(display.text));
    EXPECT_EQ(display.held.cell(10, 36).colour, 1);   // current balance 1234.50
    EXPECT_EQ(display.held.cell(11, 36).colour, 10);  // 30 days, zero
    EXPECT_EQ(display.held.cell(12, 36).colour, 10);  // not flagged
    b.chainAway();
    EXPECT_EQ(b.account(recno), account);
    EXPECT_EQ(int2At(b.read("LEDGER", kSales), book::accountCount), 1);
    b.expectConsistent();
  }
}

TEST(AccountEditor, DecliningTheCloseChangesNothing) {
  for (const std::string keys : {"F10", "F9"}) {
    SCOPED_TRACE(keys);
    Books b;
    b.open(kSales);
    const double recno = b.add(5, "C1", "SMITH");
    const std::string account = b.account(recno), line = b.pageLine(1);
    const std::string map = b.read("AMAP", 1), system = b.read("SYSTEM", 0);
    ASSERT_TRUE(b.edit(kClose, keys));
    b.chainAway();
    EXPECT_EQ(b.account(recno), account);
    EXPECT_EQ(b.pageLine(1), line);
    EXPECT_EQ(b.read("AMAP", 1), map);
    EXPECT_EQ(b.read("SYSTEM", 0), system);
    EXPECT_EQ(int2At(b.read("LEDGER", kSales), book::accountCount), 1);
  }
}

TEST(AccountEditor, ClosingFreesTheAccountAndItsTransactions) {
  Books b;
  b.open(kSales);
  const double recno = b.add(5, "C1", "SMITH");
  const double other = b.add(6, "C2", "JONES");
  const long t1 =
      test::addTransaction(b.sys, recno, kLoggedInvoice, DateCode(26, 6, 1), "INV1", 10);
  const long kept = test::addEntry(b.sys, other, 4, DateCode(26, 6, 2), "INV2", 20);
  const long t2 = test::addTransaction(b.sys, recno, kLoggedReceipt, DateCode(26, 6, 3), "R3", -10);
  const std::string before = b.read("SYSTEM", 0);
  const int lines = b.ctx.pageLineCount;

  ASSERT_TRUE(b.edit(kClose, "F8"));
  b.chainAway();
  EXPECT_EQ(b.read("ACCOUNT", static_cast<long>(recno)), acct::freeRecord());
  EXPECT_EQ(b.read("ACCOUNT", static_cast<long>(recno) + 1), acct::freeRecord());
  EXPECT_EQ(b.status("TRANS", t1), StoreStatus::Empty);
  EXPECT_EQ(b.status("TRANS", t2), StoreStatus::Empty);
  EXPECT_EQ(b.read("TRANS", kept).size(), static_cast<size_t>(trans::kRecordLength));
  const std::string tmap = b.read("TMAP", 1);
  EXPECT_EQ(tmap[static_cast<size_t>(tmap::charOf(t1) - 1)], tmap::kFree);
  EXPECT_EQ(tmap[static_cast<size_t>(tmap::charOf(t2) - 1)], tmap::kFree);
  EXPECT_NE(tmap[static_cast<size_t>(tmap::charOf(kept) - 1)], tmap::kFree);
  const std::string map = b.read("AMAP", 1);
  EXPECT_EQ(map[static_cast<size_t>(amap::charOf(static_cast<long>(recno)) - 1)], amap::kFree);
  EXPECT_EQ(map[static_cast<size_t>(amap::charOf(static_cast<long>(recno)))], amap::kFree);
  EXPECT_EQ(map[static_cast<size_t>(amap::charOf(static_cast<long>(other)) - 1)], amap::kFirst);

  // The emptied line keeps its key and its place in the file.
  EXPECT_EQ(b.ctx.pageLineCount, lines);
  const std::string line = b.pageLine(1);
  EXPECT_EQ(textAt(line, pageline::key), pageline::keyOf(kSales, 2, 0, 5));
  EXPECT_TRUE(pageline::isEmptyLine(line));
  EXPECT_EQ(textAt(b.pageLine(2), pageline::number), fitText("C2", 10));

  const std::string system = b.read("SYSTEM", 0);
  EXPECT_EQ(uint2At(system, sys::accountsInUse), uint2At(before, sys::accountsInUse) - 2);
  EXPECT_EQ(uint2At(system, sys::transactionsInUse), uint2At(before, sys::transactionsInUse) - 2);
  EXPECT_TRUE(flagAt(system, sys::pageStructureChanged));
  EXPECT_EQ(int2At(b.read("LEDGER", kSales), book::accountCount), 1);
  b.expectConsistent();
}

TEST(AccountEditor, ClosingThenInsertingKeepsEveryPageLine) {
  Books b;
  b.open(kSales, 1);
  b.add(0, "C1", "FIRST");
  const double middle = b.add(1, "C2", "SECOND");
  b.add(2, "C3", "THIRD");
  ASSERT_TRUE(b.edit(kClose, "F8"));
  ASSERT_TRUE(b.edit(kNew, salesWalk("C4", "FOURTH")));
  b.chainAway();

  std::vector<std::string> shown;
  for (long r = 1; r <= b.ctx.pageLineCount; ++r) {
    const std::string line = b.pageLine(r);
    if (pageline::isEmptyLine(line)) continue;
    shown.push_back(std::to_string(smallAt(line, pageline::line)) + " " +
                    trimRight(textAt(line, pageline::number)));
    const std::string a = b.account(uint2At(line, pageline::account));
    // Each line leads to its own account.
    EXPECT_EQ(textAt(a, acct::number), textAt(line, pageline::number));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0 C1", "1 C4", "2 C3"}));
  // The new customer took the records the closed one gave up.
  EXPECT_EQ(b.lineAccount(1), middle);
  EXPECT_EQ(int2At(b.read("LEDGER", kSales), book::accountCount), 3);
}

}  // namespace
}  // namespace keda

namespace keda {
namespace {

// On the schema that new Books carry, a new product's whole-number fields
// propose 0 (discount class, lead time), and the proposal is taken as it is.
TEST(AccountEditor, WholeNumberFieldsOfTheShippedSchemaTakeZero) {
  test::System sys;
  sys.h.ctx.currentBook = kInventory;
  sys.h.ctx.currentSection = 1;
  std::string keys = "S-F3 \"P100\" Enter \"WIDGET\" Enter";
  for (int i = 0; i < 30; ++i) keys += " Enter";
  sys.run("KEDAMAIN", keys + " F10 F10");
  std::string line;
  ASSERT_EQ(readPageLine(sys.h.lib, 1, line), StoreStatus::Okay) << "the product was not stored";
  std::string product = test::readAccount(sys, uint2At(line, pageline::account));
  EXPECT_EQ(trimRight(textAt(product, acct::title)), "WIDGET");
  EXPECT_EQ(smallAt(product, product::discountClass), 0);
  EXPECT_EQ(smallAt(product, product::leadTime), 0);
}

// While a row is typed the label bar offers Restart only, not the keys of the
// page under the editor.
TEST(AccountEditor, TypingARowOffersRestartOnly) {
  test::System sys;
  sys.h.ctx.currentBook = kSales;
  sys.h.ctx.currentSection = 1;
  sys.run("KEDAMAIN", "S-F3 \"C100\" Enter");  // the keys run out at the title
  ASSERT_NE(sys.h.row(2).find("Title to Show on Page"), std::string::npos) << sys.h.row(2);
  EXPECT_EQ(trimBoth(sys.h.row(25)), "9Restart");
  EXPECT_EQ(trimBoth(sys.h.row(24)), "");
}

// ---- The field schema ------------------------------------------------------------

// Nothing is made from a SCHEMA.KEY with a fault in it: Insert, Change and
// Delete name the fault and store nothing - no account, no page line, no
// count - and the account on the line stays as it was.
TEST(AccountEditor, ADamagedSchemaIsNamedAndNothingIsStoredThroughIt) {
  struct Case {
    const char* name;
    std::string file;
    std::string problem;
  } const cases[] = {
      {"empty", "", "SCHEMA.KEY holds no fields"},
      {"cut off", schemaFile().substr(0, schemaFile().find('\n') + 31),
       "SCHEMA.KEY line 2: only 30 characters: a field takes 40 to 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Books b;
    b.open(kPurchases);
    const double existing = b.add(2, "P1", "OLD SUPPLIER");
    b.chainAway();
    std::ofstream(b.sys.dir.str() + "SCHEMA.KEY", std::ios::trunc) << c.file;
    loadEditorSetup(b.sys.h.lib);
    b.ctx.fieldSchema.clear();
    const std::string before = b.account(existing);
    const int lines = b.ctx.pageLineCount;
    const std::string amap = b.read("AMAP", 1);
    const std::string said =
        c.problem + ". No account is made, changed or closed until SCHEMA.KEY is put right";
    for (int mode : {kNew, kChange, kClose}) {
      SCOPED_TRACE(mode);
      b.ctx.currentLine = mode == kNew ? 5 : 2;
      EXPECT_TRUE(b.edit(mode, R"("P2" Enter "NEW SUPPLIER" Enter F10 F8)"));
      EXPECT_EQ(b.message(), said.substr(0, 80));
      b.chainAway();
      EXPECT_EQ(b.ctx.pageLineCount, lines);
      EXPECT_EQ(b.lineAccount(5), 0);
      EXPECT_EQ(b.account(existing), before);
      EXPECT_EQ(b.read("AMAP", 1), amap);
      EXPECT_EQ(int2At(b.read("LEDGER", kPurchases), book::accountCount), 1);
    }
    // Put right while the system runs, the file is followed at once: its rows,
    // its fields and its defaults.
    std::ofstream(b.sys.dir.str() + "SCHEMA.KEY", std::ios::trunc) << schemaFile();
    b.ctx.currentLine = 5;
    EXPECT_TRUE(b.edit(kNew, R"("P2" Enter "NEW SUPPLIER" Enter Enter "1 HIGH ST" Enter)"));
    b.chainAway();
    const std::string supplier = b.account(b.lineAccount(5));
    EXPECT_EQ(trimRight(textAt(supplier, trader::address1)), "1 HIGH ST");
    EXPECT_TRUE(flagAt(supplier, trader::openItem));
  }
}

// A field the schema does not name starts empty: a new supplier whose schema
// lists only the address owes nothing in any age bucket, and the Books stay
// consistent.
TEST(AccountEditor, ANewAccountOwesNothingWhereTheSchemaNamesNoBalance) {
  Books b;
  std::istringstream in(schemaFile());
  std::string kept;
  for (std::string line; std::getline(in, line);)
    if (line[0] != 'C' || line.find("Address Line 1") != std::string::npos) kept += line + "\n";
  std::ofstream(b.sys.dir.str() + "SCHEMA.KEY", std::ios::trunc) << kept;
  loadEditorSetup(b.sys.h.lib);
  b.ctx.fieldSchema.clear();
  b.open(kPurchases);
  EXPECT_TRUE(b.edit(kNew, R"("P2" Enter "NEW SUPPLIER" Enter "1 HIGH ST" Enter)"));
  b.chainAway();
  const std::string supplier = b.account(b.lineAccount(5));
  ASSERT_EQ(trimRight(textAt(supplier, acct::title)), "NEW SUPPLIER");
  for (int bucket = 0; bucket < 4; ++bucket)
    EXPECT_EQ(textAt(supplier, trader::ageBucket(bucket)), encodeAmount(0)) << bucket;
  for (Field f : {trader::purchasesNextPeriod, trader::broughtForward, trader::creditLimit,
                  trader::invoicedThisYear})
    EXPECT_EQ(textAt(supplier, f), encodeAmount(0)) << f.pos;
  std::ostringstream out;
  EXPECT_EQ(checkBooks(b.sys.h.lib, out), 0) << out.str();
}

}  // namespace
}  // namespace keda

// Starting other programs from the main program: the disk-swap prompt, the
// journal check, the output device and the part of the Book, the automatic
// postings that run first, and what the started program finds in the context.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "programs/main/main.h"
#include "tests/support/books.h"

namespace keda {
namespace {

using test::StandIns;

void onReportsPage(test::System& sys, int book) {
  sys.h.ctx.currentBook = book;
  sys.h.ctx.currentSection = 18;
}

// Keys that move the reports-page cursor down to left-column entry n.
std::string toEntry(int n) {
  std::string keys;
  for (int i = 1; i < n; ++i) keys += "Down ";
  return keys;
}

TEST(StartProgram, MissingProgramAsksForTheDiskUntilEsc) {
  test::System sys;
  sys.h.lib.programs.remove("KEDALIST");  // the first entry's program is missing
  onReportsPage(sys, 1);
  sys.run("KEDAMAIN", "F8 \"x\"");
  EXPECT_EQ(trimBoth(sys.h.row(1)), "Swap the Program Disks and Press any Key");

  sys.run("KEDAMAIN", "F8 \"x\" Esc");
  EXPECT_EQ(trimBoth(sys.h.row(1)), "");
  EXPECT_EQ(trimBoth(sys.h.row(2)),
            "Select the Program you require and Press Proceed or Press Finish");
  EXPECT_EQ(sys.h.at(25, 57, 8), "8Proceed");
}

TEST(StartProgram, AReportGetsItsActionDeviceAndWholeBook) {
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDALIST");
  sys.h.ctx.rangeFirst = 7;
  sys.h.ctx.rangeLast = 9;
  onReportsPage(sys, 1);
  sys.run("KEDAMAIN", "F8");
  EXPECT_EQ(sys.h.at(19, 26, 28), fitText("SUPPLIERS NAMES & ADDRESSES", 28));
  EXPECT_EQ(sys.h.at(20, 26, 20), "Output is to Display");
  EXPECT_EQ(trimBoth(sys.h.row(2)),
            "Change output Device if required and Select the Whole Book or a Portion");
  EXPECT_EQ(sys.h.at(25, 33, 8), "5Change ");
  EXPECT_EQ(sys.h.at(25, 49, 24), "7Portion8Whole  9Restart");

  EXPECT_EQ(sys.run("KEDAMAIN", "F8 F8"), 0);
  ASSERT_EQ(programs.names(), "KEDALIST");
  const ChainContext& ctx = programs.started[0].second;
  EXPECT_EQ(ctx.actionCode, 3);
  EXPECT_EQ(ctx.rangeFirst, 1);
  EXPECT_EQ(ctx.rangeLast, 32767);
  EXPECT_EQ(ctx.outputDevice, "Display");
  EXPECT_EQ(ctx.currentBook, 1);
  EXPECT_EQ(ctx.currentSection, 18);
}

struct DeviceCase {
  int entry;           // of the Purchases reports page
  const char* device;  // before
  const char* keys;    // at the device box
  const char* program;
  const char* result;
};

TEST(StartProgram, OutputDeviceCycles) {
  // Entry 4 (statements) may not go to the display; entry 5 (history) may.
  for (DeviceCase c : {
           DeviceCase{4, "Display", "", "KEDASTMT", "Printer"},
           DeviceCase{4, "Display", "F5", "KEDASTMT", "Disk"},
           DeviceCase{4, "Display", "F5 F5", "KEDASTMT", "Printer"},
           DeviceCase{4, "Printer", "F5", "KEDASTMT", "Disk"},
           DeviceCase{5, "Printer", "F5", "KEDAHIST", "Display"},
           DeviceCase{5, "Display", "F5 F5", "KEDAHIST", "Printer"},
           DeviceCase{5, "Screen", "F5", "KEDAHIST", "Printer"},
       }) {
    SCOPED_TRACE(std::to_string(c.entry) + " " + c.device + " " + c.keys);
    test::System sys;
    StandIns programs;
    programs.add(sys, "KEDAHIST");
    programs.add(sys, "KEDASTMT");
    sys.h.ctx.outputDevice = c.device;
    onReportsPage(sys, 1);
    sys.run("KEDAMAIN", toEntry(c.entry) + "F8 " + c.keys + " F8");
    ASSERT_EQ(programs.names(), c.program);
    EXPECT_EQ(programs.started[0].second.outputDevice, c.result);
    EXPECT_EQ(programs.started[0].second.actionCode, c.entry == 4 ? 2 : 1);
  }
}

TEST(StartProgram, RestartLeavesTheBoxAndStartsNothing) {
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDALIST");
  onReportsPage(sys, 2);
  sys.run("KEDAMAIN", "F8 F9");
  EXPECT_TRUE(programs.started.empty());
  EXPECT_EQ(sys.h.at(20, 26, 12), std::string(12, ' '));
  EXPECT_EQ(sys.h.at(7, 12, 28), fitText("CUSTOMERS NAMES & ADDRESSES", 28));
  EXPECT_EQ(sys.h.at(25, 57, 8), "8Proceed");
}

TEST(StartProgram, UtilitiesAskOnlyForThePartOfTheBook) {
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDADUMP");
  sys.h.ctx.supervisorMode = kTrue;
  onReportsPage(sys, 2);
  sys.run("KEDAMAIN", "Right F8");
  EXPECT_EQ(trimBoth(sys.h.row(2)), "Select the Whole Book or a Portion");
  EXPECT_EQ(sys.h.at(20, 26, 12), std::string(12, ' '));  // no device box
  EXPECT_EQ(sys.h.at(25, 33, 8), std::string(8, ' '));    // no Change

  sys.run("KEDAMAIN", "Right F8 F8");
  ASSERT_EQ(programs.names(), "KEDADUMP");
  EXPECT_EQ(programs.started[0].second.actionCode, 1);
}

TEST(StartProgram, ProceedOnlyForReportsOverTheWholeBook) {
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDATLOG");
  onReportsPage(sys, 2);
  sys.run("KEDAMAIN", toEntry(8) + "F8");
  EXPECT_EQ(trimBoth(sys.h.row(2)), "Change output Device if required and then Press Proceed");
  EXPECT_EQ(sys.h.at(25, 49, 24), "        8Proceed9Restart");
}

struct PostingsCase {
  int book;
  int entry;
  const char* started;
  const char* nextProgram;
};

TEST(StartProgram, PendingPostingsRunFirstForTheLogAndLedgerReports) {
  for (PostingsCase c : {
           PostingsCase{3, 6, "KEDAPOST", "KEDATLOG"},  // transaction log
           PostingsCase{3, 2, "KEDAPOST", "KEDALIST"},  // chart of accounts
           PostingsCase{2, 8, "KEDAPOST", "KEDATLOG"},
           PostingsCase{2, 1, "KEDALIST", ""},  // customer list
       }) {
    SCOPED_TRACE(std::to_string(c.book) + " " + std::to_string(c.entry));
    test::System sys;
    StandIns programs;
    programs.add(sys, "KEDAPOST");
    programs.add(sys, "KEDALIST");  // the log itself is not on the disk
    setFlag(sys.h.ctx.systemRecord, sys::postingsPending, true);
    onReportsPage(sys, c.book);
    EXPECT_EQ(sys.run("KEDAMAIN", toEntry(c.entry) + "F8 F8"), 0);
    ASSERT_EQ(programs.names(), c.started);
    EXPECT_EQ(programs.started[0].second.nextProgram, c.nextProgram);
  }
}

TEST(StartProgram, NoPostingsFirstWhenNonePending) {
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDAPOST");
  programs.add(sys, "KEDATLOG");
  onReportsPage(sys, 3);
  sys.run("KEDAMAIN", toEntry(6) + "F8 F8");
  EXPECT_EQ(programs.names(), "KEDATLOG");
}

TEST(StartProgram, EscAtTheLastDiskPromptReturnsToThePage) {
  test::System sys;
  setFlag(sys.h.ctx.systemRecord, sys::postingsPending, true);
  sys.h.lib.programs.remove("KEDAPOST");  // the posting program is not on the disk
  onReportsPage(sys, 3);
  // The log passes its check; the posting program is not on the disk.
  sys.run("KEDAMAIN", toEntry(6) + "F8 F8");
  EXPECT_EQ(trimBoth(sys.h.row(1)), "Swap the Program Disks and Press any Key");
  sys.run("KEDAMAIN", toEntry(6) + "F8 F8 Esc");
  EXPECT_EQ(sys.h.at(20, 26, 12), std::string(12, ' '));  // the device box is gone
  EXPECT_EQ(sys.h.at(25, 57, 8), "8Proceed");
  EXPECT_EQ(trimBoth(sys.h.row(2)),
            "Select the Program you require and Press Proceed or Press Finish");
}

struct JournalCase {
  int strict;
  int entry;         // of the Ledger reports page
  const char* keys;  // after Proceed on the entry
  bool started;
};

TEST(StartProgram, AnUnbalancedJournalStopsReports) {
  for (JournalCase c : {
           JournalCase{kTrue, 2, "F8", false},
           JournalCase{kFalse, 2, "F10", false},   // No: back on the page
           JournalCase{kFalse, 2, "F8 F8", true},  // Yes, then Whole
           JournalCase{kTrue, 10, "F8", true},     // the general journal itself
       }) {
    SCOPED_TRACE(std::to_string(c.strict) + " " + std::to_string(c.entry) + " " + c.keys);
    test::System sys;
    StandIns programs;
    programs.add(sys, "KEDALIST");
    programs.add(sys, "KEDATLOG");
    sys.h.ctx.journalImbalance = -2.5;
    sys.h.ctx.strictBalance = c.strict;
    onReportsPage(sys, 3);
    sys.run("KEDAMAIN", toEntry(c.entry) + "F8 " + c.keys);
    EXPECT_EQ(programs.started.size(), c.started ? 1u : 0u);
    if (!c.started) {
      EXPECT_EQ(trimBoth(sys.h.row(1)), "The Journal is -2.50 Out of Balance");
      EXPECT_EQ(sys.h.at(25, 57, 8), "8Proceed");
    }
  }
}

TEST(StartProgram, StatusReportFromTheUtilitiesMenuSkipsTheChecks) {
  // The heading program prints spooled output with action code 1: no journal
  // question, no device box.
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDAHEAD");
  sys.h.ctx.journalImbalance = 4;
  sys.h.ctx.strictBalance = kTrue;
  EXPECT_EQ(sys.run("KEDAMAIN", "F8 F1"), 0);
  EXPECT_EQ(programs.names(), "KEDAHEAD");
}

TEST(StartProgram, PortionStartsTheRangeOnTheFirstSection) {
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDALIST");
  onReportsPage(sys, 2);
  sys.run("KEDAMAIN", "F8 F7");
  EXPECT_EQ(sys.h.ctx.currentSection, 1);
  EXPECT_EQ(trimBoth(sys.h.row(2)),
            "Select the Item at which you Wish to Start Printing and Press Proceed");
  EXPECT_EQ(sys.h.at(25, 57, 16), "8Proceed9Restart");

  onReportsPage(sys, 2);
  sys.run("KEDAMAIN", "F8 F7 F8");
  EXPECT_EQ(trimBoth(sys.h.row(1)), "There is nothing on this Line");
  EXPECT_TRUE(programs.started.empty());
}

// Customers on lines 0..2 of the first section of the Sales Book; answers
// their record numbers.
std::vector<double> threeCustomers(test::System& sys) {
  test::labelSection(sys, 2, 1, "CUSTOMERS");
  std::vector<double> recnos;
  for (int line = 0; line < 3; ++line) {
    test::NewAccount a;
    a.book = 2;
    a.line = line;
    a.number = "C" + std::to_string(line);
    a.title = "CUSTOMER " + std::to_string(line);
    recnos.push_back(test::addAccount(sys, a));
  }
  return recnos;
}

TEST(StartProgram, PortionRunsFromTheStartItemToTheEndItem) {
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDALIST");
  threeCustomers(sys);
  onReportsPage(sys, 2);
  sys.run("KEDAMAIN", "F8 F7 Down F8");
  EXPECT_EQ(sys.h.lib.screen.cell(6, 12).colour, 2);  // the start item
  EXPECT_EQ(trimBoth(sys.h.row(2)), "... and then Select the Finish Item and Press Proceed");

  onReportsPage(sys, 2);
  sys.run("KEDAMAIN", "F8 F7 Down F8 Up F8");
  EXPECT_EQ(trimBoth(sys.h.row(1)), "The End item must be after the Start item");
  EXPECT_TRUE(programs.started.empty());

  onReportsPage(sys, 2);
  EXPECT_EQ(sys.run("KEDAMAIN", "F8 F7 Down F8 Up F8 Down Down F8"), 0);
  ASSERT_EQ(programs.names(), "KEDALIST");
  const ChainContext& ctx = programs.started[0].second;
  // The Sales lines are the only ones: lines 1 and 2 are records 2 and 3.
  EXPECT_EQ(ctx.rangeFirst, 2);
  EXPECT_EQ(ctx.rangeLast, 3);
  EXPECT_EQ(ctx.currentSection, 1);
  EXPECT_EQ(ctx.currentLine, 0);
  EXPECT_EQ(ctx.actionCode, 4);
}

TEST(StartProgram, RestartEndsThePortionWithoutStarting) {
  test::System sys;
  StandIns programs;
  programs.add(sys, "KEDALIST");
  threeCustomers(sys);
  onReportsPage(sys, 2);
  sys.run("KEDAMAIN", "F8 F7 F8 F9");
  EXPECT_TRUE(programs.started.empty());
  EXPECT_EQ(sys.h.at(25, 1, 8), "1Sale   ");  // the page's own keys again
}

struct InvoiceCase {
  int line;
  bool started;
};

TEST(StartProgram, TransactionProgramsNeedAnAccountOnTheLine) {
  for (InvoiceCase c : {InvoiceCase{1, true}, InvoiceCase{5, false}}) {
    SCOPED_TRACE(c.line);
    test::System sys;
    StandIns programs;
    programs.add(sys, "KEDAINV1");
    const std::vector<double> accounts = threeCustomers(sys);
    sys.h.ctx.currentBook = 2;
    sys.h.ctx.currentLine = c.line;
    sys.run("KEDAMAIN", "S-F1");
    ASSERT_EQ(programs.started.size(), c.started ? 1u : 0u);
    if (c.started) {
      EXPECT_EQ(programs.started[0].second.selectedAccount, accounts[1]);
      EXPECT_EQ(programs.started[0].second.actionCode, 2);  // a credit note
    } else {
      EXPECT_EQ(sys.h.at(25, 1, 8), "1Sale   ");
    }
  }
}

// The program disk goes in while the prompt waits; the key then pressed
// decides whether the program starts.
struct SwapDisk : KeySource {
  SwapDisk(test::System& s, StandIns& p, int k) : sys(s), programs(p), key(k) {}
  test::System& sys;
  StandIns& programs;
  int key;
  int next(bool) override {
    programs.add(sys, "KEDARBLD");
    return key;
  }
};

TEST(StartProgram, EscAtTheDiskPromptGivesUpEvenWhenTheDiskIsIn) {
  for (const int k : {static_cast<int>(key::Esc), static_cast<int>('x')}) {
    SCOPED_TRACE(k);
    test::System sys;
    sys.h.lib.programs.remove("KEDARBLD");  // not on the disk until the key is pressed
    StandIns programs;
    SwapDisk keys(sys, programs, k);
    sys.h.lib.keys = &keys;
    mainprog::Main m(sys.h.ctx, sys.h.lib);
    mainprog::startProgram(m, "KEDARBLD", 0);
    EXPECT_EQ(m.done, k != key::Esc);
    EXPECT_EQ(m.next, k == key::Esc ? "" : "KEDARBLD");
    EXPECT_EQ(trimBoth(sys.h.row(1)), "");
  }
}

TEST(StartProgram, EscAtTheDiskPromptRedrawsThePageBar) {
  test::System sys;
  sys.h.ctx.currentBook = 3;
  test::labelSection(sys, 3, 1, "ASSETS");
  sys.run("KEDAMAIN", "F9 Esc");
  EXPECT_EQ(trimBoth(sys.h.row(1)), "");
  EXPECT_EQ(sys.h.at(25, 65, 8), "9Journal");
}

// Accounts made or closed in a run are counted when the program chains away.
// The editor makes them; here the counts are set in the program's state.
// What account upkeep left pending is written, as one, before the program
// starts. When it cannot be written the program is not started: the user
// stays on the page, told why, with the counts still pending for the next try.
TEST(StartProgram, WritesWhatAccountUpkeepLeftPending) {
  for (bool amapFails : {false, true}) {
    SCOPED_TRACE(amapFails);
    test::System sys;
    StandIns programs;
    programs.add(sys, "KEDARBLD");
    Library& lib = sys.h.lib;
    const double inUse = uint2At(sys.h.ctx.systemRecord, sys::accountsInUse);
    const std::string salesBook = readRecord(lib, "LEDGER", 2).record();
    if (amapFails) lib.store->injectFault({"AMAP", 'W', 1});

    mainprog::Main m(sys.h.ctx, lib);
    m.pending.changed = true;
    m.pending.accountRecords = 2;
    m.pending.amap.recordNo = 1;
    m.pending.amap.record = std::string(254, '\x1b');
    m.pending.amap.record[0] = '\x1c';
    m.pending.amap.record[1] = '\x1d';
    setInt2(sys.h.ctx.bookRecords[2], book::accountCount, 1);
    mainprog::startProgram(m, "KEDARBLD", 0);

    EXPECT_EQ(m.done, !amapFails);
    EXPECT_EQ(m.next, amapFails ? "" : "KEDARBLD");
    EXPECT_EQ(uint2At(readRecord(lib, "SYSTEM", 0).record(), sys::accountsInUse),
              amapFails ? inUse : inUse + 2);
    if (amapFails) {
      EXPECT_EQ(readRecord(lib, "LEDGER", 2).record(), salesBook);
      EXPECT_EQ(trimRight(sys.h.row(1)), "The Books could not be written: nothing was stored");
      EXPECT_TRUE(m.pending.changed);
      // Once the disk takes it, the program starts with everything written.
      lib.store->clearFaults();
      mainprog::startProgram(m, "KEDARBLD", 0);
      EXPECT_TRUE(m.done);
      EXPECT_EQ(m.next, "KEDARBLD");
      EXPECT_EQ(uint2At(readRecord(lib, "SYSTEM", 0).record(), sys::accountsInUse), inUse + 2);
    }
    EXPECT_EQ(int2At(readRecord(lib, "LEDGER", 2).record(), book::accountCount), 1);
    EXPECT_EQ(readRecord(lib, "AMAP", 1).record(), m.pending.amap.record);
  }
}

}  // namespace
}  // namespace keda

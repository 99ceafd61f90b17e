// The transaction log (KEDATLOG action 1) on the trading company's Books with
// transactions of every kind: the printed log against golden files, the
// marks it leaves in TRANS, the map and SYSTEM, a second log that prints
// nothing already printed, the same text on every device, the error lines of
// a damaged map, and the all-or-nothing marking: a log that fails on its
// device, whose marks cannot be stored, or that only went to the Display,
// marks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "tests/support/crash.h"
#include "tests/support/golden.h"
#include "tests/translog/kedatlog_fixture.h"

namespace keda {
namespace {

using test::LogRun;
using test::TradingBooks;

constexpr int kLog = 1;

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string storedSystem(TradingBooks& t) { return readRecord(t.lib, "SYSTEM", 0).record(); }

// What the log leaves: every transaction it took in is marked (+100) in its
// record and in the map; the others are as they were.
void expectMarked(TradingBooks& t, const test::LogTransactions& x,
                  const std::vector<int>& typesBefore) {
  std::vector<long> all = x.logged;
  all.insert(all.end(), x.passedOver.begin(), x.passedOver.end());
  for (size_t i = 0; i < all.size(); ++i) {
    const long n = all[i];
    const bool taken = i < x.logged.size();
    SCOPED_TRACE("transaction " + std::to_string(n));
    EXPECT_EQ(test::storedType(t, n), typesBefore[i] + (taken ? 100 : 0));
    EXPECT_EQ(test::mapType(t, n), test::storedType(t, n));
  }
}

std::vector<int> typesOf(TradingBooks& t, const test::LogTransactions& x) {
  std::vector<int> types;
  for (long n : x.logged) types.push_back(test::storedType(t, n));
  for (long n : x.passedOver) types.push_back(test::storedType(t, n));
  return types;
}

TEST(TransactionLog, PrintsEveryKindAndMarksWhatItTookIn) {
  TradingBooks t;
  const test::LogTransactions x = test::addLogTransactions(t, 50);
  const std::vector<int> before = typesOf(t, x);
  LogRun r;
  test::runKedatlog(t, r, kLog, "Printer");

  test::expectGolden("translog", "log_every_kind", test::goldenText(r.report.lines));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  expectMarked(t, x, before);
  const std::string s = storedSystem(t);
  EXPECT_FALSE(flagAt(s, sys::updateInProgress));
  EXPECT_EQ(smallAt(s, sys::transactionLogDue), 0);
  EXPECT_EQ(int2At(s, sys::nextLogPage), 40);  // pages 37, 38 and 39 printed
  EXPECT_EQ(s, t.ctx.systemRecord);
  test::expectConsistent(t);
}

// Lines of the report holding the text.
int linesWith(const ReportCapture& report, const std::string& text) {
  int n = 0;
  for (const std::string& line : report.lines) n += line.find(text) != std::string::npos;
  return n;
}

TEST(TransactionLog, ASecondLogPrintsOnlyWhatCameSince) {
  TradingBooks t;
  test::addLogTransactions(t);
  LogRun first;
  test::runKedatlog(t, first, kLog, "Printer");
  ASSERT_EQ(linesWith(first.report, "INVOICE.."), 3);

  LogRun second;
  test::runKedatlog(t, second, kLog, "Printer");
  // Only the heading, numbered on, and a summary of nothing.
  test::expectGolden("translog", "log_nothing_new", test::goldenText(second.report.lines));

  const long n = test::addEntry(t.sys, t.customer, 4, test::kJune(16), "1005", 80,
                                test::fill::openItem(13.33));
  LogRun third;
  test::runKedatlog(t, third, kLog, "Printer");
  EXPECT_EQ(linesWith(third.report, "INVOICE.."), 1);
  EXPECT_EQ(linesWith(third.report, " 1005 "), 1);
  EXPECT_EQ(linesWith(third.report, "PAGE 40"), 1);
  EXPECT_EQ(test::storedType(t, n), 104);
  EXPECT_EQ(int2At(storedSystem(t), sys::nextLogPage), 41);
  test::expectConsistent(t);
}

// The TRANS and TMAP records as stored.
std::map<std::pair<std::string, long>, std::string> transactionsAndMap(TradingBooks& t) {
  auto records = test::snapshotBooks(t.sys.dir.path()).records;
  std::erase_if(records,
                [](const auto& r) { return r.first.first != "TRANS" && r.first.first != "TMAP"; });
  return records;
}

// The printer job and the spool file hold, line for line, what the capture
// holds; all three leave the same marks.
TEST(TransactionLog, TheSameTextOnEveryDevice) {
  TradingBooks captured, spooled, printed;
  for (TradingBooks* t : {&captured, &spooled, &printed}) test::addLogTransactions(*t, 50);
  LogRun c, d, p;
  test::runKedatlog(captured, c, kLog, "Printer");
  test::runKedatlog(spooled, d, kLog, "Disk", "", false);
  test::runKedatlog(printed, p, kLog, "Printer", "", false);

  ASSERT_GT(c.report.lines.size(), 100u);
  std::string spool, job = printed.ctx.printerSetupText;
  for (const std::string& line : c.report.lines) {
    spool += line + "\n";
    job += line == "\f" ? line : line + "\r\n";
  }
  EXPECT_EQ(slurp(spooled.sys.dir.path() / "SPOOL.TXT"), spool);
  EXPECT_EQ(slurp(printed.sys.dir.path() / "PRINTS" / "JOB0001.PRN"), job);
  for (TradingBooks* t : {&spooled, &printed}) {
    EXPECT_TRUE(transactionsAndMap(*t) == transactionsAndMap(captured));
    EXPECT_EQ(t->ctx.printFailed, kFalse);
  }
}

// A map that has gone wrong: characters that point at numbers never used
// ("EMPTY") are freed; one past the last record, one of another kind than
// its record, and a record that cannot be read are printed as error lines
// and left as they are.
TEST(TransactionLog, ErrorLinesForADamagedMap) {
  TradingBooks t;
  const long good =
      test::addEntry(t.sys, t.customer, 4, test::kJune(9), "1001", 120, test::fill::openItem(20));
  const long mistyped =
      test::addEntry(t.sys, t.customer, 4, test::kJune(9), "1002", 60, test::fill::openItem(10));
  const long unreadable =
      test::addEntry(t.sys, t.customer, 4, test::kJune(9), "1003", 30, test::fill::openItem(5));
  // Record 300 written and freed: 301 lies past the end, 250 and 300 were
  // never used.
  ASSERT_EQ(writeRecord(t.lib, "TRANS", 300, 1, std::string(38, 'X')), StoreStatus::Okay);
  ASSERT_EQ(writeRecord(t.lib, "TRANS", 300, 1, ""), StoreStatus::Okay);
  std::string map1 = readRecord(t.lib, "TMAP", 1).record();
  const RecordRead read2 = readRecord(t.lib, "TMAP", 2);
  std::string map2 = read2.ok() ? read2.record() : tmap::allFree();
  const char invoice = trans::typeCode(4);
  map1[static_cast<size_t>(tmap::charOf(250) - 1)] = invoice;
  map2[static_cast<size_t>(tmap::charOf(300) - 1)] = invoice;
  map2[static_cast<size_t>(tmap::charOf(301) - 1)] = invoice;
  map1[static_cast<size_t>(tmap::charOf(mistyped) - 1)] = trans::typeCode(3);
  ASSERT_EQ(writeRecord(t.lib, "TMAP", 1, 1, map1), StoreStatus::Okay);
  ASSERT_EQ(writeRecord(t.lib, "TMAP", 2, 1, map2), StoreStatus::Okay);
  t.ctx.tmapRecord = map1;  // the map record held in memory is the damaged one too
  t.changeSystem([](std::string& s) { setUInt2(s, sys::transactionCapacity, 400); });
  t.lib.store->injectFault({"TRANS", 'R', unreadable});

  LogRun r;
  test::runKedatlog(t, r, kLog, "Printer");
  t.lib.store->clearFaults();
  test::expectGolden("translog", "log_damaged_map", test::goldenText(r.report.lines));

  EXPECT_EQ(test::storedType(t, good), 104);
  EXPECT_EQ(test::storedType(t, mistyped), 4);
  EXPECT_EQ(test::mapType(t, mistyped), 3);
  EXPECT_EQ(test::storedType(t, unreadable), 4);
  EXPECT_EQ(test::mapType(t, unreadable), 4);
  for (long n : {250L, 300L}) EXPECT_EQ(test::mapType(t, n), 0) << n;  // freed
  EXPECT_EQ(test::mapType(t, 301), 4);
  // What the check still finds is the damage the log could not mend.
  std::ostringstream out;
  EXPECT_EQ(checkBooks(t.lib, out), 1);
  EXPECT_EQ(out.str(),
            "TMAP marks transaction " + std::to_string(mistyped) +
                " as of type 3 but it is of type 4\nTMAP marks transaction 301 as of type 4 but "
                "it is free\n2 inconsistencies found\n");
}

// The map calls a job-labour transaction unlogged (code 22) but its record is
// already logged (122) or of the wrong labour code: like any other kind, the
// mismatch is an error line, and the record is neither printed again nor
// marked a second time (152 + 100 would not even fit the type code).
TEST(TransactionLog, ALabourRecordOfAnotherTypeThanItsMapIsAnErrorLine) {
  for (int stored : {122, 152, 23}) {
    SCOPED_TRACE(stored);
    TradingBooks t;
    const test::LogTransactions x = test::addLogTransactions(t);
    const long labour = x.logged.back();  // JL2, labour code 22
    std::string rec = readRecord(t.lib, "TRANS", labour).record();
    ASSERT_EQ(trans::typeNumber(rec), 22);
    rec[0] = trans::typeCode(stored);
    ASSERT_EQ(writeRecord(t.lib, "TRANS", labour, 1, rec), StoreStatus::Okay);

    LogRun r;
    test::runKedatlog(t, r, kLog, "Printer");
    EXPECT_EQ(linesWith(r.report, " JL2 "), 0);
    EXPECT_EQ(linesWith(r.report, "DATABASE ERROR :  MAP TYPE <> TRANS TYPE AT RECORD" +
                                      numberText(static_cast<double>(labour))),
              1);
    EXPECT_EQ(linesWith(r.report, " JL1 "), 1);
    EXPECT_EQ(test::storedType(t, labour), stored);
    EXPECT_EQ(test::mapType(t, labour), 22);
  }
}

TEST(TransactionLog, UnitedStatesBooks) {
  TradingBooks t("US");
  t.changeBook(kSales, [](std::string& b) { setText(b, book::salesTaxApplies, "Y"); });
  test::addLogTransactions(t);
  LogRun r;
  test::runKedatlog(t, r, kLog, "Printer");
  test::expectGolden("translog", "log_united_states", test::goldenText(r.report.lines));
}

// ---- All or nothing ------------------------------------------------------------

struct CutOff {
  const char* name;
  const char* device;
  // Makes the device fail: the printer command refuses the job, or the spool
  // file is a disk that is full.
  std::function<void(TradingBooks&)> breakDevice;
};

// A log the device did not take whole marks nothing: the Books are exactly
// as before, so the next log prints the same transactions on the same pages.
TEST(TransactionLog, ALogTheDeviceDidNotTakeMarksNothing) {
  const std::vector<CutOff> cases = {
      {"printer command fails", "Printer", [](TradingBooks& t) { t.ctx.printerCommand = "false"; }},
      {"disk full", "Disk",
       [](TradingBooks& t) {
         std::filesystem::create_symlink("/dev/full", t.sys.dir.path() / "SPOOL.TXT");
       }},
  };
  for (const CutOff& c : cases) {
    SCOPED_TRACE(c.name);
    TradingBooks t;
    test::addLogTransactions(t, 150);  // three pages and more
    c.breakDevice(t);
    const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
    LogRun r;
    test::runKedatlog(t, r, kLog, c.device, "", false);
    EXPECT_EQ(r.next.names(), "KEDAMENU");
    EXPECT_EQ(t.ctx.printFailed, kTrue);
    EXPECT_TRUE(r.display.showed("the next Log prints these transactions again"));
    const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
    EXPECT_TRUE(after == before) << test::describeDifference(before, after);
    EXPECT_EQ(t.ctx.systemRecord, storedSystem(t));
    test::expectConsistent(t);
  }
}

TEST(TransactionLog, TheDisplayMarksNothing) {
  TradingBooks t;
  test::addLogTransactions(t, 50);
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  std::string keys;
  for (int i = 0; i < 12; ++i) keys += "PgDn ";
  LogRun r;
  test::runKedatlog(t, r, kLog, "Display", keys, false);
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_EQ(t.ctx.printFailed, kFalse);
  EXPECT_TRUE(r.display.showed("The Log on the Display marks nothing"));
  const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  EXPECT_EQ(t.ctx.systemRecord, storedSystem(t));
}

TEST(TransactionLog, TheSystemRecordCannotBeWritten) {
  TradingBooks t;
  test::addLogTransactions(t);
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  t.lib.store->injectFault({"SYSTEM", 'W', 0});
  LogRun r;
  test::runKedatlog(t, r, kLog, "Printer");
  t.lib.store->clearFaults();
  EXPECT_TRUE(r.display.showed("Error in Loading Database"));
  EXPECT_TRUE(r.report.lines.empty());
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(test::snapshotBooks(t.sys.dir.path()) == before);
}

// A log whose marks cannot all be stored marks nothing: a TRANS or TMAP write
// that fails, the SYSTEM record that cannot be written at the end, or the
// commit that fails leave every mark, the map, the page number and the
// log-due flag as they were, and the screen says to print the log again. The
// next log prints the same transactions on the same pages, and marks them.
TEST(TransactionLog, ALogWhoseMarksCannotBeStoredMarksNothing) {
  struct Case {
    const char* name;
    std::function<StoreFault(const test::LogTransactions&)> fault;
    bool commit = false;  // the failed commit also leaves the failure mark
  };
  const std::vector<Case> cases = {
      {"every mark",
       [](const test::LogTransactions&) {
         return StoreFault{"TRANS", 'W', -1};
       }},
      {"one mark",  // the supplier's invoice
       [](const test::LogTransactions& x) {
         return StoreFault{"TRANS", 'W', x.logged[2], 1};
       }},
      {"a map record",
       [](const test::LogTransactions&) {
         return StoreFault{"TMAP", 'W', -1, 1};
       }},
      {"the system record at the end",  // the one at the start is written
       [](const test::LogTransactions&) {
         return StoreFault{"SYSTEM", 'W', 0, 0, 1};
       }},
      {"the commit",
       [](const test::LogTransactions&) {
         return StoreFault{"", 'C', -1, 1};
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradingBooks t;
    const test::LogTransactions x = test::addLogTransactions(t, 50);
    const std::vector<int> types = typesOf(t, x);
    t.ctx.tmapRecordNo = 0;                    // the held map record is stored already
    t.lib.loaderPhase = LoaderPhase::Running;  // a failed commit reloads the Books
    const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
    t.lib.store->injectFault(c.fault(x));
    LogRun r;
    test::runKedatlog(t, r, kLog, "Printer");
    t.lib.store->clearFaults();

    EXPECT_EQ(linesWith(r.report, "PAGE 39"), 1);  // printed whole
    EXPECT_TRUE(
        r.display.showed("The Log was printed but nothing was marked: please print it again"));
    if (c.commit) {
      EXPECT_EQ(r.next.names(), "KEDALOAD");
      test::expectAsBeforeWithTheFailureMark(before, t.sys.dir.path());
    } else {
      EXPECT_EQ(r.next.names(), "KEDAMENU");
      const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
      EXPECT_TRUE(after == before) << test::describeDifference(before, after);
    }
    EXPECT_EQ(t.ctx.systemRecord, storedSystem(t));
    EXPECT_EQ(smallAt(storedSystem(t), sys::transactionLogDue), 1);
    EXPECT_EQ(int2At(storedSystem(t), sys::nextLogPage), 37);
    EXPECT_EQ(typesOf(t, x), types);
    test::expectConsistent(t);

    t.lib.loaderPhase = LoaderPhase::Running;
    LogRun again;
    test::runKedatlog(t, again, kLog, "Printer");
    EXPECT_TRUE(again.report.lines == r.report.lines);
    expectMarked(t, x, types);
    EXPECT_EQ(smallAt(storedSystem(t), sys::transactionLogDue), 0);
    EXPECT_EQ(int2At(storedSystem(t), sys::nextLogPage), 40);
    test::expectConsistent(t);
  }
}

}  // namespace
}  // namespace keda

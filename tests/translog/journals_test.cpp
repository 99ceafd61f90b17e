// The journals and the cashbook (KEDATLOG, actionCode 2..9) on the trading
// company's Books, holding transactions of every kind: invoices and credit
// notes stored by invoice processing, and receipts, payments, cash entries,
// journal lines, job-card costs and labour, a remainder of a receipt, a
// record the reports leave out, entries of the next period and entries
// outside the period written directly. Each journal is compared with its
// golden file; then what the journals must not do (change the Books, leave
// their sort section behind) and how they end (Esc, a record they cannot
// read, a map that disagrees with its records).
#include "programs/translog/journals.h"

#include <gtest/gtest.h>

#include <sstream>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "programs/translog/journal_parts.h"
#include "programs/translog/sorttree.h"
#include "programs/translog/tlog.h"
#include "tests/support/books.h"
#include "tests/support/crash.h"
#include "tests/support/fills.h"
#include "tests/support/golden.h"
#include "tests/support/trading.h"

namespace keda::translog {
namespace {

using test::DocumentBuilder;
using test::TradingBooks;
using test::fill::settlement;

std::string day(int d, int m = 6) { return DateCode(26, m, d); }

const JournalPeriod kJune{day(1), day(31, 7)};  // June and the next period, July

std::function<void(std::string&)> described(const std::string& text) {
  return [=](std::string& t) {
    setText(t, trans::cash::description, text);
    setText(t, trans::cash::endMark, std::string(1, kFlagOff));
  };
}

// A job-card cost or labour line: the charge is the amount of the record,
// the cost its second amount.
std::function<void(std::string&)> jobLine(double cost, double quantity, const std::string& what) {
  return [=](std::string& t) {
    setAmount(t, trans::jobCost::amount2, cost);
    setHundredths(t, trans::jobCost::quantity, quantity);
    setText(t, trans::jobCost::description, packText40(fitText(what, 15)));
  };
}

// The trading company with a month of entries. Invoices and credit notes go
// through invoice processing; the rest is written as the cash journal, the
// job cards and the log leave it.
struct JournalBooks {
  explicit JournalBooks(const std::string& country = "UK", bool labourOfCode21 = true)
      : t(country), sys(t.sys), lib(t.lib) {
    t.changeSystem([](std::string& s) { setText(s, sys::nextPeriodStart, DateCode(26, 7, 1)); });
    t.ctx.labourUnitWord = "HOUR";
    documents();
    entries();
    jobs(labourOfCode21);
  }

  void store(DocumentBuilder& d) {
    d.handOver();
    next.add(sys, "KEDAMENU");
    next.add(sys, "KEDALOAD");
    ReportCapture printout;
    lib.report.capture = &printout;
    sys.run("KEDAINV2", "");
    lib.report.capture = nullptr;
    ASSERT_EQ(next.started.back().first, "KEDAMENU");
  }

  void documents() {
    DocumentBuilder a(lib, t.customer);
    a.number("INV101").date(2026, 6, 10).product(t.product1, 4, 5.00).ledger(t.carriageCharged, 8);
    store(a);
    DocumentBuilder b(lib, t.customer, 2);
    b.number("CR7").date(2026, 6, 12).product(t.product1, 2, 5.00);
    store(b);
    DocumentBuilder c(lib, t.balanceForward);
    c.number("INV102").date(2026, 6, 9).product(t.product2, 10, 1.20);
    store(c);
    DocumentBuilder d(lib, t.cashCounter);
    d.number("CS1").date(2026, 6, 15).product(t.product1, 1, 6.00);
    store(d);
    DocumentBuilder e(lib, t.supplier);
    e.number("P4410").date(2026, 6, 8).product(t.product2, 40, 2.50);
    store(e);
    DocumentBuilder f(lib, t.supplier, 2);
    f.number("PC12").date(2026, 6, 14).product(t.product2, 4, 2.50);
    store(f);
  }

  // An entry, in its account's balance (the job cards keep none) with the
  // other side waiting in the posting totals.
  long add(double account, int type, const std::string& date, const std::string& ref, double amount,
           std::function<void(std::string&)> fill = {}, double discount = 0) {
    if (smallAt(t.account(account), acct::book) == kJobCards)
      return record(account, type, date, ref, amount, std::move(fill));
    return test::addEntry(sys, account, type, date, ref, amount, std::move(fill), discount);
  }
  // A record that moves no balance.
  long record(double account, int type, const std::string& date, const std::string& ref,
              double amount, std::function<void(std::string&)> fill = {}) {
    return test::addTransaction(sys, account, type, date, ref, amount, std::move(fill));
  }

  void entries() {
    // Receipts from customers (credits), with discount and, under cash
    // accounting, the tax they release.
    add(t.customer, 2, day(11), "R101", -29.25, settlement(-0.75, -4.88), -0.75);
    add(t.balanceForward, 2, day(13), "R100", -12.00, settlement(0, -2.00));
    // A refund paid to a customer: a debit, so a payment.
    add(t.balanceForward, 2, day(14), "RF1", 5.00, settlement(0, 0.83));
    // A supplier paid by cheque, less his discount; an earlier cheque that
    // the transaction log has printed already.
    add(t.supplier, 2, day(12), "CHQ201", 98.00, settlement(2.00, 16.33), 2.00);
    add(t.supplier, 102, day(2), "CHQ199", 40.00, settlement(0, 6.67));
    // Cash entries on Ledger accounts.
    add(t.carriageCharged, 1, day(11), "R102", -25.00, described("CARRIAGE RECOVERED"));
    add(t.carriageInwards, 1, day(5), "CHQ202", 40.00, described("COURIER"));
    add(t.carriageInwards, 101, day(3), "CHQ198", 12.50, described("STAMPS"));
    add(t.carriageInwards, 1, day(6), "CHQ203", 0.00, described("VOID CHEQUE"));
    // A journal: a customer's debt written off against discounts allowed.
    add(t.balanceForward, 3, day(15), "J5", -3.00, settlement());
    add(t.discountsGiven, 3, day(15), "J5", 3.00, described("BAD DEBT WRITE OFF"));
    // The next period, and outside the period asked.
    add(t.customer, 2, day(2, 7), "R103", -50.00, settlement());
    add(t.carriageInwards, 1, day(3, 7), "CHQ204", 18.00, described("TAXI"));
    add(t.carriageCharged, 1, day(28, 5), "R099", -7.00, described("MAY CARRIAGE"));
    add(t.supplier, 2, day(5, 8), "CHQ205", 60.00, settlement());
    // The unallocated remainder of a receipt, and a record left out of reports.
    record(t.customer, trans::kRemainderType, day(11), "R101", -4.00, [](std::string& r) {
      setAmount(r, trans::openItem::paid, 0);
      setAmount(r, trans::openItem::tax, 0);
      setText(r, trans::openItem::salesCategory, std::string(1, kFlagOff));
      setText(r, trans::openItem::remainderMark, "PREV");
      setText(r, trans::openItem::openItemMark, std::string(1, kFlagOn));
    });
    const long left = record(t.customer, 2, day(11), "R104", -9.99, settlement());
    std::string r = readRecord(lib, "TRANS", left).record();
    setText(r, Field{7, 7}, "QQQQQQQ");
    ASSERT_EQ(writeRecord(lib, "TRANS", left, 1, r), StoreStatus::Okay);
    ASSERT_EQ(lib.store->commit(), StoreStatus::Okay);
  }

  void jobs(bool labourOfCode21) {
    test::NewAccount a;
    a.book = kJobCards;
    a.number = "JOB001";
    a.title = "KITCHEN REFIT";
    job = test::addAccount(sys, a);
    add(job, 5, day(4), "J1", 45.00, jobLine(30.00, 3, "TIMBER"));
    add(job, 5, day(9), "J1", -6.00, jobLine(-4.00, -0.5, "TIMBER RETURNED"));
    if (labourOfCode21) add(job, 21, day(8), "J1", 60.00, jobLine(40.00, 2, "FITTING"));
    add(job, 23, day(8), "J1", 25.00, jobLine(15.00, 1.5, "ELECTRICAL"));
    if (labourOfCode21) add(job, 121, day(2), "J1", 30.00, jobLine(20.00, 1, "FITTING"));
  }

  // Prints journal `action`, captured.
  std::string print(int action, const JournalPeriod& period = kJune) {
    ReportCapture out;
    lib.report.capture = &out;
    t.ctx.actionCode = action;
    t.ctx.printFailed = kFalse;
    printJournal(t.ctx, lib, period);
    lib.report.capture = nullptr;
    lines = out.lines;
    headingMarks = out.headingMarks;
    return test::goldenText(out.lines);
  }

  long sortRows() { return lib.store->rowCount(kSortSection); }

  TradingBooks t;
  test::System& sys;
  Library& lib;
  test::StandIns next;
  double job = 0;
  std::vector<std::string> lines;
  int headingMarks = 0;
};

// ---- The journals as printed ----------------------------------------------------

struct GoldenCase {
  const char* name;
  const char* country;
  int action;
  bool cashAccounting = false;
  const char* storage = "HARD DISK";
};

class JournalGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(JournalGolden, PrintsAsTheGoldenFile) {
  const GoldenCase& c = GetParam();
  JournalBooks b(c.country);
  if (c.cashAccounting)
    b.t.changeSystem([](std::string& s) { setText(s, sys::cashAccounting, "CASH ACCOUNTING"); });
  b.t.ctx.storageType = c.storage;
  test::expectGolden("translog", std::string("journal_") + c.name, b.print(c.action));
  EXPECT_EQ(b.sortRows(), 0);
}

const GoldenCase kGoldenCases[] = {
    {"receipts", "UK", kReceiptsJournal},
    {"receipts_cash_accounting", "UK", kReceiptsJournal, true},
    {"receipts_in_number_order", "UK", kReceiptsJournal, false, "FLOPPY DISK"},
    {"payments", "UK", kPaymentsJournal},
    {"payments_cash_accounting", "UK", kPaymentsJournal, true},
    {"general", "UK", kGeneralJournal},
    {"sales", "UK", kSalesJournal},
    {"purchases", "UK", kPurchasesJournal},
    {"purchases_aust", "AUST", kPurchasesJournal},
    {"job_labour", "UK", kJobLabourJournal},
    {"job_purchase", "UK", kJobPurchaseJournal},
    {"cashbook", "UK", kCashbook},
    {"cashbook_us", "US", kCashbook},
};

std::string caseName(const ::testing::TestParamInfo<GoldenCase>& c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(Journals, JournalGolden, ::testing::ValuesIn(kGoldenCases), caseName);

// KEDATLOG started from the menu asks the period, prints the journal and goes
// back where it came from: the menu, or the job cards for their journals.
TEST(Journals, KedatlogAsksThePeriodPrintsTheJournalAndGoesBack) {
  struct Row {
    int action;
    const char* golden;
    const char* back;
  };
  const Row rows[] = {{kReceiptsJournal, "journal_receipts", "KEDAMENU"},
                      {kJobLabourJournal, "journal_job_labour", "KEDAJOBS"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.golden);
    JournalBooks b;
    b.t.ctx.storageType = "HARD DISK";
    b.next.add(b.sys, "KEDAJOBS");
    ReportCapture out;
    b.lib.report.capture = &out;
    b.t.ctx.actionCode = r.action;
    b.t.ctx.outputDevice = "Disk";
    b.t.ctx.printFailed = kFalse;
    b.sys.run("KEDATLOG", "\"010626\" Enter \"310726\" Enter");
    b.lib.report.capture = nullptr;
    test::expectGolden("translog", r.golden, test::goldenText(out.lines));
    ASSERT_FALSE(b.next.started.empty());
    EXPECT_EQ(b.next.started.back().first, r.back);
    EXPECT_EQ(b.sortRows(), 0);
    std::ostringstream problems;
    EXPECT_EQ(checkBooks(b.lib, problems), 0) << problems.str();
  }
}

// ---- What the journals take ------------------------------------------------------

bool printed(const JournalBooks& b, const std::string& reference) {
  for (const std::string& l : b.lines)
    if (l.find(" " + reference + " ") != std::string::npos) return true;
  return false;
}

TEST(Journals, TakeTheirTransactionsByKindSignPeriodAndMarks) {
  JournalBooks b;
  struct Row {
    int action;
    JournalPeriod period;
    std::vector<std::string> in, out;
  };
  const JournalPeriod always{DateCode(1, 1, 1), DateCode(99, 12, 31)};
  const Row rows[] = {
      // Credits only; logged or not; none of another kind, outside the
      // period, of no amount, nor the record left out of reports.
      {kReceiptsJournal,
       kJune,
       {"R101", "R100", "R102", "R103"},
       {"RF1", "CHQ201", "R099", "R104", "CS1"}},
      {kReceiptsJournal, always, {"R099", "R101"}, {"R104", "CHQ205"}},
      // Debits only: the customer's refund is a payment.
      {kPaymentsJournal,
       kJune,
       {"RF1", "CHQ201", "CHQ199", "CHQ202", "CHQ198", "CHQ204"},
       {"R101", "CHQ203", "CHQ205", "J5"}},
      {kPaymentsJournal, always, {"CHQ205"}, {"CHQ203"}},
      // Invoices and credit notes of their own Book; never a remainder.
      {kSalesJournal, kJune, {"INV101", "CR7", "INV102", "CS1"}, {"P4410", "R101"}},
      {kPurchasesJournal, kJune, {"P4410", "PC12"}, {"INV101"}},
      {kCashbook, kJune, {"R101", "RF1", "CHQ199", "R102", "CHQ198"}, {"J5", "CHQ205", "R104"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("journal " + std::to_string(r.action));
    b.print(r.action, r.period);
    for (const std::string& ref : r.in) EXPECT_TRUE(printed(b, ref)) << ref;
    for (const std::string& ref : r.out) EXPECT_FALSE(printed(b, ref)) << ref;
  }
}

TEST(Journals, JobLabourRunsOncePerCodeEvenWithoutCode21) {
  // Without labour of code 21 its run prints only its totals (nothing); code
  // 23 follows on the same page with totals of its own.
  JournalBooks b("UK", false);
  b.print(kJobLabourJournal);
  EXPECT_EQ(b.headingMarks, 1);
  std::vector<size_t> rules, electrical;
  for (size_t i = 0; i < b.lines.size(); ++i) {
    if (b.lines[i].find("-----") != std::string::npos) rules.push_back(i);
    if (b.lines[i].find("ELECTRICAL") != std::string::npos) electrical.push_back(i);
  }
  const std::string all = test::goldenText(b.lines);
  ASSERT_EQ(rules.size(), 2u) << all;
  ASSERT_EQ(electrical.size(), 1u) << all;
  EXPECT_LT(rules[0], electrical[0]);
  EXPECT_LT(electrical[0], rules[1]);
  EXPECT_NE(b.lines[rules[0] + 1].find("0.00        0.00"), std::string::npos) << all;
  EXPECT_EQ(all.find("FITTING"), std::string::npos);
}

// The second transaction that the receipts journal takes, in number order:
// the first is R101.
long receiptAfterTheFirst(JournalBooks& b) {
  const reports::Period june{kJune.start, kJune.end};
  const journal::Selection s = journal::selectionOf(kReceiptsJournal);
  int found = 0;
  for (long n = 1;; ++n) {
    const RecordRead rec = readRecord(b.lib, "TRANS", n);
    if (rec.status() == StoreStatus::BeyondEnd) return 0;
    if (!rec.ok() || !journal::isSelected(s, rec.record(), june)) continue;
    if (++found == 2) return n;
  }
}

TEST(Journals, CountTheTransactionsFoundForTheSortInTheColumnOfTheProgressTitle) {
  JournalBooks b;
  b.print(kSalesJournal);
  // "Printing Sales Journal" stands from column 35 - 13 / 2, rounded: 28.
  EXPECT_EQ(b.sys.h.at(2, 28, 20), "Transactions Found 4");
  EXPECT_EQ(b.lib.screen.cell(2, 28).colour, 4);
}

// ---- What the journals leave behind ---------------------------------------------

TEST(Journals, ChangeNothingInTheBooksAndEmptyTheirSortSection) {
  JournalBooks b;
  std::ostringstream before;
  ASSERT_EQ(checkBooks(b.lib, before), 0) << before.str();
  ASSERT_EQ(b.lib.store->commit(), StoreStatus::Okay);
  const test::BooksSnapshot start = test::snapshotBooks(b.sys.dir.path());
  for (const char* storage : {"HARD DISK", "FLOPPY DISK"}) {
    b.t.ctx.storageType = storage;
    for (int action = kReceiptsJournal; action <= kCashbook; ++action) {
      SCOPED_TRACE(std::string(storage) + " journal " + std::to_string(action));
      const std::string systemRecord = b.t.ctx.systemRecord;
      b.print(action);
      EXPECT_EQ(b.t.ctx.systemRecord, systemRecord);
      EXPECT_EQ(b.sortRows(), 0);
    }
  }
  ASSERT_EQ(b.lib.store->commit(), StoreStatus::Okay);
  test::BooksSnapshot end = test::snapshotBooks(b.sys.dir.path());
  // The sort section was used (its extent rose) and holds nothing.
  EXPECT_GT(end.extents[std::string(kSortSection)], 0);
  end.extents.erase(std::string(kSortSection));
  EXPECT_TRUE(start == end) << test::describeDifference(start, end);
  std::ostringstream after;
  EXPECT_EQ(checkBooks(b.lib, after), 0) << after.str();
}

TEST(Journals, ASortSectionLeftByACutOffRunIsIgnoredAndRemoved) {
  JournalBooks b;
  const std::string fresh = b.print(kSalesJournal);
  // A run cut off while its tree stood in the section left nodes that would
  // be taken for part of the tree were they not removed: node 1 as the root
  // with a child, and one far above.
  std::string node(57, ' ');
  setText(node, sortnode::key, "A STALE NODE");
  setUInt2(node, sortnode::left, 2);
  setUInt2(node, sortnode::parent, 0);
  setUInt2(node, sortnode::right, 0);
  setText(node, sortnode::balance, "/");
  for (long n : {1L, 2L, 7000L})
    ASSERT_EQ(writeRecord(b.lib, kSortSection, n, 3, node), StoreStatus::Okay);
  ASSERT_EQ(b.lib.store->commit(), StoreStatus::Okay);
  EXPECT_EQ(b.print(kSalesJournal), fresh);
  EXPECT_EQ(b.sortRows(), 0);
}

// ---- How a journal ends early -----------------------------------------------------

TEST(Journals, EscEndsTheJournalWithoutTotalsAndTheFormFeedOnlyOnTheDisplay) {
  struct Row {
    const char* storage;
    const char* device;
    size_t bodyLines;  // transaction lines printed before Esc is seen
    bool formFeed;
  };
  const Row rows[] = {
      {"HARD DISK", "Display", 0, false},  // Esc seen while the tree is filled
      {"HARD DISK", "Disk", 0, true},
      {"FLOPPY DISK", "Display", 1, false},  // seen after the first line
      {"FLOPPY DISK", "Printer", 1, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.storage) + " on " + r.device);
    JournalBooks b;
    b.t.ctx.storageType = r.storage;
    b.t.ctx.outputDevice = r.device;
    b.sys.h.setKeys("Esc");
    b.print(kReceiptsJournal);
    EXPECT_EQ(b.t.ctx.printFailed, kTrue);
    const size_t heading = 5;
    ASSERT_EQ(b.lines.size(), heading + r.bodyLines + (r.formFeed ? 1 : 0))
        << test::goldenText(b.lines);
    if (r.bodyLines) {
      EXPECT_NE(b.lines[heading].find("R101"), std::string::npos);
    }
    EXPECT_EQ(b.lines.back() == "\f", r.formFeed);
    EXPECT_EQ(b.sortRows(), 0);
  }
}

TEST(Journals, ARecordErrorStopsTheJournalWithAMessageAndItsTotalsSoFar) {
  struct Row {
    const char* name;
    const char* storage;
    std::function<long(JournalBooks&)> spoil;  // answers the record at fault
    const char* error;
    bool printedBefore;  // the receipt found before the fault is on paper
  };
  // The second receipt of the journal (transaction-number order) cannot be
  // read; or the map calls it a receipt while the record is an invoice.
  auto unreadable = [](JournalBooks& b) {
    const long n = receiptAfterTheFirst(b);
    b.lib.store->injectFault({"TRANS", 'R', n, 0});
    return n;
  };
  auto mistyped = [](JournalBooks& b) {
    const long n = receiptAfterTheFirst(b);
    std::string rec = readRecord(b.lib, "TRANS", n).record();
    rec[0] = trans::typeCode(trans::kOpenItem);
    EXPECT_EQ(writeRecord(b.lib, "TRANS", n, 1, rec), StoreStatus::Okay);
    return n;
  };
  const Row rows[] = {
      {"unreadable, number order", "FLOPPY DISK", unreadable, "DISK READ ERROR", true},
      {"unreadable, sorted", "HARD DISK", unreadable, "DISK READ ERROR", false},
      {"mistyped, number order", "FLOPPY DISK", mistyped, "TRANSACTION REBUILD NEEDED", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    JournalBooks b;
    b.t.ctx.storageType = r.storage;
    const long n = r.spoil(b);
    b.print(kReceiptsJournal);
    EXPECT_EQ(trimRight(b.sys.h.row(1)),
              "Database Error :  " + std::string(r.error) + " at Record " + std::to_string(n));
    const std::string all = test::goldenText(b.lines);
    EXPECT_EQ(printed(b, "R101"), r.printedBefore) << all;
    EXPECT_FALSE(printed(b, "R100")) << all;
    // The totals still close the journal: of the one receipt, or of none.
    ASSERT_GE(b.lines.size(), 4u);
    const std::string& totals = b.lines[b.lines.size() - 3];
    EXPECT_NE(totals.find(r.printedBefore ? "29.25" : "0.00"), std::string::npos) << all;
    EXPECT_EQ(b.lines.back(), "\f");
    EXPECT_EQ(b.sortRows(), 0);
  }
}

TEST(Journals, AFaultWhilePrintingStillEmptiesTheSortSection) {
  // A receipt dated in a month 13 cannot be printed: the fault goes to the
  // error handler, and the tree it was sorted in is gone from the store.
  JournalBooks b;
  const std::string month13{static_cast<char>(26 + 27), static_cast<char>(13 + 27),
                            static_cast<char>(1 + 27)};
  b.add(b.t.customer, 2, month13, "R999", -1.00, settlement());
  b.t.ctx.actionCode = kReceiptsJournal;
  ReportCapture out;
  b.lib.report.capture = &out;
  EXPECT_THROW(printJournal(b.t.ctx, b.lib, {DateCode(1, 1, 1), DateCode(99, 12, 31)}),
               EncodingError);
  b.lib.report.capture = nullptr;
  EXPECT_EQ(b.sortRows(), 0);
}

TEST(Journals, AnUnreadableMapEndsTheJournalAtItsHeading) {
  JournalBooks b;
  b.lib.store->injectFault({"TMAP", 'R', 1, 0});
  b.print(kCashbook);
  EXPECT_EQ(trimRight(b.sys.h.row(1)), "Error in Loading Database");
  EXPECT_EQ(b.lines.size(), 7u) << test::goldenText(b.lines);  // heading and form feed
}

TEST(Journals, AMapCharacterOfANumberNeverWrittenIsPassedOverAndLeftInTheMap) {
  JournalBooks b;
  const std::string expected = b.print(kReceiptsJournal);
  // The first free number of the map said to hold a receipt.
  std::string map = readRecord(b.lib, "TMAP", 1).record();
  const size_t p = map.find(tmap::kFree);
  ASSERT_NE(p, std::string::npos);
  map[p] = trans::typeCode(trans::kSettlement);
  ASSERT_EQ(writeRecord(b.lib, "TMAP", 1, 1, map), StoreStatus::Okay);
  EXPECT_EQ(b.print(kReceiptsJournal), expected);
  EXPECT_EQ(readRecord(b.lib, "TMAP", 1).record(), map);
}

// ---- Pages ------------------------------------------------------------------------

TEST(Journals, ANewPageHeadsItselfWhenMoreThan56LinesStandOnThePage) {
  JournalBooks b;
  for (int i = 0; i < 120; ++i)
    b.add(b.t.carriageCharged, 1, day(1 + i % 28), "N" + std::to_string(1000 + i), -1.0 - i,
          described("NIGHT SAFE"));
  b.print(kReceiptsJournal);
  EXPECT_EQ(b.headingMarks, 3);
  int page = 0;
  size_t onPage = 0;
  for (const std::string& l : b.lines) {
    if (l == "\f") {
      EXPECT_LE(onPage, 57u) << "page " << page;
      onPage = 0;
      continue;
    }
    if (l.find("PAGE ") != std::string::npos) {
      ++page;
      EXPECT_NE(l.find("PAGE " + std::to_string(page)), std::string::npos) << l;
    }
    ++onPage;
  }
  EXPECT_EQ(page, 3);
  // The last page ends with the totals of all of them: 1.00 to 120.00 and
  // the month's four receipts.
  ASSERT_GE(b.lines.size(), 3u);
  EXPECT_NE(b.lines[b.lines.size() - 3].find("7376.25"), std::string::npos)
      << b.lines[b.lines.size() - 3];
}

}  // namespace
}  // namespace keda::translog

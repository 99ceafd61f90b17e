// KEDAHEAD's two printing utilities on the trading company's Books: the
// system status report against golden files (the plain Books, and Books with
// job cards, a Book not in use, an unreadable posting account and fuller
// stores), and the spooled reports - printed, repeated, cut short by Esc or
// by the printer, and what happens to SPOOL.TXT after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/library/files.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "tests/heading/kedahead_fixture.h"
#include "tests/support/golden.h"

namespace keda {
namespace {

using test::HeadRun;
using test::TradingBooks;

std::filesystem::path spoolPath(TradingBooks& t) { return t.sys.dir.path() / "SPOOL.TXT"; }

void writeSpool(TradingBooks& t, const std::vector<std::string>& lines) {
  std::ofstream out(spoolPath(t), std::ios::binary);
  for (const std::string& l : lines) out << l << '\n';
}

TEST(StatusReport, TheTradingCompany) {
  TradingBooks t;
  HeadRun r;
  test::runKedahead(t, r, test::kStatus, "");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  test::expectGolden("heading", "status_trading", test::goldenText(r.report.lines));
  // The status report leaves the user in the Book it was started from.
  EXPECT_EQ(r.menuContext().currentBook, kSales);
}

// A display that keeps every picture it is shown.
struct Pictures : Display {
  std::vector<Screen> shown;
  void show(const Screen& screen) override { shown.push_back(screen); }
  void beep() override {}
};

// Printed from the Sales Book's reports page, the box that says the report is
// printing stands over the page: inside its frame (rows 15-17, columns 28-51)
// nothing of the page shows, not even the line between its two columns.
TEST(StatusReport, ItsBoxHidesTheDeviceBoxBehindIt) {
  TradingBooks t;
  Pictures pictures;
  ReportCapture report;
  t.lib.display = &pictures;
  t.lib.report.capture = &report;
  // The Sales Book, its reports page, the status report, the device changed
  // to the printer, Proceed; the keys end back on the reports page.
  t.sys.run("KEDAMAIN", "F4 End Down Down Down Down Down F8 F5 F8");
  t.lib.display = nullptr;
  t.lib.report.capture = nullptr;
  ASSERT_FALSE(report.lines.empty());
  const Screen* printing = nullptr;
  for (const Screen& s : pictures.shown)
    if (s.textAt(16, 29, 22) == "Printing Status Report") printing = &s;
  ASSERT_NE(printing, nullptr);
  for (int row = 15; row <= 17; ++row) {
    SCOPED_TRACE(row);
    const std::string inside = printing->textAt(row, 28, 24);
    EXPECT_EQ(row == 16 ? inside.substr(1, 22) : inside,
              row == 16 ? "Printing Status Report" : std::string(24, ' '))
        << printing->picture();
  }
  EXPECT_EQ(printing->textAt(14, 27, 1), "\xda");
  EXPECT_EQ(printing->textAt(18, 52, 1), "\xd9");
}

// Job cards kept, the Inventory not in use, a posting account beyond the end
// of the store left out, and the stores 12.5 % and 0.4 % full.
TEST(StatusReport, JobCardsABookNotUsedAndAnUnreadableAccount) {
  TradingBooks t;
  t.ctx.jobCardsEnabled = kTrue;
  t.changeBook(kInventory, [](std::string& b) { setText(b, book::notUsed, "NOT USED"); });
  t.changeBook(kPurchases, [](std::string& b) { setUInt2(b, book::postingAccount2, 30000); });
  t.changeBook(kSales, [](std::string& b) {
    setText(b, book::monthUpToDate, DateCode(26, 4, 1));
    setText(b, book::alphanumericNumbers, "N");
    setText(b, book::sortedByNumber, "S");
  });
  t.changeSystem([](std::string& s) {
    setUInt2(s, sys::accountCapacity, 400);
    setUInt2(s, sys::accountsInUse, 50);
    setUInt2(s, sys::transactionCapacity, 2500);
    setUInt2(s, sys::transactionsInUse, 10);
  });
  HeadRun r;
  test::runKedahead(t, r, test::kStatus, "");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  test::expectGolden("heading", "status_job_cards", test::goldenText(r.report.lines));
}

// A posting account whose record has been freed (the account was closed) is
// left out like one that cannot be read: no line of the report shows it.
TEST(StatusReport, APostingAccountWhoseRecordIsFreeIsLeftOut) {
  TradingBooks t;
  const double freed = 200;
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(freed), 3, acct::freeRecord()),
            StoreStatus::Okay);
  t.changeBook(kPurchases, [&](std::string& b) {
    setUInt2(b, book::postingAccount1, freed);
    setUInt2(b, book::postingAccount2, 0);
    setUInt2(b, book::postingAccount3, 0);
    setUInt2(b, book::postingAccount4, 0);
  });
  HeadRun r;
  test::runKedahead(t, r, test::kStatus, "");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  const std::vector<std::string>& lines = r.report.lines;
  const auto book = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("PURCHASES BOOK", 0) == 0;
  });
  ASSERT_NE(book, lines.end());
  // The Book's own line alone, followed by the empty line, then the next Book.
  EXPECT_EQ(book->size(), 74u) << *book;
  ASSERT_LT(book + 2, lines.end());
  EXPECT_EQ(book[1], "");
  EXPECT_EQ(book[2].rfind("SALES BOOK", 0), 0u);
}

// The status report spooled to the disk and then printed from there: the
// printer gets what the capture got, and the file is gone after the copy.
TEST(SpooledReports, ASpooledReportIsPrintedAndThenDeleted) {
  TradingBooks t;
  HeadRun direct;
  test::runKedahead(t, direct, test::kStatus, "");
  HeadRun spooled;
  test::runKedahead(t, spooled, test::kStatus, "", {.device = "Disk", .capture = false});
  ASSERT_TRUE(std::filesystem::exists(spoolPath(t)));

  HeadRun printed;
  test::runKedahead(t, printed, test::kSpooled, "snap F10", {.device = "Display"});
  ASSERT_EQ(printed.next.names(), "KEDAMENU");
  EXPECT_EQ(printed.report.lines, direct.report.lines);
  EXPECT_FALSE(std::filesystem::exists(spoolPath(t)));
  // The device chosen before is back; the Book is left.
  EXPECT_EQ(printed.menuContext().outputDevice, "Display");
  EXPECT_EQ(printed.menuContext().currentBook, 0);
  test::expectConsistent(t);
}

TEST(SpooledReports, AnotherCopyPrintsTheFileAgain) {
  TradingBooks t;
  writeSpool(t, {"FIRST LINE", "\f", "SECOND PAGE"});
  HeadRun r;
  test::runKedahead(t, r, test::kSpooled, "snap F8 snap F10");
  const std::vector<std::string> copy = {"FIRST LINE", "\f", "SECOND PAGE"};
  std::vector<std::string> twice = copy;
  twice.insert(twice.end(), copy.begin(), copy.end());
  EXPECT_EQ(r.report.lines, twice);
  EXPECT_FALSE(std::filesystem::exists(spoolPath(t)));
}

// A copy cut short keeps the file for another try, whatever is answered.
TEST(SpooledReports, ACopyCutShortKeepsTheFile) {
  {
    SCOPED_TRACE("Esc");
    TradingBooks t;
    writeSpool(t, {"LINE 1", "LINE 2", "LINE 3"});
    HeadRun r;
    test::runKedahead(t, r, test::kSpooled, "Esc F10");
    ASSERT_EQ(r.next.names(), "KEDAMENU");
    EXPECT_EQ(r.report.lines, std::vector<std::string>{"LINE 1"});
    EXPECT_TRUE(std::filesystem::exists(spoolPath(t)));
  }
  {
    SCOPED_TRACE("the printer command fails");
    TradingBooks t;
    writeSpool(t, {"LINE 1", "LINE 2"});
    t.ctx.printerCommand = "false";
    HeadRun r;
    test::runKedahead(t, r, test::kSpooled, "snap F10", {.capture = false});
    ASSERT_EQ(r.next.names(), "KEDAMENU");
    EXPECT_TRUE(std::filesystem::exists(spoolPath(t)));
    // The refused job waits in PRINTS/ as well.
    EXPECT_TRUE(std::filesystem::exists(t.sys.dir.path() / "PRINTS" / "JOB0001.PRN"));
  }
}

TEST(SpooledReports, NothingWaitingPrintsNothing) {
  TradingBooks t;
  HeadRun r;
  test::runKedahead(t, r, test::kSpooled, "");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(r.display.showed("There is nothing waiting to be printed"));
  EXPECT_TRUE(r.report.lines.empty());
}

}  // namespace
}  // namespace keda

// The report frame: the progress box, the period prompts with their Restart
// rules, the walk over a portion of a Book, the page heading, stopping on Esc
// or a failed output, the last form feed, and the way back to the menu.
#include "frame/reports/report_frame.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "frame/base/text.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "tests/support/books.h"

namespace keda {
namespace {

using test::Headless;

// Keys waiting in the keyboard: a look without waiting takes the next one, or
// finds none.
class WaitingKeys : public KeySource {
 public:
  explicit WaitingKeys(std::deque<int> keys) : keys_(std::move(keys)) {}
  int next(bool wait) override {
    if (keys_.empty()) {
      if (wait) throw KeysExhausted{};
      return 0;
    }
    const int k = keys_.front();
    keys_.pop_front();
    return k;
  }

 private:
  std::deque<int> keys_;
};

TEST(ReportFrame, ProgressBox) {
  const std::vector<std::pair<reports::EscLine, std::string>> cases = {
      {reports::EscLine::None, ""},
      {reports::EscLine::Capitals, "PRESS ESC IF YOU WISH TO TERMINATE THE REPORT"},
      {reports::EscLine::Ordinary, "Press ESC if you wish to Terminate the Report"},
  };
  for (const auto& [esc, line] : cases) {
    SCOPED_TRACE(line);
    Headless h;
    showKeyBar(h.lib, "Help|*|*|*|*|*|*|*|*|Finish|");
    showMessage(h.lib, "AN OLD MESSAGE");
    reports::showProgressBox(h.lib, "Receipts Journal", esc);
    EXPECT_EQ(trimRight(h.row(1)), "");
    EXPECT_EQ(trimRight(h.row(2)), line.empty() ? "" : std::string(16, ' ') + line);
    EXPECT_EQ(trimRight(h.row(25)), "");
    // A single frame over rows 18-22, columns 24-55, its inside in colour 10.
    EXPECT_EQ(h.at(18, 24, 1), "\xda");
    EXPECT_EQ(h.at(22, 55, 1), "\xd9");
    EXPECT_EQ(h.lib.screen.cell(19, 25).colour, 10);
    EXPECT_EQ(h.lib.screen.cell(21, 54).colour, 10);
    // "Printing " + the name from column 35 - 16 / 2.
    EXPECT_EQ(h.at(20, 27, 25), "Printing Receipts Journal");
    EXPECT_EQ(h.at(20, 26, 1), " ");
  }
}

struct PeriodCase {
  const char* name;
  const char* keys;
  std::optional<reports::Period> period;
};

TEST(ReportFrame, PeriodPrompts) {
  const std::string today = DateCode(26, 6, 15);  // the working date
  const std::vector<PeriodCase> cases = {
      {"the proposals", "Enter Enter", reports::Period{DateCode(1, 1, 1), today}},
      {"typed dates", "\"010526\" Enter \"310526\" Enter",
       reports::Period{DateCode(26, 5, 1), DateCode(26, 5, 31)}},
      {"Restart at the start gives up", "Esc", std::nullopt},
      {"F9 is Restart too", "F9", std::nullopt},
      {"Restart at the end asks the start again", "\"010526\" Enter Esc \"020226\" Enter Enter",
       reports::Period{DateCode(26, 2, 2), today}},
      {"then Restart there gives up", "Enter Esc Esc", std::nullopt},
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(c.name);
    Headless h;
    h.ctx.systemRecord = std::string(512, ' ');
    setText(h.ctx.systemRecord, sys::workingDate, today);
    h.setKeys(c.keys);
    const std::optional<reports::Period> period = reports::askPeriod(h.lib);
    ASSERT_EQ(period.has_value(), c.period.has_value());
    if (!period) continue;
    EXPECT_EQ(period->start, c.period->start);
    EXPECT_EQ(period->end, c.period->end);
  }
}

TEST(ReportFrame, APeriodHoldsBothOfItsEnds) {
  const reports::Period may{DateCode(26, 5, 1), DateCode(26, 5, 31)};
  EXPECT_TRUE(may.holds(DateCode(26, 5, 1)));
  EXPECT_TRUE(may.holds(DateCode(26, 5, 31)));
  EXPECT_FALSE(may.holds(DateCode(26, 4, 30)));
  EXPECT_FALSE(may.holds(DateCode(26, 6, 1)));
  EXPECT_FALSE(may.holds(DateCode(25, 5, 15)));
}

// Page lines, in page order: Purchases P1; Sales C1, C2 (page 0), C3 (page
// 1), an empty line; Ledger L1.
struct PortionBooks {
  PortionBooks() {
    test::addAccount(sys, {kPurchases, 1, 0, 0, "P1", "SUPPLIER", {}});
    test::addAccount(sys, {kSales, 1, 0, 0, "C1", "FIRST", {}});
    test::addAccount(sys, {kSales, 1, 0, 1, "C2", "SECOND", {}});
    test::addAccount(sys, {kSales, 1, 1, 0, "C3", "THIRD", {}});
    test::addAccount(sys, {kLedger, 1, 0, 0, "L1", "BANK", {}});
  }
  // The account numbers the walk is given, "-" for an empty line.
  std::vector<std::string> walk(int book, int first, int last, size_t stopAfter = 99) {
    ChainContext& ctx = sys.h.ctx;
    ctx.currentBook = book;
    ctx.rangeFirst = first;
    ctx.rangeLast = last;
    std::vector<std::string> seen;
    reports::scanPortion(sys.h.lib, [&](long, const std::string& line) {
      seen.push_back(pageline::isEmptyLine(line) ? "-" : trimRight(textAt(line, pageline::number)));
      return seen.size() < stopAfter;
    });
    return seen;
  }
  test::System sys;
};

TEST(ReportFrame, PortionOfABook) {
  PortionBooks b;
  using V = std::vector<std::string>;
  EXPECT_EQ(b.walk(kSales, 1, 32767), (V{"C1", "C2", "C3"}));
  EXPECT_EQ(b.walk(kPurchases, 1, 32767), (V{"P1"}));
  EXPECT_EQ(b.walk(kLedger, 1, 32767), (V{"L1"}));
  EXPECT_EQ(b.walk(kInventory, 1, 32767), V{});
  // A portion chosen on the pages: from C2 to C3.
  EXPECT_EQ(b.walk(kSales, 3, 4), (V{"C2", "C3"}));
  EXPECT_EQ(b.walk(kSales, 3, 3), (V{"C2"}));
  // The visitor stops the walk.
  EXPECT_EQ(b.walk(kSales, 1, 32767, 1), (V{"C1"}));
  // An empty line of the Book is passed on; one that cannot be read is not.
  std::string c2;
  ASSERT_EQ(readPageLine(b.sys.h.lib, 3, c2), StoreStatus::Okay);
  pageline::clear(c2);
  ASSERT_EQ(writePageLine(b.sys.h.lib, 3, c2), StoreStatus::Okay);
  EXPECT_EQ(b.walk(kSales, 1, 32767), (V{"C1", "-", "C3"}));
  b.sys.h.lib.store->injectFault({std::string(kPageSection), 'R', 4});
  EXPECT_EQ(b.walk(kSales, 1, 32767), (V{"C1", "-"}));
}

TEST(ReportFrame, PageHeading) {
  Headless h;
  ReportCapture capture;
  h.lib.report.capture = &capture;
  h.ctx.systemRecord = "        THE BUSINESS          ";
  int page = 7;
  auto heading = [&] {
    reports::PageHeading p;
    p.width = 40;
    p.lines = {{reports::businessName(h.ctx), 40},
               {"REPORT " + reports::pageText(page), 40},
               {"", -1},
               {"COLUMNS", -2}};
    return p;
  };
  reports::printPageHeading(h.lib, heading(), page);
  EXPECT_EQ(page, 8);
  EXPECT_EQ(h.ctx.reportWidth, 40);
  EXPECT_EQ(h.ctx.printedLines, 5);
  reportOutput(h.lib, "A LINE", -1);
  EXPECT_FALSE(reports::pageFull(h.ctx, 6));
  reportOutput(h.lib, "A LINE", -1);
  EXPECT_TRUE(reports::pageFull(h.ctx, 6));
  // The next page starts with a form feed, as lines stand on this one.
  reports::printPageHeading(h.lib, heading(), page);
  EXPECT_EQ(h.ctx.printedLines, 5);
  const std::vector<std::string> expected = {std::string(14, ' ') + "THE BUSINESS",
                                             std::string(13, ' ') + "REPORT PAGE 7",
                                             "",
                                             "COLUMNS",
                                             "",
                                             "A LINE",
                                             "A LINE",
                                             "\f",
                                             std::string(14, ' ') + "THE BUSINESS",
                                             std::string(13, ' ') + "REPORT PAGE 8",
                                             "",
                                             "COLUMNS",
                                             ""};
  EXPECT_EQ(capture.lines, expected);
  EXPECT_EQ(capture.headingMarks, 2);
  EXPECT_EQ(reports::businessName(h.ctx, false), "        THE BUSINESS          ");
}

// The first heading starts no page when nothing stands on it; a program that
// counts lines below 0 (a form moved up) gets one under the "not 0" rule.
TEST(ReportFrame, WhenAHeadingStartsWithAFormFeed) {
  struct Case {
    reports::FormFeedRule rule;
    int printedLines;
    bool formFeed;
  };
  const Case cases[] = {{reports::FormFeedRule::WhenLinesPrinted, 0, false},
                        {reports::FormFeedRule::WhenLinesPrinted, 3, true},
                        {reports::FormFeedRule::WhenLinesPrinted, -2, false},
                        {reports::FormFeedRule::WhenNotZero, 0, false},
                        {reports::FormFeedRule::WhenNotZero, -2, true}};
  for (const Case& c : cases) {
    Headless h;
    ReportCapture capture;
    h.lib.report.capture = &capture;
    h.ctx.printedLines = c.printedLines;
    reports::PageHeading p;
    p.formFeed = c.rule;
    p.lines = {{"TITLE", -1}};
    int page = 1;
    reports::printPageHeading(h.lib, p, page);
    EXPECT_EQ(!capture.lines.empty() && capture.lines[0] == "\f", c.formFeed) << c.printedLines;
  }
}

TEST(ReportFrame, StoppingOnEscOrAFailedOutput) {
  struct Case {
    const char* name;
    std::deque<int> keys;
    bool failedBefore;
    reports::EscRule rule;
    bool stops;
    bool failedAfter;
    int left;  // the key that follows the look: typed-ahead keys stay for what follows
  };
  const std::vector<Case> cases = {
      {"no key", {}, false, reports::EscRule::Ends, false, false, 0},
      {"another key", {'x'}, false, reports::EscRule::EndsAndFails, false, false, 'x'},
      {"a function key, then Esc",
       {key::F(10), key::Esc},
       false,
       reports::EscRule::Ends,
       false,
       false,
       key::F(10)},
      {"Esc", {key::Esc}, false, reports::EscRule::Ends, true, false, 0},
      {"Esc, then Enter",
       {key::Esc, key::Enter},
       false,
       reports::EscRule::Ends,
       true,
       false,
       key::Enter},
      {"Esc in the log's journals",
       {key::Esc},
       false,
       reports::EscRule::EndsAndFails,
       true,
       true,
       0},
      {"the output failed", {}, true, reports::EscRule::Ends, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headless h;
    WaitingKeys keys(c.keys);
    h.lib.keys = &keys;
    h.ctx.printFailed = c.failedBefore ? kTrue : kFalse;
    EXPECT_EQ(reports::stopRequested(h.lib, c.rule), c.stops);
    EXPECT_EQ(reports::outputFailed(h.ctx), c.failedAfter);
    EXPECT_EQ(readKey(h.lib, 0), c.left);
  }
}

TEST(ReportFrame, TheLastFormFeed) {
  struct Case {
    const char* device;
    bool failed;
    reports::FinalFormFeed rule;
    bool formFeed;
  };
  const Case cases[] = {
      {"Printer", false, reports::FinalFormFeed::UnlessAbandonedOnDisplay, true},
      {"Printer", true, reports::FinalFormFeed::UnlessAbandonedOnDisplay, true},
      {"Display", false, reports::FinalFormFeed::UnlessAbandonedOnDisplay, true},
      {"Display", true, reports::FinalFormFeed::UnlessAbandonedOnDisplay, false},
      {"Display", true, reports::FinalFormFeed::Always, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.device) + (c.failed ? " failed" : ""));
    Headless h;
    ReportCapture capture;
    h.lib.report.capture = &capture;
    h.ctx.outputDevice = c.device;
    h.ctx.printFailed = c.failed ? kTrue : kFalse;
    reports::endReport(h.lib, c.rule);
    EXPECT_EQ(capture.lines,
              c.formFeed ? std::vector<std::string>{"\f"} : std::vector<std::string>{});
  }
}

// The next program's disk is asked for until it is there; the printer job
// goes at the close of the channel; " Wait Please " is left on the screen.
TEST(ReportFrame, BackToTheMenu) {
  test::System sys;
  Library& lib = sys.h.lib;
  lib.programs.remove("KEDAJOBS");
  // The user swaps the disks: the program is there after the first key.
  struct SwapKeys : KeySource {
    explicit SwapKeys(Library& l) : lib(l) {}
    int next(bool wait) override {
      if (!wait) return 0;
      seen.push_back(lib.screen.rowText(1));
      lib.programs.add("KEDAJOBS", [](ChainContext&, Library&) { return std::string(); });
      return key::Enter;
    }
    Library& lib;
    std::vector<std::string> seen;
  } keys(lib);
  lib.keys = &keys;
  sys.h.ctx.outputDevice = "Printer";
  reportOutput(lib, "THE REPORT", -1);
  ASSERT_EQ(sys.h.ctx.outputChannelOpen, kTrue);

  reports::MenuReturn how;
  how.next = "KEDAJOBS";
  how.swapMessage = reports::kReplaceOperatingDisk;
  EXPECT_EQ(reports::returnToMenu(lib, how), "KEDAJOBS");
  ASSERT_EQ(keys.seen.size(), 1u);
  EXPECT_EQ(trimRight(keys.seen[0]), "Replace the Operating Disk & Press any Key");
  EXPECT_EQ(sys.h.ctx.outputChannelOpen, kFalse);
  EXPECT_TRUE(std::filesystem::exists(sys.dir.path() / "PRINTS" / "JOB0001.PRN"));
  EXPECT_EQ(trimRight(sys.h.row(1)), "");
  EXPECT_EQ(sys.h.at(2, 33, 13), " Wait Please ");
  // Found at once: no key is asked for.
  EXPECT_EQ(reports::returnToMenu(lib), "KEDAMENU");
  EXPECT_EQ(keys.seen.size(), 1u);
}

}  // namespace
}  // namespace keda

// Printed output: the control table against a capture, then each device - the
// spool file, printer jobs (numbered files and a printer command) and the
// full-screen viewer driven by recorded keys.
#include "frame/library/report.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "frame/base/text.h"
#include "frame/library/files.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

using test::Headless;
using test::TempDir;

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Call {
  std::string text;
  int control;
};

struct ControlCase {
  const char* name;
  std::vector<Call> calls;
  std::vector<std::string> lines;
  int printedLines;
  int headingMarks;
};

TEST(ReportOutput, ControlTable) {
  const std::vector<ControlCase> cases = {
      {"one line", {{"ABC", -1}}, {"ABC"}, 1, 0},
      {"line and an empty line", {{"ABC", -2}}, {"ABC", ""}, 2, 0},
      {"empty text advances", {{"", -5}}, {"", "", "", "", ""}, 5, 0},
      {"open line continued",
       {{"OPENING BALANCE", 0}, {"....", 0}, {"  12.00", -1}},
       {"OPENING BALANCE....  12.00"},
       1,
       0},
      {"end of heading prints nothing",
       {{"TITLE", -2}, {"END HEADING", 0}, {"BODY", -1}},
       {"TITLE", "", "BODY"},
       3,
       1},
      {"centred, odd room", {{"ABC", 10}}, {"   ABC"}, 1, 0},
      {"centred after an open line", {{">", 0}, {"ABCD", 10}}, {">   ABCD"}, 1, 0},
      {"too wide to centre", {{"ABCDEFGHIJKL", 10}}, {"ABCDEFGHIJKL"}, 1, 0},
      {"form feed", {{"A", -1}, {"\f", -1}, {"B", -1}}, {"A", "\f", "B"}, 3, 0},
      {"form feed ends an open line", {{"A", 0}, {"\f", -1}}, {"A", "\f"}, 1, 0},
      {"open line flushed at close", {{"X", -1}, {"TAIL", 0}}, {"X", "TAIL"}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The device stays "Display" with no keys at all: a capture must never wait.
    Headless h;
    ReportCapture capture;
    h.lib.report.capture = &capture;
    for (const auto& call : c.calls) reportOutput(h.lib, call.text, call.control);
    EXPECT_EQ(h.ctx.outputChannelOpen, kTrue);
    closeOutputChannel(h.lib);
    EXPECT_EQ(capture.lines, c.lines);
    EXPECT_EQ(h.ctx.printedLines, c.printedLines);
    EXPECT_EQ(capture.headingMarks, c.headingMarks);
    EXPECT_EQ(h.ctx.outputChannelOpen, kFalse);
    EXPECT_EQ(h.ctx.printFailed, kFalse);
    EXPECT_EQ(h.lib.report.capture, &capture);
  }
}

TEST(ReportOutput, DiskAppendsBothReportsToTheSpoolFile) {
  TempDir dir;
  Headless h(dir.str());
  h.ctx.outputDevice = "Disk";
  reportOutput(h.lib, "FIRST", 40);
  reportOutput(h.lib, "LINE", -2);
  reportOutput(h.lib, "\f", -1);
  closeOutputChannel(h.lib);
  reportOutput(h.lib, "SECOND", -1);
  closeOutputChannel(h.lib);

  EXPECT_EQ(slurp(dir.path() / "SPOOL.TXT"), std::string(17, ' ') + "FIRST\nLINE\n\n\f\nSECOND\n");
  auto lines = readTextFile(h.lib, kSpoolFileName);
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->size(), 5u);
  EXPECT_EQ(h.ctx.printFailed, kFalse);
}

TEST(ReportOutput, DiskFailureSetsPrintFailed) {
  TempDir dir;
  Headless h(dir.str() + "MISSING/");
  h.ctx.outputDevice = "Disk";
  reportOutput(h.lib, "LOST", -1);
  EXPECT_EQ(h.ctx.printFailed, kTrue);
  closeOutputChannel(h.lib);
}

TEST(ReportOutput, PrinterWithoutCommandWritesNumberedJobs) {
  TempDir dir;
  Headless h(dir.str());
  h.ctx.outputDevice = "Printer";
  h.ctx.printerSetupText = "\x1b@";
  reportOutput(h.lib, "PAGE ONE", -2);
  reportOutput(h.lib, "\f", -1);
  reportOutput(h.lib, "PAGE TWO", -1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "PRINTS"));  // nothing before the close
  closeOutputChannel(h.lib);
  reportOutput(h.lib, "NEXT JOB", -1);
  closeOutputChannel(h.lib);

  EXPECT_EQ(slurp(dir.path() / "PRINTS" / "JOB0001.PRN"), "\x1b@PAGE ONE\r\n\r\n\fPAGE TWO\r\n");
  EXPECT_EQ(slurp(dir.path() / "PRINTS" / "JOB0002.PRN"), "\x1b@NEXT JOB\r\n");
  EXPECT_EQ(h.ctx.printFailed, kFalse);
  EXPECT_EQ(h.ctx.outputChannelOpen, kFalse);
}

TEST(ReportOutput, PrinterCommandReceivesTheJob) {
  TempDir dir;
  Headless h(dir.str());
  h.ctx.outputDevice = "Printer";
  h.ctx.printerSetupText = "\x1b@";
  h.ctx.printerCommand = "cat > '" + (dir.path() / "delivered").string() + "'";
  reportOutput(h.lib, "TOTAL", 0);
  reportOutput(h.lib, "  9.99", -1);
  reportOutput(h.lib, "\f", -1);
  closeOutputChannel(h.lib);

  EXPECT_EQ(slurp(dir.path() / "delivered"), "\x1b@TOTAL  9.99\r\n\f");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "PRINTS"));
  EXPECT_EQ(h.ctx.printFailed, kFalse);
}

// The job the printer refused waits in PRINTS/, whole, to be printed again.
TEST(ReportOutput, FailingPrinterCommandSetsPrintFailedAndKeepsTheJob) {
  TempDir dir;
  Headless h(dir.str());
  h.ctx.outputDevice = "Printer";
  h.ctx.printerCommand = "false";
  // Larger than a pipe's buffer, so the write itself meets a closed pipe too.
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    const std::string line = std::to_string(i) + std::string(100, 'X');
    reportOutput(h.lib, line, -1);
    expected += line + "\r\n";
  }
  closeOutputChannel(h.lib);

  EXPECT_EQ(h.ctx.printFailed, kTrue);
  EXPECT_EQ(h.row(1), fitText("The printer command failed: the job is kept as PRINTS/JOB0001.PRN",
                              Screen::kCols));
  EXPECT_EQ(slurp(dir.path() / "PRINTS" / "JOB0001.PRN"), expected);
}

TEST(ReportOutput, FailingPrinterCommandSaysWhenTheJobCannotBeKept) {
  TempDir dir;
  Headless h(dir.str() + "MISSING/");
  h.ctx.outputDevice = "Printer";
  h.ctx.printerCommand = "false";
  reportOutput(h.lib, "LOST", -1);
  // PRINTS/ cannot be made where a file stands in its way.
  std::ofstream(dir.path() / "MISSING") << "not a folder";
  closeOutputChannel(h.lib);

  EXPECT_EQ(h.ctx.printFailed, kTrue);
  EXPECT_EQ(trimRight(h.row(1)), "The printer command failed and the job could not be kept");
}

// The process a printer command tells of by writing its number to a file; 0
// until it has.
pid_t toldPid(const std::filesystem::path& file) {
  pid_t pid = 0;
  std::ifstream(file) >> pid;
  return pid;
}

// The process is no more: gone, or a zombie that is not ours to reap (a
// command's own child, left to init once the command was killed).
bool processEnded(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string number, name, state;
  return !(stat >> number >> name >> state) || state == "Z";
}

bool endsSoon(pid_t pid) {
  for (int i = 0; i < 200 && !processEnded(pid); ++i) ::usleep(10000);
  return processEnded(pid);
}

// A typist who presses Esc once the printer command has begun (it has
// written its file).
class EscOnceStarted : public KeySource {
 public:
  explicit EscOnceStarted(std::filesystem::path file) : file_(std::move(file)) {}
  int next(bool) override {
    if (pressed_ || !std::filesystem::exists(file_)) return 0;
    pressed_ = true;
    return key::Esc;
  }

 private:
  std::filesystem::path file_;
  bool pressed_ = false;
};

// A printer command that does not take the job - it never ends, or Esc gives
// up waiting for it - does not hold keda: it is ended with what it started,
// the job (larger than a pipe takes, so the command's refusal to read is met
// too) is kept in PRINTS/ whole, and the message says so.
TEST(ReportOutput, APrinterCommandThatDoesNotTakeTheJobIsEndedAndTheJobKept) {
  struct Case {
    const char* name;
    const char* command;  // $PID: where it writes the number of the process to watch
    int timeLimit;
    bool esc;
    const char* message;
  } const cases[] = {
      {"it never ends", "echo $$ > \"$PID\"; exec sleep 100", 1, false,
       "The printer timed out after 1 second: the job is kept as PRINTS/JOB0001.PRN"},
      {"Esc while waiting", "sleep 100 & echo $! > \"$PID\"; wait", 60, true,
       "Printing was given up: the job is kept as PRINTS/JOB0001.PRN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Headless h(dir.str());
    const std::filesystem::path pidFile = dir.path() / "pid";
    EscOnceStarted typist(pidFile);
    if (c.esc) h.lib.keys = &typist;
    setenv("PID", pidFile.c_str(), 1);
    h.ctx.outputDevice = "Printer";
    h.ctx.printerCommand = c.command;
    h.ctx.printerTimeLimit = c.timeLimit;
    std::string expected = h.ctx.printerSetupText;
    for (int i = 0; i < 2000; ++i) {
      const std::string line = std::to_string(i) + std::string(100, 'X');
      reportOutput(h.lib, line, -1);
      expected += line + "\r\n";
    }
    const auto start = std::chrono::steady_clock::now();
    closeOutputChannel(h.lib);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    unsetenv("PID");

    EXPECT_EQ(h.ctx.printFailed, kTrue);
    EXPECT_EQ(trimRight(h.row(1)), c.message);
    EXPECT_EQ(slurp(dir.path() / "PRINTS" / "JOB0001.PRN"), expected);
    const pid_t pid = toldPid(pidFile);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(endsSoon(pid)) << pid;
    // Reaped: no child of ours is left over.
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1);
  }
}

// A command that takes its time but takes the job: the waiting line stands
// while it works, then the screen is back as it was and nothing is kept.
TEST(ReportOutput, ASlowPrinterCommandIsWaitedForAndTheScreenPutBack) {
  TempDir dir;
  Headless h(dir.str());
  h.ctx.outputDevice = "Printer";
  h.ctx.printerCommand = "sleep 1; cat > '" + (dir.path() / "delivered").string() + "'";
  std::vector<std::string> whileWaiting;
  h.lib.onPause = [&] { whileWaiting.push_back(trimRight(h.row(1))); };
  showMessage(h.lib, "THE REPORT'S OWN LINE");
  reportOutput(h.lib, "ONE LINE", -1);
  closeOutputChannel(h.lib);

  EXPECT_EQ(whileWaiting, std::vector<std::string>{"Waiting for the printer ... Esc to give up"});
  EXPECT_EQ(trimRight(h.row(1)), "THE REPORT'S OWN LINE");
  EXPECT_EQ(slurp(dir.path() / "delivered"), h.ctx.printerSetupText + "ONE LINE\r\n");
  EXPECT_EQ(h.ctx.printFailed, kFalse);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "PRINTS"));
}

// Keys for the viewer; each wait records the screen as the user saw it.
class RecordingKeys : public KeySource {
 public:
  RecordingKeys(Library& lib, std::vector<int> keys) : lib_(lib), keys_(std::move(keys)) {}
  int next(bool wait) override {
    if (!wait) return 0;
    if (seen.size() >= keys_.size()) throw KeysExhausted{};
    seen.push_back(lib_.screen);
    return keys_[seen.size() - 1];
  }
  std::vector<Screen> seen;

 private:
  Library& lib_;
  std::vector<int> keys_;
};

std::string lineName(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "LINE %02d", n);
  return text;
}

struct DisplayFixture : ::testing::Test {
  void useKeys(std::vector<int> codes) {
    keys = std::make_unique<RecordingKeys>(h.lib, std::move(codes));
    h.lib.keys = keys.get();
  }
  Headless h;
  std::unique_ptr<RecordingKeys> keys;
};

TEST_F(DisplayFixture, WaitsAtEachFullScreenAndAtTheEnd) {
  useKeys({key::Enter, key::PgDn});
  printAt(h.lib, "PROGRESS BOX", 12, 30);
  for (int n = 1; n <= 24; ++n) reportOutput(h.lib, lineName(n), -1);
  EXPECT_TRUE(keys->seen.empty());  // a full screen waits only when more is to come
  for (int n = 25; n <= 30; ++n) reportOutput(h.lib, lineName(n), -1);
  ASSERT_EQ(keys->seen.size(), 1u);
  closeOutputChannel(h.lib);
  ASSERT_EQ(keys->seen.size(), 2u);

  const Screen& first = keys->seen[0];
  EXPECT_EQ(first.textAt(1, 1, 8), "LINE 01 ");
  EXPECT_EQ(first.textAt(24, 1, 8), "LINE 24 ");
  EXPECT_EQ(first.textAt(25, 1, 22), "PgDn/Enter next screen");
  const Screen& last = keys->seen[1];
  EXPECT_EQ(last.textAt(1, 1, 8), "LINE 25 ");
  EXPECT_EQ(last.textAt(6, 1, 8), "LINE 30 ");
  EXPECT_EQ(last.textAt(7, 1, 8), std::string(8, ' '));
  EXPECT_EQ(last.textAt(25, 1, 29), "End of report - press any key");

  EXPECT_EQ(h.at(12, 30, 12), "PROGRESS BOX");  // the program's screen is back
  EXPECT_EQ(h.ctx.printFailed, kFalse);
  EXPECT_EQ(h.ctx.printedLines, 30);
}

TEST_F(DisplayFixture, EscStopsTheReport) {
  useKeys({key::Esc});
  for (int n = 1; n <= 60; ++n) reportOutput(h.lib, lineName(n), -1);
  EXPECT_EQ(keys->seen.size(), 1u);
  EXPECT_EQ(h.ctx.printFailed, kTrue);
  EXPECT_EQ(h.at(1, 1, 7), "LINE 01");  // nothing after the Esc reached the screen
  closeOutputChannel(h.lib);            // no last key: the user has already left
  EXPECT_EQ(keys->seen.size(), 1u);
  EXPECT_EQ(h.ctx.outputChannelOpen, kFalse);
}

TEST_F(DisplayFixture, ScrollsAcrossTheReportWidthAndRepeatsTheHeading) {
  useKeys({key::Right, key::Right, key::Left, key::Left, key::Enter, key::Enter});
  h.ctx.reportWidth = 132;
  std::string wide;  // each column shows its tens digit: 0000000001111111111222...
  for (int column = 1; column <= 132; ++column) wide += static_cast<char>('0' + column / 10 % 10);
  auto from = [&](size_t left) { return wide.substr(left, 80); };
  reportOutput(h.lib, "TITLE", -1);
  reportOutput(h.lib, "COLUMNS", -1);
  reportOutput(h.lib, "END HEADING", 0);
  for (int n = 1; n <= 30; ++n) reportOutput(h.lib, wide, -1);
  closeOutputChannel(h.lib);
  ASSERT_EQ(keys->seen.size(), 6u);

  EXPECT_EQ(keys->seen[0].rowText(3), from(0));
  EXPECT_EQ(keys->seen[1].rowText(3), from(40));  // Right: 40 columns on
  EXPECT_EQ(keys->seen[2].rowText(3), from(52));  // Right: no further than 132 - 80
  EXPECT_EQ(keys->seen[3].rowText(3), from(12));  // Left: 40 back
  EXPECT_EQ(keys->seen[4].rowText(3), from(0));
  const Screen& second = keys->seen[5];
  EXPECT_EQ(second.textAt(1, 1, 6), "TITLE ");
  EXPECT_EQ(second.textAt(2, 1, 8), "COLUMNS ");
  EXPECT_EQ(second.rowText(3), from(0));
  EXPECT_EQ(second.rowText(10), from(0));  // 22 + 8 body lines
  EXPECT_EQ(second.rowText(11), std::string(80, ' '));
}

TEST_F(DisplayFixture, FormFeedStartsAFreshScreen) {
  useKeys({key::Enter, key::Enter});
  reportOutput(h.lib, "PAGE 1", -1);
  reportOutput(h.lib, "\f", -1);
  EXPECT_TRUE(keys->seen.empty());  // the break waits for the next page's first line
  reportOutput(h.lib, "PAGE 2", -1);
  ASSERT_EQ(keys->seen.size(), 1u);
  EXPECT_EQ(keys->seen[0].textAt(1, 1, 6), "PAGE 1");
  reportOutput(h.lib, "\f", -1);
  closeOutputChannel(h.lib);  // a last form feed does not cost another key
  ASSERT_EQ(keys->seen.size(), 2u);
  EXPECT_EQ(keys->seen[1].textAt(1, 1, 6), "PAGE 2");
  EXPECT_EQ(keys->seen[1].textAt(2, 1, 6), std::string(6, ' '));
}

// Back over what has been produced while the report is still being made, and
// over all of it at the end: the report goes on only when the user moves on
// to its newest line.
TEST_F(DisplayFixture, MovesBackOverTheReportAndOnAgain) {
  useKeys({key::Down, key::PgUp, key::Home, key::PgDn, key::Up, key::End,  // while produced
           key::PgUp, key::Home, key::End, key::Enter});                   // at the end
  auto line = [](int page, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "P%d L%02d", page, n);
    return std::string(text);
  };
  for (int n = 1; n <= 40; ++n) reportOutput(h.lib, line(1, n), -1);
  reportOutput(h.lib, "\f", -1);
  for (int n = 1; n <= 10; ++n) reportOutput(h.lib, line(2, n), -1);
  closeOutputChannel(h.lib);
  ASSERT_EQ(keys->seen.size(), 10u);

  auto row = [&](size_t wait, int r) { return keys->seen[wait].textAt(r, 1, 6); };
  auto bottom = [&](size_t wait) { return keys->seen[wait].textAt(25, 1, 13); };
  // The first screen is full as P1 L25 comes.
  EXPECT_EQ(row(0, 1), "P1 L01");
  EXPECT_EQ(row(0, 24), "P1 L24");
  // Down: one line on, which brings P1 L25 into view; P1 L26 waits.
  EXPECT_EQ(row(1, 1), "P1 L02");
  EXPECT_EQ(row(1, 24), "P1 L25");
  // PgUp, then Home: back to the top.
  EXPECT_EQ(row(2, 1), "P1 L01");
  EXPECT_EQ(row(3, 1), "P1 L01");
  // PgDn: the second screen, filled to the end of the page; page 2 waits.
  EXPECT_EQ(row(4, 1), "P1 L25");
  EXPECT_EQ(row(4, 16), "P1 L40");
  EXPECT_EQ(row(4, 17), std::string(6, ' '));
  EXPECT_EQ(bottom(4), "PgDn/Enter ne");
  // Up: a line back; End: on to the newest line, on page 2.
  EXPECT_EQ(row(5, 1), "P1 L24");
  // The end: page 2 in view.
  EXPECT_EQ(row(6, 1), "P2 L01");
  EXPECT_EQ(row(6, 10), "P2 L10");
  EXPECT_EQ(bottom(6), "End of report");
  // PgUp: the last screen of page 1; Home: the first; End: the last again,
  // where Enter leaves.
  EXPECT_EQ(row(7, 1), "P1 L25");
  EXPECT_EQ(bottom(7), "PgDn/Enter ne");
  EXPECT_EQ(row(8, 1), "P1 L01");
  EXPECT_EQ(row(9, 1), "P2 L01");
  EXPECT_EQ(bottom(9), "End of report");
  EXPECT_EQ(h.ctx.printFailed, kFalse);
}

// A page's heading stays at the top while its lines move under it, a line
// or a screen at a time, and back.
TEST_F(DisplayFixture, TheHeadingStaysWhileThePageMoves) {
  useKeys({key::Down, key::Down, key::PgDn, key::Up, key::Up, key::Esc});
  reportOutput(h.lib, "TITLE", -1);
  reportOutput(h.lib, "COLUMNS", -1);
  reportOutput(h.lib, "END HEADING", 0);
  for (int n = 1; n <= 60; ++n) reportOutput(h.lib, lineName(n), -1);
  closeOutputChannel(h.lib);
  ASSERT_EQ(keys->seen.size(), 6u);
  for (const Screen& s : keys->seen) {
    EXPECT_EQ(s.textAt(1, 1, 5), "TITLE");
    EXPECT_EQ(s.textAt(2, 1, 7), "COLUMNS");
  }
  auto top = [&](size_t wait) { return keys->seen[wait].textAt(3, 1, 7); };
  EXPECT_EQ(top(0), "LINE 01");
  EXPECT_EQ(top(1), "LINE 02");
  EXPECT_EQ(top(2), "LINE 03");
  EXPECT_EQ(top(3), "LINE 25");  // PgDn: 22 lines on
  EXPECT_EQ(top(4), "LINE 24");
  EXPECT_EQ(top(5), "LINE 23");
  // Esc while the report is made stops it.
  EXPECT_EQ(h.ctx.printFailed, kTrue);
}

// A report of three pages of a three-line heading and 30 lines each, the
// pages begun with a form feed or, as a report on the Display may, only by
// counting the page's lines afresh: every screen shows one page's lines under
// that page's own heading, however the user moves - on and back, to the
// first screen and the last - while the report is made and after.
TEST_F(DisplayFixture, EachPageKeepsItsOwnHeading) {
  for (const bool formFeeds : {true, false}) {
    SCOPED_TRACE(formFeeds ? "pages begun by form feeds" : "pages begun by the line count");
    useKeys({key::PgDn, key::PgDn, key::PgUp, key::End, key::Home, key::End, key::PgDn,  // made
             key::Up, key::PgUp, key::PgUp, key::Home, key::End, key::Enter});           // ended
    h.ctx.printedLines = 0;
    for (int page = 1; page <= 3; ++page) {
      if (page > 1 && formFeeds) reportOutput(h.lib, "\f", -1);
      h.ctx.printedLines = 0;
      reportOutput(h.lib, "REPORT PAGE " + std::to_string(page), -1);
      reportOutput(h.lib, "COLUMNS", -2);
      reportOutput(h.lib, "END HEADING", 0);
      for (int n = 1; n <= 30; ++n) {
        char text[16];
        std::snprintf(text, sizeof text, "P%d L%02d", page, n);
        reportOutput(h.lib, text, -1);
      }
    }
    reportOutput(h.lib, "\f", -1);
    closeOutputChannel(h.lib);
    EXPECT_EQ(keys->seen.size(), 13u);

    // Which screen showed what: the page of the heading, the first body line.
    std::vector<std::string> shown;
    for (const Screen& s : keys->seen) {
      const std::string heading = trimRight(s.rowText(1));
      for (int row = 4; row <= 24; ++row) {
        const std::string line = trimRight(s.rowText(row));
        if (line.empty()) continue;
        EXPECT_EQ("P" + heading.substr(heading.size() - 1), line.substr(0, 2))
            << heading << " above " << line;
      }
      EXPECT_EQ(trimRight(s.rowText(2)), "COLUMNS");
      shown.push_back(heading.substr(heading.size() - 1) + ": " + trimRight(s.rowText(4)));
    }
    const std::vector<std::string> expected = {
        "1: P1 L01",  // the first screen is full
        "1: P1 L22",  // PgDn: the rest of page 1; page 2 waits
        "2: P2 L01",  // PgDn: page 2 on a screen of its own
        "1: P1 L22",  // PgUp: back to the last screen of page 1
        "2: P2 L22",  // End: the last screen made so far
        "1: P1 L01",  // Home
        "3: P3 L01",  // End: page 3, made as far as its first screen
        "3: P3 L22",  // PgDn: the last screen; the report has ended
        "3: P3 L21",  // Up: a line back
        "3: P3 L01",  // PgUp: back to the page's first line
        "2: P2 L22",  // PgUp: the last screen of page 2
        "1: P1 L01",  // Home
        "3: P3 L22",  // End, where Enter leaves
    };
    EXPECT_EQ(shown, expected);
  }
}

// Esc after the report has ended only leaves the viewer.
TEST_F(DisplayFixture, EscAtTheEndLeaves) {
  useKeys({key::Esc});
  reportOutput(h.lib, "ONLY LINE", -1);
  closeOutputChannel(h.lib);
  ASSERT_EQ(keys->seen.size(), 1u);
  EXPECT_EQ(keys->seen[0].textAt(25, 1, 13), "End of report");
  EXPECT_EQ(h.ctx.printFailed, kFalse);
}

// The spool file stays open while the report is written, and is complete on
// the disk once the channel has closed.
TEST(ReportOutput, TheSpoolFileIsWholeOnceTheChannelCloses) {
  TempDir dir;
  Headless h(dir.str());
  h.ctx.outputDevice = "Disk";
  reportOutput(h.lib, "FIRST", -1);
  ASSERT_NE(h.lib.report.spool.file, nullptr);
  std::filesystem::rename(dir.path() / "SPOOL.TXT", dir.path() / "MOVED.TXT");
  reportOutput(h.lib, "SECOND", -1);  // still the open file, not a new one
  closeOutputChannel(h.lib);
  EXPECT_EQ(h.lib.report.spool.file, nullptr);
  EXPECT_EQ(slurp(dir.path() / "MOVED.TXT"), "FIRST\nSECOND\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "SPOOL.TXT"));
  EXPECT_EQ(h.ctx.printFailed, kFalse);
}

// A disk that fills up during the report: the failure is noticed on the way
// or, at the latest, when the channel closes.
TEST(ReportOutput, ADiskThatIsFullSetsPrintFailed) {
  TempDir dir;
  Headless h(dir.str());
  h.ctx.outputDevice = "Disk";
  std::filesystem::create_symlink("/dev/full", dir.path() / "SPOOL.TXT");
  reportOutput(h.lib, "LOST", -1);
  closeOutputChannel(h.lib);
  EXPECT_EQ(h.ctx.printFailed, kTrue);
}

}  // namespace
}  // namespace keda

// Starting another program from the main program: which program and action,
// the checks before it goes (is the program on the disk, is the journal in
// balance, where does a report go and over which part of the Book, is there an
// account on the cursor line), writing what account upkeep left pending,
// running the automatic postings first when they are due, and the chain itself.
//
// A "Portion" of the Book is chosen on the pages: the user points at the start
// item and then at the end item, and the program starts when both are known.
#include <string_view>

#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/records/journal.h"
#include "frame/records/pageline.h"
#include "frame/records/postings.h"
#include "frame/records/sections.h"
#include "programs/main/main.h"

namespace keda::mainprog {

bool journalOutOfBalance(const ChainContext& ctx) {
  return keda::journalOutOfBalance(ctx.journalImbalance);
}

bool journalMayGoOn(Main& m, const std::string& question) {
  if (!journalOutOfBalance(m.ctx)) return true;
  showMessage(m.lib, "The Journal is " + trimBoth(formatNumber(m.ctx.journalImbalance, 11, 2)) +
                         " Out of Balance");
  if (m.ctx.strictBalance != kFalse) return false;
  return askYesRestartNo(m.lib, question) == 1;
}

namespace {

// The last four letters of a program's name are its code.
constexpr std::string_view kReportCodes = "HEADETAXPLBSTLOGLISTREPTSTMTHISTSTKEDUMP";
constexpr std::string_view kTransactionCodes = "INV1CSHJTRNF";
constexpr std::string_view kProceedOnly = "TLOGETAXPLBSHEAD";  // no Portion offered

bool hasCode(std::string_view table, const std::string& program) {
  if (program.size() != 8) return false;
  const std::string_view code = std::string_view(program).substr(4);
  for (size_t i = 0; i + 4 <= table.size(); i += 4)
    if (table.substr(i, 4) == code) return true;
  return false;
}

bool holdsAccount(const std::string& line) {
  return line.size() >= pageline::kMinLength && !pageline::isEmptyLine(line);
}

// Back where the user was, with the label bar of that place shown again.
void backToPage(Main& m) {
  m.postingsFirst = false;
  if (m.ctx.currentBook == 0)
    drawTitleScreen(m);
  else if (m.rangeState != 0)
    showRangeBar(m);
  else if (m.ctx.currentSection == kReportsSection)
    showReportsBar(m);
  else
    showPageBar(m);
}

// The same after a box was drawn over the screen.
void redrawPlace(Main& m) {
  m.postingsFirst = false;
  redrawScreen(m);
}

// The program must be on the disk; with postings pending the posting program
// runs first and looks for the log or the loader itself. Esc at the prompt
// gives up, whatever disk is in the drive by then.
bool programOnDisk(Main& m, const std::string& target) {
  Library& lib = m.lib;
  if (postingsPending(m.ctx) && (target == "KEDATLOG" || target == "KEDALOAD")) return true;
  if (fileExists(lib, target + ".EXE") > 0) return true;
  if (!waitForProgramDisk(lib, target, true)) return false;
  clearMessages(lib);  // the disk is in: the prompt has been answered
  return true;
}

bool journalAccepted(Main& m, const std::string& target) {
  if (target == "KEDATLOG" && m.ctx.actionCode == 4) return true;  // the general journal itself
  return journalMayGoOn(m, "Are you sure you wish to Proceed ?");
}

// Printer, Display, Disk and round again; the display is passed over for
// output that may not go there.
std::string nextDevice(const std::string& current, bool noDisplay) {
  static const std::string kDevices[] = {"Printer", "Display", "Disk"};
  int next = 0;
  for (int i = 0; i < 3; ++i)
    if (current == kDevices[i]) next = (i + 1) % 3;
  if (noDisplay && next == 1) next = 2;
  return kDevices[next];
}

void drawDeviceBox(Main& m, const std::string& entry) {
  Library& lib = m.lib;
  fillBox(lib, 18, 21, 25, 54);
  drawFrame(lib, 18, 21, 25, 54, 0);
  printAt(lib, fitText(entry.size() > 12 ? entry.substr(12) : "", 28), 1019, 26);
  printAt(lib, fitText("Output is to " + m.ctx.outputDevice, 28), 1020, 26);
}

enum class OutputChoice { Whole, Portion, Restart };

// Where a report goes and over which part of the Book. The entry is the
// reports-page entry the program was chosen by (0 = none).
OutputChoice chooseOutput(Main& m, const std::string& target, int entry) {
  ChainContext& ctx = m.ctx;
  const bool onPage = entry > 0 && entry < static_cast<int>(m.reportEntries.size());
  const std::string text = onPage ? m.reportEntries[static_cast<size_t>(entry)] : "";
  const bool utility = entry > 16;
  const bool noDisplay = text.size() >= 12 && text[11] == '.';
  if (!utility && noDisplay && ctx.outputDevice == "Display") ctx.outputDevice = "Printer";
  for (;;) {
    int choice = 0;
    if (utility) {
      choice =
          menu(m.lib, "*|*|*|*|*|*|Portion|Whole|Restart|*|", "Select the Whole Book or a Portion");
    } else {
      drawDeviceBox(m, text);
      choice =
          hasCode(kProceedOnly, target)
              ? menu(m.lib, "*|*|*|*|Change|*|*|Proceed|Restart|*|",
                     "Change output Device if required and then Press Proceed")
              : menu(m.lib, "*|*|*|*|Change|*|Portion|Whole|Restart|*|",
                     "Change output Device if required and Select the Whole Book or a Portion");
    }
    switch (choice) {
      case 5: ctx.outputDevice = nextDevice(ctx.outputDevice, noDisplay); break;
      case 7: return OutputChoice::Portion;
      case 8: return OutputChoice::Whole;
      default: return OutputChoice::Restart;
    }
  }
}

void startRange(Main& m, const std::string& target) {
  ChainContext& ctx = m.ctx;
  m.rangeState = 1;
  m.rangeProgram = target;
  ctx.currentSection = 1;
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  drawBookFrame(m);
  drawPage(m);
  showRangeBar(m);
}

// The checks that are left once the program and its range are settled, and the
// chain.
void launch(Main& m, const std::string& target) {
  ChainContext& ctx = m.ctx;
  Library& lib = m.lib;
  if (hasCode(kTransactionCodes, target)) {
    const std::string line = currentLine(m);
    if (!holdsAccount(line)) {
      m.postingsFirst = false;
      return;
    }
    ctx.selectedAccount = uint2At(line, pageline::account);
  }
  printAt(lib, " Wait Please ", 902, 34);
  if (target == "KEDATLOG") m.postingsFirst = true;
  if (!writePending(m)) {
    if (m.done) return;  // the commit failed: the loader takes over
    redrawPlace(m);
    reportNotStored(m);
    return;
  }
  std::string program = target;
  if (postingsPending(ctx) && m.postingsFirst) {
    ctx.nextProgram = target;
    program = "KEDAPOST";
  }
  refreshScreen(lib);
  switch (prepareChain(lib, program, true)) {
    case ChainStart::GaveUp:
      redrawPlace(m);
      return;  // the device box may still stand over the page
    case ChainStart::Failed: m.next = storeFailure(lib); break;
    case ChainStart::Ready: m.next = program; break;
  }
  m.done = true;
}

// The start item's title stays marked while the end item is chosen.
void markStartItem(Main& m, const std::string& line) {
  const int i = m.ctx.currentLine;
  printAt(m.lib, textAt(line, pageline::title), 200 + browser::lineRow(i), browser::lineColumn(i));
}

void rangeProceed(Main& m) {
  ChainContext& ctx = m.ctx;
  const std::string line = currentLine(m);
  if (!holdsAccount(line)) {
    showMessage(m.lib, browser::kNothingOnLine);
    return;
  }
  const int recno = pageLinePosition(m.lib, line);
  if (m.rangeState == 1) {
    ctx.rangeFirst = recno;
    markStartItem(m, line);
    m.rangeState = 2;
    clearMessages(m.lib);
    showRangeBar(m);
    return;
  }
  if (recno < ctx.rangeFirst) {
    showMessage(m.lib, "The End item must be after the Start item");
    return;
  }
  ctx.rangeLast = recno;
  m.rangeState = 0;
  ctx.currentSection = 1;
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  clearMessages(m.lib);
  drawBookFrame(m);
  drawPage(m);
  launch(m, m.rangeProgram);
}

void rangeRestart(Main& m) {
  m.rangeState = 0;
  m.postingsFirst = false;
  clearMessages(m.lib);
  showPageBar(m);
}

}  // namespace

void startProgram(Main& m, const std::string& program, int actionCode, int entry) {
  ChainContext& ctx = m.ctx;
  ctx.actionCode = actionCode;
  std::string target = program;
  if (actionCode == 2 && target == "KEDAHIST") target = "KEDASTMT";  // the statements
  if (target == "KEDAJOBS") ctx.currentLine = 0;
  if (!programOnDisk(m, target)) {
    backToPage(m);
    return;
  }
  const bool quickReport = (target == "KEDAETAX" || target == "KEDAHEAD") && actionCode < 2;
  if (hasCode(kReportCodes, target) && !quickReport) {
    if (ctx.currentBook == kLedger) m.postingsFirst = true;
    if (!journalAccepted(m, target)) {
      backToPage(m);
      return;
    }
    switch (chooseOutput(m, target, entry)) {
      case OutputChoice::Restart: redrawPlace(m); return;
      case OutputChoice::Portion: startRange(m, target); return;
      case OutputChoice::Whole:
        ctx.rangeFirst = 1;
        ctx.rangeLast = 32767;
        break;
    }
  }
  launch(m, target);
}

bool writePending(Main& m) {
  if (!m.pending.changed) return true;
  const PendingCounts pending = m.pending;
  Operation op(m.lib);
  if (writePendingCounts(m.lib, m.pending) && commitAction(m, op)) return true;
  op.rollback();  // nothing of it is kept; the counts stay pending
  m.pending = pending;
  return false;
}

void showRangeBar(Main& m) {
  KeyBar bar;
  bar.keys[7] = {"Proceed", rangeProceed};
  bar.keys[8] = {"Restart", rangeRestart};
  showBar(m, std::move(bar),
          m.rangeState == 2
              ? "... and then Select the Finish Item and Press Proceed"
              : "Select the Item at which you Wish to Start Printing and Press Proceed");
}

}  // namespace keda::mainprog

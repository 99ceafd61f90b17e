// The report frame: the progress box, the period prompts, the walk over the
// portion of a Book, page headings and breaks, stopping on Esc or a failed
// output, and the way back to the menu.
#include "frame/reports/report_frame.h"

#include <cmath>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/clock.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"

namespace keda::reports {

namespace {

constexpr int kBoxColour = 10;
constexpr int kWaitColour = 9;
constexpr int kEscLineColumn = 17;

}  // namespace

// ---- The progress box --------------------------------------------------------

void showProgressBox(Library& lib, std::string_view reportName, EscLine esc) {
  showKeyBar(lib, "");
  clearMessages(lib);
  if (esc == EscLine::Capitals) printAt(lib, kEscCapitals, 2, kEscLineColumn);
  if (esc == EscLine::Ordinary) printAt(lib, kEscOrdinary, 2, kEscLineColumn);
  drawFrame(lib, 18, 22, 24, 55, 0);
  fillBox(lib, kBoxColour * 100 + 19, 21, 25, 54);
  const int column =
      35 - static_cast<int>(std::lround(static_cast<double>(reportName.size()) / 2.0));
  printAt(lib, "Printing " + std::string(reportName), kBoxColour * 100 + 20, column);
  refreshScreen(lib);
}

// ---- The period --------------------------------------------------------------

std::string todayDigits(const ChainContext& ctx) {
  return typedTextOfDate(textAt(ctx.systemRecord, sys::workingDate));
}

std::optional<Period> askPeriod(Library& lib) {
  for (;;) {
    const std::string start = inputField(lib, kStartPrompt, kEarliestDate);
    if (start == "RESTART") return std::nullopt;
    const std::string end = inputField(lib, kEndPrompt, todayDigits(lib.ctx));
    if (end == "RESTART") continue;
    return Period{dateCodeOfTyped(start), dateCodeOfTyped(end)};
  }
}

// ---- The portion of a Book -----------------------------------------------------

void scanPortion(Library& lib, const PortionVisitor& visit) {
  const ChainContext& ctx = lib.ctx;
  for (long n = ctx.rangeFirst; n <= ctx.rangeLast && n <= ctx.pageLineCount; ++n) {
    std::string line;
    if (readPageLine(lib, n, line) != StoreStatus::Okay) continue;
    if (pageline::endsScan(line)) return;
    // A line of blanks names no Book (its blank would read as Book 5): it is
    // passed over like any empty line, not taken for the end of the Book.
    if (trimBoth(line).empty()) continue;
    const int book = smallAt(line, pageline::book);
    if (book == -1 || book > ctx.currentBook) return;
    if (book < ctx.currentBook) continue;
    if (!visit(n, line)) return;
  }
}

// ---- Page headings and page breaks ---------------------------------------------

std::string businessName(const ChainContext& ctx, bool trimmed) {
  const std::string name = textAt(ctx.systemRecord, sys::title);
  return trimmed ? trimBoth(name) : name;
}

std::string pageText(int page) { return "PAGE" + numberText(page); }

void printPageHeading(Library& lib, const PageHeading& heading, int& page) {
  ChainContext& ctx = lib.ctx;
  const bool formFeed =
      heading.formFeed == FormFeedRule::WhenNotZero ? ctx.printedLines != 0 : ctx.printedLines > 0;
  if (formFeed) reportOutput(lib, "\f", -1);
  ctx.printedLines = 0;
  ctx.reportWidth = heading.width;
  for (const HeadingLine& line : heading.lines) reportOutput(lib, line.text, line.control);
  reportOutput(lib, "END HEADING", 0);
  ++page;
}

bool pageFull(const ChainContext& ctx, int limit) { return ctx.printedLines > limit; }

// ---- Stopping ----------------------------------------------------------------

bool outputFailed(const ChainContext& ctx) { return ctx.printFailed != kFalse; }

bool stopRequested(Library& lib, EscRule rule) {
  if (escPressed(lib)) {
    if (rule == EscRule::EndsAndFails) lib.ctx.printFailed = kTrue;
    return true;
  }
  return outputFailed(lib.ctx);
}

void endReport(Library& lib, FinalFormFeed rule) {
  const bool abandonedOnDisplay = outputFailed(lib.ctx) && lib.ctx.outputDevice == "Display";
  if (rule == FinalFormFeed::UnlessAbandonedOnDisplay && abandonedOnDisplay) return;
  reportOutput(lib, "\f", -1);
}

// ---- Back to the menu ----------------------------------------------------------

std::string returnToMenu(Library& lib, const MenuReturn& how) {
  if (closeAllSections(lib) != StoreStatus::Okay) {
    if (lib.ctx.outputChannelOpen) closeOutputChannel(lib);
    return storeFailure(lib);
  }
  while (fileExists(lib, how.next + ".EXE") <= 0) {
    showMessage(lib, how.swapMessage);
    readKey(lib, -1);
    lib.files.closeAll();  // the disk may have been changed
  }
  if (lib.ctx.outputChannelOpen) {
    const bool failedBefore = outputFailed(lib.ctx);
    closeOutputChannel(lib);
    // A printer job refused at the close says so on the message row: give the
    // user time to read it.
    if (!failedBefore && outputFailed(lib.ctx)) waitSeconds(lib, 2);
  }
  clearMessages(lib);
  printAt(lib, " Wait Please ", kWaitColour * 100 + 2, how.waitColumn);
  refreshScreen(lib);
  return how.next;
}

}  // namespace keda::reports

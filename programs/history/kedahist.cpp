// KEDAHIST's main line: the progress box, the first page heading, a history
// for every account of the portion of the Book - the Job Cards from the first
// job chosen downward, the other Books in page order with a rule where a new
// section begins - and the rule and form feed that end the report.
#include "programs/history/kedahist.h"

#include <algorithm>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "frame/reports/report_frame.h"
#include "programs/history/history.h"

namespace keda {

namespace {

using history::Run;

constexpr int kBoxColour = 10;

// The progress box of the histories, with the line that says how to end the
// report early.
void showProgressBox(Library& lib) {
  showKeyBar(lib, "");
  clearMessages(lib);
  printAt(lib, reports::kEscOrdinary, 2, 17);
  drawFrame(lib, 18, 22, 25, 58, 0);
  fillBox(lib, kBoxColour * 100 + 19, 21, 26, 57);
  printAt(lib, "Printing Transaction History", kBoxColour * 100 + 20, 28);
  refreshScreen(lib);
}

// The history of the account a page line names, when it names one that can
// be read. False when the run is to end.
bool historyOfLine(Run& run, const std::string& line) {
  const double recno = uint2At(line, pageline::account);
  if (recno < 1) return true;
  const RecordRead read = readRecord(run.lib, "ACCOUNT", static_cast<long>(recno));
  if (acct::isMissing(read)) return true;
  const std::string& account = read.record();
  if (run.book != kJobCards) {
    const int section = smallAt(line, pageline::section);
    if (section != run.previousSection)
      history::printLine(run, std::string(history::kRuleWidth, '-'));
    run.previousSection = section;
  }
  history::printHistory(run, recno, account);
  if (run.stopped) return false;
  if (reports::stopRequested(run.lib, reports::EscRule::Ends)) run.stopped = true;
  return !run.stopped;
}

// The Job Cards are listed from the later end of the portion downward (the
// newest job first), not below the first Job Cards line.
void scanJobCards(Run& run) {
  const ChainContext& ctx = run.ctx;
  const long top = std::min<long>(std::max(ctx.rangeFirst, ctx.rangeLast), ctx.pageLineCount);
  const long bottom = std::max<long>(
      {std::min(ctx.rangeFirst, ctx.rangeLast), 1, static_cast<long>(jobCardsStart(ctx))});
  for (long n = top; n >= bottom; --n) {
    std::string line;
    if (readPageLine(run.lib, n, line) != StoreStatus::Okay) continue;
    if (pageline::endsScan(line)) continue;
    const int book = smallAt(line, pageline::book);
    if (book > kJobCards) continue;
    if (book < kJobCards) return;
    if (!historyOfLine(run, line)) return;
  }
}

void scanAccounts(Run& run) {
  if (run.book == kJobCards) return scanJobCards(run);
  reports::scanPortion(run.lib,
                       [&run](long, const std::string& line) { return historyOfLine(run, line); });
}

}  // namespace

std::string KEDAHIST(ChainContext& ctx, Library& lib) {
  ctx.printedLines = 0;
  ctx.printFailed = kFalse;
  showProgressBox(lib);

  Run run(ctx, lib);
  run.book = ctx.currentBook;
  const std::string nextPeriod = textAt(ctx.systemRecord, sys::nextPeriodStart);
  if (nextPeriod != kNoDate) run.nextPeriod = nextPeriod;
  run.today = formatDate(ctx, textAt(ctx.systemRecord, sys::workingDate));
  history::printPageHeading(run);
  scanAccounts(run);

  if (!reports::outputFailed(ctx)) {
    reportOutput(lib, std::string(history::kRuleWidth, '='), -1);
    reports::endReport(lib, reports::FinalFormFeed::Always);
  }
  return reports::returnToMenu(lib, {"KEDAMENU", reports::kReplaceOperatingDisk});
}

}  // namespace keda

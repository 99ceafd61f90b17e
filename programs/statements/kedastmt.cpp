// KEDASTMT's main line: the choice of accounts and the message lines, then a
// statement for every chosen account of the portion of the Book - its chain
// read whole first, and rebuilt when it is broken - the run's totals, and the
// way back to the menu.
#include "programs/statements/kedastmt.h"

#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/ageing.h"
#include "frame/records/book.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "frame/reports/report_frame.h"
#include "programs/statements/statements.h"

namespace keda {

namespace {

using namespace statements;

void setUp(Run& run) {
  ChainContext& ctx = run.ctx;
  run.book = ctx.currentBook;
  run.sign = run.book == kPurchases ? -1 : 1;
  run.form = formOf(ctx);
  if (agesWeekly(ctx, run.book)) run.ageLabels = {" 7", "14", "21"};
  const std::string next = textAt(ctx.systemRecord, sys::nextPeriodStart);
  if (!trimBoth(next).empty()) run.nextPeriod = next;
  run.today = formatDate(ctx, textAt(ctx.systemRecord, sys::workingDate));
}

void add(RunTotals& totals, const Figures& f) {
  ++totals.statements;
  totals.sums.current += f.current;
  for (size_t b = 0; b < 3; ++b) totals.sums.aged[b] += f.aged[b];
  totals.sums.broughtForward += f.broughtForward;
}

// The statement of the account on one page line, when the choice gives it
// one. False when the run is to end.
bool statementFor(Run& run, double recno) {
  const RecordRead read = readRecord(run.lib, "ACCOUNT", static_cast<long>(recno));
  if (acct::isMissing(read)) return true;
  std::string account = read.record();
  const Figures figures = figuresOf(account, run.sign);
  if (!chosen(run.choice, figures)) return true;

  std::vector<Transaction> chain;
  if (readChain(run, account, recno, chain) == ChainRead::Broken) {
    // No report line marks the repair: on continuous forms it would put every
    // later form out of step.
    switch (repairChain(run, account, recno)) {
      case Repair::Done: break;
      case Repair::Stopped: run.stopped = true; return false;
      case Repair::Failed:
        showMessage(run.lib, "The Transaction Chain of " +
                                 trimRight(textAt(account, acct::number)) +
                                 " could not be Repaired");
        refreshScreen(run.lib);
        return true;
    }
    clearMessages(run.lib);
    printAt(run.lib, reports::kEscOrdinary, 2, 17);
    if (readChain(run, account, recno, chain) == ChainRead::Broken) return true;
  }
  printStatement(run, account, recno, figures, chain);
  if (run.stopped) return false;
  add(run.totals, figures);
  if (reports::stopRequested(run.lib, reports::EscRule::Ends)) run.stopped = true;
  return !run.stopped;
}

}  // namespace

std::string KEDASTMT(ChainContext& ctx, Library& lib) {
  Run run(ctx, lib);
  if (ctx.currentBook != kPurchases && ctx.currentBook != kSales) return reports::returnToMenu(lib);
  setUp(run);
  showStatementsBox(run);
  do {
    if (!askChoice(run)) return reports::returnToMenu(lib);
  } while (!askMessages(run));
  showKeyBar(lib, "");
  clearMessages(lib);
  printAt(lib, reports::kEscOrdinary, 2, 17);
  refreshScreen(lib);

  ctx.printedLines = 0;
  reports::scanPortion(lib, [&run](long, const std::string& line) {
    if (pageline::isEmptyLine(line)) return true;
    const double recno = uint2At(line, pageline::account);
    return recno < 1 || statementFor(run, recno);
  });
  if (!run.stopped) {
    printRunTotals(run);
    reports::endReport(lib, reports::FinalFormFeed::Always);
  }
  return reports::returnToMenu(lib);
}

}  // namespace keda

// KEDATLOG's main line: the start that all nine reports share (the held map
// record stored, the period of a journal asked, the progress box), then the
// transaction log or a journal, and the way back to the menu - or, for the
// job-card journals, to the job cards.
#include "programs/translog/kedatlog.h"

#include "frame/base/context.h"
#include "frame/library/clock.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"
#include "frame/records/transactions.h"
#include "frame/reports/report_frame.h"
#include "programs/translog/journals.h"
#include "programs/translog/log.h"
#include "programs/translog/tlog.h"

namespace keda {

namespace {

reports::MenuReturn wayBack(const ChainContext& ctx) {
  reports::MenuReturn how;
  if (ctx.actionCode == translog::kJobLabourJournal ||
      ctx.actionCode == translog::kJobPurchaseJournal)
    how.next = "KEDAJOBS";
  return how;
}

}  // namespace

std::string KEDATLOG(ChainContext& ctx, Library& lib) {
  // The map record the last program held goes back to the store first: the
  // reports read the map from there.
  if (!writeHeldTransactionMap(lib)) {
    showMessage(lib, "Error in Loading Database");
    beep(lib);
    refreshScreen(lib);
    waitSeconds(lib, 2);
    return reports::returnToMenu(lib, wayBack(ctx));
  }
  if (ctx.actionCode == translog::kTransactionLog) return translog::printTransactionLog(ctx, lib);

  const std::optional<reports::Period> period = reports::askPeriod(lib);
  if (!period) return reports::returnToMenu(lib, wayBack(ctx));
  reports::showProgressBox(lib, translog::reportTitle(ctx, ctx.actionCode),
                           reports::EscLine::Capitals);
  ctx.printedLines = 0;
  translog::printJournal(ctx, lib, {period->start, period->end});
  return reports::returnToMenu(lib, wayBack(ctx));
}

}  // namespace keda

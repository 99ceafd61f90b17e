// KEDAHEAD's main line: the action code chooses the utility; every one of them
// leaves the same way, back to the menu.
#include "programs/heading/kedahead.h"

#include "frame/base/context.h"
#include "frame/library/library.h"
#include "frame/reports/report_frame.h"
#include "programs/heading/heading.h"

namespace keda {

namespace heading {

std::string leave(ChainContext& ctx, Library& lib) {
  if (ctx.currentBook < kJobCards && ctx.actionCode != kStatusReport) ctx.currentBook = 0;
  reports::MenuReturn how;
  how.swapMessage = reports::kReplaceOperatingDisk;
  return reports::returnToMenu(lib, how);
}

}  // namespace heading

std::string KEDAHEAD(ChainContext& ctx, Library& lib) {
  switch (ctx.actionCode) {
    case heading::kStatusReport: return heading::printStatusReport(ctx, lib);
    case heading::kSpooledReports: return heading::printSpooledReports(ctx, lib);
    default: return heading::editSettings(ctx, lib);
  }
}

}  // namespace keda

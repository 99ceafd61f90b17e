// KEDAETAX's main line: the editor or the reports, and the way on to the next
// program.
#include "programs/salestax/kedaetax.h"

#include "frame/base/context.h"
#include "frame/library/library.h"
#include "frame/reports/report_frame.h"
#include "programs/salestax/salestax.h"

namespace keda {

namespace salestax {

std::string passOn(Library& lib, const std::string& next) {
  lib.ctx.nextProgram = next;
  reports::MenuReturn how;
  how.next = next;
  how.swapMessage = reports::kReplaceOperatingDisk;
  how.waitColumn = 35;
  return reports::returnToMenu(lib, how);
}

}  // namespace salestax

std::string KEDAETAX(ChainContext& ctx, Library& lib) {
  if (ctx.actionCode <= 1) return salestax::editTables(ctx, lib);
  return salestax::printAnalysis(ctx, lib);
}

}  // namespace keda

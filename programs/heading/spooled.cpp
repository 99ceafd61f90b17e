// The spooled reports: the reports written to the "Disk" device wait in
// SPOOL.TXT; this copies the file to the printer line by line, as many times
// as the user asks, and deletes it once a copy has gone to the printer whole.
// A copy that Esc or the printer cut short keeps the file, so that it can be
// printed again.
#include <string>

#include "frame/base/context.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/reports/report_frame.h"
#include "programs/heading/heading.h"

namespace keda::heading {

namespace {

constexpr int kSpoolChannel = 1;

void showPrintingBox(Library& lib) {
  clearMessages(lib);
  fillBox(lib, 200 + 9, 23, 1, 80);
  showKeyBar(lib, "");
  drawFrame(lib, 14, 18, 26, 53, 0);
  printAt(lib, "Printing Spooled Reports", 16, 28);
  printAt(lib, reports::kEscOrdinary, 2, 17);
  refreshScreen(lib);
}

// One copy of the spool file on the printer; true when it went out whole.
bool printOneCopy(ChainContext& ctx, Library& lib) {
  const std::string deviceBefore = ctx.outputDevice;
  ctx.outputDevice = "Printer";
  ctx.printFailed = kFalse;
  ctx.printedLines = 0;
  showPrintingBox(lib);

  bool whole = true;
  int status = 0;
  openFile(lib, kSpoolFileName, kSpoolChannel, 0, status);
  if (status != 0) {
    whole = false;
  } else {
    std::string line;
    while (readLine(lib, kSpoolChannel, line)) {
      reportOutput(lib, line, -1);
      if (reports::stopRequested(lib, reports::EscRule::Ends)) {
        whole = false;
        break;
      }
    }
    closeFile(lib, kSpoolChannel, status);
  }
  // The printer job is handed over here: a printer that refuses it cuts the
  // copy short as surely as a failure on the way.
  closeOutputChannel(lib);
  if (reports::outputFailed(ctx)) whole = false;
  ctx.outputDevice = deviceBefore;
  return whole;
}

}  // namespace

std::string printSpooledReports(ChainContext& ctx, Library& lib) {
  // A report still writing to the spool file finishes it first.
  if (ctx.outputChannelOpen) closeOutputChannel(lib);
  for (;;) {
    if (!fileFound(lib, kSpoolFileName)) {
      showMessageAWhile(lib, "There is nothing waiting to be printed");
      break;
    }
    const bool whole = printOneCopy(ctx, lib);
    if (askYesRestartNo(lib, "Do you want another copy ?") == 1) continue;
    if (whole) {
      int status = 0;
      deleteFile(lib, kSpoolFileName, status);
    }
    break;
  }
  return leave(ctx, lib);
}

}  // namespace keda::heading

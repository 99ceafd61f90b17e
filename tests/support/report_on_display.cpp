// A report program on the Display in a real terminal, for the terminal tests
// of the reports the reports pages offer only on the Printer and the Disk
// (the transaction log, the statements): it starts the program directly, as
// the main program would start it from the Book's reports page with the
// Display chosen and the whole Book as the portion. The Books are opened and
// loaded as keda opens them; where the report returns to the menu the run
// ends.
//
//   keda_report_on_display PROGRAM BOOK ACTION DIR
//
// BOOK is the Book's number (1 Purchases, 2 Sales, 3 Ledger, 4 Inventory,
// 5 Job Cards), ACTION the report's action code. The working date is that of
// KEDA_TODAY (DDMMYYYY), as for keda; without it the run is refused, so that
// no test depends on the machine's clock.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/programs.h"
#include "app/session.h"
#include "books/settings.h"
#include "frame/chain.h"
#include "frame/library/clock.h"
#include "frame/library/library.h"
#include "frame/library/terminal.h"
#include "programs/loader/loader.h"

int main(int argc, char** argv) {
  using namespace keda;
  if (argc != 5) {
    std::cerr << "usage: keda_report_on_display PROGRAM BOOK ACTION DIR\n";
    return 2;
  }
  const std::string program = argv[1];
  ChainContext ctx;
  Library lib(ctx);
  try {
    lib.dataDir = withSlash(argv[4]);
    ctx.dataPath = lib.dataDir;
    lib.store = Store::open(lib.dataDir, false);
    applySettings(readSettings(lib.dataDir), ctx);
    registerAllPrograms(lib.programs);
    startSystem(lib);
  } catch (const std::exception& e) {
    std::cerr << "keda_report_on_display: " << e.what() << "\n";
    return 2;
  }
  lib.programs.add("KEDAMENU", [](ChainContext&, Library&) { return std::string(); });
  ctx.currentBook = std::atoi(argv[2]);
  ctx.currentSection = 18;
  ctx.actionCode = std::atoi(argv[3]);
  ctx.outputDevice = "Display";
  const char* day = std::getenv("KEDA_TODAY");
  const std::optional<CalendarDate> today = parseDayMonthYear(day ? day : "");
  if (!today) {
    std::cerr << "keda_report_on_display: KEDA_TODAY must give the working date as DDMMYYYY\n";
    return 2;
  }
  DatedClock clock(today);
  lib.clock = &clock;
  int status = 0;
  {
    Terminal terminal(ctx.colourScreen != kFalse);
    lib.display = &terminal;
    lib.keys = &terminal;
    status = runPrograms(lib, program);
    lib.display = nullptr;
    lib.keys = nullptr;
  }
  return status;
}

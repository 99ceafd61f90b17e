// KEDATLOG's transaction log on the Display in a real terminal, for the
// terminal test: the reports page offers the log only on the Printer and the
// Disk, so this starts the program directly, as the main program would start
// it from the Ledger's reports page with the Display chosen. The Books are
// opened and loaded as keda opens them; where the log returns to the menu the
// run ends.
//
//   keda_log_viewer DIR
#include <iostream>

#include "app/programs.h"
#include "app/session.h"
#include "companions/loader.h"
#include "companions/settings.h"
#include "frame/chain.h"
#include "frame/library/clock.h"
#include "frame/library/library.h"
#include "frame/library/terminal.h"

int main(int argc, char** argv) {
  using namespace keda;
  if (argc != 2) {
    std::cerr << "usage: keda_log_viewer DIR\n";
    return 2;
  }
  ChainContext ctx;
  Library lib(ctx);
  try {
    lib.dataDir = withSlash(argv[1]);
    ctx.dataPath = lib.dataDir;
    lib.store = Store::open(lib.dataDir, false);
    applySettings(readSettings(lib.dataDir), ctx);
    registerAllPrograms(lib.programs);
    startSystem(lib);
  } catch (const std::exception& e) {
    std::cerr << "keda_log_viewer: " << e.what() << "\n";
    return 2;
  }
  lib.programs.add("KEDAMENU", [](ChainContext&, Library&) { return std::string(); });
  ctx.currentBook = kLedger;
  ctx.currentSection = 18;
  ctx.actionCode = 1;
  ctx.outputDevice = "Display";
  SystemClock clock;
  lib.clock = &clock;
  int status = 0;
  {
    Terminal terminal(ctx.colourScreen != kFalse);
    lib.display = &terminal;
    lib.keys = &terminal;
    status = runPrograms(lib, "KEDATLOG");
    lib.display = nullptr;
    lib.keys = nullptr;
  }
  return status;
}

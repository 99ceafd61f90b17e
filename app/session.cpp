// Running the system: settings, store and records first (so that a fault in any
// of them is one clear line and nothing starts), then the programs, chained.
#include "app/session.h"

#include <ctime>
#include <ostream>

#include "app/programs.h"
#include "books/settings.h"
#include "frame/chain.h"
#include "frame/library/clock.h"
#include "frame/library/library.h"
#include "frame/library/script.h"
#include "frame/library/terminal.h"
#include "programs/loader/loader.h"

namespace keda {

namespace {

bool realDate(int d, int m, int y) { return y >= 1900 && y <= 2099 && isCalendarDate(y, m, d); }

int runHeadless(Library& lib, const SessionOptions& o, ScriptKeys& keys) {
  VirtualClock clock(o.today ? *o.today : SystemClock().today(), {9, 0, 0, 0});
  lib.clock = &clock;
  lib.keys = &keys;
  auto snap = [&] {
    if (o.screenOut) *o.screenOut << lib.screen.picture() << "----\n";
  };
  keys.onSnap = snap;
  lib.onPause = snap;  // a message shown for a moment is in the log too
  int status = 0;
  try {
    status = runPrograms(lib, "KEDALOAD");
  } catch (const KeysExhausted&) {
    // As if the terminal had been closed: what was not committed is lost.
    if (lib.store) lib.store->rollback();
    status = 0;
  }
  snap();
  return status;
}

int runInTerminal(Library& lib, const SessionOptions& o) {
  DatedClock clock(o.today);
  lib.clock = &clock;
  Terminal terminal(lib.ctx.colourScreen != kFalse);
  lib.display = &terminal;
  lib.keys = &terminal;
  int status = 0;
  try {
    status = runPrograms(lib, "KEDALOAD");
  } catch (const KeysExhausted&) {
    if (lib.store) lib.store->rollback();
  }
  lib.display = nullptr;
  lib.keys = nullptr;
  return status;
}

}  // namespace

std::string withSlash(std::string dir) {
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::optional<CalendarDate> parseDayMonthYear(const std::string& t) {
  if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int d = std::stoi(t.substr(0, 2)), m = std::stoi(t.substr(2, 2)), y = std::stoi(t.substr(4));
  if (!realDate(d, m, y)) return std::nullopt;
  return CalendarDate{y, m, d};
}

int runSession(const SessionOptions& o, std::ostream& err) {
  std::unique_ptr<ScriptKeys> script;
  ChainContext ctx;
  Library lib(ctx);
  try {
    if (o.headless) script = std::make_unique<ScriptKeys>(o.keyScript);
    lib.dataDir = withSlash(o.dataDir);
    ctx.dataPath = lib.dataDir;
    lib.store = Store::open(lib.dataDir, false);
    applySettings(readSettings(lib.dataDir), ctx);
    registerAllPrograms(lib.programs);
    startSystem(lib);
  } catch (const std::exception& e) {
    err << "keda: " << e.what() << "\n";
    return 2;
  }
  int status = script ? runHeadless(lib, o, *script) : runInTerminal(lib, o);
  // The terminal is restored by now (and the last screen of a headless run
  // written out), so this line comes last, where the user sees it.
  if (status != 0 && !lib.exitReason.empty()) {
    if (o.screenOut) o.screenOut->flush();
    err << "keda: " << lib.exitReason << "\n";
  }
  return status;
}

}  // namespace keda

// Running the system: settings, store and records first (so that a fault in any
// of them is one clear line and nothing starts), then the programs, chained.
#include "app/session.h"

#include <ctime>
#include <ostream>

#include "app/programs.h"
#include "companions/loader.h"
#include "companions/settings.h"
#include "frame/chain.h"
#include "frame/library/library.h"
#include "frame/library/script.h"
#include "frame/library/terminal.h"

namespace keda {

namespace {

// The real clock, with the working date fixed when --today is given.
class DatedClock : public SystemClock {
 public:
  explicit DatedClock(std::optional<CalendarDate> d) : date_(d) {}
  CalendarDate today() override { return date_ ? *date_ : SystemClock::today(); }

 private:
  std::optional<CalendarDate> date_;
};

bool realDate(int d, int m, int y) {
  if (m < 1 || m > 12 || d < 1 || y < 1900 || y > 2099) return false;
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= days[m - 1] && !(m == 2 && d == 29 && !leap);
}

int runHeadless(Library& lib, const SessionOptions& o, ScriptKeys& keys) {
  VirtualClock clock(o.today ? *o.today : SystemClock().today(), {9, 0, 0, 0});
  lib.clock = &clock;
  lib.keys = &keys;
  auto snap = [&] {
    if (o.screenOut) *o.screenOut << lib.screen.picture() << "----\n";
  };
  keys.onSnap = snap;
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
  Terminal terminal;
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
  return script ? runHeadless(lib, o, *script) : runInTerminal(lib, o);
}

}  // namespace keda

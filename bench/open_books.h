// Large Books made for one benchmark in a scratch folder of their own, with a
// headless system open on them as the loader leaves it after the password: the
// store, the settings, every program of the build registered, the records
// loaded, the clock at the Books' working date. The folder goes at the end.
#pragma once

#include <string>

#include "app/programs.h"
#include "bench/large_books.h"
#include "bench/scratch.h"
#include "books/settings.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "programs/loader/loader.h"

namespace keda::bench {

struct OpenBooks {
  explicit OpenBooks(const LargeBooksOptions& o)
      : dir(scratch.path + "B/"), clock(o.today, {10, 0, 0, 0}) {
    makeLargeBooks(dir, o);
    lib.dataDir = dir;
    ctx.dataPath = dir;
    lib.clock = &clock;
    registerAllPrograms(lib.programs);
    open();
  }
  // Opens the store on the folder (again) and loads the Books from it.
  void open() {
    lib.store = Store::open(dir, false);
    applySettings(readSettings(dir), ctx);
    startSystem(lib);
    lib.loaderPhase = LoaderPhase::Running;
  }
  OpenBooks(const OpenBooks&) = delete;
  OpenBooks& operator=(const OpenBooks&) = delete;

  Scratch scratch;  // first made, last removed: after the store is closed
  std::string dir;  // the Books, ending in "/"
  ChainContext ctx;
  Library lib{ctx};
  VirtualClock clock;
};

// A keyboard on which nothing is ever pressed: a report that looks for Esc
// after its lines finds none.
struct Untouched : KeySource {
  int next(bool) override { return 0; }
};

// The large Books open for a report: nobody at the keyboard, the report
// spooled to the Disk.
struct ReportBooks : OpenBooks {
  explicit ReportBooks(const LargeBooksOptions& o = {}) : OpenBooks(o) {
    lib.keys = &keys;
    ctx.outputDevice = "Disk";
  }
  Untouched keys;
};

}  // namespace keda::bench

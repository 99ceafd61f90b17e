// Test support: new Books and a headless system on them.
#include "tests/support/system.h"

#include "app/programs.h"
#include "books/newbooks.h"
#include "books/settings.h"
#include "frame/chain.h"
#include "programs/loader/loader.h"

namespace keda::test {

// Creates Books on disk and drives programs on them without a terminal. System makes the Books
// before it starts the session, as the store is opened without creating it; each run then gets a
// fresh key script, while store and context carry on from the run before.
void makeBooks(const std::string& dir, const std::string& country) {
  NewBooksOptions o;
  o.country = country;
  o.title = "TEST BOOKS";
  o.operatorPassword = "OPR";
  o.supervisorPassword = "SUP";
  o.today = {2026, 6, 15};
  createBooks(dir, o);
}

void startSession(Headless& h) {
  h.openStore(false);
  applySettings(readSettings(h.lib.dataDir), h.ctx);
  registerAllPrograms(h.lib.programs);
  startSystem(h.lib);
}

int runKeys(Headless& h, const std::string& first, const std::string& keys) {
  h.setKeys(keys);
  try {
    return runPrograms(h.lib, first);
  } catch (const KeysExhausted&) {
    // Drops what the interrupted program had not committed, so that a later run on this store does
    // not find it.
    h.lib.store->rollback();
    return -1;
  }
}

System::System(const std::string& country) {
  makeBooks(dir.str(), country);
  startSession(h);
}

int System::run(const std::string& first, const std::string& keys) {
  return runKeys(h, first, keys);
}

}  // namespace keda::test

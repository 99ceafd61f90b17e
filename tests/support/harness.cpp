// Test support: temporary directories and the headless library.
#include "tests/support/harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace keda::test {

// Runs shell commands, keeps temporary directories and wires a library to a key script and a
// virtual clock. A Headless has no store until openStore is called, which uses the data directory
// given at construction.
CommandResult runCommand(const std::string& command) {
  CommandResult r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running at once, the counter the directories within
  // one.
  path_ = std::filesystem::temp_directory_path() /
          ("keda-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

Headless::Headless(const std::string& dataDir) {
  lib.dataDir = dataDir;
  ctx.dataPath = dataDir;
  lib.clock = &clock;
  setKeys("");
}

void Headless::setKeys(const std::string& script) {
  // This frees the previous script, so lib.keys must be pointed at the new one at once.
  keys = std::make_unique<ScriptKeys>(script);
  lib.keys = keys.get();
}

void Headless::openStore(bool create) { lib.store = Store::open(lib.dataDir, create); }

}  // namespace keda::test

// Test support: temporary directories and the headless library.
#include "tests/support/harness.h"

#include <unistd.h>
#include <atomic>

namespace keda::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("keda-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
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
  keys = std::make_unique<ScriptKeys>(script);
  lib.keys = keys.get();
}

void Headless::openStore(bool create) { lib.store = Store::open(lib.dataDir, create); }

}  // namespace keda::test

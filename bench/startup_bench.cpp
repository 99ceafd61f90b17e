// Time from starting keda to the password prompt: the whole program is run
// headless on new Books with an empty key script, so it stops at the first key
// wait, which is the password field (settings, store, records and the screen
// are all set up by then). The figure includes process start and exit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

struct Books {
  std::string dir;
  Books() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keda-start-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    dir = pattern;
    std::string init = "printf 'OPR\\nSUP\\n' | " KEDA_BINARY " init " + dir +
                       "/B --title BENCH --passwords-from-stdin --today 15062026 >/dev/null";
    if (std::system(init.c_str()) != 0) throw std::runtime_error("keda init failed");
    std::ofstream(dir + "/keys") << "# no keys: stop at the password prompt\n";
  }
  ~Books() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void StartToPasswordPrompt(benchmark::State& state) {
  Books books;
  std::string run = KEDA_BINARY " --data " + books.dir + "/B --today 15062026 --keys " + books.dir +
                    "/keys --screen /dev/null";
  for (auto _ : state) {
    if (std::system(run.c_str()) != 0) state.SkipWithError("keda failed");
  }
}
BENCHMARK(StartToPasswordPrompt)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

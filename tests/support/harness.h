// Test support: a temporary data directory, and a headless library over it (a
// key script for keys, a virtual clock, no display) so that tests go through the
// real store, screen and key routines.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/library/library.h"
#include "frame/library/script.h"

namespace keda::test {

// A shell command run to its end: its exit status (-1 when it did not exit)
// and what it wrote, standard output and standard error together.
struct CommandResult {
  int status = -1;
  std::string out;
};
CommandResult runCommand(const std::string& command);

// A fresh directory under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// A display that remembers row 1 of every picture it was shown (messages that
// a later screen replaces).
struct RecordingDisplay : Display {
  std::vector<std::string> messages;
  void show(const Screen& screen) override { messages.push_back(screen.rowText(1)); }
  void beep() override {}
  bool showed(const std::string& text) const {
    for (const std::string& m : messages)
      if (m.find(text) != std::string::npos) return true;
    return false;
  }
};

// A context and a headless library. Keys come from setKeys(); the clock starts at
// 10:00 on 15 June 2026 unless told otherwise.
struct Headless {
  explicit Headless(const std::string& dataDir = "");
  void setKeys(const std::string& script);
  // Opens (or creates) BOOKS.DB in dataDir.
  void openStore(bool create);
  // The screen text at row, col (1-based), len characters, code page 437 bytes.
  std::string at(int row, int col, int len) const { return lib.screen.textAt(row, col, len); }
  std::string row(int r) const { return lib.screen.rowText(r); }

  ChainContext ctx;
  Library lib{ctx};
  VirtualClock clock{{2026, 6, 15}, {10, 0, 0, 0}};
  std::unique_ptr<ScriptKeys> keys;
};

}  // namespace keda::test

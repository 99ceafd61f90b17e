// Test support: new Books in a temporary directory and a headless system
// started on them, with every program of the build registered.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/harness.h"

namespace keda::test {

// New Books (UK unless told) with the passwords OPR and SUP, dated 15 June 2026.
void makeBooks(const std::string& dir, const std::string& country = "UK");

// A new session on the Books in h's data directory: store open, settings
// applied, programs registered, records loaded (as the loader does before the
// password).
void startSession(Headless& h);
// Runs the programs from `first` with the key script; answers the exit status
// (-1 when the keys ran out, as a closed terminal).
int runKeys(Headless& h, const std::string& first, const std::string& keys);

// A headless system on new Books (UK unless told): store open, settings
// applied, programs registered, records loaded (as the loader does before the
// password).
struct System {
  explicit System(const std::string& country = "UK");
  TempDir dir;
  Headless h{dir.str()};
  // Runs the programs from `first` with the key script; answers the exit status
  // (-1 when the keys ran out, as a closed terminal).
  int run(const std::string& first, const std::string& keys);
};

// Programs that are not part of this build: each stand-in remembers the
// context it was started with and ends the run.
struct StandIns {
  std::vector<std::pair<std::string, ChainContext>> started;
  void add(System& sys, const std::string& name) {
    sys.h.lib.programs.add(name, [this, name](ChainContext& ctx, Library&) {
      started.emplace_back(name, ctx);
      return std::string();
    });
  }
  // The names of the programs started, in order, separated by blanks.
  std::string names() const {
    std::string out;
    for (const auto& s : started) out += (out.empty() ? "" : " ") + s.first;
    return out;
  }
};

}  // namespace keda::test

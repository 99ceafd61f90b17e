// The library: everything a program reaches besides the chain context - the
// record store, the screen, the keys, the clock, printed output and plain files -
// gathered in one object that every program receives with the context.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/library/clock.h"
#include "frame/library/files.h"
#include "frame/library/keyboard.h"
#include "frame/library/operation.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/library/store.h"

namespace keda {

class Library;

// A program of the system: does its job and answers the name of the next
// program ("" = leave the system).
using ProgramEntry = std::function<std::string(ChainContext&, Library&)>;

// The programs that exist. fileExists(name + ".EXE") is true exactly for these.
class ProgramRegistry {
 public:
  void add(const std::string& name, ProgramEntry entry) { entries_[name] = std::move(entry); }
  void remove(const std::string& name) { entries_.erase(name); }
  bool has(const std::string& name) const { return entries_.count(name) != 0; }
  const ProgramEntry* find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, ProgramEntry> entries_;
};

// Why the loader is being run.
enum class LoaderPhase { Start, AfterFault, Running };

class Library {
 public:
  explicit Library(ChainContext& c) : ctx(c) {}
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  ChainContext& ctx;
  std::string dataDir;  // the data directory, ending in '/'
  std::unique_ptr<Store> store;
  Screen screen;
  Display* display = nullptr;  // null in headless runs
  KeySource* keys = nullptr;
  Clock* clock = nullptr;
  KeyboardFlags keyboardFlags;
  ReportOutput report;
  FileChannels files;
  ProgramRegistry programs;
  LoaderPhase loaderPhase = LoaderPhase::Start;
  std::vector<int> pushedKeys;  // keys put back, taken last-in first-out
  int beeps = 0;
  int exitStatus = 0;          // the status keda ends with
  std::string exitReason;      // why, when not 0: said once the terminal is restored
  bool operationOpen = false;  // an Operation is under way (no key waits then)
  // The last record routine that answered "ERROR", since the operation began:
  // what the message of a failed operation gives as the reason.
  StoreAccess lastFailedAccess = StoreAccess::None;
  // Called when the program holds the screen for a second or more for the user
  // to read (a message shown for a moment); a headless run logs the screen.
  std::function<void()> onPause;

  // Called just before the program blocks waiting for the user: the screen is
  // shown and the store committed.
  void beforeWait();
};

}  // namespace keda

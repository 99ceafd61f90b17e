// The dispatcher, the chaining protocol, the error handler and the help screen.
#include "frame/chain.h"

#include <cstdlib>

#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/helpfile.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/field.h"
#include "frame/records/system.h"

namespace keda {

namespace {

// Error numbers of run-time faults that are not ProgramFaults.
constexpr int kNoPlace = 0;  // a fault with no line of its own in the program

// After a failure: from a running system the loader reloads the Books and
// restarts the main program; before it (or while it reloads) the run ends, and
// the reason is said again once the terminal is restored.
std::string afterFailure(Library& lib, const std::string& message) {
  if (lib.loaderPhase == LoaderPhase::Running && fileExists(lib, "KEDALOAD.EXE") > 0) {
    lib.loaderPhase = LoaderPhase::AfterFault;
    return "KEDALOAD";
  }
  lib.files.closeAll();
  lib.store.reset();
  lib.exitStatus = 1;
  lib.exitReason = message;
  return "";
}

std::string runOne(Library& lib, const ProgramEntry& entry) {
  try {
    std::string next = entry(lib.ctx, lib);
    // What the program left uncommitted goes with the chain; when it cannot
    // be stored the user is told, never left to believe it was.
    if (lib.store && lib.store->commit() != StoreStatus::Okay) return storeFailure(lib);
    return next;
  } catch (const KeysExhausted&) {
    throw;
  } catch (const ProgramFault& f) {
    return errorHandler(lib, f.code, f.line);
  } catch (const EncodingError&) {
    return errorHandler(lib, kOverflow, kNoPlace);
  } catch (const std::exception&) {
    return errorHandler(lib, kIllegalFunctionCall, kNoPlace);
  }
}

}  // namespace

// For tests of the error handler in a real terminal: KEDA_PROGRAM_FAULT names a
// program whose first start raises a run-time fault instead of running it.
static bool injectedFault(const std::string& name) {
  static bool used = false;
  const char* target = std::getenv("KEDA_PROGRAM_FAULT");
  if (used || !target || name != target) return false;
  used = true;
  return true;
}

int runPrograms(Library& lib, std::string first) {
  std::string name = std::move(first);
  while (!name.empty()) {
    const ProgramEntry* entry = lib.programs.find(name);
    if (!entry)
      name = errorHandler(lib, kProgramMissing, kNoPlace);
    else if (injectedFault(name))
      name = errorHandler(lib, kIllegalFunctionCall, kNoPlace);
    else
      name = runOne(lib, *entry);
  }
  return lib.exitStatus;
}

std::string errorMessage(int errorCode, int place) {
  const std::string where = place > 0 ? " in Line Number" + numberText(place) : "";
  return "Error Code" + numberText(errorCode) + where + " has occured ... Please Rebuild the Books";
}

std::string errorHandler(Library& lib, int errorCode, int place) {
  // Whatever the failed program had not committed is abandoned: an operation
  // cut off half-way leaves nothing half-written.
  if (lib.store) lib.store->rollback();
  std::string message = errorMessage(errorCode, place);
  for (int i = 0; i < 3; ++i) {
    clearMessages(lib);
    refreshScreen(lib);
    showMessage(lib, message);
    beep(lib);
    refreshScreen(lib);
    waitSeconds(lib, 1);
  }
  // The loader takes over only from a running system. A fault before the main
  // program has started (the password not yet given) or while the loader
  // reloads after a fault ends the run: restarting would skip the password or
  // only repeat the fault.
  return afterFailure(lib, message);
}

namespace {

// What a commit that failed outside an operation of a kind lost.
constexpr const char* kLastChangeLost =
    "The Books could not be written: the last change was not stored";

std::string reportStoreFailure(Library& lib, const std::string& message) {
  if (lib.store) {
    lib.store->rollback();
    // The mark goes on the SYSTEM record as stored, not on the one in memory,
    // which may hold what was just lost. When even this cannot be stored the
    // disk is beyond use; the message has said so.
    ReadResult stored = lib.store->read("SYSTEM", 0);
    if (stored.status == StoreStatus::Okay) {
      setFlag(stored.data, sys::storeFailed, true);
      if (lib.store->write("SYSTEM", 0, stored.data) != StoreStatus::Okay ||
          lib.store->commit() != StoreStatus::Okay)
        lib.store->rollback();
    }
  }
  if (!lib.ctx.systemRecord.empty()) setFlag(lib.ctx.systemRecord, sys::storeFailed, true);
  clearMessages(lib);
  showMessage(lib, message);
  beep(lib);
  refreshScreen(lib);
  waitSeconds(lib, 2);
  return afterFailure(lib, message);
}

}  // namespace

std::string storeFailure(Library& lib) { return reportStoreFailure(lib, kLastChangeLost); }

std::string storeFailure(Library& lib, const Operation& op) {
  return reportStoreFailure(lib, op.failureMessage());
}

bool waitForProgramDisk(Library& lib, const std::string& program, bool escGivesUp) {
  while (fileExists(lib, program + ".EXE") <= 0) {
    showMessage(lib, "Swap the Program Disks and Press any Key");
    const int k = readKey(lib, -1);
    lib.files.closeAll();  // the disk may have been changed
    if (escGivesUp && k == key::Esc) {
      clearMessages(lib);
      return false;
    }
  }
  return true;
}

ChainStart prepareChain(Library& lib, const std::string& program, bool escGivesUp) {
  if (!waitForProgramDisk(lib, program, escGivesUp)) return ChainStart::GaveUp;
  return closeAllSections(lib) == StoreStatus::Okay ? ChainStart::Ready : ChainStart::Failed;
}

std::string chainTo(Library& lib, const std::string& program) {
  return prepareChain(lib, program, false) == ChainStart::Ready ? program : storeFailure(lib);
}

void showHelpFile(Library& lib, std::string_view baseName, int top, bool smallF,
                  std::string_view clearText) {
  std::string name = std::string(baseName) + ".SOS";
  auto lines = fileExists(lib, name) > 0 ? readTextFile(lib, name) : std::nullopt;
  std::vector<std::string> problems;
  if (!lines) {
    printAt(lib, (smallF ? "The Help file " : "The Help File ") + name, 12, 29);
    printAt(lib, "cannot be read", 14, 35);
  } else {
    for (int i = 0; i < kHelpRows; ++i) {
      std::string text =
          i < static_cast<int>(lines->size()) ? (*lines)[static_cast<size_t>(i)] : "";
      printAt(lib, shownHelpLine(text), -(top + 1 + i), 19);
    }
    problems = helpFileProblems(baseName, *lines);
  }
  clearMessages(lib);
  // What could not be shown as the file has it is named above the prompt.
  if (!problems.empty()) showMessage(lib, problems.front().substr(0, 80));
  printAt(lib, clearText, 2, 29);
  readKey(lib, -1);
}

}  // namespace keda

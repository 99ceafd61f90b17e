// The dispatcher, the chaining protocol, the error handler and the help screen.
#include "frame/chain.h"

#include <cstdlib>

#include "frame/encodings.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/text.h"

namespace keda {

namespace {

// Error numbers of run-time faults that are not ProgramFaults.
constexpr int kIllegalFunctionCall = 5;
constexpr int kOverflow = 6;
constexpr int kProgramMissing = 53;

std::string runOne(Library& lib, const ProgramEntry& entry) {
  try {
    std::string next = entry(lib.ctx, lib);
    if (lib.store) lib.store->commit();
    return next;
  } catch (const KeysExhausted&) {
    throw;
  } catch (const ProgramFault& f) {
    return errorHandler(lib, f.code, f.line);
  } catch (const EncodingError&) {
    return errorHandler(lib, kOverflow, 0);
  } catch (const std::exception&) {
    return errorHandler(lib, kIllegalFunctionCall, 0);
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
    if (!entry) name = errorHandler(lib, kProgramMissing, 0);
    else if (injectedFault(name)) name = errorHandler(lib, kIllegalFunctionCall, 0);
    else name = runOne(lib, *entry);
  }
  return lib.exitStatus;
}

std::string errorMessage(int errorCode, int place) {
  return "Error Code" + numberText(errorCode) + " in Line Number" + numberText(place) +
         " has occured ... Please Rebuild the Books";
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
  if (lib.loaderPhase == LoaderPhase::Running && fileExists(lib, "KEDALOAD.EXE") > 0) {
    lib.loaderPhase = LoaderPhase::AfterFault;
    return "KEDALOAD";
  }
  lib.files.closeAll();
  lib.store.reset();
  lib.exitStatus = 1;
  return "";
}

bool prepareChain(Library& lib, const std::string& program, bool escGivesUp) {
  while (fileExists(lib, program + ".EXE") <= 0) {
    showMessage(lib, "Swap the Program Disks and Press any Key");
    int k = readKey(lib, -1);
    lib.files.closeAll();
    if (escGivesUp && k == key::Esc) {
      clearMessages(lib);
      return false;
    }
  }
  closeAllSections(lib);
  return true;
}

void showHelpFile(Library& lib, std::string_view baseName, int top, bool smallF,
                  std::string_view clearText) {
  std::string name = std::string(baseName) + ".SOS";
  auto lines = fileExists(lib, name) > 0 ? readTextFile(lib, name) : std::nullopt;
  if (!lines) {
    printAt(lib, (smallF ? "The Help file " : "The Help File ") + name, 12, 29);
    printAt(lib, "cannot be read", 14, 35);
  } else {
    for (int i = 0; i < 13; ++i) {
      std::string text = i < static_cast<int>(lines->size()) ? (*lines)[static_cast<size_t>(i)] : "";
      printAt(lib, fitText(text, 44), -(top + 1 + i), 19);
    }
  }
  clearMessages(lib);
  printAt(lib, clearText, 2, 29);
  readKey(lib, -1);
}

}  // namespace keda

// The loader and the return program.
#include "programs/loader/loader.h"

#include <cctype>

#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/library.h"
#include "frame/library/passwordhash.h"
#include "frame/library/recordio.h"
#include "frame/records/demomark.h"
#include "frame/records/editorsetup.h"
#include "frame/records/journal.h"
#include "frame/records/limits.h"
#include "frame/records/pagedir.h"
#include "frame/records/system.h"

namespace keda {

namespace {

constexpr int kPasswordTries = 3;
constexpr const char* kThreeWrongPasswords =
    "Incorrect Password - three wrong passwords: the system ends";

// Ends the run with status 1 and the reason, which the session repeats once
// the terminal is restored (the screen is gone by then).
std::string endRun(Library& lib, const std::string& reason) {
  lib.exitStatus = 1;
  lib.exitReason = reason;
  return "";
}

// What the user runs to mend Books that cannot be loaded: the rebuild from the
// command line, on this data directory.
std::string rebuildCommand(const Library& lib) {
  std::string dir = lib.dataDir;
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return "run the rebuild (keda rebuild " + (dir.empty() ? std::string(".") : dir) + ")";
}

std::string mustRead(Library& lib, const char* section, long recno) {
  ReadResult r = lib.store->read(section, recno);
  if (r.status != StoreStatus::Okay)
    throw LoadError(std::string("The ") + section + " record " + std::to_string(recno) +
                    " cannot be read (" + statusWord(r.status) + "): " + rebuildCommand(lib));
  return r.data;
}

void loadPostingTotals(Library& lib) {
  ChainContext& ctx = lib.ctx;
  ctx.postingTotals.fill(0);
  for (int r = 1; r <= 10; ++r) {
    ReadResult rec = lib.store->read("POST", r);
    if (rec.status != StoreStatus::Okay || rec.data.size() < 20) continue;
    int base = r - 1;  // 5 x period + column
    for (int k = 0; k < 4; ++k)
      ctx.postingTotals[static_cast<size_t>(10 * k + base)] =
          decodeAmount(std::string_view(rec.data).substr(static_cast<size_t>(5 * k), 5));
  }
}

// The demo's Books say their passwords under the title, as the demo is there
// to be tried; no other Books ever show one.
void drawLoginScreen(Library& lib, bool demo) {
  lib.screen.clear();
  printAt(lib, lib.ctx.separatorLine, 3, 1);
  drawFrame(lib, 9, 13, 19, 61, 1);
  printAt(lib, textAt(lib.ctx.systemRecord, sys::title), 1011, 25);
  if (demo) {
    const std::string passwords = std::string("The demo company: Operator's password ") +
                                  kDemoOperatorPassword + ", Supervisor's password " +
                                  kDemoSupervisorPassword;
    printAt(lib, passwords, 15, 41 - static_cast<int>(passwords.size()) / 2);
  }
  clearMessages(lib);
}

// Asks for the password; sets supervisorMode. False after three wrong answers.
bool askPassword(Library& lib) {
  ChainContext& ctx = lib.ctx;
  const bool demo = hasDemoPasswords(ctx.systemRecord);
  int wrong = 0;
  while (wrong < kPasswordTries) {
    drawLoginScreen(lib, demo);
    ctx.lastPrompt.clear();
    std::string answer = inputField(lib, "H00003Please enter your Password ", "");
    if (answer == "RESTART") continue;
    if (passwordMatches(textAt(ctx.systemRecord, sys::supervisorHash), answer)) {
      ctx.supervisorMode = kTrue;
      return true;
    }
    if (passwordMatches(textAt(ctx.systemRecord, sys::operatorHash), answer)) {
      ctx.supervisorMode = kFalse;
      return true;
    }
    ++wrong;
    // The last wrong answer also says that the system ends, while it can
    // still be read.
    showMessage(lib, wrong < kPasswordTries ? "Incorrect Password" : kThreeWrongPasswords);
    beep(lib);
    waitSeconds(lib, wrong < kPasswordTries ? 2 : 3);
  }
  return false;
}

// The date is stored before anything else is asked: the system is not
// entered on a working date the Books do not hold (reloaded after a failure,
// they would give the last one back).
void setWorkingDate(Library& lib) {
  setText(lib.ctx.systemRecord, sys::workingDate, todayCode(lib));
  if (writeRecord(lib, "SYSTEM", 0, 2, lib.ctx.systemRecord) != StoreStatus::Okay)
    throw LoadError("The SYSTEM record cannot be written: please rebuild the Books");
  if (lib.store->commit() != StoreStatus::Okay)
    throw LoadError("The working date could not be stored: the Books could not be written");
}

// The way to mend Books left half-updated, with their directory when the line
// has room for it.
std::string unfinishedUpdateMessage(const Library& lib) {
  std::string dir = lib.dataDir;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  const std::string start = "An update was left unfinished: run the rebuild (keda rebuild ";
  if (dir.empty() || start.size() + dir.size() + 1 > static_cast<size_t>(Screen::kCols))
    dir = "DIR";
  return start + dir + ")";
}

void warnUnfinishedUpdate(Library& lib) {
  if (!flagAt(lib.ctx.systemRecord, sys::updateInProgress)) return;
  clearMessages(lib);
  showMessage(lib, unfinishedUpdateMessage(lib));
  printAt(lib, "Press any key to continue", 2, 29);
  beep(lib);
  readKey(lib, -1);
  clearMessages(lib);
}

std::string startMain(Library& lib) {
  lib.loaderPhase = LoaderPhase::Running;
  lib.screen.clear();
  lib.ctx.lastPrompt.clear();
  return chainTo(lib, "KEDAMAIN");
}

}  // namespace

void setLoaderMembers(ChainContext& ctx) {
  const int movement[] = {key::Up,   key::Down, key::PgDn,  key::PgUp,
                          key::Home, key::End,  key::Right, key::Left};
  ctx.keyCodes.fill(0);
  for (int i = 1; i <= 10; ++i) ctx.keyCodes[static_cast<size_t>(i)] = key::F(i);
  for (int i = 0; i < 8; ++i) ctx.keyCodes[static_cast<size_t>(17 + i)] = movement[i];
  ctx.monthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
  ctx.Text40Alphabet = std::string(kText40Alphabet);
  ctx.rowMarkLeft = "\x10";
  ctx.rowMarkRight = "\x11";
  ctx.separatorLine = std::string(80, '\xc4');
  ctx.bookNames = {"", "PURCHASES", "SALES", "LEDGER", "INVENTORY", "JOB CARDS"};
  // A closed book seen from the front, 15 columns by 7 rows.
  ctx.iconLines = {
      "\xd5\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xb8",
      "\xb3             \xb3",
      "\xb3             \xb3",
      "\xb3             \xb3",
      "\xb3             \xb3",
      "\xb3             \xb3",
      "\xd4\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbe",
  };
  ctx.pageLineLength = 44;
}

// A number beyond what its field or section can hold would send the programs
// through a billion records or past the end of every table: such Books are
// not used at all.
void refuseDamagedNumbers(Library& lib) {
  const std::vector<std::string> problems = damagedNumbers(*lib.store, lib.ctx.systemRecord);
  if (problems.empty()) return;
  std::string more;
  if (problems.size() > 1)
    more = " (and " + std::to_string(problems.size() - 1) + " more damaged number" +
           (problems.size() > 2 ? "s" : "") + ")";
  std::string first = problems.front();
  if (first.rfind("The ", 0) == 0) first[0] = 't';  // inside the sentence
  throw LoadError("The Books are damaged: " + first + more + ". keda check lists what is wrong");
}

void loadBooks(Library& lib) {
  ChainContext& ctx = lib.ctx;
  ctx.systemRecord = mustRead(lib, "SYSTEM", 0);
  // A journal left out of balance in an earlier session is still open.
  ctx.journalImbalance = storedJournalImbalance(ctx.systemRecord);
  refuseDamagedNumbers(lib);
  for (int b = 1; b <= 5; ++b) ctx.bookRecords[static_cast<size_t>(b)] = mustRead(lib, "LEDGER", b);
  ctx.analysisTable.clear();
  long lastAnalysis = sectionExtent(*lib.store, "ANALYSIS").usable;
  for (long r = 1; r <= lastAnalysis; ++r) {
    ReadResult a = lib.store->read("ANALYSIS", r);
    ctx.analysisTable.push_back(a.status == StoreStatus::Okay ? a.data : "");
  }
  loadPostingTotals(lib);
  ctx.pageLineCount = static_cast<int>(sectionExtent(*lib.store, kPageSection).usable);
  ctx.pageLineCountD = ctx.pageLineCount;
  if (!rebuildPageDirectory(lib))
    throw LoadError("The page lines cannot be read: " + rebuildCommand(lib));
  ctx.tmapRecordNo = 0;
  ctx.tmapRecord.clear();
  loadEditorSetup(lib);
}

void startSystem(Library& lib) {
  setLoaderMembers(lib.ctx);
  loadBooks(lib);
}

std::string KEDALOAD(ChainContext& ctx, Library& lib) {
  switch (lib.loaderPhase) {
    case LoaderPhase::Running:
      // The main program has left the system; what it wrote must be stored.
      if (closeAllSections(lib) != StoreStatus::Okay) return storeFailure(lib);
      return "";
    case LoaderPhase::AfterFault: try { loadBooks(lib);
      } catch (const LoadError& e) {
        // The Books cannot be read again: stop rather than fail in a loop.
        showMessage(lib, e.what());
        return endRun(lib, e.what());
      }
      return startMain(lib);
    case LoaderPhase::Start: break;
  }
  if (ctx.systemRecord.empty()) startSystem(lib);
  if (!askPassword(lib))
    return endRun(lib, "the password was wrong three times: the system was not entered");
  try {
    setWorkingDate(lib);
  } catch (const LoadError& e) {
    // Say what is wrong with the Books rather than a bare error number.
    showMessage(lib, e.what());
    beep(lib);
    waitSeconds(lib, 3);
    return endRun(lib, e.what());
  }
  warnUnfinishedUpdate(lib);
  return startMain(lib);
}

std::string KEDAMENU(ChainContext&, Library& lib) { return chainTo(lib, "KEDAMAIN"); }

}  // namespace keda

// Test support: one user action cut off at every write in turn, as a power cut
// would cut it off. The keda binary runs a key script on a fresh copy of some
// fixture Books with KEDA_FAULTS=crash:N, for N = 1, 2, ... until a run ends
// without crashing. After every run the Books must pass `keda check` (but for
// a journal the action leaves open, when it enters a journal line), and the
// action must be whole or absent: every record equals either what the Books
// held just before the action or what they hold after it ran uncut.
//
// The writes before the action (the loader stores the working date) are
// counted first, by cutting off the key script that leads to the action, so
// that every cut of the action's own runs falls inside the action.
//
// (Books made with a fault the action leaves alone must be found with that
// fault, and no other, every time: CrashCase::checkSays.)
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/system.h"

namespace keda::test {

// Every record of a set of Books (section and record number to the bytes) and
// the highest record ever written of each section, read from BOOKS.DB.
struct BooksSnapshot {
  std::map<std::pair<std::string, long>, std::string> records;
  std::map<std::string, long> extents;
  bool operator==(const BooksSnapshot&) const = default;
};
BooksSnapshot snapshotBooks(const std::filesystem::path& dir);
// The records in which two snapshots differ, a line each, for a failure.
std::string describeDifference(const BooksSnapshot& a, const BooksSnapshot& b);
// After an operation that failed and was given up: the Books in dir are as
// they were before it but for the failure mark (SYSTEM 52), which is set, and
// no update is left in progress.
void expectAsBeforeWithTheFailureMark(const BooksSnapshot& before,
                                      const std::filesystem::path& dir);

// One row of the fault table of a program that stores: what it plants in
// fresh Books of type B, and the message the program must show.
template <class B>
struct FaultRow {
  const char* name;
  std::function<void(B&)> arrange;
  std::string message;
};

// For each row: fresh Books, `prepare` (what the run needs before the fault),
// the row's fault planted, then `act` (which runs the program and checks what
// it showed and answered); the faults are cleared and the Books must be as
// they were before the run but for the failure mark.
template <class B>
void runFaultTable(const std::vector<FaultRow<B>>& rows, const std::function<void(B&)>& prepare,
                   const std::function<void(B&, const FaultRow<B>&)>& act) {
  for (const FaultRow<B>& row : rows) {
    SCOPED_TRACE(row.name);
    B books;
    if (prepare) prepare(books);
    row.arrange(books);
    const BooksSnapshot before = snapshotBooks(books.sys.dir.path());
    act(books, row);
    books.lib.store->clearFaults();
    expectAsBeforeWithTheFailureMark(before, books.sys.dir.path());
  }
}

struct CrashCase {
  std::string name;
  // Makes the fixture Books in the empty directory given.
  std::function<void(const std::filesystem::path&)> makeBooks;
  // The keys from the start of keda to the place of the action (the password,
  // the Book, the cursor), then the keys of the one action. The action must
  // have finished, and so be stored, by the time its keys run out.
  std::string leadIn;
  std::string action;
  // An action that enters one line of a journal leaves the journal open and
  // the Ledger out of balance by that line: then this is the line by which
  // `keda check` reports the open journal, its only fault after the action
  // (and in any cut that holds the action). Empty: the check finds nothing.
  std::string openJournal;
  // What keda check says of the Books before the action and after every run
  // of it, for Books made with a fault the action leaves alone; empty: the
  // Books are consistent.
  std::string checkSays;
  // The program to start and its arguments besides --data and --keys.
  std::string program = KEDA_BINARY;
  std::string arguments = "--today 15062026";
};

// A case is named by its name in test output.
inline void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }

// Fixture Books made in-process: new Books as test::makeBooks makes them, then
// whatever `fill` adds through a System on them.
std::function<void(const std::filesystem::path&)> booksWith(std::function<void(System&)> fill);

// Runs the case; what does not hold is reported through GoogleTest. Answers
// the number of runs that were cut off inside the action.
int runCrashCase(const CrashCase& c);

}  // namespace keda::test

// The record store: named sections of numbered records in one SQLite database,
// BOOKS.DB, in the data directory. The schema is fixed, other tools read it:
//
//   record (section TEXT, recno INTEGER, data BLOB, PRIMARY KEY (section, recno))
//   extent (section TEXT PRIMARY KEY, last INTEGER)  -- highest recno ever written
//
// Reading above extent.last answers BeyondEnd, an unwritten number at or below it
// Empty, any failure Error. A write transaction opens at the first write and is
// committed by closeSection(), commit() (called when a program chains and just
// before the program waits for a key) and never otherwise, so an operation cut off
// half-way leaves the state of the last commit. While a Store is open it holds an
// exclusive advisory lock (flock) on BOOKS.DB: one keda, check or rebuild at a time.
#pragma once

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace keda {

// Opening failures: the message is one clear line for the terminal.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The one vocabulary of results of the store and of the record routines over
// it. A result is never dropped: the compiler refuses to let a caller ignore it.
enum class [[nodiscard]] StoreStatus{Okay, Error, Empty, BeyondEnd};

// "OKAY", "ERROR", "EMPTY", "BEYOND END".
const char* statusWord(StoreStatus s);
std::ostream& operator<<(std::ostream& out, StoreStatus s);

struct [[nodiscard]] ReadResult {
  StoreStatus status = StoreStatus::Error;
  std::string data;  // the record when status is Okay
};

// Faults to inject: an Error answer for a chosen section, operation and record,
// and an abrupt end of the process at the N-th write.
struct StoreFault {
  std::string section;   // "" = any section
  char operation = 'W';  // 'R' read, 'W' write (writes and frees), 'C' commit
  long recno = -1;       // -1 = any record
  int times = 0;         // how many times it answers Error; 0 = every time
  int after = 0;         // how many matching calls pass before it strikes
};

class Store {
 public:
  // How a set of Books is opened: the Books that are there, new Books made
  // (refused when the directory already holds a BOOKS.DB), or the Books that
  // are there for reading only - nothing is written to BOOKS.DB, not even the
  // journal mode, and every write answers Error.
  enum class Mode { Existing, Create, ReadOnly };

  // Opens DIR/BOOKS.DB, taking its lock. A directory without Books is
  // refused, and so is a BOOKS.DB that is not a set of Books (no record and
  // extent tables) - before anything is written to it. Throws StoreError with
  // a one-line message.
  static std::unique_ptr<Store> open(const std::string& dir, Mode mode);
  static std::unique_ptr<Store> open(const std::string& dir, bool create) {
    return open(dir, create ? Mode::Create : Mode::Existing);
  }
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  ReadResult read(std::string_view section, long recno);
  StoreStatus write(std::string_view section, long recno, std::string_view data);
  // Deletes the record; it then reads Empty. extent.last is not lowered.
  StoreStatus erase(std::string_view section, long recno);

  // Highest record number ever written (0 when none), and rows present; -1
  // when the store cannot tell.
  [[nodiscard]] long lastRecord(std::string_view section);
  [[nodiscard]] long rowCount(std::string_view section);
  // The highest record number held at or below atMost (0 when none is); -1
  // when the store cannot tell. Unlike lastRecord it looks at the records.
  [[nodiscard]] long highestHeld(std::string_view section, long atMost);
  // Sets a damaged extent.last back to `last` (the rebuild's mend of a
  // number beyond what the section can hold), in the open write transaction.
  // The records above it stay in the file but are no longer read.
  StoreStatus lowerLastRecord(std::string_view section, long last);

  // Commits the open write transaction (if any): Okay, or Error when the
  // commit failed (nothing of the transaction is then kept).
  StoreStatus closeSection(std::string_view section);
  StoreStatus commit();
  // Abandons uncommitted writes (the terminal closed, the key script ran out).
  void rollback();

  // Fault injection. KEDA_FAULTS (see parseFaults) is read by open().
  void injectFault(const StoreFault& f);
  void clearFaults();
  // The process ends abruptly (as at a power cut) when the n-th write from now
  // is attempted, before it reaches the database. 0 switches it off.
  void crashAtWrite(long n);
  // "error:SECTION:read|write|commit[:RECNO]" and "crash:N", joined by ','.
  // Throws StoreError on a malformed text.
  void parseFaults(std::string_view spec);

  const std::string& directory() const { return dir_; }

 private:
  Store() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string dir_;
};

}  // namespace keda

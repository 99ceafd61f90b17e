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
// exclusive lock on the data directory.
#pragma once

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

enum class StoreStatus { Okay, Error, Empty, BeyondEnd };

// "OKAY", "ERROR", "EMPTY", "BEYOND END".
const char* statusWord(StoreStatus s);

struct ReadResult {
  StoreStatus status = StoreStatus::Error;
  std::string data;  // the record when status is Okay
};

// Faults to inject: an Error answer for a chosen section, operation and record,
// and an abrupt end of the process at the N-th write.
struct StoreFault {
  std::string section;  // "" = any section
  char operation = 'W';  // 'R' read, 'W' write (writes and frees), 'C' commit
  long recno = -1;        // -1 = any record
};

class Store {
 public:
  // Opens DIR/BOOKS.DB. With create = false a directory without Books is refused;
  // with create = true the database is made (and refused when it already exists).
  // Throws StoreError with a one-line message.
  static std::unique_ptr<Store> open(const std::string& dir, bool create);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  ReadResult read(std::string_view section, long recno);
  StoreStatus write(std::string_view section, long recno, std::string_view data);
  // Deletes the record; it then reads Empty. extent.last is not lowered.
  StoreStatus erase(std::string_view section, long recno);

  // Highest record number ever written (0 when none), and rows present.
  long lastRecord(std::string_view section);
  long rowCount(std::string_view section);

  // Commits the open write transaction (if any); false when the commit failed.
  bool closeSection(std::string_view section);
  bool commit();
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

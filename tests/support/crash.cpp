// Test support: a user action cut off at every write in turn.
#include "tests/support/crash.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/system.h"
#include "tests/support/harness.h"

namespace keda::test {

namespace {

namespace fs = std::filesystem;

// The status keda ends with when a crash was injected (the store's abrupt end).
constexpr int kCrashed = 86;
// More runs than any action of a small fixture writes records: a case that
// gets there never finishes, which is a fault of its own.
constexpr int kMostRuns = 400;

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// A fresh copy of the fixture.
void copyBooks(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// keda with the keys, cut off at write `crashAt` (0: not at all). Answers its
// exit status.
int runKeda(const CrashCase& c, const fs::path& books, const fs::path& keys, long crashAt) {
  std::string command;
  if (crashAt > 0) command = "KEDA_FAULTS=crash:" + std::to_string(crashAt) + " ";
  command += quoted(c.program) + " --data " + quoted(books.string()) + " --keys " +
             quoted(keys.string()) + " --screen /dev/null " + c.arguments + " >/dev/null 2>&1";
  return exitStatus(std::system(command.c_str()));
}

// `keda check` on the Books: its exit status, and its report in `report`.
int checkBooks(const CrashCase& c, const fs::path& books, std::string& report) {
  const fs::path out = books.parent_path() / "check.txt";
  const std::string command = quoted(c.program) + " check " + quoted(books.string()) + " >" +
                              quoted(out.string()) + " 2>&1";
  const int status = exitStatus(std::system(command.c_str()));
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  report = text.str();
  return status;
}

// The check finds what the case expects: exactly what its Books were made
// with (checkSays), else nothing.
bool asTheCaseExpects(const CrashCase& c, int status, const std::string& report) {
  if (!c.checkSays.empty()) return status == 1 && report == c.checkSays;
  return status == 0;
}

// The check finds nothing but the journal the action leaves open.
bool onlyTheOpenJournal(const CrashCase& c, int status, const std::string& report) {
  return !c.openJournal.empty() && status == 1 &&
         report == c.openJournal + "\n1 inconsistency found\n";
}

void writeKeys(const fs::path& file, const std::string& keys) {
  std::ofstream(file, std::ios::binary) << keys << "\n";
}

std::string shown(const std::string& bytes) {
  std::string out;
  for (unsigned char ch : bytes) {
    if (ch >= 32 && ch < 127) {
      out += static_cast<char>(ch);
    } else {
      static const char* digits = "0123456789abcdef";
      out += "\\x";
      out += digits[ch >> 4];
      out += digits[ch & 15];
    }
  }
  return out;
}

// A password hashed at the lowest cost the library allows. Checking a password
// reads the cost from its hash, so the loader accepts it as any other.
std::string cheapHash(const std::string& password) {
  if (sodium_init() < 0) throw std::runtime_error("the password library cannot start");
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                        crypto_pwhash_MEMLIMIT_MIN) != 0)
    throw std::runtime_error("the password cannot be hashed");
  return out;
}

}  // namespace

BooksSnapshot snapshotBooks(const fs::path& dir) {
  BooksSnapshot snap;
  sqlite3* db = nullptr;
  const std::string path = (dir / "BOOKS.DB").string();
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << path << ": " << (db ? sqlite3_errmsg(db) : "");
    sqlite3_close(db);
    return snap;
  }
  auto each = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
      return;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(st);
  };
  auto text = [](sqlite3_stmt* st, int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
    return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, col)));
  };
  each("SELECT section, recno, data FROM record", [&](sqlite3_stmt* st) {
    snap.records[{text(st, 0), static_cast<long>(sqlite3_column_int64(st, 1))}] = text(st, 2);
  });
  each("SELECT section, last FROM extent", [&](sqlite3_stmt* st) {
    snap.extents[text(st, 0)] = static_cast<long>(sqlite3_column_int64(st, 1));
  });
  sqlite3_close(db);
  return snap;
}

std::string describeDifference(const BooksSnapshot& a, const BooksSnapshot& b) {
  std::ostringstream out;
  auto record = [&](const std::pair<std::string, long>& key, const std::string* x,
                    const std::string* y) {
    out << "  " << key.first << " " << key.second << ": " << (x ? "\"" + shown(*x) + "\"" : "none")
        << " / " << (y ? "\"" + shown(*y) + "\"" : "none") << "\n";
  };
  for (const auto& [key, data] : a.records) {
    auto it = b.records.find(key);
    if (it == b.records.end())
      record(key, &data, nullptr);
    else if (it->second != data)
      record(key, &data, &it->second);
  }
  for (const auto& [key, data] : b.records)
    if (!a.records.count(key)) record(key, nullptr, &data);
  for (const auto& [section, last] : a.extents)
    if (!b.extents.count(section) || b.extents.at(section) != last)
      out << "  extent " << section << ": " << last << " / "
          << (b.extents.count(section) ? std::to_string(b.extents.at(section)) : "none") << "\n";
  for (const auto& [section, last] : b.extents)
    if (!a.extents.count(section)) out << "  extent " << section << ": none / " << last << "\n";
  return out.str();
}

std::function<void(const fs::path&)> booksWith(std::function<void(System&)> fill) {
  // Made once, copied for every case that uses them.
  auto made = std::make_shared<std::unique_ptr<TempDir>>();
  return [fill = std::move(fill), made](const fs::path& dir) {
    if (!*made) {
      auto there = std::make_unique<TempDir>();
      System books;
      fill(books);
      // Every run of a case logs in; at the cost new Books hash their
      // passwords with, the logins alone would take most of the time.
      std::string& system = books.h.ctx.systemRecord;
      setText(system, sys::operatorHash, cheapHash("OPR"));
      setText(system, sys::supervisorHash, cheapHash("SUP"));
      if (writeRecord(books.h.lib, "SYSTEM", 0, 2, system) != StoreStatus::Okay ||
          books.h.lib.store->commit() != StoreStatus::Okay)
        throw std::runtime_error("the fixture's passwords cannot be stored");
      books.h.lib.store.reset();  // the lock goes with it, for the binary
      fs::copy(books.dir.path(), there->path(), fs::copy_options::recursive);
      *made = std::move(there);
    }
    fs::copy((*made)->path(), dir, fs::copy_options::recursive);
  };
}

int runCrashCase(const CrashCase& c) {
  SCOPED_TRACE(c.name);
  TempDir work;
  const fs::path fixture = work.path() / "fixture", books = work.path() / "books";
  fs::create_directories(fixture);
  c.makeBooks(fixture);
  const fs::path leadInKeys = work.path() / "lead-in", actionKeys = work.path() / "action";
  writeKeys(leadInKeys, c.leadIn);
  writeKeys(actionKeys, c.leadIn + "\n" + c.action);

  // The writes of the lead-in, and the Books as they stand before the action.
  long before = 0;
  int status = kCrashed;
  while (status == kCrashed && before < kMostRuns) {
    copyBooks(fixture, books);
    status = runKeda(c, books, leadInKeys, ++before);
  }
  if (status != 0) {
    ADD_FAILURE() << "the keys leading to the action end with status " << status;
    return 0;
  }
  --before;  // the run that finished was cut off at no write
  const BooksSnapshot start = snapshotBooks(books);

  std::string report;
  const int checkedBefore = checkBooks(c, books, report);
  EXPECT_TRUE(asTheCaseExpects(c, checkedBefore, report)) << "before the action\n" << report;

  // Cut off at each write of the action in turn, until a run finishes: that
  // one holds the Books after the action.
  struct Cut {
    long write;  // of the action, from 1
    bool consistent;
    std::string report;
    BooksSnapshot books;
  };
  std::vector<Cut> cuts;
  for (long n = before + 1;; ++n) {
    if (n > before + kMostRuns) {
      ADD_FAILURE() << "the action was still writing after " << kMostRuns << " writes";
      return 0;
    }
    copyBooks(fixture, books);
    status = runKeda(c, books, actionKeys, n);
    if (status != kCrashed && status != 0) {
      ADD_FAILURE() << "cut off at write " << n - before << " of the action: status " << status;
      return 0;
    }
    Cut cut{n - before, false, "", {}};
    const int checked = checkBooks(c, books, cut.report);
    const bool leftOpen = onlyTheOpenJournal(c, checked, cut.report);
    cut.consistent = asTheCaseExpects(c, checked, cut.report) || leftOpen;
    cut.books = snapshotBooks(books);
    if (status == 0) {
      if (c.openJournal.empty())
        EXPECT_TRUE(asTheCaseExpects(c, checked, cut.report)) << "after the action\n" << cut.report;
      else
        EXPECT_TRUE(leftOpen) << "after the action, the journal open\n" << cut.report;
      const BooksSnapshot& end = cut.books;
      if (end == start) {
        ADD_FAILURE() << "the action changed nothing: its keys do not reach it";
        return 0;
      }
      for (const Cut& k : cuts) {
        const std::string where = "cut off at write " + std::to_string(k.write) + " of the action";
        EXPECT_TRUE(k.consistent) << where << "\n" << k.report;
        EXPECT_TRUE(k.books == start || k.books == end)
            << where << ", the Books hold part of it:\n record / before the action\n"
            << describeDifference(k.books, start) << " record / after the action\n"
            << describeDifference(k.books, end);
      }
      return static_cast<int>(cuts.size());
    }
    cuts.push_back(std::move(cut));
  }
}

void expectAsBeforeWithTheFailureMark(const BooksSnapshot& before, const fs::path& dir) {
  BooksSnapshot after = snapshotBooks(dir);
  std::string& stored = after.records[{"SYSTEM", 0}];
  EXPECT_TRUE(flagAt(stored, sys::storeFailed));
  EXPECT_FALSE(flagAt(stored, sys::updateInProgress));
  setFlag(stored, sys::storeFailed, false);
  EXPECT_TRUE(after == before) << describeDifference(before, after);
}

}  // namespace keda::test

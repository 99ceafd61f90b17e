// The record store through a real database in a temporary directory: the status
// words and extents, injected faults, the refusals on opening, the directory lock,
// and what survives when the process dies with or without a commit.
#include "frame/library/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "frame/library/recordio.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

using test::Headless;
using test::TempDir;

// Runs body in a child process; answers its exit status (-1 when it did not exit).
int inChild(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    // 99 stays as the answer when body throws, apart from the 1 and 2 that bodies return for
    // failed steps and the 86 of a planned crash.
    int rc = 99;
    try {
      rc = body();
    } catch (...) {
    }
    // _Exit skips destructors and exit handlers, so objects the child copied from the parent, such
    // as a TempDir, are not destroyed twice and the child does not go on with the remaining tests.
    // The locals of body are already gone once it has returned.
    std::_Exit(rc);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string openError(const std::string& dir, Store::Mode mode) {
  try {
    Store::open(dir, mode);
  } catch (const StoreError& e) {
    return e.what();
  }
  return "(opened)";
}

std::string openError(const std::string& dir, bool create) {
  return openError(dir, create ? Store::Mode::Create : Store::Mode::Existing);
}

std::string fileText(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Creates the Books and closes them again, so that a child process can open them.
void makeBooks(const TempDir& dir) { Store::open(dir.str(), true); }

std::string allBytes() {
  std::string s;
  for (int c = 0; c < 256; ++c) s.push_back(static_cast<char>(c));
  return s;
}

class StoreTest : public ::testing::Test {
 protected:
  // dir must stand before store: the store's initialiser needs its path, and members are destroyed
  // in reverse order, so the store closes before the directory object goes.
  TempDir dir;
  std::unique_ptr<Store> store = Store::open(dir.str(), true);
};

TEST(StoreStatusTest, Words) {
  EXPECT_STREQ(statusWord(StoreStatus::Okay), "OKAY");
  EXPECT_STREQ(statusWord(StoreStatus::Error), "ERROR");
  EXPECT_STREQ(statusWord(StoreStatus::Empty), "EMPTY");
  EXPECT_STREQ(statusWord(StoreStatus::BeyondEnd), "BEYOND END");
}

TEST_F(StoreTest, ReadsAnswerByTheExtent) {
  EXPECT_EQ(store->read("TRANS", 1).status, StoreStatus::BeyondEnd);  // no extent yet
  ASSERT_EQ(store->write("TRANS", 3, "abc"), StoreStatus::Okay);
  ASSERT_EQ(store->write("TRANS", 7, allBytes()), StoreStatus::Okay);
  ASSERT_EQ(store->write("TRANS", 3, "xyz"), StoreStatus::Okay);
  // A record of no bytes still counts as a record: it reads back as Okay with empty data, not as
  // Empty.
  ASSERT_EQ(store->write("TRANS", 2, ""), StoreStatus::Okay);

  ReadResult r = store->read("TRANS", 3);
  EXPECT_EQ(r.status, StoreStatus::Okay);
  EXPECT_EQ(r.data, "xyz");
  EXPECT_EQ(store->read("TRANS", 7).data, allBytes());
  r = store->read("TRANS", 2);
  EXPECT_EQ(r.status, StoreStatus::Okay);
  EXPECT_EQ(r.data, "");
  // The highest number written is 7, so 5, a gap, and 0 answer Empty, and 8 answers BeyondEnd.
  // Each section has its own extent: ACCOUNT 3 lies beyond its end although TRANS 3 exists. A
  // negative number is an error for a read and a write alike.
  EXPECT_EQ(store->read("TRANS", 5).status, StoreStatus::Empty);
  EXPECT_EQ(store->read("TRANS", 0).status, StoreStatus::Empty);
  EXPECT_EQ(store->read("TRANS", 8).status, StoreStatus::BeyondEnd);
  EXPECT_EQ(store->read("ACCOUNT", 3).status, StoreStatus::BeyondEnd);
  EXPECT_EQ(store->read("TRANS", -1).status, StoreStatus::Error);
  EXPECT_EQ(store->write("TRANS", -1, "x"), StoreStatus::Error);

  // Freeing deletes the row but keeps the extent.
  ASSERT_EQ(store->erase("TRANS", 7), StoreStatus::Okay);
  EXPECT_EQ(store->read("TRANS", 7).status, StoreStatus::Empty);
  EXPECT_EQ(store->read("TRANS", 8).status, StoreStatus::BeyondEnd);
  EXPECT_EQ(store->lastRecord("TRANS"), 7);
  EXPECT_EQ(store->rowCount("TRANS"), 2);
  EXPECT_EQ(store->lastRecord("ACCOUNT"), 0);

  // The same answers after a commit and a fresh open.
  ASSERT_EQ(store->commit(), StoreStatus::Okay);
  // The old store must be closed first: in a plain assignment the new open would run while the old
  // one still held the lock, and would be refused.
  store.reset();
  store = Store::open(dir.str(), false);
  EXPECT_EQ(store->read("TRANS", 3).data, "xyz");
  EXPECT_EQ(store->read("TRANS", 7).status, StoreStatus::Empty);
  EXPECT_EQ(store->read("TRANS", 8).status, StoreStatus::BeyondEnd);
  EXPECT_EQ(store->lastRecord("TRANS"), 7);
}

TEST_F(StoreTest, InjectedFaultsAnswerErrorAndChangeNothing) {
  ASSERT_EQ(store->write("TRANS", 1, "one"), StoreStatus::Okay);
  ASSERT_EQ(store->write("TRANS", 2, "two"), StoreStatus::Okay);
  ASSERT_EQ(store->commit(), StoreStatus::Okay);

  store->injectFault({"TRANS", 'R', 2});
  EXPECT_EQ(store->read("TRANS", 2).status, StoreStatus::Error);
  EXPECT_EQ(store->read("TRANS", 1).status, StoreStatus::Okay);
  // This one fault strikes the write to ACCOUNT and the erase in TRANS, so 'W' covers both ways of
  // changing a record and -1 leaves the record number open.
  store->injectFault({"", 'W', -1});
  EXPECT_EQ(store->write("ACCOUNT", 5, "new"), StoreStatus::Error);
  EXPECT_EQ(store->erase("TRANS", 1), StoreStatus::Error);
  store->clearFaults();
  // One that lets the first write through and strikes the second only.
  store->injectFault({"ACCOUNT", 'W', 5, 1, 1});
  EXPECT_EQ(store->write("ACCOUNT", 5, "first"), StoreStatus::Okay);
  EXPECT_EQ(store->write("ACCOUNT", 5, "second"), StoreStatus::Error);
  EXPECT_EQ(store->write("ACCOUNT", 5, "third"), StoreStatus::Okay);
  EXPECT_EQ(store->read("ACCOUNT", 5).data, "third");
  store->rollback();
  EXPECT_EQ(store->read("ACCOUNT", 5).status, StoreStatus::BeyondEnd);
  EXPECT_EQ(store->read("TRANS", 1).data, "one");
  EXPECT_EQ(store->read("TRANS", 2).data, "two");

  // A failed commit keeps nothing of its transaction; other sections still close.
  store->injectFault({"TRANS", 'C', -1});
  ASSERT_EQ(store->write("TRANS", 9, "nine"), StoreStatus::Okay);
  ASSERT_EQ(store->write("TRANS", 1, "changed"), StoreStatus::Okay);
  // closeSection commits, and the failed commit rolls back: record 9 and its extent are gone and
  // record 1 reads "one" again.
  EXPECT_EQ(store->closeSection("TRANS"), StoreStatus::Error);
  EXPECT_EQ(store->read("TRANS", 9).status, StoreStatus::BeyondEnd);
  EXPECT_EQ(store->read("TRANS", 1).data, "one");
  EXPECT_EQ(store->closeSection("ACCOUNT"), StoreStatus::Okay);
}

TEST_F(StoreTest, ParseFaultsAppliesEachItem) {
  // Items are split at commas, and a blank after the comma is allowed. "*" stands for every
  // section and a missing record number for every record, so the write to 17 fails while the one
  // to 18 passes.
  store->parseFaults("error:TRANS:write:17, error:ACCOUNT:read,error:*:commit");
  EXPECT_EQ(store->write("TRANS", 17, "x"), StoreStatus::Error);
  EXPECT_EQ(store->write("TRANS", 18, "x"), StoreStatus::Okay);
  EXPECT_EQ(store->read("ACCOUNT", 1).status, StoreStatus::Error);
  EXPECT_EQ(store->read("TRANS", 18).status, StoreStatus::Okay);
  EXPECT_EQ(store->commit(), StoreStatus::Error);
}

TEST_F(StoreTest, ParseFaultsRefusesMalformedItemsWhole) {
  // The items fail for different reasons: no operation, a misspelt one, a record that is not a
  // number or is negative, a field too many, an unknown kind, and a crash count that is absent,
  // zero or followed by a letter.
  const char* bad[] = {"error:TRANS",
                       "error:TRANS:wrte",
                       "error:TRANS:write:x",
                       "error:TRANS:write:-3",
                       "error:A:read:1:2",
                       "oops:TRANS:read",
                       "crash",
                       "crash:0",
                       "crash:12x"};
  for (const char* item : bad) {
    std::string text = std::string("error:TRANS:read,") + item;
    try {
      store->parseFaults(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const StoreError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + item + "\""), std::string::npos)
          << e.what();
    }
  }
  // The good item in front of a bad one did not take effect either.
  EXPECT_EQ(store->read("TRANS", 1).status, StoreStatus::BeyondEnd);
}

TEST(StoreFaultsTest, OpenReadsKedaFaults) {
  TempDir dir;
  makeBooks(dir);
  int rc = inChild([&] {
    // The variable is set in the child only and ends with it, so the parent's later opens do not
    // see it.
    setenv("KEDA_FAULTS", "error:TRANS:read, crash:2", 1);
    auto store = Store::open(dir.str(), false);
    if (store->read("TRANS", 1).status != StoreStatus::Error) return 1;
    if (store->write("ACCOUNT", 1, "a") != StoreStatus::Okay) return 1;
    // The commit comes between the two writes and does not count as one itself, so crash:2 strikes
    // at record 2 with record 1 already kept.
    if (store->commit() != StoreStatus::Okay) return 1;
    (void)store->write("ACCOUNT", 2, "b");  // the second write ends the process
    return 0;
  });
  EXPECT_EQ(rc, 86);
  {
    auto store = Store::open(dir.str(), false);
    EXPECT_EQ(store->read("ACCOUNT", 1).data, "a");
    EXPECT_EQ(store->read("ACCOUNT", 2).status, StoreStatus::BeyondEnd);
  }

  // A bad list refuses the start, and makes no Books in an empty directory.
  TempDir empty;
  setenv("KEDA_FAULTS", "error:TRANS:later", 1);
  std::string message = openError(dir.str(), false);
  std::string creating = openError(empty.str(), true);
  // Here the variable was set in the test's own process, so it must go as soon as both messages
  // are collected: the last open below would otherwise read the bad list too.
  unsetenv("KEDA_FAULTS");
  EXPECT_EQ(message.rfind("KEDA_FAULTS: Bad fault item \"error:TRANS:later\"", 0), 0u) << message;
  // The message is the same for a directory with Books and for an empty one, so the list is
  // checked before the store looks at what the directory holds.
  EXPECT_EQ(creating, message);
  EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
  EXPECT_NO_THROW(Store::open(dir.str(), false));  // the refused open left the lock free
}

TEST(StoreOpenTest, RefusalsChangeNothing) {
  TempDir dir;
  const std::string shown = dir.path().string();
  const std::string missing = shown + "/absent";
  // Create makes files in an existing directory but not the directory itself, and the trailing
  // slash is dropped from the message.
  EXPECT_EQ(openError(missing + "/", true),
            "Cannot open the data directory " + missing + ": No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(missing));

  EXPECT_EQ(openError(dir.str(), false),
            "No Books in " + shown + " (create them with: keda init " + shown + ")");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  makeBooks(dir);
  auto before = std::filesystem::last_write_time(dir.path() / "BOOKS.DB");
  EXPECT_EQ(openError(dir.str(), true), shown + " already holds Books");
  EXPECT_EQ(std::filesystem::last_write_time(dir.path() / "BOOKS.DB"), before);
}

// A BOOKS.DB that keda did not make is refused whole, opened for use or for
// reading only, and is left byte for byte as it was, with nothing beside it
// (not even the lock file).
TEST(StoreOpenTest, AFileThatIsNotASetOfBooksIsRefusedUntouched) {
  // SQLite itself opens a file of no bytes as an empty database, so that case must be refused by a
  // check of the store's own.
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"an empty file", [](const std::string& p) { std::ofstream(p, std::ios::binary); }},
      {"a text file",
       [](const std::string& p) { std::ofstream(p, std::ios::binary) << "name,amount\n"; }},
      {"another database",
       [](const std::string& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         // This table has the name record but other columns, so finding the name is not enough to
         // accept a database.
         sqlite3_exec(db, "CREATE TABLE record (x); INSERT INTO record VALUES (1);", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases)
    for (Store::Mode mode : {Store::Mode::Existing, Store::Mode::ReadOnly}) {
      SCOPED_TRACE(std::string(c.name) + (mode == Store::Mode::ReadOnly ? ", read-only" : ""));
      TempDir dir;
      std::filesystem::path db = dir.path() / "BOOKS.DB";
      c.make(db.string());
      std::string before = fileText(db);
      EXPECT_EQ(openError(dir.str(), mode),
                "No Books in " + dir.path().string() + ": its BOOKS.DB is not a set of Books");
      EXPECT_EQ(fileText(db), before);
      for (const char* suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(std::filesystem::exists(db.string() + suffix)) << suffix;
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "BOOKS.LOCK"));
    }
}

TEST(StoreOpenTest, ReadOnlyReadsTheBooksAndWritesNothing) {
  TempDir dir;
  {
    auto store = Store::open(dir.str(), true);
    ASSERT_EQ(store->write("TRANS", 1, "one"), StoreStatus::Okay);
    ASSERT_EQ(store->commit(), StoreStatus::Okay);
  }
  std::filesystem::path db = dir.path() / "BOOKS.DB";
  // The block above has closed the store, so the bytes are taken from a file at rest; the later
  // comparison would otherwise also see changes made by closing it.
  const std::string before = fileText(db);
  {
    auto store = Store::open(dir.str(), Store::Mode::ReadOnly);
    EXPECT_EQ(store->read("TRANS", 1).data, "one");
    EXPECT_EQ(store->lastRecord("TRANS"), 1);
    EXPECT_EQ(store->write("TRANS", 2, "two"), StoreStatus::Error);
    EXPECT_EQ(store->erase("TRANS", 1), StoreStatus::Error);
    EXPECT_EQ(store->write("ACCOUNT", 1, "a"), StoreStatus::Error);
    EXPECT_EQ(store->commit(), StoreStatus::Okay);  // there is nothing to commit
    // It holds the lock as any keda does.
    EXPECT_EQ(openError(dir.str(), false),
              "The Books in " + dir.path().string() + " are in use by another keda");
  }
  EXPECT_EQ(fileText(db), before);
  EXPECT_FALSE(std::filesystem::exists(db.string() + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(db.string() + "-shm"));
  auto store = Store::open(dir.str(), false);
  EXPECT_EQ(store->read("TRANS", 1).data, "one");
  EXPECT_EQ(store->read("TRANS", 2).status, StoreStatus::BeyondEnd);
  EXPECT_EQ(store->read("ACCOUNT", 1).status, StoreStatus::BeyondEnd);
}

// After an abrupt end the last commits may still stand only in the -wal file:
// a reader sees them and leaves that file alone.
TEST(StoreOpenTest, ReadOnlySeesWhatOnlyTheWalHolds) {
  TempDir dir;
  makeBooks(dir);
  EXPECT_EQ(inChild([&] {
              auto store = Store::open(dir.str(), false);
              if (store->write("TRANS", 1, "kept") != StoreStatus::Okay) return 1;
              if (store->commit() != StoreStatus::Okay) return 1;
              // _Exit ends the process from inside the lambda, so the Store's destructor does not
              // run. Returning would close the store, and SQLite then normally moves the log into
              // the database and removes it, leaving nothing to test.
              std::_Exit(0);  // no close, no checkpoint
            }),
            0);
  std::filesystem::path wal = dir.path() / "BOOKS.DB-wal";
  ASSERT_GT(std::filesystem::file_size(wal), 0u);
  {
    auto store = Store::open(dir.str(), Store::Mode::ReadOnly);
    EXPECT_EQ(store->read("TRANS", 1).data, "kept");
  }
  EXPECT_GT(std::filesystem::file_size(wal), 0u);
  auto store = Store::open(dir.str(), false);
  EXPECT_EQ(store->read("TRANS", 1).data, "kept");
}

TEST(StoreOpenTest, BooksInUseByAnotherProcessAreRefused) {
  TempDir dir;
  makeBooks(dir);
  // One pipe in each direction keeps the order: the child writes once it holds the lock, the
  // parent tries to open, and only then writes the byte that lets the child end.
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  pid_t pid = fork();
  if (pid == 0) {
    auto store = Store::open(dir.str(), false);
    char c = 'k';
    if (write(toParent[1], &c, 1) != 1 || read(toChild[0], &c, 1) != 1) std::_Exit(1);
    std::_Exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  EXPECT_EQ(openError(dir.str(), false),
            "The Books in " + dir.path().string() + " are in use by another keda");
  ASSERT_EQ(write(toChild[1], &c, 1), 1);
  int status = 0;
  // The child must be gone before the last open, because it leaves by _Exit without closing its
  // store and the lock is released only with the process.
  waitpid(pid, &status, 0);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The lock ends with the process that held it.
  EXPECT_NO_THROW(Store::open(dir.str(), false));
}

TEST(StoreDurabilityTest, CrashKeepsExactlyWhatWasCommitted) {
  TempDir dir;
  makeBooks(dir);
  int rc = inChild([&] {
    auto store = Store::open(dir.str(), false);
    for (long n = 1; n <= 3; ++n)
      if (store->write("TRANS", n, "rec" + std::to_string(n)) != StoreStatus::Okay) return 1;
    if (store->closeSection("TRANS") != StoreStatus::Okay) return 1;
    // Counting starts here, so the three writes above do not count: record 4 is the first, record
    // 2 the second and the erase the third, which ends the process with status 86.
    store->crashAtWrite(3);
    if (store->write("TRANS", 4, "rec4") != StoreStatus::Okay) return 1;
    if (store->write("TRANS", 2, "changed") != StoreStatus::Okay) return 1;
    (void)store->erase("TRANS", 1);  // the third write: the power goes here
    return 2;
  });
  ASSERT_EQ(rc, 86);

  auto store = Store::open(dir.str(), false);
  // Record 2 must have its old text and record 1 must still exist, so neither the change nor the
  // erase came through; the extent is back at 3 although record 4 was written.
  for (long n = 1; n <= 3; ++n) EXPECT_EQ(store->read("TRANS", n).data, "rec" + std::to_string(n));
  EXPECT_EQ(store->read("TRANS", 4).status, StoreStatus::BeyondEnd);
  EXPECT_EQ(store->lastRecord("TRANS"), 3);
  EXPECT_EQ(store->rowCount("TRANS"), 3);
}

TEST(StoreDurabilityTest, WriteBeforeAKeyWaitSurvivesAnAbruptEnd) {
  TempDir dir;
  makeBooks(dir);
  int rc = inChild([&] {
    Headless h(dir.str());
    h.openStore(false);
    if (writeRecord(h.lib, "ACCOUNT", 1, 3, "card") != StoreStatus::Okay) return 1;
    // beforeWait commits what has been written so far, so "card" survives. The write after it has
    // no commit and must be lost with the end of the child, extent included.
    h.lib.beforeWait();
    if (writeRecord(h.lib, "ACCOUNT", 2, 3, "typed after the wait") != StoreStatus::Okay) return 1;
    return 0;  // ends without closing anything
  });
  ASSERT_EQ(rc, 0);
  auto store = Store::open(dir.str(), false);
  EXPECT_EQ(store->read("ACCOUNT", 1).data, "card");
  EXPECT_EQ(store->read("ACCOUNT", 2).status, StoreStatus::BeyondEnd);
}

TEST_F(StoreTest, EndWithoutCommitAndRollbackLoseUncommittedWrites) {
  ASSERT_EQ(store->write("TRANS", 2, "kept"), StoreStatus::Okay);
  ASSERT_EQ(store->commit(), StoreStatus::Okay);
  ASSERT_EQ(store->write("TRANS", 10, "dropped"), StoreStatus::Okay);
  store->rollback();
  EXPECT_EQ(store->read("TRANS", 5).status, StoreStatus::BeyondEnd);  // extent back at 2
  EXPECT_EQ(store->lastRecord("TRANS"), 2);

  // The loss is tested on an overwritten record, which must keep its old text, and on a section
  // new in this transaction, which must have no extent afterwards.
  ASSERT_EQ(store->write("TRANS", 2, "lost"), StoreStatus::Okay);
  ASSERT_EQ(store->write("AMAP", 1, "lost"), StoreStatus::Okay);
  store.reset();  // the program ends without a commit
  store = Store::open(dir.str(), false);
  EXPECT_EQ(store->read("TRANS", 2).data, "kept");
  EXPECT_EQ(store->read("AMAP", 1).status, StoreStatus::BeyondEnd);
}

// A scan brings a section in by blocks that stay while the read transaction
// does: a write or an erase shows in a kept block at once, a rollback takes it
// back, and after a commit the next read sees the database as it stands, even
// a change that another tool made there.
TEST_F(StoreTest, BlocksKeptForAScanNeverAnswerAStaleRecord) {
  for (long r = 1; r <= 600; ++r)
    ASSERT_EQ(store->write("TRANS", r, std::to_string(r)), StoreStatus::Okay);
  ASSERT_EQ(store->commit(), StoreStatus::Okay);
  auto scan = [&] {
    std::string all;
    // The loop goes one past the last record, so the scan also checks the extent. Status words
    // stand in for records that are not Okay, which lets one string comparison show every
    // difference.
    for (long r = 1; r <= 601; ++r) {
      const ReadResult got = store->read("TRANS", r);
      all += got.status == StoreStatus::Okay ? got.data : statusWord(got.status);
      all += ',';
    }
    return all;
  };
  std::string numbers;
  for (long r = 1; r <= 600; ++r) numbers += std::to_string(r) + ",";
  EXPECT_EQ(scan(), numbers + "BEYOND END,");

  ASSERT_EQ(store->write("TRANS", 300, "new"), StoreStatus::Okay);
  ASSERT_EQ(store->erase("TRANS", 301), StoreStatus::Okay);
  EXPECT_EQ(store->read("TRANS", 300).data, "new");
  EXPECT_EQ(store->read("TRANS", 301).status, StoreStatus::Empty);
  EXPECT_EQ(store->read("TRANS", 302).data, "302");
  (void)scan();  // the blocks kept again, inside the write transaction
  ASSERT_EQ(store->write("TRANS", 302, "newer"), StoreStatus::Okay);
  ASSERT_EQ(store->write("TRANS", 299, ""), StoreStatus::Okay);
  ASSERT_EQ(store->erase("TRANS", 1), StoreStatus::Okay);
  std::string changed = numbers;
  // The search finds the comma before 298 and adds the five characters of ",298,", so the
  // replacement starts at 299. That record is now empty and leaves just its comma, 300 is "new",
  // 301 is EMPTY and 302 is "newer".
  changed.replace(changed.find(",298,") + 5, std::string("299,300,301,302,").size(),
                  ",new,EMPTY,newer,");
  changed.replace(0, 2, "EMPTY,");
  EXPECT_EQ(scan(), changed + "BEYOND END,");
  store->rollback();
  EXPECT_EQ(scan(), numbers + "BEYOND END,");

  // A fault still strikes a record of a kept block.
  store->injectFault({"TRANS", 'R', 300, 1});
  // The fault strikes once, and the next read gets the record's text, so the failed read did not
  // spoil what was kept.
  EXPECT_EQ(store->read("TRANS", 300).status, StoreStatus::Error);
  EXPECT_EQ(store->read("TRANS", 300).data, "300");

  ASSERT_EQ(store->write("TRANS", 5, "five"), StoreStatus::Okay);
  ASSERT_EQ(store->commit(), StoreStatus::Okay);
  EXPECT_EQ(store->read("TRANS", 5).data, "five");
  (void)scan();
  // This ends the read transaction that the scan opened. Without it the kept blocks would go on
  // answering 7 and 450 as they were before the change below.
  ASSERT_EQ(store->commit(), StoreStatus::Okay);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "BOOKS.DB").c_str(), &db), SQLITE_OK);
  // The cast keeps the value a blob like the store's own records. Records 7 and 450 lie far apart,
  // so refreshing only the start of the section would not do.
  EXPECT_EQ(sqlite3_exec(db,
                         "UPDATE record SET data = CAST('outside' AS BLOB)"
                         " WHERE section = 'TRANS' AND recno IN (7, 450)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(store->read("TRANS", 7).data, "outside");
  EXPECT_EQ(store->read("TRANS", 450).data, "outside");
}

TEST_F(StoreTest, OtherToolsReadTheFixedSchema) {
  // The length is given because a plain literal would end at the zero byte and store just "a".
  ASSERT_EQ(store->write("TRANS", 4, std::string("a\0b", 3)), StoreStatus::Okay);
  ASSERT_EQ(store->closeSection("TRANS"), StoreStatus::Okay);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dir.path() / "BOOKS.DB").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  // Answers the first column of the first row as bytes, so zero bytes survive and the integer
  // extent comes back as the text "4". "(none)" means that the statement failed or gave no row.
  auto one = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string out = "(none)";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)),
                 static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    sqlite3_finalize(s);
    return out;
  };
  EXPECT_EQ(one("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(one("SELECT data FROM record WHERE section = 'TRANS' AND recno = 4"),
            std::string("a\0b", 3));
  EXPECT_EQ(one("SELECT typeof(data) FROM record"), "blob");
  EXPECT_EQ(one("SELECT last FROM extent WHERE section = 'TRANS'"), "4");
  // pk is the column's place in the primary key, counted from 1, with 0 for none: the key of
  // record is section, then recno, and extent has one row for each section.
  EXPECT_EQ(one("SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('record')"),
            "section:1,recno:2,data:0");
  EXPECT_EQ(one("SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('extent')"),
            "section:1,last:0");
  EXPECT_NE(one("SELECT sql FROM sqlite_master WHERE name = 'record'").find("WITHOUT ROWID"),
            std::string::npos);
  sqlite3_close(db);
}

}  // namespace
}  // namespace keda

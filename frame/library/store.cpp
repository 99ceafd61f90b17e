// The record store on SQLite: opening a set of Books (with its refusals and the
// lock on BOOKS.DB), reads and writes through cached prepared statements, the write
// transaction that commit() and closeSection() end, and the injected faults.
//
// Reads run inside one read transaction, opened at the first read and ended by the
// next commit, closeSection or rollback (so at the latest before a key wait): a
// statement of its own for every read would cost several times the read itself.
// The first write ends that read transaction and opens the write transaction with
// BEGIN IMMEDIATE, so it always starts from the latest state of the database.
//
// Within that read transaction a section is read in blocks of kBlock records
// where it is read as a scan reads it: when a few records of a block have been
// read one after another, or many of them in any order, the whole block comes
// in with one query (a scan then costs about one query per block; records read
// here and there, as along an account's chain, still cost one query each), and
// the block is kept until the transaction ends. A write or
// an erase puts the record into a kept block as it now stands; any commit or
// rollback, and the start of the write transaction, drops every kept block, so
// no read answers what the database no longer holds.
//
// extent.last is kept in memory per section once it has been looked up. A write
// that raises it only marks it; the raised extents are written just before the
// COMMIT, inside the same transaction, so a run of appended records costs one
// statement each. The cache is dropped whenever a transaction is abandoned, since
// the rows it reflected are gone.
//
// A failed commit keeps nothing of the transaction: it is rolled back, so the
// Books stand as they were at the last successful commit.
#include "frame/library/store.h"

#include <sqlite3.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <unordered_map>

namespace keda {

namespace {

constexpr long kBlock = 256;  // records a block query reads
// A block is read whole at the kInSequence-th record of it read alone right
// after the one before it, or at the kMisses-th read alone in any order.
constexpr int kInSequence = 4;
constexpr int kMisses = 32;

constexpr const char* kSchema =
    "CREATE TABLE record (section TEXT NOT NULL, recno INTEGER NOT NULL, data BLOB NOT NULL,"
    " PRIMARY KEY (section, recno)) WITHOUT ROWID;"
    "CREATE TABLE extent (section TEXT PRIMARY KEY, last INTEGER NOT NULL);";

// The directory as the messages show it: without a trailing '/'.
std::string shownDirectory(const std::string& dir) {
  std::string s = dir;
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? "." : s;
}

std::string inDirectory(const std::string& dir, const char* name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

void bindText(sqlite3_stmt* s, int i, std::string_view t) {
  sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
}

void bindBlob(sqlite3_stmt* s, int i, std::string_view b) {
  if (b.empty())
    sqlite3_bind_zeroblob(s, i, 0);  // a null pointer would bind NULL
  else
    sqlite3_bind_blob(s, i, b.data(), static_cast<int>(b.size()), SQLITE_STATIC);
}

// "error:SECTION:read|write|commit[:RECNO]" or "crash:N", one item of KEDA_FAULTS.
// An empty or "*" SECTION stands for any section.
struct FaultItem {
  bool crash = false;
  long crashAt = 0;
  StoreFault fault;
};

std::vector<std::string_view> splitOn(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    size_t at = text.find(sep, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

std::string_view trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

bool parseNumber(std::string_view t, long& n) {
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  return ec == std::errc() && end == t.data() + t.size() && n >= 0;
}

FaultItem parseFaultItem(std::string_view item) {
  auto bad = [&](const char* why) {
    return StoreError("Bad fault item \"" + std::string(item) + "\": " + why +
                      " (write error:SECTION:read|write|commit[:RECNO] or crash:N)");
  };
  std::vector<std::string_view> parts = splitOn(item, ':');
  FaultItem f;
  if (parts[0] == "crash") {
    if (parts.size() != 2 || !parseNumber(parts[1], f.crashAt) || f.crashAt == 0)
      throw bad("the write count must be a whole number from 1");
    f.crash = true;
    return f;
  }
  if (parts[0] != "error") throw bad("it must start with error: or crash:");
  if (parts.size() < 3 || parts.size() > 4) throw bad("wrong number of parts");
  f.fault.section = parts[1] == "*" ? "" : std::string(parts[1]);
  if (parts[2] == "read")
    f.fault.operation = 'R';
  else if (parts[2] == "write")
    f.fault.operation = 'W';
  else if (parts[2] == "commit")
    f.fault.operation = 'C';
  else
    throw bad("the operation must be read, write or commit");
  if (parts.size() == 4 && !parseNumber(parts[3], f.fault.recno))
    throw bad("the record number must be a whole number from 0");
  return f;
}

// Every item of a fault list, all checked before any takes effect.
std::vector<FaultItem> parseFaultItems(std::string_view spec) {
  std::vector<FaultItem> items;
  for (std::string_view item : splitOn(spec, ','))
    if (!trimmed(item).empty()) items.push_back(parseFaultItem(trimmed(item)));
  return items;
}

// What an existing BOOKS.DB holds: a set of Books (the record and extent
// tables), something else (an empty file, another database, no database at
// all), or what cannot be told because it cannot be read. Only reads.
enum class Holds { Books, Other, Unknown };

Holds holdsBooks(sqlite3* db) {
  const char* sql =
      "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('record', 'extent')";
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  Holds answer = Holds::Unknown;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) answer = sqlite3_column_int(s, 0) == 2 ? Holds::Books : Holds::Other;
  }
  sqlite3_finalize(s);
  if ((rc & 0xff) == SQLITE_NOTADB) answer = Holds::Other;
  return answer;
}

// Resets a cached statement when the call is done with it.
struct Reset {
  sqlite3_stmt* s;
  ~Reset() { sqlite3_reset(s); }
};

}  // namespace

const char* statusWord(StoreStatus s) {
  switch (s) {
    case StoreStatus::Okay: return "OKAY";
    case StoreStatus::Error: return "ERROR";
    case StoreStatus::Empty: return "EMPTY";
    case StoreStatus::BeyondEnd: return "BEYOND END";
  }
  return "ERROR";
}

std::ostream& operator<<(std::ostream& out, StoreStatus s) { return out << statusWord(s); }

struct Store::Impl {
  sqlite3* db = nullptr;
  int lockFd = -1;
  sqlite3_stmt* selectRecord = nullptr;
  sqlite3_stmt* selectBlock = nullptr;
  sqlite3_stmt* selectExtent = nullptr;
  sqlite3_stmt* upsertRecord = nullptr;
  sqlite3_stmt* raiseExtent = nullptr;
  sqlite3_stmt* deleteRecord = nullptr;
  sqlite3_stmt* countRows = nullptr;
  sqlite3_stmt* highestRow = nullptr;
  sqlite3_stmt* lowerExtent = nullptr;
  sqlite3_stmt* beginDeferred = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  struct Extent {
    long last = -1;       // -1 = no extent row
    bool raised = false;  // higher than the row says, written at the commit
  };
  std::map<std::string, Extent, std::less<>> extents;
  // The blocks of a section read in this transaction, by recno / kBlock: the
  // records read alone so far, or the block kept whole (loaded).
  struct Block {
    int misses = 0;
    int inSequence = 0;  // records read alone, each the one after the last
    long lastMiss = -2;  // the record read alone last
    bool loaded = false;
    // Once loaded: the records one after another in `bytes`, record i (recno %
    // kBlock) from start[i] to start[i + 1]; held[i] when it is in the database.
    std::string bytes;
    std::vector<uint32_t> start;
    std::vector<bool> held;
    std::string_view record(size_t i) const {
      return std::string_view(bytes).substr(start[i], start[i + 1] - start[i]);
    }
  };
  std::map<std::string, std::unordered_map<long, Block>, std::less<>> blocks;
  std::vector<StoreFault> faults;
  long writesToCrash = 0;
  bool writing = false;  // the open transaction holds writes
  // Opened for reading only, where no -wal and -shm files stood: the database
  // path, so that the empty files the reading made are removed again.
  std::string readOnlyPath;

  ~Impl() {
    closeDatabase();
    if (!readOnlyPath.empty()) removeReadersFiles();
    if (lockFd >= 0) ::close(lockFd);  // releases the lock, after SQLite has let go
  }

  // A reader of a WAL database leaves an empty -wal and an -shm file behind;
  // with the lock still held no other keda uses them.
  void removeReadersFiles() const {
    struct stat st;
    std::string wal = readOnlyPath + "-wal";
    if (::stat(wal.c_str(), &st) != 0 || st.st_size != 0) return;
    ::unlink(wal.c_str());
    ::unlink((readOnlyPath + "-shm").c_str());
  }

  // Abandons what was not committed and closes the connection.
  void closeDatabase() {
    if (!db) return;
    if (inTransaction() && rollback) step(rollback);
    for (sqlite3_stmt** s :
         {&selectRecord, &selectBlock, &selectExtent, &upsertRecord, &raiseExtent, &deleteRecord,
          &countRows, &highestRow, &lowerExtent, &beginDeferred, &begin, &commit, &rollback}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    sqlite3_close(db);
    db = nullptr;
  }

  bool inTransaction() const { return sqlite3_get_autocommit(db) == 0; }

  static bool step(sqlite3_stmt* s) {
    Reset r{s};
    return sqlite3_step(s) == SQLITE_DONE;
  }

  void prepare(const std::string& shown) {
    struct {
      sqlite3_stmt** stmt;
      const char* sql;
    } const statements[] = {
        {&selectRecord, "SELECT data FROM record WHERE section = ?1 AND recno = ?2"},
        {&selectBlock,
         "SELECT recno, data FROM record WHERE section = ?1 AND recno >= ?2 AND recno < ?3"},
        {&selectExtent, "SELECT last FROM extent WHERE section = ?1"},
        {&upsertRecord,
         "INSERT INTO record (section, recno, data) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (section, recno) DO UPDATE SET data = excluded.data"},
        {&raiseExtent,
         "INSERT INTO extent (section, last) VALUES (?1, ?2)"
         " ON CONFLICT (section) DO UPDATE SET last = excluded.last WHERE excluded.last > last"},
        {&deleteRecord, "DELETE FROM record WHERE section = ?1 AND recno = ?2"},
        {&countRows, "SELECT count(*) FROM record WHERE section = ?1"},
        {&highestRow, "SELECT max(recno) FROM record WHERE section = ?1 AND recno <= ?2"},
        {&lowerExtent, "UPDATE extent SET last = ?2 WHERE section = ?1 AND last > ?2"},
        {&beginDeferred, "BEGIN"},
        {&begin, "BEGIN IMMEDIATE"},
        {&commit, "COMMIT"},
        {&rollback, "ROLLBACK"},
    };
    for (const auto& st : statements)
      if (sqlite3_prepare_v3(db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr) !=
          SQLITE_OK)
        throw StoreError("The Books in " + shown + " cannot be read: " + sqlite3_errmsg(db));
  }

  bool faulted(std::string_view section, char operation, long recno) {
    for (auto f = faults.begin(); f != faults.end(); ++f)
      if (f->operation == operation && (f->section.empty() || f->section == section) &&
          (f->recno < 0 || f->recno == recno || operation == 'C')) {
        if (f->after > 0) {
          --f->after;
          continue;
        }
        if (f->times > 0 && --f->times == 0) faults.erase(f);
        return true;
      }
    return false;
  }

  // Counts a write or a free towards crashAtWrite; the process ends at once,
  // leaving the database as a power cut would.
  void countWrite() {
    if (writesToCrash > 0 && --writesToCrash == 0) std::_Exit(86);
  }

  // extent.last of the section into `last` (-1 when it has none); false on failure.
  bool extentOf(std::string_view section, long& last) {
    auto it = extents.find(section);
    if (it != extents.end()) {
      last = it->second.last;
      return true;
    }
    Reset r{selectExtent};
    bindText(selectExtent, 1, section);
    int rc = sqlite3_step(selectExtent);
    if (rc == SQLITE_ROW)
      last = static_cast<long>(sqlite3_column_int64(selectExtent, 0));
    else if (rc == SQLITE_DONE)
      last = -1;
    else
      return false;
    extents.emplace(std::string(section), Extent{last, false});
    return true;
  }

  bool beginRead() { return inTransaction() || step(beginDeferred); }

  bool beginWrite() {
    if (writing && inTransaction()) return true;
    blocks.clear();
    if (inTransaction() && !step(commit)) return false;  // ends the read transaction
    writing = step(begin);
    return writing;
  }

  // Brings the whole block into `b`; false when the query failed (nothing kept).
  bool loadBlock(std::string_view section, long block, Block& b) {
    sqlite3_stmt* s = selectBlock;
    Reset r{s};
    bindText(s, 1, section);
    sqlite3_bind_int64(s, 2, block * kBlock);
    sqlite3_bind_int64(s, 3, (block + 1) * kBlock);
    std::string bytes;
    std::vector<uint32_t> start(kBlock + 1, 0);
    std::vector<bool> held(kBlock, false);
    size_t next = 0;  // the first record whose start is not yet set
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const size_t at = static_cast<size_t>(sqlite3_column_int64(s, 0) - block * kBlock);
      for (; next <= at; ++next) start[next] = static_cast<uint32_t>(bytes.size());
      const void* blob = sqlite3_column_blob(s, 1);
      if (blob)
        bytes.append(static_cast<const char*>(blob),
                     static_cast<size_t>(sqlite3_column_bytes(s, 1)));
      held[at] = true;
    }
    if (rc != SQLITE_DONE) return false;
    for (; next <= static_cast<size_t>(kBlock); ++next)
      start[next] = static_cast<uint32_t>(bytes.size());
    b.loaded = true;
    b.bytes = std::move(bytes);
    b.start = std::move(start);
    b.held = std::move(held);
    return true;
  }

  // A record written (data) or erased (nullptr): a kept block holds it as it
  // now stands.
  void keep(std::string_view section, long recno, const std::string_view* data) {
    auto sec = blocks.find(section);
    if (sec == blocks.end()) return;
    auto it = sec->second.find(recno / kBlock);
    if (it == sec->second.end() || !it->second.loaded) return;
    Block& b = it->second;
    const size_t at = static_cast<size_t>(recno % kBlock);
    const std::string_view now = data ? *data : std::string_view();
    const size_t was = b.start[at + 1] - b.start[at];
    b.bytes.replace(b.start[at], was, now);
    const long grew = static_cast<long>(now.size()) - static_cast<long>(was);
    for (size_t i = at + 1; i <= static_cast<size_t>(kBlock); ++i)
      b.start[i] = static_cast<uint32_t>(static_cast<long>(b.start[i]) + grew);
    b.held[at] = data != nullptr;
  }

  bool raise(std::string_view section, long recno) {
    long last;
    if (!extentOf(section, last)) return false;
    if (recno > last) extents.find(section)->second = Extent{recno, true};
    return true;
  }

  bool writeRaisedExtents() {
    for (auto& [section, extent] : extents) {
      if (!extent.raised) continue;
      Reset r{raiseExtent};
      bindText(raiseExtent, 1, section);
      sqlite3_bind_int64(raiseExtent, 2, extent.last);
      if (sqlite3_step(raiseExtent) != SQLITE_DONE) return false;
      extent.raised = false;
    }
    return true;
  }

  // After a failed statement: SQLite may have rolled the transaction back itself.
  StoreStatus failed() {
    if (!inTransaction()) ended(false);
    return StoreStatus::Error;
  }

  void ended(bool committed) {
    if (!committed) extents.clear();
    blocks.clear();
    writing = false;
  }

  void abandon() {
    if (inTransaction()) step(rollback);
    ended(false);
  }

  bool commitNow(std::string_view section) {
    // An injected commit fault strikes a commit that has writes to store, as a
    // disk fails only when it is written to.
    if (writing && faulted(section, 'C', -1)) {
      abandon();
      return false;
    }
    if (!inTransaction()) return true;
    if (writeRaisedExtents() && step(commit)) {
      ended(true);
      return true;
    }
    abandon();
    return false;
  }
};

namespace {

// No -wal file, or an empty one: BOOKS.DB holds every commit.
bool walIsEmpty(const std::string& dbPath) {
  struct stat st;
  return ::stat((dbPath + "-wal").c_str(), &st) != 0 || st.st_size == 0;
}

// A file path as the path of a file: URI, with the characters that mean
// something there escaped.
std::string uriPath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 32 || c >= 127) {
      const char* hex = "0123456789ABCDEF";
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::unique_ptr<Store> Store::open(const std::string& dir, Mode mode) {
  const bool create = mode == Mode::Create;
  const bool readOnly = mode == Mode::ReadOnly;
  const std::string shown = shownDirectory(dir);
  const std::string dbPath = inDirectory(dir, "BOOKS.DB");
  const char* faultList = std::getenv("KEDA_FAULTS");
  std::vector<FaultItem> faults;
  try {  // a bad list refuses the start before anything is touched
    if (faultList) faults = parseFaultItems(faultList);
  } catch (const StoreError& e) {
    throw StoreError(std::string("KEDA_FAULTS: ") + e.what());
  }
  auto refuseIfWrong = [&] {
    bool exists = fileExists(dbPath);
    if (!create && !exists)
      throw StoreError("No Books in " + shown + " (create them with: keda init " + shown + ")");
    if (create && exists) throw StoreError(shown + " already holds Books");
  };

  if (DIR* d = ::opendir(dir.empty() ? "." : dir.c_str()))
    ::closedir(d);
  else
    throw StoreError("Cannot open the data directory " + shown + ": " + std::strerror(errno));
  refuseIfWrong();

  std::unique_ptr<Store> store(new Store);
  store->dir_ = dir;
  store->impl_ = std::make_unique<Impl>();
  Impl& im = *store->impl_;

  // One keda at a time on these Books: an advisory lock on BOOKS.DB itself,
  // held while the Store is open, so that no file beside the Books can be
  // removed to let a second keda in. The lock (flock) is apart from the
  // byte-range locks SQLite takes on the same file; its descriptor is closed
  // only after SQLite has closed the database, since closing any descriptor
  // of a file drops the process's byte-range locks on it. New Books are made
  // with O_EXCL, so two makers cannot both make them.
  im.lockFd = create ? ::open(dbPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644)
                     : ::open(dbPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (im.lockFd < 0) {
    if (create && errno == EEXIST) throw StoreError(shown + " already holds Books");
    if (!create && errno == ENOENT)
      throw StoreError("No Books in " + shown + " (create them with: keda init " + shown + ")");
    throw StoreError("The Books in " + shown + " cannot be opened: " + std::strerror(errno));
  }
  if (::flock(im.lockFd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    if (create) ::unlink(dbPath.c_str());  // the empty file just made
    if (why == EWOULDBLOCK)
      throw StoreError("The Books in " + shown + " are in use by another keda");
    throw StoreError("The Books in " + shown + " cannot be locked: " + std::strerror(why));
  }

  // Books that cannot be written - a write-protected BOOKS.DB or folder,
  // read-only media - are for the check alone, which writes nothing.
  const std::string folder = dir.empty() ? "." : dir;
  const bool writable = ::access(dbPath.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
  if (!writable && !readOnly && !create)
    throw StoreError("The Books are read-only: " + shown + " cannot be written to (keda check " +
                     shown + " can still read them)");
  if (readOnly && writable && !fileExists(dbPath + "-wal") && !fileExists(dbPath + "-shm"))
    im.readOnlyPath = dbPath;
  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
              (create ? SQLITE_OPEN_CREATE : 0);
  // Where no -wal or -shm file can be made, the Books are read as they stand
  // in BOOKS.DB alone (nothing else can change them: the lock is held), when
  // no -wal file holds later commits.
  std::string openPath = dbPath;
  if (readOnly && !writable && walIsEmpty(dbPath)) {
    openPath = "file:" + uriPath(dbPath) + "?immutable=1";
    flags |= SQLITE_OPEN_URI;
  }
  if (sqlite3_open_v2(openPath.c_str(), &im.db, flags, nullptr) != SQLITE_OK) {
    std::string why = im.db ? sqlite3_errmsg(im.db) : "out of memory";
    throw StoreError("The Books in " + shown + " cannot be opened: " + why);
  }
  auto fail = [&](const std::string& what) {
    std::string why = sqlite3_errmsg(im.db);
    if (create) {  // leave no half-made Books behind
      im.closeDatabase();
      for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((dbPath + suffix).c_str());
    }
    throw StoreError("The Books in " + shown + " " + what + ": " + why);
  };
  sqlite3_busy_timeout(im.db, 2000);
  sqlite3_extended_result_codes(im.db, 1);
  if (!create) {
    // A BOOKS.DB that keda did not make (empty, another program's database,
    // not a database at all) is refused before the journal mode is set, which
    // would write to it.
    switch (holdsBooks(im.db)) {
      case Holds::Books: break;
      case Holds::Other:
        throw StoreError("No Books in " + shown + ": its BOOKS.DB is not a set of Books");
      case Holds::Unknown: fail("cannot be read");
    }
  }
  if (readOnly) {
    // The connection refuses every write, even one that would slip past the
    // read-only file handle.
    if (sqlite3_exec(im.db, "PRAGMA query_only=ON", nullptr, nullptr, nullptr) != SQLITE_OK)
      fail("cannot be read");
  } else if (sqlite3_exec(im.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) !=
                 SQLITE_OK ||
             sqlite3_exec(im.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) !=
                 SQLITE_OK) {
    fail("cannot be read");
  }
  if (create) {
    std::string sql = std::string("BEGIN;") + kSchema + "COMMIT;";
    if (sqlite3_exec(im.db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      fail("cannot be created");
  }
  try {
    im.prepare(shown);
  } catch (const StoreError&) {
    fail("cannot be read");
  }

  if (faultList) store->parseFaults(faultList);
  return store;
}

Store::~Store() = default;  // Impl rolls back what was not committed

ReadResult Store::read(std::string_view section, long recno) {
  Impl& im = *impl_;
  ReadResult result;
  if (recno < 0 || im.faulted(section, 'R', recno) || !im.beginRead()) return result;
  auto sec = im.blocks.find(section);
  if (sec == im.blocks.end()) sec = im.blocks.emplace(std::string(section), 0).first;
  const long block = recno / kBlock;
  Impl::Block& b = sec->second[block];
  if (!b.loaded) {
    b.inSequence = recno == b.lastMiss + 1 ? b.inSequence + 1 : 1;
    b.lastMiss = recno;
    if ((++b.misses >= kMisses || b.inSequence >= kInSequence) && !im.loadBlock(section, block, b))
      return result;
  }
  if (b.loaded) {
    const size_t at = static_cast<size_t>(recno % kBlock);
    if (b.held[at]) {
      result.data = b.record(at);
      result.status = StoreStatus::Okay;
      return result;
    }
  } else {
    sqlite3_stmt* s = im.selectRecord;
    Reset r{s};
    bindText(s, 1, section);
    sqlite3_bind_int64(s, 2, recno);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const void* blob = sqlite3_column_blob(s, 0);
      int bytes = sqlite3_column_bytes(s, 0);
      if (blob) result.data.assign(static_cast<const char*>(blob), static_cast<size_t>(bytes));
      result.status = StoreStatus::Okay;
      return result;
    }
    if (rc != SQLITE_DONE) return result;
  }
  long last;
  if (!im.extentOf(section, last)) return result;
  result.status = recno <= last ? StoreStatus::Empty : StoreStatus::BeyondEnd;
  return result;
}

StoreStatus Store::write(std::string_view section, long recno, std::string_view data) {
  Impl& im = *impl_;
  im.countWrite();
  if (recno < 0 || im.faulted(section, 'W', recno)) return StoreStatus::Error;
  if (!im.beginWrite()) return im.failed();
  sqlite3_stmt* s = im.upsertRecord;
  Reset r{s};
  bindText(s, 1, section);
  sqlite3_bind_int64(s, 2, recno);
  bindBlob(s, 3, data);
  if (sqlite3_step(s) != SQLITE_DONE) return im.failed();
  im.keep(section, recno, &data);
  // The extent rises only with a record that was really written.
  return im.raise(section, recno) ? StoreStatus::Okay : im.failed();
}

StoreStatus Store::erase(std::string_view section, long recno) {
  Impl& im = *impl_;
  im.countWrite();
  if (recno < 0 || im.faulted(section, 'W', recno)) return StoreStatus::Error;
  if (!im.beginWrite()) return im.failed();
  sqlite3_stmt* s = im.deleteRecord;
  Reset r{s};
  bindText(s, 1, section);
  sqlite3_bind_int64(s, 2, recno);
  if (sqlite3_step(s) != SQLITE_DONE) return im.failed();
  im.keep(section, recno, nullptr);
  return StoreStatus::Okay;
}

long Store::lastRecord(std::string_view section) {
  long last;
  if (!impl_->beginRead() || !impl_->extentOf(section, last)) return -1;
  return last < 0 ? 0 : last;
}

long Store::rowCount(std::string_view section) {
  if (!impl_->beginRead()) return -1;
  sqlite3_stmt* s = impl_->countRows;
  Reset r{s};
  bindText(s, 1, section);
  if (sqlite3_step(s) != SQLITE_ROW) return -1;
  return static_cast<long>(sqlite3_column_int64(s, 0));
}

long Store::highestHeld(std::string_view section, long atMost) {
  if (!impl_->beginRead()) return -1;
  sqlite3_stmt* s = impl_->highestRow;
  Reset r{s};
  bindText(s, 1, section);
  sqlite3_bind_int64(s, 2, atMost);
  if (sqlite3_step(s) != SQLITE_ROW) return -1;
  return sqlite3_column_type(s, 0) == SQLITE_NULL ? 0
                                                  : static_cast<long>(sqlite3_column_int64(s, 0));
}

StoreStatus Store::lowerLastRecord(std::string_view section, long last) {
  Impl& im = *impl_;
  im.countWrite();
  if (last < 0 || im.faulted(section, 'W', last)) return StoreStatus::Error;
  if (!im.beginWrite()) return im.failed();
  sqlite3_stmt* s = im.lowerExtent;
  Reset r{s};
  bindText(s, 1, section);
  sqlite3_bind_int64(s, 2, last);
  if (sqlite3_step(s) != SQLITE_DONE) return im.failed();
  auto e = im.extents.find(section);
  if (e != im.extents.end() && e->second.last > last) e->second = Impl::Extent{last, false};
  return StoreStatus::Okay;
}

StoreStatus Store::closeSection(std::string_view section) {
  return impl_->commitNow(section) ? StoreStatus::Okay : StoreStatus::Error;
}

StoreStatus Store::commit() {
  return impl_->commitNow("") ? StoreStatus::Okay : StoreStatus::Error;
}

void Store::rollback() { impl_->abandon(); }

void Store::injectFault(const StoreFault& f) { impl_->faults.push_back(f); }

void Store::clearFaults() { impl_->faults.clear(); }

void Store::crashAtWrite(long n) { impl_->writesToCrash = n > 0 ? n : 0; }

void Store::parseFaults(std::string_view spec) {
  for (const FaultItem& f : parseFaultItems(spec)) {
    if (f.crash)
      crashAtWrite(f.crashAt);
    else
      injectFault(f.fault);
  }
}

}  // namespace keda

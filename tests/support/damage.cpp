// Damaging Books through SQLite itself.
#include "tests/support/damage.h"

#include <sqlite3.h>

#include <stdexcept>

namespace keda::test {

// Opens BOOKS.DB for writing and sets one row of the extent table in a single statement, adding
// the row if the section has none. A failure to open or to run the statement is thrown as a
// runtime_error.
void setSectionExtent(const std::filesystem::path& dir, const std::string& section, long last) {
  sqlite3* db = nullptr;
  const std::string path = (dir / "BOOKS.DB").string();
  std::string error;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error = "cannot open " + path;
  } else {
    const std::string sql = "INSERT INTO extent (section, last) VALUES ('" + section + "', " +
                            std::to_string(last) +
                            ") ON CONFLICT (section) DO UPDATE SET last = excluded.last";
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
      error = sql + ": " + (message ? message : "");
    sqlite3_free(message);
  }
  // Closed on both paths before the throw, since SQLite usually gives a handle even when opening
  // fails.
  sqlite3_close(db);
  if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace keda::test

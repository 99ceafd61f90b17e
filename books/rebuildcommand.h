// keda rebuild DIR: the rebuild of the Books from the command line, for Books
// that cannot be opened far enough to reach the rebuild of the utilities menu
// (a lost page line, an unfinished update). It takes the Books' lock as keda
// does, rebuilds them as one operation, says what it mended (a line per kind),
// and checks them afterwards.
#pragma once

#include <iosfwd>
#include <string>

namespace keda {

// Answers 0 when the Books are consistent after the rebuild, 1 when they are
// not or could not be rebuilt (what remains is said: a lost SYSTEM or Book
// record must come from a backup), 2 when they cannot be opened (in use by
// another keda, read-only, not a set of Books), with the reason on err.
int rebuildBooksIn(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace keda

// What the transaction log takes in. It prints, Book by Book in the order
// below, the kinds listed for each; job labour (type numbers 21..52) is
// printed with kind 8 of the Job Cards. Every transaction it takes in is
// marked by 100 more on its type number, so a transaction of one of these
// Books and kinds whose type number is still below 100 has not been printed
// by a log yet: it is not in the audit trail.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace keda::logmarks {

inline constexpr int kLabourKind = 8;  // the log's kind of job labour
inline constexpr int kLastLabourType = 52;

struct LogBook {
  int book;
  std::vector<int> kinds;
};

// Purchases (2, 3, 4), Sales (2, 3, 4), Ledger (1, 3), Job Cards (5..8).
const std::array<LogBook, 4>& logBooks();

// The log's kind of a type number: the type number itself for 1..8, 8 for
// job labour 21..52, 0 for any other (a logged transaction among them).
int logKindOf(int typeNumber);

// The transaction record is one that the log prints and no log has printed
// yet ("QQQQQQQ" records among them: the log marks those without printing).
bool awaitsLog(std::string_view trans);

}  // namespace keda::logmarks

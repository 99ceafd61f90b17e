// The Books and kinds of the transaction log, and the mark it leaves.
#include "frame/records/logmarks.h"

#include <algorithm>

#include "frame/base/context.h"
#include "frame/records/trans.h"

namespace keda::logmarks {

const std::array<LogBook, 4>& logBooks() {
  static const std::array<LogBook, 4> books = {{
      {kPurchases, {2, 3, 4}},
      {kSales, {2, 3, 4}},
      {kLedger, {1, 3}},
      {kJobCards, {5, 6, 7, kLabourKind}},
  }};
  return books;
}

int logKindOf(int typeNumber) {
  // Type 6 stays 6 and type 30 becomes 8. A logged type such as 102 fits neither range and gives
  // 0, as does 15.
  if (typeNumber >= 1 && typeNumber <= kLabourKind) return typeNumber;
  if (typeNumber >= trans::kLabourFirst && typeNumber <= kLastLabourType) return kLabourKind;
  return 0;
}

bool awaitsLog(std::string_view rec) {
  const int kind = logKindOf(trans::typeNumber(rec));
  if (kind == 0) return false;
  const int book = trans::bookOf(rec);
  // A Book stands in the table once, so its own entry decides; a Book without an entry falls
  // through to false.
  for (const LogBook& b : logBooks())
    if (b.book == book) return std::find(b.kinds.begin(), b.kinds.end(), kind) != b.kinds.end();
  return false;
}

}  // namespace keda::logmarks

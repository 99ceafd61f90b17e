// The limits of the record formats: how many records each section can hold,
// and the counts and places the fields that name records allow. Every count
// and record number read from the store is held to these before it is used,
// so that one damaged number - a section's highest record, a counter, a link -
// is reported as what it is and never becomes the bound of a loop or the size
// of an allocation.
//
//  Limit                 Value  Why
//  record number         52439  the largest unsigned two-character number:
//                               ACCOUNT and TRANS record numbers, capacities,
//                               counters, account and transaction links
//  AMAP, TMAP records      207  254 numbers each, enough for 52439
//  page lines            26219  the page directory names a page line as a
//                               signed two-character number
//  pages of a section   0..85   the position code (85 x 36 = 3060)
//  lines of a page      0..35
//  sections of a Book   1..17   (18 is the reports page)
//  Book records           1..5
//  POST records          1..10  two periods of five columns
//  ANALYSIS records     1..180  tax codes, sales categories, labels, staff
//  sort-tree nodes       52439  the tree's links are two-character numbers
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keda {

class Store;

namespace limits {

inline constexpr long kHighestRecordNumber = 52439;
inline constexpr long kHighestAccountRecord = kHighestRecordNumber;
inline constexpr long kHighestTransaction = kHighestRecordNumber;
inline constexpr long kMapRecords = (kHighestRecordNumber + 253) / 254;
inline constexpr long kMostPageLines = 26219;
inline constexpr int kSections = 17;
inline constexpr int kHighestPage = 85;
inline constexpr int kLinesPerPage = 36;
inline constexpr int kBooks = 5;
inline constexpr long kPostRecords = 10;
inline constexpr long kAnalysisRecords = 180;
inline constexpr long kSortNodes = kHighestRecordNumber;

// The highest record number a section of the Books can hold (SYSTEM holds
// record 0 only); a section the Books do not know has none.
inline constexpr long kNoLimit = -1;
constexpr long highestRecordOf(std::string_view section) {
  if (section == "SYSTEM") return 0;
  if (section == "LEDGER") return kBooks;
  if (section == "ACCOUNT") return kHighestAccountRecord;
  if (section == "AMAP" || section == "TMAP") return kMapRecords;
  if (section == "TRANS") return kHighestTransaction;
  if (section == "PAGES") return kMostPageLines;
  if (section == "POST") return kPostRecords;
  if (section == "ANALYSIS") return kAnalysisRecords;
  if (section == "TEMPITEM") return kSortNodes;
  return kNoLimit;
}

// A page line's place: Book, section, page within the section, line on the page.
constexpr bool validPlace(int book, int section, int page, int line) {
  return book >= 1 && book <= kBooks && section >= 1 && section <= kSections && page >= 0 &&
         page <= kHighestPage && line >= 0 && line < kLinesPerPage;
}

// The sections of the Books, in the order the check and the loader look at them.
inline constexpr std::string_view kStoreSections[] = {"SYSTEM",   "LEDGER",  "ACCOUNT", "AMAP",
                                                      "PAGES",    "TRANS",   "TMAP",    "POST",
                                                      "ANALYSIS", "TEMPITEM"};

// "<what> is <value>, beyond the limit of <highest>" (or "..., below <lowest>");
// empty when the value is within lowest..highest.
std::string outsideLimits(std::string_view what, double value, double lowest, double highest);

}  // namespace limits

// A section's highest record number (extent.last) as the store holds it, and
// the one the programs may go to: the same when it is within the section's
// limit; otherwise the highest record really held within the limit.
struct SectionExtent {
  std::string section;
  long stored = 0;  // 0 when nothing was ever written, -1 when the store could not tell
  long limit = limits::kNoLimit;
  long usable = 0;
  bool beyond() const { return limit != limits::kNoLimit && stored > limit; }
  // "The highest record number of the TRANS section is 1000000000, beyond the
  // limit of 52439".
  std::string problem() const;
};

SectionExtent sectionExtent(Store& store, std::string_view section);

// The SYSTEM record's capacities and counters outside what their fields may
// hold (0..52439; the held TMAP record 0..207), one line each.
std::vector<std::string> systemRecordProblems(std::string_view systemRecord);

// What keeps the Books from being used: every section's highest record number
// beyond its limit and the SYSTEM record's numbers outside theirs.
std::vector<std::string> damagedNumbers(Store& store, std::string_view systemRecord);

}  // namespace keda

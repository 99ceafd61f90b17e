// The limits of the record formats: how many records each section of the
// store can hold, and the places a page line may name. See
// frame/records/limits.h for what is held to them.
#pragma once

#include <string>
#include <string_view>

namespace keda {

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
inline std::string outsideLimits(std::string_view what, double value, double lowest,
                                 double highest) {
  auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
  if (value > highest)
    return std::string(what) + " is " + whole(value) + ", beyond the limit of " + whole(highest);
  if (value < lowest) return std::string(what) + " is " + whole(value) + ", below " + whole(lowest);
  return "";
}

}  // namespace limits

}  // namespace keda

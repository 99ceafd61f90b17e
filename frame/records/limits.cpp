// The limits of the record formats: the extents of the sections and the
// numbers of the SYSTEM record held to them.
#include "frame/records/limits.h"

#include <algorithm>

#include "frame/library/store.h"
#include "frame/records/system.h"

namespace keda {

std::string SectionExtent::problem() const {
  // This has to be asked before beyond(), which is false for -1 and would let an unreadable number
  // pass as no problem.
  if (stored < 0) return "The highest record number of the " + section + " section cannot be read";
  if (!beyond()) return "";
  return limits::outsideLimits("The highest record number of the " + section + " section",
                               static_cast<double>(stored), 0, static_cast<double>(limit));
}

SectionExtent sectionExtent(Store& store, std::string_view section) {
  SectionExtent e;
  e.section = std::string(section);
  e.limit = limits::highestRecordOf(section);
  e.stored = store.lastRecord(section);
  // The negative case comes first because -1 is not beyond any limit and would otherwise be copied
  // into usable. With 0 a loop over the records from 1 does nothing.
  if (e.stored < 0) {
    e.usable = 0;
  } else if (!e.beyond()) {
    // Within the limit the stored number is taken as it is. Beyond it, say 1000000000 against
    // 52439, the store is asked for the highest record it holds up to 52439, and a negative answer
    // becomes 0.
    e.usable = e.stored;
  } else {
    // Go on with the records that are really there.
    e.usable = std::max(0L, store.highestHeld(section, e.limit));
  }
  return e;
}

std::vector<std::string> systemRecordProblems(std::string_view systemRecord) {
  // Each number carries its own upper bound, since the held TMAP record is limited by the count of
  // map records and the others by the highest record number.
  struct Number {
    const char* what;
    double value;
    double highest;
  };
  const double highest = static_cast<double>(limits::kHighestRecordNumber);
  const Number numbers[] = {
      {"SYSTEM's account capacity", uint2At(systemRecord, sys::accountCapacity), highest},
      {"SYSTEM's transaction capacity", uint2At(systemRecord, sys::transactionCapacity), highest},
      {"SYSTEM's count of ACCOUNT records in use", uint2At(systemRecord, sys::accountsInUse),
       highest},
      {"SYSTEM's count of transactions in use", uint2At(systemRecord, sys::transactionsInUse),
       highest},
      {"SYSTEM's held TMAP record", static_cast<double>(smallAt(systemRecord, sys::lowestFreeTmap)),
       static_cast<double>(limits::kMapRecords)},
  };
  std::vector<std::string> out;
  for (const Number& n : numbers) {
    // An empty text means that the value lies within 0 and its bound, both included.
    std::string problem = limits::outsideLimits(n.what, n.value, 0, n.highest);
    if (!problem.empty()) out.push_back(problem);
  }
  return out;
}

// An empty result means that no number is out of bounds. The section problems come first, then
// those of SYSTEM. Only problem() is used here, but sectionExtent also looks for the highest held
// record of a section that is beyond its limit.
std::vector<std::string> damagedNumbers(Store& store, std::string_view systemRecord) {
  std::vector<std::string> out;
  for (std::string_view section : limits::kStoreSections) {
    std::string problem = sectionExtent(store, section).problem();
    if (!problem.empty()) out.push_back(problem);
  }
  for (std::string& problem : systemRecordProblems(systemRecord)) out.push_back(problem);
  return out;
}

}  // namespace keda

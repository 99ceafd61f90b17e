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

#include "frame/library/limits.h"

#include <string>
#include <string_view>
#include <vector>

namespace keda {

class Store;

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

// Page lines: the records of the page-line file (section "PAGES"), numbered
// from 1, ctx.pageLineLength characters each (at least 44), kept sorted by
// their first four characters (the key). One line places one account on a
// line of a page of a section of its Book.
//
//  Pos  Len  Encoding  Field
//    1    1  small     Book 1..5
//    2    1  small     section 1..17
//    3    1  small     page within the section, from 0
//    4    1  small     line on the page, 0..35 (0..17 left, 18..35 right)
//    5   10  text      account number as shown on the page
//   15   28  text      title as shown on the page
//   43    2  uint2     record number of the account's (first) ACCOUNT record;
//                      0 = empty line
//
// A line whose characters 5..42 are blank, or whose account is 0, is empty;
// an emptied line keeps its key. A record holding character 26 ends every scan.
#pragma once

#include <string>
#include <string_view>

#include "frame/records/field.h"

namespace keda::pageline {

inline constexpr int kMinLength = 44;

inline constexpr Field book{1, 1};
inline constexpr Field section{2, 1};
inline constexpr Field page{3, 1};
inline constexpr Field line{4, 1};
inline constexpr Field key{1, 4};
inline constexpr Field number{5, 10};
inline constexpr Field title{15, 28};
inline constexpr Field text{5, 38};  // number and title
inline constexpr Field account{43, 2};

inline std::string keyOf(int bookNo, int sectionNo, int pageNo, int lineNo) {
  return encodeSmall(bookNo) + encodeSmall(sectionNo) + encodeSmall(pageNo) + encodeSmall(lineNo);
}

inline bool endsScan(std::string_view rec) {
  return rec.find(kEndOfFile) != std::string_view::npos;
}

inline bool isEmptyLine(std::string_view rec) {
  return textAt(rec, text) == std::string(38, ' ') || uint2At(rec, account) == 0;
}

// Empties the line in place: number and title blank, account 0; the key stays.
inline void clear(std::string& rec) {
  setText(rec, text, "");
  setUInt2(rec, account, 0);
}

}  // namespace keda::pageline

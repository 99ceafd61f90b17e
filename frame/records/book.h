// The Book records: one per Book (1 Purchases, 2 Sales, 3 Ledger, 4 Inventory,
// 5 Job Cards), section "LEDGER" records 1..5, kept in ctx.bookRecords.
//
//  Pos  Len  Encoding  Field
//    1    1  text      the Book's letter: C Purchases, D Sales, G Ledger,
//                      I Inventory, J Job Cards (the sales-tax tables look for
//                      the Sales record by its "D")
//    2    8  text      "NOT USED" when the Book is not in use
//   32    1  text      Sales: "7" = ageing by 7, 14, 21 days
//   33    1  text      "A" = alphanumeric account numbers
//   34    1  text      "A" = pages sorted by account number
//   35    1  text      Sales: "Y" = sales tax applies
//   36    3  date      month the Book is up to date (112, 28, 28 = not applicable)
//   39    2  uint2     automatic-posting account 1
//   41    2  uint2     automatic-posting account 2
//   43    2  uint2     automatic-posting account 3
//   45    2  uint2     automatic-posting account 4
//   47   15  text      last account number given: "#" + number right-aligned in 10
//   62    2  int2      number of accounts in the Book
#pragma once

#include <string>
#include <string_view>

#include "frame/records/field.h"

namespace keda::book {

inline constexpr int kRecordLength = 64;

inline constexpr Field letter{1, 1};
inline constexpr Field notUsed{2, 8};
inline constexpr Field weeklyAgeing{32, 1};
inline constexpr Field alphanumericNumbers{33, 1};
inline constexpr Field sortedByNumber{34, 1};
inline constexpr Field salesTaxApplies{35, 1};
inline constexpr Field monthUpToDate{36, 3};
inline constexpr Field postingAccount1{39, 2};
inline constexpr Field postingAccount2{41, 2};
inline constexpr Field postingAccount3{43, 2};
inline constexpr Field postingAccount4{45, 2};
inline constexpr Field lastAccountNumber{47, 15};
inline constexpr Field accountCount{62, 2};

// "#" and the number right-aligned in 10 characters (the rest blank): the last
// account number given, which switches on number proposals for the Book.
inline void setLastAccountNumber(std::string& rec, std::string_view number) {
  const std::string_view n = number.substr(0, 10);
  setText(rec, lastAccountNumber, "#" + std::string(10 - n.size(), ' ') + std::string(n));
}

// The posting-account slot at record position 39, 41, 43 or 45.
constexpr Field postingSlotAt(int position) { return Field{position, 2}; }

}  // namespace keda::book

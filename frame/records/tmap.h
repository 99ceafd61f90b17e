// TMAP records: the transaction map, 254 characters each, numbered from 1.
// Character p of map record m stands for transaction number 254 x (m - 1) + p:
//
//  Char       Meaning
//    27       the number is free
//    other    a copy of the type code (first character) of the TRANS record
//
// A map record that does not exist yet counts as 254 free numbers. One map
// record is held in the chain context (tmapRecordNo, tmapRecord; number 0 =
// none) and SYSTEM 229 keeps its number for the next program.
#pragma once

#include <string>

namespace keda::tmap {

inline constexpr int kRecordLength = 254;
inline constexpr char kFree = 27;

inline std::string allFree() { return std::string(kRecordLength, kFree); }

// The map record, and the character in it (1..254), of transaction t.
constexpr int recordOf(long t) { return static_cast<int>((t - 1) / kRecordLength) + 1; }
constexpr int charOf(long t) { return static_cast<int>((t - 1) % kRecordLength) + 1; }
// The transaction of character p of map record m.
constexpr long transactionAt(int m, int p) {
  return static_cast<long>(kRecordLength) * (m - 1) + p;
}

}  // namespace keda::tmap

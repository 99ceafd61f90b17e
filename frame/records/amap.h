// AMAP records: the account map, 254 characters each, numbered from 1.
// Character j of AMAP record k describes ACCOUNT record 254 x (k - 1) + j:
//
//  Char  Meaning
//    27  free
//    28  first (or only) record of an account
//    29  second record of a two-record account
//
// A record past the last one reads BeyondEnd and counts as all free, so the
// map grows as accounts are added.
#pragma once

#include <string>

namespace keda::amap {

inline constexpr int kRecordLength = 254;
inline constexpr char kFree = 27;
inline constexpr char kFirst = 28;
inline constexpr char kSecond = 29;

inline std::string allFree() { return std::string(kRecordLength, kFree); }

// The AMAP record, and the character in it (1..254), of ACCOUNT record r.
constexpr int recordOf(long r) { return static_cast<int>((r - 1) / kRecordLength) + 1; }
constexpr int charOf(long r) { return static_cast<int>((r - 1) % kRecordLength) + 1; }
// The ACCOUNT record of character j of AMAP record k.
constexpr long accountAt(int k, int j) { return static_cast<long>(kRecordLength) * (k - 1) + j; }

}  // namespace keda::amap

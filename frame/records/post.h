// POST records: the posting totals of the chain context (postingTotals) on
// disk, numbered 1..10. Record r = 5 x p + c + 1 holds column c (Book - 1:
// 0 Purchases, 1 Sales, 2 Ledger, 3 Inventory, 4 Job Cards) for period p
// (0 this period, 1 next period):
//
//  Pos  Len  Encoding  Field
//    1    5  amount    kind 0: postingTotals entry 5p + c (the column's main amount)
//    6    5  amount    kind 1: entry 10 + 5p + c
//   11    5  amount    kind 2: entry 20 + 5p + c (discounts)
//   16    5  amount    kind 3: entry 30 + 5p + c
//
// The Book record of column c names, at 39, 41, 43 and 45, the Ledger accounts
// that receive kinds 0 to 3.
#pragma once

#include "frame/records/field.h"

namespace keda::post {

inline constexpr int kRecordLength = 20;
inline constexpr int kColumns = 5;
inline constexpr int kKinds = 4;
inline constexpr int kPurchasesColumn = 0;

// The amount of kind k (0..3).
constexpr Field kindAmount(int k) { return Field{1 + 5 * k, 5}; }

// Entry of postingTotals for kind k, period p and column c.
constexpr int entry(int k, int p, int c) { return 10 * k + 5 * p + c; }
// POST record of period p and column c.
constexpr int recordOf(int p, int c) { return 5 * p + c + 1; }

}  // namespace keda::post

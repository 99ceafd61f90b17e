// ANALYSIS records: the tax codes, sales categories, staff lines and section
// labels, held in memory in ctx.analysisTable; element e is ANALYSIS record
// e + 1. The tables use the same record layout:
//
//  Pos  Len  Encoding  Tax code            Sales category      Staff line
//    1   10  text      code name           category name       name
//   11    5  amount    rate %              commission rate     cost rate per unit
//   16    5  amount    NZ/UK: sales tax;   sales value         charge rate per unit
//                      others: sales value
//   21    5  amount    NZ/UK: purchase     gross profit        units to date
//                      tax; others: tax
//                      collected
//
//  Elements    Records    Table
//     0..15      1..16    tax codes 1..16
//    16..79     17..80    sales categories 1..64
//   148..179   149..180   staff lines 1..32
//
// The label of section s of Book b is the 10-character element 17 x b + s + 62
// (ANALYSIS record 17 x b + s + 63). The Job Cards labels (elements 148..164)
// share their elements with the first staff lines.
#pragma once

#include "frame/records/field.h"

namespace keda::analysis {

inline constexpr int kRecordLength = 32;

inline constexpr Field label{1, 10};  // every table, and the section labels

inline constexpr int kTaxCodes = 16;
inline constexpr int kSalesCategories = 64;
inline constexpr int kStaffLines = 32;

// Elements of analysisTable (record = element + 1).
constexpr int taxCodeElement(int code) { return code - 1; }                 // code 1..16
constexpr int salesCategoryElement(int category) { return category + 15; }  // 1..64
constexpr int staffElement(int line) { return line + 147; }                 // 1..32
constexpr int sectionLabelElement(int book, int section) { return 17 * book + section + 62; }
constexpr int recordOfElement(int element) { return element + 1; }
constexpr int sectionLabelRecord(int book, int section) { return 17 * book + section + 63; }

namespace tax {
inline constexpr Field rate{11, 5};
inline constexpr Field amountA{16, 5};  // NZ/UK sales tax; others sales value
inline constexpr Field amountB{21, 5};  // NZ/UK purchase tax; others tax collected
}  // namespace tax

namespace sales {
inline constexpr Field commissionRate{11, 5};
inline constexpr Field salesValue{16, 5};
inline constexpr Field grossProfit{21, 5};
}  // namespace sales

namespace staff {
inline constexpr Field costRate{11, 5};
inline constexpr Field chargeRate{16, 5};
inline constexpr Field unitsToDate{21, 5};
}  // namespace staff

}  // namespace keda::analysis

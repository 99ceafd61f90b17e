// ACCOUNT records: 126 characters each, numbered from 1. A supplier or a
// customer takes two consecutive records, read and written as one text of 252
// characters; a Ledger account, a product and any other account take one. A
// free record holds "EMPTY" and 121 blanks.
//
// Common to every Book:
//  Pos  Len  Encoding  Field
//    1    1  small     Book of the account (from the Book's template)
//    2   10  text      account number (product: part number)
//   12    2  uint2     position code of the page line:
//                      (section - 1) x 3060 + 36 x page + line
//   14   28  text      title
//   44    2  uint2     first transaction of the account's chain (0 = none)
//   46    2  uint2     last transaction of the chain (0 = none)
//
// Purchases (suppliers) and Sales (customers), 252 characters:
//   49    5  amount    invoiced this month
//   54    5  amount    invoiced this year
//   59    5  amount    current balance (age bucket 0)
//   64    5  amount    30-day balance (7-day with weekly ageing), bucket 1
//   69    5  amount    60-day (14-day) balance, bucket 2
//   74    5  amount    90-day (21-day) balance, bucket 3
//   79    5  amount    last receipt or payment: amount
//   84    3  date      last receipt or payment: date
//   87    5  amount    balance brought forward at the start of the period
//   92    5  amount    Purchases: balance of the next period
//   92   10  text      Sales: tax certificate (AUST text, US packed text);
//                      NZ/UK: position 92 a small tax status, 0 = tax payable
//  102    1  small     Sales: price scale 1..3 (0 = none)
//  103    5  amount    Sales: balance of the next period
//  109    1  small     US tax scale 1..16
//  110    5  amount    discount % for product discount class 1
//  115    5  amount    discount % for product discount class 2
//  120    5  amount    settlement discount %
//  125    1  small     settlement days
//  126    1  flag      open-item account (28 "Y") or balance forward (27 "N")
//  128   30  text      address line 1
//  158   30  text      address line 2
//  188   30  text      address line 3
//  218   30  text      address line 4
//  248    5  amount    credit limit (|value| < 0.009 = no limit)
//
// Ledger accounts, 126 characters:
//   49    5  amount    actual, this month
//   54    5  amount    actual, this year
//   59    5  amount    actual, last year
//   64    5  amount    budget, this month
//   69    5  amount    budget, this year
//   74    5  amount    balance at the start of the year
//   79    5  amount    actual, next month
//
// Products (Inventory), 126 characters:
//   49    5  amount    gross profit, this period
//   54    5  amount    gross profit, year to date
//   59    5  amount    value on hand
//   64    5  amount    net sales value, this period
//   69    5  amount    net sales value, year to date
//   74    5  amount    quantity on hand
//   79    5  amount    selling price 1 (AUST: wholesale)
//   84    5  amount    selling price 2 (AUST: retail)
//   89    5  amount    selling price 3 (AUST: trade)
//   94    2  int2      quantity sold, current month
//   96    2  int2      quantity sold, previous month
//   98    2  int2      quantity sold, the month before
//  101    1  small     discount class (1 or 2)
//  102    1  small     lead time in days
//  103    2  int2      last purchase quantity
//  105    5  amount    cost price (last purchase cost)
//  110    3  date      last purchase date
//  113    1  small     tax code
//  119    4  text      unit of measure
//
// Job cards, 126 characters, as the shipped field schema lays them out:
//   49    5  amount    job balance
//   54    5  amount    invoiced to date
//   59    5  amount    opening balance
//   64    5  amount    quoted price
//   79   30  text      job description
//  109    3  date      date started
//
// Positions not listed are carried unchanged.
#pragma once

#include <string>
#include <string_view>

#include "frame/base/context.h"
#include "frame/library/recordio.h"
#include "frame/records/field.h"

namespace keda::acct {

inline constexpr int kRecordLength = 126;
inline constexpr int kTraderLength = 252;  // suppliers and customers

inline constexpr Field book{1, 1};
inline constexpr Field number{2, 10};
inline constexpr Field positionCode{12, 2};
inline constexpr Field title{14, 28};
inline constexpr Field firstTransaction{44, 2};
inline constexpr Field lastTransaction{46, 2};

// What a free record holds.
inline std::string freeRecord() { return "EMPTY" + std::string(kRecordLength - 5, ' '); }

// ACCOUNT records an account of the Book takes: two for suppliers and
// customers, one for every other Book.
constexpr int recordsFor(int bookNo) { return bookNo == kPurchases || bookNo == kSales ? 2 : 1; }

// The position code of a page line. Page 85 of a section gives the codes of
// page 0 of the next one (85 x 36 = 3060).
constexpr int positionCodeOf(int section, int page, int line) {
  return (section - 1) * 3060 + 36 * page + line;
}

// A free record: the account that held it was closed.
inline bool isFree(std::string_view rec) { return rec.substr(0, 5) == "EMPTY"; }

// A read that gave no record, a short record or a free record: the account
// is missing.
inline bool isMissing(const RecordRead& read) {
  return !read.ok() || read.record().size() < static_cast<size_t>(kRecordLength) ||
         isFree(read.record());
}

}  // namespace keda::acct

namespace keda::trader {

inline constexpr Field invoicedThisMonth{49, 5};
inline constexpr Field invoicedThisYear{54, 5};
inline constexpr Field balanceCurrent{59, 5};
inline constexpr Field balance30{64, 5};
inline constexpr Field balance60{69, 5};
inline constexpr Field balance90{74, 5};
inline constexpr Field lastPaymentAmount{79, 5};
inline constexpr Field lastPaymentDate{84, 3};
inline constexpr Field broughtForward{87, 5};
inline constexpr Field purchasesNextPeriod{92, 5};
inline constexpr Field taxCertificate{92, 10};
inline constexpr Field taxStatus{92, 1};
inline constexpr Field priceScale{102, 1};
inline constexpr Field salesNextPeriod{103, 5};
inline constexpr Field usTaxScale{109, 1};
inline constexpr Field discountClass1{110, 5};
inline constexpr Field discountClass2{115, 5};
inline constexpr Field settlementDiscount{120, 5};
inline constexpr Field settlementDays{125, 1};
inline constexpr Field openItem{126, 1};
inline constexpr Field address1{128, 30};
inline constexpr Field address2{158, 30};
inline constexpr Field address3{188, 30};
inline constexpr Field address4{218, 30};
inline constexpr Field creditLimit{248, 5};

// Age bucket 0..3 (current, 30, 60, 90 days).
constexpr Field ageBucket(int b) { return Field{59 + 5 * b, 5}; }
// The balance of the next period: Sales 103, Purchases 92.
constexpr Field nextPeriodBalance(int bookNo) {
  return bookNo == kSales ? salesNextPeriod : purchasesNextPeriod;
}

}  // namespace keda::trader

namespace keda::ledger {

inline constexpr Field actualThisMonth{49, 5};
inline constexpr Field actualThisYear{54, 5};
inline constexpr Field actualLastYear{59, 5};
inline constexpr Field budgetThisMonth{64, 5};
inline constexpr Field budgetThisYear{69, 5};
inline constexpr Field yearOpeningBalance{74, 5};
inline constexpr Field actualNextMonth{79, 5};

}  // namespace keda::ledger

namespace keda::product {

inline constexpr Field grossProfitPeriod{49, 5};
inline constexpr Field grossProfitYear{54, 5};
inline constexpr Field valueOnHand{59, 5};
inline constexpr Field salesValuePeriod{64, 5};
inline constexpr Field salesValueYear{69, 5};
inline constexpr Field quantityOnHand{74, 5};
inline constexpr Field price1{79, 5};
inline constexpr Field price2{84, 5};
inline constexpr Field price3{89, 5};
inline constexpr Field soldThisMonth{94, 2};
inline constexpr Field soldLastMonth{96, 2};
inline constexpr Field soldMonthBefore{98, 2};
inline constexpr Field discountClass{101, 1};
inline constexpr Field leadTime{102, 1};
inline constexpr Field lastPurchaseQuantity{103, 2};
inline constexpr Field costPrice{105, 5};
inline constexpr Field lastPurchaseDate{110, 3};
inline constexpr Field taxCode{113, 1};
inline constexpr Field unit{119, 4};

// Selling price 1..3.
constexpr Field price(int scale) { return Field{79 + 5 * (scale - 1), 5}; }

}  // namespace keda::product

namespace keda::jobcard {

inline constexpr Field balance{49, 5};
inline constexpr Field invoicedToDate{54, 5};
inline constexpr Field openingBalance{59, 5};
inline constexpr Field quotedPrice{64, 5};
inline constexpr Field description{79, 30};
inline constexpr Field dateStarted{109, 3};

}  // namespace keda::jobcard

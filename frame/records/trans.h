// TRANS records: one transaction each, 38 characters, numbered from 1 up to
// the transaction capacity (SYSTEM 49-50).
//
//  Pos  Len  Encoding   Field
//    1    1  code       type: code - 27 is the type number; the type number
//                       MOD 100 is the kind; 100 is added once the transaction
//                       log has taken the transaction in
//    2    1  code       Book + 26 (Purchases 27, Sales 28, Ledger 29, Inventory 30)
//    3    2  uint2      account (record number of its ACCOUNT record)
//    5    2  uint2      next transaction of the same account; 0 ends the chain
//    7    3  date       transaction date
//   10    4  reference  packed reference (invoice, cheque, receipt, journal)
//   14    5  amount     the amount, signed as a posting to the account
//   19   20  by kind    below
//
// Positions 19-38 by kind:
//   1 cash entry on a Ledger account; 3 journal line on the Ledger, automatic
//     posting, Ledger line of an invoice:
//       19-37 description, 38 end mark (27; 28 on an automatic posting)
//   2 receipt or payment on a customer or supplier (3 journal line there):
//       19-23 second amount (0), 24-28 discount, 29-33 sales tax moved under
//       cash accounting, 34-38 an amount (0); 14 holds the total less discount
//   4 invoice or credit note, an open item:
//       19-23 paid so far, 24-28 sales tax, 29 sales analysis code (0 none),
//       30-32 blanks, 33 tax code (0 none), 34 the account's open-item mark,
//       35-38 blanks
//     The unallocated remainder of a receipt or payment is a kind-4 record of
//     type number 104 with "PREV" in 30-33 and character 28 at 34; readers
//     know it by "PRE" in 30-32.
//   5 purchase and 6 goods from stock (job cards); 21 and above, labour:
//       19-23 an amount, 24-26 quantity (hundredths), 29-38 packed description
//   7 invoice or write-off (job cards):
//       19-23 and 24-28 amounts, 29-38 packed description
//   10 goods into stock:
//       19-23 quantity, 24-38 text ("INWARD TRANSFER" or the supplier's name)
//   11 goods out of stock:
//       19-23 quantity, 24-28 cost, 29-33 tax, 34 sales analysis code,
//       35-36 the customer's account (0 = none), 37 character 127, 38 char 27
//
// Reports pass over records whose positions 7-13 hold "QQQQQQQ", and kind-9
// records whose position 37 holds "Q".
#pragma once

#include <string_view>

#include "frame/records/field.h"

namespace keda::trans {

inline constexpr int kRecordLength = 38;

inline constexpr Field type{1, 1};
inline constexpr Field book{2, 1};
inline constexpr Field account{3, 2};
inline constexpr Field next{5, 2};
inline constexpr Field date{7, 3};
inline constexpr Field reference{10, 4};
inline constexpr Field amount{14, 5};

// Kinds (type number MOD 100).
inline constexpr int kCashEntry = 1;
inline constexpr int kSettlement = 2;
inline constexpr int kJournal = 3;
inline constexpr int kOpenItem = 4;
inline constexpr int kJobPurchase = 5;
inline constexpr int kJobFromStock = 6;
inline constexpr int kJobInvoice = 7;
inline constexpr int kUnused = 9;
inline constexpr int kGoodsIn = 10;
inline constexpr int kGoodsOut = 11;
inline constexpr int kLabourFirst = 21;

inline constexpr int kLogged = 100;         // added to the type number by the log
inline constexpr int kRemainderType = 104;  // unallocated remainder, already logged

inline constexpr char typeCode(int typeNumber) { return static_cast<char>(typeNumber + 27); }
inline int typeNumberOf(char code) { return static_cast<unsigned char>(code) - 27; }
inline int typeNumber(std::string_view rec) { return rec.empty() ? 0 : typeNumberOf(rec[0]); }
// The kind of a type number: 131 (type code 131) and 4 are both open items.
constexpr int kindOf(int typeNumberValue) { return typeNumberValue % kLogged; }
inline int kind(std::string_view rec) { return kindOf(typeNumber(rec)); }
inline bool isLogged(std::string_view rec) { return typeNumber(rec) >= kLogged; }

// A record that holds a transaction: long enough to name its account and
// Book, and not an end-of-file mark.
inline bool isHeld(std::string_view rec) { return rec.size() >= 17 && rec[0] != kEndOfFile; }

// The Book code of position 2.
inline constexpr char bookCode(int bookNo) { return static_cast<char>(bookNo + 26); }
inline int bookOf(std::string_view rec) {
  return rec.size() < 2 ? 0 : static_cast<unsigned char>(rec[1]) - 26;
}

// Records the reports leave out.
inline bool isSkipped(std::string_view rec) {
  return textAt(rec, Field{7, 7}) == "QQQQQQQ" ||
         (kind(rec) == kUnused && textAt(rec, Field{37, 1}) == "Q");
}

// Kinds 1 and 3 on the Ledger.
namespace cash {
inline constexpr Field description{19, 19};
inline constexpr Field endMark{38, 1};  // 27; 28 on an automatic posting
}  // namespace cash

// Kind 2, and kind 3 on a customer or supplier.
namespace settlement {
inline constexpr Field secondAmount{19, 5};
inline constexpr Field discount{24, 5};
inline constexpr Field cashTax{29, 5};
inline constexpr Field lastAmount{34, 5};
}  // namespace settlement

// Kind 4.
namespace openItem {
inline constexpr Field paid{19, 5};
inline constexpr Field tax{24, 5};
inline constexpr Field salesCategory{29, 1};
inline constexpr Field blanks{30, 3};
inline constexpr Field remainderMark{30, 4};  // "PREV" on a remainder
inline constexpr Field taxCode{33, 1};
inline constexpr Field openItemMark{34, 1};
inline constexpr Field tail{35, 4};
}  // namespace openItem

// The remainder record is known by "PRE" in 30-32.
inline bool isRemainder(std::string_view rec) { return textAt(rec, Field{30, 3}) == "PRE"; }

// Kinds 5, 6 and 21 and above.
namespace jobCost {
inline constexpr Field amount2{19, 5};
inline constexpr Field quantity{24, 3};
inline constexpr Field description{29, 10};
}  // namespace jobCost

// Kind 7.
namespace jobInvoice {
inline constexpr Field amount2{19, 5};
inline constexpr Field amount3{24, 5};
inline constexpr Field description{29, 10};
}  // namespace jobInvoice

// Kind 10.
namespace goodsIn {
inline constexpr Field quantity{19, 5};
inline constexpr Field text{24, 15};
}  // namespace goodsIn

// Kind 11.
namespace goodsOut {
inline constexpr Field quantity{19, 5};
inline constexpr Field cost{24, 5};
inline constexpr Field tax{29, 5};
inline constexpr Field salesCategory{34, 1};
inline constexpr Field customer{35, 2};
inline constexpr Field mark127{37, 1};
inline constexpr Field endMark{38, 1};
}  // namespace goodsOut

// A sale of a product: goods out naming the customer they went to (goods
// sent out by a stock transfer name none).
inline bool isSale(std::string_view rec) {
  return kind(rec) == kGoodsOut && uint2At(rec, goodsOut::customer) != 0;
}

}  // namespace keda::trans

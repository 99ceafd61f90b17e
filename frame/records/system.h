// The SYSTEM record: record 0 of section "SYSTEM", the settings and running
// state of one set of Books. Kept current in ctx.systemRecord.
//
//  Pos  Len  Encoding   Field
//    1   30  text       database title, centred
//   31    3  text       Operator's password field (holds no secret, see below)
//   34    1  flag       page structure changed
//   35    1  flag       update in progress
//   36    1  small      transaction log due
//   37    3  date       working date (year 37, month 38, day 39)
//   43    1  small      1 = discount column on invoices
//   45    2  int2       next page of the transaction log
//   47    2  uint2      account capacity
//   49    2  uint2      transaction capacity
//   51    1  small      1 = sales analysis codes on invoices
//   52    1  flag       a store operation failed while loading or storing
//   54   30  text       letterhead line 1
//   84   30  text       letterhead line 2
//  114   30  text       letterhead line 3
//  144   30  text       letterhead line 4 (UK/NZ: tax registration number)
//  156   15  text       "CASH ACCOUNTING" when the cash accounting scheme is on
//  174   30  text       trading terms ("N/A" = none)
//  211    1  text       "Y" installed on a hard disk
//  222    4  reference  next invoice number
//  227    2  uint2      ACCOUNT records in use
//  229    1  small      lowest TMAP record that may have a free slot
//  230    2  uint2      TRANS records in use
//  232    1  flag       automatic postings pending
//  233    3  date       start of the next period; blanks = none
//  236    5  amount     what the open journal's lines leave out of balance;
//                       blanks = no journal line ever entered (see journal.h)
//  248    3  text       Supervisor's password field (holds no secret)
//  251  128  text       salted hash of the Operator's password
//  379  128  text       salted hash of the Supervisor's password
//  507    4  text       "DEMO" in the demo company's Books, blank in any other
//  511    1  small      first month of the financial year, 1..12 (blank: January)
//
// The passwords are kept only as salted hashes; the two three-character fields
// are blank.
#pragma once

#include <string_view>

#include "frame/records/field.h"

namespace keda::sys {

inline constexpr int kRecordLength = 512;

inline constexpr Field title{1, 30};
inline constexpr Field operatorPassword{31, 3};
inline constexpr Field pageStructureChanged{34, 1};
inline constexpr Field updateInProgress{35, 1};
inline constexpr Field transactionLogDue{36, 1};
inline constexpr Field workingDate{37, 3};
inline constexpr Field workingYear{37, 1};
inline constexpr Field discountColumn{43, 1};
inline constexpr Field nextLogPage{45, 2};
inline constexpr Field accountCapacity{47, 2};
inline constexpr Field transactionCapacity{49, 2};
inline constexpr Field salesAnalysisCodes{51, 1};
inline constexpr Field storeFailed{52, 1};
inline constexpr Field letterhead1{54, 30};
inline constexpr Field letterhead2{84, 30};
inline constexpr Field letterhead3{114, 30};
inline constexpr Field letterhead4{144, 30};
inline constexpr Field cashAccounting{156, 15};
inline constexpr Field tradingTerms{174, 30};
inline constexpr Field hardDisk{211, 1};
inline constexpr Field nextInvoiceNumber{222, 4};
inline constexpr Field accountsInUse{227, 2};
inline constexpr Field lowestFreeTmap{229, 1};
inline constexpr Field transactionsInUse{230, 2};
inline constexpr Field postingsPending{232, 1};
inline constexpr Field nextPeriodStart{233, 3};
inline constexpr Field journalImbalance{236, 5};
inline constexpr Field supervisorPassword{248, 3};
inline constexpr Field operatorHash{251, 128};
inline constexpr Field supervisorHash{379, 128};
inline constexpr Field demoMark{507, 4};
inline constexpr Field yearFirstMonth{511, 1};
inline constexpr std::string_view kDemoMark = "DEMO";

}  // namespace keda::sys

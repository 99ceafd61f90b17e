// The end of the current period: every figure of every account moved on by
// one period, and at the end of the financial year the year closed as well.
//
//  - customers and suppliers: a balance-forward account's buckets age by one
//    (the 90-day bucket keeps what it held and takes the 60-day one), the
//    next period's balance becomes the current bucket; an open-item account
//    is aged again from the dates of its outstanding items (the balance-forward
//    move where its items do not make up its balance); the month's turnover
//    starts again from the documents already entered for the new period (the
//    year's too, at a year end);
//  - Ledger accounts: the next month's actual becomes this month's and is
//    added to the year; at a year end the year's actual becomes last year's,
//    the profit and loss (sections 1-3) starts at zero with its result
//    carried to the Profit Brought Forward account, and the budgets are kept
//    or zeroed;
//  - products: the months of quantities sold shift, the period's gross profit
//    and sales value start at zero (the year's too, at a year end);
//  - the tax, sales and staff analyses start the period at zero;
//  - the posting totals of the next period become the current ones; the Book
//    records and SYSTEM move to the new period, which is no longer "open".
//
// The transactions stay on their chains, so the opening balances of the
// statements and histories (a trader's balance brought forward, a Ledger
// account's balance at the start of the year) keep holding what is not on the
// chain: they change only by what a year end takes off or carries to an
// account without a transaction.
//
// Everything is written inside the operation the caller has open.
#pragma once

#include <string>
#include <string_view>

namespace keda {

class Library;

struct PeriodEnd {
  std::string newStart;  // the first day of the new period (a date code)
  bool yearEnd = false;
  bool keepBudgets = true;
};

struct PeriodEndSummary {
  long traders = 0, ledger = 0, products = 0;
  double profit = 0;  // the year's result carried forward (a year end)
};

// The transactions of the current period the transaction log has not printed.
long transactionsAwaitingLog(Library& lib);

// Why the period cannot end now, "" when it can: postings pending, the log
// not printed, and at a year end a missing Profit Brought Forward account.
std::string periodEndRefusal(Library& lib, bool yearEnd);

// The new period a period end moves into: the open next period, or the month
// after the Books' month.
std::string periodAfterCurrent(Library& lib);

// False when a record could not be read or written: the caller rolls back.
bool endPeriod(Library& lib, const PeriodEnd& plan, PeriodEndSummary& summary);

}  // namespace keda

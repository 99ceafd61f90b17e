// The working parts of the transaction histories: what a run keeps while it
// goes from account to account (run.cpp: the page headings and the scan of
// the portion), the history of one account with its chain read, repaired and
// compared with the account's balance (account.cpp), and the printed lines of
// each Book (lines.cpp).
//
// The printed lines are 78 characters wide (79 for a stock movement with its
// value): date, reference and details in columns 1-40, then the figures at
// fixed columns -
//   Purchases, Sales, Ledger   debit 42-53, credit 54-65, balance 67-78
//   Inventory                  in 53-61, out 62-70, value 71-79
//   Job Cards                  quantity 38-45, charge 46-56, cost 57-67,
//                              running total 68-78
#pragma once

#include <string>
#include <vector>

#include "frame/records/transactionindex.h"

namespace keda {
struct ChainContext;
class Library;
}  // namespace keda

namespace keda::history {

// A page is full once this many lines stand on it.
inline constexpr int kPageLines = 58;
inline constexpr int kRuleWidth = 79;

inline constexpr const char* kDiffersMessage = "CLOSING BALANCE DIFFERS FROM BALANCE LIST";

struct Run {
  Run(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  ChainContext& ctx;
  Library& lib;
  int book = 0;
  int page = 0;             // the page printed last
  std::string nextPeriod;   // SYSTEM 233-235; a transaction from this date on is left out
  std::string today;        // the working date as printed in the title
  int previousSection = 0;  // the section of the account printed last
  bool stopped = false;     // Esc or a failed output: no more histories
  TransactionIndex index;   // made at the first history that disagrees with its account
};

// ---- The run (run.cpp) ----------------------------------------------------------

// Starts a page: a form feed (not on the Display) when lines stand on the
// page, the business name and the Book, the title with the working date and
// the page number, an empty line.
void printPageHeading(Run& run);
// A new page when the page is full.
void pageCheck(Run& run);
// Outputs a line and starts a new page when that fills the page.
void printLine(Run& run, const std::string& text, int control = -1);

// ---- One account (account.cpp) --------------------------------------------------

// The history of the account at ACCOUNT record `recno` (its text `account`):
// the heading line, the opening balance and every transaction of its chain
// that belongs to the period, and under them the difference, when there is
// one, between the balance its transactions reach and the one it holds. A
// broken chain, or a balance that does not agree, has the chain rebuilt once
// before the history is printed, from the rebuilt chain (a rebuild that would
// store the chain as it stands is not done).
void printHistory(Run& run, double recno, std::string account);

// ---- Lines (lines.cpp) ------------------------------------------------------------

// The balance a history starts from and the one the account holds, by Book:
// a supplier's or customer's in both periods, a Ledger account's this year
// and next month (frame/records/balances.h), a job card's.
struct Balances {
  double opening = 0;
  double expected = 0;
  bool compared = true;  // false for products: no balance to compare
};
Balances balancesOf(int book, const std::string& account);

// The account's heading line (output with -2) and the column line under it
// with the opening balance.
std::string headingLine(int book, const std::string& account);
std::string columnLine(int book, double opening);

// True when the transaction is on the history: not the remainder of a
// receipt or payment, not dated in the next period, not a record the reports
// leave out, of a kind 1..52.
bool listed(const Run& run, const std::string& trans);

// The printed lines of a listed transaction (two for a receipt or payment
// with a discount), the running balance carried on by its amount.
std::vector<std::string> transactionLines(Run& run, const std::string& trans, double& running);

}  // namespace keda::history

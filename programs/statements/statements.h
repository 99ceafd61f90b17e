// The working state of a run of the statements and the steps that share it:
// the choice of accounts and the message lines (selection.cpp), reading an
// account's chain and rebuilding it when it is broken (chain.cpp), the lines
// of a statement (statement.cpp) and its page layout - headings, page
// changes, the ageing panel and the foot (layout.cpp).
//
// Signs: a statement shows every amount as the account's holder sees it.
// Sales amounts print as stored (s = +1: what the customer owes is
// positive); Purchases amounts with the sign turned (s = -1: what we owe the
// supplier is positive).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/records/transactionindex.h"

namespace keda {
struct ChainContext;
class Library;
}  // namespace keda

namespace keda::statements {

// Which accounts get a statement: the function key of the choice, F3..F8.
enum class Choice { Current = 3, FirstAge = 4, SecondAge = 5, ThirdAge = 6, Active = 7, All = 8 };

// The stationery of the installation's statement form.
struct Form {
  int setting = 3;         // 1 pre-printed forms, 2 letterhead sheets, 3 plain sheets
  int length = 64;         // lines of one form
  bool letterhead = true;  // the page starts with the letterhead (else 11 empty lines)
  bool plainPaper = true;  // a page ends with a form feed (else empty lines to its end)
  bool usLayout = false;   // pre-printed forms in the US
};

// The form of the installation: "PREPRINTED" 1, "LETTERHEAD" 2, "PLAIN" (and
// anything else) 3; the US layout on pre-printed forms with country "US".
Form formOf(const ChainContext& ctx);

// An account's balance by age and at the start of the period, signed as the
// statement shows it.
struct Figures {
  double current = 0;
  std::array<double, 3> aged{};  // 30, 60, 90 days (7, 14, 21 with weekly ageing)
  double broughtForward = 0;
  double total() const { return current + aged[0] + aged[1] + aged[2]; }
};

// The account's figures from its ACCOUNT text, times the sign.
Figures figuresOf(const std::string& account, int sign);

// True when the choice gives the account a statement.
bool chosen(Choice choice, const Figures& f);

// What the run adds up over the statements it printed.
struct RunTotals {
  int statements = 0;
  Figures sums;
};

struct Transaction {
  long number = 0;
  std::string record;
};

struct Run {
  Run(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  ChainContext& ctx;
  Library& lib;
  int book = 2;
  int sign = 1;
  Form form;
  std::array<std::string, 3> ageLabels{"30", "60", "90"};  // " 7", "14", "21" weekly
  std::string nextPeriod;  // SYSTEM 233-235: a transaction from this date on is left out
  std::string today;       // the working date as a statement shows it ("15-Jun-26")
  Choice choice = Choice::All;
  std::vector<std::string> messages;  // the message lines to print, in order
  RunTotals totals;
  bool stopped = false;    // Esc, or the output failed: no more statements
  TransactionIndex index;  // made at the first chain rebuilt
};

// ---- Selection (selection.cpp) -------------------------------------------------

// The progress box with "Printing Statements".
void showStatementsBox(Run& run);
// The menu of choices; false when the user chose Finish.
bool askChoice(Run& run);
// The message lines, entered one by one into ctx.statementMessages; false
// when Restart on the first line asks for the choice again.
bool askMessages(Run& run);
// " Statements " and the words of the choice: "(Current & Over)", ...
std::string choiceText(const Run& run);

// ---- The chain (chain.cpp) ------------------------------------------------------

enum class ChainRead { Sound, Broken };

// The account's transactions in chain order from its first one. Broken when
// a link leads to a record that cannot be read, is shorter than 17
// characters, begins with the end-of-file mark, belongs to another account or
// was met already, or when the chain ends before the account's last
// transaction.
ChainRead readChain(Run& run, const std::string& account, double recno,
                    std::vector<Transaction>& chain);

enum class Repair {
  Done,     // the chain is rebuilt and committed
  Stopped,  // Esc during the scan: the old chain stands, the run ends
  Failed,   // a record could not be read or written, or the commit failed:
            // the old chain stands
};

// Rebuilds the account's chain from the transaction map in transaction-number
// order, as one operation: every transaction of kinds 2..4 that names the
// account, linked one to the next, the account's first and last transaction
// set. `account` becomes the stored text.
Repair repairChain(Run& run, std::string& account, double recno);

// ---- A statement (statement.cpp) --------------------------------------------------

// Prints the statement of the account (its chain read and sound).
void printStatement(Run& run, const std::string& account, double recno, const Figures& figures,
                    const std::vector<Transaction>& chain);

// The totals of the run, on a page of their own.
void printRunTotals(Run& run);

}  // namespace keda::statements

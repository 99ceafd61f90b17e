// The working parts of the journals: which transactions a journal takes (its
// kinds, Books and sign), the sort key a transaction is filed under, the scan
// over the transaction map, and the printing of headings, lines and totals.
// One Journal holds what a run of the program works with.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/reports/report_frame.h"
#include "programs/translog/tlog.h"

namespace keda::translog::journal {

// The transactions a journal takes: kinds (type number MOD 100) and Books in
// range, the sign they must have (-1 credits only, +1 debits only, 0 both),
// and the position of the TRANS record its sort key starts at.
struct Selection {
  int firstKind = 0, lastKind = 0;
  int firstBook = 0, lastBook = 0;
  int sign = 0;
  int keyPosition = 7;
};

// The first labour code of the job labour journal, and the bound below which
// a further code starts another run.
inline constexpr int kFirstLabourCode = 21;
inline constexpr int kNoFurtherCode = 99;

// The selection of journal actionCode (2..9). The job labour journal takes
// one labour code a run: the kinds are that code.
Selection selectionOf(int actionCode, int labourCode = kFirstLabourCode);

// True when the transaction belongs in the journal: kind and Book in range,
// more than a cent either way, of the journal's sign, not the remainder of a
// receipt or payment, not a record the reports leave out, dated within the
// period.
bool isSelected(const Selection& s, std::string_view trans, const reports::Period& period);

// The sort key: the 38 characters of the TRANS record from the key position
// on, then those before it, then 12 blanks (50 characters). transactionOfKey
// turns a key back into the record.
std::string sortKey(std::string_view trans, int keyPosition);
std::string transactionOfKey(std::string_view key, int keyPosition);

// The running totals of a journal; which are used depends on the journal.
struct Totals {
  double gross = 0, discount = 0, net = 0, vat = 0;  // receipts, payments
  double debits = 0, credits = 0;                    // general, job journals
  double quantity = 0, charge = 0;                   // job journals
  double exTax = 0, tax = 0, incTax = 0;             // sales, purchases
  double receipts = 0, payments = 0;                 // cashbook: the bank
  double creditors = 0, debtors = 0, other = 0;      // cashbook: posted to
};

struct Journal {
  Journal(ChainContext& c, Library& l, int actionCode, const reports::Period& p);

  ChainContext& ctx;
  Library& lib;
  int action;
  reports::Period period;
  Selection selection;
  std::string title;
  // Receipts and payments under the UK cash accounting scheme show the tax
  // they move; the sales journal, and the purchases journal in NZ and the UK,
  // show the tax of each invoice.
  bool cashAccounting = false;
  bool taxColumn = false;
  std::vector<std::string> columnHeadings;
  int page = 1;
  LinePrefixes prefixes;
  Totals totals;
};

// ---- The scan (journal_scan.cpp) ----------------------------------------------

enum class ScanEnd {
  Complete,       // every map record read (or the transactions ran out)
  Stopped,        // an unreadable or mistyped transaction: `error` at `record`
  MapUnreadable,  // a map record could not be read
  Ended,          // the journal was ended (Esc or a failed output)
};

struct ScanOutcome {
  ScanEnd end = ScanEnd::Complete;
  std::string error;  // "DISK READ ERROR" or "TRANSACTION REBUILD NEEDED"
  long record = 0;
  // Job labour: the smallest labour code above the one scanned that the map
  // holds (kNoFurtherCode when none).
  int nextLabourCode = kNoFurtherCode;
};

// Called with each transaction the journal takes, in transaction-number
// order; false ends the journal.
using TakeTransaction = std::function<bool(const std::string& trans)>;

// Reads the transaction map from record 1 upward and every transaction whose
// map character is of the journal's kinds, and hands on those selected.
ScanOutcome scanTransactions(Journal& j, const TakeTransaction& take);

// ---- Printing (journal_print.cpp) ----------------------------------------------

// The column headings of the journal, under the title line.
std::vector<std::string> columnHeadingsOf(const Journal& j);
void printHeading(Journal& j);
// Prints one transaction's line (a new page first when the page is full) and
// looks at the keyboard. False when the journal must end: Esc, or a failed
// output.
bool printTransaction(Journal& j, const std::string& trans);
// The rule and the totals under the journal's lines.
void printTotals(Journal& j);

}  // namespace keda::translog::journal

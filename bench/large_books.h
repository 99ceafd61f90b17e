// The large Books that the benchmarks measure on: a busy wholesaler with a few
// thousand accounts in every Book in use (customers, suppliers, a long chart of
// Ledger accounts, products over many sections and pages) and the transaction
// file full to the highest number the format allows, 52,439 transactions in
// use. They are made as the demo company is, through the system's own
// allocation, page-line and transaction procedures and the demo's entries:
// four months of invoices and credit notes with their goods lines, purchase
// invoices and returns, invoices of services and expenses with Ledger lines,
// receipts and payments, cash entries, journals, stock transfers and the
// month-end automatic postings; the three months before the current one have
// been through the transaction log. A next period is open, with its own
// entries, and the totals of the entries made since the last postings wait in
// the POST records. Every entry balances, so the Books pass the integrity
// check, which the builder runs at the end.
#pragma once

#include <map>
#include <string>

#include "frame/library/clock.h"

namespace keda::bench {

struct LargeBooksOptions {
  int customers = 360;       // the trade customers
  int cashCounters = 3;      // cash-sales counters besides them, 1..9
  int suppliers = 120;       // three in four supply products, the rest services
  int ledgerAccounts = 300;  // the demo's chart of 42 and more
  int products = 2400;
  long transactions = 52439;  // TRANS records in use at the end
  // The working date: the current period is the four months before it, and
  // the next period began on the first of its month.
  CalendarDate today{2026, 7, 8};
};

// A few hundred transactions on a few dozen accounts, made by the same code.
LargeBooksOptions scaledDownOptions();

// What the builder made.
struct LargeBooksSummary {
  std::map<int, int> accounts;  // by Book
  long transactions = 0;
  std::map<int, long> byKind;  // type number MOD 100
  long creditNotes = 0;        // open items against the account's usual side
  long logged = 0;             // through the transaction log (type number + 100)
  long nextPeriod = 0;         // dated in the open next period
  int pendingTotals = 0;       // non-zero posting totals waiting in POST
  int skippedEntries = 0;      // entries left out to stay within the transactions
  long topUp = 0;              // cash entries made at the end to reach them
  std::string check;           // what the integrity check said
};

// Makes the large Books in dir (created when missing; refused, with
// StoreError, when it already holds Books) and checks them. Throws
// std::runtime_error when an entry cannot be stored or the check reports
// anything; the Books are then left in dir for a look.
LargeBooksSummary makeLargeBooks(const std::string& dir, const LargeBooksOptions& o = {});

// The Books for a benchmark: the folder named by $KEDA_LARGE_BOOKS (made
// there with the default options when it holds no Books yet, used as they are
// otherwise), else a scratch folder made once per process and removed at its
// end. Answers the folder, ending in "/".
const std::string& largeBooksDir();

// Copies the Books of `from` (BOOKS.DB and the files beside it) into the
// folder `to`, made when missing, for a benchmark that changes them.
void copyBooks(const std::string& from, const std::string& to);

}  // namespace keda::bench

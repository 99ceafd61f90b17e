// Test support: accounts, page lines and transactions added to test Books
// through the shared record procedures, as the editor and the entry programs
// would leave them.
#pragma once

#include <functional>
#include <string>

#include "tests/support/system.h"

namespace keda::test {

struct NewAccount {
  int book = 2;
  int section = 1;
  int page = 0;
  int line = 0;
  std::string number;
  std::string title;
  // Sets further fields of the account text (252 or 126 characters).
  std::function<void(std::string&)> fill;
};

// Labels section `section` of `book` (the tab title) in ANALYSIS and the context.
void labelSection(System& sys, int book, int section, const std::string& label);

// Allocates the records, writes the account, inserts its page line (which
// keeps the page directories true), counts it in its Book record and commits.
// Answers the account's record number.
double addAccount(System& sys, const NewAccount& a);

// Stores a transaction for the account at `recno` through the transaction map
// (type code = kind + 27, the date, reference and amount given; `fill` sets
// positions 19-38) and rewrites the account. Answers the transaction number.
long addTransaction(System& sys, double recno, int kind, const std::string& date,
                    const std::string& reference, double amount,
                    std::function<void(std::string&)> fill = {});

// A transaction as an entry program leaves it before the automatic postings:
// stored as addTransaction stores it, its amount and `discount` added to the
// account's balance - this period's (the current age bucket; a Ledger
// account's month and year) or, dated from the start of the next period on,
// the next period's - and the other side waiting in the posting totals and
// POST records: a customer's or supplier's control account takes the amount
// and the bank the opposite, so that the Ledger stays in balance and the
// control accounts agree with their Books. Answers the transaction number.
long addEntry(System& sys, double recno, int kind, const std::string& date,
              const std::string& reference, double amount,
              std::function<void(std::string&)> fill = {}, double discount = 0);

// The account text at `recno` (both records of a supplier or customer).
std::string readAccount(System& sys, double recno);

}  // namespace keda::test

// Room for the next year: the transactions of the years before that nothing
// needs any more are taken off their chains and freed. A transaction goes
// when it is dated before the year's start, the transaction log has printed
// it (or does not print its kind), and, on an open-item account, it is no
// item with something still outstanding. Its amount goes into the opening
// balance the account's statements and histories start from (a supplier's or
// customer's balance brought forward, a Ledger account's balance at the start
// of the year), so that every figure and every report's totals stay as they
// were; a product's transactions hold no balance. The Job Cards keep theirs,
// and so does an account whose chain cannot be walked whole.
//
// The chains are linked again over what is kept, the freed numbers are free
// in the transaction map, and SYSTEM counts the transactions in use and names
// the lowest map record with a free slot. Written inside the operation the
// caller has open.
#pragma once

#include <array>
#include <string_view>

namespace keda {

class Library;

struct RemovedTransactions {
  std::array<long, 6> count{};             // by Book (1..5)
  std::array<double, 6> broughtForward{};  // the amounts taken into opening balances
  long total() const {
    long n = 0;
    for (long c : count) n += c;
    return n;
  }
};

// False when a record could not be read or written: the caller rolls back.
bool removeOldTransactions(Library& lib, std::string_view yearStart, RemovedTransactions& out);

}  // namespace keda

// What an account's transactions add up to, and the balance they must reach.
//
// A supplier or customer starts from the balance brought forward at the start
// of the period, a Ledger account from its balance at the start of the year;
// the transactions on its chain carry that to what the account holds - the
// four age buckets and the next period's balance, or this year's actual and
// next month's. Each transaction counts its amount, a receipt or payment its
// discount as well (the amount is the money less the discount); the
// unallocated remainder of a receipt or payment counts nothing (the receipt
// itself carries it), nor does a record the reports pass over or one of a
// kind that the Book does not hold.
//
// Products keep no such balance. Their quantity and value on hand have no
// opening figure in the record, a stocktake sets both without storing a
// movement, goods out are kept on the chain only on a hard disk, and the
// sales figures are not moved by a sale of the current period once the next
// one is open; so no sum of a product's movements need agree with any of its
// figures. Job cards are not kept here either.
#pragma once

#include <string_view>

namespace keda::balances {

// Purchases, Sales and the Ledger: the Books whose accounts add up.
bool kept(int bookNo);

// The figure the account's transactions start from.
double opening(int bookNo, std::string_view account);

// What the account holds: the age buckets and the next period (a supplier or
// customer), this year and next month (a Ledger account); a product's value on
// hand.
double held(int bookNo, std::string_view account);

// What a transaction on the chain of an account of the Book adds to it.
double movement(int bookNo, std::string_view trans);

// Balances that differ by less than half a cent agree.
bool agree(double a, double b);

}  // namespace keda::balances

// The accounts of the large Books, made up from word lists by a fixed
// pseudo-random sequence so that every run makes the same Books: customers in
// five trade sections and the cash-sales counters, suppliers of goods and of
// services, products in twelve sections, and the demo's chart of accounts
// widened with branch expenses, further income, and balance-sheet accounts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "books/demo_data.h"

namespace keda::bench {

struct LargeBooksOptions;

// A trader and the section of its Book it is kept in.
struct PlacedTrader {
  demo::Trader trader;
  int section = 1;
  bool cash = false;  // a cash-sales counter
};

struct LargeData {
  std::vector<PlacedTrader> customers;  // by section, the cash counters last
  std::vector<PlacedTrader> suppliers;  // by section; products name them by index
  std::vector<demo::Product> products;  // by section
  std::vector<demo::LedgerAccount> chart;
  // The added Ledger accounts that the builder's own entries use.
  std::vector<std::string> expenseAccounts, incomeAccounts;
  // Section labels by section number (element 0 unused); "" = keep the label
  // new Books give.
  std::vector<std::string> customerSections, supplierSections, productSections;
};

// The same numbers for every run.
struct Sequence {
  std::uint32_t state = 0x1a2b3c4du;
  int pick(int lo, int hi);
  double cents(double lo, double hi);  // an amount lo..hi to the cent
  template <class T>
  const T& of(const std::vector<T>& v) {
    return v[static_cast<size_t>(pick(0, static_cast<int>(v.size()) - 1))];
  }
};

// Trade customers send about `invoicesPerMonth` invoices a month each.
LargeData makeLargeData(const LargeBooksOptions& o, double invoicesPerMonth);

}  // namespace keda::bench

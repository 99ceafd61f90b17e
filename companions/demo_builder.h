// The working state of the demo builder, shared by the part that opens the
// accounts (demo.cpp) and the part that enters the year's history
// (demo_history.cpp).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "companions/demo_data.h"
#include "frame/library/clock.h"
#include "frame/records/accounts.h"

namespace keda {
class Library;
}

namespace keda::demo {

// Months of the year so far: 0..2 are complete, 3 is the current month.
inline constexpr int kMonths = 4;
inline constexpr int kCurrentMonth = kMonths - 1;

struct Month {
  int year = 0, month = 0;  // four-digit year
  int lastDay = 0;          // the last day with entries
};

// An amount still owed on a customer or supplier account: an invoice (its
// transaction) or the balance brought into the year (transaction 0, month -1).
struct OpenAmount {
  long trans = 0;
  int month = -1;
  double amount = 0;  // signed as on the account
};

struct TraderState {
  const Trader* data = nullptr;
  int book = 0;
  long recno = 0;
  bool cash = false;  // the cash-sales counter
  std::vector<OpenAmount> open;
};

struct ProductState {
  const Product* data = nullptr;
  long recno = 0;
};

struct Builder {
  Builder(Library& l, CalendarDate t) : lib(l), today(t) {}
  Library& lib;
  CalendarDate today;
  Month months[kMonths];
  PendingCounts pending;
  std::map<long, std::string> accounts;  // every account record, by record number
  std::vector<TraderState> customers, suppliers;
  std::vector<ProductState> products;
  std::map<std::string, long> ledger;  // Ledger record numbers by account number
  std::uint32_t seed = 0x5eed1234u;
  int nextInvoice = 10001;
  int nextReceipt = 1;
  int nextCheque = 200101;
  int nextJournal = 1;
  int logPage = 1;  // the transaction log's next page
  double payeDue = 0;

  // A pseudo-random whole number lo..hi, the same for every run.
  int pick(int lo, int hi);
  std::string& account(long recno) { return accounts.at(recno); }
  std::string& ledgerAccount(const std::string& number) { return accounts.at(ledger.at(number)); }
  long ledgerRecno(const std::string& number) const { return ledger.at(number); }
};

// Half a cent away from zero.
double roundCents(double x);

// Enters the history of the year so far.
void enterHistory(Builder& b);

}  // namespace keda::demo

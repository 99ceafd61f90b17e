// The working state of the demo builder, shared by the part that opens the
// accounts (demo.cpp) and the part that enters the year's history
// (demo_history.cpp), and the pieces of both that other builders of Books (the
// large Books of the benchmarks) reuse: opening an account, the entries of the
// entry programs with their posting totals, and writing the Books at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "books/demo_data.h"
#include "frame/base/money.h"
#include "frame/library/clock.h"
#include "frame/records/accounts.h"
#include "frame/records/field.h"

namespace keda {
class Library;
}

namespace keda::demo {

// Months of the year so far: 0..2 are complete, 3 is the current month. A
// builder that opens a next period dates its entries in month kNextPeriod.
inline constexpr int kMonths = 4;
inline constexpr int kCurrentMonth = kMonths - 1;
inline constexpr int kNextPeriod = kMonths;

struct Month {
  int year = 0, month = 0;  // four-digit year
  int lastDay = 0;          // the last day with entries
};

// A day of the history: the month (0..kNextPeriod) and its day.
struct Day {
  int month;
  int day;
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
  Month months[kMonths + 1];  // the last one only when a next period is open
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

// --- Opening the accounts (demo.cpp) ---

// Opens an account on a line of a page of a section, as the account editor
// stores a new one: records allocated and marked in the account map, the page
// line inserted, the directory rebuilt, the Book's count and last number moved
// on. The record stays in memory (Builder::accounts) until writeBooks().
long openAccount(Builder& b, int bookNo, int section, int page, int line, const std::string& number,
                 const std::string& title, std::string rec);
// The account texts of a customer or supplier and of a product, before opening.
std::string traderRecord(Builder& b, int bookNo, const Trader& t);
std::string productRecord(Builder& b, const Product& p);
// Opens the chart, 36 accounts to a page of each section, with the openings of
// the control accounts taken from the Books they control and the profit
// brought forward balancing the rest.
void openLedger(Builder& b, const std::vector<LedgerAccount>& chart,
                const std::vector<Trader>& customerList, const std::vector<Trader>& supplierList,
                const std::vector<Product>& productList);
// Every automatic-posting role gets its account of the chart (gl numbers).
void assignPostingAccounts(Builder& b);
// Puts a label (a section's tab title, a sales category) into its ANALYSIS
// element and writes the record.
void writeLabel(Library& lib, int element, const std::string& label);
// Budgets and last year's figures for the profit and loss accounts of the chart.
void setBudgets(Builder& b, const std::vector<LedgerAccount>& chart);
// Writes every account, the counters, the transaction map, SYSTEM and the Book
// records, and commits.
void writeBooks(Builder& b);

// --- The entries (demo_history.cpp) ---
// Each is stored as its entry program would store it, with its Ledger side
// added to the posting totals of its period (the next period for an entry in
// month kNextPeriod).

// The date code of a day.
std::string dateOf(const Builder& b, Day d);
// The posting total of a kind and column in the period of day d.
double& postingTotal(Builder& b, int kind, int column, Day d);
// The head of a transaction; entries of the months already logged carry the
// log's mark.
std::string transaction(const Builder& b, int kind, int bookNo, long account, Day d,
                        const std::string& ref, double amount);
// Stores a transaction on the account's chain; answers its number.
long store(Builder& b, const std::string& rec, long account);
// The rate in percent of a tax code.
double taxRate(const Builder& b, int code);
// Adds v to an amount field, to the cent.
void addAmount(std::string& rec, Field f, double v);
// Adds v to a field of an ANALYSIS element and writes the record.
void addToAnalysis(Builder& b, int element, Field f, double v);
// A Ledger account takes an amount: this year (and this month in the current
// one), or next month in the next period.
void postToLedger(Builder& b, long recno, double amount, Day d);
// A kind-1 or kind-3 transaction on a Ledger account, taken into its figures.
void ledgerEntry(Builder& b, int kind, const std::string& number, double amount, Day d,
                 const std::string& ref, const std::string& description, char endMark = 27);
// The document's own transaction (an open item) on the customer or supplier,
// its turnover, and the amount it leaves owing.
void storeDocument(Builder& b, TraderState& t, Day d, const std::string& ref, double grand,
                   double tax, int category, int taxCode);
// The average cost of a unit on hand, or the cost price when there is none.
double unitCost(const std::string& product);
// A sales invoice (sign +1) or credit note (-1) of a few products with their
// goods-out lines; a credit note takes goods back into stock at their cost.
void salesInvoice(Builder& b, TraderState& c, Day d, int sign = 1);
// Restocks every product of the supplier that has fallen below its level.
void purchaseInvoice(Builder& b, int supplier, Day d);
// A receipt or payment of what is old enough on the account.
void settle(Builder& b, TraderState& t, Day d);
// The month's totals of this period become automatic postings.
void automaticPostings(Builder& b, Day d);
// A receipt or payment on a Ledger account, the bank the other side.
void cashEntry(Builder& b, const std::string& number, double amount, Day d, const std::string& ref,
               const std::string& description);
// Journal lines under one reference; the amounts balance.
void journal(Builder& b, Day d, const std::string& description,
             std::initializer_list<std::pair<const char*, double>> lines);

// One piece of a day's work. Entries run in date order and within a day by
// `order`: 0 deliveries in, 1 invoices out, 2 money in and out, 3 the Ledger,
// 4 month-end journals, 9 the month-end postings.
struct Entry {
  Day day;
  int order;
  std::function<void()> run;
};
// The demo's entries of month m (0..kCurrentMonth), those after its last day
// left out.
void scheduleMonth(Builder& b, int m, std::vector<Entry>& entries);
// Runs the entries in date order.
void runEntries(std::vector<Entry>& entries);
// Ages what is still owed on every account by the month it arose in; the
// next period's amounts are its balance.
void ageOpenAmounts(Builder& b);

// Enters the history of the year so far.
void enterHistory(Builder& b);

}  // namespace keda::demo

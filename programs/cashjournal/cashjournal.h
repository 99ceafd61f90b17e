// The working values of one cash-journal entry and the steps that make it:
// the screen, the outstanding items, the two entry modes of customers and
// suppliers (open-item allocation and aged balance-forward), the Ledger entry,
// and the one operation that stores the entry.
//
// Signs: every amount the user types is multiplied by `sign` (-1 receipt, +1
// payment or journal), so that receipts reach the account as credits and
// payments as debits. `bookSign` is the sign of an invoice in the Book: -1 in
// Purchases (supplier invoices are credits), +1 elsewhere.
//
// Nothing reaches the store while the entry is made: allocations change the
// item copies, the buckets and the account record in memory, and storeEntry()
// writes them all in one operation.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frame/base/money.h"
#include "frame/records/transactions.h"

namespace keda {

struct ChainContext;
class Library;

namespace cashjournal {

inline constexpr int kItemLimit = 250;
inline constexpr int kItemsPerPage = 16;
inline constexpr int kTaxCodes = 16;

enum class Action { Receipt = 1, Payment = 2, Journal = 3 };

// How an entry mode ends: made (in memory, to be stored), or given up.
enum class Mode { Done, Restart };

struct Item {
  long number = 0;      // its transaction number
  std::string record;   // its TRANS record, its paid field changed as it is offset
  bool offset = false;  // offset in this entry
  double paidNow = 0;   // signed as allocated: what this entry applied to it
};

// Age buckets 0..4: next period, current, and the three age labels.
struct Bucket {
  double balance = 0;    // the account's amount at the start
  double allocated = 0;  // what this entry moves into it
};

struct Entry {
  Entry(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  ChainContext& ctx;
  Library& lib;

  int book = 0;
  Action action = Action::Receipt;
  bool chequeMode = false;
  int sign = 1;
  std::string signWord = "Debited";
  int bookSign = 1;
  std::array<std::string, 3> ageLabels;  // "30 Day" ... or " 7 Day" ...
  bool weekly = false;

  double accountNo = 0;
  std::string account;  // its ACCOUNT record, changed in memory
  bool openItemMode = false;
  bool cashAccounting = false;

  std::string today;  // date code
  double capacity = 0;
  bool nextPeriod = false;
  std::string entryDate;  // date code
  std::string entryReference;
  std::string description;  // 19 characters (Ledger)
  std::string payee;        // 28 characters (cheques)

  double totalApplied = 0;
  double discount = 0;
  double accountBalance = 0;
  double remaining = 0;
  std::array<Bucket, 5> buckets{};
  int manualCount = 0;

  std::vector<Item> items;
  int cursor = 0;
  int page = 0;

  std::array<double, kTaxCodes + 1> taxByCode{};  // 1..16
  double cashTax = 0;

  std::string transactionRecord;  // the entry's own TRANS record
  std::string remainderRecord;    // the unallocated "PREV" open item; empty when none

  int labelColumn = 20;
  int valueColumn = 33;

  bool journal() const { return action == Action::Journal; }
  bool trader() const;  // Purchases or Sales
};

// ---- The screen (screen.cpp) ---------------------------------------------------
void drawEntryBox(Entry& e);
void drawItemWindow(Entry& e);
void showTitle(Entry& e);
void showReference(Entry& e);
void showDate(Entry& e);
void showDetails(Entry& e, const std::string& text);
void showTotalRow(Entry& e, double transaction);
void showBucketRow(Entry& e, int b);
void showUnallocated(Entry& e);
void showBalances(Entry& e);
// The item window: the items of the page shown, one line each.
void showItemPage(Entry& e);
void showItemLine(Entry& e, size_t index, int row);
void showItemOutstanding(Entry& e, size_t index);
// The message row: a text, a beep and a moment to read it.
void tell(Entry& e, const std::string& message);

// ---- The amounts typed (offsets.cpp) -----------------------------------------------
// An answer of an R field; empty counts as 0.
double numberOf(const std::string& answer);
// An amount of the account as the user types it for this entry (x sign).
std::string typedAmount(const Entry& e, double value);

// Whether `allocation` may be set against `outstanding`, both signed as on the
// account (the allocation is added to the account and taken off what is
// outstanding): it must run against it and take no more than it. Nothing
// (within a cent) is always accepted; against nothing, anything is too much.
enum class Offset { Accepted, WrongSign, TooMuch };
Offset judgeOffset(double outstanding, double allocation);

struct OffsetQuestion {
  std::string prompt;      // an R field
  std::string proposal;    // its default
  double outstanding = 0;  // what the answer is set against
  bool onAccount = false;  // the entry's own amount may go beyond it, as money on account
  std::string wrongSign;   // the messages that refuse an answer
  std::string tooMuch;
};
// Asks until the answer may be set against what is outstanding, telling why
// each refused answer is refused; answers the allocation (the typed value x
// sign), or nothing on Restart.
std::optional<double> askOffset(Entry& e, const OffsetQuestion& q);

// ---- The outstanding items (items.cpp) ---------------------------------------------
enum class ItemList { Complete, Broken };
ItemList collectOutstandingItems(Entry& e);
double itemAmount(const Item& item);
double itemPaid(const Item& item);
double outstanding(const Item& item);
bool isInvoice(const Entry& e, const Item& item);

// ---- Ageing (ageing.cpp) --------------------------------------------------------------
// The age bucket (0..4) of a date, relative to today.
int ageBucketOf(const Entry& e, const std::string& date);
Mode balanceForwardEntry(Entry& e);

// ---- Open-item allocation (allocation.cpp) ---------------------------------------------
Mode openItemAllocation(Entry& e);
// The discount question of a receipt in Sales and a payment in Purchases;
// false on Restart.
bool askDiscount(Entry& e);

// ---- The Ledger entry and finishing (finishing.cpp) ------------------------------------
Mode ledgerEntry(Entry& e);
// Builds the entry's TRANS record of a customer or supplier and moves the
// amounts into the account record's buckets and last receipt or payment.
void finishEntry(Entry& e);

// ---- Storing (storing.cpp) -------------------------------------------------------------
// Everything the entry writes, in one operation the caller commits.
Stored storeEntry(Entry& e);
// The reference proposed after `reference`: its trailing number plus one.
std::string incrementReference(const std::string& reference);
// The defaults for the next run.
void rememberEntry(Entry& e);

// ---- Cheques (printing.cpp) -------------------------------------------------------------
// Prints the cheque of a stored payment with its remittance advice.
void printEntryCheque(Entry& e);

}  // namespace cashjournal
}  // namespace keda

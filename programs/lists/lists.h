// The working values of KEDALIST and its table of lists: for each action code
// the Book it lists, its title, its width and column headings, the lines it
// prints for one account and the lines that close it (its totals).
//
// Figures are added up in whole cents, so that two totals that must agree (the
// debits and the credits of the trial balance) are the same number when
// printed.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace keda {
struct ChainContext;
class Library;
}  // namespace keda

namespace keda::lists {

inline constexpr int kPageLines = 56;  // body and heading lines a page holds

struct List;

// What one account gives: the lines to print, kept together on one page
// (none when the account is not listed).
using Lines = std::vector<std::string>;
using BodyOf = Lines (*)(List& list, const std::string& account, int section);
using ClosingOf = Lines (*)(List& list);
using ColumnsOf = Lines (*)(const List& list);

struct ListKind {
  int action;
  int book;
  std::string_view title;
  std::string_view usTitle;  // empty: the same in every country
  int width;                 // 0: no page headings (mailing labels)
  ColumnsOf columns;         // the column headings under the title
  BodyOf body;
  ClosingOf closing;                      // nullptr: nothing after the last account
  bool wholeBook = false;                 // a part of the Book would not balance
  void (*prepare)(List& list) = nullptr;  // before the first account
};

// The list of an action code; nullptr when there is none.
const ListKind* listOf(int actionCode);

struct List {
  List(ChainContext& c, Library& l, const ListKind& k) : ctx(c), lib(l), kind(k) {}
  ChainContext& ctx;
  Library& lib;
  const ListKind& kind;
  int page = 0;                                  // pages headed so far
  int section = 0;                               // the section of the last account read
  int listed = 0;                                // accounts listed
  double recno = 0;                              // the record number of the account being listed
  std::array<long long, 8> cents{};              // the list's running totals
  std::vector<std::vector<std::string>> labels;  // mailing labels waiting for their row
  std::string today;                             // the working date, DD-MMM-YY
  // The posting totals still waiting for their Ledger accounts (0: none), in
  // cents, by the account's record number.
  std::map<long, long long> pending;
  bool withPending = false;  // a listed balance took some of them in
};

// The title as printed in the installation's country.
std::string titleOf(const List& list);

// ---- Line building ----------------------------------------------------------

long long centsOf(double amount);
double amountOf(long long cents);
// Writes `text` over the line from 1-based column `column` on, lengthening
// the line with blanks where it is too short.
void place(std::string& line, int column, std::string_view text);
// An amount right-aligned in `width` with two decimals.
std::string money(long long cents, int width);
// The number and title of an account: "C001        ACME LTD    ...".
std::string numberAndTitle(const std::string& account);

// ---- The lists (traders.cpp, ledger.cpp, inventory.cpp) ----------------------

Lines mailingLabel(List& list, const std::string& account, int section);
Lines lastLabels(List& list);
Lines nameAndAddress(List& list, const std::string& account, int section);
Lines balanceLine(List& list, const std::string& account, int section);
Lines balanceTotals(List& list);
Lines traderColumns(const List& list);

void pendingPostings(List& list);
Lines trialBalanceLine(List& list, const std::string& account, int section);
Lines trialBalanceTotals(List& list);
Lines chartLine(List& list, const std::string& account, int section);
Lines chartTotals(List& list);
Lines ledgerColumns(const List& list);

Lines inventoryItemLine(List& list, const std::string& account, int section);
Lines inventoryTotals(List& list);
Lines priceListLine(List& list, const std::string& account, int section);
Lines reorderLine(List& list, const std::string& account, int section);
Lines reorderTotals(List& list);
Lines salesValueLine(List& list, const std::string& account, int section);
Lines salesValueTotals(List& list);
Lines inventoryColumns(const List& list);

// The reorder level of a product: what it sells in its lead time at the rate
// of its last three months' sales, in whole units rounded up.
long reorderLevel(const std::string& product);

}  // namespace keda::lists

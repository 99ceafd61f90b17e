// The working values of KEDAPLBS and the steps its main line is made of: the
// report groups and their country tables, the figures of an account, the
// statement and balance-sheet lines, the page headings, and the closing of a
// group.
//
// Report groups: 1 sales, 2 cost of sales, 3 operating expenses (the Ledger's
// sections 1 to 3), then 4 to 9 the balance-sheet groups (sections 4 to 9):
//
//   group  country "US"             all other countries
//     4    +CURRENT ASSETS          -EQUITY
//     5    +FIXED ASSETS            +CURRENT ASSETS
//     6    +OTHER ASSETS            -CURRENT LIABILITIES
//     7    -CURRENT LIABILITIES     +FIXED ASSETS
//     8    -OTHER LIABILITIES       +OTHER ASSETS
//     9    -EQUITY                  -OTHER LIABILITIES
//
// The first character of a name is the group's sign: a printed figure is the
// sign times the stored value (debits positive, credits negative), so that
// sales, liabilities and equity print as positive figures. The sales group has
// the sign -1, cost of sales and expenses +1. Accounts of Ledger sections
// beyond the ninth are reported, and totalled, with group 9.
//
// Figures are added up in whole cents, so that two totals that must agree (the
// assets and what finances them) are the same number when printed.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace keda {
struct ChainContext;
class Library;
}  // namespace keda

namespace keda::profitloss {

inline constexpr int kSalesGroup = 1;
inline constexpr int kCostOfSalesGroup = 2;
inline constexpr int kExpensesGroup = 3;
inline constexpr int kLastGroup = 9;

// Rows of the table of totals: 1..9 the groups' totals, and
inline constexpr int kRunningRow = 10;  // the running total: gross and net profit, assets
inline constexpr int kSalesRow = 11;    // total sales; after the statement the net profit

// Where the figures begin: the title's part of a statement line and of a
// balance-sheet line (a rule stands under the figures only).
inline constexpr size_t kStatementTitle = 35;
inline constexpr size_t kBalanceTitle = 46;

// The figures of an account or a total, numbered as the columns use them:
// 1 budget this month, 2 actual this month, 3 actual last year, 4 budget this
// year, 5 actual this year, in cents; figure 0, the average month of last
// year, is a twelfth of figure 3.
struct Figures {
  std::array<long long, 6> cents{};  // element 0 unused
  double value(int figure) const;
  bool isZero() const;
  Figures& operator+=(const Figures& other);
};

// The account's figures (a Ledger ACCOUNT record).
Figures figuresOf(std::string_view account);

enum class Part { Statement, BalanceSheet };

struct Report {
  Report(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  ChainContext& ctx;
  Library& lib;
  int group = 0;  // the group being printed
  Part part = Part::Statement;
  int page = 1;  // the number of the next page of the part
  std::array<Figures, 12> rows{};
  std::string singleRule;  // eight columns of " ----------"; two on the balance sheet
  std::string doubleRule;  // the same of " =========="
  std::string date;        // the working date, DD-MMM-YY
  std::string monthLabel, previousMonthLabel;  // "Jun 26", "May 26"
};

// The date texts and the rules; the table of totals at zero.
void prepareReport(Report& r);

// The group's name without its sign ("CURRENT ASSETS"), its sign, and the
// groups the balance sheet turns on: the one that takes the period's profit,
// and the last of its first half.
std::string groupName(const Report& r, int group);
int groupSign(const Report& r, int group);
int equityGroup(const Report& r);
int lastAssetsGroup(const Report& r);
// The group that reports a Ledger section.
int groupOfSection(int section);

// ---- Output (each answers false once the output has failed) ------------------

bool print(Report& r, std::string_view text, int control = -1);
// The heading of a new page of the part in hand.
bool printHeading(Report& r);
// A new page when more than `limit` lines stand on this one.
bool pageCheck(Report& r, int limit);
// A statement line of row `row`: the title, then the average month of last
// year, this month's budget, actual and its percentage of the month's sales,
// last year, this year's budget, actual and its percentage of the sales to
// date, each the sign times the figure.
bool statementLine(Report& r, std::string_view title, int row, int sign);
// A balance-sheet line of row `row`: the title, the balance at the end of the
// previous month and the balance now.
bool balanceLine(Report& r, std::string_view title, int row, int sign);
// The title of an account's line: its title on the Ledger and two blanks.
std::string accountTitle(std::string_view account);

// The total block that ends group r.group: its total, and what follows it
// (gross profit, net profit and the start of the balance sheet; the period's
// profit in the equity group, total assets, net assets).
bool closeGroup(Report& r);

}  // namespace keda::profitloss

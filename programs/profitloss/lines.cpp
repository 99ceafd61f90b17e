// The pieces of KEDAPLBS's pages: the group tables, the figures of an account,
// the statement line (eight columns of 10 characters), the balance-sheet line
// (two columns), the rules under them and the page headings of both parts.
#include <cmath>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "frame/reports/report_frame.h"
#include "programs/profitloss/plbs.h"

namespace keda::profitloss {

namespace {

constexpr int kStatementWidth = 130;
constexpr int kBalanceSheetWidth = 78;
constexpr int kColumn = 10;     // a figure, no decimals
constexpr int kLineLimit = 57;  // a new page before a line when more stand

// The index is the group number itself, so the first four entries stay blank: groups 1 to 3 belong
// to the statement and have no name here.
constexpr std::array<std::string_view, 10> kUsGroups = {"",
                                                        "",
                                                        "",
                                                        "",
                                                        "+CURRENT ASSETS",
                                                        "+FIXED ASSETS",
                                                        "+OTHER ASSETS",
                                                        "-CURRENT LIABILITIES",
                                                        "-OTHER LIABILITIES",
                                                        "-EQUITY"};
constexpr std::array<std::string_view, 10> kOtherGroups = {"",
                                                           "",
                                                           "",
                                                           "",
                                                           "-EQUITY",
                                                           "+CURRENT ASSETS",
                                                           "-CURRENT LIABILITIES",
                                                           "+FIXED ASSETS",
                                                           "+OTHER ASSETS",
                                                           "-OTHER LIABILITIES"};

bool isUs(const Report& r) { return r.ctx.country == "US"; }

// A group outside 4 to 9 gets an empty name, which keeps the table index in range. groupName and
// groupSign both rely on that empty answer.
std::string_view signedName(const Report& r, int group) {
  if (group < 4 || group > kLastGroup) return "";
  return (isUs(r) ? kUsGroups : kOtherGroups)[static_cast<size_t>(group)];
}

// Rounds instead of cutting off, because a product of doubles can fall just short of the cent:
// 0.29 * 100.0 is 28.999999999999996, which must become 29 and not 28.
long long centsOf(double amount) { return std::llround(amount * 100.0); }

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// "Jun 26": the month's three letters and the year as a number with its
// leading blank ("Jan 5" for 2005). No working date gives no label.
std::string monthLabel(const ChainContext& ctx, int month, int year) {
  // For month 0 this wraps to a huge unsigned value; it is not used, since the next line tests the
  // month first. June gives (6 - 1) * 3 = 15, the place of "Jun" in a string of three-letter
  // names.
  const size_t at = static_cast<size_t>(month - 1) * 3;
  if (month < 1 || month > 12 || ctx.monthNames.size() < at + 3) return std::string(6, ' ');
  return ctx.monthNames.substr(at, 3) + numberText(year);
}

// The blank makes a column 11 characters wide, the same as one piece of the rules, so eight
// columns take 88.
std::string column(double value) { return formatNumber(value, kColumn, 0) + " "; }

// A figure as a share of the sales of the same period; with no sales at all
// the figure itself is shown a hundredfold.
double percentOfSales(double shown, long long salesCents) {
  // Sales are stored as a credit, so the minus makes the divisor positive. With sales of -500000
  // cents the divisor is 5000, and a cost of 1250 gives 1250 / 5000 * 100 = 25.
  const double divisor = salesCents == 0 ? 1.0 : -static_cast<double>(salesCents) / 100.0;
  return shown / divisor * 100.0;
}

// Before a body line: a new page when it would not fit.
bool roomForLine(Report& r) { return pageCheck(r, kLineLimit); }

}  // namespace

// ---- Figures -----------------------------------------------------------------

double Figures::value(int figure) const {
  // One division turns cents into whole units (100) and a year into a month (12): 1200000 cents
  // last year are 1000 a month.
  if (figure == 0) return static_cast<double>(cents[3]) / 1200.0;
  return static_cast<double>(cents[static_cast<size_t>(figure)]) / 100.0;
}

// One figure other than zero is enough to print an account, so one with nothing this year but an
// amount last year still gets its line.
bool Figures::isZero() const {
  for (size_t f = 1; f < cents.size(); ++f)
    if (cents[f] != 0) return false;
  return true;
}

// Element 0 is left out because the average is worked out from figure 3 when asked for; a total's
// average is thus a twelfth of the total.
Figures& Figures::operator+=(const Figures& other) {
  for (size_t f = 1; f < cents.size(); ++f) cents[f] += other.cents[f];
  return *this;
}

// Each amount is rounded once, here, and from then on only whole numbers are added. The places
// must match the numbering that value() and the line builders use.
Figures figuresOf(std::string_view account) {
  Figures f;
  f.cents[1] = centsOf(amountAt(account, ledger::budgetThisMonth));
  f.cents[2] = centsOf(amountAt(account, ledger::actualThisMonth));
  f.cents[3] = centsOf(amountAt(account, ledger::actualLastYear));
  f.cents[4] = centsOf(amountAt(account, ledger::budgetThisYear));
  f.cents[5] = centsOf(amountAt(account, ledger::actualThisYear));
  return f;
}

// ---- Groups ------------------------------------------------------------------

std::string groupName(const Report& r, int group) {
  // The test for an empty name is needed: substr(1) on an empty view throws.
  const std::string_view name = signedName(r, group);
  return std::string(name.empty() ? name : name.substr(1));
}

int groupSign(const Report& r, int group) {
  // Sales need their own case, as their empty name would give +1. Groups 2 and 3 take that +1 from
  // the line below.
  if (group == kSalesGroup) return -1;
  return signedName(r, group).starts_with("-") ? -1 : 1;
}

int equityGroup(const Report& r) { return equitySection(r.ctx.country); }
// In the US table groups 4 to 6 are the assets. In the other table the first half is the equity
// alone, group 4, and the groups after it make up the net assets.
int lastAssetsGroup(const Report& r) { return isUs(r) ? 6 : 4; }

// Keeps the answer within 1 to 9, so that it can index the groups' rows without reaching the
// running total in row 10: section 0 gives 1, section 12 gives 9.
int groupOfSection(int section) {
  if (section < kSalesGroup) return kSalesGroup;
  return section > kLastGroup ? kLastGroup : section;
}

// ---- The report's texts --------------------------------------------------------

void prepareReport(Report& r) {
  ChainContext& ctx = r.ctx;
  r.date = formatDate(ctx, textAt(ctx.systemRecord, sys::workingDate));
  const int month = ctx.dateMonth;
  const int year = ctx.dateYear;
  r.monthLabel = monthLabel(ctx, month, year);
  // January looks back to December of the year before, within two digits: year 26 gives 125 % 100
  // = 25, and year 0 gives 99.
  r.previousMonthLabel =
      month == 1 ? monthLabel(ctx, 12, (year + 99) % 100) : monthLabel(ctx, month - 1, year);
  r.singleRule = repeat(" ----------", 8);
  r.doubleRule = repeat(" ==========", 8);
  // Both passes add to these rows, so they must start from zero.
  r.rows = {};
  r.group = 0;
  r.part = Part::Statement;
  r.page = 1;
}

std::string accountTitle(std::string_view account) { return textAt(account, acct::title) + "  "; }

// ---- Output ------------------------------------------------------------------

bool print(Report& r, std::string_view text, int control) {
  // Success is read from ctx after the write, not from the call itself. A caller has to pass a
  // false answer on, as that is what stops the report.
  reportOutput(r.lib, text, control);
  return !reports::outputFailed(r.ctx);
}

bool printHeading(Report& r) {
  reports::PageHeading heading;
  const std::string name = reports::businessName(r.ctx);
  // The caller must have set r.part before asking for a page, since it alone decides the width,
  // the title and the column heads.
  if (r.part == Part::Statement) {
    heading.width = kStatementWidth;
    const std::string title = std::string(isUs(r) ? "INCOME" : "PROFIT & LOSS") +
                              " STATEMENT FOR THE PERIOD ENDING " + r.date + "   " +
                              reports::pageText(r.page);
    heading.lines = {
        {name, 132},
        {title, 124},
        {"", -1},
        {std::string(38, ' ') + "AVERAGE      " + std::string(8, '-') + "CURRENT MONTH" +
             std::string(7, '-') + "     TOTAL       " + std::string(10, '-') + "TO DATE" +
             std::string(11, '-'),
         -1},
        {std::string(37, ' ') + "LAST YEAR     BUDGET    ACTUAL     % SALES" +
             "   LAST YEAR     BUDGET    ACTUAL     % SALES",
         -2},
    };
  } else {
    heading.width = kBalanceSheetWidth;
    heading.lines = {
        {name, 80},
        {"BALANCE SHEET AS AT " + r.date + "  " + reports::pageText(r.page), 76},
        {"", -1},
        {std::string(50, ' ') + r.previousMonthLabel + std::string(5, ' ') + r.monthLabel, -1},
    };
  }
  reports::printPageHeading(r.lib, heading, r.page);
  return !reports::outputFailed(r.ctx);
}

// False means that the new heading could not be printed; a page that still has room answers true
// without any output.
bool pageCheck(Report& r, int limit) {
  if (!reports::pageFull(r.ctx, limit)) return true;
  return printHeading(r);
}

// Row 0 holds the single account the main line has just put there; the other rows are totals. A
// row outside 0 to 11 makes at() throw.
bool statementLine(Report& r, std::string_view title, int row, int sign) {
  if (!roomForLine(r)) return false;
  const Figures& f = r.rows.at(static_cast<size_t>(row));
  // These must be the complete sales before the first line is printed, or the percentages would be
  // shares of a partial sum.
  const Figures& sales = r.rows[kSalesRow];
  std::string line = fitText(" " + std::string(title), kStatementTitle);
  // The sign is applied before the percentage is taken. Sales of -500000 cents become 5000, which
  // against themselves give 100 percent.
  const double month = sign * f.value(2);
  const double toDate = sign * f.value(5);
  line += column(sign * f.value(0));
  line += column(sign * f.value(1));
  line += column(month);
  line += column(percentOfSales(month, sales.cents[2]));
  line += column(sign * f.value(3));
  line += column(sign * f.value(4));
  line += column(toDate);
  line += column(percentOfSales(toDate, sales.cents[5]));
  return print(r, line);
}

bool balanceLine(Report& r, std::string_view title, int row, int sign) {
  if (!roomForLine(r)) return false;
  const Figures& f = r.rows.at(static_cast<size_t>(row));
  // The year's figure less this month's, subtracted in cents. A liability of -1200000 with -150000
  // of it from this month gives -1 * -1050000 / 100 = 10500.
  const double previousMonth =
      sign * static_cast<double>(f.cents[5] - f.cents[2]) / 100.0;  // before this month's
  // The 11 blanks count towards the 46 characters of the title part, which leaves 35 for the
  // title.
  std::string line = fitText(std::string(11, ' ') + std::string(title), kBalanceTitle);
  line += column(previousMonth);
  line += column(sign * f.value(5));
  return print(r, line);
}

}  // namespace keda::profitloss

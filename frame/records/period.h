// The Books' periods: the month the Books are in, the month after it, and the
// financial year the months belong to. The Book records (36-38) carry the
// start of the month each Book is up to date with; SYSTEM 233-235 the start of
// a next period opened early; SYSTEM 511 the year's first month.
#pragma once

#include <string>
#include <string_view>

namespace keda {

struct ChainContext;

// A Book whose period is not kept (the Job Cards of Books without them).
std::string periodNotKept();

// The first month of the financial year, 1..12: SYSTEM 511, January when the
// Books were made before it was kept (a blank or a number out of range).
int yearFirstMonth(const ChainContext& ctx);
int yearFirstMonth(std::string_view systemRecord);
void setYearFirstMonth(ChainContext& ctx, int month);

// The first day of the month the Books are in: the latest month among the
// Books whose period is kept (an entry brings its Book up to its own date).
std::string currentPeriodStart(const ChainContext& ctx);

// The first day of the month after the month of `date` (a date code).
std::string firstOfNextMonth(std::string_view date);

// The day before a date code.
std::string dayBefore(std::string_view date);

// The date an entry of the current period is stored with on the working day:
// the working day, or while a next period has begun by the calendar the last
// day before it (the entry still belongs to the current period).
std::string currentPeriodDate(const ChainContext& ctx);

// The period of `periodStart` is the last month of the financial year.
bool lastPeriodOfYear(const ChainContext& ctx, std::string_view periodStart);

// The month of a date code and the year before it as "Jun 26".
std::string periodLabel(std::string_view date);

}  // namespace keda

/*
 * Works out which month the Books are in and derives neighbouring dates and labels from date
 * codes. A date code is three characters, year, month and day, and codes are compared as plain
 * text to find the later one. The current month comes from the Book records, with the SYSTEM
 * working date as the fallback. Only the context in memory is used: setYearFirstMonth changes its
 * SYSTEM record but does not write it to disk.
 */
#include "frame/records/period.h"

#include <algorithm>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/records/book.h"
#include "frame/records/field.h"
#include "frame/records/system.h"

namespace keda {

namespace {
// A Book still at the date it was made with before its period was kept.
const std::string kInitialPeriod = DateCode(85, 1, 1);
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

std::string periodNotKept() { return std::string{'\x70', '\x1c', '\x1c'}; }

int yearFirstMonth(const ChainContext& ctx) { return yearFirstMonth(ctx.systemRecord); }

int yearFirstMonth(std::string_view systemRecord) {
  // Positions count from 1, so a record exactly as long as the position still holds the character.
  if (systemRecord.size() < static_cast<size_t>(sys::yearFirstMonth.pos)) return 1;
  const std::string code = textAt(systemRecord, sys::yearFirstMonth);
  if (code.size() != 1 || code == " ") return 1;
  const int m = decodeSmall(code);
  return m >= 1 && m <= 12 ? m : 1;
}

void setYearFirstMonth(ChainContext& ctx, int month) {
  setSmall(ctx.systemRecord, sys::yearFirstMonth, std::clamp(month, 1, 12));
}

std::string currentPeriodStart(const ChainContext& ctx) {
  std::string latest;
  for (int b = kPurchases; b <= kJobCards; ++b) {
    const std::string& rec = ctx.bookRecords[static_cast<size_t>(b)];
    if (rec.size() < static_cast<size_t>(book::monthUpToDate.pos + 2)) continue;
    const std::string month = textAt(rec, book::monthUpToDate);
    // The whole date is compared with the initial one, so a Book at 2 January 85 still counts.
    if (month == periodNotKept() || month == kInitialPeriod || month == kNoDate) continue;
    latest = std::max(latest, month.substr(0, 2));
  }
  if (latest.empty()) latest = textAt(ctx.systemRecord, sys::workingDate).substr(0, 2);
  return latest + encodeSmall(1);
}

std::string firstOfNextMonth(std::string_view date) {
  int y = decodeSmall(date.substr(0, 1)), m = decodeSmall(date.substr(1, 1)) + 1;
  if (m > 12) {
    m = 1;
    ++y;
  }
  return DateCode(y, m, 1);
}

std::string dayBefore(std::string_view date) {
  int y = decodeSmall(date.substr(0, 1)), m = decodeSmall(date.substr(1, 1)),
      d = decodeSmall(date.substr(2, 1)) - 1;
  if (d >= 1) return DateCode(y, m, d);
  if (--m < 1) {
    m = 12;
    y = (y + 99) % 100;
  }
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // From 1 March 84 the month is now 2 and 84 divides by 4, so the day is 29.
  d = kDays[m - 1] + (m == 2 && y % 4 == 0 ? 1 : 0);
  return DateCode(y, m, d);
}

std::string currentPeriodDate(const ChainContext& ctx) {
  const std::string today = textAt(ctx.systemRecord, sys::workingDate);
  const std::string next = textAt(ctx.systemRecord, sys::nextPeriodStart);
  // With a next period starting on 1 July, a working day of 3 July gives 30 June.
  return next == kNoDate || today < next ? today : dayBefore(next);
}

bool lastPeriodOfYear(const ChainContext& ctx, std::string_view periodStart) {
  const int first = yearFirstMonth(ctx);
  // A year that starts in April (4) ends in March (3); January needs its own case, as 1 - 1 is no
  // month.
  const int last = first == 1 ? 12 : first - 1;
  return decodeSmall(periodStart.substr(1, 1)) == last;
}

std::string periodLabel(std::string_view date) {
  const int m = decodeSmall(date.substr(1, 1)), y = decodeSmall(date.substr(0, 1));
  std::string yy = std::to_string(y % 100);
  if (yy.size() < 2) yy = "0" + yy;
  return std::string(kMonths[std::clamp(m, 1, 12) - 1]) + " " + yy;
}

}  // namespace keda

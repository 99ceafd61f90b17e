// The age bucket of a date, counted in calendar months or weeks of calendar
// days from the working day.
#include "frame/records/ageing.h"

#include <algorithm>
#include <string>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/records/book.h"
#include "frame/records/field.h"

namespace keda {

namespace {

// Days since a fixed day, for a date code (two-digit years stand for 20yy).
long dayNumber(std::string_view code) {
  long y = 2000 + decodeSmall(code.substr(0, 1));
  const long m = decodeSmall(code.substr(1, 1)), d = decodeSmall(code.substr(2, 1));
  y -= m <= 2;
  const long era = y / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

int monthNumber(std::string_view code) {
  return 12 * decodeSmall(code.substr(0, 1)) + decodeSmall(code.substr(1, 1));
}

}  // namespace

bool agesWeekly(const ChainContext& ctx, int book) {
  return book == kSales && textAt(ctx.bookRecords[kSales], book::weeklyAgeing) == "7";
}

long daysBetween(std::string_view later, std::string_view earlier) {
  return dayNumber(later) - dayNumber(earlier);
}

int ageBucketOf(std::string_view date, std::string_view today, bool weekly,
                std::string_view nextStart) {
  const bool periodOpen = nextStart != kNoDate;
  if (periodOpen && date >= nextStart) return kNextPeriod;
  long b = 0;
  if (weekly) {
    const long days = daysBetween(today, date);
    b = days >= 0 ? days / 7 : -((-days + 6) / 7);
  } else {
    b = monthNumber(today) - monthNumber(date);
  }
  if (periodOpen && nextStart <= today) b -= 1;
  return static_cast<int>(std::clamp(b, 0L, 3L));
}

}  // namespace keda

// The clock: the machine's local time, or a virtual clock for headless runs
// that moves on 10 ms each time a program idles; the time of day in
// hundredths since midnight, today's date code, and short busy waits that
// survive midnight.
#include "frame/library/clock.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "frame/base/encodings.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"

namespace keda {

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool isCalendarDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

namespace {

constexpr long kHundredthsPerDay = 24L * 60 * 60 * 100;

void nextDay(CalendarDate& d) {
  if (++d.day <= daysInMonth(d.year, d.month)) return;
  d.day = 1;
  if (++d.month <= 12) return;
  d.month = 1;
  ++d.year;
}

void previousDay(CalendarDate& d) {
  if (--d.day >= 1) return;
  if (--d.month < 1) {
    d.month = 12;
    --d.year;
  }
  d.day = daysInMonth(d.year, d.month);
}

struct LocalNow {
  std::tm tm{};
  int hundredths = 0;
};

LocalNow localNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  LocalNow out;
  localtime_r(&t, &out.tm);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  out.hundredths = static_cast<int>((ms < 0 ? ms + 1000 : ms) / 10);
  return out;
}

Clock& clockOf(Library& lib) {
  if (!lib.clock) throw std::logic_error("the library has no clock");
  return *lib.clock;
}

}  // namespace

TimeOfDay SystemClock::timeOfDay() {
  const LocalNow n = localNow();
  return {n.tm.tm_hour, n.tm.tm_min, n.tm.tm_sec, n.hundredths};
}

CalendarDate SystemClock::today() {
  const LocalNow n = localNow();
  return {n.tm.tm_year + 1900, n.tm.tm_mon + 1, n.tm.tm_mday};
}

void SystemClock::idle() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

TimeOfDay VirtualClock::timeOfDay() {
  long h = hundredths_;
  TimeOfDay t;
  t.hundredths = static_cast<int>(h % 100);
  h /= 100;
  t.seconds = static_cast<int>(h % 60);
  h /= 60;
  t.minutes = static_cast<int>(h % 60);
  t.hours = static_cast<int>(h / 60);
  return t;
}

void VirtualClock::idle() { advance(1); }

void VirtualClock::advance(long hundredths) {
  hundredths_ += hundredths;
  while (hundredths_ >= kHundredthsPerDay) {
    hundredths_ -= kHundredthsPerDay;
    nextDay(date_);
  }
  while (hundredths_ < 0) {
    hundredths_ += kHundredthsPerDay;
    previousDay(date_);
  }
}

long VirtualClock::toHundredths(TimeOfDay t) {
  return ((t.hours * 60L + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

TimeOfDay timeOfDay(Library& lib) { return clockOf(lib).timeOfDay(); }

std::string todayCode(Library& lib) {
  const CalendarDate d = clockOf(lib).today();
  return DateCode(d.year % 100, d.month, d.day);
}

double timeHundredths(Library& lib) {
  return static_cast<double>(VirtualClock::toHundredths(clockOf(lib).timeOfDay()));
}

// The time of day wraps at midnight, so the time gone by is taken modulo one
// day; a wait is always far shorter than a day.
void waitSeconds(Library& lib, double seconds) {
  Clock& clock = clockOf(lib);
  refreshScreen(lib);  // the message paused on is on view
  if (!(seconds > 0)) return;
  if (seconds >= 1 && lib.onPause) lib.onPause();
  const double start = timeHundredths(lib);
  const double wanted = 100 * seconds;
  for (;;) {
    double gone = timeHundredths(lib) - start;
    if (gone < 0) gone += kHundredthsPerDay;
    if (gone >= wanted) return;
    clock.idle();
  }
}

}  // namespace keda

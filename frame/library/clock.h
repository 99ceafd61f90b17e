// The clock of the frame: time of day and today's date, and short pauses.
// Headless runs use a virtual clock that moves on by itself while a program
// waits, so that pauses cost no real time and runs repeat exactly.
#pragma once

#include <optional>
#include <string>

namespace keda {

class Library;

struct TimeOfDay {
  int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

struct CalendarDate {
  int year = 2000, month = 1, day = 1;  // four-digit year
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay timeOfDay() = 0;
  virtual CalendarDate today() = 0;
  // Called by busy waits between two looks at the clock.
  virtual void idle() = 0;
};

class SystemClock : public Clock {
 public:
  TimeOfDay timeOfDay() override;
  CalendarDate today() override;
  void idle() override;  // sleeps 10 ms
};

// The real clock with the working date fixed (when one is given), as a start
// with --today runs in a terminal.
class DatedClock : public SystemClock {
 public:
  explicit DatedClock(std::optional<CalendarDate> d) : date_(d) {}
  CalendarDate today() override { return date_ ? *date_ : SystemClock::today(); }

 private:
  std::optional<CalendarDate> date_;
};

// Starts at a given time and date; idle() moves it on by 10 ms.
class VirtualClock : public Clock {
 public:
  VirtualClock(CalendarDate d, TimeOfDay t) : date_(d), hundredths_(toHundredths(t)) {}
  TimeOfDay timeOfDay() override;
  CalendarDate today() override { return date_; }
  void idle() override;
  void advance(long hundredths);
  static long toHundredths(TimeOfDay t);

 private:
  CalendarDate date_;
  long hundredths_;
};

// The days of a month (1..12) of a four-digit year: 29 in February of a leap
// year (every fourth year, not the hundredth, but the four-hundredth).
int daysInMonth(int year, int month);
// The day exists: month 1..12 and day 1..the month's last. A two-digit year
// yy of the date fields stands for 20yy, so that the year 00 is a leap year.
bool isCalendarDate(int year, int month, int day);

TimeOfDay timeOfDay(Library& lib);
// Today as a date code (two-digit year).
std::string todayCode(Library& lib);
// Hundredths of a second since midnight.
double timeHundredths(Library& lib);
// Returns when the clock has moved on by 100 x seconds hundredths, across
// midnight too.
void waitSeconds(Library& lib, double seconds);

}  // namespace keda

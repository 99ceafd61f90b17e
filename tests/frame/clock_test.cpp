// The clock: the virtual clock's calendar over midnight, month and year ends,
// the hundredths count of the time of day, today's date code, and pauses that
// run across midnight.
#include "frame/library/clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include "frame/base/encodings.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

bool sameDate(CalendarDate a, CalendarDate b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Every case starts in the last hundredth of a day, so a single step crosses midnight and the date
// has to follow.
TEST(Clock, VirtualClockRollsTheCalendarOverMidnight) {
  struct Case {
    CalendarDate from;
    CalendarDate to;
  };
  // The February rows cover the whole leap year rule: 2024 has a 29th, 2000 has one because 400
  // divides it, and 2100 has none because 100 divides it and 400 does not.
  const Case cases[] = {
      {{2026, 6, 15}, {2026, 6, 16}}, {{2026, 6, 30}, {2026, 7, 1}},
      {{2026, 1, 31}, {2026, 2, 1}},  {{2026, 2, 28}, {2026, 3, 1}},
      {{2024, 2, 28}, {2024, 2, 29}}, {{2024, 2, 29}, {2024, 3, 1}},
      {{2000, 2, 28}, {2000, 2, 29}}, {{2100, 2, 28}, {2100, 3, 1}},
      {{2026, 12, 31}, {2027, 1, 1}}, {{1999, 12, 31}, {2000, 1, 1}},
  };
  for (const auto& c : cases) {
    VirtualClock clock(c.from, {23, 59, 59, 99});
    // idle() has to move this clock by exactly one hundredth: 23:59:59.99 is count 8639999, and
    // the next count wraps to 0, as checked below.
    clock.idle();
    const TimeOfDay t = clock.timeOfDay();
    EXPECT_TRUE(sameDate(clock.today(), c.to))
        << c.from.year << "-" << c.from.month << "-" << c.from.day;
    EXPECT_EQ(VirtualClock::toHundredths(t), 0);
    // And back again.
    clock.advance(-1);
    EXPECT_TRUE(sameDate(clock.today(), c.from)) << c.to.year << "-" << c.to.month;
    EXPECT_EQ(clock.timeOfDay().hours, 23);
  }
}

TEST(Clock, VirtualClockAdvancesByDaysAndParts) {
  VirtualClock clock({2026, 6, 15}, {10, 0, 0, 0});
  // A day is 24 * 60 * 60 * 100 = 8640000 hundredths. The rest splits into 120000 (20 minutes),
  // 3400 (34 seconds) and 56, which from 10:00 crosses no further midnight.
  clock.advance(3 * 8640000L + 123456);  // three days and 20:34.56
  EXPECT_TRUE(sameDate(clock.today(), {2026, 6, 18}));
  const TimeOfDay t = clock.timeOfDay();
  EXPECT_EQ(t.hours, 10);
  EXPECT_EQ(t.minutes, 20);
  EXPECT_EQ(t.seconds, 34);
  EXPECT_EQ(t.hundredths, 56);
}

TEST(Clock, TimeHundredthsAndTodayCode) {
  test::Headless h;
  // The assignment replaces the clock's value in place, so h.lib reads the new time through the
  // pointer it already holds.
  h.clock = VirtualClock({2027, 1, 4}, {13, 45, 30, 7});
  EXPECT_DOUBLE_EQ(timeHundredths(h.lib), ((13 * 60 + 45) * 60 + 30) * 100 + 7);
  EXPECT_EQ(todayCode(h.lib), DateCode(27, 1, 4));
  const TimeOfDay t = timeOfDay(h.lib);
  EXPECT_EQ(t.hours, 13);
  EXPECT_EQ(t.hundredths, 7);
  h.clock = VirtualClock({2000, 3, 1}, {23, 59, 59, 99});
  // This is the highest count of a day, one below 8640000. The code for 2000 is built from year 0,
  // since DateCode takes the year without its century.
  EXPECT_DOUBLE_EQ(timeHundredths(h.lib), 8639999);
  EXPECT_EQ(todayCode(h.lib), DateCode(0, 3, 1));
}

TEST(Clock, WaitSecondsMovesOnByTheWantedTime) {
  struct Case {
    TimeOfDay start;
    double seconds;
    long endsAt;  // hundredths since midnight
    int daysOn;
  };
  // The end is the start plus the pause, less 8640000 once midnight is passed: 23:59:59.00 is
  // 8639900, and 200 more gives 8640100, so 100 on the next day. The virtual clock must stop on
  // that very hundredth, and a pause of 0 must not move it.
  const Case cases[] = {
      {{10, 0, 0, 0}, 2, 3600000 + 200, 0}, {{10, 0, 0, 50}, 3, 3600000 + 350, 0},
      {{23, 59, 59, 0}, 2, 100, 1},  // one second before midnight
      {{23, 59, 59, 99}, 1, 99, 1},         {{12, 0, 0, 0}, 0, 4320000, 0},
  };
  for (const auto& c : cases) {
    test::Headless h;
    // Starting on December 31 makes a pause over midnight change the day, month and year together.
    h.clock = VirtualClock({2026, 12, 31}, c.start);
    waitSeconds(h.lib, c.seconds);
    EXPECT_DOUBLE_EQ(timeHundredths(h.lib), c.endsAt) << c.start.hours << " " << c.seconds;
    const CalendarDate want = c.daysOn ? CalendarDate{2027, 1, 1} : CalendarDate{2026, 12, 31};
    EXPECT_TRUE(sameDate(h.clock.today(), want)) << c.start.hours << " " << c.seconds;
  }
}

class CountingDisplay : public Display {
 public:
  void show(const Screen&) override { ++shows; }
  void beep() override {}
  int shows = 0;
};

TEST(Clock, WaitSecondsShowsTheScreenFirst) {
  test::Headless h;
  CountingDisplay display;
  h.lib.display = &display;
  waitSeconds(h.lib, 1);
  // One call for the whole pause: the screen is not shown again while the time runs.
  EXPECT_EQ(display.shows, 1);
  // display was declared after h and is destroyed before it, so the pointer is cleared to keep
  // h.lib from holding a dead address during its own teardown.
  h.lib.display = nullptr;
}

TEST(Clock, SystemClockGivesAPlausibleTimeAndWaits) {
  SystemClock clock;
  const CalendarDate d = clock.today();
  EXPECT_GE(d.year, 2024);
  EXPECT_TRUE(d.month >= 1 && d.month <= 12);
  EXPECT_TRUE(d.day >= 1 && d.day <= 31);
  const TimeOfDay t = clock.timeOfDay();
  // Seconds may read 60, which leaves room for a leap second.
  EXPECT_TRUE(t.hours >= 0 && t.hours < 24 && t.minutes < 60 && t.seconds < 61);
  EXPECT_TRUE(t.hundredths >= 0 && t.hundredths < 100);

  test::Headless h;
  h.lib.clock = &clock;
  // steady_clock is used for measuring because a correction of the system's time cannot move it.
  // There is no upper limit on the wait, as a busy machine may resume the test late.
  const auto before = std::chrono::steady_clock::now();
  waitSeconds(h.lib, 0.1);
  const auto waited = std::chrono::steady_clock::now() - before;
  // The clock reads in hundredths, so the wait is at least 9 hundredths.
  EXPECT_GE(waited, std::chrono::milliseconds(80));
  h.lib.clock = &h.clock;
}

// One check of a date for the date fields, the account editor and --today:
// the month's days, February 29 in a leap year only.
TEST(Clock, CalendarDates) {
  struct Case {
    int year, month, day;
    bool valid;
  };
  const Case cases[] = {
      {2026, 6, 30, true},  {2026, 6, 31, false}, {2026, 12, 31, true}, {2026, 1, 0, false},
      {2026, 0, 10, false}, {2026, 13, 1, false}, {2024, 2, 29, true},  {2026, 2, 29, false},
      {2000, 2, 29, true},  {1900, 2, 29, false}, {2100, 2, 29, false}, {2026, 2, 28, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isCalendarDate(c.year, c.month, c.day), c.valid)
        << c.day << "/" << c.month << "/" << c.year;
  EXPECT_EQ(daysInMonth(2026, 4), 30);
  EXPECT_EQ(daysInMonth(2028, 2), 29);
}

}  // namespace
}  // namespace keda

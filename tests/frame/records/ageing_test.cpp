// The age bucket of a date: whole calendar months, or whole weeks of calendar
// days, back from the working day, and one less once a next period has
// started. Invoicing and the cash journal once worked it out apart; the rows
// marked so are the days on which the cash journal's rule (a month taken as
// 30 days) put an item into another week than its invoice.
#include "frame/records/ageing.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/base/encodings.h"

namespace keda {
namespace {

struct Day {
  int d, m, y;
  std::string code() const { return DateCode(y, m, d); }
};

TEST(Ageing, TheBucketOfADate) {
  const Day none{0, 0, 0};
  struct Case {
    const char* why;
    Day date, today;
    bool weekly;
    Day nextStart;  // none: no next period is open
    int bucket;
  } const cases[] = {
      {"last month, the day after", {31, 12, 25}, {1, 1, 26}, false, none, 1},
      {"this month", {1, 6, 26}, {30, 6, 26}, false, none, 0},
      {"four months back", {15, 2, 26}, {15, 6, 26}, false, none, 3},
      {"beyond today", {16, 6, 26}, {15, 6, 26}, false, none, 0},
      {"13 days", {2, 6, 26}, {15, 6, 26}, true, none, 1},
      {"6 days", {9, 6, 26}, {15, 6, 26}, true, none, 0},
      {"21 days over February", {8, 2, 26}, {1, 3, 26}, true, none, 3},
      {"27 days over February", {8, 2, 27}, {7, 3, 27}, true, none, 3},
      {"7 days over the year's end", {29, 12, 25}, {5, 1, 26}, true, none, 1},
      {"a day beyond today", {16, 6, 26}, {15, 6, 26}, true, none, 0},
      {"the cash journal said current: 7 days from 31 January",
       {31, 1, 26},
       {7, 2, 26},
       true,
       none,
       1},
      {"the cash journal said 7 days: 6 days over February",
       {24, 2, 26},
       {2, 3, 26},
       true,
       none,
       0},
      {"the cash journal said 7 days: 6 days over February",
       {25, 2, 27},
       {3, 3, 27},
       true,
       none,
       0},
      {"the cash journal said 7 days: 14 days from 31 May",
       {31, 5, 26},
       {14, 6, 26},
       true,
       none,
       2},
      {"a next period started: last month is still current",
       {20, 6, 26},
       {3, 7, 26},
       false,
       {1, 7, 26},
       0},
      {"a next period started: two months back", {10, 5, 26}, {3, 7, 26}, false, {1, 7, 26}, 1},
      {"a next period started: 13 days back", {20, 6, 26}, {3, 7, 26}, true, {1, 7, 26}, 0},
      {"in the next period", {2, 7, 26}, {3, 7, 26}, false, {1, 7, 26}, kNextPeriod},
      {"a next period opened, not started", {10, 5, 26}, {28, 6, 26}, false, {1, 7, 26}, 1},
  };
  for (const Case& c : cases) {
    const std::string start = c.nextStart.m == 0 ? std::string(kNoDate) : c.nextStart.code();
    EXPECT_EQ(ageBucketOf(c.date.code(), c.today.code(), c.weekly, start), c.bucket) << c.why;
  }
}

}  // namespace
}  // namespace keda

// Text helpers: trimming, fitting, number formatting and rounding, the short
// number-to-text form, and the display form of date codes.
#include "frame/base/text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frame/base/context.h"
#include "frame/base/encodings.h"

namespace keda {
namespace {

// Each test calls the text helpers directly and compares whole strings, so padding, signs and
// blanks count as much as digits. The number tests pin formatNumber with tables of cases, then use
// it as the reference for formatHundredths. The date tests pass a ChainContext, which supplies the
// month names and receives the day, month and year of the last date formatted.
TEST(Text, TrimmingTouchesBlanksOnly) {
  EXPECT_EQ(trimLeft("  a b  "), "a b  ");
  EXPECT_EQ(trimRight("  a b  "), "  a b");
  EXPECT_EQ(trimBoth("  a b  "), "a b");
  EXPECT_EQ(trimBoth("    "), "");
  // A tab is not a blank, so it stays and also shields what lies inside it.
  EXPECT_EQ(trimBoth("\ta\t"), "\ta\t");
  EXPECT_EQ(upperCase("abc xyz-09\x82"), "ABC XYZ-09\x82");
  EXPECT_EQ(fitText("ABCDEF", 3), "ABC");
  EXPECT_EQ(fitText("AB", 5), "AB   ");
  EXPECT_EQ(fitText("", 0), "");
}

TEST(Text, FormatNumberRightAlignsAndRounds) {
  struct Case {
    double value;
    int width, decimals;
    const char* shown;
  };
  // 1.005 is also held just below its half yet must round up, while 2.674999 must not: any
  // allowance for binary error has to stay under 0.000001.
  const Case cases[] = {
      {12.5, 10, 2, "     12.50"},
      {-12.5, 10, 2, "    -12.50"},
      {1234567.891, 12, 2, "  1234567.89"},
      {2.5, 4, 0, "   3"},  // halves go away from zero
      {-2.5, 4, 0, "  -3"},
      {0.125, 6, 2, "  0.13"},
      {2.675, 6, 2, "  2.68"},  // held as 2.67499999...
      {1.005, 6, 2, "  1.01"},
      {2.674999, 6, 2, "  2.67"},
      {-0.001, 6, 2, "  0.00"},  // no minus sign on a zero
      {-0.4, 4, 0, "   0"},
      {0, 10, 0, "         0"},
      {123456.0, 3, 0, "123456"},  // too wide: shown in full
      {99.995, 7, 2, " 100.00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatNumber(c.value, c.width, c.decimals), c.shown)
        << c.value << " " << c.width << "." << c.decimals;
}

TEST(Text, FormatHundredthsIsFormatNumberToTwoPlaces) {
  // Times 100, 4.4e13 and 4.6e13 fall on either side of 2^52 (about 4.5e15), beyond which a double
  // has no fraction left to round.
  const double values[] = {0,         -0.0,     0.004,     -0.004,       0.005,
                           -0.005,    1.005,    2.675,     -2.675,       0.1 + 0.2,
                           12.345,    99.995,   -99.995,   1234567.891,  -0.01,
                           1e13 + .5, 4.4e13,   -4.4e13,   4.6e13,       1e300,
                           -1e300,    HUGE_VAL, -HUGE_VAL, std::nan(""), 123456789012.345};
  // Comparing text lets NaN be checked too, as NaN never equals itself.
  for (double v : values) EXPECT_EQ(formatHundredths(v), formatNumber(v, 0, 2)) << v;
  // The fixed seed and wrapping unsigned arithmetic give the same values on every run.
  unsigned state = 20260615;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245 + 12345;
    // The cast comes before the subtraction, which would wrap in unsigned arithmetic. The dividend
    // runs from -1000000 to 1000000, the divisor from 1 to 1000.
    const double v = (static_cast<double>(state % 2000001) - 1000000) / (1 + state % 1000);
    ASSERT_EQ(formatHundredths(v), formatNumber(v, 0, 2)) << v;
  }
}

TEST(Text, FormatNumberTakesTextFormats) {
  EXPECT_EQ(formatNumber(-3.456, "11.2"), "      -3.46");
  EXPECT_EQ(formatNumber(42.6, "10"), "        43");
  EXPECT_EQ(formatNumber(7, "36.2"), std::string(32, ' ') + "7.00");
  EXPECT_THROW(formatNumber(1, "x"), std::invalid_argument);
  EXPECT_THROW(formatNumber(1, "10."), std::invalid_argument);
}

TEST(Text, NumberTextHasALeadingBlankAndNoTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
  // A minus sign takes the place of the leading blank. 7.999 rounds to 8.00, then loses its zeros
  // and point.
  const Case cases[] = {{12.5, " 12.5"},   {-3, "-3"},    {0, " 0"},     {1234.10, " 1234.1"},
                        {-0.004, " 0"},    {0.5, " 0.5"}, {100, " 100"}, {-12.345, "-12.35"},
                        {26219, " 26219"}, {7.999, " 8"}};
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(Text, FormatDateShowsDayMonthYearAndSetsTheParts) {
  ChainContext ctx;
  EXPECT_EQ(formatDate(ctx, DateCode(87, 6, 30)), "30-Jun-87");
  EXPECT_EQ(ctx.dateDay, 30);
  EXPECT_EQ(ctx.dateMonth, 6);
  EXPECT_EQ(ctx.dateYear, 87);
  EXPECT_EQ(formatDate(ctx, DateCode(5, 1, 2)), "02-Jan-05");
  EXPECT_EQ(formatDate(ctx, DateCode(99, 12, 31)), "31-Dec-99");
  // Only the first three characters count.
  EXPECT_EQ(formatDate(ctx, DateCode(26, 2, 28) + "XYZ"), "28-Feb-26");

  // Three characters a month: October starts at (10 - 1) * 3 = 27.
  ctx.monthNames = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  EXPECT_EQ(formatDate(ctx, DateCode(0, 10, 9)), "09-OCT-00");

  // No date gives nine blanks, as wide as a shown date, and clears the day 9 and month 10 left by
  // the call above.
  EXPECT_EQ(formatDate(ctx, kNoDate), "         ");
  EXPECT_EQ(ctx.dateDay, 0);
  EXPECT_EQ(ctx.dateMonth, 0);
  EXPECT_EQ(ctx.dateYear, 0);
}

TEST(Text, FormatDateRefusesImpossibleMonths) {
  ChainContext ctx;
  // The month is held as a character 0x1b above its value: 0x1b is 0, and 0x28 below is 40 - 27 =
  // 13.
  const std::string unwritten(3, '\x1b');  // month 0
  EXPECT_THROW(formatDate(ctx, unwritten), EncodingError);
  EXPECT_THROW(formatDate(ctx, std::string("\x1b\x28\x1c")), EncodingError);  // month 13
  EXPECT_THROW(formatDate(ctx, "  "), EncodingError);
}

}  // namespace
}  // namespace keda

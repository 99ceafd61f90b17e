// Text helpers of the frame: trimming, upper case, number and date formatting.
#pragma once

#include <string>
#include <string_view>

namespace keda {

struct ChainContext;

std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);
std::string trimBoth(std::string_view s);
std::string upperCase(std::string_view s);
// Cut or blank-pad to exactly n characters.
std::string fitText(std::string_view s, size_t n);

// The value right-aligned in `width` characters with `decimals` decimals
// (rounded to the nearest); a value too wide for the field is shown in full.
std::string formatNumber(double value, int width, int decimals);
// Format given as text "w.d" or "w".
std::string formatNumber(double value, std::string_view format);
// formatNumber(value, 0, 2) exactly, made from the whole hundredths without
// printf (the dump writes one for every amount).
std::string formatHundredths(double value);

// The number-to-text form: a leading blank when the number is not negative, no
// trailing zeros ("12.5" -> " 12.5", -3 -> "-3").
std::string numberText(double value);

// Display form of a date code, "DD-MMM-YY" (nine characters, month names from
// ctx.monthNames). Also sets ctx.dateDay, dateMonth and dateYear. A blank code
// gives nine blanks.
std::string formatDate(ChainContext& ctx, std::string_view code);

}  // namespace keda

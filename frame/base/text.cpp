// Text helpers of the frame: blank trimming, upper case, fitting a text to a
// width, numbers right-aligned with a fixed count of decimals, the short
// number-to-text form used inside messages, and the display form of a date.
#include "frame/base/text.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "frame/base/context.h"
#include "frame/base/encodings.h"

namespace keda {

std::string trimLeft(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string trimRight(std::string_view s) {
  const size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string trimBoth(std::string_view s) { return trimLeft(trimRight(s)); }

std::string upperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string fitText(std::string_view s, size_t n) {
  std::string out(s.substr(0, n));
  out.resize(n, ' ');
  return out;
}

// Rounds half away from zero at the last decimal shown. A value that sits a
// few units of binary error below a half (2.675 is held as 2.67499999...) is
// taken as the half it was meant to be, so money shows as it was keyed.
namespace {

// The value rounded half away from zero to `decimals` places, as a whole
// number of those places (a value a hair below the half, from the binary
// fraction, rounds up as its decimal text does); false when it is not finite
// or too large to be held exactly.
bool roundedScaled(double value, int decimals, double& whole) {
  if (!std::isfinite(value) || decimals > 9) return false;
  const double scaled = value * std::pow(10.0, decimals);
  if (std::fabs(scaled) >= 4.5e15) return false;
  const double nudge = std::fabs(scaled) * 8 * DBL_EPSILON;
  whole = std::round(scaled + std::copysign(nudge, scaled));
  if (whole == 0) whole = 0;  // no "-0.00"
  return true;
}

}  // namespace

std::string formatNumber(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  double shown = value;
  double whole;
  if (roundedScaled(value, decimals, whole)) shown = whole / std::pow(10.0, decimals);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, shown);
  return buf;
}

std::string formatHundredths(double value) {
  double whole;
  if (!roundedScaled(value, 2, whole)) return formatNumber(value, 0, 2);
  unsigned long long n = static_cast<unsigned long long>(std::fabs(whole));
  char buf[24];
  char* p = buf + sizeof buf;
  *--p = static_cast<char>('0' + n % 10);
  n /= 10;
  *--p = static_cast<char>('0' + n % 10);
  n /= 10;
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  if (whole < 0) *--p = '-';
  return std::string(p, static_cast<size_t>(buf + sizeof buf - p));
}

std::string formatNumber(double value, std::string_view format) {
  int width = 0, decimals = 0;
  size_t i = 0;
  auto digits = [&](int& n) {
    const size_t start = i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9')
      n = n * 10 + (format[i++] - '0');
    return i > start;
  };
  bool ok = digits(width);
  if (ok && i < format.size() && format[i] == '.') {
    ++i;
    ok = digits(decimals);
  }
  if (!ok || i != format.size())
    throw std::invalid_argument("formatNumber: bad format \"" + std::string(format) + "\"");
  return formatNumber(value, width, decimals);
}

std::string numberText(double value) {
  std::string t = formatNumber(value, 0, 2);
  if (t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  return t[0] == '-' ? t : " " + t;
}

namespace {

void twoDigits(std::string& out, int n) {
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

}  // namespace

std::string formatDate(ChainContext& ctx, std::string_view code) {
  if (code.size() < 3)
    throw EncodingError("formatDate: a date code needs 3 characters, got " +
                        std::to_string(code.size()));
  if (code.substr(0, 3) == kNoDate) {
    ctx.dateDay = ctx.dateMonth = ctx.dateYear = 0;
    return std::string(9, ' ');
  }
  const int year = decodeSmall(code.substr(0, 1));
  const int month = decodeSmall(code.substr(1, 1));
  const int day = decodeSmall(code.substr(2, 1));
  if (month < 1 || month > 12)
    throw EncodingError("formatDate: month " + std::to_string(month) + " is outside 1..12");
  if (day < 0 || day > 99 || year < 0 || year > 99)
    throw EncodingError("formatDate: day " + std::to_string(day) + " or year " +
                        std::to_string(year) + " does not fit two digits");
  const size_t m = static_cast<size_t>(month - 1) * 3;
  if (ctx.monthNames.size() < m + 3)
    throw EncodingError("formatDate: no name for month " + std::to_string(month));
  ctx.dateDay = day;
  ctx.dateMonth = month;
  ctx.dateYear = year;
  std::string out;
  out.reserve(9);
  twoDigits(out, day);
  out += '-';
  out += ctx.monthNames.substr(m, 3);
  out += '-';
  twoDigits(out, year);
  return out;
}

}  // namespace keda

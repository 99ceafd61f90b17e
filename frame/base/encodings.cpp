// Field encodings of record text. Every digit is stored as its value + 27, in
// base 229 for the two-character integers; amounts are two such integers and a
// hundredths character; packed text and references put three or six
// characters of a 40-letter alphabet into two or four bytes. The encoders
// refuse what they cannot represent; the decoders read whatever is there.
#include "frame/base/encodings.h"

#include <cmath>
#include <cstdint>
#include <sstream>

namespace keda {

namespace {

constexpr int kDigitBase = 229;
constexpr int kOffset = 27;
constexpr int kInt2Bias = kOffset * kDigitBase + kOffset;  // 6210
constexpr int kInt2Span = 52440;                           // 229 * 229 - 1
constexpr int kInt2Min = -26220;
constexpr int kInt2Max = 26219;
constexpr double kAmountRadix = 26219;
constexpr int kCentsBase = 127;
constexpr int kAlphabetSize = 40;
constexpr int kFullStop = 3;  // where characters outside the alphabet land

[[noreturn]] void outOfRange(const char* encoding, double value, const char* range) {
  std::ostringstream msg;
  msg.precision(15);
  msg << encoding << ": value " << value << " is outside " << range;
  throw EncodingError(msg.str());
}

void needLength(const char* decoding, std::string_view s, size_t n) {
  if (s.size() >= n) return;
  throw EncodingError(std::string(decoding) + ": needs " + std::to_string(n) + " characters, got " +
                      std::to_string(s.size()));
}

int code(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }
char byte(int c) { return static_cast<char>(static_cast<unsigned char>(c)); }

// Two base-229 digits without any range test; x is -26220..52439.
void appendInt2(std::string& out, int x) {
  if (x >= 0) {
    out += byte(kOffset + x / kDigitBase);
    out += byte(kOffset + x % kDigitBase);
  } else {
    const int a = -x / kDigitBase, b = -x % kDigitBase;
    out += byte(255 - a);
    out += byte(255 - b);
  }
}

int alphabetIndex(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const size_t p = kText40Alphabet.find(c);
  return p == std::string_view::npos ? kFullStop : static_cast<int>(p);
}

char alphabetChar(uint32_t i) {
  return i < static_cast<uint32_t>(kAlphabetSize) ? kText40Alphabet[i] : '.';
}

}  // namespace

std::string encodeSmall(int n) {
  if (n < 0 || n > 228) outOfRange("encodeSmall", n, "0..228");
  return std::string(1, byte(n + kOffset));
}

int decodeSmall(std::string_view s) {
  needLength("decodeSmall", s, 1);
  return code(s, 0) - kOffset;
}

std::string encodeInt2(int x) {
  if (x < kInt2Min || x > kInt2Max) outOfRange("encodeInt2", x, "-26220..26219");
  std::string out;
  appendInt2(out, x);
  return out;
}

int decodeInt2(std::string_view s) {
  needLength("decodeInt2", s, 2);
  const int y = code(s, 0) * kDigitBase + code(s, 1) - kInt2Bias;
  return y > kInt2Max ? y - kInt2Span : y;
}

// The low digit is the remainder rounded to the nearest (a half to the even
// neighbour); a remainder that rounds up to 229 carries into the high digit.
std::string encodeUInt2(double v) {
  if (!std::isfinite(v)) outOfRange("encodeUInt2", v, "0..52439");
  double high = std::floor(v / kDigitBase);
  double low = std::nearbyint(v - kDigitBase * high);
  if (low >= kDigitBase) {
    high += 1;
    low -= kDigitBase;
  }
  const double whole = high * kDigitBase + low;
  if (whole < 0 || whole > kInt2Span - 1) outOfRange("encodeUInt2", v, "0..52439");
  std::string out;
  out += byte(kOffset + static_cast<int>(high));
  out += byte(kOffset + static_cast<int>(low));
  return out;
}

double decodeUInt2(std::string_view s) {
  needLength("decodeUInt2", s, 2);
  return code(s, 0) * kDigitBase + code(s, 1) - kInt2Bias;
}

// The amount is cut to whole hundredths after a small nudge that absorbs the
// binary error of values such as 12.34; the floor keeps the fraction and the
// lower part non-negative for negative amounts too.
std::string encodeAmount(double value) {
  if (!std::isfinite(value)) outOfRange("encodeAmount", value, "-687462180.00..687462179.99");
  const double v = value + 0.00009;
  if (std::fabs(v) < 0.009) return std::string("\x1b\x1b\x1b\x1b\x7f", 5);
  double f = v - std::floor(v);
  if (std::fabs(f) > 0.999) f = 0;
  double q = std::floor(v / kAmountRadix);
  double r = std::floor(v - q * kAmountRadix);
  if (r >= kAmountRadix) {  // the subtraction rounded up to a whole radix
    q += 1;
    r -= kAmountRadix;
  }
  if (q < kInt2Min || q > kInt2Max)
    outOfRange("encodeAmount", value, "-687462180.00..687462179.99");
  const int c = static_cast<int>(std::floor(f * 100 + 0.0009));
  std::string out;
  out.reserve(5);
  appendInt2(out, static_cast<int>(q));
  appendInt2(out, static_cast<int>(r));
  out += byte(kCentsBase + c);
  return out;
}

double decodeAmount(std::string_view s) {
  needLength("decodeAmount", s, 5);
  // Summed in whole hundredths first, so the result is the double nearest to
  // the stored cents (-0.01 reads as -0.01, not -1 + 0.99).
  const double cents =
      (decodeInt2(s.substr(0, 2)) * kAmountRadix + decodeInt2(s.substr(2, 2))) * 100 +
      (code(s, 4) - kCentsBase);
  return cents / 100.0;
}

// Whole part by the floor, hundredths rounded to the nearest (a half to the
// even neighbour); a fraction that rounds to 100 is kept as +1.00.
std::string encodeHundredths(double v) {
  if (!std::isfinite(v)) outOfRange("encodeHundredths", v, "-26220.00..26219.99");
  const double i = std::floor(v);
  const double h = std::nearbyint((v - i) * 100 + kCentsBase);
  const double total = i * 100 + (h - kCentsBase);
  if (i < kInt2Min || total < kInt2Min * 100.0 || total > kInt2Max * 100.0 + 99)
    outOfRange("encodeHundredths", v, "-26220.00..26219.99");
  std::string out;
  out.reserve(3);
  appendInt2(out, static_cast<int>(i));
  out += byte(static_cast<int>(h));
  return out;
}

double decodeHundredths(std::string_view s) {
  needLength("decodeHundredths", s, 3);
  return (decodeInt2(s.substr(0, 2)) * 100.0 + (code(s, 2) - kCentsBase)) / 100.0;
}

std::string DateCode(int year, int month, int day) {
  if (year < 0 || year > 99) outOfRange("DateCode year", year, "0..99");
  if (month < 1 || month > 12) outOfRange("DateCode month", month, "1..12");
  if (day < 1 || day > 31) outOfRange("DateCode day", day, "1..31");
  std::string out;
  out += byte(year + kOffset);
  out += byte(month + kOffset);
  out += byte(day + kOffset);
  return out;
}

std::string dateCodeOfTyped(std::string_view ddmmyy) {
  if (ddmmyy.size() != 6) outOfRange("typed date length", static_cast<int>(ddmmyy.size()), "6");
  auto part = [&](size_t at) { return std::stoi(std::string(ddmmyy.substr(at, 2))); };
  return DateCode(part(4), part(2), part(0));
}

std::string typedTextOfDate(std::string_view code) {
  std::string out;
  for (int at : {2, 1, 0}) {
    const int n = decodeSmall(code.substr(static_cast<size_t>(at), 1));
    out += static_cast<char>('0' + n / 10 % 10);
    out += static_cast<char>('0' + n % 10);
  }
  return out;
}

std::string packText40(std::string_view s) {
  std::string out;
  out.reserve(10);
  for (size_t group = 0; group < 5; ++group) {
    int v = 0;
    for (size_t k = 0; k < 3; ++k) {
      const size_t i = group * 3 + k;
      v = v * kAlphabetSize + (i < s.size() ? alphabetIndex(s[i]) : 0);
    }
    out += byte(v / 256);
    out += byte(v % 256);
  }
  return out;
}

// Any length of bytes is read pair by pair (an odd last byte is ignored); a
// pair beyond the last packed value shows full stops where no letter fits.
std::string unpackText40(std::string_view s) {
  std::string out;
  out.reserve(s.size() / 2 * 3);
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    const uint32_t v = static_cast<uint32_t>(code(s, i) * 256 + code(s, i + 1));
    const uint32_t c1 = v / 1600, rest = v % 1600;
    out += alphabetChar(c1);
    out += alphabetChar(rest / kAlphabetSize);
    out += alphabetChar(rest % kAlphabetSize);
  }
  return out;
}

// Six letters of the alphabet as one base-40 number, big-endian in four bytes
// (40^6 < 2^32). Trailing blanks of the argument are padding, not letters.
std::string packReference(std::string_view s) {
  std::string_view ref = s;
  while (!ref.empty() && ref.back() == ' ') ref.remove_suffix(1);
  if (ref.size() > 6)
    throw EncodingError("packReference: reference \"" + std::string(s) +
                        "\" is longer than 6 characters");
  uint32_t v = 0;
  for (size_t i = 0; i < 6; ++i)
    v = v * kAlphabetSize + static_cast<uint32_t>(i < ref.size() ? alphabetIndex(ref[i]) : 0);
  std::string out(4, '\0');
  for (int k = 3; k >= 0; --k) {
    out[static_cast<size_t>(k)] = byte(static_cast<int>(v % 256));
    v /= 256;
  }
  return out;
}

std::string unpackReference(std::string_view s) {
  needLength("unpackReference", s, 4);
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<uint32_t>(code(s, i));
  std::string out(6, ' ');
  for (int k = 5; k >= 0; --k) {
    // The first letter takes whatever is left, so values above 40^6 - 1
    // (never packed) show a full stop there.
    const uint32_t digit = k == 0 ? v : v % kAlphabetSize;
    out[static_cast<size_t>(k)] = alphabetChar(digit);
    v /= kAlphabetSize;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace keda

// Field encodings: how numbers, amounts, dates, references and packed texts are
// kept inside fixed-length record text. A digit d is stored as the character
// d + 27, so a freshly filled record (all character 27) reads as zeros.
// Values outside an encoding's range throw EncodingError: they are never stored
// wrongly in silence.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace keda {

struct EncodingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The alphabet of packed text and packed references (blank first).
inline constexpr std::string_view kText40Alphabet = " -/.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One character, 0..228.
std::string encodeSmall(int n);
int decodeSmall(std::string_view s);

// Two characters, signed -26220..26219.
std::string encodeInt2(int x);
int decodeInt2(std::string_view s);

// Two characters, unsigned 0..52439.
std::string encodeUInt2(double v);
double decodeUInt2(std::string_view s);

// Five characters, two decimals, -687462180.00..687462179.99.
std::string encodeAmount(double v);
double decodeAmount(std::string_view s);

// Three characters, -26220.00..26219.99, hundredths rounded.
std::string encodeHundredths(double v);
double decodeHundredths(std::string_view s);

// Three characters: year (0..99), month, day.
std::string DateCode(int year, int month, int day);
inline constexpr std::string_view kNoDate = "   ";  // absent optional date
// The end-of-file mark (character 26) of DOS text files, which also ends
// every scan of a record file.
inline constexpr char kEndOfFile = 26;
// A date typed DDMMYY (as a date field answers it) as its date code.
std::string dateCodeOfTyped(std::string_view ddmmyy);
// A date code as the date field proposes it: DDMMYY, two digits each.
std::string typedTextOfDate(std::string_view code);

// 15 characters of the alphabet in 10 bytes.
std::string packText40(std::string_view s);
std::string unpackText40(std::string_view s);

// A reference of up to six characters of the alphabet in four bytes.
std::string packReference(std::string_view s);
std::string unpackReference(std::string_view s);

}  // namespace keda

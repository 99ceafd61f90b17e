// Field encodings: the known byte forms, the round trips, the edge values
// near each range end, and refusal of what cannot be stored.
#include "frame/base/encodings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace keda {
namespace {

// The cast through unsigned char keeps codes above 127 as the intended byte whether or not char is
// signed. Appending one character at a time also lets a 0 code into the string, where a C string
// would end.
std::string bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(static_cast<unsigned char>(c));
  return s;
}

// Reading through unsigned char gives 255 for the byte 255, not -1. Comparing these lists also
// makes a failed test print readable numbers instead of control characters.
std::vector<int> codesOf(const std::string& s) {
  std::vector<int> out;
  for (unsigned char c : s) out.push_back(c);
  return out;
}

// The encoding is held as a function so that it runs inside the checking loop and not while the
// table is being built.
struct Worked {
  const char* what;
  std::function<std::string()> encode;
  std::string expected;
};

// Numeric bytes hold digits of base 229 with 27 added: 1000 = 4 * 229 + 84 gives 31, 111. A
// negative int2 is stored as its value plus 52440, so -1 becomes 52439, or 255, 254. An amount is
// two int2 values, counting 26219s and the remaining whole units, then hundredths plus 127.
// Negatives round down first: -12.34 is -13 + 0.66, with units -1 * 26219 + 26206 and a last byte
// of 127 + 66 = 193.
TEST(Encodings, WorkedValues) {
  // Packed text puts three characters into two bytes, high byte first, as a base 40 number. With A
  // = 14, B = 15 and C = 16, "ABC" is 14 * 1600 + 15 * 40 + 16 = 23016 = 89 * 256 + 232. A blank
  // counts as 0, so the padding appears as zero bytes.
  const std::vector<Worked> table = {
      {"int2 0", [] { return encodeInt2(0); }, bytes({27, 27})},
      {"int2 1", [] { return encodeInt2(1); }, bytes({27, 28})},
      {"int2 228", [] { return encodeInt2(228); }, bytes({27, 255})},
      {"int2 229", [] { return encodeInt2(229); }, bytes({28, 27})},
      {"int2 1000", [] { return encodeInt2(1000); }, bytes({31, 111})},
      {"int2 26219", [] { return encodeInt2(26219); }, bytes({141, 140})},
      {"int2 -1", [] { return encodeInt2(-1); }, bytes({255, 254})},
      {"uint2 52439", [] { return encodeUInt2(52439); }, bytes({255, 254})},
      {"int2 -229", [] { return encodeInt2(-229); }, bytes({254, 255})},
      {"int2 -26220", [] { return encodeInt2(-26220); }, bytes({141, 141})},
      {"amount 0", [] { return encodeAmount(0.0); }, bytes({27, 27, 27, 27, 127})},
      {"amount 0.005", [] { return encodeAmount(0.005); }, bytes({27, 27, 27, 27, 127})},
      {"amount 0.01", [] { return encodeAmount(0.01); }, bytes({27, 27, 27, 27, 128})},
      {"amount 1", [] { return encodeAmount(1.00); }, bytes({27, 27, 27, 28, 127})},
      {"amount 12.34", [] { return encodeAmount(12.34); }, bytes({27, 27, 27, 39, 161})},
      {"amount -0.01", [] { return encodeAmount(-0.01); }, bytes({255, 254, 141, 139, 226})},
      {"amount -12.34", [] { return encodeAmount(-12.34); }, bytes({255, 254, 141, 127, 193})},
      {"amount 26219", [] { return encodeAmount(26219.00); }, bytes({27, 28, 27, 27, 127})},
      {"amount 1234567.89", [] { return encodeAmount(1234567.89); }, bytes({27, 74, 36, 240, 216})},
      {"amount -1234567.89", [] { return encodeAmount(-1234567.89); },
       bytes({255, 207, 131, 155, 138})},
      {"hundredths 2.50", [] { return encodeHundredths(2.50); }, bytes({27, 29, 177})},
      {"hundredths -2.50", [] { return encodeHundredths(-2.50); }, bytes({255, 252, 177})},
      {"date 30 June 87", [] { return DateCode(87, 6, 30); }, bytes({114, 33, 57})},
      {"text ABC", [] { return packText40("ABC"); }, bytes({89, 232, 0, 0, 0, 0, 0, 0, 0, 0})},
  };
  for (const auto& w : table) EXPECT_EQ(codesOf(w.encode()), codesOf(w.expected)) << w.what;
}

TEST(Encodings, SmallAndInt2RoundTripAcrossTheirRanges) {
  // These loops try each whole number the three encodings accept. ASSERT stops at the first
  // mismatch, which avoids thousands of repeated failures.
  for (int n = 0; n <= 228; ++n) ASSERT_EQ(decodeSmall(encodeSmall(n)), n);
  for (int x = -26220; x <= 26219; ++x) ASSERT_EQ(decodeInt2(encodeInt2(x)), x) << x;
  for (int x = 0; x <= 52439; ++x) ASSERT_EQ(decodeUInt2(encodeUInt2(x)), x) << x;
}

// One byte pair has two readings from here up: 141, 141 is 114 * 229 + 114 = 26220 unsigned, and
// 26220 - 52440 = -26220 signed. A field must therefore be decoded with the same kind it was
// encoded with.
TEST(Encodings, Int2DecodeAtTheSignBoundary) {
  EXPECT_EQ(decodeInt2(bytes({141, 140})), 26219);
  EXPECT_EQ(decodeInt2(bytes({141, 141})), -26220);
  EXPECT_EQ(decodeUInt2(bytes({141, 141})), 26220);
  // Signed and unsigned forms agree below the boundary.
  EXPECT_EQ(encodeUInt2(26219), encodeInt2(26219));
}

TEST(Encodings, UInt2RoundsTheLowDigit) {
  EXPECT_EQ(decodeUInt2(encodeUInt2(1000.4)), 1000);
  EXPECT_EQ(decodeUInt2(encodeUInt2(1000.6)), 1001);
  // A remainder that rounds up to 229 carries into the high digit.
  EXPECT_EQ(codesOf(encodeUInt2(228.7)), codesOf(bytes({28, 27})));
  // Rounding comes out at 52439, the highest value allowed. 52439.6 would round to 52440 and is
  // refused in OutOfRangeValuesAreRefused.
  EXPECT_EQ(decodeUInt2(encodeUInt2(52439.4)), 52439);
}

TEST(Encodings, AmountCutsToWholeHundredths) {
  struct Case {
    double in, stored;
  };
  // Hundredths are cut, so 12.345 keeps 34, yet 12.339999999 must also give 34: a tiny shortfall
  // from floating-point arithmetic may not cost a cent. The largest amount is 26219 * 26220 - 0.01
  // = 687462179.99, and the smallest is -26220 * 26219.
  const Case cases[] = {
      {0.0089, 0.0},
      {-0.0089, 0.0},
      {0.009, 0.0},
      {0.01, 0.01},
      {12.339999999, 12.34},
      {12.345, 12.34},
      {0.999, 0.0},
      {0.998, 0.99},
      {5.9991, 5.00},
      {-12.34, -12.34},
      {-0.01, -0.01},
      {26218.99, 26218.99},
      {-26219.01, -26219.01},
      {687462179.99, 687462179.99},
      {-687462180.0, -687462180.0},
      {1e6 + 0.07, 1e6 + 0.07},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAmount(encodeAmount(c.in)), c.stored) << c.in;
  EXPECT_EQ(encodeAmount(12.339999999), encodeAmount(12.34));
  // A tiny negative must yield the very bytes of zero. Plain rounding down would make its whole
  // part -1, as in the bytes worked out above for -0.01.
  const std::string zero = bytes({27, 27, 27, 27, 127});
  EXPECT_EQ(encodeAmount(0.0089), zero);
  EXPECT_EQ(encodeAmount(-0.0089), zero);
  EXPECT_EQ(encodeAmount(0.009), zero);
  EXPECT_EQ(static_cast<unsigned char>(encodeAmount(0.01)[4]), 128);
}

TEST(Encodings, EveryCentRoundTripsOverAWideSpan) {
  // A step of 7 shares no factor with 100, so the loop meets all hundred cent endings on both
  // sides of zero. The comparison is exact: decoding must return the same double as cents / 100.0,
  // not just a close one.
  for (long cents = -300000; cents <= 300000; cents += 7) {
    const double v = cents / 100.0;
    ASSERT_EQ(decodeAmount(encodeAmount(v)), v) << v;
  }
}

TEST(Encodings, UnwrittenAmountReadsMinusOne) {
  // The last byte is 27 - 127 = -100 hundredths, hence -1.00. A written zero ends in 127, so a
  // field filled with 27s can be told apart from it.
  EXPECT_DOUBLE_EQ(decodeAmount(bytes({27, 27, 27, 27, 27})), -1.00);
}

TEST(Encodings, HundredthsRoundToTheNearest) {
  struct Case {
    double in, stored;
  };
  // Unlike amounts, these values round: 1.236 becomes 1.24. Negatives again use the whole number
  // below, so -2.50 is held as -3 and 50 hundredths. 26219.99 and -26220 are the ends of the
  // range.
  const Case cases[] = {
      {1.999, 2.00},  {2.50, 2.50}, {-2.50, -2.50},       {1.234, 1.23},    {1.236, 1.24},
      {-0.01, -0.01}, {0.0, 0.0},   {26219.99, 26219.99}, {-26220, -26220}, {-26219.99, -26219.99}};
  for (const auto& c : cases) EXPECT_EQ(decodeHundredths(encodeHundredths(c.in)), c.stored) << c.in;
  // 1.999 keeps its whole part and carries a full hundred in the last character.
  EXPECT_EQ(codesOf(encodeHundredths(1.999)), codesOf(bytes({27, 28, 227})));
}

TEST(Encodings, DateCodesCompareInCalendarOrder) {
  const std::string dates[] = {DateCode(0, 1, 1),   DateCode(0, 1, 31),   DateCode(0, 2, 1),
                               DateCode(26, 6, 15), DateCode(26, 12, 31), DateCode(87, 6, 30),
                               DateCode(99, 12, 31)};
  // The codes are ordered by plain string comparison, which works because year, month and day each
  // take one byte, in that order. Without a century, year 0 sorts before 87. Comparing neighbours
  // is enough, since the order carries through the list.
  for (size_t i = 0; i + 1 < std::size(dates); ++i) EXPECT_LT(dates[i], dates[i + 1]) << i;
}

TEST(Encodings, PackedTextIsUpperCasedAndPadded) {
  // A full field is 15 characters in 10 bytes. Longer text is cut without an error, shorter text
  // is filled with blanks, and a character outside the alphabet turns into a full stop.
  EXPECT_EQ(unpackText40(packText40("ab 3cdef")), "AB 3CDEF       ");
  EXPECT_EQ(unpackText40(packText40("a#b")), "A.B            ");
  EXPECT_EQ(unpackText40(packText40("0123456789ABCDEFGHIJ")), "0123456789ABCDE");
  EXPECT_EQ(unpackText40(packText40(" -/.XYZ")), " -/.XYZ        ");
  EXPECT_EQ(packText40("").size(), 10u);
  // Shorter packed fields unpack three characters for every two bytes.
  EXPECT_EQ(unpackText40(packText40("TWELVE CHARS").substr(0, 8)), "TWELVE CHARS");
}

TEST(Encodings, ReferencesRoundTrip) {
  const char* refs[] = {"",   "1",     "INV001", "ZZZZZZ", "A-7", " 12",
                        "99", "A/B.C", "000000", "9",      "X Y", "      "};
  for (const char* r : refs) {
    const std::string packed = packReference(r);
    ASSERT_EQ(packed.size(), 4u) << r;
    // Unpacking drops trailing blanks, so the six-blank reference comes back empty and equal to
    // "". The expected text is trimmed the same way.
    std::string want = r;
    while (!want.empty() && want.back() == ' ') want.pop_back();
    EXPECT_EQ(unpackReference(packed), want) << '"' << r << '"';
  }
  EXPECT_EQ(unpackReference(packReference("inv9")), "INV9");
  EXPECT_EQ(unpackReference(packReference("a#1")), "A.1");
  EXPECT_EQ(unpackReference(packReference("AB    ")), "AB");  // trailing blanks are padding
  // Two references that differ in leading blanks must stay different as stored bytes, so a lookup
  // by packed value has to use the reference exactly as entered.
  EXPECT_NE(packReference(" 12"), packReference("12"));       // leading blanks are kept
}

TEST(Encodings, DecodersReadAnyBytes) {
  // Several of these bytes lie below 27, which the number encoders do not produce. The decoders
  // must still return something, as they throw on a field that is too short, not on odd contents.
  const std::string junk = bytes({0, 255, 7, 200, 13, 1, 2, 3, 4, 5});
  EXPECT_NO_THROW(decodeSmall(junk));
  EXPECT_NO_THROW(decodeInt2(junk));
  EXPECT_NO_THROW(decodeUInt2(junk));
  EXPECT_NO_THROW(decodeAmount(junk));
  EXPECT_NO_THROW(decodeHundredths(junk));
  // 65535 is beyond any packed value: its first letter has no place in the alphabet.
  EXPECT_EQ(unpackText40(bytes({255, 255})), ".YB");
  // 65535 = 40 * 1600 + 38 * 40 + 15 unpacks to ".YB", with the full stop standing in for the
  // impossible 40. Two such pairs give six characters, and none is trimmed because the last is not
  // a blank.
  EXPECT_EQ(unpackReference(bytes({255, 255, 255, 255})).size(), 6u);
}

TEST(Encodings, OutOfRangeValuesAreRefused) {
  // Most numbers here sit just past a limit accepted in the tests above. 26219.999 is refused
  // because it rounds up to 26220. NaN needs its own row, since it compares false with both limits
  // and could slip through a simple range check.
  const std::vector<std::pair<const char*, std::function<void()>>> refused = {
      {"small -1", [] { encodeSmall(-1); }},
      {"small 229", [] { encodeSmall(229); }},
      {"int2 26220", [] { encodeInt2(26220); }},
      {"int2 -26221", [] { encodeInt2(-26221); }},
      {"uint2 -1", [] { encodeUInt2(-1); }},
      {"uint2 52440", [] { encodeUInt2(52440); }},
      {"uint2 52439.6", [] { encodeUInt2(52439.6); }},
      {"amount 687462180", [] { encodeAmount(687462180.0); }},
      {"amount -687462180.01", [] { encodeAmount(-687462180.01); }},
      {"amount nan", [] { encodeAmount(std::nan("")); }},
      {"hundredths 26220", [] { encodeHundredths(26220.0); }},
      {"hundredths 26219.999", [] { encodeHundredths(26219.999); }},
      {"hundredths -26220.01", [] { encodeHundredths(-26220.01); }},
      {"date year 100", [] { DateCode(100, 1, 1); }},
      {"date month 13", [] { DateCode(26, 13, 1); }},
      {"date month 0", [] { DateCode(26, 0, 1); }},
      {"date day 32", [] { DateCode(26, 1, 32); }},
      {"reference of 7", [] { packReference("INV0099"); }},
      {"short small", [] { decodeSmall(""); }},
      {"short int2", [] { decodeInt2("a"); }},
      {"short amount", [] { decodeAmount("abcd"); }},
      {"short hundredths", [] { decodeHundredths("ab"); }},
      {"short reference", [] { unpackReference("abc"); }},
  };
  for (const auto& [what, call] : refused) EXPECT_THROW(call(), EncodingError) << what;
  // The exception is caught by hand because its text is checked too: it must name the function and
  // show the value in full digits, not as 1e+09.
  try {
    encodeAmount(1e9);
    FAIL() << "no throw";
  } catch (const EncodingError& e) {
    const std::string msg = e.what();
    EXPECT_NE(msg.find("encodeAmount"), std::string::npos) << msg;
    EXPECT_NE(msg.find("1000000000"), std::string::npos) << msg;
  }
}

}  // namespace
}  // namespace keda

// The Lotus 1-2-3 worksheet: its header records, the cells of the rows and the
// end, with the RANGE record completed once the cells are written.
#include "programs/dump/worksheet.h"

#include <cmath>
#include <cstring>

#include "frame/base/text.h"
#include "programs/dump/dumpfile.h"

namespace keda::dump {

namespace {

std::string word(int v) {
  const unsigned u = static_cast<unsigned>(v) & 0xFFFF;
  return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

std::string byte(int v) { return std::string(1, static_cast<char>(v & 0xFF)); }

// A range not set: start column 65535, row 0, end column 65535, row 0.
std::string unsetRange() { return word(65535) + word(0) + word(65535) + word(0); }

std::string unsetRanges(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += unsetRange();
  return out;
}

// The first window: cursor at column 0, row 4, format 113, columns 9 wide,
// 8 columns and 20 rows on the screen, borders 4 and 4, 76 wide.
std::string firstWindow() {
  std::string w;
  w += word(0) + word(4);                       // cursor column, row
  w += byte(113) + byte(0);                     // format, unused
  w += word(9) + word(8) + word(20);            // column width, columns, rows
  w += word(0) + word(0) + word(0) + word(0);   // left column, top row, titles
  w += word(0) + word(0);                       // title column, title row
  w += word(4) + word(4) + word(76) + word(0);  // borders, window width, unused
  return w;
}

std::string graphSettings() {
  std::string g = unsetRanges(13);
  g += std::string(3, '\0');
  g += std::string(6, '\3');
  g += std::string(320, '\0');
  g += byte(113) + byte(113) + byte(1) + byte(0);
  return g;
}

}  // namespace

void Worksheet::record(int opcode, const std::string& data) {
  file_.write(word(opcode) + word(static_cast<int>(data.size())) + data);
}

void Worksheet::header() {
  record(kBof, word(0x0404));
  rangeOffset_ = file_.size() + 4;
  record(kRange, std::string(8, '\0'));
  record(kCalcCount, byte(1));
  record(kCalcMode, byte(255));
  record(kCalcOrder, byte(0));
  record(kSplit, byte(0));
  record(kSync, byte(0));
  record(kWindow1, firstWindow());
  record(kTable, byte(0) + unsetRanges(3));
  record(kOrange, unsetRanges(3) + byte(0));
  record(kPrange, unsetRange());
  record(kUnformatted, byte(0));
  record(kFrange, unsetRange());
  record(kSrange, unsetRange());
  record(kKrange1, unsetRange() + byte(0));
  record(kKrange2, unsetRange() + byte(0));
  record(kHrange, unsetRanges(2));
  record(kProtect, byte(0));
  record(kMargins, word(4) + word(80) + word(66) + word(2) + word(2));
  record(kLabelPrefix, "'");
  record(kTitles, unsetRanges(2));
  record(kGraph, graphSettings());
}

std::string Worksheet::cellAddress() const { return word(column_) + word(row_); }

void Worksheet::label(const std::string& text) {
  record(kLabel, byte(kLabelFormat) + cellAddress() + "'" + text + std::string(1, '\0'));
  ++column_;
}

void Worksheet::integer(int v) {
  record(kInteger, byte(kValueFormat) + cellAddress() + word(v));
  ++column_;
}

void Worksheet::number(double v, int format) {
  // Nearly nothing is written as the integer 0.
  if (format == kValueFormat && std::fabs(v) < 0.009) {
    integer(0);
    return;
  }
  char bytes[8];
  static_assert(sizeof(double) == 8);
  std::memcpy(bytes, &v, 8);  // IEEE 754, little-endian as the format wants it
  record(kNumber, byte(format) + cellAddress() + std::string(bytes, 8));
  ++column_;
}

void Worksheet::value(const Value& v) {
  switch (v.type) {
    case ValueType::Text: label(trimRight(v.text)); break;
    case ValueType::Integer: integer(static_cast<int>(v.number)); break;
    case ValueType::Number: number(v.number); break;
    case ValueType::Date: {
      const double day = worksheetDay(v.date);
      if (day > 0)
        number(day, kDateFormat);
      else
        label(std::string(9, ' '));
      break;
    }
  }
}

void Worksheet::row(const Row& r) {
  for (const Piece& p : r) {
    if (!p.transaction) {
      value(p.value);
      continue;
    }
    const TransactionFields& t = p.fields;
    label(t.typeWord);
    value(Value{ValueType::Date, "", 0, t.date});
    label(trimRight(t.reference));
    label(trimRight(t.description));
    for (double a : t.amounts) number(a);
  }
  if (column_ > largestColumn_) largestColumn_ = column_;
  column_ = 2;
  ++row_;
}

void Worksheet::finish() {
  record(kEof, "");
  // The range: from column 0, row 0 to one past the last column used and the
  // row after the last row, plus one.
  file_.patch(rangeOffset_, word(0) + word(0) + word(largestColumn_) + word(row_ + 1));
}

}  // namespace keda::dump

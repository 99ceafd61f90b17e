// The rows of the text formats: the comma-separated text file and the
// Solution 6 transaction file, and the dates as each format writes them.
#include <cctype>
#include <string_view>

#include "frame/base/text.h"
#include "frame/records/system.h"
#include "programs/dump/kedadump.h"

namespace keda::dump {

namespace {

struct DateParts {
  int year = 0, month = 0, day = 0;
  bool valid = false;
};

DateParts partsOf(const std::string& code) {
  DateParts p;
  if (code.size() < 3 || code.substr(0, 3) == kNoDate) return p;
  p.year = static_cast<unsigned char>(code[0]) - 27;
  p.month = static_cast<unsigned char>(code[1]) - 27;
  p.day = static_cast<unsigned char>(code[2]) - 27;
  p.valid =
      p.year >= 0 && p.year <= 99 && p.month >= 1 && p.month <= 12 && p.day >= 1 && p.day <= 31;
  return p;
}

std::string twoDigits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

// A text in double quotes; a quote inside it is doubled, so that the row
// still reads as its items.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : trimRight(s)) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// A text of the comma-separated file, as a spreadsheet is to show it: one
// that starts as a formula would (=, +, - or @, or a tab or carriage return)
// takes a leading apostrophe, so that the spreadsheet shows the text and does
// not work it out.
std::string cellText(const std::string& s) {
  const std::string t = trimRight(s);
  constexpr std::string_view kFormulaStarts = "=+-@\t\r";
  if (!t.empty() && kFormulaStarts.find(t.front()) != std::string_view::npos)
    return quoted("'" + t);
  return quoted(t);
}

std::string numberText2(double v) { return formatHundredths(v); }

std::string valueText(const ChainContext& ctx, const Value& v) {
  switch (v.type) {
    case ValueType::Text: return quoted(v.text);
    case ValueType::Number: return numberText2(v.number);
    case ValueType::Integer: return trimBoth(formatNumber(v.number, 0, 0));
    case ValueType::Date: return textDate(ctx, v.date);
  }
  return "";
}

long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The reference as digits right-aligned in 6: every other character, the
// leading blanks too, becomes "0".
std::string referenceDigits(const std::string& reference) {
  std::string r = trimBoth(reference);
  if (r.size() < 6) r.insert(0, 6 - r.size(), ' ');
  for (char& c : r)
    if (!std::isdigit(static_cast<unsigned char>(c))) c = '0';
  return r.substr(r.size() - 6);
}

}  // namespace

std::string textDate(const ChainContext& ctx, const std::string& code) {
  const DateParts p = partsOf(code);
  if (!p.valid) return "\"" + std::string(9, ' ') + "\"";
  if (ctx.country == "UK") {
    const size_t m = static_cast<size_t>(p.month - 1) * 3;
    const std::string name = ctx.monthNames.size() >= m + 3 ? ctx.monthNames.substr(m, 3) : "???";
    return "\"" + twoDigits(p.day) + "-" + upperCase(name) + "-" + twoDigits(p.year) + "\"";
  }
  return "\"" + std::to_string(p.month) + "/" + std::to_string(p.day) + "/" +
         std::to_string(p.year) + "\"";
}

double worksheetDay(const std::string& code) {
  const DateParts p = partsOf(code);
  if (!p.valid) return 0;
  // The two-digit years of the Books are years of this century, as everywhere
  // else in the system.
  const int year = 2000 + p.year;
  double day =
      static_cast<double>(daysFromCivil(year, p.month, p.day) - daysFromCivil(1899, 12, 31));
  // 1-2-3 counts a 29 February 1900.
  if (year > 1900 || p.month > 2) day += 1;
  return day;
}

std::string textRow(ChainContext& ctx, const Row& row) {
  std::string out;
  for (const Piece& p : row) {
    if (!p.transaction) {
      out += (p.value.type == ValueType::Text ? cellText(p.value.text) : valueText(ctx, p.value)) +
             ",";
      continue;
    }
    const TransactionFields& t = p.fields;
    out += cellText(t.typeWord) + "," + textDate(ctx, t.date) + "," + cellText(t.reference) + "," +
           cellText(t.description) + ",";
    for (double a : t.amounts) out += numberText2(a) + ",";
  }
  if (!out.empty()) out.pop_back();
  return out;
}

std::string solution6Row(ChainContext& ctx, const Row& row, const std::string& accountNumber) {
  std::string out;
  for (const Piece& p : row) {
    if (!p.transaction) {
      out += valueText(ctx, p.value) + ",";
      continue;
    }
    const TransactionFields& t = p.fields;
    std::string date;
    if (ctx.country == "UK") {
      date = textDate(ctx, t.date);
    } else {
      const DateParts d = partsOf(t.date);
      date = d.valid ? twoDigits(d.day) + "/" + twoDigits(d.month) + "/" + twoDigits(d.year)
                     : std::string(8, ' ');
    }
    out += date + " " + (t.typeWord.empty() ? std::string(" ") : t.typeWord.substr(0, 1)) +
           std::string(5, ' ') + referenceDigits(t.reference) + "  " + fitText(accountNumber, 10) +
           formatNumber(0, 13, 3) + "   " + formatNumber(t.amounts[0], 12, 2) +
           std::string(5, ' ') + fitText(t.description, 60) + ",";
  }
  if (!out.empty()) out.pop_back();
  return out;
}

std::string solution6Header(const ChainContext& ctx, const Choice& choice) {
  return fitText(choice.controlCode, 8) + " " + formatNumber(choice.postingNumber, 6, 0) +
         std::string(5, ' ') + textAt(ctx.systemRecord, sys::letterhead1) + std::string(20, ' ');
}

}  // namespace keda::dump

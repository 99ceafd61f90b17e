// Reading PRICES.TXT: the lines split into items, the items gathered into
// products of eight and each product checked before it is handed on.
#include "programs/priceimport/pricefile.h"

#include <cmath>
#include <optional>

#include "frame/base/encodings.h"
#include "frame/base/text.h"

namespace keda::priceimport {

namespace {

constexpr size_t kItems = 8;
constexpr double kHighestAmount = 9999999.99;
constexpr int kHighestTaxCode = 16;

struct Item {
  std::string text;
  int line = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 32 || u == 127;
}

bool holdsControl(const std::string& s) {
  for (char c : s)
    if (isControl(c)) return true;
  return false;
}

// Splits one line into its items; false when the line is badly formed (an
// unclosed quote, text after a closing quote, a control character).
bool splitLine(const std::string& line, int number, std::vector<Item>& items) {
  size_t i = 0;
  const size_t end = line.size();
  for (;;) {
    while (i < end && isBlank(line[i])) ++i;
    if (i == end) return true;
    std::string text;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      text = line.substr(i + 1, close - i - 1);
      i = close + 1;
      while (i < end && isBlank(line[i])) ++i;
      if (i < end && line[i] != ',') return false;
    } else {
      size_t comma = line.find(',', i);
      if (comma == std::string::npos) comma = end;
      text = trimRight(line.substr(i, comma - i));
      while (!text.empty() && isBlank(text.back())) text.pop_back();
      i = comma;
    }
    if (holdsControl(text)) return false;
    items.push_back({std::move(text), number});
    // A comma before the line end only separates this item from the next
    // line's first one.
    if (i < end) ++i;
    size_t rest = i;
    while (rest < end && isBlank(line[rest])) ++rest;
    if (rest == end) return true;
  }
}

// A plain decimal number: digits with at most one point, an optional sign.
std::optional<double> decimalNumber(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0, points = 0;
  for (size_t j = i; j < text.size(); ++j) {
    if (text[j] >= '0' && text[j] <= '9')
      ++digits;
    else if (text[j] == '.' && ++points == 1)
      continue;
    else
      return std::nullopt;
  }
  if (digits == 0 || digits > 15) return std::nullopt;
  return std::stod(text);
}

// Figures beyond the cents that are not all nought: the amount is rounded.
bool beyondCents(const std::string& text) {
  const size_t point = text.find('.');
  if (point == std::string::npos) return false;
  const size_t third = point + 3;
  return third < text.size() && text.find_first_not_of('0', third) != std::string::npos;
}

std::optional<double> amount(const std::string& text) {
  std::optional<double> v = decimalNumber(text);
  if (!v || *v < 0 || *v > kHighestAmount) return std::nullopt;
  return std::round(*v * 100) / 100;
}

std::optional<int> taxCode(const std::string& text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  const int code = std::stoi(text);
  if (code > kHighestTaxCode) return std::nullopt;
  return code;
}

// The product of eight items; otherwise the line of the first bad item.
PriceEntry makeEntry(const std::vector<Item>& it) {
  PriceEntry e;
  e.line = it[0].line;
  auto bad = [&](size_t k) {
    PriceEntry b;
    b.line = it[k].line;
    return b;
  };
  PriceRecord& r = e.record;
  r.partNumber = trimBoth(it[0].text);
  if (r.partNumber.empty()) return bad(0);
  r.description = it[1].text;
  double* const amounts[] = {&r.price1, &r.price2, &r.price3, &r.cost};
  for (size_t k = 0; k < 4; ++k) {
    std::optional<double> v = amount(it[2 + k].text);
    if (!v) return bad(2 + k);
    *amounts[k] = *v;
    if (beyondCents(it[2 + k].text) && e.roundedLine == 0) e.roundedLine = it[2 + k].line;
  }
  std::optional<int> code = taxCode(it[6].text);
  if (!code) return bad(6);
  r.taxCode = *code;
  r.unit = it[7].text;
  e.wellFormed = true;
  return e;
}

PriceEntry malformedAt(int line) {
  PriceEntry e;
  e.line = line;
  return e;
}

}  // namespace

std::vector<PriceEntry> readPriceFile(const std::vector<std::string>& lines) {
  std::vector<PriceEntry> entries;
  std::vector<Item> pending;  // the items of the product being gathered
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string line = lines[n];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] == kEndOfFile) break;
    const int number = static_cast<int>(n) + 1;
    std::vector<Item> items;
    if (!splitLine(line, number, items)) {
      // The product under way is lost with the line; the next starts afresh.
      entries.push_back(malformedAt(number));
      pending.clear();
      continue;
    }
    for (Item& item : items) {
      pending.push_back(std::move(item));
      if (pending.size() < kItems) continue;
      PriceEntry e = makeEntry(pending);
      pending.clear();
      const bool good = e.wellFormed;
      entries.push_back(std::move(e));
      if (!good) break;  // the rest of the line goes with the bad product
    }
  }
  // A product cut short by the end of the file.
  if (!pending.empty()) entries.push_back(malformedAt(pending.back().line));
  return entries;
}

}  // namespace keda::priceimport

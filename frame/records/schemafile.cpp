// Reading SCHEMA.KEY.
#include "frame/records/schemafile.h"

#include <cctype>

#include "frame/text.h"

namespace keda {

std::vector<std::string> schemaItems(std::string_view text) {
  std::vector<std::string> items;
  std::string item;
  bool quoted = false, any = false;
  auto finish = [&] {
    if (any) items.push_back(item);
    item.clear();
    any = false;
  };
  for (char c : text) {
    if (quoted) {
      if (c == '"')
        quoted = false;
      else
        item += c;
      continue;
    }
    if (c == '"' && item.empty()) {
      quoted = any = true;
    } else if (c == ',' || c == '\n') {
      finish();
    } else if (c != '\r') {
      item += c;
      any = true;
    }
  }
  finish();
  return items;
}

int schemaNumberAt(std::string_view line, size_t at, size_t n) {
  if (at >= line.size()) return 0;
  int value = 0;
  bool any = false;
  for (char c : line.substr(at, n)) {
    if (c == ' ') continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    value = value * 10 + (c - '0');
    any = true;
  }
  return any ? value : 0;
}

std::vector<std::string> bookSchemaLines(const std::vector<std::string>& items, int book) {
  const char letter = kSchemaBookLetters[static_cast<size_t>(book - 1)];
  // The Ledger and the products have one ACCOUNT record each.
  const int limit = book == 3 || book == 4 ? 126 : 252;
  std::vector<std::string> lines;
  bool started = false;
  for (const std::string& item : items) {
    if (item.size() < 40) continue;
    if (item[0] != letter) {
      if (started) break;
      continue;
    }
    started = true;
    if (schemaNumberAt(item, 37, 3) > limit) continue;
    lines.push_back(fitText(item, kSchemaLineLength));
  }
  return lines;
}

}  // namespace keda

// Test support for the price-list import: the trading company's Books (the
// Inventory Book's section 1 PRODUCTS holds P001 CLAW HAMMER on line 0 and
// P002 SEED TRAY on line 1), a price file written into their data directory,
// and KEDAREAD started on them as the main program starts it from the
// Inventory Book's reports page.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/pageline.h"
#include "tests/support/trading.h"

namespace keda::test {

inline void writePriceFile(TradingBooks& t, const std::string& text) {
  std::ofstream(t.sys.dir.path() / "PRICES.TXT", std::ios::binary) << text;
}

struct ReadRun {
  StandIns next;
  RecordingDisplay display;
  int status = 0;
};

// KEDAREAD with the keys given (the section name and what follows).
inline void runKedaread(TradingBooks& t, ReadRun& r, const std::string& keys) {
  r.next.add(t.sys, "KEDAMENU");
  r.next.add(t.sys, "KEDALOAD");
  t.ctx.currentBook = kInventory;
  t.ctx.currentSection = 18;
  t.ctx.actionCode = 1;
  t.lib.display = &r.display;
  r.status = t.sys.run("KEDAREAD", keys);
  t.lib.display = nullptr;
}

// The Inventory Book's page lines in file order.
inline std::vector<std::string> inventoryLines(TradingBooks& t) {
  std::vector<std::string> out;
  for (long r = 1; r <= t.ctx.pageLineCount; ++r) {
    std::string line;
    if (readPageLine(t.lib, r, line) != StoreStatus::Okay) break;
    if (smallAt(line, pageline::book) == kInventory) out.push_back(line);
  }
  return out;
}

// The Inventory page line with this part number (as stored), or "".
inline std::string lineOf(TradingBooks& t, const std::string& number) {
  for (const std::string& line : inventoryLines(t))
    if (textAt(line, pageline::number) == fitText(number, 10)) return line;
  return "";
}

inline void expectConsistent(TradingBooks& t) {
  std::ostringstream out;
  EXPECT_EQ(checkBooks(t.lib, out), 0) << out.str();
}

}  // namespace keda::test

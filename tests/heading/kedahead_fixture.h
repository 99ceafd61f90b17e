// Test support for KEDAHEAD: the program started on the trading company's
// Books as the main program's utilities menu and reports pages start it, and
// the checks its tests share.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "books/check.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "tests/support/trading.h"

namespace keda::test {

constexpr int kSettings = 0;
constexpr int kSpooled = 1;
constexpr int kStatus = 2;

struct HeadRun {
  StandIns next;
  RecordingDisplay display;
  ReportCapture report;
  int status = 0;
  // What KEDAMENU was started with.
  const ChainContext& menuContext() const { return next.started.at(0).second; }
};

struct HeadOptions {
  bool supervisor = true;
  std::string device = "Printer";
  bool capture = true;  // false: the report goes to the device itself
  int book = kSales;
};

inline void runKedahead(TradingBooks& t, HeadRun& r, int actionCode, const std::string& keys,
                        const HeadOptions& o = {}) {
  r.next.add(t.sys, "KEDAMENU");
  r.next.add(t.sys, "KEDALOAD");
  t.ctx.currentBook = o.book;
  t.ctx.actionCode = actionCode;
  t.ctx.supervisorMode = o.supervisor ? kTrue : kFalse;
  t.ctx.outputDevice = o.device;
  t.ctx.printFailed = kFalse;
  t.lib.display = &r.display;
  t.lib.report.capture = o.capture ? &r.report : nullptr;
  r.status = t.sys.run("KEDAHEAD", keys);
  t.lib.display = nullptr;
  t.lib.report.capture = nullptr;
}

inline std::string storedSystem(TradingBooks& t) { return readRecord(t.lib, "SYSTEM", 0).record(); }
inline std::string storedBook(TradingBooks& t, int b) {
  return readRecord(t.lib, "LEDGER", b).record();
}

inline void expectConsistent(TradingBooks& t) {
  std::ostringstream out;
  EXPECT_EQ(checkBooks(t.lib, out), 0) << out.str();
}

}  // namespace keda::test

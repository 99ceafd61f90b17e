// Test support for the data dump: the trading company's Books with a month of
// entries of every kind in every Book (the histories' fixture), KEDADUMP
// started on a Book as its reports page starts it, the key strokes that choose
// items from the list, and the dump file read back from the data directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/library/recordio.h"
#include "tests/history/kedahist_fixture.h"

namespace keda::test {

struct DumpRun {
  StandIns next;
  MessageRows display;
  int status = 0;
};

// Starts KEDADUMP on the Book for the page lines first..last.
inline void runKedadump(TradingBooks& t, DumpRun& r, int book, const std::string& keys,
                        int first = 1, int last = 32767) {
  r.next.add(t.sys, "KEDAMENU");
  r.next.add(t.sys, "KEDALOAD");
  t.ctx.currentBook = book;
  t.ctx.currentSection = 18;
  t.ctx.rangeFirst = first;
  t.ctx.rangeLast = last;
  t.lib.display = &r.display;
  r.status = t.sys.run("KEDADUMP", keys);
  t.lib.display = nullptr;
}

// Keys that include list item n (from wherever the cursor is: Home first).
inline std::string include(int n) {
  std::string k = "Home ";
  for (int i = 1; i < n; ++i) k += "Down ";
  return k + "F8 ";
}

// Including Transactions (item 3) with the dates typed DDMMYY.
inline std::string includeTransactions(const std::string& from, const std::string& to) {
  return include(3) + "\"" + from + "\" Enter \"" + to + "\" Enter ";
}

// Proceed, then the file name typed.
inline std::string proceedTo(const std::string& name) { return "F10 \"" + name + "\" Enter "; }

inline std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string dumpFile(TradingBooks& t, const std::string& name) {
  return slurp(t.sys.dir.path() / name);
}

// Every record of every section, to see that a dump changed nothing.
inline std::map<std::string, std::string> storedRecords(TradingBooks& t) {
  std::map<std::string, std::string> out;
  for (const char* section :
       {"SYSTEM", "LEDGER", "ACCOUNT", "AMAP", "ANALYSIS", "TMAP", "TRANS", "POST", "PAGES"}) {
    const long last = t.lib.store->lastRecord(section);
    for (long n = 0; n <= last; ++n) {
      ReadResult r = t.lib.store->read(section, n);
      if (r.status == StoreStatus::Okay) out[std::string(section) + std::to_string(n)] = r.data;
    }
  }
  return out;
}

}  // namespace keda::test

// Test support for the profit and loss statement and balance sheet: Ledger
// accounts with all five figures a report line shows, a run of KEDAPLBS as the
// main program starts it from the Ledger's reports page, and the figures read
// back from the printed report.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "tests/support/books.h"
#include "tests/support/system.h"

namespace keda::test {

// A Ledger account and its figures.
struct LedgerAccount {
  int section;
  std::string number, title;
  double thisMonth = 0, thisYear = 0;  // actual
  double lastYear = 0;                 // actual, last year's total
  double budgetMonth = 0, budgetYear = 0;
};

// No transactions stand behind the figures: the account's balance at the
// start of the year is what it holds, so that its (empty) chain adds up.
inline std::function<void(std::string&)> ledgerFigures(const LedgerAccount& a) {
  return [a](std::string& r) {
    setAmount(r, ledger::actualThisMonth, a.thisMonth);
    setAmount(r, ledger::actualThisYear, a.thisYear);
    setAmount(r, ledger::actualLastYear, a.lastYear);
    setAmount(r, ledger::budgetThisMonth, a.budgetMonth);
    setAmount(r, ledger::budgetThisYear, a.budgetYear);
    setAmount(r, ledger::yearOpeningBalance, a.thisYear);
    setAmount(r, ledger::actualNextMonth, 0);
  };
}

// Adds the accounts to the Ledger, each on the next line of its section
// from page 0 on (the order given is the order on the pages). Answers their
// record numbers.
inline std::vector<double> addLedger(System& sys, const std::vector<LedgerAccount>& accounts) {
  std::map<int, int> placed;
  std::vector<double> recnos;
  for (const LedgerAccount& a : accounts) {
    NewAccount n;
    n.book = kLedger;
    n.section = a.section;
    n.page = placed[a.section] / 36;
    n.line = placed[a.section]++ % 36;
    n.number = a.number;
    n.title = a.title;
    n.fill = ledgerFigures(a);
    recnos.push_back(addAccount(sys, n));
  }
  return recnos;
}

// A run of KEDAPLBS; the menu program it goes on to is a stand-in.
struct PlbsRun {
  StandIns next;
  ReportCapture report;
  int status = 0;
};

// How a run starts: the first program (KEDAPOST goes on to KEDAPLBS), the
// keys, the device, whether the test captures the lines (else they go to the
// device) and whether the portion already in the context is kept.
struct PlbsOptions {
  std::string first = "KEDAPLBS";
  std::string keys;
  std::string device = "Printer";
  bool capture = true;
  bool keepRange = false;
};

// Starts KEDAPLBS from the Ledger's reports page as the main program starts
// it, the whole Book unless told otherwise.
inline void runPlbs(System& sys, PlbsRun& r, const PlbsOptions& o = {}) {
  r.next.add(sys, "KEDAMENU");
  r.next.add(sys, "KEDALOAD");
  ChainContext& ctx = sys.h.ctx;
  ctx.currentBook = kLedger;
  ctx.currentSection = 18;
  ctx.actionCode = 1;
  if (!o.keepRange) {
    ctx.rangeFirst = 1;
    ctx.rangeLast = 32767;
  }
  ctx.outputDevice = o.device;
  ctx.printFailed = kFalse;
  ctx.nextProgram = "KEDAPLBS";
  sys.h.lib.report.capture = o.capture ? &r.report : nullptr;
  r.status = sys.run(o.first, o.keys);
  sys.h.lib.report.capture = nullptr;
}

inline void expectConsistent(System& sys) {
  std::ostringstream out;
  EXPECT_EQ(checkBooks(sys.h.lib, out), 0) << out.str();
}

// ---- Reading the printed report ------------------------------------------------

// The figures of a printed line: the eight columns of a statement line or the
// two of a balance-sheet line, as whole numbers.
struct PrintedLine {
  std::string title;
  std::vector<long> columns;
};

// The report's lines that carry figures, by their titles (trimmed): those of
// the statement, and those after the balance sheet's first heading.
class PrintedReport {
 public:
  explicit PrintedReport(const std::vector<std::string>& lines) {
    bool balanceSheet = false;
    for (const std::string& line : lines) {
      if (line.find("BALANCE SHEET AS AT") != std::string::npos) balanceSheet = true;
      const size_t titleWidth = balanceSheet ? 46 : 35;
      const int columns = balanceSheet ? 2 : 8;
      if (line.size() < titleWidth + 11 * static_cast<size_t>(columns)) continue;
      PrintedLine p;
      p.title = trimBoth(line.substr(0, titleWidth));
      bool numbers = !p.title.empty();
      for (int c = 0; c < columns && numbers; ++c) {
        const std::string field = trimBoth(line.substr(titleWidth + 11 * c, 10));
        numbers = !field.empty() && field.find_first_not_of("-0123456789") == std::string::npos;
        if (numbers) p.columns.push_back(std::stol(field));
      }
      if (!numbers) continue;
      (balanceSheet ? sheet_ : statement_).push_back(p);
    }
  }

  // The statement's line of that title; its columns 1..8.
  const PrintedLine& statement(const std::string& title) const { return find(statement_, title); }
  // The balance sheet's line; columns 1 (end of the previous month) and 2 (now).
  const PrintedLine& sheet(const std::string& title) const { return find(sheet_, title); }
  bool hasStatement(const std::string& title) const { return count(statement_, title) > 0; }
  bool hasSheet(const std::string& title) const { return count(sheet_, title) > 0; }
  const std::vector<PrintedLine>& sheetLines() const { return sheet_; }
  const std::vector<PrintedLine>& statementLines() const { return statement_; }

 private:
  static int count(const std::vector<PrintedLine>& lines, const std::string& title) {
    int n = 0;
    for (const PrintedLine& p : lines) n += p.title == title;
    return n;
  }
  static const PrintedLine& find(const std::vector<PrintedLine>& lines, const std::string& title) {
    static const PrintedLine none{"", std::vector<long>(8, 999999999)};
    if (count(lines, title) != 1) {
      ADD_FAILURE() << "the report has " << count(lines, title) << " lines titled " << title;
      return none;
    }
    for (const PrintedLine& p : lines)
      if (p.title == title) return p;
    return none;
  }
  std::vector<PrintedLine> statement_, sheet_;
};

// An amount in cents as the report shows it: whole units, half away from zero.
inline long shownUnits(long long cents) {
  return static_cast<long>(std::llround(static_cast<double>(cents) / 100.0));
}

}  // namespace keda::test

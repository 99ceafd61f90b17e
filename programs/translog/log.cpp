// The transaction log: the pass over the map that finds where each kind of
// transaction stands, the sections per Book and kind with their lines and
// totals, the marking of each transaction taken in, the summary per Book and
// the one commit of the marks after the output has closed without a failure.
#include "programs/translog/log.h"

#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/clock.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/records/book.h"
#include "frame/records/logmarks.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "frame/records/updates.h"
#include "frame/reports/report_frame.h"
#include "programs/translog/tlog.h"

namespace keda::translog {

namespace {

constexpr int kLineLimit = 60;     // a new page after a line when more stand on it
constexpr int kSummaryLimit = 55;  // the summary starts a page when more stand on it
constexpr int kSystemWriteTries = 3;
constexpr int kWaitColour = 9;
constexpr const char* kLoadError = "Error in Loading Database";
// The marks, the map, the page number and the cleared log-due flag go to the
// store together or not at all.
constexpr const char* kNothingMarked =
    "The Log was printed but nothing was marked: please print it again";

struct Totals {
  double tax = 0, debit = 0, credit = 0, nextMonth = 0;
};

// The section of one Book and one kind being printed.
struct Section {
  int book = 0;
  int kind = 0;
  bool taxColumn = false;
  bool headingDue = true;
  int lines = 0;
  Totals totals;
  double discount = 0, charge = 0;
};

struct Log {
  Log(ChainContext& c, Library& l) : ctx(c), lib(l), prefixes(l) {}
  ChainContext& ctx;
  Library& lib;
  bool keepsMarks = false;     // the device keeps the report: the marks are stored
  bool markingFailed = false;  // a mark or a map record could not be written
  int page = 1;
  std::string today;             // date code of the working date
  std::string taxName;           // in capitals
  std::string nextPeriod;        // SYSTEM 233-235: start of the next period, blanks = none
  std::vector<std::string> map;  // TMAP records 1.. (element 0 = record 1)
  std::array<int, 9> firstMap{}, lastMap{};  // per kind 1..8: map records, 0 = none
  std::array<Totals, 6> books{};             // per Book 1..5
  LinePrefixes prefixes;
  std::set<long> unreadable;  // transactions already reported as unreadable
};

bool stopped(const Log& log) { return reports::outputFailed(log.ctx); }

// The marks go to the store until one of them cannot be written: from then on
// the log only prints, and its marks are given up whole at the end.
bool storesMarks(const Log& log) { return log.keepsMarks && !log.markingFailed; }

std::string blanks(size_t n) { return std::string(n, ' '); }
std::string dots(size_t n) { return std::string(n, '.'); }
std::string amount(double v, int width) { return formatNumber(v, width, 2); }

// Cut or filled with "." to n characters.
std::string dotted(std::string_view s, size_t n) {
  std::string out(s.substr(0, std::min(s.size(), n)));
  out.resize(n, '.');
  return out;
}

// The map character is of the log's kind (job labour, 21..52, of kind 8).
bool codeIsKind(char code, int kind) {
  return logmarks::logKindOf(trans::typeNumberOf(code)) == kind;
}

// ---- Headings ------------------------------------------------------------------

void printHeading(Log& log) {
  printPageHeading(log.lib, logTitleLine(log.ctx, log.today, log.page), {columnHeadingBase()},
                   log.page);
}

std::string sectionTitle(const Log& log, int kind) {
  const ChainContext& ctx = log.ctx;
  switch (kind) {
    case 1:
    case 2: return "RECEIPTS/PAYMENTS" + dots(49);
    case 3: return "JOURNAL" + dots(59);
    case 4: return "INVOICES/CREDITS" + dots(50);
    case 5: return "PURCHASES" + dots(38) + "QUANTITY.....CHARGE";
    case 6: {
      std::string word = upperCase(trimBoth(ctx.productWord));
      if (word.size() < 8) word.insert(0, 8 - word.size(), ' ');
      return word + "S " + dots(37) + "QUANTITY.....CHARGE";
    }
    case 7: return "INVOICES/WRITE OFFS" + dots(47);
    default: {
      std::string unit = upperCase(trimBoth(ctx.labourUnitWord));
      if (unit.size() < 7) unit.insert(0, 7 - unit.size(), '.');
      return upperCase(labourWord(ctx)) + " " + dots(40) + unit + "S.....CHARGE";
    }
  }
}

void printSectionHeading(Log& log, Section& s) {
  const std::string bookName = trimBoth(log.ctx.bookNames[static_cast<size_t>(s.book)]);
  std::string heading = s.book == kJobCards ? "========== JOB CARDS ........"
                                            : "========== " + dotted(bookName + " BOOK", 18);
  heading += sectionTitle(log, s.kind);
  if (s.taxColumn) heading = heading.substr(0, heading.size() - 3) + log.taxName;
  if (s.kind == trans::kSettlement) heading = heading.substr(0, heading.size() - 8) + "DISCOUNT";
  heading += ".......DEBIT......CREDIT..NEXT MONTH";
  reportOutput(log.lib, "", -1);
  reportOutput(log.lib, heading, -2);
  s.headingDue = false;
}

// ---- Lines -----------------------------------------------------------------------

void printErrorLine(Log& log, const std::string& error, long n) {
  reportOutput(log.lib, "DATABASE ERROR :  " + error + " AT RECORD" + numberText(n), -1);
}

// One transaction's line: account, date, reference and details, the tax or
// discount column, then the amount as a debit, a credit, or in the next
// month's column when it is dated in the next period.
void printLine(Log& log, Section& s, const std::string& rec) {
  if (reports::pageFull(log.ctx, kPrefixPageLimit)) printHeading(log);
  if (s.headingDue) printSectionHeading(log, s);
  if (stopped(log)) return;
  const LinePrefix p = log.prefixes.build(rec);
  std::string line = dotted(p.text, 95);
  if (s.taxColumn) line = line.substr(0, 84) + amount(p.tax, 11);
  if (s.kind == trans::kSettlement) line = line.substr(0, 84) + amount(p.discount, 11);

  Totals& book = log.books[static_cast<size_t>(s.book)];
  const bool nextPeriod = log.nextPeriod != kNoDate && log.nextPeriod <= textAt(rec, trans::date);
  if (nextPeriod) {
    line += amount(p.amount, 36);
    s.totals.nextMonth += p.amount;
    book.nextMonth += p.amount;
  } else if (p.amount >= kCent) {
    line += amount(p.amount, 12) + blanks(12);
    s.totals.debit += std::fabs(p.amount);
    book.debit += std::fabs(p.amount);
  } else {
    line += amount(0.0 - p.amount, 24);
    s.totals.credit += std::fabs(p.amount);
    book.credit += std::fabs(p.amount);
  }
  reportOutput(log.lib, line, -1);
  s.totals.tax += p.tax;
  book.tax += p.tax;
  s.discount += p.discount;
  s.charge += p.charge;
  ++s.lines;
}

void printSectionTotal(Log& log, const Section& s) {
  const Totals& t = s.totals;
  const std::string columns = amount(t.debit, 12) + amount(t.credit, 12) + amount(t.nextMonth, 12);
  std::string line;
  if (s.taxColumn)
    line = blanks(84) + amount(t.tax, 11) + columns;
  else if (s.kind == trans::kSettlement)
    line = blanks(84) + amount(s.discount, 11) + columns;
  else if (s.kind >= trans::kJobPurchase)
    line = blanks(84) + amount(s.charge, 11) + columns;
  else
    line = blanks(95) + columns;
  reportOutput(log.lib, blanks(85) + std::string(46, '-'), -1);
  reportOutput(log.lib, line, -1);
}

// ---- The pass over the map ---------------------------------------------------------

// Reads every map record into memory and notes, for each kind, the first and
// the last map record that holds it. False when a map record cannot be read.
bool readMap(Log& log) {
  for (int m = 1;; ++m) {
    const RecordRead read = readRecord(log.lib, "TMAP", m, 1);
    if (read.status() == StoreStatus::BeyondEnd) return true;
    if (read.failed()) return false;
    std::string rec = read.ok() ? read.record() : tmap::allFree();
    rec.resize(tmap::kRecordLength, tmap::kFree);
    for (int kind = 1; kind <= logmarks::kLabourKind; ++kind) {
      bool holds = false;
      for (char code : rec) holds = holds || codeIsKind(code, kind);
      if (!holds) continue;
      if (log.firstMap[static_cast<size_t>(kind)] == 0) log.firstMap[static_cast<size_t>(kind)] = m;
      log.lastMap[static_cast<size_t>(kind)] = m;
    }
    log.map.push_back(std::move(rec));
  }
}

// Marks the transaction as taken in by the log: 100 more on its type number,
// in the TRANS record and in the map.
void markTransaction(Log& log, std::string& rec, long n, char& mapChar) {
  rec[0] = trans::typeCode(trans::typeNumber(rec) + trans::kLogged);
  if (storesMarks(log) && writeRecord(log.lib, "TRANS", n, 1, rec) != StoreStatus::Okay)
    log.markingFailed = true;
  mapChar = rec[0];
}

// One section: the transactions of the Book and kind, map record by map
// record; each map record that changed is written back after it. False when
// the output failed and the log must stop.
bool printSection(Log& log, Section& s) {
  const size_t k = static_cast<size_t>(s.kind);
  if (log.firstMap[k] == 0) return true;
  for (int m = log.firstMap[k]; m <= log.lastMap[k]; ++m) {
    std::string& map = log.map[static_cast<size_t>(m - 1)];
    const std::string before = map;
    for (int p = 1; p <= tmap::kRecordLength; ++p) {
      char& mapChar = map[static_cast<size_t>(p - 1)];
      if (!codeIsKind(mapChar, s.kind)) continue;
      const long n = tmap::transactionAt(m, p);
      const RecordRead read = readRecord(log.lib, "TRANS", n, 1);
      if (read.status() == StoreStatus::Empty) {
        mapChar = tmap::kFree;  // the number is free: the map says so again
        continue;
      }
      std::string rec = read.ok() ? read.record() : std::string();
      if (!read.ok()) {
        // A record that cannot be read is met again in the section of each
        // Book of its kind; it is reported once.
        if (log.unreadable.insert(n).second)
          printErrorLine(log, read.failed() ? "DISK READ ERROR" : "PAST END OF FILE", n);
      } else if (trans::bookOf(rec) != s.book) {
        continue;
      } else if (trans::typeNumber(rec) != trans::typeNumberOf(mapChar)) {
        // The record must be of the type its map character names - for job
        // labour the labour code itself: a record logged already, or of
        // another code, would be printed and marked a second time.
        printErrorLine(log, "MAP TYPE <> TRANS TYPE", n);
      } else {
        // "QQQQQQQ" records are taken in without being printed.
        if (textAt(rec, Field{7, 7}) != "QQQQQQQ") printLine(log, s, rec);
        if (stopped(log)) break;
        markTransaction(log, rec, n, mapChar);
      }
      if (reports::pageFull(log.ctx, kLineLimit)) printHeading(log);
      if (stopped(log)) break;
    }
    if (storesMarks(log) && map != before &&
        writeRecord(log.lib, "TMAP", m, 3, map) != StoreStatus::Okay)
      log.markingFailed = true;
    if (stopped(log)) return false;
  }
  if (s.lines > 0) printSectionTotal(log, s);
  return !stopped(log);
}

void printSections(Log& log) {
  const bool taxCountry = log.ctx.country == "NZ" || log.ctx.country == "UK";
  const bool salesTax = textAt(log.ctx.bookRecords[kSales], book::salesTaxApplies) == "Y";
  for (const logmarks::LogBook& b : logmarks::logBooks()) {
    for (int kind : b.kinds) {
      Section s;
      s.book = b.book;
      s.kind = kind;
      s.taxColumn = kind == trans::kOpenItem && (taxCountry || (salesTax && b.book == kSales));
      if (!printSection(log, s)) return;
    }
  }
}

// ---- The end ---------------------------------------------------------------------

void printSummary(Log& log) {
  if (reports::pageFull(log.ctx, kSummaryLimit)) printHeading(log);
  reportOutput(log.lib, "", -1);
  reportOutput(
      log.lib,
      blanks(11) + dots(24) + log.taxName + ".......DEBITS......CREDITS..........NET...NEXT MONTH",
      -1);
  auto columns = [](const Totals& t) {
    return amount(t.tax, 12) + amount(t.debit, 13) + amount(t.credit, 13) +
           amount(t.debit - t.credit, 13) + amount(t.nextMonth, 13);
  };
  Totals grand;
  for (const logmarks::LogBook& b : logmarks::logBooks()) {
    const Totals& t = log.books[static_cast<size_t>(b.book)];
    const std::string name =
        b.book == kJobCards ? std::string("JOB CARDS")
                            : trimBoth(log.ctx.bookNames[static_cast<size_t>(b.book)]) + " BOOK";
    reportOutput(log.lib, fitText(blanks(11) + name, 26) + columns(t), -1);
    grand.tax += t.tax;
    grand.debit += t.debit;
    grand.credit += t.credit;
    grand.nextMonth += t.nextMonth;
  }
  reportOutput(log.lib, blanks(11) + std::string(79, '-'), -1);
  reportOutput(log.lib, blanks(26) + columns(grand), -1);
}

// The held map record again from the store, as the next program expects it:
// the one SYSTEM 229 names, or record 1 when that is outside the map.
void holdMapAgain(ChainContext& ctx, Library& lib) {
  const double capacity = uint2At(ctx.systemRecord, sys::transactionCapacity);
  const int highest = static_cast<int>(std::floor(capacity / 256 - 1.0 / 256)) + 1;
  int m = smallAt(ctx.systemRecord, sys::lowestFreeTmap);
  if (m <= 0 || m > highest) m = 1;
  const RecordRead read = readRecord(lib, "TMAP", m, 1);
  ctx.tmapRecordNo = m;
  ctx.tmapRecord = read.ok() ? read.record() : tmap::allFree();
}

// The SYSTEM record with the log finished: no update in progress, the log no
// longer due, the next page number. Tried a few times, as a write that fails
// once may succeed again.
bool storeSystemRecord(Log& log) {
  std::string& rec = log.ctx.systemRecord;
  endUpdate(log.ctx);
  setSmall(rec, sys::transactionLogDue, 0);
  setInt2(rec, sys::nextLogPage, log.page);
  for (int tries = 0; tries < kSystemWriteTries; ++tries)
    if (writeSystemRecord(log.lib)) return true;
  return false;
}

}  // namespace

std::string printTransactionLog(ChainContext& ctx, Library& lib) {
  Log log(ctx, lib);
  log.keepsMarks = ctx.outputDevice != "Display";
  log.today = textAt(ctx.systemRecord, sys::workingDate);
  log.taxName = upperCase(ctx.taxName);
  log.nextPeriod = textAt(ctx.systemRecord, sys::nextPeriodStart);
  log.page = std::max(1, int2At(ctx.systemRecord, sys::nextLogPage));
  reports::showProgressBox(lib, reportTitle(ctx, kTransactionLog), reports::EscLine::None);

  // Everything the log stores is one operation (see log.h); on the Display
  // nothing is stored at all.
  std::optional<Operation> op;
  if (log.keepsMarks) {
    op.emplace(lib);
    setFlag(ctx.systemRecord, sys::updateInProgress, true);
    if (!writeSystemRecord(lib)) {
      op->rollback();
      showMessageAWhile(lib, kLoadError);
      return reports::returnToMenu(lib);
    }
  }
  if (!readMap(log)) {
    if (op) op->rollback();
    showMessageAWhile(lib, kLoadError);
    return reports::returnToMenu(lib);
  }
  ctx.printedLines = 0;
  printHeading(log);
  printSections(log);

  clearMessages(lib);
  printAt(lib, " Storing Database ", kWaitColour * 100 + 2, 32);
  refreshScreen(lib);
  printSummary(log);
  reports::endReport(lib, reports::FinalFormFeed::UnlessAbandonedOnDisplay);
  closeOutputChannel(lib);

  if (op) {
    if (stopped(log)) {
      op->rollback();
      ctx.printFailed = kTrue;
      waitSeconds(lib, 2);  // the device's own message, when it gave one
      showMessageAWhile(lib,
                        "The Log was not completed: the next Log prints these transactions again");
    } else if (log.markingFailed || !storeSystemRecord(log)) {
      op->rollback();
      showMessageAWhile(lib, kNothingMarked);
    } else if (!op->commit()) {
      showMessageAWhile(lib, kNothingMarked);
      return storeFailure(lib);
    }
  } else {
    showMessageAWhile(lib,
                      "The Log on the Display marks nothing: the next printed Log shows the same");
  }
  holdMapAgain(ctx, lib);
  return reports::returnToMenu(lib);
}

}  // namespace keda::translog

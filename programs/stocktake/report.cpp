// The stocktake exception report: a page heading on every page, a line per
// product counted (new and old quantity and value, and their variances), the
// subtotal of each section as the page order leaves it, and the grand total.
// A new page starts when more than 58 lines stand on the page. A printer
// failure stops the report at once, without totals.
#include <string>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "programs/stocktake/stocktake.h"

namespace keda::stocktake {

namespace {

constexpr int kLinesPerPage = 58;
constexpr int kReportWidth = 132;
constexpr const char* kReportTitle = "INVENTORY STOCKTAKE";

struct Totals {
  double counted = 0, previous = 0;
};

struct Printout {
  Printout(Stocktake& st, Library& l) : s(st), lib(l) {}
  Stocktake& s;
  Library& lib;
  int page = 1;
  std::string date;  // today, as the display shows it
  Totals section, grand;
};

bool failed(const Printout& p) { return p.lib.ctx.printFailed != kFalse; }

std::string amount(double v) { return formatNumber(v, 12, 2); }

void printHeading(Printout& p) {
  Library& lib = p.lib;
  if (p.page > 1) reportOutput(lib, "\f", -1);
  lib.ctx.printedLines = 0;
  const std::string business = trimBoth(textAt(lib.ctx.systemRecord, sys::title));
  reportOutput(lib, business + " - " + kReportTitle, kReportWidth);
  if (failed(p)) return;
  reportOutput(lib,
               "STOCKTAKE EXCEPTION REPORT PRINTED ON " + p.date + "   PAGE" + numberText(p.page),
               kReportWidth);
  reportOutput(lib, "", -1);
  reportOutput(lib,
               std::string(48, ' ') + "------------QUANTITY------------" + std::string(8, ' ') +
                   "-------------VALUE--------------",
               -1);
  reportOutput(lib,
               "PRODUCT NO." + std::string(13, '.') + "TITLE" + std::string(20, '.') +
                   "NEW.........OLD.......VARIANCE" + std::string(10, ' ') +
                   "NEW.........OLD.......VARIANCE",
               -2);
  reportOutput(lib, "END HEADING", 0);
  ++p.page;
}

void printLine(Printout& p, const Counted& c) {
  reportOutput(p.lib,
               textAt(c.record, acct::number) + "  " + textAt(c.record, acct::title) + " " +
                   amount(c.countedQuantity) + amount(c.onHandQuantity) +
                   amount(c.countedQuantity - c.onHandQuantity) + "    " + amount(c.countedValue) +
                   amount(c.onHandValue) + amount(c.valueChange()),
               -1);
  for (Totals* t : {&p.section, &p.grand}) {
    t->counted += c.countedValue;
    t->previous += c.onHandValue;
  }
  if (p.lib.ctx.printedLines > kLinesPerPage) printHeading(p);
}

// A section's subtotal (under a rule) or the grand total (over a double rule);
// the totals of that kind start again from nothing.
void printTotal(Printout& p, Totals& t, const std::string& label, char rule) {
  if (rule == '-') reportOutput(p.lib, std::string(131, '-'), -1);
  reportOutput(p.lib,
               std::string(12, ' ') + fitText(label, 69) + amount(t.counted) + amount(t.previous) +
                   amount(t.counted - t.previous),
               -1);
  reportOutput(p.lib, std::string(131, rule), -1);
  t = Totals{};
}

void printSectionTotal(Printout& p, int section) {
  const std::string label = section > 0 ? sectionLabel(p.lib.ctx, kInventory, section) : "";
  printTotal(p, p.section, "TOTAL FOR " + fitText(label, 10), '-');
}

}  // namespace

bool printReport(Stocktake& s) {
  Library& lib = s.lib;
  ChainContext& ctx = s.ctx;
  ctx.printFailed = kFalse;
  ctx.reportWidth = kReportWidth;
  Printout p(s, lib);
  p.date = formatDate(ctx, s.today);
  printHeading(p);
  for (const ReportItem& item : s.items) {
    if (failed(p)) break;
    if (item.kind == ReportItem::Line)
      printLine(p, s.counted[item.product]);
    else
      printSectionTotal(p, item.section);
  }
  if (!failed(p)) {
    printSectionTotal(p, s.lastSection);
    printTotal(p, p.grand, "GRAND TOTAL", '=');
    reportOutput(lib, ctx.printerSetupText + ctx.condensedOffText, 0);
    reportOutput(lib, "\f", -1);
  }
  const bool ok = !failed(p);
  closeOutputChannel(lib);
  return ok;
}

}  // namespace keda::stocktake

// The reports of the analysis tables: the tax report (where the tax table is
// in use) followed by the sales analysis, or the staff analysis for the job
// cards. Each table is a page heading, a line for every row that holds
// anything, page feeds without a new heading on long tables, and the totals
// between two rules; its last page ends with a form feed.
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/records/system.h"
#include "frame/reports/report_frame.h"
#include "programs/salestax/salestax.h"

namespace keda::salestax {

namespace {

constexpr int kReportWidth = 79;
// A page takes body lines while its count, which starts at 5, is at most 58.
constexpr int kPageStart = 5;
constexpr int kPageLimit = 58;
const std::string kMargin(4, ' ');

std::string money(double v, int width) { return formatNumber(v, width, 2); }

struct Printing {
  ChainContext& ctx;
  Library& lib;
  std::string date;  // the working date as printed
  int page = 0;
};

// What each column of the table adds up to.
struct Totals {
  double second = 0, third = 0;
  double worked1 = 0, worked2 = 0;  // the columns the report works out
};

std::vector<reports::HeadingLine> headingOf(const Printing& p, Table t) {
  const ChainContext& ctx = p.ctx;
  const std::string name = reports::businessName(ctx);
  const std::string columns = kMargin + upperCase(columnHeading(ctx, t));
  switch (t) {
    case Table::Tax: {
      const bool vat = valueAddedTax(ctx);
      const std::string title =
          (vat ? upperCase(ctx.taxName) : "SALES TAX") + " REPORT PRINTED ON " + p.date;
      return {{name, 76},
              {"", -1},
              {title, 78},
              {"", -2},
              {columns + (vat ? ".......NET." : "..EXTENSION"), -2}};
    }
    case Table::Staff:
      return {{name, 76},
              {"STAFF ANALYSIS PRINTED ON " + p.date, 80},
              {columns + "....COST....CHARGE", -2}};
    case Table::Sales: break;
  }
  return {{name, 64}, {"SALES ANALYSIS PRINTED ON " + p.date, 74}, {columns, -2}};
}

// The columns a report line adds to the row: the net tax (sales tax less
// purchase tax) or the tax due on the sales value at the code's rate; for
// the staff the cost and the charge of the units to date.
std::string workedColumns(const ChainContext& ctx, Table t, const Row& r, Totals& sum) {
  switch (t) {
    case Table::Tax: {
      const double v = valueAddedTax(ctx) ? r.second - r.third : halfUp(r.first * r.second) / 100;
      sum.worked1 += v;
      return money(v, 14);
    }
    case Table::Staff: {
      const double cost = halfUp(r.first * r.third * 100) / 100;
      const double charge = halfUp(r.second * r.third * 100) / 100;
      sum.worked1 += cost;
      sum.worked2 += charge;
      return money(cost, 11) + money(charge, 10);
    }
    case Table::Sales: break;
  }
  return "";
}

// The TOTAL line: the word under the labels, each sum under its column.
std::string totalLine(Table t, const Totals& sum) {
  const std::string lead = kMargin + std::string(6, ' ');
  switch (t) {
    case Table::Tax:
      return lead + "TOTAL" + std::string(16, ' ') + money(sum.second, 14) + money(sum.third, 14) +
             money(sum.worked1, 14);
    case Table::Staff:
      return lead + "TOTAL     " + std::string(25, ' ') + money(sum.third, 14) +
             money(sum.worked1, 11) + money(sum.worked2, 10);
    case Table::Sales: break;
  }
  return lead + "TOTAL     " + std::string(11, ' ') + money(sum.second, 14) + money(sum.third, 14);
}

int ruleLength(Table t) {
  switch (t) {
    case Table::Tax: return 69;
    case Table::Staff: return 76;
    case Table::Sales: break;
  }
  return 55;
}

// Prints one table. False when the report was stopped on the way (Esc, or
// the output failed).
bool printTable(Printing& p, Table t) {
  ChainContext& ctx = p.ctx;
  Library& lib = p.lib;
  reports::PageHeading heading;
  heading.width = kReportWidth;
  heading.lines = headingOf(p, t);
  // The table before ended its page with a form feed: this one starts afresh.
  ctx.printedLines = 0;
  reports::printPageHeading(lib, heading, p.page);

  Totals sum;
  int count = kPageStart;
  for (int row = 1; row <= rowCount(t); ++row) {
    const Row r = rowOf(ctx, t, row);
    if (r.blank()) continue;
    sum.second += r.second;
    sum.third += r.third;
    reportOutput(lib, kMargin + rowText(row, r) + workedColumns(ctx, t, r, sum), -1);
    if (++count > kPageLimit) {
      reportOutput(lib, "\f", -5);
      count = kPageStart;
    }
    if (reports::stopRequested(lib, reports::EscRule::Ends)) return false;
  }
  const std::string rule = kMargin + std::string(static_cast<size_t>(ruleLength(t)), '=');
  reportOutput(lib, rule, -1);
  reportOutput(lib, totalLine(t, sum), -1);
  reportOutput(lib, rule, -1);
  reportOutput(lib, "\f", -1);
  return !reports::outputFailed(ctx);
}

// The box this report shows while it prints, over rows 18-22, columns 25-56.
void showProgressBox(Library& lib) {
  showKeyBar(lib, "");
  clearMessages(lib);
  printAt(lib, reports::kEscOrdinary, 2, 17);
  drawFrame(lib, 18, 22, 25, 56, 0);
  fillBox(lib, 10 * 100 + 19, 21, 26, 55);
  printAt(lib, "Printing Analysis Report", 10 * 100 + 20, 29);
  refreshScreen(lib);
}

}  // namespace

std::string printAnalysis(ChainContext& ctx, Library& lib) {
  showProgressBox(lib);
  ctx.reportWidth = kReportWidth;
  ctx.printedLines = 0;
  Printing p{ctx, lib, formatDate(ctx, textAt(ctx.systemRecord, sys::workingDate))};
  const bool staff = ctx.actionCode > 2;
  bool complete = true;
  if (staff) {
    complete = printTable(p, Table::Staff);
  } else {
    if (taxTableInUse(ctx)) complete = printTable(p, Table::Tax);
    if (complete) complete = printTable(p, Table::Sales);
  }
  // A report stopped part-way still ends its page on paper.
  if (!complete) reports::endReport(lib, reports::FinalFormFeed::UnlessAbandonedOnDisplay);
  return passOn(lib, staff ? "KEDAJOBS" : "KEDAMENU");
}

}  // namespace keda::salestax

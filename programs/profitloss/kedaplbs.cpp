// KEDAPLBS's main line: the progress box, the first pass that totals the
// sales (the percentages of the statement need them before its first line),
// the pass that prints the Ledger group by group, the total blocks of every
// group the Ledger has no accounts for at its end, the form feed that ends the
// report and the way back to the menu.
//
// Esc between two accounts ends the report with its form feed; a failed or
// abandoned output ends it at once, without one.
#include "programs/profitloss/kedaplbs.h"

#include "frame/base/context.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/pageline.h"
#include "frame/reports/report_frame.h"
#include "programs/profitloss/plbs.h"

namespace keda {

namespace {

using profitloss::Figures;
using profitloss::Report;

constexpr int kBoxColour = 10;
constexpr int kAccountLimit = 58;  // a new page after an account when more lines stand

enum class Outcome {
  Going,    // the scan goes on
  Escaped,  // the user pressed Esc: the report ends with its form feed
  Failed,   // the output failed: the report ends at once
};

// The box this report shows while it prints: wider than the frame's, to hold
// its long name.
void showProgressBox(Library& lib) {
  drawFrame(lib, 18, 22, 13, 67, 0);
  fillBox(lib, kBoxColour * 100 + 19, 21, 15, 65);
  printAt(lib, "Printing Trading, Profit & Loss and Balance Sheet", kBoxColour * 100 + 20, 16);
  showKeyBar(lib, "");
  clearMessages(lib);
  printAt(lib, reports::kEscOrdinary, 2, 17);
  refreshScreen(lib);
}

// After each page line: a look at the keyboard and at the output.
Outcome afterLine(Report& r) {
  if (!reports::stopRequested(r.lib, reports::EscRule::Ends)) return Outcome::Going;
  return reports::outputFailed(r.ctx) ? Outcome::Failed : Outcome::Escaped;
}

// The account a page line places, when it has figures to show.
bool accountFigures(Report& r, const std::string& pageLine, std::string& account,
                    Figures& figures) {
  if (pageline::isEmptyLine(pageLine)) return false;
  const double recno = uint2At(pageLine, pageline::account);
  if (recno < 1) return false;
  const RecordRead read = readRecord(r.lib, "ACCOUNT", static_cast<long>(recno));
  if (acct::isMissing(read)) return false;
  account = read.record();
  figures = profitloss::figuresOf(account);
  return !figures.isZero();
}

// The first pass: the sales of the Ledger's first section, into the sales row.
Outcome totalSales(Report& r) {
  Outcome outcome = Outcome::Going;
  reports::scanPortion(r.lib, [&](long, const std::string& line) {
    if (smallAt(line, pageline::section) > profitloss::kSalesGroup) return false;
    std::string account;
    Figures figures;
    if (accountFigures(r, line, account, figures)) r.rows[profitloss::kSalesRow] += figures;
    outcome = afterLine(r);
    return outcome == Outcome::Going;
  });
  return outcome;
}

// The printing pass: each account on its line, group by group. A group whose
// section has no accounts still gets its total block when the next section
// begins.
Outcome printGroups(Report& r) {
  Outcome outcome = Outcome::Going;
  r.group = profitloss::kSalesGroup;
  reports::scanPortion(r.lib, [&](long, const std::string& line) {
    const int group = profitloss::groupOfSection(smallAt(line, pageline::section));
    for (; r.group < group; ++r.group)
      if (!profitloss::closeGroup(r)) {
        outcome = Outcome::Failed;
        return false;
      }
    std::string account;
    Figures figures;
    if (accountFigures(r, line, account, figures)) {
      const int sign = profitloss::groupSign(r, r.group);
      const std::string title = profitloss::accountTitle(account);
      r.rows[0] = figures;
      const bool printed = r.group <= profitloss::kExpensesGroup
                               ? profitloss::statementLine(r, title, 0, sign)
                               : profitloss::balanceLine(r, title, 0, sign);
      if (!printed) {
        outcome = Outcome::Failed;
        return false;
      }
      r.rows[static_cast<size_t>(r.group)] += figures;
      r.rows[profitloss::kRunningRow] += figures;
      if (!profitloss::pageCheck(r, kAccountLimit)) {
        outcome = Outcome::Failed;
        return false;
      }
    }
    outcome = afterLine(r);
    return outcome == Outcome::Going;
  });
  return outcome;
}

Outcome printReport(Report& r) {
  if (!profitloss::printHeading(r) || !profitloss::print(r, "SALES")) return Outcome::Failed;
  Outcome outcome = totalSales(r);
  if (outcome != Outcome::Going) return outcome;
  outcome = printGroups(r);
  if (outcome != Outcome::Going) return outcome;
  // The groups after the Ledger's last section get their total blocks too:
  // the balance sheet always ends with its closing line, the period's profit
  // in it.
  for (; r.group <= profitloss::kLastGroup; ++r.group)
    if (!profitloss::closeGroup(r)) return Outcome::Failed;
  return Outcome::Going;
}

}  // namespace

std::string KEDAPLBS(ChainContext& ctx, Library& lib) {
  showProgressBox(lib);
  ctx.printedLines = 0;
  Report r{ctx, lib};
  profitloss::prepareReport(r);
  // The statement and the balance sheet are always of the whole Ledger: a
  // part of it would not balance.
  const int first = ctx.rangeFirst, last = ctx.rangeLast;
  ctx.rangeFirst = 1;
  ctx.rangeLast = 32767;
  if (printReport(r) != Outcome::Failed) reports::endReport(lib, reports::FinalFormFeed::Always);
  ctx.rangeFirst = first;
  ctx.rangeLast = last;
  ctx.printedLines = 0;
  return reports::returnToMenu(lib);
}

}  // namespace keda

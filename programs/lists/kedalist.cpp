// KEDALIST's main line and its table of lists: the progress box, the first
// page heading, the lines of every account of the portion of the Book in page
// order (an account's lines kept together on one page), the lines that close
// the list, the form feed that ends it and the way back to the menu.
//
// Esc between two accounts ends the list with its form feed but without its
// totals (they would be those of a part); a failed or abandoned output ends
// it at once.
#include "programs/lists/kedalist.h"

#include <cmath>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/clock.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "frame/reports/report_frame.h"
#include "programs/lists/lists.h"

namespace keda {

namespace lists {

namespace {

// The table of lists, by action code (the number that begins the entry on
// the reports page).
const ListKind kLists[] = {
    {1, kPurchases, "SUPPLIERS MAILING LABELS", "", 0, nullptr, mailingLabel, lastLabels},
    {2, kSales, "CUSTOMERS MAILING LABELS", "", 0, nullptr, mailingLabel, lastLabels},
    {3, kPurchases, "SUPPLIERS NAMES & ADDRESSES", "", 80, traderColumns, nameAndAddress, nullptr},
    {4, kSales, "CUSTOMERS NAMES & ADDRESSES", "", 80, traderColumns, nameAndAddress, nullptr},
    {5, kLedger, "CHART OF ACCOUNTS", "", 80, ledgerColumns, chartLine, chartTotals},
    {6, kInventory, "LIST OF INVENTORY ITEMS", "", 132, inventoryColumns, inventoryItemLine,
     inventoryTotals},
    {10, kInventory, "PRICE LIST", "", 80, inventoryColumns, priceListLine, nullptr},
    {11, kPurchases, "SUPPLIERS BALANCE LIST", "ACCOUNTS PAYABLE LIST", 132, traderColumns,
     balanceLine, balanceTotals},
    {12, kSales, "CUSTOMERS BALANCE LIST", "ACCOUNTS RECEIVABLE LIST", 132, traderColumns,
     balanceLine, balanceTotals},
    {13, kLedger, "TRIAL BALANCE", "", 80, ledgerColumns, trialBalanceLine, trialBalanceTotals,
     true, pendingPostings},
    {15, kInventory, "REORDERING REPORT", "", 132, inventoryColumns, reorderLine, reorderTotals},
    {16, kInventory, "SALES & VALUE REPORT", "", 132, inventoryColumns, salesValueLine,
     salesValueTotals},
};

enum class Outcome {
  Going,    // the scan goes on
  Escaped,  // the user pressed Esc: the list ends with its form feed
  Failed,   // the output failed: the list ends at once
};

void printHeading(List& l) {
  reports::PageHeading heading;
  heading.width = l.kind.width;
  heading.lines = {
      {reports::businessName(l.ctx), l.kind.width},
      {titleOf(l) + " AS AT " + l.today + " " + reports::pageText(l.page + 1), l.kind.width},
      {"", -1},
  };
  for (const std::string& line : l.kind.columns(l)) heading.lines.push_back({line, -1});
  reports::printPageHeading(l.lib, heading, l.page);
}

// Prints lines that stand together, on a new page when this one cannot hold
// them all. False once the output has failed.
bool print(List& l, const Lines& lines) {
  if (l.kind.width > 0 && l.ctx.printedLines + static_cast<int>(lines.size()) > kPageLines)
    printHeading(l);
  for (const std::string& line : lines) {
    reportOutput(l.lib, line, -1);
    if (reports::outputFailed(l.ctx)) return false;
  }
  return true;
}

// The lines of the account a page line places, when it places one.
Outcome listLine(List& l, const std::string& pageLine) {
  const double recno = uint2At(pageLine, pageline::account);
  if (pageline::isEmptyLine(pageLine) || recno < 1) return Outcome::Going;
  const RecordRead read = readRecord(l.lib, "ACCOUNT", static_cast<long>(recno));
  if (acct::isMissing(read)) return Outcome::Going;
  const std::string& account = read.record();
  l.recno = recno;
  if (!print(l, l.kind.body(l, account, smallAt(pageLine, pageline::section))))
    return Outcome::Failed;
  if (!reports::stopRequested(l.lib, reports::EscRule::Ends)) return Outcome::Going;
  return reports::outputFailed(l.ctx) ? Outcome::Failed : Outcome::Escaped;
}

Outcome printList(List& l) {
  if (l.kind.prepare) l.kind.prepare(l);
  if (l.kind.width > 0) printHeading(l);
  if (reports::outputFailed(l.ctx)) return Outcome::Failed;
  Outcome outcome = Outcome::Going;
  reports::scanPortion(l.lib, [&](long, const std::string& line) {
    outcome = listLine(l, line);
    return outcome == Outcome::Going;
  });
  if (outcome == Outcome::Going && l.kind.closing && !print(l, l.kind.closing(l)))
    return Outcome::Failed;
  return outcome;
}

}  // namespace

const ListKind* listOf(int actionCode) {
  for (const ListKind& k : kLists)
    if (k.action == actionCode) return &k;
  return nullptr;
}

std::string titleOf(const List& list) {
  const ListKind& k = list.kind;
  return std::string(list.ctx.country == "US" && !k.usTitle.empty() ? k.usTitle : k.title);
}

long long centsOf(double amount) { return std::llround(amount * 100.0); }
double amountOf(long long cents) { return static_cast<double>(cents) / 100.0; }

void place(std::string& line, int column, std::string_view text) {
  const size_t at = static_cast<size_t>(column - 1);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

std::string money(long long cents, int width) { return formatNumber(amountOf(cents), width, 2); }

std::string numberAndTitle(const std::string& account) {
  return fitText(textAt(account, acct::number), 10) + "  " +
         fitText(textAt(account, acct::title), 28);
}

}  // namespace lists

std::string KEDALIST(ChainContext& ctx, Library& lib) {
  const lists::ListKind* kind = lists::listOf(ctx.actionCode);
  if (!kind) {
    showMessage(lib, "There is no such List");
    beep(lib);
    refreshScreen(lib);
    waitSeconds(lib, 2);
    return reports::returnToMenu(lib);
  }
  lists::List list(ctx, lib, *kind);
  list.today = formatDate(ctx, textAt(ctx.systemRecord, sys::workingDate));
  reports::showProgressBox(lib, lists::titleOf(list), reports::EscLine::Ordinary);
  ctx.printedLines = 0;
  ctx.printFailed = kFalse;

  // A list started from another Book's reports page, and a list that must
  // balance, take the whole of its own Book.
  const int book = ctx.currentBook, first = ctx.rangeFirst, last = ctx.rangeLast;
  if (kind->wholeBook || kind->book != ctx.currentBook) {
    ctx.currentBook = kind->book;
    ctx.rangeFirst = 1;
    ctx.rangeLast = 32767;
  }
  if (kind->width == 0) ctx.reportWidth = 132;  // three labels across
  if (lists::printList(list) != lists::Outcome::Failed)
    reports::endReport(lib, reports::FinalFormFeed::Always);
  ctx.currentBook = book;
  ctx.rangeFirst = first;
  ctx.rangeLast = last;
  ctx.printedLines = 0;
  return reports::returnToMenu(lib);
}

}  // namespace keda

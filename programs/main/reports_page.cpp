// The reports page of a Book (its eighteenth tab): the reports in the left
// column and the utilities in the right, a cursor stepping over them, and the
// start of the chosen program. An entry is a text: its action code (characters
// 1-2), "-" or "?" for the password it needs (3), the program (4-11), ":" or "."
// for whether it may go to the display (12), and its title (13 on).
//
// The Ledger's "EDIT AUTOMATIC POSTINGS" entry starts the posting assignment
// instead: a walk over the posting roles in which the user points at the
// Ledger account of each role on the Book's pages (Proceed), leaves the role's
// account as it is (Keep) or takes it away (Clear). Restart ends the walk
// early; what was chosen until then is stored, as at the end of the walk.
#include <algorithm>

#include "frame/base/text.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/records/book.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "programs/main/main.h"

namespace keda::mainprog {

namespace {

constexpr int kEntries = 32;
constexpr int kPostingsEntry = 18;  // on the Ledger's page

using Entries = std::array<std::string, 33>;

void purchasesEntries(Entries& e, bool us) {
  e[1] = "3.-KEDALIST:SUPPLIERS NAMES & ADDRESSES";
  e[2] = "1.-KEDALIST.SUPPLIERS MAILING LABELS";
  e[3] = us ? "11-KEDALIST:ACCOUNTS PAYABLE LIST" : "11-KEDALIST:SUPPLIERS BALANCE LIST";
  e[4] = "2.-KEDAHIST.SUPPLIERS STATEMENTS";
  e[5] = "1.-KEDAHIST:SUPPLIERS HISTORY";
  e[6] = "2.-KEDAHEAD:SYSTEM STATUS REPORT";
  e[7] = "1.-KEDATLOG.TRANSACTION LOG";
  e[17] = "1.?KEDADUMP:DUMP ACCOUNT DATA TO DISK";
}

void salesEntries(Entries& e, bool us, const std::string& taxNameUpper) {
  e[1] = "4.-KEDALIST:CUSTOMERS NAMES & ADDRESSES";
  e[2] = "2.-KEDALIST.CUSTOMERS MAILING LABELS";
  e[3] = us ? "12-KEDALIST:ACCOUNTS RECEIVABLE LIST" : "12-KEDALIST:CUSTOMERS BALANCE LIST";
  e[4] = "2.-KEDAHIST.CUSTOMERS STATEMENTS";
  e[5] = "1.-KEDAHIST:CUSTOMERS HISTORY";
  e[6] = "2.-KEDAHEAD:SYSTEM STATUS REPORT";
  e[7] = "2.-KEDAETAX:" + taxNameUpper + " & ANALYSIS REPORT";
  e[8] = "1.-KEDATLOG.TRANSACTION LOG";
  e[17] = "1.?KEDADUMP:DUMP ACCOUNT DATA TO DISK";
}

void ledgerEntries(Entries& e, bool us) {
  e[1] = "13?KEDALIST:TRIAL BALANCE LISTING";
  e[2] = "5.-KEDALIST:CHART OF ACCOUNTS";
  e[3] = us ? "1.?KEDAPLBS:INCOME AND BALANCE SHEET" : "1.?KEDAPLBS:PROFIT & LOSS, BALANCE SHEET";
  e[4] = "1.?KEDAHIST:ACCOUNT HISTORY";
  e[5] = "2.-KEDAHEAD:SYSTEM STATUS REPORT";
  e[6] = "1.-KEDATLOG.TRANSACTION LOG";
  e[7] = "9.-KEDATLOG:CASHBOOK";
  e[8] = "2.-KEDATLOG:RECEIPTS JOURNAL";
  e[9] = "3.-KEDATLOG:PAYMENTS JOURNAL";
  e[10] = "4.-KEDATLOG:GENERAL JOURNAL";
  e[11] = "5.-KEDATLOG:SALES JOURNAL";
  e[12] = "6.-KEDATLOG:PURCHASES JOURNAL";
  e[17] = "1.?KEDADUMP:DUMP ACCOUNT DATA TO DISK";
  e[18] = "1.-KEDALEDG:EDIT AUTOMATIC POSTINGS";
}

void inventoryEntries(Entries& e, bool us, bool clipsal) {
  e[1] = "6.-KEDALIST:LIST OF INVENTORY ITEMS";
  e[2] = "15-KEDALIST:REORDERING REPORT";
  e[3] = "16?KEDALIST:SALES & VALUE REPORT";
  e[4] = "10-KEDALIST:PRICE LIST";
  e[5] = us ? "1.-KEDASTKE.PHYSICAL COUNT ENTRY" : "1.-KEDASTKE.STOCKTAKE ENTRY";
  e[6] = "1.-KEDAHIST:MOVEMENT HISTORY";
  e[7] = "2.-KEDAHEAD:SYSTEM STATUS REPORT";
  e[17] = "1.?KEDADUMP:DUMP ACCOUNT DATA TO DISK";
  e[18] =
      clipsal ? "1.?KEDACLIP:IMPORT CLIPSAL PRICE LIST" : "1.?KEDAREAD:IMPORT PRICE LIST FROM DISK";
}

// Where entry i stands: rows 7..22 of the left column, then of the right.
int entryRow(int i) { return i <= 16 ? 6 + i : i - 10; }
int entryColumn(int i) { return i <= 16 ? 12 : 41; }

void drawEntry(Main& m, int i, bool cursor) {
  const std::string& e = m.reportEntries[static_cast<size_t>(i)];
  const std::string title = fitText(e.size() > 12 ? e.substr(12) : "", 28);
  printAt(m.lib, title, cursor ? -entryRow(i) : entryRow(i), entryColumn(i));
}

// The value of the first two characters: "3." is 3, "11" is 11.
int entryActionCode(const std::string& e) {
  int value = 0;
  for (size_t i = 0; i < 2 && i < e.size() && e[i] >= '0' && e[i] <= '9'; ++i)
    value = value * 10 + (e[i] - '0');
  return value;
}

// ---- Posting assignment -------------------------------------------------------

bool skipsRole(const Main& m, int role) {
  const PostingRole& r = m.postingRoles[static_cast<size_t>(role - 1)];
  return role <= 15 && r.bookIndex == 4 && m.ctx.jobCardsEnabled == kFalse;
}

// The last role asked for: Australian Books without sales tax have no tax
// account, and only cash accounting has a VAT account for invoiced but unpaid
// tax.
int lastRole(const ChainContext& ctx) {
  if (ctx.country == "AUST" && textAt(ctx.bookRecords[kSales], book::salesTaxApplies) == "N")
    return 14;
  if (textAt(ctx.systemRecord, sys::cashAccounting) != "CASH ACCOUNTING") return 15;
  return 16;
}

void endAssignment(Main& m) {
  m.assigning = false;
  showPageBar(m);
}

// The Book records with the accounts chosen, written as one operation. After a
// failed write the choices stay in memory and go with the next write of the
// Book records.
bool storeAssignment(Main& m) {
  Operation op(m.lib);
  if (writeRecord(m.lib, "LEDGER", 0, 3, "") == StoreStatus::Okay) return commitAction(m, op);
  op.rollback();
  return false;
}

// The end of the walk, after the last role or on Restart: the choices stored,
// back to the page.
void finishAssignment(Main& m) {
  const bool stored = storeAssignment(m);
  if (m.done) return;  // the commit failed: the loader takes over
  endAssignment(m);
  if (!stored) reportNotStored(m);
}

// Moves on to the next role that is asked for; at the end the Book records are
// written. Answers false when the walk has ended.
bool nextRole(Main& m) {
  const int last = std::min(lastRole(m.ctx), static_cast<int>(m.postingRoles.size()));
  do ++m.role;
  while (m.role <= last && skipsRole(m, m.role));
  if (m.role <= last) return true;
  finishAssignment(m);
  return false;
}

void storeRoleAccount(Main& m, double recno) {
  ChainContext& ctx = m.ctx;
  const PostingRole& r = m.postingRoles[static_cast<size_t>(m.role - 1)];
  const Field slot = book::postingSlotAt(r.position);
  setUInt2(ctx.bookRecords[static_cast<size_t>(r.book())], slot, recno);
  if (servesPurchasesToo(ctx, r)) setUInt2(ctx.bookRecords[kPurchases], slot, recno);
}

void assignmentProceed(Main& m) {
  const std::string line = currentLine(m);
  if (line.size() < pageline::kMinLength || pageline::isEmptyLine(line)) {
    showMessage(m.lib, browser::kNothingOnLine);
    return;
  }
  clearMessages(m.lib);
  storeRoleAccount(m, uint2At(line, pageline::account));
  if (nextRole(m)) showAssignmentBar(m);
}

// The role keeps the account it has.
void keepRole(Main& m) {
  clearMessages(m.lib);
  if (nextRole(m)) showAssignmentBar(m);
}

// The role has no account any more: its postings wait until it is given one.
void clearRole(Main& m) {
  clearMessages(m.lib);
  storeRoleAccount(m, 0);
  if (nextRole(m)) showAssignmentBar(m);
}

}  // namespace

void buildReportEntries(Main& m) {
  Entries& e = m.reportEntries;
  e.fill("");
  const bool us = m.ctx.country == "US";
  switch (m.ctx.currentBook) {
    case kPurchases: purchasesEntries(e, us); break;
    case kSales: salesEntries(e, us, m.taxNameUpper); break;
    case kLedger: ledgerEntries(e, us); break;
    case kInventory: inventoryEntries(e, us, fileExists(m.lib, "CLIPSAL.TXT") > 0); break;
    default: break;
  }
}

void showReportsBar(Main& m) {
  KeyBar bar;
  bar.keys[7] = {"Proceed", selectReportEntry};
  bar.keys[9] = {"Finish", returnToTitle};
  showBar(m, std::move(bar), "Select the Program you require and Press Proceed or Press Finish");
}

void drawReportsPage(Main& m) {
  Library& lib = m.lib;
  buildReportEntries(m);
  fillBox(lib, 5, 22, 12, 39);
  fillBox(lib, 5, 22, 41, 68);
  printAt(lib, "          REPORTS           ", 5, 12);
  printAt(lib, "         UTILITIES          ", 5, 41);
  printAt(lib, std::string(28, '\xcd'), 6, 12);
  printAt(lib, std::string(28, '\xcd'), 6, 41);
  m.reportEntry = 1;
  for (int i = 1; i <= kEntries; ++i)
    if (!m.reportEntries[static_cast<size_t>(i)].empty()) drawEntry(m, i, i == m.reportEntry);
  showReportsBar(m);
}

void reportsPageKey(Main& m) {
  int which = 0;
  for (int w = 1; w <= 8; ++w)
    if (m.key == m.ctx.keyCodes[static_cast<size_t>(16 + w)]) which = w;
  int step = 0;
  switch (which) {
    case 1: step = -1; break;
    case 2: step = 1; break;
    case 7: step = 16; break;
    case 8: step = -16; break;
    default: movementKey(m, which); return;  // the section keys
  }
  int target = m.reportEntry;
  do {
    target += step;
    if (target < 0 || target > kEntries) return;
  } while (target == 0 || m.reportEntries[static_cast<size_t>(target)].empty());
  drawEntry(m, m.reportEntry, false);
  m.reportEntry = target;
  drawEntry(m, target, true);
}

void selectReportEntry(Main& m) {
  ChainContext& ctx = m.ctx;
  const std::string entry = m.reportEntries[static_cast<size_t>(m.reportEntry)];
  if (entry.size() < 12) return;
  if (ctx.currentBook == kLedger && m.reportEntry == kPostingsEntry) {
    startPostingAssignment(m);
    return;
  }
  ctx.actionCode = entryActionCode(entry);
  if (entry[2] != '-' && ctx.supervisorMode == kFalse) {
    showMessage(m.lib, "Not Available on the Operator's Password");
    return;
  }
  startProgram(m, entry.substr(3, 8), ctx.actionCode, m.reportEntry);
}

void startPostingAssignment(Main& m) {
  ChainContext& ctx = m.ctx;
  if (m.postingRoles.empty()) m.postingRoles = postingRolesFor(ctx);
  m.assigning = true;
  m.role = 0;
  ctx.currentSection = 1;
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  drawBookFrame(m);
  drawPage(m);
  if (nextRole(m)) showAssignmentBar(m);
}

void showAssignmentBar(Main& m) {
  if (m.role < 1 || m.role > static_cast<int>(m.postingRoles.size())) return;
  KeyBar bar;
  bar.keys[5] = {"Clear", clearRole};
  bar.keys[6] = {"Keep", keepRole};
  bar.keys[7] = {"Proceed", assignmentProceed};
  bar.keys[8] = {"Restart", finishAssignment};
  const std::string& name = m.postingRoles[static_cast<size_t>(m.role - 1)].name;
  showBar(m, std::move(bar), "Select the " + name + " Account and Press Proceed");
}

}  // namespace keda::mainprog

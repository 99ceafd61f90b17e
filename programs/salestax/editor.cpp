// The table editor: the choice of table, the table shown a screen of 16 rows
// at a time with the cursor row marked, and the edit of the cursor row - its
// label and three amounts asked in turn, Restart stepping back one question.
//
// A row is stored whole or not at all: its ANALYSIS record is written and
// committed as one operation, and the row in memory changes only with it.
// When the record cannot be written the old row stays on the disk, in memory
// and on the screen, and the user is told.
//
// The editor's place in a table is kept in ctx.currentPage (the screen) and
// ctx.currentLine (the row on it); the cursor starts on the first row each
// time a table is chosen, whatever place a Book left there.
#include <cmath>
#include <cstdlib>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/analysis.h"
#include "programs/salestax/salestax.h"

namespace keda::salestax {

namespace {

constexpr int kColour = 2;
constexpr int kTitleColour = 10;
constexpr int kFirstListRow = 6;
constexpr int kListColumn = 11;
constexpr int kLeftMarkColumn = 8;
constexpr int kRightMarkColumn = 72;

constexpr std::string_view kChoosePrompt = "Select Table to Edit or Press Finish";
constexpr std::string_view kListPrompt = "#Move Up or Down to the Required Item then Press Edit";
constexpr std::string_view kZeroRateCodes = "Codes 1 & 2 must be Zero Rate";
constexpr std::string_view kNotStored = "The Books could not be written: the row was not changed";

struct Editor {
  ChainContext& ctx;
  Library& lib;
  Table table = Table::Tax;
  int cursor() const { return ctx.currentPage * kRowsOnScreen + ctx.currentLine; }  // from 0
};

// ---- The screen ------------------------------------------------------------------

void drawTitleScreen(Editor& e) {
  const bool staff = e.ctx.jobCardsEnabled != kFalse;
  fillBox(e.lib, kColour * 100 + 4, 23, 1, 80);
  drawFrame(e.lib, 4, 22, 7, 73, 1);
  printAt(e.lib, (staff ? "Staff, " : "") + e.ctx.taxName + " & Sales Analysis Tables",
          kTitleColour * 100 + 13, staff ? 24 : 27);
}

void drawRow(Editor& e, int row) {
  const int screenRow = kFirstListRow + (row - 1) % kRowsOnScreen;
  printAt(e.lib, rowText(row, rowOf(e.ctx, e.table, row)), kColour * 100 + screenRow, kListColumn);
}

void markCursor(Editor& e, bool on) {
  const int row = kColour * 100 + kFirstListRow + e.ctx.currentLine;
  printAt(e.lib, on ? e.ctx.rowMarkLeft : " ", row, kLeftMarkColumn);
  printAt(e.lib, on ? e.ctx.rowMarkRight : " ", row, kRightMarkColumn);
}

// The screen of the table that holds the cursor row.
void drawList(Editor& e) {
  fillBox(e.lib, kColour * 100 + 5, 21, 8, 72);
  printAt(e.lib, columnHeading(e.ctx, e.table), kColour * 100 + 5, kListColumn);
  const int first = e.ctx.currentPage * kRowsOnScreen + 1;
  for (int row = first; row < first + kRowsOnScreen && row <= rowCount(e.table); ++row)
    drawRow(e, row);
  markCursor(e, true);
}

// Moves the cursor to a row (from 0); past the first or the last row of the
// table the bell sounds and the cursor stays.
void moveTo(Editor& e, int target) {
  if (target < 0 || target >= rowCount(e.table)) {
    beep(e.lib);
    return;
  }
  markCursor(e, false);
  const bool otherScreen = target / kRowsOnScreen != e.ctx.currentPage;
  e.ctx.currentPage = target / kRowsOnScreen;
  e.ctx.currentLine = target % kRowsOnScreen;
  if (otherScreen)
    drawList(e);
  else
    markCursor(e, true);
}

// ---- The questions of a row -------------------------------------------------------

struct Prompts {
  std::string first, second, third;
};

Prompts promptsOf(const ChainContext& ctx, Table t) {
  const std::string& tax = ctx.taxName;
  const std::string unit = unitWord(ctx);
  switch (t) {
    case Table::Tax:
      if (valueAddedTax(ctx))
        return {"R00100" + tax + " Rate (%)", "R99999Sales " + tax, "R99999Purchase " + tax};
      return {"R00100" + tax + " Rate (%)", "R99999Sales Value", "R99999" + tax + " Collected"};
    case Table::Staff:
      return {"R99999Cost Rate per " + unit, "R99999Charge Rate per " + unit,
              "R99999" + unit + "s to Date"};
    case Table::Sales: break;
  }
  return {"R99999Commission Rate", "R99999Sales Value", "R99999Gross Profit"};
}

// An amount as the question proposes it: "17.5", "0", "-3".
std::string proposal(double v) { return trimBoth(numberText(v)); }

// A number field's answer; an empty answer is 0.
double numberOf(const std::string& answer) {
  const std::string s = trimBoth(answer);
  return s.empty() ? 0 : std::strtod(s.c_str(), nullptr);
}

// Asks the label and the three amounts of the row, each proposing what it
// holds. False when the user gave the edit up (Restart at the label).
bool askRow(Editor& e, int row, Row& r) {
  Library& lib = e.lib;
  const Prompts p = promptsOf(e.ctx, e.table);
  const bool zeroRated = e.table == Table::Tax && row <= 2;
  Row typed = r;
  for (int step = 0; step < 4;) {
    if (step == 0) {
      const std::string answer = inputField(lib, "A00010NAME", trimRight(typed.label));
      if (answer == "RESTART") return false;
      typed.label = fitText(answer, 10);
      ++step;
      continue;
    }
    double& value = step == 1 ? typed.first : step == 2 ? typed.second : typed.third;
    const std::string& prompt = step == 1 ? p.first : step == 2 ? p.second : p.third;
    const std::string answer = inputField(lib, prompt, proposal(value));
    if (answer == "RESTART") {
      --step;
      continue;
    }
    const double v = numberOf(answer);
    if (step == 1 && zeroRated && std::fabs(v) >= 0.005) {
      showMessage(lib, kZeroRateCodes);
      beep(lib);
      continue;
    }
    clearMessageRow(lib);
    value = v;
    ++step;
  }
  r = typed;
  return true;
}

// ---- Storing a row ----------------------------------------------------------------

// Edits the cursor row and stores it. False when the store would not keep
// what was written: the caller leaves through storeFailure.
bool editRow(Editor& e) {
  ChainContext& ctx = e.ctx;
  const int row = e.cursor() + 1;
  const int element = elementOf(e.table, row);
  Row r = rowOf(ctx, e.table, row);
  const bool edited = askRow(e, row, r);
  showKeyBar(e.lib, "");
  if (!edited) return true;

  // The rest of the record (beyond the three amounts) is carried as it is.
  std::string rec = elementRecord(ctx, element);
  if (rec.size() < static_cast<size_t>(analysis::kRecordLength))
    rec.resize(static_cast<size_t>(analysis::kRecordLength), ' ');
  const Columns c = columnsOf(e.table);
  setText(rec, analysis::label, r.label);
  setAmount(rec, c.first, r.first);
  setAmount(rec, c.second, r.second);
  setAmount(rec, c.third, r.third);

  Operation op(e.lib);
  if (writeRecord(e.lib, "ANALYSIS", analysis::recordOfElement(element), 1, rec) !=
      StoreStatus::Okay) {
    op.rollback();
    drawRow(e, row);
    showMessage(e.lib, kNotStored);
    beep(e.lib);
    return true;
  }
  if (ctx.analysisTable.size() <= static_cast<size_t>(element))
    ctx.analysisTable.resize(static_cast<size_t>(element) + 1);
  ctx.analysisTable[static_cast<size_t>(element)] = rec;
  if (!op.commit()) return false;
  drawRow(e, row);
  return true;
}

// ---- The list of a table ------------------------------------------------------------

enum class Outcome { OtherTable, Finish, StoreFailed };

// The answers of the list's menu: Edit, Restart (the choice of table again),
// Finish, and the movement keys (up, down, a screen down, a screen up, the
// first row).
Outcome workOnTable(Editor& e) {
  drawList(e);
  for (;;) {
    const int answer = menu(e.lib, "*|*|*|*|*|*|*|Edit|Restart|Finish|", kListPrompt);
    clearMessageRow(e.lib);
    switch (answer) {
      case 8:
        if (!editRow(e)) return Outcome::StoreFailed;
        break;
      case 9: return Outcome::OtherTable;
      case 10: return Outcome::Finish;
      case 11: moveTo(e, e.cursor() - 1); break;
      case 12: moveTo(e, e.cursor() + 1); break;
      case 13: moveTo(e, e.cursor() + kRowsOnScreen); break;
      case 14: moveTo(e, e.cursor() - kRowsOnScreen); break;
      case 15: moveTo(e, 0); break;
      default: break;
    }
  }
}

}  // namespace

std::string editTables(ChainContext& ctx, Library& lib) {
  Editor e{ctx, lib};
  clearMessages(lib);
  for (;;) {
    drawTitleScreen(e);
    const std::string labels = "*|*|*|*|*|" + (taxTableInUse(ctx) ? ctx.taxName : "*") + "|" +
                               (ctx.jobCardsEnabled != kFalse ? "Staff" : "*") + "|Sales|*|Finish|";
    switch (menu(lib, labels, kChoosePrompt)) {
      case 6: e.table = Table::Tax; break;
      case 7: e.table = Table::Staff; break;
      case 8: e.table = Table::Sales; break;
      case 10: return passOn(lib, "KEDAMENU");
      default: continue;
    }
    ctx.currentPage = 0;
    ctx.currentLine = 0;
    switch (workOnTable(e)) {
      case Outcome::OtherTable: break;
      case Outcome::Finish: return passOn(lib, "KEDAMENU");
      case Outcome::StoreFailed: return storeFailure(lib);
    }
  }
}

}  // namespace keda::salestax

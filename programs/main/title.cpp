// The title screen and what is reached from it: the four Book icons (and the Job
// Cards icon when they are in use) under the title box with its notices of an
// unbalanced journal and of a next period already started; opening a Book with
// its animation and closing it again; the utilities menu; the help screens; and
// leaving the system.
#include <cmath>

#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/records/system.h"
#include "programs/main/main.h"

namespace keda::mainprog {

namespace {

constexpr int kIconColumns[] = {5, 24, 43, 62};

bool nextPeriodStarted(const ChainContext& ctx) {
  return textAt(ctx.systemRecord, sys::nextPeriodStart) != kNoDate;
}

std::string amountText(double value) { return trimBoth(formatNumber(value, 11, 2)); }

void drawBookIcons(Main& m) {
  const ChainContext& ctx = m.ctx;
  for (int b = 1; b <= 4; ++b) {
    const int col = kIconColumns[b - 1];
    for (size_t r = 0; r < ctx.iconLines.size() && r < 7; ++r)
      printAt(m.lib, ctx.iconLines[r], 13 + static_cast<int>(r), col);
    printAt(m.lib, trimBoth(ctx.bookNames[static_cast<size_t>(b)]), -15, col + 3);
  }
}

// A small card in front of the Books: a double-lined top and bottom, a single
// rule under the top, and its name inside.
void drawJobCardsIcon(Main& m) {
  const std::string inner(9, '\xcd');
  printAt(m.lib, "\xd5" + inner + "\xb8", 17, 22);
  printAt(m.lib, "\xb3" + std::string(9, ' ') + "\xb3", 18, 22);
  printAt(m.lib, "\xc3" + std::string(9, '\xc4') + "\xb4", 19, 22);
  printAt(m.lib, "\xb3" + std::string(9, ' ') + "\xb3", 20, 22);
  printAt(m.lib, "\xb3" + std::string(9, ' ') + "\xb3", 21, 22);
  printAt(m.lib, "\xd4" + inner + "\xbe", 22, 22);
  printAt(m.lib, "   JOB   ", -20, 23);
  printAt(m.lib, "  CARDS  ", -21, 23);
}

void jobsKey(Main& m) { startProgram(m, "KEDAJOBS", 0); }

void showTitleBar(Main& m) {
  const bool jobs = m.ctx.jobCardsEnabled != kFalse;
  KeyBar bar;
  bar.keys[1] = {"Help", showHelp};
  bar.keys[2] = {"Purch", [](Main& x) { openBook(x, kPurchases); }};
  bar.keys[3] = {"Sales", [](Main& x) { openBook(x, kSales); }};
  bar.keys[4] = {"Ledger", [](Main& x) { openBook(x, kLedger); }};
  bar.keys[5] = {"Inv'try", [](Main& x) { openBook(x, kInventory); }};
  if (jobs) bar.keys[6] = {"Jobs", jobsKey};
  bar.keys[7] = {"Utility", utilitiesMenu};
  bar.keys[9] = {"Finish", leaveSystem};
  showBar(m, std::move(bar),
          std::string("Select the Book you require") + (jobs ? " or Jobs for the Job Cards" : "") +
              " or Press Finish");
}

}  // namespace

void redrawScreen(Main& m) {
  if (m.ctx.currentBook == 0) {
    drawTitleScreen(m);
    return;
  }
  drawBookFrame(m);
  if (m.ctx.currentSection == kReportsSection) {
    drawReportsPage(m);
  } else {
    drawPage(m);
    showPageBar(m);
  }
}

namespace {

// Rounds a half to the even neighbour, as the screen arithmetic does everywhere.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void drawAnimationOutline(Main& m, int book, int k) {
  const double b = book;
  const int left = roundEven((19 * b - 14) - k * (19 * b - 26) / 4);
  const int right = roundEven((19 * b + 1) + k * (67 - 19 * b) / 4);
  drawOutline(m.lib, 800 + 12 - 2 * k, 18 + k, left, right);
}

struct UtilityText {
  std::string first, second;
};

void drawUtilitiesBox(Main& m, bool periodOpen) {
  fillBox(m.lib, 9, 22, 15, 65);
  drawFrame(m.lib, 9, 22, 15, 65, 0);
  const UtilityText texts[] = {
      {"PRINT   - Prints all output which has been", "redirected to a temporary disk file."},
      {"REBUILD - Re-assembles & checks the book", "pages & transactions."},
      {"HEADING - Changes your letterhead, password,", "invoicing details, etc."},
      {"SALES   - Views and alters the staff, " + m.ctx.taxName + " &", "sales analysis."},
      periodOpen
          ? UtilityText{"END PER - Finishes the current period which", "was left open."}
          : UtilityText{"NEW PER - Moves books forward into a new", "period or financial year"},
  };
  // A long tax name ("Sales Tax") would run over the right edge of the box:
  // each text ends inside it.
  int row = 10;
  for (const UtilityText& t : texts) {
    printAt(m.lib, t.first.substr(0, 48), -row, 17);
    printAt(m.lib, t.second.substr(0, 38), -(row + 1), 27);
    row += 2;
  }
  printAt(m.lib, "Select the appropriate function key.", -21, 17);
}

}  // namespace

void drawTitleScreen(Main& m) {
  ChainContext& ctx = m.ctx;
  Library& lib = m.lib;
  fillBox(lib, 4, 23, 1, 80);
  const bool unbalanced = journalOutOfBalance(ctx);
  const bool period = nextPeriodStarted(ctx);
  const int n = (unbalanced ? 1 : 0) + (period ? 2 : 0);
  drawFrame(lib, 5, n == 0 ? 7 : 8 + n, 19, 61, 1);
  printAt(lib, textAt(ctx.systemRecord, sys::title), 1006, 25);
  if (n > 0) printAt(lib, std::string(41, '\xc4'), 7, 20);
  drawBookIcons(m);
  if (ctx.jobCardsEnabled != kFalse) drawJobCardsIcon(m);
  if (unbalanced)
    printAt(lib, " The Journal needs " + amountText(-ctx.journalImbalance) + " to Balance ", 1008,
            20);
  if (period) {
    printAt(lib,
            "A New Period was started on " +
                formatDate(ctx, textAt(ctx.systemRecord, sys::nextPeriodStart)) + ".",
            1000 + 6 + n, 21);
    printAt(lib, "The Current Period is still open.", 1000 + 7 + n, 21);
  }
  showTitleBar(m);
}

void bookAnimation(Main& m, int book, bool opening) {
  if (m.ctx.displayClass > 1 || book < 1 || book > 4) return;
  // Each outline is shown on its own over the picture below, which stays as it was.
  const Screen picture = m.lib.screen;
  for (int i = 1; i <= 4; ++i) {
    drawAnimationOutline(m, book, opening ? i : 5 - i);
    refreshScreen(m.lib);
    waitSeconds(m.lib, 0.04);
    m.lib.screen = picture;
  }
  refreshScreen(m.lib);
}

void openBook(Main& m, int book) {
  ChainContext& ctx = m.ctx;
  ctx.currentBook = book;
  ctx.currentSection = 1;
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  bookAnimation(m, book, true);
  drawBookFrame(m);
  drawPage(m);
  showPageBar(m);
}

void returnToTitle(Main& m) {
  const int book = m.ctx.currentBook;
  m.ctx.currentBook = 0;
  clearMessages(m.lib);  // what was said inside the Book is not the title screen's
  drawTitleScreen(m);
  bookAnimation(m, book, false);
}

void leaveSystem(Main& m) {
  ChainContext& ctx = m.ctx;
  m.chainTarget = "KEDALOAD";
  ctx.actionCode = 0;
  if (!journalMayGoOn(m, "Are you sure you wish to Exit ?")) {
    showTitleBar(m);
    return;
  }
  // The transaction map held in memory goes to the disk before the system is
  // left; when it cannot be stored the user stays, and is told.
  if (ctx.tmapRecordNo > 0) {
    Operation op(m.lib);
    if (writeRecord(m.lib, "TMAP", ctx.tmapRecordNo, 1, ctx.tmapRecord) != StoreStatus::Okay) {
      op.rollback();
      showTitleBar(m);
      reportNotStored(m);
      return;
    }
    if (!commitAction(m, op)) return;
  }
  // Postings still waiting are made before the loader closes the system.
  m.postingsFirst = true;
  startProgram(m, m.chainTarget, 0);
}

void utilitiesMenu(Main& m) {
  ChainContext& ctx = m.ctx;
  const bool periodOpen = nextPeriodStarted(ctx);
  drawUtilitiesBox(m, periodOpen);
  const int choice = menu(m.lib,
                          std::string("Print|*|Rebuild|Heading|Sales|") +
                              (periodOpen ? "End" : "New") + " Per|*|*|*|Finish|",
                          "Select the Utility program you require or press Finish");
  switch (choice) {
    case 1: startProgram(m, "KEDAHEAD", 1); break;
    case 3: startProgram(m, "KEDARBLD", 0); break;
    case 4: startProgram(m, "KEDAHEAD", 0); break;
    // The action code stays as it is: a reports-page entry abandoned since the
    // start may have left one.
    case 5: startProgram(m, "KEDAETAX", ctx.actionCode); break;
    case 6:
      // A period ends only once the postings are made: they are made first.
      m.postingsFirst = true;
      startProgram(m, "KEDARBLD", 4);
      break;
    default: drawTitleScreen(m); break;
  }
}

void showHelp(Main& m) {
  const bool title = m.ctx.currentBook == 0;
  const int top = title ? 9 : 7;
  fillBox(m.lib, top, top + 14, 15, 65);
  drawFrame(m.lib, top, top + 14, 15, 65, 0);
  showKeyBar(m.lib, "");
  showHelpFile(m.lib, title ? "LIBRARY" : "BOOK", top, true);
  redrawScreen(m);
}

}  // namespace keda::mainprog

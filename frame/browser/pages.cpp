// An open Book on the screen: the frame with the Book's name over the spine and
// the page number, the eighteen tabs (sections before the current one hang on
// the left, the current and later ones on the right), the lines of the page
// read through the page directory, the cursor over the lines and pages, the
// section keys and the page-turn animation.
//
// The user may hold a section key down to run through the sections: a page is
// not drawn while the same key is already waiting again, so only the section
// where the key is let go gets read and drawn.
#include <algorithm>
#include <cmath>

#include "frame/base/text.h"
#include "frame/browser/browser.h"
#include "frame/library/recordio.h"
#include "frame/records/limits.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/pagelines.h"
#include "frame/records/sections.h"

namespace keda::browser {

namespace {

constexpr int kLastPage = limits::kHighestPage;  // reaches the codes of the next section's page 0
const std::string kVertical = "\xb3";

int tabColour(int section) { return section % 2 == 1 ? 5 : 6; }

// Where the Book's name stands: h columns left of the spine, so that
// " NAME BOOK Page   " is centred over it.
struct NamePlace {
  std::string name;
  int h;
};

NamePlace namePlace(const ChainContext& ctx) {
  const auto b = static_cast<size_t>(ctx.currentBook);
  NamePlace p{trimBoth(b < ctx.bookNames.size() ? ctx.bookNames[b] : ""), 0};
  p.h = static_cast<int>(std::nearbyint(static_cast<double>(p.name.size()) / 2 + 1));
  return p;
}

void clearPageAreas(Library& lib) {
  fillBox(lib, 5, 22, 12, 39);
  fillBox(lib, 5, 22, 41, 68);
}

void drawLine(Browser& b, int i, bool cursor) {
  const std::string& line = b.lines[static_cast<size_t>(i)];
  const std::string title = line.empty() ? "" : textAt(line, pageline::title);
  printAt(b.lib, fitText(title, 28), (cursor ? -1 : 1) * (700 + lineRow(i)), lineColumn(i));
}

// A key waiting to be handled is put back for the key loop; answers it (0 = none).
int waitingKey(Library& lib) {
  const int k = readKey(lib, 0);
  if (k != 0) pushBackKey(lib, k);
  return k;
}

// The key in hand is a next- or previous-section key that will take the user
// on once more: while it is held down no page is drawn on the way.
bool heldSectionKey(const Browser& b, int waiting) {
  if (waiting == 0 || waiting != b.key) return false;
  const int s = b.ctx.currentSection;
  if (b.key == b.ctx.keyCodes[19])
    return s < kLastSection || (s == kLastSection && b.reportsPageInReach());
  if (b.key == b.ctx.keyCodes[20]) return s > 1;
  return false;
}

// The lines of the current page, through its first record in the directory.
void readPage(Browser& b) {
  ChainContext& ctx = b.ctx;
  const int book = ctx.currentBook, section = ctx.currentSection, page = ctx.currentPage;
  const int first = pageEntry(ctx, book, section, page);
  if (first < 0) {
    b.lastPage = true;
    return;
  }
  // A page line that cannot be read ends the page: the lines read so far are
  // shown, and the user is told.
  const StoreStatus read =
      readPageRecords(b.lib, book, section, page, [&](long r, const std::string& line) {
        const int i = smallAt(line, pageline::line);
        if (pageline::isEmptyLine(line) || i < 0 || i > 35 || !b.showsRecord(r)) return;
        b.lines[static_cast<size_t>(i)] = line;
        b.lineRecords[static_cast<size_t>(i)] = r;
        drawLine(b, i, false);
      });
  if (read != StoreStatus::Okay) showMessage(b.lib, "The Book Pages need Rebuilding");
}

void showPage(Browser& b, bool byCursor) {
  ChainContext& ctx = b.ctx;
  if (ctx.currentSection < 1 || ctx.currentSection > kLastSection) return;
  if (!byCursor && heldSectionKey(b, waitingKey(b.lib))) return;
  const NamePlace p = namePlace(ctx);
  printAt(b.lib, fitText(std::to_string(ctx.currentPage + 1), 3), 604,
          46 - p.h + static_cast<int>(p.name.size()));
  b.lines.fill("");
  b.lineRecords.fill(0);
  b.lastPage = false;
  // A card or the editor may have been drawn across the spine.
  for (int row = 5; row <= 22; ++row) printAt(b.lib, kVertical, row, 40);
  clearPageAreas(b.lib);
  readPage(b);
  ctx.currentLine = std::clamp(ctx.currentLine, 0, 35);
  drawLine(b, ctx.currentLine, true);
}

// The page-turn animation: a line sweeps across the open Book. A key that
// arrives stops it (and is put back); a held section key skips it.
void pageTurn(Browser& b, bool forward, bool byCursor) {
  if (b.searchPlacing) return;
  Library& lib = b.lib;
  const bool waiting = waitingKey(lib) != 0;
  if (waiting && !byCursor) return;
  clearPageAreas(lib);
  if (b.ctx.displayClass > 1 || waiting) return;
  static constexpr int kColumns[] = {64, 54, 39, 25, 16};
  for (int i = 0; i < 5; ++i) {
    const int c = kColumns[forward ? i : 4 - i];
    drawOutline(lib, 805, 22, c, c);
    refreshScreen(lib);
    fillBox(lib, 5, 22, c, c);
    if (waitingKey(lib) != 0) break;
  }
}

// Up, down, right and left: one line, or 18 lines to the other column; past
// the top or the bottom of the page the neighbouring page is turned to.
void moveCursor(Browser& b, int delta, bool lineStep) {
  ChainContext& ctx = b.ctx;
  if (ctx.currentSection == kReportsSection) return;
  const int line = ctx.currentLine;
  const int target = line + delta;
  if ((target > 35 && b.lastPage) || (target < 0 && ctx.currentPage == 0)) return;
  if (target > 35 && ctx.currentPage == kLastPage) {
    beep(b.lib);
    return;
  }
  if (target < 0 || target > 35) {
    const bool forward = target > 35;
    ctx.currentPage += forward ? 1 : -1;
    ctx.currentLine = lineStep ? (forward ? 0 : 35) : (forward ? target - 36 : target + 36);
    pageTurn(b, forward, true);
    showPage(b, true);
    return;
  }
  drawLine(b, line, false);
  ctx.currentLine = target;
  drawLine(b, target, true);
}

void leaveRightEdge(Library& lib, int section) {
  printAt(lib, kVertical + kVertical + std::string(8, ' '), section + 4, 70);
}

void leaveLeftEdge(Library& lib, int section) {
  printAt(lib, std::string(8, ' ') + kVertical + kVertical, section + 4, 1);
}

void printTab(Browser& b, int section, int column, bool highlight) {
  const int position = tabColour(section) * 100 + section + 4;
  printAt(b.lib, sectionLabel(b.ctx, b.ctx.currentBook, section), highlight ? -position : position,
          column);
}

// After the next- or previous-section key: page 0, line 0 of the new section.
void enterSection(Browser& b) {
  ChainContext& ctx = b.ctx;
  if (b.searchPlacing) return;
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  if (ctx.currentSection == kReportsSection) {
    // The reports page has no page number, as when the whole frame is drawn.
    const NamePlace p = namePlace(ctx);
    printAt(b.lib, "   ", 604, 46 - p.h + static_cast<int>(p.name.size()));
    b.showReportsPage();
    return;
  }
  showPage(b, false);
  b.showLabelBar();
}

void nextSection(Browser& b) {
  ChainContext& ctx = b.ctx;
  const int s = ctx.currentSection;
  if (s == kReportsSection || (s == kLastSection && !b.reportsPageInReach())) return;
  leaveRightEdge(b.lib, s);
  printTab(b, s, 1, false);
  pageTurn(b, true, false);
  ctx.currentSection = s + 1;
  drawTab(b, s + 1);
  enterSection(b);
}

void previousSection(Browser& b) {
  ChainContext& ctx = b.ctx;
  const int s = ctx.currentSection;
  if (s == 1) return;
  printTab(b, s, 70, false);
  leaveLeftEdge(b.lib, s - 1);
  pageTurn(b, false, false);
  ctx.currentSection = s - 1;
  drawTab(b, s - 1);
  enterSection(b);
}

// Home and End: straight to the first section, or to the last one (the reports
// page, or section 17 while the reports page is out of reach).
void jumpToSection(Browser& b, int section) {
  ChainContext& ctx = b.ctx;
  ctx.currentSection = section;
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  drawBookFrame(b);
  if (section == kReportsSection)
    b.showReportsPage();
  else
    drawPage(b);
}

}  // namespace

void drawTab(Browser& b, int section) {
  const int current = b.ctx.currentSection;
  printTab(b, section, section < current ? 1 : 70, section == current);
}

void drawBookFrame(Browser& b) {
  Library& lib = b.lib;
  const std::string line28(28, '\xc4');
  fillBox(lib, 4, 23, 1, 80);
  printAt(lib, "\xda\xda\xda" + line28 + "\xc2" + line28 + "\xbf\xbf\xbf", 4, 9);
  for (int row = 5; row <= 22; ++row) {
    printAt(lib, kVertical + kVertical + kVertical, row, 9);
    printAt(lib, kVertical, row, 40);
    printAt(lib, kVertical + kVertical + kVertical, row, 69);
  }
  printAt(lib, "\xc0\xc0\xc0" + line28 + "\xc1" + line28 + "\xd9\xd9\xd9", 23, 9);

  const NamePlace p = namePlace(b.ctx);
  const int n = static_cast<int>(p.name.size());
  printAt(lib, " " + p.name + " BOOK Page   ", 604, 35 - p.h);
  printAt(lib, "\xdd", 804, 34 - p.h);
  printAt(lib, "\xde", 804, 49 - p.h + n);

  for (int s = 1; s <= kReportsSection; ++s) drawTab(b, s);
  clearPageAreas(lib);
  clearMessages(lib);
  b.showLabelBar();
}

void drawPage(Browser& b) { showPage(b, false); }

void redrawBook(Browser& b) {
  drawBookFrame(b);
  if (b.ctx.currentSection == kReportsSection) {
    b.showReportsPage();
  } else {
    drawPage(b);
    b.showLabelBar();
  }
}

int movementOf(const Browser& b, int keyCode) {
  for (int which = 1; which <= 8; ++which)
    if (keyCode == b.ctx.keyCodes[static_cast<size_t>(16 + which)]) return which;
  return 0;
}

void movementKey(Browser& b, int which) {
  switch (which) {
    case move::up: moveCursor(b, -1, true); break;
    case move::down: moveCursor(b, 1, true); break;
    case move::nextSection: nextSection(b); break;
    case move::previousSection: previousSection(b); break;
    case move::firstSection:
      if (b.ctx.currentSection != 1) jumpToSection(b, 1);
      break;
    case move::lastSection: {
      const int last = b.reportsPageInReach() ? kReportsSection : kLastSection;
      if (last > b.ctx.currentSection) jumpToSection(b, last);
      break;
    }
    case move::right: moveCursor(b, 18, false); break;
    case move::left: moveCursor(b, -18, false); break;
    default: break;
  }
}

std::string currentLine(const Browser& b) {
  const ChainContext& ctx = b.ctx;
  if (ctx.currentSection < 1 || ctx.currentSection > kLastSection) return "";
  if (ctx.currentLine < 0 || ctx.currentLine > 35) return "";
  return b.lines[static_cast<size_t>(ctx.currentLine)];
}

double currentAccount(const Browser& b) {
  const std::string line = currentLine(b);
  if (line.size() < static_cast<size_t>(pageline::kMinLength) || pageline::isEmptyLine(line))
    return 0;
  return uint2At(line, pageline::account);
}

}  // namespace keda::browser

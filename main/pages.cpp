// An open Book on the screen: the frame with the Book's name over the spine and
// the page number, the eighteen tabs (sections before the current one hang on
// the left, the current and later ones on the right), the label bar of the page,
// the lines of the page read through the page directory, the cursor over the
// lines and pages, the section keys and the page-turn animation.
//
// The user may hold a section key down to run through the sections: a page is
// not drawn while the same key is already waiting again, so only the section
// where the key is let go gets read and drawn.
#include <algorithm>
#include <cmath>

#include "frame/library/recordio.h"
#include "frame/records/analysis.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/pagelines.h"
#include "frame/text.h"
#include "main/main.h"

namespace keda::mainprog {

namespace {

constexpr int kLastPage = 85;  // page 85 reaches the codes of the next section's page 0
constexpr int kReportsSection = 18;
const std::string kVertical = "\xb3";

int lineRow(int i) { return i <= 17 ? 5 + i : i - 13; }
int lineColumn(int i) { return i <= 17 ? 12 : 41; }
int tabColour(int section) { return section % 2 == 1 ? 5 : 6; }

std::string sectionLabel(const ChainContext& ctx, int section) {
  if (section == kReportsSection) return fitText("REPORTS", 10);
  const auto e = static_cast<size_t>(analysis::sectionLabelElement(ctx.currentBook, section));
  return e < ctx.analysisTable.size() ? textAt(ctx.analysisTable[e], analysis::label)
                                      : std::string(10, ' ');
}

bool labelEmpty(const ChainContext& ctx) {
  return trimRight(sectionLabel(ctx, ctx.currentSection)).empty();
}

// A line moved or a range being chosen keeps the user off the reports page.
bool keptOffReports(const Main& m) { return m.moving || m.rangeState != 0 || m.assigning; }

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

void drawLine(Main& m, int i, bool cursor) {
  const std::string& line = m.lines[static_cast<size_t>(i)];
  const std::string title = line.empty() ? "" : textAt(line, pageline::title);
  printAt(m.lib, fitText(title, 28), (cursor ? -1 : 1) * (700 + lineRow(i)), lineColumn(i));
}

// A key waiting to be handled is put back for the key loop; answers it (0 = none).
int waitingKey(Library& lib) {
  const int k = readKey(lib, 0);
  if (k != 0) pushBackKey(lib, k);
  return k;
}

// The key in hand is a next- or previous-section key that will take the user
// on once more: while it is held down no page is drawn on the way.
bool heldSectionKey(const Main& m, int waiting) {
  if (waiting == 0 || waiting != m.key) return false;
  const int s = m.ctx.currentSection;
  if (m.key == m.ctx.keyCodes[19]) return s < 17 || (s == 17 && !keptOffReports(m));
  if (m.key == m.ctx.keyCodes[20]) return s > 1;
  return false;
}

// The lines of the current page, through its first record in the directory.
void readPage(Main& m) {
  ChainContext& ctx = m.ctx;
  const int book = ctx.currentBook, section = ctx.currentSection, page = ctx.currentPage;
  const int first = pageEntry(ctx, book, section, page);
  if (first < 0) {
    m.lastPage = true;
    return;
  }
  readPageRecords(m.lib, book, section, page, [&](long r, const std::string& line) {
    const int i = smallAt(line, pageline::line);
    if (pageline::isEmptyLine(line) || i < 0 || i > 35) return;
    m.lines[static_cast<size_t>(i)] = line;
    m.lineRecords[static_cast<size_t>(i)] = r;
    drawLine(m, i, false);
  });
}

void showPage(Main& m, bool byCursor) {
  ChainContext& ctx = m.ctx;
  if (ctx.currentSection < 1 || ctx.currentSection > 17) return;
  if (!byCursor && heldSectionKey(m, waitingKey(m.lib))) return;
  const NamePlace p = namePlace(ctx);
  printAt(m.lib, fitText(std::to_string(ctx.currentPage + 1), 3), 604,
          46 - p.h + static_cast<int>(p.name.size()));
  m.lines.fill("");
  m.lineRecords.fill(0);
  m.lastPage = false;
  // A card or the editor may have been drawn across the spine.
  for (int row = 5; row <= 22; ++row) printAt(m.lib, kVertical, row, 40);
  clearPageAreas(m.lib);
  readPage(m);
  ctx.currentLine = std::clamp(ctx.currentLine, 0, 35);
  drawLine(m, ctx.currentLine, true);
}

// The page-turn animation: a line sweeps across the open Book. A key that
// arrives stops it (and is put back); a held section key skips it.
void pageTurn(Main& m, bool forward, bool byCursor) {
  if (m.searchPlacing) return;
  Library& lib = m.lib;
  const bool waiting = waitingKey(lib) != 0;
  if (waiting && !byCursor) return;
  clearPageAreas(lib);
  if (m.ctx.displayClass > 1 || waiting) return;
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
void moveCursor(Main& m, int delta, bool lineStep) {
  ChainContext& ctx = m.ctx;
  if (ctx.currentSection == kReportsSection) return;
  const int line = ctx.currentLine;
  const int target = line + delta;
  if ((target > 35 && m.lastPage) || (target < 0 && ctx.currentPage == 0)) return;
  if (target > 35 && ctx.currentPage == kLastPage) {
    beep(m.lib);
    return;
  }
  if (target < 0 || target > 35) {
    const bool forward = target > 35;
    ctx.currentPage += forward ? 1 : -1;
    ctx.currentLine = lineStep ? (forward ? 0 : 35) : (forward ? target - 36 : target + 36);
    pageTurn(m, forward, true);
    showPage(m, true);
    return;
  }
  drawLine(m, line, false);
  ctx.currentLine = target;
  drawLine(m, target, true);
}

void leaveRightEdge(Library& lib, int section) {
  printAt(lib, kVertical + kVertical + std::string(8, ' '), section + 4, 70);
}

void leaveLeftEdge(Library& lib, int section) {
  printAt(lib, std::string(8, ' ') + kVertical + kVertical, section + 4, 1);
}

void printTab(Main& m, int section, int column, bool highlight) {
  const int position = tabColour(section) * 100 + section + 4;
  printAt(m.lib, sectionLabel(m.ctx, section), highlight ? -position : position, column);
}

// After the next- or previous-section key: page 0, line 0 of the new section.
void enterSection(Main& m) {
  ChainContext& ctx = m.ctx;
  if (m.searchPlacing) return;
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  if (ctx.currentSection == kReportsSection) {
    // The reports page has no page number, as when the whole frame is drawn.
    const NamePlace p = namePlace(ctx);
    printAt(m.lib, "   ", 604, 46 - p.h + static_cast<int>(p.name.size()));
    drawReportsPage(m);
    return;
  }
  showPage(m, false);
  showPageBar(m);
}

void nextSection(Main& m) {
  ChainContext& ctx = m.ctx;
  const int s = ctx.currentSection;
  if (s == kReportsSection || (s == 17 && keptOffReports(m))) return;
  leaveRightEdge(m.lib, s);
  printTab(m, s, 1, false);
  pageTurn(m, true, false);
  ctx.currentSection = s + 1;
  drawTab(m, s + 1);
  enterSection(m);
}

void previousSection(Main& m) {
  ChainContext& ctx = m.ctx;
  const int s = ctx.currentSection;
  if (s == 1) return;
  printTab(m, s, 70, false);
  leaveLeftEdge(m.lib, s - 1);
  pageTurn(m, false, false);
  ctx.currentSection = s - 1;
  drawTab(m, s - 1);
  enterSection(m);
}

// Home and End: straight to the first section, or to the last one (the reports
// page, or section 17 while the reports page is out of reach).
void jumpToSection(Main& m, int section) {
  ChainContext& ctx = m.ctx;
  ctx.currentSection = section;
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  drawBookFrame(m);
  if (section == kReportsSection)
    drawReportsPage(m);
  else
    drawPage(m);
}

void bindProgram(KeyBinding& k, const char* label, const char* program, int actionCode) {
  std::string name = program;
  k = {label, [name, actionCode](Main& x) { startProgram(x, name, actionCode); }};
}

// The function keys of a labelled section, by Book.
KeyBar bookBar(const ChainContext& ctx) {
  KeyBar bar;
  auto& k = bar.keys;
  const int book = ctx.currentBook;
  const bool us = ctx.country == "US";
  const bool trader = book == kPurchases || book == kSales;
  if (trader) bindProgram(k[0], book == kPurchases ? "Purch" : "Sale", "KEDAINV1", 1);
  k[1] = {"Help", showHelp};
  if (us && (book == kPurchases || book == kLedger)) bindProgram(k[2], "Check", "KEDACSHJ", 4);
  if (book == kPurchases || book == kLedger) bindProgram(k[3], "Payment", "KEDACSHJ", 2);
  if (book == kSales || book == kLedger) bindProgram(k[4], "Receipt", "KEDACSHJ", 1);
  if (book == kInventory) {
    bindProgram(k[3], "Outward", "KEDATRNF", 1);
    bindProgram(k[4], "Inward", "KEDATRNF", 2);
  }
  k[5] = {"Move", moveOrPut};
  k[6] = {"Search", [](Main& x) { search(x, 0); }};
  k[7] = {"View", viewAccount};
  if (trader || book == kLedger) bindProgram(k[8], "Journal", "KEDACSHJ", 3);
  k[9] = {"Finish", returnToTitle};

  bar.hasShifted = true;
  auto& s = bar.shifted;
  if (trader) bindProgram(s[0], ".Return", "KEDAINV1", 2);
  s[1] = {"AddPage", addPage};
  s[2] = {"Insert", insertAccount};
  s[3] = {"Change", [](Main& x) { editAccount(x, 1); }};
  s[4] = {"Delete", [](Main& x) { editAccount(x, 2); }};
  s[5] = {"DelPage", delPage};
  s[6] = {"Label", labelSection};
  return bar;
}

}  // namespace

void drawTab(Main& m, int section) {
  const int current = m.ctx.currentSection;
  printTab(m, section, section < current ? 1 : 70, section == current);
}

void drawBookFrame(Main& m) {
  Library& lib = m.lib;
  const std::string line28(28, '\xc4');
  fillBox(lib, 4, 23, 1, 80);
  printAt(lib, "\xda\xda\xda" + line28 + "\xc2" + line28 + "\xbf\xbf\xbf", 4, 9);
  for (int row = 5; row <= 22; ++row) {
    printAt(lib, kVertical + kVertical + kVertical, row, 9);
    printAt(lib, kVertical, row, 40);
    printAt(lib, kVertical + kVertical + kVertical, row, 69);
  }
  printAt(lib, "\xc0\xc0\xc0" + line28 + "\xc1" + line28 + "\xd9\xd9\xd9", 23, 9);

  const NamePlace p = namePlace(m.ctx);
  const int n = static_cast<int>(p.name.size());
  printAt(lib, " " + p.name + " BOOK Page   ", 604, 35 - p.h);
  printAt(lib, "\xdd", 804, 34 - p.h);
  printAt(lib, "\xde", 804, 49 - p.h + n);

  for (int s = 1; s <= kReportsSection; ++s) drawTab(m, s);
  clearPageAreas(lib);
  clearMessages(lib);
  showPageBar(m);
}

void showPageBar(Main& m) {
  const ChainContext& ctx = m.ctx;
  if (ctx.currentSection == kReportsSection) {
    showReportsBar(m);
  } else if (m.rangeState != 0) {
    showRangeBar(m);
  } else if (m.assigning && m.role >= 1) {
    showAssignmentBar(m);
  } else if (m.moving) {
    KeyBar bar;
    bar.keys[5] = {"Put", moveOrPut};
    showBar(m, std::move(bar),
            "Move the Cursor to the New Location & Press the Put Function Key");
  } else if (labelEmpty(ctx)) {
    // Nothing else can be done in a section until it has a label.
    KeyBar bar;
    bar.keys[1] = {"Help", showHelp};
    bar.keys[6] = {"Label", labelSection};
    bar.keys[9] = {"Finish", returnToTitle};
    showBar(m, std::move(bar), "Press Label to Start using this Section or Press Finish");
  } else {
    showBar(m, bookBar(ctx), "");
  }
}

void drawPage(Main& m) { showPage(m, false); }

void movementKey(Main& m, int which) {
  switch (which) {
    case 1: moveCursor(m, -1, true); break;
    case 2: moveCursor(m, 1, true); break;
    case 3: nextSection(m); break;
    case 4: previousSection(m); break;
    case 5:
      if (m.ctx.currentSection != 1) jumpToSection(m, 1);
      break;
    case 6: {
      const int last = keptOffReports(m) ? 17 : kReportsSection;
      if (last > m.ctx.currentSection) jumpToSection(m, last);
      break;
    }
    case 7: moveCursor(m, 18, false); break;
    case 8: moveCursor(m, -18, false); break;
    default: break;
  }
}

std::string currentLine(const Main& m) {
  const ChainContext& ctx = m.ctx;
  if (ctx.currentSection < 1 || ctx.currentSection > 17) return "";
  if (ctx.currentLine < 0 || ctx.currentLine > 35) return "";
  return m.lines[static_cast<size_t>(ctx.currentLine)];
}

}  // namespace keda::mainprog

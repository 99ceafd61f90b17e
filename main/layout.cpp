// Laying a Book out: adding and removing blank pages, making room on a page
// for a line, inserting an account, moving a line to another place and putting
// it down there, and labelling a section. Every line that changes place takes
// its account's position code with it, so that the account and its page line
// always agree.
#include <algorithm>
#include <vector>

#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/pagelines.h"
#include "frame/text.h"
#include "main/main.h"

namespace keda::mainprog {

namespace {

constexpr int kReportsSection = 18;

void showWait(Library& lib) { printAt(lib, " Wait Please ", 902, 34); }

// Takes " Wait Please " off the prompt line and shows the prompt of the bar again.
void endWait(Main& m) {
  fillBox(m.lib, 2, 2, 1, 80);
  m.ctx.lastPrompt.clear();
  showPageBar(m);
}

// The account of a line that now stands on `line` of the current page.
void setPositionCode(Main& m, const std::string& pageLine, int line) {
  const double recno = uint2At(pageLine, pageline::account);
  if (recno <= 0) return;
  const ChainContext& ctx = m.ctx;
  std::string rec = readRecord(m.lib, "ACCOUNT", static_cast<long>(recno));
  if (acct::isMissing(rec)) return;
  setUInt2(rec, acct::positionCode,
           acct::positionCodeOf(ctx.currentSection, ctx.currentPage, line));
  writeRecord(m.lib, "ACCOUNT", static_cast<long>(recno), 3, rec);
}

struct PageRecord {
  long recno;
  int line;
};

// Every record of the current page, the emptied ones too, in file order.
std::vector<PageRecord> pageRecords(Main& m) {
  const ChainContext& ctx = m.ctx;
  std::vector<PageRecord> out;
  readPageRecords(m.lib, ctx.currentBook, ctx.currentSection, ctx.currentPage,
                  [&](long r, const std::string& line) {
                    out.push_back({r, smallAt(line, pageline::line)});
                  });
  return out;
}

// The nearest empty line below c in its column, else above it; -1 when the
// column is full.
int emptyLineNear(const Main& m, int c) {
  const int top = c <= 17 ? 0 : 18, bottom = c <= 17 ? 17 : 35;
  for (int i = c + 1; i <= bottom; ++i)
    if (m.lines[static_cast<size_t>(i)].empty()) return i;
  for (int i = c - 1; i >= top; --i)
    if (m.lines[static_cast<size_t>(i)].empty()) return i;
  return -1;
}

// Moves the line on `from` one place on to `to`. An emptied record with the
// same key may stand beside the line's own; the line is written into the last
// record of its key when it moves down the page and into the first when it
// moves up, so that the file stays in key order.
bool shiftLine(Main& m, std::vector<PageRecord>& records, int from, int to) {
  const auto f = static_cast<size_t>(from), t = static_cast<size_t>(to);
  const long own = m.lineRecords[f];
  PageRecord* carrier = nullptr;
  for (PageRecord& r : records) {
    if (r.line != from) continue;
    carrier = &r;
    if (to < from) break;
  }
  const long target = carrier ? carrier->recno : own;
  std::string line = m.lines[f];
  setSmall(line, pageline::line, to);
  if (!writePageLineAt(m.lib, target, line)) return false;
  if (target != own && !emptyPageLine(m.lib, own)) return false;
  if (carrier) carrier->line = to;
  setPositionCode(m, line, to);
  m.lines[t] = line;
  m.lineRecords[t] = target;
  m.lines[f].clear();
  m.lineRecords[f] = 0;
  return true;
}

// Clears line c of the current page for a new line: the lines between c and
// the nearest empty line of its column move one place towards it.
bool makeRoom(Main& m, int c) {
  showWait(m.lib);
  const int e = emptyLineNear(m, c);
  if (e < 0) {
    showMessage(m.lib, "THIS PAGE IS FULL");
    return false;
  }
  std::vector<PageRecord> records = pageRecords(m);
  const int step = e > c ? 1 : -1;
  for (int i = e - step;; i -= step) {
    if (!shiftLine(m, records, i, i + step)) {
      drawPage(m);  // as far as the shift got
      return false;
    }
    if (i == c) break;
  }
  return true;
}

// Insert and Label work on a labelled page, never on the reports page or
// while a line is moved.
bool onOrdinaryPage(const Main& m) {
  return m.ctx.currentSection != kReportsSection && !m.moving;
}

void redrawBook(Main& m) {
  drawBookFrame(m);
  drawPage(m);
}

void takeLine(Main& m) {
  ChainContext& ctx = m.ctx;
  const std::string line = currentLine(m);
  if (line.empty()) {
    showMessage(m.lib, "There is nothing to move on this Line");
    return;
  }
  const long recno = m.lineRecords[static_cast<size_t>(ctx.currentLine)];
  if (!emptyPageLine(m.lib, recno)) {
    drawPage(m);
    return;
  }
  m.moving = true;
  m.movedLine = line;
  m.moveFromSection = ctx.currentSection;
  m.moveFromPage = ctx.currentPage;
  m.moveFromRecord = recno;
  drawPage(m);
  KeyBar bar;
  bar.keys[5] = {"PUT", moveOrPut};
  showBar(m, std::move(bar), "MOVE THE CURSOR TO THE NEW LOCATION & PRESS THE PUT FUNCTION KEY");
}

// The directory after a put: rebuilt when the line left its page, otherwise
// the page's first record is the written one when that stands earlier.
void updateDirectory(Main& m, int written) {
  ChainContext& ctx = m.ctx;
  const int book = ctx.currentBook, section = ctx.currentSection, page = ctx.currentPage;
  if (section != m.moveFromSection || page != m.moveFromPage) {
    rebuildPageDirectory(m.lib, book, std::min(section, m.moveFromSection));
    return;
  }
  if (pageEntry(ctx, book, section, page) > written)
    pageDirectoryOf(ctx, book, section).replace(2 * static_cast<size_t>(page), 2,
                                                encodeInt2(written));
}

void putLine(Main& m) {
  ChainContext& ctx = m.ctx;
  const int c = ctx.currentLine;
  const bool occupied = !currentLine(m).empty();
  if (occupied && !makeRoom(m, c)) {
    endWait(m);  // the page is full: the move goes on
    return;
  }
  std::string line = m.movedLine;
  setText(line, pageline::key,
          pageline::keyOf(ctx.currentBook, ctx.currentSection, ctx.currentPage, c));
  const int written = putPageLine(m.lib, static_cast<int>(m.moveFromRecord), line);
  m.moving = false;
  m.movedLine.clear();
  if (written == 0) {
    rebuildPageDirectory(m.lib, ctx.currentBook, std::min(ctx.currentSection, m.moveFromSection));
    drawPage(m);
    showPageBar(m);
    showMessage(m.lib, "The Book Pages need Rebuilding");
    return;
  }
  updateDirectory(m, written);
  setPositionCode(m, line, c);
  drawPage(m);
  if (occupied)
    endWait(m);
  else
    showPageBar(m);
}

}  // namespace

// After a page was added or removed: a refusal has said why; otherwise the Book
// is drawn again, with a word when the shift broke off half-way.
void afterPageChange(Main& m, PageChange result) {
  if (result == PageChange::Refused) {
    endWait(m);
    return;
  }
  redrawBook(m);
  if (result == PageChange::Failed) showMessage(m.lib, "The Book Pages need Rebuilding");
}

void addPage(Main& m) {
  ChainContext& ctx = m.ctx;
  const int entry = pageEntry(ctx, ctx.currentBook, ctx.currentSection, ctx.currentPage);
  if (entry < 0) return;
  // Refused: the page is blank, or a line on the section's last page would be
  // pushed out of reach; the message says which.
  if (entry > 0) showWait(m.lib);
  afterPageChange(m, insertBlankPage(m.lib, ctx.currentBook, ctx.currentSection, ctx.currentPage));
}

void delPage(Main& m) {
  ChainContext& ctx = m.ctx;
  const int entry = pageEntry(ctx, ctx.currentBook, ctx.currentSection, ctx.currentPage);
  if (entry < 0) return;
  if (entry == 0) showWait(m.lib);
  afterPageChange(m, removeBlankPage(m.lib, ctx.currentBook, ctx.currentSection, ctx.currentPage));
}

void insertAccount(Main& m) {
  if (!onOrdinaryPage(m)) return;
  if (!currentLine(m).empty()) {
    if (!makeRoom(m, m.ctx.currentLine)) {
      endWait(m);
      return;
    }
    drawPage(m);
    endWait(m);
  }
  editAccount(m, 0);
  if (!m.done) movementKey(m, 2);
}

void moveOrPut(Main& m) {
  if (m.moving)
    putLine(m);
  else
    takeLine(m);
}

void labelSection(Main& m) {
  ChainContext& ctx = m.ctx;
  if (!onOrdinaryPage(m)) return;
  if (ctx.currentBook == kLedger) {
    showMessage(m.lib, "The P & L and Balance Sheet reports are based on the original labels");
    refreshScreen(m.lib);
    waitSeconds(m.lib, 2);
  }
  const auto element =
      static_cast<size_t>(analysis::sectionLabelElement(ctx.currentBook, ctx.currentSection));
  if (ctx.analysisTable.size() <= element) ctx.analysisTable.resize(element + 1);
  std::string& rec = ctx.analysisTable[element];
  const std::string answer =
      inputField(m.lib, "A00010Label for this Separator", trimRight(textAt(rec, analysis::label)));
  // The Ledger's notice has been read by now; it is not left over the page.
  if (ctx.currentBook == kLedger) clearMessages(m.lib);
  if (answer != "RESTART") {
    const std::string old = rec;
    setText(rec, analysis::label, fitText(answer, 10));
    const long recno = analysis::sectionLabelRecord(ctx.currentBook, ctx.currentSection);
    if (writeRecord(m.lib, "ANALYSIS", recno, 1, rec) != "ERROR")
      drawTab(m, ctx.currentSection);
    else
      rec = old;  // what is not stored is not kept either
  }
  showPageBar(m);
}

}  // namespace keda::mainprog

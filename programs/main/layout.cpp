// Laying a Book out: adding and removing blank pages, making room on a page
// for a line, inserting an account, moving a line to another place and putting
// it down there, and labelling a section. Every line that changes place takes
// its account's position code with it, so that the account and its page line
// always agree.
//
// Each of these is one user action and one operation: what it writes is stored
// whole when it has finished, or not at all. A move writes nothing when the
// line is taken; the put empties the old place and writes the new one
// together, so that the account never stands on no line, nor on two.
#include <algorithm>
#include <vector>

#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/pagelines.h"
#include "programs/main/main.h"

namespace keda::mainprog {

namespace {

void showWait(Library& lib) { printAt(lib, " Wait Please ", 902, 34); }

// Takes " Wait Please " off the prompt line and shows the prompt of the bar again.
void endWait(Main& m) {
  fillBox(m.lib, 2, 2, 1, 80);
  m.ctx.lastPrompt.clear();
  showPageBar(m);
}

// The account of a line that now stands on `line` of the current page. False
// when the account could not be read or written.
bool setPositionCode(Main& m, const std::string& pageLine, int line) {
  const double recno = uint2At(pageLine, pageline::account);
  if (recno <= 0) return true;
  const ChainContext& ctx = m.ctx;
  const RecordRead read = readRecord(m.lib, "ACCOUNT", static_cast<long>(recno));
  if (read.failed()) return false;
  if (acct::isMissing(read)) return true;  // a line without its account: nothing to follow
  std::string rec = read.record();
  setUInt2(rec, acct::positionCode,
           acct::positionCodeOf(ctx.currentSection, ctx.currentPage, line));
  return writeRecord(m.lib, "ACCOUNT", static_cast<long>(recno), 3, rec) == StoreStatus::Okay;
}

struct PageRecord {
  long recno;
  int line;
};

// Every record of the current page, the emptied ones too, in file order.
// False when a record could not be read.
bool pageRecords(Main& m, std::vector<PageRecord>& out) {
  const ChainContext& ctx = m.ctx;
  return readPageRecords(m.lib, ctx.currentBook, ctx.currentSection, ctx.currentPage,
                         [&](long r, const std::string& line) {
                           out.push_back({r, smallAt(line, pageline::line)});
                         }) == StoreStatus::Okay;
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
  if (!setPositionCode(m, line, to)) return false;
  m.lines[t] = line;
  m.lineRecords[t] = target;
  m.lines[f].clear();
  m.lineRecords[f] = 0;
  return true;
}

// Insert and Label work on a labelled page, never on the reports page or
// while a line is moved.
bool onOrdinaryPage(const Main& m) { return m.ctx.currentSection != kReportsSection && !m.moving; }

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
  // Nothing is written yet: the line only leaves the screen. Its record stays
  // as it is in the file until the put, so an end of the program before then
  // leaves the account where it was.
  m.moving = true;
  m.movedLine = line;
  m.moveFromSection = ctx.currentSection;
  m.moveFromPage = ctx.currentPage;
  m.moveFromRecord = m.lineRecords[static_cast<size_t>(ctx.currentLine)];
  drawPage(m);
  KeyBar bar;
  bar.keys[5] = {"PUT", moveOrPut};
  showBar(m, std::move(bar), "MOVE THE CURSOR TO THE NEW LOCATION & PRESS THE PUT FUNCTION KEY");
}

void endMove(Main& m) {
  m.moving = false;
  m.movedLine.clear();
}

// The put, written as one: the old place emptied, room made on the cursor
// line when it is taken, the line written at its new key (the records between
// the two places shift, and the Book's directory follows), and the account's
// position code. False when anything could not be read or written.
bool putWhole(Main& m, bool occupied) {
  ChainContext& ctx = m.ctx;
  const int c = ctx.currentLine;
  if (!emptyPageLine(m.lib, m.moveFromRecord)) return false;
  if (occupied && !makeRoom(m, c)) return false;
  std::string line = m.movedLine;
  setText(line, pageline::key,
          pageline::keyOf(ctx.currentBook, ctx.currentSection, ctx.currentPage, c));
  return putPageLine(m.lib, static_cast<int>(m.moveFromRecord), line) > 0 &&
         setPositionCode(m, line, c);
}

void putLine(Main& m) {
  const bool occupied = !currentLine(m).empty();
  if (occupied) {
    showWait(m.lib);
    if (!roomOnPage(m, m.ctx.currentLine)) {
      endWait(m);  // the page is full: the move goes on
      return;
    }
  }
  Operation op(m.lib);
  const bool written = putWhole(m, occupied);
  if (!written) op.rollback();
  // Either way the move is over: the line stands where the store says, on its
  // new place or, after a failure, on its old one.
  endMove(m);
  if (written && !commitAction(m, op)) return;
  drawPage(m);
  if (occupied)
    endWait(m);
  else
    showPageBar(m);
  if (!written) reportNotStored(m);
}

}  // namespace

void reportNotStored(Main& m, std::string_view message) {
  showMessage(m.lib, message);
  beep(m.lib);
}

bool commitAction(Main& m, Operation& op) {
  if (op.commit()) return true;
  // The store and the context are back as they were before the action; the
  // frame says so, marks the Books and hands over to the loader, which reads
  // them again.
  m.next = storeFailure(m.lib, op);
  m.done = true;
  return false;
}

bool roomOnPage(Main& m, int c) {
  if (emptyLineNear(m, c) >= 0) return true;
  showMessage(m.lib, "THIS PAGE IS FULL");
  return false;
}

bool makeRoom(Main& m, int c) {
  showWait(m.lib);
  const int e = emptyLineNear(m, c);
  std::vector<PageRecord> records;
  if (e < 0 || !pageRecords(m, records)) return false;
  const int step = e > c ? 1 : -1;
  for (int i = e - step;; i -= step) {
    if (!shiftLine(m, records, i, i + step)) return false;
    if (i == c) break;
  }
  return true;
}

// After a page was added or removed: a refusal has said why and wrote nothing;
// a change is stored whole and the Book drawn again, or, when a write failed,
// nothing of it is kept.
void finishPageChange(Main& m, Operation& op, PageChange result) {
  switch (result) {
    case PageChange::Nothing: return;
    case PageChange::Refused: endWait(m); return;
    case PageChange::Failed:
      op.rollback();
      redrawBook(m);
      reportNotStored(m);
      return;
    case PageChange::Done:
      if (commitAction(m, op)) redrawBook(m);
      return;
  }
}

void addPage(Main& m) {
  ChainContext& ctx = m.ctx;
  const int entry = pageEntry(ctx, ctx.currentBook, ctx.currentSection, ctx.currentPage);
  if (entry < 0) return;
  // Refused: the page is blank, or a line on the section's last page would be
  // pushed out of reach; the message says which.
  if (entry > 0) showWait(m.lib);
  Operation op(m.lib);
  finishPageChange(m, op,
                   insertBlankPage(m.lib, ctx.currentBook, ctx.currentSection, ctx.currentPage));
}

void delPage(Main& m) {
  ChainContext& ctx = m.ctx;
  const int entry = pageEntry(ctx, ctx.currentBook, ctx.currentSection, ctx.currentPage);
  if (entry < 0) return;
  if (entry == 0) showWait(m.lib);
  Operation op(m.lib);
  finishPageChange(m, op,
                   removeBlankPage(m.lib, ctx.currentBook, ctx.currentSection, ctx.currentPage));
}

// The room for the new line is made when the account is stored, in the same
// operation; here the page is only seen to have room.
void insertAccount(Main& m) {
  if (!onOrdinaryPage(m)) return;
  if (!currentLine(m).empty() && !roomOnPage(m, m.ctx.currentLine)) return;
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
  const std::string answer =
      inputField(m.lib, "A00010Label for this Separator",
                 trimRight(textAt(ctx.analysisTable[element], analysis::label)));
  // The Ledger's notice has been read by now; it is not left over the page.
  if (ctx.currentBook == kLedger) clearMessages(m.lib);
  if (answer != "RESTART") {
    Operation op(m.lib);
    std::string rec = ctx.analysisTable[element];
    setText(rec, analysis::label, fitText(answer, 10));
    const long recno = analysis::sectionLabelRecord(ctx.currentBook, ctx.currentSection);
    if (writeRecord(m.lib, "ANALYSIS", recno, 1, rec) != StoreStatus::Okay) {
      op.rollback();  // what is not stored is not kept either
      showPageBar(m);
      reportNotStored(m);
      return;
    }
    ctx.analysisTable[element] = rec;
    if (!commitAction(m, op)) return;
    drawTab(m, ctx.currentSection);
  }
  showPageBar(m);
}

}  // namespace keda::mainprog

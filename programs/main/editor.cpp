// The account editor: Insert makes a new account on the cursor line, Change
// edits the account on it, Delete closes it. A box over the page shows the
// account number and title on rows 7 and 8 and the Book's fields on rows 9 to
// 21, a screen page at a time, as the field schema and the editor layout lay
// them out. A new account is walked through the fields that must be asked;
// otherwise a menu moves between the rows and edits one. The account stays in
// memory until it is stored; leaving without storing changes nothing.
#include "frame/base/text.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/blankaccount.h"
#include "frame/records/book.h"
#include "frame/records/logmarks.h"
#include "frame/records/pageline.h"
#include "frame/records/pagelines.h"
#include "frame/records/schemafile.h"
#include "frame/records/system.h"
#include "frame/records/transactions.h"
#include "frame/records/updates.h"
#include "programs/main/main.h"

namespace keda::mainprog {

namespace {

constexpr int kNew = 0, kChange = 1, kClose = 2;
constexpr int kTop = 6, kBottom = 22, kLeft = 13, kRight = 68;
constexpr int kMarkColour = 10, kWaitColour = 9;
constexpr std::string_view kMenuPrompt =
    "#Move Up or Down then Press Edit or Press Finish to Store the Account";

void drawFieldRows(Main& m, AccountEdit& e) {
  for (int row = 9; row <= 21; ++row) drawEditorRow(m, e, row);
}

void showMarks(Main& m, const AccountEdit& e, bool on) {
  printAt(m.lib, on ? m.ctx.rowMarkLeft : " ", kMarkColour * 100 + e.row, kLeft + 1);
  printAt(m.lib, on ? m.ctx.rowMarkRight : " ", kMarkColour * 100 + e.row, kRight - 1);
}

// The highest screen page that has a field.
int lastFieldPage(Main& m) {
  const long size = static_cast<long>(m.ctx.editorLayout.size());
  int last = 0;
  for (int p = 0; (13L * p + 9) * 5 + m.ctx.currentBook - 46 < size; ++p)
    for (int r = 9; r <= 21; ++r)
      if (editorField(m, p, r)) last = p;
  return last;
}

// ---- Moving between rows -------------------------------------------------------

void goTo(Main& m, AccountEdit& e, int page, int row) {
  if (page != e.page) {
    e.page = page;
    drawFieldRows(m, e);
  }
  e.row = row;
}

// The rows the menu stops at: the number and the title on every screen page,
// then the page's fields (less those skipped when an account is changed).
bool isStop(Main& m, const AccountEdit& e, int page, int row) {
  if (row == 7 || row == 8) return true;
  std::optional<SchemaLine> f = editorField(m, page, row);
  return f && !(e.mode == kChange && f->editing == '?');
}

// One row up (-1) or down (+1), across screen pages; false at either end.
bool step(Main& m, AccountEdit& e, int direction) {
  const int last = lastFieldPage(m);
  int p = e.page, r = e.row;
  for (;;) {
    r += direction;
    if (r > 21) {
      if (++p > last) return false;
      r = 7;
    } else if (r < 7) {
      if (--p < 0) return false;
      r = 21;
    }
    if (isStop(m, e, p, r)) {
      goTo(m, e, p, r);
      return true;
    }
  }
}

// To a screen page's first field row (the number row when it has none).
bool turnTo(Main& m, AccountEdit& e, int page) {
  if (page < 0 || page > lastFieldPage(m)) return false;
  int row = 9;
  while (row <= 21 && !isStop(m, e, page, row)) ++row;
  goTo(m, e, page, row > 21 ? 7 : row);
  return true;
}

// The rows of a walk: the number, the title, then every field that is asked.
bool isWalkStop(Main& m, int page, int row) {
  if (row == 7 || row == 8) return true;
  std::optional<SchemaLine> f = editorField(m, page, row);
  return f && f->asked;
}

bool nextWalkRow(Main& m, AccountEdit& e) {
  const int last = lastFieldPage(m);
  for (int p = e.page, r = e.row + 1; p <= last; ++p, r = 9)
    for (; r <= 21; ++r)
      if (isWalkStop(m, p, r)) {
        goTo(m, e, p, r);
        return true;
      }
  return false;
}

// Walks from the current row on; Done when the last field has been passed.
EditOutcome walk(Main& m, AccountEdit& e) {
  e.walking = true;
  EditOutcome o = EditOutcome::Done;
  if (isWalkStop(m, e.page, e.row) || nextWalkRow(m, e)) {
    do {
      o = editEditorRow(m, e);
    } while (o == EditOutcome::Done && nextWalkRow(m, e));
  }
  e.walking = false;
  return o;
}

// ---- Storing -------------------------------------------------------------------

// The record of the account's page line on the cursor line, in `found` (0 when
// none). False when a page line could not be read.
bool findPageLineRecord(Main& m, const AccountEdit& e, long& found) {
  const ChainContext& ctx = m.ctx;
  const std::string key =
      pageline::keyOf(e.book, ctx.currentSection, ctx.currentPage, ctx.currentLine);
  found = 0;
  for (long r = pageLinePosition(m.lib, key); r <= ctx.pageLineCount; ++r) {
    std::string line;
    if (readPageLine(m.lib, r, line) != StoreStatus::Okay) return false;
    if (textAt(line, pageline::key) != key) break;
    if (uint2At(line, pageline::account) == e.recno) {
      found = r;
      break;
    }
  }
  return true;
}

void countAccount(Main& m, const AccountEdit& e, int delta) {
  std::string& bookRec = m.ctx.bookRecords[static_cast<size_t>(e.book)];
  setInt2(bookRec, book::accountCount, int2At(bookRec, book::accountCount) + delta);
}

// A new account and a closed one change the account map and the counters;
// they are written with the account, so that the Books on disk are whole after
// every finished operation.
bool finishStore(Main& m, AccountEdit& e, int counted) {
  countAccount(m, e, counted);
  return writePendingCounts(m.lib, m.pending);
}

// The account's records, its page line (with the room made for it when the
// cursor line is taken) and the Book's last number given.
bool storeNew(Main& m, AccountEdit& e) {
  ChainContext& ctx = m.ctx;
  const int n = acct::recordsFor(e.book);
  if (!accountRecordsFree(m.lib, e.recno, n)) return true;  // said so; nothing written
  printAt(m.lib, " Wait Please ", kWaitColour * 100 + 2, 34);
  refreshScreen(m.lib);
  const int section = ctx.currentSection, page = ctx.currentPage, line = ctx.currentLine;
  if (!currentLine(m).empty() && !makeRoom(m, line)) return false;
  setUInt2(e.account, acct::positionCode, acct::positionCodeOf(section, page, line));
  if (!markAccountRecords(m.lib, m.pending, e.recno, n)) return false;
  // The line goes to its place in the file; the directory of every Book
  // follows the lines it moves on.
  if (insertPageLine(
          m.lib, makePageLine(m.lib, e.book, section, page, line, textAt(e.account, acct::number),
                              textAt(e.account, acct::title), e.recno)) == 0)
    return false;
  setFlag(ctx.systemRecord, sys::pageStructureChanged, true);

  // From now on the Book proposes the number after this one.
  const std::string number = trimBoth(textAt(e.account, acct::number));
  book::setLastAccountNumber(ctx.bookRecords[static_cast<size_t>(e.book)], number);
  return writeRecord(m.lib, "ACCOUNT", static_cast<long>(e.recno), 3, e.account) ==
             StoreStatus::Okay &&
         writeSystemRecord(m.lib) && finishStore(m, e, 1);
}

bool storeChange(Main& m, AccountEdit& e) {
  if (e.numberOrTitleChanged) {
    long r = 0;
    if (!findPageLineRecord(m, e, r)) return false;
    if (r > 0) {
      std::string line;
      if (readPageLine(m.lib, r, line) != StoreStatus::Okay) return false;
      setText(line, pageline::number, textAt(e.account, acct::number));
      setText(line, pageline::title, textAt(e.account, acct::title));
      if (writePageLine(m.lib, r, line) != StoreStatus::Okay) return false;
    }
    setFlag(m.ctx.systemRecord, sys::pageStructureChanged, true);
  }
  return writeRecord(m.lib, "ACCOUNT", static_cast<long>(e.recno), 3, e.account) ==
             StoreStatus::Okay &&
         writeSystemRecord(m.lib);
}

// Frees the account's records and transactions and empties its page line.
bool closeAccount(Main& m, AccountEdit& e) {
  printAt(m.lib, " Wait Please ", kWaitColour * 100 + 2, 31);
  refreshScreen(m.lib);
  if (!releaseAccount(m.lib, m.pending, e.recno, acct::recordsFor(e.book))) return false;
  if (!deleteAccountChain(m.lib, m.pending, e.account, e.recno).ok) return false;
  long r = 0;
  if (!findPageLineRecord(m, e, r)) return false;
  if (r > 0 && !emptyPageLine(m.lib, r)) return false;
  setFlag(m.ctx.systemRecord, sys::pageStructureChanged, true);
  return writeSystemRecord(m.lib) && finishStore(m, e, -1);
}

// Runs one of the store steps as one operation: stored whole, or, when a read
// or a write fails, nothing of it - the store, the context and the pending
// counts go back to where they were. The page is drawn from the store when the
// editor closes.
void storeWhole(Main& m, AccountEdit& e, bool (*step)(Main&, AccountEdit&)) {
  const PendingCounts pending = m.pending;
  Operation op(m.lib);
  if (step(m, e)) {
    if (!commitAction(m, op)) m.pending = pending;
    return;
  }
  op.rollback();
  m.pending = pending;
  reportNotStored(m);
}

// A new account needs its number and title before it can be stored.
bool canStore(const AccountEdit& e) {
  return e.mode != kNew || (!trimBoth(textAt(e.account, acct::number)).empty() &&
                            !trimBoth(textAt(e.account, acct::title)).empty());
}

// ---- The menu ------------------------------------------------------------------

// Moves and edits until the account is to be stored (true) or left (false).
bool runMenu(Main& m, AccountEdit& e) {
  const std::string labels =
      std::string("*|*|*|*|*|*|") + (e.mode == kNew ? "Go On" : "*") + "|Edit|Restart|Finish|";
  for (;;) {
    showMarks(m, e, true);
    const int choice = menu(m.lib, labels, kMenuPrompt);
    showMarks(m, e, false);
    bool moved = true;
    switch (choice) {
      case 7:
        if (walk(m, e) == EditOutcome::Done) {
          if (canStore(e)) return true;
          moved = false;
        }
        break;
      case 8:
        if (editEditorRow(m, e) == EditOutcome::Leave) return false;
        break;
      case 9: return false;
      case 10:
        if (canStore(e)) return true;
        moved = false;
        break;
      case 11: moved = step(m, e, -1); break;
      case 12: moved = step(m, e, +1); break;
      case 13: moved = turnTo(m, e, e.page + 1); break;
      case 14: moved = turnTo(m, e, e.page - 1); break;
      case 15: goTo(m, e, 0, 7); break;
      default: break;
    }
    if (!moved) beep(m.lib);
  }
}

// ---- Opening and closing the editor --------------------------------------------

// Closing deletes the account's transactions. One that no log has printed yet
// is not in the audit trail, though the control account holds it: it would be
// gone without a trace. The marks of the transactions tell, whatever the
// log-due flag of the Books says (the Inventory's are never logged).
bool awaitsTheLog(Main& m, const AccountEdit& e) {
  const RecordRead read = readRecord(m.lib, "ACCOUNT", static_cast<long>(e.recno));
  if (acct::isMissing(read)) return false;  // the editor says so when it opens it
  const std::string& account = read.record();
  bool waiting = false;
  walkClosingChain(m.lib, account, e.recno, [&](long, const std::string& rec) {
    waiting = logmarks::awaitsLog(rec);
    return !waiting;
  });
  return waiting;
}

// The refusals before an account is changed or closed; true when refused.
bool refused(Main& m, const AccountEdit& e, const std::string& line) {
  const ChainContext& ctx = m.ctx;
  auto refuse = [&](std::string_view message) {
    showMessage(m.lib, message);
    return true;
  };
  if (line.empty() || pageline::isEmptyLine(line)) return refuse("That line is empty");
  if (e.book == kLedger && ctx.supervisorMode == kFalse)
    return refuse("The Information is Password Protected");
  if (e.mode != kClose) return false;
  if (awaitsTheLog(m, e))
    return refuse("The Transaction Log must be printed before Accounts can be Closed");
  if (e.book == kLedger) {
    const int books = ctx.jobCardsEnabled != kFalse ? 5 : 4;
    for (int b = 1; b <= books; ++b)
      for (int position : {39, 41, 43, 45})
        if (uint2At(ctx.bookRecords[static_cast<size_t>(b)], book::postingSlotAt(position)) ==
            e.recno)
          return refuse("Other ledgers post to this Account");
  }
  return false;
}

// The account on the cursor line, or the template and free records of a new one.
bool openAccount(Main& m, AccountEdit& e) {
  const size_t length = static_cast<size_t>(acct::kRecordLength * acct::recordsFor(e.book));
  if (e.mode == kNew) {
    const Allocation a = allocateAccount(m.lib, m.pending.amap, acct::recordsFor(e.book));
    // No space has been reported by the search; an account map that cannot
    // be read (or written back) is reported here.
    if (a.result == AllocationResult::MapError) showMessage(m.lib, kNotRead);
    if (a.result != AllocationResult::Found) return false;
    e.recno = a.recno;
    e.account = m.ctx.accountTemplates[static_cast<size_t>(e.book - 1)];
    if (e.account.empty()) e.account = blankAccount(e.book, m.ctx.country);
    e.account.resize(length, ' ');
    setText(e.account, acct::number, "");
    setText(e.account, acct::title, "");
    return true;
  }
  const RecordRead read = readRecord(m.lib, "ACCOUNT", static_cast<long>(e.recno));
  if (read.failed()) {
    showMessage(m.lib, kNotRead);
    return false;
  }
  if (acct::isMissing(read)) {
    showMessage(m.lib, "That line is empty");
    return false;
  }
  e.account = read.record();
  if (e.account.size() < length) e.account.resize(length, ' ');
  return true;
}

// The zero-before-closing check and the confirmation; true when confirmed. An
// account whose balance is not zero is not closed: the balance would be lost
// from its Book while the control account still holds it.
bool confirmClose(Main& m, AccountEdit& e) {
  bool flagged = false;
  for (int p = 0; p <= lastFieldPage(m); ++p)
    for (int r = 9; r <= 21; ++r)
      if (std::optional<SchemaLine> f = editorField(m, p, r)) flagged |= mustBeZero(e, *f);
  if (flagged) {
    showMessage(m.lib,
                "The Item(s) indicated above should be Zero before the Account can be Closed");
    refreshScreen(m.lib);
    waitSeconds(m.lib, 3);
    return false;
  }
  return askYesRestartNo(m.lib, "Are you sure you wish to Close this Account ?") == 1;
}

void runEditor(Main& m, AccountEdit& e) {
  if (!openAccount(m, e)) return;
  drawEditorRow(m, e, 7);
  drawEditorRow(m, e, 8);
  drawFieldRows(m, e);
  if (e.mode == kClose) {
    if (confirmClose(m, e)) storeWhole(m, e, closeAccount);
    return;
  }
  bool toStore = false;
  if (e.mode == kNew) toStore = walk(m, e) == EditOutcome::Done && canStore(e);
  if (!toStore) toStore = runMenu(m, e);
  if (!toStore) return;
  storeWhole(m, e, e.mode == kNew ? storeNew : storeChange);
}

}  // namespace

void editAccount(Main& m, int mode) {
  ChainContext& ctx = m.ctx;
  if (ctx.currentBook < 1 || ctx.currentBook > 5 || ctx.currentSection == kReportsSection ||
      m.moving || ctx.currentLine < 0 || ctx.currentLine >= static_cast<int>(m.lines.size()))
    return;
  AccountEdit e;
  e.mode = mode;
  e.book = ctx.currentBook;
  if (mode != kNew) {
    const std::string& line = m.lines[static_cast<size_t>(ctx.currentLine)];
    e.recno = line.empty() ? 0 : uint2At(line, pageline::account);
    if (refused(m, e, line)) return;
  }
  // An account is made, changed and closed only through a sound field schema:
  // a field it describes wrongly would be stored over another, or beyond the
  // record, or a balance not be seen when the account is closed.
  if (const std::string problem = loadFieldSchema(m); !problem.empty()) {
    drawPage(m);
    showPageBar(m);
    showMessage(m.lib, problem + ". No account is made, changed or closed until " +
                           std::string(kSchemaFile) + " is put right");
    beep(m.lib);
    return;
  }
  fillBox(m.lib, 7 * 100 + kTop, kBottom, kLeft, kRight);
  drawFrame(m.lib, kTop, kBottom, kLeft, kRight, 1);
  runEditor(m, e);
  // The page, drawn again from the file, takes the place of the box.
  drawPage(m);
  showPageBar(m);
}

}  // namespace keda::mainprog

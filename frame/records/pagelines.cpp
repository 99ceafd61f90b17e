// Page-line upkeep: insert, empty, put a moved line, add and remove blank
// pages. Whatever moves lines in the file keeps the page directory of every
// Book in step with it.
#include "frame/records/pagelines.h"

#include <algorithm>

#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/limits.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"

namespace keda {

namespace {

// The last page of a section the page browser turns to.
constexpr int kLastPage = limits::kHighestPage;

// Moves page line `from` to record `to`; false on a read or write error.
bool copyPageLine(Library& lib, long from, long to) {
  std::string rec;
  return readPageLine(lib, from, rec) == StoreStatus::Okay &&
         writePageLine(lib, to, rec) == StoreStatus::Okay;
}

// SYSTEM 34: the layout of the pages has changed. False when SYSTEM could not
// be written.
bool setPageStructureChanged(Library& lib) {
  setFlag(lib.ctx.systemRecord, sys::pageStructureChanged, true);
  return writeSystemRecord(lib);
}

// Moves the account of a line by `pages` pages: its position code changes by
// 36 a page, written when the account reads back complete. False when the
// account could not be read or written.
bool movePositionCode(Library& lib, const std::string& line, int pages) {
  double recno = uint2At(line, pageline::account);
  if (recno <= 0) return true;
  const RecordRead read = readRecord(lib, "ACCOUNT", static_cast<long>(recno), 1, 0);
  if (read.failed()) return false;
  if (acct::isMissing(read)) return true;  // a line without its account: nothing to follow
  std::string rec = read.record();
  double code = uint2At(rec, acct::positionCode) + 36.0 * pages;
  setUInt2(rec, acct::positionCode, std::max(0.0, code));
  return writeRecord(lib, "ACCOUNT", static_cast<long>(recno), 3, rec) == StoreStatus::Okay;
}

// From record `from` on, every line of the Book and section moves `pages`
// pages, and its account with it. A page-line error ends the shift there.
PageChange shiftPages(Library& lib, int book, int section, long from, int pages) {
  bool accountsOk = true;
  for (long r = from; r <= lib.ctx.pageLineCount; ++r) {
    std::string line;
    if (readPageLine(lib, r, line) != StoreStatus::Okay) return PageChange::Failed;
    if (pageline::endsScan(line) || smallAt(line, pageline::book) != book ||
        smallAt(line, pageline::section) != section)
      break;
    setSmall(line, pageline::page, smallAt(line, pageline::page) + pages);
    // The line first: a line that could not be written keeps its account's
    // position code as it was.
    if (!writePageLineAt(lib, r, line)) return PageChange::Failed;
    if (!movePositionCode(lib, line, pages)) accountsOk = false;
  }
  return accountsOk ? PageChange::Done : PageChange::Failed;
}

// After a shift the directory follows the file, and SYSTEM 34 says the pages
// have changed. After a failed shift the directory is read again from what the
// file holds where the shift broke off (a caller inside an operation rolls
// both back anyway, so a rebuild that cannot read the file changes nothing of
// the answer).
PageChange finishPageChange(Library& lib, int book, int section, PageChange shifted) {
  if (shifted != PageChange::Done) {
    (void)rebuildPageDirectory(lib, book, section);
    return PageChange::Failed;
  }
  return setPageStructureChanged(lib) ? PageChange::Done : PageChange::Failed;
}

}  // namespace

std::string makePageLine(const Library& lib, int book, int section, int page, int line,
                         std::string_view number, std::string_view title, double accountRecno) {
  std::string rec = pageline::keyOf(book, section, page, line);
  setText(rec, pageline::number, number);
  setText(rec, pageline::title, title);
  setUInt2(rec, pageline::account, accountRecno);
  rec.resize(static_cast<size_t>(std::max(lib.ctx.pageLineLength, pageline::kMinLength)), ' ');
  return rec;
}

int insertPageLine(Library& lib, const std::string& line) {
  ChainContext& ctx = lib.ctx;
  if (pageLinesFull(ctx)) {
    showMessage(lib, "The Book Pages are full");
    return 0;
  }
  const int count = ctx.pageLineCount;
  const int place = pageLinePosition(lib, line);
  bool moved = false;
  bool ok = true;
  for (int r = count; r >= place; --r) {
    if (!copyPageLine(lib, r, r + 1)) {
      ok = false;
      break;
    }
    moved = true;
  }
  if (ok) ok = writePageLineAt(lib, place, line);
  if (ok || moved) {
    ctx.pageLineCount = count + 1;
    ctx.pageLineCountD = ctx.pageLineCount;
  }
  if (!ok) {
    showMessage(lib, "The Book Pages need Rebuilding");
    return 0;
  }
  // Every line from the place on, of whatever Book, now stands one record
  // further: the pages of all Books follow, and the new line's page gets it.
  followPageLineShift(ctx, place, count, +1);
  notePageLine(ctx, line, place);
  return place;
}

bool emptyPageLine(Library& lib, long recno) {
  std::string line;
  if (readPageLine(lib, recno, line) != StoreStatus::Okay) return false;
  pageline::clear(line);
  return writePageLineAt(lib, recno, line);
}

int putPageLine(Library& lib, int oldRecno, const std::string& line) {
  ChainContext& ctx = lib.ctx;
  std::string old;
  if (readPageLine(lib, oldRecno, old) != StoreStatus::Okay) return 0;
  int place = pageLinePosition(lib, line);
  int target;
  if (place == oldRecno || place == oldRecno + 1) {
    target = oldRecno;
  } else if (place > oldRecno + 1) {
    for (int r = oldRecno + 1; r < place; ++r)
      if (!copyPageLine(lib, r, r - 1)) return 0;
    target = place - 1;
  } else {
    for (int r = oldRecno - 1; r >= place; --r)
      if (!copyPageLine(lib, r, r + 1)) return 0;
    target = place;
  }
  if (!writePageLineAt(lib, target, line)) return 0;
  if (ctx.pageLineCount < target) {
    ctx.pageLineCount = target;
    ctx.pageLineCountD = target;
  }
  // Only lines of the Book between the old place and the new one have moved
  // (a line stays in its Book): its directory is read again from the lower of
  // the two sections. A page may have lost its last record on the way.
  const int book = smallAt(line, pageline::book);
  const bool sameBook = smallAt(old, pageline::book) == book;
  const int from = std::min(smallAt(old, pageline::section), smallAt(line, pageline::section));
  const bool followed =
      sameBook ? rebuildPageDirectory(lib, book, from) : rebuildPageDirectory(lib);
  return followed ? target : 0;
}

PageChange insertBlankPage(Library& lib, int book, int section, int page) {
  ChainContext& ctx = lib.ctx;
  int first = pageEntry(ctx, book, section, page);
  if (first < 0) return PageChange::Nothing;
  if (first == 0) {
    showMessage(lib, "That page is already blank");
    return PageChange::Refused;
  }
  // The browser turns no further than the last page; a line on it would be
  // pushed out of reach.
  if (pageEntry(ctx, book, section, kLastPage) > 0) {
    showMessage(lib, "There is no room for another page in this Section");
    return PageChange::Refused;
  }
  PageChange shifted = shiftPages(lib, book, section, first, +1);
  if (shifted == PageChange::Done)
    pageDirectoryOf(ctx, book, section).insert(2 * static_cast<size_t>(page), encodeInt2(0));
  return finishPageChange(lib, book, section, shifted);
}

PageChange removeBlankPage(Library& lib, int book, int section, int page) {
  ChainContext& ctx = lib.ctx;
  int entry = pageEntry(ctx, book, section, page);
  if (entry < 0) return PageChange::Nothing;
  if (entry > 0) {
    showMessage(lib, "That page is not blank");
    return PageChange::Refused;
  }
  PageChange shifted = PageChange::Done;
  for (int q = page + 1; pageEntry(ctx, book, section, q) >= 0; ++q) {
    int next = pageEntry(ctx, book, section, q);
    if (next > 0) {
      shifted = shiftPages(lib, book, section, next, -1);
      break;
    }
  }
  if (shifted == PageChange::Done)
    pageDirectoryOf(ctx, book, section).erase(2 * static_cast<size_t>(page), 2);
  return finishPageChange(lib, book, section, shifted);
}

bool writePageLineAt(Library& lib, long recno, const std::string& line) {
  return writePageLine(lib, recno, line) == StoreStatus::Okay;
}

StoreStatus readPageRecords(Library& lib, int book, int section, int page,
                            const PageRecordVisitor& visit) {
  const ChainContext& ctx = lib.ctx;
  const int first = pageEntry(ctx, book, section, page);
  for (long r = first; first > 0 && r <= ctx.pageLineCount; ++r) {
    std::string line;
    if (readPageLine(lib, r, line) != StoreStatus::Okay) return StoreStatus::Error;
    if (line.size() < 4 || pageline::endsScan(line)) break;
    if (smallAt(line, pageline::book) != book || smallAt(line, pageline::section) != section ||
        smallAt(line, pageline::page) != page)
      break;
    visit(r, line);
  }
  return StoreStatus::Okay;
}

}  // namespace keda

// Page-line upkeep shared by the main program, the account editor and the
// price import: building a line, inserting it at its place in the sorted
// page-line file, emptying a line, putting a moved line at its new place, and
// adding or removing a blank page (page numbers of the later lines and the
// position codes of their accounts shift with it).
//
// Each of them leaves the page directory of every Book true: a line inserted
// moves every later record of every Book one place on, and their pages follow.
// A caller that changes several records for one user action does so inside an
// Operation; on a failure it rolls the whole action back, the directory with it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frame/base/context.h"
#include "frame/library/limits.h"
#include "frame/library/store.h"

namespace keda {

class Library;

// No line can be added to the page-line file: it holds limits::kMostPageLines
// (the page directory notes the first line of a page by its record number,
// an int2).
inline bool pageLinesFull(const ChainContext& ctx) {
  return ctx.pageLineCount >= limits::kMostPageLines;
}

// A page line of ctx.pageLineLength characters: key, number (10), title (28)
// and the account's record number.
std::string makePageLine(const Library& lib, int book, int section, int page, int line,
                         std::string_view number, std::string_view title, double accountRecno);

// Inserts the line at its place: the records from ctx.pageLineCount down to
// the place move up by one and the line is written into the gap;
// pageLineCount grows by 1, and so does the start of the Job Cards lines when
// the Job Cards are in use and another Book's line goes before them (a Job
// Cards line put before the first one becomes the start). The directory
// entries of every Book that pointed at the moved records follow them, and the
// new line's page gets its record. Answers the record written. A read or write
// error while shifting shows "The Book Pages need Rebuilding" and answers 0:
// the new line is not written, no line already in the file is lost (the last
// one moved stands twice), and the directory is left for the caller's
// rollback. A full file (pageLinesFull) shows "The Book Pages are full" and
// answers 0, changing nothing.
[[nodiscard]] int insertPageLine(Library& lib, const std::string& line);

// Empties page line r in the file: number and title blank, account 0, the key
// kept. False when the read or the write failed.
[[nodiscard]] bool emptyPageLine(Library& lib, long recno);

// Writes a moved line at the place of its new key in the same Book: the
// records between its old record `oldRecno` and the new place shift by one
// towards the old record, which the line replaces (when the new place is next
// to the old record the old record is reused). The Book's directory is read
// again from the lower of the old and the new section. Answers the record
// written, 0 when a read or write failed.
[[nodiscard]] int putPageLine(Library& lib, int oldRecno, const std::string& line);

enum class PageChange {
  Done,
  Nothing,  // the page is beyond the directory
  Refused,  // the message has been shown
  Failed,   // a page-line read or write failed; shifting ended there
};

// A blank page before `page` of a section: every line from the page's first
// record on, while it belongs to the section, moves one page on, and its
// account's position code grows by 36. The directory gets a blank entry and
// SYSTEM 34 is set and written (Failed when it cannot be). "That page is
// already blank" on a blank page; "There is no room for another page in this
// Section" when page 85, the last the browser turns to, holds a line.
[[nodiscard]] PageChange insertBlankPage(Library& lib, int book, int section, int page);
// Removes a blank `page`: the lines of the following pages move one page back
// (position codes - 36) and the page leaves the directory. "That page is not
// blank" when it holds a line.
[[nodiscard]] PageChange removeBlankPage(Library& lib, int book, int section, int page);

// Writes page line `recno`; false when the write failed.
[[nodiscard]] bool writePageLineAt(Library& lib, long recno, const std::string& line);

// Calls visit(record, line) for every record of a page, emptied lines too, in
// file order from the page's first record in the directory, up to the first
// record of another page or the end mark. Error when a record could not be
// read: the visits stop there.
using PageRecordVisitor = std::function<void(long recno, const std::string& line)>;
StoreStatus readPageRecords(Library& lib, int book, int section, int page,
                            const PageRecordVisitor& visit);

}  // namespace keda

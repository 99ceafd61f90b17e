// The page directory of every Book and section, rebuilt from the page-line file:
// element 6 x section + book of ctx.pageDirectory holds, for each page p, the
// record number of the page's first line as int2 at characters 2p + 1 and
// 2p + 2 (0 = a blank page). A rebuilt section starts as one blank page 0 and
// reaches the highest page that holds a line.
//
// The procedures that move page lines in the file (frame/records/pagelines)
// keep the directory of every Book true as they go: followPageLineShift and
// notePageLine for an insert, a rebuild of one Book for a put.
#pragma once

#include <string>
#include <string_view>

namespace keda {

struct ChainContext;
class Library;

// The directory text of a section of a Book.
std::string& pageDirectoryOf(ChainContext& ctx, int book, int section);
// The first record of a page: 0 for a blank page, -1 beyond the directory.
int pageEntry(const ChainContext& ctx, int book, int section, int page);

// Every Book: reads page lines 1..ctx.pageLineCount (a record holding
// character 26 ends the scan) and keeps the record of the first Job Cards line
// in ctx.jobCardsLineStart (0 when the Job Cards are not in use or have no
// lines). False when a record cannot be read; the scan stops there.
bool rebuildPageDirectory(Library& lib);

// One Book, from a section on (0 = every section): those sections are reset,
// and the scan starts at the first record of that section (record 1 for 0)
// and ends at a line of a later Book, a read error or character 26.
bool rebuildPageDirectory(Library& lib, int book, int fromSection);

// The start of the Job Cards lines held in the chain context (0 = not kept).
int jobCardsStart(const ChainContext& ctx);

// Page-line records first..last have each moved `delta` places (+1 or -1) in
// the file: every directory entry of every Book that points among them moves
// with them, and so does the start of the Job Cards lines when it is kept.
void followPageLineShift(ChainContext& ctx, long first, long last, int delta);

// A line now stands at record r: its section's directory reaches its page, and
// the page's entry becomes r when the page had no line or only later ones. A
// Job Cards line before their start (or the first of them) becomes the start
// when the Job Cards are in use.
void notePageLine(ChainContext& ctx, std::string_view line, long r);

}  // namespace keda

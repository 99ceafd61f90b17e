// The page directory of every Book and section, rebuilt from the page-line file:
// element 6 x section + book of ctx.pageDirectory holds, for each page p, the
// record number of the page's first line as int2 at characters 2p + 1 and
// 2p + 2 (0 = a blank page). A rebuilt section starts as one blank page 0 and
// reaches the highest page that holds a line.
#pragma once

#include <string>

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

}  // namespace keda

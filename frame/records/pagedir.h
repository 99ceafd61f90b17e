// The page directory of every Book and section, rebuilt from the page-line file:
// element 6 x section + book of ctx.pageDirectory holds, for each page p, the
// record number of the page's first line as int2 at characters 2p + 1 and
// 2p + 2 (0 = a blank page), up to the highest page that holds a line.
#pragma once

namespace keda {

struct ChainContext;
class Library;

// Reads ctx.pageLineCount records of the page-line file; a record holding
// character 26 ends the scan. False when a record cannot be read.
bool rebuildPageDirectory(Library& lib);

}  // namespace keda

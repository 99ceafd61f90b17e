// Rebuilding the Books: what ties the records together is worked out again
// from the records that hold the facts, and every record that disagrees is
// set right.
//
//  - a section's highest record number beyond what it can hold, set back to
//    the highest record held;
//  - the page-line file: a lost line (a gap in the file) is closed up, and an
//    account that no line names gets its line again from its position code;
//  - the page directory of every Book, from the page-line file;
//  - the account map (AMAP), from the ACCOUNT records: the first record of an
//    account 28, the second of a supplier or customer 29, an "EMPTY" record 27;
//  - each account's position code, from the page line that names it;
//  - the transaction map (TMAP), from the TRANS records: the type code of a
//    record in use, 27 for a free one; a map record held in the chain context
//    becomes the rebuilt one;
//  - each account's transaction chain, rebuilt through the map when walking it
//    finds it broken or looping, or when a transaction of the account is on no
//    chain;
//  - the counters: the accounts of each Book record, and the ACCOUNT records
//    and the transactions in use in SYSTEM; an update left in progress is
//    cleared.
//
// What the rebuild cannot make again it counts: the suppliers, customers and
// Ledger accounts whose transactions, once their chains are whole, do not
// add up to their balance (a transaction lost, a balance changed).
//
// Only records that change are written, so sound Books stay exactly as they
// were. Everything is written inside the operation the caller has open, which
// stores the whole rebuild or nothing of it.
#pragma once

namespace keda {

class Library;

struct RebuildSummary {
  int chains = 0;         // account chains rebuilt
  long mapEntries = 0;    // AMAP and TMAP characters set right
  long pageEntries = 0;   // page-directory entries that changed
  int positionCodes = 0;  // accounts given the place of their page line
  long pageLines = 0;     // page-line gaps closed and lost lines put back
  int extents = 0;        // sections' highest record numbers set back
  int counters = 0;       // counters of SYSTEM and the Book records set right
  bool updateCleared = false;
  int unbalanced = 0;  // accounts whose transactions do not add up to their balance

  long mended() const {
    return chains + mapEntries + pageEntries + positionCodes + pageLines + extents + counters +
           (updateCleared ? 1 : 0);
  }
};

// The rebuild, with progress on row 12 ("Accounts  record 17", ...). False
// when a record could not be read or written: the caller rolls back.
// Requires an open operation (frame/library/operation.h).
bool rebuildBooks(Library& lib, RebuildSummary& summary);

}  // namespace keda

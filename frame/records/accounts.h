// Account upkeep shared by the main program and the price import: finding
// free ACCOUNT records through the account map, checking and marking them,
// releasing the records of a closed account, and writing what that leaves
// pending (the held AMAP record, the Book records and the SYSTEM counters)
// when the main program chains away.
//
// A new account goes in three steps: allocateAccount() finds the records while
// the editor opens; accountRecordsFree() and markAccountRecords() run when the
// account is stored. The AMAP record stays held in memory (modified) until
// writePendingCounts() or until another AMAP record is needed.
#pragma once

#include <string>

namespace keda {

class Library;

// The AMAP record held in memory.
struct AccountMap {
  int recordNo = 0;  // 0 = none held
  std::string record;
  bool modified = false;
};

// What creating and closing accounts leaves to be written when the main
// program next chains away.
struct PendingCounts {
  AccountMap amap;
  double accountRecords = 0;  // net ACCOUNT records added (+) or released (-)
  double transRecords = 0;    // net TRANS records; negative once transactions are deleted
  int lowestFreedTmap = 0;    // lowest TMAP record with freed numbers; 0 = none
  bool changed = false;       // an account was created or closed in this run
};

enum class AllocationRule {
  WithinCapacity,    // up to SYSTEM 47-48, wrapping round the map once
  ForwardUnlimited,  // AMAP records 1, 2, 3 ... with no capacity limit
};

enum class AllocationResult { Found, NoSpace, MapError };

struct Allocation {
  AllocationResult result = AllocationResult::NoSpace;
  double recno = 0;  // the first record of the account when Found
};

// Makes AMAP record k the held one: the record held so far is written back
// first when it was modified. A record past the end (or never written) is all
// free. False when the write-back or the read fails.
bool holdAccountMap(Library& lib, AccountMap& amap, int k);

// Finds n (1 or 2) consecutive free ACCOUNT records inside one AMAP record,
// never across two. With WithinCapacity the search starts at the held record
// (AMAP record 1 when none is held), moves on record by record, back to 1 after
// record INT(capacity / 254), and when it comes round to its start shows "There
// is not enough space in the Database". Nothing is marked.
Allocation allocateAccount(Library& lib, AccountMap& amap, int n,
                           AllocationRule rule = AllocationRule::WithinCapacity);

// Every record of the candidate must still be free (never written, past the end, or
// a free record text); otherwise shows "RECORD ALREADY OCCUPIED ....PLEASE
// REBUILD THE PAGES" (or, for a record that cannot be read, "The Books could
// not be read: nothing was stored") and answers false.
bool accountRecordsFree(Library& lib, double recno, int n);

// Marks the records in the map (28, and 29 for the second record) and adds n
// to the pending count. False when the AMAP record cannot be held.
bool markAccountRecords(Library& lib, PendingCounts& pending, double recno, int n);

// Frees the records of a closed account: each is written as a free record,
// its map characters become 27 and the pending count drops by n. The page line
// and the transactions are the caller's (emptyPageLine, deleteAccountChain).
// False when a write failed or the AMAP record cannot be held.
bool releaseAccount(Library& lib, PendingCounts& pending, double recno, int n);

// When accounts were created or closed: writes the held AMAP record, and only
// when that answered "OKAY" (or none is held) the Book records, then SYSTEM
// 227-228 and 230-231 changed by the net counts and 229 lowered to the lowest
// freed TMAP record, and the SYSTEM record. The pending counts are cleared once
// written. False when any write failed (a failed AMAP write leaves them pending).
bool writePendingCounts(Library& lib, PendingCounts& pending);

}  // namespace keda

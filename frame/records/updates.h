// The update-in-progress mark and the record counters of the SYSTEM record.
// A program that stores transactions sets SYSTEM 35 and 36 before it changes
// anything and clears 35 when it has finished, so that an update cut off
// half-way shows the next time the Books are opened; 36 (the transaction log
// is due) stays set until the log has been printed.
#pragma once

#include "frame/records/field.h"

namespace keda {

struct ChainContext;
class Library;

// Sets SYSTEM 35 and 36 to 28 and writes SYSTEM. False when the write did not
// answer "OKAY": the caller then stores nothing.
bool beginUpdate(Library& lib);
// Sets SYSTEM 35 back to 27 in the SYSTEM record in memory: the update has
// finished. The program's last write of SYSTEM, in the same operation, stores
// it with the rest.
void endUpdate(ChainContext& ctx);
// True when the SYSTEM record in memory carries the mark of an interrupted update.
bool updateInterrupted(const ChainContext& ctx);

// Adds `delta` (records allocated, or negative for records freed) to a record
// counter of the SYSTEM record in memory (sys::accountsInUse,
// sys::transactionsInUse). A count never goes below 0.
void addToCounter(ChainContext& ctx, Field counter, double delta);
// The same, then writes SYSTEM; false when the write failed.
bool changeCounter(Library& lib, Field counter, double delta);

// Writes the SYSTEM record of the chain context; false unless "OKAY".
bool writeSystemRecord(Library& lib);

class Operation;

// The error path of a program that could not store what it was storing: the
// operation (when one is given and still open) is rolled back, so nothing of
// it stays; the failure mark is set on SYSTEM and stored; and what was lost
// is shown for a moment ("The Invoice was not stored: the Books could not be
// written", Operation::failureMessage) - without an operation (the Books
// could not be read before anything was stored) "Error in Loading Files from
// Disk"; or, when the program has put a message of its own on the screen (a
// full transaction space), that one stays a moment with a beep. False when
// even the mark could not be stored: the caller then answers storeFailure.
[[nodiscard]] bool markStoreFailed(Library& lib, Operation* op, bool ownMessage = false);

}  // namespace keda

// The transaction log (KEDATLOG action 1): the audit trail of the Books. It
// prints every transaction that no earlier log has printed, Book by Book
// (Purchases, Sales, Ledger, Job Cards) and kind by kind, with debit, credit
// and next-month columns and a total under each section, then a summary per
// Book; it marks every transaction it has taken in (type number + 100, in the
// TRANS record and in the map) so that no later log prints it again, and its
// pages are numbered on from the previous log (SYSTEM 45-46).
//
// The marking is all or nothing. On the Printer and the Disk the whole log is
// one operation: the marks, the map, the page number and the cleared
// log-due flag are committed only after the output channel has closed without
// a failure - the printer job handed over, the spool file written and flushed
// to the disk. A log that fails on the device, that is cut off (a crash, the
// terminal closed), or whose marks, map records, SYSTEM record or commit
// cannot be written, leaves the Books as they were and says so: the next log
// prints the same transactions again, on the same page numbers. On the Display nothing
// reaches paper or the spool file, so nothing is marked: the log on the
// screen is a look at what the next printed log will hold.
#pragma once

#include <string>

namespace keda {
struct ChainContext;
class Library;
}  // namespace keda

namespace keda::translog {

// Prints the log and answers the next program (the way back to the menu).
std::string printTransactionLog(ChainContext& ctx, Library& lib);

}  // namespace keda::translog

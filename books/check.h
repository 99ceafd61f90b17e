// The integrity check of a set of Books (keda check DIR): reads every record
// that ties the Books together and reports each disagreement on a line of its
// own - account map marks against the ACCOUNT records, the order and targets
// of the page lines, the position codes, the record counters of SYSTEM and the
// Book records, the transaction map against the transactions, every account's
// transaction chain, the kinds of transaction each chain holds, whether the
// transactions of each supplier, customer and Ledger account add up to its
// balance, an update left unfinished, and double entry: the Ledger's
// balances with the posting totals still pending add up to nothing - a journal
// left open is reported as such, and then they must add up to what SYSTEM
// holds that it leaves (the Ledger is out of balance, so it is a fault) - every
// posting account named is a Ledger account, and the debtors, creditors and
// stock control accounts (with what is pending for them) agree with the
// customers', the suppliers' and the products' balances; every posting
// account stands in a Ledger section that fits its role (profit and loss or
// balance sheet, outside the equity, never the retained earnings where the
// role is not theirs); and beside the store, that SCHEMA.KEY describes every
// field soundly and that the help files can be read and shown. It changes
// nothing.
#pragma once

#include <iosfwd>
#include <string>

namespace keda {

class Library;

// Checks the Books open in lib.store, for the country in lib.ctx. Writes one line per fault, then a
// closing line; answers 0 when the Books are consistent, 1 otherwise. Nothing
// is written to the store.
int checkBooks(Library& lib, std::ostream& out);

// Opens the Books in dir for reading only (taking the lock, as the system
// does) and checks them for the country of their settings (a settings file
// that cannot be read is reported as a fault). Answers 2, with the reason on err, when they cannot
// be opened - a BOOKS.DB that is not a set of Books among them.
int checkBooksIn(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace keda

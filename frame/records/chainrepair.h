// Rebuilding an account's transaction chain. The statement and history
// reports walk an account's chain; when they find it broken (a link to a
// record that is free, short, of another account, or met before, or a chain
// that stops short of the account's last transaction) they rebuild it here
// and walk it again.
//
// The rebuilt chain holds every transaction of the account that the map
// knows, in transaction-number order: the map is scanned from record 1 (the
// map record held in the context counts as it stands there), each number of a
// kind the account's Book holds is read, and a record that is sound and names
// the account and its Book is linked behind the one found before it. The
// account's first and last transaction are set, the last one's link is 0.
// A caller that rebuilds many chains gives the index of every account's
// transactions (frame/records/transactionindex.h), made once, in place of
// the scan for each.
//
// The repair is one operation (frame/library/operation.h): the account and
// every relinked record are committed together, so a repair cut off by Esc,
// a failed read or write, or a crash leaves the old chain exactly as it was.
// It must therefore be started with no operation open, unless the caller
// asks it to work inside its own (ChainRepairOptions::ownOperation).
#pragma once

#include <string>

namespace keda {

class Library;
class TransactionIndex;

// The kinds (type number MOD 100) of the transactions on an account of the
// Book: Purchases and Sales 2, 3, 4; Ledger 1, 3; Inventory 10, 11; Job Cards
// 5, 6, 7 and labour (21 and above).
bool kindBelongsToBook(int kind, int bookNo);

// What the repair shows while it works: " Repairing Transaction Chain    Wait
// Please .... " at row 2, column 15, and each transaction number it links at
// row 2, column 64.
inline constexpr const char* kRepairingChain = " Repairing Transaction Chain    Wait Please .... ";

enum class ChainRepair {
  Done,     // the rebuilt chain is committed; `account` holds the stored text
  Stopped,  // Esc during the scan: nothing changed, the caller ends its run
  Failed,   // a map or transaction record could not be read, a write or the
            // commit failed, or the account names no Book: nothing changed
            // (ctx.libraryStatus tells a failed commit by "ERROR")
};

struct ChainRepairOptions {
  bool escStops = true;  // the keyboard is polled (readKey mode 0) at each number found
  // False: the writes join the operation the caller has open, which commits
  // them (or rolls them back) with the rest of its work.
  bool ownOperation = true;
  // Where the account's transactions are found: made at the first rebuild
  // that is given it; the map is scanned when there is none or it cannot be
  // made.
  TransactionIndex* index = nullptr;
};

// Rebuilds the chain of `account` (its whole text: 252 characters for a
// supplier or customer, 126 otherwise), stored at ACCOUNT record
// `accountNo`. On Done `account` is the text now stored (its first and last
// transaction changed); otherwise it is left as it was.
ChainRepair repairAccountChain(Library& lib, std::string& account, double accountNo,
                               const ChainRepairOptions& options = {});

}  // namespace keda

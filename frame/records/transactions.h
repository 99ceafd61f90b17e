// Transactions: the transaction map held in the chain context, storing a new
// transaction under a free number and linking it to the end of its account's
// chain, rewriting one, walking an account's chain, and deleting the chain of
// a closed account.
//
// A free number is found through the map. A map character that says free for
// a number whose record is in use is corrected as the search passes, so the
// map repairs itself. A number whose record cannot be read (a failed read), or
// whose record has a type code that reads as free, is left as it is in the
// map and is not offered again within the same search; a later search tries
// it again.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace keda {

class Library;
struct ChainContext;
struct PendingCounts;

// Makes TMAP record m the held one (ctx.tmapRecordNo, ctx.tmapRecord),
// writing back the record held so far. A map record not yet in the store is
// all free. False when the write-back or the read failed.
bool holdTransactionMap(Library& lib, int m);
// Writes the held map record (TMAP, mode 1); true when none is held.
bool writeHeldTransactionMap(Library& lib);
// SYSTEM 229 := the held map record's number, for the next program.
void noteTransactionMap(ChainContext& ctx);

enum class TransStore { Stored, Full, Error };

// What storing a whole entry came to (a transfer, a receipt or payment): all
// of it written, the transaction space full (its message shown), or a record
// that could not be written. The caller commits or rolls back by it.
enum class Stored { Yes, SpaceFull, Failed };

struct StoredTransaction {
  TransStore result = TransStore::Error;
  long number = 0;      // the transaction number when Stored
  bool linked = false;  // false: stored, but the previous chain member was unreadable
};

struct TransStoreOptions {
  // Shown when no number is free; the programs word it slightly differently.
  std::string_view fullMessage = "Neglected .... Transaction space is full";
  // Adds 1 to SYSTEM 230-231 in memory; off for programs that count per document.
  bool countInSystem = true;
};

// Stores `record` (38 characters, next-transaction field forced to 0) under
// the first free number within the capacity (SYSTEM 49-50), searching from
// the held map record to the end and then once more from map record 1. Puts
// its type code into the map, and links it to the end of `account`'s chain:
// the first transaction sets both first and last; otherwise the previous last
// transaction is read, given the new number as its next and written back.
// `account` is changed in memory only; the caller writes it.
// Full: the message is shown and nothing of the record was written.
// Error: a TMAP or TRANS write, or a TMAP read, failed; the record is not stored.
StoredTransaction storeNewTransaction(Library& lib, std::string record, std::string& account,
                                      const TransStoreOptions& options = {});

// Writes an updated transaction under its number; the map character stays.
bool rewriteTransaction(Library& lib, long t, const std::string& record);

enum class ChainWalk {
  Complete,  // every transaction from first to last
  Broken,    // a bad link, an unreadable record, another account's record, or
             // a chain that ends before the account's last transaction
  Loop,      // a transaction met twice
  Stopped,   // the visitor asked to stop
};

// Called with each transaction of the chain in order; false stops the walk.
using ChainVisitor = std::function<bool(long t, const std::string& record)>;

// Walks the chain of `account` (record number accountNo) from its first
// transaction.
ChainWalk walkChain(Library& lib, std::string_view account, double accountNo,
                    const ChainVisitor& visit);

// Walks the transactions that closing `account` deletes, as the deletion
// meets them: from its first transaction, following the links while the
// records are 38 characters or longer and name the account, until a link of
// 0 or one back to a transaction met already. False when the visitor stopped.
bool walkClosingChain(Library& lib, std::string_view account, double accountNo,
                      const ChainVisitor& visit);

struct ChainDeletion {
  int deleted = 0;
  bool ok = true;  // false when a TRANS delete or a TMAP record failed
};

// Deletes the transactions of a closed account, those walkClosingChain
// walks. Each number's map character becomes 27; the pending transaction count drops
// and the lowest map record freed is remembered. The held map record is
// written back at the end.
ChainDeletion deleteAccountChain(Library& lib, PendingCounts& pending, std::string_view account,
                                 double accountNo);

}  // namespace keda

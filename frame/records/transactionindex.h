// Every account's transactions, found in one pass over the transaction map:
// for each account (and its Book), the numbers that a rebuild of its chain
// links, in number order. A report or the rebuild that may rebuild many
// chains makes it once (at the first rebuild) and hands it to each, in
// place of one scan of the whole map for every broken chain.
//
// A number counts for an account when the map gives it a kind of the
// account's Book (kindBelongsToBook) and its record is sound - 17 characters
// or more, not an end mark - and names the account and that Book. The map
// record held in the context counts as it stands there.
//
// The index holds while no transaction is stored, deleted or moved to another
// account: a chain rebuild changes only links and the account's first and
// last transaction, which it does not look at.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace keda {

class Library;

class TransactionIndex {
 public:
  // Makes the index at the first call, from the store as it then stands;
  // every call answers what the first found: false when a map or transaction
  // record could not be read (the index is then not to be used).
  bool ready(Library& lib);

  // The numbers of the account's transactions, in number order.
  const std::vector<long>& of(double accountNo, int bookNo) const;

  // Adds the transaction (in number order) to the account of the Book.
  void add(double accountNo, int bookNo, long t);

 private:
  bool built_ = false;
  bool usable_ = false;
  std::unordered_map<long, std::vector<long>> byAccount_;  // account * 8 + Book
};

// The transactions the map gives in number order, one at a time: `wantKind`
// (the kind, type number MOD 100, that the map character gives) chooses
// which are read; `visit` is given each number chosen whose record is sound
// (17 characters or more, not an end mark), with that kind, and answers
// false to stop.
enum class MapScan { Complete, Stopped, Failed };  // Failed: a record could not be read
MapScan scanTransactionMap(Library& lib, const std::function<bool(int kind)>& wantKind,
                           const std::function<bool(long t, int kind, std::string& rec)>& visit);

}  // namespace keda

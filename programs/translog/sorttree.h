// The sort tree of the journals: a height-balanced binary search tree kept in
// the temporary section "TEMPITEM", one node a record of 57 characters:
//
//  Pos  Len  Encoding  Field
//    1   50  text      sort key
//   51    2  uint2     left child (0 = none)
//   53    2  uint2     parent (0 = the root)
//   55    2  uint2     right child (0 = none)
//   57    1  text      balance: "-" even, "/" left side higher, "\" right side higher
//
// Nodes are numbered from 1 in the order they are inserted. A key goes left of
// a node whose key is greater and right of one whose key is equal or smaller,
// so that equal keys come out in the order they went in. The tree keeps its
// nodes in memory, so that the descent and the walk in order need no reads.
// Every node an insertion changes is written to the section before the
// insertion returns; or, for a tree that only its own walk reads, each node
// once as it finally stands, when the filling is done (flush), which spares
// the rewrites of the nodes each insertion rebalances.
//
// The section is temporary: a tree starts on an empty section (records that a
// run cut off left behind are removed first) and empties it again when it is
// destroyed, whatever ended the journal.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/records/field.h"
#include "frame/records/limits.h"

namespace keda {
class Library;
}

namespace keda::translog {

inline constexpr std::string_view kSortSection = "TEMPITEM";

namespace sortnode {
inline constexpr int kRecordLength = 57;
inline constexpr int kKeyLength = 50;
inline constexpr Field key{1, 50};
inline constexpr Field left{51, 2};
inline constexpr Field parent{53, 2};
inline constexpr Field right{55, 2};
inline constexpr Field balance{57, 1};
inline constexpr char kEven = '-';
inline constexpr char kLeftHigher = '/';
inline constexpr char kRightHigher = '\\';
// The highest node number a two-character link can name.
inline constexpr long kMostNodes = limits::kSortNodes;
}  // namespace sortnode

class SortTree {
 public:
  enum class Writes { EachInsertion, AtFlush };
  explicit SortTree(Library& lib, Writes writes = Writes::EachInsertion);
  ~SortTree();  // empties the section
  SortTree(const SortTree&) = delete;
  SortTree& operator=(const SortTree&) = delete;

  // Adds a key (cut or blank-padded to 50 characters) as the next node. False
  // when the tree is full (nothing is added) or when the store refused to
  // write a node (the section then no longer holds the whole tree).
  [[nodiscard]] bool insert(std::string_view key);

  // Writes the nodes changed since the last flush (with Writes::AtFlush; the
  // other way they are written already). False when the store refused one.
  [[nodiscard]] bool flush();

  // Calls `visit` with every node (its number and key) in ascending order of
  // the keys, equal keys in the order they were inserted, until it answers
  // false. Walks the child and parent links without recursion.
  using Visitor = std::function<bool(long node, const std::string& key)>;
  void walkInOrder(const Visitor& visit) const;

  long size() const { return static_cast<long>(nodes_.size()) - 1; }
  long root() const { return root_; }

  // Removes every node from the section; the tree is empty afterwards. False
  // when the store refused to remove one (the rest are still removed).
  bool clear();

 private:
  struct Node {
    std::string key;
    long left = 0, parent = 0, right = 0;
    char balance = sortnode::kEven;
    long touched = 0;        // the insertion that last changed it
    bool unwritten = false;  // changed since it was last written (Writes::AtFlush)
  };

  Node& at(long n) { return nodes_[static_cast<size_t>(n)]; }
  const Node& at(long n) const { return nodes_[static_cast<size_t>(n)]; }
  void touch(long n);
  void replaceChild(long parent, long oldChild, long newChild);
  void rotateLeft(long x);
  void rotateRight(long x);
  void rebalanceFrom(long child);
  bool writeTouched();
  std::string recordOf(const Node& node) const;

  Library& lib_;
  Writes writes_;
  std::vector<Node> nodes_;  // element 0 unused: node numbers start at 1
  long root_ = 0;
  long insertion_ = 0;
  std::vector<long> changed_;  // nodes the current insertion changed
  long written_ = 0;           // highest record of the section that may hold a node
};

}  // namespace keda::translog

// The journals' sort tree: insertion by the rules of height-balanced trees
// (each node leans at most one level to either side), the single and double
// rotations that keep it so, the writing of the changed nodes to "TEMPITEM",
// the walk in key order over the child and parent links, and the emptying of
// the section.
#include "programs/translog/sorttree.h"

#include <algorithm>

#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/limits.h"

namespace keda::translog {

namespace {

using namespace sortnode;

constexpr int kWriteMode = 3;

std::string fittedKey(std::string_view key) {
  std::string k(key.substr(0, static_cast<size_t>(kKeyLength)));
  k.resize(static_cast<size_t>(kKeyLength), ' ');
  return k;
}

}  // namespace

SortTree::SortTree(Library& lib, Writes writes) : lib_(lib), writes_(writes), nodes_(1) {
  // A journal cut off before it could empty the section left its nodes: they
  // belong to no tree of this run and go before the first node is written.
  if (lib_.store && lib_.store->rowCount(kSortSection) != 0) {
    written_ = sectionExtent(*lib_.store, kSortSection).usable;
    (void)clear();  // what cannot go now is tried again when the tree ends
  }
}

SortTree::~SortTree() { clear(); }

void SortTree::touch(long n) {
  if (n == 0 || at(n).touched == insertion_) return;
  at(n).touched = insertion_;
  changed_.push_back(n);
}

// Puts newChild where oldChild hung under parent (or at the root).
void SortTree::replaceChild(long parent, long oldChild, long newChild) {
  if (parent == 0) {
    root_ = newChild;
  } else if (at(parent).left == oldChild) {
    at(parent).left = newChild;
  } else {
    at(parent).right = newChild;
  }
  touch(parent);
  if (newChild) at(newChild).parent = parent;
}

// x's right child y takes x's place; x becomes y's left child and takes y's
// left subtree as its right one.
void SortTree::rotateLeft(long x) {
  const long y = at(x).right;
  const long inner = at(y).left;
  at(x).right = inner;
  if (inner) {
    at(inner).parent = x;
    touch(inner);
  }
  replaceChild(at(x).parent, x, y);
  at(y).left = x;
  at(x).parent = y;
  touch(x);
  touch(y);
}

void SortTree::rotateRight(long x) {
  const long y = at(x).left;
  const long inner = at(y).right;
  at(x).left = inner;
  if (inner) {
    at(inner).parent = x;
    touch(inner);
  }
  replaceChild(at(x).parent, x, y);
  at(y).right = x;
  at(x).parent = y;
  touch(x);
  touch(y);
}

// Walks up from the subtree that just grew by one level. A node leaning away
// from it becomes even and the height above stays; an even node leans towards
// it and the growth goes on upward; a node already leaning towards it is
// rotated, which restores the height it had before.
void SortTree::rebalanceFrom(long child) {
  for (long node = at(child).parent; node != 0; child = node, node = at(node).parent) {
    Node& n = at(node);
    const bool leftGrew = n.left == child;
    const char towards = leftGrew ? kLeftHigher : kRightHigher;
    const char away = leftGrew ? kRightHigher : kLeftHigher;
    touch(node);
    if (n.balance == away) {
      n.balance = kEven;
      return;
    }
    if (n.balance == kEven) {
      n.balance = towards;
      continue;
    }
    Node& c = at(child);
    if (c.balance == towards) {  // the outer grandchild grew: one rotation
      if (leftGrew)
        rotateRight(node);
      else
        rotateLeft(node);
      at(node).balance = kEven;
      at(child).balance = kEven;
      return;
    }
    // The inner grandchild grew: it is lifted above both.
    const long g = leftGrew ? c.right : c.left;
    const char lean = at(g).balance;
    if (leftGrew) {
      rotateLeft(child);
      rotateRight(node);
    } else {
      rotateRight(child);
      rotateLeft(node);
    }
    at(node).balance = lean == towards ? away : kEven;
    at(child).balance = lean == away ? towards : kEven;
    at(g).balance = kEven;
    return;
  }
}

std::string SortTree::recordOf(const Node& node) const {
  std::string rec = node.key;
  rec.reserve(static_cast<size_t>(kRecordLength));
  rec += encodeUInt2(static_cast<double>(node.left));
  rec += encodeUInt2(static_cast<double>(node.parent));
  rec += encodeUInt2(static_cast<double>(node.right));
  rec += node.balance;
  return rec;
}

bool SortTree::writeTouched() {
  if (writes_ == Writes::AtFlush) {
    for (long n : changed_) at(n).unwritten = true;
    changed_.clear();
    return true;
  }
  bool ok = true;
  for (long n : changed_) {
    if (writeRecord(lib_, kSortSection, n, kWriteMode, recordOf(at(n))) != StoreStatus::Okay)
      ok = false;
    if (n > written_) written_ = n;
  }
  changed_.clear();
  return ok;
}

bool SortTree::flush() {
  bool ok = true;
  for (long n = 1; n <= size(); ++n) {
    Node& node = at(n);
    if (!node.unwritten) continue;
    if (n > written_) written_ = n;  // a refused write is still removed at the end
    if (writeRecord(lib_, kSortSection, n, kWriteMode, recordOf(node)) != StoreStatus::Okay)
      ok = false;
    else
      node.unwritten = false;
  }
  return ok;
}

bool SortTree::insert(std::string_view key) {
  if (size() >= kMostNodes) return false;
  const long n = size() + 1;
  ++insertion_;
  nodes_.push_back(Node{fittedKey(key)});
  touch(n);
  if (root_ == 0) {
    root_ = n;
    return writeTouched();
  }
  const std::string& k = at(n).key;
  long p = root_;
  for (;;) {
    Node& node = at(p);
    long& next = k < node.key ? node.left : node.right;
    if (next == 0) {
      next = n;
      break;
    }
    p = next;
  }
  at(n).parent = p;
  touch(p);
  rebalanceFrom(n);
  return writeTouched();
}

void SortTree::walkInOrder(const Visitor& visit) const {
  long n = root_;
  if (n == 0) return;
  while (at(n).left) n = at(n).left;
  while (n != 0) {
    if (!visit(n, at(n).key)) return;
    if (at(n).right) {
      n = at(n).right;
      while (at(n).left) n = at(n).left;
    } else {
      long from = n;
      n = at(n).parent;
      while (n != 0 && at(n).right == from) {
        from = n;
        n = at(n).parent;
      }
    }
  }
}

bool SortTree::clear() {
  bool removed = true;
  if (lib_.store)
    for (long r = 1; r <= written_; ++r)
      if (lib_.store->erase(kSortSection, r) != StoreStatus::Okay) removed = false;
  if (removed) written_ = 0;  // else the next clear tries the same records again
  nodes_.assign(1, Node{});
  root_ = 0;
  changed_.clear();
  return removed;
}

}  // namespace keda::translog

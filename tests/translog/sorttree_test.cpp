// The journals' sort tree: on random keys it gives the order of a plain stable
// sort (equal keys in the order they went in), the nodes it leaves in the
// section "TEMPITEM" form a height-balanced tree whose marks tell the truth,
// and the section is empty again when the tree is gone - also when a run cut
// off earlier left nodes there.
#include "programs/translog/sorttree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "frame/library/recordio.h"
#include "tests/support/harness.h"

namespace keda::translog {
namespace {

using test::Headless;
using test::TempDir;

struct TestStore {
  TempDir dir;
  Headless h{dir.str()};
  TestStore() { h.openStore(true); }
  Library& lib() { return h.lib; }
  long rows() { return h.lib.store->rowCount(kSortSection); }
};

std::string padded(const std::string& key) {
  std::string k = key.substr(0, sortnode::kKeyLength);
  k.resize(sortnode::kKeyLength, ' ');
  return k;
}

// Byte order, every byte taken as 0..255 (a key holds codes above 127).
bool bytesBefore(const std::string& a, const std::string& b) {
  const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  return c < 0 || (c == 0 && a.size() < b.size());
}

// Keys of a few bytes over a small alphabet, so that equal keys are common,
// with bytes from both halves of the code page.
std::vector<std::string> randomKeys(std::mt19937& rng, int n) {
  const std::string alphabet = std::string("AB ") + '\x1b' + '\x1c' + '\x7f' + '\x80' + '\xe5';
  std::uniform_int_distribution<size_t> length(0, 3), letter(0, alphabet.size() - 1);
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) {
    std::string k;
    for (size_t l = length(rng); l > 0; --l) k += alphabet[letter(rng)];
    keys.push_back(k);
  }
  return keys;
}

struct StoredNode {
  std::string key;
  long left = 0, parent = 0, right = 0;
  char balance = 0;
};

// The tree as the section holds it, read back through the record store.
std::vector<StoredNode> readSection(Library& lib, long count) {
  std::vector<StoredNode> nodes(static_cast<size_t>(count) + 1);
  for (long n = 1; n <= count; ++n) {
    const std::string rec = readRecord(lib, kSortSection, n).record();
    EXPECT_EQ(rec.size(), static_cast<size_t>(sortnode::kRecordLength)) << "node " << n;
    StoredNode& s = nodes[static_cast<size_t>(n)];
    s.key = textAt(rec, sortnode::key);
    s.left = static_cast<long>(uint2At(rec, sortnode::left));
    s.parent = static_cast<long>(uint2At(rec, sortnode::parent));
    s.right = static_cast<long>(uint2At(rec, sortnode::right));
    s.balance = textAt(rec, sortnode::balance)[0];
  }
  return nodes;
}

// Checks the links, the heights and the balance marks below node n; answers
// the height. The node numbers of an in-order walk of the stored links go
// into `order`.
int checkSubtree(const std::vector<StoredNode>& nodes, long n, long parent,
                 std::vector<long>& order) {
  if (n == 0) return 0;
  const StoredNode& s = nodes[static_cast<size_t>(n)];
  EXPECT_EQ(s.parent, parent) << "node " << n;
  const int left = checkSubtree(nodes, s.left, n, order);
  order.push_back(n);
  const int right = checkSubtree(nodes, s.right, n, order);
  const char mark = left == right  ? sortnode::kEven
                    : left > right ? sortnode::kLeftHigher
                                   : sortnode::kRightHigher;
  EXPECT_LE(std::abs(left - right), 1) << "node " << n << " is out of balance";
  EXPECT_EQ(s.balance, mark) << "node " << n << ": heights " << left << " / " << right;
  return std::max(left, right) + 1;
}

TEST(SortTree, GivesTheOrderOfAStableSortAndLeavesABalancedTreeInTheSection) {
  std::mt19937 rng(20260615);
  for (int size : {0, 1, 2, 3, 7, 64, 500, 3000}) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE("size " + std::to_string(size) + " round " + std::to_string(round));
      TestStore st;
      const std::vector<std::string> keys = randomKeys(rng, size);
      std::vector<long> expected(keys.size());
      for (size_t i = 0; i < keys.size(); ++i) expected[i] = static_cast<long>(i) + 1;
      std::stable_sort(expected.begin(), expected.end(), [&](long a, long b) {
        return bytesBefore(padded(keys[static_cast<size_t>(a - 1)]),
                           padded(keys[static_cast<size_t>(b - 1)]));
      });

      SortTree tree(st.lib());
      for (const std::string& k : keys) ASSERT_TRUE(tree.insert(k));
      ASSERT_EQ(tree.size(), size);

      std::vector<long> walked;
      tree.walkInOrder([&](long node, const std::string& key) {
        EXPECT_EQ(key, padded(keys[static_cast<size_t>(node - 1)]));
        walked.push_back(node);
        return true;
      });
      EXPECT_EQ(walked, expected);

      // The section holds the same tree, with true marks and parent links.
      EXPECT_EQ(st.rows(), size);
      const std::vector<StoredNode> stored = readSection(st.lib(), size);
      std::vector<long> storedOrder;
      checkSubtree(stored, tree.root(), 0, storedOrder);
      EXPECT_EQ(storedOrder, expected);
      for (long n = 1; n <= size; ++n)
        EXPECT_EQ(stored[static_cast<size_t>(n)].key, padded(keys[static_cast<size_t>(n - 1)]));
    }
  }
}

TEST(SortTree, WrittenAtTheFlushTheSectionHoldsTheSameTreeOnce) {
  std::mt19937 rng(20260616);
  const std::vector<std::string> keys = randomKeys(rng, 700);
  TestStore each, once;
  SortTree eachTree(each.lib());
  SortTree onceTree(once.lib(), SortTree::Writes::AtFlush);
  for (const std::string& k : keys) {
    ASSERT_TRUE(eachTree.insert(k));
    ASSERT_TRUE(onceTree.insert(k));
  }
  EXPECT_EQ(once.rows(), 0) << "nothing is written before the flush";
  // A node the store refuses fails the flush; the next flush writes it.
  once.lib().store->injectFault({std::string(kSortSection), 'W', 350, 1});
  EXPECT_FALSE(onceTree.flush());
  EXPECT_EQ(once.rows(), 699);
  ASSERT_TRUE(onceTree.flush());
  const long n = static_cast<long>(keys.size());
  const std::vector<StoredNode> a = readSection(each.lib(), n), b = readSection(once.lib(), n);
  for (long i = 1; i <= n; ++i) {
    const StoredNode &x = a[static_cast<size_t>(i)], &y = b[static_cast<size_t>(i)];
    EXPECT_TRUE(x.key == y.key && x.left == y.left && x.parent == y.parent && x.right == y.right &&
                x.balance == y.balance)
        << "node " << i;
  }
  std::vector<long> order;
  checkSubtree(b, onceTree.root(), 0, order);
  EXPECT_EQ(order.size(), keys.size());
  EXPECT_TRUE(onceTree.clear());
  EXPECT_EQ(once.rows(), 0);
}

TEST(SortTree, KeysInOrderOrReverseOrderStayBalanced) {
  for (bool reverse : {false, true}) {
    TestStore st;
    SortTree tree(st.lib());
    const int n = 1023;
    for (int i = 0; i < n; ++i) {
      char key[8];
      std::snprintf(key, sizeof key, "%05d", reverse ? n - i : i);
      ASSERT_TRUE(tree.insert(key));
    }
    std::vector<long> order;
    const std::vector<StoredNode> stored = readSection(st.lib(), n);
    // 1023 keys fill a tree of height 10 exactly; any slack in the balancing
    // shows as a greater height.
    EXPECT_LE(checkSubtree(stored, tree.root(), 0, order), 11);
    ASSERT_EQ(order.size(), static_cast<size_t>(n));
    for (size_t i = 1; i < order.size(); ++i)
      EXPECT_TRUE(bytesBefore(stored[static_cast<size_t>(order[i - 1])].key,
                              stored[static_cast<size_t>(order[i])].key));
  }
}

TEST(SortTree, TheWalkStopsWhenTheVisitorSaysSo) {
  TestStore st;
  SortTree tree(st.lib());
  for (const char* k : {"C", "A", "B", "D"}) ASSERT_TRUE(tree.insert(k));
  std::string seen;
  tree.walkInOrder([&](long, const std::string& key) {
    seen += key[0];
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, "AB");
}

TEST(SortTree, TheSectionIsEmptyWhenTheTreeIsGoneAndAStaleOneIsSweptFirst) {
  TestStore st;
  // A journal cut off earlier left five nodes, one of them far up.
  for (long n : {1, 2, 3, 4, 900})
    ASSERT_EQ(writeRecord(st.lib(), kSortSection, n, 3, std::string(57, 'Z')), StoreStatus::Okay);
  {
    SortTree tree(st.lib());
    EXPECT_EQ(st.rows(), 0) << "the stale nodes are removed before the first is written";
    for (const char* k : {"M", "B"}) ASSERT_TRUE(tree.insert(k));
    std::string seen;
    tree.walkInOrder([&](long, const std::string& key) {
      seen += key[0];
      return true;
    });
    EXPECT_EQ(seen, "BM");
    EXPECT_EQ(st.rows(), 2);
    EXPECT_TRUE(tree.clear());
    EXPECT_EQ(st.rows(), 0);
    EXPECT_EQ(tree.size(), 0);
    ASSERT_TRUE(tree.insert("Q"));  // filled again after clearing
    EXPECT_EQ(st.rows(), 1);
  }
  EXPECT_EQ(st.rows(), 0);
}

TEST(SortTree, ANodeTheStoreRefusesIsReportedAndStillRemovedAtTheEnd) {
  TestStore st;
  {
    SortTree tree(st.lib());
    ASSERT_TRUE(tree.insert("A"));
    ASSERT_TRUE(tree.insert("B"));
    st.lib().store->injectFault({std::string(kSortSection), 'W', 3, 1});
    EXPECT_FALSE(tree.insert("C"));
    // A refused removal is tried again when the tree ends.
    st.lib().store->injectFault({std::string(kSortSection), 'W', 1, 1});
    EXPECT_FALSE(tree.clear());
    EXPECT_EQ(st.rows(), 1);
  }
  EXPECT_EQ(st.rows(), 0);
}

}  // namespace
}  // namespace keda::translog

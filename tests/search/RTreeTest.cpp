/*
 * Checks the tree in two ways: on small hand-placed rows of boxes whose splits, deletions and
 * result order can be worked out, and on long runs of edits compared with a plain map of boxes.
 * TestTree's Insert returns the leaf entry that later DelNode and ModifyNode calls need, and its
 * two searches turn results into ids. Walk visits the nodes themselves, checking their shape and
 * collecting ids to set against a search. The tree keeps Item addresses as keys, so an item must
 * still be alive when a search result is turned into its id.
 */
#include <ktgeo/search/RTree.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "SearchTestSupport.h"

namespace {

using ktcommon::CRange;
using ktcommon::CXYRange;

struct Item {
  int id;
};

// A tree that also exposes deletion and re-placement, as a caller's derived tree would.
class TestTree : public CRTreeT<Item> {
 public:
  using CRTree::DelNode;
  using CRTree::GetRoot;
  using CRTree::ModifyNode;
  using CRTree::SearchPerhapsRange;

  /// Inserts `item` with `box` and returns its leaf entry.
  RTreeNode* Insert(Item* item, const CXYRange& box) {
    // Both objects are released from their owners here because the tree takes them over; the
    // memory checks below rely on it freeing them.
    RNodeValue* value = MakeOwned<RNodeValue>("RTreeTest", item, box).release();
    RTreeNode* entry = MakeOwned<RTreeNode>("RTreeTest", value, this).release();
    AddNode(entry);
    return entry;
  }

  // The ids keep the order in which the search reports them, which RandomEditsMatchBruteForce
  // compares with a depth-first walk.
  std::vector<int> Find(const CXYRange& window, double tol) const {
    KtArray<void*> keys;
    SearchPerhapsRange(window, keys, tol);
    std::vector<int> ids;
    for (void* key : keys)
      ids.push_back(static_cast<Item*>(key)->id);
    return ids;
  }

  // Like Find, this leaves the ids in the order of the search, so tests can tell from it which
  // node holds a value.
  std::vector<int> Near(double x, double y, double r, double tol = 0.0) const {
    KtArray<Item*> found;
    Search(OdGePoint3d(x, y, 0.0), r, found, tol);
    std::vector<int> ids;
    for (Item* item : found)
      ids.push_back(item->id);
    return ids;
  }
};

// A `half` of 0 gives a box that is a single point.
CXYRange BoxAround(double x, double y, double half) {
  return CXYRange(CRange(x - half, x + half), CRange(y - half, y + half));
}

// Touching counts as meeting, and `tol` widens the test on each side: a box ending at x = 310
// meets a window starting at 310.5 when `tol` is 0.5, but not when it is 0.
bool Meets(const CXYRange& a, const CXYRange& w, double tol) {
  return a.GetXRange().GetLower() <= w.GetXRange().GetUpper() + tol &&
         w.GetXRange().GetLower() <= a.GetXRange().GetUpper() + tol &&
         a.GetYRange().GetLower() <= w.GetYRange().GetUpper() + tol &&
         w.GetYRange().GetLower() <= a.GetYRange().GetUpper() + tol;
}

// Checks the shape of the subtree and appends, depth first, the ids of its values that meet `window`.
void Walk(const RTreeNode* node, bool isRoot, const CXYRange& window, double tol, std::vector<int>& ids,
          int& leaves) {
  if (node->IsLeaf()) {
    ++leaves;
    if (Meets(node->GetLeafValue()->GetRange(), window, tol)) {
      // The key is the item's address held as an integer, so it is cast back before the id is
      // read.
      ids.push_back(static_cast<Item*>(reinterpret_cast<void*>(node->GetLeafValue()->GetKey()))->id);
    }
    return;
  }
  EXPECT_EQ(node->IsLevelLegal(), 1);
  EXPECT_LE(node->GetChildCount(), CRTree::kMaxNodeCount);
  // The root is exempt from the minimum, since deletions may leave it with a single child.
  if (!isRoot) {
    EXPECT_GE(node->GetChildCount(), CRTree::kMinNodeCount);
  }
  for (int i = 0; i < node->GetChildCount(); ++i) {
    EXPECT_EQ(node->GetChildAt(i)->GetParent(), node);
    Walk(node->GetChildAt(i), false, window, tol, ids, leaves);
  }
}

TEST(RTree, AValueFromAPointHasASquareBox) {
  Item item{1};
  const RNodeValueT<Item> value(&item, OdGePoint3d(300, 400, 77), 0.5);
  const CXYRange box = value.GetRange();
  EXPECT_EQ(box.GetXRange().GetLower(), 299.5);
  EXPECT_EQ(box.GetXRange().GetUpper(), 300.5);
  EXPECT_EQ(box.GetYRange().GetLower(), 399.5);
  EXPECT_EQ(box.GetYRange().GetUpper(), 400.5);
  EXPECT_EQ(value.GetKey(), reinterpret_cast<std::uintptr_t>(&item));
}

TEST(RTree, EmptyTreesAndMissedWindowsFindNothing) {
  TestTree tree;
  EXPECT_TRUE(tree.Near(0, 0, 1e9).empty());
  Item items[3] = {{0}, {1}, {2}};
  for (Item& item : items)
    tree.AddValue(&item, OdGePoint3d(100.0 * item.id, 0, 0), 10);
  EXPECT_TRUE(tree.Near(5000, 5000, 100).empty());
  // The window reaches from 95 to 105 and so meets the box from 90 to 110; its neighbours end at
  // 10 and start at 190.
  EXPECT_EQ(tree.Near(100, 0, 5), std::vector<int>{1});
  tree.Release();
  EXPECT_EQ(tree.GetRoot(), nullptr);
  EXPECT_TRUE(tree.Near(100, 0, 5).empty());
  tree.AddValue(&items[2], OdGePoint3d(0, 0, 0), 10);
  EXPECT_EQ(tree.Near(0, 0, 1), std::vector<int>{2}) << "a released tree starts anew";
}

// Seven points along x, 100 apart: the root splits into the four on the left and the three on the
// right (the middle one is as near to both sides along x and stays), because the x groups are smaller.
class SevenInARow : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 7; ++i) {
      items[i].id = 100 * i;
      tree.AddValue(&items[i], OdGePoint3d(100.0 * i, 0, 0), 10);
    }
  }
  // SetUp uses the first seven; the others are spare for tests that add more. Declared before the
  // tree, the items are destroyed after it.
  Item items[9];
  TestTree tree;
};

TEST_F(SevenInARow, TheSeventhValueSplitsTheRoot) {
  const RTreeNode* root = tree.GetRoot();
  // Three levels: the root, its two nodes and the leaf entries below them.
  ASSERT_EQ(root->GetLevel(), 3);
  ASSERT_EQ(root->GetChildCount(), 2);
  EXPECT_EQ(root->GetChildAt(0)->GetChildCount(), 4);
  EXPECT_EQ(root->GetChildAt(1)->GetChildCount(), 3);
  EXPECT_EQ(tree.Near(300, 0, 1000), (std::vector<int>{0, 100, 200, 300, 400, 500, 600}));
  // The window from 290 to 410 takes in the boxes at 300 and 400, one from each node, while the
  // box at 200 ends at 210.
  EXPECT_EQ(tree.Near(350, 0, 60), (std::vector<int>{300, 400}));
}

TEST_F(SevenInARow, InsertionPrefersTheSmallerNodeOnEqualGrowth) {
  // A point at 350 grows either node by the same area; the right node is the smaller one.
  items[7].id = 350;
  // The left node spans -10 to 310 and the right one 390 to 610, both 20 high. Taking in 340 to
  // 360 adds 50 * 20 = 1000 to either, but the right area is 4400 against 6400.
  tree.AddValue(&items[7], OdGePoint3d(350, 0, 0), 10);
  EXPECT_EQ(tree.GetRoot()->GetChildAt(1)->GetChildCount(), 4);
  EXPECT_EQ(tree.Near(350, 0, 60), (std::vector<int>{300, 400, 350}));
}

TEST_F(SevenInARow, DeletionDissolvesAnUnderfullNode) {
  search_test::MemoryBalance memory;
  // A separate tree, because DelNode needs the leaf entries and the fixture's AddValue calls do
  // not keep them.
  TestTree local;
  Item row[8];
  std::vector<RTreeNode*> entries;
  for (int i = 0; i < 7; ++i) {
    row[i].id = 100 * i;
    entries.push_back(local.Insert(&row[i], BoxAround(100.0 * i, 0, 10)));
  }
  row[7].id = 350;
  local.Insert(&row[7], BoxAround(350, 0, 10));
  for (int i : {4, 5, 6})
    local.DelNode(entries[i], &row[i]);
  // The right node kept only 350, so it was dissolved and 350 went into the left node.
  const RTreeNode* root = local.GetRoot();
  ASSERT_EQ(root->GetChildCount(), 1);
  EXPECT_EQ(root->GetChildAt(0)->GetChildCount(), 5);
  EXPECT_EQ(local.Near(300, 0, 1000), (std::vector<int>{0, 100, 200, 300, 350}));
  // The tree is still in scope, so it has to be emptied before the balance is read.
  local.Release();
  EXPECT_TRUE(memory.Balanced());
}

TEST(RTree, ValuesAtOnePointSplitIntoTheFirstTwoAndTheRest) {
  TestTree tree;
  Item items[7];
  for (int i = 0; i < 7; ++i) {
    items[i].id = i;
    tree.AddValue(&items[i], OdGePoint3d(500, 500, 0), 2);
  }
  const RTreeNode* root = tree.GetRoot();
  ASSERT_EQ(root->GetLevel(), 3);
  ASSERT_EQ(root->GetChildCount(), 2);
  EXPECT_EQ(root->GetChildAt(1)->GetChildCount(), 2);
  // The order shows where each value went: the first node holds 2 to 6 and the second holds 0 and
  // 1.
  EXPECT_EQ(tree.Near(500, 500, 1), (std::vector<int>{2, 3, 4, 5, 6, 0, 1}));
}

TEST(RTree, ADuplicateKeyWarnsAndBothEntriesStayOwned) {
  search_test::MemoryBalance memory;
  // Has to be in place before the first duplicate goes in, so that the warning is caught here.
  search_test::MessageLog messages;
  {
    TestTree tree;
    Item item{5}, other{6};
    RTreeNode* older = tree.Insert(&item, BoxAround(100, 100, 10));
    tree.Insert(&other, BoxAround(500, 500, 10));
    RTreeNode* newer = tree.Insert(&item, BoxAround(130, 100, 10));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], L"警告:发现重复的叶节点");
    // The window from 85 to 145 meets both boxes of the same item, 90 to 110 and 120 to 140, so
    // its id comes back twice.
    EXPECT_EQ(tree.Near(115, 100, 30), (std::vector<int>{5, 5}));

    // The newer entry goes first, which shows that the older one can still be found and then
    // deleted by its own pointer.
    tree.DelNode(newer, &item);
    EXPECT_EQ(tree.Near(115, 100, 30), std::vector<int>{5});
    tree.DelNode(older, &item);
    EXPECT_TRUE(tree.Near(115, 100, 30).empty());
    EXPECT_EQ(tree.Near(500, 500, 1), std::vector<int>{6});

    // A third duplicate is freed with the tree, as is the entry it shadows.
    tree.Insert(&other, BoxAround(900, 900, 10));
  }
  // Read after the block has ended, when the tree has been destroyed.
  EXPECT_EQ(memory.Live(), 0);
  EXPECT_TRUE(memory.Balanced());
}

TEST(RTree, ModifyNodeTakesTheValuesCurrentBox) {
  TestTree tree;
  Item items[20];
  std::vector<RTreeNode*> entries;
  for (int i = 0; i < 20; ++i) {
    items[i].id = i;
    entries.push_back(tree.Insert(&items[i], BoxAround(100.0 * i, 0, 10)));
  }
  // A small move stays within the parent; a long one leaves it.
  for (const auto& [index, x] : {std::pair{3, 305.0}, std::pair{4, 5000.0}}) {
    SCOPED_TRACE(index);
    // ModifyNode is given no box, so the new one must be stored in the value before the call.
    entries[index]->GetLeafValue()->SetRange(BoxAround(x, 0, 10));
    tree.ModifyNode(entries[index]);
    EXPECT_EQ(tree.Near(x, 0, 1), std::vector<int>{index});
  }
  EXPECT_TRUE(tree.Near(400, 0, 5).empty());
  std::vector<int> ids;
  int leaves = 0;
  // The window covers everything, so this walk checks the shape after both moves and, by the
  // count, that no entry was lost or doubled.
  Walk(tree.GetRoot(), true, BoxAround(0, 0, 1e9), 0.0, ids, leaves);
  EXPECT_EQ(leaves, 20);
}

TEST(RTree, BoxesThatCreepOutwardStayFindable) {
  // Each new box juts out of the last by less than 1.0, so the boxes above a growing node are not all
  // widened at once; every value must still be found by a window that only touches it.
  TestTree tree;
  // Held by pointer so that the items keep their addresses while the vector grows; the tree uses
  // those addresses as keys.
  std::vector<std::unique_ptr<Item>> items;
  for (int i = 0; i < 3000; ++i) {
    items.push_back(std::make_unique<Item>(Item{i}));
    const double x = 0.6 * i;
    const double y = 1000.0 * (i % 7);
    tree.AddValue(items.back().get(), OdGePoint3d(x, y, 0), 0.5);
  }
  for (int i = 0; i < 3000; ++i) {
    const double x = 0.6 * i + 0.5;
    const double y = 1000.0 * (i % 7);
    // The window has no height and starts on the right edge of the value's box, so with a
    // tolerance of 0 a box above it that is even slightly too narrow would hide the value.
    const std::vector<int> found = tree.Find(CXYRange(CRange(x, x + 0.05), CRange(y, y)), 0.0);
    ASSERT_TRUE(std::find(found.begin(), found.end(), i) != found.end()) << "value " << i;
  }
}

TEST(RTree, RandomEditsMatchBruteForce) {
  search_test::MemoryBalance memory;
  std::mt19937 random(31337);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // Coordinates on a coarse grid, so that boxes often share sides and corners.
  auto coordinate = [&] { return pick(4) == 0 ? 50.0 * pick(40) : uniform(0, 2000); };
  auto randomBox = [&] {
    const double half = pick(3) == 0 ? 0.0 : uniform(0.5, 60);
    return BoxAround(coordinate(), coordinate(), half);
  };

  // Items are never removed, even when their entry is deleted, so an id stays the index of its
  // item. Each id is the size of the vector before the push.
  std::vector<std::unique_ptr<Item>> items;
  std::map<int, RTreeNode*> entries;
  std::map<int, CXYRange> boxes;
  {
    TestTree tree;
    for (int step = 0; step < 6000; ++step) {
      // Of ten outcomes, four insert, two delete, two move and two search. An empty tree forces an
      // insertion, as there is no entry to pick.
      const int action = pick(10);
      if (action < 4 || entries.empty()) {
        items.push_back(std::make_unique<Item>(Item{static_cast<int>(items.size())}));
        const CXYRange box = randomBox();
        entries[items.back()->id] = tree.Insert(items.back().get(), box);
        boxes[items.back()->id] = box;
        continue;
      }
      auto chosen = entries.begin();
      std::advance(chosen, pick(static_cast<int>(entries.size())));
      // Copied out because the deletion below erases the map element that `chosen` points to.
      const int id = chosen->first;
      if (action < 6) {
        tree.DelNode(chosen->second, items[id].get());
        entries.erase(chosen);
        boxes.erase(id);
      } else if (action < 8) {
        // Half the moves are short: a box ending at x = 110 goes to 110.2 to 111.2, which tries
        // the case where the entry may stay near its old place.
        const CXYRange box = pick(2) == 0 ? randomBox()
                                          : BoxAround(boxes[id].GetXRange().GetUpper() + 0.7,
                                                      boxes[id].GetYRange().GetLower(), 0.5);
        chosen->second->GetLeafValue()->SetRange(box);
        tree.ModifyNode(chosen->second);
        boxes[id] = box;
      } else {
        const double tol = std::vector<double>{0.0, 0.5, 10.0}[pick(3)];
        const CXYRange window =
            pick(2) == 0 ? randomBox() : BoxAround(coordinate(), coordinate(), uniform(0, 400));
        const std::vector<int> found = tree.Find(window, tol);
        std::vector<int> expected;
        for (const auto& [key, box] : boxes) {
          if (Meets(box, window, tol)) expected.push_back(key);
        }
        // A copy is sorted because `boxes` yields ids in ascending order, while `found` must keep
        // its own order for the walk below.
        std::vector<int> sorted = found;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, expected) << "step " << step;

        std::vector<int> walked;
        int leaves = 0;
        // There is at least one entry on this path, so there is a root to walk.
        Walk(tree.GetRoot(), true, window, tol, walked, leaves);
        ASSERT_EQ(found, walked) << "depth-first order, step " << step;
        ASSERT_EQ(leaves, static_cast<int>(entries.size()));
        // The checks in Walk do not stop the test, so this ends it at the first step that breaks
        // the shape.
        if (HasFailure()) FAIL() << "step " << step;
      }
    }
  }
  EXPECT_TRUE(memory.Balanced());
}

}  // namespace

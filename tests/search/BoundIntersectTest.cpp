/*
 * Tests two classes: CIntersectIndex, a sorted list of box bounds searched with a small tolerance,
 * and CBoundIntersect, which answers for each stored box the ids of the boxes it overlaps. Boxes
 * are written as xmin, ymin, xmax, ymax. AddRegion, ModifyRegion and RemoveRgion edit the set, and
 * GetInBound then gives one item per box, by ascending xmax, even for a box that meets nothing.
 * The larger tests turn these items into sets with ListsOf and compare them with a check of all
 * pairs, so the order of ids inside an item does not count there.
 */
#include <ktgeo/search/BoundIntersect.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "SearchTestSupport.h"

namespace {

using search_test::Box;
using search_test::BoxMaker;
using search_test::Normalised;
using search_test::Overlap;

using Lists = std::map<__int64, std::set<__int64>>;

// Sets would hide repeats, so an id answered twice or listed twice is reported while they are
// filled. The count has to be read before lists[item.id], which inserts the key. That insertion
// also keeps boxes with an empty list in the result.
Lists ListsOf(const std::vector<_boundInItem>& items) {
  Lists lists;
  for (const _boundInItem& item : items) {
    EXPECT_EQ(lists.count(item.id), 0u) << "box " << item.id << " answered twice";
    std::set<__int64>& ids = lists[item.id];
    for (__int64 id : item.ids)
      EXPECT_TRUE(ids.insert(id).second) << "box " << item.id << " lists " << id << " twice";
  }
  return lists;
}

Lists BruteForce(const std::map<__int64, Box>& boxes) {
  Lists lists;
  for (const auto& [id, box] : boxes) {
    // Creates the entry before any overlap is found, so a box without partners has an empty set
    // here just as in ListsOf.
    std::set<__int64>& ids = lists[id];
    for (const auto& [other, otherBox] : boxes) {
      if (other != id && Overlap(box, otherBox)) ids.insert(other);
    }
  }
  return lists;
}

// Only zero against non-zero matters: classes 1 and 2 count as the same side and do not pair with
// each other. The flag chooses whose lists are returned, while the ids in them come from the other
// side.
Lists BruteForceAcross(const std::map<__int64, Box>& boxes, const std::map<__int64, int>& classes,
                       bool ofClassZero) {
  Lists lists;
  for (const auto& [id, box] : boxes) {
    if ((classes.at(id) == 0) != ofClassZero) continue;
    std::set<__int64>& ids = lists[id];
    for (const auto& [other, otherBox] : boxes) {
      if ((classes.at(other) == 0) != (classes.at(id) == 0) && Overlap(box, otherBox)) ids.insert(other);
    }
  }
  return lists;
}

TEST(IntersectIndex, BoundsTreatCloseValuesAsEqual) {
  _regionItem boxes[5];
  CIntersectIndex index;
  const double values[] = {300.0, 100.0, 200.0 - 4e-7, 200.0, 200.0 + 4e-7};
  for (int i = 0; i < 5; ++i) {
    boxes[i].id = i;
    index.Add(_indexItem{values[i], &boxes[i], false});
  }
  // The entries were added out of order, and both bound searches below rely on the sorting.
  index.QSort();
  // Sorted exactly: 100, 200-4e-7, 200, 200+4e-7, 300.
  std::vector<__int64> order;
  for (const _indexItem& item : index)
    order.push_back(item.region->id);
  EXPECT_EQ(order, (std::vector<__int64>{1, 2, 3, 4, 0}));

  struct Case {
    double v;
    int lower;  // FindLowerbound
    int upper;  // FindUpperbound: entries from Upperbound to the end
  };
  // Values 4e-7 apart count as equal, values 2e-6 apart do not. For 200 the lower bound is index
  // 1, the first of the three close entries, and only 300 lies above, so the upper count is 1. For
  // 200 - 2e-6 all three lie above as well, which makes 4. When nothing qualifies, the answer is
  // -1.
  const Case cases[] = {
      {200.0, 1, 1}, {200.0 - 2e-6, 1, 4}, {200.0 + 2e-6, 4, 1},
      {50.0, 0, 5},  {300.0, 4, -1},       {400.0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(index.FindLowerbound(c.v), c.lower);
    EXPECT_EQ(index.FindUpperbound(c.v), c.upper);
  }
}

TEST(IntersectIndex, DelAndModFindTheirEntryBehindCloseNeighbours) {
  _regionItem boxes[3];
  CIntersectIndex index;
  const double values[] = {500.0 - 5e-7, 500.0, 500.0 + 5e-9};
  for (int i = 0; i < 3; ++i) {
    boxes[i].id = 10 + i;
    index.Add(_indexItem{values[i], &boxes[i], false});
  }
  index.QSort();

  // An entry is found by the value passed to the call together with the box in the probe; the 0.0
  // in the probe plays no part. The box decides here, because a neighbour lies only 5e-9 away.
  _indexItem probe{0.0, &boxes[1], false};
  EXPECT_TRUE(index.Mod(500.0, 600.0, probe));
  EXPECT_FALSE(index.Mod(500.0, 600.0, probe)) << "the entry now holds 600";
  // The changed entry is found under 600 without another QSort.
  EXPECT_TRUE(index.Del(600.0, probe));
  EXPECT_EQ(index.GetCount(), 2);

  // A value within 1e-8 matches; the neighbour's own box is required.
  _indexItem third{0.0, &boxes[2], false};
  EXPECT_TRUE(index.Del(500.0, third));
  // The value fits the one entry left, but that entry belongs to boxes[0], so nothing is removed.
  EXPECT_FALSE(index.Del(500.0 - 5e-7, third));
  ASSERT_EQ(index.GetCount(), 1);
  EXPECT_EQ(index.GetIndex()[0].region, &boxes[0]);
}

TEST(IntersectIndex, InitAndReset) {
  CIntersectIndex index(3);
  EXPECT_EQ(index.GetCount(), 3);
  EXPECT_EQ(index.GetIndex()[2].region, nullptr);
  EXPECT_FALSE(index.GetIndex()[2].isMax);
  // Init replaces the old entries: the count is 5, not 3 + 5.
  index.Init(5);
  EXPECT_EQ(index.GetCount(), 5);
  index.EraseAll();
  EXPECT_EQ(index.GetCount(), 0);
}

struct EdgeCase {
  const char* name;
  Box a;
  Box b;
  bool overlap;
};

// Touching counts as overlap, at an edge as well as at a corner. A gap of 5e-7 is still bridged,
// one of 1e-5 is not, in x or in y. A box of zero width follows the same rule.
const EdgeCase kEdgeCases[] = {
    {"shared edge", {0, 0, 100, 100}, {100, 0, 200, 100}, true},
    {"shared corner", {0, 0, 100, 100}, {100, 100, 200, 200}, true},
    {"gap below the tolerance", {0, 0, 100, 100}, {100 + 5e-7, 0, 200, 100}, true},
    {"gap of 1e-5", {0, 0, 100, 100}, {100 + 1e-5, 0, 200, 100}, false},
    {"gap of 1e-5 in y", {0, 0, 100, 100}, {0, 100 + 1e-5, 100, 200}, false},
    {"vertical segment touching", {100, 20, 100, 80}, {0, 0, 100, 100}, true},
    {"vertical segment inside", {50, 20, 50, 80}, {0, 0, 100, 100}, true},
    {"contained", {10, 10, 20, 20}, {0, 0, 100, 100}, true},
    {"apart", {0, 0, 100, 100}, {300, 300, 400, 400}, false},
};

TEST(BoundIntersect, PairsFollowTheOverlapRule) {
  for (const EdgeCase& c : kEdgeCases) {
    SCOPED_TRACE(c.name);
    // Both orders are tried, so the answer may not depend on which box was added first.
    for (bool swapped : {false, true}) {
      CBoundIntersect index;
      // Copies, because AddRegion takes a pointer to changeable values and may reorder them, while
      // the table is const.
      Box a = swapped ? c.b : c.a;
      Box b = swapped ? c.a : c.b;
      index.AddRegion(1, a.data());
      index.AddRegion(2, b.data());
      std::vector<_boundInItem> items;
      index.GetInBound(items);
      ASSERT_EQ(items.size(), 2u);
      for (const _boundInItem& item : items) {
        EXPECT_EQ(item.ids.size(), c.overlap ? 1u : 0u);
        if (c.overlap && item.ids.size() == 1) {
          // The ids are 1 and 2, so 3 minus one of them is the other.
          EXPECT_EQ(item.ids[0], 3 - item.id);
        }
      }
    }
  }
}

TEST(BoundIntersect, AddRegionNormalisesTheCallersBox) {
  CBoundIntersect index;
  // The corners come in the wrong order in both directions. AddRegion swaps them in the caller's
  // own array, which afterwards reads 0, 50, 100, 200.
  double box[] = {100, 200, 0, 50};
  index.AddRegion(7, box);
  EXPECT_EQ((Box{box[0], box[1], box[2], box[3]}), (Box{0, 50, 100, 200}));
  double other[] = {50, 100, 60, 110};
  index.AddRegion(8, other);
  std::vector<_boundInItem> items;
  index.GetInBound(items);
  ASSERT_EQ(items.size(), 2u);
  // Box 8 comes first although it was added second, because its xmax of 60 is below the 100 of box
  // 7.
  EXPECT_EQ(items[0].ids, std::vector<__int64>{7});
}

TEST(BoundIntersect, ThreeOverlappingBoxesAndALoneOne) {
  CBoundIntersect index;
  Box boxes[] = {{0, 0, 200, 200}, {100, 100, 300, 300}, {150, 0, 250, 400}, {1000, 1000, 1100, 1100}};
  for (int i = 0; i < 4; ++i)
    index.AddRegion(i, boxes[i].data());
  std::vector<_boundInItem> items;
  index.GetInBound(items);
  // By ascending xmax: 0 (200), 2 (250), 1 (300), 3 (1100). Box 1 opens while 0 is open; box 2 opens
  // while 0 (ymax 200) and 1 (ymax 300) are open.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].id, 0);
  EXPECT_EQ(items[0].ids, (std::vector<__int64>{1, 2}));
  EXPECT_EQ(items[1].id, 2);
  EXPECT_EQ(items[1].ids, (std::vector<__int64>{0, 1}));
  EXPECT_EQ(items[2].id, 1);
  EXPECT_EQ(items[2].ids, (std::vector<__int64>{0, 2}));
  EXPECT_EQ(items[3].id, 3);
  EXPECT_TRUE(items[3].ids.empty());
}

TEST(BoundIntersect, BoxesWhoseTopsDifferByLessThanTheToleranceAllAnswer) {
  // A chain of tops 4e-7 apart: each is "equal" to its neighbours but not to the far ones.
  CBoundIntersect index;
  std::map<__int64, Box> boxes;
  for (int i = 0; i < 40; ++i) {
    // The last top lies 39 * 4e-7 = 1.56e-5 above the first, well beyond the tolerance. All 40
    // boxes overlap, so each must list the 39 others.
    Box box{10.0 * i, 0, 1000, 500 + 4e-7 * i};
    boxes[i] = box;
    index.AddRegion(i, box.data());
  }
  std::vector<_boundInItem> items;
  index.GetInBound(items);
  EXPECT_EQ(ListsOf(items), BruteForce(boxes));
}

TEST(BoundIntersect, RandomEditsMatchBruteForce) {
  // Created before the index so that the index's own allocations fall within the balance.
  search_test::MemoryBalance memory;
  BoxMaker maker(20240601);
  CBoundIntersect index;
  search_test::BoxReference reference;
  const std::map<__int64, Box>& boxes = reference.boxes;
  for (int round = 0; round < 60; ++round) {
    for (int edit = 0; edit < 12; ++edit) {
      // Ids come from a small range, so over 720 edits many of them hit an id that was used
      // before.
      const __int64 id = maker.Pick(80);
      const Box box = maker.Make();
      search_test::ApplyEdit(maker.Pick(4), id, box, index, reference);
    }
    std::vector<_boundInItem> items;
    index.GetInBound(items);
    ASSERT_EQ(ListsOf(items), BruteForce(boxes)) << "round " << round;
    for (size_t i = 1; i < items.size(); ++i) {
      EXPECT_LE(boxes.at(items[i - 1].id)[2], boxes.at(items[i].id)[2]) << "items by ascending xmax";
    }

    // The pointer form must give the same items in the same order. They belong to the caller, and
    // FreeMem_BoundVector deletes them and empties the vector.
    std::vector<_boundInItem*> owned;
    index.GetInBound(owned);
    ASSERT_EQ(owned.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(owned[i]->id, items[i].id);
      EXPECT_EQ(owned[i]->ids, items[i].ids);
    }
    CBoundIntersect::FreeMem_BoundVector(owned);
    EXPECT_TRUE(owned.empty());
  }
  // The index is still alive when the balance is read, so Clear itself has to give its memory
  // back.
  index.Clear();
  EXPECT_TRUE(memory.Balanced());
}

TEST(BoundIntersect, TwoClassSweepPairsOnlyAcrossClasses) {
  BoxMaker maker(777);
  for (int trial = 0; trial < 20; ++trial) {
    CBoundIntersect index;
    std::map<__int64, Box> boxes;
    std::map<__int64, int> classes;
    for (__int64 id = 0; id < 50; ++id) {
      Box box = maker.Make();
      const int cls = maker.Pick(3);  // 0, 1 or 2; 1 and 2 are one kind
      index.AddRegion(id, box.data(), cls);
      boxes[id] = box;
      classes[id] = cls;
    }
    std::vector<_boundInItem> out0, out1;
    index.GetInBound(out0, out1);
    EXPECT_EQ(ListsOf(out0), BruteForceAcross(boxes, classes, true));
    EXPECT_EQ(ListsOf(out1), BruteForceAcross(boxes, classes, false));
  }
}

TEST(BoundIntersect, RemovedAndChangedBoxesLeaveTheNextSweep) {
  CBoundIntersect index;
  Box a{0, 0, 100, 100}, b{50, 50, 150, 150}, c{120, 120, 220, 220};
  index.AddRegion(1, a.data());
  index.AddRegion(2, b.data());
  index.AddRegion(3, c.data());
  // Box 2 was the only link: box 1 ends at 100 and box 3 starts at 120, so both lists are empty
  // once it is gone.
  index.RemoveRgion(2);
  std::vector<_boundInItem> items;
  index.GetInBound(items);
  EXPECT_EQ(ListsOf(items), (Lists{{1, {}}, {3, {}}}));

  Box moved{90, 90, 130, 130};
  index.ModifyRegion(3, moved.data());
  // The same vector is passed again. GetInBound must replace its old content, or ListsOf would
  // report every id as answered twice. Box 3 now starts at 90 and so meets box 1.
  index.GetInBound(items);
  EXPECT_EQ(ListsOf(items), (Lists{{1, {3}}, {3, {1}}}));

  Box ignored{0, 0, 1000, 1000};
  index.AddRegion(1, ignored.data());  // the id is present: its box stays
  index.GetInBound(items);
  EXPECT_EQ(ListsOf(items), (Lists{{1, {3}}, {3, {1}}}));
}

TEST(BoundIntersect, ABoxWithAMissingCoordinateMeetsNothingButAnswers) {
  CBoundIntersect index;
  // Comparisons with NaN are false, so box 2 overlaps nothing even though its other corner lies
  // inside box 1. It still needs an item with an empty list, and boxes 1 and 3 must go on finding
  // each other.
  Box a{0, 0, 100, 100}, b{0, 0, std::nan(""), 100}, c{50, 50, 150, 150};
  index.AddRegion(1, a.data());
  index.AddRegion(2, b.data());
  index.AddRegion(3, c.data());
  std::vector<_boundInItem> items;
  index.GetInBound(items);
  EXPECT_EQ(ListsOf(items), (Lists{{1, {3}}, {2, {}}, {3, {1}}}));
}

}  // namespace

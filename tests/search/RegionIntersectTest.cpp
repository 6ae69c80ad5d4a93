/*
 * Compares the box index with a brute-force reference under random edits, then pins down single
 * rules: the tolerance, the excluded id, the result order and clearing. Each query appends ids to
 * the caller's vector and puts the query box itself in order, so tests clear the vector between
 * queries and keep a copy of the box where they need the original. The scan count tells which way
 * a query was answered: it grows when the side lists are walked and stays put when the boxes are
 * tested one by one.
 */
#include <ktgeo/search/RegionIntersect.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "SearchTestSupport.h"

namespace {

using search_test::ApplyEdit;
using search_test::Box;
using search_test::BoxMaker;
using search_test::BoxReference;
using search_test::Normalised;
using search_test::Overlap;

// The ids of the boxes of `reference` that overlap `query`, in the order of adding.
std::vector<__int64> Hits(const BoxReference& reference, const Box& query, __int64 excludeId) {
  std::vector<__int64> hits;
  for (__int64 id : reference.order) {
    if (id != excludeId && Overlap(reference.boxes.at(id), Normalised(query))) hits.push_back(id);
  }
  return hits;
}

// The answer is the brute-force set, in the order of adding or by ascending ymax or ymin.
void ExpectAnswer(const BoxReference& reference, const std::vector<__int64>& hits, const Box& query,
                  __int64 excludeId) {
  // Comparing sets ignores order; comparing sizes afterwards catches an id that was reported
  // twice.
  const std::vector<__int64> expected = Hits(reference, query, excludeId);
  ASSERT_EQ(std::set<__int64>(hits.begin(), hits.end()), std::set<__int64>(expected.begin(), expected.end()));
  ASSERT_EQ(hits.size(), expected.size()) << "an id reported twice";
  // Equal sides are ordered by id. The lookups cannot fail, as the assertions above have already
  // matched each hit to a box of the reference.
  auto sortedBy = [&](int side) {
    return std::is_sorted(hits.begin(), hits.end(), [&](__int64 a, __int64 b) {
      const double va = reference.boxes.at(a)[side], vb = reference.boxes.at(b)[side];
      return va < vb || (va == vb && a < b);
    });
  };
  // Side 3 is ymax and side 1 is ymin. Testing the boxes one by one gives the order of adding,
  // while walking a side list gives one of the sorted orders.
  EXPECT_TRUE(hits == expected || sortedBy(3) || sortedBy(1));
}

TEST(RegionIntersect, RandomEditsAndQueriesMatchBruteForce) {
  search_test::MemoryBalance memory;
  BoxMaker maker(4242);
  CRegionIntersect index;
  BoxReference reference;
  __int64 scanned = 0;
  for (int step = 0; step < 3000; ++step) {
    // With just 120 ids over 3000 steps, edits often meet an id that is already present or already
    // gone. In a query the same id is the one to exclude.
    const __int64 id = maker.Pick(120);
    Box box = maker.Make();
    // Kinds 0 to 3 are edits, as ApplyEdit reads them; 4 and 5 are queries.
    const int kind = maker.Pick(6);
    if (kind <= 3) {
      ApplyEdit(kind, id, box, index, reference);
    } else {
      // Small windows make the side lists worth walking; big ones make the full test run.
      Box query = maker.Pick(2) == 0 ? box : Box{box[0], box[1], box[0] + 50, box[1] + 50};
      const Box given = query;
      std::vector<__int64> hits{-99};
      index.GetIntersects(query.data(), id, hits);
      ASSERT_EQ(hits.front(), -99) << "the output is appended to";
      // The marker has to go before the comparison, since no box has that id.
      hits.erase(hits.begin());
      EXPECT_EQ(query, Normalised(given)) << "the query is put in order in place";
      ExpectAnswer(reference, hits, given, id);
      EXPECT_GE(index.GetScanCount(), scanned);
      scanned = index.GetScanCount();
    }
    // A failed assertion inside ExpectAnswer leaves just that helper, so the loop has to be
    // stopped here.
    if (HasFailure()) FAIL() << "step " << step;
  }
  EXPECT_GT(scanned, 0) << "some queries walked the side lists";
  index.Clear();
  EXPECT_TRUE(memory.Balanced());
}

TEST(RegionIntersect, TouchingBoxesAndTheExcludedId) {
  CRegionIntersect index;
  Box boxes[] = {
      {0, 0, 100, 100},               // touches the query along its left edge
      {300, 0, 400, 100},             // touches along the right edge
      {100, 100 + 1e-5, 300, 200},    // 1e-5 above
      {150, 20, 250, 80},             // inside, but excluded
      {150 + 5e-7, -50, 160, -1e-7},  // below by less than the tolerance
  };
  for (int i = 0; i < 5; ++i)
    index.AddRegion(i, boxes[i].data());
  // Many far boxes, so that the side lists are walked instead of testing every box.
  for (int i = 0; i < 40; ++i) {
    Box far{5000.0 + 200 * i, 5000, 5100.0 + 200 * i, 5100};
    index.AddRegion(100 + i, far.data());
  }
  // Swapped corners describe the same box, {300, 100, 100, 0} being {100, 0, 300, 100} once in
  // order, so both runs must agree.
  for (bool reversed : {false, true}) {
    Box query = reversed ? Box{300, 100, 100, 0} : Box{100, 0, 300, 100};
    std::vector<__int64> hits;
    index.GetIntersects(query.data(), 3, hits);
    std::sort(hits.begin(), hits.end());
    // Boxes 0 and 1 share an edge with the query, a gap of 0. Box 4 is 1e-7 below it, under the
    // tolerance of 1e-6, while box 2 is 1e-5 above and stays out.
    EXPECT_EQ(hits, (std::vector<__int64>{0, 1, 4}));
  }
  EXPECT_GT(index.GetScanCount(), 0);
}

TEST(RegionIntersect, AQueryThatMeetsEveryBoxTestsThemInTheOrderOfAdding) {
  CRegionIntersect index;
  Box boxes[] = {{200, 200, 300, 300}, {0, 0, 100, 100}, {100, 100, 200, 200}};
  // The ids are neither ascending nor in the order of the boxes' y sides, which would give 10, 20,
  // 30, so the expected result can come from the order of adding alone.
  const __int64 ids[] = {30, 10, 20};
  for (int i = 0; i < 3; ++i)
    index.AddRegion(ids[i], boxes[i].data());
  Box query{0, 0, 300, 300};
  std::vector<__int64> hits;
  index.GetIntersects(query.data(), -1, hits);
  EXPECT_EQ(hits, (std::vector<__int64>{30, 10, 20}));
  EXPECT_EQ(index.GetScanCount(), 0);
}

TEST(RegionIntersect, ChangesShowInTheNextQuery) {
  CRegionIntersect index;
  Box query{0, 0, 100, 100};
  std::vector<__int64> hits;
  index.GetIntersects(query.data(), -1, hits);
  EXPECT_TRUE(hits.empty()) << "empty index";

  Box a{50, 50, 150, 150}, b{500, 500, 600, 600};
  index.AddRegion(1, a.data());
  index.AddRegion(2, b.data());
  index.GetIntersects(query.data(), -1, hits);
  EXPECT_EQ(hits, std::vector<__int64>{1});

  // Box 2 moves to where box 1 was and box 1 goes, so an answer left over from the last query
  // would still name 1.
  index.ModifyRegion(2, a.data());
  index.RemoveRgion(1);
  hits.clear();
  index.GetIntersects(query.data(), -1, hits);
  EXPECT_EQ(hits, std::vector<__int64>{2});

  index.Clear();
  hits.clear();
  index.GetIntersects(query.data(), -1, hits);
  EXPECT_TRUE(hits.empty());
}

// At namespace scope because the callback below captures nothing and so cannot reach a local
// vector.
std::vector<__int64> g_cleared;

TEST(RegionIntersect, ClearMemCallsBackInIdOrder) {
  search_test::MemoryBalance memory;
  CRegionIntersect index;
  Box box{0, 0, 100, 100};
  // Added out of order, so that the order of the callbacks cannot be mistaken for the order of
  // adding.
  for (__int64 id : {5, 1, 3})
    index.AddRegion(id, box.data());
  EXPECT_FALSE(index.ClearMem(nullptr));
  std::vector<__int64> hits;
  index.GetIntersects(box.data(), -1, hits);
  EXPECT_EQ(hits.size(), 3u) << "nothing was removed";

  g_cleared.clear();
  EXPECT_TRUE(index.ClearMem([](__int64 id) { g_cleared.push_back(id); }));
  EXPECT_EQ(g_cleared, (std::vector<__int64>{1, 3, 5}));
  // The index is still alive here, so ClearMem itself must have freed its memory.
  EXPECT_TRUE(memory.Balanced());
  hits.clear();
  index.GetIntersects(box.data(), -1, hits);
  EXPECT_TRUE(hits.empty());
}

}  // namespace

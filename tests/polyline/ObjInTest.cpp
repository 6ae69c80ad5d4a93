/*
 * Checks the BoundInOpr searches, which list the outlines that meet a boundary or are covered by
 * it, for one boundary, for many, and for every pair within one list. Random scenes are held
 * against a brute force over the whole list, and small scenes with known coordinates pin null
 * entries, tolerances and repeated calls. Found and expected lists both name an object by its
 * index in the input list. The fixture owns the polylines behind the raw pointers as well as the
 * result maps, so both outlive the body of a test.
 */
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/polyline/BoundInOprObjIn.h>
#include <ktgeo/polyline/KtPolyContain.h>

#include "OutlineFixtures.h"

namespace {

using outline_test::Poly;
using outline_test::Square;

// Owns the polylines of a test and the result arrays that the map forms hand out.
class ObjInFixture : public testing::Test {
 protected:
  // The maps hold plain pointers to arrays that the searches allocated, so destroying a map would
  // not free them. A test must not delete an entry itself.
  ~ObjInFixture() override {
    for (auto& result : m_results) {
      for (auto& entry : *result)
        DeleteRegistered(entry.value, "BoundInOpr");
    }
  }

  // The returned pointer stays valid while further outlines are added: when the vector grows, it
  // moves the owning pointers and not the polylines.
  KtDbPLine* Keep(const KtDbPLine& pl) {
    m_polylines.push_back(std::make_unique<KtDbPLine>(pl));
    return m_polylines.back().get();
  }

  CMapA2BArray<int, OdArray<int>*>& NewResult() {
    m_results.push_back(std::make_unique<CMapA2BArray<int, OdArray<int>*>>());
    return *m_results.back();
  }

  // Seeded random closed outlines, some with arcs, scattered so that many but not all boxes overlap.
  KtArray<KtDbPLine*> RandomOutlines(std::mt19937& rng, int count) {
    std::uniform_real_distribution<double> place(0.0, 5000.0);
    std::uniform_int_distribution<int> corners(3, 9);
    KtArray<KtDbPLine*> out;
    for (int i = 0; i < count; ++i) {
      // Sizes cycle through 100, 225, 350, 475 and 600, so a small outline can also fall inside a
      // large one.
      const double size = 100.0 + 500.0 * (i % 5) / 4.0;
      out.Add(Keep(Poly(
          outline_test::RandomStar(rng, place(rng), place(rng), corners(rng), size / 3, size, true), 1)));
    }
    return out;
  }

 private:
  std::vector<std::unique_ptr<KtDbPLine>> m_polylines;
  std::vector<std::unique_ptr<CMapA2BArray<int, OdArray<int>*>>> m_results;
};

// Both boxes are widened by tol, so boxes up to 2 * tol apart still meet: with tol 10, a gap of 20
// passes. Only x and y count.
bool BoxesMeet(const KtDbPLine& a, const KtDbPLine& b, double tol) {
  OdGeExtents3d ea;
  OdGeExtents3d eb;
  a.getGeomExtents(ea);
  b.getGeomExtents(eb);
  return ea.minPoint().x - tol <= eb.maxPoint().x + tol && eb.minPoint().x - tol <= ea.maxPoint().x + tol &&
         ea.minPoint().y - tol <= eb.maxPoint().y + tol && eb.minPoint().y - tol <= ea.maxPoint().y + tol;
}

// The brute force answer: every object whose box meets the boundary's and which the exact test accepts.
std::vector<int> RelatedByBruteForce(const KtDbPLine& boundary, const KtArray<KtDbPLine*>& objs, double tol,
                                     int skip = -1) {
  std::vector<int> out;
  for (int j = 0; j < objs.GetSize(); ++j) {
    // The default skip of -1 equals no index, so it leaves nothing out. Null slots are passed over
    // but still counted, which keeps j the position in the list.
    if (j != skip && objs[j] && BoxesMeet(boundary, *objs[j], tol) &&
        KtPoly::IsIntersectOrCover(boundary, *objs[j], tol))
      out.push_back(j);
  }
  return out;
}

std::vector<int> Sorted(const OdArray<int>& values) {
  std::vector<int> out(values.begin(), values.end());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(ObjInFixture, SingleBoundaryEqualsBruteForce) {
  std::mt19937 rng(4242);
  const KtArray<KtDbPLine*> objs = RandomOutlines(rng, 300);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const KtDbPLine& boundary = *objs[round * 7];
    // The stale -5 would spoil the comparison if the search appended to the array instead of
    // replacing its contents.
    OdArray<int> found{-5};
    const int answer = BoundInOpr::GetObjIn(boundary, objs, found, 1.0);
    std::vector<int> expected = RelatedByBruteForce(boundary, objs, 1.0);
    EXPECT_EQ(Sorted(found), expected);
    EXPECT_EQ(answer, expected.empty() ? 0 : 1);

    OdArray<int> candidates;
    BoundInOpr::GetObjInPerhaps(boundary, objs, candidates, 1.0);
    for (int c : found)
      EXPECT_NE(std::find(candidates.begin(), candidates.end(), c), candidates.end());
    // The exact test keeps the candidates in their order.
    std::vector<int> kept;
    for (int c : candidates) {
      if (std::find(found.begin(), found.end(), c) != found.end()) kept.push_back(c);
    }
    EXPECT_EQ(kept, std::vector<int>(found.begin(), found.end()));
  }
}

TEST_F(ObjInFixture, ManyBoundariesEqualBruteForce) {
  std::mt19937 rng(99);
  const KtArray<KtDbPLine*> boundaries = RandomOutlines(rng, 60);
  const KtArray<KtDbPLine*> objs = RandomOutlines(rng, 250);
  auto& result = NewResult();
  BoundInOpr::GetObjIn(boundaries, objs, result, 2.0);
  ASSERT_EQ(result.GetSize(), boundaries.GetSize());
  // The entry count alone would also match if one index came twice and another were missing; the
  // set of keys rules that out.
  std::set<int> keys;
  for (const auto& [i, related] : result) {
    SCOPED_TRACE(i);
    keys.insert(i);
    EXPECT_EQ(Sorted(*related), RelatedByBruteForce(*boundaries[i], objs, 2.0));
  }
  EXPECT_EQ(static_cast<int>(keys.size()), boundaries.GetSize());
}

TEST_F(ObjInFixture, EveryPairEqualsBruteForceFromBothSides) {
  std::mt19937 rng(5);
  const KtArray<KtDbPLine*> polys = RandomOutlines(rng, 300);
  auto& result = NewResult();
  EXPECT_EQ(BoundInOpr::GetObjIn(polys, result, 1.0), 1);
  ASSERT_EQ(result.GetSize(), polys.GetSize());
  int related = 0;
  for (const auto& [i, found] : result) {
    SCOPED_TRACE(i);
    // An outline is not reported as its own partner, hence the skip of i. Each outline is checked
    // against the full list, so a pair stored under only one of its two members fails here.
    EXPECT_EQ(Sorted(*found), RelatedByBruteForce(*polys[i], polys, 1.0, i));
    related += static_cast<int>(found->length());
  }
  // Guards against a scene without related pairs, where empty lists would agree trivially.
  EXPECT_GT(related, 0);
}

TEST_F(ObjInFixture, NullEntriesKeepTheLaterIndices) {
  KtArray<KtDbPLine*> objs;
  objs.Add(Keep(Square(5000, 5000, 100)));
  objs.Add(Keep(Square(150, 150, 100)));
  objs.Add(nullptr);
  objs.Add(Keep(Square(600, 600, 100)));
  OdArray<int> found;
  EXPECT_EQ(BoundInOpr::GetObjIn(Square(0, 0, 1000), objs, found, 1.0), 1);
  // Objects 1 and 3 lie inside the boundary and object 0 is far off. If the null at 2 were
  // squeezed out, the last square would come back as 2.
  EXPECT_EQ(Sorted(found), (std::vector<int>{1, 3}));

  auto& pairs = NewResult();
  BoundInOpr::GetObjIn(objs, pairs, 1.0);
  EXPECT_EQ(pairs.GetSize(), 3);
  EXPECT_EQ(pairs.Find(2), -1);

  // The 7 must go even though there is no object to search.
  OdArray<int> none{7};
  EXPECT_EQ(BoundInOpr::GetObjIn(Square(0, 0, 1000), KtArray<KtDbPLine*>(), none, 1.0), 0);
  EXPECT_EQ(none.length(), 0u);
}

TEST_F(ObjInFixture, OneVertexPolylineIsFoundWhereItLies) {
  KtArray<KtDbPLine*> objs;
  objs.Add(Keep(Poly({{5500, 5500}}, 0)));
  objs.Add(Keep(Poly({{50, 50}}, 0)));
  OdArray<int> found;
  // The vertex (5500, 5500) touches no edge of the boundary, which spans 5000 to 6000, so it is
  // found only because it is covered.
  EXPECT_EQ(BoundInOpr::GetObjIn(Square(5000, 5000, 1000), objs, found, 1.0), 1);
  EXPECT_EQ(Sorted(found), std::vector<int>{0});
}

TEST_F(ObjInFixture, CandidatesWithinTheToleranceNeedTheExactTest) {
  KtArray<KtDbPLine*> objs;
  // Its box starts 5 beyond the boundary's; its point nearest the boundary is no vertex of it.
  objs.Add(Keep(Poly({{1300, 300}, {1300, 700}, {1005, 500}}, 1)));
  // An L whose box reaches into the boundary's but whose outline stays out of it.
  objs.Add(
      Keep(Poly({{1100, -500}, {1200, -500}, {1200, 1200}, {-500, 1200}, {-500, 1100}, {1100, 1100}}, 1)));
  const KtDbPLine boundary = Square(0, 0, 1000);

  OdArray<int> candidates;
  // The triangle starts at x = 1005 and the boundary ends at 1000. The gap of 5 passes at
  // tolerance 10 and fails at 1, while the box of the L overlaps at either.
  EXPECT_EQ(BoundInOpr::GetObjInPerhaps(boundary, objs, candidates, 10.0), 1);
  EXPECT_EQ(Sorted(candidates), (std::vector<int>{0, 1}));
  EXPECT_EQ(BoundInOpr::GetObjInPerhaps(boundary, objs, candidates, 1.0), 1);
  EXPECT_EQ(Sorted(candidates), (std::vector<int>{1}));

  OdArray<int> found;
  EXPECT_EQ(BoundInOpr::GetObjIn(boundary, objs, found, 10.0), 0);
  EXPECT_EQ(found.length(), 0u);
}

TEST_F(ObjInFixture, ManyBoundariesGiveEveryBoundaryAnEntry) {
  KtArray<KtDbPLine*> boundaries;
  boundaries.Add(Keep(Square(0, 0, 1000)));
  boundaries.Add(Keep(Square(500, 500, 1000)));
  KtArray<KtDbPLine*> objs;
  objs.Add(Keep(Square(100, 100, 100)));
  ktcommon::BeginClock(23);
  // This reading is the floor for the last check: the search may add time to clock 23 but must not
  // set it back.
  const double before = ktcommon::GetClockSeconds(23);
  ktcommon::EndClock(23);

  auto& result = NewResult();
  EXPECT_EQ(BoundInOpr::GetObjIn(boundaries, objs, result, 1.0), 1);
  ASSERT_EQ(result.GetSize(), 2);
  // Find gives a position in the map, or -1 for an absent key, so it is checked before GetValueAt
  // uses it.
  const int first = result.Find(0);
  const int second = result.Find(1);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_EQ(Sorted(*result.GetValueAt(first)), std::vector<int>{0});
  EXPECT_EQ(result.GetValueAt(second)->length(), 0u);
  EXPECT_GE(ktcommon::GetClockSeconds(23), before);
}

TEST_F(ObjInFixture, EveryPairEntriesAndRepeatedCalls) {
  KtArray<KtDbPLine*> polys;
  polys.Add(Keep(Square(0, 0, 1000)));
  polys.Add(Keep(Square(500, 500, 1000)));
  auto& result = NewResult();
  EXPECT_EQ(BoundInOpr::GetObjIn(polys, result, 1.0), 1);
  ASSERT_EQ(result.GetSize(), 2);
  for (const auto& [key, related] : result)
    EXPECT_EQ(Sorted(*related), std::vector<int>{1 - key});

  // A second call with the same map appends its own entries and is not misled by the first ones: these
  // two outlines share box space but do not touch.
  KtArray<KtDbPLine*> apart;
  apart.Add(Keep(Poly({{0, 0}, {1000, 0}, {1000, 100}, {100, 100}, {100, 1000}, {0, 1000}}, 1)));
  apart.Add(Keep(Square(500, 500, 400)));
  ASSERT_EQ(KtPoly::IsIntersectOrCover(*apart[0], *apart[1], 1.0), 0);
  EXPECT_EQ(BoundInOpr::GetObjIn(apart, result, 1.0), 1);
  ASSERT_EQ(result.GetSize(), 4);
  // Read by position, since the new entries stand behind the two of the first call and a lookup by
  // key could reach the older ones.
  for (int k = 2; k < 4; ++k)
    EXPECT_EQ(result.GetValueAt(k)->length(), 0u);
  // The result arrays are registered for the caller.
  outline_test::MemoryLedger ledger;
  // The ledger starts just before this call, so it counts one array for each of the two outlines
  // and none from earlier.
  auto& again = NewResult();
  BoundInOpr::GetObjIn(polys, again, 1.0);
  EXPECT_EQ(ledger.AddedUnder("BoundInOpr"), 2);
}

TEST_F(ObjInFixture, LargeGridFindsEachNeighbour) {
  // Squares of 100 on a pitch of 100 touch their eight neighbours.
  const int side = 80;
  KtArray<KtDbPLine*> polys;
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column)
      polys.Add(Keep(Square(100.0 * column, 100.0 * row, 100)));
  }
  auto& result = NewResult();
  BoundInOpr::GetObjIn(polys, result, 1.0);
  ASSERT_EQ(result.GetSize(), side * side);
  for (const auto& [i, related] : result) {
    // Undoes the row-by-row numbering: index 163 is row 2, column 3, with neighbours 82, 83, 84,
    // 162, 164, 242, 243 and 244. The clamped loops leave three neighbours at a corner of the grid
    // and five along a side.
    const int row = i / side;
    const int column = i % side;
    std::vector<int> expected;
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, side - 1); ++r) {
      for (int c = std::max(column - 1, 0); c <= std::min(column + 1, side - 1); ++c) {
        if (r != row || c != column) expected.push_back(r * side + c);
      }
    }
    ASSERT_EQ(Sorted(*related), expected) << i;
  }
}

}  // namespace

/*
 * Tests the searches that list, for every border, the borders or polylines whose widened boxes
 * overlap its own; the answers are candidates by box and may not really cross. Results are keyed
 * by the border's index in the first list and go into a map of arrays, a map of shared arrays or a
 * CMapA2BArray. Most checks run the answer through Sorted, because only membership matters there,
 * while the sweep order test and the end of the random test compare the order too. The random test
 * works out its expected answers from LineBox and Overlap, which suits straight borders only.
 */
#include <ktgeo/search/BoundInOpr.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "SearchTestSupport.h"

namespace {

// The bulge is the tangent of a quarter of the arc's angle: 0 gives a straight border, 1 a half
// circle.
CGeBorder Line(double x1, double y1, double x2, double y2, double bulge = 0.0) {
  return CGeBorder(OdGePoint3d(x1, y1, 0.0), OdGePoint3d(x2, y2, 0.0), bulge);
}

CGeBorderArray Borders(std::initializer_list<CGeBorder> borders) {
  CGeBorderArray out;
  for (const CGeBorder& b : borders)
    out.Add(b);
  return out;
}

std::vector<int> Sorted(const OdArray<int>& indices) {
  std::vector<int> out(indices.begin(), indices.end());
  std::sort(out.begin(), out.end());
  return out;
}

// The widened box of a straight border, from its end points alone.
search_test::Box LineBox(const CGeBorder& b, double tol) {
  const OdGePoint3d& p = b.GetPointBegin();
  const OdGePoint3d& q = b.GetPointEnd();
  return {std::min(p.x, q.x) - tol, std::min(p.y, q.y) - tol, std::max(p.x, q.x) + tol,
          std::max(p.y, q.y) + tol};
}

TEST(BoundInOpr, TheToleranceWidensEveryBox) {
  // Two parallel walls 0.5 apart: each box grows by tol on every side.
  const CGeBorderArray walls = Borders({Line(0, 0, 1000, 0), Line(0, 0.5, 1000, 0.5)});
  // With 0.3 the lower box reaches up to y = 0.3 and the upper one down to 0.2, so they overlap.
  // With 0.2 they end at 0.2 and 0.3 and stay apart.
  for (const auto& [tol, candidates] : {std::pair{0.3, true}, std::pair{0.2, false}}) {
    SCOPED_TRACE(tol);
    std::map<int, OdArray<int>> out;
    EXPECT_EQ(BoundInOpr::GetBorderInPerhaps(walls, out, tol), 1);
    // Checked before out[0] and out[1] are read, because operator[] would insert a missing key. A
    // border without candidates still has its entry.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(Sorted(out[0]), candidates ? std::vector<int>{1} : std::vector<int>{});
    EXPECT_EQ(Sorted(out[1]), candidates ? std::vector<int>{0} : std::vector<int>{});
  }
}

TEST(BoundInOpr, AnArcsBoxReachesItsBulge) {
  // A half circle from (0, 0) to (1000, 0), counter-clockwise, dips to y = -500.
  for (const auto& [y, candidates] : {std::pair{-500.5, true}, std::pair{-501.0, false}}) {
    SCOPED_TRACE(y);
    const CGeBorderArray borders = Borders({Line(0, 0, 1000, 0, 1.0), Line(400, y, 600, y)});
    std::map<int, OdArray<int>> out;
    BoundInOpr::GetBorderInPerhaps(borders, out, 0.3);
    EXPECT_EQ(Sorted(out[1]), candidates ? std::vector<int>{0} : std::vector<int>{});
  }
}

TEST(BoundInOpr, EmptyAndSingleLists) {
  const CGeBorderArray none;
  const CGeBorderArray one = Borders({Line(0, 0, 100, 0)});
  std::map<int, OdArray<int>> out;
  // An entry made beforehand shows that the calls answering 0 leave the map as it was instead of
  // clearing it.
  out[7] = OdArray<int>{1, 2};
  EXPECT_EQ(BoundInOpr::GetBorderInPerhaps(none, out, 1.0), 0);
  EXPECT_EQ(BoundInOpr::GetBorderInPerhaps(none, one, out, 1.0), 0);
  EXPECT_EQ(BoundInOpr::GetBorderInPerhaps(one, none, out, 1.0), 0);
  KtArray<KtDbPLine*> noPolylines;
  EXPECT_EQ(BoundInOpr::GetBorderInPerhapsAA(one, noPolylines, out, 1.0), 0);
  EXPECT_EQ(out.size(), 1u) << "untouched";

  std::map<int, OdArray<int>> single;
  EXPECT_EQ(BoundInOpr::GetBorderInPerhaps(one, single, 1.0), 1);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].size(), 0u);
}

TEST(BoundInOpr, AMapKeepsTheValuesItHeld) {
  const CGeBorderArray first = Borders({Line(0, 0, 100, 0), Line(50, 0, 150, 0)});
  // These two borders are far apart and add no candidates of their own, so what the map holds
  // after the second call stems from the first. A caller who wants one search's result alone has
  // to pass an empty map.
  const CGeBorderArray second = Borders({Line(0, 0, 100, 0), Line(5000, 0, 5100, 0)});
  std::map<int, OdArray<int>> out;
  BoundInOpr::GetBorderInPerhaps(first, out, 1.0);
  BoundInOpr::GetBorderInPerhaps(second, out, 1.0);
  EXPECT_EQ(Sorted(out[0]), std::vector<int>{1});
  EXPECT_EQ(Sorted(out[1]), std::vector<int>{0});

  std::map<int, std::shared_ptr<OdArray<int>>> shared;
  BoundInOpr::GetBorderInPerhaps(first, shared, 1.0);
  BoundInOpr::GetBorderInPerhaps(second, shared, 1.0);
  EXPECT_EQ(Sorted(*shared[0]), std::vector<int>{1});
  // Each key needs an array of its own; a shared one would mix the candidates of both borders.
  EXPECT_NE(shared[0], shared[1]);
}

TEST(BoundInOpr, PairsComeInSweepOrder) {
  // Ends of the widened boxes in x: 2 at 301, 0 at 501, 1 at 701.
  const CGeBorderArray borders =
      Borders({Line(0, 0, 500, 0), Line(400, -100, 700, 100), Line(200, 50, 300, -50)});
  CMapA2BArray<int, OdArray<int>> pairs;
  EXPECT_EQ(BoundInOpr::GetBorderInPerhaps(borders, pairs, 1.0), 1);
  ASSERT_EQ(pairs.GetSize(), 3);
  EXPECT_EQ(pairs.GetKeyAt(0), 2);
  EXPECT_EQ(pairs.GetKeyAt(1), 0);
  EXPECT_EQ(pairs.GetKeyAt(2), 1);
  // Border 0 met 2 when it started; 1 started later.
  EXPECT_EQ(std::vector<int>(pairs.GetValueAt(1).begin(), pairs.GetValueAt(1).end()),
            (std::vector<int>{2, 1}));
}

TEST(BoundInOpr, TwoListsPairOnlyAcross) {
  // The two borders cross at (50, 0), yet neither may list the other, since they belong to the
  // same list.
  const CGeBorderArray a = Borders({Line(0, 0, 100, 0), Line(50, -50, 50, 50)});
  const CGeBorderArray b = Borders({Line(90, -10, 90, 10), Line(1000, 0, 1100, 0)});
  std::map<int, OdArray<int>> out;
  EXPECT_EQ(BoundInOpr::GetBorderInPerhaps(a, b, out, 1.0), 1);
  EXPECT_EQ(Sorted(out[0]), std::vector<int>{0});
  EXPECT_EQ(Sorted(out[1]), std::vector<int>{}) << "border 1 of a crosses border 0 of a only";

  KtDbPLine square;
  for (const auto& [x, y] : {std::pair{40.0, -5.0}, {60.0, -5.0}, {60.0, 5.0}, {40.0, 5.0}}) {
    square.addVertexAt(square.numVerts(), OdGePoint3d(x, y, 0.0), 0.0);
  }
  square.setClosed(1);
  KtArray<KtDbPLine*> polylines;
  // A null polyline is skipped but keeps its place, so the square answers as index 1, not 0.
  polylines.Add(nullptr);
  polylines.Add(&square);
  std::map<int, OdArray<int>> byPolyline;
  EXPECT_EQ(BoundInOpr::GetBorderInPerhapsAA(a, polylines, byPolyline, 1.0), 1);
  EXPECT_EQ(Sorted(byPolyline[0]), std::vector<int>{1});
  EXPECT_EQ(Sorted(byPolyline[1]), std::vector<int>{1});
  CMapA2BArray<int, OdArray<int>> pairs;
  EXPECT_EQ(BoundInOpr::GetBorderInPerhapsAA(a, polylines, pairs, 1.0), 1);
  EXPECT_EQ(pairs.GetSize(), 2);
}

TEST(BoundInOpr, RandomWallsMatchBruteForce) {
  // A fixed seed gives the same walls in every run, so a failing trial can be repeated.
  std::mt19937 random(99);
  std::uniform_int_distribution<int> grid(0, 40);
  for (int trial = 0; trial < 10; ++trial) {
    CGeBorderArray a, b;
    for (int i = 0; i < 60; ++i) {
      // Every third wall goes to the second list, which leaves 40 walls in a and 20 in b.
      // Coordinates are multiples of 100, so many walls share an edge or a corner exactly.
      CGeBorder wall =
          Line(100.0 * grid(random), 100.0 * grid(random), 100.0 * grid(random), 100.0 * grid(random));
      (i % 3 == 0 ? b : a).Add(wall);
    }
    // Runs from 0 to 4.5. Two boxes together grow by at most 9, far less than the grid step of
    // 100, so the tolerance alone never joins walls that lie a step apart.
    const double tol = 0.5 * trial;
    std::map<int, OdArray<int>> one;
    CMapA2BArray<int, OdArray<int>> pairs;
    std::map<int, OdArray<int>> across;
    BoundInOpr::GetBorderInPerhaps(a, one, tol);
    BoundInOpr::GetBorderInPerhaps(a, pairs, tol);
    BoundInOpr::GetBorderInPerhaps(a, b, across, tol);
    ASSERT_EQ(one.size(), static_cast<size_t>(a.GetSize()));
    ASSERT_EQ(pairs.GetSize(), a.GetSize());
    for (int i = 0; i < a.GetSize(); ++i) {
      std::vector<int> expected, expectedAcross;
      for (int j = 0; j < a.GetSize(); ++j) {
        if (j != i && search_test::Overlap(LineBox(a[i], tol), LineBox(a[j], tol))) expected.push_back(j);
      }
      for (int j = 0; j < b.GetSize(); ++j) {
        if (search_test::Overlap(LineBox(a[i], tol), LineBox(b[j], tol))) expectedAcross.push_back(j);
      }
      EXPECT_EQ(Sorted(one[i]), expected) << "border " << i;
      EXPECT_EQ(Sorted(across[i]), expectedAcross) << "border " << i;
      OdArray<int> appended;
      ASSERT_TRUE(pairs.Lookup(i, appended));
      // Compared without sorting: both containers must list the candidates in the same order.
      EXPECT_EQ(std::vector<int>(appended.begin(), appended.end()),
                std::vector<int>(one[i].begin(), one[i].end()));
    }
  }
}

}  // namespace

/*
 * Runs the point helpers of KtGeFun on small hand-computed lists and on random ones: search,
 * priority by axes, removal of near repeats, and sorts by key, distance, border and direction. For
 * the random lists two plain quadratic loops give the expected answer, and the library has to
 * match it element by element, including which of several close points survives and how ties are
 * ordered. Expected values are taken from an untouched copy, because the functions change the
 * caller's arrays in place. The generators have fixed seeds, so a failing round can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/platform/kit/OdError.h>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Points = OdArray<OdGePoint3d>;

// The plain algorithms whose results the library's functions must reproduce, ties included.

template <class Point>
void PlainMoveSamePoints(OdArray<Point>& pts, double tol) {
  // A point goes as soon as some later point is closer than tol, so the last point of a cluster is
  // the one that stays. The survivors keep their order.
  unsigned i = 0;
  while (i < pts.length()) {
    bool close = false;
    // The comparison is strict: with tol 0 even exact repeats stay. A NaN distance compares false,
    // so a point with a NaN coordinate is neither removed nor causes a removal.
    for (unsigned j = i + 1; j < pts.length() && !close; ++j)
      close = pts[i].distanceTo(pts[j]) < tol;
    if (close) {
      // The next point moves into place i, so i must not advance here or that point would be
      // skipped.
      pts.removeAt(i);
    } else {
      ++i;
    }
  }
}

// Sorts the keys upwards and carries the items along by the same swaps, so items needs at least as
// many entries as keys.
template <class Item>
void PlainBubbleSort(std::vector<double>& keys, std::vector<Item>& items) {
  const std::size_t n = keys.size();
  // Written as k + 1 < n because n - 1 would wrap round for an empty list.
  for (std::size_t k = 0; k + 1 < n; ++k) {
    for (std::size_t j = 0; j + k + 1 < n; ++j) {
      // Equal keys are not swapped, which keeps ties in their first order. A NaN compares false on
      // both sides, so it never moves and nothing passes it: {2, NaN, 1} stays as it is.
      if (keys[j] > keys[j + 1]) {
        std::swap(keys[j], keys[j + 1]);
        std::swap(items[j], items[j + 1]);
      }
    }
  }
}

// Lets two NaN match, which == alone would refuse. Other values compare by value, so 0.0 matches
// -0.0.
bool SameBits(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Compares x and y exactly and leaves z out, which lets it serve 2D and 3D lists. A NaN coordinate
// makes two lists differ.
template <class Point>
bool SamePoints(const OdArray<Point>& a, const OdArray<Point>& b) {
  if (a.length() != b.length()) return false;
  for (unsigned i = 0; i < a.length(); ++i) {
    if (!(a[i].x == b[i].x && a[i].y == b[i].y)) return false;
  }
  return true;
}

TEST(KtGeFunPoints, ClosestAndFoundPoints) {
  const Points pts{{100, 0, 0}, {0, 100, 0}, {-100, 0, 0}, {0, 100, 0}};
  EXPECT_EQ(KtGeFun::GetClosestPoint(pts, OdGePoint3d(0, 0, 0)), 0);  // a four-way tie: the first
  // Points 1 and 3 are the same, both about 20.02 away, so this is again a tie that the lower
  // index wins.
  EXPECT_EQ(KtGeFun::GetClosestPoint(pts, OdGePoint3d(1, 120, 0)), 1);
  EXPECT_EQ(KtGeFun::GetClosestPoint(Points{}, OdGePoint3d(0, 0, 0)), -1);
  const OdArray<OdGePoint2d> flat{{100, 0}, {0, 100}, {-100, 0}};
  EXPECT_EQ(KtGeFun::GetClosestPoint(flat, OdGePoint2d(-90, 5)), 2);

  // The point is 0.5 from entry 2, inside the tolerance of 1.
  EXPECT_EQ(KtGeFun::FindPoint(OdGePoint3d(-99.5, 0, 0), pts, 1.0), 2);
  EXPECT_EQ(KtGeFun::FindPoint(OdGePoint3d(-99, 0, 0), pts, 1.0), -1);  // exactly tol away
  EXPECT_EQ(KtGeFun::FindPoint(OdGePoint3d(0, 0, 0), Points{}, 1.0), -1);
}

TEST(KtGeFunPoints, PriorityByAxes) {
  const OdGePoint3d left(0, 50, 0), right(100, 0, 0), above(0, 80, 0);
  // x decides before y: 0 lies before 100 although y is 50 against 0. Turning the first flag to 0
  // reverses the x order; the second flag does the same for y, which counts when x ties.
  EXPECT_EQ(KtGeFun::ComparePriority(left, right, 1, 1), -1);
  EXPECT_EQ(KtGeFun::ComparePriority(left, right, 0, 1), 1);
  EXPECT_EQ(KtGeFun::ComparePriority(left, above, 1, 1), -1);
  EXPECT_EQ(KtGeFun::ComparePriority(left, above, 1, 0), 1);
  // An x difference of 1e-7 counts as equal and z, 0 against 9, is not looked at, so neither point
  // comes first.
  EXPECT_EQ(KtGeFun::ComparePriority(left, OdGePoint3d(1e-7, 50, 9), 0, 0), 0);
}

TEST(KtGeFunPoints, MoveSamePointsExamples) {
  OdArray<OdGePoint2d> row{{0, 0}, {0.5, 0}, {1, 0}};
  OdArray<OdGePoint2d> copy = row;
  // The ends are 1.0 apart, more than 0.6, yet the first point goes because of the second and the
  // second because of the third.
  KtGeFun::MoveSamePoints(copy, 0.6);
  ASSERT_EQ(copy.length(), 1u);
  EXPECT_TRUE(copy[0].isEqualTo(OdGePoint2d(1, 0)));
  copy = row;
  KtGeFun::MoveSamePoints(copy, 0.5);  // 0.5 apart is not closer than 0.5
  EXPECT_EQ(copy.length(), 3u);

  // The 3D form measures in space, the 2D form in plan.
  Points stacked{{0, 0, 0}, {0, 0, 100}, {0, 0, 0.2}};
  KtGeFun::MoveSamePoints(stacked, 1.0);
  // The first point goes because of the third, 0.2 away, although they are not neighbours in the
  // list.
  ASSERT_EQ(stacked.length(), 2u);
  EXPECT_EQ(stacked[0].z, 100.0);
  EXPECT_EQ(stacked[1].z, 0.2);
  OdArray<OdGePoint2d> plan{{0, 0}, {0, 0}, {0.2, 0}};
  KtGeFun::MoveSamePoints(plan, 1.0);
  EXPECT_EQ(plan.length(), 1u);

  Points none;
  KtGeFun::MoveSamePoints(none, 1.0);
  EXPECT_EQ(none.length(), 0u);
}

TEST(KtGeFunPoints, MoveSamePointsMatchesThePlainLoop) {
  std::mt19937 rng(2024);
  for (int n : {5, 40, 300, 3000}) {
    for (double tol : {0.0, 0.5, 3.0, 25.0}) {
      SCOPED_TRACE(testing::Message() << n << " points, tol " << tol);
      // Clustered points, with exact repeats and a few that are not finite.
      std::uniform_real_distribution<double> centre(-2000.0, 2000.0);
      std::normal_distribution<double> spread(0.0, 4.0);
      Points pts;
      for (int i = 0; i < n; ++i) {
        // Starts at index 13, so the list of 5 points has no NaN and the list of 40 has one.
        if (i % 97 == 13) {
          pts.append(OdGePoint3d(kNaN, 1.0, 2.0));
        } else if (i % 7 == 3 && i > 0) {
          // Index i / 2 is already filled, as i is above 0. Point 220 repeats point 110, which has
          // a NaN, so such points also occur twice.
          pts.append(pts[static_cast<unsigned>(i / 2)]);
        } else {
          // The x centres are multiples of 40, ten times the spread, while y and z stay near 0.
          // This gives crowded columns with gaps between them.
          const double cx = std::round(centre(rng) / 40.0) * 40.0;
          pts.append(
              OdGePoint3d(cx + spread(rng), std::round(centre(rng) / 200.0) + spread(rng), spread(rng)));
        }
      }
      Points expected = pts;
      PlainMoveSamePoints(expected, tol);
      Points actual = pts;
      KtGeFun::MoveSamePoints(actual, tol);
      // Must hold before the loop, which reads both lists by the same index.
      ASSERT_EQ(actual.length(), expected.length());
      for (unsigned i = 0; i < actual.length(); ++i) {
        // Only x can be NaN here. The values are compared exactly because points are removed, not
        // altered.
        ASSERT_TRUE(SameBits(actual[i].x, expected[i].x) && actual[i].y == expected[i].y &&
                    actual[i].z == expected[i].z)
            << i;
      }

      OdArray<OdGePoint2d> flat;
      for (const OdGePoint3d& p : pts)
        flat.append(p.convert2d());
      // Without z more points fall within tol, so the plan form needs its own reference run.
      OdArray<OdGePoint2d> flatExpected = flat;
      PlainMoveSamePoints(flatExpected, tol);
      KtGeFun::MoveSamePoints(flat, tol);
      ASSERT_EQ(flat.length(), flatExpected.length());
      for (unsigned i = 0; i < flat.length(); ++i) {
        ASSERT_TRUE(SameBits(flat[i].x, flatExpected[i].x) && flat[i].y == flatExpected[i].y) << i;
      }
    }
  }
}

TEST(KtGeFunPoints, KeySortMatchesBubbleSortWithTiesAndNaN) {
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + round % 37;
    // Nine possible keys from -2 to 2 make ties frequent in lists of up to 37.
    std::uniform_int_distribution<int> smallKey(-4, 4);
    std::vector<double> keys;
    std::vector<int> ids;
    OdArray<double> kitKeys;
    OdArray<OdGePoint2d> pts;
    for (int i = 0; i < n; ++i) {
      double k = smallKey(rng) * 0.5;
      if (round % 3 == 0 && i % 6 == 2) k = kNaN;
      // These are odd positions and the NaN ones are even, so in a round such as 6, which has
      // both, neither overwrites the other.
      if (round % 5 == 1 && i % 4 == 1) k = std::numeric_limits<double>::infinity() * (i % 8 == 1 ? 1 : -1);
      // Mixes -0.0 with 0.0. They compare equal and so must count as a tie.
      if (k == 0.0 && i % 2 == 1) k = -0.0;
      keys.push_back(k);
      // The id and the x of the point both hold the starting index, so the two sorted lists can be
      // compared directly.
      ids.push_back(i);
      kitKeys.append(k);
      pts.append(OdGePoint2d(i, 0));
    }
    // One point more than keys: it stays at the end.
    pts.append(OdGePoint2d(1000, 0));
    PlainBubbleSort(keys, ids);
    KtGeFun::SortArray(kitKeys, pts);
    ASSERT_EQ(pts.length(), static_cast<unsigned>(n + 1));
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(SameBits(kitKeys[i], keys[i])) << round << " at " << i;
      ASSERT_EQ(pts[i].x, ids[i]) << round << " at " << i;
    }
    EXPECT_EQ(pts[n].x, 1000.0);
  }
}

TEST(KtGeFunPoints, KeySortRefusesAShortList) {
  OdArray<double> keys{3.0, 1.0, 2.0};
  Points pts{{0, 0, 0}, {1, 0, 0}};
  try {
    KtGeFun::SortArray(keys, pts);
    FAIL() << "a short point list is refused";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eInvalidIndex);
  }
  // The refusal comes before any change: keys and points are still in their first order.
  EXPECT_EQ(keys[0], 3.0);
  EXPECT_EQ(pts[1].x, 1.0);
}

TEST(KtGeFunPoints, SortByDistanceKeepsTiesInOrder) {
  // The distances are 300, 200, 300, 200 and 100, so there are two ties whose list order must be
  // kept.
  Points pts{{0, 300, 0}, {200, 0, 0}, {-300, 0, 0}, {0, -200, 0}, {0, 0, 100}};
  KtGeFun::SortByDist(OdGePoint3d(0, 0, 0), pts);
  const double expectedX[] = {0, 200, 0, 0, -300};
  const double expectedY[] = {0, 0, -200, 300, 0};
  for (unsigned i = 0; i < 5; ++i) {
    EXPECT_EQ(pts[i].x, expectedX[i]) << i;
    EXPECT_EQ(pts[i].y, expectedY[i]) << i;
  }
  OdArray<OdGePoint2d> plan{{0, 300}, {200, 0}, {-300, 0}, {0, -200}};
  KtGeFun::SortByDist(OdGePoint2d(0, 0), plan);
  EXPECT_TRUE(plan[0].isEqualTo(OdGePoint2d(200, 0)));
  EXPECT_TRUE(plan[1].isEqualTo(OdGePoint2d(0, -200)));
  EXPECT_TRUE(plan[2].isEqualTo(OdGePoint2d(0, 300)));
  EXPECT_TRUE(plan[3].isEqualTo(OdGePoint2d(-300, 0)));
}

TEST(KtGeFunPoints, PointsAlongABorderSortBack) {
  // Points along a clockwise three-quarter arc of radius 400 and along a line, shuffled, come back in order.
  std::mt19937 rng(8);
  // A bulge is tan(sweep / 4): 4 * 3pi/8 is 270 degrees, and the minus sign makes it clockwise,
  // from 0 degrees the long way round to 90.
  const CGeBorder arc(OdGePoint3d(400, 0, 0), OdGePoint3d(0, 400, 0), -std::tan(3 * kPi / 8));
  const CGeBorder line(OdGePoint3d(-100, 50, 0), OdGePoint3d(500, 350, 0), 0.0);
  for (const CGeBorder* border : {&arc, &line}) {
    Points ordered;
    for (int k = 0; k <= 12; ++k) {
      OdGePoint3d p;
      ASSERT_EQ(border->GetPointAtParam(k / 12.0, p), 1);
      ordered.append(p);
    }
    Points shuffled = ordered;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    ASSERT_EQ(KtGeFun::SortPoints(shuffled, *border), 1);
    EXPECT_TRUE(SamePoints(shuffled, ordered));

    Points withStranger = ordered;
    withStranger.append(OdGePoint3d(5000, 5000, 0));
    // Reversed, the list is out of order, so an untouched list cannot be taken for a sorted one.
    std::reverse(withStranger.begin(), withStranger.end());
    const Points before = withStranger;
    EXPECT_EQ(KtGeFun::SortPoints(withStranger, *border), 0);
    EXPECT_TRUE(SamePoints(withStranger, before));
  }
  Points empty;
  EXPECT_EQ(KtGeFun::SortPoints(empty, line), 1);
}

TEST(KtGeFunPoints, PointsAlongADirection) {
  // A shuffled row of points on a slanted line, the first one repeated, sorts by signed distance from the
  // first point; the repeat counts as distance 0 and follows it.
  std::mt19937 rng(21);
  // The length is 5, not 1, so the keys below must be divided by it to be distances.
  const OdGeVector3d dir(3, 4, 0);
  for (int round = 0; round < 30; ++round) {
    Points pts;
    std::uniform_int_distribution<int> step(-6, 6);
    for (int i = 0; i < 12; ++i)
      pts.append(OdGePoint3d(100, 200, 0) + dir * (25.0 * step(rng)));
    pts.append(pts[0]);
    // The first point stays in place, since the distances are measured from it.
    std::shuffle(pts.begin() + 1, pts.end(), rng);

    std::vector<double> keys;
    std::vector<int> ids;
    for (unsigned i = 0; i < pts.length(); ++i) {
      const OdGeVector3d w = pts[i] - pts[0];
      // A point one step ahead has w = (75, 100, 0): 625 / 5 = 125. Points behind the first get
      // negative keys.
      keys.push_back(w.dotProduct(dir) / dir.length());
      ids.push_back(static_cast<int>(i));
    }
    PlainBubbleSort(keys, ids);

    KtArray<int> order;
    order.Add(77);  // entries already there stay in front
    KtGeFun::SortPoints(pts, dir, order);
    ASSERT_EQ(order.GetSize(), static_cast<int>(pts.length()) + 1);
    EXPECT_EQ(order[0], 77);
    for (unsigned i = 0; i < pts.length(); ++i)
      EXPECT_EQ(order[static_cast<int>(i) + 1], ids[i]) << round;

    Points sorted = pts;
    KtGeFun::SortPoints(sorted, dir);
    for (unsigned i = 0; i < pts.length(); ++i)
      EXPECT_TRUE(sorted[i].isEqualTo(pts[static_cast<unsigned>(ids[i])]));

    // The projection sort agrees when every point lies on the line.
    Points byVector = pts;
    EXPECT_EQ(KtGeFun::SortPointsByVector(byVector, dir), 1);
    EXPECT_TRUE(SamePoints(byVector, sorted));
  }
  // A single point has nothing to order, and no index is added, not even 0.
  KtArray<int> order;
  KtGeFun::SortPoints(Points{{1, 2, 3}}, dir, order);
  EXPECT_EQ(order.GetSize(), 0);
}

TEST(KtGeFunPoints, ProjectionSortInPlan) {
  // Points off the line sort by their projection in plan; heights play no part.
  Points pts{{0, 0, 0}, {100, 90, -50}, {-100, 40, 500}, {50, -300, 0}, {100, -90, 9}};
  // The 7 in z must not count. If it did, the point at height 500 would come last with -100 + 3500
  // instead of first.
  EXPECT_EQ(KtGeFun::SortPointsByVector(pts, OdGeVector3d(1, 0, 7)), 1);
  const double expectedX[] = {-100, 0, 50, 100, 100};
  const double expectedY[] = {40, 0, -300, 90, -90};
  for (unsigned i = 0; i < 5; ++i) {
    EXPECT_EQ(pts[i].x, expectedX[i]) << i;
    EXPECT_EQ(pts[i].y, expectedY[i]) << i;
  }
}

TEST(KtGeFunPoints, NearestPointInADirection) {
  Points pts{{5, 0, 0}, {2, 0, 0}, {-1, 0, 0}, {0, 3, 0}};
  OdGePoint3d out(9, 9, 9);
  // Both 5 and 2 lie ahead and 2 is nearer. The call also reorders the caller's list, as checked
  // below.
  ASSERT_EQ(KtGeFun::GetNearPtByVer(pts, OdGeVector3d(1, 0, 0), OdGePoint3d(0, 0, 0), out), 1);
  EXPECT_TRUE(out.isEqualTo(OdGePoint3d(2, 0, 0)));
  const Points expected{{0, 3, 0}, {-1, 0, 0}, {2, 0, 0}, {5, 0, 0}};
  EXPECT_TRUE(SamePoints(pts, expected));

  // A point slightly clockwise of the direction counts; one slightly counter-clockwise does not.
  Points fan{{300, 50, 0}, {300, -20, 0}, {100, 30, 0}};
  ASSERT_EQ(KtGeFun::GetNearPtByVer(fan, OdGeVector3d(1, 0, 0), OdGePoint3d(0, 0, 0), out), 1);
  // (100, 30) is nearer, about 104 against 301, but lies on the counter-clockwise side.
  EXPECT_TRUE(out.isEqualTo(OdGePoint3d(300, -20, 0)));

  Points behind{{-100, 0, 0}};
  // The earlier calls wrote to out, so it is set again to show that a failed search leaves it
  // alone.
  out.set(9, 9, 9);
  EXPECT_EQ(KtGeFun::GetNearPtByVer(behind, OdGeVector3d(1, 0, 0), OdGePoint3d(0, 0, 0), out), 0);
  EXPECT_TRUE(out.isEqualTo(OdGePoint3d(9, 9, 9)));
  Points empty;
  EXPECT_EQ(KtGeFun::GetNearPtByVer(empty, OdGeVector3d(1, 0, 0), OdGePoint3d(0, 0, 0), out), 0);
}

}  // namespace

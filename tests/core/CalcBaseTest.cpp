/*
 * Checks the static helpers of CGeoBaseCalculate, from tolerant point and box tests through arc
 * bulges and boxes to projection, face normals and sorting. Expected results are worked out by
 * hand or found again by another route, such as the tangent of a quarter sweep, dense sampling or
 * a plain selection sort. The random cases use fixed seeds, so a failure repeats with the same
 * standard library. Output variables are reused within a test, so a check can depend on what an
 * earlier call left behind.
 */
#include <ktgeo/core/calc/CGeoBaseCalculate.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>

namespace {

constexpr double kPi = std::numbers::pi;

OdGeExtents3d Box(double x0, double y0, double z0, double x1, double y1, double z1) {
  return OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}

TEST(CalcBase, PointsBoxesAndAxes) {
  // The tolerance is inclusive: a gap of exactly 0.1 still counts as equal.
  EXPECT_TRUE(CGeoBaseCalculate::IsEqualPoint(OdGePoint3d(0, 0, 0), OdGePoint3d(0.1, 0, 0), 0.1));
  EXPECT_FALSE(CGeoBaseCalculate::IsEqualPoint(OdGePoint3d(0, 0, 0), OdGePoint3d(0.1, 0, 0.11), 0.1));
  // A negative tolerance leaves only exact equality, so 1e-12 apart fails while identical
  // coordinates pass.
  EXPECT_FALSE(CGeoBaseCalculate::IsEqualPoint(OdGePoint3d(0, 0, 0), OdGePoint3d(1e-12, 0, 0), -1));
  EXPECT_TRUE(CGeoBaseCalculate::IsEqualPoint(OdGePoint3d(4, 5, 6), OdGePoint3d(4, 5, 6), -1));
  // The limit applies to each axis by itself: the points are about 0.707 apart, yet 0.5 in x and
  // 0.5 in y both fit.
  EXPECT_TRUE(CGeoBaseCalculate::IsEqualPoint(OdGePoint2d(100, 100), OdGePoint2d(100.5, 99.5), 0.5));
  EXPECT_TRUE(CGeoBaseCalculate::IsEqualPoint2d(OdGePoint3d(1, 2, 0), OdGePoint3d(1, 2, 500), 0.1));

  const OdGeExtents3d a = Box(0, 0, 0, 100, 100, 100);
  // Box b starts 0.05 past the x maximum of a. The 2D test bridges that gap when given 0, while
  // the 3D test given 0 reports the boxes apart.
  const OdGeExtents3d b = Box(100.05, 0, 0, 200, 100, 100);
  EXPECT_FALSE(CGeoBaseCalculate::IsOutExtents2d(a, b, 0));  // 0 means 0.1
  EXPECT_TRUE(CGeoBaseCalculate::IsOutExtents3d(a, b, 0));
  EXPECT_TRUE(CGeoBaseCalculate::IsOutExtents2d(a, b, 0.01));
  EXPECT_FALSE(CGeoBaseCalculate::IsOutExtents2d(a, Box(0, 0, 500, 10, 10, 600), 0));  // z ignored
  EXPECT_TRUE(CGeoBaseCalculate::IsOutExtents3d(a, Box(0, 0, 500, 10, 10, 600), 1));
  EXPECT_TRUE(CGeoBaseCalculate::IsOutExtents3d(b, a, 0));

  EXPECT_TRUE(CGeoBaseCalculate::IsPointInExtents(a, OdGePoint3d(100.1, -0.1, 50), 0.1));
  EXPECT_FALSE(CGeoBaseCalculate::IsPointInExtents(a, OdGePoint3d(50, 50, 100.2), 0.1));
  EXPECT_TRUE(CGeoBaseCalculate::IsPointInExtents2d(a, OdGePoint3d(50, 50, 900), 0.1));

  // The result is the index of the axis with the largest absolute component, and a tie goes to the
  // lower index. The point form compares differences, here 5 in x against 20 in y.
  EXPECT_EQ(CGeoBaseCalculate::GetXY(OdGeVector2d(1, 1)), 0u);
  EXPECT_EQ(CGeoBaseCalculate::GetXY(OdGeVector3d(1, -2, 50)), 1u);
  EXPECT_EQ(CGeoBaseCalculate::GetXY(OdGePoint3d(10, 10, 0), OdGePoint3d(5, 30, 0)), 1u);
  EXPECT_EQ(CGeoBaseCalculate::GetXYZ(OdGeVector3d(1, 2, 2)), 1u);
  EXPECT_EQ(CGeoBaseCalculate::GetXYZ(OdGeVector3d(2, 1, 2)), 0u);
  EXPECT_EQ(CGeoBaseCalculate::GetXYZ(OdGeVector3d(1, 2, 3)), 2u);
  EXPECT_EQ(CGeoBaseCalculate::GetXYZ(OdGeVector3d(3, 1, -4)), 2u);
  EXPECT_EQ(CGeoBaseCalculate::GetXYZ(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 0)), 0u);

  // The z of 77 is a marker: the 2D midpoint must leave it alone, and the 3D form then replaces it
  // with (10 + 30) / 2 = 20.
  OdGePoint3d m(0, 0, 77);
  CGeoBaseCalculate::GetMidPoint2d(OdGePoint3d(0, 0, 10), OdGePoint3d(100, 200, 30), m);
  EXPECT_EQ(m.x, 50.0);
  EXPECT_EQ(m.y, 100.0);
  EXPECT_EQ(m.z, 77.0);
  CGeoBaseCalculate::GetMidPoint(OdGePoint3d(0, 0, 10), OdGePoint3d(100, 200, 30), m);
  EXPECT_EQ(m.z, 20.0);
}

TEST(CalcBase, BulgesOfArcs) {
  EXPECT_DOUBLE_EQ(CGeoBaseCalculate::GetBulge(0, kPi, false), 1.0);
  EXPECT_DOUBLE_EQ(CGeoBaseCalculate::GetBulge(0, kPi, true), -1.0);
  EXPECT_EQ(CGeoBaseCalculate::GetBulge(1.0, 1.0, false), 0.0);
  // The end angle is below the start, so a full turn has to be added: pi/2 - 3pi/2 + 2pi = pi, a
  // half turn with bulge tan(pi/4) = 1.
  EXPECT_NEAR(CGeoBaseCalculate::GetBulge(3 * kPi / 2, kPi / 2, false), 1.0, 1e-12);  // through 0
  EXPECT_NEAR(CGeoBaseCalculate::GetBulge(kPi / 2, 3 * kPi / 2, true), -1.0, 1e-12);

  // Kit arcs of every size and sense: the bulge is tan of a quarter of the arc's own sweep.
  std::mt19937 rng(8);
  // Sweeps stop 0.05 short of a full turn, where tan(span / 4) grows without bound. At that limit
  // it is already about 80, which is why the tolerances below scale with the expected value.
  std::uniform_real_distribution<double> angle(0, 2 * kPi), sweep(0.05, 2 * kPi - 0.05);
  for (int i = 0; i < 100; ++i) {
    const double start = angle(rng), span = sweep(rng);
    const bool clockwise = i % 2 == 1;
    const OdGeCircArc2d arc2(OdGePoint2d(300, -200), 150, start, start + span, OdGeVector2d::kXAxis,
                             clockwise);
    const double expected = clockwise ? -std::tan(span / 4) : std::tan(span / 4);
    EXPECT_NEAR(CGeoBaseCalculate::GetBulge(arc2), expected, 1e-6 * (1 + std::fabs(expected)));
    // The 3D arc takes no clockwise flag; a normal along -Z makes the same angles run clockwise as
    // seen from above.
    const OdGeCircArc3d arc3(OdGePoint3d(300, -200, 40), OdGeVector3d(0, 0, clockwise ? -1 : 1),
                             OdGeVector3d::kXAxis, 150, start, start + span);
    OdGePoint3d s, e;
    double bulge = 0;
    CGeoBaseCalculate::GetBulgeData(arc3, s, e, bulge);
    EXPECT_NEAR(bulge, expected, 1e-6 * (1 + std::fabs(expected)));
    EXPECT_EQ(s.z, 40.0);
    EXPECT_NEAR(e.distanceTo(arc3.endPoint()), 0.0, 1e-12);
    EXPECT_EQ(CGeoBaseCalculate::GetBulge(arc3), bulge);
  }
}

// An end within the angle snap of a full turn reads as lying on +X. For an arc from +X round to just short
// of it that makes both ends one angle; the arc is still nearly a circle, not a straight piece.
TEST(CalcBase, BulgeOfNearlyFullArc) {
  // The open gap is 5e-5 radians, or 0.05 units on a radius of 1000, and the expected bulge is
  // about 80000. Reading both ends as one angle would give 0 instead.
  const double span = 2 * kPi - 5e-5;
  const double expected = std::tan(span / 4);
  for (const bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    const double sign = clockwise ? -1.0 : 1.0;
    const OdGeCircArc2d arc2(OdGePoint2d(300, -200), 1000, 0.0, span, OdGeVector2d::kXAxis, clockwise);
    EXPECT_NEAR(CGeoBaseCalculate::GetBulge(arc2), sign * expected, 1e-6 * expected);
    const OdGeCircArc3d arc3(OdGePoint3d(300, -200, 40), OdGeVector3d(0, 0, sign), OdGeVector3d::kXAxis, 1000,
                             0.0, span);
    EXPECT_NEAR(CGeoBaseCalculate::GetBulge(arc3), sign * expected, 1e-6 * expected);
  }
  // A full circle has no bulge; a tiny arc whose ends both snap stays straight.
  const OdGeCircArc3d circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1000, 0.0,
                             2 * kPi);
  EXPECT_EQ(CGeoBaseCalculate::GetBulge(circle), 0.0);
  // The sweep is 4e-5, a bulge of about 1e-5. Its ends fall together just as those of the nearly
  // full arc do, so the length of the sweep has to tell the two cases apart.
  const OdGeCircArc3d tiny(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1000,
                           2 * kPi - 5e-5, 2 * kPi - 1e-5);
  EXPECT_EQ(CGeoBaseCalculate::GetBulge(tiny), 0.0);
}

TEST(CalcBase, ArcExtents) {
  // One box serves all the calls without a reset, so each call must replace its contents. A merged
  // box would keep the quarter arc's minimum x of 0 where the circle expects 5.
  OdGeExtents3d ext;
  const OdGeCircArc3d quarter(OdGePoint3d(0, 0, 5), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1, 0,
                              kPi / 2);
  CGeoBaseCalculate::GetArcExtents(quarter, ext);
  EXPECT_NEAR(ext.minPoint().x, 0, 1e-12);
  EXPECT_NEAR(ext.maxPoint().x, 1, 1e-12);
  EXPECT_NEAR(ext.maxPoint().y, 1, 1e-12);
  EXPECT_EQ(ext.minPoint().z, 0.0);  // the quadrant points sit at z 0
  EXPECT_EQ(ext.maxPoint().z, 5.0);

  const OdGeCircArc3d circle(OdGePoint3d(10, 20, 0), OdGeVector3d(0, 0, 1), 5);
  CGeoBaseCalculate::GetArcExtents(circle, ext);
  EXPECT_NEAR(ext.minPoint().x, 5, 1e-12);
  EXPECT_NEAR(ext.maxPoint().y, 25, 1e-12);

  // Random arcs in the XY plane: the box in x and y is the box of densely sampled arc points.
  std::mt19937 rng(12);
  std::uniform_real_distribution<double> angle(0, 2 * kPi), sweep(0.05, 2 * kPi - 0.05);
  for (int i = 0; i < 60; ++i) {
    const double start = angle(rng), span = sweep(rng);
    const OdGeCircArc3d arc(OdGePoint3d(1000, 2000, 0), OdGeVector3d(0, 0, i % 2 ? -1 : 1),
                            OdGeVector3d(1, 0, 0), 250, start, start + span);
    CGeoBaseCalculate::GetArcExtents(arc, ext);
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    // Both ends are sampled. Steps are at most about 3.2e-4 radians, so an extreme between two
    // samples is missed by roughly 3e-6 on a radius of 250, well inside the 1e-3 allowed.
    for (int k = 0; k <= 20000; ++k) {
      const OdGePoint3d p = arc.evalPoint(start + span * k / 20000);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    EXPECT_NEAR(ext.minPoint().x, x0, 1e-3);
    EXPECT_NEAR(ext.maxPoint().x, x1, 1e-3);
    EXPECT_NEAR(ext.minPoint().y, y0, 1e-3);
    EXPECT_NEAR(ext.maxPoint().y, y1, 1e-3);
  }
}

TEST(CalcBase, ProjectionAndFaceNormal) {
  const OdGeLineSeg3d seg(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdGePoint3d foot;
  // The return value tells whether the foot falls on the segment. On false the foot is still
  // written, held at the nearer end: x = 12 yields (10, 0, 0).
  EXPECT_TRUE(CGeoBaseCalculate::CetProjection(OdGePoint3d(5, 1, 0), seg, foot));
  EXPECT_NEAR(foot.distanceTo(OdGePoint3d(5, 0, 0)), 0, 1e-12);
  EXPECT_FALSE(CGeoBaseCalculate::CetProjection(OdGePoint3d(12, 1, 0), seg, foot));
  EXPECT_NEAR(foot.distanceTo(OdGePoint3d(10, 0, 0)), 0, 1e-12);
  EXPECT_TRUE(CGeoBaseCalculate::CetProjection(OdGePoint3d(10.05, 0.05, 0), seg, foot));  // on it within 0.1
  EXPECT_EQ(foot.x, 10.05);
  const OdGeLineSeg3d point(OdGePoint3d(3, 3, 3), OdGePoint3d(3, 3, 3));
  // A segment of zero length reports true even for a point 27 units away.
  EXPECT_TRUE(CGeoBaseCalculate::CetProjection(OdGePoint3d(30, 3, 3), point, foot));

  OdGeVector3d normal;
  // The repeated point and the straight run along x span no plane, so a normal can be found only
  // once (2, 1, 0) is reached.
  EXPECT_TRUE(CGeoBaseCalculate::GetFaceVer(
      OdArray<OdGePoint3d>{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}, normal));
  EXPECT_EQ(normal.x, 0.0);
  EXPECT_EQ(normal.y, 0.0);
  EXPECT_EQ(normal.z, 1.0);
  // Not made unit: its length is the product of the two edges' lengths and the sine between them.
  EXPECT_TRUE(
      CGeoBaseCalculate::GetFaceVer(OdArray<OdGePoint3d>{{0, 0, 0}, {300, 0, 0}, {300, 200, 0}}, normal));
  EXPECT_NEAR(normal.z, 300.0 * 200.0, 1e-9);
  EXPECT_FALSE(CGeoBaseCalculate::GetFaceVer(OdArray<OdGePoint3d>{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, normal));
  // The failing call still writes the normal: z goes from 60000 to 1.
  EXPECT_EQ(normal.z, 1.0);
  EXPECT_FALSE(CGeoBaseCalculate::GetFaceVer(OdArray<OdGePoint3d>{{0, 0, 0}, {1, 1, 1}}, normal));
}

// The sorts give the order of a plain selection sort, ties included.
TEST(CalcBase, SortsKeepTheSelectionSortOrder) {
  std::mt19937 rng(21);
  std::uniform_int_distribution<int> value(0, 9);
  for (int n : {3, 40, 500}) {
    OdArray<OdGePoint3d> pts;
    // x and z take only ten values, so ties are frequent; y holds the insertion index, which tells
    // tied points apart in the comparison below.
    for (int i = 0; i < n; ++i)
      pts.append(OdGePoint3d(value(rng) * 100.0, i, value(rng)));
    for (int axis : {0, 2}) {
      OdArray<OdGePoint3d> expected = pts;
      for (int i = 0; i < n; ++i) {
        int m = i;
        for (int j = i + 1; j < n; ++j) {
          if (expected[j][axis] < expected[m][axis]) m = j;
        }
        // This swap is not stable, and the order it leaves is what the sorts must reproduce: keys
        // 2a, 2b, 1 become 1, 2b, 2a. A stable sort would give 1, 2a, 2b and fail.
        std::swap(expected[i], expected[m]);
      }
      OdArray<OdGePoint3d> sorted = pts;
      CGeoBaseCalculate::Sort(axis, sorted);
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(sorted[i].y, expected[i].y) << "n " << n << " axis " << axis;
    }
  }
  OdArray<OdGePoint3d> three{{3, 0, 0}, {1, 9, 0}, {2, 5, 0}};
  // The size of a component picks the axis; the minus sign does not reverse the order, which stays
  // ascending as 0, 5, 9.
  CGeoBaseCalculate::Sort2d(OdGeVector3d(1, -5, 0), three);  // by y
  EXPECT_EQ(three[0].x, 3.0);
  EXPECT_EQ(three[2].x, 1.0);
  CGeoBaseCalculate::Sort(7, three);  // no such axis: unchanged
  EXPECT_EQ(three[0].x, 3.0);
  CGeoBaseCalculate::Sort3d(OdGeVector3d(5, 1, 0), three);
  EXPECT_EQ(three[0].x, 1.0);
  OdArray<OdGePoint2d> flat{{5, 1}, {4, 0}};
  CGeoBaseCalculate::Sort(1, flat);
  EXPECT_EQ(flat[0].x, 4.0);

  OdArray<OdGePoint3d> around{{0, -1, 0}, {-1, 0, 0}, {0, 1, 0}};
  CGeoBaseCalculate::SortArcAng(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), around);
  EXPECT_EQ(around[0].y, 1.0);
  EXPECT_EQ(around[1].x, -1.0);
  EXPECT_EQ(around[2].y, -1.0);
  OdArray<double> angles{99.0};
  // Angles are measured from +X but counted onward from the start at pi/2, so (100, 0) is reported
  // as 2 * pi rather than 0 and comes last.
  OdArray<OdGePoint3d> fromTop{{100, 0, 0}, {0, -100, 0}, {-100, 0, 0}};
  CGeoBaseCalculate::SortArcAng(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 100, 0), fromTop, angles);
  ASSERT_EQ(angles.length(), 3u);  // replaced
  EXPECT_EQ(fromTop[0].x, -100.0);
  EXPECT_NEAR(angles[0], kPi, 1e-12);
  EXPECT_NEAR(angles[2], 2 * kPi, 1e-12);
  EXPECT_EQ(fromTop[2].x, 100.0);
}

}  // namespace

/*
 * Checks distances, colinearity, closest points and intersections for segments and arcs, both
 * through typed overloads and through curve pointers that are dispatched by kind. Hand-worked
 * figures cover the special cases, and random segments are compared with ClampedDistance, which
 * shares no code with the helpers under test. Output points and counts are preset to markers such
 * as 7 or 9, so a check can show whether a failing call left them alone. The hit count is carried
 * from call to call in the dispatch test, so the order of its steps matters.
 */
#include <ktgeo/core/calc/CGeoDistanceToUtils.h>
#include <ktgeo/core/calc/CGeoIntersectUtils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>

namespace {

constexpr double kPi = std::numbers::pi;

// The distance from a point to a segment by clamping its parameter, written apart from the code.
double ClampedDistance(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& p) {
  const OdGeVector2d d = b - a;
  const double len2 = d.lengthSqrd();
  // The projection is given as a fraction of the segment and pinned to its ends: for (0,0)-(10,0)
  // and the point (12,3) it is 120 / 100 = 1.2, held at 1, so the distance is sqrt(4 + 9). The
  // length check avoids dividing by zero and measures to a instead.
  const double t = len2 > 0 ? std::clamp((p - a).dotProduct(d) / len2, 0.0, 1.0) : 0.0;
  return p.distanceTo(a + d * t);
}

TEST(CalcDistance, PointToSegment) {
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(10, 0));
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(seg, OdGePoint2d(12, 3)), std::sqrt(13.0), 1e-12);
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(seg, OdGePoint2d(-2, 3)), std::sqrt(13.0), 1e-12);
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(seg, OdGePoint2d(5, 3)), 3.0, 1e-12);
  // A segment of zero length is its one point.
  const OdGeLineSeg2d point(OdGePoint2d(100, 100), OdGePoint2d(100, 100));
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(point, OdGePoint2d(103, 104)), 5.0, 1e-12);

  std::mt19937 rng(4);
  std::uniform_real_distribution<double> c(-1000, 1000);
  for (int i = 0; i < 500; ++i) {
    const OdGePoint2d a(c(rng), c(rng)), b(c(rng), c(rng)), p(c(rng), c(rng));
    EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(OdGeLineSeg2d(a, b), p), ClampedDistance(a, b, p), 1e-9);
    // The closest point is checked through its distance to p, which must match the same reference.
    EXPECT_NEAR(CGeoIntersectUtils::ClosePointTo(OdGeLineSeg2d(a, b), p).distanceTo(p),
                ClampedDistance(a, b, p), 1e-9);
  }
}

TEST(CalcDistance, SegmentPairs) {
  const OdGeLineSeg2d a(OdGePoint2d(0, 0), OdGePoint2d(100, 100));
  // The diagonals cross at (50, 50), so the distance is exactly 0 although no end point is nearer
  // than about 70.7 to the other segment.
  EXPECT_EQ(CGeoDistanceToUtils::DistanceTo(a, OdGeLineSeg2d(OdGePoint2d(0, 100), OdGePoint2d(100, 0))), 0.0);
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(1, 0)),
                                              OdGeLineSeg2d(OdGePoint2d(3, 1), OdGePoint2d(3, 5))),
              std::sqrt(5.0), 1e-12);

  const OdGeLineSeg3d x(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0));
  EXPECT_EQ(
      CGeoDistanceToUtils::DistanceTo(x, OdGeLineSeg3d(OdGePoint3d(50, -50, 0), OdGePoint3d(50, 50, 0))),
      0.0);
  // Skew segments are measured from their end points only.
  const OdGeLineSeg3d over(OdGePoint3d(50, -50, 10), OdGePoint3d(50, 50, 10));
  // The true gap between these segments is 10, at (50, 0), but the nearest end point gives
  // sqrt(2600), about 51.
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(x, over), std::sqrt(50.0 * 50 + 10 * 10), 1e-9);
  // Boxes 5 apart with tol 1: tol + 1 without measuring.
  const OdGeLineSeg3d far(OdGePoint3d(105, 0, 0), OdGePoint3d(200, 0, 0));
  EXPECT_EQ(CGeoDistanceToUtils::DistanceTo(x, far, 1.0), 2.0);
  // With a tolerance of 10 the boxes are near enough for a real measurement. The 2.0 above
  // therefore means only that the segments are farther apart than the tolerance, and is not a
  // distance.
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(x, far, 10.0), 5.0, 1e-12);

  // A null curve on either side gives -1, which no real distance can be. The cast selects the
  // curve pointer overload.
  EXPECT_EQ(CGeoDistanceToUtils::DistanceTo(static_cast<const OdGeCurve3d*>(nullptr), nullptr), -1.0);
  EXPECT_EQ(CGeoDistanceToUtils::DistanceTo(&x, nullptr), -1.0);
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(static_cast<const OdGeCurve3d*>(&x), &far), 5.0, 1e-12);
}

TEST(CalcDistance, Arcs) {
  // Two concentric arcs 50 apart; a segment and an arc by the kit.
  const OdGeCircArc3d inner(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 100, 0, kPi);
  const OdGeCircArc3d outer(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 150, 0.5,
                            2.5);
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(inner, outer), 50.0, 1e-6);
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(static_cast<const OdGeCurve3d*>(&inner), &outer), 50.0, 1e-6);
  const OdGeLineSeg3d chord(OdGePoint3d(-300, 200, 0), OdGePoint3d(300, 200, 0));
  EXPECT_NEAR(CGeoDistanceToUtils::DistanceTo(static_cast<const OdGeCurve3d*>(&chord), &inner), 100.0, 1e-6);
}

TEST(CalcDistance, ColinearAndOn) {
  // The distance checks in this test turn on the 0.1 and not on the 0.001: an offset of 0.05
  // passes and 0.2 fails, and a point 0.1 past an end is on the segment while 0.11 is not.
  const OdGeTol tol(0.001, 0.1);
  const OdGeLineSeg2d a(OdGePoint2d(0, 0), OdGePoint2d(100, 0));
  // Colinearity concerns the carrier lines, so the gap of 100 between the two segments does not
  // matter.
  EXPECT_TRUE(CGeoDistanceToUtils::IsColinearTo(
      a, OdGeLineSeg2d(OdGePoint2d(200, 0.05), OdGePoint2d(300, 0.05)), tol));
  EXPECT_FALSE(
      CGeoDistanceToUtils::IsColinearTo(a, OdGeLineSeg2d(OdGePoint2d(200, 0.2), OdGePoint2d(300, 0.2)), tol));
  EXPECT_FALSE(
      CGeoDistanceToUtils::IsColinearTo(a, OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(100, 10)), tol));
  const OdGeLineSeg3d a3(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 100));
  EXPECT_TRUE(CGeoDistanceToUtils::IsColinearTo(
      a3, OdGeLineSeg3d(OdGePoint3d(0, 0.05, -50), OdGePoint3d(0, 0.05, -10)), tol));

  EXPECT_TRUE(CGeoDistanceToUtils::IsOn(&a, OdGePoint2d(100.1, 0), tol));
  EXPECT_TRUE(CGeoDistanceToUtils::IsOn(&a, OdGePoint2d(-0.1, 0), tol));
  EXPECT_FALSE(CGeoDistanceToUtils::IsOn(&a, OdGePoint2d(100.11, 0), tol));
  EXPECT_FALSE(CGeoDistanceToUtils::IsOn(&a, OdGePoint2d(-0.11, 0), tol));
  const OdGeCircArc2d arc(OdGePoint2d(0, 0), 100, 0, kPi / 2);
  EXPECT_TRUE(CGeoDistanceToUtils::IsOn(&arc, OdGePoint2d(0, 100.05), tol));
  // This point lies on the full circle but outside the quarter sweep, so the arc's ends are
  // respected.
  EXPECT_FALSE(CGeoDistanceToUtils::IsOn(&arc, OdGePoint2d(0, -100), tol));
  EXPECT_FALSE(CGeoDistanceToUtils::IsOn(nullptr, OdGePoint2d(0, 0), tol));
}

TEST(CalcIntersect, TolerantSegmentCrossing) {
  const OdGeLineSeg3d x(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdGePoint3d p(7, 7, 7);
  // The first segment stops 0.05 short of the second, which is tolerated. The point returned is
  // where the carriers cross, at x = 10.05, and is not pulled back to the end at 10.
  EXPECT_TRUE(CGeoIntersectUtils::IntersectWith(
      x, OdGeLineSeg3d(OdGePoint3d(10.05, -5, 0), OdGePoint3d(10.05, 5, 0)), p));
  EXPECT_NEAR(p.distanceTo(OdGePoint3d(10.05, 0, 0)), 0, 1e-12);
  p.set(7, 7, 7);
  EXPECT_FALSE(CGeoIntersectUtils::IntersectWith(
      x, OdGeLineSeg3d(OdGePoint3d(10.5, -5, 0), OdGePoint3d(10.5, 5, 0)), p));
  EXPECT_EQ(p.x, 7.0);  // untouched
  // The second segment rises by only 1e-4 per unit, so the carriers do cross, but near x = -10000,
  // far from both segments.
  EXPECT_FALSE(CGeoIntersectUtils::IntersectWith(
      x, OdGeLineSeg3d(OdGePoint3d(0, 1, 0), OdGePoint3d(10, 1.001, 0)), p));

  // At the origin: an exact crossing there counts, and so does a near miss whose carriers cross there.
  const OdGeLineSeg3d diagonal(OdGePoint3d(-5, -5, 0), OdGePoint3d(5, 5, 0));
  EXPECT_TRUE(CGeoIntersectUtils::IntersectWith(
      diagonal, OdGeLineSeg3d(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, -5, 0)), p));
  EXPECT_NEAR(p.distanceTo(OdGePoint3d(0, 0, 0)), 0, 1e-12);
  // The marker is set again because p already holds the origin from the call before; without it
  // the next check would pass even if nothing were written.
  p.set(7, 7, 7);
  EXPECT_TRUE(
      CGeoIntersectUtils::IntersectWith(OdGeLineSeg3d(OdGePoint3d(-10, 0, 0), OdGePoint3d(-0.05, 0, 0)),
                                        OdGeLineSeg3d(OdGePoint3d(0, -10, 0), OdGePoint3d(0, -0.05, 0)), p));
  EXPECT_NEAR(p.distanceTo(OdGePoint3d(0, 0, 0)), 0, 1e-12);
  // Skew segments do not cross, however near.
  EXPECT_FALSE(CGeoIntersectUtils::IntersectWith(
      x, OdGeLineSeg3d(OdGePoint3d(5, -5, 0.01), OdGePoint3d(5, 5, 0.01)), p));

  OdGePoint2d q(7, 7);
  EXPECT_TRUE(CGeoIntersectUtils::IntersectWith2d(
      OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(100, 0)),
      OdGeLineSeg2d(OdGePoint2d(100.05, -50), OdGePoint2d(100.05, 50)), q));
  EXPECT_NEAR(q.x, 100.05, 1e-12);
}

TEST(CalcIntersect, ArcMiddleAndLift) {
  // The bulge is the tangent of a quarter of the sweep, so tan(pi / 8) makes a quarter circle. The
  // second arc retraces the first with ends swapped and bulge negated, so both share the middle at
  // 45 degrees.
  const OdGeCircArc2d ccw(OdGePoint2d(1, 0), OdGePoint2d(0, 1), std::tan(kPi / 8), false);
  const OdGeCircArc2d cw(OdGePoint2d(0, 1), OdGePoint2d(1, 0), -std::tan(kPi / 8), false);
  for (const OdGeCircArc2d* arc : {&ccw, &cw}) {
    const OdGePoint2d m = CGeoIntersectUtils::MidPoint(*arc);
    EXPECT_NEAR(m.x, std::cos(kPi / 4), 1e-12);
    EXPECT_NEAR(m.y, std::sin(kPi / 4), 1e-12);
  }
  // Arcs of every sweep, both senses: the middle lies on the arc, as far along from either end.
  std::mt19937 rng(6);
  // Sweeps beyond pi are included, where the middle of the arc lies on the far side of the centre
  // from the chord.
  std::uniform_real_distribution<double> angle(0, 2 * kPi), sweep(0.01, 2 * kPi - 0.01);
  for (int i = 0; i < 100; ++i) {
    const double start = angle(rng), span = sweep(rng);
    const OdGeCircArc2d arc(OdGePoint2d(500, 500), 200, start, start + span, OdGeVector2d::kXAxis,
                            i % 2 == 1);
    const OdGePoint2d m = CGeoIntersectUtils::MidPoint(arc);
    EXPECT_NEAR(m.distanceTo(arc.evalPoint((arc.startAng() + arc.endAng()) / 2)), 0, 1e-6)
        << start << " " << span;
    OdGeCircArc3d lifted;
    CGeoIntersectUtils::Trans2CircArc3d(arc, lifted);
    EXPECT_NEAR(lifted.radius(), 200, 1e-6);
    // The lifted arc keeps a positive sweep of the same size for clockwise arcs too.
    EXPECT_NEAR(lifted.endAng() - lifted.startAng(), span, 1e-6);
  }
  // Start and end coincide on a full circle, so no chord gives a direction; the middle must be the
  // opposite point, one diameter of 200 away.
  const OdGeCircArc2d full(OdGePoint2d(0, 0), 100);
  const OdGePoint2d opposite = CGeoIntersectUtils::MidPoint(full);
  EXPECT_NEAR(opposite.distanceTo(full.startPoint()), 200, 1e-9);

  const OdGeLine2d line(OdGePoint2d(0, 100), OdGeVector2d(1, 1));
  // The vector from the line's base point to (100, 0) is (100, -100), square to (1, 1), so the
  // foot is the base point itself.
  const OdGePoint2d foot = CGeoIntersectUtils::ClosePointTo(line, OdGePoint2d(100, 0));
  EXPECT_NEAR(foot.x, 0, 1e-12);
  EXPECT_NEAR(foot.y, 100, 1e-12);
}

TEST(CalcIntersect, DispatchByKind) {
  const OdGeLineSeg2d seg(OdGePoint2d(-200, 50), OdGePoint2d(200, 50));
  const OdGeCircArc2d arc(OdGePoint2d(0, 0), 100, 0, kPi);
  int n = -1;
  OdGePoint2d p1, p2;
  ASSERT_TRUE(CGeoIntersectUtils::IntersectWith(0.0, &seg, &arc, n, p1, p2));
  ASSERT_EQ(n, 2);
  const OdGePoint2d a1 = p1, a2 = p2;
  ASSERT_TRUE(CGeoIntersectUtils::IntersectWith(OdGeTol(), &arc, &seg, n, p1, p2));
  ASSERT_EQ(n, 2);
  // The same two points, in either order of the curves.
  EXPECT_NEAR(std::min(p1.distanceTo(a1), p1.distanceTo(a2)), 0, 1e-9);
  EXPECT_NEAR(std::min(p2.distanceTo(a1), p2.distanceTo(a2)), 0, 1e-9);
  for (const OdGePoint2d& p : {p1, p2}) {
    EXPECT_NEAR(p.y, 50, 1e-9);
    EXPECT_NEAR(std::fabs(p.x), std::sqrt(100.0 * 100 - 50 * 50), 1e-9);
  }

  // The circles cross at x = 50, y = about +86.6 and -86.6. The small opening in this arc is
  // beside (200, 0), away from both crossings.
  const OdGeCircArc2d other(OdGePoint2d(100, 0), 100, 0, 2 * kPi - 0.001);
  ASSERT_TRUE(CGeoIntersectUtils::IntersectWith(0.0, &arc, &other, n, p1, p2));
  EXPECT_EQ(n, 1);  // only the upper crossing lies on the half circle
  EXPECT_NEAR(p1.x, 50, 1e-9);

  n = 9;
  const OdGeLineSeg2d apart(OdGePoint2d(-200, 500), OdGePoint2d(200, 500));
  EXPECT_FALSE(CGeoIntersectUtils::IntersectWith(0.0, &seg, &apart, n, p1, p2));
  EXPECT_EQ(n, 9);  // two segments that do not cross leave the count alone
  const OdGeLine2d unbounded(OdGePoint2d(0, 0), OdGeVector2d(0, 1));
  // This line does pass through the segment, at (0, 50), yet the answer is false. False can thus
  // mean an unbounded line or a null curve as well as no crossing.
  EXPECT_FALSE(CGeoIntersectUtils::IntersectWith(0.0, &seg, &unbounded, n, p1, p2));
  EXPECT_FALSE(CGeoIntersectUtils::IntersectWith(0.0, &seg, nullptr, n, p1, p2));

  const OdGeLineSeg3d s3(OdGePoint3d(-200, 50, 0), OdGePoint3d(200, 50, 0));
  const OdGeCircArc3d a3(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 100, 0, kPi);
  OdGePoint3d q1, q2;
  ASSERT_TRUE(CGeoIntersectUtils::IntersectWith(0.1, &s3, &a3, n, q1, q2));
  EXPECT_EQ(n, 2);
  ASSERT_TRUE(CGeoIntersectUtils::IntersectWith(0.1, &a3, &s3, n, q1, q2));
  EXPECT_EQ(n, 2);
  const OdGeLineSeg3d cross(OdGePoint3d(0, -100, 0), OdGePoint3d(0, 100, 0));
  ASSERT_TRUE(CGeoIntersectUtils::IntersectWith(0.1, &s3, &cross, n, q1, q2));
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(q1.y, 50, 1e-12);
}

}  // namespace

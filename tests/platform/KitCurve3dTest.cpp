/*
 * Checks curves in space (segments, lines, rays, circular arcs), their meeting with planes, and
 * points held on a curve. Expected values come from hand-made geometry, from curves built through
 * a known crossing, or from sampledDistance, a slow search that serves as a reference for the
 * computed distances between arcs and segments. Several tests repeat their cases a million units
 * from the origin with a wider tolerance. Random inputs use constant seeds and local generators,
 * so no test depends on another having run.
 */
#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePointOnCurve3d.h>
#include <ktgeo/platform/kit/OdGeRay3d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNear = 1e-9;
// Doubles near 1e6 are about 1.2e-10 apart, so this leaves room for roughly eighty such steps.
constexpr double kNearFar = 1e-8;

// As the tests tell the near run from the far one by offset.x == 0.0, a far offset needs a nonzero
// x.
const OdGeVector3d kOffsets[] = {{0.0, 0.0, 0.0}, {1e6, -1e6, 1e6}};

// Turns a raised OdError into its code, and a normal return into eOk. Results of the action are
// discarded, so it suits calls made only to see them fail.
OdResult codeOf(const auto& action) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

// The tolerance applies to x, y and z separately; 0.0 asks for exact equality.
void expectNear(const OdGePoint3d& actual, const OdGePoint3d& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(KitCurve3d, TypeCodesAndKinds) {
  const OdGeLineSeg3d segment;
  const OdGeCircArc3d arc;
  // Bare numbers pin the values themselves. They differ from the 22 and 10 of the plane segment
  // and arc, so code that switches on the type can tell the dimensions apart.
  EXPECT_EQ(segment.type(), 23);
  EXPECT_EQ(arc.type(), 11);
  EXPECT_TRUE(segment.isKindOf(OdGe::kLinearEnt3d));
  EXPECT_TRUE(OdGeRay3d().isKindOf(OdGe::kCurve3d));
  EXPECT_TRUE(OdGeLine3d::kYAxis.isKindOf(OdGe::kLinearEnt3d));
  EXPECT_FALSE(arc.isKindOf(OdGe::kLinearEnt3d));
  // A plane belongs to the entities but not to the curves, so code that has only checked for an
  // entity may not treat it as a curve.
  EXPECT_TRUE(OdGePlane().isKindOf(OdGe::kEntity3d));
  EXPECT_FALSE(OdGePlane().isKindOf(OdGe::kCurve3d));
}

TEST(KitCurve3d, StaticLineAlongY) {
  EXPECT_EQ(OdGeLine3d::kYAxis.pointOnLine().distanceTo(OdGePoint3d::kOrigin), 0.0);
  EXPECT_EQ(OdGeLine3d::kYAxis.direction().y, 1.0);
  // A point on the negative side, far from the origin, shows that the constant is an unbounded
  // line and not a ray or a segment.
  EXPECT_TRUE(OdGeLine3d::kYAxis.isOn({0, -250, 0}));
}

TEST(KitCurve3d, SegmentCrossings) {
  for (const OdGeVector3d& offset : kOffsets) {
    SCOPED_TRACE(::testing::Message() << "offset " << offset.x);
    const double near = offset.x == 0.0 ? kNear : kNearFar;
    const OdGeLineSeg3d a(OdGePoint3d(0, 0, 0) + offset, OdGePoint3d(100, 100, 100) + offset);
    OdGePoint3d point(-7, -7, -7);
    // The two diagonals of the box halve each other, so the crossing is at (50, 50, 50).
    EXPECT_TRUE(a.intersectWith(
        OdGeLineSeg3d(OdGePoint3d(0, 100, 0) + offset, OdGePoint3d(100, 0, 100) + offset), point));
    expectNear(point, OdGePoint3d(50, 50, 50) + offset, near);

    // Skew carriers leave the point untouched; carriers that cross beyond a segment's end still write it.
    point.set(-7, -7, -7);
    // Seen from above the segments cross at (50, 50), but there one is at height 50 and the other
    // at 10, so their carriers have no common point to report.
    EXPECT_FALSE(a.intersectWith(
        OdGeLineSeg3d(OdGePoint3d(0, 100, 10) + offset, OdGePoint3d(100, 0, 10) + offset), point));
    EXPECT_EQ(point.x, -7.0);
    // Going on from (250, 150, 200) by one more segment length reaches (200, 200, 200), which also
    // lies beyond the end of a. The answer is false, but the point is filled in.
    EXPECT_FALSE(a.intersectWith(
        OdGeLineSeg3d(OdGePoint3d(300, 100, 200) + offset, OdGePoint3d(250, 150, 200) + offset), point));
    expectNear(point, OdGePoint3d(200, 200, 200) + offset, near);

    // Collinear segments meet only end to end.
    EXPECT_TRUE(a.intersectWith(
        OdGeLineSeg3d(OdGePoint3d(150, 150, 150) + offset, OdGePoint3d(100, 100, 100) + offset), point));
    // The shared end is compared exactly, even far out, so it must be passed on and not computed
    // from the directions.
    expectNear(point, OdGePoint3d(100, 100, 100) + offset, 0.0);
    // Collinear segments that overlap from 50 to 100 have no single common point, hence false.
    EXPECT_FALSE(a.intersectWith(
        OdGeLineSeg3d(OdGePoint3d(50, 50, 50) + offset, OdGePoint3d(150, 150, 150) + offset), point));
  }
}

// Segments built through a known crossing far from the origin report it at the default tolerance: in the
// plane z = 0, as 2D segments lifted to 3D are, and across space.
TEST(KitCurve3d, CrossingsFarFromTheOriginAtTheDefaultTolerance) {
  // A constant seed lets a failing iteration, whose number is printed, be run again.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 200; ++i) {
    const bool flat = i % 2 == 0;
    // The language does not set the order in which these arguments draw their numbers, so
    // coordinates may differ between compilers. The checks hold for whatever values are drawn.
    const OdGePoint3d crossing(1e6 + 1000 * unit(random), -1e6 + 1000 * unit(random),
                               flat ? 0.0 : 1e6 * unit(random));
    const OdGeVector3d u(unit(random), unit(random), flat ? 0.0 : unit(random));
    const OdGeVector3d v(unit(random), unit(random), flat ? 0.0 : unit(random));
    // Nearly parallel directions are left out because a tiny rounding error would then shift the
    // crossing far along the lines. The first value of OdGeTol is the one that limits directions.
    if (u.isParallelTo(v, OdGeTol(0.05, 0.0))) continue;
    // The crossing sits at 300 of 500 along a and 100 of 500 along b, well inside both. Rounding
    // the ends near 1e6 makes the lines pass each other by a tiny distance, which the default
    // tolerance has to absorb.
    const OdGeLineSeg3d a(crossing - u * 300.0, crossing + u * 200.0);
    const OdGeLineSeg3d b(crossing - v * 100.0, crossing + v * 400.0);
    OdGePoint3d point;
    ASSERT_TRUE(a.intersectWith(b, point)) << i;
    expectNear(point, crossing, kNearFar);
  }
}

TEST(KitCurve3d, SegmentPlaneMeetsIncludeEndPoints) {
  // The normal has length 3 on purpose: distances to the plane must not depend on its being given
  // as a unit vector.
  const OdGePlane plane(OdGePoint3d(0, 0, 100), OdGeVector3d(0, 0, 3));
  // As in the other tables, the point counts only when meets is true. Both a segment parallel to
  // the plane and one lying in it expect false, the latter because it has no single meeting point.
  struct {
    const char* name;
    OdGePoint3d from, to;
    bool meets;
    OdGePoint3d point;
  } const cases[] = {
      {"through", {0, 0, 0}, {100, 200, 200}, true, {50, 100, 100}},
      {"start on the plane", {10, 20, 100}, {10, 20, 300}, true, {10, 20, 100}},
      {"end on the plane", {10, 20, 0}, {30, 20, 100}, true, {30, 20, 100}},
      {"short of the plane", {0, 0, 0}, {0, 0, 99.9}, false, {}},
      {"parallel", {0, 0, 50}, {100, 0, 50}, false, {}},
      {"lying in the plane", {0, 0, 100}, {100, 0, 100}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint3d point;
    EXPECT_EQ(OdGeLineSeg3d(c.from, c.to).intersectWith(plane, point), c.meets);
    if (c.meets) expectNear(point, c.point, kNear);
    // The same question put the other way round, with the plane asking and the segment reversed,
    // must give the same answer. Only the returned value is compared here.
    EXPECT_EQ(plane.intersectWith(OdGeLineSeg3d(c.to, c.from), point), c.meets);
  }
  // An end on a tilted plane far from the origin comes back exactly as the segment holds it.
  const OdGePoint3d end(1e6 + 0.1, -2e6 + 0.3, 1e6 + 0.7);
  OdGePoint3d point;
  ASSERT_TRUE(OdGeLineSeg3d(end + OdGeVector3d(40, -30, 90), end)
                  .intersectWith(OdGePlane(end, OdGeVector3d(1, 2, 3)), point));
  // Equality is exact, so the stored end itself has to be returned; a point computed along the
  // segment would carry rounding at these coordinates.
  EXPECT_EQ(point.x, end.x);
  EXPECT_EQ(point.y, end.y);
  EXPECT_EQ(point.z, end.z);

  // Rays meet the plane ahead of their start only; lines wherever they cross it.
  EXPECT_TRUE(OdGeRay3d(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, 1)).intersectWith(plane, point));
  expectNear(point, {5, 5, 100}, kNear);
  EXPECT_FALSE(OdGeRay3d(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, -1)).intersectWith(plane, point));
  // The line reaches height 100 at -100 times its direction, which gives x = 5 - 100 = -95. A ray
  // with the same data would miss.
  EXPECT_TRUE(OdGeLine3d(OdGePoint3d(5, 5, 0), OdGeVector3d(1, 0, -1)).intersectWith(plane, point));
  expectNear(point, {-95, 5, 100}, kNear);
}

TEST(KitCurve3d, ArcsThroughThreePoints) {
  for (const OdGeVector3d& offset : kOffsets) {
    const double near = offset.x == 0.0 ? kNear : kNearFar;
    const OdGePoint3d c = OdGePoint3d(10, 20, 30) + offset;
    // A circle of radius 100 in the plane spanned by u and v.
    const OdGeVector3d u = OdGeVector3d(1, 2, 2) / 3.0;
    // Together u and v form a right-angled pair of unit vectors: 2 + 2 - 4 = 0, and both have
    // length 3 before the division. The function at therefore traces a true circle, tilted against
    // all three axes.
    const OdGeVector3d v = OdGeVector3d(2, 1, -2) / 3.0;
    const auto at = [&](double degrees) {
      return c + (u * std::cos(degrees * kPi / 180) + v * std::sin(degrees * kPi / 180)) * 100.0;
    };
    const OdGeCircArc3d arc(at(20), at(100), at(290));
    expectNear(arc.center(), c, near);
    EXPECT_NEAR(arc.radius(), 100.0, near);
    // The normal is chosen so that the arc runs counter-clockwise about it from the first point
    // through the second to the third. There is no separate turn flag to consult here.
    EXPECT_NEAR(arc.normal().dotProduct(u.crossProduct(v)), 1.0, 1e-12);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), 270 * kPi / 180, 1e-12);
    EXPECT_EQ(arc.startPoint().x, at(20).x);
    expectNear(arc.evalPoint(arc.startAng() + kPi / 2), at(110), near);
    // The tolerance is passed explicitly because at(200) is itself rounded in the far run.
    EXPECT_TRUE(arc.isOn(at(200), OdGeTol(1e-10, near)));
    // The arc covers 20 to 290 degrees, so 300 is on the circle but off the arc.
    EXPECT_FALSE(arc.isOn(at(300)));
    // The same points in reverse turn the other way about the opposite normal.
    const OdGeCircArc3d reverse(at(290), at(100), at(20));
    EXPECT_NEAR(reverse.normal().dotProduct(u.crossProduct(v)), -1.0, 1e-12);
    EXPECT_NEAR(reverse.length(), arc.length(), 1e-9);
  }
  // Three cases without a definite circle: collinear points, a normal of zero length, and a
  // reference vector (0, 0, 4) along the normal, which leaves nothing once its part along the
  // normal is removed.
  EXPECT_EQ(codeOf([] { OdGeCircArc3d({0, 0, 0}, {1, 1, 1}, {3, 3, 3}); }), eDegenerateInput);
  EXPECT_EQ(codeOf([] { OdGeCircArc3d({0, 0, 0}, {0, 0, 0}, 5.0); }), eDegenerateInput);
  EXPECT_EQ(codeOf([] { OdGeCircArc3d({0, 0, 0}, {0, 0, 1}, {0, 0, 4}, 5.0, 0, 1); }), eDegenerateInput);
}

TEST(KitCurve3d, ArcFromCentreAndAngles) {
  // Reference vectors off the plane are made perpendicular to the normal.
  const OdGeCircArc3d arc({0, 0, 0}, {0, 0, 2}, {3, 0, 7}, 10.0, 0.0, kPi / 2);
  // From (3, 0, 7) the part along the normal is dropped, leaving the x direction. Angle 0 is
  // therefore at (10, 0, 0), and a quarter turn about z leads to (0, 10, 0).
  expectNear(arc.startPoint(), {10, 0, 0}, 1e-12);
  expectNear(arc.endPoint(), {0, 10, 0}, 1e-12);
  expectNear(arc.evalPoint(kPi / 4), {10 * std::sqrt(0.5), 10 * std::sqrt(0.5), 0}, 1e-12);
  const OdGeCircArc3d circle({5, 5, 5}, {1, 0, 0}, 4.0);
  EXPECT_TRUE(circle.isClosed());
  EXPECT_NEAR(circle.length(), 8 * kPi, 1e-12);
  // Without a given reference vector the class picks one. The test asks only that it be
  // perpendicular to the normal, so where such a circle starts should not be relied on.
  EXPECT_NEAR(circle.refVec().dotProduct(circle.normal()), 0.0, 1e-15);
  EXPECT_EQ(circle.startPoint().x, circle.endPoint().x);
  // An end angle below the start angle means passing through zero: from 270 to 90 degrees is a
  // sweep of 180, and a quarter turn from the start arrives at angle 0.
  const OdGeCircArc3d wrapped({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 1.0, 3 * kPi / 2, kPi / 2);
  EXPECT_NEAR(wrapped.endAng() - wrapped.startAng(), kPi, 1e-12);
  expectNear(wrapped.evalPoint(wrapped.startAng() + kPi / 2), {1, 0, 0}, 1e-12);
}

TEST(KitCurve3d, ArcClosestPoints) {
  const OdGeCircArc3d arc({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 100.0, 0.0, kPi);
  // The point is first dropped onto the arc's plane as (30, 40), 50 from the centre, then pushed
  // out to radius 100, which doubles it to (60, 80).
  expectNear(arc.closestPointTo({30, 40, 500}), {60, 80, 0}, kNear);
  // The in-plane gap of 50 and the height of 500 are the two legs of the distance.
  EXPECT_NEAR(arc.distanceTo({30, 40, 500}), std::hypot(50.0, 500.0), kNear);
  EXPECT_NEAR(arc.paramOf({-30, 40, -9}), kPi - std::atan2(40, 30), 1e-12);
  // Below the half circle the nearer end answers. The end at angle 0 is exact, while the one at pi
  // gets a small slack because the sine of a rounded pi is not quite zero.
  expectNear(arc.closestPointTo({50, -10, 0}), {100, 0, 0}, 0.0);
  expectNear(arc.closestPointTo({-50, -10, 0}), {-100, 0, 0}, 1e-12);
}

TEST(KitCurve3d, ArcLineCrossings) {
  for (const OdGeVector3d& offset : kOffsets) {
    SCOPED_TRACE(::testing::Message() << "offset " << offset.x);
    const double near = offset.x == 0.0 ? kNear : kNearFar;
    const OdGePoint3d c = OdGePoint3d(0, 0, 50) + offset;
    const OdGeCircArc3d half(c, {0, 0, 1}, {1, 0, 0}, 100.0, 0.0, kPi);
    int count = -1;
    OdGePoint3d p1;
    OdGePoint3d p2;
    // In the arc's plane: two crossings in order along the line, a tangent, and a miss.
    ASSERT_TRUE(half.intersectWith(OdGeLineSeg3d(c + OdGeVector3d(200, 60, 0), c + OdGeVector3d(-200, 60, 0)),
                                   count, p1, p2));
    // The segment runs from x = 200 to x = -200, so the crossing at 80 must come before the one at
    // -80: the order follows the line, not the arc.
    ASSERT_EQ(count, 2);
    expectNear(p1, c + OdGeVector3d(80, 60, 0), near);
    expectNear(p2, c + OdGeVector3d(-80, 60, 0), near);
    ASSERT_TRUE(
        half.intersectWith(OdGeLine3d(c + OdGeVector3d(0, 100, 0), OdGeVector3d(1, 0, 0)), count, p1, p2));
    EXPECT_EQ(count, 1);
    expectNear(p1, c + OdGeVector3d(0, 100, 0), near);
    // This line does cut the full circle, at x = ±80, but in the lower half that the arc leaves
    // out.
    EXPECT_FALSE(
        half.intersectWith(OdGeLine3d(c + OdGeVector3d(0, -60, 0), OdGeVector3d(1, 0, 0)), count, p1, p2));
    EXPECT_EQ(count, 0);
    // Through the plane: a point of the circle, and a point inside it.
    ASSERT_TRUE(half.intersectWith(OdGeLineSeg3d(c + OdGeVector3d(60, 80, -30), c + OdGeVector3d(60, 80, 30)),
                                   count, p1, p2));
    // A line that pierces the plane has a single candidate point. (60, 80) is 100 from the centre
    // and counts, while (6, 8) in the next case is only 10 from it.
    EXPECT_EQ(count, 1);
    expectNear(p1, c + OdGeVector3d(60, 80, 0), near);
    EXPECT_FALSE(half.intersectWith(OdGeLineSeg3d(c + OdGeVector3d(6, 8, -30), c + OdGeVector3d(6, 8, 30)),
                                    count, p1, p2));
  }
}

TEST(KitCurve3d, ArcArcCrossings) {
  int count = 0;
  OdGePoint3d p1;
  OdGePoint3d p2;
  // Two circles in crossing planes meet where each pierces the other's plane.
  const OdGeCircArc3d flat({0, 0, 0}, {0, 0, 1}, 100.0);
  const OdGeCircArc3d upright({0, 0, 0}, {0, 1, 0}, 100.0);
  ASSERT_TRUE(flat.intersectWith(upright, count, p1, p2));
  ASSERT_EQ(count, 2);
  // Absolute values and the sum leave open which of the two points comes first.
  EXPECT_NEAR(std::fabs(p1.x), 100.0, kNear);
  EXPECT_NEAR(p1.x + p2.x, 0.0, kNear);
  // Coplanar circles, the second with the opposite normal, cross as in the plane.
  const OdGeCircArc3d other({120, 0, 0}, {0, 0, -1}, 100.0);
  ASSERT_TRUE(flat.intersectWith(other, count, p1, p2));
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(p1.x, 60.0, kNear);
  EXPECT_NEAR(std::fabs(p1.y), 80.0, kNear);
  EXPECT_NEAR(p1.y + p2.y, 0.0, kNear);
  // Parallel planes apart, and arcs of one circle, give nothing.
  EXPECT_FALSE(flat.intersectWith(OdGeCircArc3d({50, 0, 1}, {0, 0, 1}, 100.0), count, p1, p2));
  const OdGeCircArc3d quarter({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 100.0, 0.0, kPi / 2);
  const OdGeCircArc3d next({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 100.0, kPi / 2, kPi);
  // The quarters share the point (0, 100, 0), but arcs of one circle report nothing, the same rule
  // as for arcs in the plane.
  EXPECT_FALSE(quarter.intersectWith(next, count, p1, p2));
  EXPECT_EQ(count, 0);
}

TEST(KitCurve3d, ArcPlaneMeets) {
  const OdGeCircArc3d circle({0, 0, 0}, {0, 0, 1}, 100.0);
  int count = 0;
  OdGePoint3d p1;
  OdGePoint3d p2;
  // The plane x = 60 cuts the circle at y = ±80. Its normal has length 2, so a normal of any other
  // length than one must work as well.
  ASSERT_TRUE(circle.intersectWith(OdGePlane(OdGePoint3d(60, 0, 0), OdGeVector3d(2, 0, 0)), count, p1, p2));
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(p1.x, 60, kNear);
  EXPECT_NEAR(std::fabs(p1.y), 80, kNear);
  EXPECT_NEAR(p1.y + p2.y, 0.0, kNear);
  // The plane touches the circle at (100, 0, 0), and the two crossings fall together into one.
  ASSERT_TRUE(circle.intersectWith(OdGePlane(OdGePoint3d(100, 0, 0), OdGeVector3d(1, 0, 0)), count, p1, p2));
  EXPECT_EQ(count, 1);
  expectNear(p1, {100, 0, 0}, kNear);
  // A tilted plane through the centre: the circle crosses it on the line where the planes meet.
  ASSERT_TRUE(circle.intersectWith(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 1)), count, p1, p2));
  ASSERT_EQ(count, 2);
  // Within z = 0 the tilted plane reduces to x + y = 0, so the crossings lie on that diagonal.
  EXPECT_NEAR(p1.x + p1.y, 0.0, kNear);
  EXPECT_NEAR(p1.distanceTo(OdGePoint3d::kOrigin), 100.0, kNear);
  // Half the circle meets the plane once; a parallel plane not at all.
  const OdGeCircArc3d upper({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 100.0, 0.0, kPi);
  ASSERT_TRUE(upper.intersectWith(OdGePlane(OdGePoint3d(60, 0, 0), OdGeVector3d(1, 0, 0)), count, p1, p2));
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(p1.y, 80, kNear);
  // The plane here contains the whole circle, so there is no point to single out, just as for a
  // segment lying in a plane.
  EXPECT_FALSE(circle.intersectWith(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1)), count, p1, p2));
}

// The smallest distance between two curves by brute force: a walk along the first with the second's own
// closest point at each step, then a finer walk around the best few steps.
double sampledDistance(const OdGeCurve3d& a, const OdGeCurve3d& b) {
  // Used for both walks: the second splits the stretch of one coarse step on either side into 2000
  // parts, so it moves by 1/4,000,000 of the curve.
  constexpr int kSteps = 2000;
  // The distance stands first in the pair, so plain sorting puts the closest steps in front.
  std::vector<std::pair<double, int>> coarse;
  for (int i = 0; i <= kSteps; ++i)
    coarse.emplace_back(b.distanceTo(a.pointAtNormalizedParam(double(i) / kSteps)), i);
  std::sort(coarse.begin(), coarse.end());
  double best = coarse.front().first;
  // Several steps are refined because two separate dips of the distance can look almost equal in
  // the coarse walk, and the deeper one need not come first.
  for (int k = 0; k < 4; ++k) {
    for (int j = -kSteps; j <= kSteps; ++j) {
      const double t = (coarse[k].second + double(j) / kSteps) / kSteps;
      // Around the first or last step the finer walk would leave 0..1, where a normalized
      // parameter is not valid, so those values are skipped.
      if (t >= 0.0 && t <= 1.0) best = std::min(best, b.distanceTo(a.pointAtNormalizedParam(t)));
    }
  }
  return best;
}

TEST(KitCurve3d, CurveDistances) {
  // Skew segments whose nearest points are inside both: the distance of their carriers.
  const OdGeLineSeg3d a({-100, 0, 0}, {100, 0, 0});
  const OdGeLineSeg3d b({0, -100, 30}, {0, 100, 30});
  EXPECT_NEAR(a.distanceTo(b), 30.0, kNear);
  EXPECT_EQ(a.distanceTo(OdGeLineSeg3d({0, -100, 0}, {0, 100, 0})), 0.0);
  // The nearest points are the end (100, 0, 0) and the start (150, 0, 40), which differ by 50 and
  // 40.
  EXPECT_NEAR(a.distanceTo(OdGeLineSeg3d({150, 0, 40}, {150, 0, 400})), std::hypot(50.0, 40.0), kNear);
  // Parallel lines have no unique pair of nearest points, and these two run in opposite
  // directions; the distance is still the constant gap of 5.
  EXPECT_NEAR(
      OdGeLine3d({0, 0, 5}, OdGeVector3d(1, 0, 0)).distanceTo(OdGeLine3d({0, 0, 0}, OdGeVector3d(-2, 0, 0))),
      5.0, kNear);

  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> coordinate(-150.0, 150.0);
  const auto point = [&] { return OdGePoint3d(coordinate(random), coordinate(random), coordinate(random)); };
  for (int i = 0; i < 6; ++i) {
    const OdGeCircArc3d arc(point(), point(), point());
    const OdGeLineSeg3d segment(point(), point());
    const OdGeCircArc3d other(point(), point(), point());
    SCOPED_TRACE(i);
    // The reference measures from sampled points of the first curve, so it can come out slightly
    // too large; hence 1e-6 here, against 1e-9 when the operands are merely exchanged.
    EXPECT_NEAR(arc.distanceTo(segment), sampledDistance(arc, segment), 1e-6);
    EXPECT_NEAR(segment.distanceTo(arc), arc.distanceTo(segment), 1e-9);
    EXPECT_NEAR(arc.distanceTo(other), sampledDistance(arc, other), 1e-6);
  }
}

TEST(KitCurve3d, TransformKeepsParameters) {
  const OdGeCircArc3d arc({10, 0, 0}, {0, 10, 0}, {-10, 0, 5});
  const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(3, 0, 0), OdGeVector3d(1, 0, 1)));
  // Factors apply from right to left: the shift by 1e6 comes first and is then scaled by 2.5, so
  // the image lies about 2.5 million units out and is compared at kNearFar.
  const OdGeMatrix3d move = OdGeMatrix3d::rotation(0.4, OdGeVector3d(1, 2, 3), OdGePoint3d(5, 5, 5)) *
                            OdGeMatrix3d::scaling(2.5) * OdGeMatrix3d::translation({1e6, 0, -1e6});
  for (const OdGeMatrix3d& matrix : {mirror, move, move * mirror}) {
    OdGeCircArc3d image = arc;
    image.transformBy(matrix);
    for (double t : {0.0, 0.4, 1.0}) {
      const double param = arc.startAng() + t * (arc.endAng() - arc.startAng());
      // The original's parameter must lead to the image of the same point. This holds for mirrors
      // as well, though the arc has no turn flag that could be flipped.
      expectNear(image.evalPoint(param), matrix * arc.evalPoint(param), kNearFar);
    }
    EXPECT_NEAR(image.length(), arc.length() * (matrix == mirror ? 1.0 : 2.5), 1e-6);
  }
  OdGeMatrix3d squash;
  squash.entry[2][2] = 0.5;
  OdGeCircArc3d squashed = arc;
  // The arc is tilted against the z axis, so halving z alone would distort it into an ellipse, and
  // the transform is refused.
  EXPECT_EQ(codeOf([&] { squashed.transformBy(squash); }), eNotApplicable);
  OdGeLineSeg3d segment({1, 2, 3}, {4, 5, 6});
  segment.transformBy(move);
  expectNear(segment.startPoint(), move * OdGePoint3d(1, 2, 3), kNearFar);
}

TEST(KitCurve3d, PointOnCurve) {
  const OdGeLineSeg3d segment({0, 0, 0}, {10, 20, 30});
  OdGePointOnCurve3d onCurve(segment, 0.5);
  expectNear(onCurve.point(), {5, 10, 15}, 1e-12);
  expectNear(onCurve.point(1.0), {10, 20, 30}, 0.0);
  // The address is that of the segment itself, not of a copy, so the curve has to outlive the
  // object that refers to it.
  EXPECT_EQ(onCurve.curve(), &segment);
  // A default-constructed object has no curve to evaluate and must raise an error instead of
  // returning some point.
  EXPECT_EQ(codeOf([] { OdGePointOnCurve3d().point(); }), eInvalidInput);
}

}  // namespace

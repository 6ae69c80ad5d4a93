/*
 * Checks the measures of a single CGeBorder edge against values worked out independently: closed
 * forms of the arc's centre, radius, start angle and sweep, or plain numbers for lines. Most arc
 * tests walk through SampleArcs(), build the edge with Border() and compare its answers with the
 * shape's own AtParam(), Length() and ChordArea(). SCOPED_TRACE names the arc in a failure, since
 * one test body serves them all. Output arguments are often preset to odd values, which shows
 * whether a call that returns 0 writes them or leaves them alone.
 */
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/BorderTestShapes.h"

namespace {

using border_test::ArcShape;
using border_test::kPi;
using border_test::SampleArcs;

// Bound for positions and lengths. Parameters and angles are held to tighter bounds at the place
// of use.
constexpr double kTol = 1e-7;

void ExpectPointNear(const OdGePoint3d& actual, const OdGePoint3d& expected, double tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Nothing is normalised here, so a vector of the right direction but the wrong length fails too.
void ExpectVectorNear(const OdGeVector3d& actual, const OdGeVector3d& expected, double tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

/// The unit direction of travel of the arc at parameter t.
OdGeVector3d TravelAt(const ArcShape& arc, double t) {
  const double angle = arc.start + arc.sweep * t;
  // The derivative of (cos, sin) is (-sin, cos), which is the counter-clockwise direction; a
  // negative sweep turns it round. At angle 0 this gives (0, 1, 0) for a positive sweep and (0,
  // -1, 0) for a negative one.
  const double sense = arc.sweep > 0.0 ? 1.0 : -1.0;
  return {-std::sin(angle) * sense, std::cos(angle) * sense, 0.0};
}

TEST(BorderMeasure, ArcMeasuresMatchClosedForms) {
  for (const ArcShape& arc : SampleArcs()) {
    SCOPED_TRACE(arc.name);
    const CGeBorder border = arc.Border();
    EXPECT_EQ(border.IsArc(), 1);
    EXPECT_NEAR(border.GetLength(), arc.Length(), kTol);
    // The angle comes back unsigned; the turning sense has to be read elsewhere, for instance from
    // GetRecogniseVct().
    EXPECT_NEAR(border.GetAngle(), std::abs(arc.sweep), 1e-12);
    double radius = 0.0;
    EXPECT_EQ(border.GetRadius(radius), 1);
    EXPECT_NEAR(radius, arc.radius, kTol);
    OdGePoint3d centre;
    EXPECT_EQ(border.GetPointCent(centre), 1);
    // The centre is expected at height 0 whatever the height of the arc, unlike the middle point
    // below.
    ExpectPointNear(centre, OdGePoint3d(arc.centre.x, arc.centre.y, 0.0), kTol);
    EXPECT_NEAR(border.GetChordArea(), arc.ChordArea(), 1e-6);
    // The middle point keeps the arc's height.
    ExpectPointNear(border.GetPointLCent(), arc.AtParam(0.5), kTol);
  }
}

TEST(BorderMeasure, LineMeasures) {
  const CGeBorder line(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0);
  EXPECT_EQ(line.IsArc(), 0);
  EXPECT_DOUBLE_EQ(line.GetLength(), 100.0);
  EXPECT_DOUBLE_EQ(line.GetAngle(), 0.0);
  EXPECT_DOUBLE_EQ(line.GetChordArea(), 0.0);
  ExpectPointNear(line.GetPointLCent(), OdGePoint3d(50, 0, 0), 0.0);
  ExpectVectorNear(line.GetLeftVector(), OdGeVector3d(0, 1, 0), 1e-15);
  // For a line this vector lies in the plane and points to the right of travel, opposite to
  // GetLeftVector(). For arcs it is the plane normal, signed by the turning sense.
  ExpectVectorNear(line.GetRecogniseVct(), OdGeVector3d(0, -1, 0), 1e-15);
  // Both outputs start with odd values because the two calls fail differently on a line:
  // GetRadius() overwrites the radius with 0, while GetPointCent() leaves the centre as it was.
  double radius = 5.0;
  OdGePoint3d centre(7, 7, 7);
  EXPECT_EQ(line.GetRadius(radius), 0);
  EXPECT_EQ(radius, 0.0);
  EXPECT_EQ(line.GetPointCent(centre), 0);
  ExpectPointNear(centre, OdGePoint3d(7, 7, 7), 0.0);
  // The parameter of a point beside a line is its distance from the begin, not its projection.
  double t = 0.0;
  EXPECT_EQ(line.GetParamAtPoint(OdGePoint3d(40, 0.5, 0), t), 1);
  EXPECT_NEAR(t, std::hypot(40.0, 0.5) / 100.0, 1e-15);
  // A negative distance runs backwards past the begin, along the line's own direction.
  ExpectPointNear(line.GetPtAtExtend(-20.0), OdGePoint3d(-20, 0, 0), 1e-12);
  EXPECT_EQ(line.IsLeft(OdGePoint3d(30, 10, 0)), 1);
  EXPECT_EQ(line.IsLeft(OdGePoint3d(30, -10, 0)), 0);
  // The length counts the height difference as well: 300 in x and 400 in z give 500.
  const CGeBorder sloped(OdGePoint3d(0, 0, 0), OdGePoint3d(300, 0, 400), 0.0);
  EXPECT_DOUBLE_EQ(sloped.GetLength(), 500.0);
}

TEST(BorderMeasure, ParameterDistanceAndPointAreInverses) {
  std::vector<ArcShape> arcs = SampleArcs();
  for (const ArcShape& arc : arcs) {
    SCOPED_TRACE(arc.name);
    const CGeBorder border = arc.Border();
    for (int i = 0; i <= 10; ++i) {
      // Eleven parameters from 0 to 1, so both ends are covered exactly as well as the inside.
      const double t = i / 10.0;
      SCOPED_TRACE(t);
      const OdGePoint3d expected = arc.AtParam(t);
      OdGePoint3d p;
      ASSERT_EQ(border.GetPointAtParam(t, p), 1);
      ExpectPointNear(p, expected, kTol);
      double back = -1.0;
      ASSERT_EQ(border.GetParamAtPoint(p, back), 1);
      EXPECT_NEAR(back, t, 1e-9);
      double d = -1.0;
      ASSERT_EQ(border.GetDistAtParam(t, d), 1);
      EXPECT_NEAR(d, t * arc.Length(), kTol);
      EXPECT_EQ(border.GetParamAtDist(d, back), 1);
      EXPECT_NEAR(back, t, 1e-9);
      OdGePoint3d atDist;
      ASSERT_EQ(border.GetPointAtDist(d, atDist), 1);
      ExpectPointNear(atDist, expected, kTol);
      EXPECT_EQ(border.GetDistAtPoint(p, d), 1);
      EXPECT_NEAR(d, t * arc.Length(), kTol);
      // The begin is left out here, as a walk of length zero has no piece whose bulge could be
      // compared.
      if (t > 0.0) {
        double pieceBulge = 0.0;
        OdGePoint3d walked;
        EXPECT_EQ(border.GetPtAtDist(border.GetPointBegin(), t * arc.Length(), walked, pieceBulge), 1);
        ExpectPointNear(walked, expected, kTol);
        // A bulge is the tangent of a quarter of the swept angle. Half of a counter-clockwise half
        // circle sweeps pi/2, so its piece has the bulge tan(pi/8), about 0.414. Asking for the
        // same piece backwards flips the sign.
        EXPECT_NEAR(pieceBulge, std::tan(arc.sweep * t / 4.0), 1e-12);
        EXPECT_NEAR(border.GetBulgeBetween(0.0, t), std::tan(arc.sweep * t / 4.0), 1e-12);
        EXPECT_NEAR(border.GetBulgeBetween(t, 0.0), -std::tan(arc.sweep * t / 4.0), 1e-12);
      }
      EXPECT_NEAR(border.GetSortParamAtPoint(p, 0), t, 1e-9);
    }
    // From 0.25 to 0.75 is half of the sweep, and a quarter of that is sweep / 8.
    EXPECT_NEAR(border.GetBulgeBetween(arc.AtParam(0.25), arc.AtParam(0.75)), std::tan(arc.sweep / 8.0),
                1e-9);
    EXPECT_NEAR(border.GetBulgeBetween(arc.AtParam(0.75), arc.AtParam(0.25)), -std::tan(arc.sweep / 8.0),
                1e-9);
    // A parameter outside 0 to 1 must fail without touching the output point. GetParamAtDist()
    // below differs: it returns 0 but still writes the parameter.
    OdGePoint3d untouched(1, 2, 3);
    EXPECT_EQ(border.GetPointAtParam(1.5, untouched), 0);
    EXPECT_EQ(border.GetPointAtParam(-0.1, untouched), 0);
    ExpectPointNear(untouched, OdGePoint3d(1, 2, 3), 0.0);
    double t = 0.0;
    EXPECT_EQ(border.GetParamAtDist(arc.Length() * 1.5, t), 0);
    EXPECT_NEAR(t, 1.5, 1e-9);  // written although out of range
  }
}

TEST(BorderMeasure, PointsBeyondTheEndsOfTheEdge) {
  const ArcShape quarter{"quarter", {0, 0, 0}, 100.0, 0.0, kPi / 2.0};
  const CGeBorder arc = quarter.Border();
  double t = -1.0;
  // A point in the gap goes to the end that is nearer in angle.
  EXPECT_EQ(arc.GetParamAtPoint(quarter.At(kPi / 2.0 + 0.005), t), 1);
  // Compared exactly: a point 0.005 rad past the end, 0.5 along this circle, is snapped to the end
  // and gets no parameter slightly above 1.
  EXPECT_EQ(t, 1.0);
  EXPECT_EQ(arc.GetParamAtPoint(quarter.At(-0.005), t), 1);
  EXPECT_EQ(t, 0.0);
  // This point is about 70.7 from the centre, so some 29 off the circle, and is refused.
  EXPECT_EQ(arc.GetParamAtPoint(OdGePoint3d(50, 50, 0), t), 0);
  // On the carrier, points in the half of the gap next to the begin count negative.
  EXPECT_NEAR(arc.GetParamAtExtend(quarter.At(-0.2), 9.0, 1), -0.2 / (kPi / 2.0), 1e-9);
  // With the last argument 0 the parameter keeps growing past the end all the way round: the same
  // point gives about 3.87 here and about -0.13 above.
  EXPECT_NEAR(arc.GetParamAtExtend(quarter.At(-0.2), 9.0, 0), (2.0 * kPi - 0.2) / (kPi / 2.0), 1e-9);
  EXPECT_NEAR(arc.GetParamAtExtend(quarter.At(kPi / 2.0 + 0.2), 9.0, 1), 1.0 + 0.2 / (kPi / 2.0), 1e-9);
  EXPECT_NEAR(arc.GetDistAtExtend(quarter.At(-0.2)), -20.0, 1e-7);
  // The point need not be on the circle, as only its angle counts. Straight above the centre is
  // the end of the quarter, so the distance is the full length, 100 * pi / 2.
  EXPECT_NEAR(arc.GetDistAtExtend(OdGePoint3d(0, 300, 0)), 50.0 * kPi, 1e-7);

  const CGeBorder line(OdGePoint3d(100, 100, 0), OdGePoint3d(200, 100, 0), 0.0);
  // Here the point is projected onto the line, unlike in GetParamAtPoint(): x = 70 is 30 before
  // the begin, and the 30 sideways do not count.
  EXPECT_NEAR(line.GetDistAtExtend(OdGePoint3d(70, 130, 0)), -30.0, 1e-12);
  EXPECT_NEAR(line.GetDistAtExtend(OdGePoint3d(250, 90, 0)), 150.0, 1e-12);
  EXPECT_NEAR(line.GetParamAtExtend(OdGePoint3d(70, 130, 0), 9.0, 0), -0.3, 1e-12);
  // A default-constructed edge has no parameter to give and returns the second argument unchanged.
  EXPECT_EQ(CGeBorder().GetParamAtExtend(OdGePoint3d(70, 130, 0), 9.0, 0), 9.0);
}

TEST(BorderMeasure, TangentsAndSidesFollowTheTurningSense) {
  for (const ArcShape& arc : SampleArcs()) {
    SCOPED_TRACE(arc.name);
    const CGeBorder border = arc.Border();
    ExpectVectorNear(border.GetVectorBegin(), TravelAt(arc, 0.0), 1e-9);
    ExpectVectorNear(border.GetVectorEnd(), TravelAt(arc, 1.0), 1e-9);
    const OdGePoint3d middle = arc.AtParam(0.5);
    ExpectVectorNear(border.GetTanVct(middle), TravelAt(arc, 0.5), 1e-9);
    const OdGeVector3d travel = TravelAt(arc, 0.5);
    // Left is the direction of travel turned a quarter counter-clockwise, (x, y) to (-y, x), for
    // both turning senses.
    ExpectVectorNear(border.GetTanLeftVct(middle), OdGeVector3d(-travel.y, travel.x, 0.0), 1e-9);
    ExpectVectorNear(border.GetRecogniseVct(), OdGeVector3d(0, 0, arc.sweep > 0.0 ? 1.0 : -1.0), 0.0);

    // Left of a counter-clockwise arc is its inside, left of a clockwise one its outside.
    const bool counterClockwise = arc.sweep > 0.0;
    const OdGePoint3d inside(arc.centre.x + (middle.x - arc.centre.x) * 0.5,
                             arc.centre.y + (middle.y - arc.centre.y) * 0.5, arc.z);
    const OdGePoint3d outside(arc.centre.x + (middle.x - arc.centre.x) * 1.5,
                              arc.centre.y + (middle.y - arc.centre.y) * 1.5, arc.z);
    EXPECT_EQ(border.IsLeft(inside), counterClockwise ? 1 : 0);
    EXPECT_EQ(border.IsLeft(outside), counterClockwise ? 0 : 1);
    // A positive distance moves to the left of travel, so towards the centre on a
    // counter-clockwise arc and away from it on a clockwise one.
    const OdGePoint3d moved = border.GetPtAtPerpDist(middle, 10.0);
    EXPECT_NEAR(std::hypot(moved.x - arc.centre.x, moved.y - arc.centre.y),
                counterClockwise ? arc.radius - 10.0 : arc.radius + 10.0, 1e-9);
  }
}

TEST(BorderMeasure, ExtentsHoldTheArcTightly) {
  for (const ArcShape& arc : SampleArcs()) {
    SCOPED_TRACE(arc.name);
    const CGeBorder border = arc.Border();
    double lowX = 1e300, lowY = 1e300, highX = -1e300, highY = -1e300;
    // Samples can miss an extreme point by at most half a step, which costs about radius * (sweep
    // / 40000)^2 / 2. For a radius of 100 that is near 1e-6, far below the 1e-3 allowed.
    const int samples = 20000;
    for (int i = 0; i <= samples; ++i) {
      const OdGePoint3d p = arc.AtParam(static_cast<double>(i) / samples);
      lowX = std::min(lowX, p.x);
      lowY = std::min(lowY, p.y);
      highX = std::max(highX, p.x);
      highY = std::max(highY, p.y);
    }
    OdGePoint3d min;
    OdGePoint3d max;
    // The last argument widens the box by that much on each side in x and y. The heights stay 0,
    // whatever the height of the arc.
    border.GetGeomExtents(min, max, 5.0);
    EXPECT_NEAR(min.x, lowX - 5.0, 1e-3);
    EXPECT_NEAR(min.y, lowY - 5.0, 1e-3);
    EXPECT_NEAR(max.x, highX + 5.0, 1e-3);
    EXPECT_NEAR(max.y, highY + 5.0, 1e-3);
    EXPECT_EQ(min.z, 0.0);
    EXPECT_EQ(max.z, 0.0);
    const OdGeExtents3d cached = border.getGeomExtents();
    EXPECT_NEAR(cached.minPoint().x, lowX, 1e-3);
    EXPECT_NEAR(cached.maxPoint().y, highY, 1e-3);
  }
}

TEST(BorderMeasure, ExtentBoxesMeetAtZeroTolerance) {
  const CGeBorder line(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0), 0.0);
  EXPECT_EQ(line.IsGeomExtentIntersect(line, 0.0), 1);
  // The two boxes share only the corner (100, 100), and that counts as meeting.
  const CGeBorder touching(OdGePoint3d(100, 100, 0), OdGePoint3d(200, 300, 0), 0.0);
  EXPECT_EQ(line.IsGeomExtentIntersect(touching, 0.0), 1);
  // The gap in x is 5, so a tolerance of 1 keeps the boxes apart and one of 6 closes it.
  const CGeBorder apart(OdGePoint3d(105, 0, 0), OdGePoint3d(200, 100, 0), 0.0);
  EXPECT_EQ(line.IsGeomExtentIntersect(apart, 1.0), 0);
  EXPECT_EQ(apart.IsGeomExtentIntersect(line, 6.0), 1);
  // Boxes that overlap in x but not in y are apart.
  const CGeBorder above(OdGePoint3d(0, 150, 0), OdGePoint3d(100, 250, 0), 0.0);
  EXPECT_EQ(line.IsGeomExtentIntersect(above, 10.0), 0);
  // An arc's box reaches past its ends.
  const CGeBorder half(OdGePoint3d(100, 0, 0), OdGePoint3d(-100, 0, 0), 1.0);
  // Bulge 1 makes a half circle through (0, 100). Both its ends are at y = 0, so a box of the ends
  // alone would miss this line at y = 95.
  const CGeBorder high(OdGePoint3d(-10, 95, 0), OdGePoint3d(10, 95, 0), 0.0);
  EXPECT_EQ(half.IsGeomExtentIntersect(high, 0.0), 1);
}

TEST(BorderMeasure, NearSamplesKeepTheChordError) {
  for (const ArcShape& arc : SampleArcs()) {
    SCOPED_TRACE(arc.name);
    const CGeBorder border = arc.Border();
    for (const double err : {0.1, 1.0, 5.0}) {
      OdArray<OdGePoint3d> pts;
      // This point must disappear: GetNearSamplePoints() replaces the contents of the array,
      // whereas GetSamplePoints() appends.
      pts.append(OdGePoint3d(9, 9, 9));
      border.GetNearSamplePoints(err, pts);
      // A step of 2 * acos(1 - err / radius) would already reach the error exactly. The expected
      // count uses half that step, so the real error is about a quarter of err. Radius 100 and err
      // 1 give a step of 0.1415, hence 23 pieces for a half circle.
      const int pieces = static_cast<int>(std::ceil(std::abs(arc.sweep) / std::acos(1.0 - err / arc.radius)));
      ASSERT_EQ(static_cast<int>(pts.size()), pieces + 1);
      ExpectPointNear(pts[0], border.GetPointBegin(), 0.0);
      ExpectPointNear(pts[pts.size() - 1], border.GetPointEnd(), 0.0);
      for (unsigned i = 1; i < pts.size(); ++i) {
        const double midX = (pts[i - 1].x + pts[i].x) / 2.0 - arc.centre.x;
        const double midY = (pts[i - 1].y + pts[i].y) / 2.0 - arc.centre.y;
        // The distance from a chord's midpoint to the circle is the largest error of that piece.
        EXPECT_LE(arc.radius - std::hypot(midX, midY), err + 1e-9);
      }
    }
    OdArray<OdGePoint3d> pts;
    // An error of zero, or one so large that the acos argument falls below -1, yields just the two
    // ends.
    border.GetNearSamplePoints(0.0, pts);
    EXPECT_EQ(pts.size(), 2u);
    border.GetNearSamplePoints(3.0 * arc.radius, pts);
    EXPECT_EQ(pts.size(), 2u);
  }
  // A quarter of radius 10 with the error 0.1 takes ceil((pi/2) / acos(0.99)) = 12 pieces.
  OdArray<OdGePoint3d> pts;
  CGeBorder(OdGePoint3d(10, 0, 0), OdGePoint3d(0, 10, 0), std::tan(kPi / 8.0)).GetNearSamplePoints(0.1, pts);
  EXPECT_EQ(pts.size(), 13u);
  CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0).GetNearSamplePoints(0.1, pts);
  EXPECT_EQ(pts.size(), 2u);
}

TEST(BorderMeasure, SamplePointsAreAppendedInside) {
  const ArcShape half{"half", {0, 0, 0}, 100.0, 0.0, kPi, 100.0};
  OdArray<OdGePoint3d> pts;
  pts.append(OdGePoint3d(9, 9, 9));
  // Four pieces have three inner division points, and the ends are not added; with the point
  // already there the array holds four.
  half.Border().GetSamplePoints(4, pts);
  ASSERT_EQ(pts.size(), 4u);
  for (int i = 1; i <= 3; ++i)
    ExpectPointNear(pts[i], half.AtParam(i / 4.0), kTol);
  // One piece has no inner point and a default-constructed edge has nothing to sample, so neither
  // call changes the array.
  half.Border().GetSamplePoints(1, pts);
  CGeBorder().GetSamplePoints(5, pts);
  EXPECT_EQ(pts.size(), 4u);
}

TEST(BorderMeasure, CrossingsWithAxisParallelLines) {
  const CGeBorder half(OdGePoint3d(100, 0, 0), OdGePoint3d(-100, 0, 0), 1.0);
  OdGePoint3d p1;
  OdGePoint3d p2;
  // Only the y of the given point matters. At y = 50 the half width is 100 * sqrt(1 - 0.25), about
  // 86.6, and the crossings come in order of rising x.
  EXPECT_EQ(half.GetHorizonPt(OdGePoint3d(0, 50, 0), p1, p2), 2);
  ExpectPointNear(p1, OdGePoint3d(-100.0 * std::sqrt(0.75), 50, 0), 1e-9);
  ExpectPointNear(p2, OdGePoint3d(100.0 * std::sqrt(0.75), 50, 0), 1e-9);
  // The lower crossing of the circle is not on the upper half.
  EXPECT_EQ(half.GetVertPt(OdGePoint3d(0, -50, 0), p1, p2), 1);
  ExpectPointNear(p1, OdGePoint3d(0, 100, 0), 1e-9);
  EXPECT_EQ(half.GetHorizonPt(OdGePoint3d(0, 150, 0), p1, p2), 0);

  const CGeBorder line(OdGePoint3d(0, 0, 7), OdGePoint3d(100, 200, 7), 0.0);
  // The height -1 shows what is written: a crossing inside the line sets x and y and keeps the
  // caller's z, while one that falls on an end returns that end whole, with its height 7.
  OdGePoint3d found(0, 0, -1);
  EXPECT_EQ(line.GetHorizonPt(OdGePoint3d(0, 50, 0), found, p2), 1);
  ExpectPointNear(found, OdGePoint3d(25, 50, -1), 1e-12);
  EXPECT_EQ(line.GetVertPt(OdGePoint3d(75, 0, 0), found, p2), 1);
  EXPECT_NEAR(found.y, 150.0, 1e-12);
  EXPECT_EQ(line.GetHorizonPt(OdGePoint3d(0, 0, 0), found, p2), 1);
  ExpectPointNear(found, OdGePoint3d(0, 0, 7), 0.0);
  EXPECT_EQ(line.GetHorizonPt(OdGePoint3d(0, 250, 0), found, p2), 0);
}

TEST(BorderMeasure, ClosestPointsOnTheEdgeAndItsCarrier) {
  for (const ArcShape& arc : SampleArcs()) {
    SCOPED_TRACE(arc.name);
    const CGeBorder border = arc.Border();
    // A point outside the middle of the arc comes back onto it.
    const OdGePoint3d middle = arc.AtParam(0.5);
    // At 1.2 times the radius the point is 0.2 radii from the arc, the distance expected below.
    const OdGePoint3d far(arc.centre.x + (middle.x - arc.centre.x) * 1.2,
                          arc.centre.y + (middle.y - arc.centre.y) * 1.2, arc.z);
    OdGePoint3d closest;
    border.GetClosestPoint(far, closest);
    ExpectPointNear(closest, middle, 1e-6);
    EXPECT_NEAR(border.GetClosestDist(far, 0), 0.2 * arc.radius, 1e-6);
    // On the carrier, a point beyond the end finds the full circle, at the arc's height.
    const OdGePoint3d beyond = arc.At(arc.start + arc.sweep + (arc.sweep > 0 ? 0.3 : -0.3));
    const OdGePoint3d off(arc.centre.x + (beyond.x - arc.centre.x) * 0.5,
                          arc.centre.y + (beyond.y - arc.centre.y) * 0.5, arc.z);
    // The second argument 1 measures to the whole carrier; with 0 the search stops at the ends of
    // the edge.
    ExpectPointNear(border.GetClosestPoint(off, 1), beyond, 1e-9);
    EXPECT_NEAR(border.GetClosestDist(off, 1), 0.5 * arc.radius, 1e-9);
    EXPECT_EQ(border.IsPtOn(beyond, 1.0), 0);
    EXPECT_EQ(border.IsPtOnExtend(beyond, 1.0), 1);
    EXPECT_EQ(border.IsPtOn(arc.AtParam(0.3), 1e-6), 1);
  }
  const CGeBorder line(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0);
  ExpectPointNear(line.GetClosestPoint(OdGePoint3d(150, 20, 0), 1), OdGePoint3d(150, 0, 0), 1e-12);
  ExpectPointNear(line.GetClosestPoint(OdGePoint3d(150, 20, 0), 0), OdGePoint3d(100, 0, 0), 1e-12);
  EXPECT_NEAR(line.GetClosestDist(OdGePoint3d(150, 20, 0), 0), std::hypot(50.0, 20.0), 1e-12);
  // Edges that cross far from all four ends still measure a positive distance.
  const CGeBorder crossing(OdGePoint3d(50, -100, 0), OdGePoint3d(50, 100, 0), 0.0);
  // The edges cross at (50, 0), yet the result is 50, the shortest way from an end of one edge to
  // the other edge. A zero distance therefore cannot serve as the test for a crossing.
  EXPECT_NEAR(line.GetClosestDist(crossing), 50.0, 1e-12);
  // Any point within the tolerance of an end is on a short edge.
  const CGeBorder shortLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0), 0.0);
  // The point is about 1.56 from the begin in a straight line, but no coordinate differs by more
  // than 0.9, so the tolerance 1.0 works per coordinate here.
  EXPECT_EQ(shortLine.IsPtOn(OdGePoint3d(-0.9, 0.9, 0.9), 1.0), 1);
}

TEST(BorderMeasure, ClosestEnds) {
  const CGeBorder line(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0);
  EXPECT_EQ(line.GetClosestSide(OdGePoint3d(50, 30, 0)), CGeBorder::SIDE_BOTH);
  EXPECT_EQ(line.GetClosestSide(OdGePoint3d(10, 30, 0)), CGeBorder::SIDE_BEGIN);
  EXPECT_EQ(line.GetClosestSide(OdGePoint3d(90, 30, 0)), CGeBorder::SIDE_END);
  OdGePoint3d p(1, 2, 3);
  // SIDE_BOTH names no single end, so the call returns 0 and leaves the point alone.
  EXPECT_EQ(line.GetClosestSidePt(CGeBorder::SIDE_BOTH, p), 0);
  ExpectPointNear(p, OdGePoint3d(1, 2, 3), 0.0);
  EXPECT_EQ(line.GetClosestSidePt(CGeBorder::SIDE_END, p), 1);
  ExpectPointNear(p, OdGePoint3d(100, 0, 0), 0.0);
  CGeBorder::EXTENDSIDE mine = CGeBorder::SIDE_NONE;
  CGeBorder::EXTENDSIDE theirs = CGeBorder::SIDE_NONE;
  // The nearest pair is (100, 0) and (110, 5), the end of both edges; the other edge runs towards
  // this one.
  line.GetCloseSide(CGeBorder(OdGePoint3d(300, 0, 0), OdGePoint3d(110, 5, 0), 0.0), mine, theirs);
  EXPECT_EQ(mine, CGeBorder::SIDE_END);
  EXPECT_EQ(theirs, CGeBorder::SIDE_END);
  // Equal distances keep the first pair tried.
  line.GetCloseSide(line, mine, theirs);
  EXPECT_EQ(mine, CGeBorder::SIDE_BEGIN);
  EXPECT_EQ(theirs, CGeBorder::SIDE_BEGIN);
}

}  // namespace

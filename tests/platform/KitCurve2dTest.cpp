/*
 * Checks plane curves (segments, lines, rays and circular arcs) against answers worked out by hand
 * or from chord formulas. The larger tests walk a table of cases and build the curves for a row
 * once at the origin and once shifted by a million units, expecting the same answer moved by the
 * same shift, so that lost precision shows up. Failures are observed through codeOf, which turns a
 * raised OdError into a code to compare. The tests share constants, tables and helpers but no
 * changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/OdGeRay2d.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// An absolute distance, fit for coordinates of a few hundred units around the origin.
constexpr double kNear = 1e-9;
// Coordinates around 1e6 hold about 1e-10 of rounding; answers there are compared at this distance.
constexpr double kNearFar = 1e-8;

// The first entry is the unshifted run. Tests choose their tolerance by asking whether offset.x is
// 0.0, so a further far offset needs a nonzero x or it will be held to kNear.
const OdGeVector2d kOffsets[] = {{0.0, 0.0}, {1e6, -1e6}};

// Yields eOk when the action returns normally, so a call that was expected to fail but succeeded
// shows up as a mismatch of codes. Only OdError is caught; another exception passes through and
// fails the test.
OdResult codeOf(const auto& action) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

// Compares by coordinate rather than by distance. A tolerance of 0.0 demands exact equality, which
// some tests use for points that must come back unrounded.
void expectNear(const OdGePoint2d& actual, const OdGePoint2d& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(KitCurve2d, TypeCodesAndKinds) {
  const OdGeLineSeg2d segment;
  const OdGeLine2d line;
  const OdGeRay2d ray;
  const OdGeCircArc2d arc;
  // The codes are written as bare numbers so that renumbering the enumerators fails here instead
  // of changing both sides of the comparison together.
  EXPECT_EQ(segment.type(), 22);
  EXPECT_EQ(arc.type(), 10);
  // The queries go through base class pointers, so the answer has to come from the object itself
  // and not from the static type at the call.
  for (const OdGeCurve2d* linear : std::vector<const OdGeCurve2d*>{&segment, &line, &ray}) {
    EXPECT_TRUE(linear->isKindOf(OdGe::kLinearEnt2d));
    EXPECT_EQ(linear->isKindOf(static_cast<OdGe::EntityId>(20)), true);
    EXPECT_TRUE(linear->isKindOf(OdGe::kCurve2d));
    EXPECT_FALSE(linear->isKindOf(OdGe::kCircArc2d));
  }
  // Sharing the linear kind does not make a line a segment: the two are siblings, and a kind test
  // must tell them apart.
  EXPECT_FALSE(line.isKindOf(OdGe::kLineSeg2d));
  EXPECT_TRUE(arc.isKindOf(OdGe::kCurve2d));
  EXPECT_FALSE(arc.isKindOf(OdGe::kLinearEnt2d));
}

// Two segments, a0 to a1 and b0 to b1, with the answer expected at the origin. The point is read
// only where meets is true, so rows without a crossing leave it empty.
struct LinearCase {
  const char* name;
  OdGePoint2d a0, a1, b0, b1;
  bool meets;
  OdGePoint2d point;
};

// Crossings of segments, each also tried with the operands exchanged and moved far from the origin.
const LinearCase kSegmentCases[] = {
    {"crossing", {0, 0}, {100, 100}, {0, 100}, {100, 0}, true, {50, 50}},
    {"end on interior", {0, 0}, {200, 0}, {50, 0}, {50, 120}, true, {50, 0}},
    {"end to end at an angle", {0, 0}, {100, 0}, {100, 0}, {150, 80}, true, {100, 0}},
    {"collinear end to end", {0, 0}, {100, 0}, {100, 0}, {250, 0}, true, {100, 0}},
    {"collinear opposite, touching", {0, 0}, {100, 0}, {250, 0}, {100, 0}, true, {100, 0}},
    {"collinear overlapping", {0, 0}, {100, 0}, {50, 0}, {150, 0}, false, {}},
    {"collinear apart", {0, 0}, {100, 0}, {120, 0}, {150, 0}, false, {}},
    {"parallel", {0, 0}, {100, 0}, {0, 1}, {100, 1}, false, {}},
    {"carriers cross beyond an end", {0, 0}, {100, 0}, {150, -50}, {150, 50}, false, {}},
};

// Nine rows, two offsets and two operand orders give 36 runs. Collinear segments are the delicate
// part: they meet when they share just an end, such as 0..100 with 100..250, but give no point
// when they overlap, as 0..100 with 50..150 does.
TEST(KitCurve2d, SegmentCrossings) {
  for (const LinearCase& c : kSegmentCases) {
    for (const OdGeVector2d& offset : kOffsets) {
      for (bool swapped : {false, true}) {
        SCOPED_TRACE(::testing::Message() << c.name << " offset " << offset.x << " swapped " << swapped);
        const OdGeLineSeg2d a(c.a0 + offset, c.a1 + offset);
        const OdGeLineSeg2d b(c.b0 + offset, c.b1 + offset);
        // No row expects (-7, -7), so a call that returns true without writing the point is
        // caught.
        OdGePoint2d point(-7, -7);
        const bool meets = swapped ? b.intersectWith(a, point) : a.intersectWith(b, point);
        EXPECT_EQ(meets, c.meets);
        // On a negative answer the point is left unchecked, because it may still have been written
        // with the crossing of the carriers.
        if (c.meets) expectNear(point, c.point + offset, kNearFar);
      }
    }
  }
}

TEST(KitCurve2d, CarrierCrossingIsWrittenEvenOutsideTheSegments) {
  const OdGeLineSeg2d a({0, 0}, {100, 0});
  const OdGeLineSeg2d b({150, -50}, {150, 50});
  OdGePoint2d point;
  // The carriers y = 0 and x = 150 cross at (150, 0), which is 50 past the end of a. The answer is
  // false although the point is filled in, so a caller must go by the returned value and not by a
  // changed point.
  EXPECT_FALSE(a.intersectWith(b, point));
  expectNear(point, {150, 0}, kNear);
  // The same carriers as a line and a ray do meet.
  EXPECT_TRUE(
      OdGeLine2d({0, 0}, OdGeVector2d(1, 0)).intersectWith(OdGeRay2d({150, 50}, OdGeVector2d(0, -1)), point));
  expectNear(point, {150, 0}, kNear);
  // This ray starts at y = -50 and runs downwards, away from the line. The crossing would lie 50
  // behind its start, and a ray does not extend backwards.
  EXPECT_FALSE(OdGeRay2d({150, -50}, OdGeVector2d(0, -1))
                   .intersectWith(OdGeLine2d({0, 0}, OdGeVector2d(1, 0)), point));
}

TEST(KitCurve2d, CrossingWithinToleranceOfAnEnd) {
  const OdGeLineSeg2d a({0, 0}, {100, 0});
  const OdGeLineSeg2d shortOfIt({100.05, -50}, {100.05, 50});
  OdGePoint2d point;
  // The gap of 0.05 is far more than the default tolerance admits, but less than the 0.1 passed in
  // the next call. The second value of OdGeTol is the one that acts as a distance here.
  EXPECT_FALSE(a.intersectWith(shortOfIt, point));
  EXPECT_TRUE(a.intersectWith(shortOfIt, point, OdGeTol(1e-10, 0.1)));
  // The reported point is the crossing of the carriers, not a's own end at (100, 0): a result
  // pulled back to that end would be off by 0.05 and fail.
  expectNear(point, {100.05, 0}, kNear);
}

TEST(KitCurve2d, LinearTestsAndClosestPoints) {
  const OdGeLineSeg2d segment({0, 0}, {100, 0});
  // Neither the length nor the sign of a direction matters: (-3, 0) runs against the segment and
  // still counts as parallel.
  EXPECT_TRUE(segment.isParallelTo(OdGeLine2d({5, 5}, OdGeVector2d(-3, 0))));
  EXPECT_TRUE(segment.isPerpendicularTo(OdGeRay2d({5, 5}, OdGeVector2d(0, 2))));
  // Collinearity is judged on the carriers, so a gap of 100 between the segments is no obstacle,
  // while a sideways shift of 1 is.
  EXPECT_TRUE(segment.isColinearTo(OdGeLineSeg2d({200, 0}, {300, 0})));
  EXPECT_FALSE(segment.isColinearTo(OdGeLineSeg2d({200, 1}, {300, 1})));
  EXPECT_EQ(segment.direction().x, 1.0);
  EXPECT_EQ(segment.direction().y, 0.0);

  // A segment's parameter is the fraction of its length, held to 0..1. The point (-30, 40)
  // projects to -0.3 and is held at 0, (40, 30) gives 0.4, and (130, -40) projects to 1.3 and is
  // held at 1. The distances that follow are 50, 30 and 50.
  struct {
    OdGePoint2d point, closest;
    double param;
  } const probes[] = {{{-30, 40}, {0, 0}, 0.0}, {{40, 30}, {40, 0}, 0.4}, {{130, -40}, {100, 0}, 1.0}};
  for (const auto& probe : probes) {
    expectNear(segment.closestPointTo(probe.point), probe.closest, kNear);
    EXPECT_NEAR(segment.paramOf(probe.point), probe.param, kNear);
    EXPECT_NEAR(segment.distanceTo(probe.point), probe.point.distanceTo(probe.closest), kNear);
  }
  // A point 0.1 beyond an end is on the segment at tolerance 0.1, 0.11 beyond is not.
  EXPECT_TRUE(segment.isOn({100.1, 0}, OdGeTol(1e-10, 0.1)));
  EXPECT_FALSE(segment.isOn({100.11, 0}, OdGeTol(1e-10, 0.1)));
  EXPECT_EQ(segment.length(), 100.0);
  // The line has no ends; its closest point is the foot of the perpendicular.
  expectNear(OdGeLine2d({0, 0}, OdGePoint2d(0, 100)).closestPointTo({30, -500}), {0, -500}, kNear);
}

TEST(KitCurve2d, NormalizedParameters) {
  const OdGeLineSeg2d segment({10, 20}, {110, 220});
  expectNear(segment.pointAtNormalizedParam(0.25), {35, 70}, kNear);
  // The far end is compared exactly, so evaluating at 1.0 must not leave a rounding error in x.
  EXPECT_EQ(segment.pointAtNormalizedParam(1.0).x, 110.0);
  // Bulge 1 is a half circle. Going counter-clockwise from (100, 0) to (-100, 0) it passes over
  // the top, so half of the sweep lands on (0, 100).
  const OdGeCircArc2d half({100, 0}, {-100, 0}, 1.0, false);
  expectNear(half.pointAtNormalizedParam(0.5), {0, 100}, kNear);
  // Values outside 0..1 are refused, for segments and arcs alike; the curve is not extended beyond
  // its ends.
  EXPECT_EQ(codeOf([&] { segment.pointAtNormalizedParam(1.5); }), eInvalidInput);
  EXPECT_EQ(codeOf([&] { half.pointAtNormalizedParam(-0.1); }), eInvalidInput);
  // The parameter 0.5 is within range, but a line has no ends between which to take a fraction.
  // The error therefore differs from that of a bad parameter.
  EXPECT_EQ(codeOf([] { OdGeLine2d().pointAtNormalizedParam(0.5); }), eUnboundedCurve);
  EXPECT_EQ(codeOf([] { OdGeRay2d().length(); }), eUnboundedCurve);
}

// Arcs from two points and a bulge, against the chord formulas: sweep 4·atan|b|, radius
// chord / (2 sin(sweep/2)), and the arc's middle at the chord's middle moved by b·chord/2 to the right.
TEST(KitCurve2d, ArcsFromBulges) {
  // The sign sets the turn and the size sets the sweep: 1 is a half circle and anything larger
  // goes beyond it, so 2.5 sweeps about 273 degrees and 40 about 354. At 1e-3 the arc is almost
  // flat, with a radius near 62500 on this chord of 250.
  const double bulges[] = {0.2, 1.0, 2.5, -0.2, -1.0, -2.5, 1e-3, 40.0};
  for (const OdGeVector2d& offset : kOffsets) {
    for (double bulge : bulges) {
      SCOPED_TRACE(::testing::Message() << "bulge " << bulge << " offset " << offset.x);
      const OdGePoint2d start = OdGePoint2d(30, 10) + offset;
      const OdGePoint2d end = OdGePoint2d(230, 160) + offset;
      const OdGeCircArc2d arc(start, end, bulge, false);
      const double chord = start.distanceTo(end);
      const double sweep = 4.0 * std::atan(std::fabs(bulge));
      const double tolerance = offset.x == 0.0 ? kNear : kNearFar;
      EXPECT_EQ(arc.isClockWise(), bulge < 0);
      // The angles grow from start to end for clockwise arcs too; the turn sense is kept apart
      // from them. Code that walks an arc can therefore rely on endAng being the larger.
      EXPECT_NEAR(arc.endAng() - arc.startAng(), sweep, 1e-12);
      // The slack is relative because the radii in this table run from 125 to about 62500.
      EXPECT_NEAR(arc.radius(), chord / (2.0 * std::sin(sweep / 2.0)), 1e-9 * arc.radius());
      // Exact comparison: the ends must come back as given, not recomputed from centre, radius and
      // angle, which would add rounding.
      EXPECT_EQ(arc.startPoint().x, start.x);
      EXPECT_EQ(arc.endPoint().y, end.y);
      // The centre of a flat arc lies far away, so its error grows with the radius. At radius
      // 62500 the allowance is 626 times the base tolerance.
      EXPECT_NEAR(arc.center().distanceTo(start), arc.radius(), tolerance * arc.radius() / 100.0 + tolerance);
      EXPECT_NEAR(arc.center().distanceTo(end), arc.radius(), tolerance * arc.radius() / 100.0 + tolerance);
      // A positive bulge lies to the right of the chord, hence the subtraction in the next step.
      // With start (100, 0), end (-100, 0) and bulge 1, left is (0, -1) and the middle becomes (0,
      // 0) - (0, -1) * 100 = (0, 100).
      const OdGeVector2d left = (end - start).perpVector() / chord;
      const OdGePoint2d middle = start + (end - start) * 0.5 - left * (bulge * chord / 2.0);
      expectNear(arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0), middle,
                 tolerance * (1 + std::fabs(bulge)));
      EXPECT_NEAR(arc.length(), arc.radius() * sweep, 1e-9 * arc.length());
      // The height form gives the same arc.
      const OdGeCircArc2d byHeight(start, end, bulge * chord / 2.0, true);
      // The last constructor argument says whether the number is a bulge (false) or a signed
      // height over the chord (true): on this chord of 250, bulge 0.2 is height 25. Since both
      // arcs share their ends, equal centres imply equal radii.
      expectNear(byHeight.center(), arc.center(), tolerance * (1 + arc.radius() / 100.0));
    }
  }
}

TEST(KitCurve2d, ArcsThroughThreePoints) {
  const OdGePoint2d c(500, -300);
  const double r = 150;
  // Gives the point of the reference circle at an angle in degrees, so the arcs below can be
  // described by angles alone.
  const auto at = [&](double degrees) {
    return c + OdGeVector2d(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)) * r;
  };
  // Counter-clockwise over 180 degrees, then the same points in reverse: clockwise with the same sweep.
  const OdGeCircArc2d ccw(at(10), at(120), at(250));
  EXPECT_FALSE(ccw.isClockWise());
  expectNear(ccw.center(), c, kNear);
  EXPECT_NEAR(ccw.radius(), r, kNear);
  EXPECT_NEAR(ccw.endAng() - ccw.startAng(), 240 * kPi / 180, 1e-12);
  EXPECT_TRUE(ccw.isOn(at(200)));
  // The arc covers 10 to 250 degrees. The point at 300 is on the circle but in the gap, so a check
  // of the radius alone would wrongly accept it.
  EXPECT_FALSE(ccw.isOn(at(300)));
  const OdGeCircArc2d cw(at(250), at(120), at(10));
  EXPECT_TRUE(cw.isClockWise());
  EXPECT_NEAR(cw.endAng() - cw.startAng(), 240 * kPi / 180, 1e-12);
  EXPECT_TRUE(cw.isOn(at(200)));
  EXPECT_FALSE(cw.isOn(at(300)));
  // Parameters advance in the arc's own turn sense. This arc starts at 250 degrees and runs
  // clockwise, so a quarter turn leads to 250 - 90 = 160.
  expectNear(cw.evalPoint(cw.startAng() + kPi / 2), at(160), kNear);
}

TEST(KitCurve2d, DegenerateArcsRaise) {
  // Each of these inputs leaves the circle undefined: coinciding ends, a zero bulge (a straight
  // chord), ends only 1e-11 apart, three collinear points, and a zero radius.
  EXPECT_EQ(codeOf([] { OdGeCircArc2d({5, 5}, {5, 5}, 0.5, false); }), eDegenerateInput);
  EXPECT_EQ(codeOf([] { OdGeCircArc2d({0, 0}, {10, 0}, 0.0, false); }), eDegenerateInput);
  EXPECT_EQ(codeOf([] { OdGeCircArc2d({0, 0}, {1e-11, 0}, 1.0, false); }), eDegenerateInput);
  EXPECT_EQ(codeOf([] { OdGeCircArc2d({0, 0}, {50, 50}, {100, 100}); }), eDegenerateInput);
  EXPECT_EQ(codeOf([] { OdGeCircArc2d({0, 0}, 0.0); }), eDegenerateInput);
  // A failed set leaves the arc as it was.
  OdGeCircArc2d arc({1, 2}, 3.0);
  {
    // The handler returns instead of raising, so the failing set below comes back to the test and
    // the arc can be inspected. The braces limit it to that one call, since the other tests depend
    // on errors being raised.
    const OdErrorHandlerScope quiet([](OdResult, const char*) {});
    arc.set({0, 0}, {0, 0}, 1.0, false);
  }
  EXPECT_EQ(arc.radius(), 3.0);
}

TEST(KitCurve2d, ArcClosestPointsAndParameters) {
  // The quarter from 0 to 90 degrees, clockwise from its start at 90 degrees.
  const OdGeCircArc2d arc({0, 100}, {100, 0}, -std::tan(kPi / 8), false);
  // A bulge of tan(sweep / 4) gives the wanted sweep, so tan(pi/8) is a quarter circle and the
  // minus sign turns it clockwise.
  EXPECT_TRUE(arc.isClockWise());
  expectNear(arc.center(), {0, 0}, kNear);
  expectNear(arc.closestPointTo({300, 300}), {100 * std::sqrt(0.5), 100 * std::sqrt(0.5)}, kNear);
  // The point (300, 300) lies at 45 degrees. The arc starts at 90 and runs down, so the parameter
  // has advanced by 45 degrees from the start.
  EXPECT_NEAR(arc.paramOf({300, 300}) - arc.startAng(), kPi / 4, 1e-12);
  // In the gap the nearer end answers.
  expectNear(arc.closestPointTo({-50, -10}), {0, 100}, 0.0);
  expectNear(arc.closestPointTo({-10, -50}), {100, 0}, 0.0);
  // For a point in the gap the parameter is held at the nearer end, matching the closest point:
  // (-10, -50) is about 121 from (100, 0) and 150 from (0, 100).
  EXPECT_EQ(arc.paramOf({-10, -50}), arc.endAng());
  // From the centre all points of the arc are equally close, so only the distance has a definite
  // answer, not the closest point.
  EXPECT_NEAR(arc.distanceTo({0, 0}), 100, kNear);
  OdGePoint2d end;
  EXPECT_TRUE(arc.hasEndPoint(end));
  EXPECT_EQ(end.x, 100.0);
}

struct ArcLineCase {
  const char* name;
  OdGePoint2d start, end;
  double bulge;
  OdGePoint2d lineFrom, lineTo;
  // Handed to intersectWith as the allowed distance; it also decides how strictly the resulting
  // points are compared.
  double tolerance;
  std::vector<OdGePoint2d> points;  // in order along the line
};

// Must stay above kArcLineCases: objects in one source file are initialised in order of
// definition, and the table copies this value.
const double kRoot75 = std::sqrt(75.0) * 10;  // crossings of y = 50 with the circle of radius 100

// Bulge 1 is the upper half circle, tan(pi/8) the first quarter, and -tan(3pi/8) the 270 degrees
// running clockwise below, which leaves the first quadrant open. In the last row the segment meets
// the circle at (60, 80), inside that opening, and so gives nothing. Rows at y = 100.5 and y =
// 99.5 share tolerance 1.0: the first misses by 0.5 and yields one point, the second truly crosses
// near x = ±9.99 and must keep both.
const ArcLineCase kArcLineCases[] = {
    {"secant of a half circle",
     {100, 0},
     {-100, 0},
     1.0,
     {-200, 50},
     {200, 50},
     1e-10,
     {{-kRoot75, 50}, {kRoot75, 50}}},
    {"secant reversed along the line",
     {100, 0},
     {-100, 0},
     1.0,
     {200, 50},
     {-200, 50},
     1e-10,
     {{kRoot75, 50}, {-kRoot75, 50}}},
    {"one crossing cut off by the arc",
     {100, 0},
     {0, 100},
     std::tan(kPi / 8),
     {-200, 50},
     {200, 50},
     1e-10,
     {{kRoot75, 50}}},
    {"one crossing cut off by the segment",
     {100, 0},
     {-100, 0},
     1.0,
     {0, 50},
     {200, 50},
     1e-10,
     {{kRoot75, 50}}},
    {"tangent", {100, 0}, {-100, 0}, 1.0, {-200, 100}, {200, 100}, 1e-10, {{0, 100}}},
    {"near miss within the tolerance",
     {100, 0},
     {-100, 0},
     1.0,
     {-200, 100.5},
     {200, 100.5},
     1.0,
     {{0, 100}}},
    {"miss", {100, 0}, {-100, 0}, 1.0, {-200, 101}, {200, 101}, 0.5, {}},
    {"large tolerance keeps distinct crossings",
     {100, 0},
     {-100, 0},
     1.0,
     {-200, 99.5},
     {200, 99.5},
     1.0,
     {{-std::sqrt(100.0 * 100.0 - 99.5 * 99.5), 99.5}, {std::sqrt(100.0 * 100.0 - 99.5 * 99.5), 99.5}}},
    {"through the arc's end point", {100, 0}, {-100, 0}, 1.0, {100, -100}, {100, 0}, 1e-10, {{100, 0}}},
    {"clockwise arc over 180 degrees",
     {100, 0},
     {0, 100},
     -std::tan(3 * kPi / 8),
     {-200, -50},
     {200, -50},
     1e-10,
     {{-kRoot75, -50}, {kRoot75, -50}}},
    {"the arc's gap", {100, 0}, {0, 100}, -std::tan(3 * kPi / 8), {10, 80}, {200, 80}, 1e-10, {}},
};

TEST(KitCurve2d, ArcLineCrossings) {
  for (const ArcLineCase& c : kArcLineCases) {
    for (const OdGeVector2d& offset : kOffsets) {
      SCOPED_TRACE(::testing::Message() << c.name << " offset " << offset.x);
      const OdGeCircArc2d arc(c.start + offset, c.end + offset, c.bulge, false);
      const OdGeLineSeg2d segment(c.lineFrom + offset, c.lineTo + offset);
      // Starting from -1 shows whether the count is written even when there is no crossing.
      int count = -1;
      OdGePoint2d points[2];
      const bool meets = arc.intersectWith(segment, count, points[0], points[1], OdGeTol(1e-10, c.tolerance));
      // The assertion has to be fatal: the loop below indexes c.points by count, and a wrong count
      // would read past its end.
      ASSERT_EQ(count, static_cast<int>(c.points.size()));
      EXPECT_EQ(meets, count > 0);
      // At tolerance 1.0 a near miss has no single right answer, as the arc's point (0, 100) and
      // the line's (0, 100.5) are 0.5 apart, so that much is allowed.
      const double tolerance = c.tolerance >= 1.0 ? 0.5 : offset.x == 0.0 ? kNear : kNearFar;
      for (int i = 0; i < count; ++i)
        expectNear(points[i], c.points[i] + offset, tolerance);
    }
  }
}

TEST(KitCurve2d, ArcArcCrossings) {
  // Circles of radius 100 about (0, 0) and (120, 0) cross at x = 60, y = ±80.
  const OdGeCircArc2d left({0, 0}, 100.0);
  const OdGeCircArc2d right({120, 0}, 100.0);
  int count = 0;
  OdGePoint2d p1;
  OdGePoint2d p2;
  ASSERT_TRUE(left.intersectWith(right, count, p1, p2));
  ASSERT_EQ(count, 2);
  // The order is part of the expectation: the crossing above the line of centres comes first.
  expectNear(p1, {60, 80}, kNear);
  expectNear(p2, {60, -80}, kNear);
  // Only the upper crossing lies on the upper half of the right circle.
  const OdGeCircArc2d upperRight({220, 0}, {20, 0}, 1.0, false);
  ASSERT_TRUE(left.intersectWith(upperRight, count, p1, p2));
  ASSERT_EQ(count, 1);
  // A single crossing is delivered in p1, so a caller with count 1 need not look at p2.
  expectNear(p1, {60, 80}, kNear);
  // Touching from outside, and within a large tolerance, in one point; distinct crossings stay two.
  ASSERT_TRUE(left.intersectWith(OdGeCircArc2d({250, 0}, 150.0), count, p1, p2));
  EXPECT_EQ(count, 1);
  expectNear(p1, {100, 0}, kNear);
  // The radii add up to 250 and the centres are 250.6 apart, so the circles miss by 0.6, which is
  // within the tolerance of 1.0.
  ASSERT_TRUE(left.intersectWith(OdGeCircArc2d({250.6, 0}, 150.0), count, p1, p2, OdGeTol(1e-10, 1.0)));
  EXPECT_EQ(count, 1);
  ASSERT_TRUE(left.intersectWith(OdGeCircArc2d({249, 0}, 150.0), count, p1, p2, OdGeTol(1e-10, 1.0)));
  EXPECT_EQ(count, 2);
  // At centre distance 249 the crossings are about 21.9 apart. A tolerance of 1.0 may bridge a gap
  // but must not merge points that far from each other.
  EXPECT_GT(p1.distanceTo(p2), 20.0);
  // Concentric circles never meet.
  EXPECT_FALSE(left.intersectWith(OdGeCircArc2d({0, 0}, 50.0), count, p1, p2));
  EXPECT_EQ(count, 0);
}

TEST(KitCurve2d, ArcsOfOneCircleReportNoPoint) {
  const OdGePoint2d c(1e6, 1e6);
  const OdGeCircArc2d quarter(c, 100.0, 0.0, kPi / 2);
  const OdGeCircArc2d next(c, 100.0, kPi / 2, kPi);                 // touches at one end
  // The radius differs by 1e-12, which must still count as the same circle; otherwise two nearly
  // equal circles would be intersected and give meaningless points.
  const OdGeCircArc2d overlapping(c, 100.0 + 1e-12, kPi / 4, kPi);  // shares a stretch
  int count = -1;
  OdGePoint2d p1;
  OdGePoint2d p2;
  // Quarter and next share the point at 90 degrees, yet nothing is reported. This differs from
  // collinear segments, which do report a shared end.
  EXPECT_FALSE(quarter.intersectWith(next, count, p1, p2));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(quarter.intersectWith(overlapping, count, p1, p2));
}

TEST(KitCurve2d, TransformKeepsParametersAndMirrorsTurnSense) {
  const OdGeCircArc2d arc({100, 0}, {0, 100}, std::tan(kPi / 8), false);
  OdGeMatrix2d mirror = OdGeMatrix2d::mirroring(OdGePoint2d(0, 0), OdGeVector2d(0, 1));
  // The product applies its right factor first: the arc is translated and then rotated about (10,
  // 20).
  OdGeMatrix2d move = OdGeMatrix2d::rotation(0.7, OdGePoint2d(10, 20)) * OdGeMatrix2d::translation({5, -3});
  for (const OdGeMatrix2d& matrix : {mirror, move, mirror * move}) {
    OdGeCircArc2d image = arc;
    image.transformBy(matrix);
    EXPECT_EQ(image.isClockWise(), matrix.det() < 0);
    for (double t : {0.0, 0.3, 1.0}) {
      const double param = arc.startAng() + t * (arc.endAng() - arc.startAng());
      // The parameter comes from the original arc and is used unchanged on the image. Parameters
      // stored before a transform thus stay valid after it, even when a mirror reverses the turn.
      expectNear(image.evalPoint(param), matrix * arc.evalPoint(param), kNear);
    }
  }
  OdGeMatrix2d stretch;
  stretch.entry[0][0] = 2.0;
  OdGeCircArc2d stretched = arc;
  // Stretching x alone would turn the circle into an ellipse, which this class cannot hold, so the
  // transform is refused.
  EXPECT_EQ(codeOf([&] { stretched.transformBy(stretch); }), eNotApplicable);
  OdGeLineSeg2d segment({0, 0}, {10, 0});
  segment.transformBy(mirror * move);
  expectNear(segment.endPoint(), (mirror * move) * OdGePoint2d(10, 0), kNear);
}

// An infinite column can pass a length and squareness test that compares against an infinite slack; such a
// matrix scales nothing evenly, and the arc must refuse it rather than take an infinite radius.
TEST(KitCurve2d, ArcRefusesAnInfiniteScaling) {
  const double infinity = std::numeric_limits<double>::infinity();
  OdGeMatrix2d sheared;
  sheared.entry[0][0] = infinity;
  sheared.entry[0][1] = 1.0;
  // Both axes scale alike here, but without limit, so even an equal scaling has to be checked for
  // being finite.
  OdGeMatrix2d even;
  even.entry[0][0] = infinity;
  even.entry[1][1] = infinity;
  for (const OdGeMatrix2d& matrix : {sheared, even}) {
    OdGeCircArc2d arc({100, 0}, 50.0);
    EXPECT_EQ(codeOf([&] { arc.transformBy(matrix); }), eNotApplicable);
    // The refusal must come before anything is written: radius and centre are compared exactly
    // with their values from before the call.
    EXPECT_EQ(arc.radius(), 50.0);
    expectNear(arc.center(), {100, 0}, 0.0);
  }
}

TEST(KitCurve2d, CurvesAreValues) {
  OdGeCircArc2d arc({0, 0}, 10.0);
  // Taken before the change below, so the copy must hold its own data: were it shared, the radius
  // would read 20 afterwards.
  const OdGeCircArc2d copy = arc;
  arc.set({5, 5}, 20.0);
  EXPECT_EQ(copy.radius(), 10.0);
  EXPECT_TRUE(copy.isClosed());
  EXPECT_NEAR(copy.length(), 20 * kPi, 1e-12);
}

}  // namespace

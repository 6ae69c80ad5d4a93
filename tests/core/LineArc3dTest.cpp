/*
 * Checks one segment that is either a line or an arc: its bulge, length, box, parameters,
 * extension, trimming and copying. Expected values come from plain formulas in the helpers below,
 * worked in plan without the library, or from round figures. A positive bulge turns
 * counter-clockwise, and parameters run from 0 at the start to 1 at the end. Where a call refuses
 * its input, the tests also check that the output or the segment keeps its old value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/CKtLineArc3d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>

namespace {

constexpr double kPi = std::numbers::pi;

// The circle of the arc from `s` to `e` with bulge `b`, from the bulge formulas alone: the sweep is
// 4 atan(b), and the centre lies (c/2)(1 - b^2)/(2b) to the left of the chord's middle.
struct Circle {
  OdGePoint3d center;
  double radius;
  // In radians and without a sign; the sense of turning stays with the bulge.
  double sweep;
};

// The ends must differ and b must not be 0, as both the chord and b are divisors. For (0, 0) to
// (200, 0) with b = 1 the offset is 0, the centre (100, 0), the sweep pi and the radius 100.
Circle CircleOf(const OdGePoint3d& s, const OdGePoint3d& e, double b) {
  const double chord = std::hypot(e.x - s.x, e.y - s.y);
  const double ux = (e.x - s.x) / chord;
  const double uy = (e.y - s.y) / chord;
  // Turns negative for a negative b and again for a size above 1, which puts the centre on the
  // right side of the chord for both senses and for arcs over a half turn.
  const double offset = chord / 2.0 * (1.0 - b * b) / (2.0 * b);
  const OdGePoint3d center((s.x + e.x) / 2.0 - uy * offset, (s.y + e.y) / 2.0 + ux * offset, s.z);
  const double sweep = 4.0 * std::atan(std::fabs(b));
  // Half the chord is radius * sin(sweep / 2). Half the sweep lies between 0 and pi, so the sine
  // and the radius stay positive.
  return {center, chord / (2.0 * std::sin(sweep / 2.0)), sweep};
}

// The angle of `p` seen from `c`, in (-pi, pi].
double AngleOf(const OdGePoint3d& c, const OdGePoint3d& p) {
  return std::atan2(p.y - c.y, p.x - c.x);
}

// The angle turned from `from` to `to` in the sense of the bulge's sign, in [0, 2pi).
double TurnedAngle(double from, double to, double bulge) {
  // Clockwise from 10 to 300 degrees gives 10 - 300 = -290, and one full turn added makes it 70.
  double turn = bulge > 0.0 ? to - from : from - to;
  while (turn < 0.0)
    turn += 2.0 * kPi;
  while (turn >= 2.0 * kPi)
    turn -= 2.0 * kPi;
  return turn;
}

OdGePoint3d OnCircle(const OdGePoint3d& c, double r, double degrees) {
  const double a = degrees * kPi / 180.0;
  return OdGePoint3d(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z);
}

// A tol of 0.0 asks for equal coordinates, since EXPECT_NEAR accepts a difference up to and
// including the bound.
void ExpectNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(LineArc3d, BulgeDecidesLineOrArc) {
  // The limit itself already counts as an arc; only a bulge smaller than it in size makes a line.
  EXPECT_FALSE(CKtLineArc3d::IsLineArc(0.0001));
  EXPECT_TRUE(CKtLineArc3d::IsLineArc(0.00009));
  EXPECT_TRUE(CKtLineArc3d::IsLineArc(-0.00009));
  CKtLineArc3d segment;
  segment.Set(OdGePoint3d(0, 0, 0), OdGePoint3d(500, 0, 0), 0.00009);
  EXPECT_FALSE(segment.IsArc());
  // The same object turns from a line into an arc, so no state of the line may remain.
  segment.Set(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(500, 0, 0), -0.5));
  EXPECT_TRUE(segment.IsArc());
  EXPECT_TRUE(segment.IsClockWise());
  EXPECT_EQ(segment.GetBugle(), -0.5);
}

TEST(LineArc3d, HalfCircleBoxes) {
  CKtLineArc3d below;
  // Counter-clockwise from the left end the path runs underneath the chord, down to y = -100.
  below.Set(OdGePoint3d(0, 0, 0), OdGePoint3d(200, 0, 0), 1.0);
  ExpectNear(below.GetExtents().minPoint(), OdGePoint3d(0, -100, 0), 1e-9);
  ExpectNear(below.GetExtents().maxPoint(), OdGePoint3d(200, 0, 0), 1e-9);
  CKtLineArc3d above;
  above.Set(OdGePoint3d(0, 0, 0), OdGePoint3d(200, 0, 0), -1.0);
  ExpectNear(above.GetExtents().minPoint(), OdGePoint3d(0, 0, 0), 1e-9);
  ExpectNear(above.GetExtents().maxPoint(), OdGePoint3d(200, 100, 0), 1e-9);

  // The partial rebuilds: the chord's box with the arc kept, and back to the arc's box.
  above.ResetLineAndExtents();
  EXPECT_TRUE(above.IsArc());
  ExpectNear(above.GetExtents().maxPoint(), OdGePoint3d(200, 0, 0), 1e-9);
  above.RegenArcExtents();
  ExpectNear(above.GetExtents().maxPoint(), OdGePoint3d(200, 100, 0), 1e-9);
}

// Arcs of both senses, small and over a half turn, against the bulge formulas.
TEST(LineArc3d, ArcMeasuresMatchTheFormulas) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
  // The sweeps run from about 11 degrees for 0.05 to about 286 degrees for 3.
  std::uniform_real_distribution<double> size(0.05, 3.0);
  for (int i = 0; i < 200; ++i) {
    const OdGePoint3d s(coordinate(random), coordinate(random), 0.0);
    const OdGePoint3d e(coordinate(random), coordinate(random), 0.0);
    // Skips ends that are close together, so fewer than 200 arcs may be measured.
    if (std::hypot(e.x - s.x, e.y - s.y) < 100.0) continue;
    const double b = (i % 2 == 0 ? 1.0 : -1.0) * size(random);
    SCOPED_TRACE(testing::Message() << "arc " << i << " bulge " << b);
    const Circle circle = CircleOf(s, e, b);
    CKtLineArc3d arc;
    arc.Set(s, e, b);
    ASSERT_TRUE(arc.IsArc());
    // Rounding errors grow with the size of the circle, and a flat arc over a long chord can have
    // a radius above 14000.
    const double tol = 1e-7 * circle.radius;
    EXPECT_NEAR(arc.Length(), circle.radius * circle.sweep, tol);

    OdGeExtents3d sampled;
    for (int k = 0; k <= 8; ++k) {
      // The parameter runs evenly with the angle: 0.25 lies a quarter of the sweep from the start.
      const double t = k / 8.0;
      OdGePoint3d p;
      ASSERT_EQ(arc.GetPointAtParam(t, p), 1);
      EXPECT_NEAR(p.distanceTo(circle.center), circle.radius, tol);
      EXPECT_NEAR(TurnedAngle(AngleOf(circle.center, s), AngleOf(circle.center, p), b), t * circle.sweep,
                  k == 8 ? 2.0 * kPi : 1e-7);
      double back = -1.0;
      ASSERT_EQ(arc.GetParamAtPoint(p, back), 1);
      EXPECT_NEAR(back, t, 1e-7);
    }
    for (int k = 0; k <= 2000; ++k) {
      OdGePoint3d p;
      arc.GetPointAtParam(k / 2000.0, p);
      sampled.addPoint(p);
    }
    // The box holds every sample, and a dense sampling nearly reaches each side of it.
    const double sag = circle.radius * (1.0 - std::cos(circle.sweep / 4000.0)) + tol;
    // Samples are sweep / 2000 apart, so the outermost point of the arc is at most sweep / 4000
    // from one. That is the angle in the sag above, the most by which the samples can miss a side.
    for (unsigned axis = 0; axis < 2; ++axis) {
      // The pair of checks holds each side from both directions: the box may not cut off a sample,
      // nor reach further out than the sag explains.
      EXPECT_LE(arc.GetExtents().minPoint()[axis], sampled.minPoint()[axis] + tol);
      EXPECT_GE(arc.GetExtents().minPoint()[axis], sampled.minPoint()[axis] - sag);
      EXPECT_GE(arc.GetExtents().maxPoint()[axis], sampled.maxPoint()[axis] - tol);
      EXPECT_LE(arc.GetExtents().maxPoint()[axis], sampled.maxPoint()[axis] + sag);
    }
  }
}

TEST(LineArc3d, QuarterLengthForEitherSense) {
  // tan(pi / 8) is a quarter turn. The radius is 200 for either sign, so the length is 200 * pi /
  // 2, and it must not turn negative with the bulge.
  for (double b : {std::tan(kPi / 8.0), -std::tan(kPi / 8.0)}) {
    CKtLineArc3d arc;
    arc.Set(OdGePoint3d(200, 0, 0), OdGePoint3d(0, 200, 0), b);
    EXPECT_NEAR(arc.Length(), 100.0 * kPi, 1e-9);
  }
}

TEST(LineArc3d, LineParameters) {
  const OdGePoint3d s(100, 100, 50);
  const OdGePoint3d e(400, 500, 50);
  CKtLineArc3d line;
  line.SetLine(s, e);
  ASSERT_FALSE(line.IsArc());
  EXPECT_NEAR(line.Length(), 500.0, 1e-12);
  for (double t : {0.0, 0.1, 0.5, 0.75, 1.0}) {
    OdGePoint3d p;
    ASSERT_EQ(line.GetPointAtParam(t, p), 1);
    ExpectNear(p, OdGePoint3d(100 + 300 * t, 100 + 400 * t, 50), 1e-9);
    double back = -1.0;
    ASSERT_EQ(line.GetParamAtPoint(p, back), 1);
    EXPECT_NEAR(back, t, 1e-12);
  }
  double t = -1.0;
  // The point lies 0.5 past the end. It is still accepted, and the parameter is held at exactly 1.
  EXPECT_EQ(line.GetParamAtPoint(OdGePoint3d(400 + 0.3, 500 + 0.4, 50), t), 1);
  EXPECT_EQ(t, 1.0);
  // In plan this is the middle of the line, but it lies 10 above it, so it is not on the segment.
  EXPECT_EQ(line.GetParamAtPoint(OdGePoint3d(250, 300, 60), t), 0);

  OdGePoint3d untouched(7, 7, 7);
  // NaN has to be refused as well, though it is neither below 0 nor above 1.
  for (double bad : {-0.001, 1.001, std::nan("")}) {
    EXPECT_EQ(line.GetPointAtParam(bad, untouched), 0);
    ExpectNear(untouched, OdGePoint3d(7, 7, 7), 0.0);
  }
  // For a line this is the vector from start to end, not scaled to length 1.
  EXPECT_EQ(line.GetLeftVector(), OdGeVector3d(300, 400, 0));
}

TEST(LineArc3d, ZeroLengthLineHasParameterZero) {
  CKtLineArc3d dot;
  dot.SetLine(OdGePoint3d(100, 100, 0), OdGePoint3d(100, 100, 0));
  double t = -1.0;
  // There is no length to divide by, so a point near the dot must give 0 and not NaN.
  ASSERT_EQ(dot.GetParamAtPoint(OdGePoint3d(100.5, 100, 0), t), 1);
  EXPECT_EQ(t, 0.0);
}

TEST(LineArc3d, HalfCircleMiddleAndGap) {
  CKtLineArc3d upper;
  // Starting at (1000, 0), a positive bulge passes through 90 degrees and a negative one through
  // -90.
  upper.Set(OdGePoint3d(1000, 0, 0), OdGePoint3d(-1000, 0, 0), 1.0);
  OdGePoint3d middle;
  ASSERT_EQ(upper.GetPointAtParam(0.5, middle), 1);
  ExpectNear(middle, OdGePoint3d(0, 1000, 0), 1e-9);
  CKtLineArc3d lower;
  lower.Set(OdGePoint3d(1000, 0, 0), OdGePoint3d(-1000, 0, 0), -1.0);
  ASSERT_EQ(lower.GetPointAtParam(0.5, middle), 1);
  ExpectNear(middle, OdGePoint3d(0, -1000, 0), 1e-9);

  // Points of the circle just outside the arc go to the nearer end.
  double t = -1.0;
  // 0.03 degrees at radius 1000 is about 0.52 along the circle, close enough to be taken as the
  // end.
  ASSERT_EQ(upper.GetParamAtPoint(OnCircle(OdGePoint3d::kOrigin, 1000, 180.03), t), 1);
  EXPECT_EQ(t, 1.0);
  // Just before the start the angle could also be read as almost a full turn; the answer must
  // still be 0, not 1.
  ASSERT_EQ(upper.GetParamAtPoint(OnCircle(OdGePoint3d::kOrigin, 1000, -0.03), t), 1);
  EXPECT_EQ(t, 0.0);
}

TEST(LineArc3d, ExtendLine) {
  CKtLineArc3d line;
  line.SetLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1000, 0, 0));
  // The length is added at each end, so 1000 grows to 1020, and the box has to follow.
  line.Extend(10.0);
  ExpectNear(line.GetStartPt(), OdGePoint3d(-10, 0, 0), 1e-12);
  ExpectNear(line.GetEndPt(), OdGePoint3d(1010, 0, 0), 1e-12);
  EXPECT_NEAR(line.Length(), 1020.0, 1e-9);
  ExpectNear(line.GetExtents().minPoint(), OdGePoint3d(-10, 0, 0), 1e-12);
}

TEST(LineArc3d, ExtendArcWidensBothEnds) {
  const OdGePoint3d c(300, -200, 0);
  const double r = 100.0;
  CKtLineArc3d arc;
  // Clockwise from 10 to 300 degrees: 70 degrees through 0.
  arc.SetArc(OnCircle(c, r, 10), OnCircle(c, r, 300), c, OdGeVector3d(0, 0, -1));
  ASSERT_TRUE(arc.IsClockWise());
  // The amount is measured along the arc: 10 at radius 100 is 0.1 radians at each end.
  arc.Extend(r * 0.1);
  EXPECT_NEAR(AngleOf(c, arc.GetStartPt()), 10 * kPi / 180 + 0.1, 1e-9);
  // 300 degrees comes back from atan2 as -60, and a clockwise arc grows towards smaller angles
  // here.
  EXPECT_NEAR(AngleOf(c, arc.GetEndPt()), -60 * kPi / 180 - 0.1, 1e-9);
  EXPECT_NEAR(arc.GetBugle(), -std::tan((70 * kPi / 180 + 0.2) / 4), 1e-12);

  // Shrinking by more than the arc leaves it alone.
  CKtLineArc3d small;
  small.SetArc(OnCircle(c, r, 0), OnCircle(c, r, 10), c, OdGeVector3d::kZAxis);
  const double before = small.GetBugle();
  // Taking 0.2 radians off each end would need 0.4, but 10 degrees are only about 0.17.
  small.Extend(-r * 0.2);
  EXPECT_EQ(small.GetBugle(), before);
  ExpectNear(small.GetStartPt(), OnCircle(c, r, 0), 1e-9);
}

TEST(LineArc3d, ExtendArcToAFullTurn) {
  const OdGePoint3d c(500, 500, 0);
  CKtLineArc3d arc;
  arc.SetArc(OnCircle(c, 100, 0), OnCircle(c, 100, 350), c, OdGeVector3d::kZAxis);
  const OdGePoint3d start = arc.GetStartPt();
  // The gap of 10 degrees is about 17.5 along the circle, and 20 at each end more than fills it.
  arc.Extend(20.0);
  // The bulge of a full turn would be tan(pi / 2), which has no finite value, and 1.0 is stored
  // instead. The bulge alone then reads like a half circle, so the curve itself is asked below
  // whether it is closed.
  EXPECT_EQ(arc.GetBugle(), 1.0);
  ExpectNear(arc.GetStartPt(), start, 0.0);
  ExpectNear(arc.GetExtents().minPoint(), OdGePoint3d(400, 400, 0), 1e-9);
  ExpectNear(arc.GetExtents().maxPoint(), OdGePoint3d(600, 600, 0), 1e-9);
  const auto* circle = static_cast<const OdGeCircArc3d*>(arc.GetGeCurve3d());
  EXPECT_TRUE(circle->isClosed());
}

TEST(LineArc3d, ResignInTrackKeepsTheSense) {
  const OdGePoint3d c(0, 0, 0);
  for (double sense : {1.0, -1.0}) {
    SCOPED_TRACE(sense);
    CKtLineArc3d arc;
    // 0 to 90 degrees counter-clockwise, or 90 to 0 clockwise: the same quarter either way.
    if (sense > 0) {
      arc.SetArc(OnCircle(c, 500, 0), OnCircle(c, 500, 90), c, OdGeVector3d::kZAxis);
    } else {
      arc.SetArc(OnCircle(c, 500, 90), OnCircle(c, 500, 0), c, -OdGeVector3d::kZAxis);
    }
    const OdGePoint3d at30 = OnCircle(c, 500, 30);
    const OdGePoint3d at60 = OnCircle(c, 500, 60);
    // The points are given in the same order for both senses. The arc keeps its own sense, so the
    // clockwise one starts at 60 degrees.
    ASSERT_EQ(arc.ResignInTrack(at30, at60), 1);
    ExpectNear(arc.GetStartPt(), sense > 0 ? at30 : at60, 1e-9);
    ExpectNear(arc.GetEndPt(), sense > 0 ? at60 : at30, 1e-9);
    // The remaining part covers 30 degrees, or pi / 6, and the bulge is the tangent of a quarter
    // of that.
    EXPECT_NEAR(arc.GetBugle(), sense * std::tan(kPi / 6 / 4), 1e-9);

    const CKtLineArc3d kept = arc;
    // The centre does not lie on the arc, so the call is refused and the ends and bulge must stay.
    EXPECT_EQ(arc.ResignInTrack(at30, OdGePoint3d(0, 0, 0)), 0);
    ExpectNear(arc.GetStartPt(), kept.GetStartPt(), 0.0);
    EXPECT_EQ(arc.GetBugle(), kept.GetBugle());
  }
  CKtLineArc3d line;
  line.SetLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1000, 0, 0));
  // A line takes the points in the order given, so here its direction turns round.
  ASSERT_EQ(line.ResignInTrack(OdGePoint3d(700, 0, 0), OdGePoint3d(200, 0, 0)), 1);
  ExpectNear(line.GetStartPt(), OdGePoint3d(700, 0, 0), 0.0);
}

TEST(LineArc3d, SetArcForms) {
  const OdGePoint3d c(100, 200, 0);
  CKtLineArc3d byAngles;
  byAngles.SetArc(0.0, kPi / 2, 100.0, c, OdGeVector3d::kZAxis);
  ExpectNear(byAngles.GetStartPt(), OdGePoint3d(200, 200, 0), 1e-12);
  ExpectNear(byAngles.GetEndPt(), OdGePoint3d(100, 300, 0), 1e-12);
  EXPECT_NEAR(byAngles.GetBugle(), std::tan(kPi / 8), 1e-12);

  CKtLineArc3d clockwise;
  // The angles are still measured in plan, so the ends are the same, but turning clockwise from 0
  // to 90 takes 270 degrees. A quarter of that is 3pi/8.
  clockwise.SetArc(0.0, kPi / 2, 100.0, c, OdGeVector3d(0, 0, -1));
  ExpectNear(clockwise.GetEndPt(), OdGePoint3d(100, 300, 0), 1e-12);
  EXPECT_NEAR(clockwise.GetBugle(), -std::tan(3 * kPi / 8), 1e-12);

  CKtLineArc3d byCenter;
  byCenter.SetArc(OdGePoint3d(200, 200, 0), OdGePoint3d(100, 300, 0), c, OdGeVector3d::kZAxis);
  EXPECT_NEAR(byCenter.GetBugle(), byAngles.GetBugle(), 1e-12);

  const OdGeCircArc3d kitArc(c, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 100.0, 0.0, kPi / 2);
  CKtLineArc3d byKitArc;
  byKitArc.SetArc(kitArc);
  // The angle, centre and kit forms describe the same quarter circle and must agree on its bulge.
  EXPECT_NEAR(byKitArc.GetBugle(), byAngles.GetBugle(), 1e-12);
  ExpectNear(byKitArc.GetEndPt(), byAngles.GetEndPt(), 1e-9);
}

TEST(LineArc3d, CopiesAreIndependent) {
  CKtLineArc3d arc;
  arc.Set(OdGePoint3d(0, 0, 0), OdGePoint3d(200, 0, 0), 1.0);
  CKtLineArc3d copy(arc);
  CKtLineArc3d assigned;
  assigned = arc;
  // Turning the source into a line must not reach the copies, which keep the half circle of radius
  // 100 and length 100 * pi.
  arc.SetLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  for (const CKtLineArc3d* segment : {&copy, &assigned}) {
    EXPECT_TRUE(segment->IsArc());
    // Checks that the segments do not share one curve object, since a shared one would change or
    // vanish with its other holder.
    EXPECT_NE(segment->GetGeCurve3d(), arc.GetGeCurve3d());
    EXPECT_NEAR(segment->Length(), 100.0 * kPi, 1e-9);
  }
  auto& self = assigned;
  // The curve must survive an assignment in which source and target are the same object.
  assigned = self;
  EXPECT_NEAR(assigned.Length(), 100.0 * kPi, 1e-9);
}

}  // namespace

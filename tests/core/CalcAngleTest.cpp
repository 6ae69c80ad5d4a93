/*
 * Checks angle reading and angular ranges in radians. CXYPlaneAngleCal turns a direction into an
 * angle in the xy plane; CArcAngleRangeCal normalises angles and then tests, intersects and merges
 * ranges. A range whose end is below its start passes through 0, and the static overlap and union
 * calls write their result back into the first range's variables, so these are loaded anew between
 * calls. Hand-worked cases are backed by a randomised comparison with a sampled circle.
 */
#include <ktgeo/core/calc/CArcAngleRangeCal.h>
#include <ktgeo/core/calc/CXYPlaneAngleCal.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

TEST(CalcAngle, DirectedAndUndirectedAngles) {
  // Just below the x axis the angle is almost 2*pi. A tolerance of 1e-6 snaps it to exactly 0,
  // while 1e-12 leaves it near 2*pi.
  EXPECT_EQ(CXYPlaneAngleCal::Get2PIXAngle(OdGeVector2d(1, -1e-9), 1e-6), 0.0);
  EXPECT_NEAR(CXYPlaneAngleCal::Get2PIXAngle(OdGeVector2d(1, -1e-9), 1e-12), kTwoPi, 1e-8);
  EXPECT_NEAR(CXYPlaneAngleCal::Get2PIXAngle(OdGeVector2d(0, 0), 1e-6), 3 * kPi / 2, 1e-15);
  EXPECT_EQ(CXYPlaneAngleCal::GetPIXAngle(OdGeVector2d(-1, 0), 1e-9), 0.0);
  EXPECT_NEAR(CXYPlaneAngleCal::GetPIXAngle(OdGeVector2d(0, -1), 1e-6), kPi / 2, 1e-15);

  // Every form reads the same direction: vectors, point pairs and segments, 3D by x and y.
  const OdGePoint3d from(100, 200, 5), to(-200, -100, 900);
  // The plan direction is (-300, -300), or 225 degrees; the difference of 895 in z must not count.
  const double expected = 5 * kPi / 4;
  EXPECT_NEAR(CXYPlaneAngleCal::Get2PIXAngle(to - from, 1e-6), expected, 1e-12);
  EXPECT_NEAR(CXYPlaneAngleCal::Get2PIXAngle(OdGeVector2d(-1, -1), 1e-6), expected, 1e-12);
  EXPECT_NEAR(CXYPlaneAngleCal::Get2PIXAngle(from, to, 1e-6), expected, 1e-12);
  EXPECT_NEAR(CXYPlaneAngleCal::Get2PIXAngle(from.convert2d(), to.convert2d(), 1e-6), expected, 1e-12);
  EXPECT_NEAR(CXYPlaneAngleCal::Get2PIXAngle(OdGeLineSeg2d(from.convert2d(), to.convert2d()), 1e-6), expected,
              1e-12);
  EXPECT_NEAR(CXYPlaneAngleCal::GetPIXAngle(from, to, 1e-6), kPi / 4, 1e-12);
  EXPECT_NEAR(CXYPlaneAngleCal::GetPIXAngle(OdGeLineSeg2d(to.convert2d(), from.convert2d()), 1e-6), kPi / 4,
              1e-12);
  // A steep 3D segment: only its plan direction counts.
  EXPECT_NEAR(
      CXYPlaneAngleCal::Get2PIXAngle(OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 1, 1000)), 1e-6),
      kPi / 2, 1e-12);
}

TEST(CalcAngle, StandardAngleNormalisesEveryValue) {
  // The closed range [0, 2*pi] is kept: 2*pi stays itself and is not folded to 0, while three
  // whole turns back give 0.
  const struct {
    double in;
    double out;
  } cases[] = {{-0.5, kTwoPi - 0.5}, {kTwoPi, kTwoPi}, {0.0, 0.0}, {7.0, 7.0 - kTwoPi}, {-kTwoPi * 3, 0.0}};
  for (const auto& c : cases) {
    double a = c.in;
    CArcAngleRangeCal::StandardAngle(a);
    EXPECT_NEAR(a, c.out, 1e-12) << c.in;
  }
  // Values far out, or not finite, would never leave a loop of single turns.
  for (double far : {1e17, -1e17, 1e300, 123456789.0}) {
    double a = far;
    CArcAngleRangeCal::StandardAngle(a);
    EXPECT_GE(a, 0.0) << far;
    EXPECT_LE(a, kTwoPi) << far;
  }
  double a = INFINITY;
  CArcAngleRangeCal::StandardAngle(a);
  EXPECT_TRUE(std::isnan(a));

  double s = 3.0, e = -5.0;
  CArcAngleRangeCal::StandardArcAng(s, e, false);
  // -5 becomes 1.283 after one turn, which is still below the start 3, so a second turn gives
  // 7.566: the end may exceed 2*pi to stay after the start.
  EXPECT_NEAR(e, kTwoPi - 5.0 + kTwoPi, 1e-12);
  s = 1.0, e = 2.0;
  CArcAngleRangeCal::StandardArcAng(s, e, true);
  EXPECT_EQ(s, 2.0);
  EXPECT_NEAR(e, 1.0 + kTwoPi, 1e-12);

  EXPECT_TRUE(CArcAngleRangeCal::IsSameAng(0.0001, kTwoPi - 0.0001, 0.001));
  EXPECT_TRUE(CArcAngleRangeCal::IsSameAng(kTwoPi - 0.0001, 0.0001, 0.001));
  EXPECT_FALSE(CArcAngleRangeCal::IsSameAng(1.0, 1.1, 0.001));
}

TEST(CalcAngle, RangesThroughZeroAreTwoPieces) {
  CArcAngleRangeCal range;
  EXPECT_FALSE(range.IsValid());
  EXPECT_FALSE(range.IsInRange(0.0));
  range.SetAngleRange(3 * kPi / 2, kPi / 2, false);
  ASSERT_EQ(range.GetStarts().length(), 2u);
  EXPECT_EQ(range.GetStarts()[0], 3 * kPi / 2);
  EXPECT_EQ(range.GetEnds()[0], kTwoPi);
  EXPECT_EQ(range.GetStarts()[1], 0.0);
  EXPECT_EQ(range.GetEnds()[1], kPi / 2);
  // The pieces are cut at 0, but GetEnd() gives the end unbroken, a full turn above pi/2.
  EXPECT_NEAR(range.GetEnd(), 5 * kPi / 2, 1e-15);
  EXPECT_TRUE(range.IsInRange(0.1));
  EXPECT_TRUE(range.IsInRange(0.1 - kTwoPi));
  EXPECT_FALSE(range.IsInRange(kPi));

  range.SetAngleRange(1.0, 2.0, true);  // kept counter-clockwise: from 2 round to 1
  EXPECT_EQ(range.GetStart(), 2.0);
  EXPECT_TRUE(range.IsInRange(3.0));
  EXPECT_FALSE(range.IsInRange(1.5));
  range.Release();
  EXPECT_FALSE(range.IsValid());
  EXPECT_EQ(range.GetEnd(), 0.0);

  // 2D and 3D arcs, both senses: the range covers the arc's own middle and not the gap.
  const OdGeCircArc2d ccw(OdGePoint2d(500, 500), OdGePoint2d(400, 600), 0.5, false);
  const OdGeCircArc2d cw(OdGePoint2d(400, 600), OdGePoint2d(500, 500), -0.5, false);
  for (const OdGeCircArc2d* arc : {&ccw, &cw}) {
    const CArcAngleRangeCal r(*arc);
    // Taken from a point on the arc, so it does not depend on how the class stores start and end.
    // The sweep is 4 * atan(0.5), about 106 degrees, so the opposite direction lies in the gap.
    const double middle = (arc->evalPoint((arc->startAng() + arc->endAng()) / 2) - arc->center()).angle();
    EXPECT_TRUE(r.IsInRange(middle));
    EXPECT_FALSE(r.IsInRange(middle + kPi));
  }
  const OdGeCircArc3d down(OdGePoint3d(0, 0, 50), OdGeVector3d(0, 0, -1), OdGeVector3d(1, 0, 0), 100, 0,
                           kPi / 2);
  range.SetAngleRange(down);  // seen from above it runs clockwise from 0 to -pi/2
  EXPECT_TRUE(range.IsInRange(7 * kPi / 4));
  EXPECT_FALSE(range.IsInRange(kPi / 4));
}

TEST(CalcAngle, OverlapEdgeCases) {
  double s1 = 0, e1 = 1;
  // Ranges that do not meet return the marker -1e-5, and the first range is left unchanged.
  EXPECT_EQ(CArcAngleRangeCal::GetRepeatAng(s1, e1, 2, 3), -1e-5);
  EXPECT_EQ(s1, 0.0);
  EXPECT_EQ(e1, 1.0);
  s1 = 0, e1 = 2;
  EXPECT_EQ(CArcAngleRangeCal::GetRepeatAng(s1, e1, 1, 3), 1.0);
  EXPECT_EQ(s1, 1.0);
  EXPECT_EQ(e1, 2.0);
  s1 = 5.5, e1 = 0.5;
  CArcAngleRangeCal::GetRepeatAng(s1, e1, 6.0, 1.0);
  EXPECT_EQ(s1, 6.0);
  // The common part runs from 6.0 through 0 to 0.5; its end is given a turn higher, so it stays
  // above the start.
  EXPECT_NEAR(e1, 0.5 + kTwoPi, 1e-15);
  // A plain range that meets both stretches of a range through 0: the longer overlap counts.
  s1 = 0.5, e1 = 6;
  // The range from 5.9 round to 3 meets 0.5 to 6 twice: 5.9 to 6 is 0.1 long, 0.5 to 3 is 2.5
  // long.
  EXPECT_NEAR(CArcAngleRangeCal::GetRepeatAng(s1, e1, 5.9, 3), 2.5, 1e-12);
  EXPECT_EQ(s1, 0.5);
  EXPECT_EQ(e1, 3.0);
  s1 = 5.9, e1 = 3;
  EXPECT_NEAR(CArcAngleRangeCal::GetRepeatAng(s1, e1, 0.5, 6), 2.5, 1e-12);

  double s = 0, e = 0;
  CArcAngleRangeCal a, b;
  a.SetAngleRange(0.0, 1.0, false);
  b.SetAngleRange(0.5, 3.0, false);
  EXPECT_TRUE(a.GetRepeatSeg(b, s, e));
  EXPECT_EQ(s, 0.5);
  EXPECT_EQ(e, 1.0);
  // The last argument is the least overlap that counts; here the ranges share 0.5.
  EXPECT_TRUE(a.HasRepeatSeg(b, 0.4));
  EXPECT_FALSE(a.HasRepeatSeg(b, 0.6));

  // A range given with its end below its start passes through 0.
  s1 = 6.0, e1 = 1.0;
  EXPECT_TRUE(CArcAngleRangeCal::GetArcRepeatAngle(s1, e1, 0.5, 2.0, 0.4));
  EXPECT_EQ(s1, 0.5);
  EXPECT_NEAR(e1, 1.0, 1e-12);
  s1 = 6.0, e1 = 1.0;
  EXPECT_FALSE(CArcAngleRangeCal::GetArcRepeatAngle(s1, e1, 0.5, 2.0, 0.6));

  // Arcs of different circles: only the angles are compared.
  const OdGeCircArc2d small(OdGePoint2d(0, 0), 10, 0, kPi / 2);
  const OdGeCircArc2d large(OdGePoint2d(1000, 0), 500, kPi / 4, kPi);
  EXPECT_TRUE(CArcAngleRangeCal::HasRepeatSeg(small, large, 0.1));
  EXPECT_FALSE(CArcAngleRangeCal::HasRepeatSeg(small, large, 1.0));
}

// The overlap length against a sampled circle: for random ranges, the longest stretch of samples that lie
// in both.
TEST(CalcAngle, OverlapIsTheLongestCommonStretch) {
  constexpr int kSamples = 20000;
  constexpr double kStep = kTwoPi / kSamples;
  auto inRange = [](double a, double s, double e) {
    return s <= e ? (s <= a && a <= e) : (a >= s || a <= e);
  };
  std::mt19937 rng(77);
  std::uniform_real_distribution<double> angle(0.01, kTwoPi - 0.01);
  for (int trial = 0; trial < 400; ++trial) {
    const double s1 = angle(rng), e1 = angle(rng), s2 = angle(rng), e2 = angle(rng);
    std::vector<bool> both(kSamples);
    for (int k = 0; k < kSamples; ++k) {
      const double a = (k + 0.5) * kStep;
      both[k] = inRange(a, s1, e1) && inRange(a, s2, e2);
    }
    int longest = 0;
    for (int start = 0; start < kSamples; ++start) {
      // A run is counted from its first sample only, and the index wraps, so a stretch through 0
      // is measured in one piece.
      if (!both[start] || both[(start + kSamples - 1) % kSamples]) continue;
      int run = 0;
      while (run < kSamples && both[(start + run) % kSamples])
        ++run;
      longest = std::max(longest, run);
    }
    double s = s1, e = e1;
    const double overlap = CArcAngleRangeCal::GetRepeatAng(s, e, s2, e2);
    SCOPED_TRACE(testing::Message() << s1 << " " << e1 << " / " << s2 << " " << e2);
    // An overlap narrower than a step can slip between samples, so a small positive length is
    // allowed along with the negative marker.
    if (longest == 0) {
      EXPECT_LT(overlap, 2 * kStep);
      continue;
    }
    ASSERT_NEAR(overlap, longest * kStep, 2 * kStep);
    // The end may lie above 2*pi, so the middle is brought back into one turn before it is tested.
    const double middle = std::fmod((s + e) / 2, kTwoPi);
    EXPECT_TRUE(inRange(middle, s1, e1) && inRange(middle, s2, e2));
  }
}

TEST(CalcAngle, UnionOfRanges) {
  // On success s and e hold the merged range, again with the end below the start when it passes
  // through 0; otherwise they keep the first range. A negative tolerance demands that much
  // overlap: 0.9 to 1 is 0.1, less than 0.2, so the ranges stay apart. Two ranges that cover the
  // whole circle become 0 to 2*pi.
  const struct {
    const char* name;
    double s1, e1, s2, e2, tol;
    bool meet;
    double s, e;
  } cases[] = {
      {"gap within tol", 0, 1, 1.00001, 2, 0.001, true, 0, 2},
      {"gap beyond tol", 0, 1, 1.1, 2, 0.001, false, 0, 1},
      {"second before first", 2, 3, 1, 2.5, 0.001, true, 1, 3},
      {"negative tol needs an overlap", 0, 1, 0.9, 2, -0.2, false, 0, 1},
      {"through 0 and plain, meeting at the top", 5, 1, 4, 5.5, 0.001, true, 4, 1},
      {"plain reaching the bottom part", 0.5, 2, 5, 1, 0.001, true, 5, 2},
      {"two ranges closing the circle", 3 * kPi / 2, kPi / 2, kPi / 4, 7 * kPi / 4, 0.001, true, 0, kTwoPi},
      {"both through 0", 5, 1, 6, 2, 0.001, true, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double s = c.s1, e = c.e1;
    EXPECT_EQ(CArcAngleRangeCal::IsAngleIntersect(s, e, c.s2, c.e2, c.tol), c.meet);
    EXPECT_DOUBLE_EQ(s, c.s);
    EXPECT_DOUBLE_EQ(e, c.e);
  }
}

}  // namespace

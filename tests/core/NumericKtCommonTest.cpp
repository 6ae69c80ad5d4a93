/*
 * Pins the edge behaviour of the geometry helpers: which comparisons are strict, whether they
 * measure per axis or by distance, where angles wrap, and which inputs throw. The tests are
 * independent of each other. Many cases come in pairs just inside and just outside a tolerance, so
 * a change of formula or of limit turns one of them.
 */
#include <ktgeo/core/numeric/KtCommonGeometry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include <ktgeo/platform/kit/OdError.h>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The tolerance is absolute and applies to each component on its own.
void ExpectVector(const OdGeVector3d& actual, const OdGeVector3d& expected, double tol = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(NumericKtCommon, PointTestsAreBoxOrDistanceAsNamed) {
  // IsSamePt is strict and per axis: a diagonal farther than tol can pass.
  EXPECT_EQ(ktcommon::IsSamePt(OdGePoint3d(0, 0, 0), OdGePoint3d(0.5, 0.5, 0.5), 0.6), 1);
  EXPECT_EQ(ktcommon::IsSamePt(OdGePoint3d(0, 0, 0), OdGePoint3d(0.6, 0, 0), 0.6), 0);
  EXPECT_EQ(ktcommon::IsSamePt(OdGePoint2d(100, 100), OdGePoint2d(100.5, 99.5), 0.75), 1);
  // 0.75 is exact in binary, so the difference equals the tolerance and the strict test fails.
  EXPECT_EQ(ktcommon::IsSamePt(OdGePoint2d(100, 100), OdGePoint2d(100, 100.75), 0.75), 0);

  // Compare is equality within 1e-6 of distance, never -1.
  EXPECT_EQ(ktcommon::Compare(OdGePoint3d(100, 0, 0), OdGePoint3d(100, 1e-6, 0)), 1);
  EXPECT_EQ(ktcommon::Compare(OdGePoint3d(100, 0, 0), OdGePoint3d(100, 2e-6, 0)), 0);
  // 6e-7 on both axes is about 8.5e-7 of distance and passes; 8e-7 on both is about 1.13e-6 and
  // fails, though each axis alone is below 1e-6.
  EXPECT_EQ(ktcommon::Compare(OdGePoint2d(5, 5), OdGePoint2d(5 + 6e-7, 5 + 6e-7)), 1);
  EXPECT_EQ(ktcommon::Compare(OdGePoint2d(5, 5), OdGePoint2d(5 + 8e-7, 5 + 8e-7)), 0);
  // Vectors are held to a tighter limit than points: 9e-9 on two axes passes, 2e-8 on one axis
  // fails.
  EXPECT_EQ(ktcommon::Compare(OdGeVector3d(1, 2, 3), OdGeVector3d(1 + 9e-9, 2 - 9e-9, 3)), 1);
  EXPECT_EQ(ktcommon::Compare(OdGeVector3d(1, 2, 3), OdGeVector3d(1, 2, 3 + 2e-8)), 0);

  // IsEqualTo is a strict distance test on the point value of the tolerance, also for vectors.
  const OdGeTol half(1e-3, 0.5);
  EXPECT_EQ(ktcommon::IsEqualTo(OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 1), half), 0);
  EXPECT_EQ(ktcommon::IsEqualTo(OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0.3, 0.3), half), 1);
  // Each axis differs by 0.3, but the distance is about 0.52 and exceeds 0.5.
  EXPECT_EQ(ktcommon::IsEqualTo(OdGePoint3d(0, 0, 0), OdGePoint3d(0.3, 0.3, 0.3), half), 0);
  const OdGeTol exact(1e-3, 0.625);  // 0.375, 0.5 and 0.625 are exact in binary
  EXPECT_EQ(ktcommon::IsEqualTo(OdGeVector2d(1, 1), OdGeVector2d(1.375, 1.5), exact),
            0);  // exactly 0.625 apart
  // The distance is about 0.617, just under 0.625.
  EXPECT_EQ(ktcommon::IsEqualTo(OdGePoint2d(1, 1), OdGePoint2d(1.375, 1.49), exact), 1);
  EXPECT_EQ(ktcommon::IsEqualTo(OdGePoint2d(1, 1), OdGePoint2d(1.375, 1.5), exact), 0);
}

TEST(NumericKtCommon, ArraysAndExtents) {
  // Arrays of different length are unequal even where the shared elements match.
  EXPECT_EQ(ktcommon::CompareDblArray(OdArray<double>{1, 2}, OdArray<double>{1, 2, 3}), 0);
  EXPECT_EQ(ktcommon::CompareDblArray(OdArray<double>{}, OdArray<double>{}), 1);
  EXPECT_EQ(ktcommon::CompareDblArray(OdArray<double>{1, 2}, OdArray<double>{1 + 5e-7, 2}), 1);
  EXPECT_EQ(ktcommon::CompareDblArray(OdArray<double>{1, 2}, OdArray<double>{1, 2.001}), 0);

  EXPECT_EQ(ktcommon::IsValidExtents(OdGeExtents3d()), 0);
  EXPECT_EQ(ktcommon::IsValidExtents(OdGeExtents3d(OdGePoint3d(0, 5, 5), OdGePoint3d(0, 0, 0))),
            1);  // x only

  OdArray<OdGePoint3d> pts3{OdGePoint3d(9, 9, 9)};
  ktcommon::Change2DptsTo3D(OdArray<OdGePoint2d>{OdGePoint2d(1, 2), OdGePoint2d(3, 4)}, pts3);
  ASSERT_EQ(pts3.length(), 3u);  // appended
  EXPECT_EQ(pts3[2].x, 3.0);
  EXPECT_EQ(pts3[2].z, 0.0);
  OdArray<OdGePoint2d> pts2{OdGePoint2d(7, 7)};
  ktcommon::Change3DptsTo2D(pts3, pts2);
  ASSERT_EQ(pts2.length(), 4u);
  // The old point (7, 7) keeps index 0, so the three converted points follow at 1 to 3.
  EXPECT_EQ(pts2[1].x, 9.0);
  EXPECT_EQ(pts2[3].y, 4.0);
}

TEST(NumericKtCommon, RationalAngleLandsInOneTurn) {
  EXPECT_NEAR(ktcommon::GetRationalAngle(-kPi / 2), 3 * kPi / 2, 1e-15);
  // The range is half open: a full turn comes back as 0.
  EXPECT_EQ(ktcommon::GetRationalAngle(kTwoPi), 0.0);
  EXPECT_EQ(ktcommon::GetRationalAngle(1.0), 1.0);
  // Far angles: a plain step loop would stop part way or never change them.
  std::mt19937 rng(5);
  // Sizes run from 1 to 1e17. Near 1e17 neighbouring doubles are 16 apart, so taking off one turn
  // of about 6.28 rounds back to the same number.
  std::uniform_real_distribution<double> exponent(0.0, 17.0);
  for (int i = 0; i < 200; ++i) {
    const double a = (i % 2 ? -1.0 : 1.0) * std::pow(10.0, exponent(rng));
    const double r = ktcommon::GetRationalAngle(a);
    ASSERT_GE(r, 0.0) << a;
    ASSERT_LT(r, kTwoPi) << a;
    // Up to 10000 single turns are taken, each rounded at the size of the angle.
    if (std::fabs(a) < 1e6) {
      // The remainder compares modulo a full turn, so a result just above 0 matches one just below
      // two pi.
      EXPECT_NEAR(std::remainder(r - a, kTwoPi), 0.0, 1e-7) << a;
    }
  }
  EXPECT_TRUE(std::isnan(ktcommon::GetRationalAngle(INFINITY)));
}

TEST(NumericKtCommon, AnglesAboutZ) {
  // The angle is the counter-clockwise turn from a to b, so swapping the vectors gives the rest of
  // the turn: X to Y is pi / 2, Y to X is 3 pi / 2. Length has no effect.
  const struct {
    OdGeVector3d a, b;
    double angle;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, kPi / 2},  {{0, 1, 0}, {1, 0, 0}, 3 * kPi / 2},
      {{1, 0, 0}, {-1, 0, 0}, kPi},     {{2, 0, 0}, {3, 0, 0}, 0.0},
      {{1, 1, 0}, {-1, 1, 0}, kPi / 2}, {{1, 0, 0}, {1, -1, 0}, 7 * kPi / 4},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ktcommon::AngleTo(c.a, c.b), c.angle, 1e-12);
    // The angle from +X to b less the angle from +X to a is the same turn.
    const double viaX = ktcommon::GetAngleOnXY(c.b) - ktcommon::GetAngleOnXY(c.a);
    // The difference can be negative: from Y to X it is 0 - pi / 2, a whole turn less than the
    // expected 3 pi / 2. The remainder removes that turn.
    EXPECT_NEAR(std::remainder(viaX - c.angle, kTwoPi), 0.0, 1e-12);
  }
  EXPECT_NEAR(ktcommon::GetAngleOnXY(OdGeVector3d(0, -1, 0)), 3 * kPi / 2, 1e-15);
  // The signs of both components count; the arctangent of y / x alone would give -pi / 4.
  EXPECT_NEAR(ktcommon::GetAngleOnXY(OdGeVector3d(-3, 3, 0)), 3 * kPi / 4, 1e-15);
}

TEST(NumericKtCommon, DirectionPredicates) {
  EXPECT_EQ(ktcommon::IsParallel(OdGeVector3d(1, 0, 0), OdGeVector3d(-1, 0, 0), 0.01), 1);
  EXPECT_EQ(ktcommon::IsParallel(OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0.02, 0), 0.01), 0);
  // Opposite vectors are parallel but do not have the same direction.
  EXPECT_EQ(ktcommon::IsSameDirc(OdGeVector3d(1, 0, 0), OdGeVector3d(-1, 0, 0), 0.01), 0);
  EXPECT_EQ(ktcommon::IsSameDirc(OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0.005, 0), 0.01), 1);
  EXPECT_EQ(ktcommon::IsSameDirc(OdGeVector3d(1, 0, 0), OdGeVector3d(1, -0.005, 0), 0.01), 1);

  // 3D: the tolerance is a cosine; 2D: an angle compared as its chord.
  EXPECT_EQ(ktcommon::IsPerpendicular(OdGeVector3d(1, 0, 0), OdGeVector3d(0.009, 1, 0), 0.01), 1);
  EXPECT_EQ(ktcommon::IsPerpendicular(OdGeVector3d(1, 0, 0), OdGeVector3d(0.011, 1, 0), 0.01), 0);
  // A zero vector is perpendicular to nothing here, although its dot product is 0 and the
  // tolerance is wide.
  EXPECT_EQ(ktcommon::IsPerpendicular(OdGeVector3d(0, 0, 0), OdGeVector3d(0, 1, 0), 0.5), 0);
  const double tilt = 0.01;
  EXPECT_EQ(ktcommon::IsPerpendicular(OdGeVector2d(1, 0), OdGeVector2d(std::sin(tilt * 0.99), 1), tilt), 1);
  EXPECT_EQ(ktcommon::IsPerpendicular(OdGeVector2d(1, 0), OdGeVector2d(std::tan(tilt * 1.01), 1), tilt), 0);
  EXPECT_EQ(ktcommon::IsPerpendicular(OdGeVector2d(0, 0), OdGeVector2d(0, 1), 0.5), 0);

  // Closeness is to the axis as a line, whatever the sign of x: (-5, 1) is about 11 degrees off
  // it, (1, 1) is 45.
  EXPECT_EQ(ktcommon::IsFirstCloseXAixs(OdGeVector3d(-5, 1, 0), OdGeVector3d(1, 1, 0)), 1);
  EXPECT_EQ(ktcommon::IsFirstCloseXAixs(OdGeVector3d(1, 1, 0), OdGeVector3d(-5, 1, 0)), 0);
  EXPECT_THROW(ktcommon::IsFirstCloseXAixs(OdGeVector3d(0, 0, 0), OdGeVector3d(1, 0, 0)), OdError);
}

TEST(NumericKtCommon, VectorsFromPoints) {
  ExpectVector(ktcommon::GetNrm(OdGePoint3d(100, 100, 0), OdGePoint3d(400, 500, 0)), {0.6, 0.8, 0});
  // The normal lies to the left of the direction of travel: (0.6, 0.8) turned a quarter
  // counter-clockwise is (-0.8, 0.6).
  ExpectVector(ktcommon::GetPerpNrm(OdGePoint3d(0, 0, 0), OdGePoint3d(300, 400, 0)), {-0.8, 0.6, 0});
  // Both results are at right angles to the segment: a level one gives the Z axis, a rising one
  // the left normal of its plan direction.
  ExpectVector(ktcommon::GetPerpNrm3D(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0)), {0, 0, 1});
  ExpectVector(ktcommon::GetPerpNrm3D(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 5)), {-0.8, 0.6, 0});
  // The sign of x decides while x is beyond the tolerance. Below it, as with 0.001 against 0.01, y
  // decides, and a flip negates the whole vector.
  ExpectVector(ktcommon::GetPositiveVector(OdGeVector3d(-1, 0.001, 0), 0.01), {1, -0.001, 0});
  ExpectVector(ktcommon::GetPositiveVector(OdGeVector3d(0.001, -1, 0), 0.01), {-0.001, 1, 0});
  ExpectVector(ktcommon::GetPositiveVector(OdGeVector3d(0.5, -1, 0), 0.01), {0.5, -1, 0});
  // The second vector gives just the sign. The size is the full length of the first, so (3, 4, 0)
  // along X yields 5, not its projection 3.
  EXPECT_EQ(ktcommon::GetVectorLength(OdGeVector3d(0, -2, 0), OdGeVector3d(0, 1, 0)), -2.0);
  EXPECT_EQ(ktcommon::GetVectorLength(OdGeVector3d(3, 4, 0), OdGeVector3d(1, 0, 0)), 5.0);

  EXPECT_THROW(ktcommon::GetNrm(OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1)), OdError);
  // The points are 7 apart but coincide in plan, which leaves no plan direction to build a normal
  // from.
  EXPECT_THROW(ktcommon::GetPerpNrm3D(OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 7)), OdError);
}

}  // namespace

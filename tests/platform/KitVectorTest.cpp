/*
 * Checks 2D and 3D vectors and points: angles, normalization, direction tests, equality, rotation,
 * projection, index checks and memory layout. Expected values come from hand calculation or from
 * an independent route, such as turning a vector by the measured angle and comparing it with the
 * target. Random tests use fixed seeds, so a failure repeats. Most failure cases go through
 * codeOf, which needs a handler that throws; the fallback after a handler that returns is observed
 * through RecordedErrors and g_raised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Records the failures that reach it instead of throwing, so that a test can see the fallback of an
// operation.
std::vector<OdResult> g_raised;
void recordError(OdResult code, const char*) {
  g_raised.push_back(code);
}

// Installs the recorder for the lifetime of a named local variable; a temporary would restore the
// old handler at the end of its statement. The member scope is initialized before the constructor
// body runs and destroyed after the destructor body, so both clears happen while the recorder is
// installed.
struct RecordedErrors {
  RecordedErrors() { g_raised.clear(); }
  ~RecordedErrors() { g_raised.clear(); }
  OdErrorHandlerScope scope{&recordError};
};

// Turns the outcome of an action into a code that can be compared, with eOk when nothing was
// thrown. Under a handler that returns, a failure would also come out as eOk, so do not call it
// while RecordedErrors is alive. The parameter is a plain function pointer, so lambdas passed here
// cannot capture.
OdResult codeOf(void (*action)()) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

TEST(KitVector, Angle2dFromXAxis) {
  struct Row {
    const char* name;
    OdGeVector2d vector;
    double expected;
  };
  // The rows with -0 guard the branch cut: std::atan2(-0.0, -250.0) is -pi, yet the angle must be
  // +pi. The zero vector has no direction, but its result is fixed at 1.5 pi and raises nothing.
  const Row rows[] = {
      {"+X", {250.0, 0.0}, 0.0},
      {"+Y", {0.0, 250.0}, kPi / 2.0},
      {"-X", {-250.0, 0.0}, kPi},
      {"-X with -0 y", {-250.0, -0.0}, kPi},
      {"-Y", {0.0, -250.0}, 1.5 * kPi},
      {"+X with -0 y", {250.0, -0.0}, 0.0},
      {"zero vector", {0.0, 0.0}, 1.5 * kPi},
      {"first diagonal", {300.0, 300.0}, kPi / 4.0},
      {"third quadrant", {-300.0, -300.0}, 1.25 * kPi},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_DOUBLE_EQ(row.vector.angle(), row.expected);
    // A comparison cannot tell -0.0 from 0.0, so the sign bit is checked separately.
    EXPECT_FALSE(std::signbit(row.vector.angle()));
  }
  // Exactly pi along -X, whatever the length.
  EXPECT_EQ(OdGeVector2d(-1e6, 0.0).angle(), kPi);
  EXPECT_EQ(OdGeVector2d(-1e6, -0.0).angle(), kPi);
}

TEST(KitVector, Angle2dJustClockwiseOfXStaysBelowTwoPi) {
  // Adding 2 pi to a tiny negative angle can round to exactly 2 pi: for y = -1e-300 the angle is
  // about -1e-303, far below the spacing of doubles there. The range is half open, so the result
  // must stay below 2 pi, and it must not jump to 0 either.
  for (double y : {-1e-300, -1e-17, -1e-12, -1e-9}) {
    SCOPED_TRACE(y);
    const double angle = OdGeVector2d(1000.0, y).angle();
    EXPECT_LT(angle, kTwoPi);
    EXPECT_GT(angle, 1.5 * kPi);
  }
}

TEST(KitVector, Angle2dMatchesDirectionAroundOneMillion) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> coordinate(-2e6, 2e6);
  for (int i = 0; i < 500; ++i) {
    const OdGeVector2d v(coordinate(random), coordinate(random));
    const double angle = v.angle();
    ASSERT_GE(angle, 0.0);
    ASSERT_LT(angle, kTwoPi);
    // The angle points along the vector: the unit direction at that angle is the vector's own.
    const OdGeVector2d unit = v / v.length();
    // Comparing cosine and sine avoids any special treatment of the jump between 2 pi and 0.
    EXPECT_NEAR(std::cos(angle), unit.x, 1e-12);
    EXPECT_NEAR(std::sin(angle), unit.y, 1e-12);
  }
}

TEST(KitVector, UnsignedAnglesStayAccurateNearZeroAndPi) {
  const OdGeVector3d x(500.0, 0.0, 0.0);
  // The angle is 5e-7 / 500 = 1e-9. Its cosine differs from 1 by about 5e-19, which a double
  // cannot hold, so an arc cosine would return 0 here.
  EXPECT_NEAR(x.angleTo(OdGeVector3d(500.0, 5e-7, 0.0)), 1e-9, 1e-18);
  EXPECT_NEAR(x.angleTo(OdGeVector3d(-500.0, 5e-7, 0.0)), kPi - 1e-9, 1e-15);
  EXPECT_DOUBLE_EQ(x.angleTo(OdGeVector3d(0.0, 0.0, -3.0)), kPi / 2.0);
  // A zero vector on either side gives 0 and raises no error, unlike normalize.
  EXPECT_EQ(x.angleTo(OdGeVector3d::kZero), 0.0);
  EXPECT_EQ(OdGeVector3d::kZero.angleTo(x), 0.0);

  const OdGeVector2d x2(500.0, 0.0);
  // Without a reference axis the 2D angle is unsigned too: a turn clockwise still counts as
  // positive.
  EXPECT_NEAR(x2.angleTo(OdGeVector2d(500.0, -5e-7)), 1e-9, 1e-18);
  EXPECT_DOUBLE_EQ(x2.angleTo(OdGeVector2d(-100.0, 100.0)), 0.75 * kPi);
  EXPECT_EQ(x2.angleTo(OdGeVector2d::kZero), 0.0);
}

TEST(KitVector, AngleAboutReferenceAxis) {
  const OdGeVector3d z = OdGeVector3d::kZAxis;
  struct Row {
    const char* name;
    OdGeVector3d from;
    OdGeVector3d to;
    OdGeVector3d reference;
    double expected;
  };
  // The reference decides which way round is counted. In the last row the unsigned angle is 135
  // degrees and the cross product (0, 0, -10000) points against the reference, so the result is
  // 360 - 135 = 225 degrees. Where the reference is square to the cross product, as in the row
  // before it, the sign is undecided and the unsigned angle stands.
  const Row rows[] = {
      {"quarter turn counter-clockwise", {100, 0, 0}, {0, 100, 0}, z, kPi / 2.0},
      {"quarter turn clockwise", {100, 0, 0}, {0, -100, 0}, z, 1.5 * kPi},
      {"clockwise seen from -Z", {100, 0, 0}, {0, 100, 0}, -z, 1.5 * kPi},
      {"half turn", {100, 0, 0}, {-100, 0, 0}, z, kPi},
      {"same direction", {100, 0, 0}, {300, 0, 0}, z, 0.0},
      {"reference across the plane", {100, 0, 0}, {0, 100, 0}, {0, 100, 0}, kPi / 2.0},
      {"over 180 degrees", {100, 0, 0}, {-100, -100, 0}, z, 1.25 * kPi},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double angle = row.from.angleTo(row.to, row.reference);
    EXPECT_DOUBLE_EQ(angle, row.expected);
    EXPECT_EQ(row.from.angleToAbout(row.to, row.reference), angle);
  }
}

TEST(KitVector, AngleAboutAxisTurnsOntoTheTarget) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> component(-1000.0, 1000.0);
  for (int i = 0; i < 300; ++i) {
    const OdGeVector3d axis(component(random), component(random), component(random));
    // Two vectors square to the axis, so that turning one about the axis can reach the other.
    const OdGeVector3d from =
        OdGeVector3d(component(random), component(random), component(random)).orthoProject(axis);
    const OdGeVector3d to =
        OdGeVector3d(component(random), component(random), component(random)).orthoProject(axis);
    const double angle = from.angleTo(to, axis);
    ASSERT_GE(angle, 0.0);
    ASSERT_LT(angle, kTwoPi);
    // rotateBy changes the vector in place, hence the copy. Both sides are compared as unit
    // vectors because from and to differ in length.
    const OdGeVector3d turned = OdGeVector3d(from).rotateBy(angle, axis).normal();
    EXPECT_TRUE(turned.isEqualTo(to.normal(), OdGeTol(1e-9, 1e-9))) << i;
    // Turning the other way round completes the circle.
    EXPECT_NEAR(angle + to.angleTo(from, axis), kTwoPi, 1e-9);
  }
}

TEST(KitVector, NormalizeScalesToUnitAndRejectsZero) {
  OdGeVector3d v(300.0, -400.0, 1200.0);
  v.normalize();
  EXPECT_DOUBLE_EQ(v.length(), 1.0);
  // The length is sqrt(300² + 400² + 1200²) = 1300, so the components become 3/13, -4/13 and
  // 12/13.
  EXPECT_TRUE(v.isEqualTo(OdGeVector3d(3.0, -4.0, 12.0) / 13.0));

  EXPECT_EQ(codeOf([] { OdGeVector3d().normalize(); }), eDegenerateInput);
  // The length 1e-11 is below the default vector tolerance of 1e-10, so the vector counts as zero
  // although it is not.
  EXPECT_EQ(codeOf([] { OdGeVector3d(1e-11, 0.0, 0.0).normal(); }), eDegenerateInput);
  EXPECT_EQ(codeOf([] { OdGeVector2d(0.0, 0.0).normalize(); }), eDegenerateInput);
  EXPECT_EQ(codeOf([] { OdGeVector3d(0.5, 0.0, 0.0).normalize(OdGeTol(1.0, 1.0)); }), eDegenerateInput);
  // Just above the tolerance a vector still has a direction.
  EXPECT_EQ(codeOf([] { OdGeVector3d(2e-10, 0.0, 0.0).normalize(); }), eOk);

  // A handler that returns leaves the vector as it was.
  RecordedErrors errors;
  OdGeVector3d tiny(1e-12, 0.0, 0.0);
  tiny.normalize();
  EXPECT_EQ(tiny.x, 1e-12);
  // Stops the test on a wrong count, since reading g_raised[0] from an empty list would be
  // undefined.
  ASSERT_EQ(g_raised.size(), 1u);
  EXPECT_EQ(g_raised[0], eDegenerateInput);
}

TEST(KitVector, DirectionTests) {
  const OdGeTol loose(1e-3, 1e-10);
  struct Row {
    const char* name;
    OdGeVector3d a;
    OdGeVector3d b;
    OdGeTol tol;
    bool parallel;
    bool codirectional;
    bool perpendicular;
  };
  // The tolerance applies to the angle, not to absolute offsets. Slightly off means 0.01 / 1000 =
  // 1e-5, which lies between the strict 1e-10 and the loose 1e-3; nearly square has a cosine of
  // about 5e-4. A zero vector is both parallel and perpendicular to the other one, but not
  // codirectional with it.
  const Row rows[] = {
      {"same direction, other length", {100, 200, 300}, {1, 2, 3}, OdGeTol(), true, true, false},
      {"opposite", {100, 200, 300}, {-2, -4, -6}, OdGeTol(), true, false, false},
      {"square", {100, 0, 0}, {0, 0, 250}, OdGeTol(), false, false, true},
      {"slightly off, strict", {1000, 0, 0}, {1000, 0.01, 0}, OdGeTol(), false, false, false},
      {"slightly off, loose", {1000, 0, 0}, {1000, 0.01, 0}, loose, true, true, false},
      {"nearly square, loose", {1000, 0.5, 0}, {0, 1000, 0}, loose, false, false, true},
      {"zero vector", {0, 0, 0}, {0, 0, 250}, OdGeTol(), true, false, true},
      {"around one million", {1e6, 1e6, 0}, {2e6 + 1e-5, 2e6, 0}, OdGeTol(1e-9, 1e-9), true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a.isParallelTo(row.b, row.tol), row.parallel);
    EXPECT_EQ(row.b.isParallelTo(row.a, row.tol), row.parallel);
    EXPECT_EQ(row.a.isCodirectionalTo(row.b, row.tol), row.codirectional);
    EXPECT_EQ(row.a.isPerpendicularTo(row.b, row.tol), row.perpendicular);
    // The 2D tests agree with the 3D ones on vectors in the XY plane.
    if (row.a.z == 0.0 && row.b.z == 0.0) {
      const OdGeVector2d a2 = row.a.convert2d();
      const OdGeVector2d b2 = row.b.convert2d();
      EXPECT_EQ(a2.isParallelTo(b2, row.tol), row.parallel);
      EXPECT_EQ(a2.isCodirectionalTo(b2, row.tol), row.codirectional);
      EXPECT_EQ(a2.isPerpendicularTo(b2, row.tol), row.perpendicular);
    }
  }
}

TEST(KitVector, EqualityComparesComponentsAndDistances) {
  // Vectors compare component by component: two offsets of 9e-9 pass a tolerance of 1e-8, although
  // together they are about 1.27e-8 long.
  EXPECT_TRUE(
      OdGeVector3d(100, 200, 300).isEqualTo(OdGeVector3d(100 + 9e-9, 200, 300 - 9e-9), OdGeTol(1e-8, 1e-10)));
  EXPECT_FALSE(
      OdGeVector3d(100, 200, 300).isEqualTo(OdGeVector3d(100, 200 + 2e-8, 300), OdGeTol(1e-8, 1e-10)));
  // Points compare by distance: each offset below the tolerance, together above it.
  const OdGeTol pointTol(1e-10, 1e-6);
  EXPECT_TRUE(OdGePoint3d(1e6, 1e6, 0).isEqualTo(OdGePoint3d(1e6 + 5e-7, 1e6, 0), pointTol));
  // The distance is 8e-7 · sqrt(2), about 1.13e-6, and exceeds 1e-6.
  EXPECT_FALSE(OdGePoint3d(1e6, 1e6, 0).isEqualTo(OdGePoint3d(1e6 + 8e-7, 1e6 + 8e-7, 0), pointTol));
  EXPECT_TRUE(OdGePoint2d(100, 100).isEqualTo(OdGePoint2d(100, 100 + 1e-6), pointTol));
  EXPECT_FALSE(OdGePoint2d(100, 100).isEqualTo(OdGePoint2d(100 + 8e-7, 100 + 8e-7), pointTol));
}

TEST(KitVector, QuarterTurnsAreExact) {
  OdGeVector3d v(100.0, 0.0, 0.0);
  v.rotateBy(kPi / 2.0, OdGeVector3d::kZAxis);
  // The double nearest to pi / 2 has a cosine of about 6e-17, so the bare formula would leave
  // about 6e-15 here. Quarter and half turns have to come out exact.
  EXPECT_EQ(v.x, 0.0);
  EXPECT_EQ(v.y, 100.0);
  // The axis has length 7, which must not affect the result.
  v.rotateBy(kPi, OdGeVector3d(0.0, 0.0, 7.0));
  EXPECT_EQ(v.x, 0.0);
  EXPECT_EQ(v.y, -100.0);
  OdGeVector2d w(0.0, 300.0);
  w.rotateBy(-kPi / 2.0);
  EXPECT_EQ(w.x, 300.0);
  EXPECT_EQ(w.y, 0.0);
}

TEST(KitVector, RotationAboutDiagonalCyclesTheAxes) {
  // A third of a turn about (1, 1, 1) carries X to Y, Y to Z and Z to X.
  const OdGeVector3d diagonal(250.0, 250.0, 250.0);
  const double third = kTwoPi / 3.0;
  // normal() supplies a fresh vector to turn, as the explicit copies do below, because the shared
  // axis constants cannot be changed in place.
  EXPECT_TRUE(OdGeVector3d::kXAxis.normal()
                  .rotateBy(third, diagonal)
                  .isEqualTo(OdGeVector3d::kYAxis, OdGeTol(1e-15, 0)));
  EXPECT_TRUE(OdGeVector3d(OdGeVector3d::kYAxis)
                  .rotateBy(third, diagonal)
                  .isEqualTo(OdGeVector3d::kZAxis, OdGeTol(1e-15, 0)));
  EXPECT_TRUE(OdGeVector3d(OdGeVector3d::kZAxis)
                  .rotateBy(third, diagonal)
                  .isEqualTo(OdGeVector3d::kXAxis, OdGeTol(1e-15, 0)));
  EXPECT_EQ(codeOf([] { OdGeVector3d(1, 0, 0).rotateBy(1.0, OdGeVector3d::kZero); }), eDegenerateInput);
}

TEST(KitVector, PointRotationAboutAFarCentre) {
  const OdGePoint3d centre(1e6, -2e6, 500.0);
  const OdGeVector3d axis(0.0, 0.0, 1.0);
  for (double angle : {0.3, kPi / 2.0, kPi, 4.0, -1.0}) {
    SCOPED_TRACE(angle);
    OdGePoint3d p = centre + OdGeVector3d(300.0, 0.0, 20.0);
    p.rotateBy(angle, axis, centre);
    // Against the circle formula: the offset (300, 0) turned by the angle, the height kept.
    EXPECT_NEAR(p.x, centre.x + 300.0 * std::cos(angle), 1e-9);
    EXPECT_NEAR(p.y, centre.y + 300.0 * std::sin(angle), 1e-9);
    // The height is 500 + 20 and must be kept exactly, as the axis is vertical.
    EXPECT_EQ(p.z, 520.0);
  }
  OdGePoint2d q(1e6 + 300.0, 1e6);
  q.rotateBy(kPi / 2.0, OdGePoint2d(1e6, 1e6));
  EXPECT_EQ(q.x, 1e6);
  EXPECT_EQ(q.y, 1e6 + 300.0);
}

TEST(KitVector, PerpendicularVectorIsSquareAndUnit) {
  // Two samples lie along coordinate axes on purpose: a cross product with one fixed axis would
  // vanish for a vector parallel to it.
  const OdGeVector3d samples[] = {{100, 0, 0}, {0, 0, -300}, {1e6, 2e6, -3e6}, {1e-3, 5, 1e4}};
  for (const OdGeVector3d& v : samples) {
    const OdGeVector3d p = v.perpVector();
    EXPECT_NEAR(p.length(), 1.0, 1e-15);
    // Divided by the length of v, this is the cosine between the two, so one bound suits samples
    // of any size. Which perpendicular is chosen is left open.
    EXPECT_NEAR(p.dotProduct(v) / v.length(), 0.0, 1e-15);
  }
  EXPECT_EQ(codeOf([] { OdGeVector3d::kZero.perpVector(); }), eDegenerateInput);
}

TEST(KitVector, ProjectionsOntoAPlane) {
  const OdGePoint3d origin(100.0, 200.0, 300.0);
  const OdGeVector3d normal(0.0, 0.0, 5.0);  // not of unit length on purpose
  const OdGePoint3d p(1e6, -1e6, 1300.0);

  const OdGePoint3d foot = p.orthoProject(origin, normal);
  EXPECT_EQ(foot.x, 1e6);
  EXPECT_EQ(foot.y, -1e6);
  // The plane is z = 300 whatever the normal's length; a missing division by its square, 25, would
  // put the foot far off.
  EXPECT_EQ(foot.z, 300.0);

  // Along (1, 0, -1): 1000 down, so 1000 along +X.
  const OdGePoint3d along = p.project(origin, normal, OdGeVector3d(100.0, 0.0, -100.0));
  // The direction's length does not matter either: (100, 0, -100) is applied 10 times to descend
  // 1300 - 300 = 1000.
  EXPECT_DOUBLE_EQ(along.x, 1e6 + 1000.0);
  EXPECT_EQ(along.y, -1e6);
  EXPECT_DOUBLE_EQ(along.z, 300.0);

  // A tilted plane: the foot lies on the plane and the offset runs along the normal.
  const OdGePlane tilted(OdGePoint3d(0, 0, 100), OdGeVector3d(1.0, 2.0, 2.0));
  const OdGePoint3d q(400.0, -100.0, 700.0);
  const OdGePoint3d qFoot = q.orthoProject(tilted);
  EXPECT_NEAR((qFoot - tilted.pointOnPlane()).dotProduct(tilted.normal()), 0.0, 1e-9);
  EXPECT_TRUE((q - qFoot).isParallelTo(tilted.normal(), OdGeTol(1e-12, 0)));
  // The offset (400, -100, 600) has a dot product of 1400 with the normal (1, 2, 2), and each unit
  // of descent takes away 2, so the point drops by 700 to z = 0.
  const OdGePoint3d qAlong = q.project(tilted, OdGeVector3d::kZAxis);
  EXPECT_NEAR((qAlong - tilted.pointOnPlane()).dotProduct(tilted.normal()), 0.0, 1e-9);
  EXPECT_EQ(qAlong.x, q.x);
  EXPECT_EQ(qAlong.y, q.y);

  // The direction is horizontal, like the plane, so the two never meet. This has its own code,
  // apart from the eDegenerateInput of a zero vector.
  EXPECT_EQ(codeOf([] {
              OdGePoint3d(1, 2, 3).project(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis,
                                           OdGeVector3d(100, 50, 0));
            }),
            eDirectionInPlane);
  EXPECT_EQ(codeOf([] { OdGePoint3d(1, 2, 3).project(OdGePlane::kYZPlane, OdGeVector3d::kYAxis); }),
            eDirectionInPlane);
}

TEST(KitVector, ComponentIndexesAreChecked) {
  OdGePoint3d p(1, 2, 3);
  // The index operator yields a reference, so the assignment changes the point itself: 1 + 2 + 30
  // = 33.
  p[2] = 30;
  EXPECT_EQ(p[0] + p[1] + p[2], 33.0);
  EXPECT_EQ(codeOf([] { OdGePoint3d()[3]; }), eInvalidIndex);
  EXPECT_EQ(codeOf([] { OdGeVector3d()[3]; }), eInvalidIndex);
  EXPECT_EQ(codeOf([] { OdGePoint2d()[2]; }), eInvalidIndex);
  EXPECT_EQ(codeOf([] { OdGeVector2d()[2]; }), eInvalidIndex);
}

TEST(KitVector, ConstantsAndLayout) {
  // Points and vectors must be bare runs of doubles; an extra member or a virtual function would
  // change their size and stop the build here.
  static_assert(sizeof(OdGePoint3d) == 3 * sizeof(double));
  static_assert(sizeof(OdGeVector3d) == 3 * sizeof(double));
  static_assert(sizeof(OdGePoint2d) == 2 * sizeof(double));
  static_assert(sizeof(OdGeVector2d) == 2 * sizeof(double));
  EXPECT_EQ(OdGeVector3d::kXAxis.crossProduct(OdGeVector3d::kYAxis), OdGeVector3d::kZAxis);
  EXPECT_EQ(OdGePoint3d::kOrigin - OdGePoint3d(1, 2, 3), OdGeVector3d(-1, -2, -3));
  EXPECT_EQ(OdGeVector3d::kZero.length(), 0.0);
  // In 2D the cross product is a number, positive when the second vector lies counter-clockwise of
  // the first.
  EXPECT_EQ(OdGeVector2d::kXAxis.crossProduct(OdGeVector2d::kYAxis), 1.0);
  EXPECT_EQ(OdGePoint2d::kOrigin.distanceTo(OdGePoint2d(300, 400)), 500.0);
}

}  // namespace

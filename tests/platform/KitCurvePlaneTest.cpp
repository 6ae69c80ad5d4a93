/*
 * Checks plane geometry against values worked out by hand: construction, distances, projection,
 * relation tests, intersection and transformation. The tests share no changing state, so their
 * order does not matter. Normals of several lengths run through them, because a plane keeps its
 * normal as given while distances must not depend on that length. Bad input shows up either as a
 * false return or as an OdError, and the latter needs an error handler that throws.
 */
#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

#include <cmath>

namespace {

constexpr double kNear = 1e-9;

void expectNear(const OdGeVector3d& actual, const OdGeVector3d& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(KitCurvePlane, StaticPlanes) {
  expectNear(OdGePlane::kXYPlane.normal(), {0, 0, 1}, 0.0);
  expectNear(OdGePlane::kYZPlane.normal(), {1, 0, 0}, 0.0);
  expectNear(OdGePlane::kZXPlane.normal(), {0, 1, 0}, 0.0);
  expectNear(OdGePlane().normal(), {0, 0, 1}, 0.0);
  EXPECT_TRUE(OdGePlane::kZXPlane.isOn({5, 0, -7}));
}

TEST(KitCurvePlane, NormalsAsGivenAndFromThreePoints) {
  // A normal given with a length keeps it; distances still use its unit direction.
  const OdGePlane given(OdGePoint3d(0, 0, 10), OdGeVector3d(0, 0, 0.0005));
  expectNear(given.normal(), {0, 0, 0.0005}, 0.0);
  // The offset along the unit normal is 7 - 10 = -3; using the stored length 0.0005 would give
  // -0.0015.
  EXPECT_NEAR(given.signedDistanceTo({3, 4, 7}), -3.0, kNear);
  EXPECT_EQ(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kZero).normal().length(), 0.0);

  // Through U, origin and V: the unit normal of (U - O) × (V - O).
  const OdGePlane three(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0));
  // U - O = (-1, 0, 0) and V - O = (0, 1, 0) give (0, 0, -1); swapping U and V would flip the
  // normal.
  expectNear(three.normal(), {0, 0, -1}, 0.0);
  EXPECT_EQ(three.pointOnPlane().x, 1.0);
  const OdGePlane tilted(OdGePoint3d(1e6 + 100, 0, 0), OdGePoint3d(1e6, 0, 0), OdGePoint3d(1e6, 0, 100));
  expectNear(tilted.normal(), {0, -1, 0}, 1e-12);
  EXPECT_NEAR(tilted.distanceTo({1e6 + 5, 42, 9}), 42.0, 1e-8);
  try {
    OdGePlane(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(3, 3, 3));
    FAIL() << "collinear points span no plane";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eDegenerateInput);
  }
}

TEST(KitCurvePlane, ProjectionAndTests) {
  const OdGePlane plane(OdGePoint3d(0, 0, 100), OdGeVector3d(0, 3, 4));
  const OdGePoint3d foot = plane.closestPointTo({10, 50, 200});
  EXPECT_TRUE(plane.isOn(foot));
  EXPECT_NEAR(foot.distanceTo({10, 50, 200}), plane.distanceTo({10, 50, 200}), kNear);
  EXPECT_NEAR(plane.signedDistanceTo({10, 50, 200}), (50 * 3 + 100 * 4) / 5.0, kNear);
  // The point lies 0.5 · 3 / 5 = 0.3 off the plane, between the two point tolerances 0.31 and
  // 0.29.
  EXPECT_TRUE(plane.isOn({0, 0.5, 100}, OdGeTol(1e-10, 0.31)));
  EXPECT_FALSE(plane.isOn({0, 0.5, 100}, OdGeTol(1e-10, 0.29)));

  const OdGePlane flipped(OdGePoint3d(7, -4, 104), OdGeVector3d(0, -6, -8));
  EXPECT_TRUE(plane.isParallelTo(flipped));
  EXPECT_TRUE(plane.isCoplanarTo(OdGePlane(OdGePoint3d(0, 4, 97), OdGeVector3d(0, -6, -8))));
  // Parallel is not enough: the offset (7, -4, 4) puts this plane (-12 + 16) / 5 = 0.8 away.
  EXPECT_FALSE(plane.isCoplanarTo(flipped));
  EXPECT_TRUE(plane.isPerpendicularTo(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d(1, 0, 0))));
  EXPECT_TRUE(plane.isParallelTo(OdGeLine3d(OdGePoint3d::kOrigin, OdGeVector3d(5, 4, -3))));
  EXPECT_TRUE(plane.isPerpendicularTo(OdGeLine3d(OdGePoint3d::kOrigin, OdGeVector3d(0, 6, 8))));
}

TEST(KitCurvePlane, PlanePlaneMeets) {
  const OdGePlane planes[][2] = {
      {OdGePlane(OdGePoint3d(0, 0, 100), OdGeVector3d(0, 0, 1)),
       OdGePlane(OdGePoint3d(50, 0, 0), OdGeVector3d(2, 0, 0))},
      {OdGePlane(OdGePoint3d(1e6, 2e6, -1e6), OdGeVector3d(1, 2, 3)),
       OdGePlane(OdGePoint3d(1e6 + 40, 2e6, -1e6), OdGeVector3d(-3, 1, 0.5))},
      {OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1)),
       OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1e-3, 1))},
  };
  for (const auto& pair : planes) {
    OdGeLine3d line;
    ASSERT_TRUE(pair[0].intersectWith(pair[1], line));
    const OdGeVector3d along = pair[0].normal().crossProduct(pair[1].normal());
    // The direction has unit length and its sense follows first normal × second normal, so
    // swapping the planes reverses the line. For the first pair, (0, 0, 1) × (2, 0, 0) = (0, 2, 0)
    // gives +Y.
    expectNear(line.direction(), along / along.length(), 1e-12);
    for (double t : {-300.0, 0.0, 500.0}) {
      const OdGePoint3d point = line.evalPoint(t);
      EXPECT_TRUE(pair[0].isOn(point, OdGeTol(1e-10, 1e-8)));
      EXPECT_TRUE(pair[1].isOn(point, OdGeTol(1e-10, 1e-8)));
    }
  }
  // Parallel planes have no common line; the call returns false and must leave the caller's line
  // as it was.
  OdGeLine3d untouched(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0));
  EXPECT_FALSE(
      OdGePlane::kXYPlane.intersectWith(OdGePlane(OdGePoint3d(0, 0, 5), OdGeVector3d(0, 0, -2)), untouched));
  EXPECT_EQ(untouched.pointOnLine().z, 3.0);
}

TEST(KitCurvePlane, TransformKeepsTheSideAbove) {
  const OdGePlane plane(OdGePoint3d(0, 0, 10), OdGeVector3d(0, 0, 2));
  const OdGePoint3d above(3, 4, 20);
  const OdGeMatrix3d matrices[] = {
      OdGeMatrix3d::rotation(0.8, OdGeVector3d(1, 1, 0), OdGePoint3d(5, 0, 0)),
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 1))),
      OdGeMatrix3d::scaling(3.0, OdGePoint3d(1, 1, 1)),
  };
  for (const OdGeMatrix3d& matrix : matrices) {
    OdGePlane image = plane;
    image.transformBy(matrix);
    // Even the scaling by 3 must leave the normal's length at 2.
    EXPECT_NEAR(image.normal().length(), 2.0, 1e-12);
    EXPECT_TRUE(image.isOn(matrix * OdGePoint3d(-40, 7, 10), OdGeTol(1e-10, 1e-9)));
    // The mirror is the critical case: a normal rebuilt from a cross product of mapped directions
    // would point to the other side.
    EXPECT_GT(image.signedDistanceTo(matrix * above), 0.0);
  }
  OdGeMatrix3d flatten;
  flatten.entry[2][2] = 0.0;
  // The plane x = 0 contains the Z direction, which the matrix collapses, so its image is a line
  // and has no normal.
  OdGePlane vertical(OdGePoint3d::kOrigin, OdGeVector3d(1, 0, 0));
  EXPECT_THROW(vertical.transformBy(flatten), OdError);
}

}  // namespace

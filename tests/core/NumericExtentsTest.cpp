/*
 * Checks how a bounding box grows from points and from other boxes, and what a transform does to
 * its two corners. The valid member turns from 0 to 1 with the first point or valid box.
 */
#include <ktgeo/core/numeric/CKtGeExtents.h>

#include <gtest/gtest.h>

#include <numbers>

namespace {

void ExpectPoint(const OdGePoint3d& actual, double x, double y, double z) {
  EXPECT_NEAR(actual.x, x, 1e-12);
  EXPECT_NEAR(actual.y, y, 1e-12);
  EXPECT_NEAR(actual.z, z, 1e-12);
}

TEST(NumericExtents, GrowsFromTheFirstPoint) {
  CKtGeExtents box;
  EXPECT_EQ(box.valid, 0);
  ExpectPoint(box.getCenterPt(), 0, 0, 0);
  box.addPoint(OdGePoint3d(1, 2, 3));
  EXPECT_EQ(box.valid, 1);
  ExpectPoint(box.minPoint(), 1, 2, 3);
  ExpectPoint(box.maxPoint(), 1, 2, 3);
  box.addPoint(OdGePoint3d(0, 5, 3));
  ExpectPoint(box.minPoint(), 0, 2, 3);
  ExpectPoint(box.maxPoint(), 1, 5, 3);
  // These values are exact as floats, so the tight tolerance still holds. The centre is the mean
  // of the corners, in y (-20.25 + 5) / 2 = -7.625.
  box.addPoint(150.5f, -20.25f, 8.0f);
  ExpectPoint(box.minPoint(), 0, -20.25, 3);
  ExpectPoint(box.maxPoint(), 150.5, 5, 8);
  ExpectPoint(box.getCenterPt(), 75.25, -7.625, 5.5);
}

TEST(NumericExtents, AddsBoxes) {
  CKtGeExtents empty;
  CKtGeExtents other;
  empty.addExt(other);  // an invalid box adds nothing, also to an invalid one
  EXPECT_EQ(empty.valid, 0);

  CKtGeExtents box(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 100));
  box.addExt(CKtGeExtents());
  ExpectPoint(box.maxPoint(), 100, 100, 100);
  box.addExt(CKtGeExtents(OdGePoint3d(-50, 20, 20), OdGePoint3d(50, 200, 50)));
  ExpectPoint(box.minPoint(), -50, 0, 0);
  ExpectPoint(box.maxPoint(), 100, 200, 100);

  // An invalid box takes over the corners of the valid box added to it.
  empty.addExt(box);
  EXPECT_EQ(empty.valid, 1);
  ExpectPoint(empty.minPoint(), -50, 0, 0);
}

TEST(NumericExtents, TransformMovesCornersWithoutReordering) {
  CKtGeExtents box(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0));
  // The quarter turn sends (1, 2, 0) to (-2, 1, 0). It stays the maximum corner although its x is
  // now below the minimum's 0, so code that needs ordered corners can't rely on them after a
  // transform.
  box.transformBy(OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d::kZAxis));
  ExpectPoint(box.minPoint(), 0, 0, 0);
  ExpectPoint(box.maxPoint(), -2, 1, 0);
  EXPECT_EQ(box.valid, 1);
}

}  // namespace

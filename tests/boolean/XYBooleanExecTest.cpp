/*
 * Exercises the older two-step form, in which TransData turns polygons into prepared records and
 * BooleanExec combines two lists of them. The caller owns the records, so a holder frees them when
 * it goes out of scope.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "XYBooleanTestSupport.h"

namespace {

using namespace xy_test;

// Prepared polygons of the older form, freed with the holder.
struct Prepared {
  Prepared() = default;
  // Copying is barred because two holders of the same pointers would each delete them.
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;
  ~Prepared() {
    for (CXYPlanePolyBooleanOpr::MidBooleanData* record : records)
      DeleteRegistered(record, "test");
  }
  KtArray<CXYPlanePolyBooleanOpr::MidBooleanData*> records{0, 8};
};

TEST(XYBooleanExec, CircleLessASquareComesBackWithArcs) {
  MemoryBalance balance;
  {
    const Shape circle(Circle(0, 0, 1000));
    const Shape square(Rect(0, -2000, 2000, 2000));
    KtArray<BooleanDbPoly*> polygons;
    polygons.Add(const_cast<BooleanDbPoly*>(&circle.Get()));
    Prepared a, b;
    ASSERT_EQ(CXYPlanePolyBooleanOpr::TransData(polygons, a.records), 1);
    // Empties only the list of pointers; the circle itself still belongs to its Shape.
    polygons.RemoveAll();
    polygons.Add(const_cast<BooleanDbPoly*>(&square.Get()));
    ASSERT_EQ(CXYPlanePolyBooleanOpr::TransData(polygons, b.records), 1);

    Result out;
    ASSERT_TRUE(
        CXYPlanePolyBooleanOpr::BooleanExec(a.records, b.records, Zeph::kDifference, out.polygons, kTol));
    ASSERT_EQ(out.polygons.GetSize(), 1);
    // The half circle is two vertices joined by one arc and the straight cut; the arc follows the circle
    // through its divided points, so the area is close to the half circle's.
    const KtDbPLine& half = out.polygons[0]->outer;
    EXPECT_EQ(half.numVerts(), 2);
    EXPECT_EQ(out.ArcCount(), 1);
    EXPECT_NEAR(out.Area(), kPi * 1e6 / 2, 1.0);

    Result none;
    KtArray<CXYPlanePolyBooleanOpr::MidBooleanData*> empty;
    // The first operand's records are used again after a full operation, so a call must leave its
    // inputs intact. An empty second operand is refused.
    EXPECT_FALSE(CXYPlanePolyBooleanOpr::BooleanExec(a.records, empty, Zeph::kUnion, none.polygons, kTol));
  }
  EXPECT_EQ(balance.Live(), 0);
}

TEST(XYBooleanExec, PreparesLoopsAsFaces) {
  Shape plate(Rect(0, 0, 100, 100));
  plate.Hole(Rect(10, 10, 20, 20));
  CXYPlanePolyBooleanOpr::MidBooleanData data;
  ASSERT_EQ(CXYPlanePolyBooleanOpr::TransData(plate.Get(), data), 1);
  ASSERT_EQ(data.holes.GetSize(), 1);
  // Each loop is stored as a vertex count followed by that many indices, so two rectangles take 5
  // + 5 entries. The hole's count, at index 5, is negative.
  ASSERT_EQ(data.mesh.faceList.GetSize(), 10);
  EXPECT_EQ(data.mesh.faceList[0], 4);
  EXPECT_EQ(data.mesh.faceList[5], -4);
  EXPECT_FALSE(data.outer.HasArc());

  CXYPlanePolyBooleanOpr::MidBooleanData copy(data);
  EXPECT_EQ(copy.holes.GetSize(), 1);
  // The copy has its own hole record, not a shared pointer to the original's.
  EXPECT_NE(copy.holes[0], data.holes[0]);

  const Shape point(Loop({{5, 5}}));
  // A single point is no outline, so 0 comes back. The record still held the plate's hole, which
  // must be gone even though the call failed.
  EXPECT_EQ(CXYPlanePolyBooleanOpr::TransData(point.Get(), data), 0);
  EXPECT_EQ(data.holes.GetSize(), 0);
}

}  // namespace

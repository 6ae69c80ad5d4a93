/*
 * Checks what a caller of the boolean operations can rely on beyond the shape of the answer:
 * results are appended to the output list, refused calls leave it alone, and the caller frees what
 * it receives. The tolerances are static state that outlives a call, so several tests read them
 * before and after. Others pin down vertices, bulges and holes of small cases whose answers can be
 * worked out by hand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <ktgeo/clipper/detail/CoincidentTol.h>

#include "XYBooleanTestSupport.h"

namespace {

using namespace xy_test;

TEST(XYBooleanEntry, OverlappingSquaresUniteAfterEarlierResults) {
  const Shape a(Rect(0, 0, 200, 200));
  const Shape b(Rect(100, 100, 300, 300));
  Result out;
  ASSERT_TRUE(Boolean(a, b, 1, out));
  ASSERT_EQ(out.polygons.GetSize(), 1);
  // Remembers the first result's pointer, to show that the second call adds behind it and neither
  // clears nor replaces the list.
  const BooleanDbPoly* earlier = out.polygons[0];

  ASSERT_TRUE(Boolean(a, b, 0, out));
  ASSERT_EQ(out.polygons.GetSize(), 2);
  EXPECT_EQ(out.polygons[0], earlier);
  const BooleanDbPoly& united = *out.polygons[1];
  // Two squares of 40,000 overlap in 10,000, which leaves 70,000. Each square keeps three corners
  // and the outlines cross twice, hence eight vertices.
  EXPECT_NEAR(AreaOf(united.outer), 70000.0, 1e-6);
  EXPECT_EQ(united.outer.numVerts(), 8);
  EXPECT_TRUE(united.outer.isClosed());
  EXPECT_EQ(united.holes.GetSize(), 0);
  for (int i = 0; i < united.outer.numVerts(); ++i)
    EXPECT_EQ(united.outer.getBulgeAt(i), 0.0);
}

TEST(XYBooleanEntry, HalfCircleLeftOfACutKeepsQuarterArcs) {
  const Shape circle(Loop({{10, 0, 1.0}, {-10, 0, 1.0}}));
  const Shape cut(Rect(0, -20, 20, 20));
  Result out;
  ASSERT_TRUE(Boolean(circle, cut, 2, out));
  ASSERT_EQ(out.polygons.GetSize(), 1);
  const KtDbPLine& left = out.polygons[0]->outer;
  // The left half keeps the circle's own vertex (-10, 0) and gains (0, 10) and (0, -10) at the
  // cut. That makes two quarter arcs and one straight edge.
  ASSERT_EQ(left.numVerts(), 3);
  int arcs = 0;
  for (int i = 0; i < 3; ++i) {
    OdGePoint3d p;
    left.getPointAt(i, p);
    const bool corner = (std::fabs(p.x) < 1e-6 && std::fabs(std::fabs(p.y) - 10) < 1e-6) ||
                        (std::fabs(p.x + 10) < 1e-6 && std::fabs(p.y) < 1e-6);
    EXPECT_TRUE(corner) << p.x << ", " << p.y;
    const double bulge = left.getBulgeAt(i);
    if (bulge != 0.0) {
      ++arcs;
      // A quarter turn has the bulge tan(π/8), about 0.414. Its sign depends on the direction of
      // the loop, which is not fixed here, so the magnitude is compared.
      EXPECT_NEAR(std::fabs(bulge), std::tan(kPi / 8.0), 1e-9);
    }
  }
  EXPECT_EQ(arcs, 2);
  EXPECT_NEAR(AreaOf(left), kPi * 100.0 / 2.0, 1e-6);
}

TEST(XYBooleanEntry, FillingPartOfAHoleShrinksItAndKeepsItsArcs) {
  Shape plate(Rect(0, 0, 1000, 1000));
  plate.Hole(Circle(500, 500, 300));
  // The patch covers the hole's right half, x from 500 to 800, and otherwise lies on the plate.
  // The hole shrinks to its left half, about 141,372, and the outer outline keeps its area.
  const Shape patch(Rect(500, 100, 900, 900));
  Result out;
  ASSERT_TRUE(Boolean(plate, patch, 0, out));
  ASSERT_EQ(out.polygons.GetSize(), 1);
  ASSERT_EQ(out.HoleCount(), 1);
  const double holeLeft = kPi * 300 * 300 / 2.0;
  EXPECT_NEAR(out.Area(), 1e6 - holeLeft, 1e-3);
  EXPECT_GT(out.ArcCount(), 0);
  EXPECT_TRUE(ArcsOnCircles(out, {{500, 500, 300}}));
}

TEST(XYBooleanEntry, UntouchedCircleComesBackAsTwoHalves) {
  // Its vertices lie just below the +X axis and opposite.
  const Shape circle(Circle(0, 0, 300, 2, 2 * kPi - 5e-5));
  const Shape away(Rect(1000, 1000, 1200, 1200));
  Result out;
  ASSERT_TRUE(Boolean(circle, away, 0, out));
  ASSERT_EQ(out.polygons.GetSize(), 2);
  int halves = 0;
  for (const BooleanDbPoly* polygon : out.polygons) {
    // The order of the two polygons is not assumed: the circle is recognised by its two vertices,
    // and the count at the end makes sure that exactly one was found.
    if (polygon->outer.numVerts() != 2) continue;
    ++halves;
    EXPECT_NEAR(std::fabs(polygon->outer.getBulgeAt(0)), 1.0, 1e-9);
    EXPECT_NEAR(std::fabs(polygon->outer.getBulgeAt(1)), 1.0, 1e-9);
    EXPECT_NEAR(AreaOf(polygon->outer), kPi * 300 * 300, 1e-6);
  }
  EXPECT_EQ(halves, 1);
}

TEST(XYBooleanEntry, ArcShorterThanTheArcPointToleranceGoesStraight) {
  // The bump on the top side has its ends 0.8 apart, within the arc point tolerance.
  const Shape bumped(Loop({{0, 0}, {100, 0}, {100, 100}, {50.4, 100, 1.0}, {49.6, 100}, {0, 100}}));
  const Shape other(Rect(50, -50, 200, 50));
  Result out;
  ASSERT_TRUE(Boolean(bumped, other, 0, out));
  ASSERT_EQ(out.polygons.GetSize(), 1);
  EXPECT_EQ(out.ArcCount(), 0);
  // The bump would add half a disc of radius 0.4, about 0.25, far more than the tolerance. The
  // expected area is therefore that of the straight side: the two rectangles less their 50 by 50
  // overlap.
  EXPECT_NEAR(out.Area(), 10000.0 + 15000.0 - 2500.0, 1e-6);
}

TEST(XYBooleanEntry, EmptyOperandChangesNothing) {
  // The tolerances keep their values between calls, so they may come from an earlier test; the
  // check is against what they are now, not against constants. The refused calls pass 0.5, which
  // must not be stored.
  const double pointTol = CXYPlanePolyBooleanOpr::s_pointTol;
  const double arcPointTol = CXYPlanePolyBooleanOpr::s_arcPointTol;
  const Shape square(Rect(0, 0, 100, 100));
  KtArray<BooleanDbPoly*> none;
  KtArray<BooleanDbPoly*> one;
  one.Add(const_cast<BooleanDbPoly*>(&square.Get()));
  Result out;
  EXPECT_FALSE(CXYPlanePolyBooleanOpr::BooleanOperFace(none, one, Zeph::kUnion, out.polygons, 0.5));
  EXPECT_FALSE(CXYPlanePolyBooleanOpr::BooleanOperFace(one, none, Zeph::kUnion, out.polygons, 0.5));
  EXPECT_EQ(out.polygons.GetSize(), 0);
  EXPECT_EQ(CXYPlanePolyBooleanOpr::s_pointTol, pointTol);
  EXPECT_EQ(CXYPlanePolyBooleanOpr::s_arcPointTol, arcPointTol);
}

TEST(XYBooleanEntry, ToleranceOfTheCallStaysButTheClipperGetsItsOwnBack) {
  // Three tolerances behave differently: the clipper's is put back after the call, the point
  // tolerance keeps the value passed in, and the arc point tolerance does not follow that value.
  const double before = beam_CoincidentTol;
  Result out;
  ASSERT_TRUE(Boolean(Shape(Rect(0, 0, 100, 100)).Get(), Shape(Rect(50, 0, 150, 100)).Get(), 0, out, 0.01));
  EXPECT_EQ(beam_CoincidentTol, before);
  EXPECT_EQ(CXYPlanePolyBooleanOpr::s_pointTol, 0.01);
  EXPECT_EQ(CXYPlanePolyBooleanOpr::s_arcPointTol, 1.0);
  // The arc point tolerance follows the clipper tolerance in force when a call begins.
  {
    // Holds the clipper tolerance at 0.5 until the end of the block, and the call inside must
    // leave it at that. The call after the block shows the arc point tolerance going back to 1.0
    // rather than staying at 5.0.
    const ktgeo::detail::CoincidentTolScope coarse(0.5);
    ASSERT_TRUE(
        Boolean(Shape(Rect(0, 0, 100, 100)).Get(), Shape(Rect(50, 0, 150, 100)).Get(), 0, out, 0.001));
    EXPECT_EQ(CXYPlanePolyBooleanOpr::s_arcPointTol, 5.0);
    EXPECT_EQ(beam_CoincidentTol, 0.5);
  }
  ASSERT_TRUE(Boolean(Shape(Rect(0, 0, 100, 100)).Get(), Shape(Rect(50, 0, 150, 100)).Get(), 0, out, 0.001));
  EXPECT_EQ(CXYPlanePolyBooleanOpr::s_arcPointTol, 1.0);
}

TEST(XYBooleanEntry, PolylineFormsDropElevation) {
  KtDbPLine raised = Rect(0, 0, 100, 100);
  for (int i = 0; i < raised.numVerts(); ++i) {
    OdGePoint3d p;
    raised.getPointAt(i, p);
    raised.setPointAt(i, OdGePoint3d(p.x, p.y, 500.0));
  }
  KtDbPLine other = Rect(50, 50, 150, 150);
  Result out;
  ASSERT_TRUE(
      CXYPlanePolyBooleanOpr::BooleanOperFace(raised, other, Zeph::kIntersection, out.polygons, kTol));
  ASSERT_EQ(out.polygons.GetSize(), 1);
  EXPECT_NEAR(out.Area(), 2500.0, 1e-6);
  OdGePoint3d p;
  out.polygons[0]->outer.getPointAt(0, p);
  EXPECT_EQ(p.z, 0.0);

  KtArray<BooleanDbPoly*> first;
  const Shape square(Rect(0, 0, 100, 100));
  first.Add(const_cast<BooleanDbPoly*>(&square.Get()));
  ASSERT_TRUE(CXYPlanePolyBooleanOpr::BooleanOperFace(first, raised, Zeph::kDifference, out.polygons, kTol));
  // The raised polyline covers the same square in plan, so the difference is empty and adds
  // nothing. The one polygon counted is the intersection from before.
  EXPECT_EQ(out.polygons.GetSize(), 1);
}

TEST(XYBooleanEntry, UnitPolylineArrCopiesOneAndUnitesMany) {
  KtArray<KtDbPLine*> out;
  // The answered polylines belong to the caller. They are freed and the list emptied between
  // calls, so that each count covers one call only.
  const auto release = [&] {
    for (KtDbPLine* polyline : out)
      DeleteRegistered(polyline, "test");
    out.RemoveAll();
  };
  KtDbPLine circle = Circle(0, 0, 100);
  KtArray<KtDbPLine*> in;
  // An empty list counts as success with no output, unlike an empty operand of BooleanOperFace,
  // which is refused.
  EXPECT_TRUE(CXYPlanePolyBooleanOpr::UnitPolylineArr(in, out, kTol));
  EXPECT_EQ(out.GetSize(), 0);

  in.Add(&circle);
  ASSERT_TRUE(CXYPlanePolyBooleanOpr::UnitPolylineArr(in, out, kTol));
  ASSERT_EQ(out.GetSize(), 1);
  ASSERT_EQ(out[0]->numVerts(), 2);
  // A single polyline keeps its vertices and the sign of its bulges, so no magnitude is taken
  // here.
  EXPECT_NEAR(out[0]->getBulgeAt(0), 1.0, 1e-12);
  EXPECT_NEAR(out[0]->getBulgeAt(1), 1.0, 1e-12);
  release();

  KtDbPLine s1 = Rect(0, 0, 100, 100), s2 = Rect(200, 0, 300, 100), s3 = Rect(400, 0, 500, 100);
  CArray<KtDbPLine*, KtDbPLine*> three;
  three.Add(&s1);
  three.Add(&s2);
  three.Add(&s3);
  ASSERT_TRUE(CXYPlanePolyBooleanOpr::UnitPolylineArr(three, out, kTol));
  EXPECT_EQ(out.GetSize(), 3);
  release();

  // A ring: four bars around a courtyard unite to one outline; the courtyard is not answered.
  KtDbPLine bottom = Rect(0, 0, 300, 100), top = Rect(0, 200, 300, 300), left = Rect(0, 0, 100, 300),
            right = Rect(200, 0, 300, 300);
  KtArray<KtDbPLine*> ring;
  for (KtDbPLine* bar : {&bottom, &top, &left, &right})
    ring.Add(bar);
  ASSERT_TRUE(CXYPlanePolyBooleanOpr::UnitPolylineArr(ring, out, kTol));
  ASSERT_EQ(out.GetSize(), 1);
  // The full 300 by 300 square gives 90,000; with the 100 by 100 courtyard taken out it would be
  // 80,000.
  EXPECT_NEAR(AreaOf(*out[0]), 90000.0, 1e-6);
  release();
}

TEST(XYBooleanEntry, WorkRecordsAreFreedAndResultsRegistered) {
  // Must be created before the shapes and checked after the inner block, once the shapes and the
  // result are destroyed. The check inside the block shows that live objects are counted at all;
  // without it a final zero could mean nothing.
  MemoryBalance balance;
  {
    Shape plate(Rect(0, 0, 1000, 1000));
    plate.Hole(Circle(300, 300, 150));
    const Shape cut(Circle(700, 500, 400));
    Result out;
    ASSERT_TRUE(Boolean(plate, cut, 2, out));
    EXPECT_GT(balance.Live(), 0);
  }
  EXPECT_EQ(balance.Live(), 0);
}

// A vertex drawn twice with a bulge between its copies makes a segment without a chord, which describes
// no circle. It stands for the point it lies on: every operation gives what the outline without the
// repeated vertex gives, arcs included.
TEST(XYBooleanEntry, BulgeBetweenRepeatedVerticesIsAPoint) {
  const Shape plain(Loop({{0, 0}, {400, 0, 1.0}, {400, 400}, {0, 400}}));
  const Shape repeated(Loop({{0, 0}, {400, 0, 1.0}, {400, 400, 0.5}, {400, 400}, {0, 400, -1.0}, {0, 400}}));
  // Here the repeat spans the closing edge: the last vertex equals the first, so its bulge sits on
  // an edge of no length.
  const Shape closingRepeat(Loop({{0, 0}, {400, 0, 1.0}, {400, 400}, {0, 400}, {0, 0, 1.0}}));
  const Shape cut(Rect(200, -300, 700, 200));
  for (int op = 0; op < 4; ++op) {
    SCOPED_TRACE(op);
    Result expected;
    ASSERT_TRUE(Boolean(plain, cut, op, expected));
    for (const Shape* shape : {&repeated, &closingRepeat}) {
      Result got;
      ASSERT_TRUE(Boolean(*shape, cut, op, got));
      // The tolerance is a share of the expected area, which works because no result is empty. The
      // intersection, for one, is a 200 by 200 square and a quarter disc of radius 200, about
      // 71,416.
      EXPECT_NEAR(got.Area(), expected.Area(), 1e-6 * expected.Area());
      EXPECT_EQ(got.ArcCount(), expected.ArcCount());
      Result swapped;
      // The operands are also swapped, since subtraction depends on their order and the repeated
      // vertices must be handled on either side.
      ASSERT_TRUE(Boolean(cut, *shape, op, swapped));
      Result reference;
      ASSERT_TRUE(Boolean(cut, plain, op, reference));
      EXPECT_NEAR(swapped.Area(), reference.Area(), 1e-6 * reference.Area());
    }
  }
}

}  // namespace

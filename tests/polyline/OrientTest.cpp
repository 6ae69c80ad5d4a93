/*
 * Checks the KtPoly functions that choose an outline's start vertex and turning direction, reverse
 * it, lay it into a plane, find its farthest point and classify its shape. Expected values come
 * from a second route where there is one, such as the signed area or a dense sampling, and
 * otherwise from vertices worked out by hand. Vertices are written as x, y, bulge, z, where a
 * bulge belongs to the segment that leaves its vertex. Reversing an outline therefore has to
 * negate the bulges and also move them to other vertices, which is why many of the shapes carry
 * arcs.
 */
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/polyline/KtPoly.h>

#include "OutlineFixtures.h"

namespace {

using outline_test::ExpectVertices;
using outline_test::Poly;
using outline_test::ReversedClosed;
using outline_test::Rotated;
using outline_test::SignedArea;
using outline_test::Square;
using outline_test::Vertex;
using outline_test::VerticesOf;

// Counter-clockwise, starting at its left-top vertex (0, 300): an L with an arc and a slanted edge.
const std::vector<Vertex> kCanonicalL{{0, 300, 0},   {0, 0, 0},     {400, 0, 0.4},
                                      {400, 100, 0}, {150, 120, 0}, {120, 300, -0.3}};

// Six starts in two directions give twelve inputs for one shape, and each has to end as the same
// vertex list. A bulge left on the wrong vertex shows up here, because only two of the six edges
// are arcs and their bulges differ in size and sign.
TEST(OrientAdjust, OneResultFromEveryStartAndDirection) {
  for (std::size_t start = 0; start < kCanonicalL.size(); ++start) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "start " << start << (reversed ? " clockwise" : ""));
      const std::vector<Vertex> rotated = Rotated(kCanonicalL, start);
      KtDbPLine pl = Poly(reversed ? ReversedClosed(rotated) : rotated, 1);
      KtPoly::AdjustPoly(pl);
      ExpectVertices(pl, kCanonicalL);
      EXPECT_EQ(pl.isClosed(), 1);
    }
  }
}

TEST(OrientAdjust, CornerChoice) {
  // The input runs clockwise so that the last argument of AdjustPoly shows: 1 turns the outline
  // counter-clockwise, 0 keeps its direction. The row with the value 7, which is none of the four
  // corners above it, expects the left-top start.
  const std::vector<Vertex> clockwise{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  const struct {
    KtPoly::POLYSTARTPOS pos;
    Vertex start;
  } kCorners[] = {{KtPoly::LEFT_TOP, {0, 100}},
                  {KtPoly::LEFT_BOTTOM, {0, 0}},
                  {KtPoly::RIGHT_TOP, {100, 100}},
                  {KtPoly::RIGHT_BOTTOM, {100, 0}},
                  {static_cast<KtPoly::POLYSTARTPOS>(7), {0, 100}}};
  for (const auto& [pos, start] : kCorners) {
    SCOPED_TRACE(static_cast<int>(pos));
    KtDbPLine ccw = Poly(clockwise, 1);
    KtPoly::AdjustPoly(ccw, pos, 1);
    EXPECT_FALSE(KtPoly::IsClockWise(&ccw));
    EXPECT_EQ(VerticesOf(ccw)[0].x, start.x);
    EXPECT_EQ(VerticesOf(ccw)[0].y, start.y);

    KtDbPLine kept = Poly(clockwise, 1);
    KtPoly::AdjustPoly(kept, pos, 0);
    EXPECT_TRUE(KtPoly::IsClockWise(&kept));
    EXPECT_EQ(VerticesOf(kept)[0].x, start.x);
    EXPECT_EQ(VerticesOf(kept)[0].y, start.y);
  }
  // With the defaults, the outline starts at the left-top corner and runs counter-clockwise, here
  // down the left side first.
  KtDbPLine square = Poly(clockwise, 1);
  KtPoly::AdjustPoly(square);
  ExpectVertices(square, {{0, 100}, {0, 0}, {100, 0}, {100, 100}});
}

TEST(OrientAdjust, OpenIsKeptAndRepeatsAreDropped) {
  // For an open polyline the start and direction are part of its meaning, so both adjusting calls
  // have to leave it as it is.
  const std::vector<Vertex> open{{100, 100, 0.2, 5}, {0, 0, 0, 5}, {0, 100, 0, 5}};
  KtDbPLine pl = Poly(open, 0);
  KtPoly::AdjustPoly(pl);
  KtPoly::AdjustPolyNearCorner(pl, KtPoly::LEFT_BOTTOM);
  ExpectVertices(pl, open);

  // Five vertices go in and four come out: the second (100, 100) would make a segment of zero
  // length.
  KtDbPLine repeated = Poly({{100, 0}, {100, 100}, {100, 100}, {0, 100}, {0, 0}}, 1);
  KtPoly::AdjustPoly(repeated);
  ExpectVertices(repeated, {{0, 100}, {0, 0}, {100, 0}, {100, 100}});
}

TEST(OrientAdjust, DownwardNormalKeepsItsShape) {
  // Seen from +Z the arc of a polyline whose normal points down turns the other way.
  KtDbPLine pl = Poly({{100, 0, 0.5}, {100, 100}, {0, 100}, {0, 0}}, 1);
  pl.setNormal(OdGeVector3d(0, 0, -1));
  double before = 0.0;
  pl.getArea(before);
  KtPoly::AdjustPoly(pl);
  double after = 0.0;
  pl.getArea(after);
  // An equal area shows that the arc still curves to the same side. The piece between this arc and
  // its chord measures about 1747, so an arc flipped over would change the area by about 3494.
  EXPECT_NEAR(after, before, 1e-6);
  EXPECT_TRUE(pl.normal().isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_GT(SignedArea(VerticesOf(pl)), 0.0);
}

TEST(OrientAdjust, NearCornerTakesTheEarliestOfEquallyNearVertices) {
  // The corner meant is that of the bounding box, (0, 0), where the diamond has no vertex. Both
  // (500, 0) and (0, 500) are 500 away from it, so the order in the list decides.
  KtDbPLine diamond = Poly({{500, 0}, {1000, 500}, {500, 1000}, {0, 500}}, 1);
  KtPoly::AdjustPolyNearCorner(diamond, KtPoly::LEFT_BOTTOM);
  EXPECT_EQ(VerticesOf(diamond)[0].x, 500.0);
  EXPECT_EQ(VerticesOf(diamond)[0].y, 0.0);

  KtDbPLine rotated = Poly({{1000, 500}, {500, 1000}, {0, 500}, {500, 0}}, 1);
  KtPoly::AdjustPolyNearCorner(rotated, KtPoly::LEFT_BOTTOM);
  EXPECT_EQ(VerticesOf(rotated)[0].x, 0.0);
  // The list now starts at (0, 500), so of the two vertices equally near (1000, 1000), the vertex
  // (1000, 500) comes first. That restores the order the outline was built with.
  KtPoly::AdjustPolyNearCorner(rotated, KtPoly::RIGHT_TOP);
  ExpectVertices(rotated, {{1000, 500}, {500, 1000}, {0, 500}, {500, 0}});
}

TEST(OrientTurn, AgreesWithTheSignedArea) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 200; ++round) {
    std::vector<Vertex> star = outline_test::RandomStar(rng, 1000, -2000, 3 + round % 9, 100, 800, true);
    // Odd rounds run clockwise, so both answers of both functions are exercised.
    if (round % 2) star = ReversedClosed(star);
    SCOPED_TRACE(round);
    const KtDbPLine pl = Poly(star, 1);
    EXPECT_EQ(KtPoly::IsConterClock(&pl), SignedArea(star) > 0.0);
    EXPECT_EQ(KtPoly::IsClockWise(&pl), SignedArea(star) < 0.0);
  }
}

TEST(OrientTurn, ArcOutlinesWithFewVertices) {
  // All vertices of these shapes lie on the x axis, so the straight chords enclose nothing and the
  // direction can come only from the bulges. A test on the vertex polygon alone would see zero
  // area.
  const struct {
    const char* name;
    std::vector<Vertex> ccw;
  } kShapes[] = {
      // Its lower arc turns clockwise, but the outline runs counter-clockwise.
      {"crescent", {{0, 0, -0.3}, {100, 0, 1.0}}},
      {"half ring", {{500, 0, 1.0}, {-500, 0, 0.0}, {-450, 0, -1.0}, {450, 0, 0.0}}},
      {"circle", {{300, 0, 1.0}, {-300, 0, 1.0}}},
  };
  for (const auto& [name, ccw] : kShapes) {
    SCOPED_TRACE(name);
    // Confirms that the table is really counter-clockwise before the functions are judged by it.
    ASSERT_GT(SignedArea(ccw), 0.0);
    const KtDbPLine forwards = Poly(ccw, 1);
    const KtDbPLine backwards = Poly(ReversedClosed(ccw), 1);
    EXPECT_TRUE(KtPoly::IsConterClock(&forwards));
    EXPECT_TRUE(KtPoly::IsClockWise(&backwards));
  }
}

TEST(OrientTurn, OpenNullAndEmptyOutlines) {
  // These three points would run counter-clockwise if closed, so the answers below come from the
  // outline being open. Open and null outlines count as clockwise, and the two functions stay
  // opposites.
  const KtDbPLine open = Poly({{0, 0}, {100, 0}, {100, 100}}, 0);
  EXPECT_FALSE(KtPoly::IsConterClock(&open));
  EXPECT_TRUE(KtPoly::IsClockWise(&open));
  EXPECT_FALSE(KtPoly::IsConterClock(nullptr));
  EXPECT_TRUE(KtPoly::IsClockWise(nullptr));
  // Outlines that enclose nothing count as counter-clockwise.
  for (const KtDbPLine& flat :
       {Poly({{0, 0}, {100, 0}}, 1), Poly({{0, 0}, {50, 0}, {100, 0}}, 1), Poly({}, 1)}) {
    EXPECT_TRUE(KtPoly::IsConterClock(&flat));
  }
}

TEST(OrientReverse, ArraysAndPolyline) {
  KtDbPLine pl = Poly({{0, 0, 0.5, 5}, {100, 0, 0, 5}, {100, 100, 0.25, 5}}, 0);
  EXPECT_EQ(KtPoly::ReservePlStartPt(&pl), 1);
  // The segment from (0, 0) to (100, 0) with bulge 0.5 is now walked from (100, 0), so -0.5 sits
  // there. The last bulge, which belongs to the closing segment, stays last and only changes its
  // sign.
  ExpectVertices(pl, {{100, 100, 0}, {100, 0, -0.5}, {0, 0, -0.25}});
  EXPECT_EQ(pl.isClosed(), 0);
  EXPECT_EQ(KtPoly::ReservePlStartPt(nullptr), 0);

  // A closed outline reversed twice is itself; reversed once it has the opposite area.
  const std::vector<Vertex> shape = kCanonicalL;
  KtDbPLine closed = Poly(shape, 1);
  KtPoly::ReservePlStartPt(&closed);
  EXPECT_NEAR(SignedArea(VerticesOf(closed)), -SignedArea(shape), 1e-6);
  KtPoly::ReservePlStartPt(&closed);
  ExpectVertices(closed, shape);

  OdArray<OdGePoint3d> points{{0, 0, 0}, {1, 0, 0}};
  OdArray<double> bulges{0.1, 0.2};
  // The inputs are also the outputs, so the reversal must not overwrite a value it still has to
  // read. With two points the only inner segment keeps index 0, and its bulge goes from 0.1 to
  // -0.1.
  EXPECT_EQ(KtPoly::ReservePlStartPt(points, bulges, points, bulges), 1);
  EXPECT_EQ(points[0], OdGePoint3d(1, 0, 0));
  EXPECT_DOUBLE_EQ(bulges[0], -0.1);
  EXPECT_DOUBLE_EQ(bulges[1], -0.2);
  OdArray<OdGePoint3d> untouched{{7, 7, 7}};
  OdArray<double> untouchedBulges;
  // Two points with one bulge do not match; the call answers 0 and leaves the output arrays alone.
  EXPECT_EQ(KtPoly::ReservePlStartPt(points, OdArray<double>{0.0}, untouched, untouchedBulges), 0);
  EXPECT_EQ(untouched.length(), 1u);
}

TEST(OrientReverse, ClosedKeepsItsStart) {
  KtDbPLine pl = Poly(kCanonicalL, 1);
  pl.setNormal(OdGeVector3d(0, 0, -1));
  EXPECT_EQ(KtPoly::ReverseClosePoly(pl), 1);
  ExpectVertices(pl, ReversedClosed(kCanonicalL));
  EXPECT_TRUE(pl.normal().isEqualTo(OdGeVector3d::kZAxis));

  // An open polyline is left as it is and the answer is still 1, so a caller cannot tell from the
  // answer that something was reversed.
  KtDbPLine open = Poly({{0, 0, 0.5}, {100, 0}}, 0);
  EXPECT_EQ(KtPoly::ReverseClosePoly(open), 1);
  ExpectVertices(open, {{0, 0, 0.5}, {100, 0}});

  KtDbPLine empty;
  empty.setClosed(1);
  EXPECT_EQ(KtPoly::ReverseClosePoly(empty), 1);
  EXPECT_EQ(empty.numVerts(), 0);
}

TEST(OrientPlane, InteriorSide) {
  OdGeVector3d dir;
  EXPECT_EQ(KtPoly::GetPolyDirc(Square(0, 0, 100), dir), 1);
  EXPECT_EQ(dir, OdGeVector3d(0, 0, 1));
  EXPECT_EQ(KtPoly::GetPolyDirc(Poly(ReversedClosed(VerticesOf(Square(0, 0, 100))), 1), dir), 1);
  EXPECT_EQ(dir, OdGeVector3d(0, 0, -1));
  // A single vertex has no interior side, so the answer is 0 and the caller's vector must keep its
  // old value.
  dir = OdGeVector3d(1, 2, 3);
  EXPECT_EQ(KtPoly::GetPolyDirc(Poly({{5, 5}}, 1), dir), 0);
  EXPECT_EQ(dir, OdGeVector3d(1, 2, 3));
}

TEST(OrientPlane, MatrixToPlaneLaysEveryVertexFlat) {
  const OdGeVector3d kNormals[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0.3, -0.5, 0.8}, {0.2, 0.1, -0.9}};
  for (const OdGeVector3d& n : kNormals) {
    SCOPED_TRACE(testing::Message() << n.x << " " << n.y << " " << n.z);
    const OdGeVector3d unit = n.normal();
    // A square in the plane through (10, 20, 3) with that normal.
    const OdGeVector3d u = unit.perpVector().normal();
    // With u and v perpendicular to the normal and to each other, the corners built below lie in
    // the plane for each normal in the list.
    const OdGeVector3d v = unit.crossProduct(u);
    const OdGePoint3d origin(10, 20, 3);
    KtDbPLine pl;
    for (const auto& [a, b] : {std::pair{0.0, 0.0}, {300.0, 0.0}, {300.0, 300.0}, {0.0, 300.0}})
      pl.addVertexAt(pl.numVerts(), origin + u * a + v * b, 0.0);
    pl.setNormal(unit);
    const OdGeMatrix3d toPlane = KtPoly::GetMatrixToPlane(pl);
    for (int i = 0; i < 4; ++i) {
      OdGePoint3d p;
      pl.getPointAt(i, p);
      // Only z is checked, since the matrix is free to turn the outline within the plane.
      EXPECT_NEAR((toPlane * p).z, 0.0, 1e-9);
    }
  }
  // For a horizontal outline the matrix is a pure shift by its height, here -3. A normal that
  // points down must not flip the outline over.
  const KtDbPLine raised = Square(0, 0, 100, 3.0);
  EXPECT_TRUE(KtPoly::GetMatrixToPlane(raised).isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(0, 0, -3))));
  KtDbPLine down = Square(0, 0, 100, 3.0);
  down.setNormal(OdGeVector3d(0, 0, -1));
  EXPECT_TRUE(KtPoly::GetMatrixToPlane(down).isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(0, 0, -3))));
}

TEST(OrientPlane, TransformToNorm) {
  for (const OdGeVector3d& target : {OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, -1)}) {
    KtDbPLine pl = Square(0, 0, 100);
    // A horizontal outline already fits a target of -Z as well as +Z, so neither turns it.
    EXPECT_TRUE(KtPoly::TransformToNorm(pl, target).isEqualTo(OdGeMatrix3d::kIdentity));
    ExpectVertices(pl, VerticesOf(Square(0, 0, 100)));
  }
  KtDbPLine pl = Square(50, 50, 100);
  const OdGeVector3d target = OdGeVector3d(1, 1, 1).normal();
  KtPoly::TransformToNorm(pl, target);
  EXPECT_TRUE(pl.normal().isEqualTo(target, OdGeTol(1e-9, 1e-9)));
  OdGePoint3d first;
  pl.getPointAt(0, first);
  // The turn pivots on the first vertex. With that point fixed, the other three must lie in the
  // plane through it that is perpendicular to the target.
  EXPECT_TRUE(first.isEqualTo(OdGePoint3d(50, 50, 0), OdGeTol(1e-9, 1e-9)));
  for (int i = 1; i < 4; ++i) {
    OdGePoint3d p;
    pl.getPointAt(i, p);
    EXPECT_NEAR((p - first).dotProduct(target), 0.0, 1e-9);
  }
}

TEST(OrientPlane, Projection) {
  const KtDbPLine pl = Poly({{0, 0, 0.5, 10}, {100, 0, 0, 20}, {100, 100, 0, 30}}, 1);
  const OdGePlane plane(OdGePoint3d(0, 0, 500), OdGeVector3d(0, 0, -2));
  KtDbPLine out = Square(0, 0, 100);
  KtPoly::ProjectKtPoly(pl, plane, OdGeVector3d(0, 1, 1), out);
  // Along (0, 1, 1), y grows by as much as z: the vertex at height 10 climbs 490 to reach 500, so
  // its y becomes 490. The vertex (100, 100) at height 30 climbs 470 and lands at y = 570. Bulges
  // are carried over unchanged.
  ExpectVertices(out, {{0, 490, 0.5, 500}, {100, 480, 0, 500}, {100, 570, 0, 500}});
  EXPECT_EQ(out.isClosed(), 1);
  EXPECT_TRUE(out.normal().isEqualTo(OdGeVector3d(0, 0, 1)));

  // Source and result are the same object here, so the projection has to work in place.
  KtDbPLine same = pl;
  KtPoly::ProjectPoly(same, plane, same, OdGeVector3d(0, 0, 1));
  ExpectVertices(same, {{0, 0, 0.5, 500}, {100, 0, 0, 500}, {100, 100, 0, 500}});

  // A direction parallel to the plane has no point of intersection, which is reported by an
  // exception and not by an answer.
  EXPECT_THROW(KtPoly::ProjectKtPoly(pl, plane, OdGeVector3d(1, 0, 0), out), OdError);
}

// The farthest reach along `dir` of points sampled densely on the walked segments of `pl`.
double SampledReach(const KtDbPLine& pl, const OdGeVector2d& dir) {
  // A closed outline has one segment for each vertex, an open one has one fewer.
  const int segments = pl.isClosed() ? pl.numVerts() : pl.numVerts() - 1;
  const OdGeVector2d unit = dir.normal();
  double best = -1e300;
  // The whole part of the parameter picks the segment and the fraction the place on it: k = 3000
  // gives 1.5, the middle of the second segment.
  for (int k = 0; k <= segments * 2000; ++k) {
    OdGePoint3d p;
    if (pl.getPointAtParam(k / 2000.0, p) == eOk) best = std::max(best, p.x * unit.x + p.y * unit.y);
  }
  return best;
}

TEST(OrientFar, ReachesLikeADenseSample) {
  const KtDbPLine shapes[] = {
      Poly({{1000, 0, 1.0}, {-1000, 0, 0}}, 0),
      Poly(kCanonicalL, 1),
      Poly(ReversedClosed(kCanonicalL), 1),
      Poly({{300, 0, 1.0}, {-300, 0, 1.0}}, 1),
  };
  for (const KtDbPLine& pl : shapes) {
    for (double angle = 0.1; angle < 2 * std::numbers::pi; angle += 0.7) {
      SCOPED_TRACE(angle);
      // The length of 2 is deliberate: the reach is measured along the unit direction, so a result
      // that scaled with dir would come out doubled.
      const OdGeVector2d dir(2 * std::cos(angle), 2 * std::sin(angle));
      OdGePoint2d far;
      const double reach = KtPoly::GetFarPoint(pl, dir, far);
      // Samples can miss the true extreme of an arc. On the half circle of radius 1000 they fall
      // short by about 0.0003 at most, well within 0.01.
      EXPECT_NEAR(reach, SampledReach(pl, dir), 0.01);
      EXPECT_NEAR(far.asVector().dotProduct(dir.normal()), reach, 1e-9);
    }
  }
  OdGePoint2d far;
  // The half circle peaks at (0, 1000), between its two vertices, so looking at vertices alone
  // would give 0.
  EXPECT_DOUBLE_EQ(KtPoly::GetFarPoint(Poly({{1000, 0, 1.0}, {-1000, 0, 0}}, 0), OdGeVector2d(0, 1), far),
                   1000.0);
  EXPECT_TRUE(far.isEqualTo(OdGePoint2d(0, 1000)));
}

TEST(OrientFar, UnusedLastBulgeAndEmpty) {
  // The last bulge of an open polyline belongs to no segment: the half circle it would close over,
  // through (500, 500), is not there.
  const KtDbPLine open = Poly({{0, 0}, {1000, 0, 1.0}}, 0);
  OdGePoint2d far(7, 7);
  // Both vertices have y = 0, and of the two the first is returned.
  EXPECT_DOUBLE_EQ(KtPoly::GetFarPoint(open, OdGeVector2d(0, 1), far), 0.0);
  EXPECT_TRUE(far.isEqualTo(OdGePoint2d(0, 0)));

  // An empty polyline has no farthest point: the reach is 0 and the caller's point stays as it
  // was.
  far.set(7, 7);
  EXPECT_EQ(KtPoly::GetFarPoint(KtDbPLine(), OdGeVector2d(0, 1), far), 0.0);
  EXPECT_TRUE(far.isEqualTo(OdGePoint2d(7, 7)));
}

TEST(OrientFormula, RectangleCircleOther) {
  OdArray<double> values{99.0};
  EXPECT_EQ(KtPoly::GetFormula(Poly({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, 1), values),
            KtPoly::SHAPE_RECT);
  // The 99 put in beforehand is gone. The sides come as 100 and 200 although the outline walks the
  // side of 200 first.
  ASSERT_EQ(values.length(), 2u);
  EXPECT_DOUBLE_EQ(values[0], 100.0);
  EXPECT_DOUBLE_EQ(values[1], 200.0);

  EXPECT_EQ(KtPoly::GetFormula(Poly({{500, 0, 1.0}, {-500, 0, 1.0}}, 1), values), KtPoly::SHAPE_CIRCLE);
  ASSERT_EQ(values.length(), 1u);
  EXPECT_DOUBLE_EQ(values[0], 500.0);

  EXPECT_EQ(KtPoly::GetFormula(Poly({{0, 0}, {200, 0}, {0, 100}}, 1), values), KtPoly::SHAPE_OTHER);
  // The radius from the call before must not linger when the shape is neither a rectangle nor a
  // circle.
  EXPECT_EQ(values.length(), 0u);
}

}  // namespace

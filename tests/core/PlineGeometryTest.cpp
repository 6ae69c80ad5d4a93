/*
 * Checks the measures of KtDbPLine against values worked out by hand or by closed formulas:
 * length, area, extents, tangents, closest points and the conversions between parameter, distance
 * and point. SquareOf builds an outline from a table row, Placements moves it about in space, and
 * Walks supplies polylines that are sampled along their length. A parameter counts segments, so
 * 1.5 is halfway along the second one. Output variables often start at a value that no right
 * answer could have, which shows whether a call wrote to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <ktgeo/core/pline/KtDbPLine.h>

#include "PlineTestSupport.h"

using pline_test::ArcLength;
using pline_test::ExpectPointNear;
using pline_test::MakePoly;
using pline_test::SegmentArea;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSide = 200.0;

struct Shape {
  const char* name;
  // Bulges of the four edges of the counter-clockwise square (0,0), (200,0), (200,200), (0,200).
  double bulges[4];
};

// A bulge is the tangent of a quarter of the arc's included angle: 1.0 is a half circle, tan(pi/8)
// a quarter circle, and 2.5 more than a half circle. On an edge of 200 a half circle has radius
// 100, so "half circle out" has area 40000 + 15708 and "half circle in" 40000 - 15708.
const Shape kShapes[] = {
    {"square", {0, 0, 0, 0}},
    {"half circle out", {1.0, 0, 0, 0}},
    {"half circle in", {-1.0, 0, 0, 0}},
    {"quarter arcs of both signs", {std::tan(kPi / 8), 0, -std::tan(kPi / 8), 0}},
    {"major arc out", {0, 2.5, 0, 0}},
    {"mixed", {0.3, -0.2, 0.8, -0.45}},
};

// Lists the same outline from another first vertex; start = 3 gives corners 3, 0, 1, 2. Each bulge
// is taken with the index of its corner, so it stays on its own edge and neither length nor area
// may change.
KtDbPLine SquareOf(const Shape& shape, int start = 0) {
  const double corners[4][2] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}};
  KtDbPLine pl;
  for (int k = 0; k < 4; ++k) {
    const int i = (start + k) % 4;
    pl.addVertexAt(k, OdGePoint2d(corners[i][0], corners[i][1]), shape.bulges[i]);
  }
  pl.setClosed(1);
  return pl;
}

// Outward arcs of a counter-clockwise outline have positive bulges and add their segment area.
double ExpectedArea(const Shape& shape) {
  double area = kSide * kSide;
  // The sign of the bulge is applied here, so SegmentArea has to give a plain size. A straight
  // edge takes the minus sign, which does no harm as its segment has no area.
  for (double b : shape.bulges)
    area += (b > 0 ? 1 : -1) * SegmentArea(kSide, b);
  return area;
}

// Unlike the area this needs no sign: an arc is equally long on either side of its chord.
double ExpectedLength(const Shape& shape) {
  double length = 0;
  for (double b : shape.bulges)
    length += ArcLength(kSide, b);
  return length;
}

// The right-hand factor acts first: the points turn 0.7 radians about a skew axis through (50, 20,
// 0) and are then moved. Both steps are rigid, so lengths and areas stay while the plane leaves
// XY.
OdGeMatrix3d Tilt() {
  return OdGeMatrix3d::translation(OdGeVector3d(30, -40, 500)) *
         OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 1, 0.3), OdGePoint3d(50, 20, 0));
}

// Reflects in the plane x = 70, so x becomes 140 - x and the corner (200, 0) lands on (-60, 0). In
// plan this turns a counter-clockwise outline into a clockwise one, and arcs have to stay on the
// same side of the outline.
OdGeMatrix3d MirrorYZ() {
  OdGeMatrix3d m;
  m.setToMirroringPlane(OdGePoint3d(70, 0, 0), OdGeVector3d::kXAxis);
  return m;
}

// Placements that keep lengths and areas: each gives the polyline moved some way.
const std::vector<std::pair<std::string, std::function<void(KtDbPLine&)>>>& Placements() {
  static const std::vector<std::pair<std::string, std::function<void(KtDbPLine&)>>> placements = {
      {"as built", [](KtDbPLine&) {}},
      {"reversed", [](KtDbPLine& pl) { pl.Reverse(); }},
      {"turned and moved in plan",
       [](KtDbPLine& pl) {
         // The turn comes first, then the move. At y near 1e5 the products of coordinates are far
         // larger than the area of the square, so rounding in an area sum shows up here.
         pl.transformBy(OdGeMatrix3d::translation(OdGeVector3d(-300, 1e5, 0)) *
                        OdGeMatrix3d::rotation(2.0, OdGeVector3d::kZAxis));
       }},
      {"raised to z = 5",
       [](KtDbPLine& pl) { pl.transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5))); }},
      {"tilted out of plan", [](KtDbPLine& pl) { pl.transformBy(Tilt()); }},
      {"mirrored", [](KtDbPLine& pl) { pl.transformBy(MirrorYZ()); }},
      {"seen from below (normal -Z)",
       [](KtDbPLine& pl) {
         // Corners at z = 0 do not move under this mirror; what changes is the normal of the
         // plane.
         OdGeMatrix3d m;
         m.setToMirroringPlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
         pl.transformBy(m);
       }},
      {"normal -2Z, not unit",
       [](KtDbPLine& pl) {
         // The matrix starts as the identity, so only z is scaled. The corners at z = 0 stay put,
         // and the normal gets a length other than 1, which must not scale the measures.
         OdGeMatrix3d m;
         m.entry[2][2] = -2.0;
         pl.TransformBy(m, 1);
       }},
  };
  return placements;
}

// Runs 6 shapes from 4 start vertices in 8 placements and expects the same length and area each
// time. Reversed and mirrored outlines must still give a positive area.
TEST(PlineGeometry, LengthAndAreaMatchClosedFormsHoweverPlaced) {
  for (const Shape& shape : kShapes) {
    for (int start = 0; start < 4; ++start) {
      for (const auto& [placement, place] : Placements()) {
        SCOPED_TRACE(std::string(shape.name) + ", start " + std::to_string(start) + ", " + placement);
        KtDbPLine pl = SquareOf(shape, start);
        place(pl);
        double area = -1.0;
        ASSERT_EQ(pl.getArea(area), eOk);
        EXPECT_NEAR(area, ExpectedArea(shape), 1e-6 * ExpectedArea(shape));
        EXPECT_NEAR(pl.getLenth(), ExpectedLength(shape), 1e-9 * ExpectedLength(shape));
        // Parameter 4.0 is the end of the closing segment, so the distance there is the whole
        // length.
        double end = 0;
        ASSERT_EQ(pl.getDistAtParam(4.0, end), eOk);
        EXPECT_NEAR(end, ExpectedLength(shape), 1e-9 * ExpectedLength(shape));
      }
    }
  }
}

TEST(PlineGeometry, OpenPolylinesHaveNoAreaAndFullCirclesHaveTheirs) {
  double area = -1.0;
  EXPECT_EQ(MakePoly({{0, 0}, {100, 0}, {100, 100}}, 0).getArea(area), eOk);
  EXPECT_EQ(area, 0.0);
  // Two half circles of radius 100, either way round, and one that runs back over the other.
  EXPECT_EQ(MakePoly({{100, 0, 1.0}, {-100, 0, 1.0}}, 1).getArea(area), eOk);
  EXPECT_NEAR(area, kPi * 1e4, 1e-6);
  EXPECT_EQ(MakePoly({{100, 0, -1.0}, {-100, 0, -1.0}}, 1).getArea(area), eOk);
  EXPECT_NEAR(area, kPi * 1e4, 1e-6);
  EXPECT_EQ(MakePoly({{100, 0, 1.0}, {-100, 0, -1.0}}, 1).getArea(area), eOk);
  EXPECT_NEAR(area, 0.0, 1e-6);
  // A closed polyline of one vertex with a bulge has no arc to measure.
  EXPECT_EQ(MakePoly({{100, 0, 1.0}}, 1).getArea(area), eOk);
  EXPECT_EQ(area, 0.0);
  EXPECT_EQ(MakePoly({{100, 0, 1.0}}, 1).getLenth(), 0.0);
}

// GetMatrixToPlane only reports the matrix, while Plane also applies it. Plane gives the same
// matrix right after the first call, which shows that the first call moved nothing; afterwards the
// polyline is on the XY plane.
TEST(PlineGeometry, PlaneMatrixMovesVertexZeroOntoTheXYPlane) {
  struct Case {
    const char* name;
    OdGeVector3d normal;
    OdGePoint3d first;
    OdGeMatrix3d expected;
  };
  const OdGePoint3d p0(100, 200, 5);
  // A raised polyline only drops by 5. One facing down is first turned half round about the X
  // direction through vertex 0, which keeps that vertex in place, and then drops. The upright one
  // turns its normal from +X to +Z about vertex 0, which is at z = 0 already and needs no move.
  const Case cases[] = {
      {"raised", OdGeVector3d::kZAxis, p0, OdGeMatrix3d::translation(OdGeVector3d(0, 0, -5))},
      {"upside down", OdGeVector3d(0, 0, -1), p0,
       OdGeMatrix3d::translation(OdGeVector3d(0, 0, -5)) *
           OdGeMatrix3d::rotation(kPi, OdGeVector3d::kXAxis, p0)},
      {"upright", OdGeVector3d::kXAxis, OdGePoint3d(100, 200, 0),
       OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d(0, -1, 0), OdGePoint3d(100, 200, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KtDbPLine pl = MakePoly(
        {{c.first.x, c.first.y, 0, c.first.z}, {c.first.x, c.first.y + 100, 0, c.first.z}}, 0, c.normal);
    EXPECT_EQ(pl.IsOnXYPlane(), 0);
    EXPECT_TRUE(pl.GetMatrixToPlane().isEqualTo(c.expected, OdGeTol(1e-12, 1e-12)));
    OdGeMatrix3d used;
    EXPECT_EQ(pl.Plane(used), 1);
    EXPECT_TRUE(used.isEqualTo(c.expected, OdGeTol(1e-12, 1e-12)));
    EXPECT_EQ(pl.IsOnXYPlane(), 1);
  }
  // The length of the normal does not matter: (0, 0, 3) with the vertex at z = 0 is on the XY
  // plane. A polyline without vertices counts as on it too.
  EXPECT_EQ(MakePoly({{1, 2}}, 0, OdGeVector3d(0, 0, 3)).IsOnXYPlane(), 1);
  EXPECT_EQ(KtDbPLine().IsOnXYPlane(), 1);
}

// Open and closed polylines with arcs of both signs, one with a repeated vertex, one in a tilted plane.
std::vector<std::pair<std::string, KtDbPLine>> Walks() {
  std::vector<std::pair<std::string, KtDbPLine>> walks;
  walks.emplace_back("open", MakePoly({{0, 0, 0.4}, {300, 0}, {300, 200, -0.7}, {100, 250}}, 0));
  walks.emplace_back("closed", MakePoly({{0, 0, -0.3}, {300, 0, 0.5}, {300, 200}, {0, 200, 1.2}}, 1));
  // Segments 0 and 2 have no length, and segment 0 carries a bulge as well. Several parameters
  // then share one distance: t = 0 to t = 1 all lie at distance 0.
  walks.emplace_back("repeated vertex",
                     MakePoly({{0, 0, 0.2}, {0, 0}, {200, 0}, {200, 0, 0.6}, {200, 300}}, 0));
  KtDbPLine tilted = MakePoly({{0, 0, 0.4}, {300, 0}, {300, 200, -0.7}, {100, 250}}, 0);
  tilted.transformBy(Tilt());
  walks.emplace_back("tilted", tilted);
  return walks;
}

// A closed polyline has one more segment, from the last vertex back to the first: 4 vertices give
// 4 segments closed and 3 open. An empty open polyline would give -1, so callers pass one with
// vertices.
int SegmentCountOf(const KtDbPLine& pl) {
  return pl.isClosed() ? pl.numVerts() : pl.numVerts() - 1;
}

// Goes from a parameter to a point and a distance, then back from each. Results are compared as
// points rather than as parameters, because on a segment without length many parameters name the
// same point.
TEST(PlineGeometry, ParameterDistanceAndPointAreInverses) {
  for (const auto& [name, pl] : Walks()) {
    const int count = SegmentCountOf(pl);
    double previous = -1.0;
    // Eighths are exact in binary, so t hits each vertex exactly. The loop includes its limit: 3
    // segments give steps 0 to 24, the last at t = 3.
    for (int step = 0; step <= 8 * count; ++step) {
      const double t = step / 8.0;
      SCOPED_TRACE(name + ", t = " + std::to_string(t));
      OdGePoint3d p;
      ASSERT_EQ(pl.getPointAtParam(t, p), eOk);
      double d = -1.0;
      ASSERT_EQ(pl.getDistAtParam(t, d), eOk);
      // Distance may stand still on a segment without length, so it has to be not less than before
      // rather than greater.
      EXPECT_GE(d, previous);
      previous = d;

      OdGePoint3d atDist;
      ASSERT_EQ(pl.getPointAtDist(d, atDist), eOk);
      ExpectPointNear(atDist, p, 1e-7);
      double tBack = -1.0;
      ASSERT_EQ(pl.getParamAtDist(d, tBack), eOk);
      OdGePoint3d atParam;
      ASSERT_EQ(pl.getPointAtParam(tBack, atParam), eOk);
      ExpectPointNear(atParam, p, 1e-7);

      // A point on the polyline gives back a parameter and a distance at that point (the end of a closed
      // polyline is its start again).
      double tOfPoint = -1.0;
      ASSERT_EQ(pl.getParamAtPoint(p, tOfPoint), eOk);
      OdGePoint3d again;
      ASSERT_EQ(pl.getPointAtParam(tOfPoint, again), eOk);
      ExpectPointNear(again, p, 1e-7);
      double dOfPoint = -1.0;
      ASSERT_EQ(pl.getDistAtPoint(p, dOfPoint), eOk);
      // At the last step of a closed polyline the point is also vertex 0, whose distance may be
      // given as 0 instead of the full length.
      if (!(pl.isClosed() && step == 8 * count)) {
        EXPECT_NEAR(dOfPoint, d, 1e-7);
      }
    }
    // After the loop previous holds the distance at the last parameter, which must be the length.
    EXPECT_NEAR(previous, pl.getLenth(), 1e-9 * previous);
  }
}

TEST(PlineGeometry, ParametersAndDistancesOutsideThePolylineAreRefused) {
  const OdGePoint3d untouched(1, 2, 3);
  // Comparisons with NaN are false, so a check such as t < 0 || t > end would let it through; this
  // case pins the refusal.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    KtDbPLine pl;
    double param;
  };
  const KtDbPLine line = MakePoly({{0, 0}, {100, 0}, {100, 100}}, 0);
  const Case cases[] = {
      {"empty", KtDbPLine(), 0.0},
      {"one vertex", MakePoly({{5, 5}}, 0), 0.0},
      {"NaN", line, nan},
      {"before the start", line, -0.001},
      {"beyond the end", line, 2.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint3d p = untouched;
    EXPECT_EQ(c.pl.getPointAtParam(c.param, p), eInvalidInput);
    EXPECT_EQ(p, untouched);
    double d = 7.0;
    // The distance query is checked only where the polyline has at least one segment.
    if (c.pl.numVerts() > 1) {
      EXPECT_EQ(c.pl.getDistAtParam(c.param, d), eInvalidInput);
    }
  }

  OdGePoint3d p;
  EXPECT_EQ(line.getPointAtParam(2.0, p), eOk);
  EXPECT_EQ(p, OdGePoint3d(100, 100, 0));
  // Rounding past the end is the end; a real overshoot or undershoot is refused.
  EXPECT_EQ(line.getPointAtDist(200.0 + 1e-7, p), eOk);
  EXPECT_EQ(p, OdGePoint3d(100, 100, 0));
  p = untouched;
  // An excess of 1e-7 was accepted above and 1e-3 is refused, so the allowance for rounding lies
  // between the two.
  EXPECT_EQ(line.getPointAtDist(200.001, p), eInvalidInput);
  EXPECT_EQ(line.getPointAtDist(-0.001, p), eInvalidInput);
  EXPECT_EQ(p, untouched);
  EXPECT_EQ(KtDbPLine().getPointAtDist(0.0, p), eInvalidInput);
  // The walk ends at the end of the closing segment, vertex 0.
  const KtDbPLine closed = MakePoly({{0, 0}, {100, 0}, {100, 100}}, 1);
  EXPECT_EQ(closed.getPointAtDist(closed.getLenth(), p), eOk);
  ExpectPointNear(p, OdGePoint3d(0, 0, 0), 1e-9);
  // A repeated first vertex is still where the walk starts.
  EXPECT_EQ(MakePoly({{10, 20}, {10, 20}, {100, 20}}, 0).getPointAtDist(0.0, p), eOk);
  EXPECT_EQ(p, OdGePoint3d(10, 20, 0));

  double t = -1.0;
  // Unlike getPointAtDist, getParamAtDist limits the distance to the polyline instead of refusing
  // it: 1e6 gives the last parameter and -5 gives 0.
  EXPECT_EQ(line.getParamAtDist(1e6, t), eOk);
  EXPECT_EQ(t, 2.0);
  EXPECT_EQ(line.getParamAtDist(-5.0, t), eOk);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(line.getParamAtPoint(OdGePoint3d(50, 3, 0), t), eInvalidInput);
  double end = -1.0;
  // The end parameter is the index of the last vertex even when the polyline is closed: 2 for
  // three vertices. The parameters of the closing segment lie beyond it, so it is no upper limit
  // for a walk round a closed polyline.
  EXPECT_EQ(closed.getEndParam(end), eOk);
  EXPECT_EQ(end, 2.0);
  EXPECT_EQ(KtDbPLine().getEndParam(end), eOk);
  EXPECT_EQ(end, 0.0);
}

// The half circle runs from (100, 0) over (0, 100) to (-100, 0). A box of the vertices alone would
// have no height, so y = 100 proves that the arc was taken in.
TEST(PlineGeometry, ExtentsHoldTheArcs) {
  OdGeExtents3d box;
  KtDbPLine half = MakePoly({{100, 0, 1.0}, {-100, 0}}, 0);
  ASSERT_EQ(half.getGeomExtents(box), eOk);
  ExpectPointNear(box.minPoint(), OdGePoint3d(-100, 0, 0), 1e-9);
  ExpectPointNear(box.maxPoint(), OdGePoint3d(100, 100, 0), 1e-9);

  half.transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 50)));
  ASSERT_EQ(half.getGeomExtents(box), eOk);
  ExpectPointNear(box.minPoint(), OdGePoint3d(-100, 0, 50), 1e-9);
  ExpectPointNear(box.maxPoint(), OdGePoint3d(100, 100, 50), 1e-9);

  // With one vertex there is no segment to measure: the call answers eOk with both corners at the
  // origin, not at (300, 400).
  ASSERT_EQ(MakePoly({{300, 400}}, 0).getGeomExtents(box), eOk);
  EXPECT_EQ(box.minPoint(), OdGePoint3d::kOrigin);
  EXPECT_EQ(box.maxPoint(), OdGePoint3d::kOrigin);
}

TEST(PlineGeometry, TangentsAndPointsBeyondTheEnds) {
  const double quarter = std::tan(kPi / 8);
  // A straight start and a counter-clockwise quarter circle about (100, 100) at the end.
  const KtDbPLine pl = MakePoly({{0, 0}, {100, 0, quarter}, {200, 100}}, 0);
  EXPECT_EQ(pl.GetStartDeriv(), OdGeVector3d(1, 0, 0));
  const OdGeVector3d endTangent = pl.GetEndDeriv();
  EXPECT_NEAR(endTangent.x, 0.0, 1e-12);
  EXPECT_NEAR(endTangent.y, 1.0, 1e-12);
  OdGeVector3d tangent;
  // The point is the middle of the quarter circle, about (170.7, 29.3). The tangent there is at
  // right angles to the radius, in the direction of travel: 45 degrees.
  ASSERT_EQ(
      pl.getFirstDeriv(OdGePoint3d(100 + 100 * std::sin(kPi / 4), 100 - 100 * std::cos(kPi / 4), 0), tangent),
      eOk);
  EXPECT_NEAR(tangent.x, std::cos(kPi / 4), 1e-9);
  EXPECT_NEAR(tangent.y, std::sin(kPi / 4), 1e-9);
  EXPECT_EQ(pl.getFirstDeriv(OdGePoint3d(50, 30, 0), tangent), eInvalidInput);
  EXPECT_EQ(MakePoly({{0, 0}}, 0).GetStartDeriv(), OdGeVector3d::kZero);

  OdGePoint3d p;
  // The first argument chooses the end: 1 goes back from the start, 0 goes on from the end.
  ASSERT_EQ(pl.getExtendPt(1, 50.0, p), eOk);
  ExpectPointNear(p, OdGePoint3d(-50, 0, 0), 1e-9);
  // Beyond the arc's end the point goes on round its circle.
  ASSERT_EQ(pl.getExtendPt(0, 50.0 * kPi, p), eOk);
  // The circle has radius 100, so 50 pi is a quarter of its circumference and leads from (200,
  // 100) to (100, 200).
  ExpectPointNear(p, OdGePoint3d(100, 200, 0), 1e-7);

  // The same measures on the polyline stood upright come back upright.
  KtDbPLine upright(pl);
  const OdGeMatrix3d standUp = OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis);
  upright.transformBy(standUp);
  const OdGeVector3d upEnd = upright.GetEndDeriv();
  EXPECT_NEAR(upEnd.z, 1.0, 1e-9);
  ASSERT_EQ(upright.getExtendPt(1, 50.0, p), eOk);
  ExpectPointNear(p, OdGePoint3d(-50, 0, 0), 1e-9);
  ASSERT_EQ(upright.getPointAtParam(1.5, p), eOk);
  OdGePoint3d flat;
  pl.getPointAtParam(1.5, flat);
  ExpectPointNear(p, standUp * flat, 1e-9);
  // The point (150, 0) is in line with segment 0 but 50 past its end, and about 11.8 from the arc,
  // so no segment is within 1.0 and the answer is -1. The next point is 0.5 from segment 0.
  EXPECT_EQ(upright.getSegOn(standUp * OdGePoint3d(150, 0, 0), 1.0), -1);
  EXPECT_EQ(upright.getSegOn(standUp * OdGePoint3d(50, 0.5, 0), 1.0), 0);
}

// The point (100, 200) is 100 from both segment 1 and segment 3, and the lower index wins.
// getClosestPt returns that index, whereas getClosestPointTo returns a status.
TEST(PlineGeometry, ClosestPointTakesTheFirstOfEquallyNearSegments) {
  const KtDbPLine pl = MakePoly({{0, 0}, {200, 0}, {200, 400}, {0, 400}}, 1);
  OdGePoint3d q;
  EXPECT_EQ(pl.getClosestPt(OdGePoint3d(100, 200, 0), q), 1);
  EXPECT_EQ(q, OdGePoint3d(200, 200, 0));
  EXPECT_EQ(pl.getClosestPointTo(OdGePoint3d(-30, 300, 70), q), eOk);
  EXPECT_EQ(q, OdGePoint3d(0, 300, 0));

  // On an arc, in its own plane.
  const KtDbPLine arc = MakePoly({{100, 0, 1.0, 40}, {-100, 0, 0, 40}}, 0);
  EXPECT_EQ(arc.getClosestPt(OdGePoint3d(0, 300, 0), q), 0);
  ExpectPointNear(q, OdGePoint3d(0, 100, 40), 1e-9);

  OdGePoint3d untouched(1, 2, 3);
  // An empty polyline also answers 0, the same as a hit on segment 0, and leaves the point alone.
  // Callers have to check the vertex count to tell the two apart.
  EXPECT_EQ(KtDbPLine().getClosestPt(OdGePoint3d(), untouched), 0);
  EXPECT_EQ(untouched, OdGePoint3d(1, 2, 3));
}

TEST(PlineGeometry, DebugTextListsEveryVertex) {
  // The comparison covers the whole text, so the six decimals, the separators and the line breaks
  // are all fixed by it.
  const KtDbPLine pl = MakePoly({{1, 2, 0.5, 3}}, 0);
  EXPECT_EQ(std::wstring(pl.ToCStr().GetString()),
            L"poly打印开始 \n1.000000,2.000000,3.000000;,Bulge=0.500000\npoly打印结束 \n");
}

}  // namespace

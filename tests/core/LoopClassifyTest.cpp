/*
 * Checks how a closed loop of line and arc edges classifies points, edges and curves against
 * itself, in plan. Small builders turn vertex lists of x, y and bulge into loops, and the tests
 * compare the answers with an independent winding count or with positions worked out by hand. The
 * three point queries have to agree: a point within the tolerance of the loop is neither in nor
 * out, and the mode query reports it as 2, against 1 for inside and 0 for outside. Further tests
 * cover vertices met by the test ray, edges against a concave loop, crossings, nearest edges and
 * the results of an empty loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>

#include "LoopTestShapes.h"

using loop_test::kPi;
using loop_test::MakeLoop;

namespace {

// Corners run counter-clockwise from the lower left, so edge 0 is the bottom, 1 the right side, 2
// the top and 3 the left side. Expected edge indexes rest on this order.
CGeArea Square(double x, double y, double side) {
  return MakeLoop({{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}});
}

// A concave U: the notch runs down from the top between x = 100 and x = 200.
CGeArea UShape() {
  return MakeLoop({{0, 0, 0},
                   {300, 0, 0},
                   {300, 300, 0},
                   {200, 300, 0},
                   {200, 100, 0},
                   {100, 100, 0},
                   {100, 300, 0},
                   {0, 300, 0}});
}

// A circle of `n` equal arcs, whose vertices stand closer than the ray's vertex tolerance allows in
// every direction seen from the centre.
CGeArea CircleOfArcs(int n, double radius, double z = 0.0) {
  std::vector<loop_test::Vertex> vertices;
  for (int i = 0; i < n; ++i) {
    const double angle = 2.0 * kPi * i / n;
    // The bulge is the tangent of a quarter of the arc's included angle. With n = 400 an arc spans
    // 0.9 degrees, so the bulge is tan(0.225 degrees), about 0.0039.
    vertices.push_back({radius * std::cos(angle), radius * std::sin(angle), std::tan(2.0 * kPi / n / 4.0)});
  }
  return MakeLoop(vertices, z);
}

KtDbPLine PolylineOf(const CGeArea& area) {
  KtDbPLine pl;
  area.GetPoly(pl);
  return pl;
}

}  // namespace

// Compares the loop's own answers with a separate method, the winding number of a finely divided
// outline. The outline is taken after the transform, so both sides see the same placed loop. The
// generator has a fixed seed, so a failing point comes back on the next run with the same library.
TEST(LoopClassify, PointsAgreeWithTheWindingNumberOfADenseOutline) {
  std::mt19937 random(7);
  struct Placement {
    const char* name;
    OdGeMatrix3d matrix;
    double z;
  };
  const Placement placements[] = {
      {"as built", OdGeMatrix3d(), 0.0},
      {"moved and turned", loop_test::RigidMotion(), 0.0},
      {"mirrored", loop_test::Mirror(), 0.0},
      {"at z 100", OdGeMatrix3d(), 100.0},
  };
  for (const loop_test::LoopShape& shape : loop_test::Shapes()) {
    for (const Placement& placement : placements) {
      SCOPED_TRACE(shape.name + ", " + placement.name);
      CGeArea loop = MakeLoop(shape, placement.z);
      loop.TransformBy(placement.matrix);
      const std::vector<OdGePoint3d> outline = loop_test::DenseOutline(loop);
      const OdGeExtents3d box = loop.getGeomExtents();
      // The margin of 20 around the box makes sure that some points can fall outside it, where a
      // query may answer from the box alone.
      std::uniform_real_distribution<double> x(box.minPoint().x - 20.0, box.maxPoint().x + 20.0);
      std::uniform_real_distribution<double> y(box.minPoint().y - 20.0, box.maxPoint().y + 20.0);
      int tested = 0;
      while (tested < 150) {
        // The test points lie at z 0 whatever the loop's height: classification is made in plan.
        const OdGePoint3d p(x(random), y(random), 0.0);
        // Points near the outline are drawn again and not counted. Within 1.0 of the loop the
        // expected answer would be "on", and the divided outline departs slightly from true arcs,
        // so inside or outside would be doubtful there.
        if (loop_test::DistanceToOutline(outline, p) < 3.0) continue;
        ++tested;
        // Compared with zero rather than with 1, because the mirrored placement runs clockwise and
        // winds the other way.
        const bool inside = loop_test::Winding(outline, p) != 0;
        SCOPED_TRACE(testing::Message() << "point " << p.x << ", " << p.y);
        EXPECT_EQ(loop.IsPtIn(p, 1.0), inside ? 1 : 0);
        EXPECT_EQ(loop.IsPtOut(p, 1.0), inside ? 0 : 1);
        int mode = -1;
        EXPECT_EQ(loop.CheckPtMode(p, mode, 1.0), 1);
        EXPECT_EQ(mode, inside ? 1 : 0);
        EXPECT_EQ(loop.IsPtInQuick(p, 0.05), inside ? 1 : 0);
      }
    }
  }
}

// Tolerance 1.0 makes a band around the loop in which both the inside and the outside query answer
// 0. The loop has a bottom from (0, 0) to (400, 0), a right side up to (400, 200), a half circle
// of radius 200 over the top and a left side back down, so the arc's highest point is (200, 400).
TEST(LoopClassify, PointsOnTheLoopAreNeitherInsideNorOutside) {
  const CGeArea loop = MakeLoop(loop_test::Shapes()[0]);
  struct Case {
    const char* name;
    OdGePoint3d point;
    int edge;
  };
  // A vertex belongs to two edges, and the one that ends there is reported: vertex 0 gives edge 3,
  // vertex 2 gives edge 1.
  const Case cases[] = {
      {"middle of the bottom", {200, 0, 0}, 0},
      {"on the arc", {200, 400, 0}, 2},
      {"just off the right side", {400.5, 100, 0}, 1},
      {"at vertex 0, reported with the edge that ends there", {0, 0, 0}, 3},
      {"at vertex 2", {400, 200, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int index = -1;
    EXPECT_EQ(loop.IsPtOn(c.point, index, 1.0), 1);
    EXPECT_EQ(index, c.edge);
    index = -1;
    EXPECT_EQ(loop.GetPtOn(c.point, index, 1.0), 1);
    EXPECT_EQ(index, c.edge);
    EXPECT_EQ(loop.IsPtIn(c.point, 1.0), 0);
    EXPECT_EQ(loop.IsPtOut(c.point, 1.0), 0);
    int mode = -1;
    loop.CheckPtMode(c.point, mode, 1.0);
    EXPECT_EQ(mode, 2);
  }
  // On a miss the index argument must keep its value; 42 could not be a valid index of this
  // four-edged loop.
  int index = 42;
  EXPECT_EQ(loop.IsPtOn(OdGePoint3d(200, 100, 0), index, 1.0), 0);
  EXPECT_EQ(index, 42);
  // Just outside the box, but within the tolerance of it: not rejected by the box, found on the loop.
  EXPECT_EQ(loop.IsPtOut(OdGePoint3d(-0.5, 100, 0), 1.0), 0);
  // At 1.5 from the left side the point is beyond the tolerance, so it counts as outside.
  EXPECT_EQ(loop.IsPtOut(OdGePoint3d(-1.5, 100, 0), 1.0), 1);
  OdGePoint3d untouched(1, 2, 3);
  // A refused request returns 0 and must leave the caller's point as it was.
  EXPECT_EQ(loop.GetPtInArea(untouched, 1.0), 0);
  EXPECT_EQ(untouched, OdGePoint3d(1, 2, 3));
}

TEST(LoopClassify, RaysThroughAVertexAreTurnedAtAnyHeight) {
  // The ray leaves along (3, 7). Points are placed so that it runs straight through a vertex where the
  // two half circles meet, where a crossing would count twice.
  const OdGeVector3d ray = OdGeVector3d(3.0, 7.0, 0.0).normal();
  for (const double z : {0.0, 100.0}) {
    SCOPED_TRACE(testing::Message() << "z " << z);
    const CGeArea circle = MakeLoop({{100, 0, 1.0}, {-100, 0, 1.0}}, z);
    // Stepping back 50 along the ray from the vertex (100, 0) gives about (80.3, -46.0), which is
    // 92.5 from the centre and so inside. The one true crossing is at the vertex; counted twice it
    // would make 2, an even number, and the point would seem outside.
    const OdGePoint3d inside = OdGePoint3d(100, 0, 0) - ray * 50.0;
    // This gives about (-119.7, -46.0), 128 from the centre. The ray enters at the vertex (-100,
    // 0) and leaves through the arc, two crossings; with the vertex counted twice it would be
    // three and the point would seem inside.
    const OdGePoint3d outside = OdGePoint3d(-100, 0, 0) - ray * 50.0;
    EXPECT_EQ(circle.IsPtIn(inside, 1.0), 1);
    EXPECT_EQ(circle.IsPtOut(inside, 1.0), 0);
    EXPECT_EQ(circle.IsPtIn(outside, 1.0), 0);
    EXPECT_EQ(circle.IsPtOut(outside, 1.0), 1);
    int mode = -1;
    circle.CheckPtMode(outside, mode, 1.0);
    EXPECT_EQ(mode, 0);
  }
}

TEST(LoopClassify, RaysThatKeepMeetingVerticesGiveWayToAnExactCount) {
  // Seen from the centre every direction passes within 1.0 of a vertex.
  const CGeArea arcs = CircleOfArcs(400, 100.0);
  EXPECT_EQ(arcs.IsPtIn(OdGePoint3d(0, 0, 0), 1.0), 1);
  EXPECT_EQ(arcs.IsPtOut(OdGePoint3d(0, 0, 0), 1.0), 0);
  const CGeArea lifted = CircleOfArcs(400, 100.0, 100.0);
  EXPECT_EQ(lifted.IsPtIn(OdGePoint3d(0.3, -0.2, 0), 1.0), 1);

  std::vector<loop_test::Vertex> polygon;
  for (int i = 0; i < 400; ++i) {
    const double angle = 2.0 * kPi * i / 400;
    polygon.push_back({100.0 * std::cos(angle), 100.0 * std::sin(angle), 0.0});
  }
  const CGeArea lines = MakeLoop(polygon);
  int mode = -1;
  lines.CheckPtMode(OdGePoint3d(0, 0, 0), mode, 1.0);
  EXPECT_EQ(mode, 1);
  // A clockwise ring winds the other way round; its inside is the same.
  loop_test::Reversed(arcs).CheckPtMode(OdGePoint3d(0, 0, 0), mode, 1.0);
  EXPECT_EQ(mode, 1);
}

// Separates two questions. The relation can be BORDER_IN although part of the edge leaves the
// loop, while IsBorderIn asks for the whole edge. Code that needs full containment must use the
// second.
TEST(LoopClassify, EdgesAgainstAConcaveLoop) {
  const CGeArea u = UShape();
  const KtDbPLine pl = PolylineOf(u);
  struct Case {
    const char* name;
    CGeBorder edge;
    CGeArea::BORDERRELATION relation;
    int inside;
  };
  // The chord from (50, 200) to (250, 200) shows the difference: both ends are inside, but it
  // crosses the notch between x = 100 and 200, so the relation is BORDER_IN and IsBorderIn is 0.
  // For the two arcs, bulge -1 from left to right peaks at (150, 130) in the notch, and bulge 1
  // dips to (150, 70) in the solid part.
  const Case cases[] = {
      {"inside", {{20, 20, 0}, {280, 50, 0}, 0}, CGeArea::BORDER_IN, 1},
      {"a chord over the notch, ends inside", {{50, 200, 0}, {250, 200, 0}, 0}, CGeArea::BORDER_IN, 0},
      {"equal to a loop edge, reversed", {{300, 0, 0}, {0, 0, 0}, 0}, CGeArea::BORDER_ON, 1},
      {"ends on the loop, middle inside", {{0, 50, 0}, {300, 50, 0}, 0}, CGeArea::BORDER_IN, 1},
      {"ends on the loop, middle in the notch", {{100, 200, 0}, {200, 200, 0}, 0}, CGeArea::BORDER_OUT, 0},
      {"crossing out", {{50, 50, 0}, {500, 50, 0}, 0}, CGeArea::BORDER_OUT, 0},
      {"outside", {{400, 0, 0}, {500, 100, 0}, 0}, CGeArea::BORDER_OUT, 0},
      {"an arc bowing up out of the notch's floor",
       {{120, 100, 0}, {180, 100, 0}, -1.0},
       CGeArea::BORDER_OUT,
       0},
      {"an arc bowing down into the floor", {{120, 100, 0}, {180, 100, 0}, 1.0}, CGeArea::BORDER_IN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(u.GetBorderRelation(c.edge, 1.0), c.relation);
    EXPECT_EQ(u.IsBorderIn(c.edge, 1.0), c.inside);
    // The polyline overload has to give the same answer as the loop it was made from.
    EXPECT_EQ(u.IsBorderIn(pl, c.edge, 1.0), c.inside);
  }
}

TEST(LoopClassify, CrossingsWithEdgesAndCurves) {
  const CGeArea square = Square(0, 0, 200);
  int count = -7;
  OdArray<OdGePoint3d> pts;
  pts.append(OdGePoint3d(9, 9, 9));
  // A null edge is refused before anything is written: the count stays -7 and the array keeps its
  // one point.
  EXPECT_EQ(square.IntersectWith(CGeBorder(), count, pts, 1.0), 0);
  EXPECT_EQ(count, -7);
  EXPECT_EQ(pts.length(), 1u);
  // Through two corners: the crossings there are found on both edges that meet, and of each pair the
  // later one stays, so the corner that the last edge meets comes last.
  const CGeBorder diagonal(OdGePoint3d(-100, -100, 0), OdGePoint3d(300, 300, 0), 0.0);
  EXPECT_EQ(square.IntersectWith(diagonal, count, pts, 1.0), 1);
  EXPECT_EQ(count, 2);
  // Crossings are appended behind the point already there, 1 + 2 = 3, while the count covers the
  // new ones alone.
  ASSERT_EQ(pts.length(), 3u);
  EXPECT_TRUE(pts[1].isEqualTo(OdGePoint3d(200, 200, 0), OdGeTol(1e-9, 1e-6)));
  EXPECT_TRUE(pts[2].isEqualTo(OdGePoint3d(0, 0, 0), OdGeTol(1e-9, 1e-6)));
  EXPECT_EQ(square.IntersectWith(CGeBorder({500, 0, 0}, {600, 0, 0}, 0), count, pts, 1.0), 0);
  // A valid edge without crossings does set the count, to 0, unlike the null edge above.
  EXPECT_EQ(count, 0);

  const OdGeLineSeg2d across(OdGePoint2d(-50, 100), OdGePoint2d(250, 100));
  OdArray<OdGePoint2d> plan;
  plan.append(OdGePoint2d(1, 1));
  EXPECT_EQ(square.IntersectWith(&across, plan, 0.0), 1);
  // The curve overload appends too: the left and right sides add two points to the one present.
  EXPECT_EQ(plan.length(), 3u);
  const OdGeLineSeg2d away(OdGePoint2d(500, 0), OdGePoint2d(600, 0));
  OdArray<OdGePoint2d> none;
  EXPECT_EQ(square.IntersectWith(&away, none, 0.0), 0);
}

TEST(LoopClassify, NearestEdgeDirectionAndExtents) {
  const CGeArea loop = MakeLoop(loop_test::Shapes()[0]);
  OdGePoint3d closest;
  EXPECT_EQ(loop.GetClosestPoint(OdGePoint3d(200, 500, 0), closest), 2);
  EXPECT_NEAR(closest.y, 400.0, 1e-9);
  // (-10, -10) is nearest to vertex 0, which edges 0 and 3 share at the same distance of about
  // 14.1.
  EXPECT_EQ(loop.GetClosestPoint(OdGePoint3d(-10, -10, 0), closest), 0) << "the first of equally near edges";
  EXPECT_EQ(CGeArea().GetClosestPoint(OdGePoint3d(), closest), -1);

  // The edge is compared with the loop edge nearest to it, here the bottom, which runs towards +x.
  EXPECT_EQ(loop.IsBorderSameDirc(CGeBorder({100, 10, 0}, {300, 10, 0}, 0)), 1);
  EXPECT_EQ(loop.IsBorderSameDirc(CGeBorder({300, 10, 0}, {100, 10, 0}, 0)), 0);
  // Beside the top of the arc, which runs towards -x there.
  EXPECT_EQ(loop.IsBorderSameDirc(CGeBorder({250, 420, 0}, {150, 420, 0}, 0)), 1);
  EXPECT_EQ(CGeArea().IsBorderSameDirc(CGeBorder({0, 0, 0}, {1, 0, 0}, 0)), 0);

  const OdGeExtents3d box = loop.getGeomExtents();
  EXPECT_NEAR(box.minPoint().x, 0.0, 1e-9);
  // 400 is the top of the arc; the vertices reach no higher than y = 200, so a box of vertices
  // alone would fail here.
  EXPECT_NEAR(box.maxPoint().y, 400.0, 1e-9);
  // The empty box is inverted, minimum above maximum, so that it contains no point.
  const OdGeExtents3d empty = CGeArea().getGeomExtents();
  EXPECT_EQ(empty.minPoint().x, 1e20);
  EXPECT_EQ(empty.maxPoint().x, -1e20);
  EXPECT_EQ(CGeArea().IsPtOut(OdGePoint3d(), 1.0), 1);
  EXPECT_EQ(CGeArea().IsPtIn(OdGePoint3d(), 1.0), 0);
}

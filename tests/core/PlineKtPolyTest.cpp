/*
 * Checks the KtPoly helpers that work on KtDbPLine from outside: filling a polyline from arrays, a
 * loop or another polyline, reading its vertices in plan, creating and deleting it on the heap,
 * and testing or editing it with points. The filling tests start from a target that already has
 * vertices, so leftovers would show. The editing tests compare the whole polyline afterwards, both
 * when a vertex is added and when nothing may change. Heap polylines have to go back through
 * DeletePolyline for the memory count to balance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtPoly.h>

#include "PlineTestSupport.h"

using pline_test::ExpectPointNear;
using pline_test::ExpectSameVertices;
using pline_test::MakePoly;
using pline_test::MemoryBalance;

namespace {

constexpr double kPi = std::numbers::pi;

// With four points, four bulges give one segment per point and a closed polyline, while three give
// the segments between the points and an open one. Other counts do not fit and leave the target
// empty and open. The target starts closed, with one vertex and normal -Z: the vertex and flag are
// replaced and the normal is kept.
TEST(PlineKtPoly, AssignPolyClosesWhenPointsAndBulgesPairUp) {
  OdArray<OdGePoint2d> points{OdGePoint2d(0, 0), OdGePoint2d(100, 0), OdGePoint2d(100, 100),
                              OdGePoint2d(0, 100)};
  struct Case {
    unsigned bulges;
    int vertices;
    int closed;
  };
  for (const Case& c : {Case{4, 4, 1}, Case{3, 4, 0}, Case{2, 0, 0}, Case{5, 0, 0}}) {
    SCOPED_TRACE(c.bulges);
    OdArray<double> bulges;
    for (unsigned i = 0; i < c.bulges; ++i)
      bulges.append(0.1 * (i + 1));
    KtDbPLine pl = MakePoly({{7, 7, 0.5, 7}}, 1, OdGeVector3d(0, 0, -1));
    KtPoly::AssignPoly(points, bulges, pl);
    EXPECT_EQ(pl.numVerts(), c.vertices);
    EXPECT_EQ(pl.isClosed(), c.closed);
    EXPECT_EQ(pl.normal(), OdGeVector3d(0, 0, -1));
    if (c.vertices == 4) {
      OdGePoint3d last;
      pl.getEndPoint(last);
      EXPECT_EQ(last, OdGePoint3d(0, 100, 0));
      // Bulge i is 0.1 * (i + 1), so the last is 0.4 when closed. When open no bulge was given for
      // the last vertex, and it gets 0.
      EXPECT_DOUBLE_EQ(pl.getBulgeAt(3), c.closed ? 0.4 : 0.0);
    }
  }

  const KtDbPLine source = MakePoly({{0, 0, 0.5, 3}, {100, 0, 0, 3}}, 1, OdGeVector3d(0, 1, 0));
  using Copy = void (*)(const KtDbPLine&, KtDbPLine&);
  // AssignPoly also has forms for arrays and for a loop; the casts pick the one that takes a
  // source and a target. All three copies take over the normal, which the array form leaves alone.
  for (Copy copy : {static_cast<Copy>(&KtPoly::AssignPoly), static_cast<Copy>(&KtPoly::ChangePoly),
                    static_cast<Copy>(&KtPoly::ChangePoly3d)}) {
    KtDbPLine target = MakePoly({{5, 5}}, 0);
    copy(source, target);
    ExpectSameVertices(target, source);
    EXPECT_EQ(target.normal(), source.normal());
  }
}

// The end of an edge is not stored, since the next edge begins there: three edges give three
// vertices. The height z = 7 comes along, but the target keeps its own normal.
TEST(PlineKtPoly, AssignPolyFromALoopTakesEachEdgesBeginAndBulge) {
  CGeBorderArray edges;
  edges.Add(CGeBorder(OdGePoint3d(0, 0, 7), OdGePoint3d(100, 0, 7), 0.5));
  edges.Add(CGeBorder(OdGePoint3d(100, 0, 7), OdGePoint3d(100, 100, 7), 0.0));
  edges.Add(CGeBorder(OdGePoint3d(100, 100, 7), OdGePoint3d(0, 0, 7), -0.25));
  CGeArea area;
  area.Set(edges);
  KtDbPLine pl = MakePoly({{5, 5}, {6, 6}}, 0, OdGeVector3d(0, 0, -1));
  KtPoly::AssignPoly(pl, area);
  ExpectSameVertices(pl, MakePoly({{0, 0, 0.5, 7}, {100, 0, 0, 7}, {100, 100, -0.25, 7}}, 1));
  EXPECT_EQ(pl.normal(), OdGeVector3d(0, 0, -1));
}

TEST(PlineKtPoly, VertexArraysComeOutInPlan) {
  const KtDbPLine pl = MakePoly({{0, 0, 0.25, 70}, {100, 0, -0.5, 70}, {100, 100, 0, 70}}, 1);
  // The arrays start with one foreign entry and must end with exactly three, so they are replaced
  // and not added to.
  OdArray<OdGePoint3d> points{OdGePoint3d(9, 9, 9)};
  OdArray<double> bulges{9.0};
  int closed = 0;
  ASSERT_EQ(KtPoly::GetPlPtAndBugle(&pl, points, bulges, closed), 1);
  ASSERT_EQ(points.length(), 3u);
  // The vertices lie at z = 70 but come out with z = 0, even in an array of 3D points.
  EXPECT_EQ(points[1], OdGePoint3d(100, 0, 0));
  EXPECT_EQ(bulges[1], -0.5);
  EXPECT_EQ(closed, 1);

  OdArray<OdGePoint2d> plan{OdGePoint2d(9, 9)};
  closed = 0;
  KtPoly::GetPlPtAndBugle(pl, plan, bulges, closed);
  ASSERT_EQ(plan.length(), 3u);
  EXPECT_EQ(plan[2], OdGePoint2d(100, 100));
  EXPECT_EQ(bulges.length(), 3u);
  EXPECT_EQ(closed, 1);
  ASSERT_EQ(KtPoly::GetPlPtAndBugle(&pl, plan, bulges), 1);
  EXPECT_EQ(plan.length(), 3u);

  // A null polyline answers 0 and leaves the arrays as they were.
  EXPECT_EQ(KtPoly::GetPlPtAndBugle(static_cast<const KtDbPLine*>(nullptr), points, bulges), 0);
  EXPECT_EQ(KtPoly::GetPlPtAndBugle(static_cast<const KtDbPLine*>(nullptr), plan, bulges), 0);
  EXPECT_EQ(points.length(), 3u);
  EXPECT_EQ(KtPoly::GetBulgeAt(&pl, 0), 0.25);
  // An index past the end and a null polyline both give 0, which cannot be told from a straight
  // segment.
  EXPECT_EQ(KtPoly::GetBulgeAt(&pl, 3), 0.0);
  EXPECT_EQ(KtPoly::GetBulgeAt(nullptr, 0), 0.0);
}

TEST(PlineKtPoly, HeapPolylinesAreRegisteredUntilDeleted) {
  MemoryBalance memory;
  KtDbPLine* pl = KtPoly::CreatePolyline();
  EXPECT_EQ(pl->numVerts(), 0);
  pl->addVertexAt(0, OdGePoint2d(1, 2), 0.0);
  KtPoly::DeletePolyline(pl);
  EXPECT_EQ(pl, nullptr);
  // Deleting sets the caller's pointer to null, so a second call with the same variable has
  // nothing left to delete.
  KtPoly::DeletePolyline(pl);

  // The polyline made from an edge belongs to the caller. It comes out in plan, without the z = 5
  // of the edge.
  KtDbPLine* edge = CGeBorder(OdGePoint3d(0, 0, 5), OdGePoint3d(100, 0, 5), 0.5).CreatePoly();
  ExpectSameVertices(*edge, MakePoly({{0, 0, 0.5}, {100, 0}}, 0));
  KtPoly::DeletePolyline(edge);
  EXPECT_TRUE(memory.Balanced());
  // The two are the polyline from CreatePolyline and the one from CreatePoly; both are registered
  // under the same name, so DeletePolyline fits both.
  EXPECT_EQ(memory.AddedUnder("KtPoly"), 2);
}

TEST(PlineKtPoly, PointsAgainstACircleFollowTheirDistanceFromTheCentre) {
  // A circle of radius 100 about (20, -30), made of two half circles, raised to z = 30.
  const KtDbPLine circle = MakePoly({{120, -30, 1.0, 30}, {-80, -30, 1.0, 30}}, 1);
  // The fixed seed gives the same points on every run with the same standard library, so a failure
  // can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-150.0, 150.0);
  int inside = 0;
  for (int k = 0; k < 300; ++k) {
    // The points have z = 0 and the circle z = 30, so inside and outside are decided in plan.
    const OdGePoint3d p(20 + coordinate(random), -30 + coordinate(random), 0);
    const double dist = std::hypot(p.x - 20, p.y + 30);
    // Points within 2 of the outline are left out. That is wider than the tolerance of 1.0, so for
    // the rest inside and outside are exact opposites.
    if (std::abs(dist - 100) < 2.0) continue;
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_EQ(KtPoly::IsPtIn(p, circle, 1.0), dist < 100 ? 1 : 0);
    EXPECT_EQ(KtPoly::IsPtOut(p, circle, 1.0), dist > 100 ? 1 : 0);
    inside += dist < 100;
  }
  // Guards against a run that hardly tests the inside. The circle covers about 35 percent of the
  // 300 by 300 square, so roughly 100 of the 300 points should fall in it.
  EXPECT_GT(inside, 50);
  // On the outline is neither inside nor outside.
  EXPECT_EQ(KtPoly::IsPtIn(OdGePoint3d(20, 70, 0), circle, 1.0), 0);
  EXPECT_EQ(KtPoly::IsPtOut(OdGePoint3d(20, 70, 0), circle, 1.0), 0);
}

// Cuts the area with a line through the middle of its box and takes the middle of the chord. In
// the L, the line x = 50 runs inside from y = 0 to y = 20, which gives (50, 10). A chord of 100 is
// too short for a tolerance of 150: the answer is then 0 and the point is left as it was.
TEST(PlineKtPoly, PointOnAreaIsTheMiddleOfAnInsideChord) {
  struct Case {
    const char* name;
    KtDbPLine pl;
    double tol;
    int result;
    OdGePoint3d point;
  };
  const OdGePoint3d untouched(-1, -1, -1);
  const Case cases[] = {
      // As tall as wide: the vertical line through the centre first.
      {"square", MakePoly({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1), 0.1, 1, OdGePoint3d(50, 50, 0)},
      // The centre of the box lies outside; the first chord inside is the bottom bar's.
      {"L", MakePoly({{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}}, 1), 0.1, 1,
       OdGePoint3d(50, 10, 0)},
      {"wide", MakePoly({{0, 0}, {300, 0}, {300, 100}, {0, 100}}, 1), 0.1, 1, OdGePoint3d(150, 50, 0)},
      {"circle", MakePoly({{100, 0, 1.0}, {-100, 0, 1.0}}, 1), 0.1, 1, OdGePoint3d(0, 0, 0)},
      {"narrower than tol", MakePoly({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1), 150.0, 0, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdGePoint3d point = untouched;
    EXPECT_EQ(KtPoly::GetPtOnArea(c.pl, point, c.tol), c.result);
    ExpectPointNear(point, c.point, 1e-9);
  }
}

// A point close to a vertex returns that vertex and adds nothing. A point close to a segment is
// first drawn onto it, so (50, 0.4) becomes a vertex at (50, 0). A point 3 away is refused and the
// index remains -1.
TEST(PlineKtPoly, GripsReuseNearVerticesOrSplitTheirSegment) {
  const KtDbPLine hook = MakePoly({{0, 0}, {100, 0}, {100, 100}}, 0);
  struct Case {
    const char* name;
    OdGePoint3d point;
    int result;
    int index;
    KtDbPLine after;
  };
  const Case cases[] = {
      {"on a segment", OdGePoint3d(50, 0.4, 0), 1, 1, MakePoly({{0, 0}, {50, 0}, {100, 0}, {100, 100}}, 0)},
      {"near a vertex", OdGePoint3d(100, 99.5, 0), 1, 2, hook},
      {"off the polyline", OdGePoint3d(50, 3, 0), 0, -1, hook},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KtDbPLine pl = hook;
    int index = -1;
    EXPECT_EQ(KtPoly::InsertGripPt(c.point, pl, index), c.result);
    EXPECT_EQ(index, c.index);
    ExpectSameVertices(pl, c.after, 1e-12);
  }

  // A half circle split at its top keeps its shape: two quarter circles.
  KtDbPLine half = MakePoly({{100, 0, 1.0}, {-100, 0}}, 0);
  int index = -1;
  ASSERT_EQ(KtPoly::InsertGripPt(OdGePoint3d(0, 100, 0), half, index), 1);
  EXPECT_EQ(index, 1);
  // Bulge 1 is tan(180 / 4 degrees). Each half of the split arc spans 90 degrees, so its bulge is
  // tan(90 / 4 degrees), about 0.414; keeping 1 or halving it to 0.5 would change the shape.
  ExpectSameVertices(half, MakePoly({{100, 0, std::tan(kPi / 8)}, {0, 100, std::tan(kPi / 8)}, {-100, 0}}, 0),
                     1e-9);
}

TEST(PlineKtPoly, GripsOfRaisedAndTiltedPolylinesStayInTheirPlane) {
  // Raised to z = 50: a point given in plan reuses the vertex above it, and a new vertex keeps z = 50.
  KtDbPLine raised = MakePoly({{0, 0, 0, 50}, {100, 0, 0, 50}, {100, 100, 0, 50}}, 0);
  int index = -1;
  ASSERT_EQ(KtPoly::InsertGripPt(OdGePoint3d(100, 0, 0), raised, index), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(raised.numVerts(), 3);
  // The plan point (100, 40) lies on segment 1, so the new vertex gets index 2 and the old vertex
  // 2 moves up.
  ASSERT_EQ(KtPoly::InsertGripPt(OdGePoint3d(100, 40, 0), raised, index), 1);
  EXPECT_EQ(index, 2);
  OdGePoint3d inserted;
  raised.getPointAt(2, inserted);
  ExpectPointNear(inserted, OdGePoint3d(100, 40, 50), 1e-9);

  const OdGeMatrix3d tilt = OdGeMatrix3d::translation(OdGeVector3d(30, -40, 500)) *
                            OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 1, 0.3), OdGePoint3d(50, 20, 0));
  KtDbPLine tilted = MakePoly({{0, 0}, {100, 0, 0.4}, {100, 100}}, 0);
  tilted.transformBy(tilt);
  // Here the point is given in space, on the tilted polyline itself, and the new vertex has to
  // come back at that same place.
  ASSERT_EQ(KtPoly::InsertGripPt(tilt * OdGePoint3d(60, 0, 0), tilted, index), 1);
  EXPECT_EQ(index, 1);
  tilted.getPointAt(1, inserted);
  ExpectPointNear(inserted, tilt * OdGePoint3d(60, 0, 0), 1e-9);
  EXPECT_EQ(tilted.numVerts(), 4);
}

TEST(PlineKtPoly, SuitSrcToDesSnapsNearVertices) {
  const KtDbPLine src = MakePoly({{0, 0}, {100, 0}, {100, 100}}, 0);
  // The first vertex is about 0.36 from (0, 0), within the tolerance of 0.5, and takes over that
  // vertex. The second is 100 from the source and stays.
  KtDbPLine des = MakePoly({{0.3, 0.2, 0, 9}, {100, 200}}, 0);
  KtPoly::SuitSrcToDes(src, des, 0.5);
  ExpectSameVertices(des, MakePoly({{0, 0}, {100, 200}}, 0));

  // Above the 1.0 of the on-polyline test, vertices near the other polyline are drawn onto it.
  KtDbPLine wide = MakePoly({{50, 2.5}, {50, -100}, {103, 50}}, 0);
  KtPoly::SuitSrcToDes(src, wide, 5.0);
  // The first vertex drops 2.5 onto segment 0 and the third moves 3 onto segment 1. The second is
  // 100 away and stays.
  ExpectSameVertices(wide, MakePoly({{50, 0}, {50, -100}, {100, 50}}, 0), 1e-9);
  // A vertex of src near des becomes a vertex of des.
  KtDbPLine passing = MakePoly({{80, 3}, {120, 3}}, 0);
  KtPoly::SuitSrcToDes(src, passing, 5.0);
  // The end (120, 3) is 20 from the source and stays, while (80, 3) drops onto it. The source
  // corner (100, 0) is then near the middle of the target's segment and is inserted there.
  ExpectSameVertices(passing, MakePoly({{80, 0}, {100, 0}, {120, 3}}, 0), 1e-9);

  KtDbPLine empty;
  KtPoly::SuitSrcToDes(KtDbPLine(), wide, 5.0);
  // An empty polyline is accepted on either side, and an empty target gains no vertices.
  KtPoly::SuitSrcToDes(src, empty, 5.0);
  EXPECT_EQ(empty.numVerts(), 0);
}

}  // namespace

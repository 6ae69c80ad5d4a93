/*
 * Checks how KtDbPLine keeps its own list of vertices: index limits, reversing, dropping repeats,
 * cutting the list down, exchange with arrays, and copying. A bulge is stored at the vertex where
 * its segment starts, and most of the expected lists follow from that. ExpectVertices compares
 * position in plan and bulge, while the closed flag, normal and height are checked separately
 * where they matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/Owned.h>

#include "PlineTestSupport.h"

using pline_test::ExpectSameVertices;
using pline_test::MakePoly;
using pline_test::MemoryBalance;

namespace {

struct Expected {
  double x;
  double y;
  double bulge;
};

void ExpectVertices(const KtDbPLine& pl, const std::vector<Expected>& expected) {
  // A wrong count leaves this helper before expected is indexed past its end. It does not end the
  // calling test, which goes on to its next check.
  ASSERT_EQ(pl.numVerts(), static_cast<int>(expected.size()));
  for (int i = 0; i < pl.numVerts(); ++i) {
    SCOPED_TRACE(i);
    OdGePoint3d p;
    ASSERT_EQ(pl.getPointAt(i, p), eOk);
    EXPECT_DOUBLE_EQ(p.x, expected[i].x);
    EXPECT_DOUBLE_EQ(p.y, expected[i].y);
    EXPECT_DOUBLE_EQ(pl.getBulgeAt(i), expected[i].bulge);
  }
}

TEST(Pline, VertexIndexesOutsideTheListAnswer28AndChangeNothing) {
  KtDbPLine pl = MakePoly({{0, 0, 0.5}, {100, 0}}, 0);
  const OdGePoint3d p(7, 8, 9);
  OdGePoint3d out(1, 2, 3);
  double bulge = 4.0;
  // The low 32 bits of 1 << 40 are zero, so an index cut down to 32 bits would pass as vertex 0.
  for (const __int64 bad : {-1LL, 2LL, 1LL << 40}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(pl.removeVertexAt(bad), eInvalidIndex);
    EXPECT_EQ(pl.getPointAt(bad, out), eInvalidIndex);
    EXPECT_EQ(pl.setPointAt(bad, p), eInvalidIndex);
    EXPECT_EQ(pl.getBulgeAt(bad, bulge), eInvalidIndex);
    EXPECT_EQ(pl.getBulgeAt(bad), 0.0);
    EXPECT_EQ(pl.setBulgeAt(bad, 1.0), eInvalidIndex);
  }
  // Inserting allows one index more than the other calls, the count itself. With two vertices 2 is
  // valid and 3 is not.
  EXPECT_EQ(pl.addVertexAt(3, p, 0.0), eInvalidIndex);
  EXPECT_EQ(pl.addVertexAt(-1, p, 0.0), eInvalidIndex);
  ExpectVertices(pl, {{0, 0, 0.5}, {100, 0, 0}});
  EXPECT_EQ(out.x, 1.0);
  EXPECT_EQ(bulge, 4.0);

  // The count itself appends; inserting moves the later vertices up.
  EXPECT_EQ(pl.addVertexAt(2, OdGePoint2d(100, 100), 0.25), eOk);
  EXPECT_EQ(pl.addVertexAt(0, OdGePoint2d(-100, 0), 0.0), eOk);
  ExpectVertices(pl, {{-100, 0, 0}, {0, 0, 0.5}, {100, 0, 0}, {100, 100, 0.25}});

  KtDbPLine empty;
  EXPECT_EQ(empty.getStartPoint(out), eInvalidIndex);
  EXPECT_EQ(empty.getEndPoint(out), eInvalidIndex);
  EXPECT_EQ(empty.isOnlyLines(), 1);
}

TEST(Pline, EndPointOfAClosedPolylineIsItsLastVertex) {
  // The end point is the last vertex even when closed, whereas a walk by distance ends at vertex
  // 0.
  const KtDbPLine pl = MakePoly({{0, 0}, {100, 0}, {100, 100}}, 1);
  OdGePoint3d end;
  ASSERT_EQ(pl.getEndPoint(end), eOk);
  EXPECT_EQ(end, OdGePoint3d(100, 100, 0));
  EXPECT_EQ(pl.isOnlyLines(), 1);
  // A bulge of 1e-7 still counts as straight, so the test for lines has a tolerance.
  EXPECT_EQ(MakePoly({{0, 0}, {100, 0, 1e-7}}, 0).isOnlyLines(), 1);
  // The unused bulge of the last vertex of an open polyline counts too.
  EXPECT_EQ(MakePoly({{0, 0}, {100, 0, 0.5}}, 0).isOnlyLines(), 0);
}

// A segment run backwards starts at its other end and bends the other way, so its bulge has to
// move by one vertex and change sign. The 0.5 from (0, 0) to (100, 0) becomes -0.5 at (100, 0).
TEST(Pline, ReverseRunsTheSameSegmentsBackwards) {
  KtDbPLine open = MakePoly({{0, 0, 0.5}, {100, 0, 0.0}, {100, 100, 0.7}}, 0);
  open.Reverse();
  // The bulge 0.7 belonged to no segment and is gone.
  ExpectVertices(open, {{100, 100, -0.0}, {100, 0, -0.5}, {0, 0, 0.0}});

  KtDbPLine closed = MakePoly({{0, 0, 0.2}, {100, 0, 0.3}, {100, 100, 0.4}}, 1);
  // The closing segment takes part here: its 0.4 moves from (100, 100) to (0, 0). No bulge is
  // lost, so reversing twice restores the list.
  closed.Reverse();
  ExpectVertices(closed, {{100, 100, -0.3}, {100, 0, -0.2}, {0, 0, -0.4}});
  closed.Reverse();
  ExpectVertices(closed, {{0, 0, 0.2}, {100, 0, 0.3}, {100, 100, 0.4}});

  KtDbPLine empty;
  empty.Reverse();
  EXPECT_EQ(empty.numVerts(), 0);
}

TEST(Pline, RemoveRepeatVertexDropsRepeatsButNotFullCircles) {
  // A, B, B', A': A' repeats A across the closing segment, then B repeats B'.
  KtDbPLine pl = MakePoly({{0, 0}, {100, 0}, {100, 1e-7}, {1e-7, 0}}, 1);
  // Of two equal neighbours the one that comes first along the polyline goes: A' goes before A
  // across the closing segment, and B before B'. That is why (100, 1e-7) survives and not (100,
  // 0).
  pl.RemoveRepeatVertex(1e-6);
  ExpectVertices(pl, {{0, 0, 0}, {100, 1e-7, 0}});

  // Open: the last vertex is never compared with the first.
  KtDbPLine open = MakePoly({{0, 0}, {100, 0}, {0, 0}}, 0);
  open.RemoveRepeatVertex(1e-6);
  EXPECT_EQ(open.numVerts(), 3);

  // A bulge of 1 may be a full circle back onto the same point.
  KtDbPLine circle = MakePoly({{0, 0, 1.0}, {0, 0, 0.0}, {100, 0}}, 0);
  circle.RemoveRepeatVertex(1e-6);
  EXPECT_EQ(circle.numVerts(), 3);

  // A closed A, A keeps one vertex: the last one is never compared with itself.
  KtDbPLine twice = MakePoly({{50, 50}, {50, 50}}, 1);
  twice.RemoveRepeatVertex(1e-6);
  ExpectVertices(twice, {{50, 50, 0}});
  KtDbPLine thrice = MakePoly({{50, 50}, {50, 50}, {50, 50}}, 1);
  thrice.RemoveRepeatVertex(1e-6);
  EXPECT_EQ(thrice.numVerts(), 1);
}

TEST(Pline, ResetKeepsTheFirstVerticesAndOpensThePolyline) {
  struct Case {
    int keepFirst;
    int keepCount;
    int expectedCount;
  };
  // A count above the five vertices keeps all of them, and zero or a negative count keeps none.
  // With keepFirst = 0 the count is ignored and the list is emptied. The polyline ends up open
  // with its normal kept in all five cases.
  for (const Case& c : {Case{1, 2, 2}, Case{1, 7, 5}, Case{1, 0, 0}, Case{1, -1, 0}, Case{0, 3, 0}}) {
    SCOPED_TRACE(c.keepCount);
    KtDbPLine pl = MakePoly({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}, 1, OdGeVector3d(0, 0, -1));
    pl.reset(c.keepFirst, c.keepCount);
    EXPECT_EQ(pl.numVerts(), c.expectedCount);
    EXPECT_EQ(pl.isClosed(), 0);
    EXPECT_EQ(pl.normal(), OdGeVector3d(0, 0, -1));
    if (c.expectedCount > 1) {
      OdGePoint3d last;
      pl.getEndPoint(last);
      // The x values rise by 100, so this shows that the vertices were kept from the front: two
      // kept vertices end at x = 100.
      EXPECT_EQ(last.x, 100.0 * (c.expectedCount - 1));
    }
  }
}

TEST(Pline, SetPolyTakesTheShorterArrayAndGetPolyGivesItBack) {
  OdArray<OdGePoint3d> points;
  for (int i = 0; i < 5; ++i)
    points.append(OdGePoint3d(100.0 * i, 0, 7));
  OdArray<double> bulges{0.1, 0.2, 0.3};
  KtDbPLine pl;
  pl.setNormal(OdGeVector3d(0, 0, -3));
  // Five points and three bulges give three vertices; the points left over are dropped.
  pl.SetPoly(points, bulges, 1);
  EXPECT_EQ(pl.numVerts(), 3);
  EXPECT_EQ(pl.isClosed(), 1);
  // The normal set as (0, 0, -3) keeps its direction but has length 1 by now.
  EXPECT_EQ(pl.normal(), OdGeVector3d(0, 0, -1));

  OdArray<OdGePoint3d> outPoints{OdGePoint3d(1, 1, 1)};
  OdArray<double> outBulges{9.0};
  int closed = 0;
  pl.GetPoly(outPoints, outBulges, closed);
  ASSERT_EQ(outPoints.length(), 3u);
  EXPECT_EQ(outPoints[2], OdGePoint3d(200, 0, 7));
  EXPECT_EQ(outBulges[2], 0.3);
  EXPECT_EQ(closed, 1);

  OdArray<OdGePoint2d> plan{OdGePoint2d(5, 5)};
  // Now the bulges are the longer array, and two vertices result. Plan points carry no height, so
  // the earlier z = 7 must not remain.
  pl.SetPoly(OdArray<OdGePoint2d>{OdGePoint2d(1, 2), OdGePoint2d(3, 4)}, OdArray<double>{0.5, 0.6, 0.7}, 0);
  pl.GetPoly(plan, outBulges, closed);
  ASSERT_EQ(plan.length(), 2u);
  EXPECT_EQ(plan[1], OdGePoint2d(3, 4));
  EXPECT_EQ(closed, 0);
  OdGePoint3d first;
  pl.getStartPoint(first);
  EXPECT_EQ(first.z, 0.0);
}

TEST(Pline, CopiesAreDeepAndSurviveSelfAssignment) {
  // The inner block destroys its polylines before the balance is taken; without it they would
  // still count as allocated.
  MemoryBalance memory;
  {
    KtDbPLine pl = MakePoly({{0, 0, 0.5}, {100, 0}, {100, 100, -0.25}}, 1, OdGeVector3d(0, 0, -1));
    const KtDbPLine before(pl);
    KtDbPLine& alias = pl;
    // Assigning a polyline to itself would lose the vertices if the old ones were released before
    // being copied.
    pl = alias;
    ExpectSameVertices(pl, before);
    EXPECT_EQ(pl.normal(), before.normal());

    KtDbPLine copy(pl);
    copy.setPointAt(0, OdGePoint3d(-50, -50, 0));
    copy.setBulgeAt(0, 0.0);
    ExpectSameVertices(pl, before);

    // Assigning the polyline's own XY-plane copy releases that copy while it is read.
    const KtDbPLine* onPlane = pl.GetPLineOnPlane();
    ASSERT_NE(onPlane, nullptr);
    // The contents are saved first because onPlane points to something that pl owns and gives up
    // in the assignment; the pointer must not be used after it.
    const KtDbPLine flat(*onPlane);
    pl = *onPlane;
    ExpectSameVertices(pl, flat);
    EXPECT_EQ(pl.IsOnXYPlane(), 1);

    // Clone hands over a heap object that the caller has to delete under its registered name.
    KtDbPLine* heap = pl.Clone();
    ExpectSameVertices(*heap, flat);
    DeleteRegistered(heap, "KtDbPLine");
  }
  EXPECT_TRUE(memory.Balanced());
  // Without any registration the balance would hold trivially, so at least one is required.
  EXPECT_GT(memory.AddedUnder("KtDbPLine"), 0);
}

}  // namespace

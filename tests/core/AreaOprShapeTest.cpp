/*
 * Checks AreaOpr's work on edge lists and loops against shapes whose answers can be worked out by
 * hand. Small helpers turn points into edges, chains and polylines, and the tests pass these to
 * AreaOpr and compare counts, end points, bulges and areas. Several outputs are filled with a
 * marker value beforehand, which shows whether a call replaces, keeps or leaves alone what the
 * caller passed in. The tests share no state, but within a test later checks often reuse arrays
 * filled by earlier ones, so the order of statements matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>

#include "LoopTestShapes.h"

using loop_test::kPi;
using loop_test::MakeLoop;

namespace {

CGeBorder Line(double x0, double y0, double x1, double y1) {
  return CGeBorder({x0, y0, 0}, {x1, y1, 0}, 0.0);
}

bool Near(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-6) {
  return a.distanceTo(b) < tol;
}

// Joins consecutive points by straight edges: n points give n - 1 edges, or n when closed. The
// test `i + 1 < n` keeps the unsigned arithmetic right for an empty list, but closing needs at
// least one point, because points[n - 1] is read.
CGeBorderArray Chain(const std::vector<OdGePoint3d>& points, bool closed) {
  CGeBorderArray chain;
  const size_t n = points.size();
  for (size_t i = 0; i + 1 < n; ++i)
    chain.Add(CGeBorder(points[i], points[i + 1], 0.0));
  if (closed) chain.Add(CGeBorder(points[n - 1], points[0], 0.0));
  return chain;
}

// The bulge given with a vertex belongs to the segment that leaves it, so in a closed polyline the
// last vertex shapes the segment back to the first.
KtDbPLine Polyline(const std::vector<loop_test::Vertex>& vertices, int closed) {
  KtDbPLine pl;
  for (size_t i = 0; i < vertices.size(); ++i) {
    pl.addVertexAt(static_cast<__int64>(i), OdGePoint2d(vertices[i].x, vertices[i].y), vertices[i].bulge);
  }
  pl.setClosed(closed);
  return pl;
}

// Records what the memory manager is told, to see that handed-out edges are registered once.
class MemoryLog : public CKTMemoryObserver {
 public:
  // Keeps pointers registered under AreaOpr's own unit and ignores other units, so unrelated
  // registrations cannot upset the counts compared later.
  void OnAddMemoryInfo(const void* pointer, const char* unit, int) override {
    if (std::string(unit) == AreaOpr::kMemoryUnit) live.insert(pointer);
  }
  // Erasing a pointer that was never stored does nothing, so removals need no check of the unit.
  void OnRemoveMemoryInfo(const void* pointer, const char*, int) override { live.erase(pointer); }
  std::set<const void*> live;
};

}  // namespace

TEST(AreaOprShape, RemovingUnneededVertices) {
  // A square whose sides are each split in two, one of them by an arc split in two, with a null edge.
  CGeBorderArray edges;
  edges.Add(Line(0, 0, 100, 0));
  edges.Add(Line(100, 0, 200, 0));
  edges.Add(Line(200, 0, 200, 100));
  edges.Add(Line(200, 100, 200, 100.2));
  edges.Add(Line(200, 100.2, 200, 200));
  // Two quarter turns about (100, 200) with radius 100 form a half circle on top of the square. A
  // bulge is the tangent of a quarter of the sweep, here tan(90° / 4) = tan(pi / 8).
  edges.Add(CGeBorder({200, 200, 0}, {100, 300, 0}, std::tan(kPi / 8.0)));
  edges.Add(CGeBorder({100, 300, 0}, {0, 200, 0}, std::tan(kPi / 8.0)));
  edges.Add(Line(0, 200, 0, 100));
  edges.Add(Line(0, 100, 0, 0));
  CGeArea loop;
  loop.Set(edges);
  // The expected area is 200 * 200 plus half a circle of radius 100, about 55708. Removing
  // needless vertices must not change it.
  const double area = loop.GetArea();

  CGeArea merged(loop);
  // With the last argument 1, straight runs and arcs of one circle are joined as well as null
  // edges dropped: nine edges become bottom, right side, arc and left side.
  EXPECT_EQ(AreaOpr::RemoveVertexNotNeed(merged, 0.001, 1), 1);
  ASSERT_EQ(merged.GetBorderCount(), 4);
  EXPECT_NEAR(merged.GetArea(), area, 1e-6);
  EXPECT_TRUE(Near(merged.GetBorderAt(2).GetPointBegin(), {200, 200, 0}));
  // The two quarters join into a sweep of pi, and tan(pi / 4) = 1.
  EXPECT_NEAR(merged.GetBorderAt(2).GetBulge(), 1.0, 1e-9);

  CGeArea nullsOnly(loop);
  // With 0 only the edge of length 0.2 goes, leaving eight. The edge after it now begins at (200,
  // 100) instead of (200, 100.2), which keeps the loop closed.
  EXPECT_EQ(AreaOpr::RemoveVertexNotNeed(nullsOnly, 0.001, 0), 1);
  EXPECT_EQ(nullsOnly.GetBorderCount(), 8);
  EXPECT_TRUE(Near(nullsOnly.GetBorderAt(3).GetPointBegin(), {200, 100, 0}));

  // A run that turns back along its own line collapses too; a loop left with one edge stays as it was.
  CGeArea spike = MakeLoop({{0, 0, 0}, {300, 0, 0}, {200, 0, 0}});
  EXPECT_EQ(AreaOpr::RemoveVertexNotNeed(spike, 0.001, 1), 0);
  EXPECT_EQ(spike.GetBorderCount(), 3);
  CGeArea one;
  EXPECT_EQ(AreaOpr::RemoveVertexNotNeed(one, 0.001, 1), 0);
}

TEST(AreaOprShape, RemovingAndPickingByIndex) {
  CGeBorderArray five;
  for (int i = 0; i < 5; ++i)
    five.Add(Line(i * 100, 0, i * 100 + 100, 0));
  // Edge i begins at x = 100 * i, so the list of begin abscissas tells which edges are left and in
  // what order.
  const auto firstXs = [](const CGeBorderArray& edges) {
    std::vector<double> xs;
    for (const CGeBorder& e : edges)
      xs.push_back(e.GetPointBegin().x);
    return xs;
  };
  CGeBorderArray edges(five);
  OdArray<int> indexes;
  // The indexes are unsorted and 7 is out of range. Edges 3 and 1 must go as numbered before the
  // call, although removing one shifts those behind it.
  for (int k : {3, 1, 7})
    indexes.append(k);
  AreaOpr::RemoveBorder(edges, indexes);
  EXPECT_EQ(firstXs(edges), (std::vector<double>{0, 200, 400}));

  edges = five;
  indexes.clear();
  // Were the repeated 1 applied twice, the edge at 200 would be lost too. The negative index is
  // passed over.
  for (int k : {1, 1, -2, 4})
    indexes.append(k);
  AreaOpr::RemoveBorder(edges, indexes);
  EXPECT_EQ(firstXs(edges), (std::vector<double>{0, 200, 300})) << "a repeated index removes one edge";

  CGeBorderArray picked;
  // A marker edge that must be gone afterwards, since GetBorder replaces the output.
  picked.Add(Line(9, 9, 10, 10));
  indexes.clear();
  // Picking follows the order of the indexes and keeps repeats, unlike removal: 4, 0, 4 give 400,
  // 0, 400, and 9 is skipped.
  for (int k : {4, 9, 0, 4})
    indexes.append(k);
  AreaOpr::GetBorder(five, indexes, picked);
  EXPECT_EQ(firstXs(picked), (std::vector<double>{400, 0, 400}));
  // Source and output are the same array here. It holds three edges, so of the indexes 4, 9, 0, 4
  // only 0 is in range; emptying the output before reading it would lose that edge.
  AreaOpr::GetBorder(picked, indexes, picked);
  EXPECT_EQ(firstXs(picked), (std::vector<double>{400}));
}

TEST(AreaOprShape, SelfIntersection) {
  struct Case {
    const char* name;
    std::vector<OdGePoint3d> points;
    bool closed;
    int result;
  };
  // In the hidden crossing the lines y = x and x + y = 1000 meet at (500, 500), on edges that each
  // follow a straight joint. In the open chain whose last edge crosses the first, the two meet at
  // (240, 0); they are not neighbours there, as they would be in a closed ring. Merely touching an
  // edge counts as 1 too.
  const Case cases[] = {
      {"convex", {{0, 0, 0}, {400, 0, 0}, {400, 400, 0}, {0, 400, 0}}, true, 0},
      {"figure eight", {{0, 0, 0}, {400, 400, 0}, {400, 0, 0}, {0, 400, 0}}, true, 1},
      {"a crossing hidden behind a straight joint",
       {{0, 0, 0}, {200, 200, 0}, {1000, 1000, 0}, {1000, 0, 0}, {800, 200, 0}, {0, 1000, 0}},
       true,
       1},
      {"the same at the scale of the tolerance",
       {{0, 0, 0}, {2, 2, 0}, {10, 10, 0}, {10, 0, 0}, {8, 2, 0}, {0, 10, 0}},
       true,
       1},
      {"straight joints only", {{0, 0, 0}, {200, 0, 0}, {400, 0, 0}, {400, 400, 0}, {0, 400, 0}}, true, 0},
      {"open, the last edge crossing the first",
       {{0, 0, 0}, {400, 0, 0}, {400, 400, 0}, {200, -100, 0}},
       false,
       1},
      {"open, turning", {{0, 0, 0}, {400, 0, 0}, {400, 400, 0}, {0, 400, 0}}, false, 0},
      {"open, ending on its first edge",
       {{0, 0, 0}, {400, 0, 0}, {400, 400, 0}, {0, 400, 0}, {200, 0, 0}},
       false,
       1},
      {"a vertex touching an edge",
       {{0, 0, 0}, {400, 0, 0}, {400, 400, 0}, {200, 0, 0}, {0, 400, 0}},
       true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AreaOpr::IsSelfIntersect(Chain(c.points, c.closed)), c.result);
  }
  for (const loop_test::LoopShape& shape : loop_test::Shapes()) {
    SCOPED_TRACE(shape.name);
    EXPECT_EQ(AreaOpr::IsSelfIntersect(MakeLoop(shape)), 0);
  }
  EXPECT_EQ(AreaOpr::IsSelfIntersect(CGeBorderArray()), 0);
}

TEST(AreaOprShape, SelfIntersectionOfLargeRings) {
  // A star-shaped ring of many edges some 125 long does not cross itself; swapping two neighbouring
  // vertices makes two of its edges cross.
  std::mt19937 random(5);
  // The noise changes the radius but not the angle, which grows with i, so the ring stays free of
  // crossings whatever values are drawn.
  std::uniform_real_distribution<double> noise(-5.0, 5.0);
  // This many edges make about 200 million pairs, so a check that compares every pair would show
  // here as a very slow test.
  const int n = 20000;
  std::vector<OdGePoint3d> points;
  for (int i = 0; i < n; ++i) {
    const double angle = 2.0 * kPi * i / n;
    const double r = 400000.0 + 20000.0 * std::sin(7.0 * angle) + noise(random);
    points.push_back({r * std::cos(angle), r * std::sin(angle), 0.0});
  }
  EXPECT_EQ(AreaOpr::IsSelfIntersect(Chain(points, true)), 0);
  EXPECT_EQ(AreaOpr::IsSelfIntersect(Chain(points, false)), 0);
  // The order becomes 4999, 5001, 5000, 5002. The edges 4999-5001 and 5000-5002 overlap by one
  // angular step, and they are not neighbours, since the edge 5001-5000 lies between them.
  std::swap(points[5000], points[5001]);
  EXPECT_EQ(AreaOpr::IsSelfIntersect(Chain(points, true)), 1);
}

TEST(AreaOprShape, SlicingAnEdgeByAPolyline) {
  // The zigzag crosses y = 0 at x = 150, 250 and 300, which cuts the edge into pieces of length
  // 150, 100, 50 and 100.
  const KtDbPLine zigzag = Polyline({{100, -100, 0}, {200, 100, 0}, {300, -100, 0}, {300, 300, 0}}, 0);
  const CGeBorder edge = Line(0, 0, 400, 0);
  CGeBorderArray pieces;
  // The marker must not survive: appending would give five edges instead of four.
  pieces.Add(Line(1, 1, 2, 2));
  AreaOpr::SliceBorderByPoly(edge, zigzag, pieces, 0.1);
  ASSERT_EQ(pieces.GetSize(), 4);
  double total = 0.0;
  for (INT_PTR k = 0; k < pieces.GetSize(); ++k) {
    total += pieces[k].GetLength();
    if (k > 0) {
      EXPECT_TRUE(Near(pieces[k].GetPointBegin(), pieces[k - 1].GetPointEnd(), 1e-9));
    }
  }
  EXPECT_NEAR(total, 400.0, 1e-9);
  EXPECT_TRUE(Near(pieces[0].GetPointEnd(), {150, 0, 0}));
  EXPECT_TRUE(Near(pieces[3].GetPointBegin(), {300, 0, 0}));

  CGeBorderArray untouched;
  untouched.Add(Line(1, 1, 2, 2));
  // A null polyline leaves the output as it was, marker included. The cast is needed to choose the
  // pointer overload.
  AreaOpr::SliceBorderByPoly(edge, static_cast<const KtDbPLine*>(nullptr), untouched, 0.1);
  EXPECT_EQ(untouched.GetSize(), 1);
  AreaOpr::SliceBorderByPoly(edge, &zigzag, untouched, 0.1);
  EXPECT_EQ(untouched.GetSize(), 4);
}

TEST(AreaOprShape, EdgesMeetWholePolylines) {
  const KtDbPLine square = Polyline({{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}}, 1);
  const CGeBorder across = Line(-50, 100, 250, 100);
  int count = -1;
  OdArray<OdGePoint3d> pts;
  // A stale point that must be dropped, or the length below would be 3. The edge crosses the
  // square at x = 0 and x = 200.
  pts.append(OdGePoint3d(5, 5, 5));
  EXPECT_EQ(across.IntersectWith(&square, count, pts, 1.0), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(pts.length(), 2u);
  // A call that finds nothing still empties the point list.
  EXPECT_EQ(CGeBorder().IntersectWith(&square, count, pts, 1.0), 0);
  EXPECT_EQ(pts.length(), 0u);

  // Extended: this edge at its end reaches the polyline; an open polyline's own ends may be extended.
  const CGeBorder shortEdge = Line(-50, 100, 50, 100);
  // The hook's first segment stops at y = 50, below the edge's line y = 100. They meet at (100,
  // 100) only if the edge grows at its end and the hook at its begin.
  const KtDbPLine hook = Polyline({{100, 50, 0}, {100, -100, 0}, {300, -100, 0}}, 0);
  EXPECT_EQ(shortEdge.IntersectWith(&hook, pts, CGeBorder::SIDE_END, CGeBorder::SIDE_NONE, 1.0), 0);
  EXPECT_EQ(shortEdge.IntersectWith(&hook, pts, CGeBorder::SIDE_END, CGeBorder::SIDE_BEGIN, 1.0), 1);
  ASSERT_EQ(pts.length(), 1u);
  EXPECT_TRUE(Near(pts[0], {100, 100, 0}));
  // Extending the polyline at its end lengthens its last segment, which runs level with y = -100.
  EXPECT_EQ(shortEdge.IntersectWith(&hook, pts, CGeBorder::SIDE_END, CGeBorder::SIDE_END, 1.0), 0);
}

TEST(AreaOprShape, PolylinesToEdgesAndBack) {
  // The second and third vertices coincide, so the segment between them has no length despite its
  // bulge of 0.5.
  KtDbPLine pl = Polyline({{0, 0, 0}, {200, 0, 0.5}, {200, 0, 0}, {200, 200, 0}, {0, 200, -0.25}}, 1);
  CGeBorderArray edges;
  edges.Add(Line(1, 1, 2, 2));
  AreaOpr::GetBorderFrom(pl, edges);
  ASSERT_EQ(edges.GetSize(), 4) << "the repeated vertex gives no edge";
  EXPECT_DOUBLE_EQ(edges[3].GetBulge(), -0.25);
  // The 0.5 goes away with its segment and must not slip onto the next edge.
  EXPECT_DOUBLE_EQ(edges[1].GetBulge(), 0.0);
  CGeBorderArray plan;
  AreaOpr::GetBorderFromPl(pl, plan);
  ASSERT_EQ(plan.GetSize(), 4);

  KtDbPLine down(pl);
  down.setNormal(OdGeVector3d(0, 0, -1));
  // GetBorderFrom takes the normal into account and turns the bulge's sign for a polyline facing
  // down, while GetBorderFromPl, called next, passes on the stored bulge.
  AreaOpr::GetBorderFrom(down, edges);
  EXPECT_DOUBLE_EQ(edges[3].GetBulge(), 0.25) << "seen from above the bulges turn the other way";
  AreaOpr::GetBorderFromPl(down, plan);
  EXPECT_DOUBLE_EQ(plan[3].GetBulge(), -0.25);
  EXPECT_DOUBLE_EQ(AreaOpr::GetBorderFrom(down).GetBulge(), 0.0);
  EXPECT_DOUBLE_EQ(AreaOpr::GetBorderFrom(pl).GetBulge(), 0.0);
  EXPECT_TRUE(Near(AreaOpr::GetBorderFrom(KtDbPLine()).GetPointEnd(), {0, 0, 0}));

  // Back to a polyline: closed when the edges return to their start, open with one more vertex if not.
  KtDbPLine back;
  // Here plan holds the edges of the downward polyline with their stored bulges, which equal those
  // of pl, so the areas can be compared directly.
  AreaOpr::GetPolyFromBorder(plan, back);
  EXPECT_EQ(back.numVerts(), 4);
  EXPECT_TRUE(back.isClosed());
  double area = 0.0;
  double original = 0.0;
  back.getArea(area);
  pl.getArea(original);
  EXPECT_NEAR(area, original, 1e-6);
  // Without its closing edge the chain has three edges and needs 3 + 1 = 4 vertices.
  plan.RemoveAt(3);
  KtDbPLine open;
  AreaOpr::GetPlFromBorder(plan, open);
  EXPECT_EQ(open.numVerts(), 4);
  EXPECT_FALSE(open.isClosed());
  KtDbPLine empty;
  AreaOpr::GetPolyFromBorder(CGeBorderArray(), empty);
  EXPECT_EQ(empty.numVerts(), 0);
  EXPECT_TRUE(empty.isClosed());
  KtDbPLine openSource = Polyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 0);
  AreaOpr::GetBorderFrom(openSource, edges);
  EXPECT_EQ(edges.GetSize(), 2);

  MemoryLog log;
  // Declared after the log, so the scope ends before the log is destroyed.
  const CKTMemoryObserverScope scope(&log);
  CGeBorderHeapArray heap;
  AreaOpr::GetBorderPtrFrom(pl, heap);
  ASSERT_EQ(heap.GetSize(), 4);
  EXPECT_EQ(log.live.size(), 4u);
  for (CGeBorder* e : heap) {
    EXPECT_EQ(log.live.count(e), 1u);
    // The caller owns these edges. Each is taken off the memory manager's books under the same
    // unit before it is deleted.
    CKTMemoryManager::Instance()->RemoveMemoryInfo(e, AreaOpr::kMemoryUnit, __LINE__);
    delete e;
  }
  EXPECT_TRUE(log.live.empty());
}

TEST(AreaOprShape, BuildersAndRecognisers) {
  const CGeArea circle = AreaOpr::GetCircle(OdGePoint3d(50, 60, 7), 120.0);
  EXPECT_NEAR(circle.GetArea(), kPi * 120.0 * 120.0, 1e-6);
  EXPECT_EQ(circle.GetPlaneVct(), OdGeVector3d(0, 0, 1));
  OdGePoint3d centre;
  double r = 0.0;
  EXPECT_EQ(AreaOpr::IsCircle(circle, centre, r), 1);
  // The centre comes back with z = 0 although the circle was asked for at z = 7.
  EXPECT_TRUE(Near(centre, {50, 60, 0}));
  EXPECT_NEAR(r, 120.0, 1e-9);

  // A zero direction is accepted and lays the first side along x, as the lengths measured below
  // show.
  const CGeArea rect = AreaOpr::GetRect(OdGePoint3d(0, 0, 0), 400, 200, OdGeVector3d(0, 0, 0));
  EXPECT_NEAR(rect.GetArea(), 80000.0, 1e-6);
  double along = 0.0;
  double across = 0.0;
  EXPECT_EQ(AreaOpr::IsRect(rect, along, across, OdGeVector3d(1, 0, 0)), 1);
  EXPECT_NEAR(along, 400.0, 1e-9);
  EXPECT_NEAR(across, 200.0, 1e-9);
  // The sides are measured relative to the given direction, so asking along y swaps the two
  // lengths.
  EXPECT_EQ(AreaOpr::IsRect(rect, along, across, OdGeVector3d(0, 1, 0)), 1);
  EXPECT_NEAR(along, 200.0, 1e-9);
  EXPECT_NEAR(across, 400.0, 1e-9);

  // The vector has length 5, yet the sides stay 300 and 100: only its direction counts.
  const OdGeVector3d slant(3, 4, 0);
  const CGeArea turned = AreaOpr::GetRect(OdGePoint3d(1000, -500, 0), 300, 100, slant);
  EXPECT_NEAR(turned.GetArea(), 30000.0, 1e-6);
  EXPECT_EQ(turned.GetPlaneVct(), OdGeVector3d(0, 0, 1));
  EXPECT_EQ(AreaOpr::IsRect(turned, along, across, slant), 1);
  EXPECT_NEAR(along, 300.0, 1e-9);
  OdGePoint3d middle;
  turned.GetBarycenter(middle);
  EXPECT_TRUE(Near(middle, {1000, -500, 0}, 1e-9));
  EXPECT_NEAR(AreaOpr::GetRect(OdGePoint3d(0, 0, 0), 150, OdGeVector3d(1, 0, 0)).GetArea(), 22500.0, 1e-6);
  const CGeArea corners = AreaOpr::GetRect(OdGePoint3d(100, 100, 0), OdGePoint3d(400, 300, 0));
  EXPECT_NEAR(corners.GetArea(), 60000.0, 1e-6);
  EXPECT_EQ(corners.GetPlaneVct(), OdGeVector3d(0, 0, 1));

  const CGeArea rhombus = MakeLoop({{0, 0, 0}, {200, 0, 0}, {300, 200, 0}, {100, 200, 0}});
  // A marker value: IsRect must not write its outputs when it answers 0.
  along = -1.0;
  EXPECT_EQ(AreaOpr::IsRect(rhombus, along, across, OdGeVector3d(1, 0, 0)), 0);
  EXPECT_EQ(along, -1.0);
  EXPECT_EQ(AreaOpr::IsRect(MakeLoop({{0, 0, 0}, {200, 0, 0}, {200, 100, 0}, {100, 200, 0}, {0, 100, 0}}),
                            along, across, OdGeVector3d(1, 0, 0)),
            0);
  centre = OdGePoint3d(1, 1, 1);
  EXPECT_EQ(AreaOpr::IsCircle(rect, centre, r), 0);
  // Both arcs span a chord of 200, but bulge 1.0 gives radius 100 and bulge 0.5 gives 125, so they
  // do not share a circle.
  EXPECT_EQ(AreaOpr::IsCircle(MakeLoop({{0, 0, 1.0}, {200, 0, 0.5}}), centre, r), 0);
  EXPECT_EQ(centre, OdGePoint3d(1, 1, 1));
}

TEST(AreaOprShape, MeasuresSelectionAndSorting) {
  CGeAreaArray areas;
  areas.Add(AreaOpr::GetRect(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0)));
  areas.Add(AreaOpr::GetCircle(OdGePoint3d(0, 0, 0), 100));
  areas.Add(AreaOpr::GetRect(OdGePoint3d(0, 0, 0), OdGePoint3d(50, 50, 0)));
  areas.Add(AreaOpr::GetCircle(OdGePoint3d(500, 0, 0), 100));
  // The two circles have the same area, so tags are needed to tell them apart after sorting.
  areas[1].SetTag(1);
  areas[3].SetTag(3);
  EXPECT_EQ(AreaOpr::GetMaxArea(areas), 1) << "the first of equal areas";
  EXPECT_EQ(AreaOpr::GetMaxArea(CGeAreaArray()), -1);
  double value = 0.0;
  EXPECT_EQ(AreaOpr::GetFaceArea(areas[0], value), 1);
  EXPECT_NEAR(value, 10000.0, 1e-6);

  AreaOpr::SortArea(areas, 1);
  EXPECT_NEAR(areas[0].GetArea(), 2500.0, 1e-6);
  EXPECT_EQ(areas[2].GetTag(), 1u);
  EXPECT_EQ(areas[3].GetTag(), 3u) << "equal areas keep their order";
  // The flag 0 sorts from large to small. The circles still come as 1 then 3, so this is not just
  // the ascending order reversed.
  AreaOpr::SortArea(areas, 0);
  EXPECT_EQ(areas[0].GetTag(), 1u);
  EXPECT_EQ(areas[1].GetTag(), 3u);
  EXPECT_NEAR(areas[3].GetArea(), 2500.0, 1e-6);

  CGeBorderArray edges;
  EXPECT_EQ(AreaOpr::GetMaxBorder(edges), -1);
  edges.Add(Line(0, 0, 100, 0));
  edges.Add(Line(0, 50, 300, 50));
  edges.Add(Line(0, 100, 300, 100));
  EXPECT_EQ(AreaOpr::GetMaxBorder(edges), 1);
  OdGePoint3d closest;
  EXPECT_EQ(AreaOpr::GetClosestBorder(edges, OdGePoint3d(50, 24, 0), closest, 1.0), 0);
  EXPECT_TRUE(Near(closest, {50, 0, 0}));
  // Edge 0 is 25.5 away and edge 1 is 24.5, a gain of 1.0 that does not exceed the tolerance. At y
  // = 27 the distances are 27 and 23, and the later edge wins.
  EXPECT_EQ(AreaOpr::GetClosestBorder(edges, OdGePoint3d(50, 25.5, 0), closest, 1.0), 0)
      << "a later edge must be nearer by more than the tolerance";
  EXPECT_EQ(AreaOpr::GetClosestBorder(edges, OdGePoint3d(50, 27, 0), closest, 1.0), 1);
  EXPECT_EQ(AreaOpr::GetClosestBorder(CGeBorderArray(), OdGePoint3d(), closest, 1.0), -1);

  OdArray<OdGePoint3d> outline;
  CGeBorderArray square;
  AreaOpr::GetRect(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 0)).Get(square);
  AreaOpr::GetNearShape(square, 0.1, outline);
  EXPECT_EQ(outline.length(), 4u);
  CGeBorderArray round;
  AreaOpr::GetCircle(OdGePoint3d(0, 0, 0), 100).Get(round);
  // A chord straying 0.5 from a circle of radius 100 spans about 0.2 radians, so some 31 points
  // are expected. The distance check below would also catch corners left over from the square.
  AreaOpr::GetNearShape(round, 0.5, outline);
  EXPECT_GT(outline.length(), 20u);
  for (const OdGePoint3d& p : outline)
    EXPECT_NEAR(std::hypot(p.x, p.y), 100.0, 1e-9);

  OdGePoint3d inside;
  const CGeArea bump = MakeLoop(loop_test::Shapes()[0]);
  // Which inner point is chosen is left open; the test asks only that the loop itself counts it as
  // inside.
  ASSERT_EQ(AreaOpr::GetPtOnArea(bump, inside), 1);
  EXPECT_EQ(bump.IsPtIn(inside, 1.0), 1);
}

/*
 * Checks how a loop is built, put in order, reversed, edited and copied, and how a region holds
 * loops as holes. Edges go in as arrays, points or polylines, and filling a loop does not check
 * that they chain; Adjust, Sort and CorrectStrict are the steps that repair a ring. Most tests
 * then judge the result by its area, its turning sense and whether each edge ends where the next
 * begins. Index wrapping, self-assignment, and the choice between replacing and appending are
 * checked too, since callers depend on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include <ktgeo/core/loop/CAreaWithHole.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/frame/AfxExceptions.h>

#include "LoopTestShapes.h"

using loop_test::kPi;
using loop_test::MakeLoop;

namespace {

// Plane vectors of a counter-clockwise loop (up) and of a clockwise one (down).
const OdGeVector3d kUp(0.0, 0.0, 1.0);
const OdGeVector3d kDown(0.0, 0.0, -1.0);

CGeArea Square(double x, double y, double side) {
  return MakeLoop({{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}});
}

// Get appends to the array it is given, so a fresh one is needed to hold the edges of this loop
// alone.
CGeBorderArray BordersOf(const CGeArea& area) {
  CGeBorderArray out;
  area.Get(out);
  return out;
}

// Takes the edges as they are, even if they do not chain, which lets the tests start from broken
// rings.
CGeArea FromBorders(const CGeBorderArray& borders) {
  CGeArea area;
  area.Set(borders);
  return area;
}

// Whether every edge ends where the next begins, within `tol` per axis.
bool ChainsForwards(const CGeArea& area, double tol) {
  for (int i = 0; i < area.GetBorderCount(); ++i) {
    const OdGePoint3d end = area.GetBorderAt(i).GetPointEnd();
    // For the last edge i + 1 equals the count and GetBorderAt wraps to edge 0, so the closing
    // joint is tested as well. Heights are not compared.
    const OdGePoint3d next = area.GetBorderAt(i + 1).GetPointBegin();
    if (std::abs(end.x - next.x) >= tol || std::abs(end.y - next.y) >= tol) return false;
  }
  return true;
}

}  // namespace

// Area and length must stay the same however the loop is placed or turned; the area stays positive
// for clockwise loops too. The plane vector alone shows the sense, and both reversing and
// mirroring flip it.
TEST(Loop, AreaLengthAndTurningSenseMatchClosedFormsHoweverPlaced) {
  using loop_test::LoopShape;
  struct Variant {
    const char* name;
    std::function<CGeArea(const LoopShape&)> make;
    bool turnsCounterClockwise;
  };
  // Held by reference in two of the variants below, so it has to live as long as that array is
  // used.
  const auto transformed = [](const LoopShape& shape, const OdGeMatrix3d& m) {
    CGeArea loop = MakeLoop(shape);
    loop.TransformBy(m);
    return loop;
  };
  const Variant variants[] = {
      {"as built", [](const LoopShape& s) { return MakeLoop(s); }, true},
      {"reversed", [](const LoopShape& s) { return loop_test::Reversed(MakeLoop(s)); }, false},
      {"from the last edge",
       [](const LoopShape& s) {
         return loop_test::StartedAt(MakeLoop(s), static_cast<int>(s.vertices.size()) - 1);
       },
       true},
      {"moved and turned", [&](const LoopShape& s) { return transformed(s, loop_test::RigidMotion()); },
       true},
      {"mirrored", [&](const LoopShape& s) { return transformed(s, loop_test::Mirror()); }, false},
      {"at z 100", [](const LoopShape& s) { return MakeLoop(s, 100.0); }, true},
  };
  for (const LoopShape& shape : loop_test::Shapes()) {
    for (const Variant& variant : variants) {
      SCOPED_TRACE(shape.name + ", " + variant.name);
      const CGeArea loop = variant.make(shape);
      // The tolerance grows with the shape, one part in 1e9, so that large and small shapes are
      // held to the same standard.
      EXPECT_NEAR(loop.GetArea(), shape.area, shape.area * 1e-9);
      EXPECT_NEAR(loop_test::TotalLength(loop), shape.length, shape.length * 1e-9);
      EXPECT_EQ(loop.GetPlaneVct(), variant.turnsCounterClockwise ? kUp : kDown);
    }
  }
}

TEST(Loop, SmallCirclesAndThinRingsTurnAsTheirSignedArea) {
  // A point beside one edge cannot tell the sense of these: the signed area, arcs included, can.
  struct Case {
    const char* name;
    std::vector<loop_test::Vertex> ccw;
  };
  // Three arcs make a circle of 120 degrees each, so the bulge is tan(30 degrees) = tan(pi / 6),
  // and the height 129.90 is 150 * sin(120 degrees). The half ring is 0.5 wide between radii 100
  // and 99.5; its inner arc runs back with bulge -1, and its area is only about 157.
  const Case cases[] = {
      {"circle of radius 1", {{1, 0, 1.0}, {-1, 0, 1.0}}},
      {"circle of three arcs",
       {{150, 0, std::tan(kPi / 6.0)},
        {-75, 129.9038105676658, std::tan(kPi / 6.0)},
        {-75, -129.9038105676658, std::tan(kPi / 6.0)}}},
      {"thin half ring", {{100, 0, 1.0}, {-100, 0, 0}, {-99.5, 0, -1.0}, {99.5, 0, 0}}},
      {"half disc", {{100, 0, 1.0}, {-100, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CGeArea loop = MakeLoop(c.ccw);
    EXPECT_EQ(loop.GetPlaneVct(), kUp);
    EXPECT_EQ(loop_test::Reversed(loop).GetPlaneVct(), kDown);
    CGeArea turned = loop_test::Reversed(loop);
    // Argument 1 asks for a counter-clockwise loop.
    EXPECT_EQ(turned.Reverse(1), 1);
    EXPECT_EQ(turned.GetPlaneVct(), kUp);
    EXPECT_TRUE(turned.IsSame(&loop, 1e-6));
  }
  // An empty loop has no sense of its own and answers up.
  EXPECT_EQ(CGeArea().GetPlaneVct(), kUp);
}

// Adjust keeps the order of the edges and turns single ones round where that makes them chain.
// Edges in the wrong order are a matter for Sort.
TEST(Loop, AdjustTurnsBackwardEdgesAndRefusesRingsThatDoNotChain) {
  const OdGePoint3d a(0, 0, 0), b(200, 0, 0), c(200, 200, 0), d(0, 200, 0);
  struct Case {
    const char* name;
    std::vector<CGeBorder> edges;
    int result;
  };
  // The first edge has no predecessor to be measured against, so its direction must come from the
  // edges after it; hence the cases with one and two backward edges at the start. The last two
  // cases are refused: one closes onto (200, 0) instead of (0, 0), the other leaves a gap of 50
  // between (0, 200) and (0, 150).
  const Case cases[] = {
      {"chained", {{a, b, 0}, {b, c, 0}, {c, d, 0}, {d, a, 0}}, 1},
      {"first edge backwards", {{b, a, 0}, {b, c, 0}, {c, d, 0}, {d, a, 0}}, 1},
      {"first two edges backwards", {{b, a, 0}, {c, b, 0}, {c, d, 0}, {d, a, 0}}, 1},
      {"middle edge backwards", {{a, b, 0}, {b, c, 0}, {d, c, 0}, {d, a, 0}}, 1},
      {"clockwise ring", {{a, d, 0}, {d, c, 0}, {c, b, 0}, {b, a, 0}}, 1},
      {"last edge closes onto the second vertex", {{a, b, 0}, {b, c, 0}, {c, d, 0}, {d, b, 0}}, 0},
      {"a gap wider than the tolerance",
       {{a, b, 0}, {b, c, 0}, {c, d, 0}, {OdGePoint3d(0, 150, 0), a, 0}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeBorderArray edges;
    for (const CGeBorder& e : c.edges)
      edges.Add(CGeBorder(e));
    CGeArea loop = FromBorders(edges);
    EXPECT_EQ(loop.Adjust(), c.result);
    // Chained or not, the loop is made to turn counter-clockwise.
    EXPECT_EQ(loop.GetPlaneVct(), kUp);
    // A refused ring may still have gaps, so chaining and the area of 200 * 200 are checked for
    // accepted ones alone.
    if (c.result == 1) {
      EXPECT_TRUE(ChainsForwards(loop, 1e-9));
      EXPECT_NEAR(loop.GetArea(), 40000.0, 1e-6);
    }
  }
  CGeArea single;
  CGeBorderArray one;
  one.Add(CGeBorder(b, a, 0));
  single.Set(one);
  // One edge cannot form a ring: the result is 0 and the edge keeps its direction.
  EXPECT_EQ(single.Adjust(), 0);
  EXPECT_EQ(single.GetBorderAt(0).GetPointBegin(), b);
}

TEST(Loop, SortRebuildsShuffledFlippedRingsWithSmallGaps) {
  // The generator gives the same numbers everywhere, but std::shuffle and the distributions may
  // differ between standard libraries, so a failure is sure to repeat just with the same library.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> jitter(-0.45, 0.45);
  // Rings whose edges are shorter than the chain tolerance cannot be told apart from their neighbours.
  std::vector<loop_test::LoopShape> shapes;
  for (const loop_test::LoopShape& shape : loop_test::Shapes()) {
    if (shape.name != "thin half ring") shapes.push_back(shape);
  }
  // A large ring of arcs and lines, to run the chain search on many edges.
  loop_test::LoopShape many{"many edges", {}, 0.0, 0.0};
  const int count = 6000;
  for (int i = 0; i < count; ++i) {
    const double angle = 2.0 * kPi * i / count;
    // One edge in three is a shallow arc. At radius 5000 the 6000 edges are about 5.2 long, well
    // above the chain tolerance, so neighbours stay distinct.
    many.vertices.push_back({5000.0 * std::cos(angle), 5000.0 * std::sin(angle), i % 3 == 0 ? 0.001 : 0.0});
  }
  shapes.push_back(many);
  for (const loop_test::LoopShape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const CGeArea original = MakeLoop(shape);
    CGeBorderArray edges = BordersOf(original);
    std::vector<int> order(static_cast<size_t>(edges.GetSize()));
    for (size_t i = 0; i < order.size(); ++i)
      order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), random);
    CGeBorderArray shuffled;
    for (int k : order) {
      CGeBorder e = edges[k];
      // Ends moved apart a little, so that the ring only chains within the tolerance.
      const OdGePoint3d& p = e.GetPointBegin();
      // Just one end of each edge moves, by up to 0.45 per axis, so a joint opens by at most 0.45
      // per axis and stays within the 1.0 checked below. Moving both ends could double the gap.
      e.SetPointBegin(OdGePoint3d(p.x + jitter(random), p.y + jitter(random), 0.0));
      // Turned after the shift, so the moved end can be either the begin or the end of the stored
      // edge.
      if (random() % 2 == 0) e.Reverse();
      shuffled.Add(e);
    }
    CGeArea loop = FromBorders(shuffled);
    // Fatal on failure, since the checks below mean nothing for a ring that was not rebuilt.
    ASSERT_EQ(loop.Sort(), 1);
    EXPECT_EQ(loop.GetBorderCount(), original.GetBorderCount());
    EXPECT_TRUE(ChainsForwards(loop, 1.0));
    EXPECT_EQ(loop.GetPlaneVct(), kUp);
    // The start edge may differ from the original, which IsSame ignores.
    EXPECT_TRUE(loop.IsSame(&original, 1.0));
  }
}

// Both triangles are closed in themselves, so each edge has a neighbour at both ends. Sort has to
// notice that the chain comes back before all six edges are used.
TEST(Loop, SortRefusesEdgesThatDoNotMakeOneRing) {
  CGeArea twoTriangles = MakeLoop({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}});
  const CGeArea second = MakeLoop({{500, 0, 0}, {600, 0, 0}, {500, 100, 0}});
  CGeBorderArray edges = BordersOf(twoTriangles);
  // Appends the second triangle as edges 3 to 5.
  second.Get(edges);
  twoTriangles.Set(edges);
  const CGeArea before(twoTriangles);
  EXPECT_EQ(twoTriangles.Sort(), 0);
  EXPECT_TRUE(twoTriangles.IsSame(&before, 1e-9));
  // IsSame would accept another start edge, so this also makes sure that the refused call left the
  // order alone.
  EXPECT_EQ(twoTriangles.GetBorderAt(3).GetPointBegin(), OdGePoint3d(500, 0, 0));

  CGeArea open = MakeLoop({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
  CGeBorderArray three = BordersOf(open);
  three.RemoveAt(3);
  open.Set(three);
  // With the left side missing, three edges chain but do not close.
  EXPECT_EQ(open.Sort(), 0);
}

TEST(Loop, FillingFromPointsEdgesAndPolylines) {
  KtArray<OdGePoint3d, KtArrayMemCopyReallocator<OdGePoint3d>> points;
  points.Add(OdGePoint3d(0, 0, 0));
  points.Add(OdGePoint3d(300, 0, 0));
  CGeArea fromPoints;
  fromPoints.Set(points);
  // Two points enclose nothing, so no edge is made.
  EXPECT_EQ(fromPoints.GetBorderCount(), 0);
  points.Add(OdGePoint3d(300, 300, 0));
  fromPoints.Set(points);
  ASSERT_EQ(fromPoints.GetBorderCount(), 3);
  // The closing edge back to the first point is added by Set.
  EXPECT_EQ(fromPoints.GetBorderAt(2).GetPointEnd(), OdGePoint3d(0, 0, 0));
  EXPECT_NEAR(fromPoints.GetArea(), 45000.0, 1e-6);
  points.Add(OdGePoint3d(0, 0, 0));
  fromPoints.Set(points);
  ASSERT_EQ(fromPoints.GetBorderCount(), 4);
  // Repeating the first point at the end therefore gives a closing edge of length zero. Callers
  // with closed point lists should drop the repeated point. The count of 4 also shows that Set
  // replaced the three earlier edges.
  EXPECT_EQ(fromPoints.GetBorderAt(3).GetLength(), 0.0);

  // The pointer form appends.
  CGeBorder extra(OdGePoint3d(0, 0, 0), OdGePoint3d(-10, 0, 0), 0.0);
  // Holds addresses, so the edges must outlive the call that reads them.
  CGeBorderPtrArray pointers;
  pointers.Add(&extra);
  fromPoints.Set(pointers);
  EXPECT_EQ(fromPoints.GetBorderCount(), 5);

  KtDbPLine pl;
  pl.addVertexAt(0, OdGePoint2d(0, 0), 0.0);
  pl.addVertexAt(1, OdGePoint2d(400, 0), 0.0);
  pl.addVertexAt(2, OdGePoint2d(400, 0), 0.0);
  pl.addVertexAt(3, OdGePoint2d(400, 200), 1.0);
  pl.addVertexAt(4, OdGePoint2d(0, 200), 0.0);
  CGeArea fromPolyline = Square(0, 0, 50);
  fromPolyline.ResignFrom(pl);
  // The 4 here are the edges of the square that was there before.
  EXPECT_EQ(fromPolyline.GetBorderCount(), 4) << "an open polyline leaves the loop alone";
  pl.setClosed(1);
  fromPolyline.ResignFrom(pl);
  ASSERT_EQ(fromPolyline.GetBorderCount(), 4) << "the repeated vertex gives no edge";
  const loop_test::LoopShape bump = loop_test::Shapes()[0];
  // The count is 4 before and after, so the area is what proves the replacement: 400 * 200 plus a
  // half disc of radius 200, about 142832.
  EXPECT_NEAR(fromPolyline.GetArea(), bump.area, 1e-6);
  EXPECT_TRUE(fromPolyline.IsSame(&static_cast<const CGeArea&>(MakeLoop(bump)), 1e-9));

  // The polyline form and back give the same loop.
  KtDbPLine back;
  fromPolyline.GetPoly(back);
  // The closing edge is carried by the closed flag, so four edges need four vertices.
  EXPECT_EQ(back.numVerts(), 4);
  EXPECT_TRUE(back.isClosed());
  CGeArea again;
  again.ResignFrom(back);
  EXPECT_TRUE(again.IsSame(&fromPolyline, 1e-9));

  // A ring that does not return gets one more vertex for its open end.
  CGeBorderArray openRing = BordersOf(Square(0, 0, 100));
  openRing.RemoveAt(3);
  CGeArea open;
  open.Set(openRing);
  open.GetPoly(back);
  // Three edges give three begin points and one last end point. The polyline is reused from above,
  // and the count shows that its old vertices were cleared.
  EXPECT_EQ(back.numVerts(), 4);
  EXPECT_TRUE(back.isClosed());
}

// GetBorder accepts indexes below twice the count: with n = 4, index 4 is edge 0, 5 is edge 1 and
// 8 raises. GetBorderAt takes the full remainder, so 9 is edge 1. Both raise on negative indexes.
TEST(Loop, IndexesWrapOnceAndRaiseBeyond) {
  CGeArea loop = Square(0, 0, 100);
  const int n = loop.GetBorderCount();
  EXPECT_EQ(loop.GetBorder(n).GetPointBegin(), OdGePoint3d(0, 0, 0));
  // The pointer leads to the stored edge itself, not to a copy.
  EXPECT_EQ(loop.GetBorderPtr(n + 1), &loop.GetBorder(1));
  EXPECT_THROW(loop.GetBorder(2 * n), CInvalidArgException);
  EXPECT_THROW(loop.GetBorder(-1), CInvalidArgException);
  EXPECT_EQ(loop.GetBorderAt(2 * n + 1).GetPointBegin(), OdGePoint3d(100, 0, 0));
  EXPECT_THROW(loop.GetBorderAt(-1), CInvalidArgException);
  // With no edges there is no remainder to take, and a null edge comes back instead of an
  // exception.
  EXPECT_TRUE(CGeArea().GetBorderAt(3).IsNull());
  EXPECT_FALSE(CGeArea().IsValid());

  const CGeBorder extra(OdGePoint3d(0, 0, 0), OdGePoint3d(-50, 0, 0), 0.0);
  // Insertion wraps as well: index 5 on four edges puts the new edge at position 1.
  loop.InsertBorder(extra, n + 1, kUp);
  EXPECT_EQ(loop.GetBorderAt(1).GetPointEnd(), OdGePoint3d(-50, 0, 0));
  loop.InsertBorder(extra, loop.GetBorderCount(), kUp);
  EXPECT_EQ(loop.GetBorderCount(), n + 2);
  // The loop now has 6 edges, so 18 is beyond one wrap and raises.
  EXPECT_THROW(loop.InsertBorder(extra, 3 * loop.GetBorderCount(), kUp), CInvalidArgException);
}

TEST(Loop, CorrectStrictClosesEveryGap) {
  CGeBorderArray edges = BordersOf(Square(0, 0, 200));
  // Without the right side there is a gap from (200, 0) to (200, 200), which CorrectStrict must
  // fill with an edge at the same position.
  edges.RemoveAt(1);
  CGeArea loop = FromBorders(edges);
  EXPECT_EQ(loop.CorrectStrict(), 1);
  ASSERT_EQ(loop.GetBorderCount(), 4);
  EXPECT_EQ(loop.GetBorderAt(1).GetPointBegin(), OdGePoint3d(200, 0, 0));
  EXPECT_EQ(loop.GetBorderAt(1).GetPointEnd(), OdGePoint3d(200, 200, 0));
  EXPECT_EQ(loop.CheckLegal(1e-9), 1);

  edges = BordersOf(Square(0, 0, 200));
  // Now the left side is missing, so the gap lies between the last edge and the first.
  edges.RemoveAt(3);
  loop.Set(edges);
  EXPECT_EQ(loop.CheckLegal(1e-9), 0);
  EXPECT_EQ(loop.CorrectStrict(), 1);
  EXPECT_EQ(loop.GetBorderCount(), 4);
  EXPECT_EQ(loop.GetBorderAt(3).GetPointEnd(), OdGePoint3d(0, 0, 0));
  // A second run finds nothing to close and adds no edge.
  EXPECT_EQ(loop.CorrectStrict(), 1);
  EXPECT_EQ(loop.GetBorderCount(), 4);
  EXPECT_EQ(CGeArea().CorrectStrict(), 0);
  // Legality concerns closure, not sense: a clockwise ring passes.
  EXPECT_EQ(loop_test::Reversed(loop).CheckLegal(1e-9), 1);
}

TEST(Loop, ReversalAndOrientationChanges) {
  const CGeArea ccw = Square(0, 0, 100);
  CGeArea cw = loop_test::Reversed(ccw);
  // Argument 2 asks for a clockwise loop and 1 for a counter-clockwise one. If the sense is
  // already right, the edges stay as they are and the result is still 1.
  EXPECT_EQ(cw.Reverse(2), 1);
  EXPECT_EQ(cw.GetPlaneVct(), kDown);
  EXPECT_EQ(cw.Reverse(1), 1);
  EXPECT_EQ(cw.GetBorderAt(0).GetPointBegin(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(cw.GetBorderAt(0).GetPointEnd(), OdGePoint3d(100, 0, 0));
  CGeArea same(ccw);
  EXPECT_EQ(same.Reverse(1), 1);
  EXPECT_EQ(same.GetBorderAt(0).GetPointEnd(), OdGePoint3d(100, 0, 0));

  // The stored plane vector, seen through the inner normal, is negated rather than recomputed.
  CGeArea changed(ccw);
  ASSERT_EQ(changed.GetBorderPerp(0), OdGeVector3d(0, 1, 0));
  changed.ChangeDircTo(1);
  EXPECT_EQ(changed.GetBorderPerp(0), OdGeVector3d(0, 1, 0));
  changed.ChangeDircTo(0);
  EXPECT_EQ(changed.GetPlaneVct(), kDown);
  // Reversal begins with the former last edge turned round: the left side, which ran from (0, 100)
  // to (0, 0), becomes edge 0 and runs up. The start point stays (0, 0).
  EXPECT_EQ(changed.GetBorderAt(0).GetPointBegin(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(changed.GetBorderAt(0).GetPointEnd(), OdGePoint3d(0, 100, 0));
  EXPECT_EQ(changed.GetBorderPerp(0), OdGeVector3d(1, 0, 0)) << "inwards from the left side run upwards";

  // A mirror negates every bulge and the stored plane vector.
  CGeArea mirrored = MakeLoop(loop_test::Shapes()[0]);
  mirrored.TransformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0))));
  EXPECT_DOUBLE_EQ(mirrored.GetBorderAt(2).GetBulge(), -1.0);
  // Edge 0 now runs towards -x with the loop above it: inwards only with the negated plane vector.
  EXPECT_EQ(mirrored.GetBorderAt(0).GetPointEnd(), OdGePoint3d(-400, 0, 0));
  EXPECT_EQ(mirrored.GetBorderPerp(0), OdGeVector3d(0, 1, 0));
  // Edge 0 still begins at the origin after the mirror, so the shift shows directly in its begin
  // point.
  mirrored.Move(OdGeVector3d(10, 20, 0));
  EXPECT_EQ(mirrored.GetBorderAt(0).GetPointBegin(), OdGePoint3d(10, 20, 0));
}

TEST(Loop, EdgeEditsFindEdgesInEitherDirection) {
  CGeArea loop = Square(0, 0, 100);
  // Runs against the stored top edge, which goes from (100, 100) to (0, 100), and is 0.5 off at
  // one end. It must match in spite of both.
  CGeBorder top(OdGePoint3d(0, 100, 0), OdGePoint3d(100, 100.5, 0), 0.0);
  EXPECT_EQ(loop.GetIndex(top), 2);
  EXPECT_EQ(loop.SetBorder(top, kUp, 77), 1);
  // The last argument of SetBorder ends up as the edge's attached object.
  EXPECT_EQ(loop.GetBorderAt(2).GetAttachObj(), 77u);
  EXPECT_EQ(loop.SetBorderMid(top, 0), 1);
  EXPECT_EQ(loop.GetBorderAt(2).IsMidLine(), 0);
  const CGeBorder elsewhere(OdGePoint3d(500, 0, 0), OdGePoint3d(600, 0, 0), 0.0);
  EXPECT_EQ(loop.GetIndex(elsewhere), -1);
  EXPECT_EQ(loop.SetBorder(elsewhere, kUp, 1), 0);
  EXPECT_EQ(loop.SetBorderMid(elsewhere, 1), 0);
  loop.SetAttachInfo(5);
  // The value 77 set on edge 2 must be overwritten too.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(loop.GetBorderAt(i).GetAttachObj(), 5u);
  loop.SetTag(99);
  // The copy constructor takes the tag along.
  EXPECT_EQ(CGeArea(loop).GetTag(), 99u);
}

TEST(Loop, CopiesAreDeepAndSurviveSelfAssignment) {
  CGeArea loop = MakeLoop(loop_test::Shapes()[4]);
  loop.SetTag(3);
  CGeArea& alias = loop;
  // Source and target are the same object here. An assignment that cleared the target before
  // copying would lose all 8 edges.
  loop = alias;
  EXPECT_EQ(loop.GetBorderCount(), 8);
  EXPECT_EQ(loop.GetTag(), 3u);
  CGeArea copy;
  copy = loop;
  // GetBorder gives access to the stored edge, so this changes the copy. If the two loops shared
  // their edges, the original would change with it.
  copy.GetBorder(0).SetPointBegin(OdGePoint3d(-1, -1, 0));
  EXPECT_EQ(loop.GetBorderAt(0).GetPointBegin(), OdGePoint3d(100, 0, 0));

  CAreaWithHole region(Square(0, 0, 1000));
  region.AddHole(Square(100, 100, 100));
  CAreaWithHole& self = region;
  region = self;
  CGeAreaHoleArray holes;
  // A dummy entry: after GetHole the size is 1, not 2, so the array is replaced and not appended
  // to.
  holes.Add(Square(0, 0, 1));
  region.GetHole(holes);
  ASSERT_EQ(holes.GetSize(), 1);
  CAreaWithHole copied(region);
  copied.AddHole(Square(300, 300, 100));
  region.GetHole(holes);
  EXPECT_EQ(holes.GetSize(), 1);
  copied.GetHole(holes);
  EXPECT_EQ(holes.GetSize(), 2);
  // The count covers the outer loop; the two holes are not included.
  EXPECT_EQ(copied.GetBorderCount(), 4);
}

TEST(Loop, RegionsTakeOnlyTheHolesTheyCover) {
  CAreaWithHole source(Square(-5000, -5000, 10000));
  source.AddHole(Square(100, 100, 100));
  source.AddHole(Square(2000, 2000, 100));
  source.AddHole(Square(900, 400, 200));  // crosses the outer loop below
  source.AddHole(Square(400, 400, 100));
  CAreaWithHole region(Square(0, 0, 1000));
  // Holes are taken over in their order, and one that is only partly covered is dropped. The hole
  // at 900 runs to x = 1100, past the side at 1000, and the one at 2000 lies wholly outside, so
  // two of four remain.
  region.AddHoleFrom(source, 1.0);
  CGeAreaHoleArray holes;
  region.GetHole(holes);
  ASSERT_EQ(holes.GetSize(), 2);
  EXPECT_EQ(holes[0].GetBorderAt(0).GetPointBegin(), OdGePoint3d(100, 100, 0));
  EXPECT_EQ(holes[1].GetBorderAt(0).GetPointBegin(), OdGePoint3d(400, 400, 0));
  // The region reads from the list it is adding to. Two holes must become four: the new entries
  // must not be visited again, and growing the list must not upset the reading. Equal holes are
  // not merged.
  region.AddHoleFrom(region, 1.0);
  region.GetHole(holes);
  EXPECT_EQ(holes.GetSize(), 4);

  CGeAreaHoleArray own;
  region.GetHole(own);
  // The array form adds all entries, without regard to those already present: 4 + 4 = 8.
  region.AddHole(own);
  region.GetHole(holes);
  EXPECT_EQ(holes.GetSize(), 8);
}

TEST(Loop, ArrayReversalSortAndLoopInfo) {
  CGeBorderArray edges = BordersOf(Square(0, 0, 10));
  // Reverses the order of the array and leaves the direction of each edge alone. The former last
  // edge comes first and still runs from (0, 10) to (0, 0), so the result does not chain until the
  // edges are turned as well.
  ReverseBorderArray(edges);
  EXPECT_EQ(edges[0].GetPointBegin(), OdGePoint3d(0, 10, 0));
  EXPECT_EQ(edges[0].GetPointEnd(), OdGePoint3d(0, 0, 0));
  CArray<int, int> values;
  for (int v : {5, 3, 9, 3, -1})
    values.Add(v);
  // Sorts upwards and in place; the repeated 3 must survive.
  BubbleSortIntArray(values);
  EXPECT_EQ(std::vector<int>(values.begin(), values.end()), (std::vector<int>{-1, 3, 3, 5, 9}));

  const CGeArea loop = MakeLoop(loop_test::Shapes()[0]);
  EXPECT_EQ(loop.HasArc(), 1);
  EXPECT_EQ(Square(0, 0, 1).HasArc(), 0);
  OdArray<OdGePoint3d> pts;
  OdArray<double> bulges;
  pts.append(OdGePoint3d(7, 7, 7));
  // Appends to both arrays. The points began with one entry and end with five, while the bulges
  // began empty, so bulges[2] belongs to pts[3].
  loop.GetAreaInfo(pts, bulges);
  EXPECT_EQ(pts.length(), 5u);
  EXPECT_EQ(bulges[2], 1.0);
  EXPECT_EQ(loop.TraceArea(), CString());
  EXPECT_EQ(Square(0, 0, 1).ToCStr(),
            CString(L"\n =====area_begin======pt=<0.000000,0.000000,0.000000;>,bulge=0.000000\n"
                    L"pt=<1.000000,0.000000,0.000000;>,bulge=0.000000\n"
                    L"pt=<1.000000,1.000000,0.000000;>,bulge=0.000000\n"
                    L"pt=<0.000000,1.000000,0.000000;>,bulge=0.000000\n=====area_end======"));
}

/*
 * Checks how two loops relate to each other and how a loop is cut, compared and measured. The
 * first tests run the crossing, covering, joining and sameness queries on pairs of loops, most of
 * them asked both ways round because the answer must not depend on which loop is the caller.
 * Slicing is checked on fixed squares and then on random cuts, where the two pieces must add up to
 * the whole. The last tests cover crossings with lines and extended edges, and angles, bisectors,
 * inner normals and centroids at single edges and vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/frame/AfxExceptions.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>

#include "LoopTestShapes.h"

using loop_test::kPi;
using loop_test::MakeLoop;

namespace {

// Edges run counter-clockwise from the lower left corner: bottom, right, top, left.
CGeArea Square(double x, double y, double side) {
  return MakeLoop({{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}});
}

CGeArea Polygon(int n, double radius, double cx, double cy) {
  std::vector<loop_test::Vertex> vertices;
  for (int i = 0; i < n; ++i) {
    // The half step puts the middle of an edge, not a vertex, on the positive x axis from the
    // centre.
    const double angle = 2.0 * kPi * (i + 0.5) / n;
    vertices.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0.0});
  }
  return MakeLoop(vertices);
}

bool SamePoint(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-6) {
  return a.distanceTo(b) < tol;
}

}  // namespace

// Each row gives the expected answer for both orders of the pair. Crossing, overlapping and
// joining are symmetric and have one column; covering is not, so it has one for each direction.
TEST(LoopRelation, PairsOfLoops) {
  struct Case {
    const char* name;
    CGeArea a;
    CGeArea b;
    int crossings;
    int intersect;
    int intersectOrCover;
    int aCoversB;
    int bCoversA;
    int join;
  };
  // The overlapping squares cross at (200, 100) and (100, 200). Nested loops that do not touch
  // show why two queries exist: they do not intersect, yet they count for IsIntersectOrCover. A
  // shared edge counts as an intersection, and it is the one case here that joins.
  const Case cases[] = {
      {"overlapping corners", Square(0, 0, 200), Square(100, 100, 200), 2, 1, 1, 0, 0, 0},
      {"nested apart", Square(0, 0, 400), Square(100, 100, 100), 0, 0, 1, 1, 0, 0},
      {"sharing an edge", Square(0, 0, 200), Square(200, 0, 200), 2, 1, 1, 0, 0, 1},
      {"apart", Square(0, 0, 200), Square(500, 0, 200), 0, 0, 0, 0, 0, 0},
      {"circle crossing a square", MakeLoop(loop_test::Shapes()[1]), Square(450, -500, 400), 2, 1, 1, 0, 0,
       0},
      {"circle in a square", Square(300, -500, 400), MakeLoop(loop_test::Shapes()[1]), 0, 0, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdArray<OdGePoint3d> pts;
    // A stray point far away from both loops. The lengths expected below leave it out, so the
    // loop-to-loop form must empty the array first, unlike the form that takes a single edge,
    // which appends.
    pts.append(OdGePoint3d(1e6, 0, 0));
    EXPECT_EQ(c.a.IntersectWith(c.b, pts), c.crossings > 0 ? 1 : 0);
    EXPECT_EQ(static_cast<int>(pts.length()), c.crossings);
    EXPECT_EQ(c.a.IntersectWith(c.b, pts, 1.0), c.crossings > 0 ? 1 : 0);
    EXPECT_EQ(static_cast<int>(pts.length()), c.crossings);
    EXPECT_EQ(c.a.IsIntersect(c.b, 1.0), c.intersect);
    EXPECT_EQ(c.b.IsIntersect(c.a, 1.0), c.intersect);
    EXPECT_EQ(c.a.IsIntersectOrCover(c.b, 1.0), c.intersectOrCover);
    EXPECT_EQ(c.b.IsIntersectOrCover(c.a, 1.0), c.intersectOrCover);
    EXPECT_EQ(c.a.IsAreaIntersectOrCover(c.b, 1.0), c.intersectOrCover);
    EXPECT_EQ(c.b.IsAreaIntersectOrCover(c.a, 1.0), c.intersectOrCover);
    EXPECT_EQ(c.a.IsCover(&c.b, 1.0), c.aCoversB);
    EXPECT_EQ(c.b.IsCover(&c.a, 1.0), c.bCoversA);
    CGeArea a(c.a);
    EXPECT_EQ(a.IsJoin(&c.b), c.join);
  }
  const CGeArea square = Square(0, 0, 200);
  // The cast makes an lvalue of the temporary so that its address can be taken. The temporary
  // lives to the end of the full expression, so the pointer is good for this call but must not be
  // kept.
  EXPECT_EQ(square.IsSimpleCover(&static_cast<const CGeArea&>(Square(10, 10, 50)), 1.0), 1);
  // This square runs from x = 150 to 250 and sticks out past the right side at 200.
  EXPECT_EQ(square.IsSimpleCover(&static_cast<const CGeArea&>(Square(150, 10, 100)), 1.0), 0);
  // An empty loop counts as covered, but the two symmetric queries below answer 0 for it. Callers
  // that may pass empty loops must not treat these answers as the same.
  EXPECT_EQ(square.IsCover(&static_cast<const CGeArea&>(CGeArea()), 1.0), 1);
  EXPECT_EQ(square.IsSimpleCover(&static_cast<const CGeArea&>(CGeArea()), 1.0), 1);
  EXPECT_EQ(square.IsIntersectOrCover(CGeArea(), 1.0), 0);
  EXPECT_EQ(square.IsAreaIntersectOrCover(CGeArea(), 1.0), 0);
  // A null loop raises here, whereas IsSame answers 0 for null.
  EXPECT_THROW(square.IsCover(nullptr, 1.0), CInvalidArgException);
}

// With 5000 edges a side there are 25 million edge pairs, so this also runs the queries at a size
// where testing each pair would be slow.
TEST(LoopRelation, ManyEdgedLoopsCrossWhereTheirCirclesDo) {
  // Two polygons of many edges standing for circles of radius 1000 whose centres lie 1000 apart: they
  // cross twice, near the points where the circles do.
  const CGeArea a = Polygon(5000, 1000.0, 0.0, 0.0);
  const CGeArea b = Polygon(5000, 1000.0, 1000.0, 0.0);
  OdArray<OdGePoint3d> pts;
  ASSERT_EQ(a.IntersectWith(b, pts), 1);
  ASSERT_EQ(pts.length(), 2u);
  // Circles of radius 1000 with centres 1000 apart meet at x = 500 and y = +-866.03. An edge is
  // about 1.26 long and leaves its circle by some 0.0002, far less than the 0.5 allowed.
  const double y = 1000.0 * std::sqrt(3.0) / 2.0;
  for (const OdGePoint3d& p : pts) {
    EXPECT_NEAR(p.x, 500.0, 0.5);
    EXPECT_NEAR(std::abs(p.y), y, 0.5);
  }
  EXPECT_EQ(a.IsIntersect(b, 1.0), 1);
  // Centres 2500 apart leave a gap of 500 between the two rings.
  EXPECT_EQ(a.IsIntersect(Polygon(5000, 1000.0, 2500.0, 0.0), 1.0), 0);
  EXPECT_EQ(a.IsAreaIntersectOrCover(b, 1.0), 1);
  CGeArea copy(a);
  // A loop joins an equal loop, since they have edges in common.
  EXPECT_EQ(copy.IsJoin(&a), 1);
  const CGeArea apart = Polygon(5000, 1000.0, 2500.0, 0.0);
  EXPECT_EQ(copy.IsJoin(&apart), 0);
}

TEST(LoopRelation, SamenessIgnoresStartEdgeAndDirection) {
  for (const loop_test::LoopShape& shape : loop_test::Shapes()) {
    SCOPED_TRACE(shape.name);
    const CGeArea loop = MakeLoop(shape);
    // Each edge serves once as the start, in both directions, so a comparison that begins at edge
    // 0 of both loops and goes no further would fail.
    for (int k = 0; k < loop.GetBorderCount(); ++k) {
      const CGeArea started = loop_test::StartedAt(loop, k);
      const CGeArea reversed = loop_test::Reversed(started);
      EXPECT_EQ(loop.IsSame(&started, 1e-6), 1);
      EXPECT_EQ(loop.IsSame(&reversed, 1e-6), 1);
    }
    CGeArea moved(loop);
    // A shift of 5 is more than the tolerance 1.0 and less than 10.0, so the same pair is first
    // different and then equal.
    moved.Move(OdGeVector3d(5, 0, 0));
    EXPECT_EQ(loop.IsSame(&moved, 1.0), 0);
    EXPECT_EQ(loop.IsSame(&moved, 10.0), 1);
  }
  const CGeArea square = Square(0, 0, 100);
  EXPECT_EQ(square.IsSame(nullptr, 1.0), 0);
  CGeBorderArray three;
  square.Get(three);
  // Drops the left side. The other three edges still match, so it is the edge count that must tell
  // the loops apart.
  three.RemoveAt(3);
  CGeArea fewer;
  fewer.Set(three);
  EXPECT_EQ(square.IsSame(&fewer, 1.0), 0);
  // The same edges in another cyclic order do not make the same loop.
  CGeBorderArray swapped;
  square.Get(swapped);
  // A copy, because the next line overwrites the element.
  const CGeBorder first(swapped[0]);
  swapped[0] = swapped[1];
  swapped[1] = first;
  CGeArea shuffled;
  shuffled.Set(swapped);
  EXPECT_EQ(square.IsSame(&shuffled, 1.0), 0);
}

TEST(LoopRelation, SliceKeepsThePartFromTheSecondPointOn) {
  // The cut runs from (50, 0) on the bottom to (150, 200) on the top. What stays goes from the
  // second point along the loop to the first: the rest of the top, the left side and the start of
  // the bottom. The chord takes the place of the right side, so there are four edges again.
  CGeArea square = Square(0, 0, 200);
  square.Slice(OdGePoint3d(50, 0, 0), OdGePoint3d(150, 200, 0));
  ASSERT_EQ(square.GetBorderCount(), 4);
  EXPECT_EQ(square.GetBorderAt(0).GetPointEnd(), OdGePoint3d(50, 0, 0));
  EXPECT_EQ(square.GetBorderAt(1).GetPointBegin(), OdGePoint3d(50, 0, 0));
  EXPECT_EQ(square.GetBorderAt(1).GetPointEnd(), OdGePoint3d(150, 200, 0));
  EXPECT_EQ(square.GetBorderAt(2).GetPointBegin(), OdGePoint3d(150, 200, 0));
  EXPECT_EQ(square.GetBorderAt(2).GetPointEnd(), OdGePoint3d(0, 200, 0));
  // A trapezoid of height 200 with parallel sides 50 and 150: 20000, half of the square.
  EXPECT_NEAR(square.GetArea(), 200.0 * (50.0 + 150.0) / 2.0, 1e-6);

  // Nothing happens for points off the loop, on one edge, or at an end of the second point's edge.
  const CGeArea untouched = Square(0, 0, 200);
  // In the first pair (50, 10) lies 10 off the bottom. In the second both points are on the
  // bottom. In the third (200, 0) is the start of the right side, which also holds (200, 100).
  const OdGePoint3d refused[][2] = {
      {{50, 10, 0}, {150, 200, 0}},
      {{50, 0, 0}, {150, 0, 0}},
      {{200, 0, 0}, {200, 100, 0}},
  };
  for (const auto& pair : refused) {
    CGeArea loop(untouched);
    loop.Slice(pair[0], pair[1]);
    // Sameness ignores the start edge, and the count shows that no edge was split on the way to
    // the refusal.
    EXPECT_EQ(loop.IsSame(&untouched, 1e-9), 1);
    EXPECT_EQ(loop.GetBorderCount(), 4);
  }

  // A second point at a vertex cuts the edge that begins there: no null edge is left behind.
  CGeArea toCorner = Square(0, 0, 200);
  // (200, 200) begins the top edge, which is kept whole. The triangle cut off has sides 100 and
  // 200 and area 10000, so 30000 remains.
  toCorner.Slice(OdGePoint3d(100, 0, 0), OdGePoint3d(200, 200, 0));
  ASSERT_EQ(toCorner.GetBorderCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_GT(toCorner.GetBorderAt(i).GetLength(), 1.0);
  EXPECT_NEAR(toCorner.GetArea(), 200.0 * 200.0 - 100.0 * 200.0 / 2.0, 1e-6);
}

TEST(LoopRelation, TheTwoSidesOfASliceAddUpToTheLoop) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> along(0.05, 0.95);
  const loop_test::LoopShape shapes[] = {loop_test::Shapes()[0], loop_test::Shapes()[4]};
  for (const loop_test::LoopShape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const CGeArea loop = MakeLoop(shape);
    const int n = loop.GetBorderCount();
    for (int trial = 0; trial < 20; ++trial) {
      const int i1 = static_cast<int>(random() % n);
      // Adds 1 to n - 1 steps before wrapping, so the second edge never equals the first. With n =
      // 4, i1 = 3 and a remainder of 2 this gives 6 % 4 = 2. Two points on one edge would be
      // refused by Slice.
      const int i2 = (i1 + 1 + static_cast<int>(random() % (n - 1))) % n;
      OdGePoint3d p1;
      OdGePoint3d p2;
      // Parameters between 0.05 and 0.95 keep the cut points away from the vertices, where Slice
      // has special cases.
      loop.GetBorderAt(i1).GetPointAtParam(along(random), p1);
      loop.GetBorderAt(i2).GetPointAtParam(along(random), p2);
      CGeArea one(loop);
      CGeArea other(loop);
      one.Slice(p1, p2);
      // Swapping the points keeps the opposite part, because the kept part starts at the second
      // point.
      other.Slice(p2, p1);
      SCOPED_TRACE(testing::Message() << "edges " << i1 << " and " << i2);
      // Both pieces are closed rings of the same sense; their areas make up the whole.
      EXPECT_EQ(one.CheckLegal(1e-6), 1);
      EXPECT_EQ(other.CheckLegal(1e-6), 1);
      EXPECT_NEAR(one.GetArea() + other.GetArea(), shape.area, shape.area * 1e-9);
      // The chord closes both pieces, so it is counted twice in the sum of their lengths.
      EXPECT_NEAR(loop_test::TotalLength(one) + loop_test::TotalLength(other),
                  shape.length + 2.0 * p1.distanceTo(p2), shape.length * 1e-9);
    }
  }
}

TEST(LoopRelation, CrossingsWithLinesAndExtendedEdges) {
  const CGeArea square = Square(0, 0, 200);
  OdArray<OdGePoint3d> pts;
  // The line lies at z 50 and the loop at 0; they still meet, since crossings are found in plan
  // and returned at z 0.
  EXPECT_EQ(square.IntersectWith(OdGeLine3d(OdGePoint3d(100, 100, 50), OdGeVector3d(1, 1, 0)), pts), 1);
  ASSERT_EQ(pts.length(), 2u);
  for (const OdGePoint3d& p : pts)
    EXPECT_EQ(p.z, 0.0);
  // The order of the two points is left open.
  EXPECT_TRUE(SamePoint(pts[0], OdGePoint3d(200, 200, 0)) || SamePoint(pts[1], OdGePoint3d(200, 200, 0)));
  EXPECT_EQ(square.IntersectWith(OdGeLine3d(OdGePoint3d(0, 500, 0), OdGeVector3d(1, 0, 0)), pts), 0);
  // The two points from the call before are gone, so a miss empties the array as well.
  EXPECT_EQ(pts.length(), 0u);

  // The edge, extended at its end, meets the right side; the point already there merges with it.
  OdArray<OdGePoint3d> collected;
  collected.append(OdGePoint3d(200.5, 100, 0));
  collected.append(OdGePoint3d(-1000, -1000, 0));
  // The edge from (50, 100) to (100, 100) is lengthened past its end to x = 200. The point at
  // 200.5 is 0.5 away from the new one and gives way to it, and the new one goes to the back. The
  // left side at (0, 100) is not reported, as the begin side is not extended.
  square.IntersectWithExtend(CGeBorder({50, 100, 0}, {100, 100, 0}, 0), CGeBorder::SIDE_END, collected);
  ASSERT_EQ(collected.length(), 2u);
  EXPECT_EQ(collected[0], OdGePoint3d(-1000, -1000, 0));
  EXPECT_TRUE(SamePoint(collected[1], OdGePoint3d(200, 100, 0)));
}

TEST(LoopRelation, LocalMeasures) {
  CGeArea square = Square(0, 0, 200);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(square.GetAngleAt(i), kPi / 2.0, 1e-12);
  // At vertex 0 the edges leave along +x and +y, so the unit bisector has both components equal to
  // the root of 0.5.
  const OdGeVector3d corner = square.GetVectorAtVertex(0);
  EXPECT_NEAR(corner.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(corner.y, std::sqrt(0.5), 1e-12);
  EXPECT_EQ(square.GetBorderPerp(1), OdGeVector3d(-1, 0, 0));
  // Index 4 is one past the last edge and raises; it does not wrap to edge 0.
  EXPECT_THROW(square.GetBorderPerp(4), CInvalidArgException);

  // A concave corner of the U-like loop: the angle is reflex and the bisector still points inside.
  CGeArea notch = MakeLoop({{0, 0, 0},
                            {300, 0, 0},
                            {300, 300, 0},
                            {200, 300, 0},
                            {200, 100, 0},
                            {100, 100, 0},
                            {100, 300, 0},
                            {0, 300, 0}});
  // Vertex 4 is (200, 100), where the loop comes down the notch and turns left along its floor.
  // The solid part fills three quarters around it, and the bisector points right and down into it.
  EXPECT_NEAR(notch.GetAngleAt(4), 1.5 * kPi, 1e-12);
  const OdGeVector3d inward = notch.GetVectorAtVertex(4);
  EXPECT_NEAR(inward.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(inward.y, -std::sqrt(0.5), 1e-12);

  // Where the loop runs straight on, the inner normal stands for the bisector.
  CGeArea straight = MakeLoop({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}});
  EXPECT_NEAR(straight.GetAngleAt(1), kPi, 1e-12);
  // The two edge directions are opposite here and their sum is zero, which gives no bisector to
  // normalise.
  EXPECT_EQ(straight.GetVectorAtVertex(1), OdGeVector3d(0, 1, 0));
  CGeArea clockwise = loop_test::Reversed(straight);
  // Reversed, the point (100, 0) becomes vertex 4. The normal must still point up into the loop
  // although the edges now run the other way.
  EXPECT_EQ(clockwise.GetVectorAtVertex(4), OdGeVector3d(0, 1, 0));

  OdGePoint3d centroid(7, 7, 7);
  EXPECT_TRUE(square.GetBarycenter(centroid));
  EXPECT_NEAR(centroid.x, 100.0, 1e-9);
  EXPECT_NEAR(centroid.y, 100.0, 1e-9);
  OdGePoint3d untouched(7, 7, 7);
  // For this circle the call returns false and must leave the caller's point alone.
  EXPECT_FALSE(MakeLoop(loop_test::Shapes()[1]).GetBarycenter(untouched));
  EXPECT_EQ(untouched, OdGePoint3d(7, 7, 7));
  EXPECT_EQ(CGeArea().GetArea(), 0.0);
}

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/polyline/KtPoly.h>

#include "OutlineFixtures.h"

namespace {

using outline_test::Poly;
using outline_test::ReversedClosed;
using outline_test::Rotated;
using outline_test::Square;
using outline_test::Vertex;
using outline_test::VerticesOf;

TEST(ContainCross, CrossingPointsAndAppendedInput) {
  OdArray<OdGePoint3d> points;
  EXPECT_EQ(KtPoly::IntersectWith(Square(0, 0, 200), Square(100, 100, 200), points, 1.0), 1);
  ASSERT_EQ(points.length(), 2u);
  std::vector<OdGePoint3d> sorted(points.begin(), points.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const OdGePoint3d& a, const OdGePoint3d& b) { return a.x < b.x; });
  EXPECT_TRUE(sorted[0].isEqualTo(OdGePoint3d(100, 200, 0)));
  EXPECT_TRUE(sorted[1].isEqualTo(OdGePoint3d(200, 100, 0)));

  OdArray<OdGePoint3d> none;
  EXPECT_EQ(KtPoly::IntersectWith(Square(0, 0, 100), Square(500, 0, 100), none, 1.0), 0);
  EXPECT_EQ(none.length(), 0u);

  OdArray<OdGePoint3d> held{{5, 5, 5}};
  EXPECT_EQ(KtPoly::IntersectWith(Square(0, 0, 100), Square(500, 0, 100), held, 1.0), 1);
  EXPECT_EQ(held.length(), 1u);
}

// The crossings by the plain loop over every pair of edges.
OdArray<OdGePoint3d> CrossingsByEveryPair(const KtDbPLine& a, const KtDbPLine& b, double tol) {
  CGeBorderArray edgesA;
  CGeBorderArray edgesB;
  AreaOpr::GetBorderFrom(a, edgesA);
  AreaOpr::GetBorderFrom(b, edgesB);
  OdArray<OdGePoint3d> points;
  for (const CGeBorder& edgeA : edgesA) {
    for (const CGeBorder& edgeB : edgesB) {
      int count = 0;
      OdGePoint3d first;
      OdGePoint3d second;
      edgeA.IntersectWith(edgeB, count, first, second, tol);
      if (count >= 1 && count <= 2) points.append(first);
      if (count == 2) points.append(second);
    }
  }
  KtGeFun::MoveSamePoints(points, tol);
  return points;
}

TEST(ContainCross, SameCrossingsAsEveryPairOnLargeOutlines) {
  std::mt19937 rng(77);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const KtDbPLine a = Poly(outline_test::RandomStar(rng, 0, 0, 90, 300, 1000, true), 1);
    const KtDbPLine b = Poly(outline_test::RandomStar(rng, 250, 100, 70, 300, 1000, true), round % 2);
    OdArray<OdGePoint3d> points;
    KtPoly::IntersectWith(a, b, points, 1.0);
    const OdArray<OdGePoint3d> expected = CrossingsByEveryPair(a, b, 1.0);
    ASSERT_EQ(points.length(), expected.length());
    EXPECT_GT(points.length(), 0u);
    for (unsigned i = 0; i < points.length(); ++i)
      EXPECT_EQ(points[i], expected[i]);
  }
}

TEST(ContainCover, ClosedCoverOfEveryEdge) {
  const KtDbPLine outer = Square(0, 0, 1000);
  EXPECT_EQ(KtPoly::IsCover(outer, Square(100, 100, 200), 1.0), 1);
  EXPECT_EQ(KtPoly::IsCover(outer, Poly({{100, 100, 0.5}, {900, 900}}, 0), 1.0), 1);
  EXPECT_EQ(KtPoly::IsCover(outer, Square(900, 900, 200), 1.0), 0);
  // A stroke that bows out of the square between two inside ends.
  EXPECT_EQ(KtPoly::IsCover(outer, Poly({{100, 900, -1.0}, {900, 900}}, 0), 1.0), 0);
  EXPECT_EQ(KtPoly::IsCover(outer, outer, 1.0), 1);

  KtDbPLine openOuter = outer;
  openOuter.setClosed(0);
  EXPECT_EQ(KtPoly::IsCover(openOuter, Square(100, 100, 200), 1.0), 0);
  EXPECT_EQ(KtPoly::IsCover(outer, KtDbPLine(), 1.0), 0);
  EXPECT_EQ(KtPoly::IsCover(outer, Poly({{500, 500}}, 0), 1.0), 1);
}

TEST(ContainRelation, InsideCrossingTouchingApartAtAnyHeight) {
  const struct {
    const char* name;
    double x, y, size;
    int in;          // IsPolylineIn (small, big)
    int overlapped;  // IsIntersectOrCover
  } kCases[] = {
      {"inside", 200, 200, 300, 1, 1},
      {"crossing", 800, 800, 400, 0, 1},
      {"touching outside", 1000, 200, 300, 0, 1},
      {"touching inside", 700, 200, 300, 1, 1},
      {"apart", 2000, 2000, 300, 0, 0},
      {"around the big one", -100, -100, 1200, 0, 1},
  };
  for (double z : {0.0, 3000.0, -250.0}) {
    for (const auto& [name, x, y, size, in, overlapped] : kCases) {
      SCOPED_TRACE(testing::Message() << name << " at z " << z);
      const KtDbPLine big = Square(0, 0, 1000, z);
      const KtDbPLine small = Square(x, y, size, z);
      EXPECT_EQ(KtPoly::IsPolylineIn(small, big, 1.0), in);
      EXPECT_EQ(KtPoly::IsIntersectOrCover(big, small, 1.0), overlapped);
      EXPECT_EQ(KtPoly::IsIntersectOrCover(small, big, 1.0), overlapped);
      // The same outlines at different heights are still judged in plan.
      EXPECT_EQ(KtPoly::IsIntersectOrCover(Square(0, 0, 1000, 0.0), small, 1.0), overlapped);
    }
  }
  EXPECT_EQ(KtPoly::IsPolylineIn(KtDbPLine(), Square(0, 0, 100), 1.0), 0);
  EXPECT_EQ(KtPoly::IsIntersectOrCover(KtDbPLine(), Square(0, 0, 100), 1.0), 0);
}

TEST(ContainSame, StartDirectionAndOpenReversal) {
  const std::vector<Vertex> shape{{0, 0, 0.3}, {400, 0}, {400, 300, -0.2}, {0, 300}};
  const KtDbPLine pl = Poly(shape, 1);
  const KtDbPLine again = Poly(shape, 1);
  EXPECT_EQ(KtPoly::IsFullSame(&pl, &again, 1e-6), 1);
  EXPECT_EQ(KtPoly::IsSame(pl, again, 1e-6), 1);
  EXPECT_EQ(KtPoly::IsFullSame(&pl, nullptr, 1e-6), 0);

  for (std::size_t start = 1; start < shape.size(); ++start) {
    SCOPED_TRACE(start);
    const KtDbPLine rotated = Poly(Rotated(shape, start), 1);
    const KtDbPLine reversed = Poly(ReversedClosed(Rotated(shape, start)), 1);
    EXPECT_EQ(KtPoly::IsFullSame(&pl, &rotated, 1e-6), 0);
    EXPECT_EQ(KtPoly::IsSame(pl, rotated, 1e-6), 1);
    EXPECT_EQ(KtPoly::IsSame(pl, reversed, 1e-6), 1);
  }
  KtDbPLine moved = Poly(shape, 1);
  moved.setPointAt(2, OdGePoint2d(400, 310));
  EXPECT_EQ(KtPoly::IsSame(pl, moved, 1.0), 0);

  // An open polyline and its reversal; also one whose ends meet, which matches either way round.
  for (const std::vector<Vertex>& open :
       {std::vector<Vertex>{{0, 0, 0.5}, {300, 0, -0.25}, {300, 300}},
        std::vector<Vertex>{{0, 0, 0.5}, {300, 0}, {300, 300, 0.2}, {0, 0}}}) {
    KtDbPLine forwards = Poly(open, 0);
    KtDbPLine backwards = Poly(open, 0);
    KtPoly::ReservePlStartPt(&backwards);
    EXPECT_EQ(KtPoly::IsSame(forwards, backwards, 1e-6), 1);
    EXPECT_EQ(KtPoly::IsSame(backwards, forwards, 1e-6), 1);
    EXPECT_EQ(KtPoly::IsFullSame(&forwards, &backwards, 1e-6), 0);
  }
  KtDbPLine bent = Poly({{0, 0, 0.5}, {300, 0, 0.25}, {300, 300}}, 0);
  EXPECT_EQ(KtPoly::IsSame(bent, Poly({{300, 300}, {300, 0, 0.25}, {0, 0}}, 0), 1e-6), 0);

  EXPECT_EQ(KtPoly::IsSame(Poly({{5, 5}}, 0), Poly({{5, 5}}, 0), 1.0), 0);
  EXPECT_EQ(KtPoly::IsSame(pl, Poly(shape, 0), 1.0), 0);
  EXPECT_EQ(KtPoly::IsFullSame(&pl, &again, 1e-6), 1);
  const KtDbPLine none1;
  const KtDbPLine none2;
  EXPECT_EQ(KtPoly::IsFullSame(&none1, &none2, 1.0), 1);
}

TEST(ContainPoint, ShrunkToAPoint) {
  EXPECT_EQ(KtPoly::IsPointPoly(Poly({{100, 100}, {100.001, 100}, {100, 99.999}}, 1), 0.01), 1);
  EXPECT_EQ(KtPoly::IsPointPoly(Poly({{100, 100, 0, 0}, {100, 100, 0.5, 500}}, 0), 0.01), 1);
  EXPECT_EQ(KtPoly::IsPointPoly(Poly({{100, 100}, {100.1, 100}}, 0), 0.01), 0);
  EXPECT_EQ(KtPoly::IsPointPoly(KtDbPLine(), 0.01), 1);
}

}  // namespace

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/polyline/KtPoly.h>
#include <ktgeo/polyline/KtPolyOffset.h>

#include "OutlineFixtures.h"

namespace {

using outline_test::ExpectVertices;
using outline_test::Poly;
using outline_test::ReversedClosed;
using outline_test::Rotated;
using outline_test::Vertex;
using outline_test::VerticesOf;

const double kQuarterBulge = std::tan(std::numbers::pi / 8.0);

double AreaOf(const KtDbPLine& pl) {
  double area = 0.0;
  pl.getArea(area);
  return area;
}

/// A convex polygon, counter-clockwise: `n` points on a circle of radius 400 about (1000, 500), each
/// angle jittered by up to a quarter of the even spacing.
std::vector<Vertex> RandomConvex(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> jitter(-0.25, 0.25);
  const double step = 2.0 * std::numbers::pi / n;
  std::vector<Vertex> out;
  for (int i = 0; i < n; ++i) {
    const double angle = step * (i + jitter(rng));
    out.push_back({1000 + 400 * std::cos(angle), 500 + 400 * std::sin(angle)});
  }
  return out;
}

/// The area of the mitred outward offset of a convex polygon: A + P d + d^2 sum tan(turn / 2).
double MitredOffsetArea(const std::vector<Vertex>& polygon, double d) {
  const std::size_t n = polygon.size();
  double area = 0.0;
  double perimeter = 0.0;
  double corners = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& a = polygon[(i + n - 1) % n];
    const Vertex& b = polygon[i];
    const Vertex& c = polygon[(i + 1) % n];
    area += 0.5 * (b.x * c.y - c.x * b.y);
    perimeter += std::hypot(c.x - b.x, c.y - b.y);
    const double turn = std::atan2(c.y - b.y, c.x - b.x) - std::atan2(b.y - a.y, b.x - a.x);
    corners += std::tan(std::remainder(turn, 2.0 * std::numbers::pi) / 2.0);
  }
  return area + perimeter * d + d * d * corners;
}

TEST(OffsetClosed, ConvexPolygonAreaAndWayBack) {
  std::mt19937 rng(77031);
  for (int trial = 0; trial < 30; ++trial) {
    const std::vector<Vertex> polygon = RandomConvex(rng, 3 + trial % 7);
    for (double d : {40.0, 5.0, -20.0}) {
      for (bool clockwise : {false, true}) {
        const std::vector<Vertex> start = Rotated(polygon, trial % polygon.size());
        const std::vector<Vertex> source = clockwise ? ReversedClosed(start) : start;
        SCOPED_TRACE(testing::Message()
                     << "trial " << trial << " d " << d << (clockwise ? " clockwise" : ""));
        KtDbPLine moved;
        ASSERT_EQ(KtPoly::MoveSimplePoly_Spec(Poly(source, 1), d, moved), 1);
        EXPECT_EQ(moved.isClosed(), 1);
        EXPECT_EQ(moved.numVerts(), static_cast<int>(source.size()));
        EXPECT_NEAR(AreaOf(moved), MitredOffsetArea(start, d), 1e-6 * MitredOffsetArea(start, d));

        KtDbPLine back;
        ASSERT_EQ(KtPoly::MoveSimplePoly_Spec(moved, -d, back), 1);
        ExpectVertices(back, source, 1e-7);
      }
    }
  }
}

/// A rectangle with rounded corners, counter-clockwise, starting at the begin of its bottom edge.
std::vector<Vertex> RoundedRectangle(double width, double height, double radius) {
  const double w = width;
  const double h = height;
  const double r = radius;
  return {{r, 0},     {w - r, 0, kQuarterBulge}, {w, r},     {w, h - r, kQuarterBulge},
          {w - r, h}, {r, h, kQuarterBulge},     {0, h - r}, {0, r, kQuarterBulge}};
}

TEST(OffsetClosed, ArcsFollowTheSteinerFormula) {
  const double w = 600;
  const double h = 300;
  const double r = 80;
  const double area = w * h - (4 - std::numbers::pi) * r * r;
  const double perimeter = 2 * (w - 2 * r) + 2 * (h - 2 * r) + 2 * std::numbers::pi * r;
  for (double d : {25.0, -50.0}) {
    SCOPED_TRACE(d);
    const std::vector<Vertex> outline = RoundedRectangle(w, h, r);
    KtDbPLine moved;
    // Counter-clockwise, so the right of every segment is the outside.
    ASSERT_EQ(KtPoly::MoveSimplePoly(Poly(outline, 1), -d, moved), 1);
    EXPECT_NEAR(AreaOf(moved), area + perimeter * d + std::numbers::pi * d * d, 1e-6);
    KtDbPLine back;
    ASSERT_EQ(KtPoly::MoveSimplePoly(moved, d, back), 1);
    ExpectVertices(back, outline, 1e-7);
  }
}

TEST(OffsetClosed, CircleGrowsByTheDistance) {
  for (double d : {30.0, -120.0}) {
    SCOPED_TRACE(d);
    KtDbPLine grown;
    ASSERT_EQ(KtPoly::MoveSimplePoly_Spec(Poly({{200, 0, 1.0}, {-200, 0, 1.0}}, 1), d, grown), 1);
    ExpectVertices(grown, {{200 + d, 0, 1.0}, {-200 - d, 0, 1.0}}, 1e-9);

    KtDbPLine quarters;
    const double q = kQuarterBulge;
    ASSERT_EQ(KtPoly::MoveSimplePoly_Spec(Poly({{200, 0, q}, {0, 200, q}, {-200, 0, q}, {0, -200, q}}, 1), d,
                                          quarters),
              1);
    const double r = 200 + d;
    ExpectVertices(quarters, {{r, 0, q}, {0, r, q}, {-r, 0, q}, {0, -r, q}}, 1e-9);
  }
}

TEST(OffsetClosed, SquaresBothWays) {
  const std::vector<Vertex> ccw{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const std::vector<Vertex> cw{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
  KtDbPLine moved;
  ASSERT_EQ(KtPoly::MoveSimplePoly(Poly(ccw, 1), 10, moved), 1);
  ExpectVertices(moved, {{10, 10}, {90, 10}, {90, 90}, {10, 90}});
  ASSERT_EQ(KtPoly::MoveSimplePoly_Spec(Poly(ccw, 1), 10, moved), 1);
  ExpectVertices(moved, {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}});
  for (int variant : {0, 1}) {
    SCOPED_TRACE(variant);
    KtDbPLine out;
    ASSERT_EQ(variant ? KtPoly::MoveSimplePoly_Spec(Poly(cw, 1), 10, out)
                      : KtPoly::MoveSimplePoly(Poly(cw, 1), 10, out),
              1);
    ExpectVertices(out, {{-10, -10}, {-10, 110}, {110, 110}, {110, -10}});
  }
}

TEST(OffsetClosed, PerSegmentDistancesAndConnectors) {
  // Bottom edge up by 30, the dip of a half circle shrunk from radius 50 to 10: neither meets its
  // neighbour any more, and straight connectors close the gaps.
  const std::vector<Vertex> source{{0, 0}, {100, 0, 1.0}, {200, 0}, {200, 100}, {0, 100}};
  KtDbPLine moved;
  ASSERT_EQ(KtPoly::MovePoly(Poly(source, 1), OdArray<double>{30, 40, 0, 0, 0}, moved), 1);
  ExpectVertices(moved, {{0, 30}, {100, 30}, {140, 0, 1.0}, {160, 0}, {200, 0}, {200, 100}, {0, 100}}, 1e-9);

  // A line and a half circle back: the moved borders meet at both ends and the outline stays whole.
  KtDbPLine lens;
  ASSERT_EQ(KtPoly::MovePoly(Poly({{0, 0}, {100, 0, 1.0}}, 1), OdArray<double>{0, 0}, lens), 1);
  ExpectVertices(lens, {{0, 0}, {100, 0, 1.0}});
  EXPECT_EQ(lens.isClosed(), 1);
}

TEST(OffsetClosed, FailuresLeaveTheResult) {
  const KtDbPLine before = Poly({{1, 2}, {3, 4, 0.5}}, 0);
  const auto fails = [&](const char* name, int answer, const KtDbPLine& result) {
    SCOPED_TRACE(name);
    EXPECT_EQ(answer, 0);
    ExpectVertices(result, VerticesOf(before));
  };
  const KtDbPLine square = Poly({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1);

  KtDbPLine result = before;
  fails("distance too many", KtPoly::MovePoly(square, OdArray<double>{1, 1, 1, 1, 1}, result), result);
  fails("distance too few", KtPoly::MovePoly(square, OdArray<double>{1, 1, 1}, result), result);
  fails("open, distance too few",
        KtPoly::MovePoly(Poly({{0, 0}, {100, 0}, {100, 100}}, 0), OdArray<double>{1}, result), result);
  // A pair meeting at both ends in the middle of the outline leaves joints for part of it only.
  fails("joint pass ends early",
        KtPoly::MoveSimplePoly(Poly({{0, 0}, {100, 0}, {200, 0}, {100, 0}, {100, 100}}, 1), 0, result),
        result);
  // Cleaning would close it, and its last vertex has no distance of its own.
  fails("open source whose ends meet",
        KtPoly::MoveSimplePoly(Poly({{0, 0}, {100, 0}, {100, 100}, {0, 0.05}}, 0), 10, result), result);
  // Without the cleaning, a zero-length segment has no side to move to; the kit's error is caught.
  fails("zero-length segment",
        KtPoly::MovePoly_Close(Poly({{0, 0}, {100, 0}, {100, 0}, {0, 100}}, 1), OdArray<double>{1, 1, 1, 1},
                               result),
        result);
  fails(
      "open form on arcs that part",
      KtPoly::MovePoly_NotClose(Poly({{0, 0}, {100, 0, 1.0}, {200, 0}}, 0), OdArray<double>{30, 40}, result),
      result);
  fails("one vertex", KtPoly::MoveSimplePoly(Poly({{0, 0}}, 0), 10, result), result);
}

TEST(OffsetOpen, JointsConnectorsAndEnds) {
  KtDbPLine moved;
  ASSERT_EQ(KtPoly::MovePoly(Poly({{0, 0}, {50, 0}, {100, 0}}, 0), OdArray<double>{10, 20}, moved), 1);
  ExpectVertices(moved, {{0, 10}, {50, 10}, {50, 20}, {100, 20}});
  EXPECT_EQ(moved.isClosed(), 0);

  // A vertex 0.05 before the next one goes; the merged segment moves by the distance of the segment
  // before it, and the short segment's distance 99 is dropped.
  ASSERT_EQ(KtPoly::MovePoly(Poly({{0, 0}, {100, 0}, {100, 0.05}, {100, 100}}, 0),
                             OdArray<double>{10, 99, 20}, moved),
            1);
  const std::vector<Vertex> out = VerticesOf(moved);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_NEAR(out[0].x, 0, 0.01);
  EXPECT_NEAR(out[0].y, 10, 0.01);
  EXPECT_NEAR(out[1].x, 80, 1e-9);
  EXPECT_NEAR(out[1].y, 10.04, 0.01);
  EXPECT_NEAR(out[2].x, 80, 1e-9);
  EXPECT_NEAR(out[2].y, 100, 1e-9);

  // An arc between two lines, all moved alike, is offset about its centre.
  const double q = kQuarterBulge;
  ASSERT_EQ(KtPoly::MoveSimplePoly(Poly({{0, 0}, {100, 0, q}, {200, 100}, {200, 300}}, 0), -30, moved), 1);
  ExpectVertices(moved, {{0, -30}, {100, -30, q}, {230, 100}, {230, 300}}, 1e-9);
}

TEST(OffsetExtend, LinesAndArcs) {
  KtDbPLine line = Poly({{0, 0}, {100, 0}}, 0);
  EXPECT_EQ(KtPoly::ExtendPoly(line, 0, 0.0), 1);
  ExpectVertices(line, {{0, 0}, {100, 0}});
  EXPECT_EQ(KtPoly::ExtendPoly(line, 0, -1.0), 0);
  KtDbPLine closed = Poly({{0, 0}, {100, 0}, {100, 100}}, 1);
  EXPECT_EQ(KtPoly::ExtendPoly(closed, 0, 10.0), 0);

  const struct {
    int side;
    std::vector<Vertex> expected;
  } kSides[] = {{0, {{0, 0}, {150, 0}}}, {1, {{-50, 0}, {100, 0}}}, {2, {{-50, 0}, {100, 0}}}};
  for (const auto& [side, expected] : kSides) {
    SCOPED_TRACE(side);
    KtDbPLine pl = Poly({{0, 0}, {100, 0}}, 0);
    EXPECT_EQ(KtPoly::ExtendPoly(pl, side, 50.0), 1);
    ExpectVertices(pl, expected);
  }

  // A quarter arc of radius 100 about the origin grows along its circle by the distance.
  KtDbPLine arc = Poly({{300, 300}, {100, 0, kQuarterBulge}, {0, 100}}, 0);
  const double before = arc.getLenth();
  EXPECT_EQ(KtPoly::ExtendPoly(arc, 0, 50.0), 1);
  EXPECT_NEAR(arc.getLenth(), before + 50.0, 1e-9);
  OdGePoint3d end;
  arc.getEndPoint(end);
  EXPECT_NEAR(end.x, -100 * std::sin(0.5), 1e-9);
  EXPECT_NEAR(end.y, 100 * std::cos(0.5), 1e-9);
}

TEST(OffsetBand, LineAndArc) {
  KtDbPLine band = Poly({{7, 7}}, 0);
  ASSERT_EQ(
      KtPoly::GenByBorderMove(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0), 20, 30, band), 1);
  ExpectVertices(band, {{0, -30}, {100, -30}, {100, 20}, {0, 20}});
  EXPECT_EQ(band.isClosed(), 1);

  // An annular sector between radii 80 and 130.
  const double q = kQuarterBulge;
  ASSERT_EQ(
      KtPoly::GenByBorderMove(CGeBorder(OdGePoint3d(100, 0, 0), OdGePoint3d(0, 100, 0), q), 20, 30, band), 1);
  ExpectVertices(band, {{130, 0, q}, {0, 130}, {0, 80, -q}, {80, 0}}, 1e-9);
  EXPECT_NEAR(AreaOf(band), std::numbers::pi / 4 * (130 * 130 - 80 * 80), 1e-6);

  EXPECT_EQ(
      KtPoly::GenByBorderMove(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(0.5, 0, 0), 0.0), 20, 30, band), 0);
  EXPECT_EQ(band.numVerts(), 0);
  EXPECT_EQ(band.isClosed(), 0);

  // A side is measured by its length: a diagonal border 1.27 long is long enough although it moves less
  // than 1.0 along each axis.
  ASSERT_EQ(
      KtPoly::GenByBorderMove(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(0.9, 0.9, 0), 0.0), 20, 30, band),
      1);
  const double s = std::sqrt(0.5);
  ExpectVertices(
      band,
      {{30 * s, -30 * s}, {0.9 + 30 * s, 0.9 - 30 * s}, {0.9 - 20 * s, 0.9 + 20 * s}, {-20 * s, 20 * s}},
      1e-9);
}

}  // namespace

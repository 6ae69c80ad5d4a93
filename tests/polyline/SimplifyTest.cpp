#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/polyline/KtPoly.h>
#include <ktgeo/polyline/KtPolySimplify.h>

#include "OutlineFixtures.h"

namespace {

using outline_test::ExpectVertices;
using outline_test::Poly;
using outline_test::RandomStar;
using outline_test::Vertex;
using outline_test::VerticesOf;

const double kQuarterBulge = std::tan(std::numbers::pi / 8.0);
const double kThreeQuarterBulge = std::tan(3.0 * std::numbers::pi / 8.0);

/// `vertices` with every segment cut into pieces at `cuts` random fractions: a line at points on it, an
/// arc into arcs of the same circle. The shape is unchanged; only the description is longer.
std::vector<Vertex> WithInsertedPoints(const std::vector<Vertex>& vertices, bool closed, std::mt19937& rng) {
  std::uniform_int_distribution<int> cuts(0, 3);
  std::uniform_real_distribution<double> fraction(0.1, 0.9);
  std::vector<Vertex> out;
  const std::size_t segments = closed ? vertices.size() : vertices.size() - 1;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (i >= segments) {
      out.push_back(vertices[i]);
      continue;
    }
    const Vertex& a = vertices[i];
    const Vertex& b = vertices[(i + 1) % vertices.size()];
    std::vector<double> at;
    for (int k = cuts(rng); k > 0; --k)
      at.push_back(fraction(rng));
    std::sort(at.begin(), at.end());
    const CGeBorder segment(OdGePoint3d(a.x, a.y, 0), OdGePoint3d(b.x, b.y, 0), a.bulge);
    const double sweep = 4.0 * std::atan(a.bulge);
    double from = 0.0;
    Vertex start = a;
    for (double t : at) {
      OdGePoint3d p;
      segment.GetPointAtParam(t, p);
      start.bulge = a.bulge == 0.0 ? 0.0 : std::tan(sweep * (t - from) / 4.0);
      out.push_back(start);
      start = {p.x, p.y, 0.0};
      from = t;
    }
    start.bulge = a.bulge == 0.0 ? 0.0 : std::tan(sweep * (1.0 - from) / 4.0);
    out.push_back(start);
  }
  return out;
}

TEST(SimplifyMerge, UndoesInsertedPoints) {
  std::mt19937 rng(20240605);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    const bool closed = trial % 2 == 0;
    std::vector<Vertex> original = RandomStar(rng, 500, 500, 7 + trial % 5, 200, 400, true);
    if (!closed) original.back().bulge = 0.0;
    const std::vector<Vertex> dense = WithInsertedPoints(original, closed, rng);

    KtDbPLine pl = Poly(dense, closed ? 1 : 0);
    OdArray<int> removed;
    removed.append(-7);  // appended to, never emptied
    KtPoly::RemoveVertexNotNeed(pl, removed, KtPoly::REMOVE_MERGED);
    ExpectVertices(pl, original, 1e-7);
    EXPECT_EQ(pl.isClosed(), closed ? 1 : 0);
    ASSERT_EQ(removed.length(), dense.size() - original.size() + 1);
    EXPECT_EQ(removed[0], -7);
  }
}

TEST(SimplifyMerge, ReportsIndexAtRemoval) {
  // Removing the later vertices first keeps the earlier ones where they were.
  KtDbPLine pl = Poly({{0, 0}, {100, 0}, {200, 0}, {200, 100}, {200, 200}, {0, 200}}, 0);
  OdArray<int> removed;
  KtPoly::RemoveVertexNotNeed(pl, removed, KtPoly::REMOVE_MERGED);
  ExpectVertices(pl, {{0, 0}, {200, 0}, {200, 200}, {0, 200}});
  ASSERT_EQ(removed.length(), 2u);
  EXPECT_EQ(removed[0], 3);
  EXPECT_EQ(removed[1], 1);

  // Across the closing vertex: the extra vertex (0, 50) goes, reported at its own index.
  KtDbPLine square = Poly({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}}, 1);
  removed.clear();
  KtPoly::RemoveVertexNotNeed(square, removed, KtPoly::REMOVE_MERGED);
  ExpectVertices(square, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  ASSERT_EQ(removed.length(), 1u);
  EXPECT_EQ(removed[0], 4);

  // The first vertex itself can go when it lies inside a straight run.
  KtDbPLine startInRun = Poly({{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 1);
  removed.clear();
  KtPoly::RemoveVertexNotNeed(startInRun, removed, KtPoly::REMOVE_MERGED);
  ExpectVertices(startInRun, {{100, 0}, {100, 100}, {0, 100}, {0, 0}});
  ASSERT_EQ(removed.length(), 1u);
  EXPECT_EQ(removed[0], 0);
}

TEST(SimplifyMerge, ArcsOfOneCircle) {
  struct Case {
    const char* name;
    std::vector<Vertex> input;
    int closed;
    std::vector<Vertex> expected;
  };
  const Case kCases[] = {
      {"two quarters make a half",
       {{100, 0, kQuarterBulge}, {0, 100, kQuarterBulge}, {-100, 0}},
       0,
       {{100, 0, 1.0}, {-100, 0}}},
      {"two halves that close the circle stay",
       {{100, 0, 1.0}, {-100, 0, 1.0}, {100, 0}},
       0,
       {{100, 0, 1.0}, {-100, 0, 1.0}, {100, 0}}},
      // Three quarters and a half overlap: no single arc sweeps both, however the bulges combine.
      {"more than the full circle stays",
       {{100, 0, kThreeQuarterBulge}, {0, -100, 1.0}, {0, 100}},
       0,
       {{100, 0, kThreeQuarterBulge}, {0, -100, 1.0}, {0, 100}}},
      {"a line beside an arc stays",
       {{-100, -100}, {100, 0, kQuarterBulge}, {0, 100}},
       0,
       {{-100, -100}, {100, 0, kQuarterBulge}, {0, 100}}},
      // Merging runs backwards from the end; the closing triples find only two vertices left.
      {"four quarters closed keep two arcs",
       {{100, 0, kQuarterBulge}, {0, 100, kQuarterBulge}, {-100, 0, kQuarterBulge}, {0, -100, kQuarterBulge}},
       1,
       {{100, 0, kThreeQuarterBulge}, {0, -100, kQuarterBulge}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    KtDbPLine pl = Poly(c.input, c.closed);
    KtPoly::RemoveVertexNotNeed(pl, KtPoly::REMOVE_MERGED);
    ExpectVertices(pl, c.expected, 1e-9);
  }
}

TEST(SimplifyRepeated, ToleranceClosingAndShortPolylines) {
  KtDbPLine near = Poly({{0, 0}, {0, 0.05}, {100, 0}, {100, 100}}, 0);
  KtPoly::RemoveVertexNotNeed(near, KtPoly::REMOVE_REPEATED);
  ExpectVertices(near, {{0, 0.05}, {100, 0}, {100, 100}});

  KtDbPLine fine = Poly({{0, 0}, {0, 0.05}, {100, 0}, {100, 100}}, 0);
  KtPoly::RemoveVertexNotNeed(fine, OdGeTol(1e-10, 0.01), KtPoly::REMOVE_REPEATED);
  EXPECT_EQ(fine.numVerts(), 4);

  // The earlier vertex of a pair goes with the bulge of the zero-length segment that started there.
  KtDbPLine arc = Poly({{0, 0}, {100, 0, 0.7}, {100, 0.02, 0.3}, {200, 0}}, 0);
  KtPoly::RemoveVertexNotNeed(arc, KtPoly::REMOVE_REPEATED);
  ExpectVertices(arc, {{0, 0}, {100, 0.02, 0.3}, {200, 0}});

  KtDbPLine closing = Poly({{0, 0}, {100, 0}, {100, 100}, {0, 0.05}}, 0);
  KtPoly::RemoveVertexNotNeed(closing, KtPoly::REMOVE_REPEATED);
  ExpectVertices(closing, {{0, 0}, {100, 0}, {100, 100}});
  EXPECT_EQ(closing.isClosed(), 1);

  // A run of equal points keeps one of them rather than vanishing.
  KtDbPLine point = Poly({{30, 40}, {30, 40}, {30, 40}}, 0);
  KtPoly::RemoveVertexNotNeed(point, KtPoly::REMOVE_REPEATED | KtPoly::REMOVE_MERGED);
  ExpectVertices(point, {{30, 40}});

  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    KtDbPLine two = Poly({{0, 0}, {0, 0.01, 0.5}}, 1);
    OdArray<int> removed;
    KtPoly::RemoveVertexNotNeed(two, removed, OdGeTol(1e-10, 1.0), mode);
    KtPoly::RemoveVertexNotNeed(two, removed, mode);
    KtPoly::RemoveVertexNotNeed(two, OdGeTol(1e-10, 1.0), mode);
    EXPECT_EQ(KtPoly::RemoveVertexNotNeed(two, mode), 1);
    ExpectVertices(two, {{0, 0}, {0, 0.01, 0.5}});
    EXPECT_TRUE(removed.isEmpty());
  }
}

TEST(SimplifyRepeated, BothStepsTogetherAndHeightKept) {
  KtDbPLine pl = Poly(
      {{0, 0, 0, 7}, {50, 0, 0, 7}, {50, 0.03, 0, 7}, {100, 0, 0, 7}, {100, 100, 0, 7}, {0, 0.04, 0, 7}}, 0);
  OdArray<int> removed;
  KtPoly::RemoveVertexNotNeed(pl, removed, 3);
  ExpectVertices(pl, {{0, 0, 0, 7}, {100, 0, 0, 7}, {100, 100, 0, 7}});
  EXPECT_EQ(pl.isClosed(), 1);
  ASSERT_EQ(removed.length(), 1u);  // the repeated vertex is not reported, the merged one is
  EXPECT_EQ(removed[0], 1);
}

/// The loop of straight or arc edges from each vertex to the next, null edges kept.
CGeArea Loop(const std::vector<Vertex>& vertices) {
  CGeBorderArray borders;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& a = vertices[i];
    const Vertex& b = vertices[(i + 1) % vertices.size()];
    CGeBorder edge(OdGePoint3d(a.x, a.y, 0), OdGePoint3d(b.x, b.y, 0), a.bulge);
    borders.Add(edge);
  }
  CGeArea area;
  area.Set(borders);
  return area;
}

KtDbPLine LoopPoly(const CGeArea& area) {
  KtDbPLine pl;
  KtPoly::AssignPoly(pl, area);
  return pl;
}

TEST(SimplifyLoop, NullEdgesAndMerges) {
  // A null edge of 0.5 up from (100, 0) and a straight run through (50, 100).
  const std::vector<Vertex> square{{0, 0}, {100, 0}, {100, 0.5}, {100, 100}, {50, 100}, {0, 100}};

  CGeArea nullsOnly = Loop(square);
  EXPECT_EQ(KtPoly::RemoveVertexNotNeed(nullsOnly, 0.1, 0), 1);
  ExpectVertices(LoopPoly(nullsOnly), {{0, 0}, {100, 0}, {100, 100}, {50, 100}, {0, 100}});

  CGeArea merged = Loop(square);
  EXPECT_EQ(KtPoly::RemoveVertexNotNeed(merged, 0.1, 1), 1);
  ExpectVertices(LoopPoly(merged), {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_NEAR(merged.GetArea(), 10000.0, 1e-6);

  CGeArea tooSmall = Loop({{0, 0}, {0.5, 0}, {0.5, 0.5}});
  EXPECT_EQ(KtPoly::RemoveVertexNotNeed(tooSmall, 0.1, 0), 0);
  EXPECT_EQ(LoopPoly(tooSmall).numVerts(), 3);
}

TEST(SimplifyLoop, ArcsStopShortOfTheFullCircle) {
  CGeArea circle = Loop(
      {{100, 0, kQuarterBulge}, {0, 100, kQuarterBulge}, {-100, 0, kQuarterBulge}, {0, -100, kQuarterBulge}});
  EXPECT_EQ(KtPoly::RemoveVertexNotNeed(circle, 0.01, 1), 1);
  const KtDbPLine once = LoopPoly(circle);
  EXPECT_EQ(once.numVerts(), 2);
  EXPECT_NEAR(circle.GetArea(), std::numbers::pi * 1e4, 1e-6);

  // What is left closes the circle: merging further would leave an arc from a point to itself.
  EXPECT_EQ(KtPoly::RemoveVertexNotNeed(circle, 0.01, 1), 1);
  ExpectVertices(LoopPoly(circle), VerticesOf(once));
  CGeArea halves = Loop({{100, 0, 1.0}, {-100, 0, 1.0}});
  EXPECT_EQ(KtPoly::RemoveVertexNotNeed(halves, 0.01, 1), 1);
  ExpectVertices(LoopPoly(halves), {{100, 0, 1.0}, {-100, 0, 1.0}});
  EXPECT_NEAR(halves.GetArea(), std::numbers::pi * 1e4, 1e-6);
}

TEST(SimplifyWidth, WidthsFollowTheVertices) {
  KtDbPLine open = Poly({{0, 0}, {50, 0}, {100, 0}}, 0);
  OdArray<double> widths{1, 2, 3};
  EXPECT_EQ(KtPoly::RemoveVertexNotNeedWithWidth(open, widths), 1);
  ExpectVertices(open, {{0, 0}, {100, 0}});
  EXPECT_EQ(widths, (OdArray<double>{1, 3}));

  // Closed through a repeated last vertex; the midpoints, one of them across the closing vertex, go.
  KtDbPLine closed = Poly({{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}, {0, 0}}, 0);
  OdArray<double> closedWidths{1, 2, 3, 4, 5, 6, 7};
  KtPoly::RemoveVertexNotNeedWithWidth(closed, closedWidths);
  EXPECT_EQ(closed.isClosed(), 1);
  ExpectVertices(closed, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_EQ(closedWidths, (OdArray<double>{1, 3, 4, 5}));

  // A quarter and a half merge into three quarters; what is left would close the circle and stays.
  KtDbPLine arcs =
      Poly({{200, 0}, {100, 0, kQuarterBulge}, {0, 100, kQuarterBulge}, {-100, 0, 1.0}, {100, 0}}, 0);
  OdArray<double> arcWidths{1, 2, 3, 4, 5};
  KtPoly::RemoveVertexNotNeedWithWidth(arcs, arcWidths);
  ExpectVertices(arcs, {{200, 0}, {100, 0, kQuarterBulge}, {0, 100, kThreeQuarterBulge}, {100, 0}}, 1e-9);
  EXPECT_EQ(arcWidths, (OdArray<double>{1, 2, 3, 5}));
}

TEST(SimplifyWidth, ShortWidthListRaises) {
  KtDbPLine pl = Poly({{0, 0}, {50, 0}, {100, 0}}, 0);
  OdArray<double> widths{1};
  try {
    KtPoly::RemoveVertexNotNeedWithWidth(pl, widths);
    ADD_FAILURE() << "no error";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), 28);
  }
  EXPECT_EQ(pl.numVerts(), 3);
}

}  // namespace

/*
 * Cuts small hand-made polylines with KtPoly and compares the resulting vertices, then cuts random
 * stars and checks that part lengths add up and neighbouring ends meet. The cuts take one point,
 * two points, a list of points or a second closed polyline, and the last tests extract the stretch
 * between two points. A call reports 1 when it cut and 0 when it refused. Cuts that yield several
 * pieces fill a list of raw pointers, which Pieces owns until the test ends.
 */
#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/polyline/KtPoly.h>
#include <ktgeo/polyline/KtPolySlice.h>

#include "OutlineFixtures.h"

namespace {

using outline_test::ExpectVertices;
using outline_test::MemoryLedger;
using outline_test::Poly;
using outline_test::RandomStar;
using outline_test::Square;
using outline_test::Vertex;
using outline_test::VerticesOf;

/// Owns the pieces that the cuts hand out, and frees them through the library.
struct Pieces {
  KtArray<KtDbPLine*> list;
  // Runs as well when a failed ASSERT leaves the test early, so the pieces are released on that
  // path too.
  ~Pieces() {
    for (KtDbPLine*& piece : list)
      KtPoly::DeletePolyline(piece);
  }
  int Count() const { return list.GetSize(); }
  const KtDbPLine& operator[](int i) const { return *list[i]; }
};

OdGePoint3d P(double x, double y, double z = 0.0) {
  return OdGePoint3d(x, y, z);
}

OdGePoint3d Start(const KtDbPLine& pl) {
  OdGePoint3d p;
  pl.getStartPoint(p);
  return p;
}

OdGePoint3d End(const KtDbPLine& pl) {
  OdGePoint3d p;
  pl.getEndPoint(p);
  return p;
}

// Compares x and y and leaves z out. Callers pass the looser 1e-6 for cut points that were
// computed along curved stars.
void ExpectSamePlanPoint(const OdGePoint3d& a, const OdGePoint3d& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

/// The point at `fraction` of the length of `pl`.
OdGePoint3d PointAtFraction(const KtDbPLine& pl, double fraction) {
  // The distance runs along the polyline from its start, arcs included, so 0.25 on a half circle
  // of radius 100 means 25 * pi of arc, not a quarter of the chord.
  OdGePoint3d p;
  pl.getPointAtDist(fraction * pl.getLenth(), p);
  return p;
}

const std::vector<Vertex> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

TEST(SliceIndex, SegmentOfAPoint) {
  const KtDbPLine pl = Poly({{0, 0}, {100, 0}, {200, 0}}, 0);
  // The strict lookup gives the index of the segment that holds the point, or -1 when it is too
  // far away: 0.5 off is still accepted, 30 off is not. The end vertex (200, 0) belongs to the
  // last segment, 1.
  const struct {
    OdGePoint3d p;
    int strict;
  } kCases[] = {{P(50, 0), 0},   {P(150, 0), 1},  {P(200, 0), 1},
                {P(50, 0.5), 0}, {P(50, 30), -1}, {P(0, 0), 0}};
  for (const auto& [p, strict] : kCases) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    EXPECT_EQ(KtPoly::GetPtIndexStrict(pl, p), strict);
  }
  OdGePoint3d on;
  // This lookup finds a segment even for a point 30 away and reports the nearest point on it, (50,
  // 0). A point 0.5 off comes back as it was given, not projected to (150, 0).
  EXPECT_EQ(KtPoly::GetPtIndex(pl, P(150, 0.5), on), 1);
  ExpectSamePlanPoint(on, P(150, 0.5));
  EXPECT_EQ(KtPoly::GetPtIndex(pl, P(50, 30), on), 0);
  ExpectSamePlanPoint(on, P(50, 0));

  // The closing segment of a closed polyline has an index of its own.
  EXPECT_EQ(KtPoly::GetPtIndexStrict(Poly(kSquare, 1), P(0, 50)), 3);
}

TEST(SliceOnePoint, BeforeAndAfter) {
  const KtDbPLine pl = Poly({{0, 0}, {100, 0}, {200, 0}}, 0);
  KtDbPLine before;
  KtDbPLine after;
  ASSERT_EQ(KtPoly::SlicePoly_UnClose(pl, P(150, 0), before, after), 1);
  ExpectVertices(before, {{0, 0}, {100, 0}, {150, 0}});
  ExpectVertices(after, {{150, 0}, {200, 0}});

  // A cut 0.5 from the start counts as a cut on the start: the first part has no vertices and the
  // second is the whole polyline, beginning at (0, 0) and not at (0.5, 0). The call still reports
  // 1, so callers must be ready for an empty part.
  KtDbPLine nothing;
  KtDbPLine whole;
  ASSERT_EQ(KtPoly::SlicePoly_UnClose(pl, P(0.5, 0), nothing, whole), 1);
  EXPECT_EQ(nothing.numVerts(), 0);
  ExpectVertices(whole, VerticesOf(pl));
  EXPECT_EQ(KtPoly::SlicePoly_UnClose(pl, P(50, 30), nothing, whole), 0);

  // Opening a closed outline at one point gives its four corners plus the cut at both ends, six
  // vertices, with the closed flag cleared. An outline that is already open is refused by this
  // form.
  KtDbPLine opened;
  ASSERT_EQ(KtPoly::SlicePoly_Close(Poly(kSquare, 1), P(50, 0), opened), 1);
  ExpectVertices(opened, {{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 0}});
  EXPECT_EQ(opened.isClosed(), 0);
  EXPECT_EQ(KtPoly::SlicePoly_Close(Poly(kSquare, 0), P(50, 0), opened), 0);
}

TEST(SliceOnePoint, PartsAddUpToTheWhole) {
  std::mt19937 rng(5150);
  std::uniform_real_distribution<double> fraction(0.02, 0.98);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<Vertex> star = RandomStar(rng, 400, 400, 6 + trial % 4, 150, 300, true);
    const bool closed = trial % 2 == 1;
    // A vertex's bulge bends the segment that follows it. The last vertex of an open polyline has
    // no such segment, so its bulge is cleared.
    if (!closed) star.back().bulge = 0.0;
    const KtDbPLine pl = Poly(star, closed ? 1 : 0);
    const OdGePoint3d cut = PointAtFraction(pl, fraction(rng));
    KtDbPLine before;
    KtDbPLine after;
    ASSERT_EQ(KtPoly::SlicePoly_UnClose(pl, cut, before, after), 1);
    EXPECT_NEAR(before.getLenth() + after.getLenth(), pl.getLenth(), 1e-6);
    ExpectSamePlanPoint(Start(before), Start(pl));
    ExpectSamePlanPoint(End(before), cut, 1e-6);
    ExpectSamePlanPoint(Start(after), cut, 1e-6);
    // UnClose takes closed outlines too: the second part then includes the closing segment and
    // ends where the outline starts, not at its last vertex.
    ExpectSamePlanPoint(End(after), closed ? Start(pl) : End(pl));
  }
}

TEST(SliceTwoPoints, FirstRunsForwardToTheSecond) {
  const KtDbPLine square = Poly(kSquare, 1);
  KtDbPLine first;
  KtDbPLine second;
  // Both parts keep the direction of the outline. One runs from the first point given to the
  // second, the other continues from there back to the first, so swapping the points swaps the
  // outputs.
  ASSERT_EQ(KtPoly::SlicePoly_Close(square, P(50, 0), P(50, 100), first, second), 1);
  ExpectVertices(first, {{50, 0}, {100, 0}, {100, 100}, {50, 100}});
  ExpectVertices(second, {{50, 100}, {0, 100}, {0, 0}, {50, 0}});

  KtDbPLine back;
  KtDbPLine forth;
  ASSERT_EQ(KtPoly::SlicePoly_Close(square, P(50, 100), P(50, 0), back, forth), 1);
  ExpectVertices(back, {{50, 100}, {0, 100}, {0, 0}, {50, 0}});
  ExpectVertices(forth, {{50, 0}, {100, 0}, {100, 100}, {50, 100}});

  // From the start vertex itself: everything lies after the first cut.
  KtDbPLine fromStart;
  KtDbPLine toStart;
  ASSERT_EQ(KtPoly::SlicePoly_Close(square, P(0, 0), P(100, 100), fromStart, toStart), 1);
  ExpectVertices(fromStart, {{0, 0}, {100, 0}, {100, 100}});
  ExpectVertices(toStart, {{100, 100}, {0, 100}, {0, 0}});

  // Two cuts 0.5 apart are too close to separate two parts, and (50, 50) is the centre of the
  // square, 50 from each edge. Both pairs are refused and the output stays without vertices.
  KtDbPLine unused;
  EXPECT_EQ(KtPoly::SlicePoly_Close(square, P(50, 0), P(50.5, 0), unused, unused), 0);
  EXPECT_EQ(KtPoly::SlicePoly_Close(square, P(50, 0), P(50, 50), unused, unused), 0);
  EXPECT_EQ(unused.numVerts(), 0);
}

/// Checks that the pieces chain from end to start, cover the length of `pl` once and, for a closed
/// `pl`, come round to where they began.
void ExpectChain(const Pieces& pieces, const KtDbPLine& pl, double pointTol = 1e-6) {
  // Needs at least one piece when `pl` is closed, because the last check reads the final and the
  // first entry. With a single piece those are the same one, whose end must meet its own start.
  double length = 0.0;
  for (int i = 0; i < pieces.Count(); ++i) {
    SCOPED_TRACE(testing::Message() << "piece " << i);
    ASSERT_GE(pieces[i].numVerts(), 2);
    length += pieces[i].getLenth();
    if (i + 1 < pieces.Count()) ExpectSamePlanPoint(End(pieces[i]), Start(pieces[i + 1]), pointTol);
  }
  EXPECT_NEAR(length, pl.getLenth(), 1e-6);
  if (pl.isClosed()) ExpectSamePlanPoint(End(pieces[pieces.Count() - 1]), Start(pieces[0]), pointTol);
}

TEST(SlicePointList, PiecesChainAndAddUp) {
  std::mt19937 rng(9001);
  std::uniform_real_distribution<double> fraction(0.01, 0.99);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    const KtDbPLine pl = Poly(RandomStar(rng, 400, 400, 5 + trial % 5, 150, 300, true), 1);
    OdArray<OdGePoint3d> points;
    for (int k = 1 + trial % 4; k > 0; --k)
      points.append(PointAtFraction(pl, fraction(rng)));
    // SlicePoly_Close treats points that nearly coincide as one cut, so the expected count comes
    // from a copy reduced with tolerance 1. The full list is kept for SplitBoundByPtArr below,
    // which must give one piece for each point, near or not.
    OdArray<OdGePoint3d> distinct(points);
    KtGeFun::MoveSamePoints(distinct, 1.0);

    Pieces sliced;
    ASSERT_EQ(KtPoly::SlicePoly_Close(pl, points, sliced.list), 1);
    EXPECT_EQ(sliced.Count(), static_cast<int>(distinct.length()));
    ExpectChain(sliced, pl);

    Pieces split;
    ASSERT_EQ(KtPoly::SplitBoundByPtArr(pl, points, split.list), 1);
    EXPECT_EQ(split.Count(), static_cast<int>(points.length()));
    ExpectChain(split, pl);
  }
}

TEST(SlicePointList, NoEmptyPieces) {
  // The second point lies 0.9 from the first in x and in y, on the same edge: the two count once.
  MemoryLedger ledger;
  Pieces pieces;
  // The straight distance between the two is about 1.27, so comparing distances against 1 would
  // keep both; the differences in x and in y are what make them one.
  OdArray<OdGePoint3d> points{P(50, 0), P(50.9, 0.9)};
  ASSERT_EQ(KtPoly::SlicePoly_Close(Poly(kSquare, 1), points, pieces.list), 1);
  ASSERT_EQ(pieces.Count(), 1);
  ExpectVertices(pieces[0], {{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 0}});
  EXPECT_EQ(ledger.Live(&pieces[0]), 1);

  Pieces none;
  EXPECT_EQ(KtPoly::SlicePoly_Close(Poly(kSquare, 1), OdArray<OdGePoint3d>{P(50, 50)}, none.list), 0);
  EXPECT_EQ(KtPoly::SlicePoly_Close(Poly(kSquare, 0), OdArray<OdGePoint3d>{P(50, 0)}, none.list), 0);
  EXPECT_EQ(none.Count(), 0);
}

TEST(SplitByPoints, ClosedOpenAndNearPoints) {
  Pieces closed;
  ASSERT_EQ(
      KtPoly::SplitBoundByPtArr(Poly(kSquare, 1), OdArray<OdGePoint3d>{P(50, 0), P(50, 100)}, closed.list),
      1);
  ASSERT_EQ(closed.Count(), 2);
  ExpectVertices(closed[0], {{50, 0}, {100, 0}, {100, 100}, {50, 100}});
  ExpectVertices(closed[1], {{50, 100}, {0, 100}, {0, 0}, {50, 0}});

  // Two cuts on one segment, given out of order; the middle piece has each point once.
  Pieces open;
  ASSERT_EQ(KtPoly::SplitBoundByPtArr(Poly({{0, 0}, {100, 0}}, 0), OdArray<OdGePoint3d>{P(60, 0), P(30, 0)},
                                      open.list),
            1);
  // Two inner cuts give three pieces on an open polyline, while the two cuts on the closed square
  // above gave two, because there the last piece runs through the start vertex.
  ASSERT_EQ(open.Count(), 3);
  ExpectVertices(open[0], {{0, 0}, {30, 0}});
  ExpectVertices(open[1], {{30, 0}, {60, 0}});
  ExpectVertices(open[2], {{60, 0}, {100, 0}});

  // A point 3 off the polyline cuts where its nearest point is and is kept as given; 12 off is ignored.
  Pieces near;
  ASSERT_EQ(
      KtPoly::SplitBoundByPtArr(Poly(kSquare, 1), OdArray<OdGePoint3d>{P(50, -3), P(50, 112)}, near.list), 1);
  ASSERT_EQ(near.Count(), 1);
  ExpectVertices(near[0], {{50, -3}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, -3}});

  // A cut on the start vertex keeps the piece through it apart: a lone vertex, then the whole.
  Pieces atStart;
  ASSERT_EQ(KtPoly::SplitBoundByPtArr(Poly({{0, 0}, {100, 0}, {100, 100}}, 0), OdArray<OdGePoint3d>{P(0, 0)},
                                      atStart.list),
            1);
  ASSERT_EQ(atStart.Count(), 2);
  ExpectVertices(atStart[0], {{0, 0}});
  ExpectVertices(atStart[1], {{0, 0}, {100, 0}, {100, 100}});

  Pieces far;
  EXPECT_EQ(KtPoly::SplitBoundByPtArr(Poly(kSquare, 1), OdArray<OdGePoint3d>{P(50, 112)}, far.list), 0);
  EXPECT_EQ(far.Count(), 0);
}

TEST(SliceByCutter, PiecesByMode) {
  // The rectangle sticks out of the 100 square on the left and right and crosses its sides at (0,
  // 20), (100, 20), (100, 80) and (0, 80). Four crossings on a closed outline give four pieces,
  // listed in kAll from the first crossing onward: 0 and 2 lie inside the cutter, 1 and 3 outside.
  const KtDbPLine rectangle = Poly({{-50, 20}, {150, 20}, {150, 80}, {-50, 80}}, 1);
  const std::vector<std::vector<Vertex>> kAll{{{0, 20}, {100, 20}},
                                              {{100, 20}, {150, 20}, {150, 80}, {100, 80}},
                                              {{100, 80}, {0, 80}},
                                              {{0, 80}, {-50, 80}, {-50, 20}, {0, 20}}};
  // Modes 1 and 5 keep the inside pieces, 2 and 4 the outside ones, and 3 keeps both. `kept` holds
  // indices into kAll in the order in which the pieces must arrive.
  const struct {
    int mode;
    std::vector<int> kept;
  } kModes[] = {{1, {0, 2}}, {5, {0, 2}}, {2, {1, 3}}, {4, {1, 3}}, {3, {0, 1, 2, 3}}};
  for (double z : {0.0, 3000.0}) {
    for (const auto& [mode, kept] : kModes) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " z " << z);
      Pieces pieces;
      ASSERT_EQ(KtPoly::SlicePoly(
                    z == 0.0 ? rectangle
                             : Poly({{-50, 20, 0, z}, {150, 20, 0, z}, {150, 80, 0, z}, {-50, 80, 0, z}}, 1),
                    Square(0, 0, 100, z), mode, pieces.list),
                1);
      ASSERT_EQ(pieces.Count(), static_cast<int>(kept.size()));
      for (std::size_t k = 0; k < kept.size(); ++k)
        ExpectVertices(pieces[static_cast<int>(k)], kAll[kept[k]]);
    }
  }
  Pieces none;
  EXPECT_EQ(KtPoly::SlicePoly(rectangle, Square(0, 0, 100), 0, none.list), 0);
  EXPECT_EQ(KtPoly::SlicePoly(rectangle, Poly(kSquare, 0), 3, none.list), 0);
  EXPECT_EQ(none.Count(), 0);
}

TEST(SliceByCutter, WhollyInsideOrOutside) {
  for (double z : {0.0, 3000.0}) {
    // Without a crossing the mode does not choose: a polyline inside the cutter comes back whole
    // even in mode 2, which keeps outside pieces when there are crossings, and one outside gives 0
    // in these three modes.
    for (int mode : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " z " << z);
      const KtDbPLine inner = Square(30, 30, 40, z);
      Pieces inside;
      ASSERT_EQ(KtPoly::SlicePoly(inner, Square(0, 0, 100, z), mode, inside.list), 1);
      ASSERT_EQ(inside.Count(), 1);
      ExpectVertices(inside[0], VerticesOf(inner));

      Pieces outside;
      EXPECT_EQ(KtPoly::SlicePoly(Square(300, 30, 40, z), Square(0, 0, 100, z), mode, outside.list), 0);
      EXPECT_EQ(outside.Count(), 0);
    }
  }
}

TEST(SliceByCutter, OpenPolylineAndForeignPieces) {
  const KtDbPLine line = Poly({{-50, 50}, {150, 50}}, 0);
  const KtDbPLine cutter = Square(0, 0, 100);
  Pieces inside;
  ASSERT_EQ(KtPoly::SlicePoly(line, cutter, 1, inside.list), 1);
  ASSERT_EQ(inside.Count(), 1);
  ExpectVertices(inside[0], {{0, 50}, {100, 50}});

  // Pieces that the caller already had are not judged: this one lies outside and stays.
  Pieces outside;
  outside.list.Add(KtPoly::CreatePolyline());
  outside.list[0]->addVertexAt(0, OdGePoint2d(500, 500), 0.0);
  ASSERT_EQ(KtPoly::SlicePoly(line, cutter, 1, outside.list), 1);
  ASSERT_EQ(KtPoly::SlicePoly(line, cutter, 2, outside.list), 1);
  // Results are appended: one entry of the caller, one inside piece from mode 1 and two outside
  // pieces from mode 2. The inside piece survives the second call because by then it is an entry
  // already present.
  ASSERT_EQ(outside.Count(), 4);
  ExpectVertices(outside[0], {{500, 500}});
  ExpectVertices(outside[1], {{0, 50}, {100, 50}});
  ExpectVertices(outside[2], {{-50, 50}, {0, 50}});
  ExpectVertices(outside[3], {{100, 50}, {150, 50}});

  // Starting on the cutter leaves no lone point behind.
  Pieces fromEdge;
  ASSERT_EQ(KtPoly::SlicePoly(Poly({{0, 50}, {150, 50}}, 0), cutter, 3, fromEdge.list), 1);
  ASSERT_EQ(fromEdge.Count(), 2);
  ExpectVertices(fromEdge[0], {{0, 50}, {100, 50}});
  ExpectVertices(fromEdge[1], {{100, 50}, {150, 50}});
}

TEST(SubPoly, StretchBetweenTwoPoints) {
  const KtDbPLine pl = Poly({{0, 0}, {100, 0}, {200, 0}}, 0);
  KtDbPLine result;
  // On an open polyline the order of the points does not matter. The result follows the polyline,
  // so asking for (150, 0) to (50, 0) still starts at (50, 0).
  ASSERT_EQ(KtPoly::GetSubPoly(pl, P(150, 0), P(50, 0), result), 1);
  ExpectVertices(result, {{50, 0}, {100, 0}, {150, 0}});
  for (const auto& [p1, p2] : {std::pair{P(20, 0), P(80, 0)}, std::pair{P(80, 0), P(20, 0)}}) {
    KtDbPLine oneSegment;
    ASSERT_EQ(KtPoly::GetSubPoly(pl, p1, p2, oneSegment), 1);
    ExpectVertices(oneSegment, {{20, 0}, {80, 0}});
  }
  EXPECT_EQ(KtPoly::GetSubPoly(pl, P(50, 30), P(50, 0), result), 0);

  // Both points on one half circle, in either order: the quarter between them, never the rest.
  const KtDbPLine arc = Poly({{0, 0, -1.0}, {200, 0}}, 0);
  const OdGePoint3d early = PointAtFraction(arc, 0.25);
  const OdGePoint3d late = PointAtFraction(arc, 0.75);
  for (const auto& [p1, p2] : {std::pair{early, late}, std::pair{late, early}}) {
    KtDbPLine quarter;
    ASSERT_EQ(KtPoly::GetSubPoly(arc, p1, p2, quarter), 1);
    ASSERT_EQ(quarter.numVerts(), 2);
    ExpectSamePlanPoint(Start(quarter), early, 1e-9);
    ExpectSamePlanPoint(End(quarter), late, 1e-9);
    EXPECT_NEAR(quarter.getLenth(), 50 * std::numbers::pi, 1e-9);
  }

  // A closed polyline gives the stretch from the first point forward and replaces the output.
  KtDbPLine closedPart = Poly({{7, 7}}, 0);
  ASSERT_EQ(KtPoly::GetSubPoly(Poly(kSquare, 1), P(50, 100), P(50, 0), closedPart), 1);
  ExpectVertices(closedPart, {{50, 100}, {0, 100}, {0, 0}, {50, 0}});
}

TEST(SubPoly, LengthBetweenRandomPoints) {
  std::mt19937 rng(4242);
  std::uniform_real_distribution<double> fraction(0.02, 0.98);
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<Vertex> star = RandomStar(rng, 400, 400, 6, 150, 300, true);
    star.back().bulge = 0.0;
    const KtDbPLine pl = Poly(star, 0);
    const double f1 = fraction(rng);
    const double f2 = fraction(rng);
    KtDbPLine result;
    ASSERT_EQ(KtPoly::GetSubPoly_UnClose(pl, PointAtFraction(pl, f1), PointAtFraction(pl, f2), result), 1);
    // The fractions come in either order, hence the absolute difference for the length and the
    // smaller one for the start.
    EXPECT_NEAR(result.getLenth(), std::abs(f2 - f1) * pl.getLenth(), 1e-6);
    ExpectSamePlanPoint(Start(result), PointAtFraction(pl, std::min(f1, f2)), 1e-6);
  }
}

}  // namespace

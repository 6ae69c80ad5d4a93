#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/polyline/KtPoly.h>

#include "OutlineFixtures.h"

namespace {

using outline_test::ExpectVertices;
using outline_test::Poly;
using outline_test::Square;
using outline_test::Vertex;
using outline_test::VerticesOf;

TEST(ConvertCreate, RefusalsLeaveTheOutputEmptyAndOpen) {
  const struct {
    const char* name;
    int points;
    int bulges;
  } kRefused[] = {{"no point", 0, 0}, {"one point", 1, 1}, {"bulge missing", 3, 2}, {"bulge extra", 3, 4}};
  for (const auto& [name, pointCount, bulgeCount] : kRefused) {
    SCOPED_TRACE(name);
    OdArray<OdGePoint2d> points;
    OdArray<double> bulges;
    for (int i = 0; i < pointCount; ++i)
      points.append(OdGePoint2d(100.0 * i, 0.0));
    for (int i = 0; i < bulgeCount; ++i)
      bulges.append(0.0);
    KtDbPLine out = Square(0, 0, 100);
    EXPECT_EQ(KtPoly::CreatePoly(points, bulges, 1, out), 0);
    EXPECT_EQ(out.numVerts(), 0);
    EXPECT_EQ(out.isClosed(), 0);
  }
}

TEST(ConvertCreate, PlanFormFlattensAndSpaceFormKeepsHeight) {
  const OdArray<OdGePoint3d> points{{0, 0, 5}, {100, 0, 6}, {100, 100, 7}};
  const OdArray<double> bulges{0.5, 0.0, -0.25};
  KtDbPLine space;
  ASSERT_EQ(KtPoly::CreatePoly(points, bulges, 1, space), 1);
  ExpectVertices(space, {{0, 0, 0.5, 5}, {100, 0, 0, 6}, {100, 100, -0.25, 7}});
  EXPECT_EQ(space.isClosed(), 1);

  const OdArray<OdGePoint2d> plan{{0, 0}, {100, 0}, {100, 100}};
  KtDbPLine flat;
  ASSERT_EQ(KtPoly::CreatePoly(plan, bulges, 0, flat), 1);
  ExpectVertices(flat, {{0, 0, 0.5}, {100, 0, 0}, {100, 100, -0.25}});
  EXPECT_EQ(flat.isClosed(), 0);
}

TEST(ConvertReset, ClosedFlagAndRefusals) {
  const OdArray<OdGePoint3d> points{{0, 0, 9}, {100, 0, 9}};
  const OdArray<double> bulges{0.3, 0.0};

  KtDbPLine withVertices = Square(0, 0, 100);
  EXPECT_EQ(KtPoly::ResetPlPtAndBugle(&withVertices, points, bulges), 1);
  ExpectVertices(withVertices, {{0, 0, 0.3}, {100, 0, 0}});
  EXPECT_EQ(withVertices.isClosed(), 0);

  KtDbPLine empty;
  empty.setClosed(1);
  EXPECT_EQ(KtPoly::ResetPlPtAndBugle(&empty, points, bulges), 1);
  EXPECT_EQ(empty.isClosed(), 1);

  KtDbPLine untouched = Square(0, 0, 100);
  EXPECT_EQ(KtPoly::ResetPlPtAndBugle(nullptr, points, bulges), 0);
  EXPECT_EQ(KtPoly::ResetPlPtAndBugle(&untouched, OdArray<OdGePoint3d>(), OdArray<double>()), 0);
  EXPECT_EQ(KtPoly::ResetPlPtAndBugle(&untouched, points, OdArray<double>{0.0}), 0);
  ExpectVertices(untouched, VerticesOf(Square(0, 0, 100)));
  EXPECT_EQ(untouched.isClosed(), 1);
}

TEST(ConvertAppend, EmptyTargetBecomesACopy) {
  KtDbPLine src = Poly({{0, 0, 0.2, 3}, {100, 0, 0, 3}}, 1);
  src.setNormal(OdGeVector3d(0, 0, -1));
  KtDbPLine dst;
  KtPoly::AppendPoly(dst, src);
  ExpectVertices(dst, VerticesOf(src));
  EXPECT_EQ(dst.isClosed(), 1);
  EXPECT_TRUE(dst.normal().isEqualTo(OdGeVector3d(0, 0, -1)));
}

TEST(ConvertAppend, StartsWithinOneUnitMergeInEveryCoordinate) {
  const struct {
    const char* name;
    OdGeVector3d offset;
    bool merged;
  } kCases[] = {
      {"0.5 in each", {0.5, 0.5, 0.5}, true},
      {"1.0 in x", {1.0, 0, 0}, false},
      {"1.0 in y", {0, 1.0, 0}, false},
      {"1.0 in z", {0, 0, 1.0}, false},
  };
  for (const auto& [name, offset, merged] : kCases) {
    SCOPED_TRACE(name);
    KtDbPLine dst = Poly({{0, 0, 0.1}, {100, 0, 0.7}}, 0);
    const KtDbPLine src =
        Poly({{100 + offset.x, offset.y, 0.4, offset.z}, {200, 0, 0.0}, {200, 100, 0.9}}, 1);
    KtPoly::AppendPoly(dst, src);
    if (merged) {
      ExpectVertices(dst, {{0, 0, 0.1}, {100, 0, 0.4}, {200, 0, 0}, {200, 100, 0.9}});
    } else {
      ExpectVertices(dst, {{0, 0, 0.1},
                           {100, 0, 0},
                           {100 + offset.x, offset.y, 0.4, offset.z},
                           {200, 0, 0},
                           {200, 100, 0.9}});
    }
    EXPECT_EQ(dst.isClosed(), 0);
  }
}

TEST(ConvertAppend, PolylineOntoItself) {
  KtDbPLine pl = Poly({{0, 0}, {100, 0}, {100, 100}}, 0);
  KtPoly::AppendPoly(pl, pl);
  ExpectVertices(pl, {{0, 0}, {100, 0}, {100, 100}, {0, 0}, {100, 0}, {100, 100}});
}

TEST(ConvertJoin, StrokesMakeAClosedOutline) {
  KtDbPLine out;
  KtPoly::JoinPoly(Poly({{0, 0}, {100, 0}}, 0), Poly({{0, 50}, {100, 50}}, 0), out);
  ExpectVertices(out, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
  EXPECT_EQ(out.isClosed(), 1);

  // The second stroke's arcs come back negated and shifted by one vertex; both joins are straight.
  KtDbPLine arcs;
  arcs.addVertexAt(0, OdGePoint2d(999, 999), 0.0);
  EXPECT_EQ(KtPoly::JoinPoly(Poly({{0, 0, 0.3}, {100, 0, 0.6}}, 0),
                             Poly({{0, 200, 0.2}, {50, 250, -0.4}, {100, 200, 0.8}}, 0), arcs),
            1);
  ExpectVertices(arcs,
                 {{0, 0, 0.3}, {100, 0, 0}, {100, 200, 0.4}, {50, 250, -0.2}, {0, 200, 0}, {999, 999, 0}});
}

TEST(ConvertLinkBorder, ChainsGapsAndClosure) {
  const OdGePoint3d a(0, 0, 0), b(100, 0, 0), c(100, 100, 0), d(0, 100, 0);
  auto chain = [](std::initializer_list<CGeBorder> borders) {
    CGeBorderArray out;
    for (const CGeBorder& border : borders)
      out.Add(const_cast<CGeBorder&>(border));
    return out;
  };

  KtDbPLine square;
  KtPoly::GetPolyByLinkBorder(chain({{a, b, 0.0}, {b, c, 0.5}, {c, d, 0.0}, {d, a, 0.0}}), square);
  ExpectVertices(square, {{0, 0}, {100, 0, 0.5}, {100, 100}, {0, 100}});
  EXPECT_EQ(square.isClosed(), 1);

  KtDbPLine open;
  KtPoly::GetPolyByLinkBorder(chain({{a, b, 0.0}, {b, c, 0.5}, {c, d, 0.0}}), open);
  ExpectVertices(open, {{0, 0}, {100, 0, 0.5}, {100, 100}, {0, 100}});
  EXPECT_EQ(open.isClosed(), 0);

  KtDbPLine gap;
  KtPoly::GetPolyByLinkBorder(chain({{a, b, 0.0}, {OdGePoint3d(102, 0, 0), c, 0.0}, {c, a, 0.0}}), gap);
  ExpectVertices(gap, {{0, 0}, {100, 0}, {102, 0}, {100, 100}});
  EXPECT_EQ(gap.isClosed(), 1);

  KtDbPLine nearGap;
  KtPoly::GetPolyByLinkBorder(chain({{a, b, 0.0}, {OdGePoint3d(100.9, 0, 0), c, 0.0}, {c, a, 0.0}}), nearGap);
  ExpectVertices(nearGap, {{0, 0}, {100.9, 0}, {100, 100}});

  KtDbPLine none;
  KtPoly::GetPolyByLinkBorder(CGeBorderArray(), none);
  EXPECT_EQ(none.numVerts(), 0);
  EXPECT_EQ(none.isClosed(), 1);
}

TEST(ConvertLinkBorder, RoundTripOfTheEdges) {
  const KtDbPLine kShapes[] = {
      Poly({{0, 0, 0.4}, {300, 0}, {300, 200, -0.3}, {150, 250}, {0, 200}}, 1),
      Poly({{0, 0, 0.4}, {300, 0}, {300, 200, -0.3}, {150, 250}}, 0),
  };
  for (const KtDbPLine& shape : kShapes) {
    CGeBorderArray edges;
    AreaOpr::GetBorderFrom(shape, edges);
    KtDbPLine rebuilt;
    KtPoly::GetPolyByLinkBorder(edges, rebuilt);
    EXPECT_EQ(rebuilt.isClosed(), shape.isClosed());
    EXPECT_EQ(KtPoly::IsFullSame(&rebuilt, &shape, 1e-9), 1);
  }
}

TEST(ConvertCopy, FullCopyAndOutlineCopy) {
  KtDbPLine src = Poly({{0, 0, 0.5, 7}, {100, 0, 0, 8}, {100, 100, 0, 9}}, 1);
  src.setNormal(OdGeVector3d(0, 1, 0));

  KtDbPLine full = Square(500, 500, 100);
  KtPoly::GetPLine(src, full);
  ExpectVertices(full, VerticesOf(src));
  EXPECT_EQ(full.isClosed(), 1);
  EXPECT_TRUE(full.normal().isEqualTo(OdGeVector3d(0, 1, 0)));

  KtDbPLine outline;
  outline.setNormal(OdGeVector3d(1, 0, 0));
  KtPoly::CopyPolyNoWidth(src, outline);
  ExpectVertices(outline, {{0, 0, 0.5}, {100, 0, 0}, {100, 100, 0}});
  EXPECT_EQ(outline.isClosed(), 1);
  EXPECT_TRUE(outline.normal().isEqualTo(OdGeVector3d(1, 0, 0)));

  // A polyline copied onto itself stays itself.
  KtPoly::GetPLine(src, src);
  ExpectVertices(src, VerticesOf(full));
  KtPoly::CopyPolyNoWidth(src, src);
  ExpectVertices(src, {{0, 0, 0.5}, {100, 0, 0}, {100, 100, 0}});
}

TEST(ConvertCopy, ArrayCopiesAreDeepKeepNullsAndAreRegistered) {
  outline_test::MemoryLedger ledger;
  KtDbPLine a = Square(0, 0, 100);
  KtDbPLine b = Poly({{0, 0, 0.3}, {100, 0}}, 0);
  KtArray<KtDbPLine*> src;
  src.Add(&a);
  src.Add(nullptr);
  src.Add(&b);
  KtDbPLine stale;
  KtArray<KtDbPLine*> dst;
  dst.Add(&stale);

  KtPoly::CopyPolyArray(src, dst);
  ASSERT_EQ(dst.GetSize(), 3);
  EXPECT_EQ(dst[1], nullptr);
  EXPECT_EQ(ledger.AddedUnder("KtPoly"), 2);
  for (int i : {0, 2}) {
    ASSERT_NE(dst[i], nullptr);
    EXPECT_NE(dst[i], src[i]);
    EXPECT_EQ(KtPoly::IsFullSame(dst[i], src[i], 0.0), 1);
    EXPECT_EQ(dst[i]->isClosed(), src[i]->isClosed());
    EXPECT_EQ(ledger.Live(dst[i]), 1);
  }
  a.setPointAt(0, OdGePoint2d(-50, -50));
  OdGePoint3d first;
  dst[0]->getPointAt(0, first);
  EXPECT_EQ(first, OdGePoint3d(0, 0, 0));

  for (KtDbPLine*& copy : dst) {
    const void* address = copy;
    KtPoly::DeletePolyline(copy);
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(ledger.Live(address), 0);
  }
}

TEST(ConvertChords, StraightOutlinesGiveTheirCorners) {
  const std::vector<Vertex> corners{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  for (int closed : {1, 0}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    OdArray<OdGePoint3d> points;
    points.append(OdGePoint3d(1, 2, 3));
    KtPoly::GetNearPLine_OnXYPlane(Poly(corners, closed), points, 0.5);
    ASSERT_EQ(points.length(), 4u);
    for (unsigned i = 0; i < 4; ++i)
      EXPECT_EQ(points[i], OdGePoint3d(corners[i].x, corners[i].y, 0));
  }
  // A repeated vertex is a zero-length segment and adds nothing.
  OdArray<OdGePoint3d> points;
  KtPoly::GetNearPLine_OnXYPlane(Poly({{0, 0}, {100, 0}, {100, 0}, {100, 100}}, 1), points, 1.0);
  EXPECT_EQ(points.length(), 3u);
}

TEST(ConvertChords, CircleChordsStayOnAndNearTheCircle) {
  const double radius = 500.0;
  // Two half circles, counter-clockwise.
  const KtDbPLine circle = Poly({{radius, 0, 1.0}, {-radius, 0, 1.0}}, 1);
  for (double tol : {1.0, 5.0, 40.0}) {
    SCOPED_TRACE(tol);
    OdArray<OdGePoint3d> points;
    KtPoly::GetNearPLine_OnXYPlane(circle, points, tol);
    // Each half needs ceil(pi / acos(1 - tol / r)) chords; the two shared ends count once.
    const int perHalf = static_cast<int>(std::ceil(std::numbers::pi / std::acos(1.0 - tol / radius)));
    EXPECT_EQ(static_cast<int>(points.length()), 2 * perHalf);
    for (unsigned i = 0; i < points.length(); ++i) {
      const OdGePoint3d& p = points[i];
      const OdGePoint3d& q = points[(i + 1) % points.length()];
      EXPECT_NEAR(std::hypot(p.x, p.y), radius, 1e-9);
      // The middle of each chord stays within the tolerance of the circle, and the walk turns one way.
      EXPECT_LE(radius - std::hypot((p.x + q.x) / 2, (p.y + q.y) / 2), tol + 1e-9);
      EXPECT_GT(p.x * q.y - p.y * q.x, 0.0);
    }
  }
  // A tolerance below 1.0 is taken as 1.0.
  OdArray<OdGePoint3d> fine;
  OdArray<OdGePoint3d> unit;
  KtPoly::GetNearPLine_OnXYPlane(circle, fine, 0.01);
  KtPoly::GetNearPLine_OnXYPlane(circle, unit, 1.0);
  EXPECT_EQ(fine.length(), unit.length());
}

TEST(ConvertChords, TinyArcsGiveTheirEnds) {
  // The whole circle lies within the chord tolerance of its ends.
  OdArray<OdGePoint3d> points;
  KtPoly::GetNearPLine_OnXYPlane(Poly({{0.4, 0, 1.0}, {-0.4, 0, 1.0}}, 1), points, 1.0);
  ASSERT_EQ(points.length(), 2u);
  for (const OdGePoint3d& p : points)
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// A rectangle with a half-circle end in a tilted plane at some height.
KtDbPLine TiltedOutline() {
  KtDbPLine pl = Poly({{0, 0}, {400, 0, 1.0}, {400, 200}, {0, 200}}, 1);
  const OdGeMatrix3d tilt = OdGeMatrix3d::translation(OdGeVector3d(50, -20, 3000)) *
                            OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 0).normal());
  pl.transformBy(tilt);
  return pl;
}

TEST(ConvertChords, PlaneFormsStayInTheSourcePlane) {
  const KtDbPLine source = TiltedOutline();
  OdGePoint3d origin;
  source.getPointAt(0, origin);
  const OdGeVector3d normal = source.normal();
  auto expectInPlane = [&](const OdGePoint3d& p) { EXPECT_NEAR((p - origin).dotProduct(normal), 0.0, 1e-6); };

  OdArray<OdGePoint3d> points;
  KtPoly::GetNearPLine(source, points, 2.0);
  EXPECT_GT(points.length(), 4u);
  for (const OdGePoint3d& p : points)
    expectInPlane(p);

  // Reused outputs held other normals; the chord polylines come back with the source's.
  KtDbPLine chordLine = Square(0, 0, 100);
  chordLine.setNormal(OdGeVector3d(1, 0, 0));
  KtPoly::GetNearPLine(source, chordLine, 2.0);
  KtDbPLine chordPoly = Square(0, 0, 100);
  chordPoly.setNormal(OdGeVector3d(0, -1, 0));
  KtPoly::GetNearPoly(source, chordPoly, 2.0);
  for (const KtDbPLine* out : {&chordLine, &chordPoly}) {
    EXPECT_EQ(out->isClosed(), 1);
    EXPECT_EQ(out->numVerts(), static_cast<int>(points.length()));
    EXPECT_TRUE(out->normal().isEqualTo(normal, OdGeTol(1e-9, 1e-9)));
    EXPECT_EQ(out->isOnlyLines(), 1);
    for (int i = 0; i < out->numVerts(); ++i) {
      OdGePoint3d p;
      out->getPointAt(i, p);
      EXPECT_TRUE(p.isEqualTo(points[i], OdGeTol(1e-6, 1e-6)));
    }
    // The chord polygon lies inside the outline and loses less than the arc's chord area.
    double chordArea = 0.0;
    double sourceArea = 0.0;
    out->getArea(chordArea);
    source.getArea(sourceArea);
    EXPECT_LT(chordArea, sourceArea);
    EXPECT_GT(chordArea, 400.0 * 200.0);
  }
}

TEST(ConvertChords, TooFewPointsForAPolyline) {
  KtDbPLine single = Poly({{100, 100, 0.5}}, 1);
  KtDbPLine viaPoly = Square(0, 0, 100);
  KtPoly::GetNearPoly(single, viaPoly, 1.0);
  EXPECT_EQ(viaPoly.numVerts(), 0);
  EXPECT_EQ(viaPoly.isClosed(), 0);

  KtDbPLine viaLine = Poly({{0, 0}, {100, 0}}, 0);
  KtPoly::GetNearPLine(single, viaLine, 1.0);
  EXPECT_EQ(viaLine.numVerts(), 0);
  EXPECT_EQ(viaLine.isClosed(), 1);
}

TEST(ConvertArcs, HasArcSegCountsEveryVertex) {
  EXPECT_EQ(KtPoly::HasArcSeg(KtDbPLine()), 0);
  EXPECT_EQ(KtPoly::HasArcSeg(Square(0, 0, 100)), 0);
  EXPECT_EQ(KtPoly::HasArcSeg(Poly({{0, 0}, {100, 0, 1e-7}}, 0)), 0);
  EXPECT_EQ(KtPoly::HasArcSeg(Poly({{0, 0}, {100, 0, 0.5}}, 0)), 1);
}

}  // namespace

/*
 * Tests lengthening and cutting back polylines at either end, and intersecting them with other
 * polylines and with kit curves. The edits run from a table in the XY plane, and some are repeated
 * on a polyline tilted in space, where the results must be the tilted plan results. Intersections
 * are checked on small figures with known crossings, then on long random polylines against a loop
 * over all segment pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>

#include "PlineTestSupport.h"

using pline_test::ExpectPointNear;
using pline_test::ExpectSameVertices;
using pline_test::MakePoly;
using pline_test::Vertex;

namespace {

constexpr double kPi = std::numbers::pi;

// An open hook with segments of 100, 40 and 100, so 240 long in all; the distances in the cases
// below are chosen against these lengths.
KtDbPLine Hook() {
  return MakePoly({{0, 0}, {100, 0}, {100, 40}, {0, 40}}, 0);
}

OdGeMatrix3d Tilt() {
  // The rotation is the right-hand factor and acts first, the shift after it.
  return OdGeMatrix3d::translation(OdGeVector3d(30, -40, 500)) *
         OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 1, 0.3), OdGePoint3d(50, 20, 0));
}

// The edit runs on a copy of before, so one polyline can serve as input and as the expected result
// of a refusal.
struct EditCase {
  std::string name;
  KtDbPLine before;
  std::function<OdResult(KtDbPLine&)> edit;
  OdResult result;
  // The polyline afterwards; for a refusal it is `before`.
  KtDbPLine after;
};

std::vector<EditCase> EditCases() {
  // A bulge is the tangent of a quarter of the arc's angle: a quarter circle, 90 degrees, gives
  // tan(22.5 degrees), about 0.414.
  const double quarter = std::tan(kPi / 8);
  const double third = 2.0 * kPi / 3.0;
  const KtDbPLine segment = MakePoly({{0, 0}, {100, 0}}, 0);
  const KtDbPLine arc = MakePoly({{100, 0, quarter}, {0, 100}}, 0);
  // The first argument 0 picks the end of the polyline and 1 the start. The one-argument extend
  // takes a fraction of the end segment instead, and its sign picks the end: 0.5 adds 50 to the
  // last segment, -0.5 adds 50 before the first. Distances run over vertices: shortening by 120
  // uses up the last 100 and 20 of the segment before it, leaving (100, 20). Taking off the full
  // 240 is refused.
  std::vector<EditCase> cases = {
      {"extend onto the carrier", segment, [](KtDbPLine& pl) { return pl.extend(0, OdGePoint3d(150, 0, 0)); },
       eOk, MakePoly({{0, 0}, {150, 0}}, 0)},
      {"extend to a point near the carrier", segment,
       [](KtDbPLine& pl) { return pl.extend(0, OdGePoint3d(150, 0.5, 0)); }, eOk,
       MakePoly({{0, 0}, {150, 0}}, 0)},
      {"extend to a point off the carrier", segment,
       [](KtDbPLine& pl) { return pl.extend(0, OdGePoint3d(150, 3, 0)); }, eDegenerateInput, segment},
      {"extend the start", segment, [](KtDbPLine& pl) { return pl.extend(1, OdGePoint3d(-50, 0, 0)); }, eOk,
       MakePoly({{-50, 0}, {100, 0}}, 0)},
      {"extend an arc round its circle", arc,
       [third](KtDbPLine& pl) {
         // The point at 120 degrees on the circle of radius 100 about the origin. The arc grows
         // from 90 to 120 degrees, so its bulge must become tan(30 degrees), about 0.577, while
         // the start vertex stays.
         return pl.extend(0, OdGePoint3d(100 * std::cos(third), 100 * std::sin(third), 0));
       },
       eOk, MakePoly({{100, 0, std::tan(third / 4)}, {100 * std::cos(third), 100 * std::sin(third)}}, 0)},
      {"extend a closed polyline", MakePoly({{0, 0}, {100, 0}, {100, 100}}, 1),
       [](KtDbPLine& pl) { return pl.extend(1, OdGePoint3d(-50, 0, 0)); }, eDegenerateInput,
       MakePoly({{0, 0}, {100, 0}, {100, 100}}, 1)},
      {"extend by half the last segment", Hook(), [](KtDbPLine& pl) { return pl.extend(0.5); }, eOk,
       MakePoly({{0, 0}, {100, 0}, {100, 40}, {-50, 40}}, 0)},
      {"extend by half the first segment", Hook(), [](KtDbPLine& pl) { return pl.extend(-0.5); }, eOk,
       MakePoly({{-50, 0}, {100, 0}, {100, 40}, {0, 40}}, 0)},
      {"extend by nothing", Hook(), [](KtDbPLine& pl) { return pl.extend(0.0); }, eOk, Hook()},
      {"shorten over a whole segment", Hook(), [](KtDbPLine& pl) { return pl.extendDist(0, -120.0); }, eOk,
       MakePoly({{0, 0}, {100, 0}, {100, 20}}, 0)},
      {"lengthen the start", Hook(), [](KtDbPLine& pl) { return pl.extendDist(1, 25.0); }, eOk,
       MakePoly({{-25, 0}, {100, 0}, {100, 40}, {0, 40}}, 0)},
      {"shorten the only segment", segment, [](KtDbPLine& pl) { return pl.extendDist(0, -30.0); }, eOk,
       MakePoly({{0, 0}, {70, 0}}, 0)},
      {"shorten by the whole length", Hook(), [](KtDbPLine& pl) { return pl.extendDist(0, -240.0); },
       eDegenerateInput, Hook()},
      {"shorten by more than the length", Hook(), [](KtDbPLine& pl) { return pl.extendDist(1, -300.0); },
       eDegenerateInput, Hook()},
      {"shorten the only segment too far", segment, [](KtDbPLine& pl) { return pl.extendDist(0, -300.0); },
       eDegenerateInput, segment},
      {"cut back the end", Hook(), [](KtDbPLine& pl) { return pl.extendDeep(0, OdGePoint3d(50, 40, 0)); },
       eOk, MakePoly({{0, 0}, {100, 0}, {100, 40}, {50, 40}}, 0)},
      {"cut back the start", Hook(), [](KtDbPLine& pl) { return pl.extendDeep(1, OdGePoint3d(50, 0, 0)); },
       eOk, MakePoly({{50, 0}, {100, 0}, {100, 40}, {0, 40}}, 0)},
      {"cut back to a vertex", Hook(),
       [](KtDbPLine& pl) { return pl.extendDeep(0, OdGePoint3d(100, 40, 0)); }, eOk,
       MakePoly({{0, 0}, {100, 0}, {100, 40}}, 0)},
      {"cut back over segments", Hook(),
       [](KtDbPLine& pl) { return pl.extendDeep(0, OdGePoint3d(100, 20, 0)); }, eOk,
       MakePoly({{0, 0}, {100, 0}, {100, 20}}, 0)},
      {"cut back the end to a point off", Hook(),
       [](KtDbPLine& pl) { return pl.extendDeep(0, OdGePoint3d(500, 500, 0)); }, eDegenerateInput, Hook()},
      {"cut back the start to a point off", Hook(),
       [](KtDbPLine& pl) { return pl.extendDeep(1, OdGePoint3d(500, 500, 0)); }, eDegenerateInput, Hook()},
      {"cut back one vertex", MakePoly({{0, 0}}, 0),
       [](KtDbPLine& pl) { return pl.extendDeep(1, OdGePoint3d(0, 0, 0)); }, eDegenerateInput,
       MakePoly({{0, 0}}, 0)},
  };
  return cases;
}

TEST(PlineExtend, EndsMoveAlongTheirSegmentsOrStayWhole) {
  for (const EditCase& c : EditCases()) {
    SCOPED_TRACE(c.name);
    KtDbPLine pl = c.before;
    EXPECT_EQ(c.edit(pl), c.result);
    // Checked for refusals too: an edit that fails must not leave the polyline half changed.
    ExpectSameVertices(pl, c.after, 1e-9);
  }
}

TEST(PlineExtend, PolylinesOutOfPlanEditInTheirOwnPlane) {
  // The same edits on the polylines tilted out of the XY plane give the edited polylines tilted alike;
  // points are given tilted too.
  const OdGeMatrix3d tilt = Tilt();
  // Takes the polyline by value, so the caller's plan version stays as it was.
  auto tilted = [&](KtDbPLine pl) {
    pl.transformBy(tilt);
    return pl;
  };
  struct Case {
    const char* name;
    std::function<OdResult(KtDbPLine&)> edit;
    KtDbPLine after;
  };
  // The expected polylines are given in plan and tilted before the comparison. The first case aims
  // 0.5 beside the carrier within the tilted plane, and the new start must still land on the
  // carrier.
  const Case cases[] = {
      {"extend", [&](KtDbPLine& pl) { return pl.extend(1, tilt * OdGePoint3d(-50, 0.5, 0)); },
       MakePoly({{-50, 0}, {100, 0}, {100, 40}, {0, 40}}, 0)},
      {"extend by a factor", [](KtDbPLine& pl) { return pl.extend(0.5); },
       MakePoly({{0, 0}, {100, 0}, {100, 40}, {-50, 40}}, 0)},
      {"cut back", [&](KtDbPLine& pl) { return pl.extendDeep(0, tilt * OdGePoint3d(100, 20, 0)); },
       MakePoly({{0, 0}, {100, 0}, {100, 20}}, 0)},
      {"shorten", [](KtDbPLine& pl) { return pl.extendDist(0, -120.0); },
       MakePoly({{0, 0}, {100, 0}, {100, 20}}, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KtDbPLine pl = tilted(Hook());
    EXPECT_EQ(c.edit(pl), eOk);
    ExpectSameVertices(pl, tilted(c.after), 1e-9);
  }
  // A refusal in the plane leaves the tilted polyline as it was.
  KtDbPLine pl = tilted(Hook());
  // The same cut in plan gives eDegenerateInput; for a tilted polyline the refusal is reported as
  // eInvalidInput.
  EXPECT_EQ(pl.extendDeep(0, tilt * OdGePoint3d(500, 500, 0)), eInvalidInput);
  ExpectSameVertices(pl, tilted(Hook()));
}

TEST(PlineExtend, IntersectionModesExtendTheChosenEnds) {
  // The first line stops 20 short of the second, which already spans the height of the crossing.
  // Lengthening the second therefore gains nothing, and the crossing appears just in the modes
  // that extend the first.
  const KtDbPLine mine = MakePoly({{0, 0}, {100, 0}}, 0);
  const KtDbPLine theirs = MakePoly({{120, -50}, {120, 50}}, 0);
  struct Case {
    Zeph::Intersect mode;
    OdResult result;
    int count;
  };
  for (const Case& c : {Case{Zeph::kExtendNone, eInvalidInput, 0}, Case{Zeph::kExtendThis, eOk, 1},
                        Case{Zeph::kExtendOther, eInvalidInput, 0}, Case{Zeph::kExtendBoth, eOk, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    OdArray<OdGePoint3d> points;
    // Finding no point is reported as eInvalidInput, not as eOk with an empty list.
    EXPECT_EQ(mine.intersectWith(&theirs, c.mode, points, 1e-6), c.result);
    ASSERT_EQ(points.length(), static_cast<unsigned>(c.count));
    if (c.count) ExpectPointNear(points[0], OdGePoint3d(120, 0, 0), 1e-9);
  }
  // Points already there stay, take part in the thinning and count as found.
  OdArray<OdGePoint3d> points{OdGePoint3d(1, 1, 0), OdGePoint3d(120, 0.5, 0)};
  // Nothing crosses here, but the two points already in the list make the result eOk.
  EXPECT_EQ(mine.intersectWith(&theirs, Zeph::kExtendNone, points, 1e-6), eOk);
  EXPECT_EQ(points.length(), 2u);
  // The new crossing (120, 0) lies 0.5 from the old (120, 0.5), within the tolerance 1.0, so one
  // of them goes. The new one stays, which keeps the count at two.
  EXPECT_EQ(mine.intersectWith(&theirs, Zeph::kExtendThis, points, 1.0), eOk);
  ASSERT_EQ(points.length(), 2u);
  ExpectPointNear(points[1], OdGePoint3d(120, 0, 0), 1e-9);
  // The cast picks the polyline overload. A null operand is refused even though the list still
  // holds points.
  EXPECT_EQ(mine.intersectWith(static_cast<const KtDbPLine*>(nullptr), Zeph::kExtendBoth, points, 1.0),
            eInvalidInput);

  // A square crossed by a sloping line: two crossings, in the order of the square's edges.
  const KtDbPLine square = MakePoly({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, 1);
  const KtDbPLine slope = MakePoly({{-100, 0}, {300, 100}}, 0);
  // This overload adds to the list, so the points of the earlier calls have to go first.
  points.clear();
  EXPECT_EQ(square.intersectWith(&slope, Zeph::kExtendNone, points, 1e-6), eOk);
  ASSERT_EQ(points.length(), 2u);
  // The sloping line rises 1 in 4 from (-100, 0) and meets x = 0 at height 25 before x = 200 at
  // height 75. The result starts with (200, 75) because the right edge of the square comes before
  // the left one.
  ExpectPointNear(points[0], OdGePoint3d(200, 75, 0), 1e-9);
  ExpectPointNear(points[1], OdGePoint3d(0, 25, 0), 1e-9);
}

TEST(PlineExtend, CrossingsWithAKitCurveNeedThePolylineInPlan) {
  KtDbPLine square = MakePoly({{0, 0}, {200, 0}, {200, 200}, {0, 200}}, 1);
  const OdGeLineSeg2d line(OdGePoint2d(100, -100), OdGePoint2d(100, 300));
  // The seeded point must be gone afterwards: with a kit curve the list is replaced, while the
  // polyline overload keeps what is there.
  OdArray<OdGePoint3d> points{OdGePoint3d(7, 7, 7)};
  EXPECT_EQ(square.intersectWith(&line, points, 1e-6), eOk);
  ASSERT_EQ(points.length(), 2u);
  ExpectPointNear(points[0], OdGePoint3d(100, 0, 0), 1e-9);
  ExpectPointNear(points[1], OdGePoint3d(100, 200, 0), 1e-9);

  // A lift by 10 is enough for a refusal, though the square is still parallel to the XY plane. The
  // refusal also empties the list.
  square.transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 10)));
  EXPECT_EQ(square.intersectWith(&line, points, 1e-6), eInvalidInput);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_EQ(square.intersectWith(static_cast<const OdGeCurve2d*>(nullptr), points, 1e-6), eInvalidInput);
}

// Polyline of random lines and arcs wandering over an 800 x 800 field, so that two of them cross often.
KtDbPLine RandomWalk(std::mt19937& random, int vertices, int closed) {
  std::uniform_real_distribution<double> coordinate(0.0, 2000.0);
  std::uniform_real_distribution<double> bulge(-1.5, 1.5);
  std::bernoulli_distribution straight(0.5);
  KtDbPLine pl;
  OdGePoint3d at(coordinate(random) / 2.5, coordinate(random) / 2.5, 0);
  for (int i = 0; i < vertices; ++i) {
    pl.addVertexAt(i, at, straight(random) ? 0.0 : bulge(random));
    // Each step moves by -125 to 125 on either axis, and the clamp holds the walk inside the
    // field.
    at.x = std::clamp(at.x + coordinate(random) / 8 - 125, 0.0, 800.0);
    at.y = std::clamp(at.y + coordinate(random) / 8 - 125, 0.0, 800.0);
  }
  pl.setClosed(closed);
  return pl;
}

// Every segment pair, in order, as the plain loop over all pairs does it.
OdArray<OdGePoint3d> AllPairsCrossings(const KtDbPLine& a, const KtDbPLine& b, int mode, double tol) {
  auto edges = [](const KtDbPLine& pl) {
    std::vector<CGeBorder> out;
    const int n = pl.numVerts();
    // A closed polyline has one more segment, from the last vertex back to vertex 0, which the
    // modulo below reaches.
    for (int i = 0; i < (pl.isClosed() ? n : n - 1); ++i) {
      OdGePoint2d p, q;
      pl.getPointAt(i, p);
      pl.getPointAt((i + 1) % n, q);
      // The clamp in RandomWalk can hold two successive vertices in the same corner; such a
      // segment has no direction to intersect.
      if (p.distanceTo(q) <= 1e-10) continue;
      out.emplace_back(OdGePoint3d(p.x, p.y, 0), OdGePoint3d(q.x, q.y, 0), pl.getBulgeAt(i));
    }
    return out;
  };
  // Bit 1 extends the start of the first edge and bit 2 the end of the last, so a lone edge gets
  // both, 3. Positions count the edges kept after the short ones are dropped.
  auto sides = [](bool extended, size_t i, size_t count) {
    int s = 0;
    if (extended && i == 0) s |= 1;
    if (extended && i + 1 == count) s |= 2;
    return static_cast<CGeBorder::EXTENDSIDE>(s);
  };
  const std::vector<CGeBorder> ea = edges(a), eb = edges(b);
  OdArray<OdGePoint3d> points, found;
  for (size_t i = 0; i < ea.size(); ++i) {
    for (size_t j = 0; j < eb.size(); ++j) {
      // Mode 1 extends a, 2 extends b and 3 both; the test casts the same number to
      // Zeph::Intersect, so the two must agree.
      ea[i].IntersectWith(eb[j], sides(mode == 1 || mode == 3, i, ea.size()),
                          sides(mode == 2 || mode == 3, j, eb.size()), found, tol);
      points.append(found);
    }
  }
  // Thinning comes last, over the full list in pair order, since points close together can come
  // from different pairs.
  KtGeFun::MoveSamePoints(points, tol);
  return points;
}

TEST(PlineExtend, IntersectionsOfLongPolylinesMatchTheAllPairsLoop) {
  // One generator runs through the rounds, so each round gets new polylines.
  std::mt19937 random(20240611);
  for (int round = 0; round < 3; ++round) {
    // Round 1 closes the first polyline; rounds 0 and 2 leave it open with up to 139 segments
    // against up to 119, about 16,500 pairs.
    const KtDbPLine a = RandomWalk(random, 140, round % 2);
    const KtDbPLine b = RandomWalk(random, 120, 0);
    for (int mode = 0; mode < 4; ++mode) {
      for (double tol : {1e-6, 1.0, 20.0}) {
        SCOPED_TRACE("round " + std::to_string(round) + ", mode " + std::to_string(mode) + ", tol " +
                     std::to_string(tol));
        OdArray<OdGePoint3d> points;
        a.intersectWith(&b, static_cast<Zeph::Intersect>(mode), points, tol);
        const OdArray<OdGePoint3d> expected = AllPairsCrossings(a, b, mode, tol);
        // Stops here on a mismatch, because the loop below indexes both lists by the same k.
        ASSERT_EQ(points.length(), expected.length());
        for (unsigned k = 0; k < points.length(); ++k) {
          // Compared exactly, not within a tolerance: intersectWith must compute the same
          // crossings as the plain loop and list them in the same order.
          EXPECT_EQ(points[k].x, expected[k].x);
          EXPECT_EQ(points[k].y, expected[k].y);
        }
        // Guards against a hollow pass in which both lists are empty. Checked without extension
        // and at the smallest tolerance, where thinning removes little.
        if (mode == 0 && tol < 1) {
          EXPECT_GT(points.length(), 10u);
        }
      }
    }
  }
}

}  // namespace

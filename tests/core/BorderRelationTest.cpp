/*
 * Pins down how two CGeBorder edges relate: the relation code, the crossing points with and
 * without extending the edges, crossings with kit curves, and the yes/no predicates. Small
 * builders make lines and arcs of one fixed circle, so the expected points follow from plain
 * circle geometry. Output arrays carry over from call to call, so the tests also settle which
 * calls replace an array's content and which append to it.
 */
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

CGeBorder Line(double x1, double y1, double x2, double y2, double z = 0.0) {
  return CGeBorder(OdGePoint3d(x1, y1, z), OdGePoint3d(x2, y2, z), 0.0);
}

/// The counter-clockwise arc about (500, 500) with radius 100 from angle `from` to angle `to` (degrees).
CGeBorder Arc(double from, double to, double z = 0.0) {
  // The bulge of an arc is the tangent of a quarter of its sweep: 180 degrees give tan(45) = 1.
  // Angles may pass 360, as in Arc(300, 420), because only their difference and their sine and
  // cosine are used. A full turn has no finite bulge, so `to - from` must stay below 360.
  const double sweep = (to - from) * kDeg;
  const auto at = [z](double degrees) {
    return OdGePoint3d(500.0 + 100.0 * std::cos(degrees * kDeg), 500.0 + 100.0 * std::sin(degrees * kDeg), z);
  };
  return CGeBorder(at(from), at(to), std::tan(sweep / 4.0));
}

CGeBorder Reversed(CGeBorder border) {
  border.Reverse();
  return border;
}

CGeBorder Moved(CGeBorder border, const OdGeMatrix3d& m) {
  border.TransformBy(m);
  return border;
}

// The table fixes the codes: 0 for no contact, 1 for a crossing or an end resting on the other's
// middle, 2 for ends that touch or a partial overlap, 3 when the first edge holds the second, 4
// when the second holds the first. Equal edges give 3 from both sides.
TEST(BorderRelation, RelationCodes) {
  struct Case {
    const char* name;
    CGeBorder mine;
    CGeBorder theirs;
    int relation;
    int seenFromTheirs;
  };
  // Two rows need working out. Arc(0, 270) and Arc(240, 390) share two stretches, 240 to 270 and 0
  // to 30, and still give 2. The crossing arcs lie on circles about (500, 500) and (350, 500),
  // which meet at x = 425, y = 500 +- 66.1; both points are on both arcs, and the code stays 1.
  const Case cases[] = {
      {"crossing lines", Line(0, 0, 100, 100), Line(0, 100, 100, 0), 1, 1},
      {"lines touching end to end", Line(0, 0, 100, 0), Line(100, 0, 200, 0), 2, 2},
      {"line holding a line", Line(0, 0, 100, 0), Line(20, 0, 50, 0), 3, 4},
      {"overlapping lines", Line(0, 0, 100, 0), Line(50, 0, 150, 0), 2, 2},
      {"equal lines", Line(0, 0, 100, 0), Line(0, 0, 100, 0), 3, 3},
      {"parallel lines 10 apart", Line(0, 0, 100, 0), Line(0, 10, 100, 10), 0, 0},
      {"collinear lines apart", Line(0, 0, 100, 0), Line(150, 0, 250, 0), 0, 0},
      {"line touching a line's middle", Line(0, 0, 100, 0), Line(50, 0, 50, 100), 1, 1},
      {"arc continued", Arc(0, 90), Arc(90, 180), 2, 2},
      {"two halves of a circle", Arc(0, 180), Arc(180, 360), 2, 2},
      {"arc holding a sub-arc", Arc(0, 180), Arc(45, 90), 3, 4},
      {"equal arcs", Arc(30, 200), Arc(30, 200), 3, 3},
      {"arcs of one circle apart", Arc(0, 45), Arc(90, 135), 0, 0},
      {"arcs of one circle overlapping", Arc(0, 90), Arc(45, 135), 2, 2},
      {"arc running out and back in", Arc(0, 270), Arc(240, 390), 2, 2},
      {"arc across angle zero holding one", Arc(300, 420), Arc(330, 380), 3, 4},
      {"crossing arcs of two circles", Arc(90, 270),
       Moved(Arc(-90, 90), OdGeMatrix3d::translation({-150, 0, 0})), 1, 1},
      {"arc and crossing line", Arc(0, 180), Line(500, 450, 500, 700), 1, 1},
      {"arc and line apart", Arc(0, 180), Line(300, 300, 700, 300), 0, 0},
  };
  // A turn about z and a shift within the plane keep the edges at height 0 and their lengths
  // unchanged, so the tolerance of 0.1 means the same after the motion.
  const OdGeMatrix3d motion =
      OdGeMatrix3d::translation({-3000, 1234, 0}) * OdGeMatrix3d::rotation(0.7, OdGeVector3d::kZAxis);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mine.GetRelationWith(c.theirs, 0.1), c.relation);
    EXPECT_EQ(c.theirs.GetRelationWith(c.mine, 0.1), c.seenFromTheirs);
    // Neither direction nor a rigid motion of both changes the relation.
    EXPECT_EQ(c.mine.GetRelationWith(Reversed(c.theirs), 0.1), c.relation);
    EXPECT_EQ(Reversed(c.mine).GetRelationWith(c.theirs, 0.1), c.relation);
    EXPECT_EQ(Moved(c.mine, motion).GetRelationWith(Moved(c.theirs, motion), 0.1), c.relation);
  }
}

TEST(BorderRelation, IntersectionPointsOfLinesAndArcs) {
  for (const double z : {0.0, 100.0}) {
    SCOPED_TRACE(z);
    const CGeBorder upperHalf = Arc(0, 180, z);
    int n = 0;
    OdGePoint3d p1;
    OdGePoint3d p2;
    // The line is 50 off the centre, so it cuts the full circle at y = 500 +- sqrt(100^2 - 50^2).
    // It also spans the lower point, 413.4, but that one belongs to the missing half, hence one
    // crossing.
    EXPECT_EQ(upperHalf.IntersectWith(Line(550, 400, 550, 700, z), n, p1, p2, 0.001), 1);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(p1.x, 550.0, 1e-9);
    EXPECT_NEAR(p1.y, 500.0 + std::sqrt(7500.0), 1e-9);
    EXPECT_NEAR(p1.z, z, 1e-9);

    OdArray<OdGePoint3d> pts;
    // A leftover point: the array form has to clear it, or the size below would be 3.
    pts.append(OdGePoint3d());
    EXPECT_EQ(upperHalf.IntersectWith(Line(300, 550, 700, 550, z), n, pts, 0.001), 1);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(std::abs(pts[0].x - 500.0), std::sqrt(7500.0), 1e-9);
    EXPECT_NEAR(pts[0].x + pts[1].x, 1000.0, 1e-9);
    EXPECT_NEAR(pts[1].y, 550.0, 1e-9);

    EXPECT_EQ(upperHalf.IntersectWith(Line(300, 300, 700, 300, z), n, pts, 0.001), 0);
    EXPECT_TRUE(pts.isEmpty());
  }
  int n = 0;
  OdGePoint3d p1;
  OdGePoint3d p2;
  EXPECT_EQ(Line(0, 0, 100, 100).IntersectWith(Line(0, 100, 100, 0), n, p1, p2, 0.001), 1);
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(p1.x, 50.0, 1e-9);
  EXPECT_NEAR(p1.y, 50.0, 1e-9);
  // A null edge meets nothing.
  EXPECT_EQ(CGeBorder().IntersectWith(Line(-50, -50, 50, 50), n, p1, p2, 0.001), 0);
  EXPECT_EQ(n, 0);
}

TEST(BorderRelation, ExtendedIntersections) {
  const CGeBorder shortLine = Line(0, 0, 100, 0);
  const CGeBorder cross = Line(500, -100, 500, 100);
  OdArray<OdGePoint3d> pts;
  EXPECT_EQ(shortLine.IntersectWith(cross, CGeBorder::SIDE_BOTH, CGeBorder::SIDE_NONE, pts, 0.001), 1);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_NEAR(pts[0].x, 500.0, 1e-9);
  EXPECT_EQ(shortLine.IntersectWith(cross, CGeBorder::SIDE_END, CGeBorder::SIDE_NONE, pts, 0.001), 1);
  // Extended at its begin, the line runs the other way and misses.
  EXPECT_EQ(shortLine.IntersectWith(cross, CGeBorder::SIDE_BEGIN, CGeBorder::SIDE_NONE, pts, 0.001), 0);
  EXPECT_EQ(shortLine.IntersectWith(cross, CGeBorder::SIDE_NONE, CGeBorder::SIDE_NONE, pts, 0.001), 0);
  EXPECT_TRUE(pts.isEmpty());

  // An arc extends to its whole circle whatever side is named.
  const CGeBorder quarter = Arc(0, 90);
  const CGeBorder below = Line(300, 450, 700, 450);
  // The line y = 450 cuts the whole circle at 210 and 330 degrees, both off the quarter from 0 to
  // 90, so nothing is found until the arc is extended.
  EXPECT_EQ(quarter.IntersectWith(below, CGeBorder::SIDE_NONE, CGeBorder::SIDE_NONE, pts, 0.001), 0);
  EXPECT_EQ(quarter.IntersectWith(below, CGeBorder::SIDE_BEGIN, CGeBorder::SIDE_NONE, pts, 0.001), 1);
  EXPECT_EQ(pts.size(), 2u);

  // The carriers of both: two circles 100 apart cross twice, two lines once.
  quarter.IntersectExtendBoth(Moved(Arc(100, 120), OdGeMatrix3d::translation({100, 0, 0})), pts);
  ASSERT_EQ(pts.size(), 2u);
  for (const OdGePoint3d& p : pts) {
    EXPECT_NEAR(p.x, 550.0, 1e-9);
    EXPECT_NEAR(std::abs(p.y - 500.0), std::sqrt(7500.0), 1e-9);
  }
  shortLine.IntersectExtendBoth(cross, pts);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_NEAR(pts[0].x, 500.0, 1e-9);
  quarter.IntersectExtendBoth(below, pts);
  EXPECT_EQ(pts.size(), 2u);
  shortLine.IntersectExtendBoth(Line(0, 50, 100, 50), pts);
  EXPECT_TRUE(pts.isEmpty());
  // The integers switch the extension per edge: 1 for shortLine reaches x = 500, while 0 for both
  // leaves the edges as drawn and empties the array.
  shortLine.IntersectExtend(cross, 1, 0, pts);
  EXPECT_EQ(pts.size(), 1u);
  shortLine.IntersectExtend(cross, 0, 0, pts);
  EXPECT_TRUE(pts.isEmpty());
}

TEST(BorderRelation, SidesOfAClockwiseArcAreItsOwn) {
  // A small clockwise arc at the top of the circle about the origin, from 100 degrees to 80 degrees,
  // and a line below it; the circle meets the line twice, and the extended end names the crossing.
  const auto at = [](double degrees) {
    return OdGePoint3d(100.0 * std::cos(degrees * kDeg), 100.0 * std::sin(degrees * kDeg), 0.0);
  };
  const CGeBorder clockwise(at(100), at(80), -std::tan(20.0 * kDeg / 4.0));
  const CGeBorder line = Line(-300, -50, 300, -50);
  const double x = std::sqrt(7500.0);
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    const CGeBorder arc = reversed ? Reversed(clockwise) : clockwise;
    // Growing from the begin at 100 degrees, the arc runs 110 degrees counter-clockwise to 210,
    // where x = -86.6; from the end at 80 it runs clockwise to -30, where x = 86.6. Reversing
    // swaps the ends, so the expected sign follows the begin point.
    const double nearBegin = arc.GetPointBegin().x < 0.0 ? -x : x;
    OdArray<OdGePoint2d> pts;
    arc.IntersectSides(line, CGeBorder::SIDE_BEGIN, CGeBorder::SIDE_NONE, pts);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_NEAR(pts[0].x, nearBegin, 1e-9);
    arc.IntersectSides(line, CGeBorder::SIDE_END, CGeBorder::SIDE_NONE, pts);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_NEAR(pts[0].x, -nearBegin, 1e-9);
    // The 3D form appends.
    OdArray<OdGePoint3d> appended;
    appended.append(OdGePoint3d(1, 1, 1));
    arc.IntersectSides(line, CGeBorder::SIDE_END, CGeBorder::SIDE_NONE, appended);
    ASSERT_EQ(appended.size(), 2u);
    EXPECT_NEAR(appended[1].y, -50.0, 1e-9);
  }
}

TEST(BorderRelation, CrossingsWithKitCurves) {
  const CGeBorder upperHalf = Arc(0, 180);
  const OdGeLineSeg2d chord(OdGePoint2d(300, 550), OdGePoint2d(700, 550));
  OdArray<OdGePoint2d> pts;
  upperHalf.IntersectWith(&chord, pts, 0.001);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_NEAR(pts[0].y, 550.0, 1e-9);
  Line(500, 0, 500, 1000).IntersectWith(&chord, pts, 0.001);
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_NEAR(pts[0].x, 500.0, 1e-9);
  CGeBorder().IntersectWith(&chord, pts, 0.001);
  EXPECT_TRUE(pts.isEmpty());
}

TEST(BorderRelation, Predicates) {
  const CGeBorder base = Line(0, 0, 100, 0);
  // Stricter than relation code 1: the edges have to cross inside both, so an end resting on the
  // other's middle gives 0 here although GetRelationWith reports 1 for such a pair.
  EXPECT_EQ(base.IsIntersect(Line(50, -50, 50, 50), 0.1), 1);
  EXPECT_EQ(base.IsIntersect(Line(100, 0, 200, 50), 0.1), 0);  // touching at an end
  EXPECT_EQ(base.IsIntersect(Line(50, 0, 50, 50), 0.1), 0);    // an end on the line
  EXPECT_EQ(base.IsIntersect(Line(50, 0, 150, 0), 0.1), 0);    // collinear overlap
  EXPECT_EQ(Arc(0, 180).IsIntersect(Line(500, 450, 500, 700), 0.1), 1);

  // Asks for a shared stretch, whichever edge is longer: 50 to 100 counts, and so does an edge
  // that covers base completely, but a single common end does not.
  EXPECT_EQ(base.IsBorderSubOn(Line(50, 0, 150, 0), 0.1), 1);
  EXPECT_EQ(base.IsBorderSubOn(Line(100, 0, 200, 0), 0.1), 0);
  EXPECT_EQ(base.IsBorderSubOn(Line(-50, 0, 200, 0), 0.1), 1);
  EXPECT_EQ(base.IsBorderSubOn(Line(20, 0, 80, 0), 0.1), 1);
  EXPECT_EQ(base.IsBorderSubOn(Line(20, 5, 80, 5), 0.1), 0);
  EXPECT_EQ(Arc(0, 90).IsBorderSubOn(Arc(45, 135), 0.1), 1);
  EXPECT_EQ(Arc(0, 90).IsBorderSubOn(Arc(90, 135), 0.1), 0);

  EXPECT_EQ(Arc(0, 180).IsBorderOn(Arc(20, 160), 0.1), 1);
  EXPECT_EQ(Arc(20, 160).IsBorderOn(Arc(0, 180), 0.1), 0);

  EXPECT_EQ(base.IsInSameBorder(Line(300, 0, 500, 0), 0.1), 1);
  EXPECT_EQ(base.IsInSameBorder(Line(300, 1, 500, 1), 0.1), 0);
  EXPECT_EQ(Arc(0, 30).IsInSameBorder(Arc(200, 230), 0.1), 1);
  // Same circle as the line above, but sweeps of 30 and 100 degrees: the arcs are expected to
  // match in sweep too.
  EXPECT_EQ(Arc(0, 30).IsInSameBorder(Arc(200, 300), 0.1), 0);

  EXPECT_EQ(base.IsParallelTo(Line(500, 300, 0, 300), OdGeTol(1e-6, 1e-6)), 1);
  EXPECT_EQ(base.IsParallelTo(Line(0, 0, 100, 1), 1e-6, 1.0), 0);
  EXPECT_EQ(Arc(0, 30).IsParallelTo(Arc(100, 130), 1e-6, 0.5), 1);
  EXPECT_EQ(Arc(0, 30).IsParallelTo(base, 1e-6, 0.5), 0);
  EXPECT_EQ(base.IsPerpTo(Line(7, 7, 7, 300), 1e-9), 1);
  EXPECT_EQ(base.IsPerpTo(Line(7, 7, 8, 300), 1e-9), 0);
  EXPECT_EQ(Arc(0, 30).IsPerpTo(Arc(30, 60), 1.0), 0);
  // The second line is 42 degrees off and still counts as the same direction; at 138 degrees it
  // does not. For arcs the turning sense decides, not the angles they cover.
  EXPECT_EQ(base.IsSameDirc(Line(0, 0, 100, 90)), 1);
  EXPECT_EQ(base.IsSameDirc(Line(0, 0, -100, 90)), 0);
  EXPECT_EQ(Arc(0, 30).IsSameDirc(Arc(100, 200)), 1);
  EXPECT_EQ(Arc(0, 30).IsSameDirc(Reversed(Arc(100, 200))), 0);

  EXPECT_EQ(base.IsJoinWith(Line(100.05, 0.05, 200, 0), 0.1), 1);
  EXPECT_EQ(base.IsJoinWith(Line(100.2, 0, 200, 0), 0.1), 0);
  OdArray<OdGePoint3d> pts;
  pts.append(OdGePoint3d(9, 9, 9));
  // Both ends coincide, so two points are appended behind the one already there, in base's own
  // order: begin, then end.
  EXPECT_EQ(base.IsJoinWith(Reversed(base), pts, 0.1), 1);
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_EQ(pts[1].x, 0.0);
  EXPECT_EQ(pts[2].x, 100.0);
  // Without a common end the array is left as it was, not cleared.
  EXPECT_EQ(base.IsJoinWith(Line(500, 0, 600, 0), pts, 0.1), 0);
  EXPECT_EQ(pts.size(), 3u);
}

}  // namespace

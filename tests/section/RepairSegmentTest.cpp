/*
 * Checks the geometry of CGeSegent, a line or an arc given by two ends and a bulge. Segment builds
 * one in the plane z = 0 through Set, after which the tests read its line flag, arc and extents.
 * They cover overlap along a shared carrier, length, bounding box, lengthening at both ends, and
 * intersection with and without extending the carriers. Several tests run the same arc in both
 * senses by flipping a sign.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/section/CGeSegent.h>

namespace {

constexpr double kPi = std::numbers::pi;
const OdGeTol kCollinearTol(1e-4, 1.0);

CGeSegent Segment(double x1, double y1, double x2, double y2, double bulge = 0.0) {
  CGeSegent segment;
  segment.Set(OdGePoint3d(x1, y1, 0.0), OdGePoint3d(x2, y2, 0.0), bulge);
  return segment;
}

// The segment carried by `matrix`, its bulge negated when the matrix mirrors.
CGeSegent Carried(const CGeSegent& segment, const OdGeMatrix3d& matrix, bool mirrors) {
  CGeSegent carried;
  carried.Set(matrix * segment.start, matrix * segment.end, mirrors ? -segment.bulge : segment.bulge);
  return carried;
}

// The limit itself belongs to the arcs: 0.0001 is an arc, while 0.00009 of either sign is a line.
TEST(RepairSegment, LineOrArcByBulge) {
  EXPECT_TRUE(CGeSegent::IsLineArc(0.00009));
  EXPECT_TRUE(CGeSegent::IsLineArc(-0.00009));
  EXPECT_FALSE(CGeSegent::IsLineArc(0.0001));
  EXPECT_TRUE(Segment(0, 0, 100, 0, 0.00009).lineFlag);
  EXPECT_FALSE(Segment(0, 0, 100, 0, 0.0001).lineFlag);
}

// Collinear segments along the X axis, their overlap being the common part of the two ranges (negative by
// the gap between them, which may be no wider than the distance tolerance). Each row is checked at required
// overlaps just below and just above the true one, with the segments in either order and direction, turned
// and moved.
TEST(RepairSegment, CollinearOverlapIsTheCommonPart) {
  struct Row {
    const char* name;
    double a0, a1, b0, b1;
  };
  const Row rows[] = {
      {"one inside the other", 0, 100, 40, 41},
      {"overlapping ends", 0, 100, 60, 150},
      {"equal", 0, 100, 0, 100},
      {"touching end to end", 0, 100, 100, 220},
      {"apart by 0.8", 0, 100, 100.8, 200},
  };
  const OdGeMatrix3d placements[] = {
      OdGeMatrix3d::kIdentity,
      OdGeMatrix3d::translation(OdGeVector3d(500, -300, 0)) *
          OdGeMatrix3d::rotation(kPi / 6, OdGeVector3d::kZAxis),
      OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis),
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // For 0..100 and 60..150 this is 100 - 60 = 40; for 0..100 and 100.8..200 it is 100 - 100.8 =
    // -0.8.
    const double overlap = std::min(std::max(row.a0, row.a1), std::max(row.b0, row.b1)) -
                           std::max(std::min(row.a0, row.a1), std::min(row.b0, row.b1));
    for (const OdGeMatrix3d& placement : placements) {
      for (bool swapped : {false, true}) {
        for (bool reversed : {false, true}) {
          CGeSegent a = Carried(Segment(row.a0, 0, row.a1, 0), placement, false);
          CGeSegent b = Carried(reversed ? Segment(row.b1, 0, row.b0, 0) : Segment(row.b0, 0, row.b1, 0),
                                placement, false);
          if (swapped) std::swap(a, b);
          // Bracketing the overlap by 0.5 shows that it is really measured: with the gap of 0.8, a
          // required -1.3 passes and -0.3 does not.
          EXPECT_TRUE(a.IsColinearTo(b, overlap - 0.5, 1.0, kCollinearTol)) << overlap;
          EXPECT_FALSE(a.IsColinearTo(b, overlap + 0.5, 1.0, kCollinearTol)) << overlap;
        }
      }
    }
  }
}

TEST(RepairSegment, CollinearNeedsOneCarrier) {
  // The first call requires an overlap of just -20, which a gap of 10 would meet, so it is the
  // distance tolerance of 1 that refuses it. The others fail by offset, by direction (about 5.7°)
  // and by kind.
  const CGeSegent base = Segment(0, 0, 100, 0);
  EXPECT_FALSE(base.IsColinearTo(Segment(110, 0, 200, 0), -20.0, 1.0, kCollinearTol))
      << "boxes farther apart";
  EXPECT_FALSE(base.IsColinearTo(Segment(0, 5, 100, 5), 0.0, 1.0, kCollinearTol)) << "parallel, 5 apart";
  EXPECT_FALSE(base.IsColinearTo(Segment(0, 0, 100, 10), 0.0, 1.0, kCollinearTol)) << "crossing at an angle";
  EXPECT_FALSE(base.IsColinearTo(Segment(0, 0, 100, 0, 0.5), 0.0, 1.0, kCollinearTol)) << "a line and an arc";
}

TEST(RepairSegment, ArcsOfOneCircleOverlapByAngle) {
  // Quarter arcs of the circle of radius 100 about the origin, counter-clockwise.
  const CGeSegent first = Segment(100, 0, 0, 100, std::tan(kPi / 8));
  const CGeSegent second = Segment(0, 100, -100, 0, std::tan(kPi / 8));
  // Overlap on arcs is measured as length along the circle. The half circle contains the first
  // quarter, so they share 100 * pi / 2 = 157.08; requiring 156.08 passes and 158.08 does not.
  const CGeSegent half = Segment(100, 0, -100, 0, 1.0);
  EXPECT_TRUE(half.IsColinearTo(first, 100 * kPi / 2 - 1.0, 1.0, kCollinearTol));
  EXPECT_FALSE(half.IsColinearTo(first, 100 * kPi / 2 + 1.0, 1.0, kCollinearTol));
  EXPECT_FALSE(first.IsColinearTo(second, 1.0, 1.0, kCollinearTol)) << "they only touch";
  EXPECT_TRUE(first.IsColinearTo(second, -1.0, 1.0, kCollinearTol)) << "touching passes a negative overlap";
  EXPECT_FALSE(first.IsColinearTo(Segment(50, 0, 0, 50, std::tan(kPi / 8)), -1.0, 1.0, kCollinearTol))
      << "another radius";
}

TEST(RepairSegment, LengthOfLinesAndArcs) {
  EXPECT_DOUBLE_EQ(Segment(0, 0, 300, 400).Length(), 500.0);
  // The clockwise run mirrors the end and the bulge in the X axis, and the length has to stay
  // positive and equal. The sweep of 270° has bulge tan(3 pi / 8) = 2.414 and length 471.24.
  for (double sign : {1.0, -1.0}) {
    SCOPED_TRACE(sign > 0 ? "counter-clockwise" : "clockwise");
    EXPECT_NEAR(Segment(100, 0, 0, 100 * sign, sign * std::tan(kPi / 8)).Length(), 100 * kPi / 2, 1e-9);
    // Three quarters of a turn.
    EXPECT_NEAR(Segment(100, 0, 0, -100 * sign, sign * std::tan(3 * kPi / 8)).Length(), 300 * kPi / 2, 1e-9);
  }
}

// The box of an arc against the box of many points along it.
TEST(RepairSegment, ArcExtentsReachItsExtremePoints) {
  for (double bulge : {1.0, -1.0, 0.3, -2.5}) {
    SCOPED_TRACE(bulge);
    const CGeSegent arc = Segment(-100, 20, 150, -30, bulge);
    OdGeExtents3d sampled;
    // With 4000 steps the nearest sample misses an extreme point by far less than the 0.01
    // allowed: on the half circle, of radius 127.5, by about 0.00001 at most.
    for (int k = 0; k <= 4000; ++k) {
      const OdGePoint2d point =
          arc.arc.evalPoint(arc.arc.startAng() + (arc.arc.endAng() - arc.arc.startAng()) * k / 4000);
      sampled.addPoint(OdGePoint3d(point.x, point.y, 0));
    }
    EXPECT_NEAR(arc.extents.minPoint().x, sampled.minPoint().x, 0.01);
    EXPECT_NEAR(arc.extents.minPoint().y, sampled.minPoint().y, 0.01);
    EXPECT_NEAR(arc.extents.maxPoint().x, sampled.maxPoint().x, 0.01);
    EXPECT_NEAR(arc.extents.maxPoint().y, sampled.maxPoint().y, 0.01);
  }
}

TEST(RepairSegment, ExtendLengthensBothEnds) {
  CGeSegent line = Segment(0, 0, 300, 400);
  // The direction is (0.6, 0.8), so 50 units move each end by 30 and 40, and the length grows by
  // 100.
  line.Extend(50);
  EXPECT_NEAR(line.start.x, -30, 1e-9);
  EXPECT_NEAR(line.start.y, -40, 1e-9);
  EXPECT_NEAR(line.end.x, 330, 1e-9);
  EXPECT_NEAR(line.end.y, 440, 1e-9);
  EXPECT_NEAR(line.Length(), 600, 1e-9);

  for (double sign : {1.0, -1.0}) {
    SCOPED_TRACE(sign > 0 ? "counter-clockwise" : "clockwise");
    CGeSegent arc = Segment(100, 0, 0, 100 * sign, sign * std::tan(kPi / 8));
    const OdGePoint2d centre = arc.arc.center();
    // 10 units on radius 100 are 0.1 radian at each end; centre and sense have to stay as they
    // were.
    arc.Extend(10);
    EXPECT_NEAR(arc.Length(), 100 * kPi / 2 + 20, 1e-9);
    EXPECT_TRUE(arc.arc.center().isEqualTo(centre, OdGeTol(1e-9, 1e-9)));
    EXPECT_EQ(arc.bulge > 0, sign > 0);
    // The start moved back along the circle, against the arc's sense.
    EXPECT_NEAR(arc.start.y, -sign * 100 * std::sin(0.1), 1e-9);

    CGeSegent shrunk = Segment(100, 0, 0, 100 * sign, sign * std::tan(kPi / 8));
    // Taking 100 off each end asks for 200 from an arc 157.08 long, so nothing would remain.
    shrunk.Extend(-100);
    EXPECT_DOUBLE_EQ(shrunk.start.x, 100) << "shrinking to nothing changes nothing";

    CGeSegent whole = Segment(100, 0, 0, 100 * sign, sign * std::tan(kPi / 8));
    // 157.08 + 2 * 250 exceeds the circumference of 628.32, so the arc becomes the whole circle.
    // It then has bulge 1 in either sense, and its box spans the full diameter.
    whole.Extend(250);
    EXPECT_TRUE(whole.arc.isClosed());
    EXPECT_DOUBLE_EQ(whole.bulge, 1.0);
    EXPECT_DOUBLE_EQ(whole.extents.minPoint().x, -100);
    EXPECT_DOUBLE_EQ(whole.extents.maxPoint().y, 100);
    EXPECT_DOUBLE_EQ(whole.start.x, 100) << "the ends stay";
  }
}

TEST(RepairSegment, CarriersMeetBeyondTheSegments) {
  const OdGeTol tol(1e-4, 0.8);
  // Starts at a value that is no count, so that the zero checked below proves the call wrote it.
  int count = -1;
  OdGePoint2d p1;
  OdGePoint2d p2;
  // Two lines that stop short of their crossing at (200, 0).
  EXPECT_FALSE(Segment(0, 0, 100, 0).IntersectWith(Segment(200, 100, 200, 50), tol, count, p1, p2));
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(Segment(0, 0, 100, 0).ExtendIntersectWith(Segment(200, 100, 200, 50), tol, count, p1, p2));
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(p1.x, 200, 1e-9);
  EXPECT_NEAR(p1.y, 0, 1e-9);

  EXPECT_FALSE(Segment(0, 0, 100, 0).ExtendIntersectWith(Segment(0, 10, 100, 10), tol, count, p1, p2));
  EXPECT_EQ(count, 0) << "parallel lines";

  // A line whose ends lie closer than the kit can tell apart has no carrier, whether or not they are equal.
  for (double gap : {0.0, 5e-11}) {
    SCOPED_TRACE(gap);
    EXPECT_FALSE(
        Segment(0, 0, 100, 0).ExtendIntersectWith(Segment(50, 20, 50, 20 + gap), tol, count, p1, p2));
    EXPECT_EQ(count, 0);
  }

  // A quarter arc of the circle of radius 100 about the origin and a line that misses the arc but
  // crosses the circle twice.
  const CGeSegent quarter = Segment(100, 0, 0, 100, std::tan(kPi / 8));
  // At y = -60 the circle has x = ±sqrt(100² - 60²) = ±80. Both points lie off the quarter arc and
  // off the short line, so both carriers have to be extended. The absolute values leave the order
  // of p1 and p2 open.
  ASSERT_TRUE(Segment(-200, -60, -150, -60).ExtendIntersectWith(quarter, tol, count, p1, p2));
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(std::fabs(p1.x), 80, 1e-9);
  EXPECT_NEAR(std::fabs(p2.x), 80, 1e-9);
  EXPECT_NEAR(p1.y, -60, 1e-9);
}

TEST(RepairSegment, ArcFromAKitArcKeepsItsSense) {
  for (double normalZ : {1.0, -1.0}) {
    SCOPED_TRACE(normalZ);
    // The angles run about the normal, so with the normal down the arc goes clockwise in plan,
    // from (110, 20) to (10, -80) instead of (10, 120), and the bulge turns negative.
    const OdGeCircArc3d kitArc(OdGePoint3d(10, 20, 0), OdGeVector3d(0, 0, normalZ), OdGeVector3d::kXAxis, 100,
                               0, kPi / 2);
    CGeSegent segment;
    segment.SetArc(kitArc);
    EXPECT_TRUE(segment.start.isEqualTo(kitArc.startPoint(), OdGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(segment.end.isEqualTo(kitArc.endPoint(), OdGeTol(1e-9, 1e-9)));
    EXPECT_NEAR(segment.bulge, normalZ * std::tan(kPi / 8), 1e-9);
    EXPECT_NEAR(segment.Length(), 100 * kPi / 2, 1e-9);
  }
}

TEST(RepairSegment, MinAndMaxAlongTheDominantAxis) {
  OdGePoint2d low;
  OdGePoint2d high;
  // The points are ordered along the axis with the larger span, here 150 in x against 5 in y,
  // whatever the drawing direction: this segment starts at its high end.
  ASSERT_TRUE(Segment(100, 5, -50, 0).GetMinMaxPoint(low, high));
  EXPECT_DOUBLE_EQ(low.x, -50);
  EXPECT_DOUBLE_EQ(high.x, 100);
  ASSERT_TRUE(Segment(0, 100, 5, -50).GetMinMaxPoint(low, high));
  EXPECT_DOUBLE_EQ(low.y, -50) << "y dominates";
  EXPECT_FALSE(Segment(0, 0, 100, 0, 0.5).GetMinMaxPoint(low, high)) << "an arc";
}

}  // namespace

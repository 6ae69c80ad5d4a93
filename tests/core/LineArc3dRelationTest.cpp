#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include <ktgeo/core/pline/CKtLineArc3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

namespace {

constexpr double kPi = std::numbers::pi;
const OdGeTol kGeTol(0.001, 0.001);

CKtLineArc3d Line(double x1, double y1, double x2, double y2) {
  CKtLineArc3d line;
  line.SetLine(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0));
  return line;
}

// The counter-clockwise arc of radius `r` about (cx, cy) from `from` to `to` degrees.
CKtLineArc3d Arc(double cx, double cy, double r, double from, double to, bool clockwise = false) {
  CKtLineArc3d arc;
  const OdGePoint3d c(cx, cy, 0);
  arc.SetArc(from * kPi / 180, to * kPi / 180, r, c,
             clockwise ? -OdGeVector3d::kZAxis : OdGeVector3d::kZAxis);
  return arc;
}

void ExpectNear(const OdGePoint3d& a, const OdGePoint3d& b, double tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

double DegreesOf(const OdGePoint3d& c, const OdGePoint3d& p) {
  double a = std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi;
  return a < -1e-9 ? a + 360 : a;
}

TEST(LineArc3dRelation, CrossingsMatchTheFormulas) {
  // The line y = 60 crosses the circle x^2 + y^2 = 100^2 at x = -80 and x = 80.
  const CKtLineArc3d line = Line(-200, 60, 200, 60);
  const CKtLineArc3d upper = Arc(0, 0, 100, 0, 180);
  int count = -1;
  OdGePoint3d p1, p2;
  ASSERT_TRUE(line.IntersectWith(upper, kGeTol, count, p1, p2));
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(std::fabs(p1.x), 80.0, 1e-9);
  EXPECT_NEAR(p1.x + p2.x, 0.0, 1e-9);
  EXPECT_NEAR(p1.y, 60.0, 1e-9);

  // Only the upper half is crossed by y = 60; the lower half is not met.
  EXPECT_FALSE(line.IntersectWith(Arc(0, 0, 100, 180, 360), kGeTol, count, p1, p2));
  EXPECT_EQ(count, 0);

  // Boxes 0.5 apart in x with a point tolerance of 0.1: no crossing, without asking the kit.
  EXPECT_FALSE(
      Line(0, 0, 100, 0).IntersectWith(Line(100.5, -50, 100.5, 50), OdGeTol(0.001, 0.1), count, p1, p2));
  EXPECT_EQ(count, 0);

  // Two lines: one crossing.
  ASSERT_TRUE(Line(0, 0, 400, 400).IntersectWith(Line(0, 400, 400, 0), kGeTol, count, p1, p2));
  EXPECT_EQ(count, 1);
  ExpectNear(p1, OdGePoint3d(200, 200, 0), 1e-9);
}

TEST(LineArc3dRelation, ExtendedCrossings) {
  int count = -1;
  OdGePoint3d p1, p2;
  ASSERT_TRUE(Line(0, 0, 100, 0).ExtendIntersectWith(Line(500, 500, 500, 600), kGeTol, count, p1, p2));
  EXPECT_EQ(count, 1);
  ExpectNear(p1, OdGePoint3d(500, 0, 0), 1e-9);

  // A short arc is taken as its whole circle, a short line as its whole line.
  ASSERT_TRUE(Arc(0, 0, 100, 10, 20).ExtendIntersectWith(Line(-300, 0, -250, 0), kGeTol, count, p1, p2));
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(std::fabs(p1.x), 100.0, 1e-9);
  EXPECT_NEAR(p1.x + p2.x, 0.0, 1e-9);

  // Circles of radius 100 about (0, 0) and (120, 0) meet at x = 60, y = +-80.
  ASSERT_TRUE(Arc(0, 0, 100, 170, 190).ExtendIntersectWith(Arc(120, 0, 100, -10, 10), kGeTol, count, p1, p2));
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(p1.x, 60.0, 1e-9);
  EXPECT_NEAR(std::fabs(p1.y), 80.0, 1e-9);
  EXPECT_NEAR(p1.y + p2.y, 0.0, 1e-9);
}

TEST(LineArc3dRelation, PlaneCrossings) {
  CKtLineArc3d rising;
  rising.SetLine(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 200));
  const OdGePlane half(OdGePoint3d(0, 0, 50), OdGeVector3d::kZAxis);
  int count = -1;
  OdGePoint3d p1, p2;
  ASSERT_TRUE(rising.IntersectWith(half, kGeTol, count, p1, p2));
  EXPECT_EQ(count, 1);
  ExpectNear(p1, OdGePoint3d(25, 0, 50), 1e-9);

  // The plane x = 50 cuts the upper half circle of radius 100 once, at y = sqrt(100^2 - 50^2).
  const OdGePlane vertical(OdGePoint3d(50, 0, 0), OdGeVector3d::kXAxis);
  ASSERT_TRUE(Arc(0, 0, 100, 0, 180).IntersectWith(vertical, kGeTol, count, p1, p2));
  ASSERT_EQ(count, 1);
  ExpectNear(p1, OdGePoint3d(50, std::sqrt(7500.0), 0), 1e-9);
  EXPECT_FALSE(Line(0, 0, 40, 0).IntersectWith(vertical, kGeTol, count, p1, p2));
  EXPECT_EQ(count, 0);
}

TEST(LineArc3dRelation, CollectedCrossings) {
  OdArray<OdGePoint3d> points{{1.0005, 1, 0}};
  EXPECT_FALSE(CKtLineArc3d::AddPointToArray(OdGePoint3d(1, 1, 0), 0.001, points));
  EXPECT_EQ(points.length(), 1u);
  EXPECT_TRUE(CKtLineArc3d::AddPointToArray(OdGePoint3d(1.002, 1, 0), 0.001, points));
  EXPECT_EQ(points.length(), 2u);

  // A square of side 200 and a diagonal through two of its corners and its middle.
  CKtLineArc3d sides[] = {Line(0, 0, 200, 0), Line(200, 0, 200, 200), Line(200, 200, 0, 200),
                          Line(0, 200, 0, 0)};
  CKtLineArc3dPtrArray square;
  for (CKtLineArc3d& side : sides)
    square.Add(&side);
  const CKtLineArc3d diagonal = Line(0, 0, 200, 200);

  OdArray<OdGePoint3d> all;
  EXPECT_EQ(diagonal.IntersectWithOthers(square, 0.01, all, false), 4);
  OdArray<OdGePoint3d> unique;
  EXPECT_EQ(diagonal.IntersectWithOthers(square, 0.01, unique, true), 2);
  EXPECT_EQ(unique.length(), 2u);

  CKtLineArc3d cross = Line(0, 200, 200, 0);
  CKtLineArc3dPtrArray both;
  both.Add(const_cast<CKtLineArc3d*>(&diagonal));
  both.Add(&cross);
  OdArray<OdGePoint3d> collected;
  EXPECT_EQ(CKtLineArc3d::IntersectWithOthers(both, square, 0.01, collected, true), 4);
}

TEST(LineArc3dRelation, PointDistances) {
  const CKtLineArc3d upper = Arc(0, 0, 100, 0, 180);
  EXPECT_NEAR(upper.DistanceTo(OdGePoint3d(0, 250, 0)), 150.0, 1e-9);
  EXPECT_NEAR(upper.DistanceTo(OdGePoint2d(30, 40)), 50.0, 1e-9);
  // Below the arc the nearest point is an end.
  ExpectNear(upper.ClosePointTo(OdGePoint3d(150, -10, 0)), OdGePoint3d(100, 0, 0), 1e-9);
  const OdGePoint2d foot = Line(0, 0, 100, 0).ClosePointTo(OdGePoint2d(40, 30));
  EXPECT_NEAR(foot.x, 40.0, 1e-12);
  EXPECT_NEAR(foot.y, 0.0, 1e-12);
}

// Between two lines that do not cross the answer is the nearest point, found by brute force.
TEST(LineArc3dRelation, ClosestPointBetweenLinesIsExact) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
  int tried = 0;
  while (tried < 100) {
    const CKtLineArc3d a =
        Line(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
    const CKtLineArc3d b =
        Line(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
    int count = 0;
    OdGePoint3d p1, p2;
    if (a.Length() < 100 || b.Length() < 100 || a.IntersectWith(b, kGeTol, count, p1, p2)) continue;
    ++tried;
    double best = 1e300;
    for (int i = 0; i <= 400; ++i) {
      OdGePoint3d p;
      a.GetPointAtParam(i / 400.0, p);
      best = std::fmin(best, b.DistanceTo(p));
    }
    OdGePoint3d onB;
    const OdGePoint3d onA = a.ClosestPointTo(b, onB, kGeTol);
    EXPECT_LE(b.DistanceTo(onA), best + 1e-9);
    EXPECT_GE(b.DistanceTo(onA), best - a.Length() / 400.0);
    EXPECT_NEAR(a.DistanceTo(onA), 0.0, 1e-9);
    EXPECT_NEAR(onA.distanceTo(onB), b.DistanceTo(onA), 1e-6 * (1 + best) + a.Length() / 400.0);
  }
}

TEST(LineArc3dRelation, ClosestPointOfALineToAnArc) {
  const CKtLineArc3d line = Line(-300, 200, 300, 200);
  const CKtLineArc3d upper = Arc(0, 0, 100, 0, 180);
  ExpectNear(line.ClosestPointTo(upper, kGeTol), OdGePoint3d(0, 200, 0), 1e-9);
  // Crossing segments answer their crossing, on both.
  OdGePoint3d other;
  const OdGePoint3d crossing = Line(0, -50, 0, 300).ClosestPointTo(upper, other, kGeTol);
  ExpectNear(crossing, OdGePoint3d(0, 100, 0), 1e-9);
  ExpectNear(other, crossing, 0.0);
}

TEST(LineArc3dRelation, MinMaxPoints) {
  OdGePoint3d min(7, 7, 7), max(7, 7, 7);
  EXPECT_FALSE(Arc(0, 0, 100, 0, 90).GetMinMaxPoint(min, max));
  ExpectNear(min, OdGePoint3d(7, 7, 7), 0.0);
  ASSERT_TRUE(Line(1000, 0, 0, 0).GetMinMaxPoint(min, max));
  ExpectNear(min, OdGePoint3d(0, 0, 0), 0.0);
  ExpectNear(max, OdGePoint3d(1000, 0, 0), 0.0);
  ASSERT_TRUE(Line(5, 300, 0, -100).GetMinMaxPoint(min, max));
  ExpectNear(min, OdGePoint3d(0, -100, 0), 0.0);
}

TEST(LineArc3dRelation, CollinearLines) {
  struct Row {
    const char* name;
    CKtLineArc3d a, b;
    double overlap;
    bool expected;
  };
  const Row rows[] = {
      {"shared length 1, asked 0.5", Line(0, 0, 10, 0), Line(9, 0, 20, 0), 0.5, true},
      {"shared length 1, asked 2", Line(0, 0, 10, 0), Line(9, 0, 20, 0), 2.0, false},
      {"gap 1, allowed 2", Line(0, 0, 10, 0), Line(11, 0, 20, 0), -2.0, true},
      {"gap 1, allowed none", Line(0, 0, 10, 0), Line(11, 0, 20, 0), 0.0, false},
      {"reversed other", Line(0, 0, 10, 0), Line(20, 0, 9, 0), 0.5, true},
      // A segment inside the other shares only its own length.
      {"inside, shares 100", Line(0, 0, 1000, 0), Line(100, 0, 200, 0), 50.0, true},
      {"inside, asked 500", Line(0, 0, 1000, 0), Line(100, 0, 200, 0), 500.0, false},
      {"other contains", Line(100, 0, 200, 0), Line(0, 0, 1000, 0), 500.0, false},
      // Nearly 45 degrees downwards: the lines' dominant axes differ, their overlap is about 70.7.
      {"different dominant axes", Line(0, 0, 100, -99.99), Line(50, -50, 150, -150.01), 70.0, true},
      {"off the line", Line(0, 0, 10, 0), Line(9, 3, 20, 3), 0.5, false},
      {"line and arc", Line(0, 0, 10, 0), Arc(5, -100, 100, 80, 100), -100.0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a.IsColinearTo(row.b, row.overlap, 2.0, kGeTol), row.expected);
  }
}

TEST(LineArc3dRelation, UniteLines) {
  CKtLineArc3d a = Line(10, 0, 0, 0);
  ASSERT_TRUE(a.UniteCollineation(Line(8, 0, 15, 0), 0.0, 0.1, kGeTol));
  ExpectNear(a.GetStartPt(), OdGePoint3d(0, 0, 0), 0.0);
  ExpectNear(a.GetEndPt(), OdGePoint3d(15, 0, 0), 0.0);

  CKtLineArc3d slanted = Line(0, 0, 10, 5);
  ASSERT_TRUE(slanted.UniteCollineation(Line(8, 4, 20, 10), 0.0, 0.1, kGeTol));
  ExpectNear(slanted.GetStartPt(), OdGePoint3d(0, 0, 0), 0.0);
  ExpectNear(slanted.GetEndPt(), OdGePoint3d(20, 10, 0), 0.0);

  // Nothing to add: the segment keeps its ends and its direction.
  CKtLineArc3d whole = Line(1000, 0, 0, 0);
  ASSERT_TRUE(whole.UniteCollineation(Line(100, 0, 200, 0), 0.0, 0.1, kGeTol));
  ExpectNear(whole.GetStartPt(), OdGePoint3d(1000, 0, 0), 0.0);

  CKtLineArc3d apart = Line(0, 0, 10, 0);
  EXPECT_FALSE(apart.UniteCollineation(Line(11, 0, 20, 0), 0.0, 0.1, kGeTol));
  ExpectNear(apart.GetEndPt(), OdGePoint3d(10, 0, 0), 0.0);
}

TEST(LineArc3dRelation, UniteArcs) {
  const OdGePoint3d c(0, 0, 0);
  CKtLineArc3d a = Arc(0, 0, 100, 0, 90);
  ASSERT_TRUE(a.IsColinearTo(Arc(0, 0, 100, 80, 170), 0.0, 0.1, kGeTol));
  ASSERT_TRUE(a.UniteCollineation(Arc(0, 0, 100, 80, 170), 0.0, 0.1, kGeTol));
  EXPECT_FALSE(a.IsClockWise());
  EXPECT_NEAR(DegreesOf(c, a.GetStartPt()), 0.0, 1e-9);
  EXPECT_NEAR(DegreesOf(c, a.GetEndPt()), 170.0, 1e-9);

  // A clockwise arc merged comes back counter-clockwise.
  CKtLineArc3d clockwise = Arc(0, 0, 100, 90, 0, true);
  ASSERT_TRUE(clockwise.UniteCollineation(Arc(0, 0, 100, 60, 120), 0.0, 0.1, kGeTol));
  EXPECT_FALSE(clockwise.IsClockWise());
  EXPECT_NEAR(DegreesOf(c, clockwise.GetStartPt()), 0.0, 1e-9);
  EXPECT_NEAR(DegreesOf(c, clockwise.GetEndPt()), 120.0, 1e-9);

  // Arcs that would close the circle stay as they were.
  CKtLineArc3d most = Arc(0, 0, 100, 0, 200);
  const double bulge = most.GetBugle();
  EXPECT_FALSE(most.UniteCollineation(Arc(0, 0, 100, 180, 20), 0.0, 0.1, kGeTol));
  EXPECT_EQ(most.GetBugle(), bulge);
  EXPECT_NEAR(DegreesOf(c, most.GetEndPt()), 200.0, 1e-9);

  // Radii 0.5 apart with a tolerance of 0.1 are not one circle.
  CKtLineArc3d inner = Arc(0, 0, 100, 0, 90);
  EXPECT_FALSE(inner.IsColinearTo(Arc(0, 0, 100.5, 45, 135), 0.0, 0.1, kGeTol));
  EXPECT_FALSE(inner.UniteCollineation(Arc(0, 0, 100.5, 45, 135), 0.0, 0.1, kGeTol));
  EXPECT_NEAR(DegreesOf(c, inner.GetEndPt()), 90.0, 1e-9);
}

}  // namespace

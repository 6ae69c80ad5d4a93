/*
 * Checks the orientation and signed area of loops, their centroids, and the rounding of numbers to
 * integers, tens and fives. A loop is a list of points with a parallel list of bulges, where bulge
 * i bends the segment from point i to the next and the last one closes the loop. Areas with arcs
 * are held against the closed forms of ArcLoops and against DensifiedArea, which itself relies on
 * the plain polygon area checked in PolygonArea. Polyline carries the same data into a KtDbPLine
 * for the polyline overloads.
 */
#include <ktgeo/core/calc/CBarycenter.h>
#include <ktgeo/core/calc/CClockWiseJudge.h>
#include <ktgeo/core/calc/CDigistFit.h>
#include <ktgeo/core/calc/detail/LoopArea.h>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <ktgeo/core/pline/KtDbPLine.h>

namespace {

constexpr double kPi = std::numbers::pi;

// pts and bulges must have equal length. The area must be positive, because the checks also
// multiply it into their tolerance, and the reversed loop is expected to give its negative.
struct Loop {
  const char* name;
  OdArray<OdGePoint2d> pts;
  OdArray<double> bulges;
  double area;  // closed form, positive for counter-clockwise
};

// Loops with arcs of every size whose areas have closed forms.
std::vector<Loop> ArcLoops() {
  // All four corners of the thin half ring lie on the x axis, so its polygon area is 0 and the
  // result is the small difference of two arc areas: about 15708 - 15395 = 312.6.
  const double r = 100.0, inner = 99.0;
  // This is the bulge of a quarter circle. Negated, it cuts a quarter disc centred on (200, 200)
  // out of the square, leaving 40000 - 7854 = 32146.
  const double quarter = std::tan(kPi / 8);
  return {
      {"circle of two half arcs", {{r, 0}, {-r, 0}}, {1, 1}, kPi * r * r},
      {"half disc", {{r, 0}, {-r, 0}}, {1, 0}, kPi * r * r / 2},
      {"thin half ring",
       {{r, 0}, {-r, 0}, {-inner, 0}, {inner, 0}},
       {1, 0, -1, 0},
       kPi * (r * r - inner * inner) / 2},
      {"square with a quarter bite",
       {{0, 0}, {200, 0}, {200, 100}, {100, 200}, {0, 200}},
       {0, 0, -quarter, 0, 0},
       200.0 * 200.0 - 100.0 * 100.0 + 100.0 * 100.0 - kPi * 100.0 * 100.0 / 4},
      {"three quarter disc in one arc",
       {{0, 0}, {r, 0}, {0, -r}},
       {0, std::tan(3 * kPi / 8), 0},
       3 * kPi * r * r / 4},
  };
}

// The same loop with each arc replaced by many chord points, measured by the plain shoelace sum, with
// the arc's centre found from the bulge independently of the code under test.
double DensifiedArea(const OdArray<OdGePoint2d>& pts, const OdArray<double>& bulges) {
  OdArray<OdGePoint2d> dense;
  const unsigned n = pts.length();
  for (unsigned i = 0; i < n; ++i) {
    const OdGePoint2d a = pts[i], b = pts[(i + 1) % n];
    dense.append(a);
    // A straight segment has no centre: the tangent below would be 0 and is a divisor. The chord
    // is a divisor too, so the ends of an arc must differ.
    if (bulges[i] == 0.0) continue;
    const double sweep = 4 * std::atan(bulges[i]);
    const double chord = a.distanceTo(b);
    const OdGeVector2d along = (b - a) / chord;
    const OdGeVector2d left(-along.y, along.x);
    // The centre lies on the chord's perpendicular bisector, half the chord over tan(sweep / 2) to
    // the left. A quarter arc gives tan(pi / 4) = 1, so half a chord. For a clockwise arc or a
    // counter-clockwise sweep above pi the tangent is negative and the centre moves to the right.
    const OdGePoint2d centre =
        OdGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2) + left * (chord / 2 / std::tan(sweep / 2));
    const double start = std::atan2(a.y - centre.y, a.x - centre.x);
    const double radius = centre.distanceTo(a);
    constexpr int kSteps = 4000;
    // Both ends are left out: a is already appended, and b is appended as the next vertex or began
    // the loop.
    for (int k = 1; k < kSteps; ++k) {
      const double t = start + sweep * k / kSteps;
      dense.append(OdGePoint2d(centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)));
    }
  }
  return CClockWiseJudge::AreaOfPolygon(dense);
}

OdArray<OdGePoint2d> Reversed(const OdArray<OdGePoint2d>& pts) {
  OdArray<OdGePoint2d> out;
  // The test comes before the decrement, so i runs from the last index down to 0 without wrapping,
  // and an empty list is skipped.
  for (unsigned i = pts.length(); i-- > 0;)
    out.append(pts[i]);
  return out;
}

// The bulge of segment i of the reversed loop is the negated bulge of the segment it retraces.
OdArray<double> ReversedBulges(const OdArray<double>& bulges) {
  OdArray<double> out;
  const unsigned n = bulges.length();
  // Reversed segment i retraces original segment n - 2 - i, and the last one retraces the closing
  // segment. Adding n keeps the unsigned index from going below zero: for n = 3 the order is 1, 0,
  // 2.
  for (unsigned i = 0; i < n; ++i)
    out.append(-bulges[(2 * n - 2 - i) % n]);
  return out;
}

KtDbPLine Polyline(const OdArray<OdGePoint2d>& pts, const OdArray<double>& bulges, bool closed) {
  KtDbPLine pl;
  for (unsigned i = 0; i < pts.length(); ++i)
    pl.addVertexAt(i, pts[i], bulges[i]);
  pl.setClosed(closed ? 1 : 0);
  return pl;
}

TEST(CalcOrientation, PolygonArea) {
  const OdArray<OdGePoint2d> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_DOUBLE_EQ(CClockWiseJudge::AreaOfPolygon(square), 1.0);
  EXPECT_DOUBLE_EQ(CClockWiseJudge::AreaOfPolygon(Reversed(square)), -1.0);
  EXPECT_EQ(CClockWiseJudge::AreaOfPolygon(OdArray<OdGePoint2d>{{0, 0}, {5, 5}}), 0.0);
  const OdArray<OdGePoint3d> triangle{{0, 0, 7}, {300, 0, 8}, {0, 400, 9}};
  EXPECT_DOUBLE_EQ(CClockWiseJudge::AreaOfPolygon(triangle), 60000.0);
  EXPECT_TRUE(CClockWiseJudge::IsConterClock(triangle));
  const OdArray<OdGePoint3d> clockwise{{0, 0, 0}, {0, 400, 0}, {300, 0, 0}};
  EXPECT_FALSE(CClockWiseJudge::IsConterClock(clockwise));
  EXPECT_TRUE(CClockWiseJudge::IsClockWise(clockwise));
}

TEST(CalcOrientation, AreaWithArcsMatchesClosedForms) {
  for (const Loop& loop : ArcLoops()) {
    SCOPED_TRACE(loop.name);
    EXPECT_NEAR(ktgeo::detail::SignedAreaWithBulges(loop.pts, loop.bulges), loop.area, 1e-9 * loop.area);
    const OdArray<OdGePoint2d> back = Reversed(loop.pts);
    const OdArray<double> backBulges = ReversedBulges(loop.bulges);
    EXPECT_NEAR(ktgeo::detail::SignedAreaWithBulges(back, backBulges), -loop.area, 1e-9 * loop.area);
    EXPECT_TRUE(CClockWiseJudge::IsConterClock(loop.pts, loop.bulges));
    EXPECT_TRUE(CClockWiseJudge::IsClockWise(back, backBulges));

    // Moved far out and turned: the same area.
    OdArray<OdGePoint2d> moved;
    for (const OdGePoint2d& p : loop.pts) {
      // The point is copied because rotateBy changes its object and p is const. Bulges do not
      // change under a turn or a shift, but coordinates in the millions lose digits, so the
      // tolerance is looser here.
      moved.append(OdGePoint2d(p).rotateBy(0.7, OdGePoint2d(0, 0)) + OdGeVector2d(3e6, -2e6));
    }
    EXPECT_NEAR(ktgeo::detail::SignedAreaWithBulges(moved, loop.bulges), loop.area, 1e-6 * loop.area);

    const KtDbPLine pl = Polyline(loop.pts, loop.bulges, false);  // read as closed whatever its flag
    EXPECT_TRUE(CClockWiseJudge::IsConterClock(&pl));
  }
}

TEST(CalcOrientation, AreaWithArcsMatchesDensifiedLoops) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> coordinate(-500, 500);
  std::uniform_real_distribution<double> bulge(-2.5, 2.5);
  for (int trial = 0; trial < 30; ++trial) {
    OdArray<OdGePoint2d> pts;
    OdArray<double> bulges;
    const int n = 2 + trial % 5;
    for (int i = 0; i < n; ++i) {
      pts.append(OdGePoint2d(coordinate(rng), coordinate(rng)));
      // Each third segment, from the second on, is straight. The others reach a bulge of 2.5, a
      // sweep of about 273 degrees, so arcs larger than a half circle are covered.
      bulges.append(i % 3 == 1 ? 0.0 : bulge(rng));
    }
    const double dense = DensifiedArea(pts, bulges);
    // The added 1e4 keeps the tolerance at 0.1 or more when the signed parts of a loop nearly
    // cancel.
    EXPECT_NEAR(ktgeo::detail::SignedAreaWithBulges(pts, bulges), dense, 1e-5 * (std::fabs(dense) + 1e4));
  }
  // Tiny bulges lose nothing to cancellation.
  const OdGePoint2d a(0, 0), b(1000, 0);
  // At 1e-12 the sweep is 4e-12, whose sine equals it in double precision, so a formula using
  // sweep - sin(sweep) would give 0 instead of about 3.3e-7.
  for (double tiny : {1e-3, 1e-6, 1e-9, 1e-12}) {
    // For a flat arc the segment is nearly a parabola: area ~ (2/3) chord * sagitta, sagitta = chord * bulge
    // / 2.
    EXPECT_NEAR(ktgeo::detail::ArcSegmentArea(a, b, tiny), 2.0 / 3.0 * 1000 * 500 * tiny,
                1e-6 * 1000 * 500 * tiny);
    EXPECT_LT(ktgeo::detail::ArcSegmentArea(a, b, -tiny), 0.0);
  }
}

TEST(CalcOrientation, BulgeFormFallbacks) {
  // Two points enclose no polygon area, so the single arc alone decides the orientation.
  const OdArray<OdGePoint2d> two{{1, 0}, {-1, 0}};
  EXPECT_TRUE(CClockWiseJudge::IsConterClock(two, OdArray<double>{1.0, 0.0}));
  EXPECT_FALSE(CClockWiseJudge::IsConterClock(two, OdArray<double>{-1.0, 0.0}));
  EXPECT_TRUE(
      CClockWiseJudge::IsConterClock(OdArray<OdGePoint2d>{{0, 0}, {1, 0}, {0, 1}}, OdArray<double>{0, 0}));
  EXPECT_TRUE(CClockWiseJudge::IsConterClock(OdArray<OdGePoint2d>{{0, 0}}, OdArray<double>{0}));
  EXPECT_FALSE(
      CClockWiseJudge::IsClockWise(OdArray<OdGePoint2d>{{0, 0}, {1, 0}, {0, 1}}, OdArray<double>{0, 0}));
  // A null polyline counts as clockwise, the opposite of the answer for a single point or a bulge
  // list of the wrong length.
  EXPECT_FALSE(CClockWiseJudge::IsConterClock(static_cast<const KtDbPLine*>(nullptr)));
  EXPECT_TRUE(CClockWiseJudge::IsClockWise(static_cast<const KtDbPLine*>(nullptr)));
}

// The centroid of an L of two rectangles, from its parts.
const OdGePoint2d kLCentroid((200.0 * 100 * 100 + 100.0 * 200 * 50) /
                                 (200.0 * 100 + 100.0 * 200),  // bar along x, then the bar up y
                             (200.0 * 100 * 50 + 100.0 * 200 * 200) / (200.0 * 100 + 100.0 * 200));

TEST(CalcOrientation, CentroidOfConcaveLoopFromEveryStart) {
  const OdArray<OdGePoint2d> l{{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 300}, {0, 300}};
  for (bool reverse : {false, true}) {
    const OdArray<OdGePoint2d> base = reverse ? Reversed(l) : l;
    // Each vertex takes a turn as the first, so the concave corner at (100, 100) comes to every
    // position. The centroid must stay at (75, 125), in either direction.
    for (unsigned start = 0; start < base.length(); ++start) {
      OdArray<OdGePoint2d> turned;
      for (unsigned k = 0; k < base.length(); ++k)
        turned.append(base[(start + k) % base.length()]);
      OdGePoint2d c;
      ASSERT_TRUE(CBarycenter::GetBarycenter(turned, c));
      EXPECT_NEAR(c.x, kLCentroid.x, 1e-9) << start << (reverse ? " reversed" : "");
      EXPECT_NEAR(c.y, kLCentroid.y, 1e-9) << start << (reverse ? " reversed" : "");
    }
  }
}

TEST(CalcOrientation, CentroidForms) {
  OdGePoint2d c(-1, -1);
  EXPECT_TRUE(CBarycenter::GetBarycenter(OdArray<OdGePoint2d>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, c));
  EXPECT_DOUBLE_EQ(c.x, 1.0);
  EXPECT_DOUBLE_EQ(c.y, 1.0);
  c.set(-1, -1);
  EXPECT_FALSE(CBarycenter::GetBarycenter(OdArray<OdGePoint2d>{{0, 0}, {100, 0}}, c));
  EXPECT_EQ(c.x, -1.0);  // untouched
  EXPECT_FALSE(CBarycenter::GetBarycenter(OdArray<OdGePoint2d>{{0, 0}, {100, 0}, {300, 0}}, c));

  OdGePoint3d c3(5, 5, 5);
  EXPECT_TRUE(CBarycenter::GetBarycenter(OdArray<OdGePoint3d>{{0, 0, 9}, {300, 0, 9}, {0, 300, 9}}, c3));
  EXPECT_DOUBLE_EQ(c3.x, 100.0);
  EXPECT_DOUBLE_EQ(c3.y, 100.0);
  // The array form sets z to 0 although all the points are at 9; the polyline form below leaves
  // the caller's z as it was.
  EXPECT_EQ(c3.z, 0.0);

  const OdArray<double> noBulges{0, 0, 0, 0, 0, 0};
  const OdArray<double> arcs{0.5, 0, 0.3, 0, 0, 0};  // ignored
  const OdArray<OdGePoint2d> l{{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 300}, {0, 300}};
  const KtDbPLine closed = Polyline(l, arcs, true);
  EXPECT_TRUE(CBarycenter::GetBarycenter(closed, c));
  EXPECT_NEAR(c.x, kLCentroid.x, 1e-9);
  c3.set(0, 0, 42);
  EXPECT_TRUE(CBarycenter::GetBarycenter(closed, c3));
  EXPECT_NEAR(c3.y, kLCentroid.y, 1e-9);
  EXPECT_EQ(c3.z, 42.0);  // z keeps its value
  // An open polyline has no centroid here, even with the same vertices, whereas the orientation
  // test ignores the closed flag.
  EXPECT_FALSE(CBarycenter::GetBarycenter(Polyline(l, noBulges, false), c));

  // A closed polyline of two vertices gives their midpoint, while an array of two points fails.
  const KtDbPLine pair = Polyline(OdArray<OdGePoint2d>{{100, 0}, {300, 200}}, OdArray<double>{1, 1}, true);
  EXPECT_TRUE(CBarycenter::GetBarycenter(pair, c));
  EXPECT_DOUBLE_EQ(c.x, 200.0);
  EXPECT_DOUBLE_EQ(c.y, 100.0);
  EXPECT_FALSE(
      CBarycenter::GetBarycenter(Polyline(OdArray<OdGePoint2d>{{1, 1}}, OdArray<double>{0}, true), c));
}

TEST(CalcOrientation, Rounding) {
  // Ties differ by column: 2.5 and -2.5 become the integers 3 and -2, 15.0 becomes 20 as a ten,
  // and 12.5 becomes 10 as a five.
  const struct {
    double x;
    int integer, ten, five;
  } cases[] = {
      {2.5, 3, 0, 0},     {-2.5, -2, 0, 0},   {-2.7, -3, 0, -5},      {-3.0, -3, 0, -5},
      {14.9, 15, 10, 15}, {15.0, 15, 20, 15}, {12.4, 12, 10, 10},     {12.6, 13, 10, 15},
      {17.6, 18, 20, 20}, {12.5, 13, 10, 10}, {-14.9, -15, -10, -15}, {0.0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CDigistFit::GetFitInteger(c.x), c.integer) << c.x;
    EXPECT_EQ(CDigistFit::GetTenInteger(c.x), c.ten) << c.x;
    EXPECT_EQ(CDigistFit::GetFiveInteger(c.x), c.five) << c.x;
    EXPECT_EQ(CDigistFit::GetFitDigist(c.x, CDigistFit::FitFive), c.five) << c.x;
  }
  // For the value 3 the number is cut toward zero, giving 7 and -7 where GetFitInteger would round
  // to 8 and -8.
  EXPECT_EQ(CDigistFit::GetFitDigist(7.9, static_cast<CDigistFit::DigistFitType>(3)), 7);
  EXPECT_EQ(CDigistFit::GetFitDigist(-7.9, static_cast<CDigistFit::DigistFitType>(3)), -7);
  EXPECT_EQ(CDigistFit::GetFitDigist(12.6, CDigistFit::FitTen), 10);
  // Beyond the range of int the result is held at its ends; NaN gives 0.
  EXPECT_EQ(CDigistFit::GetFitInteger(1e300), INT_MAX);
  // The limit itself is returned, although it is not a multiple of ten.
  EXPECT_EQ(CDigistFit::GetTenInteger(-1e300), INT_MIN);
  EXPECT_EQ(CDigistFit::GetFiveInteger(3e9), INT_MAX);
  EXPECT_EQ(CDigistFit::GetFitInteger(std::nan("")), 0);
}

}  // namespace

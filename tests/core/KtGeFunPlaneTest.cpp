/*
 * Checks the plane-geometry helpers of KtGeFun in three ways: against small reference calculations
 * written here, against closed forms, and against properties such as a sign change on reversal.
 * The anonymous-namespace helpers build or rearrange point loops and compute reference answers
 * without calling KtGeFun, so a shared mistake is unlikely to hide. The tests share no mutable
 * state and can run in any order; those with random input seed their own generator with a
 * constant. Many expectations pin down edge behaviour, such as ties, zero area and the exact
 * tolerance limit, which callers may depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGePlane.h>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

using Points = OdArray<OdGePoint3d>;

Points Reversed(const Points& pts) {
  Points out;
  // The test reads i before the decrement, so the body sees length-1 down to 0 and the unsigned
  // index never goes below zero inside it. An empty loop gives an empty result.
  for (unsigned i = pts.length(); i-- > 0;)
    out.append(pts[i]);
  return out;
}

// Keeps the cyclic order and changes only which vertex comes first: seven points with start 3 come
// out as 3, 4, 5, 6, 0, 1, 2. The modulo is not reached for an empty loop.
Points StartingAt(const Points& pts, unsigned start) {
  Points out;
  for (unsigned i = 0; i < pts.length(); ++i)
    out.append(pts[(start + i) % pts.length()]);
  return out;
}

// Vertex order is kept, so a mirroring matrix turns a counter-clockwise outline into a clockwise
// one. The mirror check on the area relies on this.
Points Transformed(const Points& pts, const OdGeMatrix3d& m) {
  Points out;
  for (const OdGePoint3d& p : pts)
    out.append(m * p);
  return out;
}

// The signed area as the sum of the cross products of consecutive position vectors.
double CrossSumArea(const Points& pts) {
  double sum = 0.0;
  for (unsigned i = 0; i < pts.length(); ++i) {
    const OdGePoint3d& a = pts[i];
    // The modulo closes the loop from the last vertex to the first. Heights are ignored. For
    // Square(100) the four terms are 0, 10000, 10000 and 0, which gives an area of 10000, positive
    // because the loop runs counter-clockwise.
    const OdGePoint3d& b = pts[(i + 1) % pts.length()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2.0;
}

// Winding number of the loop around p in plan, counted by signed crossings of the ray to +X.
int WindingNumber(const OdGePoint3d& p, const Points& pts) {
  int winding = 0;
  for (unsigned i = 0; i < pts.length(); ++i) {
    const OdGePoint3d& a = pts[i];
    const OdGePoint3d& b = pts[(i + 1) % pts.length()];
    // Positive when p lies to the left of the edge from a to b, negative when it lies to the
    // right, zero on its line.
    const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    // An upward edge crosses the ray to +X exactly when p is on its left; a downward edge does so
    // when p is on its right. One end is compared with <= and the other with >, so a vertex level
    // with p is not counted twice and horizontal edges are not counted at all.
    if (a.y <= p.y && b.y > p.y && side > 0.0) ++winding;
    if (a.y > p.y && b.y <= p.y && side < 0.0) --winding;
  }
  return winding;
}

double PlanDistanceToLoop(const OdGePoint3d& p, const Points& pts) {
  double best = 1e300;
  for (unsigned i = 0; i < pts.length(); ++i) {
    const OdGePoint2d a = pts[i].convert2d();
    const OdGePoint2d b = pts[(i + 1) % pts.length()].convert2d();
    const OdGeVector2d ab = b - a;
    // The parameter of the foot of the perpendicular on the edge, clamped so that beyond either
    // end the distance is taken to the vertex. Consecutive vertices must differ in plan, otherwise
    // this divides zero by zero.
    const double t = std::clamp((p.convert2d() - a).dotProduct(ab) / ab.lengthSqrd(), 0.0, 1.0);
    best = std::min(best, (a + ab * t).distanceTo(p.convert2d()));
  }
  return best;
}

// A non-convex star, counter-clockwise, with its vertices at the given heights.
Points Star(double z) {
  Points pts;
  // Fourteen steps of pi/7 make one full turn about (50, -20), with even k on the outer radius and
  // odd k on the inner one. The first vertex is (350, -20, z); the one at k = 7 is (-70, -20, z).
  for (int k = 0; k < 14; ++k) {
    const double r = k % 2 == 0 ? 300.0 : 120.0;
    const double a = k * kPi / 7.0;
    pts.append(OdGePoint3d(50.0 + r * std::cos(a), -20.0 + r * std::sin(a), z));
  }
  return pts;
}

Points Square(double size) {
  return Points{{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}};
}

// Turns about Z first and then shifts in X and Y, so heights, plan area and turning sense all
// survive. C++ leaves open the order in which the arguments draw from rng, so a test may rely only
// on properties that hold for any draw.
OdGeMatrix3d RandomRigidMotion(std::mt19937& rng) {
  std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi);
  std::uniform_real_distribution<double> offset(-500.0, 500.0);
  return OdGeMatrix3d::translation(OdGeVector3d(offset(rng), offset(rng), 0.0)) *
         OdGeMatrix3d::rotation(angle(rng), OdGeVector3d::kZAxis);
}

TEST(KtGeFunPlane, AreaMatchesCrossSumAndClosedForm) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> coord(-1000.0, 1000.0);
  for (int round = 0; round < 20; ++round) {
    // Seven random vertices usually give a self-crossing outline. The signed area is still well
    // defined, and the random heights show that only x and y count.
    Points pts;
    for (int i = 0; i < 7; ++i)
      pts.append(OdGePoint3d(coord(rng), coord(rng), coord(rng)));
    const double area = KtGeFun::AreaOfPolygon(pts);
    EXPECT_NEAR(area, CrossSumArea(pts), 1e-6);
    EXPECT_NEAR(KtGeFun::AreaOfPolygon(Reversed(pts)), -area, 1e-6);
    EXPECT_NEAR(KtGeFun::AreaOfPolygon(StartingAt(pts, 3)), area, 1e-6);
    EXPECT_NEAR(KtGeFun::AreaOfPolygon(Transformed(pts, RandomRigidMotion(rng))), area, 1e-5);
    // The mirror plane is vertical because its normal has no Z part, so the mirroring acts within
    // the plan and must negate the area without changing its size.
    const OdGeMatrix3d mirror =
        OdGeMatrix3d().setToMirroringPlane(OdGePoint3d(10, 20, 0), OdGeVector3d(1, 2, 0));
    EXPECT_NEAR(KtGeFun::AreaOfPolygon(Transformed(pts, mirror)), -area, 1e-5);

    OdArray<OdGePoint2d> flat;
    for (const OdGePoint3d& p : pts)
      flat.append(p.convert2d());
    // The 2D overload has to agree to within four units in the last place, far tighter than the
    // tolerances above.
    EXPECT_DOUBLE_EQ(KtGeFun::AreaOfPolygon(flat), area);
  }

  // A regular polygon of n sides and circumradius r encloses n r^2 sin(2 pi / n) / 2.
  for (int n : {3, 5, 12, 400}) {
    Points ring;
    for (int k = 0; k < n; ++k)
      ring.append(OdGePoint3d(150.0 * std::cos(2 * kPi * k / n), 150.0 * std::sin(2 * kPi * k / n), 0));
    EXPECT_NEAR(KtGeFun::AreaOfPolygon(ring), n * 150.0 * 150.0 * std::sin(2 * kPi / n) / 2.0, 1e-6) << n;
  }
}

TEST(KtGeFunPlane, TurningSense) {
  EXPECT_TRUE(KtGeFun::IsConterClock(Square(100)));
  EXPECT_TRUE(KtGeFun::IsClockWise(Reversed(Square(100))));
  // With fewer than three points, or with all points on one line, the area is zero. Zero counts as
  // clockwise, so IsClockWise is true for such input and does not prove a real clockwise loop.
  const Points two{{0, 0, 0}, {100, 0, 0}};
  EXPECT_EQ(KtGeFun::AreaOfPolygon(two), 0.0);
  EXPECT_TRUE(KtGeFun::IsClockWise(two));
  EXPECT_FALSE(KtGeFun::IsConterClock(two));
  const Points flatLine{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}};
  EXPECT_TRUE(KtGeFun::IsClockWise(flatLine));
}

TEST(KtGeFunPlane, TurningSenseSeenAlongANormal) {
  const Points square = Square(200);
  EXPECT_TRUE(KtGeFun::IsConterClock_Plane(OdGeVector3d::kZAxis, square));
  EXPECT_FALSE(KtGeFun::IsConterClock_Plane(-OdGeVector3d::kZAxis, square));
  EXPECT_TRUE(KtGeFun::IsConterClock_Plane(-OdGeVector3d::kZAxis, Reversed(square)));
  EXPECT_FALSE(KtGeFun::IsConterClock_Plane(OdGeVector3d::kZAxis, Points{{0, 0, 0}, {1, 0, 0}}));

  // A counter-clockwise loop carried into any plane runs counter-clockwise seen from its carried normal.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> angle(0.01, kPi - 0.01);
  for (int round = 0; round < 50; ++round) {
    const OdGeVector3d axis(unit(rng), unit(rng), unit(rng));
    // The shift moves the points but not the direction vector below, so the carried normal is just
    // the rotated Z axis.
    const OdGeMatrix3d turn =
        OdGeMatrix3d::translation(OdGeVector3d(300, -200, 50)) * OdGeMatrix3d::rotation(angle(rng), axis);
    const OdGeVector3d normal = turn * OdGeVector3d::kZAxis;
    const Points placed = Transformed(square, turn);
    // The factor 3 shows that the normal need not have unit length; only its direction decides.
    EXPECT_TRUE(KtGeFun::IsConterClock_Plane(normal * 3.0, placed)) << round;
    EXPECT_FALSE(KtGeFun::IsConterClock_Plane(-normal, placed)) << round;
    EXPECT_FALSE(KtGeFun::IsConterClock_Plane(normal, Reversed(placed))) << round;
  }
}

TEST(KtGeFunPlane, NormalOfPolygon) {
  // Degenerate input still gives a usable vector. No points give +Z. Two points give Z crossed
  // with the segment, so (2, 0, 0) becomes (0, 2, 0). For a vertical segment that product vanishes
  // and +X is returned instead.
  EXPECT_TRUE(KtGeFun::NormalOfPolygon(Points{}).isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_TRUE(KtGeFun::NormalOfPolygon(Points{{0, 0, 0}, {2, 0, 0}}).isEqualTo(OdGeVector3d(0, 2, 0)));
  EXPECT_TRUE(KtGeFun::NormalOfPolygon(Points{{1, 1, 0}, {1, 1, 5}}).isEqualTo(OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(KtGeFun::NormalOfPolygon(Square(1)).isEqualTo(OdGeVector3d(0, 0, 2)));

  // For a planar loop the vector is twice the area long and stands on the plane.
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3));
  const Points star = Transformed(Star(0.0), turn);
  const OdGeVector3d normal = KtGeFun::NormalOfPolygon(star);
  // The star encloses about 109,339, so the expected vector is about 218,677 long. Both its length
  // and its direction are compared.
  const OdGeVector3d expected = (turn * OdGeVector3d::kZAxis) * (2.0 * KtGeFun::AreaOfPolygon(Star(0.0)));
  EXPECT_TRUE(normal.isEqualTo(expected, OdGeTol(1e-6, 1e-6)));
}

TEST(KtGeFunPlane, PlaneOfALoop) {
  // The first three points are collinear and span no plane, so the search has to move on to the
  // triple starting at the second point.
  const Points pts{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {200, 100, 50}};
  OdGePlane plane;
  ASSERT_EQ(KtGeFun::GetPlane(pts, plane), 1);
  EXPECT_TRUE(plane.pointOnPlane().isEqualTo(OdGePoint3d(200, 0, 0)));  // the middle of the first good triple
  for (const OdGePoint3d& p : pts)
    EXPECT_NEAR(plane.distanceTo(p), 0.0, kTol);

  // A recognisable plane that should still be there after both failing calls: on a return of 0 the
  // output argument must not be written.
  const OdGePlane untouched(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0));
  OdGePlane target = untouched;
  EXPECT_EQ(KtGeFun::GetPlane(Points{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}}, target), 0);
  EXPECT_EQ(KtGeFun::GetPlane(Points{{0, 0, 0}, {100, 0, 0}}, target), 0);
  EXPECT_TRUE(target.pointOnPlane().isEqualTo(untouched.pointOnPlane()));
  EXPECT_TRUE(target.normal().isEqualTo(untouched.normal()));
}

TEST(KtGeFunPlane, LargestAxisOfABox) {
  struct Case {
    OdGePoint3d max;
    OdGeVector3d axis;
  };
  // Y or Z is chosen only when it is strictly the longest side. With sides 1, 5, 5 the tie between
  // Y and Z yields X, although X is the shortest.
  const Case cases[] = {
      {{1, 5, 5}, OdGeVector3d::kXAxis}, {{1, 5, 4}, OdGeVector3d::kYAxis}, {{1, 4, 5}, OdGeVector3d::kZAxis},
      {{5, 5, 5}, OdGeVector3d::kXAxis}, {{7, 5, 5}, OdGeVector3d::kXAxis},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(KtGeFun::GetMaxAxis(OdGeExtents3d(OdGePoint3d(0, 0, 0), c.max)).isEqualTo(c.axis));
    // Corners given the other way round measure the same.
    EXPECT_TRUE(KtGeFun::GetMaxAxis(OdGeExtents3d(c.max, OdGePoint3d(0, 0, 0))).isEqualTo(c.axis));
  }
}

TEST(KtGeFunPlane, MirrorDetection) {
  struct Case {
    const char* name;
    OdGeMatrix3d m;
    bool mirrors;    // the 3x3 part reverses orientation
    bool flipsPlan;  // the images of the XY triangle run clockwise in plan
  };
  const OdGeMatrix3d yz = OdGeMatrix3d().setToMirroringPlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis);
  const OdGeMatrix3d xy = OdGeMatrix3d().setToMirroringPlane(OdGePoint3d(0, 0, 50), OdGeVector3d::kZAxis);
  const OdGeMatrix3d tilted =
      OdGeMatrix3d().setToMirroringPlane(OdGePoint3d(30, 40, 0), OdGeVector3d(1, 2, 0));
  OdGeMatrix3d flatten;
  // Removes the Y scale, so the determinant is exactly zero and the images of the XY triangle fall
  // on one line.
  flatten.entry[1][1] = 0.0;
  // The two expectations differ on purpose. A horizontal mirror plane reverses orientation in
  // space but leaves the plan as it was, while a quarter turn about X preserves orientation in
  // space yet stands the plan triangle on edge.
  const Case cases[] = {
      {"identity", OdGeMatrix3d::kIdentity, false, false},
      {"turn about Z", OdGeMatrix3d::rotation(2.0, OdGeVector3d::kZAxis, OdGePoint3d(100, 0, 0)), false,
       false},
      {"turn about a slanted axis", OdGeMatrix3d::rotation(0.4, OdGeVector3d(1, 1, 1)), false, false},
      {"mirror about YZ", yz, true, true},
      {"mirror about a vertical plane", tilted, true, true},
      {"mirror about a horizontal plane", xy, true, false},
      {"turn and mirror", OdGeMatrix3d::rotation(1.0, OdGeVector3d::kZAxis) * yz, true, true},
      {"scaling", OdGeMatrix3d::scaling(3.0), false, false},
      {"flattening", flatten, false, true},
      {"quarter turn about X", OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A singular matrix has no orientation to test, so for the flattening case the mirrors entry
    // is not used and only HasMirror is checked.
    if (c.m.det() != 0.0) {
      EXPECT_EQ(KtGeFun::IsMirrorMatrix(c.m), c.mirrors);
      EXPECT_EQ(c.m.det() < 0.0, c.mirrors);
    }
    EXPECT_EQ(KtGeFun::HasMirror(c.m), c.flipsPlan);
  }
}

TEST(KtGeFunPlane, MirrorMatrixAboutAVerticalPlane) {
  OdGeMatrix3d m;
  const OdGePoint3d pt(100, 50, 7);
  // The Z part of the direction is to be ignored: the mirror plane is the vertical one through pt
  // along (3, 4).
  ASSERT_EQ(KtGeFun::GetMirrorMatrix(pt, OdGeVector3d(3, 4, 2), m), 1);
  // Points of the mirror plane stay; a point beside it lands as far on the other side, at its own height.
  EXPECT_TRUE((m * pt).isEqualTo(pt, OdGeTol(1e-9, 1e-9)));
  // This is pt + 10 * (3, 4) in plan, hence on the mirror plane, and its different height must not
  // matter.
  EXPECT_TRUE((m * OdGePoint3d(130, 90, -40)).isEqualTo(OdGePoint3d(130, 90, -40), OdGeTol(1e-9, 1e-9)));
  // (-4, 3) is perpendicular to (3, 4), so the two points face each other across the plane: (20,
  // 110, 18) and (180, -10, 18).
  const OdGePoint3d left = pt + OdGeVector3d(-4, 3, 0) * 20.0 + OdGeVector3d(0, 0, 11);
  const OdGePoint3d right = pt + OdGeVector3d(4, -3, 0) * 20.0 + OdGeVector3d(0, 0, 11);
  EXPECT_TRUE((m * left).isEqualTo(right, OdGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(KtGeFun::IsMirrorMatrix(m));

  // No direction, or a vertical one, has no vertical mirror plane: 0, and the matrix stays.
  const OdGeMatrix3d before = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
  for (const OdGeVector3d& dir : {OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 5)}) {
    OdGeMatrix3d target = before;
    EXPECT_EQ(KtGeFun::GetMirrorMatrix(pt, dir, target), 0);
    EXPECT_TRUE(target.isEqualTo(before));
  }
}

TEST(KtGeFunPlane, PointInLoopAgainstWindingNumber) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> coord(-350.0, 350.0);
  std::uniform_real_distribution<double> height(-500.0, 500.0);
  const Points star = Star(0.0);
  // The same outline with its vertices at scattered heights: the tests work in plan.
  Points lifted;
  for (const OdGePoint3d& p : star)
    lifted.append(OdGePoint3d(p.x, p.y, height(rng)));
  const Points clockwise = Reversed(star);
  int inside = 0;
  for (int round = 0; round < 2000; ++round) {
    const OdGePoint3d p(coord(rng), coord(rng), 100.0);
    // Close to the outline the tolerance may decide the answer, so such samples are left out and
    // the winding number is a fair reference for the rest.
    if (PlanDistanceToLoop(p, star) < 1e-3) continue;
    const bool in = WindingNumber(p, star) != 0;
    inside += in;
    EXPECT_EQ(KtGeFun::IsPtIn_2D(p, star, 0.0), in ? 1 : 0);
    EXPECT_EQ(KtGeFun::IsPtIn_2D(p, clockwise, 0.0), in ? 1 : 0);
    EXPECT_EQ(KtGeFun::IsPtIn_2D(p, lifted, 5.0), in ? 1 : 0);
    EXPECT_EQ(KtGeFun::IsPtIn(p, star, 1e-3), in ? 1 : 0);
    EXPECT_EQ(KtGeFun::IsPtIn(p, lifted, 1e-3), in ? 1 : 0);
    // IsPtIn accepts only counter-clockwise loops: even a point well inside a clockwise one gives
    // 0. IsPtIn_2D, checked above, works for both directions.
    EXPECT_EQ(KtGeFun::IsPtIn(p, clockwise, 1e-3), 0);
  }
  // Guards against a run that tests almost nothing but outside points. The star covers about 22
  // percent of the sampled square, so roughly 446 of the 2000 samples should fall inside.
  EXPECT_GT(inside, 200);
}

TEST(KtGeFunPlane, PointInLoopEdgeCases) {
  const Points square = Square(200);
  EXPECT_EQ(KtGeFun::IsPtIn_2D(OdGePoint3d(100, 100, 0), Points{{0, 0, 0}, {200, 0, 0}}, 0.0), 0);
  EXPECT_EQ(KtGeFun::IsPtIn(OdGePoint3d(100, 100, 0), Points{{0, 0, 0}, {200, 0, 0}}, 0.0), 0);
  // A point on a vertex within tol in x and y is not inside.
  EXPECT_EQ(KtGeFun::IsPtIn(OdGePoint3d(0.5, 0.5, 0), square, 1.0), 0);
  // Here the point is 1.5 from the corner in both x and y, beyond the tolerance of 1, so the
  // vertex rule no longer applies.
  EXPECT_EQ(KtGeFun::IsPtIn(OdGePoint3d(1.5, 1.5, 0), square, 1.0), 1);

  // The centre of a fine 400-gon; and a loop far above the point.
  Points ring;
  // The first vertex is exactly level with the centre, so a ray to +X from there passes through a
  // vertex.
  for (int k = 0; k < 400; ++k)
    ring.append(OdGePoint3d(100 * std::cos(2 * kPi * k / 400), 100 * std::sin(2 * kPi * k / 400), 0));
  EXPECT_EQ(KtGeFun::IsPtIn_2D(OdGePoint3d(0, 0, 0), ring, 0.0), 1);
  EXPECT_EQ(KtGeFun::IsPtIn(OdGePoint3d(0, 0, 0), ring, 0.0), 1);
  Points high;
  for (const OdGePoint3d& p : square)
    high.append(OdGePoint3d(p.x, p.y, 1000.0));
  EXPECT_EQ(KtGeFun::IsPtIn_2D(OdGePoint3d(100, 100, 0), high, 0.0), 1);
  EXPECT_EQ(KtGeFun::IsPtIn_2D(OdGePoint3d(300, 100, 0), high, 0.0), 0);
}

TEST(KtGeFunPlane, Boxes) {
  const OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 200, 300));
  // The tolerance widens the box but its faces stay excluded: with tolerance 1, x = 100.5 is
  // inside and x = 101 is not, and with tolerance 0 a point on the top face is outside.
  EXPECT_EQ(KtGeFun::IsPtInGeExtends(box, OdGePoint3d(50, 100, 150), 0.0), 1);
  EXPECT_EQ(KtGeFun::IsPtInGeExtends(box, OdGePoint3d(100.5, 100, 150), 1.0), 1);
  EXPECT_EQ(KtGeFun::IsPtInGeExtends(box, OdGePoint3d(101, 100, 150), 1.0), 0);
  EXPECT_EQ(KtGeFun::IsPtInGeExtends(box, OdGePoint3d(50, 100, 300), 0.0), 0);

  // The first box is tested for lying within the second, and shared faces are allowed here, unlike
  // in the point test. The wider box sticks out by 0.5 on two sides, which a tolerance of 1
  // absorbs.
  EXPECT_EQ(KtGeFun::IsGeExtendsIn(box, box, 0.0), 1);
  const OdGeExtents3d wider(OdGePoint3d(-0.5, 0, 0), OdGePoint3d(100, 200, 300.5));
  EXPECT_EQ(KtGeFun::IsGeExtendsIn(wider, box, 0.0), 0);
  EXPECT_EQ(KtGeFun::IsGeExtendsIn(wider, box, 1.0), 1);
  EXPECT_EQ(KtGeFun::IsGeExtendsIn(box, wider, 0.0), 1);

  // One box shares the face x = 100, which counts as meeting under kRangeTouch even at zero
  // tolerance. The other leaves a gap of 10 in Z, bridged by a tolerance of 20 but not by 1.
  const OdGeExtents3d touching(OdGePoint3d(100, 0, 0), OdGePoint3d(200, 200, 300));
  const OdGeExtents3d apart(OdGePoint3d(0, 0, 310), OdGePoint3d(100, 200, 400));
  EXPECT_EQ(KtGeFun::IsGeExtendsInsect(box, touching, ktcommon::kRangeTouch, 0.0), 1);
  EXPECT_EQ(KtGeFun::IsGeExtendsInsect(box, apart, ktcommon::kRangeTouch, 1.0), 0);
  EXPECT_EQ(KtGeFun::IsGeExtendsInsect(box, apart, ktcommon::kRangeTouch, 20.0), 1);
}

TEST(KtGeFunPlane, PlanesAndProjections) {
  const OdGePlane slope(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 1));  // z = -x
  const OdGePoint3d pt(100, 30, 0);
  // The distance is measured along Z, not along the normal. At x = 100 the plane is at height
  // -100, so pt is 100 above it, while its perpendicular distance is only about 70.7. The limit
  // itself is included.
  EXPECT_EQ(KtGeFun::IsAbovePlane(slope, pt, 100.0), 1);
  EXPECT_EQ(KtGeFun::IsAbovePlane(slope, pt, 100.5), 0);
  EXPECT_EQ(KtGeFun::IsUnderPlane(slope, pt, 0.0), 0);
  EXPECT_EQ(KtGeFun::IsUnderPlane(slope, OdGePoint3d(100, 30, -150), 50.0), 1);
  // With 1 as the last argument the point drops along Z onto the plane; with 0 it moves along the
  // normal, by 50 in both x and z.
  EXPECT_TRUE(
      KtGeFun::GetProjectionPoint(slope, pt, 1).isEqualTo(OdGePoint3d(100, 30, -100), OdGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(
      KtGeFun::GetProjectionPoint(slope, pt, 0).isEqualTo(OdGePoint3d(50, 30, -50), OdGeTol(1e-9, 1e-9)));

  // A vertical plane has no single height above a plan point. The vertical projection then returns
  // the origin, whereas IsAbovePlane throws, so callers have to handle the two differently.
  const OdGePlane wall(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
  EXPECT_TRUE(KtGeFun::GetProjectionPoint(wall, pt, 1).isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_THROW(KtGeFun::IsAbovePlane(wall, pt, 0.0), OdError);

  // The normal is reversed and longer, which must not matter. This plane satisfies x + z = 0.5, so
  // it lies 0.5 above slope along Z, or about 0.35 along the normal, between the two distance
  // tolerances tried.
  const OdGePlane flipped(OdGePoint3d(-300, 40, 300.5), OdGeVector3d(-2, 0, -2));
  EXPECT_EQ(KtGeFun::IsSamePlane(slope, flipped, 1e-6, 1.0), 1);
  EXPECT_EQ(KtGeFun::IsSamePlane(slope, flipped, 1e-6, 0.1), 0);
  // Both planes pass through the origin, so only the angle of about 0.07 radians between their
  // normals can tell them apart.
  EXPECT_EQ(KtGeFun::IsSamePlane(slope, OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d(1, 0.1, 1)), 1e-3, 1.0),
            0);
}

TEST(KtGeFunPlane, CoplanarTriangles) {
  struct Case {
    const char* name;
    OdGePoint3d p[6];
    int expected;
  };
  // The tilted cases use the plane z = x. A vertex 0.5 too high is still accepted, one 10 too high
  // is not; the caller passes no tolerance, so this margin belongs to the function.
  const Case cases[] = {
      {"horizontal at one height",
       {{0, 0, 5}, {100, 0, 5}, {0, 100, 5}, {300, 0, 5}, {400, 0, 5}, {300, 100, 5}},
       1},
      {"horizontal at two heights",
       {{0, 0, 5}, {100, 0, 5}, {0, 100, 5}, {300, 0, 9}, {400, 0, 9}, {300, 100, 9}},
       0},
      {"horizontal and tilted",
       {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 0}, {100, 0, 100}, {0, 100, 0}},
       0},
      {"tilted in one plane",
       {{0, 0, 0}, {100, 0, 100}, {0, 100, 0}, {200, 50, 200.5}, {300, 0, 300}, {250, 400, 250}},
       1},
      {"tilted in two planes",
       {{0, 0, 0}, {100, 0, 100}, {0, 100, 0}, {200, 50, 210}, {300, 0, 300}, {250, 400, 250}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KtGeFun::IsSamePlane(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]), c.expected);
  }
}

TEST(KtGeFunPlane, SameLineAndSameArc) {
  const OdGePoint3d a(0, 0, 0), b(100, 100, 0);
  // Two coincident points fix no direction, so any third point counts as being on their line, even
  // at zero tolerance.
  EXPECT_EQ(KtGeFun::IsSameLine(a, a, OdGePoint3d(500, -3, 0), 0.0), 1);
  EXPECT_EQ(KtGeFun::IsSameLine(a, b, b, 0.0), 1);
  EXPECT_EQ(KtGeFun::IsSameLine(a, b, OdGePoint3d(300, 300, 0), 1e-9), 1);  // beyond the two points
  // The point is 0.7 off the diagonal in y, about 0.49 measured squarely, which lies between the
  // tolerances 1.0 and 0.1.
  EXPECT_EQ(KtGeFun::IsSameLine(a, b, OdGePoint3d(150, 150.7, 0), 1.0), 1);
  EXPECT_EQ(KtGeFun::IsSameLine(a, b, OdGePoint3d(150, 150.7, 0), 0.1), 0);

  // Three points on the circle of radius 200 about (50, 60), with the bulges of their counter-clockwise arcs.
  auto onCircle = [](double angle) {
    return OdGePoint3d(50 + 200 * std::cos(angle), 60 + 200 * std::sin(angle), 0);
  };
  const OdGePoint3d p1 = onCircle(0.2), p2 = onCircle(1.4), p3 = onCircle(3.5);
  // A bulge is the tangent of a quarter of the arc's included angle, positive for
  // counter-clockwise arcs. The angles 1.2 and 2.1 give about 0.309 and 0.579.
  const double b1 = std::tan((1.4 - 0.2) / 4), b2 = std::tan((3.5 - 1.4) / 4);
  EXPECT_EQ(KtGeFun::IsSameArc(p1, p2, p3, b1, b2, 1e-6), 1);
  // Walking the same arcs backwards swaps the two bulges and changes their signs.
  EXPECT_EQ(KtGeFun::IsSameArc(p3, p2, p1, -b2, -b1, 1e-6), 1);
  EXPECT_EQ(KtGeFun::IsSameArc(p1, p2, p3, b1, b2 * 1.1, 1e-6), 0);
  // An arc followed by a straight segment is refused however large the tolerance is.
  EXPECT_EQ(KtGeFun::IsSameArc(p1, p2, p3, b1, 0.0, 1e6), 0);
  // When the third point returns to the first, the answer is 1 although the second bulge is zero.
  EXPECT_EQ(KtGeFun::IsSameArc(p1, p2, p1, b1, 0.0, 0.0), 1);
}

TEST(KtGeFunPlane, ParallelBorders) {
  const CGeBorder line(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 50, 0), 0.0);
  const CGeBorder same(OdGePoint3d(10, 300, 0), OdGePoint3d(210, 400, 0), 0.0);
  const CGeBorder opposite(OdGePoint3d(210, 400, 0), OdGePoint3d(10, 300, 0), 0.0);
  // Deviates from line by about 0.016 radians, between the angle tolerances 1e-3 and 0.1 used
  // below.
  const CGeBorder skew(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 52, 0), 0.0);
  EXPECT_EQ(KtGeFun::IsParallel(line, same, 1e-6, 1.0), 1);
  EXPECT_EQ(KtGeFun::IsParallel(line, opposite, 1e-6, 1.0), 1);
  EXPECT_EQ(KtGeFun::IsParallel(line, skew, 1e-3, 1.0), 0);
  EXPECT_EQ(KtGeFun::IsParallel(line, skew, 0.1, 1.0), 1);

  // Concentric arcs about the origin, of radius 100 and 200, one of them clockwise.
  const CGeBorder inner(OdGePoint3d(100, 0, 0), OdGePoint3d(0, 100, 0), std::tan(kPi / 8));
  const CGeBorder outer(OdGePoint3d(0, -200, 0), OdGePoint3d(-200, 0, 0), -std::tan(kPi / 8));
  // The inner arc moved by 5 in x, so the centres are 5 apart: too far for a tolerance of 4, close
  // enough for 6.
  const CGeBorder shifted(OdGePoint3d(105, 0, 0), OdGePoint3d(5, 100, 0), std::tan(kPi / 8));
  EXPECT_EQ(KtGeFun::IsParallel(inner, outer, 1e-6, 1e-6), 1);
  EXPECT_EQ(KtGeFun::IsParallel(inner, shifted, 1e-6, 4.0), 0);
  EXPECT_EQ(KtGeFun::IsParallel(inner, shifted, 1e-6, 6.0), 1);
  // A straight border and an arc are not parallel, even with very generous tolerances.
  EXPECT_EQ(KtGeFun::IsParallel(inner, line, 1.0, 1e6), 0);
}

}  // namespace

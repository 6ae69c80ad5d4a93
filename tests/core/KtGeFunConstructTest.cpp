#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGeRay2d.h>

#include <support/MemoryRegistrations.h>

namespace {

constexpr double kPi = std::numbers::pi;
const OdGeTol kClose(1e-9, 1e-9);

using BalanceObserver = support::RegistrationCounter;

void Release(OdGeCircArc3d* arc) {
  CKTMemoryManager::Instance()->RemoveMemoryInfo(arc, KtGeFun::kMemoryUnit, __LINE__);
  delete arc;
}

void Release(OdGeLinearEnt2d* line) {
  CKTMemoryManager::Instance()->RemoveMemoryInfo(line, KtGeFun::kMemoryUnit, __LINE__);
  delete line;
}

// The middle of the arc from s to e with bulge b, from the sagitta: the arc bulges b * chord / 2 to the right
// of the chord direction for a positive (counter-clockwise) bulge.
OdGePoint2d SagittaMiddle(const OdGePoint2d& s, const OdGePoint2d& e, double b) {
  const OdGeVector2d d = e - s;
  const OdGeVector2d right = OdGeVector2d(d.y, -d.x) / d.length();
  return s + d / 2.0 + right * (b * d.length() / 2.0);
}

const double kBulges[] = {0.05, 0.4142, 1.0, 2.5, 30.0, -0.05, -0.7, -1.0, -4.0};

TEST(KtGeFunConstruct, CreateArcFromBulge) {
  BalanceObserver observer;
  CKTMemoryObserverScope scope(&observer);
  const OdGePoint3d start(120, -40, 100), end(-80, 260, 100);
  const double chord = start.distanceTo(end);
  for (double b : kBulges) {
    SCOPED_TRACE(b);
    OdGeCircArc3d* arc = KtGeFun::CreateArc(start, end, b, OdGeVector3d::kZAxis);
    ASSERT_NE(arc, nullptr);
    const double sweep = 4.0 * std::atan(std::fabs(b));
    EXPECT_NEAR(arc->endAng() - arc->startAng(), sweep, 1e-12);
    EXPECT_NEAR(arc->radius(), chord / (2.0 * std::sin(sweep / 2.0)), 1e-7);
    EXPECT_TRUE(arc->startPoint().isEqualTo(start, OdGeTol(1e-9, 1e-7)));
    EXPECT_TRUE(arc->endPoint().isEqualTo(end, OdGeTol(1e-9, 1e-7)));
    EXPECT_NEAR(arc->normal().z, b > 0 ? 1.0 : -1.0, 1e-12);

    OdGePoint3d mid;
    ASSERT_EQ(KtGeFun::GetLineCent(arc, mid), 1);
    const OdGePoint2d expected = SagittaMiddle(start.convert2d(), end.convert2d(), b);
    EXPECT_TRUE(mid.convert2d().isEqualTo(expected, OdGeTol(1e-9, 1e-6))) << mid.x << ", " << mid.y;
    EXPECT_NEAR(mid.z, 100.0, 1e-9);
    Release(arc);
  }
  EXPECT_EQ(KtGeFun::CreateArc(start, end, 0.0, OdGeVector3d::kZAxis), nullptr);
  EXPECT_EQ(KtGeFun::CreateArc(start, end, 1e-8, OdGeVector3d::kZAxis), nullptr);
  EXPECT_TRUE(observer.Balanced());
  EXPECT_EQ(observer.units["KtGeFun"], 9);
}

TEST(KtGeFunConstruct, HalfCirclesOfEitherSense) {
  for (double b : {1.0, -1.0}) {
    OdGeCircArc3d* arc =
        KtGeFun::CreateArc(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), b, OdGeVector3d::kZAxis);
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->center().isEqualTo(OdGePoint3d(1, 0, 0), kClose));
    EXPECT_NEAR(arc->radius(), 1.0, 1e-12);
    OdGePoint3d mid;
    ASSERT_EQ(KtGeFun::GetLineCent(arc, mid), 1);
    EXPECT_TRUE(mid.isEqualTo(OdGePoint3d(1, -b, 0), kClose)) << mid.x << ", " << mid.y;
    EXPECT_TRUE(arc->isOn(mid, kClose));
    Release(arc);
  }
}

TEST(KtGeFunConstruct, MiddlesOfSegmentsAndPlanArcs) {
  const OdGePoint2d s(300, 100), e(100, 250);
  for (double b : kBulges) {
    SCOPED_TRACE(b);
    OdGeCircArc2d arc(s, e, b, false);
    OdGePoint2d mid;
    ASSERT_EQ(KtGeFun::GetLineCent(&arc, mid), 1);
    EXPECT_TRUE(mid.isEqualTo(SagittaMiddle(s, e, b), OdGeTol(1e-9, 1e-7)));

    OdGePoint3d mid3;
    ASSERT_EQ(KtGeFun::GetLineCent(OdGePoint3d(s.x, s.y, 40), OdGePoint3d(e.x, e.y, 40), b, mid3), 1);
    EXPECT_TRUE(mid3.isEqualTo(OdGePoint3d(mid.x, mid.y, 0.0), OdGeTol(1e-9, 1e-7)));

    // An arc that starts away from angle 0 of its reference: the middle still halves the sweep.
    OdGeCircArc2d turned(OdGePoint2d(10, 20), 150.0, 1.0, 1.0 + 4 * std::atan(std::fabs(b)),
                         OdGeVector2d(0, 1), b < 0);
    ASSERT_EQ(KtGeFun::GetLineCent(&turned, mid), 1);
    EXPECT_NEAR(mid.distanceTo(turned.startPoint()), mid.distanceTo(turned.endPoint()), 1e-7);
    EXPECT_NEAR(mid.distanceTo(turned.center()), 150.0, 1e-9);
    EXPECT_TRUE(turned.isOn(mid, OdGeTol(1e-9, 1e-7)));
  }

  OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(200, 100));
  OdGePoint2d mid(-1, -1);
  ASSERT_EQ(KtGeFun::GetLineCent(&seg, mid), 1);
  EXPECT_TRUE(mid.isEqualTo(OdGePoint2d(100, 50)));
  OdGeLineSeg3d seg3(OdGePoint3d(0, 0, 10), OdGePoint3d(200, 100, 30));
  OdGePoint3d mid3;
  ASSERT_EQ(KtGeFun::GetLineCent(&seg3, mid3), 1);
  EXPECT_TRUE(mid3.isEqualTo(OdGePoint3d(100, 50, 20)));

  OdGeLine2d line(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
  mid.set(-1, -1);
  EXPECT_EQ(KtGeFun::GetLineCent(&line, mid), 0);
  EXPECT_TRUE(mid.isEqualTo(OdGePoint2d(-1, -1)));
  EXPECT_EQ(KtGeFun::GetLineCent(static_cast<OdGeCurve2d*>(nullptr), mid), 0);
}

TEST(KtGeFunConstruct, ArcMiddleFromCentre) {
  OdGePoint3d mid;
  ASSERT_EQ(KtGeFun::GetArcCent(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 0), mid), 1);
  EXPECT_TRUE(mid.isEqualTo(OdGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0), kClose));
  ASSERT_EQ(KtGeFun::GetArcCent(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 0, 0), mid), 1);
  EXPECT_TRUE(mid.isEqualTo(OdGePoint3d(-std::sqrt(0.5), -std::sqrt(0.5), 0), kClose));

  // An arc of radius 100 at height 250 about a centre given at z = 0 is measured in plan.
  const OdGePoint3d centre(400, 300, 0);
  const OdGePoint3d start(500, 300, 250), end(400, 400, 250);
  ASSERT_EQ(KtGeFun::GetArcCent(start, end, centre, mid), 1);
  EXPECT_TRUE(
      mid.isEqualTo(OdGePoint3d(400 + 100 * std::sqrt(0.5), 300 + 100 * std::sqrt(0.5), 250), kClose));

  const OdGePoint3d untouched(7, 7, 7);
  mid = untouched;
  EXPECT_EQ(KtGeFun::GetArcCent(start, OdGePoint3d(400, 401, 250), centre, mid), 0);
  EXPECT_TRUE(mid.isEqualTo(untouched));
}

TEST(KtGeFunConstruct, CentreOfAPlanArc) {
  for (double b : kBulges) {
    OdGePoint3d centre;
    ASSERT_EQ(KtGeFun::GetOrigin(OdGePoint2d(100, 0), OdGePoint2d(-50, 180), b, centre), 1);
    EXPECT_EQ(centre.z, 0.0);
    EXPECT_NEAR(centre.convert2d().distanceTo(OdGePoint2d(100, 0)),
                centre.convert2d().distanceTo(OdGePoint2d(-50, 180)), 1e-7);
    // The centre and the arc's middle lie on opposite sides of the chord for less than a half turn.
    const OdGePoint2d mid = SagittaMiddle(OdGePoint2d(100, 0), OdGePoint2d(-50, 180), b);
    EXPECT_NEAR(centre.convert2d().distanceTo(mid),
                180.0 * std::sqrt(1.0 + 150.0 * 150.0 / (180.0 * 180.0)) /
                    (2.0 * std::sin(2.0 * std::atan(std::fabs(b)))),
                1e-6);
  }
}

TEST(KtGeFunConstruct, ExtendedLines) {
  BalanceObserver observer;
  CKTMemoryObserverScope scope(&observer);
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(100, 0));
  struct Case {
    int side;
    OdGe::EntityId type;
    OdGePoint2d base;
    bool reachesBeyondBegin, reachesBeyondEnd;
  };
  const Case cases[] = {
      {1, OdGe::kRay2d, {100, 0}, true, false},    {2, OdGe::kRay2d, {0, 0}, false, true},
      {3, OdGe::kLine2d, {0, 0}, true, true},      {7, OdGe::kLineSeg2d, {0, 0}, false, false},
      {0, OdGe::kLineSeg2d, {0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    OdGeLinearEnt2d* line = KtGeFun::GetLineExtend(&seg, c.side);
    EXPECT_EQ(line->type(), c.type);
    EXPECT_TRUE(line->pointOnLine().isEqualTo(c.base));
    EXPECT_TRUE(line->isOn(OdGePoint2d(50, 0)));
    EXPECT_EQ(line->isOn(OdGePoint2d(-500, 0)), c.reachesBeyondBegin);
    EXPECT_EQ(line->isOn(OdGePoint2d(600, 0)), c.reachesBeyondEnd);
    Release(line);
  }
  EXPECT_TRUE(observer.Balanced());
}

TEST(KtGeFunConstruct, NearerOfTwoPoints) {
  const OdGeLineSeg2d seg(OdGePoint2d(0, 0), OdGePoint2d(100, 0));
  const OdGePoint2d p1(10, 0), p2(90, 0);
  EXPECT_TRUE(KtGeFun::GetFirstIntersectPoints(&seg, 1, p1, p2).isEqualTo(p1));
  EXPECT_TRUE(KtGeFun::GetFirstIntersectPoints(&seg, 0, p1, p2).isEqualTo(p2));
  EXPECT_TRUE(KtGeFun::GetFirstIntersectPoints(&seg, 1, OdGePoint2d(0, 5), OdGePoint2d(0, -5))
                  .isEqualTo(OdGePoint2d(0, -5)));
  const OdGeCircArc2d arc(OdGePoint2d(100, 0), OdGePoint2d(-100, 0), 1.0, false);
  EXPECT_TRUE(KtGeFun::GetFirstIntersectPoints(&arc, 1, OdGePoint2d(-90, 0), OdGePoint2d(90, 0))
                  .isEqualTo(OdGePoint2d(90, 0)));
  EXPECT_TRUE(KtGeFun::GetFirstIntersectPoints(&arc, 0, OdGePoint2d(-90, 0), OdGePoint2d(90, 0))
                  .isEqualTo(OdGePoint2d(-90, 0)));
}

// Each point lies on both carriers: the circles of arcs and the lines of segments.
void ExpectOnCircle(const OdArray<OdGePoint2d>& pts, const OdGeCircArc2d& arc) {
  for (const OdGePoint2d& p : pts)
    EXPECT_NEAR(p.distanceTo(arc.center()), arc.radius(), 1e-7);
}

TEST(KtGeFunConstruct, IntersectionsOfCarriers) {
  // Two short arcs far from each other whose circles cross at (0, +-80).
  const OdGeCircArc2d a(OdGePoint2d(-60, 0), 100.0, kPi - 0.3, kPi + 0.3);
  const OdGeCircArc2d b(OdGePoint2d(60, 0), 100.0, -0.3, 0.3);
  OdArray<OdGePoint2d> pts{OdGePoint2d(1, 1)};
  KtGeFun::IntersectAll(&a, &b, pts);
  ASSERT_EQ(pts.length(), 2u);
  ExpectOnCircle(pts, a);
  ExpectOnCircle(pts, b);
  EXPECT_NEAR(std::fabs(pts[0].y), 80.0, 1e-9);
  EXPECT_NEAR(pts[0].x, 0.0, 1e-9);

  const OdGeLineSeg2d s(OdGePoint2d(-500, 30), OdGePoint2d(-400, 30));
  KtGeFun::IntersectAll(&a, &s, pts);
  ASSERT_EQ(pts.length(), 2u);
  ExpectOnCircle(pts, a);
  for (const OdGePoint2d& p : pts)
    EXPECT_NEAR(p.y, 30.0, 1e-9);

  const OdGeLineSeg2d t(OdGePoint2d(0, 500), OdGePoint2d(0, 400));
  KtGeFun::IntersectAll(&s, &t, pts);
  ASSERT_EQ(pts.length(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint2d(0, 30), kClose));

  const OdGeLineSeg2d parallel(OdGePoint2d(0, 0), OdGePoint2d(100, 0));
  KtGeFun::IntersectAll(&s, &parallel, pts);
  EXPECT_EQ(pts.length(), 0u);
}

TEST(KtGeFunConstruct, ExtendedSegmentsMeet) {
  BalanceObserver observer;
  CKTMemoryObserverScope scope(&observer);
  // Two segments that would meet at (200, 0) beyond the end of s and before the begin of t.
  const OdGeLineSeg2d s(OdGePoint2d(0, 0), OdGePoint2d(100, 0));
  const OdGeLineSeg2d t(OdGePoint2d(200, 100), OdGePoint2d(200, 300));
  struct Case {
    int sideS, sideT;
    bool meets;
  };
  const Case cases[] = {{0, 0, false}, {2, 0, false}, {0, 1, false}, {2, 1, true},
                        {3, 3, true},  {1, 1, false}, {2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sideS << " " << c.sideT);
    OdArray<OdGePoint2d> pts{OdGePoint2d(-1, -1)};
    KtGeFun::IntersectExtend(&s, &t, c.sideS, c.sideT, pts);
    ASSERT_EQ(pts.length(), c.meets ? 2u : 1u);
    if (c.meets) {
      EXPECT_TRUE(pts[1].isEqualTo(OdGePoint2d(200, 0), kClose));
    }
  }
  EXPECT_TRUE(observer.Balanced());
}

TEST(KtGeFunConstruct, ExtendedArcsMeet) {
  // a: the upper quarter of the circle about (0, 0), radius 100, from 30 to 60 degrees. b: a short arc
  // about (150, 0) near its top. The circles cross at x = 75, y = +-66.14.
  const OdGeCircArc2d a(OdGePoint2d(0, 0), 100.0, kPi / 6, kPi / 3);
  const OdGeCircArc2d b(OdGePoint2d(150, 0), 100.0, kPi / 2, kPi / 2 + 0.2);
  const double y = std::sqrt(100.0 * 100.0 - 75.0 * 75.0);
  OdArray<OdGePoint2d> pts;
  KtGeFun::IntersectExtend(&a, &b, 0, 0, pts);
  EXPECT_EQ(pts.length(), 0u);
  // With a extended, of the two crossings of its circle with b... b's arc itself is met only at the top one.
  KtGeFun::IntersectExtend(&a, &b, 1, 0, pts);
  EXPECT_EQ(pts.length(), 0u);  // b itself, as it is, does not reach y = 66
  // Both extended: the two circles cross twice; of the two, the one nearer a's start (odd side) or end.
  KtGeFun::IntersectExtend(&a, &b, 1, 1, pts);
  ASSERT_EQ(pts.length(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint2d(75, y), kClose));
  pts.clear();
  KtGeFun::IntersectExtend(&a, &b, 2, 3, pts);
  ASSERT_EQ(pts.length(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint2d(75, y), kClose));
  const OdGeCircArc2d low(OdGePoint2d(0, 0), 100.0, -kPi / 3, -kPi / 6);
  pts.clear();
  KtGeFun::IntersectExtend(&low, &b, 2, 3, pts);
  ASSERT_EQ(pts.length(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint2d(75, -y), kClose));

  // Concentric arcs that do not meet are not extended.
  const OdGeCircArc2d inner(OdGePoint2d(0.5, 0), 50.0, 0.0, 1.0);
  pts.clear();
  KtGeFun::IntersectExtend(&a, &inner, 3, 3, pts);
  EXPECT_EQ(pts.length(), 0u);

  // Arcs that meet as they are report their crossing whatever the sides.
  const OdGeCircArc2d crossing(OdGePoint2d(150, 0), 100.0, kPi / 2, kPi);
  KtGeFun::IntersectExtend(&a, &crossing, 0, 0, pts);
  ASSERT_EQ(pts.length(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint2d(75, y), kClose));
}

TEST(KtGeFunConstruct, ExtendedArcAndSegmentMeet) {
  BalanceObserver observer;
  CKTMemoryObserverScope scope(&observer);
  const OdGeCircArc2d arc(OdGePoint2d(0, 0), 100.0, kPi / 6, kPi / 3);  // 30..60 degrees
  const OdGeLineSeg2d seg(OdGePoint2d(-300, 0), OdGePoint2d(-200, 0));  // on the X axis, left
  OdArray<OdGePoint2d> pts;
  KtGeFun::IntersectExtend(&arc, &seg, 0, 0, pts);
  EXPECT_EQ(pts.length(), 0u);
  KtGeFun::IntersectExtend(&arc, &seg, 0, 3, pts);  // the arc as it is never reaches the axis
  EXPECT_EQ(pts.length(), 0u);
  // The circle meets the line at (+-100, 0); the segment's extended end decides which one.
  KtGeFun::IntersectExtend(&arc, &seg, 1, 2, pts);
  ASSERT_EQ(pts.length(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint2d(-100, 0), kClose));
  pts.clear();
  KtGeFun::IntersectExtend(&arc, &seg, 1, 3, pts);  // the arc's start side decides: (100, 0) is nearer
  ASSERT_EQ(pts.length(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint2d(100, 0), kClose));
  pts.clear();
  // A vertical segment through the arc, not reaching it: extended upwards it meets the arc itself.
  const OdGeLineSeg2d upright(OdGePoint2d(70, 0), OdGePoint2d(70, 10));
  KtGeFun::IntersectExtend(&arc, &upright, 0, 2, pts);
  ASSERT_EQ(pts.length(), 1u);
  EXPECT_TRUE(pts[0].isEqualTo(OdGePoint2d(70, std::sqrt(100.0 * 100.0 - 70.0 * 70.0)), kClose));
  EXPECT_TRUE(observer.Balanced());
}

TEST(KtGeFunConstruct, ProjectionDistances) {
  EXPECT_NEAR(KtGeFun::GetProjectionDist(OdGePoint2d(0, 0), OdGeVector2d(1, 0), OdGePoint2d(-3, 4)), -3.0,
              1e-12);
  EXPECT_NEAR(KtGeFun::GetProjectionDist(OdGePoint2d(10, 10), OdGeVector2d(0, 2), OdGePoint2d(-300, 410)),
              400.0, 1e-9);
  EXPECT_EQ(KtGeFun::GetProjectionDist(OdGePoint2d(10, 10), OdGeVector2d(0, 1), OdGePoint2d(10, 10.0000001)),
            0.0);

  const OdGeLine2d wall(OdGePoint2d(0, 100), OdGePoint2d(100, 100));
  double dist = 7.0;
  ASSERT_EQ(KtGeFun::GetProjectionDist(wall, OdGePoint2d(30, 20), OdGeVector2d(0, 1), dist), 1);
  EXPECT_NEAR(dist, 80.0, 1e-9);
  ASSERT_EQ(KtGeFun::GetProjectionDist(wall, OdGePoint2d(30, 20), OdGeVector2d(0, -5), dist), 1);
  EXPECT_NEAR(dist, -80.0, 1e-9);
  ASSERT_EQ(KtGeFun::GetProjectionDist(wall, OdGePoint2d(30, 100), OdGeVector2d(1, 1), dist), 1);
  EXPECT_EQ(dist, 0.0);
  dist = 7.0;
  EXPECT_EQ(KtGeFun::GetProjectionDist(wall, OdGePoint2d(30, 20), OdGeVector2d(1, 0), dist), 0);
  EXPECT_EQ(dist, 7.0);
}

TEST(KtGeFunConstruct, JoinedBulges) {
  struct Case {
    double b1, b2;
    int result;
    double joined;
  };
  const double quarter = std::tan(kPi / 8);
  const Case cases[] = {
      {0.0, 0.0, 1, 0.0},
      {1.0, 1.0, 1, 0.0},          // two half circles close the circle
      {quarter, quarter, 1, 1.0},  // two quarters make a half
      {-quarter, -quarter, 1, -1.0},
      {quarter, 1.0, 1, std::tan(3 * kPi / 8)},  // three quarters
      {1.0, -1.0, 0, 99.0},
      {0.0, 0.5, 0, 99.0},
      {-0.5, 0.0, 0, 99.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.b1 << " + " << c.b2);
    double b = 99.0;
    EXPECT_EQ(KtGeFun::JoinBulge(c.b1, c.b2, b), c.result);
    EXPECT_NEAR(b, c.joined, 1e-12);
  }
}

TEST(KtGeFunConstruct, CornerOfOffsetLines) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> angle(0.2, kPi - 0.2);
  std::uniform_real_distribution<double> heading(0.0, 2 * kPi);
  std::uniform_real_distribution<double> offset(5.0, 300.0);
  for (int round = 0; round < 40; ++round) {
    const double h = heading(rng), between = angle(rng);
    const double sense = round % 2 == 0 ? 1.0 : -1.0;  // B on either side of A
    const OdGeVector3d a(std::cos(h), std::sin(h), 0),
        b(std::cos(h + sense * between), std::sin(h + sense * between), 0);
    const double offA = offset(rng), offB = offset(rng);
    const OdGeVector3d corner = KtGeFun::GetDiaVct(a * 3.0, b * 0.5, offA, offB);
    // The corner lies offA from line A and offB from line B, on the side of the other line.
    const double crossA = a.crossProduct(corner).z * sense;
    const double crossB = corner.crossProduct(b).z * sense;
    EXPECT_NEAR(crossA, offA, 1e-7) << round;
    EXPECT_NEAR(crossB, offB, 1e-7) << round;
  }
  EXPECT_TRUE(KtGeFun::GetDiaVct(OdGeVector3d(1, 0, 0), OdGeVector3d(-2, 0, 0), 10, 10)
                  .isEqualTo(OdGeVector3d::kZero));
}

}  // namespace

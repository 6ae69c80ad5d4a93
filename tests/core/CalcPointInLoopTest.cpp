#include <ktgeo/core/calc/CGeoBaseCalculate.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include <ktgeo/platform/kit/OdGeMatrix3d.h>

namespace {

constexpr double kPi = std::numbers::pi;
using Type = CGeoBaseCalculate::PtOnLoopType;

// A star-shaped loop about (500, 500) with radii from 150 to 400.
OdArray<OdGePoint3d> StarLoop(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> radius(150, 400);
  std::uniform_real_distribution<double> jitter(-0.4, 0.4);
  OdArray<OdGePoint3d> loop;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * (i + 0.5 + jitter(rng)) / n;
    const double r = radius(rng);
    loop.append(OdGePoint3d(500 + r * std::cos(a), 500 + r * std::sin(a), 0));
  }
  return loop;
}

// The winding number of the loop about the point, from the angles its edges subtend, in the XY plane.
int WindingNumber(const OdArray<OdGePoint3d>& loop, const OdGePoint3d& p) {
  double sum = 0;
  for (unsigned i = 0; i < loop.length(); ++i) {
    const OdGePoint3d& a = loop[i];
    const OdGePoint3d& b = loop[(i + 1) % loop.length()];
    sum += std::atan2((a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x),
                      (a.x - p.x) * (b.x - p.x) + (a.y - p.y) * (b.y - p.y));
  }
  return static_cast<int>(std::lround(sum / (2 * kPi)));
}

double DistanceToLoop(const OdArray<OdGePoint3d>& loop, const OdGePoint3d& p) {
  double best = 1e300;
  for (unsigned i = 0; i < loop.length(); ++i) {
    const OdGePoint3d& a = loop[i];
    const OdGePoint3d& b = loop[(i + 1) % loop.length()];
    const OdGeVector3d d = b - a;
    const double t = std::clamp((p - a).dotProduct(d) / d.lengthSqrd(), 0.0, 1.0);
    best = std::min(best, p.distanceTo(a + d * t));
  }
  return best;
}

OdArray<OdGePoint3d> Transformed(const OdArray<OdGePoint3d>& loop, const OdGeMatrix3d& m) {
  OdArray<OdGePoint3d> out;
  for (const OdGePoint3d& p : loop)
    out.append(m * p);
  return out;
}

OdArray<OdGePoint3d> Reversed(const OdArray<OdGePoint3d>& loop) {
  OdArray<OdGePoint3d> out;
  for (unsigned i = loop.length(); i-- > 0;)
    out.append(loop[i]);
  return out;
}

// Random loops and points, flat and tilted into space, in both directions: every form agrees with the
// winding number.
TEST(CalcPointInLoop, ClassificationMatchesWindingNumber) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> coordinate(50, 950);
  const OdGeMatrix3d tilt = OdGeMatrix3d::rotation(0.6, OdGeVector3d(1, 2, 0.5)) *
                            OdGeMatrix3d::translation(OdGeVector3d(-3000, 700, 250));
  int inside = 0, outside = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const OdArray<OdGePoint3d> flat = StarLoop(rng, 5 + trial);
    for (int k = 0; k < 25; ++k) {
      const OdGePoint3d p(coordinate(rng), coordinate(rng), 0);
      if (DistanceToLoop(flat, p) < 1.0) continue;
      const Type expected =
          WindingNumber(flat, p) != 0 ? CGeoBaseCalculate::kInLoop : CGeoBaseCalculate::kOutLoop;
      (expected == CGeoBaseCalculate::kInLoop ? inside : outside)++;
      for (bool reverse : {false, true}) {
        const OdArray<OdGePoint3d> base = reverse ? Reversed(flat) : flat;
        const OdArray<OdGePoint3d> spatial = Transformed(base, tilt);
        const OdGePoint3d q = tilt * p;
        const OdGeVector3d up = tilt * OdGeVector3d(0, 0, 1);
        SCOPED_TRACE(testing::Message()
                     << "trial " << trial << " point " << k << (reverse ? " reversed" : ""));
        ASSERT_EQ(CGeoBaseCalculate::GetPtOnLoopType(p, base, OdGeVector3d(0, 0, 1)), expected);
        ASSERT_EQ(CGeoBaseCalculate::GetPtOnLoopType(p, base, OdGeVector3d(0, 0, -1)), expected);
        ASSERT_EQ(CGeoBaseCalculate::GetPtOnLoopType(q, spatial, up), expected);
        ASSERT_EQ(CGeoBaseCalculate::GetPtOnLoopType(q, spatial), expected);
        ASSERT_EQ(CGeoBaseCalculate::GetPtInLoopType(p, base, OdGeVector3d(0, 0, 1), true), expected);
        ASSERT_EQ(CGeoBaseCalculate::GetPtInLoopType(q, spatial, up, false), expected);
      }
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_GT(outside, 100);
}

TEST(CalcPointInLoop, OnTheLoopAndTheBox) {
  const OdArray<OdGePoint3d> square{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
  const OdGeVector3d up(0, 0, 1);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(50, 0.09, 0), square, up),
            CGeoBaseCalculate::kOnLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(100, 100, 0), square, up),
            CGeoBaseCalculate::kOnLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(50, 0.2, 0), square, up),
            CGeoBaseCalculate::kInLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(50, 50, 0), square, up),
            CGeoBaseCalculate::kInLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(50, 100.5, 0), square, up),
            CGeoBaseCalculate::kOutLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(50, 50, 0), OdArray<OdGePoint3d>(), up),
            CGeoBaseCalculate::kOutLoop);

  // Inside the box of an L but outside the L.
  const OdArray<OdGePoint3d> l{{0, 0, 0},     {300, 0, 0},   {300, 100, 0},
                               {100, 100, 0}, {100, 300, 0}, {0, 300, 0}};
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(200, 200, 0), l, up), CGeoBaseCalculate::kOutLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(50, 200, 0), l, up), CGeoBaseCalculate::kInLoop);

  // The first ray runs from the point through the middle of the last edge and on through the apex of a
  // spike, where one crossing would count twice; another direction decides.
  const OdArray<OdGePoint3d> spike{{0, 0, 0},     {400, 0, 0},   {400, 400, 0}, {300, 400, 0},
                                   {200, 600, 0}, {100, 400, 0}, {0, 400, 0}};
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(12.5, 350, 0), spike, up),
            CGeoBaseCalculate::kInLoop);

  // The centre of a fine many-sided polygon.
  OdArray<OdGePoint3d> round;
  for (int i = 0; i < 400; ++i) {
    round.append(OdGePoint3d(100 * std::cos(2 * kPi * i / 400), 100 * std::sin(2 * kPi * i / 400), 0));
  }
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(0, 0, 0), round, up), CGeoBaseCalculate::kInLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(0, 0, 0), round), CGeoBaseCalculate::kInLoop);

  // The winding form: both senses, and a point off the box answered at once.
  EXPECT_EQ(CGeoBaseCalculate::GetPtInLoopType(OdGePoint3d(50, 50, 0), square, up, true),
            CGeoBaseCalculate::kInLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtInLoopType(OdGePoint3d(50, 50, 0), Reversed(square), -up, false),
            CGeoBaseCalculate::kInLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtInLoopType(OdGePoint3d(500, 50, 0), square, up, true),
            CGeoBaseCalculate::kOutLoop);
}

TEST(CalcPointInLoop, PlaneFromTheFirstUsableVertices) {
  // The loop starts with a repeated vertex and runs straight along a wall, so its first three vertices
  // span no plane.
  const OdArray<OdGePoint3d> wall{{0, 0, 50},   {0.5, 0, 50},   {100, 0, 50},
                                  {200, 0, 50}, {200, 200, 50}, {0, 200, 50}};
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(100, 100, 50), wall), CGeoBaseCalculate::kInLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(100, 100, 50.5), wall),
            CGeoBaseCalculate::kInLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(100, 100, 52), wall), CGeoBaseCalculate::kOutLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(300, 100, 50), wall), CGeoBaseCalculate::kOutLoop);
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(100, 0.05, 50.5), wall),
            CGeoBaseCalculate::kOnLoop);

  // No three vertices span a plane, or too few vertices: outside.
  const OdArray<OdGePoint3d> line{{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}};
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(150, 0, 0), line), CGeoBaseCalculate::kOutLoop);
  const OdArray<OdGePoint3d> pair{{0, 0, 0}, {100, 0, 0}};
  EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(OdGePoint3d(50, 0, 0), pair), CGeoBaseCalculate::kOutLoop);
}

// A damaged face can hold an infinite vertex; the edges beside it then measure nothing, and a point
// standing on another vertex has to be found on the loop without a direction to that vertex.
TEST(CalcPointInLoop, PointOnAVertexBesideAnInfiniteOne) {
  const double inf = std::numeric_limits<double>::infinity();
  OdArray<OdGePoint3d> loop;
  loop.append(OdGePoint3d(-1e302, 0, 330));
  loop.append(OdGePoint3d(1e159, 0, 30));
  loop.append(OdGePoint3d(-inf, 0, -1e298));
  loop.append(OdGePoint3d(1e159, 0, 330));
  for (const OdGePoint3d& point : {OdGePoint3d(1e159, 0, 330), OdGePoint3d(1e159, 0, 330 + 1e-13)}) {
    EXPECT_EQ(CGeoBaseCalculate::GetPtOnLoopType(point, loop, OdGeVector3d(0, 0, -1)),
              CGeoBaseCalculate::kOnLoop);
  }
}

}  // namespace

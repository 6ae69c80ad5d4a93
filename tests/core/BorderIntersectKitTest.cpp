#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/CGeoIntersectUtils.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>

namespace {

// The crossings as the kit finds them for freshly built 3D curves of both edges: a segment for a line,
// the arc through begin, middle and end for an arc. The edge's own member must agree bit for bit, however
// it gets there.
struct Crossing {
  int result = 0;
  int count = -1;
  OdGePoint3d p1{-7.0, -7.0, -7.0};
  OdGePoint3d p2{-9.0, -9.0, -9.0};
};

Crossing ByKitCurves(const CGeBorder& a, const CGeBorder& b, double tol) {
  Crossing c;
  c.count = 0;
  if (a.IsNull() || b.IsNull() || !a.IsGeomExtentIntersect(b, tol)) return c;
  auto curveOf = [](const CGeBorder& e, OdGeLineSeg3d& segment, OdGeCircArc3d& arc) -> const OdGeCurve3d* {
    if (!e.IsArc()) {
      segment.set(e.GetPointBegin(), e.GetPointEnd());
      return &segment;
    }
    arc.set(e.GetPointBegin(), e.GetPointLCent(), e.GetPointEnd());
    return &arc;
  };
  OdGeLineSeg3d segmentA, segmentB;
  OdGeCircArc3d arcA, arcB;
  const OdGeCurve3d* curveA = curveOf(a, segmentA, arcA);
  const OdGeCurve3d* curveB = curveOf(b, segmentB, arcB);
  c.result = CGeoIntersectUtils::IntersectWith(tol, curveA, curveB, c.count, c.p1, c.p2) ? 1 : 0;
  return c;
}

Crossing ByMember(const CGeBorder& a, const CGeBorder& b, double tol) {
  Crossing c;
  c.result = a.IntersectWith(b, c.count, c.p1, c.p2, tol);
  return c;
}

bool SameBits(const OdGePoint3d& p, const OdGePoint3d& q) {
  return std::memcmp(&p.x, &q.x, sizeof(double)) == 0 && std::memcmp(&p.y, &q.y, sizeof(double)) == 0 &&
         std::memcmp(&p.z, &q.z, sizeof(double)) == 0;
}

// Edges with ends on a coarse grid meet often at ends, in T-junctions and along common carriers; a small
// jitter on some of them leaves the near misses that the tolerances decide.
CGeBorder RandomEdge(std::mt19937& random, bool arcs) {
  std::uniform_int_distribution<int> cell(0, 8);
  std::uniform_int_distribution<int> pick(0, 9);
  std::uniform_real_distribution<double> jitter(-1.5, 1.5);
  auto point = [&] {
    OdGePoint3d p(cell(random) * 100.0, cell(random) * 100.0, 0.0);
    if (pick(random) < 3) {
      p.x += jitter(random);
      p.y += jitter(random);
    }
    return p;
  };
  double bulge = 0.0;
  if (arcs && pick(random) < 4) bulge = std::uniform_real_distribution<double>(-1.5, 1.5)(random);
  return CGeBorder(point(), point(), bulge);
}

TEST(BorderIntersectKit, MemberGivesTheKitCurvesCrossingsBitForBit) {
  std::mt19937 random(20261229);
  const double tolerances[] = {1e-6, 1e-3, 1.0};
  int met = 0;
  for (int i = 0; i < 20000; ++i) {
    const bool arcs = i % 2 == 1;
    const CGeBorder a = RandomEdge(random, arcs);
    const CGeBorder b = RandomEdge(random, arcs);
    const double tol = tolerances[i % 3];
    const Crossing expected = ByKitCurves(a, b, tol);
    const Crossing actual = ByMember(a, b, tol);
    SCOPED_TRACE(::testing::Message() << "case " << i);
    ASSERT_EQ(actual.result, expected.result);
    ASSERT_EQ(actual.count, expected.count);
    ASSERT_TRUE(SameBits(actual.p1, expected.p1));
    ASSERT_TRUE(SameBits(actual.p2, expected.p2));
    met += actual.result;
  }
  // The grid must give plenty of both answers, or the comparison says little.
  EXPECT_GT(met, 2000);
  EXPECT_LT(met, 18000);
}

}  // namespace

#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include <ktgeo/core/pline/KtDbPLine.h>

#include <support/MemoryRegistrations.h>
#include <support/PolylineFixtures.h>

namespace pline_test {

using support::MemoryBalance;

using support::MakePoly;
using support::Vertex;

/// Length of the arc over a chord of length `chord` with bulge `bulge`: r·θ, θ = 4·atan|b|.
inline double ArcLength(double chord, double bulge) {
  const double sweep = 4.0 * std::atan(std::abs(bulge));
  if (sweep == 0.0) return chord;
  const double radius = chord / (2.0 * std::sin(sweep / 2.0));
  return radius * sweep;
}

/// Area between that arc and its chord: r²/2·(θ - sin θ).
inline double SegmentArea(double chord, double bulge) {
  const double sweep = 4.0 * std::atan(std::abs(bulge));
  if (sweep == 0.0) return 0.0;
  const double radius = chord / (2.0 * std::sin(sweep / 2.0));
  return radius * radius / 2.0 * (sweep - std::sin(sweep));
}

inline void ExpectPointNear(const OdGePoint3d& actual, const OdGePoint3d& expected, double tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

inline void ExpectSameVertices(const KtDbPLine& actual, const KtDbPLine& expected, double tol = 0.0) {
  ASSERT_EQ(actual.numVerts(), expected.numVerts());
  EXPECT_EQ(actual.isClosed(), expected.isClosed());
  for (int i = 0; i < actual.numVerts(); ++i) {
    SCOPED_TRACE(i);
    OdGePoint3d a, e;
    actual.getPointAt(i, a);
    expected.getPointAt(i, e);
    ExpectPointNear(a, e, tol);
    EXPECT_NEAR(actual.getBulgeAt(i), expected.getBulgeAt(i), tol);
  }
}

}  // namespace pline_test

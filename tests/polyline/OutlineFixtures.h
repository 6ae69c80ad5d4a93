#pragma once

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/pline/KtDbPLine.h>

#include <support/MemoryRegistrations.h>
#include <support/PolylineFixtures.h>

namespace outline_test {

/// Counts the registrations of the memory manager per unit and per pointer.
using MemoryLedger = support::MemoryBalance;

using support::Vertex;

inline KtDbPLine Poly(const std::vector<Vertex>& vertices, int closed) {
  return support::MakePoly(vertices, closed);
}

/// The closed counter-clockwise axis-parallel square with lower left corner (x, y), at height z.
inline KtDbPLine Square(double x, double y, double size, double z = 0.0) {
  return Poly({{x, y, 0, z}, {x + size, y, 0, z}, {x + size, y + size, 0, z}, {x, y + size, 0, z}}, 1);
}

inline std::vector<Vertex> VerticesOf(const KtDbPLine& pl) {
  std::vector<Vertex> out;
  for (int i = 0; i < pl.numVerts(); ++i) {
    OdGePoint3d p;
    pl.getPointAt(i, p);
    out.push_back({p.x, p.y, pl.getBulgeAt(i), p.z});
  }
  return out;
}

/// Expects the vertices of `pl` to be `expected` within `tol`, bulges included.
inline void ExpectVertices(const KtDbPLine& pl, const std::vector<Vertex>& expected, double tol = 1e-9) {
  const std::vector<Vertex> actual = VerticesOf(pl);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "vertex " << i);
    EXPECT_NEAR(actual[i].x, expected[i].x, tol);
    EXPECT_NEAR(actual[i].y, expected[i].y, tol);
    EXPECT_NEAR(actual[i].z, expected[i].z, tol);
    EXPECT_NEAR(actual[i].bulge, expected[i].bulge, tol);
  }
}

/// The same outline started at vertex `start`.
inline std::vector<Vertex> Rotated(const std::vector<Vertex>& vertices, std::size_t start) {
  std::vector<Vertex> out;
  for (std::size_t k = 0; k < vertices.size(); ++k)
    out.push_back(vertices[(start + k) % vertices.size()]);
  return out;
}

/// The same closed outline walked the other way from the same vertex 0.
inline std::vector<Vertex> ReversedClosed(const std::vector<Vertex>& vertices) {
  const std::size_t n = vertices.size();
  std::vector<Vertex> out;
  for (std::size_t k = 0; k < n; ++k) {
    Vertex v = vertices[(n - k) % n];
    v.bulge = -vertices[(2 * n - k - 1) % n].bulge;
    out.push_back(v);
  }
  return out;
}

/// The signed area of a closed bulge outline, from the polygon and each arc's circular segment:
/// r^2 / 2 (theta - sin theta), signed like the bulge.
inline double SignedArea(const std::vector<Vertex>& vertices) {
  const std::size_t n = vertices.size();
  double area = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& a = vertices[i];
    const Vertex& b = vertices[(i + 1) % n];
    area += 0.5 * (a.x * b.y - b.x * a.y);
    if (a.bulge != 0.0) {
      const double theta = 4.0 * std::atan(std::abs(a.bulge));
      const double chord = std::hypot(b.x - a.x, b.y - a.y);
      const double radius = chord / (2.0 * std::sin(theta / 2.0));
      const double segment = 0.5 * radius * radius * (theta - std::sin(theta));
      area += a.bulge > 0.0 ? segment : -segment;
    }
  }
  return area;
}

/// A star-shaped closed outline around (cx, cy): `n` vertices at seeded random radii between `rMin` and
/// `rMax`, some segments made arcs that stay within the star.
inline std::vector<Vertex> RandomStar(std::mt19937& rng, double cx, double cy, int n, double rMin,
                                      double rMax, bool arcs) {
  std::uniform_real_distribution<double> radius(rMin, rMax);
  std::uniform_real_distribution<double> bulge(-0.25, 0.25);
  std::bernoulli_distribution makeArc(0.3);
  std::vector<Vertex> out;
  for (int i = 0; i < n; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / n;
    const double r = radius(rng);
    out.push_back(
        {cx + r * std::cos(angle), cy + r * std::sin(angle), arcs && makeArc(rng) ? bulge(rng) : 0.0});
  }
  return out;
}

}  // namespace outline_test

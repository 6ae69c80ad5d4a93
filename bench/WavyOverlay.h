#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

/// The overlay case: two wavy n-gons whose vertices lie on the same rays from the origin, and the exact
/// area of their intersection.
namespace wavy_overlay {

constexpr double kRadius = 1e5;
constexpr double kWave = 0.1;

struct Wavy {
  int waves;
  double phase;
};
constexpr Wavy kFirst{20, 0.0};
constexpr Wavy kSecond{23, 1.0};

/// The direction of ray `i` of `n`.
inline double AngleOf(int i, int n) {
  return 2.0 * std::numbers::pi * i / n;
}

/// The distance from the origin of the vertex of `shape` on the ray at `angle`.
inline double RadiusOf(const Wavy& shape, double angle) {
  return kRadius * (1.0 + kWave * std::sin(shape.waves * angle + shape.phase));
}

inline double TriangleArea(double r0, double r1, double sweep) {
  return 0.5 * r0 * r1 * std::sin(sweep);
}

/// Within each sector between two neighbouring rays both polygons are triangles at the origin, so their
/// common part is the triangle under the lower chord, split where the chords cross.
inline double ExactIntersectionArea(int n) {
  double area = 0.0;
  const double sweep = AngleOf(1, n);
  for (int i = 0; i < n; ++i) {
    const double a0 = RadiusOf(kFirst, AngleOf(i, n)), a1 = RadiusOf(kFirst, AngleOf(i + 1, n));
    const double b0 = RadiusOf(kSecond, AngleOf(i, n)), b1 = RadiusOf(kSecond, AngleOf(i + 1, n));
    if ((a0 - b0) * (a1 - b1) >= 0.0) {
      area += std::min(TriangleArea(a0, a1, sweep), TriangleArea(b0, b1, sweep));
      continue;
    }
    // The chords meet at the fraction t from ray i, in the plane of the sector.
    const double ax = a0, ay = 0.0, bx = a1 * std::cos(sweep), by = a1 * std::sin(sweep);
    const double cx = b0, cy = 0.0, dx = b1 * std::cos(sweep), dy = b1 * std::sin(sweep);
    const double den = (bx - ax) * (dy - cy) - (by - ay) * (dx - cx);
    const double t = ((cx - ax) * (dy - cy) - (cy - ay) * (dx - cx)) / den;
    const double px = ax + t * (bx - ax), py = ay + t * (by - ay);
    const double meet = std::hypot(px, py), meetAngle = std::atan2(py, px);
    area += TriangleArea(std::min(a0, b0), meet, meetAngle) +
            TriangleArea(meet, std::min(a1, b1), sweep - meetAngle);
  }
  return area;
}

}  // namespace wavy_overlay

#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>

namespace ktgeo::detail {

/// The closed ring of straight edges of an outline, read with indices taken modulo the edge count, so
/// that the recognisers can walk "edge i + 3" or "edge i - 1" without wrapping by hand.
class EdgeRing {
 public:
  /// Views `count` (> 0) edges; the ring is not copied and must outlive the view.
  EdgeRing(const OdGeLineSeg2d* edges, int count) : m_edges(edges), m_count(count) {}

  int Count() const { return m_count; }
  /// The index in [0, count) of edge `i`.
  int Index(int i) const {
    const int remainder = i % m_count;
    return remainder < 0 ? remainder + m_count : remainder;
  }
  const OdGeLineSeg2d& operator[](int i) const { return m_edges[Index(i)]; }

  OdGePoint2d Start(int i) const { return (*this)[i].startPoint(); }
  OdGePoint2d End(int i) const { return (*this)[i].endPoint(); }
  /// End point minus start point.
  OdGeVector2d Vector(int i) const { return End(i) - Start(i); }
  /// The unit direction; an edge of zero length raises the kit's degenerate-input error.
  OdGeVector2d Direction(int i) const { return (*this)[i].direction(); }
  OdGePoint2d Mid(int i) const { return (*this)[i].evalPoint(0.5); }
  /// The exact length.
  double Length(int i) const { return (*this)[i].length(); }

 private:
  const OdGeLineSeg2d* m_edges;
  int m_count;
};

/// The unsigned difference of two angles in [0, 2pi), measured the short way round the circle, so that
/// angles just above 0 and just below 2pi count as close.
inline double AngleGap(double a, double b) {
  const double gap = std::fabs(a - b);
  return std::min(gap, 2 * std::numbers::pi - gap);
}

inline OdGePoint2d MidPointOf(const OdGePoint2d& a, const OdGePoint2d& b) {
  return OdGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2);
}

}  // namespace ktgeo::detail

/*
 * Computes signed areas of closed loops whose segments may be arcs. The loop function sums the
 * shoelace polygon of the points, then adds a signed circular segment for each bulge. That segment
 * depends on a series for shallow arcs, where a plain subtraction would lose its digits.
 */
#include <ktgeo/core/calc/detail/LoopArea.h>

#include <cmath>

namespace ktgeo::detail {
namespace {

// theta - sin(theta) without the cancellation of the plain difference at small angles.
double SweepMinusSine(double theta) {
  if (theta >= 1.0) return theta - std::sin(theta);
  double term = theta * theta * theta / 6.0;
  double sum = 0.0;
  // Each pass turns one Taylor term into the next: theta^3/6 times -theta^2/(4*5) gives
  // -theta^5/120. The zero test ends the loop when the term underflows.
  for (int k = 4; term != 0.0 && std::fabs(term) > 1e-18 * std::fabs(sum); k += 2) {
    sum += term;
    term *= -theta * theta / (k * (k + 1.0));
  }
  return sum;
}

}  // namespace

double ArcSegmentArea(const OdGePoint2d& a, const OdGePoint2d& b, double bulge) {
  const double chordSquared = a.distanceSqrdTo(b);
  if (bulge == 0.0 || chordSquared == 0.0) return 0.0;
  // Bulge 1 gives a sweep of pi, so a chord of 2 yields 4 * pi / 8 = pi/2, half the unit disc.
  const double sweep = 4.0 * std::atan(std::fabs(bulge));
  // With the radius r = c / (2 sin(sweep / 2)), the segment's area r^2 (sweep - sin sweep) / 2.
  const double halfSine = std::sin(sweep / 2.0);
  const double area = chordSquared * SweepMinusSine(sweep) / (8.0 * halfSine * halfSine);
  return bulge > 0.0 ? area : -area;
}

double SignedAreaWithBulges(const OdArray<OdGePoint2d>& pts, const OdArray<double>& bulges) {
  const unsigned n = pts.length();
  if (n < 2) return 0.0;
  const OdGePoint2d origin = pts[0];
  double twicePolygon = 0.0;
  double arcs = 0.0;
  for (unsigned i = 0; i < n; ++i) {
    const OdGePoint2d& p = pts[i];
    const OdGePoint2d& q = pts[(i + 1) % n];
    twicePolygon += (p.x - origin.x) * (q.y - origin.y) - (q.x - origin.x) * (p.y - origin.y);
    if (i < bulges.length()) arcs += ArcSegmentArea(p, q, bulges[i]);
  }
  return 0.5 * twicePolygon + arcs;
}

}  // namespace ktgeo::detail

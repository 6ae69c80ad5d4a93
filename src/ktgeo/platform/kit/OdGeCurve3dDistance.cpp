#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeCurve3d.h>
#include <ktgeo/platform/kit/OdGeLinearEnt3d.h>
#include <ktgeo/platform/kit/detail/OdGeLinearEntBody.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Sampling step along an arc: fine enough that two separate minima of the distance never share a step.
constexpr double kSampleStep = std::numbers::pi / 36.0;
constexpr int kMaxSteps = 80;
constexpr double kGoldenRatio = 0.6180339887498949;

// The smallest value of `f` on [lower, upper], where `f` has a single minimum.
template <typename Function>
double minimumOnBracket(const Function& f, double lower, double upper) {
  double a = lower;
  double b = upper;
  double c = b - kGoldenRatio * (b - a);
  double d = a + kGoldenRatio * (b - a);
  double fc = f(c);
  double fd = f(d);
  for (int i = 0; i < 200 && b - a > 1e-13 * (1.0 + std::fabs(a) + std::fabs(b)); ++i) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - kGoldenRatio * (b - a);
      fc = f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + kGoldenRatio * (b - a);
      fd = f(d);
    }
  }
  return std::min(fc, fd);
}

// The distance from an arc to another curve: sampled along the arc's angle, then refined at each sampled
// minimum. The other curve's end points are measured exactly, since the distance has a corner there.
double arcToCurve(const OdGeCircArc3d& arc, const OdGeCurve3d& other, const OdGeTol& tol) {
  const auto distanceAt = [&](double angle) { return other.distanceTo(arc.evalPoint(angle), tol); };
  double best = std::min(distanceAt(arc.startAng()), distanceAt(arc.endAng()));
  OdGePoint3d end;
  if (other.hasStartPoint(end)) best = std::min(best, arc.distanceTo(end, tol));
  if (other.hasEndPoint(end)) best = std::min(best, arc.distanceTo(end, tol));

  const double sweep = arc.endAng() - arc.startAng();
  const int steps = std::clamp(static_cast<int>(std::ceil(sweep / kSampleStep)), 8, kMaxSteps);
  const double step = sweep / steps;
  std::array<double, kMaxSteps + 1> samples;
  for (int i = 0; i <= steps; ++i)
    samples[i] = distanceAt(arc.startAng() + i * step);
  for (int i = 0; i <= steps; ++i) {
    const int before = std::max(i - 1, 0);
    const int after = std::min(i + 1, steps);
    if (samples[i] <= samples[before] && samples[i] <= samples[after]) {
      best = std::min(
          best, minimumOnBracket(distanceAt, arc.startAng() + before * step, arc.startAng() + after * step));
    }
  }
  return best;
}

}  // namespace

double OdGeCurve3d::distanceTo(const OdGeCurve3d& other, const OdGeTol& tol) const {
  if (isKindOf(OdGe::kLinearEnt3d) && other.isKindOf(OdGe::kLinearEnt3d)) {
    const auto& a = static_cast<const OdGeLinearEnt3d&>(*this);
    const auto& b = static_cast<const OdGeLinearEnt3d&>(other);
    OdGePoint3d crossing;
    if (a.intersectWith(b, crossing, tol)) return 0.0;

    double best = kInfinity;
    OdGePoint3d end;
    if (a.hasStartPoint(end)) best = std::min(best, b.distanceTo(end, tol));
    if (a.hasEndPoint(end)) best = std::min(best, b.distanceTo(end, tol));
    if (b.hasStartPoint(end)) best = std::min(best, a.distanceTo(end, tol));
    if (b.hasEndPoint(end)) best = std::min(best, a.distanceTo(end, tol));
    // Inside both ranges the nearest points are those of the carrier lines.
    if (a.m_vector.crossProduct(b.m_vector).lengthSqrd() > 0.0) {
      double t = 0.0;
      double s = 0.0;
      detail::odGeClosestCarrierParams(a.m_point, a.m_vector, b.m_point, b.m_vector, t, s);
      double lower = 0.0;
      double upper = 0.0;
      double otherLower = 0.0;
      double otherUpper = 0.0;
      a.getBounds(lower, upper);
      b.getBounds(otherLower, otherUpper);
      if (t >= lower && t <= upper && s >= otherLower && s <= otherUpper) {
        best = std::min(best, a.evalPoint(t).distanceTo(b.evalPoint(s)));
      }
    }
    // Two parallel unbounded lines have no end: their distance is that of a point of one from the other.
    return best == kInfinity ? a.distanceTo(b.m_point, tol) : best;
  }

  const bool thisIsArc = type() == OdGe::kCircArc3d;
  const OdGeCurve3d& arcCurve = thisIsArc ? *this : other;
  const OdGeCurve3d& otherCurve = thisIsArc ? other : *this;
  if (arcCurve.type() != OdGe::kCircArc3d) {
    odRaiseNotApplicable("OdGeCurve3d", "distanceTo", "Curve3d");
    return kInfinity;
  }
  const auto& arc = static_cast<const OdGeCircArc3d&>(arcCurve);
  int count = 0;
  OdGePoint3d point1;
  OdGePoint3d point2;
  if (otherCurve.type() == OdGe::kCircArc3d) {
    if (arc.intersectWith(static_cast<const OdGeCircArc3d&>(otherCurve), count, point1, point2, tol))
      return 0.0;
  } else if (otherCurve.isKindOf(OdGe::kLinearEnt3d)) {
    if (arc.intersectWith(static_cast<const OdGeLinearEnt3d&>(otherCurve), count, point1, point2, tol))
      return 0.0;
  }
  return arcToCurve(arc, otherCurve, tol);
}

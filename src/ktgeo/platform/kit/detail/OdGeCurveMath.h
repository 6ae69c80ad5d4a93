#pragma once

#include <cmath>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/detail/OdGeAngle.h>

// The bodies that the 2D and the 3D curves, and the 2D and the 3D arcs, share.
namespace detail {

/// The curve's own parameter at the normalised parameter `t` of a curve running from `lower` to `upper`:
/// the ends exactly at 0 and 1. A `t` outside [0, 1] raises code 4 and is taken as the nearer end; an
/// unbounded curve (`bounded` false) raises code 476 and gives 0, its base point.
inline double odGeParamAtNormalized(bool bounded, double lower, double upper, double t) {
  if (!bounded) {
    odRaiseError(eUnboundedCurve);
    return 0.0;
  }
  if (!(t >= 0.0 && t <= 1.0)) {
    odRaiseError(eInvalidInput);
    t = t > 1.0 ? 1.0 : 0.0;
  }
  if (t == 0.0) return lower;
  if (t == 1.0) return upper;
  return lower + t * (upper - lower);
}

/// Raises the arc's end angle by whole turns up to its start angle and cuts a sweep above a turn to a full
/// circle.
inline void odGeOrderArcAngles(double start, double& end) {
  if (end < start) end += std::ceil((start - end) / kOdGeTwoPi) * kOdGeTwoPi;
  if (end - start > kOdGeTwoPi) end = start + kOdGeTwoPi;
}

/// Whether an arc from `startAngle` to `endAngle` is a full circle: its sweep within 1e-12 of a turn.
inline bool odGeIsFullTurn(double startAngle, double endAngle) {
  constexpr double kFullTurnSlack = 1e-12;
  return endAngle - startAngle >= kOdGeTwoPi - kFullTurnSlack;
}

/// `angle` (from the reference vector, in the arc's sense) as a turn past `startAngle`, in [0, 2pi).
inline double odGeAngleFromStart(double angle, double startAngle) {
  double relative = std::fmod(angle - startAngle, kOdGeTwoPi);
  if (relative < 0.0) relative += kOdGeTwoPi;
  return relative;
}

/// Whether a direction `relative` past the start of the arc from `startAngle` to `endAngle` falls within it.
inline bool odGeSweepHolds(double relative, double startAngle, double endAngle) {
  return odGeIsFullTurn(startAngle, endAngle) || relative <= endAngle - startAngle;
}

/// Whether the end of a curve is nearer to `point` than its start; a tie goes to the start.
template <class Point>
bool odGeEndIsNearer(const Point& point, const Point& start, const Point& end) {
  return point.distanceSqrdTo(end) < point.distanceSqrdTo(start);
}

/// Appends, in their order, the `candidateCount` candidates that lie on both curves (within `tol`) to the
/// answer `count`, `point1`, `point2`, which holds at most two points; true when the answer has one.
template <class Curve, class OtherCurve, class Point>
bool odGeKeepOnBoth(const Curve& curve, const OtherCurve& other, const Point* candidates, int candidateCount,
                    const OdGeTol& tol, int& count, Point& point1, Point& point2) {
  for (int i = 0; i < candidateCount && count < 2; ++i) {
    if (!curve.isOn(candidates[i], tol) || !other.isOn(candidates[i], tol)) continue;
    (count == 0 ? point1 : point2) = candidates[i];
    ++count;
  }
  return count > 0;
}

}  // namespace detail

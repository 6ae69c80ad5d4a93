#pragma once

#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace detail {

/// `tolerance` widened by the rounding of coordinates of size `magnitude`: a tolerance finer than the
/// numbers can hold (1e-10 at coordinates around 1e6) still accepts a point that is exact up to rounding.
inline double odGeRoundedTolerance(double tolerance, double magnitude) {
  return tolerance + 16.0 * std::numeric_limits<double>::epsilon() * magnitude;
}

/// The largest coordinate of `point`, in size.
inline double odGeLargestCoordinate(const OdGePoint3d& point) {
  return std::max({std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)});
}
inline double odGeLargestCoordinate(const OdGePoint2d& point) {
  return std::max(std::fabs(point.x), std::fabs(point.y));
}

/// The largest coordinate of two points, in size.
inline double odGeLargestCoordinate(const OdGePoint3d& a, const OdGePoint3d& b) {
  return std::max(odGeLargestCoordinate(a), odGeLargestCoordinate(b));
}
inline double odGeLargestCoordinate(const OdGePoint2d& a, const OdGePoint2d& b) {
  return std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
}

/// The points where a carrier line meets a circle, in the plane. Shared by the 2D arcs and by the 3D arcs
/// once they have laid a problem into their own plane.
struct OdGeCircleHits {
  int count = 0;
  OdGePoint2d points[2];
  /// Set when the two circles of a circle-circle query are one circle (no crossing point is reported).
  bool sameCircle = false;
};

/// The crossings of the line base + t × vector (vector not zero) with the circle about `center`, ordered
/// by t. The line touches in one point when it passes within `tolerance` of the circle without crossing it,
/// or when its two crossings lie within `tolerance` of each other; distinct crossings never merge.
OdGeCircleHits odGeLineCircleHits(const OdGePoint2d& base, const OdGeVector2d& vector,
                                  const OdGePoint2d& center, double radius, double tolerance);

/// The crossings of two circles, by the same touching rule; the crossing to the left of the line from the
/// first centre to the second comes first. Circles whose centres and radii agree within `tolerance` are one
/// circle and report no point.
OdGeCircleHits odGeCircleCircleHits(const OdGePoint2d& center1, double radius1, const OdGePoint2d& center2,
                                    double radius2, double tolerance);

/// The counter-clockwise angle from `from` to `to`, both of any length, in [0, 2pi) (0 when either is zero).
double odGeAngleBetween(const OdGeVector2d& from, const OdGeVector2d& to);

}  // namespace detail

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeEntity2d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGeTol.h>

/// A 2D curve: lines, rays, segments and circular arcs.
///
/// Every curve has a parameter of its own: linear entities run as point + t × vector (a segment from 0 at
/// its start to 1 at its end), arcs take the angle from their reference vector in their own turning sense.
/// Tolerances: a point lies on a curve when it is at most `tol.equalPoint()` from it.
class KTGEO_API OdGeCurve2d : public OdGeEntity2d {
 public:
  /// Writes the start point and answers true; a curve without a start (a line) answers false and leaves
  /// `point` untouched.
  virtual bool hasStartPoint(OdGePoint2d& point) const = 0;
  /// Writes the end point and answers true; a curve without an end (a line, a ray) answers false.
  virtual bool hasEndPoint(OdGePoint2d& point) const = 0;

  /// The point of the curve at its own parameter `param` (the curve's carrier is evaluated beyond its ends).
  virtual OdGePoint2d evalPoint(double param) const = 0;
  /// The parameter of `closestPointTo(point)`: of the point of the bounded curve nearest to `point`.
  virtual double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeTol::kDefault) const = 0;
  /// The point at the normalised parameter `t`: 0 is the start, 1 the end, proportional to the length.
  /// A `t` outside [0, 1] raises code 4 (the nearer end comes back when the handler returns); a curve without
  /// both ends raises code 476 (its base point comes back).
  OdGePoint2d pointAtNormalizedParam(double t) const;

  /// The point of the bounded curve nearest to `point`.
  virtual OdGePoint2d closestPointTo(const OdGePoint2d& point,
                                     const OdGeTol& tol = OdGeTol::kDefault) const = 0;
  /// The distance from `point` to the bounded curve.
  double distanceTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// Whether `point` lies within `tol.equalPoint()` of the bounded curve.
  virtual bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeTol::kDefault) const;

  /// The length of the bounded curve; an unbounded curve raises code 476 (and answers infinity when the
  /// handler returns).
  virtual double length() const = 0;

 protected:
  constexpr OdGeCurve2d() = default;
  constexpr OdGeCurve2d(const OdGeCurve2d&) = default;
  OdGeCurve2d& operator=(const OdGeCurve2d&) = default;
  /// The parameters of the start and the end, for `pointAtNormalizedParam`; false for an unbounded curve.
  virtual bool parameterRange(double& lower, double& upper) const = 0;
};

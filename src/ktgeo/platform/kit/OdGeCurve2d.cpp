/*
 * Builds normalised evaluation, distance and the on-curve test from the virtual `parameterRange`,
 * `evalPoint` and `closestPointTo`.
 */
#include <ktgeo/platform/kit/OdGeCurve2d.h>
#include <ktgeo/platform/kit/detail/OdGeCurveMath.h>

OdGePoint2d OdGeCurve2d::pointAtNormalizedParam(double t) const {
  double lower = 0.0;
  double upper = 0.0;
  const bool bounded = parameterRange(lower, upper);
  // `bounded` travels with the range because 0 to 0 alone would not reveal an unbounded curve.
  return evalPoint(detail::odGeParamAtNormalized(bounded, lower, upper, t));
}

double OdGeCurve2d::distanceTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  return point.distanceTo(closestPointTo(point, tol));
}

bool OdGeCurve2d::isOn(const OdGePoint2d& point, const OdGeTol& tol) const {
  return distanceTo(point, tol) <= tol.equalPoint();
}

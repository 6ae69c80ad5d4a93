/*
 * Builds normalised evaluation, point distance and the on-curve test from the virtual
 * `parameterRange`, `evalPoint` and `closestPointTo`.
 */
#include <ktgeo/platform/kit/OdGeCurve3d.h>
#include <ktgeo/platform/kit/detail/OdGeCurveMath.h>

OdGePoint3d OdGeCurve3d::pointAtNormalizedParam(double t) const {
  double lower = 0.0;
  double upper = 0.0;
  const bool bounded = parameterRange(lower, upper);
  return evalPoint(detail::odGeParamAtNormalized(bounded, lower, upper, t));
}

double OdGeCurve3d::distanceTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return point.distanceTo(closestPointTo(point, tol));
}

bool OdGeCurve3d::isOn(const OdGePoint3d& point, const OdGeTol& tol) const {
  // The limit is inclusive: a point exactly the tolerance away is on the curve.
  return distanceTo(point, tol) <= tol.equalPoint();
}

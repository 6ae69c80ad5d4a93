#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeCurve2d.h>

OdGePoint2d OdGeCurve2d::pointAtNormalizedParam(double t) const {
  double lower = 0.0;
  double upper = 0.0;
  if (!parameterRange(lower, upper)) {
    odRaiseError(eUnboundedCurve);
    return evalPoint(0.0);
  }
  if (!(t >= 0.0 && t <= 1.0)) {
    odRaiseError(eInvalidInput);
    t = t > 1.0 ? 1.0 : 0.0;
  }
  // The ends come back exactly as the curve holds them.
  if (t == 0.0) return evalPoint(lower);
  if (t == 1.0) return evalPoint(upper);
  return evalPoint(lower + t * (upper - lower));
}

double OdGeCurve2d::distanceTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  return point.distanceTo(closestPointTo(point, tol));
}

bool OdGeCurve2d::isOn(const OdGePoint2d& point, const OdGeTol& tol) const {
  return distanceTo(point, tol) <= tol.equalPoint();
}

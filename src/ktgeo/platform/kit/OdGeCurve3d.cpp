#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeCurve3d.h>

OdGePoint3d OdGeCurve3d::pointAtNormalizedParam(double t) const {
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

double OdGeCurve3d::distanceTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return point.distanceTo(closestPointTo(point, tol));
}

bool OdGeCurve3d::isOn(const OdGePoint3d& point, const OdGeTol& tol) const {
  return distanceTo(point, tol) <= tol.equalPoint();
}

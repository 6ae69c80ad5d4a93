/*
 * Evaluates a point on a curve from a borrowed curve pointer and a stored parameter. The setters
 * only store; the curve is consulted when point() is called.
 */
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeCurve3d.h>
#include <ktgeo/platform/kit/OdGePointOnCurve3d.h>

OdGePointOnCurve3d& OdGePointOnCurve3d::setCurve(const OdGeCurve3d& curve) {
  m_curve = &curve;
  return *this;
}

OdGePointOnCurve3d& OdGePointOnCurve3d::setParameter(double param) {
  m_param = param;
  return *this;
}

OdGePoint3d OdGePointOnCurve3d::point() const {
  if (m_curve == nullptr) {
    odRaiseError(eInvalidInput);
    return OdGePoint3d::kOrigin;
  }
  return m_curve->evalPoint(m_param);
}

OdGePoint3d OdGePointOnCurve3d::point(double param) {
  // The parameter is stored before the curve is checked, so it changes even when no curve is set.
  m_param = param;
  return point();
}

OdGePointOnCurve3d& OdGePointOnCurve3d::transformBy(const OdGeMatrix3d&) {
  odRaiseNotApplicable("OdGePointOnCurve3d", "transformBy", "PointOnCurve3d");
  return *this;
}

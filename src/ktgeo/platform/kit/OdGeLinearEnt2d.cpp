/*
 * Implements what 2D lines, rays and segments share, working on a base point and an unnormalised
 * vector while the derived class supplies the parameter bounds. Range, length, collinearity and
 * the intersection flow are delegated to a body template also used in 3D; only the carrier
 * crossing is specific to the plane.
 */
#include <ktgeo/platform/kit/OdGeLinearEnt2d.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/detail/OdGeLinearEntBody.h>

namespace {

using Body = detail::OdGeLinearEntBody<OdGeLinearEnt2d>;

}  // namespace

OdGeVector2d OdGeLinearEnt2d::direction() const {
  return m_vector.normal();
}

bool OdGeLinearEnt2d::parameterRange(double& lower, double& upper) const {
  return Body::parameterRange(*this, lower, upper);
}

OdGePoint2d OdGeLinearEnt2d::evalPoint(double param) const {
  // The parameter counts multiples of the vector, not distance: base (1, 0) and vector (2, 0) at
  // 0.5 give (2, 0).
  return m_point + m_vector * param;
}

double OdGeLinearEnt2d::paramOf(const OdGePoint2d& point, const OdGeTol&) const {
  return Body::paramOf(*this, point);
}

OdGePoint2d OdGeLinearEnt2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  // Both calls are virtual, so a segment returns its stored end when the parameter is exactly 1.
  return evalPoint(paramOf(point, tol));
}

double OdGeLinearEnt2d::length() const {
  return Body::length(*this);
}

OdGeLinearEnt2d& OdGeLinearEnt2d::transformBy(const OdGeMatrix2d& matrix) {
  m_point.transformBy(matrix);
  m_vector.transformBy(matrix);
  return *this;
}

bool OdGeLinearEnt2d::isParallelTo(const OdGeLinearEnt2d& other, const OdGeTol& tol) const {
  return m_vector.isParallelTo(other.m_vector, tol);
}

bool OdGeLinearEnt2d::isPerpendicularTo(const OdGeLinearEnt2d& other, const OdGeTol& tol) const {
  return m_vector.isPerpendicularTo(other.m_vector, tol);
}

bool OdGeLinearEnt2d::isColinearTo(const OdGeLinearEnt2d& other, const OdGeTol& tol) const {
  return Body::isColinear(*this, other, tol);
}

bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& other, OdGePoint2d& point,
                                    const OdGeTol& tol) const {
  // Carriers that are not parallel always cross, in exactly one point.
  const auto crossCarriers = [&](double, double& t, double& otherT) {
    // Crossing the equation base + t × vector = other base + otherT × other vector with one vector
    // removes that unknown. For (0, 0) + t(2, 0) and (1, -1) + otherT(0, 2), cross is 4 and both
    // parameters are 0.5, giving (1, 0). Parallel carriers would make cross zero.
    const double cross = m_vector.crossProduct(other.m_vector);
    const OdGeVector2d between = other.m_point - m_point;
    t = between.crossProduct(other.m_vector) / cross;
    otherT = between.crossProduct(m_vector) / cross;
    point = evalPoint(t);
    return true;
  };
  return Body::intersect(*this, other, point, tol, crossCarriers);
}

/*
 * Implements the shared behaviour of 3D lines, rays and segments over a base point, an
 * unnormalised vector and the bounds given by the derived class. Entity against entity goes
 * through the common body template, with a callback that decides whether two carriers meet in
 * space. Entity against plane is solved here, trying the ends before the interior.
 */
#include <ktgeo/platform/kit/OdGeLinearEnt3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/detail/OdGeLinearEntBody.h>

#include <algorithm>
#include <cmath>

namespace {

using Body = detail::OdGeLinearEntBody<OdGeLinearEnt3d>;

}  // namespace

OdGeVector3d OdGeLinearEnt3d::direction() const {
  return m_vector.normal();
}

bool OdGeLinearEnt3d::parameterRange(double& lower, double& upper) const {
  return Body::parameterRange(*this, lower, upper);
}

OdGePoint3d OdGeLinearEnt3d::evalPoint(double param) const {
  return m_point + m_vector * param;
}

double OdGeLinearEnt3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
  return Body::paramOf(*this, point);
}

OdGePoint3d OdGeLinearEnt3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

double OdGeLinearEnt3d::length() const {
  return Body::length(*this);
}

OdGeLinearEnt3d& OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& matrix) {
  m_point.transformBy(matrix);
  m_vector.transformBy(matrix);
  return *this;
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& other, const OdGeTol& tol) const {
  return m_vector.isParallelTo(other.m_vector, tol);
}

bool OdGeLinearEnt3d::isParallelTo(const OdGePlane& plane, const OdGeTol& tol) const {
  // The plane is represented by its normal, so parallel and perpendicular swap roles here and in
  // the plane overload of isPerpendicularTo.
  return m_vector.isPerpendicularTo(plane.normal(), tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGeLinearEnt3d& other, const OdGeTol& tol) const {
  return m_vector.isPerpendicularTo(other.m_vector, tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGePlane& plane, const OdGeTol& tol) const {
  return m_vector.isParallelTo(plane.normal(), tol);
}

bool OdGeLinearEnt3d::isColinearTo(const OdGeLinearEnt3d& other, const OdGeTol& tol) const {
  return Body::isColinear(*this, other, tol);
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& other, OdGePoint3d& point,
                                    const OdGeTol& tol) const {
  // Carriers that are not parallel cross when their closest points lie within the tolerance; the crossing
  // is the middle of those points.
  const auto crossCarriers = [&](double eps, double& t, double& otherT) {
    detail::odGeClosestCarrierParams(m_point, m_vector, other.m_point, other.m_vector, t, otherT);
    const OdGePoint3d onThis = evalPoint(t);
    const OdGePoint3d onOther = other.evalPoint(otherT);
    // Skew carriers leave before the caller's point is written.
    if (onThis.distanceTo(onOther) > eps) return false;
    point = onThis + (onOther - onThis) * 0.5;
    return true;
  };
  return Body::intersect(*this, other, point, tol, crossCarriers);
}

bool OdGeLinearEnt3d::intersectWith(const OdGePlane& plane, OdGePoint3d& point, const OdGeTol& tol) const {
  // The tolerance is derived from the size of the coordinates and of the vector as well as from
  // tol, since rounding error grows with them.
  const double eps = detail::odGeRoundedTolerance(
      tol.equalPoint(), detail::odGeLargestCoordinate(m_point, plane.pointOnPlane()) + m_vector.length());
  // An entity this short has no dependable direction, so it is treated as a single point before
  // the parallel test needs one.
  if (m_vector.length() <= OdGeTol::kDefaultValue) {
    if (!plane.isOn(m_point, OdGeTol(tol.equalVector(), eps))) return false;
    point = m_point;
    return true;
  }
  // This also keeps the divisor of t below away from zero.
  if (isParallelTo(plane, tol)) return false;

  const OdGeVector3d unitNormal = plane.normal().normal();
  double lower = 0.0;
  double upper = 0.0;
  getBounds(lower, upper);
  // An end lying on the plane within the tolerance is the meeting point, exactly as the entity holds it.
  double nearestHeight = eps;
  bool endOnPlane = false;
  for (const double bound : {lower, upper}) {
    // An open side has no end point to evaluate.
    if (!std::isfinite(bound)) continue;
    const OdGePoint3d end = evalPoint(bound);
    const double height = std::fabs(plane.signedDistanceTo(end));
    // Lowering the limit after each hit makes the nearer end win when both lie within tolerance;
    // on equal heights the upper end, tested last, is kept.
    if (height <= nearestHeight) {
      nearestHeight = height;
      point = end;
      endOnPlane = true;
    }
  }
  if (endOnPlane) return true;
  // Height still to cover divided by height gained per unit of t. With base (0, 0, 1), vector (0,
  // 0, -4) and the plane z = 0, t is -1 / -4 = 0.25.
  const double t = (plane.pointOnPlane() - m_point).dotProduct(unitNormal) / m_vector.dotProduct(unitNormal);
  // Infinite bounds never reject a finite t. Unlike the entity overload, a false answer here
  // leaves point untouched.
  if (t < lower || t > upper) return false;
  point = evalPoint(t);
  return true;
}

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeLinearEnt3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/detail/OdGeCircleMath.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double largestCoordinate(const OdGePoint3d& point) {
  return std::max({std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)});
}

// Whether parameter t lies in [lower, upper] widened by `slack` at each finite end.
bool isWithin(double t, double lower, double upper, double slack) {
  return t >= lower - slack && t <= upper + slack;
}

}  // namespace

OdGeVector3d OdGeLinearEnt3d::direction() const {
  return m_vector.normal();
}

bool OdGeLinearEnt3d::parameterRange(double& lower, double& upper) const {
  getBounds(lower, upper);
  return std::isfinite(lower) && std::isfinite(upper);
}

OdGePoint3d OdGeLinearEnt3d::evalPoint(double param) const {
  return m_point + m_vector * param;
}

double OdGeLinearEnt3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
  const double lengthSqrd = m_vector.lengthSqrd();
  double lower = 0.0;
  double upper = 0.0;
  getBounds(lower, upper);
  if (lengthSqrd == 0.0) return std::clamp(0.0, lower, upper);
  return std::clamp((point - m_point).dotProduct(m_vector) / lengthSqrd, lower, upper);
}

OdGePoint3d OdGeLinearEnt3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

double OdGeLinearEnt3d::length() const {
  double lower = 0.0;
  double upper = 0.0;
  if (!parameterRange(lower, upper)) {
    odRaiseError(eUnboundedCurve);
    return kInfinity;
  }
  return m_vector.length() * (upper - lower);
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
  return m_vector.isPerpendicularTo(plane.normal(), tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGeLinearEnt3d& other, const OdGeTol& tol) const {
  return m_vector.isPerpendicularTo(other.m_vector, tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGePlane& plane, const OdGeTol& tol) const {
  return m_vector.isParallelTo(plane.normal(), tol);
}

bool OdGeLinearEnt3d::isColinearTo(const OdGeLinearEnt3d& other, const OdGeTol& tol) const {
  if (!isParallelTo(other, tol)) return false;
  const double length = m_vector.length();
  if (length == 0.0) return other.isOn(m_point, tol);
  return m_vector.crossProduct(other.m_point - m_point).length() / length <= tol.equalPoint();
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& other, OdGePoint3d& point,
                                    const OdGeTol& tol) const {
  const double magnitude = std::max(largestCoordinate(m_point), largestCoordinate(other.m_point)) +
                           std::max(m_vector.length(), other.m_vector.length());
  const double eps = detail::odGeRoundedTolerance(tol.equalPoint(), magnitude);
  const OdGeTol roundedTol(tol.equalVector(), eps);
  const double length = m_vector.length();
  const double otherLength = other.m_vector.length();
  // A zero-length segment is a point: it meets the other entity when it lies on it.
  if (length <= OdGeTol::kDefaultValue || otherLength <= OdGeTol::kDefaultValue) {
    const OdGeLinearEnt3d& dot = length <= OdGeTol::kDefaultValue ? *this : other;
    const OdGeLinearEnt3d& line = length <= OdGeTol::kDefaultValue ? other : *this;
    if (!line.isOn(dot.m_point, roundedTol)) return false;
    point = dot.m_point;
    return true;
  }

  double lower = 0.0;
  double upper = 0.0;
  double otherLower = 0.0;
  double otherUpper = 0.0;
  getBounds(lower, upper);
  other.getBounds(otherLower, otherUpper);

  if (isParallelTo(other, tol)) {
    if (!isColinearTo(other, roundedTol)) return false;
    // Collinear: a single common point exists only where the two ranges just touch.
    const double lengthSqrd = length * length;
    const double offset = (other.m_point - m_point).dotProduct(m_vector) / lengthSqrd;
    const double scale = other.m_vector.dotProduct(m_vector) / lengthSqrd;
    const auto mapped = [&](double t) { return std::isinf(t) ? (scale > 0 ? t : -t) : offset + t * scale; };
    const double from = std::max(lower, std::min(mapped(otherLower), mapped(otherUpper)));
    const double to = std::min(upper, std::max(mapped(otherLower), mapped(otherUpper)));
    if (!std::isfinite(from) || !std::isfinite(to) || std::fabs(to - from) * length > eps) return false;
    const double middle = (from + to) * 0.5;
    if (std::isfinite(lower) && std::fabs(middle - lower) * length <= eps) {
      point = evalPoint(lower);
    } else if (std::isfinite(upper) && std::fabs(middle - upper) * length <= eps) {
      point = evalPoint(upper);
    } else {
      point = evalPoint(middle);
    }
    return true;
  }

  // The closest points of the two carrier lines; they cross when those lie within the tolerance.
  const OdGeVector3d normal = m_vector.crossProduct(other.m_vector);
  const double normalSqrd = normal.lengthSqrd();
  const OdGeVector3d between = other.m_point - m_point;
  const double t = between.crossProduct(other.m_vector).dotProduct(normal) / normalSqrd;
  const double otherT = between.crossProduct(m_vector).dotProduct(normal) / normalSqrd;
  const OdGePoint3d onThis = evalPoint(t);
  const OdGePoint3d onOther = other.evalPoint(otherT);
  if (onThis.distanceTo(onOther) > eps) return false;
  point = onThis + (onOther - onThis) * 0.5;
  return isWithin(t, lower, upper, eps / length) &&
         isWithin(otherT, otherLower, otherUpper, eps / otherLength);
}

bool OdGeLinearEnt3d::intersectWith(const OdGePlane& plane, OdGePoint3d& point, const OdGeTol& tol) const {
  const double eps = detail::odGeRoundedTolerance(
      tol.equalPoint(),
      std::max(largestCoordinate(m_point), largestCoordinate(plane.pointOnPlane())) + m_vector.length());
  if (m_vector.length() <= OdGeTol::kDefaultValue) {
    if (!plane.isOn(m_point, OdGeTol(tol.equalVector(), eps))) return false;
    point = m_point;
    return true;
  }
  if (isParallelTo(plane, tol)) return false;

  const OdGeVector3d unitNormal = plane.normal().normal();
  double lower = 0.0;
  double upper = 0.0;
  getBounds(lower, upper);
  // An end lying on the plane within the tolerance is the meeting point, exactly as the entity holds it.
  double nearestHeight = eps;
  bool endOnPlane = false;
  for (const double bound : {lower, upper}) {
    if (!std::isfinite(bound)) continue;
    const OdGePoint3d end = evalPoint(bound);
    const double height = std::fabs(plane.signedDistanceTo(end));
    if (height <= nearestHeight) {
      nearestHeight = height;
      point = end;
      endOnPlane = true;
    }
  }
  if (endOnPlane) return true;
  const double t = (plane.pointOnPlane() - m_point).dotProduct(unitNormal) / m_vector.dotProduct(unitNormal);
  if (t < lower || t > upper) return false;
  point = evalPoint(t);
  return true;
}

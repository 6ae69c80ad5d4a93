#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeLinearEnt2d.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/detail/OdGeCircleMath.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Whether parameter t lies in [lower, upper] widened by `slack` at each finite end.
bool isWithin(double t, double lower, double upper, double slack) {
  return t >= lower - slack && t <= upper + slack;
}

}  // namespace

OdGeVector2d OdGeLinearEnt2d::direction() const {
  return m_vector.normal();
}

bool OdGeLinearEnt2d::parameterRange(double& lower, double& upper) const {
  getBounds(lower, upper);
  return std::isfinite(lower) && std::isfinite(upper);
}

OdGePoint2d OdGeLinearEnt2d::evalPoint(double param) const {
  return m_point + m_vector * param;
}

double OdGeLinearEnt2d::paramOf(const OdGePoint2d& point, const OdGeTol&) const {
  const double lengthSqrd = m_vector.lengthSqrd();
  double lower = 0.0;
  double upper = 0.0;
  getBounds(lower, upper);
  if (lengthSqrd == 0.0) return std::clamp(0.0, lower, upper);
  return std::clamp((point - m_point).dotProduct(m_vector) / lengthSqrd, lower, upper);
}

OdGePoint2d OdGeLinearEnt2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  return evalPoint(paramOf(point, tol));
}

double OdGeLinearEnt2d::length() const {
  double lower = 0.0;
  double upper = 0.0;
  if (!parameterRange(lower, upper)) {
    odRaiseError(eUnboundedCurve);
    return kInfinity;
  }
  return m_vector.length() * (upper - lower);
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
  if (!isParallelTo(other, tol)) return false;
  const double length = m_vector.length();
  if (length == 0.0) return other.isOn(m_point, tol);
  return std::fabs(m_vector.crossProduct(other.m_point - m_point)) / length <= tol.equalPoint();
}

bool OdGeLinearEnt2d::intersectWith(const OdGeLinearEnt2d& other, OdGePoint2d& point,
                                    const OdGeTol& tol) const {
  const double magnitude = std::max({std::fabs(m_point.x), std::fabs(m_point.y), std::fabs(other.m_point.x),
                                     std::fabs(other.m_point.y)}) +
                           std::max(m_vector.length(), other.m_vector.length());
  const double eps = detail::odGeRoundedTolerance(tol.equalPoint(), magnitude);
  const OdGeTol roundedTol(tol.equalVector(), eps);
  const double length = m_vector.length();
  const double otherLength = other.m_vector.length();
  // A zero-length segment is a point: it meets the other entity when it lies on it.
  if (length <= OdGeTol::kDefaultValue || otherLength <= OdGeTol::kDefaultValue) {
    const OdGeLinearEnt2d& dot = length <= OdGeTol::kDefaultValue ? *this : other;
    const OdGeLinearEnt2d& line = length <= OdGeTol::kDefaultValue ? other : *this;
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
    const double otherFrom = std::min(mapped(otherLower), mapped(otherUpper));
    const double otherTo = std::max(mapped(otherLower), mapped(otherUpper));
    const double from = std::max(lower, otherFrom);
    const double to = std::min(upper, otherTo);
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

  const double cross = m_vector.crossProduct(other.m_vector);
  const OdGeVector2d between = other.m_point - m_point;
  const double t = between.crossProduct(other.m_vector) / cross;
  const double otherT = between.crossProduct(m_vector) / cross;
  point = evalPoint(t);
  return isWithin(t, lower, upper, eps / length) &&
         isWithin(otherT, otherLower, otherUpper, eps / otherLength);
}

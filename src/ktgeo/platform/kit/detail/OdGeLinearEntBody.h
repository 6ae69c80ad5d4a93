#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/detail/OdGeCircleMath.h>
#include <ktgeo/platform/kit/detail/OdGeVectorMath.h>

namespace detail {

/// Sets the base point and the direction of a line or a ray; a zero direction raises code 5 and changes
/// nothing.
template <class Point, class Vector>
void odGeSetCarrier(Point& basePoint, Vector& vector, const Point& point, const Vector& direction) {
  if (direction.isZeroLength()) {
    odRaiseError(eDegenerateInput);
    return;
  }
  basePoint = point;
  vector = direction;
}

/// The parameters `t` and `s` of the closest points of the lines base + t × vector and
/// otherBase + s × otherVector in space. The lines must not be parallel (the parameters are then not finite).
inline void odGeClosestCarrierParams(const OdGePoint3d& base, const OdGeVector3d& vector,
                                     const OdGePoint3d& otherBase, const OdGeVector3d& otherVector, double& t,
                                     double& s) {
  const OdGeVector3d normal = vector.crossProduct(otherVector);
  const double normalSqrd = normal.lengthSqrd();
  const OdGeVector3d between = otherBase - base;
  t = between.crossProduct(otherVector).dotProduct(normal) / normalSqrd;
  s = between.crossProduct(vector).dotProduct(normal) / normalSqrd;
}

/// Moves both ends of a segment by `matrix`.
template <class Segment, class Matrix>
Segment& odGeTransformSegment(Segment& segment, const Matrix& matrix) {
  auto start = segment.startPoint();
  auto end = segment.endPoint();
  return segment.set(start.transformBy(matrix), end.transformBy(matrix));
}

/// The bodies that the 2D and the 3D linear entities share; `Entity` is `OdGeLinearEnt2d` or
/// `OdGeLinearEnt3d`, which let it read their base point, vector and bounds.
template <class Entity>
struct OdGeLinearEntBody {
  using Point = decltype(Entity::m_point);
  using Vector = decltype(Entity::m_vector);

  static bool parameterRange(const Entity& entity, double& lower, double& upper) {
    entity.getBounds(lower, upper);
    return std::isfinite(lower) && std::isfinite(upper);
  }

  /// The parameter of the foot of the perpendicular from `point`, held to the entity's bounds.
  static double paramOf(const Entity& entity, const Point& point) {
    const double lengthSqrd = entity.m_vector.lengthSqrd();
    double lower = 0.0;
    double upper = 0.0;
    entity.getBounds(lower, upper);
    if (lengthSqrd == 0.0) return std::clamp(0.0, lower, upper);
    return std::clamp((point - entity.m_point).dotProduct(entity.m_vector) / lengthSqrd, lower, upper);
  }

  static double length(const Entity& entity) {
    double lower = 0.0;
    double upper = 0.0;
    if (!parameterRange(entity, lower, upper)) {
      odRaiseError(eUnboundedCurve);
      return std::numeric_limits<double>::infinity();
    }
    return entity.m_vector.length() * (upper - lower);
  }

  static bool isColinear(const Entity& entity, const Entity& other, const OdGeTol& tol) {
    if (!entity.isParallelTo(other, tol)) return false;
    const double length = entity.m_vector.length();
    if (length == 0.0) return other.isOn(entity.m_point, tol);
    return odGeCrossSize(entity.m_vector, other.m_point - entity.m_point) / length <= tol.equalPoint();
  }

  /// The crossing of two bounded entities, by the rules of `intersectWith`. The carrier lines of entities
  /// that are not parallel meet where `crossCarriers(eps, t, otherT)` says: it answers false when they miss
  /// each other by more than `eps`, and otherwise writes their crossing to `point` and its parameters on the
  /// two entities to `t` and `otherT`, which are then tested against the bounds.
  template <class CarrierCrossing>
  static bool intersect(const Entity& entity, const Entity& other, Point& point, const OdGeTol& tol,
                        CarrierCrossing crossCarriers) {
    const double magnitude = odGeLargestCoordinate(entity.m_point, other.m_point) +
                             std::max(entity.m_vector.length(), other.m_vector.length());
    const double eps = odGeRoundedTolerance(tol.equalPoint(), magnitude);
    const double length = entity.m_vector.length();
    const double otherLength = other.m_vector.length();
    // A zero-length segment is a point: it meets the other entity when it lies on it.
    if (length <= OdGeTol::kDefaultValue || otherLength <= OdGeTol::kDefaultValue) {
      const Entity& dot = length <= OdGeTol::kDefaultValue ? entity : other;
      const Entity& line = length <= OdGeTol::kDefaultValue ? other : entity;
      if (!line.isOn(dot.m_point, OdGeTol(tol.equalVector(), eps))) return false;
      point = dot.m_point;
      return true;
    }

    Bounds own;
    Bounds others;
    entity.getBounds(own.lower, own.upper);
    other.getBounds(others.lower, others.upper);
    if (entity.isParallelTo(other, tol)) return touchEndToEnd(entity, other, point, tol, eps, own, others);

    double t = 0.0;
    double otherT = 0.0;
    if (!crossCarriers(eps, t, otherT)) return false;
    return own.holds(t, eps / length) && others.holds(otherT, eps / otherLength);
  }

 private:
  struct Bounds {
    double lower = 0.0;
    double upper = 0.0;
    /// Whether `t` lies in [lower, upper] widened by `slack` at each end.
    bool holds(double t, double slack) const { return t >= lower - slack && t <= upper + slack; }
  };

  /// Parallel entities have a single common point only when they are collinear and their ranges just touch.
  static bool touchEndToEnd(const Entity& entity, const Entity& other, Point& point, const OdGeTol& tol,
                            double eps, const Bounds& own, const Bounds& others) {
    if (!entity.isColinearTo(other, OdGeTol(tol.equalVector(), eps))) return false;
    const double length = entity.m_vector.length();
    const double lengthSqrd = length * length;
    // The other entity's bounds as parameters of this one.
    const double offset = (other.m_point - entity.m_point).dotProduct(entity.m_vector) / lengthSqrd;
    const double scale = other.m_vector.dotProduct(entity.m_vector) / lengthSqrd;
    const auto mapped = [&](double t) { return std::isinf(t) ? (scale > 0 ? t : -t) : offset + t * scale; };
    const double from = std::max(own.lower, std::min(mapped(others.lower), mapped(others.upper)));
    const double to = std::min(own.upper, std::max(mapped(others.lower), mapped(others.upper)));
    if (!std::isfinite(from) || !std::isfinite(to) || std::fabs(to - from) * length > eps) return false;
    const double middle = (from + to) * 0.5;
    if (std::isfinite(own.lower) && std::fabs(middle - own.lower) * length <= eps) {
      point = entity.evalPoint(own.lower);
    } else if (std::isfinite(own.upper) && std::fabs(middle - own.upper) * length <= eps) {
      point = entity.evalPoint(own.upper);
    } else {
      point = entity.evalPoint(middle);
    }
    return true;
  }
};

}  // namespace detail

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeCurve3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class OdGePlane;

namespace detail {
template <class Entity>
struct OdGeLinearEntBody;
}  // namespace detail

/// A 3D straight entity: the points base + t × vector, t running over the whole line, from 0 on (a ray) or
/// over [0, 1] (a segment from its start to its end).
///
/// Direction tests (parallel, perpendicular) use `tol.equalVector()` on the unit directions, distances
/// `tol.equalPoint()`.
class KTGEO_API OdGeLinearEnt3d : public OdGeCurve3d {
 public:
  /// The base point: a line's given point, a ray's start, a segment's start.
  OdGePoint3d pointOnLine() const { return m_point; }
  /// The unit direction. A zero-length segment has none and raises code 5 (returning its zero vector).
  OdGeVector3d direction() const;

  /// The crossing of the two bounded entities, written to `point`, true when there is one.
  ///
  /// When the carrier lines are not parallel and pass within `tol.equalPoint()` of each other, their
  /// crossing (the middle of their closest points) is written to `point` before it is tested against the
  /// bounds (within `tol.equalPoint()` of both), so `point` holds it also when the answer is false because
  /// it lies outside a segment or ray. Skew carriers leave `point` untouched. Parallel entities give no
  /// point, except collinear bounded ones that only touch end to end (within `tol.equalPoint()`), which
  /// give that end point; collinear entities that overlap have no single crossing and answer false.
  bool intersectWith(const OdGeLinearEnt3d& other, OdGePoint3d& point,
                     const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The point where the bounded entity meets the plane, end points included: an end within
  /// `tol.equalPoint()` of the plane is the answer, exactly as the entity holds it. False for an entity
  /// parallel to the plane (within `tol.equalVector()`), lying in it or not, and for one that stops short.
  bool intersectWith(const OdGePlane& plane, OdGePoint3d& point,
                     const OdGeTol& tol = OdGeTol::kDefault) const;

  /// The unit directions are parallel (or opposite) within `tol.equalVector()`.
  bool isParallelTo(const OdGeLinearEnt3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The direction is perpendicular to the plane's normal within `tol.equalVector()`.
  bool isParallelTo(const OdGePlane& plane, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The unit directions are perpendicular within `tol.equalVector()`.
  bool isPerpendicularTo(const OdGeLinearEnt3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The direction is parallel to the plane's normal within `tol.equalVector()`.
  bool isPerpendicularTo(const OdGePlane& plane, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// Parallel, and the other's base point lies within `tol.equalPoint()` of this entity's carrier line.
  bool isColinearTo(const OdGeLinearEnt3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;

  OdGePoint3d evalPoint(double param) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeTol::kDefault) const override;
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeTol::kDefault) const override;
  double length() const override;
  OdGeLinearEnt3d& transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  constexpr OdGeLinearEnt3d(const OdGePoint3d& point, const OdGeVector3d& vector)
      : m_point(point), m_vector(vector) {}
  constexpr OdGeLinearEnt3d(const OdGeLinearEnt3d&) = default;
  OdGeLinearEnt3d& operator=(const OdGeLinearEnt3d&) = default;

  /// The parameter range of the entity: -inf/+inf for an open side.
  virtual void getBounds(double& lower, double& upper) const = 0;
  bool parameterRange(double& lower, double& upper) const override;

  OdGePoint3d m_point;
  /// Not normalised: a segment's end minus its start, a line's or ray's direction as given.
  OdGeVector3d m_vector;

  friend class OdGeCurve3d;
  friend class OdGeCircArc3d;
  friend struct detail::OdGeLinearEntBody<OdGeLinearEnt3d>;
};

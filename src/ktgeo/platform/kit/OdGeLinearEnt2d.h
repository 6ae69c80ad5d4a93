#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeCurve2d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>

namespace detail {
template <class Entity>
struct OdGeLinearEntBody;
}  // namespace detail

/// A 2D straight entity: the points base + t × vector, t running over the whole line, from 0 on (a ray) or
/// over [0, 1] (a segment from its start to its end).
///
/// Direction tests (parallel, perpendicular) use `tol.equalVector()` on the unit directions, distances
/// `tol.equalPoint()`.
class KTGEO_API OdGeLinearEnt2d : public OdGeCurve2d {
 public:
  /// The base point: a line's given point, a ray's start, a segment's start.
  OdGePoint2d pointOnLine() const { return m_point; }
  /// The unit direction. A zero-length segment has none and raises code 5 (returning its zero vector).
  OdGeVector2d direction() const;

  /// The crossing of the two bounded entities, written to `point`, true when there is one.
  ///
  /// Entities that are not parallel cross where their carrier lines cross; that crossing is written to
  /// `point` before it is tested against the bounds (within `tol.equalPoint()` of both), so `point` holds it
  /// also when the answer is false. Parallel entities give no point, except collinear bounded ones that
  /// only touch end to end (within `tol.equalPoint()`), which give that end point. Collinear entities that
  /// overlap have no single crossing and answer false; `point` is then untouched.
  bool intersectWith(const OdGeLinearEnt2d& other, OdGePoint2d& point,
                     const OdGeTol& tol = OdGeTol::kDefault) const;

  /// The unit directions are parallel (or opposite) within `tol.equalVector()`.
  bool isParallelTo(const OdGeLinearEnt2d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The unit directions are perpendicular within `tol.equalVector()`.
  bool isPerpendicularTo(const OdGeLinearEnt2d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// Parallel, and the other's base point lies within `tol.equalPoint()` of this entity's carrier line.
  bool isColinearTo(const OdGeLinearEnt2d& other, const OdGeTol& tol = OdGeTol::kDefault) const;

  OdGePoint2d evalPoint(double param) const override;
  double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeTol::kDefault) const override;
  OdGePoint2d closestPointTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeTol::kDefault) const override;
  double length() const override;
  OdGeLinearEnt2d& transformBy(const OdGeMatrix2d& matrix) override;

 protected:
  constexpr OdGeLinearEnt2d(const OdGePoint2d& point, const OdGeVector2d& vector)
      : m_point(point), m_vector(vector) {}
  constexpr OdGeLinearEnt2d(const OdGeLinearEnt2d&) = default;
  OdGeLinearEnt2d& operator=(const OdGeLinearEnt2d&) = default;

  /// The parameter range of the entity: -inf/+inf for an open side.
  virtual void getBounds(double& lower, double& upper) const = 0;
  bool parameterRange(double& lower, double& upper) const override;

  OdGePoint2d m_point;
  /// Not normalised: a segment's end minus its start, a line's or ray's direction as given.
  OdGeVector2d m_vector;

  friend class OdGeCircArc2d;
  friend struct detail::OdGeLinearEntBody<OdGeLinearEnt2d>;
};

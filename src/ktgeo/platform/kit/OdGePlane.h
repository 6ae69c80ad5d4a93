#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeEntity3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class OdGeLine3d;
class OdGeLinearEnt3d;

/// An unbounded plane: a point on it and a normal.
///
/// A plane set from a point and a normal keeps the normal exactly as given, not made unit, and `normal()`
/// reports it so; a plane set through three points gets a unit normal. Distances and sides are measured with
/// the unit normal, so a zero normal raises code 5 in them. The side the normal points to is "above".
class KTGEO_API OdGePlane : public OdGeEntity3d {
 public:
  /// The XY plane: through the origin with normal +Z.
  constexpr OdGePlane() = default;
  /// The plane through `origin` with `normal`, kept as given.
  constexpr OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal)
      : m_origin(origin), m_normal(normal) {}
  /// The plane through `origin` and the points `uPnt` and `vPnt`, with the unit normal of
  /// (uPnt - origin) × (vPnt - origin): the three run counter-clockwise seen from above.
  OdGePlane(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);

  /// The plane z = 0, normal +Z.
  static const OdGePlane kXYPlane;
  /// The plane x = 0, normal +X.
  static const OdGePlane kYZPlane;
  /// The plane y = 0, normal +Y.
  static const OdGePlane kZXPlane;

  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
  /// As the three-point constructor; coincident or collinear points raise code 5 and leave the plane
  /// unchanged.
  OdGePlane& set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);

  /// The point the plane was set through.
  OdGePoint3d pointOnPlane() const { return m_origin; }
  /// The normal as set (not necessarily of unit length).
  OdGeVector3d normal() const { return m_normal; }

  /// The distance of `point` above the plane (negative below).
  double signedDistanceTo(const OdGePoint3d& point) const;
  double distanceTo(const OdGePoint3d& point) const;
  /// The foot of the perpendicular from `point`.
  OdGePoint3d closestPointTo(const OdGePoint3d& point) const;
  /// `point` lies within `tol.equalPoint()` of the plane.
  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeTol::kDefault) const;

  /// The point where the bounded linear entity meets the plane, end points included; false when the entity
  /// runs parallel to the plane or stops short of it.
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point,
                     const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The line in which the two planes meet, running along this normal × the other normal; false for
  /// parallel planes (normals parallel within `tol.equalVector()`), `line` untouched.
  bool intersectWith(const OdGePlane& other, OdGeLine3d& line, const OdGeTol& tol = OdGeTol::kDefault) const;

  /// The normals are parallel (or opposite) within `tol.equalVector()`.
  bool isParallelTo(const OdGePlane& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The linear entity runs perpendicular to the normal within `tol.equalVector()`.
  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The normals are perpendicular within `tol.equalVector()`.
  bool isPerpendicularTo(const OdGePlane& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// The linear entity runs along the normal within `tol.equalVector()`.
  bool isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// Parallel, and the other's point lies on this plane: the same plane, whichever way the normals point.
  bool isCoplanarTo(const OdGePlane& other, const OdGeTol& tol = OdGeTol::kDefault) const;

  OdGe::EntityId type() const override { return OdGe::kPlane; }
  /// Moves the point and turns the normal so that the side above stays above; the normal keeps its length.
  /// A singular matrix raises code 147 and leaves the plane unchanged.
  OdGePlane& transformBy(const OdGeMatrix3d& matrix) override;

 private:
  OdGeVector3d unitNormal() const;

  OdGePoint3d m_origin;
  OdGeVector3d m_normal{0.0, 0.0, 1.0};
};

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class OdGeMatrix3d;
class OdGePlane;

/// A 3D point: three doubles, x, y, z. Points differ by vectors; a point plus a vector is a point.
class KTGEO_API OdGePoint3d {
 public:
  constexpr OdGePoint3d() = default;
  constexpr OdGePoint3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

  static const OdGePoint3d kOrigin;

  OdGePoint3d& set(double xValue, double yValue, double zValue) {
    x = xValue;
    y = yValue;
    z = zValue;
    return *this;
  }

  /// Coordinate 0 (x), 1 (y) or 2 (z); any other index raises code 28.
  double operator[](unsigned index) const;
  double& operator[](unsigned index);

  double distanceTo(const OdGePoint3d& other) const;
  double distanceSqrdTo(const OdGePoint3d& other) const {
    const double dx = x - other.x;
    const double dy = y - other.y;
    const double dz = z - other.z;
    return dx * dx + dy * dy + dz * dz;
  }
  /// Distance at most `tol.equalPoint()`.
  bool isEqualTo(const OdGePoint3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;

  /// Turns this point by `angle` radians about the axis through `centre` along `axis`, counter-clockwise
  /// seen from the tip of `axis`. A zero axis raises code 5 and leaves the point unchanged.
  OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre = kOrigin);
  /// Applies `matrix` as a homogeneous transform: the result is divided by the fourth row's value.
  OdGePoint3d& transformBy(const OdGeMatrix3d& matrix);

  /// The foot of the perpendicular from this point on the plane through `planeOrigin` with normal
  /// `planeNormal`; a zero normal raises code 5 and returns this point.
  OdGePoint3d orthoProject(const OdGePoint3d& planeOrigin, const OdGeVector3d& planeNormal) const;
  OdGePoint3d orthoProject(const OdGePlane& plane) const;
  /// The point where the line through this point along `direction` meets the plane through `planeOrigin`
  /// with normal `planeNormal`. A direction parallel to the plane raises code 148 and returns this point.
  OdGePoint3d project(const OdGePoint3d& planeOrigin, const OdGeVector3d& planeNormal,
                      const OdGeVector3d& direction) const;
  OdGePoint3d project(const OdGePlane& plane, const OdGeVector3d& direction) const;

  /// (x, y), dropping z.
  OdGePoint2d convert2d() const { return {x, y}; }
  OdGeVector3d asVector() const { return {x, y, z}; }

  OdGePoint3d operator+(const OdGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  OdGePoint3d operator-(const OdGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  OdGeVector3d operator-(const OdGePoint3d& other) const { return {x - other.x, y - other.y, z - other.z}; }
  OdGePoint3d& operator+=(const OdGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  OdGePoint3d& operator-=(const OdGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  /// `isEqualTo` with the default tolerance.
  bool operator==(const OdGePoint3d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGePoint3d& other) const { return !isEqualTo(other); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline constexpr OdGePoint3d OdGePoint3d::kOrigin{0.0, 0.0, 0.0};

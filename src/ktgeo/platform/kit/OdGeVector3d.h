#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>

class OdGeMatrix3d;

/// A 3D vector: three doubles, x, y, z.
///
/// Direction tests work on unit directions: two vectors are parallel when the sine of their angle is at most
/// `tol.equalVector()`, perpendicular when its cosine is. A vector no longer than `tol.equalVector()` has no
/// direction: it counts as parallel and perpendicular to every vector and as codirectional with none.
class KTGEO_API OdGeVector3d {
 public:
  constexpr OdGeVector3d() = default;
  constexpr OdGeVector3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

  static const OdGeVector3d kXAxis;
  static const OdGeVector3d kYAxis;
  static const OdGeVector3d kZAxis;
  static const OdGeVector3d kZero;

  OdGeVector3d& set(double xValue, double yValue, double zValue) {
    x = xValue;
    y = yValue;
    z = zValue;
    return *this;
  }

  /// Component 0 (x), 1 (y) or 2 (z); any other index raises code 28.
  double operator[](unsigned index) const;
  double& operator[](unsigned index);

  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  bool isZeroLength(const OdGeTol& tol = OdGeTol::kDefault) const;
  bool isUnitLength(const OdGeTol& tol = OdGeTol::kDefault) const;

  /// Scales this vector to unit length. A vector no longer than `tol.equalVector()` raises code 5 and stays
  /// as it was.
  OdGeVector3d& normalize(const OdGeTol& tol = OdGeTol::kDefault);
  /// The unit vector of this direction; raises code 5 like `normalize` (and then returns the vector
  /// unchanged).
  OdGeVector3d normal(const OdGeTol& tol = OdGeTol::kDefault) const;

  double dotProduct(const OdGeVector3d& other) const { return x * other.x + y * other.y + z * other.z; }
  OdGeVector3d crossProduct(const OdGeVector3d& other) const {
    return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
  }
  /// A unit vector perpendicular to this one: unit(this × A), A the coordinate axis along which this vector
  /// has its smallest absolute component (the first of a tie). Raises code 5 for a zero vector and then
  /// returns the zero vector.
  OdGeVector3d perpVector() const;

  /// The unsigned angle between the two vectors, in [0, pi]; 0 when either has zero length.
  double angleTo(const OdGeVector3d& other) const;
  /// The angle from this vector to `other` turned about `reference`, in [0, 2pi): the unsigned angle theta,
  /// or 2pi - theta when (this × other)·reference < -1e-10.
  double angleTo(const OdGeVector3d& other, const OdGeVector3d& reference) const;
  /// The same as `angleTo(other, reference)`.
  double angleToAbout(const OdGeVector3d& other, const OdGeVector3d& reference) const {
    return angleTo(other, reference);
  }

  /// Each component within `tol.equalVector()`.
  bool isEqualTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  bool isParallelTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// Parallel and pointing the same way.
  bool isCodirectionalTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  bool isPerpendicularTo(const OdGeVector3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;

  /// Turns this vector by `angle` radians about `axis`, counter-clockwise seen from the tip of `axis`.
  /// A zero axis raises code 5 and leaves the vector unchanged.
  OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
  /// Applies the linear part of `matrix` (its translation does not move a vector).
  OdGeVector3d& transformBy(const OdGeMatrix3d& matrix);
  /// The part of this vector perpendicular to `planeNormal`; raises code 5 for a zero normal and then
  /// returns the vector unchanged.
  OdGeVector3d orthoProject(const OdGeVector3d& planeNormal) const;
  OdGeVector3d& negate() {
    x = -x;
    y = -y;
    z = -z;
    return *this;
  }

  /// (x, y), dropping z.
  OdGeVector2d convert2d() const { return {x, y}; }

  OdGeVector3d operator-() const { return {-x, -y, -z}; }
  OdGeVector3d operator+(const OdGeVector3d& other) const { return {x + other.x, y + other.y, z + other.z}; }
  OdGeVector3d operator-(const OdGeVector3d& other) const { return {x - other.x, y - other.y, z - other.z}; }
  OdGeVector3d operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
  OdGeVector3d operator/(double divisor) const { return {x / divisor, y / divisor, z / divisor}; }
  OdGeVector3d& operator+=(const OdGeVector3d& other) {
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
  }
  OdGeVector3d& operator-=(const OdGeVector3d& other) {
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
  }
  OdGeVector3d& operator*=(double factor) {
    x *= factor;
    y *= factor;
    z *= factor;
    return *this;
  }
  OdGeVector3d& operator/=(double divisor) {
    x /= divisor;
    y /= divisor;
    z /= divisor;
    return *this;
  }
  /// `isEqualTo` with the default tolerance.
  bool operator==(const OdGeVector3d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeVector3d& other) const { return !isEqualTo(other); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline OdGeVector3d operator*(double factor, const OdGeVector3d& vector) {
  return vector * factor;
}

inline constexpr OdGeVector3d OdGeVector3d::kXAxis{1.0, 0.0, 0.0};
inline constexpr OdGeVector3d OdGeVector3d::kYAxis{0.0, 1.0, 0.0};
inline constexpr OdGeVector3d OdGeVector3d::kZAxis{0.0, 0.0, 1.0};
inline constexpr OdGeVector3d OdGeVector3d::kZero{0.0, 0.0, 0.0};

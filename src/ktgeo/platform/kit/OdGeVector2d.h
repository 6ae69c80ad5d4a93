#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeTol.h>

class OdGeMatrix2d;

/// A 2D vector: two doubles, x then y.
///
/// Direction tests work on unit directions: two vectors are parallel when the sine of their angle is at most
/// `tol.equalVector()`, perpendicular when its cosine is. A vector no longer than `tol.equalVector()` has no
/// direction: it counts as parallel and perpendicular to every vector and as codirectional with none.
class KTGEO_API OdGeVector2d {
 public:
  constexpr OdGeVector2d() = default;
  constexpr OdGeVector2d(double xValue, double yValue) : x(xValue), y(yValue) {}

  static const OdGeVector2d kXAxis;
  static const OdGeVector2d kYAxis;
  static const OdGeVector2d kZero;

  OdGeVector2d& set(double xValue, double yValue) {
    x = xValue;
    y = yValue;
    return *this;
  }

  /// Component 0 (x) or 1 (y); any other index raises code 28.
  double operator[](unsigned index) const;
  double& operator[](unsigned index);

  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  bool isZeroLength(const OdGeTol& tol = OdGeTol::kDefault) const;
  bool isUnitLength(const OdGeTol& tol = OdGeTol::kDefault) const;

  /// Scales this vector to unit length. A vector no longer than `tol.equalVector()` raises code 5 and stays
  /// as it was.
  OdGeVector2d& normalize(const OdGeTol& tol = OdGeTol::kDefault);
  /// The unit vector of this direction; raises code 5 like `normalize` (and then returns the vector
  /// unchanged).
  OdGeVector2d normal(const OdGeTol& tol = OdGeTol::kDefault) const;

  double dotProduct(const OdGeVector2d& other) const { return x * other.x + y * other.y; }
  /// The z component of the 3D cross product: positive when `other` lies counter-clockwise of this vector.
  double crossProduct(const OdGeVector2d& other) const { return x * other.y - y * other.x; }
  /// This vector turned counter-clockwise by pi/2.
  OdGeVector2d perpVector() const { return {-y, x}; }

  /// The angle from +X counter-clockwise to this vector, in [0, 2pi): exactly pi along -X, below 2pi also
  /// for a vector just clockwise of +X, and 3pi/2 for the zero vector.
  double angle() const;
  /// The unsigned angle between the two vectors, in [0, pi]; 0 when either has zero length.
  double angleTo(const OdGeVector2d& other) const;

  /// Each component within `tol.equalVector()`.
  bool isEqualTo(const OdGeVector2d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  bool isParallelTo(const OdGeVector2d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  /// Parallel and pointing the same way.
  bool isCodirectionalTo(const OdGeVector2d& other, const OdGeTol& tol = OdGeTol::kDefault) const;
  bool isPerpendicularTo(const OdGeVector2d& other, const OdGeTol& tol = OdGeTol::kDefault) const;

  /// Turns this vector counter-clockwise by `angle` radians.
  OdGeVector2d& rotateBy(double angle);
  /// Applies the linear part of `matrix` (its translation does not move a vector).
  OdGeVector2d& transformBy(const OdGeMatrix2d& matrix);
  OdGeVector2d& negate() {
    x = -x;
    y = -y;
    return *this;
  }

  OdGeVector2d operator-() const { return {-x, -y}; }
  OdGeVector2d operator+(const OdGeVector2d& other) const { return {x + other.x, y + other.y}; }
  OdGeVector2d operator-(const OdGeVector2d& other) const { return {x - other.x, y - other.y}; }
  OdGeVector2d operator*(double factor) const { return {x * factor, y * factor}; }
  OdGeVector2d operator/(double divisor) const { return {x / divisor, y / divisor}; }
  OdGeVector2d& operator+=(const OdGeVector2d& other) {
    x += other.x;
    y += other.y;
    return *this;
  }
  OdGeVector2d& operator-=(const OdGeVector2d& other) {
    x -= other.x;
    y -= other.y;
    return *this;
  }
  OdGeVector2d& operator*=(double factor) {
    x *= factor;
    y *= factor;
    return *this;
  }
  OdGeVector2d& operator/=(double divisor) {
    x /= divisor;
    y /= divisor;
    return *this;
  }
  /// `isEqualTo` with the default tolerance.
  bool operator==(const OdGeVector2d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeVector2d& other) const { return !isEqualTo(other); }

  double x = 0.0;
  double y = 0.0;
};

inline OdGeVector2d operator*(double factor, const OdGeVector2d& vector) {
  return vector * factor;
}

inline constexpr OdGeVector2d OdGeVector2d::kXAxis{1.0, 0.0};
inline constexpr OdGeVector2d OdGeVector2d::kYAxis{0.0, 1.0};
inline constexpr OdGeVector2d OdGeVector2d::kZero{0.0, 0.0};

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>

class OdGeMatrix2d;

/// A 2D point: two doubles, x then y. Points differ by vectors; a point plus a vector is a point.
class KTGEO_API OdGePoint2d {
 public:
  constexpr OdGePoint2d() = default;
  constexpr OdGePoint2d(double xValue, double yValue) : x(xValue), y(yValue) {}

  static const OdGePoint2d kOrigin;

  OdGePoint2d& set(double xValue, double yValue) {
    x = xValue;
    y = yValue;
    return *this;
  }

  /// Coordinate 0 (x) or 1 (y); any other index raises code 28.
  double operator[](unsigned index) const;
  double& operator[](unsigned index);

  double distanceTo(const OdGePoint2d& other) const;
  double distanceSqrdTo(const OdGePoint2d& other) const {
    const double dx = x - other.x;
    const double dy = y - other.y;
    return dx * dx + dy * dy;
  }
  /// Distance at most `tol.equalPoint()`.
  bool isEqualTo(const OdGePoint2d& other, const OdGeTol& tol = OdGeTol::kDefault) const;

  /// Turns this point counter-clockwise by `angle` radians about `centre`.
  OdGePoint2d& rotateBy(double angle, const OdGePoint2d& centre = kOrigin);
  /// Applies `matrix` (with its translation).
  OdGePoint2d& transformBy(const OdGeMatrix2d& matrix);

  OdGeVector2d asVector() const { return {x, y}; }

  OdGePoint2d operator+(const OdGeVector2d& v) const { return {x + v.x, y + v.y}; }
  OdGePoint2d operator-(const OdGeVector2d& v) const { return {x - v.x, y - v.y}; }
  OdGeVector2d operator-(const OdGePoint2d& other) const { return {x - other.x, y - other.y}; }
  OdGePoint2d& operator+=(const OdGeVector2d& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  OdGePoint2d& operator-=(const OdGeVector2d& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  /// `isEqualTo` with the default tolerance.
  bool operator==(const OdGePoint2d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGePoint2d& other) const { return !isEqualTo(other); }

  double x = 0.0;
  double y = 0.0;
};

inline constexpr OdGePoint2d OdGePoint2d::kOrigin{0.0, 0.0};

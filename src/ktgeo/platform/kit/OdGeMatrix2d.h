#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>

class OdGeLine2d;

/// A 2D affine transform as a 3x3 matrix of doubles, row-major, translation in the last column. Points are
/// columns: the image of p is `entry` × (p.x, p.y, 1).
class KTGEO_API OdGeMatrix2d {
 public:
  /// The identity.
  constexpr OdGeMatrix2d() : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}

  static const OdGeMatrix2d kIdentity;

  double operator()(unsigned row, unsigned column) const;
  double& operator()(unsigned row, unsigned column);

  OdGeMatrix2d& setToIdentity();
  bool isIdentity(const OdGeTol& tol = OdGeTol::kDefault) const;
  /// Every entry within `tol.equalVector()`.
  bool isEqualTo(const OdGeMatrix2d& other, const OdGeTol& tol = OdGeTol::kDefault) const;

  /// this = left × right (apply `right` first).
  OdGeMatrix2d& setToProduct(const OdGeMatrix2d& left, const OdGeMatrix2d& right);
  /// this = left × this.
  OdGeMatrix2d& preMultBy(const OdGeMatrix2d& left);
  /// this = this × right.
  OdGeMatrix2d& postMultBy(const OdGeMatrix2d& right);
  OdGeMatrix2d operator*(const OdGeMatrix2d& right) const;
  OdGeMatrix2d& operator*=(const OdGeMatrix2d& right) { return postMultBy(right); }

  double det() const;
  /// The inverse. A singular matrix raises code 147 and yields itself unchanged.
  OdGeMatrix2d inverse(const OdGeTol& tol = OdGeTol::kDefault) const;
  OdGeMatrix2d& invert(const OdGeTol& tol = OdGeTol::kDefault);
  /// Whether `inverse` would fail: the linear part's determinant, relative to the product of its column
  /// lengths, is at most `tol.equalVector()` (for a projective matrix: a pivot relative to its row).
  bool isSingular(const OdGeTol& tol = OdGeTol::kDefault) const;

  OdGeMatrix2d& setToTranslation(const OdGeVector2d& offset);
  /// Counter-clockwise rotation by `angle` radians about `centre`.
  OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
  /// Reflection about the line through `pointOnLine` along `direction`; a zero direction raises code 5
  /// and leaves the matrix unchanged.
  OdGeMatrix2d& setToMirroring(const OdGePoint2d& pointOnLine, const OdGeVector2d& direction);
  /// Reflection about the unbounded line carrying `line`.
  OdGeMatrix2d& setToMirroring(const OdGeLine2d& line);
  /// The frame with `origin` and the axes as columns: maps (1, 0) to `xAxis`, (0, 1) to `yAxis`, the origin
  /// to `origin`.
  OdGeMatrix2d& setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                               const OdGeVector2d& yAxis);
  void getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const;

  OdGeVector2d getTranslation() const { return {entry[0][2], entry[1][2]}; }
  OdGeMatrix2d& setTranslation(const OdGeVector2d& offset);

  static OdGeMatrix2d translation(const OdGeVector2d& offset);
  static OdGeMatrix2d rotation(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin);
  static OdGeMatrix2d mirroring(const OdGePoint2d& pointOnLine, const OdGeVector2d& direction);
  static OdGeMatrix2d mirroring(const OdGeLine2d& line);

  bool operator==(const OdGeMatrix2d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeMatrix2d& other) const { return !isEqualTo(other); }

  /// Row i, column j.
  double entry[3][3];
};

inline constexpr OdGeMatrix2d OdGeMatrix2d::kIdentity{};

/// The image of `point` under `matrix`.
inline OdGePoint2d operator*(const OdGeMatrix2d& matrix, const OdGePoint2d& point) {
  return OdGePoint2d(point).transformBy(matrix);
}
/// The image of `vector` under the linear part of `matrix`.
inline OdGeVector2d operator*(const OdGeMatrix2d& matrix, const OdGeVector2d& vector) {
  return OdGeVector2d(vector).transformBy(matrix);
}

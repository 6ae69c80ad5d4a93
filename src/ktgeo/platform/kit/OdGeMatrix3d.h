#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class OdGePlane;
class OdGeLine3d;

/// A 3D transform as a 4x4 matrix of doubles, row-major, translation in the last column. Points are columns:
/// the image of p is `entry` × (p.x, p.y, p.z, 1), divided by its fourth component.
class KTGEO_API OdGeMatrix3d {
 public:
  /// The identity.
  constexpr OdGeMatrix3d()
      : entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}

  static const OdGeMatrix3d kIdentity;

  double operator()(unsigned row, unsigned column) const;
  double& operator()(unsigned row, unsigned column);

  OdGeMatrix3d& setToIdentity();
  bool isIdentity(const OdGeTol& tol = OdGeTol::kDefault) const;
  /// Every entry within `tol.equalVector()`.
  bool isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol = OdGeTol::kDefault) const;

  /// this = left × right (apply `right` first).
  OdGeMatrix3d& setToProduct(const OdGeMatrix3d& left, const OdGeMatrix3d& right);
  /// this = left × this.
  OdGeMatrix3d& preMultBy(const OdGeMatrix3d& left);
  /// this = this × right.
  OdGeMatrix3d& postMultBy(const OdGeMatrix3d& right);
  OdGeMatrix3d operator*(const OdGeMatrix3d& right) const;
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& right) { return postMultBy(right); }

  double det() const;
  /// The inverse. A singular matrix raises code 147 and yields itself unchanged.
  OdGeMatrix3d inverse(const OdGeTol& tol = OdGeTol::kDefault) const;
  OdGeMatrix3d& invert(const OdGeTol& tol = OdGeTol::kDefault);
  /// Whether `inverse` would fail: for an affine matrix, the determinant of its 3x3 part relative to the
  /// product of the column lengths is at most `tol.equalVector()`; for a projective one, a pivot relative
  /// to its row is.
  bool isSingular(const OdGeTol& tol = OdGeTol::kDefault) const;
  OdGeMatrix3d transpose() const;

  OdGeMatrix3d& setToTranslation(const OdGeVector3d& offset);
  /// Rotation by `angle` radians about the axis through `centre` along `axis`, counter-clockwise seen from
  /// the tip of `axis`. A zero axis raises code 5 and leaves the matrix unchanged.
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis,
                              const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  /// Scaling by `factor` about `centre`.
  OdGeMatrix3d& setToScaling(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  /// Reflection about the plane through `planeOrigin` with normal `planeNormal`; a zero normal raises
  /// code 5 and leaves the matrix unchanged.
  OdGeMatrix3d& setToMirroringPlane(const OdGePoint3d& planeOrigin, const OdGeVector3d& planeNormal);
  /// Reflection about the line through `pointOnLine` along `direction` (a half turn about it); a zero
  /// direction raises code 5 and leaves the matrix unchanged.
  OdGeMatrix3d& setToMirroringLine(const OdGePoint3d& pointOnLine, const OdGeVector3d& direction);
  /// Reflection through a point: every point p goes to 2·centre − p.
  OdGeMatrix3d& setToMirroring(const OdGePoint3d& centre);
  OdGeMatrix3d& setToMirroring(const OdGePlane& plane);
  OdGeMatrix3d& setToMirroring(const OdGeLine3d& line);
  /// The frame with `origin` and the three axes as columns: maps X, Y, Z to the axes and the origin to
  /// `origin`. The axes are taken as given (neither normalised nor made square).
  OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                               const OdGeVector3d& yAxis, const OdGeVector3d& zAxis);
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                      OdGeVector3d& zAxis) const;
  /// The matrix that carries the frame (fromOrigin, fromX, fromY, fromZ) onto the frame (toOrigin, toX, toY,
  /// toZ); raises code 147 when the first frame is singular.
  OdGeMatrix3d& setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                   const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                   const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                   const OdGeVector3d& toY, const OdGeVector3d& toZ);

  OdGeVector3d getTranslation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
  OdGeMatrix3d& setTranslation(const OdGeVector3d& offset);

  static OdGeMatrix3d translation(const OdGeVector3d& offset);
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                               const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  static OdGeMatrix3d mirroring(const OdGePoint3d& centre);
  static OdGeMatrix3d mirroring(const OdGePlane& plane);
  static OdGeMatrix3d mirroring(const OdGeLine3d& line);

  bool operator==(const OdGeMatrix3d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeMatrix3d& other) const { return !isEqualTo(other); }

  /// Row i, column j.
  double entry[4][4];
};

inline constexpr OdGeMatrix3d OdGeMatrix3d::kIdentity{};

/// The image of `point` under `matrix` (homogeneous).
inline OdGePoint3d operator*(const OdGeMatrix3d& matrix, const OdGePoint3d& point) {
  return OdGePoint3d(point).transformBy(matrix);
}
/// The image of `vector` under the linear part of `matrix`.
inline OdGeVector3d operator*(const OdGeMatrix3d& matrix, const OdGeVector3d& vector) {
  return OdGeVector3d(vector).transformBy(matrix);
}

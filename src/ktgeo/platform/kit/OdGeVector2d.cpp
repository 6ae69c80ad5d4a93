/*
 * Implements the measuring, comparing and turning of 2D vectors. Tolerance tests and normalization
 * go to shared detail helpers, while angle and rotation are worked out here on the two components.
 */
#include <ktgeo/platform/kit/OdGeVector2d.h>

#include <cmath>

#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/detail/OdGeAngle.h>
#include <ktgeo/platform/kit/detail/OdGeVectorMath.h>

namespace {

// The direction of a zero vector, by convention of the kit.
constexpr double kZeroVectorAngle = 1.5 * std::numbers::pi;

}  // namespace

double OdGeVector2d::operator[](unsigned index) const {
  return detail::odGeCoordinate(*this, index);
}

double& OdGeVector2d::operator[](unsigned index) {
  return detail::odGeCoordinate(*this, index);
}

double OdGeVector2d::length() const {
  return std::hypot(x, y);
}

bool OdGeVector2d::isZeroLength(const OdGeTol& tol) const {
  return detail::odGeIsZeroLength(*this, tol);
}

bool OdGeVector2d::isUnitLength(const OdGeTol& tol) const {
  return detail::odGeIsUnitLength(*this, tol);
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol) {
  return detail::odGeNormalize(*this, tol);
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const {
  // Normalizes a copy, so this vector keeps its length.
  return OdGeVector2d(*this).normalize(tol);
}

double OdGeVector2d::angle() const {
  // atan2 does not fail for two zeros, so the zero vector needs its own branch. Its angle equals
  // that of (0, -1); callers who must tell them apart have to test the length.
  if (x == 0.0 && y == 0.0) return kZeroVectorAngle;
  // atan2 answers between -pi and pi, so negative angles need folding: (0, -1) gives -pi/2, which
  // becomes 3pi/2.
  return detail::odGeAngleIntoTurn(std::atan2(y, x));
}

double OdGeVector2d::angleTo(const OdGeVector2d& other) const {
  return detail::odGeUnsignedAngle(*this, other);
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& other, const OdGeTol& tol) const {
  return detail::odGeComponentsEqual(*this, other, tol);
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& other, const OdGeTol& tol) const {
  return detail::odGeIsParallel(*this, other, tol);
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& other, const OdGeTol& tol) const {
  return detail::odGeIsCodirectional(*this, other, tol);
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& other, const OdGeTol& tol) const {
  return detail::odGeIsPerpendicular(*this, other, tol);
}

OdGeVector2d& OdGeVector2d::rotateBy(double angle) {
  double sine = 0.0;
  double cosine = 1.0;
  detail::odGeSinCos(angle, sine, cosine);
  // Both results are computed before either component is written, because each needs the old x and
  // y. Turning (1, 0) by pi/2 gives about (0, 1).
  const double turnedX = x * cosine - y * sine;
  const double turnedY = x * sine + y * cosine;
  x = turnedX;
  y = turnedY;
  return *this;
}

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& matrix) {
  double coordinates[2] = {x, y};
  // The array is both input and output of the mapping, so the new components are read back from
  // it.
  detail::odGeMapLinear(matrix.entry, coordinates);
  return set(coordinates[0], coordinates[1]);
}

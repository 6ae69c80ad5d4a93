/*
 * Implements the measuring, comparing, turning and projecting of 3D vectors. Tolerance tests and
 * normalization go to shared detail helpers; rotation builds a matrix and passes through
 * transformBy. The methods that divide by a length or need an axis first reject an exactly zero
 * vector through odRaiseError.
 */
#include <ktgeo/platform/kit/OdGeVector3d.h>

#include <cmath>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/detail/OdGeAngle.h>
#include <ktgeo/platform/kit/detail/OdGeVectorMath.h>

namespace {

// How far below zero (this × other)·reference must be for the turn to count as clockwise.
constexpr double kClockwiseThreshold = 1e-10;

}  // namespace

double OdGeVector3d::operator[](unsigned index) const {
  return detail::odGeCoordinate(*this, index);
}

double& OdGeVector3d::operator[](unsigned index) {
  return detail::odGeCoordinate(*this, index);
}

double OdGeVector3d::length() const {
  return std::sqrt(x * x + y * y + z * z);
}

bool OdGeVector3d::isZeroLength(const OdGeTol& tol) const {
  return detail::odGeIsZeroLength(*this, tol);
}

bool OdGeVector3d::isUnitLength(const OdGeTol& tol) const {
  return detail::odGeIsUnitLength(*this, tol);
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol) {
  return detail::odGeNormalize(*this, tol);
}

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const {
  return OdGeVector3d(*this).normalize(tol);
}

OdGeVector3d OdGeVector3d::perpVector() const {
  if (x == 0.0 && y == 0.0 && z == 0.0) {
    odRaiseError(eDegenerateInput);
    return kZero;
  }
  // Absolute values are compared because only the lean towards an axis matters, not its sign.
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const double az = std::fabs(z);
  // Crossing with the axis this vector leans on least keeps the product far from zero.
  const OdGeVector3d& axis = (ax <= ay && ax <= az) ? kXAxis : (ay <= az ? kYAxis : kZAxis);
  // For (0, 0, 5) the x and y components tie at 0 and X wins; the product is (0, 5, 0), which
  // scales to (0, 1, 0). Changing the tie order would change the vector returned.
  const OdGeVector3d perpendicular = crossProduct(axis);
  return perpendicular / perpendicular.length();
}

double OdGeVector3d::angleTo(const OdGeVector3d& other) const {
  return detail::odGeUnsignedAngle(*this, other);
}

double OdGeVector3d::angleTo(const OdGeVector3d& other, const OdGeVector3d& reference) const {
  const double unsignedAngle = angleTo(other);
  // For (1, 0, 0) to (0, -1, 0) about (0, 0, 1) the triple product is -1, so pi/2 becomes 3pi/2.
  // Parallel and opposite vectors give a product near zero and keep the unsigned angle, 0 or pi.
  if (crossProduct(other).dotProduct(reference) < -kClockwiseThreshold) {
    // Folding keeps the result below 2pi when the unsigned angle is so small that the subtraction
    // rounds to a full turn.
    return detail::odGeAngleIntoTurn(detail::kOdGeTwoPi - unsignedAngle);
  }
  return unsignedAngle;
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  return detail::odGeComponentsEqual(*this, other, tol);
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  return detail::odGeIsParallel(*this, other, tol);
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  return detail::odGeIsCodirectional(*this, other, tol);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  return detail::odGeIsPerpendicular(*this, other, tol);
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis) {
  // The check comes first because a zero axis defines no rotation to build a matrix from.
  if (axis.lengthSqrd() == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  return transformBy(OdGeMatrix3d::rotation(angle, axis));
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& matrix) {
  double coordinates[3] = {x, y, z};
  detail::odGeMapLinear(matrix.entry, coordinates);
  return set(coordinates[0], coordinates[1], coordinates[2]);
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const {
  const double normalSqrd = planeNormal.lengthSqrd();
  if (normalSqrd == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  // Removes the component along the normal, which may have any nonzero length. For (3, 4, 5) and
  // normal (0, 0, 2) the factor is 10 / 4 = 2.5, leaving (3, 4, 0).
  return *this - planeNormal * (dotProduct(planeNormal) / normalSqrd);
}

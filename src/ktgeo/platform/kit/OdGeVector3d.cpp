#include <ktgeo/platform/kit/OdGeVector3d.h>

#include <cmath>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/detail/OdGeAngle.h>

namespace {

// How far below zero (this × other)·reference must be for the turn to count as clockwise.
constexpr double kClockwiseThreshold = 1e-10;

}  // namespace

double OdGeVector3d::operator[](unsigned index) const {
  if (index > 2) odThrowError(eInvalidIndex);
  return index == 0 ? x : (index == 1 ? y : z);
}

double& OdGeVector3d::operator[](unsigned index) {
  if (index > 2) odThrowError(eInvalidIndex);
  return index == 0 ? x : (index == 1 ? y : z);
}

double OdGeVector3d::length() const {
  return std::sqrt(x * x + y * y + z * z);
}

bool OdGeVector3d::isZeroLength(const OdGeTol& tol) const {
  return length() <= tol.equalVector();
}

bool OdGeVector3d::isUnitLength(const OdGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol) {
  const double size = length();
  if (size <= tol.equalVector()) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  x /= size;
  y /= size;
  z /= size;
  return *this;
}

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const {
  return OdGeVector3d(*this).normalize(tol);
}

OdGeVector3d OdGeVector3d::perpVector() const {
  if (x == 0.0 && y == 0.0 && z == 0.0) {
    odRaiseError(eDegenerateInput);
    return kZero;
  }
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const double az = std::fabs(z);
  // Crossing with the axis this vector leans on least keeps the product far from zero.
  const OdGeVector3d& axis = (ax <= ay && ax <= az) ? kXAxis : (ay <= az ? kYAxis : kZAxis);
  const OdGeVector3d perpendicular = crossProduct(axis);
  return perpendicular / perpendicular.length();
}

double OdGeVector3d::angleTo(const OdGeVector3d& other) const {
  if (lengthSqrd() == 0.0 || other.lengthSqrd() == 0.0) return 0.0;
  // atan2 of |sin| and cos stays accurate near 0 and pi, where acos of the dot product would not.
  return std::atan2(crossProduct(other).length(), dotProduct(other));
}

double OdGeVector3d::angleTo(const OdGeVector3d& other, const OdGeVector3d& reference) const {
  const double unsignedAngle = angleTo(other);
  if (crossProduct(other).dotProduct(reference) < -kClockwiseThreshold) {
    return detail::odGeAngleIntoTurn(detail::kOdGeTwoPi - unsignedAngle);
  }
  return unsignedAngle;
}

bool OdGeVector3d::isEqualTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  return std::fabs(x - other.x) <= tol.equalVector() && std::fabs(y - other.y) <= tol.equalVector() &&
         std::fabs(z - other.z) <= tol.equalVector();
}

// The sine and cosine of the angle between the directions are compared through the products of the lengths,
// which avoids normalising either vector.
bool OdGeVector3d::isParallelTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  const double ownLength = length();
  const double otherLength = other.length();
  if (ownLength <= tol.equalVector() || otherLength <= tol.equalVector()) return true;
  return crossProduct(other).length() <= tol.equalVector() * ownLength * otherLength;
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  if (length() <= tol.equalVector() || other.length() <= tol.equalVector()) return false;
  return dotProduct(other) > 0.0 && isParallelTo(other, tol);
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& other, const OdGeTol& tol) const {
  const double ownLength = length();
  const double otherLength = other.length();
  if (ownLength <= tol.equalVector() || otherLength <= tol.equalVector()) return true;
  return std::fabs(dotProduct(other)) <= tol.equalVector() * ownLength * otherLength;
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis) {
  if (axis.lengthSqrd() == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  return transformBy(OdGeMatrix3d::rotation(angle, axis));
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& matrix) {
  const auto& m = matrix.entry;
  const double mappedX = m[0][0] * x + m[0][1] * y + m[0][2] * z;
  const double mappedY = m[1][0] * x + m[1][1] * y + m[1][2] * z;
  const double mappedZ = m[2][0] * x + m[2][1] * y + m[2][2] * z;
  return set(mappedX, mappedY, mappedZ);
}

OdGeVector3d OdGeVector3d::orthoProject(const OdGeVector3d& planeNormal) const {
  const double normalSqrd = planeNormal.lengthSqrd();
  if (normalSqrd == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  return *this - planeNormal * (dotProduct(planeNormal) / normalSqrd);
}

#include <ktgeo/platform/kit/OdGeVector2d.h>

#include <cmath>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/detail/OdGeAngle.h>

namespace {

// The direction of a zero vector, by convention of the kit.
constexpr double kZeroVectorAngle = 1.5 * std::numbers::pi;

}  // namespace

double OdGeVector2d::operator[](unsigned index) const {
  if (index > 1) odThrowError(eInvalidIndex);
  return index == 0 ? x : y;
}

double& OdGeVector2d::operator[](unsigned index) {
  if (index > 1) odThrowError(eInvalidIndex);
  return index == 0 ? x : y;
}

double OdGeVector2d::length() const {
  return std::hypot(x, y);
}

bool OdGeVector2d::isZeroLength(const OdGeTol& tol) const {
  return length() <= tol.equalVector();
}

bool OdGeVector2d::isUnitLength(const OdGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol) {
  const double size = length();
  if (size <= tol.equalVector()) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  x /= size;
  y /= size;
  return *this;
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const {
  return OdGeVector2d(*this).normalize(tol);
}

double OdGeVector2d::angle() const {
  if (x == 0.0 && y == 0.0) return kZeroVectorAngle;
  return detail::odGeAngleIntoTurn(std::atan2(y, x));
}

double OdGeVector2d::angleTo(const OdGeVector2d& other) const {
  if (lengthSqrd() == 0.0 || other.lengthSqrd() == 0.0) return 0.0;
  return std::atan2(std::fabs(crossProduct(other)), dotProduct(other));
}

bool OdGeVector2d::isEqualTo(const OdGeVector2d& other, const OdGeTol& tol) const {
  return std::fabs(x - other.x) <= tol.equalVector() && std::fabs(y - other.y) <= tol.equalVector();
}

// The sine and cosine of the angle between the directions are compared through the products of the lengths,
// which avoids normalising either vector.
bool OdGeVector2d::isParallelTo(const OdGeVector2d& other, const OdGeTol& tol) const {
  const double ownLength = length();
  const double otherLength = other.length();
  if (ownLength <= tol.equalVector() || otherLength <= tol.equalVector()) return true;
  return std::fabs(crossProduct(other)) <= tol.equalVector() * ownLength * otherLength;
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& other, const OdGeTol& tol) const {
  if (length() <= tol.equalVector() || other.length() <= tol.equalVector()) return false;
  return dotProduct(other) > 0.0 && isParallelTo(other, tol);
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& other, const OdGeTol& tol) const {
  const double ownLength = length();
  const double otherLength = other.length();
  if (ownLength <= tol.equalVector() || otherLength <= tol.equalVector()) return true;
  return std::fabs(dotProduct(other)) <= tol.equalVector() * ownLength * otherLength;
}

OdGeVector2d& OdGeVector2d::rotateBy(double angle) {
  double sine = 0.0;
  double cosine = 1.0;
  detail::odGeSinCos(angle, sine, cosine);
  const double turnedX = x * cosine - y * sine;
  const double turnedY = x * sine + y * cosine;
  x = turnedX;
  y = turnedY;
  return *this;
}

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& matrix) {
  const double mappedX = matrix.entry[0][0] * x + matrix.entry[0][1] * y;
  const double mappedY = matrix.entry[1][0] * x + matrix.entry[1][1] * y;
  x = mappedX;
  y = mappedY;
  return *this;
}

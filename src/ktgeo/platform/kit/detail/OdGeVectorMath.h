#pragma once

#include <cmath>
#include <cstddef>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

// The bodies that the 2D and the 3D points and vectors share. Each works on the value's own `length()`,
// products and coordinates, so a 2D and a 3D value give exactly the answers their classes always gave.
namespace detail {

/// Whether the point or vector type `Value` has a z coordinate.
template <class Value>
inline constexpr bool kOdGeHasZ = requires(const Value& value) {
  value.z;
};

/// Coordinate `index` of a point or vector: 0 x, 1 y and, in 3D, 2 z; any other index raises code 28.
template <class Value>
auto& odGeCoordinate(Value& value, unsigned index) {
  constexpr unsigned kCount = kOdGeHasZ<Value> ? 3 : 2;
  if (index >= kCount) odThrowError(eInvalidIndex);
  if (index == 0) return value.x;
  if constexpr (kOdGeHasZ<Value>) {
    if (index == 2) return value.z;
  }
  return value.y;
}

/// The size of the cross product: the sine of the angle between the vectors times both their lengths.
inline double odGeCrossSize(const OdGeVector2d& a, const OdGeVector2d& b) {
  return std::fabs(a.crossProduct(b));
}
inline double odGeCrossSize(const OdGeVector3d& a, const OdGeVector3d& b) {
  return a.crossProduct(b).length();
}

template <class Vector>
bool odGeIsZeroLength(const Vector& vector, const OdGeTol& tol) {
  return vector.length() <= tol.equalVector();
}

template <class Vector>
bool odGeIsUnitLength(const Vector& vector, const OdGeTol& tol) {
  return std::fabs(vector.length() - 1.0) <= tol.equalVector();
}

/// Scales `vector` to unit length; one no longer than `tol.equalVector()` raises code 5 and stays as it was.
template <class Vector>
Vector& odGeNormalize(Vector& vector, const OdGeTol& tol) {
  const double size = vector.length();
  if (size <= tol.equalVector()) {
    odRaiseError(eDegenerateInput);
    return vector;
  }
  return vector /= size;
}

/// Each component within `tol.equalVector()`.
template <class Vector>
bool odGeComponentsEqual(const Vector& a, const Vector& b, const OdGeTol& tol) {
  const double limit = tol.equalVector();
  const bool planeEqual = std::fabs(a.x - b.x) <= limit && std::fabs(a.y - b.y) <= limit;
  if constexpr (kOdGeHasZ<Vector>) {
    return planeEqual && std::fabs(a.z - b.z) <= limit;
  } else {
    return planeEqual;
  }
}

/// The unsigned angle between the vectors, in [0, pi]; 0 when either has zero length.
template <class Vector>
double odGeUnsignedAngle(const Vector& a, const Vector& b) {
  if (a.lengthSqrd() == 0.0 || b.lengthSqrd() == 0.0) return 0.0;
  // atan2 of |sin| and cos stays accurate near 0 and pi, where acos of the dot product would not.
  return std::atan2(odGeCrossSize(a, b), a.dotProduct(b));
}

// The direction tests compare the sine and cosine of the angle through the products of the lengths, which
// avoids normalising either vector. A vector no longer than the tolerance has no direction: it is parallel
// and perpendicular to every vector and codirectional with none.

template <class Vector>
bool odGeIsParallel(const Vector& a, const Vector& b, const OdGeTol& tol) {
  const double ownLength = a.length();
  const double otherLength = b.length();
  if (ownLength <= tol.equalVector() || otherLength <= tol.equalVector()) return true;
  return odGeCrossSize(a, b) <= tol.equalVector() * ownLength * otherLength;
}

template <class Vector>
bool odGeIsCodirectional(const Vector& a, const Vector& b, const OdGeTol& tol) {
  if (a.length() <= tol.equalVector() || b.length() <= tol.equalVector()) return false;
  return a.dotProduct(b) > 0.0 && odGeIsParallel(a, b, tol);
}

template <class Vector>
bool odGeIsPerpendicular(const Vector& a, const Vector& b, const OdGeTol& tol) {
  const double ownLength = a.length();
  const double otherLength = b.length();
  if (ownLength <= tol.equalVector() || otherLength <= tol.equalVector()) return true;
  return std::fabs(a.dotProduct(b)) <= tol.equalVector() * ownLength * otherLength;
}

/// `coordinates` (N of them) mapped by the linear part of the (N+1)-square matrix `entries`.
template <std::size_t Rows>
void odGeMapLinear(const double (&entries)[Rows][Rows], double (&coordinates)[Rows - 1]) {
  double mapped[Rows - 1];
  for (std::size_t i = 0; i + 1 < Rows; ++i) {
    double sum = entries[i][0] * coordinates[0];
    for (std::size_t j = 1; j + 1 < Rows; ++j)
      sum += entries[i][j] * coordinates[j];
    mapped[i] = sum;
  }
  for (std::size_t i = 0; i + 1 < Rows; ++i)
    coordinates[i] = mapped[i];
}

/// `coordinates` (N of them) mapped by the (N+1)-square matrix `entries` as a homogeneous transform: with the
/// translation, divided by the last row's weight. A weight of 0 has no finite image and is left undivided.
template <std::size_t Rows>
void odGeMapHomogeneous(const double (&entries)[Rows][Rows], double (&coordinates)[Rows - 1]) {
  double mapped[Rows];
  for (std::size_t i = 0; i < Rows; ++i) {
    double sum = entries[i][0] * coordinates[0];
    for (std::size_t j = 1; j + 1 < Rows; ++j)
      sum += entries[i][j] * coordinates[j];
    mapped[i] = sum + entries[i][Rows - 1];
  }
  const double weight = mapped[Rows - 1];
  const bool divide = weight != 1.0 && weight != 0.0;
  for (std::size_t i = 0; i + 1 < Rows; ++i)
    coordinates[i] = divide ? mapped[i] / weight : mapped[i];
}

}  // namespace detail

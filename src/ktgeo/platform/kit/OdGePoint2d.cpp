/*
 * Implements the indexed access, tolerance comparison and in-place moves of a 2D point, leaving
 * matrix and vector arithmetic to shared helpers.
 */
#include <ktgeo/platform/kit/OdGePoint2d.h>

#include <cmath>

#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/detail/OdGeVectorMath.h>

double OdGePoint2d::operator[](unsigned index) const {
  return detail::odGeCoordinate(*this, index);
}

double& OdGePoint2d::operator[](unsigned index) {
  return detail::odGeCoordinate(*this, index);
}

double OdGePoint2d::distanceTo(const OdGePoint2d& other) const {
  // `hypot` avoids the overflow that squaring large differences could cause.
  return std::hypot(x - other.x, y - other.y);
}

bool OdGePoint2d::isEqualTo(const OdGePoint2d& other, const OdGeTol& tol) const {
  return distanceTo(other) <= tol.equalPoint();
}

// Turns the offset from the centre: (3, 1) about (1, 1) by a quarter turn has offset (2, 0), which
// becomes (0, 2), giving (1, 3).
OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& centre) {
  *this = centre + (*this - centre).rotateBy(angle);
  return *this;
}

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& matrix) {
  double coordinates[2] = {x, y};
  detail::odGeMapHomogeneous(matrix.entry, coordinates);
  return set(coordinates[0], coordinates[1]);
}

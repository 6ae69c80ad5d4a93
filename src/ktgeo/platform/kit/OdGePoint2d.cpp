#include <ktgeo/platform/kit/OdGePoint2d.h>

#include <cmath>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>

double OdGePoint2d::operator[](unsigned index) const {
  if (index > 1) odThrowError(eInvalidIndex);
  return index == 0 ? x : y;
}

double& OdGePoint2d::operator[](unsigned index) {
  if (index > 1) odThrowError(eInvalidIndex);
  return index == 0 ? x : y;
}

double OdGePoint2d::distanceTo(const OdGePoint2d& other) const {
  return std::hypot(x - other.x, y - other.y);
}

bool OdGePoint2d::isEqualTo(const OdGePoint2d& other, const OdGeTol& tol) const {
  return distanceTo(other) <= tol.equalPoint();
}

OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& centre) {
  *this = centre + (*this - centre).rotateBy(angle);
  return *this;
}

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& matrix) {
  const double mappedX = matrix.entry[0][0] * x + matrix.entry[0][1] * y + matrix.entry[0][2];
  const double mappedY = matrix.entry[1][0] * x + matrix.entry[1][1] * y + matrix.entry[1][2];
  const double weight = matrix.entry[2][0] * x + matrix.entry[2][1] * y + matrix.entry[2][2];
  // A projective matrix maps through the homogeneous weight; a weight of 0 has no finite image and is
  // left undivided.
  if (weight != 1.0 && weight != 0.0) {
    x = mappedX / weight;
    y = mappedY / weight;
  } else {
    x = mappedX;
    y = mappedY;
  }
  return *this;
}

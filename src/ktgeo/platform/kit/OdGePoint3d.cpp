/*
 * Measures, compares, rotates, transforms and projects 3D points. Most operations subtract a
 * reference point to get a vector, do the arithmetic there and add the result back to a point.
 * Inputs that define no direction are reported through odRaiseError, and the point is then
 * returned unchanged.
 */
#include <ktgeo/platform/kit/OdGePoint3d.h>

#include <cmath>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/detail/OdGeVectorMath.h>

double OdGePoint3d::operator[](unsigned index) const {
  return detail::odGeCoordinate(*this, index);
}

double& OdGePoint3d::operator[](unsigned index) {
  return detail::odGeCoordinate(*this, index);
}

double OdGePoint3d::distanceTo(const OdGePoint3d& other) const {
  return (*this - other).length();
}

bool OdGePoint3d::isEqualTo(const OdGePoint3d& other, const OdGeTol& tol) const {
  // The tolerance bounds the straight-line distance, not each coordinate, and the bound itself
  // still counts as equal.
  return distanceTo(other) <= tol.equalPoint();
}

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  // The test is exact: an axis of any nonzero length goes on to the rotation.
  if (axis.lengthSqrd() == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  // Turning the offset from the centre keeps the centre exactly fixed, also far from the origin.
  *this = centre + (*this - centre).transformBy(OdGeMatrix3d::rotation(angle, axis));
  return *this;
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& matrix) {
  double coordinates[3] = {x, y, z};
  detail::odGeMapHomogeneous(matrix.entry, coordinates);
  return set(coordinates[0], coordinates[1], coordinates[2]);
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePoint3d& planeOrigin, const OdGeVector3d& planeNormal) const {
  const double normalSqrd = planeNormal.lengthSqrd();
  if (normalSqrd == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  // Dividing by the squared length lets the normal have any nonzero length. For (1, 2, 5), a plane
  // through the origin and normal (0, 0, 2), the factor is 10 / 4 = 2.5, which gives (1, 2, 0).
  return *this - planeNormal * ((*this - planeOrigin).dotProduct(planeNormal) / normalSqrd);
}

OdGePoint3d OdGePoint3d::project(const OdGePoint3d& planeOrigin, const OdGeVector3d& planeNormal,
                                 const OdGeVector3d& direction) const {
  const double normalLength = planeNormal.length();
  const double directionLength = direction.length();
  if (normalLength == 0.0 || directionLength == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  // A direction within the default tolerance of the plane meets it nowhere, or everywhere.
  const double along = direction.dotProduct(planeNormal);
  // Scaling the tolerance by both lengths compares the sine of the angle between direction and
  // plane, so the lengths of the inputs do not matter.
  if (std::fabs(along) <= OdGeTol::kDefault.equalVector() * normalLength * directionLength) {
    odRaiseError(eDirectionInPlane);
    return *this;
  }
  const double height = (*this - planeOrigin).dotProduct(planeNormal);
  // From (0, 0, 4) along (1, 0, -2) onto z = 0 with normal (0, 0, 1), height is 4 and along is -2,
  // so the result is (2, 0, 0). The sign of direction does not matter.
  return *this - direction * (height / along);
}

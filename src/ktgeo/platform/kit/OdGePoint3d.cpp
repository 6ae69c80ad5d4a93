#include <ktgeo/platform/kit/OdGePoint3d.h>

#include <cmath>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>

double OdGePoint3d::operator[](unsigned index) const {
  if (index > 2) odThrowError(eInvalidIndex);
  return index == 0 ? x : (index == 1 ? y : z);
}

double& OdGePoint3d::operator[](unsigned index) {
  if (index > 2) odThrowError(eInvalidIndex);
  return index == 0 ? x : (index == 1 ? y : z);
}

double OdGePoint3d::distanceTo(const OdGePoint3d& other) const {
  return (*this - other).length();
}

bool OdGePoint3d::isEqualTo(const OdGePoint3d& other, const OdGeTol& tol) const {
  return distanceTo(other) <= tol.equalPoint();
}

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  if (axis.lengthSqrd() == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  // Turning the offset from the centre keeps the centre exactly fixed, also far from the origin.
  *this = centre + (*this - centre).transformBy(OdGeMatrix3d::rotation(angle, axis));
  return *this;
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& matrix) {
  const auto& m = matrix.entry;
  const double mappedX = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
  const double mappedY = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
  const double mappedZ = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
  const double weight = m[3][0] * x + m[3][1] * y + m[3][2] * z + m[3][3];
  // A weight of 0 has no finite image; the point is then left undivided.
  if (weight != 1.0 && weight != 0.0) return set(mappedX / weight, mappedY / weight, mappedZ / weight);
  return set(mappedX, mappedY, mappedZ);
}

OdGePoint3d OdGePoint3d::orthoProject(const OdGePoint3d& planeOrigin, const OdGeVector3d& planeNormal) const {
  const double normalSqrd = planeNormal.lengthSqrd();
  if (normalSqrd == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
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
  if (std::fabs(along) <= OdGeTol::kDefault.equalVector() * normalLength * directionLength) {
    odRaiseError(eDirectionInPlane);
    return *this;
  }
  const double height = (*this - planeOrigin).dotProduct(planeNormal);
  return *this - direction * (height / along);
}

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/platform/kit/OdGeLinearEnt3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

#include <cmath>

constinit const OdGePlane OdGePlane::kXYPlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
constinit const OdGePlane OdGePlane::kYZPlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis);
constinit const OdGePlane OdGePlane::kZXPlane(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis);

namespace {

// The determinant of the linear part of an affine matrix.
double linearDet(const OdGeMatrix3d& m) {
  const auto& e = m.entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
         e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

}  // namespace

OdGePlane::OdGePlane(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt) {
  set(uPnt, origin, vPnt);
}

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal) {
  m_origin = origin;
  m_normal = normal;
  return *this;
}

OdGePlane& OdGePlane::set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt) {
  const OdGeVector3d u = uPnt - origin;
  const OdGeVector3d v = vPnt - origin;
  const OdGeVector3d normal = u.crossProduct(v);
  // Collinear points span no plane: the sine of their angle, not the raw cross product, decides.
  if (u.isZeroLength() || v.isZeroLength() ||
      normal.length() <= OdGeTol::kDefaultValue * u.length() * v.length()) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  m_origin = origin;
  m_normal = normal / normal.length();
  return *this;
}

OdGeVector3d OdGePlane::unitNormal() const {
  return m_normal.normal();
}

double OdGePlane::signedDistanceTo(const OdGePoint3d& point) const {
  return (point - m_origin).dotProduct(unitNormal());
}

double OdGePlane::distanceTo(const OdGePoint3d& point) const {
  return std::fabs(signedDistanceTo(point));
}

OdGePoint3d OdGePlane::closestPointTo(const OdGePoint3d& point) const {
  const OdGeVector3d unit = unitNormal();
  return point - unit * (point - m_origin).dotProduct(unit);
}

bool OdGePlane::isOn(const OdGePoint3d& point, const OdGeTol& tol) const {
  return distanceTo(point) <= tol.equalPoint();
}

bool OdGePlane::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol) const {
  return line.intersectWith(*this, point, tol);
}

bool OdGePlane::intersectWith(const OdGePlane& other, OdGeLine3d& line, const OdGeTol& tol) const {
  if (isParallelTo(other, tol)) return false;
  const OdGeVector3d first = unitNormal();
  const OdGeVector3d second = other.unitNormal();
  const OdGeVector3d along = first.crossProduct(second);
  // From this plane's point, step within this plane towards the other: x = k (second - c·first) meets the
  // other plane where second·x equals the other plane's height above this point.
  const double cosine = first.dotProduct(second);
  const double height = (other.m_origin - m_origin).dotProduct(second);
  const double step = height / along.lengthSqrd();
  line.set(m_origin + (second - first * cosine) * step, along / along.length());
  return true;
}

bool OdGePlane::isParallelTo(const OdGePlane& other, const OdGeTol& tol) const {
  return m_normal.isParallelTo(other.m_normal, tol);
}

bool OdGePlane::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
  return line.isParallelTo(*this, tol);
}

bool OdGePlane::isPerpendicularTo(const OdGePlane& other, const OdGeTol& tol) const {
  return m_normal.isPerpendicularTo(other.m_normal, tol);
}

bool OdGePlane::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const {
  return line.isPerpendicularTo(*this, tol);
}

bool OdGePlane::isCoplanarTo(const OdGePlane& other, const OdGeTol& tol) const {
  return isParallelTo(other, tol) && isOn(other.m_origin, tol);
}

OdGePlane& OdGePlane::transformBy(const OdGeMatrix3d& matrix) {
  const double normalLength = m_normal.length();
  OdGeVector3d normal = m_normal;
  if (normalLength > 0.0) {
    // The images of two directions in the plane span the new plane; their cross product points to the image
    // of the side above once a mirroring matrix has had its turn reversed.
    const OdGeVector3d unit = m_normal / normalLength;
    const OdGeVector3d u = OdGeVector3d(unit.perpVector()).transformBy(matrix);
    const OdGeVector3d v = OdGeVector3d(unit.crossProduct(unit.perpVector())).transformBy(matrix);
    OdGeVector3d image = u.crossProduct(v);
    const double imageLength = image.length();
    if (imageLength <= OdGeTol::kDefaultValue * u.length() * v.length() || imageLength == 0.0) {
      odRaiseError(eSingularMatrix);
      return *this;
    }
    if (linearDet(matrix) < 0.0) image.negate();
    normal = image * (normalLength / imageLength);
  }
  m_origin.transformBy(matrix);
  m_normal = normal;
  return *this;
}

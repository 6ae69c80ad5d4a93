/*
 * Builds, combines and inverts 3 × 3 matrices for 2D affine maps, with the axes in the first two
 * columns and the translation in the third. The setters reset to identity, fill the 2 × 2 part and
 * write the translation last, because rotation and mirroring compute it from the part already
 * filled. The static makers run the matching setter on a fresh matrix.
 */
#include <ktgeo/platform/kit/OdGeMatrix2d.h>

#include <cmath>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/detail/OdGeAngle.h>
#include <ktgeo/platform/kit/detail/OdGeMatrixMath.h>

namespace {

using Entries = detail::OdGeEntries<3>;

// Determinant of the 2 × 2 part alone; the translation does not enter.
double det2(const Entries& m) {
  return m[0][0] * m[1][1] - m[0][1] * m[1][0];
}

// An affine frame is singular when its area is small against the product of its edge lengths: this
// measures flatness alone, whatever the scale or the translation.
bool isAffineSingular(const Entries& m, double tol) {
  // The product of the two column lengths, so the ratio tested below is the sine of the angle
  // between the axes. Columns (1000, 0) and (0, 0.001) give 1 / 1 and pass, while (1, 0) and (1,
  // 0) give 0 and are singular.
  const double bound = std::hypot(m[0][0], m[1][0]) * std::hypot(m[0][1], m[1][1]);
  return bound == 0.0 || std::fabs(det2(m)) <= tol * bound;
}

// On a singular input, out is left untouched. The two tables must be distinct, as entries of m are
// still read after out has been partly written.
bool invertAffine(const Entries& m, Entries& out, double tol) {
  if (isAffineSingular(m, tol)) return false;
  const double inverseDet = 1.0 / det2(m);
  out[0][0] = m[1][1] * inverseDet;
  out[0][1] = -m[0][1] * inverseDet;
  out[1][0] = -m[1][0] * inverseDet;
  out[1][1] = m[0][0] * inverseDet;
  // The inverse translation is minus the inverted 2 × 2 part times the old translation, so that
  // part must be filled first. A scale of 2 with translation (6, 0) inverts to 0.5 and (-3, 0).
  out[0][2] = -(out[0][0] * m[0][2] + out[0][1] * m[1][2]);
  out[1][2] = -(out[1][0] * m[0][2] + out[1][1] * m[1][2]);
  out[2][0] = out[2][1] = 0.0;
  out[2][2] = 1.0;
  return true;
}

}  // namespace

double OdGeMatrix2d::operator()(unsigned row, unsigned column) const {
  return detail::odGeEntryAt(entry, row, column);
}

double& OdGeMatrix2d::operator()(unsigned row, unsigned column) {
  return detail::odGeEntryAt(entry, row, column);
}

OdGeMatrix2d& OdGeMatrix2d::setToIdentity() {
  return *this = kIdentity;
}

bool OdGeMatrix2d::isIdentity(const OdGeTol& tol) const {
  return isEqualTo(kIdentity, tol);
}

bool OdGeMatrix2d::isEqualTo(const OdGeMatrix2d& other, const OdGeTol& tol) const {
  // Translation entries are compared under equalVector too, not equalPoint.
  return detail::odGeEntriesEqual(entry, other.entry, tol.equalVector());
}

OdGeMatrix2d& OdGeMatrix2d::setToProduct(const OdGeMatrix2d& left, const OdGeMatrix2d& right) {
  // A separate result is needed because either operand may be this matrix, as in preMultBy and
  // postMultBy.
  OdGeMatrix2d product;
  detail::odGeMultiply(left.entry, right.entry, product.entry);
  return *this = product;
}

OdGeMatrix2d& OdGeMatrix2d::preMultBy(const OdGeMatrix2d& left) {
  // With points as columns, the left factor acts after the existing transform; postMultBy makes
  // its argument act first.
  return setToProduct(left, *this);
}

OdGeMatrix2d& OdGeMatrix2d::postMultBy(const OdGeMatrix2d& right) {
  return setToProduct(*this, right);
}

OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& right) const {
  OdGeMatrix2d product;
  return product.setToProduct(*this, right);
}

double OdGeMatrix2d::det() const {
  return detail::odGeDeterminant3(entry);
}

bool OdGeMatrix2d::isSingular(const OdGeTol& tol) const {
  return detail::odGeIsSingular(entry, tol.equalVector(), isAffineSingular);
}

OdGeMatrix2d OdGeMatrix2d::inverse(const OdGeTol& tol) const {
  return detail::odGeInverse(*this, tol.equalVector(), invertAffine);
}

OdGeMatrix2d& OdGeMatrix2d::invert(const OdGeTol& tol) {
  return *this = inverse(tol);
}

OdGeMatrix2d& OdGeMatrix2d::setToTranslation(const OdGeVector2d& offset) {
  // setTranslation writes only two entries, so any earlier rotation or scale has to be cleared
  // here.
  setToIdentity();
  return setTranslation(offset);
}

// A quarter turn about (1, 0) sends the centre to (0, 1), so the translation becomes (1, -1) and
// brings it back to (1, 0).
OdGeMatrix2d& OdGeMatrix2d::setToRotation(double angle, const OdGePoint2d& centre) {
  double sine = 0.0;
  double cosine = 1.0;
  detail::odGeSinCos(angle, sine, cosine);
  setToIdentity();
  entry[0][0] = cosine;
  entry[0][1] = -sine;
  entry[1][0] = sine;
  entry[1][1] = cosine;
  // The centre stays fixed: t = c - R·c.
  return setTranslation(centre.asVector() - OdGeVector2d(centre.asVector()).transformBy(*this));
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGePoint2d& pointOnLine, const OdGeVector2d& direction) {
  const double directionLength = direction.length();
  // Only an exactly zero length is refused, and the matrix then keeps its previous value.
  if (directionLength == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  const OdGeVector2d unit = direction / directionLength;
  setToIdentity();
  // The reflection is built from a unit direction. For the horizontal line through (0, 3) it
  // negates y, the translation becomes (0, 6), and (0, 5) maps to (0, 1).
  detail::odGeSetLineReflection(entry, {unit.x, unit.y});
  // The line keeps its place: t = p - R·p.
  return setTranslation(pointOnLine.asVector() - OdGeVector2d(pointOnLine.asVector()).transformBy(*this));
}

OdGeMatrix2d& OdGeMatrix2d::setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                                           const OdGeVector2d& yAxis) {
  // The axes are stored as given, neither normalised nor made perpendicular, so they can carry
  // scale and skew; getCoordSystem reads the same columns back.
  setToIdentity();
  entry[0][0] = xAxis.x;
  entry[1][0] = xAxis.y;
  entry[0][1] = yAxis.x;
  entry[1][1] = yAxis.y;
  return setTranslation(origin.asVector());
}

void OdGeMatrix2d::getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const {
  origin.set(entry[0][2], entry[1][2]);
  xAxis.set(entry[0][0], entry[1][0]);
  yAxis.set(entry[0][1], entry[1][1]);
}

OdGeMatrix2d& OdGeMatrix2d::setTranslation(const OdGeVector2d& offset) {
  entry[0][2] = offset.x;
  entry[1][2] = offset.y;
  return *this;
}

OdGeMatrix2d OdGeMatrix2d::translation(const OdGeVector2d& offset) {
  OdGeMatrix2d result;
  return result.setToTranslation(offset);
}

OdGeMatrix2d OdGeMatrix2d::rotation(double angle, const OdGePoint2d& centre) {
  OdGeMatrix2d result;
  return result.setToRotation(angle, centre);
}

OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGePoint2d& pointOnLine, const OdGeVector2d& direction) {
  // With a zero direction the setter changes nothing, so the default-constructed matrix is what
  // comes back.
  OdGeMatrix2d result;
  return result.setToMirroring(pointOnLine, direction);
}

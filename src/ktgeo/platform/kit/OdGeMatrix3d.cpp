/*
 * Builds, combines, inverts and takes apart 4x4 transforms whose points are columns, so the
 * rightmost factor of a product acts first. Setters that can fail, and the product, work in a
 * local matrix and assign it at the end; the simpler setters reset to the identity and then
 * overwrite entries. A transform about a centre, plane or line gets its linear part first, then
 * the translation that keeps that centre, plane or line in place. Determinant and inverse have a
 * short path for affine matrices, supplied here by the helpers in the unnamed namespace.
 */
#include <ktgeo/platform/kit/OdGeMatrix3d.h>

#include <cmath>
#include <utility>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/detail/OdGeAngle.h>
#include <ktgeo/platform/kit/detail/OdGeMatrixMath.h>

namespace {

using Entries = detail::OdGeEntries<4>;

// Length of the image of one unit axis; the translation in column 3 and the last row play no part.
double columnLength(const Entries& m, int column) {
  return std::sqrt(m[0][column] * m[0][column] + m[1][column] * m[1][column] + m[2][column] * m[2][column]);
}

// An affine frame is singular when its volume is small against the volume of a box with the same edge
// lengths: this measures flatness alone, whatever the scale or the translation.
bool isAffineSingular(const Entries& m, double tol) {
  // A uniform scale of 0.001 has determinant 1e-9 and bound 1e-9, a ratio of 1, so it counts as
  // regular although its determinant is tiny. A zero column makes the bound zero and is singular
  // at once.
  const double bound = columnLength(m, 0) * columnLength(m, 1) * columnLength(m, 2);
  return bound == 0.0 || std::fabs(detail::odGeDeterminant3(m)) <= tol * bound;
}

// Inverts x' = A x + t as x = A⁻¹ x' - A⁻¹ t, with A⁻¹ taken from the cofactors over the
// determinant. Returns false before writing to `out`. `out` must not be the same array as `m`,
// because the translation of `m` is still read after the first row of `out` is written.
bool invertAffine(const Entries& m, Entries& out, double tol) {
  if (isAffineSingular(m, tol)) return false;
  const double inverseDet = 1.0 / detail::odGeDeterminant3(m);
  double r[3][3];
  r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inverseDet;
  r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inverseDet;
  r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inverseDet;
  r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inverseDet;
  r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inverseDet;
  r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inverseDet;
  r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inverseDet;
  r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inverseDet;
  r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inverseDet;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      out[i][j] = r[i][j];
    // With a scale of 2 and a translation of 6 along x, r[0][0] is 0.5 and the new translation is
    // -3, so 6 goes back to 0.
    out[i][3] = -(r[i][0] * m[0][3] + r[i][1] * m[1][3] + r[i][2] * m[2][3]);
  }
  out[3][0] = out[3][1] = out[3][2] = 0.0;
  out[3][3] = 1.0;
  return true;
}

}  // namespace

double OdGeMatrix3d::operator()(unsigned row, unsigned column) const {
  return detail::odGeEntryAt(entry, row, column);
}

double& OdGeMatrix3d::operator()(unsigned row, unsigned column) {
  return detail::odGeEntryAt(entry, row, column);
}

OdGeMatrix3d& OdGeMatrix3d::setToIdentity() {
  return *this = kIdentity;
}

bool OdGeMatrix3d::isIdentity(const OdGeTol& tol) const {
  return isEqualTo(kIdentity, tol);
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& other, const OdGeTol& tol) const {
  return detail::odGeEntriesEqual(entry, other.entry, tol.equalVector());
}

// The product is gathered in a local, so either operand may be this matrix; `preMultBy` and
// `postMultBy` depend on that.
OdGeMatrix3d& OdGeMatrix3d::setToProduct(const OdGeMatrix3d& left, const OdGeMatrix3d& right) {
  OdGeMatrix3d product;
  detail::odGeMultiply(left.entry, right.entry, product.entry);
  return *this = product;
}

OdGeMatrix3d& OdGeMatrix3d::preMultBy(const OdGeMatrix3d& left) {
  return setToProduct(left, *this);
}

OdGeMatrix3d& OdGeMatrix3d::postMultBy(const OdGeMatrix3d& right) {
  return setToProduct(*this, right);
}

OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& right) const {
  OdGeMatrix3d product;
  return product.setToProduct(*this, right);
}

// With a last row of 0, 0, 0, 1 the full determinant equals that of the 3x3 part. Otherwise a copy
// is reduced to triangular form and its pivots are multiplied.
double OdGeMatrix3d::det() const {
  if (detail::odGeIsAffine(entry)) return detail::odGeDeterminant3(entry);
  double work[4][4];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j)
      work[i][j] = entry[i][j];
  }
  double determinant = 1.0;
  for (int column = 0; column < 4; ++column) {
    int pivot = column;
    for (int row = column + 1; row < 4; ++row) {
      // Taking the largest entry in the column keeps each elimination factor at most 1 in size,
      // which limits rounding growth.
      if (std::fabs(work[row][column]) > std::fabs(work[pivot][column])) pivot = row;
    }
    // The largest candidate is zero, so the whole rest of the column is zero and the determinant
    // vanishes; this also guards the division below.
    if (work[pivot][column] == 0.0) return 0.0;
    if (pivot != column) {
      for (int j = 0; j < 4; ++j)
        std::swap(work[pivot][j], work[column][j]);
      // Swapping two rows flips the sign of a determinant.
      determinant = -determinant;
    }
    determinant *= work[column][column];
    for (int row = column + 1; row < 4; ++row) {
      const double factor = work[row][column] / work[column][column];
      for (int j = column; j < 4; ++j)
        work[row][j] -= factor * work[column][j];
    }
  }
  return determinant;
}

bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const {
  return detail::odGeIsSingular(entry, tol.equalVector(), isAffineSingular);
}

// `invertAffine` begins with the same flatness test that `isSingular` passes on, so for an affine
// matrix both agree when given the same tolerance.
OdGeMatrix3d OdGeMatrix3d::inverse(const OdGeTol& tol) const {
  return detail::odGeInverse(*this, tol.equalVector(), invertAffine);
}

OdGeMatrix3d& OdGeMatrix3d::invert(const OdGeTol& tol) {
  return *this = inverse(tol);
}

// A translation moves into the last row, so the transpose of an affine matrix with a non-zero
// translation is projective.
OdGeMatrix3d OdGeMatrix3d::transpose() const {
  OdGeMatrix3d result;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j)
      result.entry[i][j] = entry[j][i];
  }
  return result;
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& offset) {
  // `setTranslation` writes three entries only, so the old linear part and last row have to be
  // cleared first.
  setToIdentity();
  return setTranslation(offset);
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  const double axisLength = axis.length();
  if (axisLength == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  // The formula below holds for a unit axis only; a longer one would add scaling.
  const OdGeVector3d k = axis / axisLength;
  double sine = 0.0;
  double cosine = 1.0;
  detail::odGeSinCos(angle, sine, cosine);
  const double versine = 1.0 - cosine;
  // Rodrigues' formula: R = cos·I + sin·[k]× + (1 - cos)·k kᵀ.
  OdGeMatrix3d rotation;
  // A quarter turn about +Z has cosine 0, sine 1 and versine 1: entry[0][1] becomes -1,
  // entry[1][0] becomes 1 and entry[2][2] becomes 1, so X goes to Y and Z stays.
  rotation.entry[0][0] = cosine + versine * k.x * k.x;
  rotation.entry[0][1] = versine * k.x * k.y - sine * k.z;
  rotation.entry[0][2] = versine * k.x * k.z + sine * k.y;
  rotation.entry[1][0] = versine * k.y * k.x + sine * k.z;
  rotation.entry[1][1] = cosine + versine * k.y * k.y;
  rotation.entry[1][2] = versine * k.y * k.z - sine * k.x;
  rotation.entry[2][0] = versine * k.z * k.x - sine * k.y;
  rotation.entry[2][1] = versine * k.z * k.y + sine * k.x;
  rotation.entry[2][2] = cosine + versine * k.z * k.z;
  // The centre stays fixed: t = c - R·c.
  rotation.setTranslation(centre.asVector() - OdGeVector3d(centre.asVector()).transformBy(rotation));
  return *this = rotation;
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double factor, const OdGePoint3d& centre) {
  setToIdentity();
  entry[0][0] = entry[1][1] = entry[2][2] = factor;
  // The centre c must stay fixed, so t = c - factor·c. Factor 3 about (2, 0, 0) gives t = (-4, 0,
  // 0), and 3·2 - 4 is 2 again.
  return setTranslation(centre.asVector() * (1.0 - factor));
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroringPlane(const OdGePoint3d& planeOrigin,
                                                const OdGeVector3d& planeNormal) {
  const double normalLength = planeNormal.length();
  if (normalLength == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  const OdGeVector3d n = planeNormal / normalLength;
  // R = I - 2 n nᵀ; the plane through the origin point maps onto itself: t = 2 (o·n) n.
  OdGeMatrix3d reflection;
  const double components[3] = {n.x, n.y, n.z};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      reflection.entry[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * components[i] * components[j];
  }
  // For the plane z = 5 with normal (0, 0, 2), n is (0, 0, 1), entry[2][2] is -1 and t is (0, 0,
  // 10), so a point at z = 7 goes to z = 3.
  reflection.setTranslation(n * (2.0 * planeOrigin.asVector().dotProduct(n)));
  return *this = reflection;
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroringLine(const OdGePoint3d& pointOnLine,
                                               const OdGeVector3d& direction) {
  const double directionLength = direction.length();
  if (directionLength == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  const OdGeVector3d unit = direction / directionLength;
  OdGeMatrix3d reflection;
  // The linear part must be in place before the translation, which is computed by applying it to
  // the point on the line.
  detail::odGeSetLineReflection(reflection.entry, {unit.x, unit.y, unit.z});
  // The line keeps its place: t = p - R·p.
  reflection.setTranslation(pointOnLine.asVector() -
                            OdGeVector3d(pointOnLine.asVector()).transformBy(reflection));
  return *this = reflection;
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePoint3d& centre) {
  setToIdentity();
  entry[0][0] = entry[1][1] = entry[2][2] = -1.0;
  return setTranslation(centre.asVector() * 2.0);
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis) {
  // Restores the last row to 0, 0, 0, 1; the writes that follow replace all other entries.
  setToIdentity();
  const OdGeVector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
  for (int column = 0; column < 3; ++column) {
    entry[0][column] = axes[column]->x;
    entry[1][column] = axes[column]->y;
    entry[2][column] = axes[column]->z;
  }
  return setTranslation(origin.asVector());
}

// Reads back the columns that `setCoordSystem` writes, lengths and angles unchanged; the last row
// is ignored.
void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const {
  origin.set(entry[0][3], entry[1][3], entry[2][3]);
  xAxis.set(entry[0][0], entry[1][0], entry[2][0]);
  yAxis.set(entry[0][1], entry[1][1], entry[2][1]);
  zAxis.set(entry[0][2], entry[1][2], entry[2][2]);
}

OdGeMatrix3d& OdGeMatrix3d::setToAlignCoordSys(const OdGePoint3d& fromOrigin, const OdGeVector3d& fromX,
                                               const OdGeVector3d& fromY, const OdGeVector3d& fromZ,
                                               const OdGePoint3d& toOrigin, const OdGeVector3d& toX,
                                               const OdGeVector3d& toY, const OdGeVector3d& toZ) {
  OdGeMatrix3d from;
  from.setCoordSystem(fromOrigin, fromX, fromY, fromZ);
  OdGeMatrix3d to;
  to.setCoordSystem(toOrigin, toX, toY, toZ);
  // The inverse takes the first frame to the standard axes and `to` carries those onto the second,
  // so the inverse must stand on the right.
  return setToProduct(to, from.inverse());
}

// Leaves the linear part and the last row alone, so callers can set the linear part beforehand.
OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& offset) {
  entry[0][3] = offset.x;
  entry[1][3] = offset.y;
  entry[2][3] = offset.z;
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& offset) {
  OdGeMatrix3d result;
  return result.setToTranslation(offset);
}

// A zero axis leaves the new matrix as the identity, since `setToRotation` returns before
// assigning.
OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  OdGeMatrix3d result;
  return result.setToRotation(angle, axis, centre);
}

OdGeMatrix3d OdGeMatrix3d::scaling(double factor, const OdGePoint3d& centre) {
  OdGeMatrix3d result;
  return result.setToScaling(factor, centre);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePoint3d& centre) {
  OdGeMatrix3d result;
  return result.setToMirroring(centre);
}

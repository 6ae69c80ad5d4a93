#include <ktgeo/platform/kit/OdGeMatrix2d.h>

#include <cmath>
#include <utility>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/detail/OdGeAngle.h>

namespace {

using Entries = double[3][3];

bool isAffine(const Entries& m) {
  return m[2][0] == 0.0 && m[2][1] == 0.0 && m[2][2] == 1.0;
}

double det2(const Entries& m) {
  return m[0][0] * m[1][1] - m[0][1] * m[1][0];
}

// An affine frame is singular when its area is small against the product of its edge lengths: this
// measures flatness alone, whatever the scale or the translation.
bool isAffineSingular(const Entries& m, double tol) {
  const double bound = std::hypot(m[0][0], m[1][0]) * std::hypot(m[0][1], m[1][1]);
  return bound == 0.0 || std::fabs(det2(m)) <= tol * bound;
}

bool invertAffine(const Entries& m, Entries& out, double tol) {
  if (isAffineSingular(m, tol)) return false;
  const double inverseDet = 1.0 / det2(m);
  out[0][0] = m[1][1] * inverseDet;
  out[0][1] = -m[0][1] * inverseDet;
  out[1][0] = -m[1][0] * inverseDet;
  out[1][1] = m[0][0] * inverseDet;
  out[0][2] = -(out[0][0] * m[0][2] + out[0][1] * m[1][2]);
  out[1][2] = -(out[1][0] * m[0][2] + out[1][1] * m[1][2]);
  out[2][0] = out[2][1] = 0.0;
  out[2][2] = 1.0;
  return true;
}

// Gauss-Jordan elimination with partial pivoting on rows scaled to a largest entry of 1.
bool invertGeneral(const Entries& m, Entries& out, double tol) {
  double work[3][6];
  for (int i = 0; i < 3; ++i) {
    double rowScale = 0.0;
    for (int j = 0; j < 3; ++j)
      rowScale = std::fmax(rowScale, std::fabs(m[i][j]));
    if (rowScale == 0.0) return false;
    for (int j = 0; j < 3; ++j) {
      work[i][j] = m[i][j] / rowScale;
      work[i][j + 3] = (i == j) ? 1.0 / rowScale : 0.0;
    }
  }
  for (int column = 0; column < 3; ++column) {
    int pivot = column;
    for (int row = column + 1; row < 3; ++row) {
      if (std::fabs(work[row][column]) > std::fabs(work[pivot][column])) pivot = row;
    }
    if (std::fabs(work[pivot][column]) <= tol) return false;
    if (pivot != column) {
      for (int j = 0; j < 6; ++j)
        std::swap(work[pivot][j], work[column][j]);
    }
    const double divisor = work[column][column];
    for (int j = 0; j < 6; ++j)
      work[column][j] /= divisor;
    for (int row = 0; row < 3; ++row) {
      if (row == column || work[row][column] == 0.0) continue;
      const double factor = work[row][column];
      for (int j = 0; j < 6; ++j)
        work[row][j] -= factor * work[column][j];
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      out[i][j] = work[i][j + 3];
  }
  return true;
}

}  // namespace

double OdGeMatrix2d::operator()(unsigned row, unsigned column) const {
  if (row > 2 || column > 2) odThrowError(eInvalidIndex);
  return entry[row][column];
}

double& OdGeMatrix2d::operator()(unsigned row, unsigned column) {
  if (row > 2 || column > 2) odThrowError(eInvalidIndex);
  return entry[row][column];
}

OdGeMatrix2d& OdGeMatrix2d::setToIdentity() {
  return *this = kIdentity;
}

bool OdGeMatrix2d::isIdentity(const OdGeTol& tol) const {
  return isEqualTo(kIdentity, tol);
}

bool OdGeMatrix2d::isEqualTo(const OdGeMatrix2d& other, const OdGeTol& tol) const {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (std::fabs(entry[i][j] - other.entry[i][j]) > tol.equalVector()) return false;
    }
  }
  return true;
}

OdGeMatrix2d& OdGeMatrix2d::setToProduct(const OdGeMatrix2d& left, const OdGeMatrix2d& right) {
  OdGeMatrix2d product;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k)
        sum += left.entry[i][k] * right.entry[k][j];
      product.entry[i][j] = sum;
    }
  }
  return *this = product;
}

OdGeMatrix2d& OdGeMatrix2d::preMultBy(const OdGeMatrix2d& left) {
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
  const auto& m = entry;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool OdGeMatrix2d::isSingular(const OdGeTol& tol) const {
  Entries scratch;
  if (isAffine(entry)) return isAffineSingular(entry, tol.equalVector());
  return !invertGeneral(entry, scratch, tol.equalVector());
}

OdGeMatrix2d OdGeMatrix2d::inverse(const OdGeTol& tol) const {
  OdGeMatrix2d result;
  const bool inverted = isAffine(entry) ? invertAffine(entry, result.entry, tol.equalVector())
                                        : invertGeneral(entry, result.entry, tol.equalVector());
  if (!inverted) {
    odRaiseError(eSingularMatrix);
    return *this;
  }
  return result;
}

OdGeMatrix2d& OdGeMatrix2d::invert(const OdGeTol& tol) {
  return *this = inverse(tol);
}

OdGeMatrix2d& OdGeMatrix2d::setToTranslation(const OdGeVector2d& offset) {
  setToIdentity();
  return setTranslation(offset);
}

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
  if (directionLength == 0.0) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  const OdGeVector2d d = direction / directionLength;
  // R = 2 d dᵀ - I keeps the direction and reverses its normal; t = p - R·p keeps the line in place.
  setToIdentity();
  entry[0][0] = 2.0 * d.x * d.x - 1.0;
  entry[0][1] = 2.0 * d.x * d.y;
  entry[1][0] = 2.0 * d.y * d.x;
  entry[1][1] = 2.0 * d.y * d.y - 1.0;
  return setTranslation(pointOnLine.asVector() - OdGeVector2d(pointOnLine.asVector()).transformBy(*this));
}

OdGeMatrix2d& OdGeMatrix2d::setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                                           const OdGeVector2d& yAxis) {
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
  OdGeMatrix2d result;
  return result.setToMirroring(pointOnLine, direction);
}

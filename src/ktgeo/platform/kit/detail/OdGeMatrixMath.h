#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include <ktgeo/platform/kit/OdError.h>

// The bodies that the 3x3 matrix of the plane and the 4x4 matrix of space share, over square arrays of
// `Size` rows: row-major, the last column the translation, the last row (0, ..., 0, 1) for an affine map.
namespace detail {

template <std::size_t Size>
using OdGeEntries = double[Size][Size];

/// Entry (`row`, `column`); an index beyond the matrix raises code 28.
template <class Entries>
auto& odGeEntryAt(Entries& entries, unsigned row, unsigned column) {
  constexpr unsigned kSize = std::extent_v<std::remove_cvref_t<Entries>>;
  if (row >= kSize || column >= kSize) odThrowError(eInvalidIndex);
  return entries[row][column];
}

/// The last row is (0, ..., 0, 1) exactly.
template <std::size_t Size>
bool odGeIsAffine(const OdGeEntries<Size>& entries) {
  for (std::size_t j = 0; j + 1 < Size; ++j) {
    if (entries[Size - 1][j] != 0.0) return false;
  }
  return entries[Size - 1][Size - 1] == 1.0;
}

/// No two entries differ by more than `tol`. An entry that is not a number equals nothing.
template <std::size_t Size>
bool odGeEntriesEqual(const OdGeEntries<Size>& a, const OdGeEntries<Size>& b, double tol) {
  for (std::size_t i = 0; i < Size; ++i) {
    for (std::size_t j = 0; j < Size; ++j) {
      if (!(std::fabs(a[i][j] - b[i][j]) <= tol)) return false;
    }
  }
  return true;
}

/// `product` = `left` × `right`; `product` must be neither operand.
template <std::size_t Size>
void odGeMultiply(const OdGeEntries<Size>& left, const OdGeEntries<Size>& right, OdGeEntries<Size>& product) {
  for (std::size_t i = 0; i < Size; ++i) {
    for (std::size_t j = 0; j < Size; ++j) {
      double sum = 0.0;
      for (std::size_t k = 0; k < Size; ++k)
        sum += left[i][k] * right[k][j];
      product[i][j] = sum;
    }
  }
}

/// The determinant of the upper left 3x3 block, by cofactors along the first row.
template <std::size_t Size>
double odGeDeterminant3(const OdGeEntries<Size>& m) {
  static_assert(Size >= 3);
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

/// The inverse of any square matrix into `out`, false when it is singular. Gauss-Jordan elimination with
/// partial pivoting on rows scaled to a largest entry of 1, so that the pivot test against `tol` compares
/// like with like.
template <std::size_t Size>
bool odGeInvertGeneral(const OdGeEntries<Size>& m, OdGeEntries<Size>& out, double tol) {
  double work[Size][2 * Size];
  for (std::size_t i = 0; i < Size; ++i) {
    double rowScale = 0.0;
    for (std::size_t j = 0; j < Size; ++j)
      rowScale = std::fmax(rowScale, std::fabs(m[i][j]));
    if (rowScale == 0.0) return false;
    for (std::size_t j = 0; j < Size; ++j) {
      work[i][j] = m[i][j] / rowScale;
      work[i][j + Size] = (i == j) ? 1.0 / rowScale : 0.0;
    }
  }
  for (std::size_t column = 0; column < Size; ++column) {
    std::size_t pivot = column;
    for (std::size_t row = column + 1; row < Size; ++row) {
      if (std::fabs(work[row][column]) > std::fabs(work[pivot][column])) pivot = row;
    }
    if (std::fabs(work[pivot][column]) <= tol) return false;
    if (pivot != column) {
      for (std::size_t j = 0; j < 2 * Size; ++j)
        std::swap(work[pivot][j], work[column][j]);
    }
    const double divisor = work[column][column];
    for (std::size_t j = 0; j < 2 * Size; ++j)
      work[column][j] /= divisor;
    for (std::size_t row = 0; row < Size; ++row) {
      if (row == column || work[row][column] == 0.0) continue;
      const double factor = work[row][column];
      for (std::size_t j = 0; j < 2 * Size; ++j)
        work[row][j] -= factor * work[column][j];
    }
  }
  for (std::size_t i = 0; i < Size; ++i) {
    for (std::size_t j = 0; j < Size; ++j)
      out[i][j] = work[i][j + Size];
  }
  return true;
}

/// Whether `entries` has no inverse: an affine matrix by `isAffineSingular` (its own flatness test), any
/// other by the pivots of elimination.
template <std::size_t Size, class AffineTest>
bool odGeIsSingular(const OdGeEntries<Size>& entries, double tol, AffineTest isAffineSingular) {
  if (odGeIsAffine(entries)) return isAffineSingular(entries, tol);
  OdGeEntries<Size> scratch;
  return !odGeInvertGeneral(entries, scratch, tol);
}

/// The inverse of `matrix`: an affine one through `invertAffine` (its closed form), any other by elimination.
/// A singular matrix raises code 147 and yields `matrix` itself.
template <class Matrix, class AffineInverter>
Matrix odGeInverse(const Matrix& matrix, double tol, AffineInverter invertAffine) {
  Matrix result;
  const bool inverted = odGeIsAffine(matrix.entry) ? invertAffine(matrix.entry, result.entry, tol)
                                                   : odGeInvertGeneral(matrix.entry, result.entry, tol);
  if (!inverted) {
    odRaiseError(eSingularMatrix);
    return matrix;
  }
  return result;
}

/// Sets the linear part of `entries` to the reflection about a line through the origin along the unit
/// vector `unit` (a half turn about it in space): R = 2 u uᵀ - I. The rest of `entries` is not touched.
template <std::size_t Size>
void odGeSetLineReflection(OdGeEntries<Size>& entries, const double (&unit)[Size - 1]) {
  for (std::size_t i = 0; i + 1 < Size; ++i) {
    for (std::size_t j = 0; j + 1 < Size; ++j)
      entries[i][j] = 2.0 * unit[i] * unit[j] - (i == j ? 1.0 : 0.0);
  }
}

/// The linear part of `entries` scales evenly, without shear or projection: its columns are square to each
/// other and equally long (within a relative 1e-9), that length `scale` above 0, and the last row is affine.
/// `scale` receives the first column's length. `Vector` is the kit vector of the matrix's dimension.
template <class Vector, std::size_t Size>
bool odGeIsEvenScaling(const OdGeEntries<Size>& entries, double& scale) {
  constexpr std::size_t kDimension = Size - 1;
  Vector columns[kDimension];
  for (std::size_t j = 0; j < kDimension; ++j) {
    if constexpr (kDimension == 2) {
      columns[j] = Vector(entries[0][j], entries[1][j]);
    } else {
      columns[j] = Vector(entries[0][j], entries[1][j], entries[2][j]);
    }
  }
  scale = columns[0].length();
  double largest = scale;
  for (std::size_t j = 1; j < kDimension; ++j)
    largest = std::max(largest, columns[j].length());
  const double slack = 1e-9 * largest;
  bool even = scale > 0.0 && odGeIsAffine(entries);
  for (std::size_t i = 0; even && i < kDimension; ++i) {
    even = std::fabs(columns[i].length() - scale) <= slack &&
           std::fabs(columns[i].dotProduct(columns[(i + 1) % kDimension])) <= slack * scale;
  }
  return even;
}

}  // namespace detail

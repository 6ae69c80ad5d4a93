/*
 * Writes and reads the records for points, vectors, matrices, planes and arrays of numbers, points
 * or vectors. Points and vectors go through the two- and three-double primitives, matrices through
 * the single-double one. The array functions share one writer and one reader, which handle the
 * count and the loop and leave each element to a lambda that calls back into the archive. Reader
 * and writer of a value must agree on order and width, as the stream carries neither.
 */
#include <algorithm>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/core/archive/detail/ReadLimit.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

namespace {

constexpr unsigned int kDoubleBytes = 8;
constexpr unsigned int kInt32Bytes = 4;

// The element is written by a callback so that a type can be converted on its way out, as the int
// arrays need. The count comes first, so an empty array is just a count of 0.
template <class T, class WriteOne>
void WriteArray(CKTArchive& ar, const OdArray<T>& values, WriteOne writeOne) {
  ar.AddData(static_cast<unsigned long>(values.length()));
  for (const T& value : values)
    writeOne(value);
}

template <class T, class ReadOne>
bool ReadArray(const CKTArchive& ar, OdArray<T>& values, unsigned int elementBytes, ReadOne readOne) {
  // The old content goes before the count is read; even a stream too short for the count leaves
  // the array empty.
  values.removeAll();
  unsigned long count = 0;
  if (!ar.ReadData(count)) return false;
  // elementBytes is the element's size in the stream, not in memory. It affects the reservation
  // alone, so a wrong value would not shift the reading, but one too small would let a damaged
  // count reserve too much.
  values.reserve(ktgeo::detail::ReservableCount(ar, count, elementBytes));
  for (unsigned long i = 0; i < count; ++i) {
    T value{};
    if (!readOne(value)) return false;
    values.append(value);
  }
  return true;
}

template <class Matrix>
bool ReadEntries(const CKTArchive& ar, Matrix& matrix, unsigned int order) {
  for (unsigned int row = 0; row < order; ++row) {
    for (unsigned int column = 0; column < order; ++column) {
      // Entries are read straight into the caller's matrix, with no copy to fall back on. If the
      // fifth double of a 3 by 3 matrix is missing, row 0 and the first entry of row 1 are already
      // replaced.
      if (!ar.ReadData(matrix.entry[row][column])) return false;
    }
  }
  return true;
}

// Walks rows and columns in the same order as ReadEntries; swapping the loops in one of them alone
// would transpose the matrix on reading.
template <class Matrix>
void WriteEntries(CKTArchive& ar, const Matrix& matrix, unsigned int order) {
  for (unsigned int row = 0; row < order; ++row) {
    for (unsigned int column = 0; column < order; ++column)
      ar.AddData(matrix.entry[row][column]);
  }
}

}  // namespace

void CKTArchive::AddData(const OdGePoint3d& value) {
  AddData(value.x, value.y, value.z);
}
void CKTArchive::AddData(const OdGeVector3d& value) {
  AddData(value.x, value.y, value.z);
}
void CKTArchive::AddData(const OdGePoint2d& value) {
  AddData(value.x, value.y);
}
void CKTArchive::AddData(const OdGeVector2d& value) {
  AddData(value.x, value.y);
}

bool CKTArchive::ReadData(OdGePoint3d& value) const {
  // The coordinates are read into locals, so a failure part way through leaves the caller's point
  // as it was. The three readers below work the same way.
  double x = 0.0, y = 0.0, z = 0.0;
  if (!ReadData(x, y, z)) return false;
  value.set(x, y, z);
  return true;
}

bool CKTArchive::ReadData(OdGeVector3d& value) const {
  double x = 0.0, y = 0.0, z = 0.0;
  if (!ReadData(x, y, z)) return false;
  value.set(x, y, z);
  return true;
}

bool CKTArchive::ReadData(OdGePoint2d& value) const {
  double x = 0.0, y = 0.0;
  if (!ReadData(x, y)) return false;
  value.set(x, y);
  return true;
}

bool CKTArchive::ReadData(OdGeVector2d& value) const {
  double x = 0.0, y = 0.0;
  if (!ReadData(x, y)) return false;
  value.set(x, y);
  return true;
}

// The order passed here must match the one in the reader below: 3 gives 9 doubles, or 72 bytes,
// and 4 gives 16 doubles, or 128 bytes.
void CKTArchive::AddData(const OdGeMatrix2d& value) {
  WriteEntries(*this, value, 3);
}
void CKTArchive::AddData(const OdGeMatrix3d& value) {
  WriteEntries(*this, value, 4);
}
bool CKTArchive::ReadData(OdGeMatrix2d& value) const {
  return ReadEntries(*this, value, 3);
}
bool CKTArchive::ReadData(OdGeMatrix3d& value) const {
  return ReadEntries(*this, value, 4);
}

void CKTArchive::AddData(const OdGePlane& value) {
  const OdGeVector3d normal = value.normal();
  AddData(value.pointOnPlane());
  // The normal is written at unit length, so (0, 0, 2) goes out as (0, 0, 1). A zero normal has no
  // direction to scale and is written as it is; the reader then refuses it.
  AddData(normal.isZeroLength() ? normal : normal.normal());
}

bool CKTArchive::ReadData(OdGePlane& value) const {
  OdGePoint3d origin = OdGePoint3d::kOrigin;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  const bool whole = ReadData(origin) && ReadData(normal);
  // A zero normal makes no plane; the damaged record leaves the plane as it was.
  if (normal.isZeroLength()) return false;
  // The plane is set even from a short record, and the answer still reports the loss. A stream
  // that ends after the origin gives a plane through that origin with the normal (0, 0, 1), and
  // the result is false.
  value.set(origin, normal);
  return whole;
}

void CKTArchive::AddData(const OdArray<int>& values) {
  // The cast selects the overload for long, the counterpart of the reader's long.
  WriteArray(*this, values, [this](int value) { AddData(static_cast<long>(value)); });
}

void CKTArchive::AddData(const OdArray<double>& values) {
  WriteArray(*this, values, [this](double value) { AddData(value); });
}

void CKTArchive::AddData(const OdArray<OdGePoint2d>& values) {
  WriteArray(*this, values, [this](const OdGePoint2d& value) { AddData(value); });
}

void CKTArchive::AddData(const OdArray<OdGeVector2d>& values) {
  WriteArray(*this, values, [this](const OdGeVector2d& value) { AddData(value); });
}

void CKTArchive::AddData(const OdArray<OdGePoint3d>& values) {
  WriteArray(*this, values, [this](const OdGePoint3d& value) { AddData(value); });
}

void CKTArchive::AddData(const OdArray<OdGeVector3d>& values) {
  WriteArray(*this, values, [this](const OdGeVector3d& value) { AddData(value); });
}

bool CKTArchive::ReadData(OdArray<int>& values) const {
  return ReadArray(*this, values, kInt32Bytes, [this](int& value) {
    // Read through a long to mirror the writer, then narrowed; the stream holds only 4 bytes for
    // it, so the value fits an int.
    long read = 0;
    if (!ReadData(read)) return false;
    value = static_cast<int>(read);
    return true;
  });
}

bool CKTArchive::ReadData(OdArray<double>& values) const {
  return ReadArray(*this, values, kDoubleBytes, [this](double& value) { return ReadData(value); });
}

bool CKTArchive::ReadData(OdArray<OdGePoint2d>& values) const {
  return ReadArray(*this, values, 2 * kDoubleBytes, [this](OdGePoint2d& value) { return ReadData(value); });
}

bool CKTArchive::ReadData(OdArray<OdGeVector2d>& values) const {
  return ReadArray(*this, values, 2 * kDoubleBytes, [this](OdGeVector2d& value) { return ReadData(value); });
}

bool CKTArchive::ReadData(OdArray<OdGePoint3d>& values) const {
  // A point takes 24 bytes, so with 100 bytes left no more than 4 can follow, and the reservation
  // is limited accordingly.
  return ReadArray(*this, values, 3 * kDoubleBytes, [this](OdGePoint3d& value) { return ReadData(value); });
}

bool CKTArchive::ReadData(OdArray<OdGeVector3d>& values) const {
  return ReadArray(*this, values, 3 * kDoubleBytes, [this](OdGeVector3d& value) { return ReadData(value); });
}

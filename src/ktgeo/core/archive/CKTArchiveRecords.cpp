/*
 * Writes and reads the records for handles, edges, loops, polylines and parameters, each composed
 * from smaller records or primitives. The collections share two helpers that write a count and its
 * elements or read the elements back, picking the AddData or ReadData overload by element type.
 * Changing the record of one element therefore changes each collection that holds it. Loops and
 * polylines are read into local arrays and handed over at the end, while the array readers fill
 * the caller's object as they go.
 */
#include <algorithm>

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/core/archive/detail/ReadLimit.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/CParm.h>

namespace {

// Stream size of one element, used to limit how much is reserved: a handle is two 4-byte words, a
// vertex three coordinates and a bulge of 8 bytes each, 32 in all.
constexpr unsigned int kHandleBytes = 8;
constexpr unsigned int kVertexBytes = 4 * 8;

// Writes `count`, then each element of `items` in order.
template <class Array>
void AddCounted(CKTArchive& ar, unsigned long count, const Array& items) {
  ar.AddData(count);
  for (const auto& item : items)
    ar.AddData(item);
}

// Reads `count` elements and appends them to `out`, stopping at the first that fails.
template <class Element, class Array>
bool ReadElements(const CKTArchive& ar, unsigned long count, Array& out) {
  for (unsigned long i = 0; i < count; ++i) {
    // A fresh element for each turn keeps anything from the previous one out of the next. One that
    // fails is dropped without being added.
    Element item;
    if (!ar.ReadData(item)) return false;
    out.Add(item);
  }
  return true;
}

}  // namespace

void CKTArchive::AddData(const CKtDbHandle& handle) {
  AddData(handle.high());
  AddData(handle.low());
}

bool CKTArchive::ReadData(CKtDbHandle& handle) const {
  unsigned long high = 0;
  unsigned long low = 0;
  if (!ReadData(high) || !ReadData(low)) {
    // If only the high word could be read, it is discarded too, so the caller does not see half a
    // handle.
    handle.setNull();
    return false;
  }
  handle.setHigh(high);
  handle.setLow(low);
  return true;
}

void CKTArchive::AddData(const CKtDbHandleArray& handles) {
  AddCounted(*this, static_cast<unsigned long>(handles.GetSize()), handles);
}

bool CKTArchive::ReadData(CKtDbHandleArray& handles) const {
  handles.RemoveAll();
  unsigned long count = 0;
  if (!ReadData(count)) return false;
  // Only the reservation is limited; the loop still runs to the full count and fails where the
  // stream ends. The cap at 0x7fffffff keeps the cast to int from turning negative, as a damaged
  // count of 4000000000 otherwise could.
  handles.SetCapacity(
      static_cast<int>(std::min(ktgeo::detail::ReservableCount(*this, count, kHandleBytes), 0x7fffffffu)));
  return ReadElements<CKtDbHandle>(*this, count, handles);
}

void CKTArchive::AddData(const CGeBorder& border) {
  AddData(border.GetPointBegin());
  AddData(border.GetPointEnd());
  AddData(border.GetBulge());
}

bool CKTArchive::ReadData(CGeBorder& border) const {
  OdGePoint3d begin;
  OdGePoint3d end;
  double bulge = 0.0;
  // All three parts go into locals first, so a record that ends inside the end point has not yet
  // touched the edge.
  if (!ReadData(begin) || !ReadData(end) || !ReadData(bulge)) return false;
  border.SetPointBegin(begin);
  border.SetPointEnd(end);
  border.SetBulge(bulge);
  return true;
}

void CKTArchive::AddData(const CGeBorderArray& borders) {
  AddCounted(*this, static_cast<unsigned long>(borders.GetSize()), borders);
}

bool CKTArchive::ReadData(CGeBorderArray& borders) const {
  borders.RemoveAll();
  unsigned long count = 0;
  if (!ReadData(count)) return false;
  return ReadElements<CGeBorder>(*this, count, borders);
}

void CKTArchive::AddData(const CGeArea& area) {
  const int count = area.GetBorderCount();
  AddData(static_cast<unsigned long>(count));
  for (int i = 0; i < count; ++i)
    AddData(area.GetBorderAt(i));
}

bool CKTArchive::ReadData(CGeArea& area) const {
  unsigned long count = 0;
  if (!ReadData(count)) return false;
  // The edges gather in a local array, and the loop is set once, after the last of them has been
  // read.
  CGeBorderArray borders;
  if (!ReadElements<CGeBorder>(*this, count, borders)) return false;
  area.Set(borders);
  return true;
}

void CKTArchive::AddData(const KtDbPLine& polyline) {
  const int count = polyline.numVerts();
  AddData(static_cast<unsigned long>(count));
  for (int i = 0; i < count; ++i) {
    OdGePoint3d point;
    polyline.getPointAt(i, point);
    AddData(point);
    AddData(KtPoly::GetBulgeAt(&polyline, i));
  }
  AddData(polyline.normal());
  AddData(polyline.isClosed());
}

bool CKTArchive::ReadData(KtDbPLine& polyline) const {
  unsigned long count = 0;
  if (!ReadData(count)) return false;
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  // Both arrays grow in step, one entry per vertex, so one limit serves the two. With 320 bytes
  // left, at most 10 vertices of 32 bytes can follow, whatever the count says.
  const unsigned int reservable = ktgeo::detail::ReservableCount(*this, count, kVertexBytes);
  points.reserve(reservable);
  bulges.reserve(reservable);
  for (unsigned long i = 0; i < count; ++i) {
    OdGePoint3d point;
    double bulge = 0.0;
    if (!ReadData(point) || !ReadData(bulge)) return false;
    points.append(point);
    bulges.append(bulge);
  }
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  int closed = 0;
  if (!ReadData(normal) || !ReadData(closed)) return false;
  // A polyline cannot take a zero normal; such a record is damaged, empty or not.
  if (normal.isZeroLength()) return false;
  // The test for an empty record waits until the normal and the closed flag have been read.
  // Leaving earlier would put the next read at the start of this record's normal.
  if (count == 0) return true;
  polyline.SetPoly(points, bulges, closed);
  polyline.setNormal(normal);
  return true;
}

void CKTArchive::AddData(const CParm& parm) {
  AddData(parm.GetName());
  AddData(parm.GetValue());
  AddData(static_cast<unsigned char>(parm.GetType()));
}

bool CKTArchive::ReadData(CParm& parm) const {
  CString name;
  CString value;
  unsigned char type = CParm::ParmType_Text;
  // The && chain stops at the first failure, and the parts after it keep their initial values. A
  // stream that ends after the name gives that name, an empty value and the type ParmType_Text.
  // The type must be read as an unsigned char, since it was written as a single byte.
  const bool whole = ReadData(name) && ReadData(value) && ReadData(type);
  parm.SetParm(name, value, CString(), static_cast<CParm::ParmType>(type));
  return whole;
}

void CKTArchive::AddData(const CParms& parms) {
  AddCounted(*this, static_cast<unsigned long>(parms.GetCount()), parms);
}

bool CKTArchive::ReadData(CParms& parms) const {
  // Emptied before the count is read, so a missing count leaves an empty list rather than the old
  // parameters.
  parms.RemoveAll();
  unsigned long count = 0;
  if (!ReadData(count)) return false;
  return ReadElements<CParm>(*this, count, parms);
}

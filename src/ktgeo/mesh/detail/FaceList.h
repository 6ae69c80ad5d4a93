#pragma once

#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdError.h>

namespace ktgeo::detail {

/// One face of a shell-form face list: a count n at `position`, followed by |n| point indices.
struct FaceEntry {
  /// Index of the count entry.
  int position;
  /// The count as stored; negative for a hole.
  long count;
  /// |count|: the number of points and of edges.
  int size;
  /// The sum of the sizes of the faces before it: the index of its first edge flag.
  int edgeBase;

  bool IsHole() const { return count < 0; }
  /// Index of the entry that holds point index k.
  int IndexEntry(int k) const { return position + 1 + k; }
  /// Index of the entry after the face.
  int End() const { return position + 1 + size; }
};

/// The size of a face with `count` at `position` of a list of `entries` entries, or -1 when the face
/// runs past the end. Safe for any count, the most negative included.
inline int FaceSizeWithin(long count, int position, int entries) {
  const unsigned long long magnitude =
      count < 0 ? 0ULL - static_cast<unsigned long long>(count) : static_cast<unsigned long long>(count);
  const long long room = static_cast<long long>(entries) - position - 1;
  if (room < 0 || magnitude > static_cast<unsigned long long>(room)) return -1;
  return static_cast<int>(magnitude);
}

/// Calls `visit(const FaceEntry&)` for every face, in order, while the faces lie wholly inside the
/// list. Returns the index of the first entry not walked: the entry count when the list ends exactly
/// after a face, else the position of the face that runs past the end.
template <class Visit>
int ForEachFace(const KtArray<long>& faceList, Visit&& visit) {
  const int entries = faceList.GetSize();
  const long* data = faceList.GetData();
  int position = 0;
  int edgeBase = 0;
  while (position < entries) {
    const int size = FaceSizeWithin(data[position], position, entries);
    if (size < 0) break;
    const FaceEntry face{position, data[position], size, edgeBase};
    visit(face);
    edgeBase += size;
    position = face.End();
  }
  return position;
}

/// True when every face of the list lies wholly inside it.
inline bool FacesFillList(const KtArray<long>& faceList) {
  return ForEachFace(faceList, [](const FaceEntry&) {}) == faceList.GetSize();
}

/// The sum of the sizes of the faces that lie wholly inside the list.
inline int FaceEdgeCount(const KtArray<long>& faceList) {
  int edges = 0;
  ForEachFace(faceList, [&](const FaceEntry& face) { edges += face.size; });
  return edges;
}

/// `index` as a position in a point list of `pointCount` points; an index outside it raises the kit's
/// invalid-index error (code 28).
inline unsigned CheckedPointIndex(long index, unsigned pointCount) {
  if (index < 0 || static_cast<unsigned long>(index) >= pointCount) odThrowError(eInvalidIndex);
  return static_cast<unsigned>(index);
}

/// True when `index` names one of `pointCount` points.
inline bool IsPointIndex(long index, unsigned pointCount) {
  return index >= 0 && static_cast<unsigned long>(index) < pointCount;
}

/// True when every point index of the faces that lie wholly inside the list names one of `pointCount`
/// points.
inline bool FaceIndicesNamePoints(const KtArray<long>& faceList, unsigned pointCount) {
  bool named = true;
  ForEachFace(faceList, [&](const FaceEntry& face) {
    for (int k = 0; named && k < face.size; ++k)
      named = IsPointIndex(faceList[face.IndexEntry(k)], pointCount);
  });
  return named;
}

}  // namespace ktgeo::detail

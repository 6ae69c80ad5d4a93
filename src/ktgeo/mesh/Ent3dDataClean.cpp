#include <ktgeo/mesh/Ent3dData.h>

#include <vector>

#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/platform/base/KtCast.h>

using ktgeo::detail::FaceEntry;
using ktgeo::detail::ForEachFace;
using ktgeo::detail::IsPointIndex;

namespace {

// The first point of each group of coincident points, for every point: point j goes to the lowest
// earlier point that it equals within `tol` and that does not itself go to an earlier one, which is what
// comparing every pair in index order gives.
std::vector<int> FirstCoincidentPoints(const OdArray<OdGePoint3d>& points, double tol) {
  const int count = KtCast::ToInt(points.length());
  const OdGePoint3d* data = points.asArrayPtr();
  std::vector<int> first(static_cast<size_t>(count));
  ktgeo::detail::PointGrid3d kept(tol);
  for (int j = 0; j < count; ++j) {
    const int found = kept.FindFirstPoint(
        data[j], [&](int i) { return CGeoBaseCalculate::IsEqualPoint(data[i], data[j], tol); });
    if (found < 0) {
      first[static_cast<size_t>(j)] = j;
      kept.InsertPoint(j, data[j]);
    } else {
      first[static_cast<size_t>(j)] = found;
    }
  }
  return first;
}

// One face as it is being cleaned: its indices and, when the record has edge flags, one flag per edge.
struct FaceInWork {
  std::vector<long> indices;
  std::vector<unsigned char> flags;
};

// Drops every index that repeats the one before it, together with the flag of the null edge between
// them, and then a last index that repeats the first, with the flag of the closing edge. Dropping the
// flag of the null edge leaves every real edge with its own flag. True when anything was dropped.
bool DropRepeatedIndices(FaceInWork& face, bool hasFlags) {
  bool dropped = false;
  for (size_t k = face.indices.size(); k-- > 1;) {
    if (face.indices[k] != face.indices[k - 1]) continue;
    face.indices.erase(face.indices.begin() + static_cast<std::ptrdiff_t>(k));
    if (hasFlags) face.flags.erase(face.flags.begin() + static_cast<std::ptrdiff_t>(k - 1));
    dropped = true;
  }
  if (face.indices.size() > 2 && face.indices.front() == face.indices.back()) {
    face.indices.pop_back();
    if (hasFlags) face.flags.pop_back();
    dropped = true;
  }
  return dropped;
}

}  // namespace

void Ent3dData::RemoveInvalidData() {
  RemoveRepeatData();
  if (faceList.IsEmpty() || points.isEmpty()) return;
  RemoveUnusedPoints();
}

void Ent3dData::RemoveRepeatData() {
  if (points.length() < 3) return;
  const std::vector<int> first = FirstCoincidentPoints(points, beam_CoincidentTol);
  const unsigned pointCount = points.length();
  ForEachFace(faceList, [&](const FaceEntry& face) {
    for (int k = 0; k < face.size; ++k) {
      long& index = faceList[face.IndexEntry(k)];
      if (IsPointIndex(index, pointCount)) index = first[static_cast<size_t>(index)];
    }
  });
  RemoveInvalidPointAndFace();
}

void Ent3dData::RemoveInvalidPointAndFace() {
  if (faceList.GetSize() < 2) return;
  // Flags are edited with their faces only when they match the faces one to one.
  const bool hasFlags = !edgeFlags.IsEmpty() && edgeFlags.GetSize() == ktgeo::detail::FaceEdgeCount(faceList);

  KtArray<long> cleanFaces(0, 8);
  KtArray<unsigned char> cleanFlags(0, 8);
  cleanFaces.SetCapacity(faceList.GetSize());
  if (hasFlags) cleanFlags.SetCapacity(edgeFlags.GetSize());
  bool outerDropped = false;
  FaceInWork work;
  const int walked = ForEachFace(faceList, [&](const FaceEntry& face) {
    // A hole of a face that was dropped has nothing left to be a hole of.
    if (face.IsHole() && outerDropped) return;
    if (!face.IsHole()) outerDropped = false;
    work.indices.assign(faceList.begin() + face.IndexEntry(0), faceList.begin() + face.End());
    work.flags.clear();
    if (hasFlags) {
      work.flags.assign(edgeFlags.begin() + face.edgeBase, edgeFlags.begin() + face.edgeBase + face.size);
    }
    long count = face.count;
    if (DropRepeatedIndices(work, hasFlags)) {
      const long kept = static_cast<long>(work.indices.size());
      if (kept <= 2) {
        if (!face.IsHole()) outerDropped = true;
        return;
      }
      count = face.IsHole() ? -kept : kept;
    }
    cleanFaces.Add(count);
    for (long index : work.indices)
      cleanFaces.Add(index);
    for (unsigned char flag : work.flags)
      cleanFlags.Add(flag);
  });
  // Entries after a face that runs past the end are kept as they stand.
  for (int i = walked; i < faceList.GetSize(); ++i)
    cleanFaces.Add(faceList[i]);
  faceList.Swap(cleanFaces);
  if (hasFlags) edgeFlags.Swap(cleanFlags);
}

void Ent3dData::RemoveUnusedPoints() {
  const unsigned pointCount = points.length();
  std::vector<bool> used(pointCount, false);
  const int walked = ForEachFace(faceList, [&](const FaceEntry& face) {
    for (int k = 0; k < face.size; ++k) {
      const long index = faceList[face.IndexEntry(k)];
      if (IsPointIndex(index, pointCount)) used[static_cast<size_t>(index)] = true;
    }
  });
  if (walked != faceList.GetSize()) return;

  // New number of each point: its index less the unused points before it.
  std::vector<long> renumbered(pointCount);
  long next = 0;
  for (unsigned i = 0; i < pointCount; ++i) {
    renumbered[i] = next;
    if (used[i]) ++next;
  }
  if (next == static_cast<long>(pointCount)) return;
  ForEachFace(faceList, [&](const FaceEntry& face) {
    for (int k = 0; k < face.size; ++k) {
      long& index = faceList[face.IndexEntry(k)];
      if (IsPointIndex(index, pointCount)) index = renumbered[static_cast<size_t>(index)];
    }
  });

  OdArray<OdGePoint3d> keptPoints;
  keptPoints.reserve(static_cast<unsigned>(next));
  KtArray<bool> keptFlags(0, 8);
  keptFlags.SetCapacity(pointFlags.GetSize());
  for (unsigned i = 0; i < pointCount; ++i) {
    if (used[i]) keptPoints.append(points[i]);
  }
  // A flag goes with its point; flags beyond the points, in a record that has too many, stay.
  for (int i = 0; i < pointFlags.GetSize(); ++i) {
    if (static_cast<unsigned>(i) >= pointCount || used[static_cast<size_t>(i)]) keptFlags.Add(pointFlags[i]);
  }
  points = keptPoints;
  pointFlags.Swap(keptFlags);
}

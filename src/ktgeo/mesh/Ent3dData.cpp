/*
 * Builds, joins and queries meshes whose four arrays depend on each other by position: point flags
 * follow the points, and edge flags follow the face edges in face-list order. Code that adds
 * points or faces therefore has to extend the matching flags too. Counts and edge positions come
 * from walking the face list, whose entries can only be told apart by starting at its front. A
 * polyline is divided into a chain before it becomes a face, and GetFaceInfo goes the other way,
 * from faces to chains.
 */
#include <ktgeo/mesh/Ent3dData.h>

#include <algorithm>

#include <ktgeo/mesh/CPolylineDivideTool.h>
#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/base/Owned.h>

using ktgeo::detail::FaceEntry;
using ktgeo::detail::ForEachFace;

namespace {

constexpr char kUnit[] = "GeoBooleanOper\\Ent3dData";

// Appends `count` visible edge flags.
void AddVisibleFlags(KtArray<unsigned char>& flags, int count) {
  // The old size is taken before the array grows, so only the new tail is filled and the flags
  // already there keep their values.
  const int first = flags.GetSize();
  flags.SetSize(first + count);
  std::fill(flags.begin() + first, flags.end(), static_cast<unsigned char>(1));
}

}  // namespace

Ent3dData::Ent3dData() = default;

Ent3dData::Ent3dData(const Ent3dData& other) : Ent3dData() {
  *this = other;
}

Ent3dData& Ent3dData::operator=(const Ent3dData& other) {
  // Release would otherwise empty the source before it is copied.
  if (this == &other) return *this;
  Release();
  points.append(other.points);
  pointFlags.Append(other.pointFlags);
  faceList.Append(other.faceList);
  edgeFlags.Append(other.edgeFlags);
  return *this;
}

void Ent3dData::Release() {
  points.clear();
  pointFlags.RemoveAll();
  faceList.RemoveAll();
  edgeFlags.RemoveAll();
}

bool Ent3dData::IsDataValid() const {
  if (points.isEmpty() || faceList.IsEmpty()) return false;
  if (static_cast<unsigned>(pointFlags.GetSize()) != points.length()) return false;
  // This has to come before the edge count, which covers whole faces only: the list 3,0,1,2,4,0
  // counts 3 edges although its second face is cut short, and 3 edge flags would then seem to
  // match.
  if (!ktgeo::detail::FacesFillList(faceList)) return false;
  return edgeFlags.IsEmpty() || edgeFlags.GetSize() == ktgeo::detail::FaceEdgeCount(faceList);
}

unsigned long Ent3dData::GetFaceDefineNum() const {
  unsigned long faces = 0;
  ForEachFace(faceList, [&](const FaceEntry&) { ++faces; });
  return faces;
}

unsigned long Ent3dData::GetLineNumByFaceDefine() const {
  return static_cast<unsigned long>(ktgeo::detail::FaceEdgeCount(faceList));
}

unsigned long Ent3dData::GetEdgeVisPosByFacePos(unsigned long facePos) const {
  unsigned long base = 0;
  ForEachFace(faceList, [&](const FaceEntry& face) {
    // In the list 3,0,1,2,-4,3,4,5,6 the faces stand at 0 and 4, so position 4 gives 3, the index
    // of the hole's first edge flag. A position beyond the last face gives the sum over all faces.
    if (static_cast<unsigned long>(face.position) < facePos) base += static_cast<unsigned long>(face.size);
  });
  return base;
}

bool Ent3dData::IsAllLineShow() const {
  return std::all_of(edgeFlags.begin(), edgeFlags.end(), [](unsigned char flag) { return flag != 0; });
}

void Ent3dData::CreateEdgeVisArr() {
  const int edges = ktgeo::detail::FaceEdgeCount(faceList);
  // A matching size returns early, which keeps hidden edges hidden. With any other size the flags
  // cannot be assigned to edges, so they are all discarded.
  if (edgeFlags.GetSize() == edges) return;
  edgeFlags.RemoveAll();
  AddVisibleFlags(edgeFlags, edges);
}

bool Ent3dData::SetOneFace(const OdArray<OdGePoint3d>& facePoints) {
  Release();
  const int count = KtCast::ToInt(facePoints.length());
  if (count < 3) return false;
  points.append(facePoints);
  // One entry for the count and one per index: four points give 4,0,1,2,3.
  faceList.SetCapacity(count + 1);
  faceList.Add(count);
  for (int i = 0; i < count; ++i) {
    faceList.Add(i);
    pointFlags.Add(true);
  }
  AddVisibleFlags(edgeFlags, count);
  return true;
}

bool Ent3dData::SetOneFace(const KtDbPLine& polyline) {
  Release();
  CPolylineDivideTool divided;
  if (!divided.SetData(polyline)) return false;
  const int count = divided.GetPointNum();
  if (count <= 2) return false;

  OdArray<OdGePoint3d> dividedPoints;
  divided.GetPoints(dividedPoints);
  points.append(dividedPoints);
  divided.GetIsEndPoints(pointFlags);
  faceList.SetCapacity(count + 1);
  faceList.Add(count);
  for (int i = 0; i < count; ++i)
    faceList.Add(i);
  // An edge that runs between two vertices of the polyline is a real edge; an edge with a division
  // point at either end is a chord of an arc and stays hidden. The closing edge ends at the first point,
  // which is always a vertex.
  AddVisibleFlags(edgeFlags, count);
  // Edge i runs from point i to point i + 1. A first segment that is an arc in 3 pieces, followed
  // by two more vertices, has the point flags 1,0,0,1,1 and gets the edge flags 0,0,0,1,1.
  for (int i = 0; i + 1 < count; ++i) {
    if (!pointFlags[i] || !pointFlags[i + 1]) edgeFlags[i] = 0;
  }
  if (!pointFlags[count - 1]) edgeFlags[count - 1] = 0;
  return true;
}

bool Ent3dData::Add3dData(const Ent3dData& other) {
  // The loop below adds to faceList while it walks other.faceList; for the same record it would
  // walk a list that is growing. The copy has arrays of its own, and the second call does not come
  // here again.
  if (&other == this) {
    const Ent3dData copy(other);
    return Add3dData(copy);
  }
  if (!other.IsDataValid()) return false;

  // This must run before the faces are appended, or their edges would be counted here too. It also
  // keeps positions right: a triangle without flags joined by a face flagged 1,0,1,1 gives
  // 1,1,1,1,0,1,1.
  if (edgeFlags.IsEmpty()) AddVisibleFlags(edgeFlags, ktgeo::detail::FaceEdgeCount(faceList));
  // Taken before the points are appended: with 8 points already here, index 2 of the other record
  // becomes 10. Only indices are shifted; the counts keep their value and their sign, so a hole
  // stays a hole.
  const unsigned long shift = points.length();
  points.append(other.points);
  pointFlags.Append(other.pointFlags);

  faceList.SetCapacity(faceList.GetSize() + other.faceList.GetSize());
  ForEachFace(other.faceList, [&](const FaceEntry& face) {
    faceList.Add(face.count);
    for (int k = 0; k < face.size; ++k) {
      // Indices are not checked against the points here; unsigned arithmetic keeps any stored value
      // defined.
      const long index = other.faceList[face.IndexEntry(k)];
      faceList.Add(static_cast<long>(static_cast<unsigned long>(index) + shift));
    }
  });

  if (other.edgeFlags.IsEmpty()) {
    AddVisibleFlags(edgeFlags, ktgeo::detail::FaceEdgeCount(other.faceList));
  } else {
    edgeFlags.Append(other.edgeFlags);
  }
  return true;
}

bool Ent3dData::GetFaceInfo(KtArray<CPolylineDivideTool*>& outerTools,
                            KtArray<CPolylineDivideTool*>& holeTools) const {
  // A damaged face list is refused before any tool is made, so that the caller gets all faces or none.
  if (faceList.IsEmpty() || !ktgeo::detail::FaceIndicesNamePoints(faceList, points.length())) return false;
  ForEachFace(faceList, [&](const FaceEntry& face) {
    OdArray<OdGePoint3d> facePoints;
    facePoints.reserve(static_cast<unsigned>(face.size));
    for (int k = 0; k < face.size; ++k)
      facePoints.append(points[static_cast<unsigned>(faceList[face.IndexEntry(k)])]);
    Owned<CPolylineDivideTool> tool = MakeOwned<CPolylineDivideTool>(kUnit);
    tool->SetData(facePoints, true);
    // Both lists keep the order of the face list, but nothing in them tells which outer face a
    // hole belongs to.
    KtArray<CPolylineDivideTool*>& target = face.IsHole() ? holeTools : outerTools;
    // The tool is released only after the array holds it, so that it still has an owner if adding
    // throws.
    target.Add(tool.get());
    static_cast<void>(tool.release());
  });
  return true;
}

bool Ent3dData::TransFormBy(const OdGeMatrix3d& matrix) {
  // Faces and flags refer to points by position, so they stay valid when the coordinates change.
  for (OdGePoint3d& point : points)
    point.transformBy(matrix);
  return true;
}

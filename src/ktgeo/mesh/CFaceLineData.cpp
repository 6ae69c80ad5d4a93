/*
 * Turns points, a face list and edge flags into faces and shared edges that refer to each other.
 * SetData measures the points and hands over to CreateFaceLineData, which passes each kept face to
 * AddFaceEdges; that walks round the face and gets the edge of each point pair from GetLine. Faces
 * hold pointers to their edges, while edges hold numbers into m_faces, so the order of m_faces
 * must not change once edges exist. Both lists own their elements through raw pointers.
 */
#include <ktgeo/mesh/CFaceLineData.h>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/mesh/detail/FacePlane.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/Owned.h>

using ktgeo::detail::FaceEntry;

namespace {

constexpr char kUnit[] = "GeoBooleanOper\\FaceLineData";
// A face plane normal shorter than this is set again through three of the face's points.
constexpr double kShortNormal = 0.001;

// The plane of a topology face: through its first point, with the negated right-hand normal of its point
// order as given. A normal too short to trust comes from the plane through points 0, 1 and 3 (0, 1 and 2
// for a triangle), point 1 as origin, when they span one.
void SetTopologyPlane(EntFaceData& face) {
  OdGeVector3d normal;
  CGeoBaseCalculate::GetFaceVer(face.points, normal);
  normal = -normal;
  face.plane.set(face.points[0], normal);
  // The length is that of the cross product, not 1, so small faces fall through as well as flat
  // ones: a right triangle with legs 0.04 and 0.02 gives 0.0008 and goes on to the second attempt.
  if (normal.length() >= kShortNormal) return;
  // Index 2 exists because CreateFaceLineData drops faces of fewer than three points before
  // calling here.
  const unsigned third = face.points.length() >= 4 ? 3 : 2;
  ktgeo::detail::SetPlaneThrough(face.points[0], face.points[1], face.points[third], face.plane);
}

}  // namespace

CFaceLineData::CFaceLineData() = default;

CFaceLineData::CFaceLineData(const CFaceLineData& other) {
  CopyFrom(other);
}

CFaceLineData& CFaceLineData::operator=(const CFaceLineData& other) {
  if (this != &other) {
    // The copy is finished before anything is swapped, so a failure while copying leaves this
    // object as it was. The old faces and edges end up in the local and are deleted with it.
    CFaceLineData copy(other);
    std::swap(m_source, copy.m_source);
    std::swap(m_extents, copy.m_extents);
    m_edges.Swap(copy.m_edges);
    m_faces.Swap(copy.m_faces);
  }
  return *this;
}

CFaceLineData::~CFaceLineData() {
  Release();
}

void CFaceLineData::CopyFrom(const CFaceLineData& other) {
  m_source = other.m_source;
  m_extents = other.m_extents;
  // Pointers are looked up only to rewire the copies; the order of everything follows the lists.
  std::unordered_map<const EntLineData*, EntLineData*> edgeCopies;
  std::unordered_map<const EntFaceData*, EntFaceData*> faceCopies;
  try {
    m_edges.SetCapacity(other.m_edges.GetSize());
    for (const EntLineData* edge : other.m_edges) {
      Owned<EntLineData> copy = MakeOwned<EntLineData>(kUnit, *edge);
      // The list takes the pointer while the local still owns it; ownership is given up only
      // afterwards, so a failing Add does not leak the copy and a failing emplace leaves it to the
      // list.
      m_edges.Add(copy.get());
      edgeCopies.emplace(edge, copy.release());
    }
    m_faces.SetCapacity(other.m_faces.GetSize());
    for (const EntFaceData* face : other.m_faces) {
      Owned<EntFaceData> copy = MakeOwned<EntFaceData>(kUnit, *face);
      m_faces.Add(copy.get());
      faceCopies.emplace(face, copy.release());
    }
    // The copied faces still point at the edges and parents of the source. The face numbers inside
    // the edges need no such change, because the copies stand in the same order.
    for (EntFaceData* face : m_faces) {
      for (EntLineData*& edge : face->edges) {
        const auto found = edgeCopies.find(edge);
        // An edge that is not in the source's own list becomes null rather than a pointer into
        // another topology.
        edge = found != edgeCopies.end() ? found->second : nullptr;
      }
      if (face->parent != nullptr) {
        const auto found = faceCopies.find(face->parent);
        face->parent = found != faceCopies.end() ? found->second : nullptr;
      }
    }
  } catch (...) {
    // When the copy constructor throws, the destructor does not run, so the copies made so far
    // must be deleted here.
    ReleaseSubDatas();
    throw;
  }
}

void CFaceLineData::SetData(const Ent3dData& mesh) {
  const CTiming timer("CFaceLineData::SetData", true, "CFaceLineData", false);
  SetData(mesh.points, mesh.faceList, mesh.edgeFlags);
  // Set last because the array overload clears it; if the build throws, the source therefore stays
  // null.
  m_source = &mesh;
}

void CFaceLineData::SetData(const OdArray<OdGePoint3d>& points, const KtArray<long>& faceList,
                            const KtArray<unsigned char>& edgeFlags) {
  m_source = nullptr;
  // The box starts afresh and takes in points that no face uses. CreateFaceLineData called on its
  // own changes neither the box nor the source.
  m_extents = OdGeExtents3d();
  for (const OdGePoint3d& point : points)
    m_extents.addPoint(point);
  CreateFaceLineData(points, faceList, edgeFlags);
}

void CFaceLineData::CreateFaceLineData(const OdArray<OdGePoint3d>& points, const KtArray<long>& faceList,
                                       const KtArray<unsigned char>& edgeFlags) {
  ReleaseSubDatas();
  if (faceList.IsEmpty()) return;
  const unsigned pointCount = points.length();
  // Lookup tables with one slot per mesh point, needed only during the build and filled by
  // GetLine.
  std::vector<OdArray<int>> otherEnds(pointCount);
  std::vector<OdArray<int>> edgeNumbers(pointCount);

  // The outer face that the holes after it belong to. A dropped outer face leaves its holes without
  // one, and they are dropped with it rather than handed to an unrelated face before it.
  EntFaceData* lastOuter = nullptr;
  bool outerDropped = false;
  KtArray<unsigned char> faceFlags(0, 8);
  ktgeo::detail::ForEachFace(faceList, [&](const FaceEntry& entry) {
    if (entry.IsHole() && outerDropped) return;
    Owned<EntFaceData> face = MakeOwned<EntFaceData>(kUnit);
    face->index = entry.position;
    if (entry.IsHole()) face->parent = lastOuter;
    face->pointIndices.reserve(static_cast<unsigned>(entry.size));
    face->points.reserve(static_cast<unsigned>(entry.size));
    faceFlags.RemoveAll();
    for (int k = 0; k < entry.size; ++k) {
      const unsigned point = ktgeo::detail::CheckedPointIndex(faceList[entry.IndexEntry(k)], pointCount);
      face->pointIndices.append(static_cast<int>(point));
      face->points.append(points[point]);
      face->extents.addPoint(points[point]);
      const int flag = entry.edgeBase + k;
      faceFlags.Add(flag < edgeFlags.GetSize() ? edgeFlags[flag] : static_cast<unsigned char>(1));
    }
    // Tested after the points are read, so a bad point index raises the error even in a face too
    // short to keep.
    if (entry.size < 3) {
      if (!entry.IsHole()) outerDropped = true;
      return;
    }
    if (!entry.IsHole()) outerDropped = false;
    SetTopologyPlane(*face);
    m_faces.Add(face.get());
    EntFaceData& kept = *face.release();
    if (!entry.IsHole()) lastOuter = &kept;
    // The face must already be in the list, since its number there is the size minus one and the
    // edges record that number.
    AddFaceEdges(points, kept, m_faces.GetSize() - 1, faceFlags, otherEnds.data(), edgeNumbers.data());
  });
}

void CFaceLineData::AddFaceEdges(const OdArray<OdGePoint3d>& points, EntFaceData& face, int faceNumber,
                                 const KtArray<unsigned char>& faceFlags, OdArray<int>* otherEnds,
                                 OdArray<int>* edgeNumbers) {
  const int count = static_cast<int>(face.pointIndices.length());
  face.edges.SetCapacity(count);
  for (int k = 0; k < count; ++k) {
    // The last point joins back to the first: with four points the edges are 0-1, 1-2, 2-3 and
    // 3-0, so edge k lines up with flag k.
    const int next = (k + 1) % count;
    EntLineData* edge = GetLine(points, face.pointIndices[static_cast<unsigned>(k)],
                                face.pointIndices[static_cast<unsigned>(next)], otherEnds, edgeNumbers);
    edge->visible = faceFlags[k] != 0;
    // A face that runs along the same edge twice is entered twice and counts as two in
    // GetOtherFace and IsFullSolid.
    edge->faces.append(faceNumber);
    face.edges.Add(edge);
  }
}

EntLineData* CFaceLineData::GetLine(const OdArray<OdGePoint3d>& points, int first, int second,
                                    OdArray<int>* otherEnds, OdArray<int>* edgeNumbers) {
  const CTiming timer("CFaceLineData::GetLine", true, "CFaceLineData", false);
  // Sorting the pair lets neighbours that walk the edge in opposite directions find the same one:
  // 8 to 5 and 5 to 8 are both looked up in slot 5 for the value 8.
  const int low = std::min(first, second);
  const int high = std::max(first, second);
  OdArray<int>& ends = otherEnds[low];
  OdArray<int>& numbers = edgeNumbers[low];
  unsigned position = 0;
  if (ends.find(high, position)) return m_edges[numbers[position]];

  Owned<EntLineData> edge = MakeOwned<EntLineData>(kUnit);
  edge->startIndex = low;
  edge->endIndex = high;
  const OdGePoint3d& from = points[static_cast<unsigned>(first)];
  const OdGePoint3d& to = points[static_cast<unsigned>(second)];
  // Keeps the walking direction although the indices are sorted: for first 8 and second 5,
  // startIndex is 5 but the segment starts at point 8.
  edge->segment = OdGeLineSeg3d(from, to);
  edge->extents.addPoint(from);
  edge->extents.addPoint(to);
  m_edges.Add(edge.get());
  EntLineData* made = edge.release();
  // Both arrays grow together, because a position found in one is used to index the other.
  ends.append(high);
  numbers.append(m_edges.GetSize() - 1);
  return made;
}

// Scans all edges and needs no lookup tables, so it also works after the build.
EntLineData* CFaceLineData::FindLine(int startIndex, int endIndex) const {
  for (EntLineData* edge : m_edges) {
    if ((edge->startIndex == startIndex && edge->endIndex == endIndex) ||
        (edge->startIndex == endIndex && edge->endIndex == startIndex)) {
      return edge;
    }
  }
  return nullptr;
}

void CFaceLineData::Release() {
  m_source = nullptr;
  ReleaseSubDatas();
}

// Face and edge pointers obtained earlier dangle after this, including those reached through
// GetEntFacePtrs and GetEntLinePtrs.
void CFaceLineData::ReleaseSubDatas() {
  for (EntLineData* edge : m_edges)
    DeleteRegistered(edge, kUnit);
  m_edges.RemoveAll();
  for (EntFaceData* face : m_faces)
    DeleteRegistered(face, kUnit);
  m_faces.RemoveAll();
}

const Ent3dData* CFaceLineData::GetEnt3dData() const {
  return m_source;
}

const KtArray<EntFaceData*>* CFaceLineData::GetEntFacePtrs() const {
  return &m_faces;
}

const KtArray<EntLineData*>* CFaceLineData::GetEntLinePtrs() const {
  return &m_edges;
}

const OdGeExtents3d* CFaceLineData::GetExtents() const {
  return &m_extents;
}

void CFaceLineData::GetGeoExtents(OdGeExtents3d& extents) const {
  extents = m_extents;
}

// Faces are compared by address, so a face from a copy of this topology matches neither side. For
// an edge with faces 2 and 5, passing face 2 gives face 5.
const EntFaceData* CFaceLineData::GetOtherFace(const EntLineData* edge, const EntFaceData* face) const {
  if (edge == nullptr || face == nullptr || edge->faces.length() != 2) return nullptr;
  auto faceAt = [&](unsigned k) -> const EntFaceData* {
    const int number = edge->faces[k];
    return number >= 0 && number < m_faces.GetSize() ? m_faces[number] : nullptr;
  };
  const EntFaceData* first = faceAt(0);
  const EntFaceData* second = faceAt(1);
  if (face == first) return second;
  if (face == second) return first;
  return nullptr;
}

bool CFaceLineData::IsFullSolid() const {
  // Needed because all_of is true for an empty range.
  if (m_edges.IsEmpty()) return false;
  // Only the number of faces counts, not their direction: a box has 12 edges with two faces each,
  // and without one side four of them have a single face, which gives false.
  return std::all_of(m_edges.begin(), m_edges.end(),
                     [](const EntLineData* edge) { return edge->faces.length() == 2; });
}

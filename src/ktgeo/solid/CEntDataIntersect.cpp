/*
 * Cuts the edges of two topologies with one another's faces and gathers the crossings into shared
 * point records. CreateIntersect drops the earlier result and runs Intersect twice with the
 * operands swapped; both passes add to the same m_points, while the hits go into a separate list
 * per direction. A point record owns its hits and deletes them with itself, so the two direction
 * lists hold borrowed pointers that end with Release. The operands are borrowed too, since the
 * hits point at their edges and faces.
 */
#include <ktgeo/solid/CEntDataIntersect.h>

#include <cmath>
#include <vector>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/numeric/detail/BoxIndex.h>
#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/solid/detail/HitPoints.h>
#include <ktgeo/solid/detail/SolidFaces.h>

namespace {

constexpr char kUnit[] = "GeoBooleanOper\\EntDataIntersect";
constexpr OdGeTol kCutTol(0.001, 0.5);
constexpr double kBoxGap = 0.5;
constexpr double kFaceBoxMargin = 0.1;
constexpr double kSamePointTol = 0.5;
constexpr double kEndTol = 0.5;

ktgeo::detail::Box3d BoxOf(const OdGeExtents3d& extents, double margin) {
  const OdGePoint3d& low = extents.minPoint();
  const OdGePoint3d& high = extents.maxPoint();
  return ktgeo::detail::Box3d{{low.x, low.y, low.z}, {high.x, high.y, high.z}}.Grown(margin);
}

// Judges by one coordinate only, so the axis must be one along which the edge extends. The start
// is tested first and wins on a very short edge. On an edge from 0 to 10, a point at 0.3 gives
// kAtStart, 9.6 gives kAtEnd, and exactly 0.5 gives kBetween because the comparison is strict.
int PositionOnEdge(const OdGeLineSeg3d& segment, unsigned axis, const OdGePoint3d& point) {
  const OdGePoint3d start = segment.startPoint();
  const OdGePoint3d end = segment.endPoint();
  if (std::fabs(start[axis] - point[axis]) < kEndTol) return LineFaceData::kAtStart;
  if (std::fabs(end[axis] - point[axis]) < kEndTol) return LineFaceData::kAtEnd;
  return LineFaceData::kBetween;
}

}  // namespace

LineFaceIntersectData::~LineFaceIntersectData() {
  for (LineFaceData* hit : hits)
    DeleteRegistered(hit, kUnit);
}

CEntDataIntersect::CEntDataIntersect() = default;

CEntDataIntersect::~CEntDataIntersect() {
  Release();
}

int CEntDataIntersect::CreateIntersect(const CFaceLineData* first, const CFaceLineData* second) {
  Release();
  m_first = first;
  m_second = second;
  if (first == nullptr || second == nullptr) return 0;
  Intersect(first, second, m_firstEdgeHits);
  Intersect(second, first, m_secondEdgeHits);
  return m_points.GetSize();
}

const KtArray<LineFaceIntersectData*>* CEntDataIntersect::GetInsPtrs() const {
  return &m_points;
}

const KtArray<const LineFaceData*>* CEntDataIntersect::GetFirstLineInsPtrs() const {
  return &m_firstEdgeHits;
}

const KtArray<const LineFaceData*>* CEntDataIntersect::GetOtherLineInsPtrs() const {
  return &m_secondEdgeHits;
}

void CEntDataIntersect::Release() {
  m_firstEdgeHits.RemoveAll();
  m_secondEdgeHits.RemoveAll();
  for (LineFaceIntersectData* record : m_points)
    DeleteRegistered(record, kUnit);
  m_points.RemoveAll();
}

void CEntDataIntersect::Intersect(const CFaceLineData* edgeSet, const CFaceLineData* faceSet,
                                  KtArray<const LineFaceData*>& out) {
  const KtArray<EntLineData*>& edges = *edgeSet->GetEntLinePtrs();
  const KtArray<EntFaceData*>& faces = *faceSet->GetEntFacePtrs();
  if (edges.IsEmpty() || faces.IsEmpty()) return;

  // Only edge-face pairs whose boxes come within the gap can meet; the index hands them over in the
  // order of the plain nested loop, edge by edge and face by face.
  std::vector<ktgeo::detail::Box3d> edgeBoxes;
  edgeBoxes.reserve(static_cast<std::size_t>(edges.GetSize()));
  // The gap goes on the edge box alone; growing both boxes would widen the distance at which a
  // pair is still handed over.
  for (const EntLineData* edge : edges)
    edgeBoxes.push_back(BoxOf(edge->extents, kBoxGap));
  std::vector<ktgeo::detail::Box3d> faceBoxes;
  faceBoxes.reserve(static_cast<std::size_t>(faces.GetSize()));
  for (const EntFaceData* face : faces)
    faceBoxes.push_back(BoxOf(face->extents, 0.0));

  const ktgeo::detail::FaceHoles holes(*faceSet);
  ktgeo::detail::PointGrid3d grid(kSamePointTol);
  // Seeding the grid with the points already recorded lets the second pass join a crossing to a
  // record of the first pass instead of making a twin beside it.
  for (int i = 0; i < m_points.GetSize(); ++i)
    grid.InsertPoint(i, m_points[i]->point);

  ktgeo::detail::ForEachOverlappingPair(edgeBoxes, faceBoxes, [&](int edgeIndex, int faceIndex) {
    const EntLineData* edge = edges[edgeIndex];
    const EntFaceData* face = faces[faceIndex];
    if (CGeoBaseCalculate::IsOutExtents3d(edge->extents, face->extents, kBoxGap)) return;
    // A point-like edge has no direction to cut.
    if (edge->segment.startPoint().isEqualTo(edge->segment.endPoint())) return;
    // An edge that runs along the plane has no single crossing point, so this pair yields no hit.
    if (face->plane.isParallelTo(edge->segment, kCutTol)) return;
    OdGePoint3d crossing;
    if (!face->plane.intersectWith(edge->segment, crossing, kCutTol)) return;
    if (!CGeoBaseCalculate::IsPointInExtents(face->extents, crossing, kFaceBoxMargin)) return;
    // A hole face is not surface: its outline is that of its outer face, which also tells a crossing in
    // the hole from one on the face.
    if (face->parent != nullptr) return;
    // Only a crossing outside the outline is dropped. One on the outline itself stays, so an edge
    // passing through the seam of two faces can leave a hit for both at one point record.
    if (ktgeo::detail::ClassifyOnFace(crossing, *face, holes.Of(face)) == CGeoBaseCalculate::kOutLoop) return;

    LineFaceData* hit =
        ktgeo::detail::AddHitAtPoint(grid, m_points, crossing, kSamePointTol, edgeSet, edge, kUnit);
    const unsigned axis = CGeoBaseCalculate::GetXYZ(edge->segment.startPoint(), edge->segment.endPoint());
    hit->position = PositionOnEdge(edge->segment, axis, crossing);
    hit->faceSet = faceSet;
    hit->face = face;
    out.Add(hit);
  });
}

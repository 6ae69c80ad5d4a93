#include <vector>

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/solid/CSliceSolid_Plane.h>
#include <ktgeo/solid/detail/FaceWorkList.h>

using ktgeo::detail::kWorkFaceUnit;
using ktgeo::detail::WorkFaceGuard;

namespace {

constexpr double kNearDistance = 1.0;
constexpr double kProbeLength = 10.0;
constexpr double kMinProbeEdge = 1e-5;
// Ends closer than this make no segment: a crossing at a vertex enters a piece next to the vertex itself.
constexpr double kSamePoint = 1e-6;

struct PieceSegment {
  OdGePoint3d start;
  OdGePoint3d end;
  unsigned char flag;
};

bool Near(const OdGePoint3d& a, const OdGePoint3d& b) {
  return a.distanceTo(b) < kNearDistance;
}

unsigned char EdgeFlag(const EntFaceData& face, int edge) {
  if (edge < face.edges.GetSize() && face.edges[edge] != nullptr) return face.edges[edge]->visible ? 1 : 0;
  return 1;
}

unsigned char PieceFlag(const EntFaceData_EdgeVis& piece, int edge) {
  return edge < piece.edgeFlags.GetSize() ? piece.edgeFlags[edge] : 1;
}

// A point on the plane goes with the side that its outgoing edge enters.
int PointSide(const OdGePoint3d& point, const OdGePoint3d& next, const OdGePlane& plane) {
  int side = 0;
  if (CSliceSolid_Plane::CheckPointIsUpPlane(point, plane, side)) return side;
  OdGePoint3d probe = point;
  const OdGeVector3d edge = next - point;
  if (edge.length() > kMinProbeEdge) probe = point + edge.normal() * kProbeLength;
  side = 0;
  CSliceSolid_Plane::CheckPointIsUpPlane(probe, plane, side);
  return side;
}

std::vector<PieceSegment> Segments(const EntFaceData_EdgeVis& piece) {
  std::vector<PieceSegment> segments;
  const int count = static_cast<int>(piece.points.size());
  for (int i = 0; i < count; ++i) {
    const OdGePoint3d& start = piece.points[i];
    const OdGePoint3d& end = piece.points[(i + 1) % count];
    if (start.distanceTo(end) < kSamePoint) continue;
    segments.push_back({start, end, PieceFlag(piece, i)});
  }
  return segments;
}

// Where a segment's end touches the inside of another one, the other one is split there, so that the
// doubled runs along the cut line become equal segments.
void SplitAtTouches(std::vector<PieceSegment>& segments) {
  for (size_t i = 0; i < segments.size(); ++i) {
    for (size_t j = i + 1; j < segments.size(); ++j) {
      const OdGePoint3d a = segments[i].start;
      const OdGePoint3d b = segments[i].end;
      const OdGePoint3d c = segments[j].start;
      const OdGePoint3d d = segments[j].end;
      if (Near(b, c) || Near(b, d) || Near(a, c) || Near(a, d)) continue;
      OdGePoint3d crossing;
      const OdGeLineSeg3d first(a, b);
      const OdGeLineSeg3d second(c, d);
      if (!first.intersectWith(second, crossing)) continue;
      // Very long or non-finite segments can report a crossing off one of them; a split there would only
      // copy that segment, and the copies would split each other without end.
      if (!(first.distanceTo(crossing) < kNearDistance && second.distanceTo(crossing) < kNearDistance))
        continue;
      if (Near(crossing, c) || Near(crossing, d)) {
        const PieceSegment rest{crossing, b, segments[i].flag};
        segments[i].end = crossing;
        segments.push_back(rest);
        break;
      }
      if (Near(crossing, a) || Near(crossing, b)) {
        const PieceSegment rest{crossing, d, segments[j].flag};
        segments[j].end = crossing;
        segments.push_back(rest);
        break;
      }
    }
  }
}

bool Doubled(const PieceSegment& s, const PieceSegment& t) {
  return (Near(s.start, t.start) && Near(s.end, t.end)) || (Near(s.start, t.end) && Near(s.end, t.start));
}

// A run that the piece traverses twice lies along the cut and bounds nothing.
void RemoveDoubled(std::vector<PieceSegment>& segments) {
  size_t i = 0;
  while (i < segments.size()) {
    bool removed = false;
    for (size_t j = i + 1; j < segments.size(); ++j) {
      if (!Doubled(segments[i], segments[j])) continue;
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(j));
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
      break;
    }
    if (!removed) ++i;
  }
}

// Takes one chain from the segments: each segment whose start lies within the near distance of the
// current end joins it. Segments that follow on may stand earlier in the list than the ones they follow,
// so the list is scanned again until the chain is back at its first point or a scan joins nothing.
void TakeChain(std::vector<PieceSegment>& segments, EntFaceData_EdgeVis& chain) {
  const OdGePoint3d first = segments.front().start;
  chain.AddFacePointWithEdgeVis(first, segments.front().flag);
  OdGePoint3d current = segments.front().end;
  segments.erase(segments.begin());
  auto closed = [&] { return current.distanceTo(first) < kSamePoint; };
  bool joined = true;
  while (joined && !closed()) {
    joined = false;
    for (size_t k = 0; k < segments.size() && !closed();) {
      if (segments[k].start.distanceTo(current) > kNearDistance) {
        ++k;
        continue;
      }
      chain.AddFacePointWithEdgeVis(segments[k].start, segments[k].flag);
      current = segments[k].end;
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k));
      joined = true;
    }
  }
}

}  // namespace

bool CSliceSolid_Plane::SliceOneFaceByPlane(const EntFaceData& face, const OdGePlane& plane,
                                            KtArray<EntFaceData_EdgeVis*>& pieces) {
  EntFaceData_EdgeVis above;
  EntFaceData_EdgeVis below;
  const int count = static_cast<int>(face.points.size());
  for (int i = 0; i < count; ++i) {
    const OdGePoint3d& point = face.points[i];
    const OdGePoint3d& next = face.points[(i + 1) % count];
    const unsigned char flag = EdgeFlag(face, i);
    (PointSide(point, next, plane) == 1 ? above : below).AddFacePointWithEdgeVis(point, flag);
    OdGePoint3d crossing;
    if (OdGeLineSeg3d(point, next).intersectWith(plane, crossing)) {
      above.AddFacePointWithEdgeVis(crossing, flag);
      below.AddFacePointWithEdgeVis(crossing, flag);
    }
  }

  if (!above.points.isEmpty() && !below.points.isEmpty()) {
    SplitPieceIntoFaces(above, pieces);
    SplitPieceIntoFaces(below, pieces);
    return true;
  }
  for (EntFaceData_EdgeVis* side : {&above, &below}) {
    if (side->points.isEmpty()) continue;
    Owned<EntFaceData_EdgeVis> piece = MakeOwned<EntFaceData_EdgeVis>(kWorkFaceUnit, *side);
    pieces.Add(piece.get());
    (void)piece.release();
  }
  return true;
}

bool CSliceSolid_Plane::SplitPieceIntoFaces(const EntFaceData_EdgeVis& piece,
                                            KtArray<EntFaceData_EdgeVis*>& pieces) {
  std::vector<PieceSegment> segments = Segments(piece);
  SplitAtTouches(segments);
  RemoveDoubled(segments);
  while (!segments.empty()) {
    Owned<EntFaceData_EdgeVis> chain = MakeOwned<EntFaceData_EdgeVis>(kWorkFaceUnit);
    TakeChain(segments, *chain);
    if (chain->points.size() < 3) continue;
    pieces.Add(chain.get());
    (void)chain.release();
  }
  return true;
}

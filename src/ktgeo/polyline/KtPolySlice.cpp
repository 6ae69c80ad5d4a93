#include <ktgeo/polyline/KtPolySlice.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/polyline/KtPolyContain.h>
#include <ktgeo/polyline/KtPolyConvert.h>
#include <ktgeo/polyline/detail/PlanPoints.h>

namespace KtPoly {
namespace {

using ktgeo::detail::Flattened;
using ktgeo::detail::PlanVertex;

constexpr char kUnit[] = "KtPoly";

/// A cut this close to an end of what is cut, in each of x, y and z, falls on that end; so close, two cut
/// points of a closed polyline are one.
constexpr double kEndTol = 1.0;
/// Cut points of a point list that lie closer than this to a later one count once.
constexpr double kSamePointTol = 1.0;
/// A point off the polyline still cuts it when the polyline's nearest point is this close in plan.
constexpr double kNearPolylineTol = 10.0;
/// Crossings with a cutter are looked for within this, and merged when closer than `kSameCrossingTol`.
constexpr double kCrossingTol = 1.0;
constexpr double kSameCrossingTol = 1e-6;
/// A piece is covered by the cutter within this.
constexpr double kCoverTol = 1e-6;
/// A closed polyline's pieces through the start vertex are joined unless a cut lies this close to it, by
/// parameter, at the start or at the end.
constexpr double kStartCutTol = 1e-4;
constexpr double kEndCutTol = 1e-3;

void AddVertex(KtDbPLine& pl, const OdGePoint3d& point, double bulge) {
  pl.addVertexAt(pl.numVerts(), OdGePoint2d(point.x, point.y), bulge);
}

/// Appends every vertex of `source` to `out` as a plan point with its bulge.
void AddVertices(KtDbPLine& out, const KtDbPLine& source) {
  for (int i = 0; i < source.numVerts(); ++i)
    AddVertex(out, PlanVertex(source, i), GetBulgeAt(&source, i));
}

/// Segment `index` of `pl` in plan, ending at vertex 0 after the last vertex.
CGeBorder Segment(const KtDbPLine& pl, int index) {
  return CGeBorder(PlanVertex(pl, index), PlanVertex(pl, (index + 1) % pl.numVerts()),
                   GetBulgeAt(&pl, index));
}

/// A copy of `pl` that cutting can walk from start to end: a closed polyline gets its first vertex once
/// more at the end and is opened.
KtDbPLine OpenedCopy(const KtDbPLine& pl) {
  KtDbPLine copy(pl);
  if (copy.isClosed() && copy.numVerts() > 0) AddVertex(copy, PlanVertex(copy, 0), 0.0);
  copy.setClosed(0);
  return copy;
}

/// The two parts of a segment cut at a point: up to the point and from it; an arc keeps its centre.
struct SegmentCut {
  CGeBorder lead;
  CGeBorder rest;
};

SegmentCut CutAt(const CGeBorder& segment, const OdGePoint3d& point) {
  SegmentCut parts{segment, segment};
  parts.lead.Extend(0, point);
  parts.rest.Extend(1, point);
  return parts;
}

/// The segment that holds the point at parameter `param`; the end of an open polyline belongs to its last
/// segment. -1 for a parameter outside the polyline.
int SegmentIndexAt(const KtDbPLine& pl, double param) {
  if (!(param >= 0.0 && param <= pl.numVerts())) return -1;
  int index = static_cast<int>(param);
  if (!pl.isClosed() && index == pl.numVerts() - 1 && index >= 1) --index;
  return index;
}

struct Cut {
  double param = 0.0;
  OdGePoint3d point;
};

void SortByParam(std::vector<Cut>& cuts) {
  std::stable_sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.param < b.param; });
}

/// Cuts for the points of `points` that lie on `pl`, in the polyline's direction.
std::vector<Cut> CutsOn(const KtDbPLine& pl, const OdArray<OdGePoint3d>& points) {
  std::vector<Cut> cuts;
  for (const OdGePoint3d& point : points) {
    double param = 0.0;
    if (pl.getParamAtPoint(point, param) == eOk) cuts.push_back({param, point});
  }
  SortByParam(cuts);
  return cuts;
}

/// Cuts for the points of `points` on `pl` or near it: a near point takes the parameter of the polyline's
/// nearest point, and is kept as given.
std::vector<Cut> CutsNear(const KtDbPLine& pl, const OdArray<OdGePoint3d>& points) {
  std::vector<Cut> cuts;
  for (const OdGePoint3d& point : points) {
    double param = 0.0;
    if (pl.getParamAtPoint(point, param) == eOk) {
      cuts.push_back({param, point});
      continue;
    }
    OdGePoint3d nearest = point;
    pl.getClosestPointTo(point, nearest);
    if (Flattened(nearest).distanceTo(Flattened(point)) > kNearPolylineTol) continue;
    if (pl.getParamAtPoint(nearest, param) == eOk) cuts.push_back({param, point});
  }
  SortByParam(cuts);
  return cuts;
}

void HandOver(Owned<KtDbPLine>& piece, KtArray<KtDbPLine*>& pieces) {
  pieces.Add(piece.release());  // the caller's from here on
}

void DeletePiece(KtArray<KtDbPLine*>& pieces, int index) {
  DeletePolyline(pieces[index]);
  pieces.RemoveAt(index);
}

bool IsOn(const KtDbPLine& pl, const OdGePoint3d& point, double& param) {
  return pl.getParamAtPoint(point, param) == eOk;
}

/// The pieces that `SplitBoundByPtArr` cuts, walked vertex by vertex.
class PieceWalk {
 public:
  explicit PieceWalk(KtArray<KtDbPLine*>& pieces) : m_pieces(pieces), m_piece(MakeOwned<KtDbPLine>(kUnit)) {}

  /// Puts a whole segment's start vertex into the piece in progress.
  void Add(const OdGePoint3d& point, double bulge) {
    AddVertex(*m_piece, point, bulge);
    m_startedAtCut = false;
  }

  /// Makes `segment` the border that the next cuts divide.
  void BeginSegment(const CGeBorder& segment) {
    m_border = segment;
    m_startedAtCut = false;
  }

  /// Cuts what is left of the segment at `point`: the piece so far ends there and is handed on, and a new
  /// piece starts there with the rest, which further cuts on the segment divide in turn.
  void Cut(const OdGePoint3d& point) {
    const SegmentCut parts = CutAt(m_border, point);
    if (!parts.lead.IsNull()) {
      EndWith(parts.lead.GetPointBegin(), parts.lead.GetBulge());
      Add(point, 0.0);
    } else {
      EndWith(m_border.GetPointBegin(), 0.0);
    }
    HandOver(m_piece, m_pieces);
    m_piece = MakeOwned<KtDbPLine>(kUnit);
    if (!parts.rest.IsNull()) {
      Add(point, parts.rest.GetBulge());
      m_startedAtCut = true;
    }
    m_border = parts.rest;
  }

  /// Hands on the piece in progress unless it is empty.
  void Finish() {
    if (m_piece->numVerts() > 0) HandOver(m_piece, m_pieces);
  }

 private:
  // A piece just started at a cut on this segment already holds the begin of the part being cut.
  void EndWith(const OdGePoint3d& point, double bulge) {
    if (m_startedAtCut) {
      m_piece->setBulgeAt(m_piece->numVerts() - 1, bulge);
      m_startedAtCut = false;
      return;
    }
    Add(point, bulge);
  }

  KtArray<KtDbPLine*>& m_pieces;
  Owned<KtDbPLine> m_piece;
  CGeBorder m_border;
  bool m_startedAtCut = false;
};

}  // namespace

int GetPtIndexStrict(const KtDbPLine& pl, OdGePoint3d p) {
  double param = 0.0;
  if (!IsOn(pl, p, param)) return -1;
  return SegmentIndexAt(pl, param);
}

int GetPtIndex(const KtDbPLine& pl, OdGePoint3d p, OdGePoint3d& onPoly) {
  double param = 0.0;
  if (IsOn(pl, p, param)) {
    onPoly = p;
    return SegmentIndexAt(pl, param);
  }
  pl.getClosestPointTo(p, onPoly);
  return GetPtIndexStrict(pl, onPoly);
}

int SlicePoly_UnClose(const KtDbPLine& pl, OdGePoint3d p, KtDbPLine& before, KtDbPLine& after) {
  const KtDbPLine copy = OpenedCopy(pl);
  const int cutSegment = GetPtIndexStrict(copy, p);
  if (cutSegment < 0) return 0;
  // Ends are compared in plan, where the polyline is cut, whatever the heights of the point and the
  // polyline.
  const OdGePoint3d cut = Flattened(p);
  const int last = copy.numVerts() - 1;
  if (ktcommon::IsSamePt(cut, PlanVertex(copy, 0), kEndTol)) {
    AddVertices(after, copy);
    return 1;
  }
  if (ktcommon::IsSamePt(cut, PlanVertex(copy, last), kEndTol)) {
    AddVertices(before, copy);
    return 1;
  }

  for (int k = 0; k < last; ++k) {
    if (k != cutSegment) {
      AddVertex(k < cutSegment ? before : after, PlanVertex(copy, k), GetBulgeAt(&copy, k));
      continue;
    }
    const SegmentCut parts = CutAt(Segment(copy, k), cut);
    if (!parts.lead.IsNull()) {
      AddVertex(before, parts.lead.GetPointBegin(), parts.lead.GetBulge());
      AddVertex(before, cut, 0.0);
    } else {
      AddVertex(before, PlanVertex(copy, k), 0.0);
    }
    if (!parts.rest.IsNull()) AddVertex(after, cut, parts.rest.GetBulge());
  }
  AddVertex(after, PlanVertex(copy, last), 0.0);
  return 1;
}

int SlicePoly_Close(const KtDbPLine& pl, OdGePoint3d p, KtDbPLine& result) {
  double param = 0.0;
  if (!pl.isClosed() || !IsOn(pl, p, param)) return 0;
  KtDbPLine before;
  KtDbPLine after;
  if (!SlicePoly_UnClose(pl, p, before, after)) return 0;
  AppendPoly(after, before);
  result = after;
  return 1;
}

int SlicePoly_Close(const KtDbPLine& pl, OdGePoint3d p1, OdGePoint3d p2, KtDbPLine& first,
                    KtDbPLine& second) {
  double t1 = 0.0;
  double t2 = 0.0;
  if (!pl.isClosed() || !IsOn(pl, p1, t1) || !IsOn(pl, p2, t2)) return 0;
  if (ktcommon::IsSamePt(Flattened(p1), Flattened(p2), kEndTol)) return 0;

  // L runs from the start to p1, R from p1 round to the start.
  KtDbPLine lead;
  KtDbPLine rest;
  if (!SlicePoly_UnClose(pl, p1, lead, rest)) return 0;
  if (lead.numVerts() == 0 && rest.numVerts() == 0) return 0;
  if (lead.numVerts() == 0) return SlicePoly_UnClose(rest, p2, first, second);
  if (rest.numVerts() == 0) return SlicePoly_UnClose(lead, p2, first, second);

  if (t2 > t1) {
    const int cut = SlicePoly_UnClose(rest, p2, first, second);
    AppendPoly(second, lead);
    return cut;
  }
  // p2 lies before p1: the way from p1 forward to p2 passes the start.
  KtDbPLine startToP2;
  const int cut = SlicePoly_UnClose(lead, p2, startToP2, second);
  first = rest;
  AppendPoly(first, startToP2);
  return cut;
}

int SlicePoly_Close(const KtDbPLine& pl, const OdArray<OdGePoint3d>& points, KtArray<KtDbPLine*>& pieces) {
  if (!pl.isClosed()) return 0;
  OdArray<OdGePoint3d> distinct(points);
  KtGeFun::MoveSamePoints(distinct, kSamePointTol);
  const std::vector<Cut> cuts = CutsOn(pl, distinct);
  if (cuts.empty()) return 0;

  Owned<KtDbPLine> rest = MakeOwned<KtDbPLine>(kUnit);
  if (!SlicePoly_Close(pl, cuts.front().point, *rest)) return 0;
  for (std::size_t c = 1; c < cuts.size(); ++c) {
    Owned<KtDbPLine> piece = MakeOwned<KtDbPLine>(kUnit);
    KtDbPLine after;
    if (!SlicePoly_UnClose(*rest, cuts[c].point, *piece, after)) continue;
    // A cut on either end of what is left cuts nothing off; taking it would hand out an empty piece.
    if (piece->numVerts() == 0 || after.numVerts() == 0) continue;
    HandOver(piece, pieces);
    *rest = after;
  }
  HandOver(rest, pieces);
  return 1;
}

int SplitBoundByPtArr(const KtDbPLine& pl, const OdArray<OdGePoint3d>& points, KtArray<KtDbPLine*>& pieces) {
  const std::vector<Cut> cuts = CutsNear(pl, points);
  if (cuts.empty()) return 0;

  const int n = pl.numVerts();
  const bool closed = pl.isClosed() != 0;
  const int firstPiece = pieces.GetSize();
  PieceWalk walk(pieces);
  std::size_t next = 0;
  for (int i = 0; i < n; ++i) {
    if (next == cuts.size() || SegmentIndexAt(pl, cuts[next].param) != i) {
      walk.Add(PlanVertex(pl, i), GetBulgeAt(&pl, i));
      continue;
    }
    // Several cuts on one segment are taken in turn, each on what the one before left over.
    walk.BeginSegment(Segment(pl, i));
    while (next < cuts.size() && SegmentIndexAt(pl, cuts[next].param) == i) {
      walk.Cut(Flattened(cuts[next].point));
      ++next;
    }
  }
  if (closed) walk.Add(PlanVertex(pl, 0), 0.0);
  walk.Finish();

  // The last piece of a closed polyline runs on into the first unless a cut lies on the start vertex.
  const bool cutAtStart =
      std::abs(cuts.front().param) <= kStartCutTol || std::abs(cuts.back().param - n) < kEndCutTol;
  if (closed && pieces.GetSize() - firstPiece >= 2 && !cutAtStart) {
    AppendPoly(*pieces[pieces.GetSize() - 1], *pieces[firstPiece]);
    DeletePiece(pieces, firstPiece);
  }
  return 1;
}

int SlicePoly(const KtDbPLine& pl, const KtDbPLine& cutter, int mode, KtArray<KtDbPLine*>& pieces) {
  if (!cutter.isClosed() || pl.numVerts() == 0 || mode == SLICE_NONE) return 0;
  OdArray<OdGePoint3d> crossings;
  pl.intersectWith(&cutter, Zeph::kExtendNone, crossings, kCrossingTol);
  KtGeFun::MoveSamePoints(crossings, kSameCrossingTol);

  if (crossings.isEmpty()) {
    OdGePoint3d start;
    pl.getStartPoint(start);
    // Inside or outside is a question of the plan, whatever the heights of the two polylines.
    if (IsPtOut(Flattened(start), cutter, kCrossingTol)) return 0;
    Owned<KtDbPLine> copy = MakeOwned<KtDbPLine>(kUnit, pl);
    HandOver(copy, pieces);
    return 1;
  }

  const int firstPiece = pieces.GetSize();
  if (pl.isClosed()) {
    SlicePoly_Close(pl, crossings, pieces);
  } else {
    SplitBoundByPtArr(pl, crossings, pieces);
    // A polyline that starts or ends on the cutter leaves its end point alone as a piece: no stretch of
    // it lies on either side.
    for (int i = pieces.GetSize() - 1; i >= firstPiece; --i) {
      if (pieces[i]->numVerts() < 2) DeletePiece(pieces, i);
    }
  }
  if (mode == SLICE_ALL) return 1;

  const bool keepCovered = (mode & SLICE_INSIDE) != 0;
  for (int i = pieces.GetSize() - 1; i >= firstPiece; --i) {
    const bool covered = IsCover(cutter, *pieces[i], kCoverTol) != 0;
    if (covered != keepCovered) DeletePiece(pieces, i);
  }
  return 1;
}

int GetSubPoly_UnClose(const KtDbPLine& pl, OdGePoint3d p1, OdGePoint3d p2, KtDbPLine& result) {
  const KtDbPLine copy = OpenedCopy(pl);
  double t1 = 0.0;
  double t2 = 0.0;
  if (!IsOn(copy, p1, t1) || !IsOn(copy, p2, t2)) return 0;
  int lo = SegmentIndexAt(copy, t1);
  int hi = SegmentIndexAt(copy, t2);
  if (lo < 0 || hi < 0) return 0;
  OdGePoint3d a = Flattened(p1);
  OdGePoint3d b = Flattened(p2);
  // The stretch runs in the polyline's direction; two points on one segment are ordered along it too, or
  // an arc would be cut to the rest of its circle.
  if (lo > hi || (lo == hi && t2 < t1)) {
    std::swap(lo, hi);
    std::swap(a, b);
  }
  for (int k = lo; k <= hi; ++k) {
    CGeBorder segment = Segment(copy, k);
    if (k == lo && k == hi) {
      segment.Extend(1, a);
      segment.Extend(0, b);
      if (segment.IsNull()) {
        AddVertex(result, a, 0.0);
      } else {
        AddVertex(result, a, segment.GetBulge());
        AddVertex(result, b, 0.0);
      }
    } else if (k == lo) {
      segment.Extend(1, a);
      if (!segment.IsNull()) AddVertex(result, a, segment.GetBulge());
    } else if (k < hi) {
      AddVertex(result, PlanVertex(copy, k), GetBulgeAt(&copy, k));
    } else {
      segment.Extend(0, b);
      if (segment.IsNull()) {
        AddVertex(result, PlanVertex(copy, k), 0.0);
      } else {
        AddVertex(result, PlanVertex(copy, k), segment.GetBulge());
        AddVertex(result, b, 0.0);
      }
    }
  }
  return 1;
}

int GetSubPoly(const KtDbPLine& pl, OdGePoint3d p1, OdGePoint3d p2, KtDbPLine& result) {
  if (!pl.isClosed()) return GetSubPoly_UnClose(pl, p1, p2, result);
  KtDbPLine first;
  KtDbPLine second;
  if (!SlicePoly_Close(pl, p1, p2, first, second)) return 0;
  result = first;
  return 1;
}

}  // namespace KtPoly

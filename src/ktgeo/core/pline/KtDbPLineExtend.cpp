#include <ktgeo/core/pline/KtDbPLine.h>

#include <cmath>
#include <limits>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/numeric/detail/BoxIndex.h>
#include <ktgeo/core/pline/detail/PLineSegments.h>
#include <ktgeo/platform/base/KtCast.h>

using ktgeo::detail::Segment;

namespace {

// A point must lie this close to an end segment, or to its carrier, to extend or trim to it.
constexpr double kOnSegmentTol = 1.0;
// The tolerance of the crossings with a kit curve, whatever the caller's thinning tolerance.
constexpr double kCurveCrossingTol = 1.0;

// The edges of the polyline's segments in plan (z = 0), leaving out segments whose ends coincide there.
CGeBorderArray PlanarEdges(const KtDbPLine& pl) {
  CGeBorderArray edges;
  const int n = pl.numVerts();
  const int count = pl.isClosed() ? n : n - 1;
  for (int i = 0; i < count; ++i) {
    OdGePoint2d begin, end;
    pl.getPointAt(i, begin);
    pl.getPointAt((i + 1) % n, end);
    if (begin.distanceTo(end) <= OdGeTol::kDefault.equalPoint()) continue;
    CGeBorder edge(OdGePoint3d(begin.x, begin.y, 0.0), OdGePoint3d(end.x, end.y, 0.0), pl.getBulgeAt(i));
    edges.Add(edge);
  }
  return edges;
}

// The sides of edge `index` of `count` that the extension mode lengthens.
CGeBorder::EXTENDSIDE EndSides(bool extended, int index, int count) {
  if (!extended) return CGeBorder::SIDE_NONE;
  int sides = CGeBorder::SIDE_NONE;
  if (index == 0) sides |= CGeBorder::SIDE_BEGIN;
  if (index == count - 1) sides |= CGeBorder::SIDE_END;
  return static_cast<CGeBorder::EXTENDSIDE>(sides);
}

// Boxes that hold every point that an intersection of the edges within `tol` can report: the edge's own
// box, widened, or the whole plane for an edge that is extended along its carrier.
std::vector<ktgeo::detail::Box2d> CrossingBoxes(const CGeBorderArray& edges, bool extended, double tol) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // Each box takes the full tolerance and some more, so that rounding cannot drop a pair.
  const double margin = std::isfinite(tol) ? 2.0 * std::abs(tol) + 1e-6 : kInfinity;
  std::vector<ktgeo::detail::Box2d> boxes;
  const int count = KtCast::ToInt(edges.GetSize());
  boxes.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    ktgeo::detail::Box2d box;
    if (EndSides(extended, i, count) != CGeBorder::SIDE_NONE) {
      box.min = {-kInfinity, -kInfinity};
      box.max = {kInfinity, kInfinity};
    } else {
      const OdGeExtents3d extents = edges[i].getGeomExtents();
      box.min = {extents.minPoint().x, extents.minPoint().y};
      box.max = {extents.maxPoint().x, extents.maxPoint().y};
      box = box.Grown(margin);
    }
    boxes.push_back(box);
  }
  return boxes;
}

// Runs `edit` on a copy of the polyline's XY-plane copy, with `point` moved onto that plane, and takes
// the result back into the polyline's own plane. 4, with the polyline unchanged, when the copy cannot be
// made or the edit fails.
template <class Edit>
OdResult EditOnPlane(KtDbPLine& pl, const OdGePoint3d& point, Edit&& edit) {
  const KtDbPLine* onPlane = pl.GetPLineOnPlane();
  if (!onPlane) return eInvalidInput;
  const OdGeMatrix3d toPlane = pl.GetMatrixToPlane();
  KtDbPLine work(*onPlane);
  if (edit(work, toPlane * point) != eOk) return eInvalidInput;
  work.transformBy(toPlane.inverse());
  pl = work;
  return eOk;
}

}  // namespace

OdResult KtDbPLine::extend(int atStart, OdGePoint3d point) {
  const int n = numVerts();
  if (m_closed || n < 2) return eDegenerateInput;
  if (!IsOnXYPlane()) {
    return EditOnPlane(*this, point,
                       [atStart](KtDbPLine& work, const OdGePoint3d& p) { return work.extend(atStart, p); });
  }
  const int segmentIndex = atStart ? 0 : n - 2;
  CGeBorder segment = Segment(*this, segmentIndex);
  if (!segment.IsPtOnExtend(point, kOnSegmentTol)) return eDegenerateInput;
  const OdGePoint3d target = segment.GetClosestPoint(point, 1);
  if (!segment.Extend(atStart ? 1 : 0, target)) return eDegenerateInput;
  setPointAt(atStart ? 0 : n - 1, target);
  setBulgeAt(segmentIndex, segment.GetBulge());
  return eOk;
}

OdResult KtDbPLine::extend(double factor) {
  const int n = numVerts();
  if (m_closed || n < 2) return eDegenerateInput;
  if (factor == 0.0) return eOk;
  if (!IsOnXYPlane()) {
    return EditOnPlane(*this, OdGePoint3d::kOrigin,
                       [factor](KtDbPLine& work, const OdGePoint3d&) { return work.extend(factor); });
  }
  const bool atStart = factor < 0.0;
  const int segmentIndex = atStart ? 0 : n - 2;
  CGeBorder segment = Segment(*this, segmentIndex);
  OdGePoint3d target;
  if (!segment.Extend(std::abs(factor) * segment.GetLength(), atStart ? 0 : 1, target))
    return eDegenerateInput;
  setPointAt(atStart ? 0 : n - 1, target);
  setBulgeAt(segmentIndex, segment.GetBulge());
  return eOk;
}

OdResult KtDbPLine::extendDeep(int atStart, OdGePoint3d point) {
  const int n = numVerts();
  if (m_closed || n < 2) return eDegenerateInput;
  if (!IsOnXYPlane()) {
    return EditOnPlane(*this, point, [atStart](KtDbPLine& work, const OdGePoint3d& p) {
      return work.extendDeep(atStart, p);
    });
  }
  // The segment that holds the point, counted from the chosen end; the segments before it go. Finding it
  // first keeps the polyline whole when the point is off it.
  int dropped = 0;
  while (dropped < n - 1 &&
         !Segment(*this, atStart ? dropped : n - 2 - dropped).IsPtOn(point, kOnSegmentTol)) {
    ++dropped;
  }
  if (dropped == n - 1) return eDegenerateInput;

  for (int k = 0; k < dropped; ++k)
    removeVertexAt(atStart ? 0 : numVerts() - 1);
  const int last = numVerts() - 1;
  const int segmentIndex = atStart ? 0 : last - 1;
  CGeBorder segment = Segment(*this, segmentIndex);
  if (segment.Extend(atStart ? 1 : 0, point)) {
    setPointAt(atStart ? 0 : last, atStart ? segment.GetPointBegin() : segment.GetPointEnd());
    setBulgeAt(segmentIndex, segment.GetBulge());
  }
  // The point fell on the far vertex of the segment, which has shrunk to nothing.
  if (segment.IsNull()) removeVertexAt(atStart ? 0 : last);
  return eOk;
}

OdResult KtDbPLine::extendDist(int atStart, double dist) {
  const int n = numVerts();
  if (m_closed || n < 2) return eDegenerateInput;
  if (!IsOnXYPlane()) {
    return EditOnPlane(*this, OdGePoint3d::kOrigin, [atStart, dist](KtDbPLine& work, const OdGePoint3d&) {
      return work.extendDist(atStart, dist);
    });
  }
  // Whole end segments that the shortening uses up go; the rest changes the next segment inwards.
  // Everything is settled before the polyline changes, so a refusal leaves it whole.
  auto segmentAt = [&](int dropped) { return Segment(*this, atStart ? dropped : n - 2 - dropped); };
  int dropped = 0;
  double rest = dist;
  CGeBorder segment = segmentAt(0);
  while (rest + segment.GetLength() <= 0.0 && n - dropped > 2) {
    rest += segment.GetLength();
    ++dropped;
    segment = segmentAt(dropped);
  }
  // Cutting the whole length or more would leave no polyline, or one running backwards.
  if (rest + segment.GetLength() <= 0.0) return eDegenerateInput;
  if (segment.IsNull()) return eDegenerateInput;
  OdGePoint3d target;
  if (!segment.Extend(rest, atStart ? 0 : 1, target)) return eDegenerateInput;

  for (int k = 0; k < dropped; ++k)
    removeVertexAt(atStart ? 0 : numVerts() - 1);
  const int last = numVerts() - 1;
  setPointAt(atStart ? 0 : last, target);
  setBulgeAt(atStart ? 0 : last - 1, segment.GetBulge());
  return eOk;
}

OdResult KtDbPLine::intersectWith(const KtDbPLine* other, Zeph::Intersect mode, OdArray<OdGePoint3d>& points,
                                  double tol) const {
  if (!other) return eInvalidInput;
  const CGeBorderArray mine = PlanarEdges(*this);
  const CGeBorderArray theirs = PlanarEdges(*other);
  const bool extendMine = mode == Zeph::kExtendThis || mode == Zeph::kExtendBoth;
  const bool extendTheirs = mode == Zeph::kExtendOther || mode == Zeph::kExtendBoth;

  // Only edges whose boxes come near each other can cross; the pairs still come in the order of the
  // loop over all pairs.
  const int mineCount = KtCast::ToInt(mine.GetSize());
  const int theirCount = KtCast::ToInt(theirs.GetSize());
  OdArray<OdGePoint3d> found;
  ktgeo::detail::ForEachOverlappingPair(
      CrossingBoxes(mine, extendMine, tol), CrossingBoxes(theirs, extendTheirs, tol), [&](int i, int j) {
        found.clear();
        mine[i].IntersectWith(theirs[j], EndSides(extendMine, i, mineCount),
                              EndSides(extendTheirs, j, theirCount), found, tol);
        points.append(found);
      });
  KtGeFun::MoveSamePoints(points, tol);
  return points.isEmpty() ? eInvalidInput : eOk;
}

OdResult KtDbPLine::intersectWith(const OdGeCurve2d* curve, OdArray<OdGePoint3d>& points, double tol) const {
  points.clear();
  if (!curve || !IsOnXYPlane()) return eInvalidInput;
  OdArray<OdGePoint2d> crossings;
  OdArray<OdGePoint2d> found;
  for (const CGeBorder& edge : PlanarEdges(*this)) {
    found.clear();
    edge.IntersectWith(curve, found, kCurveCrossingTol);
    crossings.append(found);
  }
  KtGeFun::MoveSamePoints(crossings, tol);
  ktcommon::Change2DptsTo3D(crossings, points);
  return eOk;
}

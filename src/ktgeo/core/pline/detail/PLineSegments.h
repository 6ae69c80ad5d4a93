#pragma once

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGeTol.h>

namespace ktgeo::detail {

/// The number of segments: the vertex count when closed, one less when open (so -1 for an empty open
/// polyline).
inline int SegmentCount(const KtDbPLine& pl) {
  return pl.isClosed() ? pl.numVerts() : pl.numVerts() - 1;
}

/// Segment `index` as an edge between the two vertices with the bulge of the first. A segment whose ends
/// coincide in plan is straight whatever its bulge: no arc runs through a single point, and the kit would
/// refuse to build one.
inline CGeBorder SegmentBetween(const OdGePoint3d& begin, const OdGePoint3d& end, double bulge) {
  const double planDist = begin.convert2d().distanceTo(end.convert2d());
  return CGeBorder(begin, end, planDist <= OdGeTol::kDefault.equalPoint() ? 0.0 : bulge);
}

/// Segment `index` from the stored points (z kept).
inline CGeBorder Segment(const KtDbPLine& pl, int index) {
  OdGePoint3d begin, end;
  pl.getPointAt(index, begin);
  pl.getPointAt((index + 1) % pl.numVerts(), end);
  return SegmentBetween(begin, end, pl.getBulgeAt(index));
}

/// Segment `index` from the x and y of the stored points, at z = 0.
inline CGeBorder PlanarSegment(const KtDbPLine& pl, int index) {
  OdGePoint2d begin, end;
  pl.getPointAt(index, begin);
  pl.getPointAt((index + 1) % pl.numVerts(), end);
  return SegmentBetween(OdGePoint3d(begin.x, begin.y, 0.0), OdGePoint3d(end.x, end.y, 0.0),
                        pl.getBulgeAt(index));
}

/// A segment shorter than the kit's tolerance has no direction of its own to walk along.
inline bool HasDirection(const CGeBorder& segment) {
  return segment.IsArc() || segment.GetLength() > OdGeTol::kDefault.equalVector();
}

/// The point at `fraction` (0 to 1) of the segment; a segment without direction is walked straight from
/// end to end.
inline bool PointAtFraction(const CGeBorder& segment, double fraction, OdGePoint3d& point) {
  if (HasDirection(segment)) return segment.GetPointAtParam(fraction, point) != 0;
  point = segment.GetPointBegin() + (segment.GetPointEnd() - segment.GetPointBegin()) * fraction;
  return true;
}

}  // namespace ktgeo::detail

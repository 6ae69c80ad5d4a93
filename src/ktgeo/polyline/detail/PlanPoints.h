#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

/// The plan views of points that the polyline algorithms work with: they cut, offset and compare in the
/// XY plane, whatever the heights.
namespace ktgeo::detail {

/// The x and y of `point`.
inline OdGePoint2d PlanPoint(const OdGePoint3d& point) {
  return OdGePoint2d(point.x, point.y);
}

/// `point` lowered onto z = 0.
inline OdGePoint3d Flattened(const OdGePoint3d& point) {
  return OdGePoint3d(point.x, point.y, 0.0);
}

/// Vertex `index` of `pl` lowered onto z = 0.
inline OdGePoint3d PlanVertex(const KtDbPLine& pl, int index) {
  OdGePoint2d point;
  pl.getPointAt(index, point);
  return OdGePoint3d(point.x, point.y, 0.0);
}

}  // namespace ktgeo::detail

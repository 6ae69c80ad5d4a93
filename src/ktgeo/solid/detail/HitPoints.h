#pragma once

#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CFaceLineData;
struct EntLineData;
struct LineFaceData;
struct LineFaceIntersectData;

namespace ktgeo::detail {

/// Makes a hit of `edge` of `edgeSet` at `crossing` and lists it with its point record: the first record
/// of `records` whose point lies within `near` of `crossing` in each coordinate, else a new record at
/// `crossing` appended to `records` and to `grid`, which indexes `records` by position. The record and
/// the hit are registered under `site`; the hit belongs to its record from here on. The hit's position
/// and faces are left for the caller to fill.
LineFaceData* AddHitAtPoint(PointGrid3d& grid, KtArray<LineFaceIntersectData*>& records,
                            const OdGePoint3d& crossing, double near, const CFaceLineData* edgeSet,
                            const EntLineData* edge, MemorySite site);

}  // namespace ktgeo::detail

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>

namespace ktgeo::detail {

/// The signed area between the chord from `a` to `b` and the arc over it with `bulge` (tan of a quarter of
/// the sweep): positive for a positive (counter-clockwise) bulge, whose arc lies to the right of the
/// chord, so that adding it to the polygon area of a counter-clockwise loop grows the loop. 0 for a zero
/// bulge or coincident points.
KTGEO_API double ArcSegmentArea(const OdGePoint2d& a, const OdGePoint2d& b, double bulge);

/// The signed area of a closed loop whose segment i runs from point i to point i + 1 (the last back to
/// the first) with `bulges[i]`: the polygon of the points plus each arc's `ArcSegmentArea`. Positive for
/// a counter-clockwise loop. Missing bulges count as 0, extra ones are ignored; 0 for fewer than two
/// points. Measured from the first point, so large coordinates lose no precision.
KTGEO_API double SignedAreaWithBulges(const OdArray<OdGePoint2d>& pts, const OdArray<double>& bulges);

}  // namespace ktgeo::detail

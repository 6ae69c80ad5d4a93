#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>

/// A planar polygon with holes as the arc-preserving booleans exchange it: an outer closed bulge polyline
/// and the closed bulge polylines of its holes.
///
/// The polygon owns its hole polylines: each is a heap object registered with the memory manager, and
/// destroying the polygon unregisters and deletes every one of them. A hole added by hand must be made
/// the same way (for instance with `KtPoly::CreatePolyline`). Copies are deep: the copy owns new hole
/// polylines of its own.
struct KTGEO_API BooleanDbPoly {
  /// A default outer polyline and no holes.
  BooleanDbPoly();
  /// A deep copy: the outer polyline and a new, registered copy of every hole.
  BooleanDbPoly(const BooleanDbPoly& other);
  /// Replaces this polygon by a deep copy of `other`. Assigning a polygon to itself keeps it; when a copy
  /// fails, this polygon is left as it was.
  BooleanDbPoly& operator=(const BooleanDbPoly& other);
  /// Unregisters and deletes every hole polyline, then the outer polyline goes.
  ~BooleanDbPoly();

  /// The outer boundary, a closed bulge polyline.
  KtDbPLine outer;
  /// The hole boundaries, closed bulge polylines; owned.
  KtArray<KtDbPLine*> holes{0, 8};
};

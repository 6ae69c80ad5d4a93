#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/CMapA2BArray.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>

/// Polylines that lie in, overlap or cross a boundary polyline, for one boundary, for many boundaries at
/// once, or for every pair within one set.
///
/// A broad phase on boxes proposes candidates and `KtPoly::IsIntersectOrCover` decides each. The box of a
/// polyline is its plan extents, arcs included (a single vertex for a one-vertex polyline), widened by
/// `tol` on every side; polylines whose boxes do
/// not overlap are never related, however small `tol` is. A null entry of a polyline array gets no box and
/// keeps its index: later entries are not renumbered.
///
/// The map forms append entries that map the index of a polyline to a new `OdArray<int>` of the indices
/// related to it; the map is not emptied first, and entries of earlier calls play no part. Each array is
/// registered with the memory manager under "BoundInOpr"; the caller owns it, unregisters it and deletes it.
namespace BoundInOpr {

/// Replaces `out` by the indices of the objects whose boxes overlap the box of `boundary`, in the order
/// the query index reports them. 1 when `out` is not empty.
KTGEO_API int GetObjInPerhaps(const KtDbPLine& boundary, const KtArray<KtDbPLine*>& objs, OdArray<int>& out,
                              double tol);

/// Replaces `out` by those candidates of `GetObjInPerhaps`, in its order, that overlap, touch or cross
/// `boundary`. 1 when `out` is not empty.
KTGEO_API int GetObjIn(const KtDbPLine& boundary, const KtArray<KtDbPLine*>& objs, OdArray<int>& out,
                       double tol);

/// Appends to `result`, for every non-null boundary, the entry (boundary index, indices of the objects
/// that overlap, touch or cross it); the array may be empty.
/// Entries come in the order of the sweep index, objects within an entry in the order of its candidates.
/// Times itself on the numbered clocks 21 (boxes of the boundaries), 22 (boxes of the objects) and 23
/// (the exact tests). 1 when `result` holds any entry.
KTGEO_API int GetObjIn(const KtArray<KtDbPLine*>& boundaries, const KtArray<KtDbPLine*>& objs,
                       CMapA2BArray<int, OdArray<int>*>& result, double tol);

/// Appends to `result`, for every non-null polyline, the entry (index, indices of the other polylines that
/// overlap, touch or cross it), in the order of the sweep index. Each pair is tested
/// once, so the relation comes out the same from both sides. 1 when `result` holds any entry.
KTGEO_API int GetObjIn(const KtArray<KtDbPLine*>& polys, CMapA2BArray<int, OdArray<int>*>& result,
                       double tol);

}  // namespace BoundInOpr

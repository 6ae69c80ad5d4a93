#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>

/// Repair of closed outlines that cross themselves.
///
/// An outline is replaced by the outline of the largest region that it bounds. The paired forms repair an
/// outline that was derived from a source polyline edge by edge (edge i of the outline belongs to segment
/// i of the source, as for an outline offset segment by segment with one width each) and keep track of
/// which edges survived. Edges are taken from the polylines in plan (z = 0). Array and kit failures
/// propagate.
namespace KtPoly {

/// 1 when the edges of `pl` touch or cross one another anywhere but at the joints of consecutive edges.
KTGEO_API int IsSelfIntersect(const KtDbPLine& pl);

/// Replaces a self-crossing `pl` by the outline of the largest region it bounds (the first one found
/// among equals): closed, one vertex per edge, at z = 0, the normal kept. 1 when done, also when `pl`
/// does not cross itself and stays as it is; 0, with `pl` unchanged, when no region was found.
KTGEO_API int DealSelfIntersect(KtDbPLine& pl);

/// Repairs `outline`, derived edge by edge from `source`, and reports what survived. `survivors` receives
/// (appended), for each edge of the repaired outline in its order, the index of the edge of the given
/// outline that it lies on; `runs` receives, as new arrays that the caller owns and deletes, each run of
/// given edges cut away between two survivors, in order and wrapping round the end. Only the vertex count
/// of `source` is read; `widths` and the scalars are not. The repaired outline runs the way its part of
/// `outline` ran. 1 with `outline` replaced by the repaired one (closed, z = 0), or left as it is when it
/// does not cross itself; 0, with
/// nothing changed and nothing appended, when either polyline has fewer than 3 vertices, the repair
/// fails, or fewer than 3 edges survive.
KTGEO_API int DealZxjDkw(const OdArray<double>& widths, double unused, KtDbPLine& source, KtDbPLine& outline,
                         int unusedFlag, double unusedTol, KtArray<OdArray<int>*>& runs,
                         KtArray<int>& survivors);

/// Repairs `outline` as `DealZxjDkw` does, then puts back a straight stub of length `stub` along its
/// source segment's direction for every edge that was cut away, so that the outline again has one edge
/// per source segment, and starts it at the edge that a probe from the middle of the source's first
/// segment, along its left normal, meets nearest. `widths` is read only at its first and last entries,
/// which bound the probe's reach; the last two arguments are not read. 1 with `outline` rewritten
/// (closed, z = 0); 0, with `outline` unchanged, on the failures of `DealZxjDkw` or when a cut run has no
/// surviving edge before it.
KTGEO_API int DealWithSelfIntersect_PairWith(const OdArray<double>& widths, double stub, KtDbPLine& source,
                                             KtDbPLine& outline, int unusedFlag, double unusedTol);

}  // namespace KtPoly

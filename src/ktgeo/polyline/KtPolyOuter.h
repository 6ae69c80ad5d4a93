#pragma once

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>

/// The outer closed boundaries of a set of plan edges that may cross, touch, branch and enclose one
/// another.
namespace KtPoly {

/// Finds the outer boundary of each connected group of `borders`, one group per pass and at most 200.
///
/// The edges are first split at their mutual crossings (ends within `tol` merge, dangling pieces are
/// dropped); each pass then walks from the free edge nearest the lower-left corner of the whole set,
/// keeping the outside on its left, until it is back at its start. The edges inside the boundary just
/// found take no part in later passes, so nested outlines are not reported. Pieces that carry tag1 1 or 2
/// take no part at all. A walk that does not close gives nothing and its edges are used up.
///
/// Each boundary is appended to `out` (not emptied) as a new closed polyline of at least three vertices,
/// running clockwise, at z = 0 and registered under "KtPoly"; the caller owns it and frees it with
/// `DeletePolyline`. `borders` is only read. The end-point tolerance of the walk becomes 10 × `tol` and
/// stays so after the call. 0 for an empty `borders`, with nothing changed; else 1, also when no boundary
/// was found.
KTGEO_API int AnalyseBorder2MaxBound(const CGeBorderArray& borders, KtArray<KtDbPLine*>& out, double tol);

}  // namespace KtPoly

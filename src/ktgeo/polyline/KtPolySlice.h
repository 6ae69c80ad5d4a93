#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

/// Cutting bulge polylines into pieces: at their crossings with a closed cutter, at a list of points or at
/// one or two points, and taking out the stretch between two points.
///
/// A point is on a polyline when it lies within 1.0 of a segment in plan; its position is the polyline's
/// parameter there (segment index plus the fraction along it). A closed polyline is cut through its opened
/// form, with the first vertex repeated at the end. New vertices are plan points (z = 0).
///
/// Pieces handed back in a `KtArray<KtDbPLine*>` are new polylines registered under "KtPoly" and appended
/// to the list; the caller owns them and frees each with `DeletePolyline`. Single outputs passed as
/// `KtDbPLine&` are appended to, not reset, except where a function says it replaces them. A cut that falls
/// on an end of what is being cut leaves the part before or after it with the end vertex alone, or empty.
/// Kit and array failures propagate.
namespace KtPoly {

/// Which pieces `SlicePoly` keeps of a polyline that crosses its cutter.
enum SliceMode : int {
  /// Nothing: the call answers 0.
  SLICE_NONE = 0,
  /// The pieces that the cutter covers; also every odd value but 3.
  SLICE_INSIDE = 1,
  /// The pieces that the cutter does not cover; also every even value but 0.
  SLICE_OUTSIDE = 2,
  /// Every piece.
  SLICE_ALL = 3,
};

/// Cuts `pl` at its crossings with the closed `cutter` (in plan, tolerance 1.0) and appends the pieces
/// that `mode` keeps (`SliceMode`) to `pieces`; the polylines already in `pieces` are not touched. Without
/// a crossing, a copy of the whole `pl` is appended when its first vertex is not outside the cutter,
/// whatever the mode. 1 when `pl` crosses the cutter or lies in it; 0 for mode 0, an open cutter or a
/// polyline without vertices, or when `pl` lies outside.
KTGEO_API int SlicePoly(const KtDbPLine& pl, const KtDbPLine& cutter, int mode, KtArray<KtDbPLine*>& pieces);

/// Cuts the closed `pl` at every point of `points` that lies on it (points within 1.0 of a later one count
/// once) and appends the pieces, from cut point to cut point in the polyline's direction, the last one
/// running on round to the first cut; no piece is empty. 1 when cut; 0 when `pl` is open or no point lies
/// on it.
KTGEO_API int SlicePoly_Close(const KtDbPLine& pl, const OdArray<OdGePoint3d>& points,
                              KtArray<KtDbPLine*>& pieces);
/// Cuts the closed `pl` at `p1` and `p2` into `first`, from `p1` forward to `p2`, and `second`, from `p2`
/// forward to `p1`; `first` may be replaced, `second` is appended to. 0 when `pl` is open, a point is off
/// it, or the points lie within 1.0 of each other in x and in y.
KTGEO_API int SlicePoly_Close(const KtDbPLine& pl, OdGePoint3d p1, OdGePoint3d p2, KtDbPLine& first,
                              KtDbPLine& second);
/// Replaces `result` by the closed `pl` opened at `p`: an open polyline from `p` round to `p`. 0, with
/// `result` unchanged, when `pl` is open or `p` is off it.
KTGEO_API int SlicePoly_Close(const KtDbPLine& pl, OdGePoint3d p, KtDbPLine& result);

/// Cuts `pl` at `p` and appends the stretch up to `p` to `before` and the stretch from `p` on to `after`.
/// A `p` within 1.0 of the start (in x and in y) puts the whole polyline into `after`, one within 1.0 of
/// the end the whole into `before`. 0 when `p` is off `pl`.
KTGEO_API int SlicePoly_UnClose(const KtDbPLine& pl, OdGePoint3d p, KtDbPLine& before, KtDbPLine& after);

/// Cuts `pl`, open or closed, at `points` and appends the pieces in the polyline's direction. A point off
/// the polyline whose nearest point on it lies within 10.0 cuts there, and the piece ends at the point as
/// given; a farther point is ignored. For a closed polyline the piece through the start vertex is joined
/// into one, unless a cut lies on the start vertex. 1 when at least one point was used, else 0.
KTGEO_API int SplitBoundByPtArr(const KtDbPLine& pl, const OdArray<OdGePoint3d>& points,
                                KtArray<KtDbPLine*>& pieces);

/// Appends to `result` the stretch of `pl` between `p1` and `p2`, in the polyline's direction whichever
/// point comes first; for a closed `pl` the stretch from `p1` forward to `p2`, which replaces `result`.
/// 0, with `result` unchanged, when a point is off `pl` (or, closed, when the two lie within 1.0).
KTGEO_API int GetSubPoly(const KtDbPLine& pl, OdGePoint3d p1, OdGePoint3d p2, KtDbPLine& result);
/// Appends to `result` the stretch of `pl` (a closed one taken in its opened form) between `p1` and `p2`,
/// running in the polyline's direction from the point that comes first. 0 when a point is off `pl`.
KTGEO_API int GetSubPoly_UnClose(const KtDbPLine& pl, OdGePoint3d p1, OdGePoint3d p2, KtDbPLine& result);

/// The index of the segment that holds `p`, with `onPoly` set to `p`; for a point off `pl` the segment of
/// the polyline's nearest point, with `onPoly` set to that point. -1 when even that is not found.
KTGEO_API int GetPtIndex(const KtDbPLine& pl, OdGePoint3d p, OdGePoint3d& onPoly);
/// The index of the segment that holds `p`; the last vertex of an open polyline belongs to the last
/// segment. -1 when `p` is off `pl`.
KTGEO_API int GetPtIndexStrict(const KtDbPLine& pl, OdGePoint3d p);

}  // namespace KtPoly

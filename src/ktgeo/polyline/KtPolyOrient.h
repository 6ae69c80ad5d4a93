#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

/// Canonical forms of closed bulge polylines and their relation to planes: turning direction and
/// reversal, the start vertex chosen by a corner, the matrices that lay a polyline onto the XY plane or
/// turn its normal, projection, the farthest point in a direction, and rectangles and circles recognised
/// with their sizes.
///
/// Functions that rebuild a polyline from its edges, or write vertices as plan points, leave every vertex
/// at z = 0. Open and null polylines are answered, not refused. Kit failures propagate.
namespace KtPoly {

/// The corner whose vertex becomes the start of a closed polyline.
enum POLYSTARTPOS : int {
  /// Smallest x, then largest y; also every value not listed.
  LEFT_TOP = 0,
  /// Smallest x, then smallest y.
  LEFT_BOTTOM = 1,
  /// Largest x, then largest y.
  RIGHT_TOP = 2,
  /// Largest x, then smallest y.
  RIGHT_BOTTOM = 3,
};

/// The shape that `GetFormula` recognises.
enum ShapeStyle : int {
  /// A rectangle; two values.
  SHAPE_RECT = 0,
  /// A circle; one value, the radius.
  SHAPE_CIRCLE = 1,
  /// Anything else; no value.
  SHAPE_OTHER = 2,
};

/// `AdjustPoly(pl, LEFT_TOP, 1)`.
KTGEO_API void AdjustPoly(KtDbPLine& pl);
/// Rebuilds the closed `pl` from its edges, zero-length ones dropped, starting at the vertex that `pos`
/// prefers (x compared first, then y, by the two-value `ktcommon::CompareDbl`; of equal vertices the
/// earliest), made counter-clockwise first when `forceCCW` is nonzero. Plan points; arcs as seen from +Z.
/// An open polyline, or one without edges, stays as it is.
KTGEO_API void AdjustPoly(KtDbPLine& pl, POLYSTARTPOS pos, int forceCCW);
/// Rebuilds the closed `pl` like `AdjustPoly`, without changing its direction, starting at the vertex
/// nearest in plan to the corner of its extents that `pos` names (of equally near vertices the earliest).
KTGEO_API void AdjustPolyNearCorner(KtDbPLine& pl, POLYSTARTPOS pos);

/// True when the closed `pl` runs counter-clockwise seen from +Z, judged by its signed area with the arcs
/// counted whole; an outline that encloses no area (fewer than three distinct points, all on one line)
/// counts as counter-clockwise. False for an open or null polyline.
KTGEO_API bool IsConterClock(const KtDbPLine* pl);
/// `!IsConterClock(pl)`, so true for an open or null polyline.
KTGEO_API bool IsClockWise(const KtDbPLine* pl);

/// Reverses the walking direction of `pl` in place: vertex k becomes old vertex n - 1 - k and every arc
/// keeps its shape. The points are written at z = 0; count, closed flag and normal stay. 0 for null, else 1.
KTGEO_API int ReservePlStartPt(KtDbPLine* pl);
/// Replaces the outputs by the reversal of `points` and `bulges`: new point k is old point n - 1 - k, new
/// bulge k minus old bulge n - 2 - k, and the last new bulge minus the old last (closing) one. 1 (also
/// for no points); 0 with the outputs untouched when the counts differ. The outputs may be the inputs.
KTGEO_API int ReservePlStartPt(const OdArray<OdGePoint3d>& points, const OdArray<double>& bulges,
                               OdArray<OdGePoint3d>& outPoints, OdArray<double>& outBulges);
/// Reverses a closed `pl` while keeping its start vertex: A, B, C, D becomes A, D, C, B. Plan points; the
/// normal becomes (0, 0, 1). An open or empty polyline stays as it is. Always 1.
KTGEO_API int ReverseClosePoly(KtDbPLine& pl);

/// Sets `dir` to (0, 0, 1) when the interior of `pl` lies to the left of its first segment (a point 2.0
/// to the left of its middle is inside), else to (0, 0, -1); 1. 0, `dir` untouched, for fewer than two
/// vertices. A first segment of zero length raises the kit's error 5.
KTGEO_API int GetPolyDirc(const KtDbPLine& pl, OdGeVector3d& dir);

/// The matrix that turns the normal of `pl` (or its opposite, whichever has z >= 0) onto +Z about vertex
/// 0 and then lowers vertex 0 to z = 0. `pl` is not changed.
KTGEO_API OdGeMatrix3d GetMatrixToPlane(const KtDbPLine& pl);
/// Turns `pl` about vertex 0 so that its normal becomes `target`, and returns the matrix used; the
/// identity, with `pl` unchanged, when the normal already lies along or against `target`.
KTGEO_API OdGeMatrix3d TransformToNorm(KtDbPLine& pl, const OdGeVector3d& target);

/// Replaces `out` by `pl` with every vertex projected onto `plane` along `dir`, bulges and closed flag
/// kept; its normal is the plane's normal turned to z >= 0. A `dir` parallel to the plane raises the
/// kit's error 148.
KTGEO_API void ProjectKtPoly(const KtDbPLine& pl, const OdGePlane& plane, OdGeVector3d dir, KtDbPLine& out);
/// The same, on a copy of `pl`, so `out` may be `pl` itself.
KTGEO_API void ProjectPoly(const KtDbPLine& pl, const OdGePlane& plane, KtDbPLine& out, OdGeVector3d dir);

/// The plan point of `pl` that reaches farthest along `dir` (its projection on `dir` measured from the
/// origin), vertices and the extreme points of arcs included, into `far` (the first of equal reaches);
/// returns that reach. An empty polyline returns 0.0 with `far` untouched; a zero `dir` raises the kit's
/// error 5.
KTGEO_API double GetFarPoint(const KtDbPLine& pl, OdGeVector2d dir, OdGePoint2d& far);

/// Recognises the closed `pl`: a rectangle replaces `values` by the lengths of its second and first edge
/// and answers `SHAPE_RECT`; a circle of two arcs replaces them by its radius and answers `SHAPE_CIRCLE`;
/// anything else empties them and answers `SHAPE_OTHER`.
KTGEO_API ShapeStyle GetFormula(const KtDbPLine& pl, OdArray<double>& values);

}  // namespace KtPoly

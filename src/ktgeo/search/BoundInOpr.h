#pragma once

#include <map>
#include <memory>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/CMapA2BArray.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>

/// Candidate pairs of borders whose boxes overlap: the broad phase before an exact pairwise test.
///
/// The box of a border is the box of the border as a two-vertex bulge polyline in the XY plane, arcs
/// included, widened by `tol` on every side; a polyline's box is its extents widened the same way. Boxes
/// overlap as in `CBoundIntersect`. Each entry maps the index of a border to the indices of its
/// candidates, in sweep order: first the borders whose boxes were open where its own box starts (by
/// ascending ymax), then those that start later.
///
/// No function empties its output. A `std::map` keeps the value of a key it already holds; a
/// `CMapA2BArray` receives the entries appended in the order of the sweep (ascending xmax of the widened
/// boxes). Each answers 0 at once, with the output untouched, when an input list is empty, and otherwise
/// 1 when the output holds at least one entry afterwards.
namespace BoundInOpr {

/// For every border, the other borders of the list whose boxes overlap its own; an overlapping pair stands
/// in both entries and a border that overlaps nothing gets an empty array.
KTGEO_API int GetBorderInPerhaps(const CGeBorderArray& borders, std::map<int, OdArray<int>>& out, double tol);
/// The same; each value is a newly made array.
KTGEO_API int GetBorderInPerhaps(const CGeBorderArray& borders,
                                 std::map<int, std::shared_ptr<OdArray<int>>>& out, double tol);
/// The same, appended in sweep order.
KTGEO_API int GetBorderInPerhaps(const CGeBorderArray& borders, CMapA2BArray<int, OdArray<int>>& out,
                                 double tol);

/// For every border of `a`, the indices of the borders of `b` whose boxes overlap its own; pairs within
/// one list are not reported.
KTGEO_API int GetBorderInPerhaps(const CGeBorderArray& a, const CGeBorderArray& b,
                                 std::map<int, OdArray<int>>& out, double tol);

/// For every border of `a`, the indices of the polylines of `b` whose boxes overlap its own. Null
/// polylines are never candidates.
KTGEO_API int GetBorderInPerhapsAA(const CGeBorderArray& a, const KtArray<KtDbPLine*>& b,
                                   CMapA2BArray<int, OdArray<int>>& out, double tol);
KTGEO_API int GetBorderInPerhapsAA(const CGeBorderArray& a, const KtArray<KtDbPLine*>& b,
                                   std::map<int, OdArray<int>>& out, double tol);

}  // namespace BoundInOpr

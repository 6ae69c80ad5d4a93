#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

/// Questions about one or two bulge polylines: where they cross, whether one covers, contains or touches
/// the other, whether they are the same outline, and whether one has shrunk to a point.
///
/// Every answer is 1 or 0. Containment and crossing are judged in plan: the edges lie at z = 0, and so do
/// the points tested against them, whatever the height of the polylines. A point on an outline is neither
/// inside nor outside it. Tolerances are drawing units. Kit and array failures propagate.
namespace KtPoly {

/// Appends to `points` every crossing of an edge of `a` with an edge of `b` (tolerance `tol`), then
/// thins the whole array, points already there included: of points closer than `tol` the later stays.
/// 1 when `points` holds any point afterwards.
KTGEO_API int IntersectWith(const KtDbPLine& a, const KtDbPLine& b, OdArray<OdGePoint3d>& points, double tol);

/// 1 when the closed `a` covers every edge of `b`: no part of an edge lies outside `a`. 0 when either has
/// no vertices or `a` is open; 1 when `b` has vertices but no edge.
KTGEO_API int IsCover(const KtDbPLine& a, const KtDbPLine& b, double tol);

/// 1 when no vertex of `a` lies outside the closed `b`; 0 when either has no vertices.
KTGEO_API int IsPolylineIn(const KtDbPLine& a, const KtDbPLine& b, double tol);

/// 1 when `a` and `b` overlap, touch or cross: the first vertex of either is not outside the other, or
/// their edges meet within 1.0 (a fixed tolerance; `tol` serves the point tests). 0 when either has no
/// vertices.
KTGEO_API int IsIntersectOrCover(const KtDbPLine& a, const KtDbPLine& b, double tol);

/// 1 when both polylines have the same closed flag and vertex count, and vertex i of `a` lies within
/// `tol` (3D distance) of vertex i of `b` with an equal bulge (two-value `ktcommon::CompareDbl`) for every
/// i; start vertex and direction must agree. 1 for two polylines without vertices; 0 for a null pointer.
KTGEO_API int IsFullSame(const KtDbPLine* a, const KtDbPLine* b, double tol);

/// 1 when `a` and `b` are the same outline within `tol`: a closed pair has the same edges from any start
/// and in either direction; an open pair has the same vertices and bulges forwards, or `b` walked
/// backwards. 0 for different vertex counts or closed flags, and for fewer than two vertices.
KTGEO_API int IsSame(const KtDbPLine& a, const KtDbPLine& b, double tol);

/// 1 when every vertex of `pl` lies within `tol` of the first in plan, bulges ignored; 1 for no vertices.
KTGEO_API int IsPointPoly(const KtDbPLine& pl, double tol);

}  // namespace KtPoly

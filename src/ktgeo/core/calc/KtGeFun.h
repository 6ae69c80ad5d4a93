#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class CGeBorder;
class OdGeCircArc2d;
class OdGeCircArc3d;
class OdGeCurve2d;
class OdGeCurve3d;
class OdGeLineSeg2d;
class OdGeLinearEnt2d;
class OdGePlane;

/// Free plane-geometry functions: tests and measures of point loops, planes, matrices and boxes; the
/// constructions and intersections of straight and circular pieces; and searches and orderings of point
/// lists.
///
/// Unless a function says otherwise, plane geometry is taken in the XY plane and z is carried along. A
/// point loop is a list of vertices whose last vertex joins the first, without a repeated closing vertex.
/// "The default comparison" is `ktcommon::CompareDbl` with its own tolerance (1e-6). Failures of the
/// geometry kit (such as normalising a zero vector, code 5) propagate to the caller as the kit raises them.
/// Curve pointers must not be null unless a function says otherwise. Nothing here holds state.
namespace KtGeFun {

// Point loops, planes, matrices and boxes

/// Signed area of the loop in the XY plane (shoelace), positive when it runs counter-clockwise seen from +Z;
/// 0.0 for fewer than three points. The 3D form reads only x and y.
KTGEO_API double AreaOfPolygon(const OdArray<OdGePoint2d>& pts);
KTGEO_API double AreaOfPolygon(const OdArray<OdGePoint3d>& pts);

/// Whether the signed area is strictly positive.
KTGEO_API bool IsConterClock(const OdArray<OdGePoint2d>& pts);
KTGEO_API bool IsConterClock(const OdArray<OdGePoint3d>& pts);

/// `!IsConterClock(pts)`: a loop of fewer than three points or of zero area counts as clockwise.
KTGEO_API bool IsClockWise(const OdArray<OdGePoint2d>& pts);
KTGEO_API bool IsClockWise(const OdArray<OdGePoint3d>& pts);

/// Whether the loop runs counter-clockwise seen from the side into which `normal` points: the loop is
/// turned about its first vertex so that `normal` points along +Z and its plane area is tested. False for
/// fewer than three points. A normal within 0.001 rad of +Z (or a zero normal) tests the loop as it lies.
KTGEO_API bool IsConterClock_Plane(const OdGeVector3d& normal, const OdArray<OdGePoint3d>& pts);

/// The area vector of the loop, not normalised: for three or more points the fan sum of
/// (p_i - p_0) × (p_i+1 - p_0), twice the area long for a planar loop and pointing to the side from which
/// it runs counter-clockwise. Two points give their direction turned a quarter turn counter-clockwise in XY
/// ((1, 0, 0) when they coincide in XY within 1e-6); fewer give (0, 0, 1).
KTGEO_API OdGeVector3d NormalOfPolygon(const OdArray<OdGePoint3d>& pts);

/// Sets `plane` through the first three consecutive vertices (p_i, p_i+1, p_i+2, wrapping at the end, the
/// triple that starts at the last vertex not tried) that do not lie on one line within 0.001, with p_i+1 as
/// its origin; 1. 0 with `plane` untouched when there are fewer than three points or no such triple.
KTGEO_API int GetPlane(const OdArray<OdGePoint3d>& pts, OdGePlane& plane);

/// The unit axis along which the box is largest: +Z when its z size exceeds both others, else +Y when its y
/// size exceeds both others, else +X (every tie for the largest size gives +X).
KTGEO_API OdGeVector3d GetMaxAxis(const OdGeExtents3d& ext);

/// Whether the linear part of `m` turns the X axis onto the Y axis clockwise about the image of Z, that is
/// whether it mirrors (angle within 0.001 of 3pi/2).
KTGEO_API bool IsMirrorMatrix(const OdGeMatrix3d& m);

/// Whether the images of (0,0,0), (100,0,0) and (100,100,0) under `m` fail to run counter-clockwise in XY;
/// also true when they fall on one line, as for a matrix that flattens the plane.
KTGEO_API bool HasMirror(const OdGeMatrix3d& m);

/// Sets `m` to the reflection about the vertical plane that holds the line through `pt` along the XY part of
/// `dir`, and answers 1. A zero `dir` (no longer than 1e-10) answers 0 and leaves `m` untouched.
KTGEO_API int GetMirrorMatrix(OdGePoint3d pt, OdGeVector3d dir, OdGeMatrix3d& m);

/// 1 when the loop winds around `pt` in plan, in either turning sense (the angle sum of the vertices seen
/// from `pt` is not within 0.087 of zero); 0 for fewer than three vertices. The point and the loop are
/// compared in XY whatever their heights. `tol` has no effect.
KTGEO_API int IsPtIn_2D(const OdGePoint3d& pt, const OdArray<OdGePoint3d>& pts, double tol);

/// 1 when a counter-clockwise loop winds once around `pt` in plan (a clockwise loop always gives 0); 0 for
/// fewer than three vertices and when `pt` lies on a vertex within `tol` in both x and y. Compared in XY
/// whatever the heights.
KTGEO_API int IsPtIn(const OdGePoint3d& pt, const OdArray<OdGePoint3d>& pts, double tol);

/// 1 when min - tol < pt < max + tol holds strictly on x, y and z.
KTGEO_API int IsPtInGeExtends(const OdGeExtents3d& ext, const OdGePoint3d& pt, double tol);

/// 1 when box `a` lies in box `b`, each bound compared with `ktcommon::CompareDbl` at `tol`.
KTGEO_API int IsGeExtendsIn(const OdGeExtents3d& a, const OdGeExtents3d& b, double tol);

/// 1 when the x, the y and the z ranges of the boxes meet by `ktcommon::IsRangeInsect` with `mode` and `tol`.
KTGEO_API int IsGeExtendsInsect(const OdGeExtents3d& a, const OdGeExtents3d& b, int mode, double tol);

/// 1 when `pt` lies at least `tol` above the plane, measured along Z. A vertical plane raises the kit's
/// code 148.
KTGEO_API int IsAbovePlane(const OdGePlane& plane, OdGePoint3d pt, double tol);

/// 1 when `pt` lies at least `tol` below the plane, measured along Z. A vertical plane raises code 148.
KTGEO_API int IsUnderPlane(const OdGePlane& plane, OdGePoint3d pt, double tol);

/// With `vertical` non-zero, where the vertical line through `pt` meets the plane ((0,0,0) when it does not);
/// with `vertical` 0, the foot of the perpendicular from `pt` on the plane.
KTGEO_API OdGePoint3d GetProjectionPoint(const OdGePlane& plane, OdGePoint3d pt, int vertical);

/// 1 when the normals are parallel or opposite within `tolAng` (`ktcommon::IsParallel`) and `b` holds the
/// origin of `a` within `tolDist`.
KTGEO_API int IsSamePlane(const OdGePlane& a, const OdGePlane& b, double tolAng, double tolDist);

/// Whether the triangles (p1, p2, p3) and (p4, p5, p6) lie in one plane: two horizontal triangles at the
/// same height (default comparison), or two tilted ones whose points p4 to p6 lie within 1.0 of the plane of
/// the first. A horizontal and a tilted triangle give 0.
KTGEO_API int IsSamePlane(OdGePoint3d p1, OdGePoint3d p2, OdGePoint3d p3, OdGePoint3d p4, OdGePoint3d p5,
                          OdGePoint3d p6);

/// 1 when two of the points coincide (within 1e-6) or `p3` lies within `tol` of the unbounded line through
/// `p1` and `p2`; else 0.
KTGEO_API int IsSameLine(OdGePoint3d p1, OdGePoint3d p2, OdGePoint3d p3, double tol);

/// Whether the arc p1 -> p2 with bulge `b1` and the arc p2 -> p3 with bulge `b2` lie on one circle: 1 when
/// two of the points coincide (within 1e-6); otherwise, when both bulges are non-zero, 1 when the two
/// centres lie closer than `tol` in plan; else 0.
KTGEO_API int IsSameArc(OdGePoint3d p1, OdGePoint3d p2, OdGePoint3d p3, double b1, double b2, double tol);

/// Two lines: 1 when their unit directions are equal or opposite, each component within `tolDir`. Two arcs:
/// 1 when their centres lie closer than `tolCentre`. A line and an arc: 0. A line of zero length raises the
/// kit's code 5.
KTGEO_API int IsParallel(const CGeBorder& a, const CGeBorder& b, double tolDir, double tolCentre);

// Line and arc constructions

/// Extension sides of a straight piece: the begin end, the end end, both. Any other value extends nothing.
inline constexpr int kExtendBegin = 1;
inline constexpr int kExtendEnd = 2;
inline constexpr int kExtendBoth = 3;

/// Unit name under which the constructions register the kit objects they hand out.
inline constexpr char kMemoryUnit[] = "KtGeFun";

/// A new 3D arc from `start` to `end` whose bulge is tan(sweep/4), counter-clockwise about `normal` for a
/// positive bulge (a negative bulge turns the normal over). The arc starts at angle 0 at `start`. Null when
/// the bulge is zero (default comparison); coincident end points raise the kit's code 5. The arc is
/// registered with the memory manager under `kMemoryUnit`; the caller owns it and unregisters it before
/// deleting it.
KTGEO_API OdGeCircArc3d* CreateArc(OdGePoint3d start, OdGePoint3d end, double bulge, OdGeVector3d normal);

/// The point halfway along the counter-clockwise arc (seen from +Z) from `start` to `end` about `centre`,
/// measured in plan, at the height of `start`; 1. 0 with `mid` untouched when the two ends lie at different
/// plan distances from the centre (default comparison).
KTGEO_API int GetArcCent(OdGePoint3d start, OdGePoint3d end, OdGePoint3d centre, OdGePoint3d& mid);

/// The centre, at z = 0, of the arc from `start` to `end` with `bulge`; always 1. A zero bulge or coincident
/// points raise the kit's code 5.
KTGEO_API int GetOrigin(OdGePoint2d start, OdGePoint2d end, double bulge, OdGePoint3d& centre);

/// The middle of a 2D line segment, or the point halfway along a 2D arc in its own turning sense; 1. Any
/// other curve (or null) gives 0 with `mid` untouched.
KTGEO_API int GetLineCent(OdGeCurve2d* curve, OdGePoint2d& mid);

/// The middle of a 3D line segment, or the point halfway along a 3D arc about its own normal; 1. Any other
/// curve (or null) gives 0 with `mid` untouched.
KTGEO_API int GetLineCent(OdGeCurve3d* curve, OdGePoint3d& mid);

/// The point halfway along the plan arc from `start` to `end` with `bulge`, at z = 0; 1. A zero bulge or
/// coincident points raise the kit's code 5.
KTGEO_API int GetLineCent(OdGePoint3d start, OdGePoint3d end, double bulge, OdGePoint3d& mid);

/// A new linear entity made from `seg`: `kExtendBegin` gives the ray from its end back through its start and
/// beyond, `kExtendEnd` the ray from its start through its end and beyond, `kExtendBoth` the unbounded line,
/// any other side a copy of the segment. Registered under `kMemoryUnit`; the caller owns it.
KTGEO_API OdGeLinearEnt2d* GetLineExtend(const OdGeLineSeg2d* seg, int side);

/// Of two points, the one nearer the arc's start (`fromStart` non-zero) or end: `p1` when `p2` lies
/// farther, else `p2` (a tie gives `p2`).
KTGEO_API OdGePoint2d GetFirstIntersectPoints(const OdGeCircArc2d* arc, int fromStart, OdGePoint2d p1,
                                              OdGePoint2d p2);
/// The same with the segment's start or end.
KTGEO_API OdGePoint2d GetFirstIntersectPoints(const OdGeLineSeg2d* seg, int fromStart, OdGePoint2d p1,
                                              OdGePoint2d p2);

/// Empties `pts` and appends the crossings (0, 1 or 2) of the full circles of the two arcs.
KTGEO_API void IntersectAll(const OdGeCircArc2d* a, const OdGeCircArc2d* b, OdArray<OdGePoint2d>& pts);
/// Empties `pts` and appends the crossings of the full circle of `a` with the unbounded line through `s`.
KTGEO_API void IntersectAll(const OdGeCircArc2d* a, const OdGeLineSeg2d* s, OdArray<OdGePoint2d>& pts);
/// Empties `pts` and appends the crossing of the unbounded lines through the two segments.
KTGEO_API void IntersectAll(const OdGeLineSeg2d* s, const OdGeLineSeg2d* t, OdArray<OdGePoint2d>& pts);

/// Appends to `pts` the crossing of the two segments, each extended on its side (see `GetLineExtend`).
KTGEO_API void IntersectExtend(const OdGeLineSeg2d* s, const OdGeLineSeg2d* t, int sideS, int sideT,
                               OdArray<OdGePoint2d>& pts);

/// Appends to `pts` the crossings of the two arcs as they are; when they have none and a side is non-zero,
/// the crossings with the arcs extended to their full circles on the non-zero sides. Of two crossings of an
/// extended arc only the one nearer its start (odd side) or end (even side) is appended. Arcs whose centres
/// lie less than 1.0 apart are not extended.
KTGEO_API void IntersectExtend(const OdGeCircArc2d* a, const OdGeCircArc2d* b, int sideA, int sideB,
                               OdArray<OdGePoint2d>& pts);

/// Appends to `pts` the crossings of the arc and the segment as they are; when they have none and a side is
/// non-zero, the crossings with the segment extended on `sideS` and, for a non-zero `sideA`, the arc
/// extended to its full circle, of which only the crossing nearest the extended end is appended.
KTGEO_API void IntersectExtend(const OdGeCircArc2d* a, const OdGeLineSeg2d* s, int sideA, int sideS,
                               OdArray<OdGePoint2d>& pts);

/// The signed distance from `pt` along `dir` to where the unbounded line through `pt` along `dir` meets
/// `line`: positive ahead, negative behind, 0 at `pt`; 1. 0 with `dist` untouched when the two do not meet.
KTGEO_API int GetProjectionDist(const OdGeLinearEnt2d& line, OdGePoint2d pt, OdGeVector2d dir, double& dist);

/// The signed length of the projection of `p2 - p1` on `dir`; 0.0 when the points coincide within 1e-6.
KTGEO_API double GetProjectionDist(OdGePoint2d p1, OdGeVector2d dir, OdGePoint2d p2);

/// The bulge of one arc made of two adjacent arcs of one circle with bulges `b1` and `b2` turning the same
/// way; 1. Two straight pieces give 0.0, and so do arcs that add up to a full turn (within 1e-6 rad). 0 with
/// `b` untouched for an arc with a straight piece, arcs of opposite senses, or arcs that add up to more than
/// a full turn.
KTGEO_API int JoinBulge(double b1, double b2, double& b);

/// The corner vector of two lines that leave one point along `dirA` and `dirB`, offset towards each other by
/// `offA` and `offB`: from the common point to the corner of the offset lines. (0, 0, 0) for parallel
/// directions; a zero direction raises the kit's code 5.
KTGEO_API OdGeVector3d GetDiaVct(OdGeVector3d dirA, OdGeVector3d dirB, double offA, double offB);

// Point lists

/// Index of the first point nearest `pt` (a later point wins only when strictly nearer); -1 for an empty
/// list.
KTGEO_API int GetClosestPoint(const OdArray<OdGePoint2d>& pts, OdGePoint2d pt);
KTGEO_API int GetClosestPoint(const OdArray<OdGePoint3d>& pts, OdGePoint3d pt);

/// Index of the nearest point when it lies closer than `tol` (strictly) to `pt`, else -1.
KTGEO_API int FindPoint(OdGePoint3d pt, const OdArray<OdGePoint3d>& pts, double tol);

/// A comparator by x, then y: the default comparison of the x values (of the y values when the x values
/// compare equal), negated when that axis's flag is 0. Answers -1, 0 or 1.
KTGEO_API int ComparePriority(OdGePoint3d p1, OdGePoint3d p2, int ascX, int ascY);

/// Removes, in place, every point that has a later point closer than `tol` (strictly): of each run of close
/// points the last one stays, and the survivors keep their order. The 2D form measures in the plane, the 3D
/// form in space.
KTGEO_API void MoveSamePoints(OdArray<OdGePoint2d>& pts, double tol);
KTGEO_API void MoveSamePoints(OdArray<OdGePoint3d>& pts, double tol);

/// Sorts `keys` ascending and moves the points along; equal keys keep their order. A NaN key stays where it
/// is and the keys on either side of it are sorted apart. A point list shorter than the keys raises the
/// kit's code 28 and changes nothing.
KTGEO_API void SortArray(OdArray<double>& keys, OdArray<OdGePoint2d>& pts);
KTGEO_API void SortArray(OdArray<double>& keys, OdArray<OdGePoint3d>& pts);

/// Orders the points by their distance from `base` (in the plane for the 2D form, in space for the 3D
/// form), nearest first; equal distances keep their order.
KTGEO_API void SortByDist(OdGePoint2d base, OdArray<OdGePoint2d>& pts);
KTGEO_API void SortByDist(OdGePoint3d base, OdArray<OdGePoint3d>& pts);

/// Orders the points by their parameter along `border`, from its begin to its end; equal parameters keep
/// their order; 1. 0 with `pts` unchanged when a point does not lie on the border.
KTGEO_API int SortPoints(OdArray<OdGePoint3d>& pts, CGeBorder border);

/// Appends to `order` the indices of `pts` in their order along `dir`: by signed distance from the first
/// point, negative when a point lies more than a quarter turn away from `dir`; points at the first point
/// count as distance 0, and equal distances keep their order. Fewer than two points append nothing.
KTGEO_API void SortPoints(const OdArray<OdGePoint3d>& pts, OdGeVector3d dir, KtArray<int>& order);

/// Reorders `pts` along `dir` as the form above orders their indices; fewer than two points stay.
KTGEO_API void SortPoints(OdArray<OdGePoint3d>& pts, OdGeVector3d dir);

/// Reorders `pts` by the signed length of the projection of p_i - p_0 on `dir` in the XY plane; equal
/// lengths keep their order; always 1.
KTGEO_API int SortPointsByVector(OdArray<OdGePoint3d>& pts, OdGeVector3d dir);

/// Reorders `pts` by signed distance from `base`, the sign negative for a point whose direction from `base`
/// needs more than 0.1 rad of counter-clockwise turn to reach `dir`, and writes to `out` the first point of
/// that order whose key is above -0.001: the nearest point lying in direction `dir`; 1. 0 with `out`
/// untouched when there is none. Equal keys keep their order.
KTGEO_API int GetNearPtByVer(OdArray<OdGePoint3d>& pts, const OdGeVector3d& dir, const OdGePoint3d& base,
                             OdGePoint3d& out);

}  // namespace KtGeFun

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

/// Comparison, angle and conversion functions on kit points and vectors. They join the numeric functions of
/// the base library (`ktcommon::CompareDbl`, `ktcommon::IsZero`, ...) in one namespace. All are free of
/// state. Predicates answer int 1 or 0; angles are radians.
namespace ktcommon {

/// 1 when every coordinate differs by strictly less than `tol`. A box test, not a distance test.
KTGEO_API int IsSamePt(OdGePoint2d a, OdGePoint2d b, double tol);
/// 1 when x, y and z each differ by strictly less than `tol`.
KTGEO_API int IsSamePt(OdGePoint3d a, OdGePoint3d b, double tol);

/// 1 when the squared distance is below `tol.equalPoint()` squared.
KTGEO_API int IsEqualTo(const OdGePoint2d& a, const OdGePoint2d& b, const OdGeTol& tol);
KTGEO_API int IsEqualTo(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeTol& tol);
/// 1 when the squared length of a - b is below `tol.equalPoint()` squared (the point value of the
/// tolerance, also for vectors).
KTGEO_API int IsEqualTo(const OdGeVector2d& a, const OdGeVector2d& b, const OdGeTol& tol);
KTGEO_API int IsEqualTo(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeTol& tol);

/// Equality, despite the name: 1 when the points lie at most 1e-6 apart, else 0 (never -1).
KTGEO_API int Compare(OdGePoint2d a, OdGePoint2d b);
KTGEO_API int Compare(OdGePoint3d a, OdGePoint3d b);
/// Equality: 1 when each component differs by at most 1e-8, else 0.
KTGEO_API int Compare(OdGeVector3d a, OdGeVector3d b);

/// 1 when both arrays have the same length and the two-value `CompareDbl` finds every pair equal; two
/// empty arrays are equal.
KTGEO_API int CompareDblArray(const OdArray<double>& a, const OdArray<double>& b);

/// 1 when min.x <= max.x; only x is looked at, so the empty extents answer 0.
KTGEO_API int IsValidExtents(const OdGeExtents3d& e);

/// `a` brought into [0, 2pi). Angles within 10000 turns are reduced a turn at a time; farther ones are
/// reduced by a remainder first, so every finite angle lands in range. A value that is not finite comes
/// back as NaN.
KTGEO_API double GetRationalAngle(double a);

/// The counter-clockwise angle from `a` to `b` seen from +Z, in [0, 2pi): the unsigned angle theta between
/// them, or 2pi - theta when (b x a).z exceeds 1e-10.
KTGEO_API double AngleTo(OdGeVector3d a, OdGeVector3d b);

/// The counter-clockwise angle from +X to `v` seen from +Z, in [0, 2pi), by the rule of `AngleTo`.
KTGEO_API double GetAngleOnXY(OdGeVector3d v);

/// 1 when the angle from `a` to `b` about +Z lies within `tol` of 0 (or of 2pi).
KTGEO_API int IsSameDirc(OdGeVector3d a, OdGeVector3d b, double tol);

/// 1 when the unsigned angle between the vectors is below `tol` or above pi - `tol`: parallel or opposite.
KTGEO_API int IsParallel(OdGeVector3d a, OdGeVector3d b, double tol);

/// 1 when |a.b| / (|a| |b|) < `tol`: the tolerance is a cosine. 0 when either vector has zero length.
KTGEO_API int IsPerpendicular(const OdGeVector3d& a, const OdGeVector3d& b, double tol);
/// 1 when |a.b| / (|a| |b|) < 2 sin(`tol` / 2): the tolerance is an angle, compared as its chord on the
/// unit circle. 0 when either vector has zero length.
KTGEO_API int IsPerpendicular(const OdGeVector2d& a, const OdGeVector2d& b, double tol);

/// 1 when `a` is at least as close to the X axis as `b` (|unit a.x| >= |unit b.x|). A zero vector raises the
/// kit's degenerate-input failure.
KTGEO_API int IsFirstCloseXAixs(OdGeVector3d a, OdGeVector3d b);

/// The unit vector from `p1` to `p2`; coincident points raise the kit's degenerate-input failure.
KTGEO_API OdGeVector3d GetNrm(OdGePoint3d p1, OdGePoint3d p2);

/// The left normal of the direction from `p1` to `p2`: p2 - p1 turned a quarter turn counter-clockwise
/// about Z (z kept), then made unit. Coincident points raise the kit's degenerate-input failure.
KTGEO_API OdGeVector3d GetPerpNrm(OdGePoint3d p1, OdGePoint3d p2);

/// The horizontal left normal (-d.y, d.x, 0) of the unit horizontal part of d = p2 - p1; (0, 0, 1) when d
/// is flat (its z is 0 by the two-value `CompareDbl`). Points that differ only in z raise the kit's
/// degenerate-input failure.
KTGEO_API OdGeVector3d GetPerpNrm3D(OdGePoint3d p1, OdGePoint3d p2);

/// `v` or `-v`, whichever points to +X; when `v` lies within `tol` (of its unit x) of the Y axis, whichever
/// points to +Y. A zero vector raises the kit's degenerate-input failure.
KTGEO_API OdGeVector3d GetPositiveVector(OdGeVector3d v, double tol);

/// |v| when `v` points into the half plane of `ref` (`IsSameDirc(v, ref, pi/2)`), otherwise -|v|.
KTGEO_API double GetVectorLength(OdGeVector3d v, OdGeVector3d ref);

/// Appends (x, y, 0) for each point of `in` to `out`.
KTGEO_API void Change2DptsTo3D(const OdArray<OdGePoint2d>& in, OdArray<OdGePoint3d>& out);
/// Appends (x, y) for each point of `in` to `out`.
KTGEO_API void Change3DptsTo2D(const OdArray<OdGePoint3d>& in, OdArray<OdGePoint2d>& out);

}  // namespace ktcommon

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGeTol.h>

class OdGeCircArc3d;
class OdGeCurve2d;
class OdGeCurve3d;

/// Distances between straight segments, arcs and points, with the library's reductions and fallbacks on
/// top of the kit. Curves are read, never kept or changed.
class KTGEO_API CGeoDistanceToUtils {
 public:
  CGeoDistanceToUtils() = default;
  ~CGeoDistanceToUtils() = default;
  CGeoDistanceToUtils& operator=(const CGeoDistanceToUtils&) = default;

  /// The distance from `pt` to the bounded segment: to the foot of the perpendicular when it falls on the
  /// segment, else to the nearer end. A segment of zero length measures to its start.
  static double DistanceTo(const OdGeLineSeg2d& seg, const OdGePoint2d& pt);
  /// 0 when the segments cross; otherwise the smallest distance from an end of one to the other.
  static double DistanceTo(const OdGeLineSeg2d& a, const OdGeLineSeg2d& b);
  /// 0 when the kit finds a crossing; otherwise the smallest distance from an end of one to the other
  /// (for skew segments whose nearest points are interior this is more than the true distance).
  static double DistanceTo(const OdGeLineSeg3d& a, const OdGeLineSeg3d& b);
  /// `tol` + 1.0 without measuring when the end-point boxes lie more than `tol` apart; otherwise the
  /// previous form.
  static double DistanceTo(const OdGeLineSeg3d& a, const OdGeLineSeg3d& b, double tol);
  /// The kit's distance between the arcs; when the kit cannot measure them, 0 if they intersect (within
  /// 0.1), else the smallest distance from an end point of one arc to the other.
  static double DistanceTo(const OdGeCircArc3d& a, const OdGeCircArc3d& b);
  /// Dispatch by kind: segment pairs and arc pairs as above, other pairs by the kit; -1.0 when either
  /// pointer is null.
  static double DistanceTo(const OdGeCurve3d* a, const OdGeCurve3d* b);

  /// True when the kit finds the segments parallel under `tol` and b's start lies closer than
  /// `tol.equalPoint()` to the unbounded line through a. An `a` of zero length has no line and raises the
  /// kit's degenerate-input failure.
  static bool IsColinearTo(const OdGeLineSeg2d& a, const OdGeLineSeg2d& b, const OdGeTol& tol);
  static bool IsColinearTo(const OdGeLineSeg3d& a, const OdGeLineSeg3d& b, const OdGeTol& tol);

  /// For a 2D segment: `DistanceTo(segment, pt)` <= `tol.equalPoint()`; for another curve the kit's
  /// on-curve test. False for a null curve.
  static bool IsOn(const OdGeCurve2d* curve, const OdGePoint2d& pt, const OdGeTol& tol);
};

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>

class OdGeCircArc2d;
class OdGeCircArc3d;
class OdGeCurve2d;
class OdGeCurve3d;

/// Intersections of straight segments and circular arcs with the library's rules on top of the kit: 2D
/// arcs are intersected as 3D arcs at z 0, two segments that miss each other by a small gap count as
/// crossing, and curve pairs are dispatched by kind. Curves are read, never kept or changed. Where a count
/// `n` is written, points beyond it are left untouched.
class KTGEO_API CGeoIntersectUtils {
 public:
  CGeoIntersectUtils() = default;
  ~CGeoIntersectUtils() = default;
  CGeoIntersectUtils& operator=(const CGeoIntersectUtils&) = default;

  /// The foot of `pt` on the unbounded line.
  static OdGePoint2d ClosePointTo(const OdGeLine2d& line, const OdGePoint2d& pt);
  /// The closest point of the bounded segment: the foot, or the nearer end when the foot falls outside.
  static OdGePoint2d ClosePointTo(const OdGeLineSeg2d& seg, const OdGePoint2d& pt);

  /// The point halfway along the arc.
  static OdGePoint2d MidPoint(const OdGeCircArc2d& arc);
  /// `out` becomes the 3D arc at z 0 through the arc's start, middle and end.
  static void Trans2CircArc3d(const OdGeCircArc2d& arc, OdGeCircArc3d& out);

  /// The crossings of two arcs: their count into `n`, the first into `p1`, the second into `p2`; true when
  /// there is one.
  static bool IntersectWith2d(const OdGeCircArc2d& a, const OdGeCircArc2d& b, int& n, OdGePoint2d& p1,
                              OdGePoint2d& p2);
  /// The crossings of an arc and a bounded segment, as above.
  static bool IntersectWith2d(const OdGeCircArc2d& a, const OdGeLineSeg2d& s, int& n, OdGePoint2d& p1,
                              OdGePoint2d& p2);
  /// The tolerant crossing of two segments (see the 3D form); on true `p` receives it, else `p` is
  /// unchanged.
  static bool IntersectWith2d(const OdGeLineSeg2d& a, const OdGeLineSeg2d& b, OdGePoint2d& p);

  /// The tolerant crossing of two 3D segments: their exact crossing, or else the crossing of their carrier
  /// lines when it lies within 0.1 of both segments' end-point boxes and within 0.8 of both segments.
  /// Parallel segments (within 0.001) do not cross. On true `p` receives the point, else it is unchanged.
  static bool IntersectWith(const OdGeLineSeg3d& a, const OdGeLineSeg3d& b, OdGePoint3d& p);

  /// The crossings of two 2D segments or arcs, dispatched by kind; `tol` is not used. Two segments give
  /// `n` = 1 on a crossing and leave `n` alone otherwise; other kinds give false with `n` untouched.
  static bool IntersectWith(const OdGeTol& tol, const OdGeCurve2d* a, const OdGeCurve2d* b, int& n,
                            OdGePoint2d& p1, OdGePoint2d& p2);
  static bool IntersectWith(double tol, const OdGeCurve2d* a, const OdGeCurve2d* b, int& n, OdGePoint2d& p1,
                            OdGePoint2d& p2);
  /// The crossings of two 3D segments or arcs, dispatched by kind, with the point tolerance `tol`: two
  /// segments by the tolerant crossing (`n` = 1 on success), a segment and an arc or two arcs by the kit.
  /// Other kinds, and null curves, give false.
  static bool IntersectWith(double tol, const OdGeCurve3d* a, const OdGeCurve3d* b, int& n, OdGePoint3d& p1,
                            OdGePoint3d& p2);
};

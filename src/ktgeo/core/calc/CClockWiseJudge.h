#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class KtDbPLine;

/// The turning direction and signed area of a closed point loop in the XY plane. The last point joins the
/// first; 3D points are read by x and y.
class KTGEO_API CClockWiseJudge {
 public:
  CClockWiseJudge() = default;
  CClockWiseJudge(const CClockWiseJudge&) = default;
  CClockWiseJudge& operator=(const CClockWiseJudge&) = default;
  virtual ~CClockWiseJudge();

  /// The signed shoelace area, positive for a counter-clockwise loop; 0 for fewer than 3 points.
  static double AreaOfPolygon(const OdArray<OdGePoint2d>& pts);
  static double AreaOfPolygon(const OdArray<OdGePoint3d>& pts);

  /// True when the loop's signed area is positive.
  static bool IsConterClock(const OdArray<OdGePoint2d>& pts);
  static bool IsConterClock(const OdArray<OdGePoint3d>& pts);
  /// The same for a loop whose segment i runs from point i to point i + 1 with `bulges[i]`: the signed area
  /// counts each arc segment's circular part. True for fewer than two points or a bulge count other than
  /// the point count.
  static bool IsConterClock(const OdArray<OdGePoint2d>& pts, const OdArray<double>& bulges);
  /// The bulge form on the polyline's vertices and bulges, read as closed whatever its flag; false for null.
  static bool IsConterClock(const KtDbPLine* pl);

  /// The negation of the matching `IsConterClock` (so a null polyline counts as clockwise).
  static bool IsClockWise(const OdArray<OdGePoint2d>& pts);
  static bool IsClockWise(const OdArray<OdGePoint3d>& pts);
  static bool IsClockWise(const OdArray<OdGePoint2d>& pts, const OdArray<double>& bulges);
  static bool IsClockWise(const KtDbPLine* pl);
};

#pragma once

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

/// Removes redundant points from point chains: points that repeat their neighbour and points that lie
/// inside a straight run. The plan forms (`...2d`) compare and measure x and y only and carry z along
/// unchanged; the space forms (`...3d`) use x, y and z. Every chain is edited in place and may end with
/// fewer points than its form needs to start (even a single point). Two points are equal when they differ
/// by at most `tol` in each compared coordinate. Only static members; the object itself holds nothing.
class KTGEO_API CUniteLine {
 public:
  CUniteLine();
  ~CUniteLine();
  CUniteLine(const CUniteLine&);
  CUniteLine& operator=(const CUniteLine&);

  /// Open chain in plan. Fewer than 3 points: unchanged. Of a run of equal points the first stays. A
  /// point is dropped when the unit directions of the segments before and after it agree within
  /// tol / 1000 in x and in y.
  static void UniteLine2d(OdArray<OdGePoint3d>& points, double tol);
  /// Open chain in space. Fewer than 3 points: unchanged. Of a run of equal points the first stays. A
  /// point is dropped when the unit direction of the segment before it and that of the straight run after
  /// it agree within `tol` in x, y and z. After each removal the run's direction is taken afresh from its
  /// ends, so that small turns cannot add up unseen along a curve.
  static void UniteLine3d(OdArray<OdGePoint3d>& points, double tol);
  /// Closed chain in plan: the last point joins the first. Fewer than 3 points: unchanged. Of a run of
  /// equal points the first stays and a last point equal to the first is dropped. A segment of length
  /// 1.0 or less is compared by its raw difference vector, a longer one and the closing segment by their
  /// unit directions, within tol / 1000 in x and in y; a run that wraps round the end loses its first point.
  static void UniteLoopLine2d(OdArray<OdGePoint3d>& points, double tol);
  /// Closed chain in space. Fewer than 4 points: unchanged. Of two consecutive points equal within `tol`
  /// the later stays, and the last point goes while it equals the first, but a single point is never
  /// removed. Points inside straight runs go as in `UniteLine3d`, the run that wraps round the end
  /// included.
  static void UniteLoopLine3d(OdArray<OdGePoint3d>& points, double tol);

  /// Orients `segment` so that it never runs backwards along its dominant plan axis (y when |dy| > |dx|,
  /// else x). True when it was reversed; equal coordinates leave it as it is.
  static bool StandardGeLine(OdGeLineSeg3d& segment);

  /// Joins straight borders that continue one another (same point, parallel and pointing on) into one
  /// border each. Arcs and borders that meet at an angle are never joined. Each absorbed border is
  /// unregistered from the memory manager, deleted and taken out of `borders`; the survivors keep their
  /// order and are the borders whose ends were extended. Every border left ends with tag1 0 and tag2 1.
  /// Null entries are left where they are. Always true.
  static bool UnitBorder(KtArray<CGeBorder*>& borders);
};

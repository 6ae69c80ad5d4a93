#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>

class OdGeCircArc3d;
class OdGeCurve2d;

/// One straight or circular segment of an outline, evaluated in the XY plane (the z of its ends is carried):
/// the segment that the outline repair of `CUniteMiniLinePoly` works with.
///
/// The fields are public. After changing `start`, `end` or `bulge` directly, call `Regen` to bring the
/// line flag, the dominant axis, the kit entities and the extents up to date; `Set` does both at once. A
/// segment whose |bulge| is below 0.0001 is a line. Building an arc whose two ends coincide raises the
/// kit's degenerate-input error.
class KTGEO_API CGeSegent {
 public:
  /// Both ends at the origin, bulge 0, line flag and dominant axis 0, empty extents.
  CGeSegent() = default;

  /// Stores the ends and the bulge and calls `Regen`.
  void Set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint, double bulgeValue);
  /// `Set` with bulge 0.
  void SetLine(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint);
  /// The arc from its start point to its end point, seen in the XY plane: clockwise when its normal points
  /// down.
  void SetArc(const OdGeCircArc3d& arc3d);
  /// Recomputes the line flag, the extents and, for a line, the line entity and the dominant axis, for
  /// an arc the arc entity, its extents widened to the arc's extreme points in X and in Y.
  void Regen();
  /// The extents from both ends, the line entity and the dominant axis; the line flag is not touched.
  void ResetLineAndExtents();
  /// The extents from both ends, widened to the arc's extreme points in X and in Y.
  void RegenArcExtents();

  /// The line entity of a line, the arc entity of an arc.
  const OdGeCurve2d& GetCurve2d() const;
  /// True when a segment with `bulgeValue` is a line: |bulgeValue| < 0.0001.
  static bool IsLineArc(double bulgeValue);

  /// The length: the chord of a line, radius times sweep of an arc.
  double Length() const;
  /// The distance from `point` to the bounded segment.
  double DistanceTo(const OdGePoint2d& point) const;
  /// The point of the bounded segment closest to `point`.
  OdGePoint2d ClosePointTo(const OdGePoint2d& point) const;
  /// For a line: the end with the smaller coordinate on the dominant axis into `minPoint` (the start on a
  /// tie), the other into `maxPoint`, and true. False for an arc, the points untouched.
  bool GetMinMaxPoint(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const;

  /// Lengthens the segment by `distance` at both ends. A line moves its ends outwards along itself (a line
  /// of zero length has no direction and stays). An arc grows along its circle by `distance` at each end,
  /// keeping its sense; when it would shrink to nothing it stays as it was, and when it would reach a full
  /// turn its arc entity becomes the full circle, its bulge 1.0 and its extents the circle's box, while its
  /// ends stay.
  void Extend(double distance);

  /// The crossings of the two bounded segments: their count (0 to 2) into `count`, the points into
  /// `point1` and `point2`; true when there is one.
  bool IntersectWith(const CGeSegent& other, const OdGeTol& tol, int& count, OdGePoint2d& point1,
                     OdGePoint2d& point2) const;
  /// The same for the carriers: a line counts as its unbounded line, an arc as its full circle. Two lines
  /// give at most one point; a line of zero length has no carrier and gives none.
  bool ExtendIntersectWith(const CGeSegent& other, const OdGeTol& tol, int& count, OdGePoint2d& point1,
                           OdGePoint2d& point2) const;

  /// Whether the two segments lie on one carrier and overlap by at least `minOverlap` (a negative value
  /// also accepts a gap of that size). Lines: their boxes within `distTol`, collinear under `tol`, and the
  /// overlap measured along this line. Arcs: radii within `distTol`, centres within `tol.equalPoint()`,
  /// and angular ranges overlapping by `minOverlap` / radius (true at once when that reaches a full turn).
  /// A line and an arc are never collinear.
  bool IsColinearTo(const CGeSegent& other, double minOverlap, double distTol, const OdGeTol& tol) const;

  OdGePoint3d start;
  OdGePoint3d end;
  /// tan(sweep / 4) of the arc from `start` to `end`, positive counter-clockwise; 0 for a line.
  double bulge = 0.0;
  /// True when the segment is treated as a line.
  bool lineFlag = false;
  /// Of a line: 0 when x changes at least as much as y from start to end, else 1.
  int dominantAxis = 0;
  /// The 2D segment from start to end, kept up to date for a line.
  OdGeLineSeg2d line;
  /// The 2D arc from start to end with the bulge, kept up to date for an arc.
  OdGeCircArc2d arc;
  OdGeExtents3d extents;

 private:
  /// Adds to `box` the points where the line through the arc's centre along `direction` meets the arc.
  void AddArcExtents(const OdGeVector2d& direction, OdGeExtents3d& box) const;
};

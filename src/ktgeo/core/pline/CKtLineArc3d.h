#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class CGeBorder;
class CKtLineArc3d;
class OdGeCurve3d;
class OdGePlane;

/// A list of segments owned elsewhere (or by a `CKtLineArcPolyline`).
using CKtLineArc3dPtrArray = KtArray<CKtLineArc3d*>;

/// One segment of a bulge polyline in space, a straight line or a circular arc, kept together with the
/// kit curve that represents it and its box.
///
/// The segment is its start, end and bulge; every setter rebuilds from them the line flag, the kit curve
/// of the active kind (an `OdGeLineSeg3d`, or an `OdGeCircArc3d` through start, middle point and end) and
/// the box. A bulge below 0.0001 in size makes a straight segment. Arcs are understood in the XY plane:
/// their sense is the sign of the bulge (positive counter-clockwise seen from +Z), their angles are
/// measured about (0, 0, 1) or (0, 0, -1) by that sign, and their extreme points in x and y enter the box
/// at z = 0.
///
/// Parameters run from 0 at the start to 1 at the end, proportional to the length. The kit raises its
/// degenerate-input failure (code 5) for a straight segment of zero length that must be given a
/// direction and for an arc whose three points are collinear; these propagate.
class KTGEO_API CKtLineArc3d {
 public:
  /// Start and end at the origin, bulge 0, an empty box; the line flag is clear and both kit curves are in
  /// their default state until a setter runs.
  CKtLineArc3d();
  CKtLineArc3d(const CKtLineArc3d& other);
  /// Copies the points, the bulge, the line flag, the dominant axis, both kit curves and the box.
  CKtLineArc3d& operator=(const CKtLineArc3d& other);
  ~CKtLineArc3d();

  // Setting

  /// Stores start, end and bulge, then rebuilds (`Regen`).
  void Set(const OdGePoint3d& start, const OdGePoint3d& end, double bulge);
  /// The edge's begin, end and bulge.
  void Set(const CGeBorder& border);
  /// The straight segment from `start` to `end`.
  void SetLine(const OdGePoint3d& start, const OdGePoint3d& end);
  /// The arc of radius `radius` about `center` from angle `startAngle` to `endAngle` (radians about +Z
  /// from +X; the points are taken in the centre's XY plane), turning counter-clockwise, or clockwise when
  /// `normal` has a negative z.
  void SetArc(double startAngle, double endAngle, double radius, const OdGePoint3d& center,
              const OdGeVector3d& normal);
  /// The arc from `start` to `end` whose sweep is `endAngle` - `startAngle` (counter-clockwise), or
  /// `startAngle` - `endAngle` turning clockwise when `normal` has a negative z; a negative sweep is raised
  /// by 2pi.
  void SetArc(const OdGePoint3d& start, const OdGePoint3d& end, double startAngle, double endAngle,
              const OdGeVector3d& normal);
  /// The arc from `start` to `end` about `center`, in the sense given by `normal` as above.
  void SetArc(const OdGePoint3d& start, const OdGePoint3d& end, const OdGePoint3d& center,
              const OdGeVector3d& normal);
  /// The kit arc's start, end, centre and normal, as above.
  void SetArc(const OdGeCircArc3d& arc);

  /// True when a segment with this bulge is straight: |bulge| < 0.0001.
  static bool IsLineArc(double bulge);

  // Access

  const OdGePoint3d& GetStartPt() const { return m_start; }
  const OdGePoint3d& GetEndPt() const { return m_end; }
  double GetBugle() const { return m_bulge; }
  /// The box of the segment (arcs with their extreme points in x and y).
  const OdGeExtents3d& GetExtents() const { return m_extents; }
  /// True for an arc (the line flag clear).
  bool IsArc() const { return !m_isLine; }
  /// True for a negative bulge.
  bool IsClockWise() const { return m_bulge < 0.0; }
  /// The kit curve of the active kind, owned by the segment and valid until its next change.
  const OdGeCurve3d* GetGeCurve3d() const;
  /// `end` - `start`, neither made unit nor turned.
  OdGeVector3d GetLeftVector() const;

  // Measures

  /// The kit segment's length, or for an arc its radius times the sweep from start to end in its sense.
  double Length() const;
  /// The parameter of `point`, which must lie on the segment within 1.0 (`IsPtOn`). On a line it is the
  /// distance from the start over the length, at most 1 (0 on a zero-length line); on an arc the angle
  /// from the start over the sweep, a point in the gap going to the nearer end. 1 on success; 0, `t`
  /// untouched, when the point is off the segment.
  int GetParamAtPoint(OdGePoint3d point, double& t) const;
  /// The point at parameter `t`: the start at 0, the end at 1. 1 on success; 0, `point` untouched, for a
  /// `t` outside [0, 1].
  int GetPointAtParam(double t, OdGePoint3d& point) const;
  /// 1 when `point` lies closer than `tol` to the start or to the end, or within `tol` of the kit curve.
  int IsPtOn(const OdGePoint3d& point, double tol) const;

  // Editing

  /// Lengthens both ends by `length` along the carrier (a negative length shortens; 0 still rebuilds).
  /// An arc that would shrink to nothing is left alone; one that would reach a full turn or more becomes
  /// the full circle (the kit curve and the box), with bulge 1.0 and its start and end kept.
  void Extend(double length);
  /// Makes the segment its part between `p1` and `p2`. A line becomes the line from `p1` to `p2` (the
  /// points are not tested). An arc orders the points by their parameters and keeps its sense; 0, with
  /// the arc unchanged, when a point is not on it. Otherwise 1.
  int ResignInTrack(OdGePoint3d p1, OdGePoint3d p2);

  // Rebuilding

  /// Rebuilds the line flag, the box and the kit curve of the active kind from start, end and bulge (for
  /// a line also the dominant axis).
  void Regen();
  /// The box of start and end widened by the arc's extreme points in x and y, whatever the line flag.
  void RegenArcExtents();
  /// The box of start and end, the kit line from start to end and the dominant axis; the line flag and
  /// the kit arc stay.
  void ResetLineAndExtents();

  // Intersections

  /// The crossings with `other`: `count` is set to 0, then to 1 or 2 with the points in `p1` and `p2`.
  /// False without asking the kit when the boxes lie apart in x or y by more than `tol.equalPoint()`.
  bool IntersectWith(const CKtLineArc3d& other, const OdGeTol& tol, int& count, OdGePoint3d& p1,
                     OdGePoint3d& p2) const;
  /// The points where the segment meets `plane`: `count` 0, 1 or 2 (a line meets it once at most).
  bool IntersectWith(const OdGePlane& plane, const OdGeTol& tol, int& count, OdGePoint3d& p1,
                     OdGePoint3d& p2) const;
  /// The crossings of the carriers: the unbounded line through a straight segment's ends, the whole
  /// circle of an arc (normal +Z). `count` 0, 1 or 2.
  bool ExtendIntersectWith(const CKtLineArc3d& other, const OdGeTol& tol, int& count, OdGePoint3d& p1,
                           OdGePoint3d& p2) const;
  /// Appends to `points` the crossings with each of `others` in turn (tolerance (0.001, `tol`)); with
  /// `unique` only points not yet in `points` (`AddPointToArray`). Returns the number appended.
  int IntersectWithOthers(const CKtLineArc3dPtrArray& others, double tol, OdArray<OdGePoint3d>& points,
                          bool unique) const;
  /// The sum of the member form over the segments of `a` against `b`.
  static int IntersectWithOthers(const CKtLineArc3dPtrArray& a, const CKtLineArc3dPtrArray& b, double tol,
                                 OdArray<OdGePoint3d>& points, bool unique);
  /// Appends `point` unless `points` holds one equal to it within `tol` in every coordinate; true when
  /// appended.
  static bool AddPointToArray(const OdGePoint3d& point, double tol, OdArray<OdGePoint3d>& points);

  // Closest points and distances

  /// The point of the kit curve nearest `point`.
  OdGePoint3d ClosePointTo(const OdGePoint3d& point) const;
  /// The same at z = 0, answering x and y.
  OdGePoint2d ClosePointTo(const OdGePoint2d& point) const;
  /// The distance from `point` to the kit curve.
  double DistanceTo(const OdGePoint3d& point) const;
  /// The same at z = 0.
  double DistanceTo(const OdGePoint2d& point) const;
  /// A point of this segment nearest `other`: their first crossing when they cross, else
  /// `NoIntersectClosestPointTo`.
  OdGePoint3d ClosestPointTo(const CKtLineArc3d& other, const OdGeTol& tol) const;
  /// The same, also writing the matching point of `other` to `otherPoint` (the crossing itself when they
  /// cross).
  OdGePoint3d ClosestPointTo(const CKtLineArc3d& other, OdGePoint3d& otherPoint, const OdGeTol& tol) const;
  /// The point of this segment nearest `other` among a few candidates: the projections of `other`'s ends,
  /// for a line facing an arc the foot of the arc's centre, and this segment's own ends. Exact for two
  /// lines that do not cross; for arcs the nearest of the candidates.
  OdGePoint3d NoIntersectClosestPointTo(const CKtLineArc3d& other, const OdGeTol& tol) const;
  /// For a line: the end with the smaller coordinate on the dominant axis to `min` (the start on a tie),
  /// the other to `max`; true. An arc answers false with both untouched.
  bool GetMinMaxPoint(OdGePoint3d& min, OdGePoint3d& max) const;

  // Collinearity

  /// True when the two segments lie on one line or one circle and share at least `overlap` of their
  /// length (a negative `overlap` admits a gap of that size): two lines parallel within `geTol`, the
  /// other within `tol` of this one's line; two arcs with radii within `tol` and centres within
  /// `geTol.equalPoint()`. A line and an arc never are.
  bool IsColinearTo(const CKtLineArc3d& other, double overlap, double tol, const OdGeTol& geTol) const;
  /// The test of `IsColinearTo`; when it holds, this segment becomes the union of the two and the answer
  /// is true. A merged line runs from its lower to its upper end on the dominant axis (it keeps its
  /// direction when `other` adds nothing); a merged arc runs counter-clockwise. Two arcs whose union would
  /// close the full circle answer false, and this segment stays unchanged.
  bool UniteCollineation(const CKtLineArc3d& other, double overlap, double tol, const OdGeTol& geTol);

 protected:
  /// Widens `box` by the points where the kit arc meets the unbounded line through its centre along
  /// `axis`, each at z = 0.
  void AddArcExtents(const OdGeVector3d& axis, OdGeExtents3d& box) const;

 private:
  // The arc's turning axis: (0, 0, 1), or (0, 0, -1) for a negative bulge.
  OdGeVector3d TurningAxis() const;
  // The sweep from start to end about the turning axis, in [0, 2pi).
  double Sweep() const;
  // The ends of a line ordered on coordinate `axis`: the start first on a tie.
  void OrderOnAxis(int axis, OdGePoint3d& min, OdGePoint3d& max) const;
  // The collinearity test shared by `IsColinearTo` and `UniteCollineation`.
  bool IsColinearLineTo(const CKtLineArc3d& other, double overlap, double tol, const OdGeTol& geTol) const;
  bool IsCoCircularTo(const CKtLineArc3d& other, double tol, const OdGeTol& geTol) const;

  OdGeExtents3d m_extents;
  OdGePoint3d m_start;
  OdGePoint3d m_end;
  double m_bulge = 0.0;
  bool m_isLine = false;
  int m_axis = 0;
  OdGeLineSeg3d m_line;
  OdGeCircArc3d m_arc;
};

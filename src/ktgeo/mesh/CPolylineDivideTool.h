#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class CGeBorder;
class KtDbPLine;
class OdGeCircArc2d;
class OdGeCircArc3d;

/// A bulge polyline, a border or a point list as a chain of 3D points in which every arc is replaced by
/// points on it, with one flag per point: true for a vertex of the source (an end point), false for a
/// point made by dividing an arc. A closed chain joins its last point to its first; the first point is
/// not repeated at the end.
///
/// How finely arcs are divided is set by four process-wide settings, read at every division. The host
/// may change them; change them for a while only through `SettingsScope`, which puts them back also when
/// an exception passes.
class KTGEO_API CPolylineDivideTool {
 public:
  /// Largest sweep of one piece, in radians (10 degrees at load).
  static double s_everyMaxAngle;
  /// Largest arc length of one piece, in drawing units (200.0 at load); it acts through the step angle.
  static double s_everyMaxLength;
  /// Cap on the pieces of one arc (100 at load), applied to the whole part of the quotient: a quotient
  /// strictly between the cap and the cap plus one, with a fraction of 0.001 or more, gives the cap plus
  /// one pieces.
  static int s_ArcMaxDivideNum;
  /// Fewest pieces of one arc (3 at load).
  static int s_ArcMinDivideNum;

  static double GetArcEveryMaxAngle() { return s_everyMaxAngle; }
  static void SetArcEveryMaxAngle(double angle) { s_everyMaxAngle = angle; }
  static double GetArcEveryMaxLength() { return s_everyMaxLength; }
  static void SetArcEveryMaxLength(double length) { s_everyMaxLength = length; }
  static int GetArcMaxDivideNum() { return s_ArcMaxDivideNum; }
  static void SetArcMaxDivideNum(int count) { s_ArcMaxDivideNum = count; }
  static int GetArcMinDivideNum() { return s_ArcMinDivideNum; }
  static void SetArcMinDivideNum(int count) { s_ArcMinDivideNum = count; }

  /// Saves the four settings when it starts and restores them when it ends, also when an exception
  /// passes. Change the settings freely inside its lifetime.
  class SettingsScope {
   public:
    SettingsScope()
        : m_everyMaxAngle(s_everyMaxAngle),
          m_everyMaxLength(s_everyMaxLength),
          m_arcMaxDivideNum(s_ArcMaxDivideNum),
          m_arcMinDivideNum(s_ArcMinDivideNum) {}
    ~SettingsScope() {
      s_everyMaxAngle = m_everyMaxAngle;
      s_everyMaxLength = m_everyMaxLength;
      s_ArcMaxDivideNum = m_arcMaxDivideNum;
      s_ArcMinDivideNum = m_arcMinDivideNum;
    }
    SettingsScope(const SettingsScope&) = delete;
    SettingsScope& operator=(const SettingsScope&) = delete;

   private:
    double m_everyMaxAngle;
    double m_everyMaxLength;
    int m_arcMaxDivideNum;
    int m_arcMinDivideNum;
  };

  /// No points; closed and all-line flags false.
  CPolylineDivideTool();
  CPolylineDivideTool(const CPolylineDivideTool& other);
  /// Copies both flags and the end-point flags; the point buffer is shared until either side changes it.
  CPolylineDivideTool& operator=(const CPolylineDivideTool& other);
  virtual ~CPolylineDivideTool();

  // Division counts, with the settings in force.

  /// The number of pieces for an arc of `sweep` radians and `radius`: the step is the largest angle,
  /// or the largest length over the radius when that is smaller; the quotient sweep / step gives at least
  /// the fewest pieces, at most the cap for a whole part above the cap, else its whole part plus one when
  /// the fraction is 0.001 or more. A quotient that is not a number gives the fewest pieces, an infinite
  /// one (a zero step) the cap.
  static int GetArcToLineNumber(double sweep, double radius);
  /// The count for the kit arc's sweep (end angle minus start angle) and radius.
  static int GetArcToLineNumber(const OdGeCircArc2d& arc);
  /// The count for the angle from the start to the end point about the arc's normal, in [0, 2pi), and
  /// its radius; a full circle counts as a sweep of 0.
  static int GetArcToLineNumber(const OdGeCircArc3d& arc);
  /// The count for the 2D arc from `start` to `end` with `bulge` = tan(sweep / 4). Coincident points or a
  /// bulge of about 0 raise the kit's degenerate-input error (code 5).
  static int GetArcToLineNumber(const OdGePoint2d& start, const OdGePoint2d& end, double bulge);
  /// The points of a full circle: the whole part of 2pi over the largest angle, made even by adding 1.
  /// The length setting plays no part. A largest angle of 0 (an infinite quotient) counts as the cap on
  /// the pieces of one arc, made even.
  static int GetCircPointNumber();
  /// True when |bulge| >= 0.0001: a smaller bulge is a straight segment.
  static bool IsArc(double bulge);

  // Filling. A form that succeeds replaces the content; one that fails leaves the tool unchanged.

  /// Divides the polyline: each vertex (flag true) followed, on an arc segment, by its division points
  /// (flag false); the closing segment of a closed polyline too. An open polyline whose last point lies
  /// within 0.1 of its first in each coordinate (more than 2 points held) becomes a closed chain without
  /// the repeated point. An arc segment whose two ends coincide adds no points. False for a polyline
  /// without vertices.
  bool SetData(const KtDbPLine& polyline);
  /// The same with the largest angle set to `maxAngle` for this call only.
  bool SetData(const KtDbPLine& polyline, double maxAngle);
  /// The same with the largest angle and the largest length set for this call only.
  bool SetData(const KtDbPLine& polyline, double maxAngle, double maxLength);
  /// Divides one border: its begin point, the division points of an arc, its end point; then closed as
  /// the polyline form when the ends meet within 0.1. Always true.
  bool SetData(const CGeBorder& border);
  /// Takes the points (shared until changed), a copy of `flags` and the closed flag; the chain is all
  /// lines when every flag is true. False when `points` is empty, the counts differ, or `closed` is set
  /// with fewer than 3 points.
  bool SetData(const OdArray<OdGePoint3d>& points, const KtArray<bool>& flags, bool closed);
  /// The same for the maker's array; the points are copied.
  bool SetData(const KtArray<OdGePoint3d>& points, const KtArray<bool>& flags, bool closed);
  /// Every point an end point.
  bool SetData(const OdArray<OdGePoint3d>& points, bool closed);
  /// Empties the points and their flags; the closed and all-line flags keep their values.
  void Release();

  // Reading.

  int GetPointNum() const;
  /// Point `i`; an index outside the points raises the kit's invalid-index error (code 28).
  OdGePoint3d GetPoint(int i) const;
  /// Replaces `points` by the held points (the buffer is shared until either side changes it).
  void GetPoints(OdArray<OdGePoint3d>& points) const;
  /// Replaces `flags` by a copy of the end-point flags.
  void GetIsEndPoints(KtArray<bool>& flags) const;
  /// The end-point flag of point `i`; an index outside the points raises the array's index error.
  bool IsEndPoint(int i) const;
  bool IsAllLine() const;
  bool IsClosed() const;
  /// The box of the points; the empty extents when there are none.
  OdGeExtents3d getGeomExtents() const;
  /// False for an open chain; for a closed one true when the point lies inside the loop or on it.
  bool PtIsIn(const OdGePoint3d& point) const;
  /// Builds a straight-segment polyline through the points with the tool's closed flag, in the plane of
  /// the points' face normal (+Z for fewer than 3 points or no usable normal). A normal whose z is below
  /// 0.0001 is turned round and the polyline built through the points in reverse order. False without
  /// points or when the polyline cannot be built (a single point).
  bool GetData(KtDbPLine& polyline) const;
  /// Inserts each point's x and y as vertex i (bulge 0) and sets the polyline closed when the chain is;
  /// callers pass an empty polyline. False without points.
  bool GetData_2DPolyline(KtDbPLine& polyline) const;
  /// a × b for a = p1 - p0 and the first b among p2 - p1, p3 - p2, ... not parallel to a; not unit. The
  /// zero vector for fewer than 3 points or when every b is parallel to a.
  OdGeVector3d normal() const;
  /// Whether the points run counter-clockwise in the XY plane.
  bool IsConterClock() const;
  /// Whether the points run counter-clockwise seen from the tip of `normal`. False without points.
  bool IsConterClock_Plane(const OdGeVector3d& normal) const;

  // Changing.

  /// Replaces point `i`; an index outside the points raises the kit's invalid-index error. True.
  bool SetPoint(int i, const OdGePoint3d& point);
  /// Reverses the points and, in step, their flags.
  void Reverse();
  /// Transforms every point. True.
  bool transformBy(const OdGeMatrix3d& matrix);
  /// Moves each point along `dir` onto `plane`. False without points, or at the first point whose line
  /// does not meet the plane; the points before it have moved then.
  bool SetOnPlane(const OdGeVector3d& dir, const OdGePlane& plane);

 private:
  // Appends the division points of the arc from `start` to `end` with `bulge`, evaluated by `pointAt`
  // at the fractions k / c; nothing for a straight or degenerate segment.
  template <class PointAt>
  void AddArcPoints(const OdGePoint3d& start, const OdGePoint3d& end, double bulge, PointAt&& pointAt);
  void AddPoint(const OdGePoint3d& point, bool isEndPoint);
  // An open chain whose ends meet within 0.1 becomes closed without its repeated last point.
  void CloseIfEndsMeet();

  bool m_isAllLine = false;
  bool m_isClosed = false;
  OdArray<OdGePoint3d> m_points;
  KtArray<bool> m_isEndPoints{0, 8};
};

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class OdGeCircArc2d;
class OdGeCircArc3d;

/// Static geometric functions: per-coordinate point equality, box tests with a margin, dominant axes, mid
/// points, bulges and boxes of kit arcs, the foot of a perpendicular, the normal of a planar face,
/// orderings of point lists, and the classification of a point against a planar 3D point loop.
///
/// Boxes are kit extents; "inclusive" means that the bounds themselves pass. Angles are radians.
class KTGEO_API CGeoBaseCalculate {
 public:
  /// The answer of the loop classifications.
  enum PtOnLoopType : int {
    kOnLoop = 0,   ///< on an edge of the loop
    kOutLoop = 1,  ///< outside
    kInLoop = 2,   ///< inside
  };

  CGeoBaseCalculate() = default;
  CGeoBaseCalculate(const CGeoBaseCalculate&) = default;
  CGeoBaseCalculate& operator=(const CGeoBaseCalculate&) = default;
  virtual ~CGeoBaseCalculate();

  /// True when every coordinate differs by at most `tol` (inclusive); a negative `tol` counts as 0.
  static bool IsEqualPoint(const OdGePoint3d& a, const OdGePoint3d& b, double tol);
  static bool IsEqualPoint(const OdGePoint2d& a, const OdGePoint2d& b, double tol);
  /// The same on x and y of 3D points; z is ignored.
  static bool IsEqualPoint2d(const OdGePoint3d& a, const OdGePoint3d& b, double tol);

  /// True when the boxes lie more than t apart in x or in y, t = `tol` when positive, else 0.1.
  static bool IsOutExtents2d(const OdGeExtents3d& a, const OdGeExtents3d& b, double tol);
  /// True when the boxes lie more than `tol` apart in x, y or z (also for `tol` <= 0).
  static bool IsOutExtents3d(const OdGeExtents3d& a, const OdGeExtents3d& b, double tol);
  /// True when `p` lies in `e` grown by `tol` on every side (inclusive).
  static bool IsPointInExtents(const OdGeExtents3d& e, const OdGePoint3d& p, double tol);
  /// The same on x and y.
  static bool IsPointInExtents2d(const OdGeExtents3d& e, const OdGePoint3d& p, double tol);

  /// 1 when |v.y| > |v.x| (y dominates), else 0; z is ignored.
  static unsigned GetXY(const OdGeVector2d& v);
  static unsigned GetXY(const OdGeVector3d& v);
  /// `GetXY` of b - a.
  static unsigned GetXY(const OdGePoint2d& a, const OdGePoint2d& b);
  static unsigned GetXY(const OdGePoint3d& a, const OdGePoint3d& b);
  /// The index (0 x, 1 y, 2 z) of the largest absolute component; a tie goes to the lower index.
  static unsigned GetXYZ(const OdGeVector3d& v);
  static unsigned GetXYZ(const OdGePoint3d& a, const OdGePoint3d& b);

  /// m = (a + b) / 2.
  static void GetMidPoint(const OdGePoint3d& a, const OdGePoint3d& b, OdGePoint3d& m);
  static void GetMidPoint(const OdGePoint2d& a, const OdGePoint2d& b, OdGePoint2d& m);
  /// Sets m.x and m.y to the mid values; m.z is not touched.
  static void GetMidPoint2d(const OdGePoint3d& a, const OdGePoint3d& b, OdGePoint3d& m);

  /// The bulge tan(sweep / 4) of the arc from `startAng` to `endAng` in the given sense, the sweep taken
  /// into [0, 2pi); negative when clockwise. Equal angles give 0: a full turn has no bulge.
  static double GetBulge(double startAng, double endAng, bool clockwise);
  /// The bulge of a 2D arc from its start to its end point, by the angles of its ends about the centre
  /// (an angle within 1e-4 of a full turn counts as 0). An arc sweeping more than a half turn whose ends
  /// thereby share one angle keeps its own sweep; a full circle gives 0.
  static double GetBulge(const OdGeCircArc2d& arc);
  /// The end points and the bulge of a 3D arc seen in the XY plane, by the rule of the 2D form; the bulge
  /// is negative when the arc's normal has z < 0.
  static void GetBulgeData(const OdGeCircArc3d& arc, OdGePoint3d& start, OdGePoint3d& end, double& bulge);
  static double GetBulge(const OdGeCircArc3d& arc);
  /// Overwrites `ext` with the arc's box in the XY plane: its end points and the quadrant points that the
  /// arc passes (all four for a full circle), the latter at z 0. Exact in x and y for an arc parallel to
  /// the XY plane.
  static void GetArcExtents(const OdGeCircArc3d& arc, OdGeExtents3d& ext);

  /// The foot of the perpendicular from `pt` on `seg` into `foot`: true when it falls inside the segment
  /// (or `pt` lies on it, within 0.1); otherwise `foot` is the nearer end point and the answer false.
  static bool CetProjection(const OdGePoint3d& pt, const OdGeLineSeg3d& seg, OdGePoint3d& foot);

  /// The normal of a planar face, b x a, from the first two usable edges a = p0 - pi and b = pj - pi
  /// (points 0.0001 or more apart, b not parallel to a); not normalised. `normal` is set to (0, 0, 1)
  /// first, and stays so with the answer false when there are no usable edges.
  static bool GetFaceVer(const OdArray<OdGePoint3d>& pts, OdGeVector3d& normal);

  /// Ascending by coordinate `axis` (0 x, 1 y, 2 z) in the order of a selection sort that swaps the first
  /// smallest value into each place: equal values do not keep their order. An axis outside the point's
  /// coordinates leaves the points as they are.
  static void Sort(int axis, OdArray<OdGePoint2d>& pts);
  static void Sort(int axis, OdArray<OdGePoint3d>& pts);
  /// `Sort` by x or by y, whichever dominates `dir`.
  static void Sort2d(const OdGeVector3d& dir, OdArray<OdGePoint3d>& pts);
  /// `Sort` by the dominant axis of `dir`.
  static void Sort3d(const OdGeVector3d& dir, OdArray<OdGePoint3d>& pts);
  /// The same selection sort on `angles`, ascending, with `pts` moved along.
  static void SortArcAng(OdArray<OdGePoint3d>& pts, OdArray<double>& angles);
  /// Orders `pts` counter-clockwise about `centre`, starting from the direction of `start`; `angles` is
  /// replaced by their angles (raised by 2pi where below the start's), in the new order.
  static void SortArcAng(const OdGePoint3d& centre, const OdGePoint3d& start, OdArray<OdGePoint3d>& pts,
                         OdArray<double>& angles);
  /// The previous form without the angles; nothing for fewer than 2 points.
  static void SortArcAng(const OdGePoint3d& centre, const OdGePoint3d& start, OdArray<OdGePoint3d>& pts);

  /// Inside (2) or outside (1) of a loop of 3D vertices (the last joined to the first) by the winding angle
  /// about `normal`; never 0. With `useExtents`, a point outside the vertices' box grown by 0.1 is outside
  /// at once.
  static PtOnLoopType GetPtInLoopType(const OdGePoint3d& pt, const OdArray<OdGePoint3d>& loop,
                                      const OdGeVector3d& normal, bool useExtents);
  /// On (0), outside (1) or inside (2) of a planar loop. The plane is the one through the first three
  /// vertices that lie 1.0 or more apart and not on one line; a point farther than 1.0 from it is outside,
  /// a nearer one is classified by its projection onto it. Outside also for a loop without such vertices.
  static PtOnLoopType GetPtOnLoopType(const OdGePoint3d& pt, const OdArray<OdGePoint3d>& loop);
  /// On (0), outside (1) or inside (2) of a loop lying in a plane with `normal`: on when the point lies
  /// within 0.1 of an edge; otherwise by counting the crossings of a ray in the plane, and by the winding
  /// angle when no ray direction decides.
  static PtOnLoopType GetPtOnLoopType(const OdGePoint3d& pt, const OdArray<OdGePoint3d>& loop,
                                      const OdGeVector3d& normal);
};

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/WinTypes.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class CGeBorder;
class KtDbPLine;
class OdGeCurve2d;
class OdGeCurve3d;
class OdGeMatrix3d;

/// A list of edges by value; the form in which loops, the border breaker and the area analysis exchange
/// edges.
using CGeBorderArray = CArray<CGeBorder, CGeBorder&>;

/// The process-wide edge tolerance, with a scope guard over it.
///
/// The tolerance is 1.0 when the library is loaded. `CGeBorder::IsNull` and `CGeBorder::MoveByZoom` read it.
/// Constructing a guard saves the current value (and, with a value, sets the new one); destroying the guard
/// writes the saved value back, also when an exception leaves the scope.
class KTGEO_API CGeBorderTol {
 public:
  /// Saves the current tolerance; sets nothing.
  CGeBorderTol();
  /// Saves the current tolerance, then sets it to `tol`.
  explicit CGeBorderTol(double tol);
  /// Restores the tolerance saved at construction.
  ~CGeBorderTol();
  /// Copies the saved value, so the copy restores the same tolerance.
  CGeBorderTol(const CGeBorderTol& other) = default;
  CGeBorderTol& operator=(const CGeBorderTol& other) = default;

  /// Sets the process-wide tolerance. The saved value stays, so destruction still restores the value from
  /// construction time.
  void SetTol(double tol);
  /// The process-wide tolerance in force.
  static double GetTol();

 private:
  friend class CGeBorder;

  double m_savedTol;
  static double m_stcTol;
};

/// One edge of a planar boundary: a straight line or a circular arc in bulge form from `ptBegin` to `ptEnd`.
///
/// Plane geometry is evaluated in the XY plane: lengths, radii, angles, extents and the point tests use x and
/// y only, and the points keep their z, which copies, reversal and most edits carry along. The bulge is 0
/// for a line and tan(sweep/4) for an arc, positive when the arc turns counter-clockwise seen from +Z. An
/// edge is an arc when the two-value `ktcommon::CompareDbl(bulge, 0.0)` is not 0.
///
/// The parameter along an edge runs from 0 at `ptBegin` to 1 at `ptEnd`, proportional to the length,
/// whatever the sign of the bulge. Angles of an arc are measured about its turning axis A: (0, 0, 1) for a
/// positive bulge, (0, 0, -1) otherwise, so that a clockwise arc is handled like a counter-clockwise one seen
/// from below.
///
/// An edge keeps two caches, a kit 2D curve and its XY box, built on first use. Every change of the points
/// or the bulge drops them, and so does assignment; the property setters and `SetPT2Zero` keep them, and a
/// copy starts without them. Because a query may fill a cache, one edge is not queried from two threads at
/// once.
class KTGEO_API CGeBorder {
 public:
  /// The ends of an edge that an operation acts on. Other values, such as `SIDE_NONE`, mean no side unless
  /// the operation says otherwise.
  enum EXTENDSIDE : int {
    SIDE_NONE = 0,
    SIDE_BEGIN = 1,
    SIDE_END = 2,
    SIDE_BOTH = 3,
  };

  /// The null edge: both points at the origin, bulge 0, midline flag 1, tags 0, attach object 0.
  CGeBorder();
  /// The edge from `begin` to `end` with `bulge`; midline flag 1, tags 0, attach object 0.
  CGeBorder(const OdGePoint3d& begin, const OdGePoint3d& end, double bulge);
  /// Copies the attach object, the points, the bulge, the midline flag and the tags; the caches start empty.
  CGeBorder(const CGeBorder& other);
  /// Copies what the copy constructor copies, then drops this edge's caches. Returns nothing, so
  /// assignments do not chain. Assigning an edge to itself keeps its value.
  void operator=(const CGeBorder& other);
  ~CGeBorder();

  /// `IsEqual(other, 1.0)`: the same edge in either direction.
  bool operator==(const CGeBorder& other) const;

  /// A new edge on the heap with this edge's value and empty caches, registered with the memory manager
  /// under "GeBorder". The caller owns it, unregisters it and deletes it.
  CGeBorder* Clone() const;

  const OdGePoint3d& GetPointBegin() const { return ptBegin; }
  const OdGePoint3d& GetPointEnd() const { return ptEnd; }
  double GetBulge() const { return bulge; }
  /// The identifier of the host object that the edge came from; 0 for a new edge.
  unsigned __int64 GetAttachObj() const { return attachObj; }
  int IsMidLine() const { return isMidLine; }
  int GetTag1() const { return tag1; }
  int GetTag2() const { return tag2; }
  /// 1 for an arc, 0 for a line.
  int IsArc() const;

  /// Sets the geometry; drops the caches. The properties stay.
  void Set(const OdGePoint3d& begin, const OdGePoint3d& end, double bulge);
  void SetPointBegin(const OdGePoint3d& p);
  void SetPointEnd(const OdGePoint3d& p);
  void SetBulge(double b);
  /// Both points to the origin, bulge 0, midline flag 1, tags 0; the attach object stays. Drops the caches.
  void SetNull();
  /// Copies the attach object, the midline flag and the tags of `other`; the geometry stays.
  void CloneProp(const CGeBorder& other);

  /// Property setters; they keep the caches.
  void SetAttachObj(const unsigned __int64& id) { attachObj = id; }
  void SetIsMidLine(int flag) { isMidLine = flag; }
  void SetTag1(int tag) { tag1 = tag; }
  void SetTag2(int tag) { tag2 = tag; }
  /// Sets the z of both points to 0. Neither cache depends on z, so both are kept.
  void SetPT2Zero();

  /// The XY box of the edge, arcs included, with z = 0 in both corners; cached after the first call.
  OdGeExtents3d getGeomExtents() const;

  /// A new kit 2D curve of the edge (x and y of the points), registered under "GeBorder"; the caller owns
  /// it, unregisters it and deletes it. A line gives a 2D segment; an arc a 2D arc that always runs
  /// counter-clockwise, so for a negative bulge it runs from `ptEnd` to `ptBegin`. An arc whose two points
  /// coincide raises the kit's degenerate-input failure.
  OdGeCurve2d* CreateGeCurve2D() const;
  /// A new kit 3D curve of the edge, registered under "GeBorder" and owned by the caller: a 3D segment from
  /// `ptBegin` to `ptEnd`, or the 3D arc through `ptBegin`, the middle point `GetPointLCent()` and `ptEnd`.
  OdGeCurve3d* CreateGeCurve3D() const;

  /// 1 when the edges match within `tol` in either direction: both end pairs pass the per-axis
  /// `ktcommon::IsSamePt` (x, y and z) and the bulges agree (negated for the reversed pairing).
  int IsEqual(const CGeBorder& other, double tol) const;
  /// 1 when the two points lie within the process-wide edge tolerance of each other in each coordinate.
  int IsNull() const;

  /// Debug text: the begin point, the end point and the bulge.
  CString ToCStr() const;
  /// An empty text.
  CString TraceBorder() const;

  /// The length: the 3D chord length of a line; r times the sweep for an arc.
  double GetLength() const;
  /// The sweep of an arc as a positive angle, 4 atan(|bulge|); 0 for a line.
  double GetAngle() const;
  /// An arc writes its centre (x, y, 0) to `c` and answers 1; a line answers 0 and leaves `c` untouched.
  int GetPointCent(OdGePoint3d& c) const;
  /// An arc writes its radius (in XY) to `r` and answers 1; a line sets `r` to 0 and answers 0.
  int GetRadius(double& r) const;
  /// The area between an arc and its chord, measured in XY; 0 for a line.
  double GetChordArea() const;
  /// The point halfway along the edge: the chord's middle for a line, the arc's middle point for an arc
  /// (from chord and bulge; its z is the mean of the two ends' z).
  OdGePoint3d GetPointLCent() const;

  /// `ptEnd` - `ptBegin`, not unit.
  OdGeVector3d GetDirectVct() const;
  /// The unit chord direction from `ptBegin` to `ptEnd`. This and the other unit vectors below raise the
  /// kit's degenerate-input failure for coincident points or a point at an arc's centre.
  OdGeVector3d GetVectorLCent() const;
  /// The unit chord direction turned a quarter turn counter-clockwise: (-u.y, u.x, 0).
  OdGeVector3d GetLeftVector() const;
  /// The unit direction of travel at `ptBegin`, in XY.
  OdGeVector3d GetVectorBegin() const;
  /// The unit direction of travel at `ptEnd`, in XY.
  OdGeVector3d GetVectorEnd() const;
  /// The unit direction of travel at `p`: the chord direction for a line, the tangent of the carrier circle
  /// at `p` in the arc's turning sense for an arc.
  OdGeVector3d GetTanVct(const OdGePoint3d& p) const;
  /// `GetTanVct(p)` turned a quarter turn counter-clockwise.
  OdGeVector3d GetTanLeftVct(const OdGePoint3d& p) const;
  /// A line: its unit right-hand normal; an arc: its turning axis, (0, 0, 1) or (0, 0, -1).
  OdGeVector3d GetRecogniseVct() const;

  /// Which end is nearer `p` (3D distances compared by the two-value `CompareDbl`): 1 the begin, 2 the end,
  /// 3 both equally near.
  EXTENDSIDE GetClosestSide(const OdGePoint3d& p) const;
  /// Side 1 writes `ptBegin`, side 2 `ptEnd`, answering 1; other sides answer 0 with `p` untouched.
  int GetClosestSidePt(EXTENDSIDE side, OdGePoint3d& p) const;
  /// The pair of ends, one of each edge, that lie nearest each other (3D); sides are 1 or 2, and on equal
  /// distances the first of (begin, begin), (begin, end), (end, begin), (end, end) wins.
  void GetCloseSide(const CGeBorder& other, EXTENDSIDE& mine, EXTENDSIDE& theirs) const;

  /// The point of the edge nearest `p`, in 3D.
  void GetClosestPoint(const OdGePoint3d& p, OdGePoint3d& out) const;
  /// With `onCarrier` 0 the point of the edge nearest `p`; otherwise the nearest point of its carrier, the
  /// infinite line or the full circle (at the height of `ptBegin`). A null edge gives `ptBegin`.
  OdGePoint3d GetClosestPoint(const OdGePoint3d& p, int onCarrier) const;
  /// The distance from `p` to the edge (`onCarrier` 0) or to its carrier.
  double GetClosestDist(const OdGePoint3d& p, int onCarrier) const;
  /// The smallest distance from an end of one edge to the other edge. Edges that cross far from all four
  /// ends still get a positive distance.
  double GetClosestDist(const CGeBorder& other) const;

  /// The length from `ptBegin` to parameter `t`; 0 for `t` outside [0, 1].
  int GetDistAtParam(double t, double& d) const;
  /// The parameter at length `d` from `ptBegin`. `t` is written in any case; the answer is 1 only for
  /// 0 <= t <= 1.
  int GetParamAtDist(double d, double& t) const;
  /// The parameter of `p`, which must lie on the edge within 1.0. A line takes |p - ptBegin| over the
  /// chord length (not the projection), capped at 1; on an arc a point in the gap goes to the end nearer
  /// in angle.
  int GetParamAtPoint(const OdGePoint3d& p, double& t) const;
  /// `GetParamAtPoint`, then `GetDistAtParam`.
  int GetDistAtPoint(const OdGePoint3d& p, double& d) const;
  /// The point at parameter `t` in [0, 1] (0 and 1 give the end points exactly); 0 outside, `p` untouched.
  int GetPointAtParam(double t, OdGePoint3d& p) const;
  /// The point at length `d` from `ptBegin`; 0 when `d` lies outside the edge.
  int GetPointAtDist(double d, OdGePoint3d& p) const;
  /// Walks the length `d` along the carrier from `from` (assumed on it) in the edge's direction; a negative
  /// `d` walks back and the walk may leave the edge. On an arc `bulge` receives the bulge of the piece
  /// walked; it is untouched for a line and for `d` = 0. Always 1.
  int GetPtAtDist(const OdGePoint3d& from, double d, OdGePoint3d& out, double& bulge) const;
  /// The point at length `d` from `ptBegin` along the carrier (before the begin for a negative `d`).
  OdGePoint3d GetPtAtExtend(double d) const;
  /// `p` moved by `d` to the left of the direction of travel (towards the centre of a counter-clockwise
  /// arc).
  OdGePoint3d GetPtAtPerpDist(const OdGePoint3d& p, double d) const;
  /// The signed length along the carrier from `ptBegin` to the carrier point nearest `p`; points before the
  /// begin (on an arc: in the half of the gap next to the begin) count negative.
  double GetDistAtExtend(const OdGePoint3d& p) const;
  /// The parameter of `p` on the carrier, unbounded: negative before the begin, above 1 past the end. On an
  /// arc, points in the half of the gap next to the begin count negative only when `wrap` is nonzero. A
  /// null edge gives `fallback`.
  double GetParamAtExtend(const OdGePoint3d& p, double fallback, int wrap) const;
  /// `GetParamAtExtend(p, 0.0, wrap)`: the key by which points are ordered along the edge.
  double GetSortParamAtPoint(const OdGePoint3d& p, int wrap) const;
  /// The bulge of the piece of the edge from parameter `t1` to `t2` (negative sense when `t2` < `t1`); 0
  /// for a line.
  double GetBulgeBetween(double t1, double t2) const;
  /// The bulge of the piece of an arc from `p1` to `p2` (both on it); 0 for a line or a point off the edge.
  double GetBulgeBetween(const OdGePoint3d& p1, const OdGePoint3d& p2) const;

  /// Appends the `n` - 1 points that cut the edge into `n` equal pieces (not the ends); nothing for a null
  /// edge or `n` <= 1. `pts` is not cleared.
  void GetSamplePoints(int n, OdArray<OdGePoint3d>& pts) const;
  /// Replaces `pts` by the points of a chord chain no farther than `err` from the edge, ends included: a
  /// line gives its two ends; an arc as many pieces as needed. `err` <= 0 or above the diameter gives the
  /// two ends only.
  void GetNearSamplePoints(double err, OdArray<OdGePoint3d>& pts) const;

  /// The points of the edge with y = p.y.
  int GetHorizonPt(const OdGePoint3d& p, OdGePoint3d& p1, OdGePoint3d& p2) const;
  /// The points of the edge with x = p.x.
  int GetVertPt(const OdGePoint3d& p, OdGePoint3d& p1, OdGePoint3d& p2) const;

  /// The XY box of the edge, arcs included, widened by `margin` on all four sides; z is 0 in both corners.
  void GetGeomExtents(OdGePoint3d& min, OdGePoint3d& max, double margin) const;
  /// 1 when the XY boxes overlap or come within `tol` of each other on both axes; equal or touching boxes
  /// overlap also at `tol` 0.
  int IsGeomExtentIntersect(const CGeBorder& other, double tol) const;
  /// 1 when `p` lies on the edge within `tol` (in XY, or at an end by the per-axis test); 0 for a null edge.
  int IsPtOn(const OdGePoint3d& p, double tol) const;
  /// 1 when `p` lies within `tol` of the carrier in XY; 0 for a null edge.
  int IsPtOnExtend(const OdGePoint3d& p, double tol) const;
  /// 1 when `p` lies to the left of the edge or on it: left of the directed line, or for an arc inside its
  /// circle when it turns counter-clockwise and outside when it turns clockwise.
  int IsLeft(const OdGePoint3d& p) const;

  /// A new kit 2D curve of the edge extended at `side`, registered under "GeBorder" and owned by the
  /// caller. A line gives a ray beyond its begin (1), a ray beyond its end (2), the infinite line (3) or a
  /// copy of its segment; an arc gives itself for side 0 and its full circle for every other side.
  OdGeCurve2d* CreateGeExtend(EXTENDSIDE side) const;

  /// The crossings of the two edges (in 3D): `n` is set to 0, 1 or 2 with the points in `p1` and `p2`;
  /// 1 when they meet. 0 without a kit call for a null edge or boxes farther apart than `tol`.
  int IntersectWith(const CGeBorder& other, int& n, OdGePoint3d& p1, OdGePoint3d& p2, double tol) const;
  /// The same, replacing `pts` by the points found; 1 when there is one.
  int IntersectWith(const CGeBorder& other, int& n, OdArray<OdGePoint3d>& pts, double tol) const;
  /// The crossings of the two edges extended at the given sides (an arc extends to its full circle or not
  /// at all), replacing `pts`; 1 when there is one.
  int IntersectWith(const CGeBorder& other, EXTENDSIDE mine, EXTENDSIDE theirs, OdArray<OdGePoint3d>& pts,
                    double tol) const;
  /// The crossings of the edge with a kit line or circular arc, replacing `pts`; nothing for a null edge.
  void IntersectWith(const OdGeCurve2d* curve, OdArray<OdGePoint2d>& pts, double tol) const;
  /// The crossings of the edges, each taken whole on its carrier when its flag is nonzero; replaces `pts`.
  void IntersectExtend(const CGeBorder& other, int extendMine, int extendTheirs,
                       OdArray<OdGePoint3d>& pts) const;
  /// The crossings of the edges extended at the given sides (lines by rays, arcs by their circles), first
  /// found first; replaces `pts`; nothing for a null edge.
  void IntersectSides(const CGeBorder& other, EXTENDSIDE mine, EXTENDSIDE theirs,
                      OdArray<OdGePoint2d>& pts) const;
  /// The same, appending the points to `pts` as (x, y, 0); `pts` is not cleared.
  void IntersectSides(const CGeBorder& other, EXTENDSIDE mine, EXTENDSIDE theirs,
                      OdArray<OdGePoint3d>& pts) const;
  /// The crossings of the two carriers (infinite lines, full circles), replacing `pts`; nothing when either
  /// edge is null.
  void IntersectExtendBoth(const CGeBorder& other, OdArray<OdGePoint3d>& pts) const;

  /// The crossings with every segment of a bulge polyline, merged within `tol`; replaces `pts` and sets `n`
  /// to their count; 1 when there is one, 0 for a null edge.
  int IntersectWith(const KtDbPLine* pl, int& n, OdArray<OdGePoint3d>& pts, double tol) const;
  /// The crossings with a bulge polyline, this edge extended at `mine` and the polyline at its own ends by
  /// `theirs`, merged within `tol`; replaces `pts`; 1 when there is one, 0 for a null edge.
  int IntersectWith(const KtDbPLine* pl, OdArray<OdGePoint3d>& pts, EXTENDSIDE mine, EXTENDSIDE theirs,
                    double tol) const;

  /// How the edges relate: 0 apart, 1 crossing or touching, 2 collinear or co-circular sharing a stretch or
  /// an end, 3 `other` lies wholly on this edge (equal edges included), 4 this edge lies wholly on `other`.
  int GetRelationWith(const CGeBorder& other, double tol) const;

  /// Two lines: their chords are parallel under `tol`; two arcs: their centres lie closer than
  /// `tol.equalPoint()`; a line and an arc: 0.
  int IsParallelTo(const CGeBorder& other, const OdGeTol& tol) const;
  /// Two lines: parallel within the angle `angTol`; two arcs: centres within `distTol` per axis; mixed: 0.
  int IsParallelTo(const CGeBorder& other, double angTol, double distTol) const;
  /// The unit chords are perpendicular within `tol`; 0 when both edges are arcs.
  int IsPerpTo(const CGeBorder& other, double tol) const;
  /// Two arcs turning the same way, or two lines whose chords point into the same half plane; mixed: 0.
  int IsSameDirc(const CGeBorder& other) const;
  /// 1 when `other`'s begin, middle and end all lie on this edge within `tol`.
  int IsBorderOn(const CGeBorder& other, double tol) const;
  /// 1 when the parallel edges share a stretch, not only an end point.
  int IsBorderSubOn(const CGeBorder& other, double tol) const;
  /// 1 when the bulges agree within `tol` and every end of each edge lies on the other's carrier: one line,
  /// or arcs of one circle with the same bulge.
  int IsInSameBorder(const CGeBorder& other, double tol) const;
  /// 1 when the edges cross: two lines only properly (touching and collinear overlap do not count); other
  /// pairs when they have a common point within `tol`.
  int IsIntersect(const CGeBorder& other, double tol) const;
  /// 1 when an end of this edge coincides with an end of `other` (per-axis, within `tol`).
  int IsJoinWith(const CGeBorder& other, double tol) const;
  /// Appends `ptBegin` when it coincides with an end of `other`, then `ptEnd` likewise; `pts` is not
  /// cleared. 1 when anything was appended.
  int IsJoinWith(const CGeBorder& other, OdArray<OdGePoint3d>& pts, double tol) const;

  /// Swaps the ends and negates the bulge.
  void Reverse();
  /// Transforms both points by `m`; the bulge is negated when `m` mirrors.
  void TransformBy(const OdGeMatrix3d& m);
  /// Transforms both points by `m`; the bulge is negated when `mirror` is nonzero (the matrix is not tested).
  void TransformBy(const OdGeMatrix3d& m, int mirror);

  /// Moves `ptBegin` (`atBegin` nonzero) or `ptEnd` to `p`. An arc keeps its centre and turning sense and
  /// takes the bulge of its new sweep (`p` is not put onto the circle). Answers 1.
  int Extend(int atBegin, const OdGePoint3d& p);
  /// Lengthens the edge by `d` along its carrier (a negative `d` shortens it) at `ptBegin` (`atEnd` 0) or
  /// at `ptEnd`; `newPt` receives the moved end. Answers 1.
  int Extend(double d, int atEnd, OdGePoint3d& newPt);
  /// `Extend(d, atEnd, ...)` without the new point.
  int ExtendDist(double d, int atEnd);
  /// Moves the chosen end (`atBegin` nonzero: the begin) to the first crossing of this edge, extended on
  /// that side, with `other`, extended on both sides when `extendOther` is nonzero; the end gets z = 0.
  /// 0, unchanged, when they do not meet.
  int TrimBy(const CGeBorder* other, int atBegin, int extendOther);
  /// Clips this edge to `other`'s extent along their common carrier: an end that lies beyond the
  /// matching end of `other` is moved onto it.
  void KeepIn(const CGeBorder& other);

  /// Makes the edge the piece of its carrier from `p1` to `p2`. For points in the edge's order the turning
  /// sense stays; for points in the opposite order it turns the other way along the same piece of circle.
  /// The order is told by how far each end moves, each taken the short way round the circle, so it is meant
  /// for ends that move by less than a half turn. Answers 1.
  int ReSetInTrack(const OdGePoint3d& p1, const OdGePoint3d& p2);
  /// Makes the edge run between the carrier points nearest `p1` and `p2`; an arc turns counter-clockwise,
  /// or clockwise when `clockwise` is nonzero.
  int ResetOnExtend(const OdGePoint3d& p1, const OdGePoint3d& p2, int clockwise);
  /// Makes the edge the piece between `p1` and `p2` in the edge's own direction: a line takes them in the
  /// given order, an arc orders them by their parameters. 0, unchanged, when a point is not on the arc.
  int ResignInTrack(OdGePoint3d p1, OdGePoint3d p2);

  /// Offsets the edge by `dist`: a line moves along the unit of `dir`; an arc moves each end along its own
  /// radius, outward when `dir` points away from the centre at the arc's middle. The edge is moved in any
  /// case; the answer is 0 when an end lands on an arc's centre (within the edge tolerance) or is carried
  /// past it, else 1. A zero `dir` raises the kit's degenerate-input failure.
  int MoveByZoom(OdGeVector3d dir, double dist);

  /// Appends to `out` the pieces of this edge cut at `points`, from `ptBegin` to `ptEnd`. Points within
  /// `tol` of each other or of an end count once; points farther than 1.0 from the edge are ignored. The
  /// pieces chain exactly, carry this edge's properties and together retrace it; without a cut point the
  /// edge is appended whole.
  void Split(const OdArray<OdGePoint3d>& points, CGeBorderArray& out, double tol) const;
  /// `Split(points, out, 0.1)`.
  void Split(const OdArray<OdGePoint3d>& points, CGeBorderArray& out) const;

  /// Takes the geometry of a kit 2D segment or circular arc (z = 0); 0 for any other or a null curve.
  int SetFromCurve(const OdGeCurve2d* curve);
  /// Takes the geometry of a kit 3D segment, or of a 3D circular arc whose normal is (0, 0, 1) or (0, 0, -1);
  /// 0 for any other or a null curve.
  int SetFromCurve(const OdGeCurve3d* curve);
  /// Takes the first segment of the polyline; 0 for fewer than two vertices.
  int SetFromPoly(const KtDbPLine& pl);
  /// Replaces `pl` by the open two-vertex polyline of this edge (z dropped).
  void GetPoly(KtDbPLine& pl) const;
  /// A new polyline of this edge, made by `KtPoly::CreatePolyline`; the caller frees it with
  /// `KtPoly::DeletePolyline`.
  KtDbPLine* CreatePoly() const;

 private:
  // How the angle ranges of two co-circular arcs lie to each other.
  enum REL : int {
    REL_APART = 0,
    REL_OVERLAP = 2,
    REL_SAME = 3,
    REL_OTHER_INSIDE = 4,
    REL_THIS_INSIDE = 5,
    REL_FULL_CIRCLE = 6,
    REL_TOUCH = 7,
  };

  int IsBulgeNeg() const;
  const OdGeCurve2d* GetCurve() const;
  void ReleaseCurve();

  static int IsInRange(double s, double e, double a);
  static REL GetRelOfAng(double s1, double e1, double s2, double e2);

  unsigned __int64 attachObj = 0;
  OdGePoint3d ptBegin;
  OdGePoint3d ptEnd;
  double bulge = 0.0;
  int isMidLine = 1;
  int tag1 = 0;
  int tag2 = 0;
  mutable OdGeCurve2d* m_curve = nullptr;
  mutable OdGeExtents3d m_extents{OdGePoint3d::kOrigin, OdGePoint3d::kOrigin};
};

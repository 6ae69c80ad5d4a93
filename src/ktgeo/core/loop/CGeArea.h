#pragma once

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/WinTypes.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class CGeArea;
class KtDbPLine;
class OdGeCurve2d;
class OdGeLine3d;

/// A list of loops by value, the form in which the area analysis hands back its regions.
using CGeAreaArray = CArray<CGeArea, CGeArea&>;
/// The list type of the holes of a `CAreaWithHole`.
using CGeAreaHoleArray = CArray<CGeArea, const CGeArea&>;
/// A list of pointers to edges owned elsewhere.
using CGeBorderPtrArray = CArray<CGeBorder*, CGeBorder*>;

/// A closed loop: an ordered ring of edges (lines and bulge arcs) that bounds one planar region, with the
/// loop's turning direction kept as a plane vector.
///
/// Edge i is meant to end where edge (i + 1) mod n begins; the repairs (`Sort`, `Adjust`,
/// `CorrectStrict`) make it so, most queries read the ring without checking. Plane geometry is read in
/// the XY plane and z values are carried.
///
/// The stored plane vector is (0, 0, 1) for a counter-clockwise loop and (0, 0, -1) for a clockwise one;
/// (0, 0, 1) after construction. The fills, repairs and `Reverse` recompute it; `ChangeDircTo` and
/// mirroring transforms negate it; `InsertBorder`, the attach-object and midline edits and writes through
/// `GetBorder` leave it as it was.
///
/// Unless a member says otherwise, tolerances are distances in drawing units. Indexes outside the
/// accepted range raise the frame's invalid-argument exception; the kit's failures propagate. The edges
/// keep per-edge caches that queries fill, so one loop is queried from one thread at a time.
class KTGEO_API CGeArea {
 public:
  /// Where an edge lies with respect to the loop (`GetBorderRelation`).
  enum BORDERRELATION : int {
    BORDER_IN = 0,
    BORDER_ON = 1,
    BORDER_OUT = 2,
  };

  /// No edges, plane vector (0, 0, 1), tag 0.
  CGeArea();
  /// Copies the edges (with empty caches), the plane vector and the tag.
  CGeArea(const CGeArea& other);
  /// Copies the edges, the plane vector and the tag; assigning a loop to itself keeps it.
  CGeArea& operator=(const CGeArea& other);
  virtual ~CGeArea();

  // Access

  int GetBorderCount() const;
  /// True when the loop has at least one edge.
  bool IsValid() const;
  /// The stored edge i for i in [0, 2n): an index n or above stands for i - n. Writing through the
  /// reference does not refresh the plane vector.
  CGeBorder& GetBorder(int i);
  /// The stored edge i, with the index rule of `GetBorder`.
  const CGeBorder* GetBorderPtr(int i) const;
  /// A copy of edge i mod n for any i >= 0; an empty loop gives a null edge. A negative i raises.
  CGeBorder GetBorderAt(int i) const;
  /// Appends copies of all edges to `out`, which is not emptied first.
  void Get(CGeBorderArray& out) const;
  /// Appends the begin point of every edge to `pts`.
  void GetVertexs(OdArray<OdGePoint3d>& pts) const;
  /// Appends the begin point and the bulge of every edge.
  void GetAreaInfo(OdArray<OdGePoint3d>& pts, OdArray<double>& bulges) const;
  /// 1 when some edge is an arc.
  int HasArc() const;
  /// The turning direction computed from the edges now: (0, 0, 1) when the signed area of the ring,
  /// arc segments included, is positive; (0, 0, -1) otherwise; (0, 0, 1) for an empty loop. The stored
  /// vector is what the last recomputing operation wrote.
  OdGeVector3d GetPlaneVct() const;
  unsigned __int64 GetTag() const { return m_tag; }
  void SetTag(unsigned __int64 tag) { m_tag = tag; }
  /// Replaces `pl` by the loop as a closed polyline: one vertex (x, y, z = 0) with its bulge per edge,
  /// plus one vertex for the last edge's end when it lies 1.0 or more (in some coordinate) from the first
  /// begin.
  void GetPoly(KtDbPLine& pl) const;
  /// Debug text: one line per edge with its begin point and bulge.
  CString ToCStr() const;
  /// An empty text.
  CString TraceArea() const;

  // Filling

  /// Replaces the edges by copies of `borders` and recomputes the plane vector.
  void Set(const CGeBorderArray& borders);
  /// Appends a copy of every pointed edge after the edges held, then recomputes the plane vector.
  void Set(const CGeBorderPtrArray& borders);
  /// With 3 or more points, replaces the edges by the straight edges from point i to point (i + 1) mod n
  /// (a closing point equal to the first leaves a zero-length last edge) and recomputes the plane
  /// vector. Fewer points leave the loop unchanged.
  void Set(const KtArray<OdGePoint3d, KtArrayMemCopyReallocator<OdGePoint3d>>& pts);
  /// Rebuilds the loop from a closed polyline: one edge per segment at z = 0 with the vertex's bulge,
  /// null edges (within the process-wide edge tolerance) dropped; recomputes the plane vector. An open
  /// polyline leaves the loop unchanged.
  void ResignFrom(const KtDbPLine& pl);
  /// Inserts `border` before `index` (an index above the count is reduced by the count once; the count
  /// appends). The plane vector is not recomputed; `unused` is ignored.
  void InsertBorder(CGeBorder border, int index, OdGeVector3d unused);

  // Repair and orientation

  /// Chains the ring, turning edges that run backwards (points equal within `tol` per axis), and makes
  /// the loop counter-clockwise when `ccw` is nonzero. 1 when every joint chains; 0 otherwise, with the
  /// edges turned so far kept and the loop still oriented. Fewer than two edges: 0 and nothing changes.
  int Adjust(int ccw, double tol);
  /// `Adjust(1, 1e-6)`.
  int Adjust();
  /// 1 when the ring is chained forwards, or else backwards, within `tol` per axis; 1 for an empty loop.
  int CheckLegal(double tol) const;
  /// Closes every gap of 1.0 or more (in some coordinate) between consecutive edges with a straight
  /// edge; 1, or 0 for fewer than two edges.
  int CorrectStrict();
  /// Rebuilds a ring from edges in any order and direction, chaining within 1.0, turning each edge as it
  /// is taken and making the loop counter-clockwise; 1. 0, with the loop unchanged, when the edges do
  /// not close into one ring that uses every edge, or for fewer than two edges.
  int Sort();
  /// `dir` 0 makes the loop clockwise, 1 counter-clockwise (judged by `GetPlaneVct`), reversing the ring
  /// only when needed; other values reverse nothing. The plane vector is recomputed; always 1.
  int Reverse(int dir);
  /// The same decision and reversal as `Reverse`, but the stored plane vector is negated instead of
  /// recomputed, and nothing changes when no reversal is needed.
  void ChangeDircTo(int dir);
  /// `ChangeDircTo(dir)`.
  void ReverseAA(int dir);

  // Edits

  /// Transforms every edge; a mirroring matrix also negates the bulges and the stored plane vector.
  void TransformBy(OdGeMatrix3d m);
  /// Moves the loop by `v`.
  void Move(OdGeVector3d v);
  /// Sets the attach object of every edge.
  void SetAttachInfo(unsigned __int64 id);
  /// Sets the attach object of the first edge equal to `b` (either direction, tolerance 1.0); 1, or 0
  /// when none matches. `unused` is ignored.
  int SetBorder(const CGeBorder& b, OdGeVector3d unused, unsigned __int64 id);
  /// Sets the midline flag of the first edge equal to `b` (tolerance 1.0); 1, or 0 when none matches.
  int SetBorderMid(const CGeBorder& b, int value);
  /// The index of the first edge equal to `b` (either direction, tolerance 1.0), else -1.
  int GetIndex(const CGeBorder& b);

  // Classification of points and edges

  /// The XY box of all edges, arcs included; the empty box (min 1e20, max -1e20) for an empty loop.
  OdGeExtents3d getGeomExtents() const;
  /// 1 when `pt` lies on the loop, with `index` the edge found: a point at a vertex is reported with the
  /// edge that ends there (vertex 0 with the last edge). 0 otherwise, `index` untouched.
  int IsPtOn(OdGePoint3d pt, int& index, double tol) const;
  /// The same as `IsPtOn`.
  int GetPtOn(OdGePoint3d pt, int& index, double tol) const;
  /// 1 when `pt` lies strictly inside (on the loop is not inside). Compared in XY.
  int IsPtIn(OdGePoint3d pt, double tol) const;
  /// 1 when `pt` lies outside (on the loop is not outside). Compared in XY.
  int IsPtOut(OdGePoint3d pt, double tol) const;
  /// The inside test on an outline whose arcs are sampled with the chord error `tol`.
  int IsPtInQuick(OdGePoint3d pt, double tol) const;
  /// Always 1; `mode` becomes 0 outside, 1 inside, 2 on the loop.
  int CheckPtMode(const OdGePoint3d& pt, int& mode, double tol) const;
  /// Always 0 with `pt` unchanged: `AreaOpr::GetPtOnArea` finds interior points.
  int GetPtInArea(OdGePoint3d& pt, double tol) const;
  /// The index of the edge nearest `pt` (the first of equally near ones) with its nearest point in
  /// `closest`; -1 for an empty loop.
  int GetClosestPoint(OdGePoint3d pt, OdGePoint3d& closest) const;
  /// Appends the crossings of every edge with a kit 2D curve (tolerance 1.0, duplicates kept); 1 when
  /// `pts` holds any point afterwards. `tol` is not used.
  int IntersectWith(const OdGeCurve2d* curve, OdArray<OdGePoint2d>& pts, double tol) const;
  /// The crossings of the loop with `b`, freed of points closer than `tol` to a later one, appended to
  /// `pts` with their number in `count`; 1 when there is one. A null `b` gives 0 with nothing touched.
  int IntersectWith(const CGeBorder& b, int& count, OdArray<OdGePoint3d>& pts, double tol) const;
  /// BORDER_IN, BORDER_ON, or BORDER_OUT for an edge that lies outside or crosses, judged from its two
  /// ends and its middle point. An edge with both ends inside counts as inside.
  BORDERRELATION GetBorderRelation(const CGeBorder& b, double tol) const;
  /// 1 when no part of `b` lies outside the loop.
  int IsBorderIn(const CGeBorder& b, double tol) const;
  /// `IsBorderIn` with the outside test made against `pl`, a closed polyline that describes this loop;
  /// the crossings are taken against the loop.
  int IsBorderIn(const KtDbPLine& pl, const CGeBorder& b, double tol) const;
  /// 1 when `b` runs in the direction of the nearest part of the loop (within a quarter turn); 0 for an
  /// empty loop.
  int IsBorderSameDirc(const CGeBorder& b) const;

  // Relations with other loops, lines and edges

  /// The crossings of the two loops (tolerance 1.0); `pts` is replaced; 1 when there is one.
  int IntersectWith(const CGeArea& other, OdArray<OdGePoint3d>& pts) const;
  /// The crossings of the two loops with `tol`, edge by edge of this loop; `pts` is replaced.
  int IntersectWith(const CGeArea& other, OdArray<OdGePoint3d>& pts, double tol) const;
  /// The crossings with an unbounded line, taken in XY and returned at z = 0; `pts` is replaced.
  int IntersectWith(const OdGeLine3d& line, OdArray<OdGePoint3d>& pts) const;
  /// Appends the crossings of the edges with `b` extended at `side`, then thins the whole of `pts`
  /// (points already there included) at 1.0.
  void IntersectWithExtend(const CGeBorder& b, CGeBorder::EXTENDSIDE side, OdArray<OdGePoint3d>& pts) const;
  /// 1 when some edge of this loop crosses or touches some edge of `other` within `tol`.
  int IsIntersect(const CGeArea& other, double tol) const;
  /// 1 when the loops cross or either holds the first vertex of the other; 0 when either is empty.
  int IsIntersectOrCover(const CGeArea& other, double tol) const;
  /// The same question as `IsIntersectOrCover`, with box filters on the edge pairs.
  int IsAreaIntersectOrCover(const CGeArea& other, double tol) const;
  /// 1 when every edge of `*other` lies in this loop (`IsBorderIn`); 1 for an `other` without edges.
  int IsCover(const CGeArea* other, double tol) const;
  /// 1 when no vertex of `*other` lies outside this loop.
  int IsSimpleCover(const CGeArea* other, double tol) const;
  /// 1 when the loops share an edge (either direction, tolerance 1.0).
  int IsJoin(const CGeArea* other);
  /// 1 when the loops have the same edges in the same cyclic order, from any start edge and in either
  /// direction; 0 for a null `other` or a different edge count.
  int IsSame(const CGeArea* other, double tol) const;
  /// Cuts the loop along the chord p1-p2 (both on the loop within 1e-6, on different edges) and keeps
  /// the part that runs from p2 along the loop to p1, closed by the chord. Nothing changes otherwise.
  void Slice(OdGePoint3d p1, OdGePoint3d p2);

  // Measures

  /// The enclosed area, arcs included (never negative); 0.0 when it cannot be measured.
  double GetArea() const;
  /// The centroid of the vertex polygon; false with `centroid` untouched for fewer than three vertices.
  bool GetBarycenter(OdGePoint3d& centroid) const;
  /// The unit normal of edge i's chord towards the loop's inner side (by the stored plane vector). i must
  /// lie in [0, n).
  OdGeVector3d GetBorderPerp(int i);
  /// The angle of the loop at vertex i, from edge i's begin tangent to the previous edge's end tangent
  /// turned back, about the stored plane vector, in [0, 2pi).
  double GetAngleAt(int i) const;
  /// The unit bisector at vertex i pointing into the loop; at a straight joint the inner normal of the
  /// edge that begins there.
  OdGeVector3d GetVectorAtVertex(int i);

 private:
  CGeBorder* GetBorderSame(const CGeBorder& b);
  void CalPlaneVector();
  int IsPtOutInner(const OdGeExtents3d& ext, OdGePoint3d pt, double tol) const;
  int CheckRayInsect(OdGePoint3d pt) const;
  int IsSame_Positive(const CGeBorderArray& others, double tol) const;
  // The shared body of the two `IsBorderIn` forms; `pl` null tests the outside against the loop itself.
  int IsBorderInAgainst(const KtDbPLine* pl, const CGeBorder& b, double tol) const;
  void ReverseRing();

  CGeBorderArray m_borders;
  OdGeVector3d m_planeVector{0.0, 0.0, 1.0};
  unsigned __int64 m_tag = 0;
};

/// Reverses the order of the edges in place; the edges keep their own direction.
KTGEO_API void ReverseBorderArray(CGeBorderArray& borders);
/// Sorts the values ascending in place; equal values keep their order.
KTGEO_API void BubbleSortIntArray(CArray<int, int>& values);

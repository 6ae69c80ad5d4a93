#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/WinTypes.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/platform/kit/OdResult.h>

class CKtArchiveBase;
class OdGeCurve2d;

namespace Zeph {

/// Which end segments `KtDbPLine::intersectWith` lengthens along their carriers before intersecting.
enum Intersect : int {
  kExtendNone = 0,
  /// The first and last segment of the polyline asked.
  kExtendThis = 1,
  /// The first and last segment of the polyline passed as argument.
  kExtendOther = 2,
  kExtendBoth = 3,
};

}  // namespace Zeph

/// One vertex of a bulge polyline: the point and the bulge of the segment that starts there.
struct KtDbPLineVertex {
  KtDbPLineVertex() = default;
  /// The point at z = 0.
  KtDbPLineVertex(const OdGePoint2d& planPoint, double bulgeValue)
      : point(planPoint.x, planPoint.y, 0.0), bulge(bulgeValue) {}
  KtDbPLineVertex(const OdGePoint3d& pointValue, double bulgeValue) : point(pointValue), bulge(bulgeValue) {}

  OdGePoint3d point;
  /// tan(sweep / 4) of the segment from this vertex to the next, positive counter-clockwise about the
  /// polyline's normal, 0 for a straight segment.
  double bulge = 0.0;
  /// Set to 1 whenever the polyline makes the record; stored and carried, never tested.
  int flag = 1;
};

/// A bulge polyline: vertices with the bulge of the segment that starts at each, a plane normal and a
/// closed flag. Segment i runs from vertex i to vertex (i + 1) mod n with the bulge of vertex i: n - 1
/// segments when open, n when closed.
///
/// Members that answer an `OdResult` use 0 for success, 28 for a vertex index out of range, 4 for an
/// argument outside the polyline (a parameter, a distance, a point off it, a null pointer, no
/// intersection) or a polyline whose normal is zero, and 5 for an end that cannot be extended or trimmed.
/// A failed member leaves the polyline unchanged.
///
/// Plane geometry is measured in the XY plane. A polyline whose normal is not +Z, or whose first vertex
/// is not at z = 0, is measured through a copy of itself moved onto the XY plane; the copy and the matrix
/// that made it are kept until the next change, so even const queries write to the object, and one
/// polyline is not queried from two threads at once. Copies never carry that cache.
class KTGEO_API KtDbPLine {
 public:
  KtDbPLine();
  KtDbPLine(const KtDbPLine& other);
  /// Replaces the vertices, closed flag and normal by those of `other` (new vertex records, flag 1).
  /// Assigning a polyline to itself, or its own XY-plane copy to it, is safe.
  void operator=(const KtDbPLine& other);
  virtual ~KtDbPLine();

  /// A new heap copy, registered with the memory manager; the caller owns it.
  virtual KtDbPLine* Clone() const;
  /// The same as `Clone`.
  KtDbPLine* clone() const;

  // Vertices. An index is valid from 0 to numVerts() - 1; a bad one answers 28 and changes nothing.

  int numVerts() const;
  /// The closed flag as stored: any nonzero value means closed.
  int isClosed() const;
  void setClosed(int closed);
  OdGeVector3d normal() const;
  /// Stores `normal` made unit. A vector no longer than 1e-10 is stored as it is and raises the kit's
  /// error 5.
  void setNormal(OdGeVector3d normal);

  /// Inserts a vertex (x, y, 0) before `index`; `index` = numVerts() appends. 28 outside 0..numVerts().
  OdResult addVertexAt(__int64 index, const OdGePoint2d& point, double bulge);
  OdResult addVertexAt(__int64 index, const OdGePoint3d& point, double bulge);
  OdResult removeVertexAt(__int64 index);
  /// The x and y of the vertex; `point` is untouched on failure.
  OdResult getPointAt(__int64 index, OdGePoint2d& point) const;
  OdResult getPointAt(__int64 index, OdGePoint3d& point) const;
  /// Moves the vertex to (x, y, 0).
  OdResult setPointAt(__int64 index, const OdGePoint2d& point);
  OdResult setPointAt(__int64 index, const OdGePoint3d& point);
  /// `bulge` is untouched on failure.
  OdResult getBulgeAt(__int64 index, double& bulge) const;
  /// The bulge of the vertex, 0.0 for a bad index.
  double getBulgeAt(__int64 index) const;
  OdResult setBulgeAt(__int64 index, double bulge);
  /// Vertex 0; 28 when empty.
  OdResult getStartPoint(OdGePoint3d& point) const;
  /// The last vertex, also of a closed polyline; 28 when empty.
  OdResult getEndPoint(OdGePoint3d& point) const;
  /// 1 when every bulge, the unused last one of an open polyline included, is 0 (1e-6); 1 when empty.
  int isOnlyLines() const;

  // Whole polyline.

  /// With `keepFirst` 0 deletes every vertex; otherwise deletes the vertices from index `keepCount` on
  /// (none when it is beyond the last, all when it is negative). Either way the polyline becomes open;
  /// the normal stays.
  void reset(int keepFirst, int keepCount);
  /// Replaces the vertices by one per index below the shorter of the two arrays and sets the closed flag;
  /// the normal stays.
  void SetPoly(const OdArray<OdGePoint3d>& points, const OdArray<double>& bulges, int closed);
  /// The same with the points at z = 0.
  void SetPoly(const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges, int closed);
  /// Replaces both arrays by the vertex points and bulges in order and reports the closed flag.
  void GetPoly(OdArray<OdGePoint3d>& points, OdArray<double>& bulges, int& closed) const;
  /// The same with the x and y of the points.
  void GetPoly(OdArray<OdGePoint2d>& points, OdArray<double>& bulges, int& closed) const;
  /// Runs the same points the other way: every segment keeps its shape with its bulge negated; an open
  /// polyline's new last vertex gets bulge 0.
  void Reverse();
  /// Deletes every vertex that repeats the next one (each coordinate within `tol`; the last vertex of a
  /// closed polyline is compared with the first) unless its |bulge| is 1 or more, which may be a full
  /// circle. At least one vertex of a nonempty polyline stays.
  void RemoveRepeatVertex(double tol);

  /// Appends the polyline's own record: version 1 (u16), closed flag (i32), normal (3 doubles), vertex
  /// count (u32), then per vertex version 1 (u16), point (3 doubles), bulge (double), flag (i32).
  /// Returns 1.
  int AddData(CKtArchiveBase& archive) const;
  /// Reads a record written by `AddData`. Returns 1 and replaces the polyline when the whole record was
  /// read; returns 0 and leaves the polyline unchanged when the record is short, has a version other than
  /// 1, announces more vertices than the bytes left can hold, or carries a zero normal. The read position
  /// is then wherever reading stopped.
  int ReadData(const CKtArchiveBase& archive);

  // XY plane.

  /// 1 when the normal is +Z and vertex 0 (if any) lies at z = 0 exactly, so the polyline is measured
  /// as it stands.
  int IsOnXYPlane() const;
  /// A copy of this polyline moved onto the XY plane, made even when this one lies there already. It is
  /// owned and kept by this polyline until its next change; never delete it. Null when the normal is zero.
  const KtDbPLine* GetPLineOnPlane() const;
  /// The matrix that moves this polyline onto the XY plane (identity for a zero normal).
  OdGeMatrix3d GetMatrixToPlane() const;
  /// Moves this polyline onto the XY plane, writes the matrix used to `matrix` and returns 1.
  int Plane(OdGeMatrix3d& matrix);

  // Transforms.

  /// Transforms every vertex and the normal (not made unit again) by `matrix`; negates every bulge when
  /// `mirror` is nonzero.
  void TransformBy(const OdGeMatrix3d& matrix, int mirror);
  /// `TransformBy` with the mirror flag that the matrix itself implies.
  void transformBy(const OdGeMatrix3d& matrix);

  // Measures. Lengths in drawing units; parameters run from 0 at vertex 0 by 1 per segment.

  /// Total length; 0.0 for a zero normal.
  double getLenth() const;
  /// Enclosed area of a closed polyline, arcs included, never negative; 0 with area 0.0 when open.
  OdResult getArea(double& area) const;
  /// Replaces `extents` by the box of all segments, arcs included (the origin alone when there is no
  /// segment).
  OdResult getGeomExtents(OdGeExtents3d& extents) const;
  /// Always 0.0.
  OdResult getStartParam(double& param) const;
  /// numVerts() - 1, also for a closed polyline; 0.0 when empty.
  OdResult getEndParam(double& param) const;
  /// The point at `param` in [0, segment count]; 4 outside it, for NaN or when there is no segment.
  OdResult getPointAtParam(double param, OdGePoint3d& point) const;
  /// Segment index plus the fraction along it of the first segment within 1.0 of `point`; 4 when none.
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
  /// Length from vertex 0 to `param`; 4 outside [0, segment count].
  OdResult getDistAtParam(const double& param, double& dist) const;
  /// The parameter at `dist` along the polyline, clamped to [0, segment count].
  OdResult getParamAtDist(const double& dist, double& param) const;
  /// Length from vertex 0 to `point` on the first segment within 1.0 of it; 4 when none.
  OdResult getDistAtPoint(const OdGePoint3d& point, double& dist) const;
  /// The point at `dist` from vertex 0; 4 when there is no segment or `dist` lies before the start or
  /// beyond the end by more than 1e-6.
  OdResult getPointAtDist(double dist, OdGePoint3d& point) const;
  /// Like `getPointAtDist`, but a distance before the start or beyond the end lands on the extension of
  /// the first or last segment. 4 when there is no segment.
  OdResult getPointAtExtendDist(double dist, OdGePoint3d& point) const;
  /// The point `dist` beyond the start (`atStart` nonzero) or beyond the end (`atStart` 0).
  OdResult getExtendPt(int atStart, double dist, OdGePoint3d& point) const;
  /// The unit tangent at `point` on the first segment within 1.0 of it; 4 when none.
  OdResult getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& tangent) const;
  /// Unit tangent at vertex 0; the zero vector for fewer than two vertices.
  OdGeVector3d GetStartDeriv() const;
  /// Unit tangent at the end of the last segment; the zero vector for fewer than two vertices.
  OdGeVector3d GetEndDeriv() const;
  /// Index of the first segment within `tol` of `point`, -1 when none.
  int getSegOn(OdGePoint3d point, double tol) const;
  /// Writes the nearest point of the polyline (3D) to `closest` and returns its segment index; the first
  /// of equally near segments wins. Returns 0, `closest` untouched, when there is no segment.
  int getClosestPt(OdGePoint3d point, OdGePoint3d& closest) const;
  /// `getClosestPt`; always 0.
  OdResult getClosestPointTo(const OdGePoint3d& point, OdGePoint3d& closest) const;
  /// Debug text: one line per vertex with its point and bulge.
  CString ToCStr() const;

  // Extension and intersection of open polylines. `atStart` nonzero acts at vertex 0 and the first
  // segment, 0 at the last vertex and the last segment. A closed polyline or one with fewer than two
  // vertices answers 5. A polyline off the XY plane is edited in its own plane, and a refusal there
  // answers 4.

  /// Moves the chosen end vertex along its segment's carrier to the point of it nearest `point`; 5 when
  /// `point` is farther than 1.0 from that carrier.
  OdResult extend(int atStart, OdGePoint3d point);
  /// Lengthens the end segment by |factor| times its own length: at the start for a negative factor, at
  /// the end for a positive one; 0 changes nothing.
  OdResult extend(double factor);
  /// Cuts the polyline back from the chosen end to `point`, which must lie within 1.0 of it; 5, with
  /// the polyline unchanged, when it does not.
  OdResult extendDeep(int atStart, OdGePoint3d point);
  /// Lengthens the chosen end by `dist` (> 0) or shortens it by -`dist`, dropping whole end segments
  /// while shortening; 5, with the polyline unchanged, when that would cut the whole length or more.
  OdResult extendDist(int atStart, double dist);
  /// Appends the crossings of the two polylines (in plan, from x and y) to `points`, segment pair by
  /// segment pair, then thins the whole array, earlier points included (of points closer than `tol` the
  /// later stays). `mode` extends end segments along their carriers. 0 when `points` holds a point
  /// afterwards, 4 when not or when `other` is null.
  OdResult intersectWith(const KtDbPLine* other, Zeph::Intersect mode, OdArray<OdGePoint3d>& points,
                         double tol) const;
  /// Replaces `points` by the crossings with a kit line or circular arc, thinned at `tol`, at z = 0;
  /// 4 (with `points` empty) when this polyline is not on the XY plane, else 0.
  OdResult intersectWith(const OdGeCurve2d* curve, OdArray<OdGePoint3d>& points, double tol) const;

 protected:
  /// Drops the XY-plane copy and resets its matrix; every change calls it.
  virtual void ReleasePLineOnPlane();

 private:
  OdGeMatrix3d CalMatrixToPlane() const;
  /// Transforms every vertex by `matrix`, flattens it to z = 0, negates the bulges when `mirror` is
  /// nonzero and makes the normal +Z.
  void TransformByToPlane(const OdGeMatrix3d& matrix, int mirror);
  int getSegOnXYPlane(OdGePoint3d point, double tol) const;

  // Builds the XY-plane copy when there is none; false when the normal is zero.
  bool MakePLineOnPlane() const;
  bool IsValidIndex(__int64 index) const;
  void DeleteVertices();

  KtArray<KtDbPLineVertex*> m_vertices{0, 8};
  OdGeVector3d m_normal{0.0, 0.0, 1.0};
  int m_closed = 0;
  mutable Owned<KtDbPLine> m_planeCopy;
  mutable OdGeMatrix3d m_matrixToPlane;
};

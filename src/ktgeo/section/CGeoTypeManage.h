#pragma once

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeLinearEnt2d.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/section/CGeoTypeParam.h>

/// Recognises drawn section outlines: tells which outline of the section catalogue a closed outline is
/// and fills a `CGeoTypeParam` with its type code, its values in the order the outline builders read
/// them, and (for the general recognisers) the placement that carries the built outline onto the drawn
/// one. Beside the general catalogue stand the edge-count family (codes 609 to 623, `GetGeoParam_Vog`) and
/// the bridge girder (`GetGeoParam_Bridge`).
///
/// Every entry answers false (type 0 from the `GetGeoType` forms) for an outline it does not recognise.
/// The record is in and out: read it only after true, since a false answer of the general recognisers may
/// leave it partly written. Lengths are in drawing units, angles in radians. Kit errors (index, degenerate
/// arcs, allocation) pass to the caller; temporaries are released on the way.
///
/// The class holds no state; it offers static functions only.
class KTGEO_API CGeoTypeManage {
 public:
  /// Copies nothing: the class has no state.
  CGeoTypeManage& operator=(const CGeoTypeManage&) { return *this; }

  // General recognition.

  /// The outline of straight edges through `points`, given open: the first point is not repeated at the
  /// end. False for fewer than three points or two neighbouring points (the last and the first included)
  /// within 0.01 of each other in x and y.
  static bool GetGeoParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points);
  /// The outline through `points` whose edge from point i to point i + 1 (the last back to the first) has
  /// `bulges[i]`. False when the counts differ or there are fewer than two points. Bulges all within 1e-6
  /// of zero are read as the straight-edged outline.
  static bool GetGeoParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                          const OdArray<double>& bulges);
  /// As the 2D form; z is ignored.
  static bool GetGeoParam(CGeoTypeParam& param, const OdArray<OdGePoint3d>& points);
  /// As the 2D form with bulges; z is ignored.
  static bool GetGeoParam(CGeoTypeParam& param, const OdArray<OdGePoint3d>& points,
                          const OdArray<double>& bulges);
  /// The polyline's vertices and bulges, always read as a closed outline whatever its closed flag, in
  /// plan: the arcs of a polyline whose normal is (0, 0, -1) are read as seen from +Z.
  static bool GetGeoParam(CGeoTypeParam& param, const KtDbPLine& polyline);

  /// The type that the matching `GetGeoParam` recognises, 0 when none.
  static CGeoTypeParam::GeometricalType GetGeoType(const OdArray<OdGePoint2d>& points);
  static CGeoTypeParam::GeometricalType GetGeoType(const OdArray<OdGePoint2d>& points,
                                                   const OdArray<double>& bulges);
  static CGeoTypeParam::GeometricalType GetGeoType(const OdArray<OdGePoint3d>& points);
  static CGeoTypeParam::GeometricalType GetGeoType(const OdArray<OdGePoint3d>& points,
                                                   const OdArray<double>& bulges);
  static CGeoTypeParam::GeometricalType GetGeoType(const KtDbPLine& polyline);

  // The edge-count family, codes 609 to 623. Only the type and the values are written, and only on
  // success; the mirrored flag, base point, rotation and placement are never touched.

  /// Recognises the closed outline by its edge count and which edges are arcs, after normalising a copy
  /// of it (counter-clockwise, started at its left-most, then top-most vertex). These outlines are bound
  /// to the drawing's axes: the shapes that need a horizontal side are recognised only with it. An inward
  /// cap, arc or apex is not the catalogue outline and is refused.
  static bool GetGeoParam_Vog(CGeoTypeParam& param, const KtDbPLine& polyline);
  /// The closed outline through `points` with `bulges[i]` on the edge from point i; false when the
  /// counts differ or there are fewer than two points.
  static bool GetGeoParam_Vog(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                              const OdArray<double>& bulges);
  /// As the 2D form; z is ignored.
  static bool GetGeoParam_Vog(CGeoTypeParam& param, const OdArray<OdGePoint3d>& points,
                              const OdArray<double>& bulges);
  /// The code that `GetGeoParam_Vog` recognises, 0 when none.
  static CGeoTypeParam::GeometricalType GetGeoType_Vog(const OdArray<OdGePoint2d>& points,
                                                       const OdArray<double>& bulges);
  /// As above with the polyline's vertices and bulges, read as closed whatever its flag.
  static CGeoTypeParam::GeometricalType GetGeoType_Vog(const KtDbPLine& polyline);

  // Bridge girders.

  /// Measures a bridge girder outline and its voids into the values that
  /// `CGeoTypeCreate::CreateBridgeParam` reads, replacing the values; the type code and the placement
  /// fields are not touched. The outline is halved along the vertical line through its centre and only
  /// its left half is measured; of the voids, taken from left to right whatever their order in `voids`,
  /// those up to the axis are. Without voids the eight outline values are written. Every void is
  /// normalised in place (clockwise, started at the right end of its bottom), so the caller's void
  /// polylines change. False, with the values empty and the voids unchanged, when the outline does not
  /// halve into two pieces, its left half matches none of the girder shapes, or a void is null or has
  /// other than four vertices.
  static bool GetGeoParam_Bridge(CGeoTypeParam& param, const KtDbPLine& outline,
                                 const KtArray<KtDbPLine*>& voids);

 private:
  CGeoTypeManage() = default;
  ~CGeoTypeManage() = default;

  /// The length tolerance of the recognisers: equal lengths, sums of lengths, lengths of vector sums,
  /// side lengths of regular polygons.
  static constexpr double s_LenTol = 5.0;
  /// The zero tolerance of the recognisers: bulges counted as zero, angles of regular polygons.
  static constexpr double s_maxZero = 1e-6;

  /// The dispatch for outlines with bulges (`GetGeoParam` with points and bulges).
  static bool GetGeoParam_Pole(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                               const OdArray<double>& bulges);

  // Recognisers of right-angled outlines on the edge ring of the outline; each assumes the edge count
  // that the dispatch has fixed. True when recognised and written.

  static bool CreateRectangeParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  static bool CreateLParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  static bool CreateTParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  static bool CreateZParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  static bool CreateFParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  static bool CreateCrossParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  static bool CreateI1Param(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  static bool CreateI2Param(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  static bool CreateSZCTParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  static bool CreateOrthogonalTrapezoidParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  // Steps of `CreateSZCTParam` on the end pair (i, i + 3) of the six-edge ring: whether the sides mirror
  // each other about the axis through the ends' midpoints, and the reading of the outline from that pair.
  static bool IsSymmetricEndPair(const OdGeLineSeg2d* ring, int i);
  static bool ReadSlopedOutline(CGeoTypeParam& param, const OdGeLineSeg2d* ring, int i);

  // Recognisers of sloped, polygonal and curved outlines.

  static bool CreateIsoscelesTrapezoidParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring);
  /// The regular polygon of `n` edges whose type the dispatch has written.
  static bool CreateEvenPolygonParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring, int n);
  static bool CreateFiveLineParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points);
  static bool GetCircArcParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                              const OdArray<double>& bulges);
  static bool CreateSCJBZParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                               const OdArray<double>& bulges);
  static bool CreateTYXZParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                              const OdArray<double>& bulges);
  static bool CreateSZJBZParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                               const OdArray<double>& bulges);
  /// Writes the placement, rotation, base point and mirrored flag 0 of a circular arc: rotation about
  /// its centre from the direction of its middle point, less pi/2. Type and values are not written.
  static void CreateSemiCircle(CGeoTypeParam& param, const OdGeCircArc2d& arc);

  // The edge-count family, by edge count of the normalised outline.

  static bool CreateGx2_Vog(const CGeBorderArray& edges, CGeoTypeParam& param);
  static bool CreateEdge4_Vog(const CGeBorderArray& edges, CGeoTypeParam& param);
  static bool CreateEdge5_Vog(const CGeBorderArray& edges, CGeoTypeParam& param);
  static bool CreateEdge6_Vog(const CGeBorderArray& edges, CGeoTypeParam& param);
  static bool CreateEdge8_Vog(const CGeBorderArray& edges, CGeoTypeParam& param);

  // Shared tests and terms of the recognisers.

  /// Regular polygon: every side within `s_LenTol` of the closing side, every corner angle within
  /// `s_maxZero` of the angle at point 0; exact values.
  static bool IsPolygon(const OdArray<OdGePoint2d>& points);
  /// Each edge perpendicular to the one before it, edge 1 to edge n - 1; the closing pair is not tested.
  /// True for fewer than two edges.
  static bool IsAllPerpendicular(const OdGeLineSeg2d* ring, int n);
  /// Every value within `s_maxZero` of zero; true for no values.
  static bool IsAllZero(const OdArray<double>& values);
  /// Whether the line of `line` separates or touches the midpoints of `first` and `second`.
  static bool IsIn(const OdGeLineSeg2d& line, const OdGeLineSeg2d& first, const OdGeLineSeg2d& second);
  /// The kit's parallel test with {equalVector 0.002, equalPoint 5.0}.
  static bool IsParallelTo(const OdGeLinearEnt2d& a, const OdGeLinearEnt2d& b);
  /// The kit's perpendicular test with {equalVector 0.002, equalPoint 5.0}.
  static bool IsPerpendicularTo(const OdGeLinearEnt2d& a, const OdGeLinearEnt2d& b);
  /// |a + b| > |a|.
  static bool IsSameDirection(const OdGeVector2d& a, const OdGeVector2d& b);
  static void Swap(double& a, double& b);
  /// Replaces `out` by the x and y of `in`.
  static void Trans2d(OdArray<OdGePoint2d>& out, const OdArray<OdGePoint3d>& in);
  /// `i` brought into [0, n) by whole multiples of `n`; 0 when `n` is not positive.
  static int GetValidVal(int i, int n);
  /// The middle of the box, z included; true.
  static bool GetGeomExtentsCenter(OdGePoint3d& centre, const OdGeExtents3d& box);
  /// The centre of the polyline's vertices: none gives false with `centre` untouched; one or two give
  /// the middle of their box at z = 0; three or more the area centroid of their polygon (bulges ignored)
  /// in x and y, z untouched, or false when the polygon encloses no area.
  static bool GetPolylineCenter(OdGePoint3d& centre, const KtDbPLine* polyline);

  // Helpers of the recognisers' terms and result.

  /// L[i]: the edge's length rounded half up to a whole drawing unit.
  static double RoundedLength(const OdGeLineSeg2d& edge);
  /// V[i]: end point minus start point.
  static OdGeVector2d EdgeVector(const OdGeLineSeg2d& edge);
  /// mid(i): the point at the middle of the edge.
  static OdGePoint2d MidPoint(const OdGeLineSeg2d& edge);
  /// a.x * b.y - a.y * b.x.
  static double Cross(const OdGeVector2d& a, const OdGeVector2d& b);
  /// Writes an accepted outline: the type, the values (replaced), the mirrored flag, x and y of the base
  /// point (z kept), the rotation and the placement composed from them: the mirroring x -> -x when
  /// `mirrored` is 1, then the rotation about Z, then the translation to the base point.
  static void WriteRecognised(CGeoTypeParam& param, CGeoTypeParam::GeometricalType type,
                              const OdArray<double>& values, const OdGePoint2d& basePoint, double rotation,
                              int mirrored);
  /// The placement alone: the mirroring when `mirrored` is 1, the rotation about Z by `rotation`, the
  /// translation to (x, y, 0) of `basePoint`.
  static OdGeMatrix3d ComposePlacement(const OdGePoint2d& basePoint, double rotation, int mirrored);
};

#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CGeArea;

/// Free functions on bulge polylines that the geometry core itself needs: copying and converting,
/// heap polylines, vertex arrays, a point inside a closed polyline, grip points, point containment and
/// fitting one polyline's vertices to another's.
namespace KtPoly {

/// Rebuilds `pl` as a closed polyline with one vertex per edge of `area`: the edge's begin point (with
/// its z) and bulge. The normal stays.
KTGEO_API void AssignPoly(KtDbPLine& pl, const CGeArea& area);
/// Rebuilds `pl` from plan points and bulges at z = 0: as many points as bulges make it closed, one point
/// more makes it open (the last vertex gets bulge 0); any other pair leaves it empty and open.
KTGEO_API void AssignPoly(const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges, KtDbPLine& pl);
/// `target` becomes a copy of `source` (vertices, bulges, normal, closed flag).
KTGEO_API void AssignPoly(const KtDbPLine& source, KtDbPLine& target);
/// The same as the copying `AssignPoly`.
KTGEO_API void ChangePoly3d(const KtDbPLine& source, KtDbPLine& target);
/// The same as the copying `AssignPoly`.
KTGEO_API void ChangePoly(const KtDbPLine& source, KtDbPLine& target);

/// A new empty heap polyline, registered with the memory manager. The caller owns it and releases it
/// with `DeletePolyline`.
KTGEO_API KtDbPLine* CreatePolyline();
/// Unregisters and deletes a polyline made by `CreatePolyline` (null is only unregistered) and sets the
/// caller's pointer to null.
KTGEO_API void DeletePolyline(KtDbPLine*& pl);

/// The bulge of vertex `index`; 0.0 for an index outside the polyline or a null polyline.
KTGEO_API double GetBulgeAt(const KtDbPLine* pl, int index);
/// Replaces both arrays by the vertex points, at z = 0, and their bulges and reports the closed flag.
/// 0, with nothing touched, for a null polyline; else 1.
KTGEO_API int GetPlPtAndBugle(const KtDbPLine* pl, OdArray<OdGePoint3d>& points, OdArray<double>& bulges,
                              int& closed);
/// The same without the closed flag.
KTGEO_API int GetPlPtAndBugle(const KtDbPLine* pl, OdArray<OdGePoint3d>& points, OdArray<double>& bulges);
/// The same with plan points.
KTGEO_API void GetPlPtAndBugle(const KtDbPLine& pl, OdArray<OdGePoint2d>& points, OdArray<double>& bulges,
                               int& closed);
/// The same with plan points and without the closed flag; 0 for a null polyline, else 1.
KTGEO_API int GetPlPtAndBugle(const KtDbPLine* pl, OdArray<OdGePoint2d>& points, OdArray<double>& bulges);

/// Finds a point strictly inside the closed polyline `pl`: the middle of a chord of a horizontal or
/// vertical line through the centre of its box, the chord longer than `tol`. 1 with the point in
/// `inside`; 0 with `inside` untouched when there is none.
KTGEO_API int GetPtOnArea(const KtDbPLine& pl, OdGePoint3d& inside, double tol);
/// Finds or makes a vertex of `pl` at `point`, which must lie within 1.0 of the polyline in its plane:
/// an existing vertex closer than 1.0 is reused; otherwise the nearest point of the polyline is inserted
/// as a vertex (with its z), splitting its segment without changing its shape. 1 with the vertex index
/// in `index`; 0, with `pl` unchanged, when the point is off the polyline.
KTGEO_API int InsertGripPt(OdGePoint3d point, KtDbPLine& pl, int& index);
/// 1 when `point` lies strictly inside the closed polyline `pl` (on the outline is not inside).
KTGEO_API int IsPtIn(const OdGePoint3d& point, const KtDbPLine& pl, double tol);
/// 1 when `point` lies outside the closed polyline `pl` (on the outline is not outside).
KTGEO_API int IsPtOut(OdGePoint3d point, const KtDbPLine& pl, double tol);
/// Moves the vertices of `des` that lie within `tol` (in x and y) of a vertex of `src` onto it; with a
/// `tol` above 1.0 also snaps vertices of either polyline that lie near the other one. Moved vertices
/// end at z = 0.
KTGEO_API void SuitSrcToDes(const KtDbPLine& src, KtDbPLine& des, double tol);

}  // namespace KtPoly

#pragma once

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

/// Building bulge polylines from point and bulge arrays, from chains of edges and from other polylines,
/// copying heap polylines, and turning arcs into chords.
///
/// Vertex i carries the bulge of the segment from vertex i to vertex i + 1; the last vertex of an open
/// polyline carries a bulge that no segment uses. To reset a polyline is `reset(0, 0)`: every vertex goes,
/// the polyline becomes open and its normal stays. A 2D point is x and y at z = 0. Array and kit failures
/// propagate; an output may then hold part of its vertices.
namespace KtPoly {

/// Replaces `out` by the polyline through `points` with `bulges[i]` on vertex i, closed as `closed` says;
/// the points keep their z. 1 when built; 0 for fewer than two points or a bulge count that differs,
/// with `out` left empty and open. The normal of `out` stays.
KTGEO_API int CreatePoly(const OdArray<OdGePoint3d>& points, const OdArray<double>& bulges, int closed,
                         KtDbPLine& out);
/// The same with plan points: every vertex at z = 0.
KTGEO_API int CreatePoly(const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges, int closed,
                         KtDbPLine& out);

/// Replaces the vertices of `pl` by one per point (z = 0) with its bulge. A polyline that had vertices
/// becomes open; one without vertices keeps its closed flag; the normal stays. 1 when done; 0, with `pl`
/// untouched, for a null `pl`, no points or a bulge count that differs.
KTGEO_API int ResetPlPtAndBugle(KtDbPLine* pl, const OdArray<OdGePoint2d>& points,
                                const OdArray<double>& bulges);
/// The same from the x and y of 3D points.
KTGEO_API int ResetPlPtAndBugle(KtDbPLine* pl, const OdArray<OdGePoint3d>& points,
                                const OdArray<double>& bulges);

/// Appends the vertices of `src` to the end of `dst`. An empty `dst` becomes a copy of `src` (normal
/// and closed flag included). Otherwise a first vertex of `src` that lies within 1.0 of the last vertex
/// of `dst` in x, y and z each is merged into it (the last vertex takes its bulge); a farther one is
/// joined by a straight segment. The closed flags are not touched, so a closed `src` loses its closing
/// segment and a closed `dst` stays closed.
KTGEO_API void AppendPoly(KtDbPLine& dst, const KtDbPLine& src);

/// Inserts at the front of `out` (not reset) the closed outline that runs along `first`, then back along
/// `second` from its last vertex to its first, with straight segments at both joins; sets `out` closed.
/// Plan points. Always 1.
KTGEO_API int JoinPoly(const KtDbPLine& first, const KtDbPLine& second, KtDbPLine& out);

/// Appends to `out` (not reset) the chain of `borders`: each edge's begin (plan point) with its bulge, and
/// a straight segment over every gap of 1.0 or more (3D distance) to the next edge. Sets `out` closed when
/// the last end meets the first begin within 1.0, else open, with the last end as its last vertex.
KTGEO_API void GetPolyByLinkBorder(const CGeBorderArray& borders, KtDbPLine& out);

/// Replaces `out` by a copy of `src`: vertices with their z, bulges, closed flag and normal.
KTGEO_API void GetPLine(const KtDbPLine& src, KtDbPLine& out);
/// Replaces the vertices of `out` by those of `src` as plan points with their bulges and copies the
/// closed flag; the normal of `out` stays.
KTGEO_API void CopyPolyNoWidth(const KtDbPLine& src, KtDbPLine& out);
/// Empties `dst` (the polylines it pointed to stay the caller's) and appends a new heap copy of each
/// polyline of `src`, registered under "KtPoly", or null for a null entry. The caller owns the copies and
/// frees each with `DeletePolyline`.
KTGEO_API void CopyPolyArray(const KtArray<KtDbPLine*>& src, KtArray<KtDbPLine*>& dst);

/// Replaces `points` by the chord points of `pl`, which must lie in the XY plane: every corner once, in
/// walking order, arcs divided so that no chord strays more than max(`tol`, 1.0) from its arc, z = 0.
/// A closed polyline does not repeat its first point; zero-length segments add nothing.
KTGEO_API void GetNearPLine_OnXYPlane(const KtDbPLine& pl, OdArray<OdGePoint3d>& points, double tol);
/// The same for a polyline in any plane: the points lie in the plane of `pl`.
KTGEO_API void GetNearPLine(const KtDbPLine& pl, OdArray<OdGePoint3d>& points, double tol);
/// Replaces `out` by the straight-segment polyline through the chord points of `pl`, in its plane, with
/// its normal and closed flag. A polyline with fewer than two chord points gives `out` without vertices
/// but with the closed flag of `pl`.
KTGEO_API void GetNearPLine(const KtDbPLine& pl, KtDbPLine& out, double tol);
/// The same, except that fewer than two chord points leave `out` empty and open.
KTGEO_API void GetNearPoly(const KtDbPLine& pl, KtDbPLine& out, double tol);

/// 1 when some vertex, the unused last one of an open polyline included, has a bulge other than 0.0
/// (two-value `ktcommon::CompareDbl`); 0 otherwise and for no vertices.
KTGEO_API int HasArcSeg(const KtDbPLine& pl);

}  // namespace KtPoly

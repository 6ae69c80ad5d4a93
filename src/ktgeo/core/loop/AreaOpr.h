#pragma once

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/WinTypes.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class KtDbPLine;

/// A list of attach-object ids.
using CAttachIdArray = KtArray<unsigned __int64, KtArrayMemCopyReallocator<unsigned __int64>>;
/// A list of heap edges owned by the caller.
using CGeBorderHeapArray = KtArray<CGeBorder*, KtArrayMemCopyReallocator<CGeBorder*>>;

/// Free functions on edges and loops: joining, subtracting, projecting and simplifying edges; conversions
/// between bulge polylines and edge lists; builders and recognisers of circles and rectangles; selections
/// and sorts of edges and loops.
///
/// Tolerances are distances in drawing units unless named angles. Plane geometry is read in the XY plane.
/// Index errors raise the frame's invalid-argument exception and the kit's failures propagate; every other
/// failure is reported through the result, with the outputs left as each function says.
namespace AreaOpr {

/// Unit name under which the functions register the heap objects they hand out.
inline constexpr char kMemoryUnit[] = "KtArea";

// Joining

/// 1 when `a` and `b` share an end point (within 1.0) and continue each other, or overlap, on one line
/// or one circle; `out` receives the joined edge. Two lines that overlap give the longer reach from the
/// shared point; their bulge is not written. Arcs must turn the same way; arcs that together make a full
/// turn or more, lines that bend, a line with an arc and a null result give 0.
KTGEO_API int CanJoin(CGeBorder a, CGeBorder b, CGeBorder& out);
/// Grows `b` by every edge of `rest` that can be joined to it, removing those from `rest` and appending
/// the attach objects (`b`'s first, then each joined edge's, in joining order) to `ids`. 1 when a join
/// happened, with the result, carrying the last joined edge's attach object, in `joined`; else 0 and
/// `joined` untouched.
KTGEO_API int JoinBorder(CGeBorder b, CGeBorderArray& rest, CGeBorder& joined, CAttachIdArray& ids);
/// Appends to `out` the edges of `in` with every joinable run merged into one edge, in the order of the
/// first edge of each run.
KTGEO_API void JoinBorder(const CGeBorderArray& in, CGeBorderArray& out);

// Subtraction and projection

/// Appends to `out` the pieces of `a` that `b` does not cover, where both are lines on one line or arcs
/// on one circle (within `tol`); a wholly covered `a` appends one null edge as the marker that nothing
/// remains. 1 when `b` overlaps `a`; 0, with `out` untouched, when they are not parallel, only touch or
/// do not overlap.
KTGEO_API int Subtract(const CGeBorder& a, const CGeBorder& b, CGeBorderArray& out, double tol);
/// Subtracts every cutter in turn and appends the non-null remaining pieces of `a` to `out`; always 1.
KTGEO_API int Subtract(CGeBorder a, const CGeBorderArray& cutters, CGeBorderArray& out, double tol);
/// `out` becomes the piece of `onto` between the projections of `b`'s ends (onto the edge itself for
/// `toCarrier` 0, onto its line or circle otherwise), running in `onto`'s own direction; an arc keeps its
/// centre.
KTGEO_API void ProjectBorder(const CGeBorder& onto, const CGeBorder& b, CGeBorder& out, int toCarrier);
/// Moves the end of `b` at `side` (1 begin, 2 end) to the carrier point of `b` nearest the end of `ref`
/// that is nearer that end; 1. 0, unchanged, for another side, when the end already lies on `ref` or
/// when both ends of `ref` are equally near.
KTGEO_API int FlexToUnIntersect(const CGeBorder& ref, CGeBorder& b, CGeBorder::EXTENDSIDE side, double tol);

// Tests

/// 1 when both are lines on one line (within `tol`) or both arcs on one circle (centres within `tol` per
/// axis, radii within `tol`).
KTGEO_API int IsOnSameLine(const CGeBorder& a, const CGeBorder& b, double tol);
/// `CGeBorder::IsParallelTo` unless both are arcs; two arcs are parallel when the shorter one's begin,
/// end and chord directions are parallel (within the angle `angTol`) to the longer one's tangents at the
/// nearest points.
KTGEO_API int IsParallelTo(const CGeBorder& a, const CGeBorder& b, double angTol, double distTol);
/// 1 when the chain touches or crosses itself anywhere other than at the joints of consecutive edges.
/// 0 for fewer than two edges.
KTGEO_API int IsSelfIntersect(const CGeBorderArray& chain);
/// `IsSelfIntersect` of the loop's edges.
KTGEO_API int IsSelfIntersect(const CGeArea& area);

// Simplification and picking

/// Drops the null edges of the loop and, when `merge` is nonzero, merges consecutive edges on one line
/// or one circle (within `tol`). 1 when at least two edges remain, which then replace the loop's edges;
/// otherwise 0 with `area` unchanged.
KTGEO_API int RemoveVertexNotNeed(CGeArea& area, double tol, int merge);
/// Removes the edges at `indexes`; indexes outside the list and repeats are ignored.
KTGEO_API void RemoveBorder(CGeBorderArray& borders, const OdArray<int>& indexes);
/// Replaces `out` by copies of the edges of `src` at `indexes`, in the order of `indexes`; invalid
/// indexes are skipped.
KTGEO_API void GetBorder(const CGeBorderArray& src, const OdArray<int>& indexes, CGeBorderArray& out);
/// Replaces `out` by the pieces of `b` cut at its crossings with `pl` (found with tolerance 1.0; cut
/// points closer than `tol` count once).
KTGEO_API void SliceBorderByPoly(const CGeBorder& b, const KtDbPLine& pl, CGeBorderArray& out, double tol);
/// The same; a null `pl` leaves `out` untouched.
KTGEO_API void SliceBorderByPoly(const CGeBorder& b, const KtDbPLine* pl, CGeBorderArray& out, double tol);
/// Does nothing.
KTGEO_API void TracePath(CGeBorderArray& borders);

// Polylines and edge lists. Segment i of a polyline runs from vertex i to vertex (i + 1) mod n with the
// bulge of vertex i: n - 1 segments when open, n when closed.

/// The edge of segment 0 (vertices 0 and 1 at z = 0; a missing vertex reads as the origin), its bulge
/// negated when the polyline's normal is (0, 0, -1).
KTGEO_API CGeBorder GetBorderFrom(const KtDbPLine& pl);
/// Replaces `out` by one edge per segment, points at z = 0, bulges negated when the polyline's normal
/// is (0, 0, -1); a segment whose ends coincide gives no edge.
KTGEO_API void GetBorderFrom(const KtDbPLine& pl, CGeBorderArray& out);
/// The same from the plan vertices, the bulges taken as stored whatever the normal.
KTGEO_API void GetBorderFromPl(const KtDbPLine& pl, CGeBorderArray& out);
/// Replaces `out` by the edges of `GetBorderFromPl` as new heap edges registered under `kMemoryUnit`;
/// the caller owns them. The edges that `out` pointed to before are not deleted.
KTGEO_API void GetBorderPtrFrom(const KtDbPLine& pl, CGeBorderHeapArray& out);
/// Inserts into `pl` (not reset first) a vertex (x, y, 0) with its bulge at index i for each edge i;
/// when the last end lies 1.0 or more from the first begin it is added as one more vertex and `pl` is set
/// open, otherwise `pl` is set closed.
KTGEO_API void GetPolyFromBorder(const CGeBorderArray& borders, KtDbPLine& pl);
/// The same as `GetPolyFromBorder`.
KTGEO_API void GetPlFromBorder(const CGeBorderArray& borders, KtDbPLine& pl);

// Builders

/// A counter-clockwise circle of two half-circle arcs, at z = 0.
KTGEO_API CGeArea GetCircle(OdGePoint3d centre, double r);
/// The axis-parallel rectangle with opposite corners `p1` and `p2`, starting at `p1` along x;
/// counter-clockwise when `p1` is the lower left corner.
KTGEO_API CGeArea GetRect(OdGePoint3d p1, OdGePoint3d p2);
/// The counter-clockwise rectangle centred at `centre` with sides `length` along `dir` and `width`
/// across it; a zero `dir` stands for (1, 0, 0).
KTGEO_API CGeArea GetRect(OdGePoint3d centre, double length, double width, OdGeVector3d dir);
/// `GetRect(centre, size, size, dir)`.
KTGEO_API CGeArea GetRect(OdGePoint3d centre, double size, OdGeVector3d dir);

// Recognisers, measures and selection

/// 1 when the loop is two arcs whose centres agree within 10.0 per axis, with the first arc's centre
/// and radius written; 0 with the outputs untouched otherwise.
KTGEO_API int IsCircle(const CGeArea& area, OdGePoint3d& centre, double& r);
/// 1 when the loop is four edges, opposite ones parallel and the first two perpendicular; `alongDir`
/// receives the length of whichever of edges 0 and 1 lies closer in angle to `dir` (edge 1 on a tie),
/// `across` the other's. 0 with the outputs untouched otherwise.
KTGEO_API int IsRect(const CGeArea& area, double& alongDir, double& across, OdGeVector3d dir);
/// The area of the loop's polyline form in `value`; 1 when it could be measured.
KTGEO_API int GetFaceArea(const CGeArea& area, double& value);
/// The index of the first loop of greatest area among areas above 0.0; -1 when there is none.
KTGEO_API int GetMaxArea(const CGeAreaArray& areas);
/// The index of the first longest edge among lengths above 0.0; -1 when there is none.
KTGEO_API int GetMaxBorder(const CGeBorderArray& borders);
/// The index of the edge nearest `pt` (a later edge wins only when nearer by more than `tol`), with its
/// nearest point in `closest`; -1 when no edge lies within 999999.0.
KTGEO_API int GetClosestBorder(const CGeBorderArray& borders, OdGePoint3d pt, OdGePoint3d& closest,
                               double tol);
/// Sorts the loops by area, ascending when `ascending` is nonzero, else descending; equal areas keep
/// their order.
KTGEO_API void SortArea(CGeAreaArray& areas, int ascending);
/// Replaces `pts` by the outline of the edges: each line's begin point, each arc sampled with the chord
/// error `err` without its end point.
KTGEO_API void GetNearShape(const CGeBorderArray& borders, double err, OdArray<OdGePoint3d>& pts);
/// A point inside the loop (`KtPoly::GetPtOnArea` on its polyline form with 10.0); 1 when found, else 0
/// with `pt` untouched.
KTGEO_API int GetPtOnArea(const CGeArea& area, OdGePoint3d& pt);

}  // namespace AreaOpr

#pragma once

#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeTol.h>

/// Removal of vertices that a bulge polyline or a loop of edges does not need: vertices that repeat their
/// neighbour, and the vertex between two segments that lie on one line or on one circle. The shape stays;
/// only its description gets shorter. Everything changes in place and is measured in plan.
namespace KtPoly {

/// Bits of the `mode` of `RemoveVertexNotNeed`; 3 does both, repeated vertices first.
enum RemoveVertexMode : int {
  /// Of two consecutive vertices within the point tolerance the earlier goes, with the bulge of the
  /// zero-length segment that started at it; a last vertex that repeats the first goes and the polyline
  /// becomes closed. A nonempty polyline keeps at least one vertex.
  REMOVE_REPEATED = 1,
  /// The vertex between two straight segments on one line (within the point tolerance), or between two
  /// arcs of one circle (centres within 0.001), goes; the arcs become one arc of the summed sweep. Arcs
  /// that together would make the full circle are left alone. A closed polyline is also merged across
  /// its closing vertex.
  REMOVE_MERGED = 2,
};

/// Simplifies `pl` by `mode` (`RemoveVertexMode` bits), with `tol.equalPoint()` as the distance within
/// which vertices are equal and points collinear. Appends to `removed` the index that each vertex removed
/// by merging had when it went (later removals shift the vertices behind them); repeated vertices are not
/// reported. A polyline of fewer than three vertices is left as it is. Always 1.
KTGEO_API int RemoveVertexNotNeed(KtDbPLine& pl, OdArray<int>& removed, OdGeTol tol, int mode);
/// The same with the point tolerance 0.1.
KTGEO_API int RemoveVertexNotNeed(KtDbPLine& pl, OdArray<int>& removed, int mode);
/// The same without the list of removed vertices.
KTGEO_API int RemoveVertexNotNeed(KtDbPLine& pl, OdGeTol tol, int mode);
/// The same with the point tolerance 0.1 and without the list of removed vertices.
KTGEO_API int RemoveVertexNotNeed(KtDbPLine& pl, int mode);

/// Simplifies the loop `area`: null edges (the process-wide edge tolerance) go, their neighbour taking
/// their begin point; with `merge` nonzero, also two consecutive lines on one line within `tol`, or two
/// arcs of one circle (centres within `tol`) that do not close into the full circle, become one edge.
/// The last edge pairs with the first. 1 when the simplified loop, of two edges or more, was stored back
/// (its plane vector recomputed); 0, with `area` unchanged, when fewer than two edges were there or would
/// remain.
KTGEO_API int RemoveVertexNotNeed(CGeArea& area, double tol, int merge);

/// Merges, in `pl`, the vertex between two straight segments on one line (0.001) or two arcs of one circle
/// (centres within 0.001, not closing into the full circle), and removes a last vertex that repeats the
/// first (1e-6; the polyline becomes closed). `widths` holds one entry per vertex, and every removed vertex
/// takes its entry with it; a list shorter than that raises the kit's index error. Always 1.
KTGEO_API int RemoveVertexNotNeedWithWidth(KtDbPLine& pl, OdArray<double>& widths);

}  // namespace KtPoly

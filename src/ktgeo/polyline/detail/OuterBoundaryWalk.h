#pragma once

#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/numeric/detail/BoxIndex.h>
#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/CUIntArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

namespace ktgeo::detail {

/// The end-point tolerance of the outer-boundary walk: 0.001 when the library is loaded, then 10 times the
/// tolerance of the last analysis of a non-empty border set. Only `KtPointLess` reads it.
KTGEO_API extern double s_PointMapTol;

/// Compares points by x, then y, then z; coordinates that differ by at most `s_PointMapTol` count as equal
/// and the next one decides. Equality under it is not transitive, so it is no strict weak order: it serves
/// look-ups only, never sorting.
struct KTGEO_API KtPointLess {
  bool operator()(const OdGePoint3d& a, const OdGePoint3d& b) const;
  /// Neither point is less than the other: every coordinate within `s_PointMapTol`.
  static bool Equal(const OdGePoint3d& a, const OdGePoint3d& b);
};

/// The end points of the walk's edges, each listing the indices of the edges that end there (an edge
/// whose two ends share a key is listed twice). A look-up finds the earliest key equal to the point under
/// `KtPointLess`. The lists are registered under "KtPoly" and released with the map.
class KTGEO_API EndPointMap {
 public:
  /// An empty map for the tolerance `s_PointMapTol` in force now.
  EndPointMap();
  EndPointMap(const EndPointMap&) = delete;
  EndPointMap& operator=(const EndPointMap&) = delete;

  /// Lists `index` under the key equal to the begin (`atBegin`) or the end of `edge` and moves that end
  /// onto the key; a point without an equal key becomes a new key, the point staying as it is.
  void Enter(int index, CGeBorder& edge, bool atBegin);
  /// The indices listed under the key equal to `p`, or null when there is none.
  const CUIntArray* Find(const OdGePoint3d& p) const;
  int KeyCount() const { return static_cast<int>(m_keys.size()); }

 private:
  int FindKey(const OdGePoint3d& p) const;

  std::vector<OdGePoint3d> m_keys;
  std::vector<Owned<CUIntArray>> m_lists;
  PointGrid2d m_grid;  // in plan: the predicate also compares z
};

/// True when `edge` lies on one point in plan and so has no direction to walk in, as end snapping can
/// make a short edge do.
inline bool HasNoDirection(const CGeBorder& edge) {
  const OdGePoint3d& b = edge.GetPointBegin();
  const OdGePoint3d& e = edge.GetPointEnd();
  return OdGeVector3d(e.x - b.x, e.y - b.y, 0.0).isZeroLength();
}

/// One step of the walk: picks, among the free edges of `work` listed at `p` (tag1 neither 1 nor 2, an end
/// closer than 2 × `tol` to `p`; an edge that ends there is reversed in place to start there), the one
/// whose turn from the travel direction `v` is smallest (`mode` 0) or largest (any other mode), measured
/// counter-clockwise about +Z from `v` to the reversed start direction of the edge; near ties go to the
/// longer edge. Edges without a direction take no part; edges that turn back on themselves or are shorter
/// than `tol` count only when nothing else is there. The choice is copied to `out` and marked used (tag1 1);
/// 1 then. With `probe` nonzero it only answers whether any such edge is there, choosing and marking nothing.
/// 0 when there is none.
KTGEO_API int GetStartBrd_PolyBrdInfoArr(const EndPointMap& map, const OdGePoint3d& p, const OdGeVector3d& v,
                                         CGeBorderArray& work, int mode, CGeBorder& out, double tol,
                                         int probe);

/// Tells whether points lie inside a loop of vertices (the last joined to the first) with the answers of
/// `CGeoBaseCalculate::GetPtInLoopType` about (0, 0, -1) without the box test, in logarithmic time per point
/// on large planar loops: away from the loop the winding sum is a whole number of turns, so it is counted
/// by crossings instead; points near the loop, small loops and loops off one plane get the winding sum
/// itself. The loop is copied.
class KTGEO_API LoopInsideTest {
 public:
  explicit LoopInsideTest(const OdArray<OdGePoint3d>& loop);
  /// True when `p` lies inside.
  bool IsInside(const OdGePoint3d& p) const;

  /// Loops of at most this many vertices are always answered by the winding sum.
  static constexpr int kLinearLimit = 64;

 private:
  bool IsNearLoop(const OdGePoint3d& p) const;
  int WindingNumber(const OdGePoint3d& p) const;

  OdArray<OdGePoint3d> m_loop;
  bool m_indexed = false;
  double m_z = 0.0;
  double m_nearTol = 0.0;
  BoxIndex<2> m_edges;
};

}  // namespace ktgeo::detail

#pragma once

#include <vector>

#include <ktgeo/core/pline/KtDbPLine.h>

namespace ktgeo::detail {

/// Which vertices of a polyline survive the removal of repeated vertices: of two consecutive vertices
/// within `tol` (3D distance) the earlier goes, comparing each vertex with the nearest survivor after it;
/// then a last survivor within `tol` of the first goes as well and the polyline closes. A polyline of
/// fewer than three vertices keeps them all, and at least one vertex of a longer one survives.
struct RepeatedVertices {
  /// Indices of the surviving vertices, ascending.
  std::vector<int> kept;
  /// True when the last survivor repeated the first and was dropped, so the polyline becomes closed.
  bool closes = false;
};

/// The survivors of `pl` for the point tolerance `tol`.
RepeatedVertices FindRepeatedVertices(const KtDbPLine& pl, double tol);

}  // namespace ktgeo::detail

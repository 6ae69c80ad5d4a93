#include <ktgeo/polyline/detail/RepeatedVertices.h>

#include <algorithm>

#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>

namespace ktgeo::detail {

RepeatedVertices FindRepeatedVertices(const KtDbPLine& pl, double tol) {
  RepeatedVertices result;
  const int n = pl.numVerts();
  result.kept.reserve(n);
  if (n < 3) {
    for (int i = 0; i < n; ++i)
      result.kept.push_back(i);
    return result;
  }

  const OdGeTol pointTol(1e-10, tol);
  const auto pointAt = [&pl](int index) {
    OdGePoint3d point;
    pl.getPointAt(index, point);
    return point;
  };

  // Walking backwards, each vertex is compared with the survivor that follows it, so a run of equal
  // vertices collapses onto its last one.
  result.kept.push_back(n - 1);
  OdGePoint3d survivor = pointAt(n - 1);
  for (int i = n - 2; i >= 0; --i) {
    const OdGePoint3d point = pointAt(i);
    if (point.isEqualTo(survivor, pointTol)) continue;
    result.kept.push_back(i);
    survivor = point;
  }
  std::reverse(result.kept.begin(), result.kept.end());

  // A lone survivor is its own first and last vertex; dropping it would leave nothing.
  if (result.kept.size() >= 2 &&
      pointAt(result.kept.front()).isEqualTo(pointAt(result.kept.back()), pointTol)) {
    result.kept.pop_back();
    result.closes = true;
  }
  return result;
}

}  // namespace ktgeo::detail

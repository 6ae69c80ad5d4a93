#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/numeric/detail/BoxIndex.h>

namespace ktgeo::detail {

/// The XY box of `border` grown by `margin` (a negative margin counts as 0) and by a little more for
/// rounding, so that two edges whose own boxes come within `margin` of each other always give
/// overlapping grown boxes.
inline Box2d GrownEdgeBox(const CGeBorder& border, double margin) {
  const OdGeExtents3d ext = border.getGeomExtents();
  const OdGePoint3d& lo = ext.minPoint();
  const OdGePoint3d& hi = ext.maxPoint();
  const double scale = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y), 1.0});
  Box2d box;
  box.min = {lo.x, lo.y};
  box.max = {hi.x, hi.y};
  return box.Grown(std::max(margin, 0.0) + scale * 1e-12);
}

/// `GrownEdgeBox` of every edge, in order.
inline std::vector<Box2d> GrownEdgeBoxes(const CGeBorderArray& borders, double margin) {
  std::vector<Box2d> boxes;
  boxes.reserve(static_cast<size_t>(borders.GetSize()));
  for (const CGeBorder& border : borders)
    boxes.push_back(GrownEdgeBox(border, margin));
  return boxes;
}

/// An index over a list of edges that names, for a query edge, every edge whose box may come within
/// `margin` of the query's box, in ascending index order. Edge tests that reject pairs whose boxes lie
/// farther apart than their tolerance give the same answers over these candidates, in the same order,
/// as over all edges; small lists are scanned directly.
class EdgeIndex {
 public:
  EdgeIndex(const CGeBorderArray& borders, double margin)
      : m_margin(margin), m_index(GrownEdgeBoxes(borders, margin)) {}

  /// The candidates for `query`; valid until the next call.
  const std::vector<int>& Near(const CGeBorder& query) {
    m_hits.clear();
    m_index.Query(GrownEdgeBox(query, m_margin), m_hits);
    return m_hits;
  }

 private:
  double m_margin;
  BoxIndex<2> m_index;
  std::vector<int> m_hits;
};

}  // namespace ktgeo::detail

#pragma once

#include <cmath>
#include <utility>

#include <ktgeo/search/IntersectIndex.h>

namespace ktgeo::detail {

/// The overlap rule of the box indexes: on each axis neither box lies beyond the other by
/// `CIntersectIndex::kTolerance` or more. Boxes that touch, or miss each other by less, overlap; a NaN
/// coordinate overlaps nothing.
inline bool BoxesOverlap(const _regionItem& a, const _regionItem& b) {
  constexpr double tol = CIntersectIndex::kTolerance;
  return a.xmin - b.xmax < tol && b.xmin - a.xmax < tol && a.ymin - b.ymax < tol && b.ymin - a.ymax < tol;
}

/// Puts min before max on each axis of a box given as xmin, ymin, xmax, ymax.
inline void NormaliseBox(double* box) {
  if (box[0] > box[2]) std::swap(box[0], box[2]);
  if (box[1] > box[3]) std::swap(box[1], box[3]);
}

/// True when a coordinate of the box is NaN.
inline bool HasMissingCoordinate(const _regionItem& r) {
  return std::isnan(r.xmin) || std::isnan(r.ymin) || std::isnan(r.xmax) || std::isnan(r.ymax);
}

}  // namespace ktgeo::detail

#pragma once

#include <algorithm>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGeTol.h>

namespace ktgeo::detail {

/// Whether `border` is an arc whose ends meet in XY: a zero-length edge that kept its bulge. No circle
/// passes through its ends, so it encloses nothing, and the geometry kit cannot measure it.
inline bool IsPointArc(const CGeBorder& border) {
  return border.IsArc() && border.GetPointBegin().convert2d().distanceTo(border.GetPointEnd().convert2d()) <=
                               OdGeTol::kDefaultValue;
}

/// `loop` without its point arcs. Such an edge begins where it ends, so the ring stays closed; the tag
/// is kept and the turning direction found again from the edges that are left.
inline CGeArea WithoutPointArcs(const CGeArea& loop) {
  CGeBorderArray borders;
  loop.Get(borders);
  if (std::none_of(borders.begin(), borders.end(), IsPointArc)) return loop;
  CGeBorderArray kept;
  for (CGeBorder& border : borders) {
    if (!IsPointArc(border)) kept.Add(border);
  }
  CGeArea cleaned;
  cleaned.Set(kept);
  cleaned.SetTag(loop.GetTag());
  return cleaned;
}

/// Each loop of `loops`, in order, without its point arcs.
inline CGeAreaArray WithoutPointArcs(const CGeAreaArray& loops) {
  CGeAreaArray cleaned;
  for (const CGeArea& loop : loops)
    cleaned.Add(WithoutPointArcs(loop));
  return cleaned;
}

}  // namespace ktgeo::detail

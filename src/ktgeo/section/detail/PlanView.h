#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

namespace ktgeo::detail {

/// Whether the normal of `pl` points down. Its bulges then carry the other sign of the arcs as they run in
/// plan, seen from +Z, where sections are read.
inline bool IsSeenFromBelow(const KtDbPLine& pl) {
  return pl.normal().isEqualTo(-OdGeVector3d::kZAxis);
}

}  // namespace ktgeo::detail

#pragma once

#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

namespace ktgeo::detail {

/// Sets `plane` through `origin`, `uPoint` and `vPoint` (unit normal along (u - origin) × (v - origin))
/// when the three points span a plane by the kit's own test, and answers whether it did. Points that
/// span none leave `plane` as it was, where the kit would raise its degenerate-input error.
inline bool SetPlaneThrough(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint,
                            OdGePlane& plane) {
  const OdGeVector3d u = uPoint - origin;
  const OdGeVector3d v = vPoint - origin;
  if (u.isZeroLength() || v.isZeroLength()) return false;
  if (u.crossProduct(v).length() <= OdGeTol::kDefaultValue * u.length() * v.length()) return false;
  plane.set(uPoint, origin, vPoint);
  return true;
}

}  // namespace ktgeo::detail

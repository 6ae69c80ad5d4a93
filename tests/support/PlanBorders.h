#pragma once

#include <initializer_list>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

namespace support {

/// The point (x, y) at z = 0.
inline OdGePoint3d Pt(double x, double y) {
  return OdGePoint3d(x, y, 0.0);
}

inline CGeBorder Line(double x1, double y1, double x2, double y2) {
  return CGeBorder(Pt(x1, y1), Pt(x2, y2), 0.0);
}

inline CGeBorder Arc(double x1, double y1, double x2, double y2, double bulge) {
  return CGeBorder(Pt(x1, y1), Pt(x2, y2), bulge);
}

/// The borders in the order given.
inline CGeBorderArray Borders(std::initializer_list<CGeBorder> list) {
  CGeBorderArray out;
  for (const CGeBorder& b : list)
    out.Add(b);
  return out;
}

}  // namespace support

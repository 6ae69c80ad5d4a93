#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>
#include <vector>

#include <ktgeo/area/AreaAnalyse.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>

namespace analyse_test {

inline CGeBorder Line(double x1, double y1, double x2, double y2) {
  return CGeBorder(OdGePoint3d(x1, y1, 0.0), OdGePoint3d(x2, y2, 0.0), 0.0);
}

/// The arc from (x1, y1) to (x2, y2) sweeping `degrees`, counter-clockwise when positive.
inline CGeBorder Arc(double x1, double y1, double x2, double y2, double degrees) {
  return CGeBorder(OdGePoint3d(x1, y1, 0.0), OdGePoint3d(x2, y2, 0.0),
                   std::tan(degrees * std::numbers::pi / 180.0 / 4.0));
}

/// The closed polygon through the points, one line per side.
inline void AddPolygon(CGeBorderArray& out, const std::vector<std::pair<double, double>>& pts) {
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto& [x1, y1] = pts[i];
    const auto& [x2, y2] = pts[(i + 1) % pts.size()];
    out.Add(Line(x1, y1, x2, y2));
  }
}

inline void AddRect(CGeBorderArray& out, double x0, double y0, double x1, double y1) {
  AddPolygon(out, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

/// A circle as two half arcs.
inline void AddCircle(CGeBorderArray& out, double cx, double cy, double r) {
  out.Add(Arc(cx - r, cy, cx + r, cy, 180.0));
  out.Add(Arc(cx + r, cy, cx - r, cy, 180.0));
}

/// A summary of a loop that does not depend on its start edge or direction.
struct LoopKey {
  double area;
  double minX, minY, maxX, maxY;
  bool operator<(const LoopKey& o) const {
    return std::tie(area, minX, minY, maxX, maxY) < std::tie(o.area, o.minX, o.minY, o.maxX, o.maxY);
  }
};

inline double Round(double v) {
  return std::round(v * 100.0) / 100.0;
}

inline LoopKey KeyOf(const CGeArea& loop) {
  const OdGeExtents3d e = loop.getGeomExtents();
  return {Round(loop.GetArea()), Round(e.minPoint().x), Round(e.minPoint().y), Round(e.maxPoint().x),
          Round(e.maxPoint().y)};
}

/// The loops of the given types, in the order `GetArea` hands them out.
inline std::vector<LoopKey> Loops(const CAreaAnalyse& analyser, int type) {
  CGeAreaArray loops;
  analyser.GetArea(loops, type);
  std::vector<LoopKey> keys;
  for (const CGeArea& loop : loops)
    keys.push_back(KeyOf(loop));
  return keys;
}

inline std::vector<LoopKey> Sorted(std::vector<LoopKey> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

inline double SumOfAreas(const std::vector<LoopKey>& keys) {
  double sum = 0.0;
  for (const LoopKey& k : keys)
    sum += k.area;
  return sum;
}

/// The borders in another order, each maybe turned round.
inline CGeBorderArray Shuffled(const CGeBorderArray& in, unsigned seed, bool reverseSome) {
  std::vector<CGeBorder> list(in.begin(), in.end());
  std::mt19937 random(seed);
  std::shuffle(list.begin(), list.end(), random);
  CGeBorderArray out;
  for (CGeBorder& b : list) {
    if (reverseSome && random() % 2) b.Reverse();
    out.Add(b);
  }
  return out;
}

/// The borders in the reverse order, each turned round.
inline CGeBorderArray Reversed(const CGeBorderArray& in) {
  CGeBorderArray out;
  for (INT_PTR i = in.GetSize() - 1; i >= 0; --i) {
    CGeBorder b = in[i];
    b.Reverse();
    out.Add(b);
  }
  return out;
}

}  // namespace analyse_test

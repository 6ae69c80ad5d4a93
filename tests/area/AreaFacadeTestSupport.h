#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

#include <support/PlanBorders.h>

namespace facade_test {

using support::Arc;
using support::Borders;
using support::Line;
using support::Pt;

/// The counter-clockwise edges of the axis-aligned rectangle [x0, x1] x [y0, y1].
inline CGeBorderArray RectBorders(double x0, double y0, double x1, double y1) {
  return Borders({Line(x0, y0, x1, y0), Line(x1, y0, x1, y1), Line(x1, y1, x0, y1), Line(x0, y1, x0, y0)});
}

inline CGeArea Loop(const CGeBorderArray& borders) {
  CGeArea area;
  area.Set(borders);
  return area;
}

inline CGeArea Rect(double x0, double y0, double x1, double y1) {
  return Loop(RectBorders(x0, y0, x1, y1));
}

/// The square of half-side `half` around (cx, cy).
inline CGeArea Square(double cx, double cy, double half) {
  return Rect(cx - half, cy - half, cx + half, cy + half);
}

/// The circle of radius r around (cx, cy) as two half arcs, counter-clockwise.
inline CGeArea Circle(double cx, double cy, double r) {
  return Loop(Borders({Arc(cx + r, cy, cx - r, cy, 1.0), Arc(cx - r, cy, cx + r, cy, 1.0)}));
}

/// A closed polyline through the points with bulges (one per vertex, 0 for lines).
inline KtDbPLine Polyline(std::initializer_list<std::pair<double, double>> points,
                          std::initializer_list<double> bulges = {}, bool closed = true) {
  KtDbPLine pl;
  int i = 0;
  const double* bulge = bulges.begin();
  for (const auto& [x, y] : points) {
    const double b = bulge != bulges.end() ? *bulge++ : 0.0;
    pl.addVertexAt(i++, OdGePoint2d(x, y), b);
  }
  pl.setClosed(closed ? 1 : 0);
  return pl;
}

inline KtDbPLine RectPolyline(double x0, double y0, double x1, double y1, bool closed = true) {
  return Polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {}, closed);
}

/// The area of the circular segment between a chord of length `chord` and an arc of bulge `bulge`.
inline double SegmentArea(double chord, double bulge) {
  const double sweep = 4.0 * std::atan(std::abs(bulge));
  const double radius = chord / (2.0 * std::sin(sweep / 2.0));
  return radius * radius / 2.0 * (sweep - std::sin(sweep));
}

inline std::vector<double> SortedAreas(const CGeAreaArray& areas) {
  std::vector<double> out;
  for (const CGeArea& a : areas)
    out.push_back(a.GetArea());
  std::sort(out.begin(), out.end());
  return out;
}

inline double TotalArea(const CGeAreaArray& areas) {
  double total = 0.0;
  for (const CGeArea& a : areas)
    total += a.GetArea();
  return total;
}

/// True when the two sorted lists agree element by element within `tol`.
inline bool SameAreas(const std::vector<double>& a, const std::vector<double>& b, double tol) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::abs(a[i] - b[i]) > tol) return false;
  }
  return true;
}

}  // namespace facade_test

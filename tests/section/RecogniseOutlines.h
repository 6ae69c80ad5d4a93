#pragma once

#include <vector>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>

// Drawn outlines for the recognisers and the variants of one outline that must all read the same: every
// start vertex, both directions, moved.
namespace recognise_test {

/// A closed outline as drawn: point i with the bulge of the edge from it to point i + 1.
struct Outline {
  std::vector<OdGePoint2d> points;
  std::vector<double> bulges;
};

/// Straight edges through `points`.
inline Outline Straight(std::vector<OdGePoint2d> points) {
  Outline outline{std::move(points), {}};
  outline.bulges.assign(outline.points.size(), 0.0);
  return outline;
}

/// The same outline started at point `start`.
inline Outline StartingAt(const Outline& outline, int start) {
  const int n = static_cast<int>(outline.points.size());
  Outline turned;
  for (int k = 0; k < n; ++k) {
    turned.points.push_back(outline.points[(start + k) % n]);
    turned.bulges.push_back(outline.bulges[(start + k) % n]);
  }
  return turned;
}

/// The same outline walked the other way: every edge keeps its shape, its bulge negated.
inline Outline Reversed(const Outline& outline) {
  const int n = static_cast<int>(outline.points.size());
  Outline reversed;
  for (int k = 0; k < n; ++k) {
    reversed.points.push_back(outline.points[n - 1 - k]);
    reversed.bulges.push_back(-outline.bulges[k + 1 < n ? n - 2 - k : n - 1]);
  }
  return reversed;
}

inline Outline Moved(const Outline& outline, double dx, double dy) {
  Outline moved = outline;
  for (OdGePoint2d& point : moved.points)
    point.set(point.x + dx, point.y + dy);
  return moved;
}

/// Every start vertex of the outline in both directions, each also moved by (dx, dy).
inline std::vector<Outline> Variants(const Outline& outline, double dx = 1000.0, double dy = -500.0) {
  std::vector<Outline> variants;
  const int n = static_cast<int>(outline.points.size());
  for (const Outline& direction : {outline, Reversed(outline)}) {
    for (int start = 0; start < n; ++start) {
      variants.push_back(StartingAt(direction, start));
      variants.push_back(Moved(StartingAt(direction, start), dx, dy));
    }
  }
  return variants;
}

inline OdArray<OdGePoint2d> PointsOf(const Outline& outline) {
  OdArray<OdGePoint2d> points;
  for (const OdGePoint2d& point : outline.points)
    points.append(point);
  return points;
}

inline OdArray<double> BulgesOf(const Outline& outline) {
  OdArray<double> bulges;
  for (double bulge : outline.bulges)
    bulges.append(bulge);
  return bulges;
}

/// The closed polyline of the outline.
inline KtDbPLine PolylineOf(const Outline& outline) {
  KtDbPLine polyline;
  for (std::size_t i = 0; i < outline.points.size(); ++i)
    polyline.addVertexAt(static_cast<int>(i), outline.points[i], outline.bulges[i]);
  polyline.setClosed(1);
  return polyline;
}

}  // namespace recognise_test

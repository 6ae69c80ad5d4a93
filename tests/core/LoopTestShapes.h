#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

// Loops with lines and arcs of both senses whose area and length are known in closed form, with the
// transforms under which those stay, and a winding number that shares nothing with the loop's own tests.
namespace loop_test {

inline constexpr double kPi = std::numbers::pi;

struct Vertex {
  double x;
  double y;
  double bulge;  // of the edge from this vertex to the next
};

struct LoopShape {
  std::string name;
  std::vector<Vertex> vertices;  // counter-clockwise
  double area;
  double length;
};

/// The area between an arc of sweep `sweep` and its chord of length `chord`.
inline double SegmentArea(double chord, double sweep) {
  const double r = chord / (2.0 * std::sin(sweep / 2.0));
  return r * r / 2.0 * (sweep - std::sin(sweep));
}

inline double ArcLength(double chord, double sweep) {
  return chord / (2.0 * std::sin(sweep / 2.0)) * sweep;
}

inline std::vector<LoopShape> Shapes() {
  const double quarter = std::tan(kPi / 8.0);
  const double innerChord = 300.0;
  return {
      {"square with an outward half circle",
       {{0, 0, 0}, {400, 0, 0}, {400, 200, 1.0}, {0, 200, 0}},
       400.0 * 200.0 + kPi * 200.0 * 200.0 / 2.0,
       800.0 + kPi * 200.0},
      {"circle of two arcs", {{650, -300, 1.0}, {350, -300, 1.0}}, kPi * 150.0 * 150.0, 2.0 * kPi * 150.0},
      {"square with an inward quarter arc",
       {{0, 0, -std::tan(kPi / 8.0)}, {300, 0, 0}, {300, 300, 0}, {0, 300, 0}},
       300.0 * 300.0 - SegmentArea(innerChord, kPi / 2.0),
       900.0 + ArcLength(innerChord, kPi / 2.0)},
      {"thin half ring",
       {{100, 0, 1.0}, {-100, 0, 0}, {-99, 0, -1.0}, {99, 0, 0}},
       kPi * (100.0 * 100.0 - 99.0 * 99.0) / 2.0,
       kPi * 199.0 + 2.0},
      {"rounded rectangle",
       {{100, 0, 0},
        {500, 0, quarter},
        {600, 100, 0},
        {600, 300, quarter},
        {500, 400, 0},
        {100, 400, quarter},
        {0, 300, 0},
        {0, 100, quarter}},
       600.0 * 400.0 - (4.0 - kPi) * 100.0 * 100.0,
       2.0 * (600.0 + 400.0) - 800.0 + 2.0 * kPi * 100.0},
      {"square with a wavy side",
       {{0, 0, -1.0}, {200, 0, 1.0}, {400, 0, 0}, {400, 400, 0}, {0, 400, 0}},
       400.0 * 400.0,
       1200.0 + 2.0 * kPi * 100.0},
  };
}

inline CGeArea MakeLoop(const std::vector<Vertex>& vertices, double z = 0.0) {
  CGeBorderArray borders;
  const size_t n = vertices.size();
  for (size_t i = 0; i < n; ++i) {
    const Vertex& a = vertices[i];
    const Vertex& b = vertices[(i + 1) % n];
    borders.Add(CGeBorder(OdGePoint3d(a.x, a.y, z), OdGePoint3d(b.x, b.y, z), a.bulge));
  }
  CGeArea area;
  area.Set(borders);
  return area;
}

inline CGeArea MakeLoop(const LoopShape& shape, double z = 0.0) {
  return MakeLoop(shape.vertices, z);
}

/// The loop run the other way: edges in reverse order, each reversed.
inline CGeArea Reversed(const CGeArea& area) {
  CGeBorderArray borders;
  for (int i = area.GetBorderCount() - 1; i >= 0; --i) {
    CGeBorder b = area.GetBorderAt(i);
    b.Reverse();
    borders.Add(b);
  }
  CGeArea out;
  out.Set(borders);
  return out;
}

/// The same ring started at edge `k`.
inline CGeArea StartedAt(const CGeArea& area, int k) {
  CGeBorderArray borders;
  for (int i = 0; i < area.GetBorderCount(); ++i)
    borders.Add(area.GetBorderAt(i + k));
  CGeArea out;
  out.Set(borders);
  return out;
}

inline double TotalLength(const CGeArea& area) {
  double total = 0.0;
  for (int i = 0; i < area.GetBorderCount(); ++i)
    total += area.GetBorderAt(i).GetLength();
  return total;
}

/// A rotation about a point off the origin followed by a move.
inline OdGeMatrix3d RigidMotion() {
  return OdGeMatrix3d::translation(OdGeVector3d(1234.5, -987.25, 0.0)) *
         OdGeMatrix3d::rotation(0.7, OdGeVector3d::kZAxis, OdGePoint3d(50.0, 80.0, 0.0));
}

/// A mirror about a vertical plane through a slanted line.
inline OdGeMatrix3d Mirror() {
  return OdGeMatrix3d::mirroring(
      OdGePlane(OdGePoint3d(30.0, -20.0, 0.0), OdGeVector3d(1.0, 2.0, 0.0).normal()));
}

/// Dense points along the shape, as a polygon, for tests that must not share the loop's arc handling.
inline std::vector<OdGePoint3d> DenseOutline(const CGeArea& area, int perArc = 720) {
  std::vector<OdGePoint3d> pts;
  for (int i = 0; i < area.GetBorderCount(); ++i) {
    const CGeBorder b = area.GetBorderAt(i);
    const int steps = b.IsArc() ? perArc : 1;
    for (int k = 0; k < steps; ++k) {
      OdGePoint3d p;
      b.GetPointAtParam(static_cast<double>(k) / steps, p);
      pts.push_back(p);
    }
  }
  return pts;
}

/// The winding number of a polygon about `p`, in plan, by summing the signed angles.
inline int Winding(const std::vector<OdGePoint3d>& polygon, const OdGePoint3d& p) {
  double total = 0.0;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const double ax = polygon[i].x - p.x;
    const double ay = polygon[i].y - p.y;
    const double bx = polygon[(i + 1) % n].x - p.x;
    const double by = polygon[(i + 1) % n].y - p.y;
    total += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
  }
  return static_cast<int>(std::lround(total / (2.0 * kPi)));
}

/// The plan distance from `p` to a closed polygon.
inline double DistanceToOutline(const std::vector<OdGePoint3d>& polygon, const OdGePoint3d& p) {
  double best = 1e300;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const OdGePoint3d& a = polygon[i];
    const OdGePoint3d& b = polygon[(i + 1) % n];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    best = std::fmin(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
  }
  return best;
}

}  // namespace loop_test

#pragma once

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>

#include <support/BooleanPolygons.h>
#include <support/MemoryRegistrations.h>

namespace xy_test {

constexpr double kTol = 0.001;
constexpr double kPi = std::numbers::pi;

using support::MemoryBalance;

/// One vertex of a polyline: the point and the bulge of the segment that starts there.
struct Vertex {
  double x;
  double y;
  double bulge = 0.0;
};

inline KtDbPLine Loop(std::initializer_list<Vertex> vertices) {
  KtDbPLine polyline;
  for (const Vertex& v : vertices)
    polyline.addVertexAt(polyline.numVerts(), OdGePoint2d(v.x, v.y), v.bulge);
  polyline.setClosed(1);
  return polyline;
}

inline KtDbPLine LoopOf(const std::vector<Vertex>& vertices) {
  KtDbPLine polyline;
  for (const Vertex& v : vertices)
    polyline.addVertexAt(polyline.numVerts(), OdGePoint2d(v.x, v.y), v.bulge);
  polyline.setClosed(1);
  return polyline;
}

inline KtDbPLine Rect(double x0, double y0, double x1, double y1) {
  return Loop({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

/// A counter-clockwise circle made of `pieces` equal arcs, the first starting at angle `start`.
inline KtDbPLine Circle(double cx, double cy, double r, int pieces = 2, double start = 0.0) {
  std::vector<Vertex> vertices;
  const double bulge = std::tan(2.0 * kPi / pieces / 4.0);
  for (int i = 0; i < pieces; ++i) {
    const double angle = start + 2.0 * kPi * i / pieces;
    vertices.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle), bulge});
  }
  return LoopOf(vertices);
}

/// The same loop run the other way, from another start vertex.
inline KtDbPLine Reversed(const KtDbPLine& polyline, int shift = 0) {
  const int n = polyline.numVerts();
  std::vector<Vertex> vertices;
  for (int k = 0; k < n; ++k) {
    // Vertex i of the reversed loop is vertex n - 1 - i of the original; its segment is the original's
    // segment before it, run backwards.
    const int i = ((n - 1 - k - shift) % n + n) % n;
    OdGePoint3d p;
    polyline.getPointAt(i, p);
    const int before = (i + n - 1) % n;
    vertices.push_back({p.x, p.y, -polyline.getBulgeAt(before)});
  }
  return LoopOf(vertices);
}

/// The same loop from vertex `shift` on.
inline KtDbPLine Rotated(const KtDbPLine& polyline, int shift) {
  const int n = polyline.numVerts();
  std::vector<Vertex> vertices;
  for (int k = 0; k < n; ++k) {
    OdGePoint3d p;
    polyline.getPointAt((k + shift) % n, p);
    vertices.push_back({p.x, p.y, polyline.getBulgeAt((k + shift) % n)});
  }
  return LoopOf(vertices);
}

inline double AreaOf(const KtDbPLine& polyline) {
  double area = 0.0;
  polyline.getArea(area);
  return area;
}

/// A polygon made for a test, with registered holes as the records expect.
class Shape {
 public:
  explicit Shape(const KtDbPLine& outer) { m_polygon.outer = outer; }
  Shape& Hole(const KtDbPLine& hole) {
    Owned<KtDbPLine> held = MakeOwned<KtDbPLine>("test", hole);
    m_polygon.holes.Add(held.release());
    return *this;
  }
  const BooleanDbPoly& Get() const { return m_polygon; }
  double Area() const {
    double area = AreaOf(m_polygon.outer);
    for (const KtDbPLine* hole : m_polygon.holes)
      area -= AreaOf(*hole);
    return area;
  }

 private:
  BooleanDbPoly m_polygon;
};

/// Result polygons owned by the test.
class Result : public support::PolygonList {
 public:
  int HoleCount() const {
    int count = 0;
    for (const BooleanDbPoly* polygon : polygons)
      count += polygon->holes.GetSize();
    return count;
  }
  int ArcCount() const {
    int count = 0;
    const auto countArcs = [&](const KtDbPLine& polyline) {
      for (int i = 0; i < polyline.numVerts(); ++i)
        count += polyline.getBulgeAt(i) != 0.0 ? 1 : 0;
    };
    for (const BooleanDbPoly* polygon : polygons) {
      countArcs(polygon->outer);
      for (const KtDbPLine* hole : polygon->holes)
        countArcs(*hole);
    }
    return count;
  }
  int VertexCount() const {
    int count = 0;
    for (const BooleanDbPoly* polygon : polygons) {
      count += polygon->outer.numVerts();
      for (const KtDbPLine* hole : polygon->holes)
        count += hole->numVerts();
    }
    return count;
  }
};

inline bool Boolean(const BooleanDbPoly& a, const BooleanDbPoly& b, int op, Result& out, double tol = kTol) {
  return CXYPlanePolyBooleanOpr::BooleanOperFace(a, b, static_cast<Zeph::BoolOperType>(op), out.polygons,
                                                 tol);
}

inline bool Boolean(const Shape& a, const Shape& b, int op, Result& out, double tol = kTol) {
  return Boolean(a.Get(), b.Get(), op, out, tol);
}

/// A circle that every arc of a result must lie on.
struct InputCircle {
  double cx;
  double cy;
  double r;
};

/// Every arc segment of every result loop lies on one of `circles`: its ends and its middle point within
/// `tol` of that circle, its centre and radius as well.
inline ::testing::AssertionResult ArcsOnCircles(const Result& result, const std::vector<InputCircle>& circles,
                                                double tol = 0.01) {
  const auto check = [&](const KtDbPLine& polyline) -> std::string {
    const int n = polyline.numVerts();
    for (int i = 0; i < n; ++i) {
      const double bulge = polyline.getBulgeAt(i);
      if (bulge == 0.0) continue;
      OdGePoint3d p, q;
      polyline.getPointAt(i, p);
      polyline.getPointAt((i + 1) % n, q);
      const CGeBorder border(p, q, bulge);
      OdGePoint3d centre;
      double radius = 0.0;
      if (border.GetPointCent(centre) == 0 || border.GetRadius(radius) == 0) return "an arc without a centre";
      const OdGePoint3d middle = border.GetPointLCent();
      bool found = false;
      for (const InputCircle& c : circles) {
        const auto on = [&](const OdGePoint3d& point) {
          return std::fabs(std::hypot(point.x - c.cx, point.y - c.cy) - c.r) <= tol;
        };
        if (std::hypot(centre.x - c.cx, centre.y - c.cy) <= tol && std::fabs(radius - c.r) <= tol && on(p) &&
            on(q) && on(middle)) {
          found = true;
        }
      }
      if (!found) {
        return "arc from (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") bulge " +
               std::to_string(bulge) + " is on no input circle";
      }
    }
    return "";
  };
  for (const BooleanDbPoly* polygon : result.polygons) {
    std::string fault = check(polygon->outer);
    for (const KtDbPLine* hole : polygon->holes)
      if (fault.empty()) fault = check(*hole);
    if (!fault.empty()) return ::testing::AssertionFailure() << fault;
  }
  return ::testing::AssertionSuccess();
}

/// The area of a circular segment cut off by a chord at `distance` from the centre of a circle of
/// radius r.
inline double SegmentArea(double r, double distance) {
  const double half = std::acos(distance / r);
  return r * r * (half - std::sin(half) * std::cos(half));
}

}  // namespace xy_test

namespace xy_test {

/// Closed bulge polylines as straight segments, arcs divided finely: an outline independent of the code
/// under test, for sampling points well away from it.
struct Outline {
  struct Segment {
    double x0, y0, x1, y1;
  };
  std::vector<Segment> segments;

  explicit Outline(const std::vector<const KtDbPLine*>& loops, int stepsPerArc = 256) {
    for (const KtDbPLine* loop : loops) {
      const int n = loop->numVerts();
      for (int i = 0; i < n; ++i) {
        OdGePoint3d p, q;
        loop->getPointAt(i, p);
        loop->getPointAt((i + 1) % n, q);
        const double bulge = loop->getBulgeAt(i);
        if (bulge == 0.0) {
          segments.push_back({p.x, p.y, q.x, q.y});
          continue;
        }
        const CGeBorder border(p, q, bulge);
        OdGePoint3d from = p;
        for (int k = 1; k <= stepsPerArc; ++k) {
          OdGePoint3d to = q;
          if (k < stepsPerArc) border.GetPointAtParam(static_cast<double>(k) / stepsPerArc, to);
          segments.push_back({from.x, from.y, to.x, to.y});
          from = to;
        }
      }
    }
  }

  /// Even-odd containment.
  bool Inside(double x, double y) const {
    bool inside = false;
    for (const Segment& s : segments) {
      if ((s.y0 > y) != (s.y1 > y)) {
        const double at = s.x0 + (y - s.y0) * (s.x1 - s.x0) / (s.y1 - s.y0);
        if (at > x) inside = !inside;
      }
    }
    return inside;
  }

  /// True when the point lies within `distance` of the outline.
  bool Near(double x, double y, double distance) const {
    for (const Segment& s : segments) {
      const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
      const double length = dx * dx + dy * dy;
      double t = length > 0.0 ? ((x - s.x0) * dx + (y - s.y0) * dy) / length : 0.0;
      t = std::fmin(1.0, std::fmax(0.0, t));
      if (std::hypot(s.x0 + t * dx - x, s.y0 + t * dy - y) < distance) return true;
    }
    return false;
  }
};

inline std::vector<const KtDbPLine*> LoopsOf(const BooleanDbPoly& polygon) {
  std::vector<const KtDbPLine*> loops{&polygon.outer};
  for (const KtDbPLine* hole : polygon.holes)
    loops.push_back(hole);
  return loops;
}

inline std::vector<const KtDbPLine*> LoopsOf(const Result& result) {
  std::vector<const KtDbPLine*> loops;
  for (const BooleanDbPoly* polygon : result.polygons) {
    const std::vector<const KtDbPLine*> more = LoopsOf(*polygon);
    loops.insert(loops.end(), more.begin(), more.end());
  }
  return loops;
}

/// Whether a point lies in a op b, by the operation's rule.
inline bool Expected(int op, bool inA, bool inB) {
  switch (op) {
    case 0:
      return inA || inB;
    case 1:
      return inA && inB;
    case 2:
      return inA && !inB;
    default:
      return inA != inB;
  }
}

}  // namespace xy_test

/*
 * Gives the clipper tests polygon sets that release their own memory, and a second way to work out
 * what a clip should return. `Set` turns plain rings into a `beam_PolygonSet`, `Clip` runs the
 * clipper on copies, and `Contours` or `AllRings` turn the result back into plain rings. The
 * checks then work on rings: `Inside` with `Expected` judges single points, while `OperationArea`
 * finds the area by its own sweep without calling the clipper. Points are compared only where
 * `DistanceToRings` keeps them clear of input edges, because membership on an edge hangs on
 * rounding.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

#include <ktgeo/clipper/BeamClipper.h>

namespace beamtest {

using Ring = std::vector<beam_Point2d>;

/// A contour with its hole flag.
struct Contour {
  Ring points;
  bool hole = false;
};
using Rings = std::vector<Ring>;

/// Owns a `beam_PolygonSet` for the length of a test.
class Set {
 public:
  Set() { beam_InitPolygon(&m_set); }
  // Rings beyond the end of `holes` get flag 0, so a plain list of rings needs no flags.
  explicit Set(const Rings& rings, const std::vector<int>& holes = {}) : Set() {
    for (std::size_t i = 0; i < rings.size(); ++i) {
      const beam_Contour contour{static_cast<int>(rings[i].size()),
                                 const_cast<beam_Point2d*>(rings[i].data())};
      beam_AppendContour(&m_set, &contour, i < holes.size() ? holes[i] : 0);
    }
  }
  Set(const Set& other) : Set() { beam_CopyPolygon(&other.m_set, &m_set); }
  Set& operator=(const Set& other) {
    beam_CopyPolygon(&other.m_set, &m_set);
    return *this;
  }
  ~Set() { beam_FreePolygon(&m_set); }

  beam_PolygonSet* get() { return &m_set; }
  const beam_PolygonSet& operator*() const { return m_set; }

  std::vector<Contour> Contours() const {
    std::vector<Contour> out;
    for (int i = 0; i < m_set.contourCount; ++i) {
      const beam_Contour& c = m_set.contours[i];
      out.push_back(Contour{Ring(c.vertices, c.vertices + c.vertexCount), m_set.holeFlags[i] != 0});
    }
    return out;
  }
  Rings AllRings() const {
    Rings rings;
    for (const Contour& c : Contours())
      rings.push_back(c.points);
    return rings;
  }

 private:
  beam_PolygonSet m_set;
};

inline Set Clip(beam_ClipOp op, const Set& subject, const Set& clip) {
  // The clipper takes non-const pointers, so it works on copies and the caller's sets stay const.
  Set a = subject;
  Set b = clip;
  Set result;
  beam_ClipPolygons(op, a.get(), b.get(), result.get());
  return result;
}

inline Ring Rectangle(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Shoelace sum, positive for a counter-clockwise ring and 0 for an empty one; the modulo adds the
// closing edge.
inline double SignedArea(const Ring& ring) {
  double twice = 0.0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const beam_Point2d& a = ring[i];
    const beam_Point2d& b = ring[(i + 1) % ring.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2.0;
}

/// The area a result claims: outer contours count, holes are taken away.
inline double FlaggedArea(const Set& set) {
  double area = 0.0;
  // The sign comes from the hole flag alone, whichever way the contour runs: a 600 square with a
  // 400 hole gives 360000 - 160000 = 200000.
  for (const Contour& c : set.Contours())
    area += (c.hole ? -1.0 : 1.0) * std::fabs(SignedArea(c.points));
  return area;
}

/// Even-odd membership by counting the crossings of a ray towards +x.
inline bool Inside(const Rings& rings, beam_Point2d p) {
  bool inside = false;
  for (const Ring& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const beam_Point2d& a = ring[i];
      const beam_Point2d& b = ring[(i + 1) % ring.size()];
      // An end exactly at p.y counts as below, so a ray through a vertex is not counted twice;
      // horizontal edges fail the test, which keeps the division below from being by zero.
      if ((a.y > p.y) != (b.y > p.y)) {
        const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > p.x) inside = !inside;
      }
    }
  }
  return inside;
}

inline double DistanceToSegment(beam_Point2d p, beam_Point2d a, beam_Point2d b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double length2 = vx * vx + vy * vy;
  double t = length2 > 0.0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

inline double DistanceToRings(const Rings& rings, beam_Point2d p) {
  // With no rings the distance stays infinite, so an empty operand rules out no sample point.
  double best = INFINITY;
  for (const Ring& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i)
      best = std::min(best, DistanceToSegment(p, ring[i], ring[(i + 1) % ring.size()]));
  }
  return best;
}

/// What the operation says about a point inside `a` or not and inside `b` or not.
inline bool Expected(beam_ClipOp op, bool inA, bool inB) {
  switch (op) {
    case beam_Difference:
      return inA && !inB;
    case beam_Intersection:
      return inA && inB;
    case beam_ExclusiveOr:
      return inA != inB;
    default:
      return inA || inB;
  }
}

/// The exact area of `a` op `b` under the even-odd rule, by slabs: between consecutive heights of all
/// vertices and all edge crossings no two edges cross, so each slab is a row of trapezoids.
inline double OperationArea(beam_ClipOp op, const Rings& a, const Rings& b) {
  struct Edge {
    beam_Point2d p, q;
    int set;
  };
  std::vector<Edge> edges;
  for (int set = 0; set < 2; ++set) {
    for (const Ring& ring : set == 0 ? a : b) {
      for (std::size_t i = 0; i < ring.size(); ++i) {
        beam_Point2d p = ring[i], q = ring[(i + 1) % ring.size()];
        // Horizontal edges bound no trapezoid at the side, and `at` below would divide by zero on
        // them.
        if (p.y == q.y) continue;
        if (p.y > q.y) std::swap(p, q);
        edges.push_back(Edge{p, q, set});
      }
    }
  }
  std::vector<double> heights;
  for (const Edge& e : edges) {
    heights.push_back(e.p.y);
    heights.push_back(e.q.y);
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      const Edge& e = edges[i];
      const Edge& f = edges[j];
      const double rx = e.q.x - e.p.x, ry = e.q.y - e.p.y, sx = f.q.x - f.p.x, sy = f.q.y - f.p.y;
      const double den = rx * sy - ry * sx;
      // Parallel edges, overlapping ones included, need no height beyond their own ends.
      if (den == 0.0) continue;
      const double t = ((f.p.x - e.p.x) * sy - (f.p.y - e.p.y) * sx) / den;
      const double u = ((f.p.x - e.p.x) * ry - (f.p.y - e.p.y) * rx) / den;
      if (t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0) heights.push_back(e.p.y + t * ry);
    }
  }
  std::sort(heights.begin(), heights.end());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());

  double area = 0.0;
  struct Span {
    double middle, bottom, top;
    int set;
  };
  std::vector<Span> spans;
  for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
    const double y0 = heights[k], y1 = heights[k + 1], ym = (y0 + y1) / 2.0;
    spans.clear();
    for (const Edge& e : edges) {
      // All edge ends are among the heights, so an edge either spans the whole slab or misses it.
      if (e.p.y > y0 || e.q.y < y1) continue;
      auto at = [&](double y) { return e.p.x + (y - e.p.y) * (e.q.x - e.p.x) / (e.q.y - e.p.y); };
      spans.push_back(Span{at(ym), at(y0), at(y1), e.set});
    }
    // Edges may meet at the top or bottom of a slab, so they are ordered at mid-height; coincident
    // edges may come in either order, as the width between them is zero.
    std::sort(spans.begin(), spans.end(), [](const Span& s, const Span& t) { return s.middle < t.middle; });
    bool inA = false, inB = false;
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
      (spans[i].set == 0 ? inA : inB) ^= true;
      if (Expected(op, inA, inB)) {
        // Twice the trapezoid's mean width. Squares from x 0 to 100 and 100 to 200, both 100 high,
        // give widths 200, 0 and 200 in a union: 10000 + 0 + 10000 = 20000.
        const double width = (spans[i + 1].bottom - spans[i].bottom) + (spans[i + 1].top - spans[i].top);
        area += width / 2.0 * (y1 - y0);
      }
    }
  }
  return area;
}

/// The even-odd area of one set.
inline double EvenOddArea(const Rings& rings) {
  // With an empty second operand `inB` stays false, so the union reduces to membership in `rings`.
  return OperationArea(beam_Union, rings, {});
}

}  // namespace beamtest

/*
 * Supplies sample sections, outline builders and comparisons for the section tests. A catalogue
 * entry passes through `MakeParam` into the section builder, and the resulting polyline can be
 * moved, restarted at another vertex or reversed before a test reads it back. `Vertices` flattens
 * a polyline into plain x, y and bulge triples, and both the restarting and the comparison work on
 * those. The helpers that change an outline return a new one and leave their argument as it was.
 */
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/section/CGeoTypeCreate.h>
#include <ktgeo/section/CGeoTypeParam.h>

namespace section_test {

/// One built section of the catalogue: a name for traces, the type and its values.
struct CatalogueCase {
  const char* name;
  CGeoTypeParam::GeometricalType type;
  // Positional: the values reach the builder in exactly this order, so swapping two of them
  // describes another section.
  std::vector<double> values;
};

/// Every code that has a builder, with whole-number values that give a proper, non-degenerate outline.
inline const std::vector<CatalogueCase>& BuiltCatalogue() {
  // Built on the first call and shared by all callers, so the returned reference stays valid for
  // the whole run.
  static const std::vector<CatalogueCase> cases = {
      {"rectangle", CGeoTypeParam::kRectangle, {200, 100}},
      {"circle", CGeoTypeParam::kCircle, {300}},
      {"T", CGeoTypeParam::kTSection, {80, 40, 120, 30, 200}},
      {"L", CGeoTypeParam::kLSection, {60, 240, 180, 50}},
      {"segment, minor arc", CGeoTypeParam::kCircularSegment, {200, 50}},
      {"segment, major arc", CGeoTypeParam::kCircularSegment, {200, 150}},
      {"cross", CGeoTypeParam::kCross, {100, 60, 150, 120, 40, 200}},
      {"Z", CGeoTypeParam::kZSection, {120, 30, 160, 40, 300, 50}},
      {"trapezoid", CGeoTypeParam::kIsoscelesTrapezoid, {200, 400, 300}},
      {"hexagon", CGeoTypeParam::kRegularHexagon, {100}},
      {"octagon", CGeoTypeParam::kRegularOctagon, {100}},
      {"I", CGeoTypeParam::kISection, {40, 300, 200, 50, 400, 60}},
      {"haunched I", CGeoTypeParam::kHaunchedISection, {40, 300, 200, 50, 400, 60, 30, 70}},
      {"F", CGeoTypeParam::kFSection, {120, 50, 150, 100, 40, 200, 60}},
      {"rectangle under trapezoid", CGeoTypeParam::kRectangleUnderTrapezoid, {500, 300, 100, 400}},
      {"hexagon widest at one height", CGeoTypeParam::kHexagonWidestAtOneHeight, {200, 50, 200, 80, 80}},
      {"obround", CGeoTypeParam::kObround, {200, 300}},
      {"two circles", CGeoTypeParam::kTwoCircleUnion, {200, 120}},
      {"three circles", CGeoTypeParam::kThreeCircleUnion, {200, 120}},
      {"five lines", CGeoTypeParam::kFiveLine, {150, 100, 60, 80, 300}},
      {"six lines", CGeoTypeParam::kSixLine, {70, 200, 90, 120, 160}},
  };
  return cases;
}

// Sets the type and values only; the placement keeps whatever a default-constructed record holds.
inline CGeoTypeParam MakeParam(CGeoTypeParam::GeometricalType type, const std::vector<double>& values) {
  CGeoTypeParam param;
  param.type = type;
  for (double value : values)
    param.parameterValues.append(value);
  return param;
}

/// The outline that the builder draws in the section's own frame; fails the test when it refuses.
inline KtDbPLine Build(const CatalogueCase& section) {
  KtDbPLine pl;
  // EXPECT, not ASSERT: a fatal assertion needs a function returning void. After a refusal the
  // caller still receives `pl` and goes on.
  EXPECT_TRUE(CGeoTypeCreate::CreateOriginalGeo(pl, MakeParam(section.type, section.values)));
  return pl;
}

// The bulge belongs to the segment that leaves this vertex for the next one. It is the tangent of
// a quarter of the arc's angle: 0 is a straight line, 1 a half circle run counter-clockwise, -1
// the same run clockwise.
struct Vertex {
  double x;
  double y;
  double bulge;
};

inline std::vector<Vertex> Vertices(const KtDbPLine& pl) {
  std::vector<Vertex> vertices;
  for (int i = 0; i < pl.numVerts(); ++i) {
    // The point is read in 3D but its z is dropped, so a test about height must read the polyline
    // itself.
    OdGePoint3d point;
    pl.getPointAt(i, point);
    vertices.push_back({point.x, point.y, pl.getBulgeAt(i)});
  }
  return vertices;
}

// The result is closed; a test that needs an open outline clears the flag afterwards.
inline KtDbPLine Polyline(std::initializer_list<Vertex> vertices) {
  KtDbPLine pl;
  __int64 index = 0;
  for (const Vertex& vertex : vertices)
    pl.addVertexAt(index++, OdGePoint2d(vertex.x, vertex.y), vertex.bulge);
  pl.setClosed(1);
  return pl;
}

inline KtDbPLine Transformed(const KtDbPLine& pl, const OdGeMatrix3d& matrix) {
  KtDbPLine copy(pl);
  copy.transformBy(matrix);
  return copy;
}

/// The same closed outline read from vertex `start` on, walked the other way when `reversed`; every
/// segment keeps its shape.
inline KtDbPLine Restarted(const KtDbPLine& pl, int start, bool reversed) {
  KtDbPLine copy(pl);
  // Reversal comes first, so `start` counts vertices of the reversed outline.
  if (reversed) copy.Reverse();
  const std::vector<Vertex> vertices = Vertices(copy);
  const int n = static_cast<int>(vertices.size());
  KtDbPLine out;
  for (int i = 0; i < n; ++i) {
    // With five vertices and start 2 the order is 2, 3, 4, 0, 1. Each bulge travels with its
    // vertex and so stays on its own segment.
    const Vertex& vertex = vertices[static_cast<size_t>((start + i) % n)];
    out.addVertexAt(i, OdGePoint2d(vertex.x, vertex.y), vertex.bulge);
  }
  out.setClosed(1);
  return out;
}

/// Whether two closed outlines running the same way have the same vertices and bulges, in the same cyclic
/// order, within `tol` for points and `bulgeTol` for bulges.
inline testing::AssertionResult SameCycle(const KtDbPLine& a, const KtDbPLine& b, double tol,
                                          double bulgeTol = 1e-6) {
  const std::vector<Vertex> va = Vertices(a);
  const std::vector<Vertex> vb = Vertices(b);
  if (va.size() != vb.size())
    return testing::AssertionFailure() << va.size() << " vertices against " << vb.size();
  const size_t n = va.size();
  // Tries each vertex of `a` as the partner of `b`'s first one: A B C D against C D A B fits at
  // shift 2. Two empty outlines have no shift to try and count as different.
  for (size_t shift = 0; shift < n; ++shift) {
    bool same = true;
    for (size_t i = 0; i < n && same; ++i) {
      const Vertex& p = va[(i + shift) % n];
      const Vertex& q = vb[i];
      same = std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol &&
             std::fabs(p.bulge - q.bulge) <= bulgeTol;
    }
    if (same) return testing::AssertionSuccess();
  }
  // The pairs are listed at shift 0, so they show both outlines in stored order, not the closest
  // fit.
  std::string text = "no cyclic shift fits:";
  for (size_t i = 0; i < n; ++i)
    text += " (" + std::to_string(va[i].x) + ", " + std::to_string(va[i].y) + ", " +
            std::to_string(va[i].bulge) + ")/(" + std::to_string(vb[i].x) + ", " + std::to_string(vb[i].y) +
            ", " + std::to_string(vb[i].bulge) + ")";
  return testing::AssertionFailure() << text;
}

inline double Area(const KtDbPLine& pl) {
  double area = 0.0;
  pl.getArea(area);
  return area;
}

}  // namespace section_test

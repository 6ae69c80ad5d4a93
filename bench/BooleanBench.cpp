/*
 * Times an intersection of two large polygons and a difference with many round openings, and
 * checks each answer against an area computed without the boolean code. Input is built once, ahead
 * of the timed loop. Every pass clears the answer holder and fills it again, so the checks after
 * the loop judge the last pass alone, and a failed check reports an error in place of the area
 * counter.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>

#include <support/BooleanPolygons.h>

#include "WavyOverlay.h"

namespace {

constexpr double kTol = 0.001;

// Polygons answered by a boolean, freed when the holder goes.
struct Answer : support::PolygonList {
  Answer() : PolygonList("bench") {}
};

// overlay: two wavy n-gons whose vertices lie on the same rays from the origin.

using wavy_overlay::AngleOf;
using wavy_overlay::kFirst;
using wavy_overlay::kSecond;
using wavy_overlay::RadiusOf;
using wavy_overlay::Wavy;

// Angles grow with i, so the outline runs counter-clockwise. The outline must come in empty, since
// vertices are inserted from index 0; the last side back to vertex 0 comes from the closed flag,
// not from a repeated vertex.
void SetWavy(const Wavy& shape, int n, KtDbPLine& outline) {
  for (int i = 0; i < n; ++i) {
    const double angle = AngleOf(i, n);
    const double r = RadiusOf(shape, angle);
    outline.addVertexAt(i, OdGePoint2d(r * std::cos(angle), r * std::sin(angle)), 0.0);
  }
  outline.setClosed(1);
}

void Overlay(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BooleanDbPoly first, second;
  SetWavy(kFirst, n, first.outer);
  SetWavy(kSecond, n, second.outer);

  Answer answer;
  bool done = true;
  for (auto _ : state) {
    answer.Clear();
    done = CXYPlanePolyBooleanOpr::BooleanOperFace(first, second, Zeph::kIntersection, answer.polygons, kTol);
    benchmark::DoNotOptimize(answer.polygons.GetData());
  }
  const double exact = wavy_overlay::ExactIntersectionArea(n);
  const double area = answer.Area();
  // The area here is roughly 3e10, so the relative limit of 1e-9 lets it be off by about 30 square
  // units.
  if (!done || answer.polygons.GetSize() != 1 || std::fabs(area - exact) > 1e-9 * exact) {
    state.SkipWithError("the intersection is not the region common to both polygons");
    return;
  }
  state.counters["area"] = area;
}

// slab: a square slab with n x n round openings cut in one call.

constexpr double kOpeningRadius = 300.0;
// With radius 300, neighbouring openings stay 1400 apart and 700 from the slab's edge, so each
// remains a hole of its own.
constexpr double kOpeningSpacing = 2000.0;

void Slab(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double side = n * kOpeningSpacing;
  BooleanDbPoly slab;
  slab.outer.addVertexAt(0, OdGePoint2d(0.0, 0.0), 0.0);
  slab.outer.addVertexAt(1, OdGePoint2d(side, 0.0), 0.0);
  slab.outer.addVertexAt(2, OdGePoint2d(side, side), 0.0);
  slab.outer.addVertexAt(3, OdGePoint2d(0.0, side), 0.0);
  slab.outer.setClosed(1);
  // Sized once and never grown, because `b` keeps pointers to its elements.
  std::vector<BooleanDbPoly> openings(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  KtArray<BooleanDbPoly*> a, b;
  a.Add(&slab);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      KtDbPLine& circle = openings[static_cast<std::size_t>(i * n + j)].outer;
      const double x = (i + 0.5) * kOpeningSpacing, y = (j + 0.5) * kOpeningSpacing;
      // A bulge is the tangent of a quarter of the arc's angle, so 1.0 on both vertices gives two
      // half circles.
      circle.addVertexAt(0, OdGePoint2d(x + kOpeningRadius, y), 1.0);
      circle.addVertexAt(1, OdGePoint2d(x - kOpeningRadius, y), 1.0);
      circle.setClosed(1);
      b.Add(&openings[static_cast<std::size_t>(i * n + j)]);
    }
  }

  Answer answer;
  bool done = true;
  for (auto _ : state) {
    answer.Clear();
    done = CXYPlanePolyBooleanOpr::BooleanOperFace(a, b, Zeph::kDifference, answer.polygons, kTol);
    benchmark::DoNotOptimize(answer.polygons.GetData());
  }
  // For n = 10 this is 4e8 less 100 openings of about 282743 each, near 3.717e8.
  const double exact = side * side - n * n * std::numbers::pi * kOpeningRadius * kOpeningRadius;
  const double area = answer.Area();
  // Every opening must come back as a hole of two arcs.
  bool round = answer.polygons.GetSize() == 1 && answer.polygons[0]->holes.GetSize() == n * n;
  if (round) {
    for (const KtDbPLine* hole : answer.polygons[0]->holes)
      round = round && hole->numVerts() == 2 && hole->isOnlyLines() == 0;
  }
  if (!done || !round || std::fabs(area - exact) > 1e-9 * exact) {
    state.SkipWithError("the slab is not the square less its round openings");
    return;
  }
  state.counters["area"] = area;
}

const auto* const kOverlay = benchmark::RegisterBenchmark("overlay", Overlay) -> Arg(2500) -> Arg(10000)
                                 -> Unit(benchmark::kMillisecond);
const auto* const kSlab =
    benchmark::RegisterBenchmark("slab", Slab) -> Arg(10) -> Arg(20) -> Unit(benchmark::kMillisecond);

}  // namespace

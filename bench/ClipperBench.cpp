/*
 * Times the clipper on the two wavy polygons that the shared header defines and checks the
 * intersection against the header's exact area. Inputs are built once. Each pass initialises a
 * result, has it filled, measures it and frees it, so only the area and the contour count outlive
 * the pass, and the measuring is part of the time.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <ktgeo/clipper/BeamClipper.h>

#include "WavyOverlay.h"

namespace {

using wavy_overlay::AngleOf;
using wavy_overlay::kFirst;
using wavy_overlay::kSecond;
using wavy_overlay::RadiusOf;
using wavy_overlay::Wavy;

std::vector<beam_Point2d> WavyPolygon(const Wavy& shape, int n) {
  std::vector<beam_Point2d> points;
  for (int i = 0; i < n; ++i) {
    const double angle = AngleOf(i, n);
    const double r = RadiusOf(shape, angle);
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return points;
}

// Shoelace sum per contour. The absolute value drops the direction of travel, so the hole flag
// alone decides the sign: a 10 by 10 outer contour with a 2 by 2 hole gives 100 - 4 = 96 whichever
// way either runs.
double FlaggedArea(const beam_PolygonSet& set) {
  double area = 0.0;
  for (int c = 0; c < set.contourCount; ++c) {
    const beam_Contour& contour = set.contours[c];
    double twice = 0.0;
    for (int i = 0; i < contour.vertexCount; ++i) {
      const beam_Point2d& p = contour.vertices[i];
      const beam_Point2d& q = contour.vertices[(i + 1) % contour.vertexCount];
      twice += p.x * q.y - q.x * p.y;
    }
    area += (set.holeFlags[c] != 0 ? -0.5 : 0.5) * std::fabs(twice);
  }
  return area;
}

// The two wavy n-gons intersected by the clipper; the answer's area must be the exact one.
void ClipperOverlay(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<beam_Point2d> first = WavyPolygon(kFirst, n);
  std::vector<beam_Point2d> second = WavyPolygon(kSecond, n);
  // The contours point into the vectors, which must stay alive and unresized through the loop.
  beam_Contour firstContour{n, first.data()};
  beam_Contour secondContour{n, second.data()};
  // Zero marks a contour as not a hole; both sets share this one flag.
  int outer = 0;
  beam_PolygonSet subject{1, &outer, &firstContour};
  beam_PolygonSet clip{1, &outer, &secondContour};

  double area = 0.0;
  int contours = 0;
  for (auto _ : state) {
    beam_PolygonSet result;
    beam_InitPolygon(&result);
    beam_ClipPolygons(beam_Intersection, &subject, &clip, &result);
    area = FlaggedArea(result);
    contours = result.contourCount;
    beam_FreePolygon(&result);
    benchmark::DoNotOptimize(area);
  }
  const double exact = wavy_overlay::ExactIntersectionArea(n);
  if (contours != 1 || std::fabs(area - exact) > 1e-9 * exact) {
    state.SkipWithError("the intersection is not the region common to both polygons");
    return;
  }
  state.counters["area"] = area;
}

const auto* const kClipperOverlay = benchmark::RegisterBenchmark("clipper_overlay", ClipperOverlay)
                                        -> Arg(2500) -> Arg(10000) -> Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <ktgeo/clipper/BeamClipper.h>

namespace {

constexpr double kRadius = 1e5;
constexpr double kWave = 0.1;

struct Wavy {
  int waves;
  double phase;
};
constexpr Wavy kFirst{20, 0.0};
constexpr Wavy kSecond{23, 1.0};

double AngleOf(int i, int n) {
  return 2.0 * std::numbers::pi * i / n;
}

double RadiusOf(const Wavy& shape, double angle) {
  return kRadius * (1.0 + kWave * std::sin(shape.waves * angle + shape.phase));
}

std::vector<beam_Point2d> WavyPolygon(const Wavy& shape, int n) {
  std::vector<beam_Point2d> points;
  for (int i = 0; i < n; ++i) {
    const double angle = AngleOf(i, n);
    const double r = RadiusOf(shape, angle);
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return points;
}

double TriangleArea(double r0, double r1, double sweep) {
  return 0.5 * r0 * r1 * std::sin(sweep);
}

// Both polygons have their vertices on the same rays from the origin, so within each sector between two
// rays each is a triangle at the origin, and their common part is the triangle under the lower chord,
// split where the chords cross.
double ExactIntersectionArea(int n) {
  double area = 0.0;
  const double sweep = AngleOf(1, n);
  for (int i = 0; i < n; ++i) {
    const double a0 = RadiusOf(kFirst, AngleOf(i, n)), a1 = RadiusOf(kFirst, AngleOf(i + 1, n));
    const double b0 = RadiusOf(kSecond, AngleOf(i, n)), b1 = RadiusOf(kSecond, AngleOf(i + 1, n));
    if ((a0 - b0) * (a1 - b1) >= 0.0) {
      area += std::min(TriangleArea(a0, a1, sweep), TriangleArea(b0, b1, sweep));
      continue;
    }
    // The chords meet at the fraction t from ray i, in the plane of the sector.
    const double ax = a0, ay = 0.0, bx = a1 * std::cos(sweep), by = a1 * std::sin(sweep);
    const double cx = b0, cy = 0.0, dx = b1 * std::cos(sweep), dy = b1 * std::sin(sweep);
    const double den = (bx - ax) * (dy - cy) - (by - ay) * (dx - cx);
    const double t = ((cx - ax) * (dy - cy) - (cy - ay) * (dx - cx)) / den;
    const double px = ax + t * (bx - ax), py = ay + t * (by - ay);
    const double meet = std::hypot(px, py), meetAngle = std::atan2(py, px);
    area += TriangleArea(std::min(a0, b0), meet, meetAngle) +
            TriangleArea(meet, std::min(a1, b1), sweep - meetAngle);
  }
  return area;
}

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
  beam_Contour firstContour{n, first.data()};
  beam_Contour secondContour{n, second.data()};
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
  const double exact = ExactIntersectionArea(n);
  if (contours != 1 || std::fabs(area - exact) > 1e-9 * exact) {
    state.SkipWithError("the intersection is not the region common to both polygons");
    return;
  }
  state.counters["area"] = area;
}

const auto* const kClipperOverlay = benchmark::RegisterBenchmark("clipper_overlay", ClipperOverlay)
                                        -> Arg(2500) -> Arg(10000) -> Unit(benchmark::kMillisecond);

}  // namespace

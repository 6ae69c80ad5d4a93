#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include <ktgeo/area/AreaAnalyseOpr.h>

namespace {

constexpr double kRoomSide = 3000.0;
constexpr double kCircleRadius = 1000.0;
constexpr double kCircleSpacing = 1500.0;

OdGePoint3d Pt(double x, double y) {
  return OdGePoint3d(x, y, 0.0);
}

// The walls of n x n square rooms, each wall between two grid points its own border.
CGeBorderArray RoomWalls(int n) {
  CGeBorderArray walls;
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i < n; ++i) {
      walls.Add(CGeBorder(Pt(i * kRoomSide, j * kRoomSide), Pt((i + 1) * kRoomSide, j * kRoomSide), 0.0));
      walls.Add(CGeBorder(Pt(j * kRoomSide, i * kRoomSide), Pt(j * kRoomSide, (i + 1) * kRoomSide), 0.0));
    }
  }
  return walls;
}

// n x n circles on a grid, each drawn as two half arcs; neighbours in a row or a column overlap.
CGeBorderArray CircleGrid(int n) {
  CGeBorderArray arcs;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const double x = i * kCircleSpacing, y = j * kCircleSpacing;
      arcs.Add(CGeBorder(Pt(x + kCircleRadius, y), Pt(x - kCircleRadius, y), 1.0));
      arcs.Add(CGeBorder(Pt(x - kCircleRadius, y), Pt(x + kCircleRadius, y), 1.0));
    }
  }
  return arcs;
}

// Faces of the circle grid: every overlapping pair of neighbours meets in two nodes of degree four, and
// every such node cuts both circles, so Euler's formula gives 4n(n - 1) + 1 bounded faces. Together they
// fill the outer boundary: the disks, less the lens that each neighbouring pair shares, plus the gap
// that every four circles leave between them.
struct CircleGridAnswer {
  long long faces;
  double area;
};

CircleGridAnswer CircleGridFaces(int n) {
  const double r = kCircleRadius, d = kCircleSpacing;
  const double disk = std::numbers::pi * r * r;
  const double lens = 2.0 * r * r * std::acos(d / (2.0 * r)) - d / 2.0 * std::sqrt(4.0 * r * r - d * d);
  const double gap = d * d - disk + 2.0 * lens;
  const double pairs = 2.0 * n * (n - 1);
  return {4LL * n * (n - 1) + 1, n * n * disk - pairs * lens + (n - 1.0) * (n - 1.0) * gap};
}

double TotalArea(const CGeAreaArray& areas) {
  double total = 0.0;
  for (const CGeArea& area : areas)
    total += area.GetArea();
  return total;
}

// Analyses `borders` with the facade on every iteration and checks the last answer.
template <class Make>
void AnalyseGrid(benchmark::State& state, Make make, long long faces, double area) {
  const CGeBorderArray borders = make(static_cast<int>(state.range(0)));
  const CAreaAnalyseOpr opr;
  CGeAreaArray found;
  for (auto _ : state) {
    found.RemoveAll();
    benchmark::DoNotOptimize(opr.AnalyseAreas(borders, found));
  }
  if (found.GetSize() != faces) {
    state.SkipWithError("wrong number of faces");
  } else if (std::abs(TotalArea(found) - area) > 1e-6 * area) {
    state.SkipWithError("the faces do not add up to the outline");
  }
  state.counters["faces"] = static_cast<double>(found.GetSize());
}

void Rooms(benchmark::State& state) {
  const long long n = state.range(0);
  AnalyseGrid(state, RoomWalls, n * n, static_cast<double>(n * n) * kRoomSide * kRoomSide);
}

void Circles(benchmark::State& state) {
  const CircleGridAnswer answer = CircleGridFaces(static_cast<int>(state.range(0)));
  AnalyseGrid(state, CircleGrid, answer.faces, answer.area);
}

const auto* const kRooms =
    benchmark::RegisterBenchmark("rooms", Rooms) -> Arg(50) -> Arg(100) -> Unit(benchmark::kMillisecond);
const auto* const kCircles =
    benchmark::RegisterBenchmark("circles", Circles) -> Arg(15) -> Arg(30) -> Unit(benchmark::kMillisecond);

}  // namespace

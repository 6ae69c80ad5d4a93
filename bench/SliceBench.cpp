/*
 * Times the cut of a closed prism mesh by a plane and checks the volumes of the two pieces. The
 * mesh's face list is a flat run of records, a corner count followed by that many point indexes;
 * one function writes it and the area and volume functions walk it. Each pass measures the pieces
 * and then releases them, so only the volumes leave the loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/solid/CSliceSolid_Plane.h>

namespace {

constexpr double kRadius = 1e5;
constexpr double kWave = 0.1;
constexpr int kWaves = 20;
constexpr double kHeight = 1e5;

// A prism over the wavy n-gon, its faces running counter-clockwise seen from outside.
Ent3dData WavyPrism(int n) {
  Ent3dData mesh;
  // The lower ring takes indexes 0 to n - 1 and the upper ring n to 2n - 1, so point n + i lies
  // straight above point i.
  for (const double z : {0.0, kHeight}) {
    for (int i = 0; i < n; ++i) {
      const double angle = 2.0 * std::numbers::pi * i / n;
      const double r = kRadius * (1.0 + kWave * std::sin(kWaves * angle));
      mesh.points.append(OdGePoint3d(r * std::cos(angle), r * std::sin(angle), z));
      mesh.pointFlags.Add(true);
    }
  }
  // For n = 500 the first side is 4, 0, 1, 501, 500; the modulo joins the last side back to point
  // 0.
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    for (const long index :
         {4L, static_cast<long>(i), static_cast<long>(j), static_cast<long>(n + j), static_cast<long>(n + i)})
      mesh.faceList.Add(index);
  }
  mesh.faceList.Add(n);
  for (int i = n - 1; i >= 0; --i)
    mesh.faceList.Add(i);
  mesh.faceList.Add(n);
  for (int i = 0; i < n; ++i)
    mesh.faceList.Add(n + i);
  return mesh;
}

// A fan of triangles from the first corner; on a concave face the surplus triangles cancel by
// sign.
OdGeVector3d AreaVector(const Ent3dData& mesh, int pos, long count) {
  OdGeVector3d sum(0, 0, 0);
  const OdGePoint3d first = mesh.points[mesh.faceList[pos + 1]];
  for (long k = 1; k + 1 < count; ++k)
    sum += (mesh.points[mesh.faceList[pos + 1 + k]] - first)
               .crossProduct(mesh.points[mesh.faceList[pos + 2 + k]] - first);
  return sum * 0.5;
}

// The volume by the divergence theorem from a point of the cut plane, where the caps add nothing.
double VolumeFrom(const Ent3dData& mesh, const OdGePoint3d& origin) {
  double volume = 0.0;
  for (int pos = 0; pos < mesh.faceList.GetSize();) {
    // A negative count turns the sign of the face's share; its absolute value is the stride to the
    // next record.
    const long count = std::labs(mesh.faceList[pos]);
    const OdGeVector3d area = AreaVector(mesh, pos, count);
    volume += (mesh.faceList[pos] > 0 ? 1.0 : -1.0) *
              (mesh.points[mesh.faceList[pos + 1]] - origin).dotProduct(area) / 3.0;
    pos += 1 + static_cast<int>(count);
  }
  return volume;
}

// The prism cut with caps by an oblique plane through its middle; the two halves must hold the whole.
void Slice(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Ent3dData prism = WavyPrism(n);
  // The plane rises or falls by at most about 24600 over the outline, so it stays between heights
  // 25400 and 74600 and crosses only the sides.
  const OdGePlane plane(OdGePoint3d(0, 0, 0.5 * kHeight), OdGeVector3d(0.1, 0.2, 1.0));
  double above = 0.0;
  double below = 0.0;
  bool whole = true;
  for (auto _ : state) {
    KtArray<Ent3dData*> out;
    CSliceSolid_Plane::SliceSolidEnt(prism, plane, 1, out, 1);
    whole = out.GetSize() == 2 && out[0] != nullptr && out[1] != nullptr;
    if (whole) {
      above = VolumeFrom(*out[0], plane.pointOnPlane());
      below = VolumeFrom(*out[1], plane.pointOnPlane());
    }
    for (Ent3dData* mesh : out)
      DeleteRegistered(mesh, "SliceBench");
    benchmark::DoNotOptimize(above);
  }
  const double expected = VolumeFrom(prism, plane.pointOnPlane());
  // The outline repeats 20 times per turn, so its centroid is on the axis and a plane through the
  // axis at mid-height halves the volume.
  if (!whole || std::fabs(above + below - expected) > 1e-9 * expected ||
      std::fabs(above - below) > 1e-6 * expected) {
    state.SkipWithError("the capped halves do not make up the prism");
    return;
  }
  state.counters["volume"] = above + below;
}

const auto* const kSlice =
    benchmark::RegisterBenchmark("slice", Slice) -> Arg(500) -> Arg(2000) -> Unit(benchmark::kMillisecond);

}  // namespace

#include <ktgeo/solid/CReBuildEntFace.h>

#include <algorithm>
#include <cmath>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/solid/detail/SolidFaces.h>

namespace {

constexpr OdGeTol kRayTol(0.001, 0.5);
constexpr double kFaceBoxMargin = 0.1;
constexpr double kRayPadding = 10.0;
// Rays that meet an edge are cast again from another inner point or tilted away from the normal; this
// bounds the tries for a face whose every ray grazes an edge.
constexpr int kMaxRays = 40;
constexpr double kTiltStep = 0.15;

enum class RayCount { kEven, kOdd, kAmbiguous };

RayCount CountCrossings(const CFaceLineData& solid, const EntFaceData* self, const OdGePoint3d& start,
                        const OdGeVector3d& ray) {
  const OdGeLineSeg3d segment(start, start + ray);
  OdGeExtents3d box;
  box.comparingSet(start, start + ray);
  int crossings = 0;
  // Hole faces count too: a ray through a hole crosses the hole and its outer face, an even number.
  for (const EntFaceData* face : *solid.GetEntFacePtrs()) {
    if (face == self || CGeoBaseCalculate::IsOutExtents3d(face->extents, box, kFaceBoxMargin)) continue;
    if (face->plane.isParallelTo(segment, kRayTol)) continue;
    OdGePoint3d crossing;
    if (!face->plane.intersectWith(segment, crossing)) continue;
    const int where = CGeoBaseCalculate::GetPtOnLoopType(crossing, face->points, face->GetPlaneVer());
    if (where == CGeoBaseCalculate::kOnLoop) return RayCount::kAmbiguous;
    if (where == CGeoBaseCalculate::kInLoop) ++crossings;
  }
  return crossings % 2 == 0 ? RayCount::kEven : RayCount::kOdd;
}

}  // namespace

CReBuildEntFace::~CReBuildEntFace() = default;

bool CReBuildEntFace::CheckFaceVerIsOutEnt(const CFaceLineData& solid, EntFaceData* face) {
  if (face->points.size() < 3) {
    odErrorHandler()(eInvalidIndex, "a face of fewer than three points");
    return true;
  }
  OdGeVector3d outward = KtGeFun::NormalOfPolygon(face->points);
  if (outward.isZeroLength()) return true;
  outward.normalize();

  const ktgeo::detail::FaceHoles holes(solid);
  OdArray<OdGePoint3d> starts;
  ktgeo::detail::InnerPointsOfFace(*face, holes.Of(face), starts);
  if (starts.isEmpty()) return true;

  const OdGeExtents3d& extents = *solid.GetExtents();
  const double length = extents.diagonal().length() + kRayPadding;
  const OdGeVector3d tiltAxis = outward.perpVector();
  const int startCount = static_cast<int>(starts.size());
  // Any ray that leaves the face on the side of `outward` decides: it meets the surface an even number of
  // times exactly when that side is outside.
  for (int attempt = 0; attempt < kMaxRays; ++attempt) {
    OdGeVector3d ray = outward;
    const int tilt = attempt / startCount;
    if (tilt > 0) {
      // Each round of tilts leans the ray further and in another direction about the normal.
      OdGeVector3d axis = tiltAxis;
      axis.rotateBy(static_cast<double>(tilt), outward);
      ray.rotateBy(kTiltStep * tilt, axis);
    }
    const RayCount count = CountCrossings(solid, face, starts[attempt % startCount], ray * length);
    if (count != RayCount::kAmbiguous) return count == RayCount::kEven;
  }
  return true;
}

bool CReBuildEntFace::ReBuildEntFace(Ent3dData& mesh) {
  if (!ktgeo::detail::FaceIndicesNamePoints(mesh.faceList, mesh.points.length())) return false;
  CFaceLineData topology;
  topology.SetData(mesh);
  const KtArray<EntFaceData*>& faces = *topology.GetEntFacePtrs();
  if (faces.IsEmpty()) return false;

  KtArray<EntFaceData*> outerFaces;
  KtArray<EntFaceData*> holeFaces;
  for (EntFaceData* face : faces) {
    if (face->parent != nullptr) continue;
    if (!CheckFaceVerIsOutEnt(topology, face)) face->reversePts();
    outerFaces.Add(face);
  }
  // A hole runs the other way round from its outer face, which by now runs counter-clockwise seen from
  // outside.
  for (EntFaceData* face : faces) {
    if (face->parent == nullptr) continue;
    const OdGeVector3d outward = KtGeFun::NormalOfPolygon(face->parent->points);
    if (KtGeFun::NormalOfPolygon(face->points).dotProduct(outward) > 0.0) face->reversePts();
    holeFaces.Add(face);
  }
  mesh.Release();
  CFaceLineData::EntFaceData2Ent3dData(outerFaces, holeFaces, mesh);
  return true;
}

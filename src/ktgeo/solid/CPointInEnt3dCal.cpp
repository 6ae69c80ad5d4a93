#include <ktgeo/solid/CPointInEnt3dCal.h>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/solid/CVector3dRotate.h>
#include <ktgeo/solid/detail/SolidFaces.h>

namespace {

constexpr double kExtentsMargin = 0.5;
constexpr double kRayPadding = 10.0;
constexpr double kFaceBoxMargin = 0.1;
constexpr double kSamePointTol = 0.1;
constexpr OdGeTol kRayTol(0.001, 0.5);
constexpr OdGeVector3d kSkewDirection(0.318, 0.527, 0.788);

enum class RayAnswer { kCrossings, kAmbiguous, kOnSurface };

// Casts the ray from `point` along `ray` and counts the faces it crosses inside their outline. A hole
// face is crossed together with its outer face, so a crossing through a hole counts twice and leaves the
// parity as if the face were not there.
RayAnswer CastRay(const CFaceLineData& solid, const ktgeo::detail::FaceHoles& holes, const OdGePoint3d& point,
                  const OdGeVector3d& ray, int& crossings) {
  const OdGeLineSeg3d segment(point, point + ray);
  OdGeExtents3d box;
  box.comparingSet(point, point + ray);
  crossings = 0;
  bool ambiguous = false;
  for (const EntFaceData* face : *solid.GetEntFacePtrs()) {
    if (CGeoBaseCalculate::IsOutExtents3d(face->extents, box, kFaceBoxMargin)) continue;
    const bool outer = face->parent == nullptr;
    if (face->plane.isParallelTo(segment, kRayTol)) {
      if (outer && face->plane.isOn(point, kRayTol) &&
          ktgeo::detail::ClassifyOnFace(point, *face, holes.Of(face)) != CGeoBaseCalculate::kOutLoop) {
        return RayAnswer::kOnSurface;
      }
      continue;
    }
    OdGePoint3d crossing;
    if (!face->plane.intersectWith(segment, crossing)) continue;
    if (CGeoBaseCalculate::IsEqualPoint(crossing, point, kSamePointTol)) {
      // The point lies level with this face: on the surface only where the face really is; a hole is
      // judged with its outer face.
      if (outer &&
          ktgeo::detail::ClassifyOnFace(crossing, *face, holes.Of(face)) != CGeoBaseCalculate::kOutLoop) {
        return RayAnswer::kOnSurface;
      }
      continue;
    }
    // An attempt that met an edge goes on all the same: a later face may still put the point on the
    // surface, which no turned ray would change.
    const int where = CGeoBaseCalculate::GetPtOnLoopType(crossing, face->points, face->GetPlaneVer());
    if (where == CGeoBaseCalculate::kOnLoop) ambiguous = true;
    if (where == CGeoBaseCalculate::kInLoop) ++crossings;
  }
  return ambiguous ? RayAnswer::kAmbiguous : RayAnswer::kCrossings;
}

}  // namespace

CPointInEnt3dCal::PointIn3dEntType CPointInEnt3dCal::JudgePtInEnt3d(const CFaceLineData& solid,
                                                                    const OdGePoint3d& point) {
  const OdGeExtents3d& extents = *solid.GetExtents();
  if (!CGeoBaseCalculate::IsPointInExtents(extents, point, kExtentsMargin)) return kOutside;
  const OdGePoint3d& low = extents.minPoint();
  const OdGePoint3d& high = extents.maxPoint();
  const double length = (high.x + high.y + high.z) - (low.x + low.y + low.z) + kRayPadding;

  const KtArray<EntFaceData*>& faces = *solid.GetEntFacePtrs();
  if (faces.GetSize() < 3) return kUndecided;

  OdGeVector3d ray = faces[0]->plane.normal();
  if (ray.isZeroLength()) ray = OdGeVector3d::kZAxis;
  ray.normalize();
  ray *= length;
  // The turned rays sweep the plane through the first ray and this axis. An axis taken from the
  // coordinate axes would keep the rays of an axis-aligned building inside a face's plane, along its
  // edges, for every turn; a skew one does not.
  OdGeVector3d axis = ray.crossProduct(kSkewDirection);
  if (axis.isZeroLength()) axis = ray.perpVector();
  CVector3dRotate turns(ray, axis);
  const ktgeo::detail::FaceHoles holes(solid);
  for (;;) {
    int crossings = 0;
    switch (CastRay(solid, holes, point, ray, crossings)) {
      case RayAnswer::kOnSurface:
        return kOnSurface;
      case RayAnswer::kCrossings:
        return crossings % 2 == 1 ? kInside : kOutside;
      case RayAnswer::kAmbiguous:
        break;
    }
    if (!turns.GetNextVector(ray)) return kUndecided;
  }
}

bool CPointInEnt3dCal::GetOneInnerPoint(const EntFaceData& face, OdGePoint3d& out) {
  const OdArray<OdGePoint3d>& points = face.points;
  const int count = static_cast<int>(points.size());
  if (count < 3) return false;
  OdGePoint3d a = points[count - 2];
  OdGePoint3d b = points[count - 1];
  const OdGeVector3d normal = face.GetPlaneVer();
  for (int i = 0; i < count - 2; ++i) {
    const OdGePoint3d candidate = GetInnerPoint(a, b, points[i]);
    if (CGeoBaseCalculate::GetPtOnLoopType(candidate, points, normal) == CGeoBaseCalculate::kInLoop) {
      out = candidate;
      return true;
    }
    a = b;
    b = points[i];
  }
  return false;
}

OdGePoint3d CPointInEnt3dCal::GetInnerPoint(const OdGePoint3d& a, const OdGePoint3d& b,
                                            const OdGePoint3d& c) {
  OdGePoint3d middle;
  CGeoBaseCalculate::GetMidPoint(a, b, middle);
  OdGePoint3d inner;
  CGeoBaseCalculate::GetMidPoint(middle, c, inner);
  return inner;
}

#include <ktgeo/solid/detail/SolidFaces.h>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>

namespace ktgeo::detail {

FaceHoles::FaceHoles(const CFaceLineData& topology) {
  for (const EntFaceData* face : *topology.GetEntFacePtrs()) {
    if (face->parent != nullptr) m_holes[face->parent].push_back(face);
  }
}

const std::vector<const EntFaceData*>& FaceHoles::Of(const EntFaceData* outer) const {
  const auto found = m_holes.find(outer);
  return found == m_holes.end() ? m_none : found->second;
}

int ClassifyOnFace(const OdGePoint3d& point, const EntFaceData& outer,
                   const std::vector<const EntFaceData*>& holes) {
  // A face too thin to have a direction holds no point, and its plane cannot measure one.
  if (outer.plane.normal().isZeroLength()) return CGeoBaseCalculate::kOutLoop;
  const OdGeVector3d normal = outer.GetPlaneVer();
  // The loop test casts its rays from the point itself, so a point a little off the plane is first laid
  // onto it.
  const OdGePoint3d foot = outer.plane.closestPointTo(point);
  const int onOuter = CGeoBaseCalculate::GetPtOnLoopType(foot, outer.points, normal);
  if (onOuter != CGeoBaseCalculate::kInLoop) return onOuter;
  for (const EntFaceData* hole : holes) {
    const int onHole = CGeoBaseCalculate::GetPtOnLoopType(foot, hole->points, normal);
    if (onHole == CGeoBaseCalculate::kOnLoop) return CGeoBaseCalculate::kOnLoop;
    if (onHole == CGeoBaseCalculate::kInLoop) return CGeoBaseCalculate::kOutLoop;
  }
  return CGeoBaseCalculate::kInLoop;
}

void InnerPointsOfFace(const EntFaceData& outer, const std::vector<const EntFaceData*>& holes,
                       OdArray<OdGePoint3d>& out) {
  const OdArray<OdGePoint3d>& points = outer.points;
  const int count = static_cast<int>(points.size());
  if (count < 3) return;
  // Two weightings per corner: the centroid of the corner's triangle and a point nearer the corner, so
  // that a ray from one of them can miss an edge that passes through the other.
  for (int i = 0; i < count; ++i) {
    const OdGePoint3d& a = points[(i + count - 1) % count];
    const OdGePoint3d& b = points[i];
    const OdGePoint3d& c = points[(i + 1) % count];
    const OdGePoint3d candidates[] = {
        OdGePoint3d((a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0, (a.z + b.z + c.z) / 3.0),
        OdGePoint3d(0.3 * a.x + 0.45 * b.x + 0.25 * c.x, 0.3 * a.y + 0.45 * b.y + 0.25 * c.y,
                    0.3 * a.z + 0.45 * b.z + 0.25 * c.z),
    };
    for (const OdGePoint3d& candidate : candidates) {
      if (ClassifyOnFace(candidate, outer, holes) == CGeoBaseCalculate::kInLoop) out.append(candidate);
    }
  }
}

}  // namespace ktgeo::detail

#include <ktgeo/solid/CFaceHoleInfo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include <ktgeo/boolean/CSimFacePoly.h>
#include <ktgeo/boolean/CSimFacePolyBooleanOpr.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/mesh/CPolylineDivideTool.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/solid/detail/FaceWorkList.h>

using ktgeo::detail::DeleteWorkFaces;
using ktgeo::detail::kWorkFaceUnit;
using ktgeo::detail::WorkFaceGuard;

namespace {

constexpr double kMinAxisLength = 0.001;
// Points this close to an outline lie on it; the mesh conversion merges points this close.
constexpr double kOnEdgeDistance = 0.01;

// The frame that lays the face onto the XY plane: origin at its first point, the first edge (or the first
// point far enough from the origin) along local y, the face normal along local z. False when the points
// give no such frame: they coincide, run along the normal or are not finite.
bool FaceFrame(const OdArray<OdGePoint3d>& points, OdGeMatrix3d& frame) {
  OdGeVector3d normal;
  CGeoBaseCalculate::GetFaceVer(points, normal);
  const OdGePoint3d origin = points[0];
  OdGeVector3d xDirection(0.0, 0.0, 0.0);
  for (unsigned k = 1; k < points.size(); ++k) {
    xDirection = points[k] - origin;
    if (xDirection.length() > kMinAxisLength) break;
  }
  const OdGeVector3d yDirection = xDirection.crossProduct(normal);
  const OdGeVector3d zDirection = yDirection.crossProduct(xDirection);
  const double limit = OdGeTol::kDefault.equalVector();
  for (const OdGeVector3d* axis :
       std::initializer_list<const OdGeVector3d*>{&xDirection, &yDirection, &zDirection}) {
    const double length = axis->length();
    if (!std::isfinite(length) || length <= limit) return false;
  }
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  frame.setCoordSystem(origin, yDirection.normal(), xDirection.normal(), zDirection.normal());
  return !frame.isSingular();
}

OdArray<OdGePoint3d> Transformed(const OdArray<OdGePoint3d>& points, const OdGeMatrix3d& matrix) {
  OdArray<OdGePoint3d> moved;
  moved.reserve(points.size());
  for (const OdGePoint3d& point : points)
    moved.append(OdGePoint3d(point).transformBy(matrix));
  return moved;
}

// The clipper drops vertices that lie on a straight run of an outline, but the faces next to this one
// meet it there (the corners of a triangulated side on the rim of a cut), so each edge of a result loop
// takes back the source vertices that lie on it, in order along it.
OdArray<OdGePoint3d> WithSourceVertices(const OdArray<OdGePoint3d>& loop,
                                        const OdArray<OdGePoint3d>& sources) {
  OdArray<OdGePoint3d> restored;
  const unsigned count = loop.size();
  for (unsigned i = 0; i < count; ++i) {
    const OdGePoint3d& start = loop[i];
    const OdGePoint3d& end = loop[(i + 1) % count];
    restored.append(start);
    const OdGeVector3d edge = end - start;
    const double lengthSquared = edge.lengthSqrd();
    if (lengthSquared <= kOnEdgeDistance * kOnEdgeDistance) continue;
    std::vector<std::pair<double, OdGePoint3d>> between;
    for (const OdGePoint3d& source : sources) {
      const double t = (source - start).dotProduct(edge) / lengthSquared;
      if (t <= 0.0 || t >= 1.0) continue;
      if (source.distanceTo(start + edge * t) > kOnEdgeDistance) continue;
      if (source.distanceTo(start) <= kOnEdgeDistance || source.distanceTo(end) <= kOnEdgeDistance) continue;
      between.emplace_back(t, source);
    }
    std::stable_sort(between.begin(), between.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [t, point] : between)
      if (restored.last().distanceTo(point) > kOnEdgeDistance) restored.append(point);
  }
  return restored;
}

// Frees the read-back groups of a face polygon when the scope ends, also when an exception passes.
class GroupsGuard {
 public:
  explicit GroupsGuard(KtArray<KtArray<CPolylineDivideTool*>*>& groups) : m_groups(groups) {}
  ~GroupsGuard() { CSimFacePolyBooleanOpr::FreeFacePoly(m_groups); }
  GroupsGuard(const GroupsGuard&) = delete;
  GroupsGuard& operator=(const GroupsGuard&) = delete;

 private:
  KtArray<KtArray<CPolylineDivideTool*>*>& m_groups;
};

}  // namespace

CFaceHoleInfo::CFaceHoleInfo(EntFaceData_EdgeVis* outerFace) {
  faces.Add(outerFace);
}

CFaceHoleInfo::~CFaceHoleInfo() = default;

void CFaceHoleInfo::AddHole(EntFaceData_EdgeVis* hole) {
  holes.Add(hole);
}

bool CFaceHoleInfo::IsMainFace(const EntFaceData_EdgeVis* face) const {
  for (const EntFaceData_EdgeVis* held : faces)
    if (held == face) return true;
  return false;
}

bool CFaceHoleInfo::DoSplitFace() {
  if (faces.IsEmpty()) return false;
  const EntFaceData_EdgeVis& outer = *faces[0];
  if (outer.points.isEmpty()) return false;

  OdGeMatrix3d frame;
  if (!FaceFrame(outer.points, frame)) return false;
  const OdGeMatrix3d toLocal = frame.inverse();
  const OdGeVector3d facing = ktgeo::detail::LoopAreaVector(outer.points);
  OdArray<OdGePoint3d> sources = outer.points;
  for (const EntFaceData_EdgeVis* hole : holes)
    sources.append(hole->points);

  CSimFacePoly remaining;
  remaining.SetData(Transformed(outer.points, toLocal), 0, 0);
  for (const EntFaceData_EdgeVis* hole : holes) {
    CSimFacePoly cut;
    cut.SetData(Transformed(hole->points, toLocal), 0, 0);
    // A hole that misses the face makes the difference fail, which leaves the face as it was.
    CSimFacePolyBooleanOpr::BooleanOperFace(remaining, cut, Zeph::kDifference);
  }

  KtArray<KtArray<CPolylineDivideTool*>*> groups;
  GroupsGuard groupsGuard(groups);
  remaining.GetPolylineDivideInfo(groups);

  // The new faces are built before the old ones go, so that a failure leaves the info as it was.
  KtArray<EntFaceData_EdgeVis*> newFaces;
  KtArray<EntFaceData_EdgeVis*> newHoles;
  WorkFaceGuard facesGuard(newFaces);
  WorkFaceGuard holesGuard(newHoles);
  for (KtArray<CPolylineDivideTool*>* group : groups) {
    for (int i = 0; i < group->GetSize(); ++i) {
      CPolylineDivideTool& tool = *(*group)[i];
      tool.transformBy(frame);
      OdArray<OdGePoint3d> loop;
      tool.GetPoints(loop);
      OdArray<OdGePoint3d> points = WithSourceVertices(loop, sources);
      // The pieces keep the side that the face showed: outer loops run as the face ran, holes the other
      // way, whatever order the clipper gave them.
      const bool isOuter = i == 0;
      if ((ktgeo::detail::LoopAreaVector(points).dotProduct(facing) < 0.0) == isOuter) points.reverse();
      Owned<EntFaceData_EdgeVis> face = MakeOwned<EntFaceData_EdgeVis>(kWorkFaceUnit);
      face->Set(points);
      (isOuter ? newFaces : newHoles).Add(face.get());
      (void)face.release();
    }
  }

  DeleteWorkFaces(faces);
  DeleteWorkFaces(holes);
  faces.Swap(newFaces);
  holes.Swap(newHoles);
  return true;
}

bool CFaceHoleInfo::DetachFaceInfo(KtArray<EntFaceData_EdgeVis*>& facesOut,
                                   KtArray<EntFaceData_EdgeVis*>& holesOut) {
  facesOut.Append(faces);
  holesOut.Append(holes);
  faces.RemoveAll();
  holes.RemoveAll();
  return true;
}

#include <ktgeo/mesh/EntFaceData.h>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/mesh/detail/FacePlane.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/polyline/CUniteLine.h>

namespace {

// A plane normal at most this long gives no usable direction.
constexpr double kShortNormal = 0.001;
// Repeated and collinear points are removed within this before a short normal is recomputed.
constexpr double kCleanUpTol = 0.1;

// The plane through the first point with the right-hand normal of the point order, as given.
void SetPlaneFromPoints(const OdArray<OdGePoint3d>& points, OdGePlane& plane) {
  if (points.isEmpty()) return;
  OdGeVector3d normal;
  CGeoBaseCalculate::GetFaceVer(points, normal);
  plane.set(points[0], normal);
}

}  // namespace

EntFaceData::EntFaceData() = default;
EntFaceData::EntFaceData(const EntFaceData& other) = default;
EntFaceData& EntFaceData::operator=(const EntFaceData& other) = default;
EntFaceData::~EntFaceData() = default;

void EntFaceData::Set(const OdArray<OdGePoint3d>& facePoints) {
  points = facePoints;
  const int count = KtCast::ToInt(facePoints.length());
  pointIndices.clear();
  pointIndices.reserve(static_cast<unsigned>(count));
  for (int i = 0; i < count; ++i)
    pointIndices.append(i);
  SetPlaneFromPoints(points, plane);
}

void EntFaceData::Set(const EntFaceData& other) {
  pointIndices = other.pointIndices;
  points = other.points;
  plane = other.plane;
}

bool EntFaceData::TransFormByPoint(const OdGeMatrix3d& matrix) {
  for (OdGePoint3d& point : points)
    point.transformBy(matrix);
  return true;
}

bool EntFaceData::transformBy(const OdGeMatrix3d& matrix) {
  return TransFormByPoint(matrix);
}

void EntFaceData::reversePts() {
  points.reverse();
  SetPlaneFromPoints(points, plane);
}

OdGeVector3d EntFaceData::GetPlaneVer() const {
  const OdGeVector3d stored = plane.normal();
  if (stored.length() > kShortNormal) return stored;
  OdArray<OdGePoint3d> cleaned = points;
  CUniteLine::UniteLoopLine3d(cleaned, kCleanUpTol);
  OdGePlane spanned;
  if (cleaned.length() >= 3 && ktgeo::detail::SetPlaneThrough(cleaned[0], cleaned[1], cleaned[2], spanned)) {
    return spanned.normal();
  }
  return stored;
}

EntFaceData_EdgeVis::EntFaceData_EdgeVis() = default;
EntFaceData_EdgeVis::EntFaceData_EdgeVis(const EntFaceData_EdgeVis& other) = default;
EntFaceData_EdgeVis& EntFaceData_EdgeVis::operator=(const EntFaceData_EdgeVis& other) = default;
EntFaceData_EdgeVis::~EntFaceData_EdgeVis() = default;

void EntFaceData_EdgeVis::Set(const OdArray<OdGePoint3d>& facePoints) {
  EntFaceData::Set(facePoints);
  edgeFlags.RemoveAll();
  edgeFlags.SetSize(KtCast::ToInt(facePoints.length()));
  for (unsigned char& flag : edgeFlags)
    flag = 1;
}

void EntFaceData_EdgeVis::Set(const EntFaceData& other) {
  EntFaceData::Set(other);
  for (unsigned char& flag : edgeFlags)
    flag = 1;
}

void EntFaceData_EdgeVis::Set(const EntFaceData_EdgeVis& other) {
  EntFaceData::Set(static_cast<const EntFaceData&>(other));
  if (this != &other) edgeFlags.Copy(other.edgeFlags);
}

void EntFaceData_EdgeVis::AddFacePointWithEdgeVis(const OdGePoint3d& point, unsigned char flag) {
  pointIndices.append(KtCast::ToInt(pointIndices.length()));
  points.append(point);
  edgeFlags.Add(flag);
}

#pragma once

#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

namespace ktgeo::detail {

/// The unit under which the face splitting and the plane cut register the faces they make.
constexpr char kWorkFaceUnit[] = "GeoBooleanOper\\FaceLineData";

/// Twice the vector area of the closed point loop (the Newell sum): its direction is the right-hand
/// normal of the point order, its length twice the enclosed area. Zero for fewer than 3 points.
inline OdGeVector3d LoopAreaVector(const OdArray<OdGePoint3d>& loop) {
  OdGeVector3d sum(0.0, 0.0, 0.0);
  const int count = static_cast<int>(loop.size());
  // Measured from the first point, so that far-off coordinates do not swamp the sum.
  for (int i = 1; i + 1 < count; ++i)
    sum += (loop[i] - loop[0]).crossProduct(loop[i + 1] - loop[0]);
  return sum;
}

/// The unsigned area enclosed by the closed planar point loop, in square drawing units.
inline double LoopArea(const OdArray<OdGePoint3d>& loop) {
  return 0.5 * LoopAreaVector(loop).length();
}

/// Unregisters and deletes every face of `faces` and empties the list.
inline void DeleteWorkFaces(KtArray<EntFaceData_EdgeVis*>& faces) {
  for (EntFaceData_EdgeVis* face : faces)
    DeleteRegistered(face, kWorkFaceUnit);
  faces.RemoveAll();
}

/// Owns the faces of a work list for one scope: whatever the list holds when the scope ends, also when an
/// exception passes, is deleted.
class WorkFaceGuard {
 public:
  explicit WorkFaceGuard(KtArray<EntFaceData_EdgeVis*>& faces) : m_faces(faces) {}
  ~WorkFaceGuard() { DeleteWorkFaces(m_faces); }
  WorkFaceGuard(const WorkFaceGuard&) = delete;
  WorkFaceGuard& operator=(const WorkFaceGuard&) = delete;

 private:
  KtArray<EntFaceData_EdgeVis*>& m_faces;
};

}  // namespace ktgeo::detail

#pragma once

#include <unordered_map>
#include <vector>

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

namespace ktgeo::detail {

/// The hole faces of a topology, by the outer face they belong to, in topology order.
class FaceHoles {
 public:
  explicit FaceHoles(const CFaceLineData& topology);

  /// The holes of `outer`; empty for a face without holes.
  const std::vector<const EntFaceData*>& Of(const EntFaceData* outer) const;

 private:
  std::unordered_map<const EntFaceData*, std::vector<const EntFaceData*>> m_holes;
  std::vector<const EntFaceData*> m_none;
};

/// Where `point`, laid onto the plane of `outer`, falls on the face with its holes: 0 on its outline
/// or a hole's, 1 outside the outline or inside a hole, 2 inside the face.
int ClassifyOnFace(const OdGePoint3d& point, const EntFaceData& outer,
                   const std::vector<const EntFaceData*>& holes);

/// Appends points strictly inside `outer` and clear of its holes: points inside the triangles of
/// consecutive vertices, in vertex order, that the face holds.
void InnerPointsOfFace(const EntFaceData& outer, const std::vector<const EntFaceData*>& holes,
                       OdArray<OdGePoint3d>& out);

}  // namespace ktgeo::detail

#pragma once

#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

namespace ktgeo::detail {

/// Finds mesh points by position while faces are written into a mesh: the answer is the lowest index
/// whose point lies closer than the merge distance, as a scan of the mesh's points in index order would
/// give, or a new point appended with point flag 1.
class MeshPointIndex {
 public:
  /// Points closer than this are one mesh point.
  static constexpr double kMergeDistance = 0.01;

  /// Indexes the points that `mesh` holds already; the mesh must outlive the index and gain points only
  /// through it.
  explicit MeshPointIndex(Ent3dData& mesh) : m_mesh(mesh) {
    const int count = KtCast::ToInt(mesh.points.length());
    for (int i = 0; i < count; ++i)
      m_grid.InsertPoint(i, mesh.points[static_cast<unsigned>(i)]);
  }

  /// The index of the first mesh point closer than the merge distance to `point`, appending the point
  /// when there is none.
  int FindOrAddMeshPoint(const OdGePoint3d& point) {
    const OdGePoint3d* data = m_mesh.points.asArrayPtr();
    const int found =
        m_grid.FindFirstPoint(point, [&](int i) { return data[i].distanceTo(point) < kMergeDistance; });
    if (found >= 0) return found;
    const int added = KtCast::ToInt(m_mesh.points.append(point));
    m_mesh.pointFlags.Add(true);
    m_grid.InsertPoint(added, point);
    return added;
  }

 private:
  Ent3dData& m_mesh;
  PointGrid3d m_grid{kMergeDistance};
};

}  // namespace ktgeo::detail

#pragma once

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

namespace ktgeo::detail {

/// Where the topologies handed to the solid operations are registered.
constexpr char kSceneTopologyUnit[] = "GeoBooleanOper\\EntData";

inline void TransformPoints(OdArray<OdGePoint3d>& points, const OdGeMatrix3d& matrix) {
  for (OdGePoint3d& point : points)
    point.transformBy(matrix);
}

/// Widens `extents` by every point; an empty list leaves it as it was.
inline void AddPoints(const OdArray<OdGePoint3d>& points, OdGeExtents3d& extents) {
  for (const OdGePoint3d& point : points)
    extents.addPoint(point);
}

/// Builds the face and edge topology of the mesh `points`, `faceList`, `edgeVis` and appends `owner` to
/// `owners` and the topology (registered; the caller owns it) to `topologies`. The topology is built
/// before anything is appended, so that a face list with a bad index (which raises) leaves both lists as
/// they were.
inline void AppendTopology(void* owner, const OdArray<OdGePoint3d>& points, const KtArray<long>& faceList,
                           const KtArray<unsigned char>& edgeVis, KtArray<void*>& owners,
                           KtArray<CFaceLineData*>& topologies) {
  Owned<CFaceLineData> topology = MakeOwned<CFaceLineData>(kSceneTopologyUnit);
  topology->SetData(points, faceList, edgeVis);
  owners.Add(owner);
  topologies.Add(topology.release());
}

}  // namespace ktgeo::detail

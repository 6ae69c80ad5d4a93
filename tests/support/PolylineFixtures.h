#pragma once

#include <vector>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

namespace support {

/// One vertex of a polyline: its point and the bulge of the segment that starts there.
struct Vertex {
  double x;
  double y;
  double bulge = 0.0;
  double z = 0.0;
};

/// A polyline through `vertices`, in order, closed as asked, with the plane normal `normal`.
inline KtDbPLine MakePoly(const std::vector<Vertex>& vertices, int closed,
                          const OdGeVector3d& normal = OdGeVector3d::kZAxis) {
  KtDbPLine pl;
  for (const Vertex& v : vertices)
    pl.addVertexAt(pl.numVerts(), OdGePoint3d(v.x, v.y, v.z), v.bulge);
  pl.setClosed(closed);
  if (normal != OdGeVector3d::kZAxis) pl.setNormal(normal);
  return pl;
}

}  // namespace support

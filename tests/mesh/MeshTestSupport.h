#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/mesh/Ent3dData.h>

#include <support/MemoryRegistrations.h>

namespace mesh_test {

using support::MemoryBalance;

struct PlanPoint {
  double x;
  double y;
};

/// A mesh from points and faces given as index lists (a negative first entry is not used: holes are
/// given with `hole` true).
struct FaceSpec {
  std::vector<long> indices;
  bool hole = false;
};

inline Ent3dData MakeMesh(const std::vector<OdGePoint3d>& points, const std::vector<FaceSpec>& faces) {
  Ent3dData mesh;
  for (const OdGePoint3d& p : points) {
    mesh.points.append(p);
    mesh.pointFlags.Add(true);
  }
  for (const FaceSpec& face : faces) {
    const long count = static_cast<long>(face.indices.size());
    mesh.faceList.Add(face.hole ? -count : count);
    for (long index : face.indices)
      mesh.faceList.Add(index);
  }
  return mesh;
}

/// A prism over a counter-clockwise plan outline: bottom face seen from below, top face seen from
/// above, and one quadrilateral per outline edge, all running counter-clockwise seen from outside.
inline Ent3dData MakePrism(const std::vector<PlanPoint>& outline, double bottom, double top) {
  const long n = static_cast<long>(outline.size());
  std::vector<OdGePoint3d> points;
  for (const PlanPoint& p : outline)
    points.emplace_back(p.x, p.y, bottom);
  for (const PlanPoint& p : outline)
    points.emplace_back(p.x, p.y, top);
  std::vector<FaceSpec> faces;
  FaceSpec bottomFace, topFace;
  for (long i = n - 1; i >= 0; --i)
    bottomFace.indices.push_back(i);
  for (long i = 0; i < n; ++i)
    topFace.indices.push_back(n + i);
  faces.push_back(bottomFace);
  faces.push_back(topFace);
  for (long i = 0; i < n; ++i) {
    const long next = (i + 1) % n;
    faces.push_back(FaceSpec{{i, next, n + next, n + i}});
  }
  return MakeMesh(points, faces);
}

inline Ent3dData MakeBox() {
  return MakePrism({{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}, 0, 300);
}

inline Ent3dData MakeLPrism() {
  return MakePrism({{0, 0}, {400, 0}, {400, 150}, {150, 150}, {150, 500}, {0, 500}}, -100, 250);
}

/// Every face split into a fan of triangles from its first point (sound for the star-shaped faces of
/// the fixtures above).
inline Ent3dData Triangulate(const Ent3dData& mesh) {
  Ent3dData out;
  out.points = mesh.points;
  for (bool flag : mesh.pointFlags)
    out.pointFlags.Add(flag);
  int p = 0;
  while (p < mesh.faceList.GetSize()) {
    const int n = static_cast<int>(mesh.faceList[p]);
    for (int k = 1; k + 1 < n; ++k) {
      out.faceList.Add(3);
      out.faceList.Add(mesh.faceList[p + 1]);
      out.faceList.Add(mesh.faceList[p + 1 + k]);
      out.faceList.Add(mesh.faceList[p + 2 + k]);
    }
    p += n + 1;
  }
  return out;
}

/// The distinct unordered index pairs of the faces' edges, with the number of faces along each, counted
/// straight from the face list.
inline std::map<std::pair<long, long>, int> CountEdges(const Ent3dData& mesh) {
  std::map<std::pair<long, long>, int> edges;
  int p = 0;
  while (p < mesh.faceList.GetSize()) {
    const long count = mesh.faceList[p];
    const int n = static_cast<int>(count < 0 ? -count : count);
    for (int k = 0; k < n; ++k) {
      const long a = mesh.faceList[p + 1 + k];
      const long b = mesh.faceList[p + 1 + (k + 1) % n];
      ++edges[{std::min(a, b), std::max(a, b)}];
    }
    p += n + 1;
  }
  return edges;
}

inline KtDbPLine MakePolyline(std::initializer_list<std::pair<OdGePoint3d, double>> vertices, int closed) {
  KtDbPLine polyline;
  for (const auto& [point, bulge] : vertices)
    polyline.addVertexAt(polyline.numVerts(), point, bulge);
  polyline.setClosed(closed);
  return polyline;
}

}  // namespace mesh_test

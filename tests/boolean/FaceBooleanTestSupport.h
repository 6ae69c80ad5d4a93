#pragma once

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

#include <support/MemoryRegistrations.h>

namespace facetest {

using support::MemoryBalance;

struct Plan {
  double x;
  double y;
};
using Loop = std::vector<Plan>;

inline Loop Rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline Loop Reversed(Loop loop) {
  return Loop(loop.rbegin(), loop.rend());
}

/// The loop started `shift` vertices later.
inline Loop Rotated(const Loop& loop, std::size_t shift) {
  Loop out;
  for (std::size_t i = 0; i < loop.size(); ++i)
    out.push_back(loop[(i + shift) % loop.size()]);
  return out;
}

/// A star-shaped polygon of `n` corners around (cx, cy) whose radii vary at random in [r/2, r].
inline Loop RandomStar(std::mt19937& random, double cx, double cy, double r, int n) {
  std::uniform_real_distribution<double> radius(0.5 * r, r);
  Loop loop;
  for (int i = 0; i < n; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / n;
    const double rho = radius(random);
    loop.push_back({cx + rho * std::cos(angle), cy + rho * std::sin(angle)});
  }
  return loop;
}

inline OdArray<OdGePoint3d> Points(const Loop& loop, double z = 0.0) {
  OdArray<OdGePoint3d> points;
  for (const Plan& p : loop)
    points.append(OdGePoint3d(p.x, p.y, z));
  return points;
}

inline KtDbPLine Polyline(const Loop& loop, double z = 0.0) {
  KtDbPLine polyline;
  for (const Plan& p : loop)
    polyline.addVertexAt(polyline.numVerts(), OdGePoint3d(p.x, p.y, z), 0.0);
  polyline.setClosed(1);
  return polyline;
}

/// A closed circle of radius r drawn as two half arcs.
inline KtDbPLine Circle(double cx, double cy, double r) {
  KtDbPLine polyline;
  polyline.addVertexAt(0, OdGePoint3d(cx + r, cy, 0.0), 1.0);
  polyline.addVertexAt(1, OdGePoint3d(cx - r, cy, 0.0), 1.0);
  polyline.setClosed(1);
  return polyline;
}

/// A mesh of faces given as loops, each (outer or hole) with its own points; holes follow their outer.
struct FaceLoop {
  Loop loop;
  bool hole = false;
};

inline Ent3dData MeshOf(const std::vector<FaceLoop>& faces, double z = 0.0) {
  Ent3dData mesh;
  for (const FaceLoop& face : faces) {
    const long n = static_cast<long>(face.loop.size());
    mesh.faceList.Add(face.hole ? -n : n);
    for (const Plan& p : face.loop) {
      mesh.faceList.Add(static_cast<long>(mesh.points.length()));
      mesh.points.append(OdGePoint3d(p.x, p.y, z));
      mesh.pointFlags.Add(true);
    }
  }
  return mesh;
}

/// The vector area of a closed 3D point loop (Newell): its length is the loop's area, its direction
/// the right-hand normal of the point order.
inline OdGeVector3d VectorArea(const std::vector<OdGePoint3d>& loop) {
  OdGeVector3d sum(0.0, 0.0, 0.0);
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const OdGePoint3d& a = loop[i];
    const OdGePoint3d& b = loop[(i + 1) % loop.size()];
    sum += OdGeVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  }
  return sum * 0.5;
}

/// The faces of a mesh as point loops, read straight from the face list, with the sign of their count.
struct MeshFace {
  std::vector<OdGePoint3d> points;
  bool hole;
};

inline std::vector<MeshFace> Faces(const Ent3dData& mesh) {
  std::vector<MeshFace> faces;
  int p = 0;
  while (p < mesh.faceList.GetSize()) {
    const long count = mesh.faceList[p];
    const int n = static_cast<int>(count < 0 ? -count : count);
    MeshFace face{{}, count < 0};
    for (int k = 0; k < n; ++k)
      face.points.push_back(mesh.points[static_cast<unsigned>(mesh.faceList[p + 1 + k])]);
    faces.push_back(face);
    p += n + 1;
  }
  return faces;
}

/// The area a mesh of planar faces covers: outer faces added, holes taken away.
inline double CoveredArea(const Ent3dData& mesh) {
  double area = 0.0;
  for (const MeshFace& face : Faces(mesh)) {
    const double a = VectorArea(face.points).length();
    area += face.hole ? -a : a;
  }
  return area;
}

inline double LoopArea(const Loop& loop) {
  std::vector<OdGePoint3d> points;
  for (const Plan& p : loop)
    points.emplace_back(p.x, p.y, 0.0);
  return VectorArea(points).length();
}

/// The number of faces with a negative count.
inline int HoleCount(const Ent3dData& mesh) {
  int holes = 0;
  for (const MeshFace& face : Faces(mesh))
    holes += face.hole ? 1 : 0;
  return holes;
}

}  // namespace facetest

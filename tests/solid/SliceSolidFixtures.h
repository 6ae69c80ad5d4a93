#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

// Building-like solids for the plane cut and the line split: prisms over a profile, with an optional
// hole, as quads or as triangles, in any placement.
namespace slicefixtures {

struct Point2 {
  double u;
  double v;
};

using Profile = std::vector<Point2>;

// A counter-clockwise profile with an optional counter-clockwise hole, extruded from 0 to `height`.
struct PrismShape {
  std::string name;
  Profile outer;
  Profile hole;  // empty for none; when triangulated it must pair with `outer` corner by corner
  double height;
  bool standing;  // false: the profile is drawn in the XZ plane and extruded along -y, as a wall
};

inline double ProfileArea(const Profile& profile) {
  double sum = 0.0;
  for (size_t i = 0; i < profile.size(); ++i) {
    const Point2& a = profile[i];
    const Point2& b = profile[(i + 1) % profile.size()];
    sum += a.u * b.v - b.u * a.v;
  }
  return 0.5 * sum;
}

// The centroid of the profile less its hole.
inline Point2 ProfileCentroid(const PrismShape& shape) {
  auto moments = [](const Profile& profile, double& area, double& mu, double& mv) {
    area = mu = mv = 0.0;
    for (size_t i = 0; i < profile.size(); ++i) {
      const Point2& a = profile[i];
      const Point2& b = profile[(i + 1) % profile.size()];
      const double cross = a.u * b.v - b.u * a.v;
      area += 0.5 * cross;
      mu += (a.u + b.u) * cross / 6.0;
      mv += (a.v + b.v) * cross / 6.0;
    }
  };
  double area = 0, mu = 0, mv = 0, holeArea = 0, holeMu = 0, holeMv = 0;
  moments(shape.outer, area, mu, mv);
  if (!shape.hole.empty()) moments(shape.hole, holeArea, holeMu, holeMv);
  const double net = area - holeArea;
  return {(mu - holeMu) / net, (mv - holeMv) / net};
}

inline double PrismVolume(const PrismShape& shape) {
  return (ProfileArea(shape.outer) - (shape.hole.empty() ? 0.0 : ProfileArea(shape.hole))) * shape.height;
}

inline Profile RegularProfile(int count, double radius, double phase = 0.0) {
  Profile profile;
  for (int i = 0; i < count; ++i) {
    const double angle = phase + 2.0 * M_PI * i / count;
    profile.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return profile;
}

inline std::vector<PrismShape> BuildingShapes() {
  return {
      {"box", {{0, 0}, {400, 0}, {400, 300}, {0, 300}}, {}, 200, true},
      {"L", {{0, 0}, {400, 0}, {400, 150}, {150, 150}, {150, 400}, {0, 400}}, {}, 300, true},
      {"U",
       {{0, 0}, {600, 0}, {600, 200}, {400, 200}, {400, 40}, {200, 40}, {200, 200}, {0, 200}},
       {},
       300,
       true},
      {"tube", RegularProfile(24, 300.0), RegularProfile(24, 200.0), 500, true},
      {"wall",
       {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}},
       {{300, 200}, {700, 200}, {700, 500}, {300, 500}},
       200,
       false},
  };
}

// Triangles of a simple counter-clockwise polygon by ear clipping, as index triples.
inline std::vector<std::vector<int>> EarClip(const Profile& profile) {
  std::vector<int> left;
  for (int i = 0; i < static_cast<int>(profile.size()); ++i)
    left.push_back(i);
  auto cross = [&](int a, int b, int c) {
    return (profile[b].u - profile[a].u) * (profile[c].v - profile[a].v) -
           (profile[b].v - profile[a].v) * (profile[c].u - profile[a].u);
  };
  std::vector<std::vector<int>> triangles;
  while (left.size() > 3) {
    const int n = static_cast<int>(left.size());
    for (int k = 0; k < n; ++k) {
      const int a = left[(k + n - 1) % n], b = left[k], c = left[(k + 1) % n];
      if (cross(a, b, c) <= 0) continue;
      bool empty = true;
      for (int other : left) {
        if (other == a || other == b || other == c) continue;
        if (cross(a, b, other) >= 0 && cross(b, c, other) >= 0 && cross(c, a, other) >= 0) empty = false;
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      left.erase(left.begin() + k);
      break;
    }
  }
  triangles.push_back(left);
  return triangles;
}

class MeshBuilder {
 public:
  int AddPoint(const OdGePoint3d& point) {
    mesh.points.append(point);
    mesh.pointFlags.Add(true);
    return static_cast<int>(mesh.points.size()) - 1;
  }
  void AddFace(const std::vector<int>& indices, bool hole = false) {
    const long count = static_cast<long>(indices.size());
    mesh.faceList.Add(hole ? -count : count);
    for (int index : indices)
      mesh.faceList.Add(index);
  }
  Ent3dData mesh;
};

// The prism as a closed mesh whose faces run counter-clockwise seen from outside; `placement` moves it.
inline Ent3dData BuildPrism(const PrismShape& shape, bool triangulated, const OdGeMatrix3d& placement) {
  MeshBuilder builder;
  auto place = [&](const Point2& p, double w) {
    const OdGePoint3d local = shape.standing ? OdGePoint3d(p.u, p.v, w) : OdGePoint3d(p.u, -w, p.v);
    return OdGePoint3d(local).transformBy(placement);
  };
  auto ring = [&](const Profile& profile, double w) {
    std::vector<int> indices;
    for (const Point2& p : profile)
      indices.push_back(builder.AddPoint(place(p, w)));
    return indices;
  };
  const int n = static_cast<int>(shape.outer.size());
  const int m = static_cast<int>(shape.hole.size());
  const std::vector<int> bottom = ring(shape.outer, 0.0);
  const std::vector<int> top = ring(shape.outer, shape.height);
  const std::vector<int> holeBottom = ring(shape.hole, 0.0);
  const std::vector<int> holeTop = ring(shape.hole, shape.height);

  auto quad = [&](int a, int b, int c, int d) {
    if (triangulated) {
      builder.AddFace({a, b, c});
      builder.AddFace({a, c, d});
    } else {
      builder.AddFace({a, b, c, d});
    }
  };
  for (int i = 0; i < n; ++i)
    quad(bottom[i], bottom[(i + 1) % n], top[(i + 1) % n], top[i]);
  for (int i = 0; i < m; ++i)
    quad(holeBottom[(i + 1) % m], holeBottom[i], holeTop[i], holeTop[(i + 1) % m]);

  auto reversed = [](std::vector<int> indices) { return std::vector<int>(indices.rbegin(), indices.rend()); };
  if (!triangulated) {
    builder.AddFace(reversed(bottom));
    if (m > 0) builder.AddFace(holeBottom, true);
    builder.AddFace(top);
    if (m > 0) builder.AddFace(reversed(holeTop), true);
  } else if (m > 0) {
    // The ring between the outline and the hole, corner paired with corner.
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      builder.AddFace({top[i], top[j], holeTop[j]});
      builder.AddFace({top[i], holeTop[j], holeTop[i]});
      builder.AddFace({bottom[j], bottom[i], holeBottom[i]});
      builder.AddFace({bottom[j], holeBottom[i], holeBottom[j]});
    }
  } else {
    for (const std::vector<int>& t : EarClip(shape.outer)) {
      builder.AddFace({top[t[0]], top[t[1]], top[t[2]]});
      builder.AddFace({bottom[t[2]], bottom[t[1]], bottom[t[0]]});
    }
  }
  return builder.mesh;
}

// A turn about an oblique axis and a shift, to take the solids off the axes.
inline OdGeMatrix3d Turned() {
  OdGeMatrix3d turn = OdGeMatrix3d::rotation(0.7, OdGeVector3d(1.0, 2.0, 3.0).normal());
  return OdGeMatrix3d::translation(OdGeVector3d(1234.5, -678.25, 90.125)) * turn;
}

// The net area of a mesh of planar faces: each outer face less its holes.
inline double NetArea(const Ent3dData& mesh) {
  double area = 0.0;
  for (int pos = 0; pos < mesh.faceList.GetSize();) {
    const long count = mesh.faceList[pos];
    const long size = count < 0 ? -count : count;
    OdGeVector3d sum(0, 0, 0);
    const OdGePoint3d first = mesh.points[mesh.faceList[pos + 1]];
    for (long k = 1; k + 1 < size; ++k)
      sum += (mesh.points[mesh.faceList[pos + 1 + k]] - first)
                 .crossProduct(mesh.points[mesh.faceList[pos + 2 + k]] - first);
    area += (count < 0 ? -0.5 : 0.5) * sum.length();
    pos += 1 + static_cast<int>(size);
  }
  return area;
}

// Whether the 2D point lies inside the polygon, by counting the edges that a ray to +u crosses.
inline bool InProfile(const Profile& profile, double u, double v) {
  bool inside = false;
  for (size_t i = 0, j = profile.size() - 1; i < profile.size(); j = i++) {
    const Point2& a = profile[i];
    const Point2& b = profile[j];
    if ((a.v > v) != (b.v > v) && u < a.u + (v - a.v) * (b.u - a.u) / (b.v - a.v)) inside = !inside;
  }
  return inside;
}

// Whether the point, already taken back into the prism's own coordinates, lies inside the prism.
inline bool InPrism(const PrismShape& shape, const OdGePoint3d& placed, const OdGeMatrix3d& placement) {
  const OdGePoint3d local = OdGePoint3d(placed).transformBy(placement.inverse());
  const double u = local.x;
  const double v = shape.standing ? local.y : local.z;
  const double w = shape.standing ? local.z : -local.y;
  if (w <= 0.0 || w >= shape.height) return false;
  return InProfile(shape.outer, u, v) && (shape.hole.empty() || !InProfile(shape.hole, u, v));
}

}  // namespace slicefixtures

#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

#include "SliceSolidFixtures.h"

// Every building solid as quads and as triangles, in place and turned off the axes.
namespace solidcases {

using slicefixtures::PrismShape;
using slicefixtures::Profile;

struct SolidCase {
  std::string name;
  PrismShape shape;
  OdGeMatrix3d placement;
  Ent3dData mesh;
};

inline std::vector<SolidCase> AllSolids() {
  std::vector<SolidCase> cases;
  for (const PrismShape& shape : slicefixtures::BuildingShapes()) {
    for (bool triangulated : {false, true}) {
      for (bool turned : {false, true}) {
        const OdGeMatrix3d placement = turned ? slicefixtures::Turned() : OdGeMatrix3d::kIdentity;
        cases.push_back({shape.name + (triangulated ? " triangles" : " quads") + (turned ? " turned" : ""),
                         shape, placement, slicefixtures::BuildPrism(shape, triangulated, placement)});
      }
    }
  }
  return cases;
}

// A point given in the prism's own coordinates (u, v across the profile, w along the extrusion).
inline OdGePoint3d Place(const SolidCase& solid, double u, double v, double w) {
  const OdGePoint3d local = solid.shape.standing ? OdGePoint3d(u, v, w) : OdGePoint3d(u, -w, v);
  return OdGePoint3d(local).transformBy(solid.placement);
}

// The direction of a local axis (0 u, 1 v, 2 w) once placed.
inline OdGeVector3d PlaneAxis(const SolidCase& solid, int axis) {
  const OdGeVector3d local[3] = {OdGeVector3d(1, 0, 0),
                                 solid.shape.standing ? OdGeVector3d(0, 1, 0) : OdGeVector3d(0, 0, 1),
                                 solid.shape.standing ? OdGeVector3d(0, 0, 1) : OdGeVector3d(0, -1, 0)};
  return OdGeVector3d(local[axis]).transformBy(solid.placement);
}

// The length of the line {coordinate `axis` of the profile = c} inside the polygon.
inline double ChordLength(const Profile& profile, int axis, double c) {
  std::vector<double> crossings;
  for (size_t i = 0; i < profile.size(); ++i) {
    const auto& a = profile[i];
    const auto& b = profile[(i + 1) % profile.size()];
    const double ca = axis == 0 ? a.u : a.v, cb = axis == 0 ? b.u : b.v;
    const double oa = axis == 0 ? a.v : a.u, ob = axis == 0 ? b.v : b.u;
    if ((ca > c) != (cb > c)) crossings.push_back(oa + (c - ca) * (ob - oa) / (cb - ca));
  }
  std::sort(crossings.begin(), crossings.end());
  double length = 0.0;
  for (size_t i = 0; i + 1 < crossings.size(); i += 2)
    length += crossings[i + 1] - crossings[i];
  return length;
}

// The signed volume enclosed by all faces of the mesh, holes included: positive when the faces run
// counter-clockwise seen from outside and each hole the other way round.
inline double SignedVolume(const Ent3dData& mesh) {
  double volume = 0.0;
  for (int pos = 0; pos < mesh.faceList.GetSize();) {
    const long count = mesh.faceList[pos];
    const int size = static_cast<int>(count < 0 ? -count : count);
    const OdGePoint3d& first = mesh.points[mesh.faceList[pos + 1]];
    for (int k = 1; k + 1 < size; ++k) {
      const OdGePoint3d& b = mesh.points[mesh.faceList[pos + 1 + k]];
      const OdGePoint3d& c = mesh.points[mesh.faceList[pos + 2 + k]];
      volume += first.asVector().dotProduct(b.asVector().crossProduct(c.asVector())) / 6.0;
    }
    pos += 1 + size;
  }
  return volume;
}

// Each face of the mesh in reverse point order.
inline Ent3dData Reversed(const Ent3dData& mesh, unsigned everyNth = 1) {
  Ent3dData out = mesh;
  unsigned face = 0;
  for (int pos = 0; pos < out.faceList.GetSize(); ++face) {
    const long count = out.faceList[pos];
    const int size = static_cast<int>(count < 0 ? -count : count);
    if (face % everyNth == 0)
      std::reverse(out.faceList.begin() + pos + 1, out.faceList.begin() + pos + 1 + size);
    pos += 1 + size;
  }
  return out;
}

// The area of a mesh of planar faces, each hole taken off; a mesh of holes only (a lone section loop)
// counts them as faces.
inline double FaceArea(const Ent3dData& mesh) {
  bool anyOuter = false;
  for (int pos = 0; pos < mesh.faceList.GetSize();) {
    const long count = mesh.faceList[pos];
    anyOuter = anyOuter || count > 0;
    pos += 1 + static_cast<int>(count < 0 ? -count : count);
  }
  const double net = slicefixtures::NetArea(mesh);
  return anyOuter ? net : -net;
}

}  // namespace solidcases

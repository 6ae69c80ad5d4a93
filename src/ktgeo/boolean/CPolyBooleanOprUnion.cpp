#include <ktgeo/boolean/CPolyBooleanOpr.h>

#include <unordered_map>
#include <vector>

#include <ktgeo/boolean/detail/ClipPolygonTrans.h>
#include <ktgeo/boolean/detail/FaceClip.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/clipper/detail/PolygonSetOwner.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeTol.h>

using ktgeo::detail::ApartAxes;
using ktgeo::detail::CoincidentTolScope;
using ktgeo::detail::kPolyBooleanOprUnit;
using ktgeo::detail::MeshCombination;
using ktgeo::detail::PolygonSetOwner;

namespace {

// The direction tolerance of the grouping's parallel test.
constexpr double kGroupDirectionTol = 0.0001;
// The point tolerance of the parallel test when the faces of a mesh are grouped.
constexpr double kMeshGroupTol = 0.001;
// The clipper tolerance of the unions of coplanar faces, whatever the caller's.
constexpr double kCoplanarUnionTol = 0.001;

// Owns the groups of `DivideSameFace` for the length of a union.
class GroupsOwner {
 public:
  GroupsOwner() = default;
  GroupsOwner(const GroupsOwner&) = delete;
  GroupsOwner& operator=(const GroupsOwner&) = delete;
  ~GroupsOwner() {
    for (CPolyBooleanOpr::SameFaceToXYPlane* group : groups)
      DeleteRegistered(group, kPolyBooleanOprUnit);
  }

  KtArray<CPolyBooleanOpr::SameFaceToXYPlane*> groups{0, 8};
};

bool HasSharedPlane(const KtArray<CPolyBooleanOpr::SameFaceToXYPlane*>& groups) {
  for (const CPolyBooleanOpr::SameFaceToXYPlane* group : groups) {
    if (group->faces.GetSize() >= 2) return true;
  }
  return false;
}

// The holes of each outer face of a group, in group order. A hole whose outer face lies in another plane
// is not listed: it stands as a region of its own.
using HoleLists = std::unordered_map<const EntFaceData*, std::vector<const EntFaceData*>>;

HoleLists HolesByOuter(const KtArray<EntFaceData*>& faces) {
  HoleLists holes;
  for (const EntFaceData* face : faces) {
    if (face->parent == nullptr) holes[face];
  }
  for (const EntFaceData* face : faces) {
    if (face->parent == nullptr) continue;
    const auto outer = holes.find(face->parent);
    if (outer != holes.end()) outer->second.push_back(face);
  }
  return holes;
}

// The union of the regions of a group laid onto the XY plane, into `out` (replaced): one region per outer
// face with all its holes, so that the even-odd fill leaves the holes open.
void UniteGroup(const CPolyBooleanOpr::SameFaceToXYPlane& group, Ent3dData& out) {
  const CoincidentTolScope tolerance(kCoplanarUnionTol);
  const HoleLists holes = HolesByOuter(group.faces);
  // Every region, the first included, passes through the clipper, which also mends regions whose holes
  // reach out of them.
  PolygonSetOwner running;
  for (const EntFaceData* face : group.faces) {
    if (face->parent != nullptr && holes.contains(face->parent)) continue;
    const auto own = holes.find(face);
    PolygonSetOwner region;
    ktgeo::detail::AddFaceContour(*face, 0, region.Set());
    if (own != holes.end()) {
      for (const EntFaceData* hole : own->second)
        ktgeo::detail::AddFaceContour(*hole, 1, region.Set());
    }
    ktgeo::detail::ClipInto(beam_Union, running.Set(), region.Set());
  }
  ktgeo::detail::TransClipPolygonToEnt3d(running.Set(), out);
}

template <class AddRefused>
bool UnitePolylineFaces(const KtArray<KtDbPLine*>& plines, Ent3dData& out, double tol,
                        AddRefused addRefused) {
  if (plines.IsEmpty() || plines[0] == nullptr) return false;
  Ent3dData first;
  if (!first.SetOneFace(*plines[0])) return false;
  out = first;
  for (int i = 1; i < plines.GetSize(); ++i) {
    Ent3dData face;
    if (plines[i] == nullptr || !face.SetOneFace(*plines[i])) continue;
    // The running union lies at z 0 while the polylines may not, so only x and y tell whether they meet.
    if (ktgeo::detail::CombineMeshes(out, face, Zeph::kUnion, out, tol, ApartAxes::kPlan) ==
        MeshCombination::kApart) {
      addRefused(face);
    }
  }
  return true;
}

}  // namespace

bool CPolyBooleanOpr::UnionFace(Ent3dData& mesh, double tol) {
  if (!ktgeo::detail::FaceIndicesNamePoints(mesh.faceList, mesh.points.length())) return false;
  const CoincidentTolScope tolerance(tol);
  CFaceLineData topology;
  topology.SetData(mesh);
  const KtArray<EntFaceData*>& faces = *topology.GetEntFacePtrs();
  if (faces.GetSize() < 2) return false;

  GroupsOwner owner;
  DivideSameFace(faces, owner.groups, kMeshGroupTol);
  if (!HasSharedPlane(owner.groups)) return false;

  // Built aside and put in place at the end, so that an exception leaves the mesh as it was.
  Ent3dData rebuilt;
  for (SameFaceToXYPlane* group : owner.groups) {
    if (group->faces.GetSize() == 1) {
      AddOneFaceToEnt(*group->faces[0], rebuilt);
      continue;
    }
    group->CalDataAndTransFormPlane();
    Ent3dData united;
    UniteGroup(*group, united);
    TransFormToSourceFace(*group, united);
    rebuilt.Add3dData(united);
  }
  mesh = rebuilt;
  return true;
}

bool CPolyBooleanOpr::UnionFace(const KtArray<EntFaceData*>& faces, Ent3dData& out, double tol) {
  return BooleanOperFace(faces, Zeph::kUnion, out, tol);
}

bool CPolyBooleanOpr::UnionFace(const KtArray<KtDbPLine*>& plines, Ent3dData& out, double tol) {
  return UnitePolylineFaces(plines, out, tol, [](const Ent3dData&) {});
}

bool CPolyBooleanOpr::UnionFaceForUx(const KtArray<KtDbPLine*>& plines, Ent3dData& out, double tol) {
  return UnitePolylineFaces(plines, out, tol, [&out](const Ent3dData& face) { out.Add3dData(face); });
}

void CPolyBooleanOpr::DivideSameFace(const KtArray<EntFaceData*>& faces, KtArray<SameFaceToXYPlane*>& groups,
                                     double tol) {
  const OdGeTol parallelTol(kGroupDirectionTol, tol);
  std::vector<bool> taken(static_cast<std::size_t>(faces.GetSize()), false);
  for (int i = 0; i < faces.GetSize(); ++i) {
    if (taken[static_cast<std::size_t>(i)]) continue;
    EntFaceData* opening = faces[i];
    Owned<SameFaceToXYPlane> group = MakeOwned<SameFaceToXYPlane>(kPolyBooleanOprUnit);
    group->faces.Add(opening);
    const OdGePoint3d anchor = opening->points[0];
    for (int j = i + 1; j < faces.GetSize(); ++j) {
      EntFaceData* face = faces[j];
      if (taken[static_cast<std::size_t>(j)] || !face->plane.isParallelTo(opening->plane, parallelTol))
        continue;
      if (face->plane.distanceTo(anchor) >= beam_CoincidentTol) continue;
      group->faces.Add(face);
      taken[static_cast<std::size_t>(j)] = true;
    }
    groups.Add(group.get());
    (void)group.release();
  }
}

void CPolyBooleanOpr::TransFormToSourceFace(const SameFaceToXYPlane& group, Ent3dData& mesh) {
  if (mesh.points.isEmpty()) return;
  if (!group.xyFlag) {
    mesh.TransFormBy(group.toSourceTransform);
    return;
  }
  for (unsigned i = 0; i < mesh.points.length(); ++i)
    mesh.points[i].z = group.z;
}

void CPolyBooleanOpr::AddOneFaceToEnt(const EntFaceData& face, Ent3dData& mesh) {
  const long count = static_cast<long>(face.points.length());
  mesh.faceList.Add(face.parent != nullptr ? -count : count);
  // The edges of the topology remember which of them were hidden; a face whose edges are not all known
  // shows every edge.
  const bool edgesKnown = face.edges.GetSize() == static_cast<int>(face.points.length());
  for (unsigned k = 0; k < face.points.length(); ++k) {
    mesh.faceList.Add(static_cast<long>(mesh.points.append(face.points[k])));
    mesh.pointFlags.Add(true);
    const EntLineData* edge = edgesKnown ? face.edges[static_cast<int>(k)] : nullptr;
    mesh.edgeFlags.Add(edge != nullptr && !edge->visible ? 0 : 1);
  }
}

/*
 * Sorts a mesh's points against a plane and, when they lie on both sides, cuts each face and
 * gathers the pieces into one mesh per side. SliceSolidEnt settles the uncut cases by copying, and
 * hands the rest to SliceSolidOperFace as a topology. There the cap comes first, because making it
 * may shift the plane that the faces are then cut by. Pieces stay in guarded lists until
 * AppendSide writes them into new meshes, whose ownership passes to the output list.
 */
#include <ktgeo/solid/CSliceSolid_Plane.h>

#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/solid/CSolidInFaceCal.h>
#include <ktgeo/solid/detail/FaceWorkList.h>

using ktgeo::detail::kWorkFaceUnit;
using ktgeo::detail::WorkFaceGuard;

namespace {

constexpr char kMeshUnit[] = "GeoBooleanOper\\SliceSolid_Plane";
constexpr double kOnPlaneDistance = 0.0001;
constexpr double kAboveAngle = 0.001;
constexpr int kCapAttempts = 20;
constexpr double kCapStep = 1.0;
constexpr OdGeTol kCapTolerance(0.001, 0.001);

// These values leave through the int `side` of CheckSolidNeedSlice, so changing a number changes
// what callers receive.
enum SolidSide : int { kAllOnPlane = 0, kBothSides = 1, kAllAbove = 2, kAllBelow = -1 };

// The faces of one side of a cut: they are deleted when the cut ends, whatever happens.
struct SideFaces {
  KtArray<EntFaceData_EdgeVis*> outerFaces{0, 8};
  KtArray<EntFaceData_EdgeVis*> holeFaces{0, 8};
  KtArray<EntFaceData_EdgeVis*> cutHoles{0, 8};
  // Each guard is declared after the lists and is therefore destroyed before them, while the list
  // it refers to still exists.
  WorkFaceGuard outerGuard{outerFaces};
  WorkFaceGuard holeGuard{holeFaces};
  WorkFaceGuard cutGuard{cutHoles};
};

void AppendCopy(const Ent3dData& solid, KtArray<Ent3dData*>& out) {
  // The copy stays owned here until the list has stored its pointer; releasing it earlier would
  // leave it without an owner if Add threw.
  Owned<Ent3dData> copy = MakeOwned<Ent3dData>(kMeshUnit, solid);
  out.Add(copy.get());
  (void)copy.release();
}

// The section that closes the cut parts. A plane that meets the solid only in a point or along an edge
// gives no section, so the plane is nudged along its normal until one closes; the faces are then cut where
// the cap was made. `plane` is left as given when no section closes: an open mesh has none at any height.
bool MakeCap(const CFaceLineData& solid, OdGePlane& plane, Ent3dData& cap) {
  // The inner call gives the plane's normal and the outer one its unit vector, so a step is 1.0
  // long whatever the normal's length.
  const OdGeVector3d step = plane.normal().normal() * kCapStep;
  OdGePlane trial = plane;
  for (int attempt = 0; attempt < kCapAttempts; ++attempt) {
    // Take a pyramid with a 10 by 10 base and its apex at z = 10, and a plane through the apex
    // with normal -z. The first trial finds a single point and fails; the second, at z = 9,
    // crosses four edges and closes a 1 by 1 square.
    if (CSolidInFaceCal::CalIntersect(trial, solid, kCapTolerance, cap)) {
      plane = trial;
      return true;
    }
    trial.set(trial.pointOnPlane() + step, trial.normal());
  }
  return false;
}

void AddCapFaces(const Ent3dData& cap, SideFaces& side) {
  CFaceLineData capTopology;
  capTopology.SetData(cap);
  for (const EntFaceData* face : *capTopology.GetEntFacePtrs()) {
    Owned<EntFaceData_EdgeVis> copy = MakeOwned<EntFaceData_EdgeVis>(kWorkFaceUnit);
    // Both sides call this with the same section, and each call makes its own copies, since each
    // side deletes its own lists.
    copy->Set(*face);
    (face->parent == nullptr ? side.outerFaces : side.cutHoles).Add(copy.get());
    (void)copy.release();
  }
}

// Writes one side into a new mesh, or appends null when the side has no outer face.
void AppendSide(SideFaces& side, KtArray<Ent3dData*>& out) {
  if (side.outerFaces.IsEmpty()) {
    // The null holds the side's place, so the entry for below stays second even when nothing lies
    // above.
    out.Add(nullptr);
    return;
  }
  Owned<Ent3dData> mesh = MakeOwned<Ent3dData>(kMeshUnit);
  CFaceLineData::EntFaceData_EdgeVis2Ent3dData(side.outerFaces, side.holeFaces, side.cutHoles, *mesh);
  out.Add(mesh.get());
  (void)mesh.release();
}

}  // namespace

bool CSliceSolid_Plane::CheckPointIsUpPlane(const OdGePoint3d& point, const OdGePlane& plane, int& side) {
  // The offset is perpendicular to the plane, so its angle to the normal is near 0 or near pi.
  // With the plane z = 0 and normal +z, a point at z = 5 gives angle 0 and side 1, and one at z =
  // -5 gives pi and side 0.
  const OdGeVector3d offset = point - plane.closestPointTo(point);
  // This test must come before the angle, which has no meaning for an offset of almost no length.
  if (offset.length() < kOnPlaneDistance) return false;
  side = offset.angleTo(plane.normal()) <= kAboveAngle ? 1 : 0;
  return true;
}

bool CSliceSolid_Plane::CheckSolidNeedSlice(const Ent3dData& solid, const OdGePlane& plane, int& side) {
  const CTiming timer("CheckSolidNeedSlice", true, "CSliceSolid_Plane", false);
  return CheckSolidNeedSlice(solid.points, plane, side);
}

bool CSliceSolid_Plane::CheckSolidNeedSlice(const OdArray<OdGePoint3d>& points, const OdGePlane& plane,
                                            int& side) {
  // The result moves from on-plane to one side and then to both. Heights 0, 3 and -2 over the
  // plane z = 0 give 0, then 2, then 1, where the scan stops because no later point can change it.
  side = kAllOnPlane;
  for (const OdGePoint3d& point : points) {
    int pointSide = 0;
    if (!CheckPointIsUpPlane(point, plane, pointSide)) continue;
    if (pointSide == 1)
      side = side == kAllOnPlane ? kAllAbove : side == kAllBelow ? kBothSides : side;
    else
      side = side == kAllOnPlane ? kAllBelow : side == kAllAbove ? kBothSides : side;
    if (side == kBothSides) break;
  }
  return !points.isEmpty();
}

// The box can reach across the plane where the solid does not, so a result of both sides here does
// not prove that the solid needs a cut.
bool CSliceSolid_Plane::CheckSolidNeedSlice(const OdGeExtents3d& box, const OdGePlane& plane, int& side) {
  const OdGePoint3d low = box.minPoint();
  const OdGePoint3d high = box.maxPoint();
  OdArray<OdGePoint3d> corners;
  for (const double z : {low.z, high.z}) {
    corners.append(OdGePoint3d(low.x, low.y, z));
    corners.append(OdGePoint3d(low.x, high.y, z));
    corners.append(OdGePoint3d(high.x, high.y, z));
    corners.append(OdGePoint3d(high.x, low.y, z));
  }
  return CheckSolidNeedSlice(corners, plane, side);
}

bool CSliceSolid_Plane::SliceSolidEnt(const Ent3dData& solid, const OdGePlane& plane, int keepBelow,
                                      KtArray<Ent3dData*>& out, int cap) {
  const CTiming timer("CSliceSolid_Plane::SliceSolidEnt", true, "CSliceSolid_Plane", false);
  int side = kAllOnPlane;
  if (!CheckSolidNeedSlice(solid, plane, side)) return false;
  // Just this one entry is appended, whatever `keepBelow` says, so a caller must not count on
  // finding two. A flat mesh wholly on the plane matches neither early case and goes on to the
  // cut.
  if (side == kAllAbove) {
    AppendCopy(solid, out);
    return true;
  }
  if (side == kAllBelow) {
    if (keepBelow) {
      out.Add(nullptr);
      AppendCopy(solid, out);
    }
    return true;
  }
  // The topology cannot be built over indices that name no point; a damaged mesh is not cut.
  if (!ktgeo::detail::FaceIndicesNamePoints(solid.faceList, solid.points.length())) return false;
  const CTiming sliceTimer("CSliceSolid_Plane::SliceSolidEnt::Slice", true, "CSliceSolid_Plane", false);
  CFaceLineData topology;
  topology.SetData(solid);
  return SliceSolidOperFace(topology, plane, keepBelow, out, cap);
}

bool CSliceSolid_Plane::SliceSolidOperFace(const CFaceLineData& solid, const OdGePlane& plane, int keepBelow,
                                           KtArray<Ent3dData*>& out, int cap) {
  const CTiming timer("CSliceSolid_Plane::SliceSolidOperFace", true, "CSliceSolid_Plane", false);
  const KtArray<EntFaceData*>& faces = *solid.GetEntFacePtrs();
  if (faces.IsEmpty()) return false;

  // The caller's plane stays as it is; MakeCap may shift this copy, and the cutting and the side
  // test below must both use the shifted one, or the pieces would not meet the cap.
  OdGePlane working = plane;
  SideFaces above;
  SideFaces below;
  if (cap) {
    Ent3dData section;
    if (MakeCap(solid, working, section)) {
      AddCapFaces(section, above);
      if (keepBelow) AddCapFaces(section, below);
    }
  }

  KtArray<EntFaceData_EdgeVis*> pieces;
  WorkFaceGuard piecesGuard(pieces);
  for (const EntFaceData* face : faces) {
    SliceOneFaceByPlane(*face, working, pieces);
    // This is settled before the loop below empties `pieces`. A hole that the plane splits, say
    // into two pieces, goes to the cut holes, while one left in a single piece remains an ordinary
    // hole.
    const bool cutHole = face->parent != nullptr && pieces.GetSize() > 1;
    while (!pieces.IsEmpty()) {
      EntFaceData_EdgeVis* piece = pieces[0];
      int pieceSide = 0;
      GetFaceSideOfPlane(piece, working, pieceSide);
      SideFaces* target = pieceSide == 1 ? &above : keepBelow ? &below : nullptr;
      if (target != nullptr) {
        KtArray<EntFaceData_EdgeVis*>& list = face->parent == nullptr ? target->outerFaces
                                              : cutHole               ? target->cutHoles
                                                                      : target->holeFaces;
        // The piece enters its new list before it leaves `pieces`, so a guarded list holds it
        // throughout.
        list.Add(piece);
        pieces.RemoveAt(0);
      } else {
        // Here the removal comes first, so that the guard on `pieces` cannot delete the same piece
        // a second time.
        pieces.RemoveAt(0);
        DeleteRegistered(piece, kWorkFaceUnit);
      }
    }
  }

  AppendSide(above, out);
  if (keepBelow)
    AppendSide(below, out);
  else
    out.Add(nullptr);
  return true;
}

bool CSliceSolid_Plane::GetFaceSideOfPlane(const EntFaceData_EdgeVis* face, const OdGePlane& plane,
                                           int& side) {
  if (face == nullptr) return false;
  side = 0;
  // A point on the plane leaves `side` at 0 and the scan goes on. One point off the plane is
  // enough for the pieces of a cut, since they have already been split at this plane.
  for (const OdGePoint3d& point : face->points)
    if (CheckPointIsUpPlane(point, plane, side)) break;
  return true;
}

#pragma once

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

/// Cuts a polyhedral mesh by a plane into the part on the side its normal points to ("above") and the
/// part on the other side ("below"), optionally closing both with the section of the solid. Static
/// members only.
///
/// The cuts append new meshes to `out`, created with `new` and registered with the memory manager; the
/// caller owns them. A null entry stands for an empty side.
class KTGEO_API CSliceSolid_Plane {
 public:
  /// The side of `point`: 1 above, 0 below. False, `side` untouched, when the point lies within 0.0001
  /// of the plane. A point counts as above only when its offset from the plane runs along the normal
  /// within 0.001 radians.
  static bool CheckPointIsUpPlane(const OdGePoint3d& point, const OdGePlane& plane, int& side);

  /// The side of the mesh's points: 2 all above or on the plane, -1 all below or on it, 1 on both
  /// sides, 0 all on it. False for a mesh without points.
  static bool CheckSolidNeedSlice(const Ent3dData& solid, const OdGePlane& plane, int& side);
  /// The same for a point list; false for no points.
  static bool CheckSolidNeedSlice(const OdArray<OdGePoint3d>& points, const OdGePlane& plane, int& side);
  /// The same for the eight corners of the box.
  static bool CheckSolidNeedSlice(const OdGeExtents3d& box, const OdGePlane& plane, int& side);

  /// Cuts `solid`. A solid wholly above appends one copy; wholly below appends a null and a copy when
  /// `keepBelow` is set, else nothing; otherwise `SliceSolidOperFace` on its topology. False, nothing
  /// appended, for a solid without points, and for one that needs cutting whose faces name points it
  /// does not have.
  static bool SliceSolidEnt(const Ent3dData& solid, const OdGePlane& plane, int keepBelow,
                            KtArray<Ent3dData*>& out, int cap);
  /// Cuts the faces of `solid` and appends exactly two entries, above then below (each a new mesh or
  /// null; below is null when `keepBelow` is clear). With `cap` set, both parts are closed by the section
  /// of the solid, in the same point order; when the plane and the solid have no closed section (an open
  /// mesh, or a plane through a corner), the parts stay open. False, nothing appended, for a topology
  /// without faces.
  static bool SliceSolidOperFace(const CFaceLineData& solid, const OdGePlane& plane, int keepBelow,
                                 KtArray<Ent3dData*>& out, int cap);

  /// The side of the face: that of its first point off the plane, 0 when all lie on it or there are none.
  /// False for a null face.
  static bool GetFaceSideOfPlane(const EntFaceData_EdgeVis* face, const OdGePlane& plane, int& side);
  /// Splits `face` at the plane and appends the pieces (new, registered) to `pieces`; a face wholly on
  /// one side gives one piece, a copy. True.
  static bool SliceOneFaceByPlane(const EntFaceData& face, const OdGePlane& plane,
                                  KtArray<EntFaceData_EdgeVis*>& pieces);
  /// Turns the point chain of a cut piece, which may run back along itself where the plane cut it, into
  /// closed faces and appends them (new, registered) to `pieces`. Points within 1.0 count as one.
  static bool SplitPieceIntoFaces(const EntFaceData_EdgeVis& piece, KtArray<EntFaceData_EdgeVis*>& pieces);
};

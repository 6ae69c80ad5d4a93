#pragma once

#include <ktgeo/clipper/BoolOperType.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class KtDbPLine;

/// Planar polygon booleans of faces given as meshes, as lists of planar faces or as bulge polylines, and
/// the union of the coplanar faces of a mesh. Static members only.
///
/// Faces are clipped in the XY plane by the even-odd rule: every face counts as one contour, holes
/// included, whatever its orientation. `op` is union, intersection, difference (the first operand minus
/// the second) or, for any other value, exclusive-or. `tol` is the clipper's coincidence tolerance for the
/// call, in drawing units; it also merges result points. The clipper's tolerance in force before a call
/// is back when it returns, also when an exception passes. Result meshes hold their points at z 0, one
/// outer face after another, each followed by its holes, every point and edge flagged 1.
class KTGEO_API CPolyBooleanOpr {
 public:
  /// Coplanar faces gathered for one union, with the pair of transforms that lays them onto the XY
  /// plane and back. A plain record: copies share the face pointers.
  class KTGEO_API SameFaceToXYPlane {
   public:
    SameFaceToXYPlane();
    SameFaceToXYPlane(const SameFaceToXYPlane& other);
    SameFaceToXYPlane& operator=(const SameFaceToXYPlane& other);
    ~SameFaceToXYPlane();

    /// Lays the faces onto the XY plane by turning them about the line where their plane meets it. Faces
    /// parallel to the XY plane are left where they are and only `xyFlag` and `z` are set. False when
    /// the record holds no faces or the planes do not meet. The first face is the reference throughout;
    /// plane tests take 0.0001 for directions and the clipper's coincidence tolerance for points.
    bool CalDataAndTransFormPlane();
    /// The same with a frame on that line instead of a turn: its x axis along the line, its z axis the
    /// face normal, its y axis their cross product (a left-handed frame, so faces land mirrored).
    bool CalDataAndTransFormPlaneEx();
    /// The same with `base`, where it lies in the face plane, as the frame's x axis; faces parallel to
    /// the XY plane are laid by their line with the ZX plane instead of being skipped. `base` and the
    /// face normal must not be zero (the kit's degenerate-input error, code 5).
    bool CalDataTrans_BaseVer(OdGeVector3d& base);

    /// The faces, owned elsewhere (by the face topology they came from) and moved in place.
    KtArray<EntFaceData*> faces{0, 8};
    /// The faces are parallel to the XY plane.
    bool xyFlag = false;
    /// The height of faces parallel to the XY plane.
    double z = 0.0;
    /// Lays the faces onto the XY plane.
    OdGeMatrix3d toXYTransform;
    /// The inverse of `toXYTransform`.
    OdGeMatrix3d toSourceTransform;
  };

  CPolyBooleanOpr() = default;
  ~CPolyBooleanOpr() = default;
  CPolyBooleanOpr(const CPolyBooleanOpr&) = default;
  CPolyBooleanOpr& operator=(const CPolyBooleanOpr&) = default;

  /// `out` = `a` op `b` (replaced; `out` may be `a` or `b`). False, `out` unchanged, when the boxes of
  /// the two meshes lie more than 0.1 apart on some axis (for every op, union included), either mesh
  /// has no face, or a face of either names a point that its mesh does not have.
  static bool BooleanOperFace(const Ent3dData& a, const Ent3dData& b, Zeph::BoolOperType op, Ent3dData& out,
                              double tol);
  /// `out` = the faces of `a` op the faces of `b` (replaced). False, `out` unchanged, when either list is
  /// empty. The faces are only read.
  static bool BooleanOperFace(const KtArray<EntFaceData*>& a, const KtArray<EntFaceData*>& b,
                              Zeph::BoolOperType op, Ent3dData& out, double tol);
  /// Folds the faces from the left, each as one contour: ((faces[0] op faces[1]) op faces[2]) ...;
  /// `out` is replaced. False, `out` unchanged, for fewer than 2 faces.
  static bool BooleanOperFace(const KtArray<EntFaceData*>& faces, Zeph::BoolOperType op, Ent3dData& out,
                              double tol);
  /// `out` = `a`, then `out` = `out` op the face of each polyline in turn (arcs divided into points). A
  /// polyline that makes no face is passed over. A face that shares nothing with `out` (their boxes lie
  /// more than 0.1 apart in x or y, or `out` has no face): an intersection leaves `out` empty, a union or
  /// exclusive-or appends the face as it is, a difference leaves `out` as it was. False, `out` unchanged,
  /// for an empty list or when a face of `a` names a point that `a` does not have.
  static bool BooleanOperFace(const Ent3dData& a, KtArray<KtDbPLine*> plines, Zeph::BoolOperType op,
                              Ent3dData& out, double tol);
  /// The faces of the two polylines (arcs divided into points) by the mesh form. False, `out` unchanged,
  /// when either polyline makes no face (fewer than 3 points) or as the mesh form.
  static bool BooleanOperFace(const KtDbPLine& a, const KtDbPLine& b, Zeph::BoolOperType op, Ent3dData& out,
                              double tol);

  /// Unites the coplanar faces of the mesh in place: the faces are grouped as by `DivideSameFace` (planes
  /// within `tol` of the group's first face); each group of several faces becomes the union of its outer
  /// faces, each with its holes, laid back onto its plane, and a face alone in its plane is kept as it is,
  /// hidden edges included. The unions clip with the tolerance 0.001; their faces have every edge shown.
  /// False, the mesh unchanged, for fewer than 2 faces, when no two faces share a plane, or when a face
  /// names a point that the mesh does not have.
  static bool UnionFace(Ent3dData& mesh, double tol);
  /// The folding form with union.
  static bool UnionFace(const KtArray<EntFaceData*>& faces, Ent3dData& out, double tol);
  /// `out` = the face of the first polyline united with the face of each further polyline in turn. A
  /// polyline that makes no face, or whose face lies more than 0.1 from `out` in x or y, is left out.
  /// False, `out` unchanged, for an empty list or when the first polyline makes no face.
  static bool UnionFace(const KtArray<KtDbPLine*>& plines, Ent3dData& out, double tol);
  /// As the previous form, except that a face the union refuses (one lying apart) is appended to `out`
  /// as a face of its own. False, `out` unchanged, for an empty list or when the first polyline makes no
  /// face.
  static bool UnionFaceForUx(const KtArray<KtDbPLine*>& plines, Ent3dData& out, double tol);

  /// Sorts the faces into groups of coplanar faces, appended to `groups`: each face not yet taken opens a
  /// group, which every later face takes whose plane is parallel to the opening face's (direction
  /// tolerance 0.0001) and passes nearer than the clipper's coincidence tolerance to its first point.
  /// `tol` is the point tolerance of the parallel test. The groups are new records registered with the
  /// memory manager; the holder unregisters and deletes them. The faces are not copied.
  static void DivideSameFace(const KtArray<EntFaceData*>& faces, KtArray<SameFaceToXYPlane*>& groups,
                             double tol);
  /// Moves a mesh laid by `group` back where the group's faces were: every point to the group's height
  /// for faces parallel to the XY plane, else by the to-source transform. Nothing for a mesh without
  /// points.
  static void TransFormToSourceFace(const SameFaceToXYPlane& group, Ent3dData& mesh);

 private:
  // Appends the face as one shell entry (negative count for a hole), every point and edge flagged 1.
  static void AddOneFaceToEnt(const EntFaceData& face, Ent3dData& mesh);
};

#pragma once

#include <ktgeo/clipper/BeamClipper.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/mesh/EntFaceData.h>

namespace ktgeo::detail {

/// The source unit under which the face booleans register what they create.
inline constexpr char kPolyBooleanOprUnit[] = "GeoBooleanOper\\PolyBooleanOpr";

/// Appends the face's points (x and y) to `polygon` as one contour with hole flag `hole`; nothing for a
/// face of fewer than 3 points. Throws `std::bad_alloc` when memory runs out, `polygon` as it was.
void AddFaceContour(const EntFaceData& face, int hole, beam_PolygonSet& polygon);

/// Clips `running` op `next` into `running`, whose old content is freed. `next` is only read.
void ClipInto(beam_ClipOp op, beam_PolygonSet& running, beam_PolygonSet& next);

/// Why two meshes could not be combined, if they could not.
enum class MeshCombination {
  kCombined,
  /// Their boxes lie apart by more than the apart tolerance, or one of them holds no face.
  kApart,
};

/// Which axes the boxes of two meshes are compared on.
enum class ApartAxes { kSpace, kPlan };

/// `out` = `a` op `b` (replaced; `out` may be `a` or `b`) with the clipper's tolerance `tol`, unless the
/// boxes of the two meshes lie more than 0.1 apart on one of `axes` or either mesh has no face; `out` is
/// then unchanged.
MeshCombination CombineMeshes(const Ent3dData& a, const Ent3dData& b, Zeph::BoolOperType op, Ent3dData& out,
                              double tol, ApartAxes axes);

}  // namespace ktgeo::detail

#pragma once

#include <ktgeo/platform/Export.h>

class CFaceLineData;
class EntFaceData;
struct Ent3dData;

/// Orients the faces of a closed mesh so that each outer face runs counter-clockwise seen from outside
/// the solid and each hole runs the other way round.
class KTGEO_API CReBuildEntFace {
 public:
  virtual ~CReBuildEntFace();

  /// Reorients the faces of `mesh` and rewrites it in place: every edge visible, every point flag true,
  /// points closer than 0.01 merged. False, `mesh` unchanged, when the mesh gives no faces or a face names
  /// a point that the mesh does not have.
  static bool ReBuildEntFace(Ent3dData& mesh);

 protected:
  CReBuildEntFace() = default;

  /// True when the right-hand normal of `face`'s point order points out of `solid` (`face` one of its
  /// faces). Decided by rays from points inside the face; when every tried ray meets an edge, true. A face
  /// of fewer than 3 points raises the kit's invalid-index error.
  static bool CheckFaceVerIsOutEnt(const CFaceLineData& solid, EntFaceData* face);
};

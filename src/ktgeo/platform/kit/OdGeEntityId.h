#pragma once

/// Type codes of the kit's geometric entities. The numbers are fixed: callers test them before treating a
/// curve as a particular kind (10 a 2D arc, 11 a 3D arc, 20 a 2D linear entity, 22 a 2D segment, 23 a 3D
/// segment).
namespace OdGe {

enum EntityId : int {
  kEntity2d = 1,
  kEntity3d = 2,
  kCurve2d = 3,
  kCurve3d = 4,
  kCircArc2d = 10,
  kCircArc3d = 11,
  kLinearEnt2d = 20,
  kLine2d = 21,
  kLineSeg2d = 22,
  kLineSeg3d = 23,
  kRay2d = 24,
  kLinearEnt3d = 25,
  kLine3d = 26,
  kRay3d = 27,
  kPlane = 30,
  kPointOnCurve3d = 31,
};

}  // namespace OdGe

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CFaceLineData;
class EntFaceData;

/// Tells where a point lies against a closed polyhedral solid by counting the faces that a ray from the
/// point crosses.
class KTGEO_API CPointInEnt3dCal {
 public:
  enum PointIn3dEntType : int {
    kUndecided = 0,
    kOutside = 1,
    kOnSurface = 2,
    kInside = 3,
  };

  /// Outside (1) at once for a point beyond the solid's box grown by 0.5; undecided (0) for a solid of
  /// fewer than 3 faces or when 40 turned rays all met an edge. Otherwise on the surface (2) when the
  /// point lies within 0.1 of a face (inside or on its outline, not in one of its holes), else inside (3)
  /// or outside (1) by the parity of the crossings. Hole faces of the topology count as faces.
  static PointIn3dEntType JudgePtInEnt3d(const CFaceLineData& solid, const OdGePoint3d& point);

 private:
  CPointInEnt3dCal() = default;
  ~CPointInEnt3dCal() = default;

  // A point strictly inside the face, from the fan of consecutive vertex triples; false when none is.
  static bool GetOneInnerPoint(const EntFaceData& face, OdGePoint3d& out);
  // The midpoint between c and the midpoint of a and b.
  static OdGePoint3d GetInnerPoint(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c);
};

#pragma once

#include <ktgeo/clipper/BoolOperType.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeTol.h>

/// Booleans of a planar face with the section of a solid in the face's plane. Static members only.
class KTGEO_API CFaceSolidBooleanOpr {
 public:
  virtual ~CFaceSolidBooleanOpr();

  /// `out` = the face mesh `op` the section of `solid` by the face's plane (union, intersection,
  /// difference face minus section, any other value exclusive-or), replaced, lying in the face's plane.
  /// The plane is that of the mesh's first face, taken from its enclosed area so that collinear points do
  /// not matter; `tol` is the section's tolerance, and the planar boolean clips with 0.001. False, `out`
  /// untouched, when the face has fewer than 3 points or spans no plane, when the plane gives no section
  /// of the solid, or when the planar boolean fails.
  static bool FaceSolidBoolean(const Ent3dData& face, const Ent3dData& solid, Zeph::BoolOperType op,
                               const OdGeTol& tol, Ent3dData& out);

 private:
  CFaceSolidBooleanOpr() = default;
};

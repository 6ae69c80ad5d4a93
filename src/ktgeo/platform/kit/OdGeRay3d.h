#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeLinearEnt3d.h>

/// A 3D ray: a start point and the half line beyond it along a direction.
class KTGEO_API OdGeRay3d : public OdGeLinearEnt3d {
 public:
  /// From the origin along +X.
  constexpr OdGeRay3d() : OdGeLinearEnt3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis) {}
  /// From `start` along `direction`; a zero direction raises code 5 (the ray stays on the X axis).
  OdGeRay3d(const OdGePoint3d& start, const OdGeVector3d& direction);
  /// From `start` through `through` and beyond; coincident points raise code 5.
  OdGeRay3d(const OdGePoint3d& start, const OdGePoint3d& through);

  /// As the constructors; on failure the ray is unchanged.
  OdGeRay3d& set(const OdGePoint3d& start, const OdGeVector3d& direction);
  OdGeRay3d& set(const OdGePoint3d& start, const OdGePoint3d& through);

  OdGe::EntityId type() const override { return OdGe::kRay3d; }
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;

 protected:
  void getBounds(double& lower, double& upper) const override;
};

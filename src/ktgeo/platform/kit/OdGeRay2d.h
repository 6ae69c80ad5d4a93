#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeLinearEnt2d.h>

/// A 2D ray: a start point and the half line beyond it along a direction.
class KTGEO_API OdGeRay2d : public OdGeLinearEnt2d {
 public:
  /// From the origin along +X.
  constexpr OdGeRay2d() : OdGeLinearEnt2d(OdGePoint2d::kOrigin, OdGeVector2d::kXAxis) {}
  /// From `start` along `direction`; a zero direction raises code 5 (the ray stays on the X axis).
  OdGeRay2d(const OdGePoint2d& start, const OdGeVector2d& direction);
  /// From `start` through `through` and beyond; coincident points raise code 5.
  OdGeRay2d(const OdGePoint2d& start, const OdGePoint2d& through);

  /// As the constructors; on failure the ray is unchanged.
  OdGeRay2d& set(const OdGePoint2d& start, const OdGeVector2d& direction);
  OdGeRay2d& set(const OdGePoint2d& start, const OdGePoint2d& through);

  OdGe::EntityId type() const override { return OdGe::kRay2d; }
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;

 protected:
  void getBounds(double& lower, double& upper) const override;
};

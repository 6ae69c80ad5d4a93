#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeLinearEnt2d.h>

/// An unbounded 2D line.
class KTGEO_API OdGeLine2d : public OdGeLinearEnt2d {
 public:
  /// The X axis.
  constexpr OdGeLine2d() : OdGeLinearEnt2d(OdGePoint2d::kOrigin, OdGeVector2d::kXAxis) {}
  /// The line through `point` along `direction`; a zero direction raises code 5 (the line stays the X axis).
  OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& direction);
  /// The line through both points, running from the first to the second; coincident points raise code 5.
  OdGeLine2d(const OdGePoint2d& point1, const OdGePoint2d& point2);

  /// As the constructors; on failure the line is unchanged.
  OdGeLine2d& set(const OdGePoint2d& point, const OdGeVector2d& direction);
  OdGeLine2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2);

  OdGe::EntityId type() const override { return OdGe::kLine2d; }
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;

 protected:
  void getBounds(double& lower, double& upper) const override;
};

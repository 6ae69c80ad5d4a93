#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeLinearEnt3d.h>

/// An unbounded 3D line.
class KTGEO_API OdGeLine3d : public OdGeLinearEnt3d {
 public:
  /// The X axis.
  constexpr OdGeLine3d() : OdGeLinearEnt3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis) {}
  /// The line through `point` along `direction`; a zero direction raises code 5 (the line stays the X axis).
  OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction);
  /// The line through both points, running from the first to the second; coincident points raise code 5.
  OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2);

  /// The line through the origin along +Y.
  static const OdGeLine3d kYAxis;

  /// As the constructors; on failure the line is unchanged.
  OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& direction);
  OdGeLine3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);

  OdGe::EntityId type() const override { return OdGe::kLine3d; }
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;

 protected:
  void getBounds(double& lower, double& upper) const override;

 private:
  struct Exact {};
  constexpr OdGeLine3d(Exact, const OdGePoint3d& point, const OdGeVector3d& direction)
      : OdGeLinearEnt3d(point, direction) {}
};

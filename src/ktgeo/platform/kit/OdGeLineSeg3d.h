#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeLinearEnt3d.h>

/// A bounded 3D straight segment from a start point to an end point; its parameter runs from 0 at the start
/// to 1 at the end. A segment may have zero length (its direction then raises code 5).
class KTGEO_API OdGeLineSeg3d : public OdGeLinearEnt3d {
 public:
  /// From (0, 0, 0) to (1, 0, 0).
  constexpr OdGeLineSeg3d() : OdGeLinearEnt3d(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis) {}
  constexpr OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end)
      : OdGeLinearEnt3d(start, OdGeVector3d(end.x - start.x, end.y - start.y, end.z - start.z)), m_end(end) {}

  OdGeLineSeg3d& set(const OdGePoint3d& start, const OdGePoint3d& end);

  OdGePoint3d startPoint() const { return m_point; }
  /// The end point exactly as given.
  OdGePoint3d endPoint() const { return m_end; }
  OdGePoint3d midPoint() const;

  OdGe::EntityId type() const override { return OdGe::kLineSeg3d; }
  bool hasStartPoint(OdGePoint3d& point) const override;
  bool hasEndPoint(OdGePoint3d& point) const override;
  OdGePoint3d evalPoint(double param) const override;
  double length() const override;
  OdGeLineSeg3d& transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  void getBounds(double& lower, double& upper) const override;

 private:
  OdGePoint3d m_end{1.0, 0.0, 0.0};
};

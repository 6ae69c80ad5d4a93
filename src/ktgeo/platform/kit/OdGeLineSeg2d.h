#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeLinearEnt2d.h>

/// A bounded 2D straight segment from a start point to an end point; its parameter runs from 0 at the start
/// to 1 at the end. A segment may have zero length (its direction then raises code 5).
class KTGEO_API OdGeLineSeg2d : public OdGeLinearEnt2d {
 public:
  /// From (0, 0) to (1, 0).
  constexpr OdGeLineSeg2d() : OdGeLinearEnt2d(OdGePoint2d::kOrigin, OdGeVector2d::kXAxis) {}
  constexpr OdGeLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end)
      : OdGeLinearEnt2d(start, OdGeVector2d(end.x - start.x, end.y - start.y)), m_end(end) {}

  OdGeLineSeg2d& set(const OdGePoint2d& start, const OdGePoint2d& end);

  OdGePoint2d startPoint() const { return m_point; }
  /// The end point exactly as given.
  OdGePoint2d endPoint() const { return m_end; }
  OdGePoint2d midPoint() const;

  OdGe::EntityId type() const override { return OdGe::kLineSeg2d; }
  bool hasStartPoint(OdGePoint2d& point) const override;
  bool hasEndPoint(OdGePoint2d& point) const override;
  OdGePoint2d evalPoint(double param) const override;
  double length() const override;
  OdGeLineSeg2d& transformBy(const OdGeMatrix2d& matrix) override;

 protected:
  void getBounds(double& lower, double& upper) const override;

 private:
  OdGePoint2d m_end{1.0, 0.0};
};

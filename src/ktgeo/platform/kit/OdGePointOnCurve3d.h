#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeEntity3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class OdGeCurve3d;

/// A point of a 3D curve given by its parameter. It refers to the curve, which the caller keeps alive; it
/// does not own it.
class KTGEO_API OdGePointOnCurve3d : public OdGeEntity3d {
 public:
  /// No curve, parameter 0.
  constexpr OdGePointOnCurve3d() = default;
  constexpr OdGePointOnCurve3d(const OdGeCurve3d& curve, double param) : m_curve(&curve), m_param(param) {}

  /// The curve referred to, or null.
  const OdGeCurve3d* curve() const { return m_curve; }
  double parameter() const { return m_param; }
  OdGePointOnCurve3d& setCurve(const OdGeCurve3d& curve);
  OdGePointOnCurve3d& setParameter(double param);

  /// The point of the curve at the parameter; without a curve raises code 4 and answers the origin.
  OdGePoint3d point() const;
  /// Sets the parameter to `param` and answers its point.
  OdGePoint3d point(double param);

  OdGe::EntityId type() const override { return OdGe::kPointOnCurve3d; }
  /// A point on a curve moves only with its curve: raises code 3.
  OdGePointOnCurve3d& transformBy(const OdGeMatrix3d& matrix) override;

 private:
  const OdGeCurve3d* m_curve = nullptr;
  double m_param = 0.0;
};

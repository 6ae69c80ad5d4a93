#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

/// Steps a direction round a fixed axis through the origin, a fixed angle at a time, for a bounded number
/// of steps: the retries of a ray cast that met an edge.
class KTGEO_API CVector3dRotate {
 public:
  /// `direction` is kept for the caller; `axis` is the rotation axis (any length but zero).
  CVector3dRotate(const OdGeVector3d& direction, const OdGeVector3d& axis);

  /// Turns `vector` in place by the step angle (0.2 radians) about the axis and answers true; once more
  /// than 40 steps have been asked for, leaves `vector` as it is and answers false.
  bool GetNextVector(OdGeVector3d& vector);

 private:
  static constexpr int s_MaxNum = 40;

  OdGeVector3d m_direction;
  OdGeVector3d m_axis;
  double m_step = 0.2;
  [[maybe_unused]] double m_reserved = 0.0;  // kept for the record layout; no step reads it
  int m_count = 0;
};

/*
 * Each call turns the caller's vector a step further, so the angle adds up until s_MaxNum calls
 * are spent.
 */
#include <ktgeo/solid/CVector3dRotate.h>

CVector3dRotate::CVector3dRotate(const OdGeVector3d& direction, const OdGeVector3d& axis)
    : m_direction(direction), m_axis(axis) {}

bool CVector3dRotate::GetNextVector(OdGeVector3d& vector) {
  ++m_count;
  if (m_count > s_MaxNum) return false;
  vector.rotateBy(m_step, m_axis);
  return true;
}

/*
 * Keeps a 3D segment as start, end and their difference; whatever changes one of the three must
 * update the others, because evaluation uses the stored end at 1 and the vector elsewhere.
 */
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/detail/OdGeLinearEntBody.h>

OdGeLineSeg3d& OdGeLineSeg3d::set(const OdGePoint3d& start, const OdGePoint3d& end) {
  m_point = start;
  m_end = end;
  m_vector = end - start;
  return *this;
}

OdGePoint3d OdGeLineSeg3d::midPoint() const {
  // From (2, 0, 0) to (6, 0, 0) the vector is (4, 0, 0), so this gives (4, 0, 0).
  return m_point + m_vector * 0.5;
}

bool OdGeLineSeg3d::hasStartPoint(OdGePoint3d& point) const {
  point = m_point;
  return true;
}

bool OdGeLineSeg3d::hasEndPoint(OdGePoint3d& point) const {
  point = m_end;
  return true;
}

OdGePoint3d OdGeLineSeg3d::evalPoint(double param) const {
  // The end point is held as given, so that parameter 1 gives it without rounding.
  if (param == 1.0) return m_end;
  // Parameters outside [0, 1] are not clamped and give points beyond the ends.
  return OdGeLinearEnt3d::evalPoint(param);
}

double OdGeLineSeg3d::length() const {
  return m_vector.length();
}

OdGeLineSeg3d& OdGeLineSeg3d::transformBy(const OdGeMatrix3d& matrix) {
  return detail::odGeTransformSegment(*this, matrix);
}

void OdGeLineSeg3d::getBounds(double& lower, double& upper) const {
  lower = 0.0;
  upper = 1.0;
}

/*
 * Keeps a segment as start, end and their difference, which is redundant on purpose: the three
 * must change together, or evaluation at 1 would disagree with nearby parameters.
 */
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/detail/OdGeLinearEntBody.h>

OdGeLineSeg2d& OdGeLineSeg2d::set(const OdGePoint2d& start, const OdGePoint2d& end) {
  m_point = start;
  m_end = end;
  // Unlike a line's setter, this accepts a zero vector, since a segment may have zero length.
  m_vector = end - start;
  return *this;
}

OdGePoint2d OdGeLineSeg2d::midPoint() const {
  return m_point + m_vector * 0.5;
}

bool OdGeLineSeg2d::hasStartPoint(OdGePoint2d& point) const {
  point = m_point;
  return true;
}

bool OdGeLineSeg2d::hasEndPoint(OdGePoint2d& point) const {
  point = m_end;
  return true;
}

OdGePoint2d OdGeLineSeg2d::evalPoint(double param) const {
  // The end point is held as given, so that parameter 1 gives it without rounding.
  if (param == 1.0) return m_end;
  return OdGeLinearEnt2d::evalPoint(param);
}

double OdGeLineSeg2d::length() const {
  return m_vector.length();
}

OdGeLineSeg2d& OdGeLineSeg2d::transformBy(const OdGeMatrix2d& matrix) {
  // The inherited version moves only the base point and vector, which would leave m_end behind.
  return detail::odGeTransformSegment(*this, matrix);
}

void OdGeLineSeg2d::getBounds(double& lower, double& upper) const {
  lower = 0.0;
  upper = 1.0;
}

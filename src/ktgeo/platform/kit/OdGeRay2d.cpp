/*
 * Defines a 2D ray as the carrier line of its base class, limited to parameters from 0 to
 * infinity. Constructors and both set forms end in one carrier update.
 */
#include <ktgeo/platform/kit/OdGeRay2d.h>
#include <ktgeo/platform/kit/detail/OdGeLinearEntBody.h>

#include <limits>

OdGeRay2d::OdGeRay2d(const OdGePoint2d& start, const OdGeVector2d& direction) : OdGeRay2d() {
  set(start, direction);
}

OdGeRay2d::OdGeRay2d(const OdGePoint2d& start, const OdGePoint2d& through) : OdGeRay2d() {
  set(start, through);
}

OdGeRay2d& OdGeRay2d::set(const OdGePoint2d& start, const OdGeVector2d& direction) {
  detail::odGeSetCarrier(m_point, m_vector, start, direction);
  return *this;
}

OdGeRay2d& OdGeRay2d::set(const OdGePoint2d& start, const OdGePoint2d& through) {
  // Coincident points give a zero vector here, so they fail just as a zero direction does.
  return set(start, through - start);
}

bool OdGeRay2d::hasStartPoint(OdGePoint2d& point) const {
  point = m_point;
  return true;
}

bool OdGeRay2d::hasEndPoint(OdGePoint2d&) const {
  return false;
}

void OdGeRay2d::getBounds(double& lower, double& upper) const {
  lower = 0.0;
  upper = std::numeric_limits<double>::infinity();
}

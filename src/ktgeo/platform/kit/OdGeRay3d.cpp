/*
 * Defines a 3D ray as the carrier line of its base class, limited to parameters from 0 to
 * infinity.
 */
#include <ktgeo/platform/kit/OdGeRay3d.h>
#include <ktgeo/platform/kit/detail/OdGeLinearEntBody.h>

#include <limits>

// Starting from the default ray gives set a valid carrier to leave in place if the direction is
// rejected.
OdGeRay3d::OdGeRay3d(const OdGePoint3d& start, const OdGeVector3d& direction) : OdGeRay3d() {
  set(start, direction);
}

OdGeRay3d::OdGeRay3d(const OdGePoint3d& start, const OdGePoint3d& through) : OdGeRay3d() {
  set(start, through);
}

OdGeRay3d& OdGeRay3d::set(const OdGePoint3d& start, const OdGeVector3d& direction) {
  detail::odGeSetCarrier(m_point, m_vector, start, direction);
  return *this;
}

OdGeRay3d& OdGeRay3d::set(const OdGePoint3d& start, const OdGePoint3d& through) {
  return set(start, through - start);
}

bool OdGeRay3d::hasStartPoint(OdGePoint3d& point) const {
  point = m_point;
  return true;
}

bool OdGeRay3d::hasEndPoint(OdGePoint3d&) const {
  // The argument is left unwritten, so callers must check the result before using it.
  return false;
}

void OdGeRay3d::getBounds(double& lower, double& upper) const {
  lower = 0.0;
  upper = std::numeric_limits<double>::infinity();
}

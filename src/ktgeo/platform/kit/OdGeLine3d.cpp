/*
 * Holds an unbounded 3D line as a base point plus a vector, with the checked setter as the common
 * route for both public constructors.
 */
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/platform/kit/detail/OdGeLinearEntBody.h>

#include <limits>

// The private constexpr constructor bypasses set, so constinit can fix the value before dynamic
// initialisation and other static objects may use it early.
constinit const OdGeLine3d OdGeLine3d::kYAxis(Exact{}, OdGePoint3d::kOrigin, OdGeVector3d::kYAxis);

OdGeLine3d::OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction) : OdGeLine3d() {
  set(point, direction);
}

OdGeLine3d::OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2) : OdGeLine3d() {
  set(point1, point2);
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point, const OdGeVector3d& direction) {
  detail::odGeSetCarrier(m_point, m_vector, point, direction);
  return *this;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point1, const OdGePoint3d& point2) {
  // Equal points become a zero direction and fail there.
  return set(point1, point2 - point1);
}

bool OdGeLine3d::hasStartPoint(OdGePoint3d&) const {
  return false;
}

bool OdGeLine3d::hasEndPoint(OdGePoint3d&) const {
  return false;
}

void OdGeLine3d::getBounds(double& lower, double& upper) const {
  lower = -std::numeric_limits<double>::infinity();
  upper = std::numeric_limits<double>::infinity();
}

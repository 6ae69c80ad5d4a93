/*
 * Holds an unbounded line as a base point plus a vector; both data constructors begin as the X
 * axis and then go through the point and direction setter, so a refused input still leaves a
 * usable line.
 */
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/detail/OdGeLinearEntBody.h>

#include <limits>

OdGeLine2d::OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& direction) : OdGeLine2d() {
  set(point, direction);
}

OdGeLine2d::OdGeLine2d(const OdGePoint2d& point1, const OdGePoint2d& point2) : OdGeLine2d() {
  set(point1, point2);
}

OdGeLine2d& OdGeLine2d::set(const OdGePoint2d& point, const OdGeVector2d& direction) {
  detail::odGeSetCarrier(m_point, m_vector, point, direction);
  return *this;
}

OdGeLine2d& OdGeLine2d::set(const OdGePoint2d& point1, const OdGePoint2d& point2) {
  // Coincident points give a zero difference, which fails exactly as a zero direction does.
  return set(point1, point2 - point1);
}

bool OdGeLine2d::hasStartPoint(OdGePoint2d&) const {
  return false;
}

bool OdGeLine2d::hasEndPoint(OdGePoint2d&) const {
  return false;
}

void OdGeLine2d::getBounds(double& lower, double& upper) const {
  // Infinite values mark both sides as open.
  lower = -std::numeric_limits<double>::infinity();
  upper = std::numeric_limits<double>::infinity();
}

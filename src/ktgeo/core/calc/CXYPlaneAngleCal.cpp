/*
 * Turns vectors, point pairs and segments into angles in the XY plane. Each public overload
 * reduces its input to a 2D vector through the matching Direction overload, then hands it to
 * DirectedAngle or UndirectedAngle, where the range and the snap to 0 are decided. No state is
 * kept between calls.
 */
#include <ktgeo/core/calc/CXYPlaneAngleCal.h>

#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Only the top of the range snaps: with tol 1e-4, 6.2831 lies 0.000085 below 2pi and gives 0,
// while 0.00005 stays as it is.
double DirectedAngle(const OdGeVector2d& direction, double tol) {
  const double a = direction.angle();
  return kTwoPi - a < tol ? 0.0 : a;
}

// The reduction by pi must come before the snap, so that a direction just below 2pi also reads as
// 0: 6.2831 becomes 3.141507, which is within 1e-4 of pi.
double UndirectedAngle(const OdGeVector2d& direction, double tol) {
  double a = direction.angle();
  if (a > kPi) a -= kPi;
  return kPi - a < tol ? 0.0 : a;
}

// The XY direction that each kind of input stands for.
OdGeVector2d Direction(const OdGeVector2d& v) {
  return v;
}

OdGeVector2d Direction(const OdGeVector3d& v) {
  return OdGeVector2d(v.x, v.y);
}

OdGeVector2d Direction(const OdGePoint2d& p1, const OdGePoint2d& p2) {
  return p2 - p1;
}

OdGeVector2d Direction(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  return OdGeVector2d(p2.x - p1.x, p2.y - p1.y);
}

OdGeVector2d Direction(const OdGeLineSeg2d& s) {
  return s.direction();
}

// A vertical segment has a valid 3D direction but flattens to the zero vector, so it gives 3pi/2
// directed and pi/2 undirected.
OdGeVector2d Direction(const OdGeLineSeg3d& s) {
  return Direction(s.direction());
}

}  // namespace

CXYPlaneAngleCal::~CXYPlaneAngleCal() = default;

double CXYPlaneAngleCal::Get2PIXAngle(const OdGeVector2d& v, double tol) {
  return DirectedAngle(Direction(v), tol);
}

double CXYPlaneAngleCal::Get2PIXAngle(const OdGeVector3d& v, double tol) {
  return DirectedAngle(Direction(v), tol);
}

double CXYPlaneAngleCal::Get2PIXAngle(const OdGePoint2d& p1, const OdGePoint2d& p2, double tol) {
  return DirectedAngle(Direction(p1, p2), tol);
}

double CXYPlaneAngleCal::Get2PIXAngle(const OdGePoint3d& p1, const OdGePoint3d& p2, double tol) {
  return DirectedAngle(Direction(p1, p2), tol);
}

double CXYPlaneAngleCal::Get2PIXAngle(const OdGeLineSeg2d& s, double tol) {
  return DirectedAngle(Direction(s), tol);
}

double CXYPlaneAngleCal::Get2PIXAngle(const OdGeLineSeg3d& s, double tol) {
  return DirectedAngle(Direction(s), tol);
}

double CXYPlaneAngleCal::GetPIXAngle(const OdGeVector2d& v, double tol) {
  return UndirectedAngle(Direction(v), tol);
}

double CXYPlaneAngleCal::GetPIXAngle(const OdGeVector3d& v, double tol) {
  return UndirectedAngle(Direction(v), tol);
}

// Swapping the points leaves this angle the same up to rounding, whereas the directed form turns
// by pi.
double CXYPlaneAngleCal::GetPIXAngle(const OdGePoint2d& p1, const OdGePoint2d& p2, double tol) {
  return UndirectedAngle(Direction(p1, p2), tol);
}

double CXYPlaneAngleCal::GetPIXAngle(const OdGePoint3d& p1, const OdGePoint3d& p2, double tol) {
  return UndirectedAngle(Direction(p1, p2), tol);
}

double CXYPlaneAngleCal::GetPIXAngle(const OdGeLineSeg2d& s, double tol) {
  return UndirectedAngle(Direction(s), tol);
}

double CXYPlaneAngleCal::GetPIXAngle(const OdGeLineSeg3d& s, double tol) {
  return UndirectedAngle(Direction(s), tol);
}

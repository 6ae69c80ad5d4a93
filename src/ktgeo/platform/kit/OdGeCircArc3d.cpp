/*
 * Places circular arcs in space and answers the same queries as the 2D arc, using a frame of unit
 * normal, unit in-plane reference vector and their cross product as second axis. Angles run
 * counter-clockwise about the normal, so reversing the normal takes the place of a clockwise flag.
 * The set overloads establish the frame before end points are computed from it, and the queries
 * first drop a point's component along the normal. The formulas rely on normal and reference
 * vector staying unit length and perpendicular.
 */
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/detail/OdGeAngle.h>
#include <ktgeo/platform/kit/detail/OdGeCurveMath.h>
#include <ktgeo/platform/kit/detail/OdGeMatrixMath.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = detail::kOdGeTwoPi;
// Radii and vectors at most this size are degenerate.
constexpr double kDegenerate = OdGeTol::kDefaultValue;

}  // namespace

OdGeCircArc3d::OdGeCircArc3d() {
  set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 1.0);
}

// As in the other delegating constructors here, the unit circle built first is what remains if
// set() rejects its input and the handler returns.
OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
    : OdGeCircArc3d() {
  set(center, normal, radius);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal,
                             const OdGeVector3d& refVec, double radius, double startAngle, double endAngle)
    : OdGeCircArc3d() {
  set(center, normal, refVec, radius, startAngle, endAngle);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end)
    : OdGeCircArc3d() {
  set(start, point, end);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) {
  // Checked before perpVector() is asked for a direction across the normal. That direction becomes
  // angle 0, so callers who care where the circle starts must pass their own reference vector.
  if (normal.isZeroLength()) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  return set(center, normal, normal.perpVector(), radius, 0.0, kTwoPi);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                                  const OdGeVector3d& refVec, double radius, double startAngle,
                                  double endAngle) {
  const double normalLength = normal.length();
  // A zero normal is kept as it is to avoid dividing by zero; the test below rejects it.
  const OdGeVector3d unitNormal = normalLength > 0.0 ? normal / normalLength : normal;
  // Removes the part of the reference vector along the normal: with normal (0, 0, 2), the vector
  // (1, 0, 1) becomes (1, 0, 0).
  const OdGeVector3d inPlane = refVec - unitNormal * refVec.dotProduct(unitNormal);
  // A reference vector parallel to the normal leaves nothing in the plane and is refused. The
  // limit grows with vectors longer than 1, whose rounding error grows too, and stays absolute for
  // shorter ones.
  if (!(normalLength > kDegenerate) || !(inPlane.length() > kDegenerate * std::max(1.0, refVec.length())) ||
      !(radius > kDegenerate) || !std::isfinite(radius) || !std::isfinite(startAngle) ||
      !std::isfinite(endAngle)) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  m_center = center;
  m_normal = unitNormal;
  m_refVec = inPlane / inPlane.length();
  m_radius = radius;
  return setAngles(startAngle, endAngle);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& start, const OdGePoint3d& point,
                                  const OdGePoint3d& end) {
  const OdGeVector3d toPoint = point - start;
  const OdGeVector3d toEnd = end - start;
  // Seen against this normal the arc from start through point to end is counter-clockwise, so the
  // order of the points fixes the normal's direction.
  const OdGeVector3d normal = toPoint.crossProduct(toEnd);
  const double normalSqrd = normal.lengthSqrd();
  // The last condition compares the sine of the angle at the start point with the limit, so nearly
  // collinear points are refused at any size, before the division by normalSqrd.
  if (toPoint.length() <= kDegenerate || toEnd.length() <= kDegenerate ||
      (end - point).length() <= kDegenerate ||
      std::sqrt(normalSqrd) <= kDegenerate * toPoint.length() * toEnd.length()) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  // The circumcentre, as an offset from the start point.
  const OdGeVector3d offset = (toEnd.crossProduct(normal) * toPoint.lengthSqrd() +
                               normal.crossProduct(toPoint) * toEnd.lengthSqrd()) /
                              (2.0 * normalSqrd);
  // For (1, 0, 0), (0, 1, 0), (-1, 0, 0) the normal is (0, 0, 2) and the sum (-8, 0, 0) is divided
  // by 8, so the offset is (-1, 0, 0) and the centre is the origin.
  m_center = start + offset;
  m_radius = offset.length();
  m_normal = normal / std::sqrt(normalSqrd);
  m_refVec = -offset / m_radius;
  const OdGeVector3d fromCenterToEnd = toEnd - offset;
  // The end's coordinates along the second axis and the reference vector give its angle. atan2
  // returns negative values past half a turn, so -pi/2 has to become 3pi/2 to be a sweep.
  double sweep = detail::odGeAngleIntoTurn(std::atan2(
      m_normal.crossProduct(m_refVec).dotProduct(fromCenterToEnd), m_refVec.dotProduct(fromCenterToEnd)));
  // Distinct ends cannot have an arc of no length, so zero is read as a whole turn.
  if (sweep == 0.0) sweep = kTwoPi;
  m_startAngle = 0.0;
  m_endAngle = sweep;
  // Stores the caller's points, not ones recomputed from the frame, which could differ by
  // rounding.
  m_start = start;
  m_end = end;
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::setAngles(double startAngle, double endAngle) {
  detail::odGeOrderArcAngles(startAngle, endAngle);
  m_startAngle = startAngle;
  m_endAngle = endAngle;
  // Needs centre, frame and radius in place already, and replaces end points that an earlier
  // three-point set() had stored.
  m_start = pointAtAngle(startAngle);
  m_end = isClosed() ? m_start : pointAtAngle(endAngle);
  return *this;
}

OdGePoint3d OdGeCircArc3d::pointAtAngle(double angle) const {
  double sine = 0.0;
  double cosine = 1.0;
  detail::odGeSinCos(angle, sine, cosine);
  // The cross product of the unit normal and reference vector is the direction at pi/2: normal +Z
  // and reference +X put that point on +Y.
  return m_center + (m_refVec * cosine + m_normal.crossProduct(m_refVec) * sine) * m_radius;
}

double OdGeCircArc3d::angleFromStart(const OdGeVector3d& offset) const {
  const double x = offset.dotProduct(m_refVec);
  const double y = offset.dotProduct(m_normal.crossProduct(m_refVec));
  // The offset need not be unit length, since atan2 depends only on the ratio and signs of its
  // arguments. An offset with no in-plane part counts as angle 0.
  const double angle = x == 0.0 && y == 0.0 ? 0.0 : detail::odGeAngleIntoTurn(std::atan2(y, x));
  return detail::odGeAngleFromStart(angle, m_startAngle);
}

bool OdGeCircArc3d::isClosed() const {
  return detail::odGeIsFullTurn(m_startAngle, m_endAngle);
}

bool OdGeCircArc3d::hasStartPoint(OdGePoint3d& point) const {
  point = m_start;
  return true;
}

bool OdGeCircArc3d::hasEndPoint(OdGePoint3d& point) const {
  point = m_end;
  return true;
}

bool OdGeCircArc3d::parameterRange(double& lower, double& upper) const {
  lower = m_startAngle;
  upper = m_endAngle;
  return true;
}

OdGePoint3d OdGeCircArc3d::evalPoint(double param) const {
  // Both limits return the stored points exactly, so curves joined at a given end point still meet
  // there.
  if (param == m_startAngle) return m_start;
  if (param == m_endAngle) return m_end;
  return pointAtAngle(param);
}

double OdGeCircArc3d::length() const {
  return m_radius * (m_endAngle - m_startAngle);
}

double OdGeCircArc3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const {
  const OdGeVector3d offset = point - m_center;
  const OdGeVector3d inPlane = offset - m_normal * offset.dotProduct(m_normal);
  // A point on the axis projects to the centre and has no angle, so it gets the start parameter.
  if (inPlane.lengthSqrd() == 0.0) return m_startAngle;
  const double relative = angleFromStart(inPlane);
  if (detail::odGeSweepHolds(relative, m_startAngle, m_endAngle)) return m_startAngle + relative;
  // The full point can be used here, not its projection: both ends lie in the arc's plane, so the
  // height adds equally to both squared distances.
  return detail::odGeEndIsNearer(point, m_start, m_end) ? m_endAngle : m_startAngle;
}

OdGePoint3d OdGeCircArc3d::closestPointTo(const OdGePoint3d& point, const OdGeTol&) const {
  const OdGeVector3d offset = point - m_center;
  const OdGeVector3d inPlane = offset - m_normal * offset.dotProduct(m_normal);
  const double distance = inPlane.length();
  // Every point of the circle is equally near a point on its axis.
  if (distance == 0.0) return m_start;
  const double relative = angleFromStart(inPlane);
  // The result is built from the in-plane part and so lies in the arc's plane: with normal +Z and
  // radius 2 about the origin, (3, 4, 7) goes to (1.2, 1.6, 0).
  if (detail::odGeSweepHolds(relative, m_startAngle, m_endAngle))
    return m_center + inPlane * (m_radius / distance);
  return detail::odGeEndIsNearer(point, m_start, m_end) ? m_end : m_start;
}

OdGeCircArc3d& OdGeCircArc3d::transformBy(const OdGeMatrix3d& matrix) {
  double scale = 0.0;
  // Tested before the members are touched, so a refused matrix leaves the arc as it was.
  if (!detail::odGeIsEvenScaling<OdGeVector3d>(matrix.entry, scale)) {
    odRaiseNotApplicable("OdGeCircArc3d", "transformBy", "CircArc3d");
    return *this;
  }
  // The images of the two in-plane axes fix the new frame, so every point keeps its angle; under a mirroring
  // their cross product is the turned-over normal.
  OdGeVector3d xAxis = OdGeVector3d(m_refVec).transformBy(matrix);
  // The reference vector was copied above because transformBy changes the vector it is called on,
  // and this line still needs the old one.
  OdGeVector3d yAxis = m_normal.crossProduct(m_refVec).transformBy(matrix);
  xAxis /= xAxis.length();
  yAxis /= yAxis.length();
  m_center.transformBy(matrix);
  m_refVec = xAxis;
  // Mapping the old normal directly would be wrong for mirrorings: one that flips only Z leaves an
  // arc in the XY plane in place, and this product keeps its normal at +Z, while the mapped normal
  // would be -Z and reverse the arc.
  m_normal = xAxis.crossProduct(yAxis);
  m_normal /= m_normal.length();
  m_radius *= scale;
  // The angles are left alone because the frame moved with the arc; the stored ends therefore need
  // the same matrix to stay in step.
  m_start.transformBy(matrix);
  m_end.transformBy(matrix);
  return *this;
}

/*
 * Builds a 2D arc from angles, three points or a bulge, and answers point, parameter and crossing
 * queries on it. The set overloads test their input before the first member is written, then store
 * centre, radius, unit reference vector, sense, angles and both end points. The end points are
 * redundant with the rest, so code that changes one side must update the other. Queries turn a
 * point into an angle past the start, test it against the sweep, and fall back to an end point
 * outside it.
 */
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeLinearEnt2d.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/detail/OdGeAngle.h>
#include <ktgeo/platform/kit/detail/OdGeCircleMath.h>
#include <ktgeo/platform/kit/detail/OdGeCurveMath.h>
#include <ktgeo/platform/kit/detail/OdGeMatrixMath.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = detail::kOdGeTwoPi;
// Radii, chords and bulges at most this size are degenerate.
constexpr double kDegenerate = OdGeTol::kDefaultValue;

// `ref` turned by `angle` in the arc's sense.
OdGeVector2d turned(const OdGeVector2d& ref, double angle, bool clockWise) {
  double sine = 0.0;
  double cosine = 1.0;
  detail::odGeSinCos(angle, sine, cosine);
  // Negating the sine turns the other way: from +X by pi/2 this gives (0, 1) counter-clockwise and
  // (0, -1) clockwise.
  if (clockWise) sine = -sine;
  return {ref.x * cosine - ref.y * sine, ref.x * sine + ref.y * cosine};
}

// The angle of `offset` (from the centre) past the start angle, in the arc's sense, in [0, 2pi).
double angleFromStart(const OdGeVector2d& refVec, bool clockWise, double startAngle,
                      const OdGeVector2d& offset) {
  // Swapping the operands measures in the clockwise sense, the inverse of turned(): with +X as
  // reference, the offset (0, -1) is at pi/2 on a clockwise arc and at 3pi/2 on a
  // counter-clockwise one.
  const double angle =
      clockWise ? detail::odGeAngleBetween(offset, refVec) : detail::odGeAngleBetween(refVec, offset);
  return detail::odGeAngleFromStart(angle, startAngle);
}

}  // namespace

OdGeCircArc2d::OdGeCircArc2d() {
  set(OdGePoint2d::kOrigin, 1.0);
}

// Delegating to the default constructor first leaves a valid unit circle when set() rejects the
// input and the error handler returns.
OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius) : OdGeCircArc2d() {
  set(center, radius);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                             const OdGeVector2d& refVec, bool isClockWise)
    : OdGeCircArc2d() {
  set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end)
    : OdGeCircArc2d() {
  set(start, point, end);
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag)
    : OdGeCircArc2d() {
  set(start, end, bulge, bulgeFlag);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius) {
  return set(center, radius, 0.0, kTwoPi, OdGeVector2d::kXAxis, false);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAngle,
                                  double endAngle, const OdGeVector2d& refVec, bool isClockWise) {
  // The negated comparison also rejects a NaN radius, which a plain "radius <= kDegenerate" would
  // let by.
  if (!(radius > kDegenerate) || !std::isfinite(radius) || refVec.isZeroLength() ||
      !std::isfinite(startAngle) || !std::isfinite(endAngle)) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  m_center = center;
  m_radius = radius;
  m_refVec = refVec / refVec.length();
  m_clockWise = isClockWise;
  // Must come last: setAngles computes the end points from the centre, radius, reference vector
  // and sense stored above.
  return setAngles(startAngle, endAngle);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& start, const OdGePoint2d& point,
                                  const OdGePoint2d& end) {
  const OdGeVector2d toPoint = point - start;
  const OdGeVector2d toEnd = end - start;
  const double cross = toPoint.crossProduct(toEnd);
  const double lengths = toPoint.length() * toEnd.length();
  // The cross product is the two lengths times the sine of the angle between them, so scaling its
  // limit by the lengths makes the collinearity test independent of the arc's size.
  if (toPoint.length() <= kDegenerate || toEnd.length() <= kDegenerate ||
      (end - point).length() <= kDegenerate || std::fabs(cross) <= kDegenerate * lengths) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  // The circumcentre, as an offset from the start point.
  const double denominator = 2.0 * cross;
  // For (1, 0), (0, 1), (-1, 0): toPoint is (-1, 1), toEnd is (-2, 0) and cross is 2, so the
  // offset is (-1, 0), the centre (0, 0) and the radius 1.
  const OdGeVector2d offset((toEnd.y * toPoint.lengthSqrd() - toPoint.y * toEnd.lengthSqrd()) / denominator,
                            (toPoint.x * toEnd.lengthSqrd() - toEnd.x * toPoint.lengthSqrd()) / denominator);
  m_center = start + offset;
  m_radius = offset.length();
  // A left turn from the middle point's direction to the end's means a counter-clockwise arc, a
  // right turn a clockwise one.
  m_clockWise = cross < 0.0;
  // The reference vector points from the centre to the start, so the start angle is 0 and the end
  // angle is the sweep itself.
  m_refVec = -offset / m_radius;
  const OdGeVector2d fromCenterToEnd = toEnd - offset;
  double sweep = m_clockWise ? detail::odGeAngleBetween(fromCenterToEnd, -offset)
                             : detail::odGeAngleBetween(-offset, fromCenterToEnd);
  // The ends were checked to be apart, so a sweep that comes out as zero is taken as a whole turn
  // instead of leaving an arc without length.
  if (sweep == 0.0) sweep = kTwoPi;
  m_startAngle = 0.0;
  m_endAngle = sweep;
  m_start = start;
  m_end = end;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& start, const OdGePoint2d& end, double bulge,
                                  bool bulgeFlag) {
  const OdGeVector2d chordVector = end - start;
  const double chord = chordVector.length();
  // With the flag set, the bulge is used as a length, the arc's rise over its chord, and
  // tan(sweep/4) is that rise over half the chord: a rise of 1 on a chord of 2 gives 1, a half
  // circle. A zero chord skips the division and is rejected below.
  const double tangent = bulgeFlag && chord > 0.0 ? 2.0 * bulge / chord : bulge;
  const double size = std::fabs(tangent);
  const double halfChord = chord * 0.5;
  // A zero bulge divides by zero here and gives an infinity or NaN; the test below rejects it
  // before the value is used.
  const double radius = halfChord * (1.0 + size * size) / (2.0 * size);
  if (chord <= kDegenerate || !(size > kDegenerate) || !std::isfinite(radius) || !(radius > kDegenerate)) {
    odRaiseError(eDegenerateInput);
    return *this;
  }
  // tan(sweep/4) = b gives the centre's distance from the chord, h(1 - b²)/2b, on the left of a
  // counter-clockwise arc; a negative distance (b above 1) puts it across the chord.
  const OdGeVector2d along = chordVector / chord;
  const bool clockWise = tangent < 0.0;
  const OdGeVector2d side = clockWise ? -along.perpVector() : along.perpVector();
  // From (0, 0) to (2, 0) with tangent 0.5 the radius is 1.25 and this distance 0.75, so the
  // centre is (1, 0.75) and the arc dips 0.5 below the chord.
  const double offset = halfChord * (1.0 - size * size) / (2.0 * size);
  m_center = start + along * halfChord + side * offset;
  m_radius = radius;
  m_refVec = (-along * halfChord - side * offset) / radius;
  m_clockWise = clockWise;
  m_startAngle = 0.0;
  // The size is positive, the sense being held in the clockwise flag, so the sweep is positive too
  // and cannot exceed a full turn.
  m_endAngle = 4.0 * std::atan(size);
  m_start = start;
  m_end = end;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::setAngles(double startAngle, double endAngle) {
  // Adjusts both angles in place before they are stored: 3pi/2 to pi/2 becomes 3pi/2 to 5pi/2, a
  // sweep of pi.
  detail::odGeOrderArcAngles(startAngle, endAngle);
  m_startAngle = startAngle;
  m_endAngle = endAngle;
  m_start = m_center + turned(m_refVec, startAngle, m_clockWise) * m_radius;
  // isClosed() reads the angles stored above. A closed arc reuses its start point, because
  // evaluating a whole turn later could differ in the last digits.
  m_end = isClosed() ? m_start : m_center + turned(m_refVec, endAngle, m_clockWise) * m_radius;
  return *this;
}

bool OdGeCircArc2d::isClosed() const {
  return detail::odGeIsFullTurn(m_startAngle, m_endAngle);
}

bool OdGeCircArc2d::hasStartPoint(OdGePoint2d& point) const {
  point = m_start;
  return true;
}

bool OdGeCircArc2d::hasEndPoint(OdGePoint2d& point) const {
  point = m_end;
  return true;
}

bool OdGeCircArc2d::parameterRange(double& lower, double& upper) const {
  lower = m_startAngle;
  upper = m_endAngle;
  return true;
}

OdGePoint2d OdGeCircArc2d::evalPoint(double param) const {
  // The exact comparisons return the stored ends, so the range limits give the same points as
  // startPoint() and endPoint(). Other parameters, also those outside the range, are evaluated on
  // the full circle.
  if (param == m_startAngle) return m_start;
  if (param == m_endAngle) return m_end;
  return m_center + turned(m_refVec, param, m_clockWise) * m_radius;
}

double OdGeCircArc2d::length() const {
  return m_radius * (m_endAngle - m_startAngle);
}

double OdGeCircArc2d::paramOf(const OdGePoint2d& point, const OdGeTol&) const {
  const OdGeVector2d offset = point - m_center;
  // The centre has no direction to measure, and the circle's points are all equally far from it,
  // so the start is the answer.
  if (offset.lengthSqrd() == 0.0) return m_startAngle;
  const double relative = angleFromStart(m_refVec, m_clockWise, m_startAngle, offset);
  // The angle counts from the start, so the start is added back: on an arc from pi/2 to 3pi/2, a
  // point at pi has relative angle pi/2 and parameter pi.
  if (detail::odGeSweepHolds(relative, m_startAngle, m_endAngle)) return m_startAngle + relative;
  return detail::odGeEndIsNearer(point, m_start, m_end) ? m_endAngle : m_startAngle;
}

OdGePoint2d OdGeCircArc2d::closestPointTo(const OdGePoint2d& point, const OdGeTol&) const {
  const OdGeVector2d offset = point - m_center;
  const double distance = offset.length();
  if (distance == 0.0) return m_start;
  const double relative = angleFromStart(m_refVec, m_clockWise, m_startAngle, offset);
  // Inside the sweep the point is moved along its ray onto the circle: with radius 2 about the
  // origin, (3, 4) is 5 away and goes to (1.2, 1.6).
  if (detail::odGeSweepHolds(relative, m_startAngle, m_endAngle))
    return m_center + offset * (m_radius / distance);
  return detail::odGeEndIsNearer(point, m_start, m_end) ? m_end : m_start;
}

OdGeCircArc2d& OdGeCircArc2d::transformBy(const OdGeMatrix2d& matrix) {
  double scale = 0.0;
  // Uneven scaling would make an ellipse, which this class cannot hold, so it is refused before a
  // member changes. The call also fills in the scale for the radius.
  if (!detail::odGeIsEvenScaling<OdGeVector2d>(matrix.entry, scale)) {
    odRaiseNotApplicable("OdGeCircArc2d", "transformBy", "CircArc2d");
    return *this;
  }
  // A mirroring turns the arc's sense over; measured in the new sense, every point keeps its angle.
  const auto& e = matrix.entry;
  // The cross product of the matrix's two columns is its determinant, negative exactly when the
  // map mirrors.
  const bool mirrors = OdGeVector2d(e[0][0], e[1][0]).crossProduct(OdGeVector2d(e[0][1], e[1][1])) < 0.0;
  m_center.transformBy(matrix);
  m_refVec.transformBy(matrix);
  m_refVec /= m_refVec.length();
  m_radius *= scale;
  if (mirrors) m_clockWise = !m_clockWise;
  // The ends are mapped directly instead of being recomputed from the angles, so each stays the
  // image of the stored point.
  m_start.transformBy(matrix);
  m_end.transformBy(matrix);
  return *this;
}

bool OdGeCircArc2d::intersectWith(const OdGeLinearEnt2d& line, int& count, OdGePoint2d& point1,
                                  OdGePoint2d& point2, const OdGeTol& tol) const {
  count = 0;
  const double magnitude = detail::odGeLargestCoordinate(m_center) + m_radius;
  const OdGeTol roundedTol(tol.equalVector(), detail::odGeRoundedTolerance(tol.equalPoint(), magnitude));
  detail::OdGeCircleHits hits;
  // An entity with practically no direction is treated as a single point, the one candidate to
  // test against the arc.
  if (line.m_vector.length() <= kDegenerate) {
    hits.count = 1;
    hits.points[0] = line.m_point;
  } else {
    hits = detail::odGeLineCircleHits(line.m_point, line.m_vector, m_center, m_radius, tol.equalPoint());
  }
  // The candidates come from the centre and radius alone, so the arc's sweep and the line's extent
  // still have to be applied here, with the tolerance adapted to the coordinates' size.
  return detail::odGeKeepOnBoth(*this, line, hits.points, hits.count, roundedTol, count, point1, point2);
}

bool OdGeCircArc2d::intersectWith(const OdGeCircArc2d& arc, int& count, OdGePoint2d& point1,
                                  OdGePoint2d& point2, const OdGeTol& tol) const {
  count = 0;
  const detail::OdGeCircleHits hits =
      detail::odGeCircleCircleHits(m_center, m_radius, arc.m_center, arc.m_radius, tol.equalPoint());
  // Takes both centres and the larger radius, so the tolerance suits whichever arc has the larger
  // coordinates.
  const double magnitude =
      detail::odGeLargestCoordinate(m_center, arc.m_center) + std::max(m_radius, arc.m_radius);
  const OdGeTol roundedTol(tol.equalVector(), detail::odGeRoundedTolerance(tol.equalPoint(), magnitude));
  return detail::odGeKeepOnBoth(*this, arc, hits.points, hits.count, roundedTol, count, point1, point2);
}

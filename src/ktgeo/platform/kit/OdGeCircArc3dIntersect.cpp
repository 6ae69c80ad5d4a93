/*
 * Finds where a 3D arc meets a bounded linear entity, another arc or a plane. Each overload first
 * gathers at most two candidate points on the full circle, solved in 2D in the arc's own axes or
 * taken from a piercing point, and then keeps those that pass a membership test on the bounded
 * entities. The search uses the caller's point tolerance, while the membership test uses one
 * derived from it and the size of the coordinates. `count` is reset before any early return, so
 * the output points mean something only as far as `count` reaches.
 */
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/platform/kit/OdGeLinearEnt3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/detail/OdGeCircleMath.h>
#include <ktgeo/platform/kit/detail/OdGeCurveMath.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegenerate = OdGeTol::kDefaultValue;

}  // namespace

// Projects the line onto the axes `m_refVec` and normal × `m_refVec`, with the centre as origin,
// and maps the 2D hits back. The projection drops any part along the normal, and the arc's angles
// are ignored, so callers must still test the points against both entities.
int OdGeCircArc3d::circleWithLineInPlane(const OdGePoint3d& base, const OdGeVector3d& vector,
                                         double tolerance, OdGePoint3d points[2]) const {
  const OdGeVector3d xAxis = m_refVec;
  const OdGeVector3d yAxis = m_normal.crossProduct(m_refVec);
  const OdGeVector3d offset = base - m_center;
  const OdGeVector2d planarVector(vector.dotProduct(xAxis), vector.dotProduct(yAxis));
  // A vector along the normal projects to nothing and leaves no direction to solve with.
  if (planarVector.length() <= kDegenerate) return 0;
  const detail::OdGeCircleHits hits =
      detail::odGeLineCircleHits(OdGePoint2d(offset.dotProduct(xAxis), offset.dotProduct(yAxis)),
                                 planarVector, OdGePoint2d::kOrigin, m_radius, tolerance);
  for (int i = 0; i < hits.count; ++i)
    points[i] = m_center + xAxis * hits.points[i].x + yAxis * hits.points[i].y;
  return hits.count;
}

bool OdGeCircArc3d::intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d& point1,
                                  OdGePoint3d& point2, const OdGeTol& tol) const {
  count = 0;
  const double eps = tol.equalPoint();
  const OdGeTol roundedTol(tol.equalVector(), detail::odGeRoundedTolerance(
                                                  eps, detail::odGeLargestCoordinate(m_center) + m_radius));
  const OdGeVector3d& vector = line.m_vector;
  const double length = vector.length();
  // A linear entity without length is a single point, which becomes the only candidate.
  if (length <= kDegenerate)
    return detail::odGeKeepOnBoth(*this, line, &line.m_point, 1, roundedTol, count, point1, point2);

  // A line running in the arc's plane crosses the circle there; a line through the plane meets it where it
  // pierces the plane. A line only nearly parallel tries both, and only points on the line itself count.
  const double along = vector.dotProduct(m_normal);
  // `along / length` is the sine of the angle between line and plane; scaling by `length` keeps
  // the test independent of how long the vector is.
  if (std::fabs(along) <= tol.equalVector() * length) {
    OdGePoint3d candidates[2];
    const int candidateCount = circleWithLineInPlane(line.m_point, vector, eps, candidates);
    if (detail::odGeKeepOnBoth(*this, line, candidates, candidateCount, roundedTol, count, point1, point2))
      return true;
  }
  // Exactly parallel lines stop here, which also keeps the division below from dividing by zero.
  if (along == 0.0) return false;
  // With the centre at z = 0, normal +Z, a base at z = 5 and vector (0, 0, -2), the factor is -5 /
  // -2 = 2.5 and the point lands at z = 0.
  const OdGePoint3d pierce = line.m_point + vector * ((m_center - line.m_point).dotProduct(m_normal) / along);
  if (std::fabs(pierce.distanceTo(m_center) - m_radius) > eps) return false;
  return detail::odGeKeepOnBoth(*this, line, &pierce, 1, roundedTol, count, point1, point2);
}

bool OdGeCircArc3d::intersectWith(const OdGeCircArc3d& arc, int& count, OdGePoint3d& point1,
                                  OdGePoint3d& point2, const OdGeTol& tol) const {
  count = 0;
  const double eps = tol.equalPoint();
  const double magnitude =
      std::max(detail::odGeLargestCoordinate(m_center), detail::odGeLargestCoordinate(arc.m_center)) +
      std::max(m_radius, arc.m_radius);
  const OdGeTol roundedTol(tol.equalVector(), detail::odGeRoundedTolerance(eps, magnitude));

  OdGePoint3d candidates[2];
  int candidateCount = 0;
  if (m_normal.isParallelTo(arc.m_normal, tol)) {
    const OdGeVector3d offset = arc.m_center - m_center;
    // Parallel planes further apart than the tolerance share no point.
    if (std::fabs(offset.dotProduct(m_normal)) > eps) return false;
    const OdGeVector3d xAxis = m_refVec;
    const OdGeVector3d yAxis = m_normal.crossProduct(m_refVec);
    // Both circles are solved in this arc's axes, so the other arc's reference vector plays no
    // part here.
    const detail::OdGeCircleHits hits = detail::odGeCircleCircleHits(
        OdGePoint2d::kOrigin, m_radius, OdGePoint2d(offset.dotProduct(xAxis), offset.dotProduct(yAxis)),
        arc.m_radius, eps);
    for (int i = 0; i < hits.count; ++i) {
      candidates[i] = m_center + xAxis * hits.points[i].x + yAxis * hits.points[i].y;
    }
    candidateCount = hits.count;
  } else {
    // Circles in planes that cross can meet only on the line where the planes cross.
    OdGeLine3d meeting;
    if (!OdGePlane(m_center, m_normal).intersectWith(OdGePlane(arc.m_center, arc.m_normal), meeting, tol)) {
      return false;
    }
    // These candidates come from this circle alone; the final test on both arcs rejects those that
    // miss the other one.
    candidateCount = circleWithLineInPlane(meeting.pointOnLine(), meeting.direction(), eps, candidates);
  }
  return detail::odGeKeepOnBoth(*this, arc, candidates, candidateCount, roundedTol, count, point1, point2);
}

bool OdGeCircArc3d::intersectWith(const OdGePlane& plane, int& count, OdGePoint3d& point1,
                                  OdGePoint3d& point2, const OdGeTol& tol) const {
  count = 0;
  if (m_normal.isParallelTo(plane.normal(), tol)) return false;
  OdGeLine3d meeting;
  if (!OdGePlane(m_center, m_normal).intersectWith(plane, meeting, tol)) return false;
  OdGePoint3d candidates[2];
  const int candidateCount =
      circleWithLineInPlane(meeting.pointOnLine(), meeting.direction(), tol.equalPoint(), candidates);
  const OdGeTol roundedTol(
      tol.equalVector(),
      detail::odGeRoundedTolerance(tol.equalPoint(), detail::odGeLargestCoordinate(m_center) + m_radius));
  // The candidates come from a line that lies in the plane, so only the arc's sweep remains to be
  // tested.
  for (int i = 0; i < candidateCount; ++i) {
    if (!isOn(candidates[i], roundedTol)) continue;
    (count == 0 ? point1 : point2) = candidates[i];
    ++count;
  }
  return count > 0;
}

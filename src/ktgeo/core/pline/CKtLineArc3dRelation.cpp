/*
 * Finds crossings, nearest points and collinear merges between segments, leaving the curve work to
 * the kit objects each segment holds. Queries on bounded segments go through the active kit curve,
 * with a box test ahead of the pairwise crossing and collinearity checks, while the extended form
 * builds unbounded lines and whole circles first. The nearest-point search asks for a crossing
 * before it compares candidate points. Merging repeats the collinearity test, then rewrites this
 * segment through its setters, so that flag, box and kit curve stay in step.
 */
#include <cmath>
#include <numbers>
#include <utility>

#include <ktgeo/core/calc/CArcAngleRangeCal.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/calc/CGeoIntersectUtils.h>
#include <ktgeo/core/calc/CXYPlaneAngleCal.h>
#include <ktgeo/core/pline/CKtLineArc3d.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Serves both as the tolerance for taking the angles of a segment's ends and as the margin by
// which a span counts as a full turn.
constexpr double kEndAngleTol = 0.0001;
// Arcs with a smaller radius are too small to be merged.
constexpr double kMinMergeRadius = 0.001;
// Point tolerance of the kit calls of `IntersectWithOthers`; its caller's tolerance is the distance.
constexpr double kOthersVectorTol = 0.001;

// The whole circle of an arc, turning counter-clockwise about +Z.
OdGeCircArc3d CarrierCircle(const OdGeCircArc3d& arc) {
  // Taking +Z whatever the arc's own normal makes clockwise and counter-clockwise arcs of one
  // circle give the same carrier.
  return OdGeCircArc3d(arc.center(), OdGeVector3d::kZAxis, arc.radius());
}

// The counter-clockwise angle span of a segment's ends seen from `center`, whatever the segment's sense.
void CounterClockwiseSpan(const CKtLineArc3d& segment, const OdGePoint3d& center, double& start,
                          double& end) {
  start = CXYPlaneAngleCal::Get2PIXAngle(center, segment.GetStartPt(), kEndAngleTol);
  end = CXYPlaneAngleCal::Get2PIXAngle(center, segment.GetEndPt(), kEndAngleTol);
  // A clockwise arc from 90 to 0 degrees covers the same points as a counter-clockwise one from 0
  // to 90, so swapping its ends gives the span 0 to 90.
  if (segment.IsClockWise()) std::swap(start, end);
}

// A span from `start` to `end` (counter-clockwise) that covers the circle: the union of two arcs can be
// given as [0, 2pi] or, wrapped, as a start equal to its end.
bool IsFullTurn(double start, double end) {
  double sweep = end - start;
  // A span across the +X direction has its end below its start: from 6.0 to 0.5 the difference is
  // -5.5, which becomes about 0.78 and is no full turn.
  if (sweep < 0.0) sweep += kTwoPi;
  return sweep <= kEndAngleTol || sweep >= kTwoPi - kEndAngleTol;
}

}  // namespace

bool CKtLineArc3d::IntersectWith(const CKtLineArc3d& other, const OdGeTol& tol, int& count, OdGePoint3d& p1,
                                 OdGePoint3d& p2) const {
  // Cleared before the box test, so that the early false still leaves a defined count; the two
  // points are then untouched.
  count = 0;
  if (CGeoBaseCalculate::IsOutExtents2d(m_extents, other.m_extents, tol.equalPoint())) return false;
  return CGeoIntersectUtils::IntersectWith(tol.equalPoint(), GetGeCurve3d(), other.GetGeCurve3d(), count, p1,
                                           p2);
}

bool CKtLineArc3d::IntersectWith(const OdGePlane& plane, const OdGeTol& tol, int& count, OdGePoint3d& p1,
                                 OdGePoint3d& p2) const {
  count = 0;
  if (!m_isLine) return m_arc.intersectWith(plane, count, p1, p2, tol);
  if (!m_line.intersectWith(plane, p1, tol)) return false;
  // The kit's line form reports a single point and no count, so the count is set here; the arc
  // form above fills it itself.
  count = 1;
  return true;
}

bool CKtLineArc3d::ExtendIntersectWith(const CKtLineArc3d& other, const OdGeTol& tol, int& count,
                                       OdGePoint3d& p1, OdGePoint3d& p2) const {
  count = 0;
  if (m_isLine && other.m_isLine) {
    const OdGeLine3d mine(m_line.startPoint(), m_line.endPoint());
    const OdGeLine3d theirs(other.m_line.startPoint(), other.m_line.endPoint());
    if (!mine.intersectWith(theirs, p1, tol)) return false;
    count = 1;
    return true;
  }
  // In the mixed cases the circle always makes the call with the line as argument, whichever of
  // the two segments is the line.
  if (m_isLine) {
    const OdGeLine3d mine(m_line.startPoint(), m_line.endPoint());
    return CarrierCircle(other.m_arc).intersectWith(mine, count, p1, p2, tol);
  }
  const OdGeCircArc3d circle = CarrierCircle(m_arc);
  if (other.m_isLine) {
    const OdGeLine3d theirs(other.m_line.startPoint(), other.m_line.endPoint());
    return circle.intersectWith(theirs, count, p1, p2, tol);
  }
  return circle.intersectWith(CarrierCircle(other.m_arc), count, p1, p2, tol);
}

int CKtLineArc3d::IntersectWithOthers(const CKtLineArc3dPtrArray& others, double tol,
                                      OdArray<OdGePoint3d>& points, bool unique) const {
  const OdGeTol geTol(kOthersVectorTol, tol);
  int appended = 0;
  // With `unique`, a point is compared with everything already in `points`, including what the
  // caller put there before the call.
  const auto take = [&](const OdGePoint3d& point) {
    if (!unique) {
      points.append(point);
      ++appended;
    } else if (AddPointToArray(point, tol, points)) {
      ++appended;
    }
  };
  for (const CKtLineArc3d* other : others) {
    if (other == nullptr) continue;
    int count = 0;
    OdGePoint3d first;
    OdGePoint3d second;
    if (!IntersectWith(*other, geTol, count, first, second)) continue;
    if (count >= 1) take(first);
    if (count == 2) take(second);
  }
  return appended;
}

int CKtLineArc3d::IntersectWithOthers(const CKtLineArc3dPtrArray& a, const CKtLineArc3dPtrArray& b,
                                      double tol, OdArray<OdGePoint3d>& points, bool unique) {
  int appended = 0;
  // Apart from null entries no pair is left out: the same list given as `a` and `b` has each
  // segment tested against itself, and each pair tested twice.
  for (const CKtLineArc3d* segment : a) {
    if (segment != nullptr) appended += segment->IntersectWithOthers(b, tol, points, unique);
  }
  return appended;
}

// The point held first wins and nothing is averaged. With tolerance 1 and a point at x = 0 held,
// 0.8 is dropped, yet 1.6 is added, because it is compared with 0 and not with the dropped point.
bool CKtLineArc3d::AddPointToArray(const OdGePoint3d& point, double tol, OdArray<OdGePoint3d>& points) {
  for (const OdGePoint3d& held : points) {
    if (CGeoBaseCalculate::IsEqualPoint(held, point, tol)) return false;
  }
  points.append(point);
  return true;
}

OdGePoint3d CKtLineArc3d::ClosePointTo(const OdGePoint3d& point) const {
  return GetGeCurve3d()->closestPointTo(point);
}

OdGePoint2d CKtLineArc3d::ClosePointTo(const OdGePoint2d& point) const {
  return ClosePointTo(OdGePoint3d(point.x, point.y, 0.0)).convert2d();
}

double CKtLineArc3d::DistanceTo(const OdGePoint3d& point) const {
  return GetGeCurve3d()->distanceTo(point);
}

double CKtLineArc3d::DistanceTo(const OdGePoint2d& point) const {
  // The height of the segment still counts: a point directly below a level line at z = 5 is at
  // distance 5.
  return DistanceTo(OdGePoint3d(point.x, point.y, 0.0));
}

OdGePoint3d CKtLineArc3d::ClosestPointTo(const CKtLineArc3d& other, const OdGeTol& tol) const {
  int count = 0;
  OdGePoint3d first;
  OdGePoint3d second;
  if (IntersectWith(other, tol, count, first, second)) return first;
  return NoIntersectClosestPointTo(other, tol);
}

OdGePoint3d CKtLineArc3d::ClosestPointTo(const CKtLineArc3d& other, OdGePoint3d& otherPoint,
                                         const OdGeTol& tol) const {
  int count = 0;
  OdGePoint3d first;
  OdGePoint3d second;
  if (IntersectWith(other, tol, count, first, second)) {
    otherPoint = first;
    return first;
  }
  // The same search with the roles swapped gives the point on `other`; it tests for a crossing
  // again before turning to the candidates.
  otherPoint = other.ClosestPointTo(*this, tol);
  return NoIntersectClosestPointTo(other, tol);
}

// Each candidate replaces the best one only when strictly nearer, so on a tie the earlier stays.
// `distance` must follow `best` at every replacement, or later candidates would be measured
// against an outdated value.
OdGePoint3d CKtLineArc3d::NoIntersectClosestPointTo(const CKtLineArc3d& other, const OdGeTol& tol) const {
  OdGePoint3d best = ClosePointTo(other.m_start);
  double distance = best.distanceTo(other.m_start);
  const OdGePoint3d nearEnd = ClosePointTo(other.m_end);
  if (nearEnd.distanceTo(other.m_end) < distance) {
    best = nearEnd;
    distance = nearEnd.distanceTo(other.m_end);
  }
  if (m_isLine && !other.m_isLine) {
    // The line nearest an arc's circle is met where the perpendicular through the centre crosses it.
    const OdGeVector3d across = GetLeftVector().rotateBy(std::numbers::pi / 2.0, OdGeVector3d::kZAxis);
    const OdGeLine3d throughCenter(other.m_arc.center(), across);
    OdGePoint3d foot;
    // Fails when the foot falls beyond the ends of this line, and the candidates found so far then
    // stand.
    if (m_line.intersectWith(throughCenter, foot, tol)) {
      // Measured to the bounded arc and not to its circle. For radius 5 about the origin and a
      // line at y = 8, the foot (0, 8) is 3 away if the arc passes through (0, 5), and farther if
      // it does not.
      const double footDistance = other.ClosePointTo(foot).distanceTo(foot);
      if (footDistance < distance) {
        best = foot;
        distance = footDistance;
      }
    }
  }
  // This segment's own ends complete the candidates: between two lines that do not cross, the nearest
  // pair always has an end of one of them, so the answer is then exact.
  const double startDistance = m_start.distanceTo(other.ClosePointTo(m_start));
  // Take this line from (0, 1) to (10, 11) and the other from (-5, 0) to (5, 0). The projections
  // give (2, 3) at about 4.24, while this start is only 1 away from (0, 0) and replaces it.
  if (startDistance < distance) {
    best = m_start;
    distance = startDistance;
  }
  if (m_end.distanceTo(other.ClosePointTo(m_end)) < distance) best = m_end;
  return best;
}

// The axis is a parameter because a segment may have to be ordered on another segment's dominant
// axis instead of its own.
void CKtLineArc3d::OrderOnAxis(int axis, OdGePoint3d& min, OdGePoint3d& max) const {
  const auto index = static_cast<unsigned>(axis);
  if (m_end[index] < m_start[index]) {
    min = m_end;
    max = m_start;
  } else {
    min = m_start;
    max = m_end;
  }
}

bool CKtLineArc3d::GetMinMaxPoint(OdGePoint3d& min, OdGePoint3d& max) const {
  if (!m_isLine) return false;
  OrderOnAxis(m_axis, min, max);
  return true;
}

bool CKtLineArc3d::IsColinearLineTo(const CKtLineArc3d& other, double overlap, double tol,
                                    const OdGeTol& geTol) const {
  if (!m_line.isParallelTo(other.m_line, geTol)) return false;
  // Both segments are ordered on this segment's axis: nearly parallel lines may have different dominant
  // axes, and ordering each on its own could set their ends against each other the wrong way round.
  const auto axis = static_cast<unsigned>(m_axis);
  OdGePoint3d minA, maxA, minB, maxB;
  OrderOnAxis(m_axis, minA, maxA);
  other.OrderOnAxis(m_axis, minB, maxB);
  // One end of the other line is enough here, since the parallel test has already settled its
  // direction.
  if (OdGeLine3d(minA, maxA).distanceTo(minB) > tol) return false;

  // The shared length (positive) or the gap (negative), from the later start to the earlier end.
  const OdGePoint3d& laterStart = minB[axis] > minA[axis] ? minB : minA;
  const OdGePoint3d& earlierEnd = maxB[axis] < maxA[axis] ? maxB : maxA;
  // On one axis, 0 to 10 against 8 to 15 shares 2, from 8 to 10. Against 12 to 20 the later start
  // is 12 and the earlier end 10, so the result is -2, which passes only for an `overlap` of -2 or
  // less.
  double shared = laterStart.distanceTo(earlierEnd);
  if (laterStart[axis] > earlierEnd[axis]) shared = -shared;
  return shared >= overlap;
}

// The senses are not compared, so a clockwise and a counter-clockwise arc of one circle pass. The
// radius check also protects the divisions by the radius that callers make afterwards.
bool CKtLineArc3d::IsCoCircularTo(const CKtLineArc3d& other, double tol, const OdGeTol& geTol) const {
  const double radius = m_arc.radius();
  if (radius < kMinMergeRadius) return false;
  if (std::fabs(radius - other.m_arc.radius()) > tol) return false;
  return CGeoBaseCalculate::IsEqualPoint(m_arc.center(), other.m_arc.center(), geTol.equalPoint());
}

bool CKtLineArc3d::IsColinearTo(const CKtLineArc3d& other, double overlap, double tol,
                                const OdGeTol& geTol) const {
  if (m_isLine != other.m_isLine) return false;
  if (CGeoBaseCalculate::IsOutExtents2d(m_extents, other.m_extents, tol)) return false;
  if (m_isLine) return IsColinearLineTo(other, overlap, tol, geTol);

  if (!IsCoCircularTo(other, tol, geTol)) return false;
  // The overlap is a length along the arc and becomes an angle here: 5 on a radius of 10 is 0.5
  // radians.
  const double angleTol = overlap / m_arc.radius();
  if (angleTol >= kTwoPi) return true;
  const OdGeCircArc2d mine(m_start.convert2d(), m_end.convert2d(), m_bulge);
  const OdGeCircArc2d theirs(other.m_start.convert2d(), other.m_end.convert2d(), other.m_bulge);
  return CArcAngleRangeCal::HasRepeatSeg(mine, theirs, angleTol);
}

bool CKtLineArc3d::UniteCollineation(const CKtLineArc3d& other, double overlap, double tol,
                                     const OdGeTol& geTol) {
  if (!IsColinearTo(other, overlap, tol, geTol)) return false;

  if (m_isLine) {
    const auto axis = static_cast<unsigned>(m_axis);
    OdGePoint3d minA, maxA, minB, maxB;
    OrderOnAxis(m_axis, minA, maxA);
    other.OrderOnAxis(m_axis, minB, maxB);
    const bool lowerGrows = minB[axis] < minA[axis];
    const bool upperGrows = maxB[axis] > maxA[axis];
    // Each end comes from whichever segment reaches further: 0 to 10 with 8 to 15 becomes 0 to 15.
    // When neither end grows, nothing is set, which is what keeps the old direction.
    if (lowerGrows || upperGrows) SetLine(lowerGrows ? minB : minA, upperGrows ? maxB : maxA);
    return true;
  }

  // Centre and radius are copied because `SetArc` rebuilds the kit arc they come from.
  const OdGePoint3d center = m_arc.center();
  const double radius = m_arc.radius();
  double start = 0.0, end = 0.0, otherStart = 0.0, otherEnd = 0.0;
  CounterClockwiseSpan(*this, center, start, end);
  CounterClockwiseSpan(other, center, otherStart, otherEnd);
  // From here on `start` and `end` hold the union of both spans, which the full-turn test and
  // `SetArc` rely on.
  if (!CArcAngleRangeCal::IsAngleIntersect(start, end, otherStart, otherEnd, overlap / radius)) return false;
  // A whole circle has no bulge form with two distinct ends: the arcs are left as they are.
  if (IsFullTurn(start, end)) return false;
  SetArc(start, end, radius, center, OdGeVector3d::kZAxis);
  return true;
}

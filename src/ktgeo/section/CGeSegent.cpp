/*
 * Keeps a line or an arc, given as two ends and a bulge, in step with the kit entity and the
 * extents derived from them, and measures, lengthens, intersects and compares such segments. The
 * setters end in Regen, which picks line or arc from the bulge. The queries then trust lineFlag
 * and the matching entity, so a direct change of an end or the bulge shows only after Regen.
 * Lengthening an arc goes back through Set, except when it fills the whole circle.
 */
#include <ktgeo/section/CGeSegent.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <ktgeo/core/calc/CArcAngleRangeCal.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/calc/CGeoDistanceToUtils.h>
#include <ktgeo/core/calc/CGeoIntersectUtils.h>
#include <ktgeo/core/calc/CXYPlaneAngleCal.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Below this |bulge| a segment is a line.
constexpr double kLineBulge = 0.0001;
// The tolerance of the end angles of arcs, as the angle calculator takes it.
constexpr double kAngleTol = 0.0001;
// Arcs of a smaller radius have no usable angular range.
constexpr double kLeastRadius = 0.001;

OdGePoint2d Plan(const OdGePoint3d& point) {
  return OdGePoint2d(point.x, point.y);
}

// The counter-clockwise sweep from angle `from` to angle `to`, in [0, 2pi).
double SweepBetween(double from, double to) {
  // Both angles must come from the same range of one turn, as at most one turn is added: from 3 to
  // -3 gives -6 + 2pi = 0.283.
  const double sweep = to - from;
  return sweep < 0 ? sweep + kTwoPi : sweep;
}

}  // namespace

void CGeSegent::Set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint, double bulgeValue) {
  start = startPoint;
  end = endPoint;
  bulge = bulgeValue;
  Regen();
}

void CGeSegent::SetLine(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint) {
  Set(startPoint, endPoint, 0.0);
}

void CGeSegent::SetArc(const OdGeCircArc3d& arc3d) {
  const OdGePoint3d centre = arc3d.center();
  const OdGePoint3d startPoint = arc3d.startPoint();
  const OdGePoint3d endPoint = arc3d.endPoint();
  const bool clockwise = arc3d.normal().z < 0;
  const double startAngle = CXYPlaneAngleCal::Get2PIXAngle(centre, startPoint, kAngleTol);
  const double endAngle = CXYPlaneAngleCal::Get2PIXAngle(centre, endPoint, kAngleTol);
  // The sweep is measured in the arc's own sense. Clockwise from 90 to 0 degrees it is pi/2, so
  // the size is tan(pi/8) = 0.414 and the bulge -0.414.
  double sweep = clockwise ? startAngle - endAngle : endAngle - startAngle;
  if (sweep < 0) sweep += kTwoPi;
  const double size = std::tan(sweep / 4);
  Set(startPoint, endPoint, clockwise ? -size : size);
}

void CGeSegent::Regen() {
  lineFlag = IsLineArc(bulge);
  if (lineFlag) {
    ResetLineAndExtents();
    return;
  }
  // An arc leaves line and dominantAxis at their former values, so those two may be read only
  // while lineFlag is set.
  arc.set(Plan(start), Plan(end), bulge);
  RegenArcExtents();
}

void CGeSegent::ResetLineAndExtents() {
  extents.comparingSet(start, end);
  line.set(Plan(start), Plan(end));
  dominantAxis = static_cast<int>(CGeoBaseCalculate::GetXY(start, end));
}

void CGeSegent::RegenArcExtents() {
  // The ends alone miss the bulge of an arc: from (-1, 0) to (1, 0) with bulge 1 it passes (0,
  // -1), which only the Y axis crossing adds.
  extents.comparingSet(start, end);
  AddArcExtents(OdGeVector2d::kXAxis, extents);
  AddArcExtents(OdGeVector2d::kYAxis, extents);
}

void CGeSegent::AddArcExtents(const OdGeVector2d& direction, OdGeExtents3d& box) const {
  int count = 0;
  OdGePoint2d first;
  OdGePoint2d second;
  // The bounded arc is met, not its circle, so an extreme point outside the sweep adds nothing.
  if (!arc.intersectWith(OdGeLine2d(arc.center(), direction), count, first, second)) return;
  box.addPoint(OdGePoint3d(first.x, first.y, start.z));
  if (count == 2) box.addPoint(OdGePoint3d(second.x, second.y, start.z));
}

const OdGeCurve2d& CGeSegent::GetCurve2d() const {
  if (lineFlag) return line;
  return arc;
}

bool CGeSegent::IsLineArc(double bulgeValue) {
  return std::fabs(bulgeValue) < kLineBulge;
}

double CGeSegent::Length() const {
  if (lineFlag) return line.length();
  const OdGePoint2d centre = arc.center();
  const double startAngle = (Plan(start) - centre).angle();
  const double endAngle = (Plan(end) - centre).angle();
  // A clockwise arc is measured from its end to its start, which gives the same sweep
  // counter-clockwise.
  const double sweep = bulge < 0 ? SweepBetween(endAngle, startAngle) : SweepBetween(startAngle, endAngle);
  return arc.radius() * sweep;
}

double CGeSegent::DistanceTo(const OdGePoint2d& point) const {
  if (lineFlag) return CGeoDistanceToUtils::DistanceTo(line, point);
  return arc.distanceTo(point);
}

OdGePoint2d CGeSegent::ClosePointTo(const OdGePoint2d& point) const {
  if (lineFlag) return CGeoIntersectUtils::ClosePointTo(line, point);
  return arc.closestPointTo(point);
}

bool CGeSegent::GetMinMaxPoint(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const {
  if (!lineFlag) return false;
  // Comparing on the axis of larger change keeps the order clear for steep lines: from (0, 5) to
  // (1, 0) the axis is y, and the end becomes minPoint.
  const bool reversed = end[dominantAxis] < start[dominantAxis];
  minPoint = Plan(reversed ? end : start);
  maxPoint = Plan(reversed ? start : end);
  return true;
}

void CGeSegent::Extend(double distance) {
  if (lineFlag) {
    const OdGeVector2d along = Plan(end) - Plan(start);
    const double length = along.length();
    if (length == 0.0) return;
    // A step of length `distance` along the line, so a length of 10 and a distance of 2 scale by
    // 0.2; z stays as it is at both ends.
    const OdGeVector2d step = along * (distance / length);
    start.x -= step.x;
    start.y -= step.y;
    end.x += step.x;
    end.y += step.y;
    ResetLineAndExtents();
    return;
  }

  // Taken counter-clockwise, the arc runs from `low` to `high`; for a clockwise arc that is from its end
  // to its start.
  const bool clockwise = bulge < 0;
  const OdGePoint2d centre = arc.center();
  const double radius = arc.radius();
  const double startAngle = (Plan(start) - centre).angle();
  const double endAngle = (Plan(end) - centre).angle();
  const double low = clockwise ? endAngle : startAngle;
  const double high = clockwise ? startAngle : endAngle;
  const double turn = distance / radius;
  // Each end moves by distance / radius, so the sweep grows by twice that: radius 2 and distance 1
  // add 0.5 at each end, 1 in all. The test below is negated so that a NaN sweep also leaves the
  // arc alone.
  const double sweep = SweepBetween(low, high) + 2 * turn;
  if (!(sweep > 0)) return;
  if (sweep >= kTwoPi) {
    // Two ends and a bulge cannot describe a full circle, as tan(2pi / 4) has no finite value, so
    // the entity and the extents are set directly. A later Regen would replace the circle by a
    // half circle over the unchanged ends.
    arc.set(centre, radius);
    bulge = 1.0;
    extents.set(OdGePoint3d(centre.x - radius, centre.y - radius, start.z),
                OdGePoint3d(centre.x + radius, centre.y + radius, start.z));
    return;
  }
  auto onCircle = [&](double angle, const OdGePoint3d& kept) {
    return OdGePoint3d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), kept.z);
  };
  // The low end of a clockwise arc is its `end`, so each new point takes its z from the end it
  // replaces.
  const OdGePoint3d newLow = onCircle(low - turn, clockwise ? end : start);
  const OdGePoint3d newHigh = onCircle(high + turn, clockwise ? start : end);
  // Set sorts by the bulge again, so an arc shrunk to a sweep below about 0.0004 becomes a line.
  const double size = std::tan(sweep / 4);
  if (clockwise) {
    Set(newHigh, newLow, -size);
  } else {
    Set(newLow, newHigh, size);
  }
}

bool CGeSegent::IntersectWith(const CGeSegent& other, const OdGeTol& tol, int& count, OdGePoint2d& point1,
                              OdGePoint2d& point2) const {
  count = 0;
  return CGeoIntersectUtils::IntersectWith(tol, &GetCurve2d(), &other.GetCurve2d(), count, point1, point2);
}

bool CGeSegent::ExtendIntersectWith(const CGeSegent& other, const OdGeTol& tol, int& count,
                                    OdGePoint2d& point1, OdGePoint2d& point2) const {
  count = 0;
  // A line whose ends the kit cannot tell apart has no direction, and so no carrier.
  auto hasCarrier = [](const CGeSegent& segment) {
    return !segment.lineFlag || !(Plan(segment.end) - Plan(segment.start)).isZeroLength();
  };
  if (!hasCarrier(*this) || !hasCarrier(other)) return false;

  auto carrierLine = [](const CGeSegent& segment) {
    return OdGeLine2d(Plan(segment.start), Plan(segment.end));
  };
  auto carrierCircle = [](const CGeSegent& segment) {
    return OdGeCircArc2d(segment.arc.center(), segment.arc.radius());
  };
  if (lineFlag && other.lineFlag) {
    // This overload reports no count, so the single crossing is counted here.
    if (!carrierLine(*this).intersectWith(carrierLine(other), point1, tol)) return false;
    count = 1;
    return true;
  }
  if (lineFlag) return carrierCircle(other).intersectWith(carrierLine(*this), count, point1, point2, tol);
  if (other.lineFlag)
    return carrierCircle(*this).intersectWith(carrierLine(other), count, point1, point2, tol);
  return carrierCircle(*this).intersectWith(carrierCircle(other), count, point1, point2, tol);
}

bool CGeSegent::IsColinearTo(const CGeSegent& other, double minOverlap, double distTol,
                             const OdGeTol& tol) const {
  if (lineFlag != other.lineFlag) return false;

  if (!lineFlag) {
    const double radius = arc.radius();
    if (radius < kLeastRadius || std::fabs(radius - other.arc.radius()) > distTol) return false;
    if (arc.center().distanceTo(other.arc.center()) > tol.equalPoint()) return false;
    // The wanted overlap is turned from a length into an angle, so 1 at radius 2 asks for 0.5; the
    // least radius checked above keeps the divisor away from zero.
    const double overlapAngle = minOverlap / radius;
    if (overlapAngle >= kTwoPi) return true;
    return CArcAngleRangeCal::HasRepeatSeg(arc, other.arc, overlapAngle);
  }

  // The boxes are tested first, so a gap wider than distTol along x or y fails even where a
  // negative minOverlap would accept it.
  if (CGeoBaseCalculate::IsOutExtents2d(extents, other.extents, distTol)) return false;
  if (!line.isColinearTo(other.line, tol)) return false;
  OdGePoint2d low;
  OdGePoint2d high;
  OdGePoint2d otherLow;
  OdGePoint2d otherHigh;
  GetMinMaxPoint(low, high);
  other.GetMinMaxPoint(otherLow, otherHigh);
  const double length = low.distanceTo(high);
  // A line without length has no direction to measure along, so it matches only near the other's
  // low end, and only when no overlap is demanded.
  if (length == 0.0) return low.distanceTo(otherLow) <= distTol && minOverlap <= 0.0;
  const OdGeVector2d along = (high - low) / length;
  // `along` has length 1, so the cross product is the distance of the other's low end from this
  // line.
  if (std::fabs(along.crossProduct(otherLow - low)) > distTol) return false;

  // Both segments as ranges along this one; their overlap is the shorter of the two ranges' common part,
  // negative by the gap when they lie apart.
  const double otherFrom = (otherLow - low).dotProduct(along);
  // Each line orders its ends on its own dominant axis, so near a slope of -1 the other may run
  // the opposite way and otherTo be the smaller; hence the min and max below.
  const double otherTo = (otherHigh - low).dotProduct(along);
  // With length 10, a range from 4 to 15 gives 10 - 4 = 6, and one from 12 to 15 gives 10 - 12 =
  // -2, a gap of 2.
  const double overlap =
      std::min(length, std::max(otherFrom, otherTo)) - std::max(0.0, std::min(otherFrom, otherTo));
  return overlap >= minOverlap;
}

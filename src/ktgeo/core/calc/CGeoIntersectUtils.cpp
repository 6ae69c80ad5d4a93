#include <ktgeo/core/calc/CGeoIntersectUtils.h>

#include <cmath>
#include <numbers>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/calc/CXYPlaneAngleCal.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeCurve2d.h>
#include <ktgeo/platform/kit/OdGeCurve3d.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The angles of an arc's end points about the centre snap to 0 within this much of a full turn.
constexpr double kEndAngleTolerance = 1e-4;
// Tolerances of the tolerant segment crossing: directions within 0.001 are parallel, and a carrier
// crossing counts when it lies within 0.1 of both end-point boxes and within 0.8 of both segments.
const OdGeTol kCrossingTol(0.001, 0.8);
constexpr double kCrossingBoxMargin = 0.1;

OdGePoint3d Lift(const OdGePoint2d& p) {
  return OdGePoint3d(p.x, p.y, 0.0);
}

OdGeLineSeg3d Lift(const OdGeLineSeg2d& s) {
  return OdGeLineSeg3d(Lift(s.startPoint()), Lift(s.endPoint()));
}

OdGeExtents3d EndPointBox(const OdGeLineSeg3d& s) {
  OdGeExtents3d box;
  box.comparingSet(s.startPoint(), s.endPoint());
  return box;
}

// Writes the found points up to `n` into the caller's points; true when there is one.
bool TakePoints(int n, const OdGePoint3d& q1, const OdGePoint3d& q2, OdGePoint2d& p1, OdGePoint2d& p2) {
  if (n >= 1) p1 = q1.convert2d();
  if (n == 2) p2 = q2.convert2d();
  return n != 0;
}

// The pairs of curves that the dispatchers tell apart; any other kind makes the pair `kOther`.
enum class CurvePair { kSegmentSegment, kSegmentArc, kArcSegment, kArcArc, kOther };

// Classifies a pair by the kit type codes of a segment and of an arc of the curves' dimension.
template <class Curve>
CurvePair ClassifyPair(const Curve& a, const Curve& b, OdGe::EntityId segment, OdGe::EntityId arc) {
  const OdGe::EntityId aType = a.type();
  const OdGe::EntityId bType = b.type();
  if (aType == segment && bType == segment) return CurvePair::kSegmentSegment;
  if (aType == segment && bType == arc) return CurvePair::kSegmentArc;
  if (aType == arc && bType == segment) return CurvePair::kArcSegment;
  if (aType == arc && bType == arc) return CurvePair::kArcArc;
  return CurvePair::kOther;
}

// The curve as the kind that its type code names.
template <class Kind, class Curve>
const Kind& As(const Curve* curve) {
  return *static_cast<const Kind*>(curve);
}

// A crossing of two segments is one point; the count is left alone when they do not cross.
bool CountOneCrossing(bool crossed, int& n) {
  if (crossed) n = 1;
  return crossed;
}

}  // namespace

OdGePoint2d CGeoIntersectUtils::ClosePointTo(const OdGeLine2d& line, const OdGePoint2d& pt) {
  return line.closestPointTo(pt);
}

OdGePoint2d CGeoIntersectUtils::ClosePointTo(const OdGeLineSeg2d& seg, const OdGePoint2d& pt) {
  return seg.closestPointTo(pt);
}

OdGePoint2d CGeoIntersectUtils::MidPoint(const OdGeCircArc2d& arc) {
  const OdGePoint2d c = arc.center();
  double a1 = CXYPlaneAngleCal::Get2PIXAngle(c, arc.startPoint(), kEndAngleTolerance);
  double a2 = CXYPlaneAngleCal::Get2PIXAngle(c, arc.endPoint(), kEndAngleTolerance);
  if (arc.isClockWise()) std::swap(a1, a2);
  if (a1 > a2) a2 += kTwoPi;
  // A full circle starts and ends at one angle; its middle is opposite its start, not at it.
  if (a1 == a2 && arc.endAng() - arc.startAng() > std::numbers::pi) a2 += kTwoPi;
  const double middle = (a1 + a2) / 2.0;
  return OdGePoint2d(c.x + arc.radius() * std::cos(middle), c.y + arc.radius() * std::sin(middle));
}

void CGeoIntersectUtils::Trans2CircArc3d(const OdGeCircArc2d& arc, OdGeCircArc3d& out) {
  out.set(Lift(arc.startPoint()), Lift(MidPoint(arc)), Lift(arc.endPoint()));
}

bool CGeoIntersectUtils::IntersectWith2d(const OdGeCircArc2d& a, const OdGeCircArc2d& b, int& n,
                                         OdGePoint2d& p1, OdGePoint2d& p2) {
  OdGeCircArc3d first, second;
  Trans2CircArc3d(a, first);
  Trans2CircArc3d(b, second);
  OdGePoint3d q1, q2;
  first.intersectWith(second, n, q1, q2);
  return TakePoints(n, q1, q2, p1, p2);
}

bool CGeoIntersectUtils::IntersectWith2d(const OdGeCircArc2d& a, const OdGeLineSeg2d& s, int& n,
                                         OdGePoint2d& p1, OdGePoint2d& p2) {
  OdGeCircArc3d arc;
  Trans2CircArc3d(a, arc);
  OdGePoint3d q1, q2;
  arc.intersectWith(Lift(s), n, q1, q2);
  return TakePoints(n, q1, q2, p1, p2);
}

bool CGeoIntersectUtils::IntersectWith2d(const OdGeLineSeg2d& a, const OdGeLineSeg2d& b, OdGePoint2d& p) {
  OdGePoint3d q;
  if (!IntersectWith(Lift(a), Lift(b), q)) return false;
  p = q.convert2d();
  return true;
}

bool CGeoIntersectUtils::IntersectWith(const OdGeLineSeg3d& a, const OdGeLineSeg3d& b, OdGePoint3d& p) {
  if (a.isParallelTo(b, kCrossingTol)) return false;
  OdGePoint3d q;
  if (a.intersectWith(b, q)) {
    p = q;
    return true;
  }
  // Segments that miss each other by a small gap at an end still cross where their carriers do, when that
  // point lies close to both of them. Carriers that pass each other in space have no such point.
  const OdGeLine3d carrierA(a.startPoint(), a.endPoint());
  const OdGeLine3d carrierB(b.startPoint(), b.endPoint());
  OdGePoint3d crossing;
  if (!carrierA.intersectWith(carrierB, crossing)) return false;
  if (!CGeoBaseCalculate::IsPointInExtents(EndPointBox(a), crossing, kCrossingBoxMargin) ||
      !CGeoBaseCalculate::IsPointInExtents(EndPointBox(b), crossing, kCrossingBoxMargin)) {
    return false;
  }
  if (!a.isOn(crossing, kCrossingTol) || !b.isOn(crossing, kCrossingTol)) return false;
  p = crossing;
  return true;
}

bool CGeoIntersectUtils::IntersectWith(const OdGeTol& tol, const OdGeCurve2d* a, const OdGeCurve2d* b, int& n,
                                       OdGePoint2d& p1, OdGePoint2d& p2) {
  return IntersectWith(tol.equalPoint(), a, b, n, p1, p2);
}

bool CGeoIntersectUtils::IntersectWith(double /*tol*/, const OdGeCurve2d* a, const OdGeCurve2d* b, int& n,
                                       OdGePoint2d& p1, OdGePoint2d& p2) {
  if (a == nullptr || b == nullptr) return false;
  using Segment = OdGeLineSeg2d;
  using Arc = OdGeCircArc2d;
  switch (ClassifyPair(*a, *b, OdGe::kLineSeg2d, OdGe::kCircArc2d)) {
    case CurvePair::kSegmentSegment:
      return CountOneCrossing(IntersectWith2d(As<Segment>(a), As<Segment>(b), p1), n);
    case CurvePair::kSegmentArc:
      return IntersectWith2d(As<Arc>(b), As<Segment>(a), n, p1, p2);
    case CurvePair::kArcSegment:
      return IntersectWith2d(As<Arc>(a), As<Segment>(b), n, p1, p2);
    case CurvePair::kArcArc:
      return IntersectWith2d(As<Arc>(a), As<Arc>(b), n, p1, p2);
    case CurvePair::kOther:
      break;
  }
  return false;
}

bool CGeoIntersectUtils::IntersectWith(double tol, const OdGeCurve3d* a, const OdGeCurve3d* b, int& n,
                                       OdGePoint3d& p1, OdGePoint3d& p2) {
  if (a == nullptr || b == nullptr) return false;
  const OdGeTol pointTol(1e-10, tol);
  using Segment = OdGeLineSeg3d;
  using Arc = OdGeCircArc3d;
  switch (ClassifyPair(*a, *b, OdGe::kLineSeg3d, OdGe::kCircArc3d)) {
    case CurvePair::kSegmentSegment:
      return CountOneCrossing(IntersectWith(As<Segment>(a), As<Segment>(b), p1), n);
    case CurvePair::kSegmentArc:
      return As<Arc>(b).intersectWith(As<Segment>(a), n, p1, p2, pointTol);
    case CurvePair::kArcSegment:
      return As<Arc>(a).intersectWith(As<Segment>(b), n, p1, p2, pointTol);
    case CurvePair::kArcArc:
      return As<Arc>(a).intersectWith(As<Arc>(b), n, p1, p2, pointTol);
    case CurvePair::kOther:
      break;
  }
  return false;
}

#include <cmath>
#include <numbers>

#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/base/Trigon.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGeRay2d.h>

namespace KtGeFun {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Arcs whose centres lie closer than this are taken as concentric and are not extended to meet.
constexpr double kConcentricTol = 1.0;

template <class T>
T* Register(T* object, MemorySite site) {
  return CKTMemoryManager::Instance()->AddMemoryInfo(object, site.unit, site.line);
}

void AppendCrossings(int count, const OdGePoint2d& first, const OdGePoint2d& second,
                     OdArray<OdGePoint2d>& pts) {
  if (count >= 1) pts.append(first);
  if (count >= 2) pts.append(second);
}

OdGeCircArc2d FullCircle(const OdGeCircArc2d& arc) {
  return OdGeCircArc2d(arc.center(), arc.radius());
}

OdGePoint2d MiddleOf(const OdGeLineSeg2d& seg) {
  const OdGePoint2d s = seg.startPoint();
  const OdGePoint2d e = seg.endPoint();
  return OdGePoint2d((s.x + e.x) / 2.0, (s.y + e.y) / 2.0);
}

OdGePoint3d MiddleOf(const OdGeLineSeg3d& seg) {
  const OdGePoint3d s = seg.startPoint();
  const OdGePoint3d e = seg.endPoint();
  return OdGePoint3d((s.x + e.x) / 2.0, (s.y + e.y) / 2.0, (s.z + e.z) / 2.0);
}

// The start point turned by half the sweep in the arc's own sense. Turning by the middle angle itself would
// only be right for arcs that start at angle 0 and turn counter-clockwise.
OdGePoint2d MiddleOf(const OdGeCircArc2d& arc) {
  const double halfSweep = (arc.endAng() - arc.startAng()) / 2.0;
  OdGePoint2d mid = arc.startPoint();
  mid.rotateBy(arc.isClockWise() ? -halfSweep : halfSweep, arc.center());
  return mid;
}

OdGePoint3d MiddleOf(const OdGeCircArc3d& arc) {
  const double halfSweep = (arc.endAng() - arc.startAng()) / 2.0;
  OdGePoint3d mid = arc.startPoint();
  mid.rotateBy(halfSweep, arc.normal(), arc.center());
  return mid;
}

// The middle of a curve that is a line segment or a circular arc, in 2D or 3D; 0 for any other curve.
template <class LineSeg, class CircArc, class Curve, class Point>
int MiddleOfLineOrArc(const Curve* curve, OdGe::EntityId lineType, OdGe::EntityId arcType, Point& mid) {
  if (curve == nullptr) return 0;
  if (curve->type() == lineType) {
    mid = MiddleOf(*static_cast<const LineSeg*>(curve));
    return 1;
  }
  if (curve->type() == arcType) {
    mid = MiddleOf(*static_cast<const CircArc*>(curve));
    return 1;
  }
  return 0;
}

}  // namespace

OdGeCircArc3d* CreateArc(OdGePoint3d start, OdGePoint3d end, double bulge, OdGeVector3d normal) {
  if (ktcommon::CompareDbl(bulge, 0.0) == 0) return nullptr;
  // A clockwise arc is a counter-clockwise one about the opposite normal.
  if (bulge < 0.0) {
    normal = -normal;
    bulge = -bulge;
  }
  const double sweep = 4.0 * std::atan(bulge);
  const OdGeVector3d chord = end - start;
  const double halfChord = chord.length() / 2.0;
  const OdGeVector3d towardsCentre = normal.crossProduct(chord).normal();
  const OdGePoint3d chordMiddle((start.x + end.x) / 2.0, (start.y + end.y) / 2.0, (start.z + end.z) / 2.0);
  // The centre lies left of the chord for less than a half turn and right of it for more.
  const OdGePoint3d centre =
      sweep > kPi ? chordMiddle - towardsCentre * (halfChord / std::tan((kTwoPi - sweep) / 2.0))
                  : chordMiddle + towardsCentre * (halfChord / std::tan(sweep / 2.0));
  const double radius = (centre - start).length();
  return Register(new OdGeCircArc3d(centre, normal, start - centre, radius, 0.0, sweep), kMemoryUnit);
}

int GetArcCent(OdGePoint3d start, OdGePoint3d end, OdGePoint3d centre, OdGePoint3d& mid) {
  // Measured in plan: the centre of a border's arc has no height of its own.
  const OdGeVector3d toStart(start.x - centre.x, start.y - centre.y, 0.0);
  const OdGeVector3d toEnd(end.x - centre.x, end.y - centre.y, 0.0);
  if (ktcommon::CompareDbl(toStart.length(), toEnd.length()) != 0) return 0;
  // The angle from toEnd to toStart about -Z is the counter-clockwise sweep from toStart to toEnd.
  const double sweep = toEnd.angleTo(toStart, -OdGeVector3d::kZAxis);
  mid = start;
  mid.rotateBy(sweep / 2.0, OdGeVector3d::kZAxis, centre);
  return 1;
}

int GetOrigin(OdGePoint2d start, OdGePoint2d end, double bulge, OdGePoint3d& centre) {
  const OdGeCircArc2d arc(start, end, bulge, false);
  centre.set(arc.center().x, arc.center().y, 0.0);
  return 1;
}

int GetLineCent(OdGeCurve2d* curve, OdGePoint2d& mid) {
  return MiddleOfLineOrArc<OdGeLineSeg2d, OdGeCircArc2d>(curve, OdGe::kLineSeg2d, OdGe::kCircArc2d, mid);
}

int GetLineCent(OdGeCurve3d* curve, OdGePoint3d& mid) {
  return MiddleOfLineOrArc<OdGeLineSeg3d, OdGeCircArc3d>(curve, OdGe::kLineSeg3d, OdGe::kCircArc3d, mid);
}

int GetLineCent(OdGePoint3d start, OdGePoint3d end, double bulge, OdGePoint3d& mid) {
  OdGeCircArc2d arc(start.convert2d(), end.convert2d(), bulge, false);
  OdGePoint2d planMid;
  const int result = GetLineCent(&arc, planMid);
  mid.set(planMid.x, planMid.y, 0.0);
  return result;
}

OdGeLinearEnt2d* GetLineExtend(const OdGeLineSeg2d* seg, int side) {
  const OdGePoint2d s = seg->startPoint();
  const OdGePoint2d e = seg->endPoint();
  switch (side) {
    case kExtendBegin:
      return Register(new OdGeRay2d(e, s - e), kMemoryUnit);
    case kExtendEnd:
      return Register(new OdGeRay2d(s, e - s), kMemoryUnit);
    case kExtendBoth:
      return Register(new OdGeLine2d(s, e), kMemoryUnit);
    default:
      return Register(new OdGeLineSeg2d(s, e), kMemoryUnit);
  }
}

OdGePoint2d GetFirstIntersectPoints(const OdGeCircArc2d* arc, int fromStart, OdGePoint2d p1, OdGePoint2d p2) {
  const OdGePoint2d end = fromStart ? arc->startPoint() : arc->endPoint();
  return p2.distanceTo(end) > p1.distanceTo(end) ? p1 : p2;
}

OdGePoint2d GetFirstIntersectPoints(const OdGeLineSeg2d* seg, int fromStart, OdGePoint2d p1, OdGePoint2d p2) {
  const OdGePoint2d end = fromStart ? seg->startPoint() : seg->endPoint();
  return p2.distanceTo(end) > p1.distanceTo(end) ? p1 : p2;
}

void IntersectAll(const OdGeCircArc2d* a, const OdGeCircArc2d* b, OdArray<OdGePoint2d>& pts) {
  pts.clear();
  int count = 0;
  OdGePoint2d first;
  OdGePoint2d second;
  if (FullCircle(*a).intersectWith(FullCircle(*b), count, first, second))
    AppendCrossings(count, first, second, pts);
}

void IntersectAll(const OdGeCircArc2d* a, const OdGeLineSeg2d* s, OdArray<OdGePoint2d>& pts) {
  pts.clear();
  const OdGeLine2d line(s->startPoint(), s->endPoint());
  int count = 0;
  OdGePoint2d first;
  OdGePoint2d second;
  if (FullCircle(*a).intersectWith(line, count, first, second)) AppendCrossings(count, first, second, pts);
}

void IntersectAll(const OdGeLineSeg2d* s, const OdGeLineSeg2d* t, OdArray<OdGePoint2d>& pts) {
  pts.clear();
  const OdGeLine2d first(s->startPoint(), s->endPoint());
  const OdGeLine2d second(t->startPoint(), t->endPoint());
  OdGePoint2d crossing;
  if (first.intersectWith(second, crossing)) pts.append(crossing);
}

void IntersectExtend(const OdGeLineSeg2d* s, const OdGeLineSeg2d* t, int sideS, int sideT,
                     OdArray<OdGePoint2d>& pts) {
  const Owned<OdGeLinearEnt2d> first(GetLineExtend(s, sideS), kMemoryUnit);
  const Owned<OdGeLinearEnt2d> second(GetLineExtend(t, sideT), kMemoryUnit);
  OdGePoint2d crossing;
  if (first->intersectWith(*second, crossing)) pts.append(crossing);
}

void IntersectExtend(const OdGeCircArc2d* a, const OdGeCircArc2d* b, int sideA, int sideB,
                     OdArray<OdGePoint2d>& pts) {
  int count = 0;
  OdGePoint2d first;
  OdGePoint2d second;
  if (a->intersectWith(*b, count, first, second)) {
    AppendCrossings(count, first, second, pts);
    return;
  }
  if (sideA == 0 && sideB == 0) return;
  if (a->center().distanceTo(b->center()) < kConcentricTol) return;

  // The arc that is extended decides which of two crossings is kept: the one nearer its extended end.
  const OdGeCircArc2d* extended = a;
  int extendedSide = sideA;
  bool found = false;
  if (sideA == 0) {
    extended = b;
    extendedSide = sideB;
    found = FullCircle(*b).intersectWith(*a, count, first, second);
  } else if (sideB == 0) {
    found = FullCircle(*a).intersectWith(*b, count, first, second);
  } else {
    found = FullCircle(*a).intersectWith(FullCircle(*b), count, first, second);
  }
  if (!found) return;
  if (count == 1) {
    pts.append(first);
  } else if (count == 2) {
    pts.append(GetFirstIntersectPoints(extended, extendedSide & 1, first, second));
  }
}

void IntersectExtend(const OdGeCircArc2d* a, const OdGeLineSeg2d* s, int sideA, int sideS,
                     OdArray<OdGePoint2d>& pts) {
  int count = 0;
  OdGePoint2d first;
  OdGePoint2d second;
  if (a->intersectWith(*s, count, first, second)) {
    AppendCrossings(count, first, second, pts);
    return;
  }
  if (sideA == 0 && sideS == 0) return;

  const Owned<OdGeLinearEnt2d> line(GetLineExtend(s, sideS), kMemoryUnit);
  if (sideA == 0) {
    if (a->intersectWith(*line, count, first, second)) AppendCrossings(count, first, second, pts);
    return;
  }
  if (!FullCircle(*a).intersectWith(*line, count, first, second)) return;
  if (count == 1) {
    pts.append(first);
    return;
  }
  if (count != 2) return;
  // Of two crossings, the one nearer the end that was extended; the segment's sides take precedence.
  OdGePoint2d reference = a->endPoint();
  if (sideS == kExtendBegin) {
    reference = s->startPoint();
  } else if (sideS == kExtendEnd) {
    reference = s->endPoint();
  } else if (sideA == kExtendBegin) {
    reference = a->startPoint();
  }
  pts.append(first.distanceTo(reference) < second.distanceTo(reference) ? first : second);
}

int GetProjectionDist(const OdGeLinearEnt2d& line, OdGePoint2d pt, OdGeVector2d dir, double& dist) {
  const OdGeLine2d through(pt, dir);
  OdGePoint2d hit;
  if (!line.intersectWith(through, hit)) return 0;
  const OdGeVector2d v = hit - pt;
  if (v.isZeroLength()) {
    dist = 0.0;
  } else {
    // v lies along dir by construction, so the sign of the dot product tells ahead from behind also when
    // rounding leaves v a hair off the direction.
    dist = v.dotProduct(dir) > 0.0 ? v.length() : -v.length();
  }
  return 1;
}

double GetProjectionDist(OdGePoint2d p1, OdGeVector2d dir, OdGePoint2d p2) {
  if (ktcommon::Compare(p1, p2)) return 0.0;
  const OdGeVector2d v = p2 - p1;
  return v.length() * std::cos(v.angleTo(dir));
}

int JoinBulge(double b1, double b2, double& b) {
  const int s1 = ktcommon::CompareDbl(b1, 0.0);
  const int s2 = ktcommon::CompareDbl(b2, 0.0);
  if (s1 == 0 && s2 == 0) {
    b = 0.0;
    return 1;
  }
  if (s1 == 0 || s2 == 0 || s1 != s2) return 0;
  const double sweep = 4.0 * std::atan(std::fabs(b1)) + 4.0 * std::atan(std::fabs(b2));
  // Arcs that together turn further than once round overlap themselves: no single arc is made of them. A
  // full turn comes back as bulge 0, whichever way rounding left the sum.
  const int turn = ktcommon::CompareDbl(sweep, kTwoPi);
  if (turn > 0) return 0;
  const double joined = turn == 0 ? 0.0 : std::tan(sweep / 4.0);
  b = s1 > 0 ? joined : -joined;
  return 1;
}

OdGeVector3d GetDiaVct(OdGeVector3d dirA, OdGeVector3d dirB, double offA, double offB) {
  dirA.normalize();
  dirB.normalize();
  const double angle = dirA.angleTo(dirB);
  double alongA = 0.0;
  double alongB = 0.0;
  Trigon::GetDistToAngPt(angle, offA, offB, alongA, alongB);
  const OdGeVector3d turnAxis = dirA.crossProduct(dirB);
  if (turnAxis.isZeroLength()) return OdGeVector3d::kZero;
  // The offset of line A points from A towards B.
  OdGeVector3d offset = dirA * offA;
  offset.rotateBy(kPi / 2.0, turnAxis);
  return dirA * alongA + offset;
}

}  // namespace KtGeFun

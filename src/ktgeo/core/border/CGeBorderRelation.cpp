/*
 * Decides how two edges lie to each other: where they meet, with or without extension, and whether
 * they are parallel, overlap, contain or join one another. Crossings are left to kit curves,
 * either the edge's own or new ones on the carrier. Extended crossings run through CreateGeExtend,
 * IntersectSides or IntersectExtendBoth, which differ in how the sides to extend are named.
 * Overlap questions rest on IsPtOn and, for arcs on one circle, on angle ranges that GetRelOfAng
 * classifies. Neither edge has its end points or bulge changed.
 */
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/border/detail/BorderGeometry.h>
#include <ktgeo/core/calc/CGeoIntersectUtils.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/base/KtMfcFun.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeLineSeg2d.h>
#include <ktgeo/platform/kit/OdGeRay2d.h>

using namespace ktgeo::detail;

namespace {

/// The fixed tolerance with which edges of different kinds, or lines that are not collinear, are tested
/// for a common point.
constexpr double kMeetTol = 1.0;

/// The crossings of two kit curves, each a circular arc or a linear entity, appended to `pts`. Two arcs
/// are intersected by `first`; an arc and a line by the arc.
void IntersectKitCurves(const OdGeCurve2d& first, const OdGeCurve2d& second, const OdGeTol& tol,
                        OdArray<OdGePoint2d>& pts) {
  const bool firstIsArc = first.type() == OdGe::kCircArc2d;
  const bool secondIsArc = second.type() == OdGe::kCircArc2d;
  // Other kinds of curve add no point and raise no error, so the casts below see just arcs and
  // linear entities.
  if ((!firstIsArc && !first.isKindOf(OdGe::kLinearEnt2d)) ||
      (!secondIsArc && !second.isKindOf(OdGe::kLinearEnt2d)))
    return;
  int count = 0;
  OdGePoint2d p1;
  OdGePoint2d p2;
  if (firstIsArc && secondIsArc) {
    static_cast<const OdGeCircArc2d&>(first).intersectWith(static_cast<const OdGeCircArc2d&>(second), count,
                                                           p1, p2, tol);
  } else if (firstIsArc) {
    static_cast<const OdGeCircArc2d&>(first).intersectWith(static_cast<const OdGeLinearEnt2d&>(second), count,
                                                           p1, p2, tol);
  } else if (secondIsArc) {
    static_cast<const OdGeCircArc2d&>(second).intersectWith(static_cast<const OdGeLinearEnt2d&>(first), count,
                                                            p1, p2, tol);
  } else if (static_cast<const OdGeLinearEnt2d&>(first).intersectWith(
                 static_cast<const OdGeLinearEnt2d&>(second), p1, tol)) {
    // The line-with-line call reports a bool instead of a count, so its single point is counted by
    // hand to share the appends below.
    count = 1;
  }
  if (count >= 1) pts.append(p1);
  if (count >= 2) pts.append(p2);
}

/// The side of an edge as its kit 2D curve sees it: a clockwise edge's curve runs from its end to its
/// begin, so the begin and end sides trade places.
CGeBorder::EXTENDSIDE CurveSide(const CGeBorder& border, CGeBorder::EXTENDSIDE side) {
  // SIDE_BOTH and SIDE_NONE mean the same from either direction and pass unchanged, as do the
  // sides of a straight or counter-clockwise edge.
  if (ktcommon::CompareDbl(border.GetBulge(), 0.0) != -1) return side;
  if (side == CGeBorder::SIDE_BEGIN) return CGeBorder::SIDE_END;
  if (side == CGeBorder::SIDE_END) return CGeBorder::SIDE_BEGIN;
  return side;
}

/// The counter-clockwise angle range of an arc about its centre: from the angle of its begin to that of
/// its end, or the other way round for a clockwise arc.
void CounterClockwiseRange(const CGeBorder& arc, const OdGePoint3d& centre, double& start, double& end) {
  start = ktcommon::GetAngleOnXY(FlatBetween(centre, arc.GetPointBegin()));
  end = ktcommon::GetAngleOnXY(FlatBetween(centre, arc.GetPointEnd()));
  // The start may exceed the end when the arc crosses the zero direction. IsInRange reads such a
  // range as wrapped, so the two must not be sorted.
  if (arc.GetBulge() < 0.0) std::swap(start, end);
}

/// The signed area of the parallelogram on (b - a, c - a) in XY.
double Cross(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

OdGeCurve2d* CGeBorder::CreateGeExtend(EXTENDSIDE side) const {
  const OdGePoint2d begin = ptBegin.convert2d();
  const OdGePoint2d end = ptEnd.convert2d();
  ArcFrame frame;
  if (GetArcFrame(*this, frame)) {
    if (side == SIDE_NONE) return CreateGeCurve2D();
    // An arc extended on one side or both becomes its full circle, since the carrier closes on
    // itself. release() passes ownership to the caller; IntersectWith takes it up with an Owned on
    // the same kBorderUnit.
    return MakeOwned<OdGeCircArc2d>(kBorderUnit, frame.centre.convert2d(), frame.radius).release();
  }
  switch (side) {
    // The ray starts at the opposite end and runs through the named one, so it covers the edge
    // too: begin (0, 0), end (10, 0) gives a ray from (10, 0) along (-10, 0).
    case SIDE_BEGIN:
      return MakeOwned<OdGeRay2d>(kBorderUnit, end, begin - end).release();
    case SIDE_END:
      return MakeOwned<OdGeRay2d>(kBorderUnit, begin, end - begin).release();
    case SIDE_BOTH:
      return MakeOwned<OdGeLine2d>(kBorderUnit, begin, end).release();
    default:
      return MakeOwned<OdGeLineSeg2d>(kBorderUnit, begin, end).release();
  }
}

int CGeBorder::IntersectWith(const CGeBorder& other, int& n, OdGePoint3d& p1, OdGePoint3d& p2,
                             double tol) const {
  n = 0;
  if (IsNull() || other.IsNull()) return 0;
  if (!IsGeomExtentIntersect(other, tol)) return 0;
  const BorderCurve3d mine(*this);
  const BorderCurve3d theirs(other);
  return CGeoIntersectUtils::IntersectWith(tol, mine.get(), theirs.get(), n, p1, p2) ? 1 : 0;
}

int CGeBorder::IntersectWith(const CGeBorder& other, int& n, OdArray<OdGePoint3d>& pts, double tol) const {
  pts.clear();
  OdGePoint3d p1;
  OdGePoint3d p2;
  if (!IntersectWith(other, n, p1, p2, tol)) return 0;
  if (n == 1) {
    pts.append(p1);
    return 1;
  }
  if (n == 2) {
    pts.append(p1);
    pts.append(p2);
    return 1;
  }
  return 0;
}

int CGeBorder::IntersectWith(const CGeBorder& other, EXTENDSIDE mine, EXTENDSIDE theirs,
                             OdArray<OdGePoint3d>& pts, double tol) const {
  pts.clear();
  const Owned<OdGeCurve2d> myCurve(CreateGeExtend(mine), kBorderUnit);
  const Owned<OdGeCurve2d> theirCurve(other.CreateGeExtend(theirs), kBorderUnit);
  if (!myCurve || !theirCurve) return 0;
  OdArray<OdGePoint2d> found;
  IntersectKitCurves(*myCurve, *theirCurve, OdGeTol(1e-10, tol), found);
  for (const OdGePoint2d& p : found)
    pts.append(OdGePoint3d(p.x, p.y, 0.0));
  return pts.isEmpty() ? 0 : 1;
}

void CGeBorder::IntersectWith(const OdGeCurve2d* curve, OdArray<OdGePoint2d>& pts, double tol) const {
  pts.clear();
  if (curve == nullptr || IsNull()) return;
  IntersectKitCurves(*curve, *GetCurve(), OdGeTol(1e-10, tol), pts);
}

void CGeBorder::IntersectExtend(const CGeBorder& other, int extendMine, int extendTheirs,
                                OdArray<OdGePoint3d>& pts) const {
  pts.clear();
  IntersectSides(other, extendMine ? SIDE_BOTH : SIDE_NONE, extendTheirs ? SIDE_BOTH : SIDE_NONE, pts);
}

void CGeBorder::IntersectSides(const CGeBorder& other, EXTENDSIDE mine, EXTENDSIDE theirs,
                               OdArray<OdGePoint2d>& pts) const {
  pts.clear();
  if (IsNull() || other.IsNull()) return;
  // Sides are named by begin and end, while KtGeFun works on the kit curve, which runs backwards
  // for a clockwise edge; untranslated, the wrong end would be extended.
  const int mySide = CurveSide(*this, mine);
  const int theirSide = CurveSide(other, theirs);
  const OdGeCurve2d* myCurve = GetCurve();
  const OdGeCurve2d* theirCurve = other.GetCurve();
  const auto* myArc = IsArc() ? static_cast<const OdGeCircArc2d*>(myCurve) : nullptr;
  const auto* theirArc = other.IsArc() ? static_cast<const OdGeCircArc2d*>(theirCurve) : nullptr;
  const auto* mySegment = myArc ? nullptr : static_cast<const OdGeLineSeg2d*>(myCurve);
  const auto* theirSegment = theirArc ? nullptr : static_cast<const OdGeLineSeg2d*>(theirCurve);
  if (myArc && theirArc) {
    KtGeFun::IntersectExtend(myArc, theirArc, mySide, theirSide, pts);
  } else if (myArc) {
    KtGeFun::IntersectExtend(myArc, theirSegment, mySide, theirSide, pts);
  } else if (theirArc) {
    // The arc comes first in the mixed call, so the side flags have to change places along with
    // the curves.
    KtGeFun::IntersectExtend(theirArc, mySegment, theirSide, mySide, pts);
  } else {
    KtGeFun::IntersectExtend(mySegment, theirSegment, mySide, theirSide, pts);
  }
}

void CGeBorder::IntersectSides(const CGeBorder& other, EXTENDSIDE mine, EXTENDSIDE theirs,
                               OdArray<OdGePoint3d>& pts) const {
  OdArray<OdGePoint2d> found;
  // This call clears the local list, but pts itself is appended to; IntersectExtend empties it
  // beforehand.
  IntersectSides(other, mine, theirs, found);
  for (const OdGePoint2d& p : found)
    pts.append(OdGePoint3d(p.x, p.y, 0.0));
}

void CGeBorder::IntersectExtendBoth(const CGeBorder& other, OdArray<OdGePoint3d>& pts) const {
  pts.clear();
  if (IsNull() || other.IsNull()) return;
  ArcFrame myFrame;
  ArcFrame theirFrame;
  const bool myArc = GetArcFrame(*this, myFrame) != 0;
  const bool theirArc = GetArcFrame(other, theirFrame) != 0;
  int count = 0;
  OdGePoint2d p1;
  OdGePoint2d p2;
  if (myArc && theirArc) {
    // Circles are full and lines unbounded in this method, so points that lie off both edges are
    // reported as well.
    const OdGeCircArc2d myCircle(myFrame.centre.convert2d(), myFrame.radius);
    const OdGeCircArc2d theirCircle(theirFrame.centre.convert2d(), theirFrame.radius);
    myCircle.intersectWith(theirCircle, count, p1, p2);
  } else if (myArc || theirArc) {
    const ArcFrame& frame = myArc ? myFrame : theirFrame;
    const CGeBorder& line = myArc ? other : *this;
    const OdGeCircArc2d circle(frame.centre.convert2d(), frame.radius);
    circle.intersectWith(OdGeLine2d(line.ptBegin.convert2d(), line.ptEnd.convert2d()), count, p1, p2);
  } else {
    const OdGeLine2d myLine(ptBegin.convert2d(), ptEnd.convert2d());
    if (myLine.intersectWith(OdGeLine2d(other.ptBegin.convert2d(), other.ptEnd.convert2d()), p1)) count = 1;
  }
  if (count >= 1) pts.append(OdGePoint3d(p1.x, p1.y, 0.0));
  if (count >= 2) pts.append(OdGePoint3d(p2.x, p2.y, 0.0));
}

int CGeBorder::IsInRange(double s, double e, double a) {
  if (ktcommon::CompareDbl(a, s) == 0) return 1;
  if (ktcommon::CompareDbl(a, e) == 0) return 2;
  // A range with s > e runs through zero: for s 5.5 and e 1, the angles 6 and 0.5 are inside and 3
  // is not. The ends were answered above, start first, so code 3 means strictly between them.
  const bool inside = s <= e ? (s < a && a < e) : (a > s || a < e);
  return inside ? 3 : 0;
}

CGeBorder::REL CGeBorder::GetRelOfAng(double s1, double e1, double s2, double e2) {
  // The two codes index the table below. When both are 3 the order decides. This arc 0 to 5, other
  // 4 to 1: 1 lies between 0 and 4, so they overlap. Other 1 to 4: 4 is not between 0 and 1, so
  // the other is inside.
  const int startOfOther = IsInRange(s1, e1, s2);
  const int endOfOther = IsInRange(s1, e1, e2);
  // Rows: where the other arc starts in this one's range; columns: where it ends.
  static constexpr REL kTable[4][4] = {
      {REL_APART, REL_TOUCH, REL_THIS_INSIDE, REL_OVERLAP},
      {REL_THIS_INSIDE, REL_OTHER_INSIDE, REL_SAME, REL_OTHER_INSIDE},
      {REL_TOUCH, REL_FULL_CIRCLE, REL_OTHER_INSIDE, REL_OVERLAP},
      {REL_OVERLAP, REL_OVERLAP, REL_OTHER_INSIDE, REL_OTHER_INSIDE},
  };
  // With neither end of the other in this range, the other either surrounds this arc or misses it,
  // and this arc's start settles which.
  if (startOfOther == 0 && endOfOther == 0) return IsInRange(s2, e2, s1) > 0 ? REL_THIS_INSIDE : REL_APART;
  // Both ends inside: either the other lies within this arc, or it runs out through this arc's end and
  // back in through its start.
  if (startOfOther == 3 && endOfOther == 3) return IsInRange(s1, s2, e2) > 0 ? REL_OVERLAP : REL_OTHER_INSIDE;
  // The pairs 0, 0 and 3, 3 were settled above, so their table entries are not reached. Start code
  // 1 with end code 2 means equal ranges, REL_SAME.
  return kTable[startOfOther][endOfOther];
}

// Returns 0 for edges apart, 1 for a common point of edges on different carriers, 2 for a touch or
// partial overlap on one line or circle, 3 when the other lies within this edge, and 4 when this
// one lies within the other.
int CGeBorder::GetRelationWith(const CGeBorder& other, double tol) const {
  const bool myArc = IsArc() != 0;
  const bool theirArc = other.IsArc() != 0;
  if (!myArc && !theirArc && KtGeFun::IsSameLine(ptBegin, ptEnd, other.ptBegin, tol) &&
      KtGeFun::IsSameLine(ptBegin, ptEnd, other.ptEnd, tol)) {
    const bool otherBeginOn = IsPtOn(other.ptBegin, tol) != 0;
    const bool otherEndOn = IsPtOn(other.ptEnd, tol) != 0;
    const bool myBeginOn = other.IsPtOn(ptBegin, tol) != 0;
    const bool myEndOn = other.IsPtOn(ptEnd, tol) != 0;
    // Tested before the reverse case, so two equal edges answer 3 and not 4; the arc branch agrees
    // by putting REL_SAME with 3.
    if (otherBeginOn && otherEndOn) return 3;
    if (myBeginOn && myEndOn) return 4;
    return otherBeginOn || otherEndOn || myBeginOn || myEndOn ? 2 : 0;
  }
  if (myArc && theirArc) {
    ArcFrame mine;
    ArcFrame theirs;
    GetArcFrame(*this, mine);
    GetArcFrame(other, theirs);
    if (ktcommon::IsSamePt(mine.centre, theirs.centre, tol) && std::abs(mine.radius - theirs.radius) <= tol) {
      double s1 = 0.0;
      double e1 = 0.0;
      double s2 = 0.0;
      double e2 = 0.0;
      CounterClockwiseRange(*this, mine.centre, s1, e1);
      CounterClockwiseRange(other, theirs.centre, s2, e2);
      switch (GetRelOfAng(s1, e1, s2, e2)) {
        case REL_APART:
          return 0;
        case REL_SAME:
        case REL_OTHER_INSIDE:
          return 3;
        case REL_THIS_INSIDE:
          return 4;
        default:
          return 2;
      }
    }
  }
  int n = 0;
  OdGePoint3d p1;
  OdGePoint3d p2;
  return IntersectWith(other, n, p1, p2, kMeetTol) && n >= 1 ? 1 : 0;
}

int CGeBorder::IsParallelTo(const CGeBorder& other, const OdGeTol& tol) const {
  const bool myArc = IsArc() != 0;
  if (myArc != (other.IsArc() != 0)) return 0;
  if (!myArc) return (ptBegin - ptEnd).isParallelTo(other.ptBegin - other.ptEnd, tol) ? 1 : 0;
  OdGePoint3d myCentre;
  OdGePoint3d theirCentre;
  GetPointCent(myCentre);
  other.GetPointCent(theirCentre);
  // For arcs parallel means concentric; the radii play no part.
  return myCentre.distanceTo(theirCentre) < tol.equalPoint() ? 1 : 0;
}

int CGeBorder::IsParallelTo(const CGeBorder& other, double angTol, double distTol) const {
  const bool myArc = IsArc() != 0;
  if (myArc != (other.IsArc() != 0)) return 0;
  if (!myArc)
    return (ptBegin - ptEnd).isParallelTo(other.ptBegin - other.ptEnd, OdGeTol(angTol, 1e-10)) ? 1 : 0;
  OdGePoint3d myCentre;
  OdGePoint3d theirCentre;
  GetPointCent(myCentre);
  other.GetPointCent(theirCentre);
  return ktcommon::IsSamePt(myCentre, theirCentre, distTol);
}

int CGeBorder::IsPerpTo(const CGeBorder& other, double tol) const {
  // Two arcs are refused outright, while an arc paired with a straight edge is judged by the
  // direction of its chord.
  if (IsArc() && other.IsArc()) return 0;
  return GetVectorLCent().isPerpendicularTo(other.GetVectorLCent(), OdGeTol(tol, 1e-10)) ? 1 : 0;
}

int CGeBorder::IsSameDirc(const CGeBorder& other) const {
  const bool myArc = IsArc() != 0;
  if (myArc != (other.IsArc() != 0)) return 0;
  if (myArc) return (bulge > 0.0) == (other.bulge > 0.0) ? 1 : 0;
  return ktcommon::IsSameDirc(GetDirectVct(), other.GetDirectVct(), std::numbers::pi / 2.0);
}

int CGeBorder::IsBorderOn(const CGeBorder& other, double tol) const {
  // The middle is needed because an arc and its chord share both ends; it also rejects the
  // complementary piece of the same circle.
  return IsPtOn(other.ptBegin, tol) && IsPtOn(other.GetPointLCent(), tol) && IsPtOn(other.ptEnd, tol) ? 1 : 0;
}

int CGeBorder::IsBorderSubOn(const CGeBorder& other, double tol) const {
  if (!IsParallelTo(other, 0.001, tol)) return 0;
  const bool beginOn = IsPtOn(other.ptBegin, tol) != 0;
  const bool endOn = IsPtOn(other.ptEnd, tol) != 0;
  if (beginOn && endOn) return 1;
  // With neither of the other's ends on this edge, a shared stretch is left possible just when
  // this edge lies wholly within the other, so the question is asked with the roles exchanged.
  if (!beginOn && !endOn) return other.IsBorderOn(*this, tol);
  // One end of the other edge lies on this one: they share a stretch when one of this edge's own ends,
  // other than that touching point, lies on the other edge.
  const OdGePoint3d& touching = beginOn ? other.ptBegin : other.ptEnd;
  // This edge 0 to 10, the other 10 to 20: the end is the touching point and 0 is not on the
  // other, so the answer is 0. With the other 8 to 20, the end 10 differs from 8 and lies on it,
  // so 1.
  if (!ktcommon::IsSamePt(ptBegin, touching, tol) && other.IsPtOn(ptBegin, tol)) return 1;
  if (!ktcommon::IsSamePt(ptEnd, touching, tol) && other.IsPtOn(ptEnd, tol)) return 1;
  return 0;
}

int CGeBorder::IsInSameBorder(const CGeBorder& other, double tol) const {
  // Signs count: the same arc run the other way has the opposite bulge and fails.
  if (KtMfc::Fun::CompareDbl(other.bulge, bulge, tol) != 0) return 0;
  const auto onCarrier = [tol](const CGeBorder& border, const OdGePoint3d& p) {
    return KtMfc::Fun::CompareDbl(border.GetClosestDist(p, 1), 0.0, tol) == 0;
  };
  // Ends are tested against carriers, so the edges need not overlap: 0 to 10 and 20 to 30 on one
  // line pass.
  return onCarrier(*this, other.ptBegin) && onCarrier(*this, other.ptEnd) && onCarrier(other, ptBegin) &&
                 onCarrier(other, ptEnd)
             ? 1
             : 0;
}

int CGeBorder::IsIntersect(const CGeBorder& other, double tol) const {
  if (!IsGeomExtentIntersect(other, tol)) return 0;
  if (!IsArc() && !other.IsArc()) {
    const double mine = Cross(ptBegin, ptEnd, other.ptBegin) * Cross(ptBegin, ptEnd, other.ptEnd);
    const double theirs =
        Cross(other.ptBegin, other.ptEnd, ptBegin) * Cross(other.ptBegin, other.ptEnd, ptEnd);
    // A product is negative when two ends lie strictly on opposite sides of the other line. An end
    // on that line, or collinear edges, gives 0 and fails, so straight edges must properly cross;
    // tol enters just through the box test.
    return mine < 0.0 && theirs < 0.0 ? 1 : 0;
  }
  int n = 0;
  OdArray<OdGePoint3d> pts;
  return IntersectWith(other, n, pts, tol) && !pts.isEmpty() ? 1 : 0;
}

int CGeBorder::IsJoinWith(const CGeBorder& other, double tol) const {
  for (const OdGePoint3d* mine : {&ptBegin, &ptEnd}) {
    for (const OdGePoint3d* theirs : {&other.ptBegin, &other.ptEnd}) {
      if (ktcommon::IsSamePt(*mine, *theirs, tol)) return 1;
    }
  }
  return 0;
}

int CGeBorder::IsJoinWith(const CGeBorder& other, OdArray<OdGePoint3d>& pts, double tol) const {
  const auto touches = [&](const OdGePoint3d& p) {
    return ktcommon::IsSamePt(p, other.ptBegin, tol) || ktcommon::IsSamePt(p, other.ptEnd, tol);
  };
  int found = 0;
  if (touches(ptBegin)) {
    // This edge's own end is stored, not the other's, and pts is not cleared first. Both ends can
    // be added, yet the result stays 1.
    pts.append(ptBegin);
    found = 1;
  }
  if (touches(ptEnd)) {
    pts.append(ptEnd);
    found = 1;
  }
  return found;
}

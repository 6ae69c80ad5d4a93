/*
 * Answers measuring questions about one edge, which is two end points and a bulge. A method whose
 * answer depends on curvature asks GetArcFrame for centre, radius, sweep and axis, and takes the
 * straight path when that reports no arc. Parameters run from 0 at the begin to 1 at the end in
 * proportion to length, and distances and points are converted through them. Methods that work on
 * the carrier, the unbounded line or full circle, can answer beyond that range. End points and
 * bulge are read but not changed.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/border/detail/BorderGeometry.h>
#include <ktgeo/core/calc/CGeoDistanceToUtils.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>

using namespace ktgeo::detail;

namespace {

/// The fixed tolerance with which a point must lie on an edge to get a parameter.
constexpr double kOnBorderTol = 1.0;

/// The quarter turn (-v.y, v.x, 0) of the XY part of `v`.
OdGeVector3d LeftTurn(const OdGeVector3d& v) {
  return {-v.y, v.x, 0.0};
}

/// The tangent of an arc at a point whose radius vector is `radial`, in the arc's turning sense.
OdGeVector3d TangentOfRadial(const OdGeVector3d& radial, bool clockwise) {
  OdGeVector3d tangent = LeftTurn(radial);
  if (clockwise) tangent.negate();
  return tangent.normalize();
}

/// Ranges [a1, a2] and [b1, b2], each in either order, meet or lie at most `tol` apart.
bool RangesMeet(double a1, double a2, double b1, double b2, double tol) {
  const double aLow = std::min(a1, a2);
  const double aHigh = std::max(a1, a2);
  const double bLow = std::min(b1, b2);
  const double bHigh = std::max(b1, b2);
  return aLow <= bHigh + tol && bLow <= aHigh + tol;
}

/// Whether the closed angle range [low, high] holds `angle` or `angle` + 2pi.
bool RangeHolds(double low, double high, double angle) {
  // The upper limit may pass 2pi when an arc crosses the zero direction: with [3pi/2, 5pi/2] the
  // angle 0 fails the first test and is found as 2pi by the second.
  return (low <= angle && angle <= high) || (low <= angle + kTwoPi && angle + kTwoPi <= high);
}

/// The number of chord pieces that keep an arc of `sweep` within `err` of a circle of `radius`; 1 or less
/// when no finite count serves.
int NearSampleCount(double sweep, double radius, double err) {
  // A chord with half angle a stands r * (1 - cos a) off the circle, so the acos is the half angle
  // at which the gap reaches err. Dividing by it, not by its double, gives about twice the pieces
  // strictly needed. Radius 100, err 1, quarter turn: 1.5708 / 0.1415 = 11.1, hence 12.
  const double pieces = sweep / std::acos(1.0 - err / radius);
  // The negated form also catches the NaN that acos gives when err exceeds the diameter; err 0
  // arrives here as infinity. The upper bound keeps the cast and the added 1 within int.
  if (!(pieces >= 0.0 && pieces < static_cast<double>(INT_MAX))) return 1;
  const double whole = std::trunc(pieces);
  return static_cast<int>(whole) + (pieces > whole ? 1 : 0);
}

}  // namespace

double CGeBorder::GetLength() const {
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) return ptBegin.distanceTo(ptEnd);
  return frame.sweep * frame.radius;
}

double CGeBorder::GetAngle() const {
  // The bulge is the tangent of a quarter of the sweep, so bulge 1 gives 4 * pi/4 = pi. The result
  // is unsigned; the turning sense has to come from the bulge itself.
  return IsArc() ? 4.0 * std::atan(std::abs(bulge)) : 0.0;
}

int CGeBorder::GetPointCent(OdGePoint3d& c) const {
  if (!IsArc()) return 0;
  const OdGePoint2d centre = static_cast<const OdGeCircArc2d*>(GetCurve())->center();
  c.set(centre.x, centre.y, 0.0);
  return 1;
}

int CGeBorder::GetRadius(double& r) const {
  r = 0.0;
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) return 0;
  r = frame.radius;
  return 1;
}

double CGeBorder::GetChordArea() const {
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) return 0.0;
  const OdGeVector3d chord = FlatBetween(ptBegin, ptEnd);
  const double chordLength = chord.length();
  const OdGeVector3d toCentre = FlatBetween(ptBegin, frame.centre);
  // The cross product is chord times height, so the division leaves the distance from centre to
  // chord. Quarter circle of radius 10: chord 14.14, height 7.07, triangle 50, sector 78.54, area
  // 28.54.
  const double centreToChord = std::abs(chord.x * toCentre.y - chord.y * toCentre.x) / chordLength;
  const double sector = frame.sweep * frame.radius * frame.radius / 2.0;
  const double triangle = chordLength * centreToChord / 2.0;
  // From a half circle on the centre lies on the arc's side of the chord, so the triangle adds.
  return std::abs(bulge) >= 1.0 ? sector + triangle : sector - triangle;
}

OdGePoint3d CGeBorder::GetPointLCent() const {
  const OdGePoint3d middle{(ptBegin.x + ptEnd.x) / 2.0, (ptBegin.y + ptEnd.y) / 2.0,
                           (ptBegin.z + ptEnd.z) / 2.0};
  if (!IsArc()) return middle;
  // The arc's middle lies on the chord's right-hand normal at the sagitta bulge * chord / 2, which is
  // (chord.y, -chord.x) * bulge / 2 without normalising; a negative bulge lands on the left.
  const double dx = ptEnd.x - ptBegin.x;
  const double dy = ptEnd.y - ptBegin.y;
  // From (0, 0) to (2, 0) with bulge 1 the middle (1, 0) moves to (1, -1), the lowest point of the
  // counter-clockwise half circle.
  return {middle.x + dy * bulge / 2.0, middle.y - dx * bulge / 2.0, middle.z};
}

OdGeVector3d CGeBorder::GetDirectVct() const {
  return ptEnd - ptBegin;
}

OdGeVector3d CGeBorder::GetVectorLCent() const {
  return (ptEnd - ptBegin).normalize();
}

OdGeVector3d CGeBorder::GetLeftVector() const {
  return LeftTurn(GetVectorLCent());
}

OdGeVector3d CGeBorder::GetVectorBegin() const {
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) return GetVectorLCent();
  return TangentOfRadial(FlatBetween(frame.centre, ptBegin), IsBulgeNeg());
}

OdGeVector3d CGeBorder::GetVectorEnd() const {
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) return GetVectorLCent();
  return TangentOfRadial(FlatBetween(frame.centre, ptEnd), IsBulgeNeg());
}

OdGeVector3d CGeBorder::GetTanVct(const OdGePoint3d& p) const {
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) return GetVectorLCent();
  const OdGeVector3d radial = FlatBetween(frame.centre, p).normalize();
  return IsBulgeNeg() ? OdGeVector3d(radial.y, -radial.x, 0.0) : LeftTurn(radial);
}

OdGeVector3d CGeBorder::GetTanLeftVct(const OdGePoint3d& p) const {
  return LeftTurn(GetTanVct(p)).normalize();
}

OdGeVector3d CGeBorder::GetRecogniseVct() const {
  if (IsArc()) return bulge > 0.0 ? OdGeVector3d::kZAxis : -OdGeVector3d::kZAxis;
  const OdGeVector3d d = ptEnd - ptBegin;
  return OdGeVector3d(d.y, -d.x, d.z).normalize();
}

CGeBorder::EXTENDSIDE CGeBorder::GetClosestSide(const OdGePoint3d& p) const {
  const int order = ktcommon::CompareDbl(p.distanceTo(ptBegin), p.distanceTo(ptEnd));
  // Distances that compare equal give SIDE_BOTH, an answer for which GetClosestSidePt returns 0
  // and no point.
  if (order == 0) return SIDE_BOTH;
  return order < 0 ? SIDE_BEGIN : SIDE_END;
}

int CGeBorder::GetClosestSidePt(EXTENDSIDE side, OdGePoint3d& p) const {
  if (side == SIDE_BEGIN) {
    p = ptBegin;
    return 1;
  }
  if (side == SIDE_END) {
    p = ptEnd;
    return 1;
  }
  return 0;
}

void CGeBorder::GetCloseSide(const CGeBorder& other, EXTENDSIDE& mine, EXTENDSIDE& theirs) const {
  const EXTENDSIDE sides[2] = {SIDE_BEGIN, SIDE_END};
  const OdGePoint3d* myEnds[2] = {&ptBegin, &ptEnd};
  const OdGePoint3d* theirEnds[2] = {&other.ptBegin, &other.ptEnd};
  double best = myEnds[0]->distanceTo(*theirEnds[0]);
  mine = SIDE_BEGIN;
  theirs = SIDE_BEGIN;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const double d = myEnds[i]->distanceTo(*theirEnds[j]);
      // The strict test keeps the earlier pair on a tie, in the order begin-begin, begin-end,
      // end-begin, end-end.
      if (d < best) {
        best = d;
        mine = sides[i];
        theirs = sides[j];
      }
    }
  }
}

void CGeBorder::GetClosestPoint(const OdGePoint3d& p, OdGePoint3d& out) const {
  out = BorderCurve3d(*this).get()->closestPointTo(p);
}

OdGePoint3d CGeBorder::GetClosestPoint(const OdGePoint3d& p, int onCarrier) const {
  if (IsNull()) return ptBegin;
  OdGePoint3d closest;
  if (onCarrier == 0) {
    GetClosestPoint(p, closest);
    return closest;
  }
  ArcFrame frame;
  if (GetArcFrame(*this, frame)) {
    // The carrier circle lies at the height of the begin point, so a point of the edge is on it.
    const OdGeVector3d radial = FlatBetween(frame.centre, p);
    const double length = radial.length();
    if (length == 0.0) return ptBegin;
    const OdGeVector3d reach = radial * (frame.radius / length);
    return {frame.centre.x + reach.x, frame.centre.y + reach.y, ptBegin.z};
  }
  const OdGeVector3d d = ptEnd - ptBegin;
  const double lengthSqrd = d.lengthSqrd();
  if (lengthSqrd == 0.0) return ptBegin;
  // The factor is not clamped, so the foot may lie beyond the ends: for an edge from (0, 0) to
  // (10, 0) and p (15, 3) it is 150 / 100 = 1.5, giving (15, 0).
  return ptBegin + d * ((p - ptBegin).dotProduct(d) / lengthSqrd);
}

double CGeBorder::GetClosestDist(const OdGePoint3d& p, int onCarrier) const {
  if (IsNull()) return p.distanceTo(ptBegin);
  return p.distanceTo(GetClosestPoint(p, onCarrier));
}

double CGeBorder::GetClosestDist(const CGeBorder& other) const {
  return std::min({other.GetClosestDist(ptBegin, 0), other.GetClosestDist(ptEnd, 0),
                   GetClosestDist(other.ptBegin, 0), GetClosestDist(other.ptEnd, 0)});
}

int CGeBorder::GetDistAtParam(double t, double& d) const {
  if (t < 0.0 || t > 1.0) return 0;
  ArcFrame frame;
  d = GetArcFrame(*this, frame) ? frame.radius * frame.sweep * t : t * ptBegin.distanceTo(ptEnd);
  return 1;
}

int CGeBorder::GetParamAtDist(double d, double& t) const {
  ArcFrame frame;
  // t is written even when the distance lies off the edge and 0 is returned. Half circle of radius
  // 10, d 15.708: 1.5708 / pi = 0.5.
  t = GetArcFrame(*this, frame) ? (d / frame.radius) / frame.sweep : d / ptBegin.distanceTo(ptEnd);
  return t >= 0.0 && t <= 1.0 ? 1 : 0;
}

int CGeBorder::GetParamAtPoint(const OdGePoint3d& p, double& t) const {
  if (!IsPtOn(p, kOnBorderTol)) return 0;
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) {
    const double chord = ptBegin.distanceTo(ptEnd);
    t = chord > 0.0 ? std::min(p.distanceTo(ptBegin) / chord, 1.0) : 0.0;
    return 1;
  }
  const double angle = AngleAbout(frame, ptBegin, p);
  // The angle follows the turning sense, so a point just before the begin comes out near a full
  // turn. For a quarter arc and an angle of 6.27, t is 3.99; 6.27 exceeds pi + pi/4 = 3.93, so t
  // then becomes 0, the begin.
  t = angle / frame.sweep;
  // A point in the gap of the arc goes to the end that is nearer in angle.
  if (t > 1.0) t = angle <= kPi + frame.sweep / 2.0 ? 1.0 : 0.0;
  return 1;
}

int CGeBorder::GetDistAtPoint(const OdGePoint3d& p, double& d) const {
  double t = 0.0;
  if (!GetParamAtPoint(p, t)) return 0;
  return GetDistAtParam(t, d);
}

int CGeBorder::GetPointAtParam(double t, OdGePoint3d& p) const {
  if (t < 0.0 || t > 1.0) return 0;
  if (ktcommon::CompareDbl(t, 0.0) == 0) {
    p = ptBegin;
    return 1;
  }
  if (ktcommon::CompareDbl(t, 1.0) == 0) {
    p = ptEnd;
    return 1;
  }
  ArcFrame frame;
  if (GetArcFrame(*this, frame)) {
    p = RotateAbout(frame, ptBegin, frame.sweep * t);
    return 1;
  }
  const OdGeVector3d chord = ptEnd - ptBegin;
  p = ptBegin + chord * t;
  return 1;
}

int CGeBorder::GetPointAtDist(double d, OdGePoint3d& p) const {
  double t = 0.0;
  if (!GetParamAtDist(d, t)) return 0;
  return GetPointAtParam(t, p);
}

int CGeBorder::GetPtAtDist(const OdGePoint3d& from, double d, OdGePoint3d& out, double& pieceBulge) const {
  if (ktcommon::CompareDbl(d, 0.0) == 0) {
    // pieceBulge is left alone here and for a straight edge, so a caller that reads it must set it
    // first, as GetPtAtExtend does.
    out = from;
    return 1;
  }
  ArcFrame frame;
  if (GetArcFrame(*this, frame)) {
    const double angle = d / frame.radius;
    out = RotateAbout(frame, from, angle);
    pieceBulge = BulgeOfSweep(angle, IsBulgeNeg() != 0);
    return 1;
  }
  out = from + GetVectorLCent() * d;
  return 1;
}

OdGePoint3d CGeBorder::GetPtAtExtend(double d) const {
  OdGePoint3d point;
  double pieceBulge = 0.0;
  GetPtAtDist(ptBegin, d, point, pieceBulge);
  return point;
}

OdGePoint3d CGeBorder::GetPtAtPerpDist(const OdGePoint3d& p, double d) const {
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) return p + GetLeftVector() * d;
  OdGeVector3d outward = FlatBetween(frame.centre, p).normalize();
  // A positive d goes to the left, which is the inside of a counter-clockwise arc: on radius 10, d
  // 3 gives a point 7 from the centre. For a clockwise arc left is outside, so the vector stays.
  if (bulge > 0.0) outward.negate();
  return p + outward * d;
}

double CGeBorder::GetDistAtExtend(const OdGePoint3d& p) const {
  const OdGePoint3d q = GetClosestPoint(p, 1);
  const OdGeVector3d fromBegin = q - ptBegin;
  if (ktcommon::CompareDbl(fromBegin.length(), 0.0) == 0) return 0.0;
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) {
    const double length = fromBegin.length();
    return ktcommon::IsSameDirc(fromBegin, GetVectorBegin(), kPi / 2.0) ? length : -length;
  }
  double angle = AngleAbout(frame, ptBegin, q);
  // Angles past the middle of the gap count as before the begin. For a quarter arc the limit is
  // pi/2 + 3pi/4 = 5pi/4, so 3pi/2 becomes -pi/2, and with radius 10 the distance is -15.7.
  if (angle > frame.sweep + (kTwoPi - frame.sweep) / 2.0) angle -= kTwoPi;
  return angle * frame.radius;
}

double CGeBorder::GetParamAtExtend(const OdGePoint3d& p, double fallback, int wrap) const {
  if (IsNull()) return fallback;
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) {
    const OdGeVector3d fromBegin = GetClosestPoint(p, 1) - ptBegin;
    const double t = fromBegin.length() / ptBegin.distanceTo(ptEnd);
    return ktcommon::IsSameDirc(fromBegin, GetVectorBegin(), kPi / 2.0) ? t : -t;
  }
  double angle = AngleAbout(frame, ptBegin, p);
  // Without wrap the parameter runs on through the gap: a quarter arc at 3pi/2 gives 3. With wrap
  // the same point gives -1, the negative value that KeepIn tests for.
  if (wrap != 0 && angle > frame.sweep + (kTwoPi - frame.sweep) / 2.0) angle -= kTwoPi;
  return angle / frame.sweep;
}

double CGeBorder::GetSortParamAtPoint(const OdGePoint3d& p, int wrap) const {
  return GetParamAtExtend(p, 0.0, wrap);
}

double CGeBorder::GetBulgeBetween(double t1, double t2) const {
  if (!IsArc()) return 0.0;
  const double sweep = GetAngle();
  const bool negative = IsBulgeNeg() != 0;
  // Running against the edge flips the sign. Half circle with bulge 1, from 0.25 to 0.75: sweep
  // pi/2, bulge tan(pi/8) = 0.414; from 0.75 to 0.25 it is -0.414.
  if (t2 > t1) return BulgeOfSweep((t2 - t1) * sweep, negative);
  return BulgeOfSweep((t1 - t2) * sweep, !negative);
}

double CGeBorder::GetBulgeBetween(const OdGePoint3d& p1, const OdGePoint3d& p2) const {
  double t1 = 0.0;
  double t2 = 0.0;
  if (!GetParamAtPoint(p1, t1) || !GetParamAtPoint(p2, t2)) return 0.0;
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) return 0.0;
  const bool negative = IsBulgeNeg() != 0;
  if (t1 <= t2) return BulgeOfSweep(AngleAbout(frame, p1, p2), negative);
  // About the old axis the angle from p1 to p2 would be the rest of the circle; with the axis
  // turned over it is the stretch of the edge between them.
  frame.axis.negate();
  return BulgeOfSweep(AngleAbout(frame, p1, p2), !negative);
}

void CGeBorder::GetSamplePoints(int n, OdArray<OdGePoint3d>& pts) const {
  // n counts pieces: 4 gives the points at 0.25, 0.5 and 0.75, without the ends. Points are
  // appended, so GetNearSamplePoints can put the begin in first.
  if (IsNull() || n <= 1) return;
  for (int i = 1; i < n; ++i) {
    OdGePoint3d p;
    if (GetPointAtParam(static_cast<double>(i) / n, p)) pts.append(p);
  }
}

void CGeBorder::GetNearSamplePoints(double err, OdArray<OdGePoint3d>& pts) const {
  pts.clear();
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) {
    pts.append(ptBegin);
    pts.append(ptEnd);
    return;
  }
  pts.append(ptBegin);
  GetSamplePoints(NearSampleCount(frame.sweep, frame.radius, err), pts);
  pts.append(ptEnd);
}

namespace {

/// The points of `border` on the axis-parallel line through `p`: y = p.y when `horizontal`, else x = p.x.
/// `along` is the coordinate that varies on that line, `across` the one that is fixed.
int CrossAxisLine(const CGeBorder& border, const OdGePoint3d& p, bool horizontal, OdGePoint3d& p1,
                  OdGePoint3d& p2) {
  const int across = horizontal ? 1 : 0;
  const int along = horizontal ? 0 : 1;
  const OdGePoint3d& begin = border.GetPointBegin();
  const OdGePoint3d& end = border.GetPointEnd();
  ArcFrame frame;
  if (GetArcFrame(border, frame)) {
    const double h = p[across] - frame.centre[across];
    // The square of half the chord that the line cuts from the full circle. Centre (0, 0), radius
    // 5, y = 3: 25 - 9 = 16, so x is -4 and 4. A negative value means a miss.
    const double wSqrd = frame.radius * frame.radius - h * h;
    if (!(wSqrd >= 0.0)) return 0;
    const double w = std::sqrt(wSqrd);
    OdGePoint3d first;
    OdGePoint3d second;
    first[across] = p[across];
    second[across] = p[across];
    first[along] = frame.centre[along] - w;
    second[along] = frame.centre[along] + w;
    // Both circle points are handed out before they are tested against the arc, so p2 may hold a
    // point off the edge; the return value says how many count.
    p1 = first;
    p2 = second;
    const bool firstOn = border.IsPtOn(first, 1.0) != 0;
    const bool secondOn = border.IsPtOn(second, 1.0) != 0;
    if (firstOn && secondOn) return 2;
    if (secondOn) p1 = second;
    return firstOn || secondOn ? 1 : 0;
  }
  // Tested first because the division below has p minus begin as its divisor. An edge lying along
  // the line is answered by its begin alone.
  if (ktcommon::CompareDbl(p[across], begin[across]) == 0) {
    p1 = begin;
    return 1;
  }
  const double low = std::min(begin[across], end[across]);
  const double high = std::max(begin[across], end[across]);
  if (p[across] < low || p[across] > high) return 0;
  // k is the part from crossing to end over the part from begin to crossing. Edge (0, 0) to (10,
  // 10), y = 4: k = 6 / 4 = 1.5 and x = 10 / 2.5 = 4. k is not negative here, so k + 1 cannot be
  // 0.
  const double k = (end[across] - p[across]) / (p[across] - begin[across]);
  p1[along] = (k * begin[along] + end[along]) / (k + 1.0);
  p1[across] = p[across];
  return 1;
}

}  // namespace

int CGeBorder::GetHorizonPt(const OdGePoint3d& p, OdGePoint3d& p1, OdGePoint3d& p2) const {
  return CrossAxisLine(*this, p, true, p1, p2);
}

int CGeBorder::GetVertPt(const OdGePoint3d& p, OdGePoint3d& p1, OdGePoint3d& p2) const {
  return CrossAxisLine(*this, p, false, p1, p2);
}

void CGeBorder::GetGeomExtents(OdGePoint3d& min, OdGePoint3d& max, double margin) const {
  min.set(std::min(ptBegin.x, ptEnd.x), std::min(ptBegin.y, ptEnd.y), 0.0);
  max.set(std::max(ptBegin.x, ptEnd.x), std::max(ptBegin.y, ptEnd.y), 0.0);
  ArcFrame frame;
  if (GetArcFrame(*this, frame)) {
    double low = ktcommon::GetAngleOnXY(FlatBetween(frame.centre, ptBegin));
    double high = ktcommon::GetAngleOnXY(FlatBetween(frame.centre, ptEnd));
    // The range must run counter-clockwise, so a clockwise arc starts at its end. A range through
    // the zero direction, say 3pi/2 to pi/2, is then unrolled to 3pi/2 to 5pi/2.
    if (IsBulgeNeg()) std::swap(low, high);
    if (low > high) high += kTwoPi;
    const OdGePoint3d& c = frame.centre;
    const double r = frame.radius;
    // An arc reaches beyond the box of its ends where it passes an axis direction of its circle;
    // there the circle's extreme replaces the bound.
    if (RangeHolds(low, high, 0.0)) max.x = c.x + r;
    if (RangeHolds(low, high, kPi / 2.0)) max.y = c.y + r;
    if (RangeHolds(low, high, kPi)) min.x = c.x - r;
    if (RangeHolds(low, high, 3.0 * kPi / 2.0)) min.y = c.y - r;
  }
  min.x -= margin;
  min.y -= margin;
  max.x += margin;
  max.y += margin;
}

int CGeBorder::IsGeomExtentIntersect(const CGeBorder& other, double tol) const {
  const OdGeExtents3d mine = getGeomExtents();
  const OdGeExtents3d theirs = other.getGeomExtents();
  const bool xMeet =
      RangesMeet(mine.minPoint().x, mine.maxPoint().x, theirs.minPoint().x, theirs.maxPoint().x, tol);
  const bool yMeet =
      RangesMeet(mine.minPoint().y, mine.maxPoint().y, theirs.minPoint().y, theirs.maxPoint().y, tol);
  // Meeting boxes do not prove a common point; IntersectWith and IsIntersect use this as an early
  // way out before the exact work.
  return xMeet && yMeet ? 1 : 0;
}

int CGeBorder::IsPtOn(const OdGePoint3d& p, double tol) const {
  if (IsNull()) return 0;
  if (ktcommon::IsSamePt(ptBegin, p, tol) || ktcommon::IsSamePt(ptEnd, p, tol)) return 1;
  return CGeoDistanceToUtils::IsOn(GetCurve(), p.convert2d(), OdGeTol(1e-10, tol)) ? 1 : 0;
}

int CGeBorder::IsPtOnExtend(const OdGePoint3d& p, double tol) const {
  if (IsNull()) return 0;
  const OdGeTol kitTol(1e-10, tol);
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) {
    return OdGeLine2d(ptBegin.convert2d(), ptEnd.convert2d()).isOn(p.convert2d(), kitTol) ? 1 : 0;
  }
  return OdGeCircArc2d(frame.centre.convert2d(), frame.radius).isOn(p.convert2d(), kitTol) ? 1 : 0;
}

int CGeBorder::IsLeft(const OdGePoint3d& p) const {
  ArcFrame frame;
  if (!GetArcFrame(*this, frame)) {
    // The sign of this cross product tells the side: edge (0, 0) to (10, 0), p (5, 1) gives 5 + 5
    // = 10, left. A point on the line gives 0 and counts as left.
    const double cross = (ptBegin.x - p.x) * (ptEnd.y - p.y) - (ptEnd.x - p.x) * (ptBegin.y - p.y);
    return cross >= 0.0 ? 1 : 0;
  }
  const int order = ktcommon::CompareDbl(FlatDistance(p, frame.centre), frame.radius);
  // Left is inside for a counter-clockwise arc and outside for a clockwise one; a point on the
  // circle counts as left for both.
  if (bulge > 0.0) return order <= 0 ? 1 : 0;
  return order >= 0 ? 1 : 0;
}

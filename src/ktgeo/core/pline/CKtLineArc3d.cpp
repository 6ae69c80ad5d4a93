/*
 * Keeps one segment of a path, straight or circular, described by start point, end point and
 * bulge, the tangent of a quarter of the swept angle, negative when it runs clockwise. The Set and
 * SetArc forms reduce their input to those three values, and Regen then derives the straight/arc
 * flag, the kit curve and the extents from them. Queries and edits branch on that flag, because
 * Regen refreshes only the curve in use. Code that changes an end point or the bulge must bring
 * the derived members up to date as well.
 */
#include <ktgeo/core/pline/CKtLineArc3d.h>

#include <cmath>
#include <numbers>
#include <utility>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/calc/CXYPlaneAngleCal.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Below this bulge a segment is straight.
constexpr double kLineBulge = 0.0001;
// Angle tolerance with which the directions of an arc's ends are taken.
constexpr double kEndAngleTol = 0.0001;
// Tolerance of the parameter lookup: a point farther than this from the segment has no parameter.
constexpr double kOnSegmentTol = 1.0;

// The point of the circle about `center` with radius `radius` at `angle` about +Z from +X.
OdGePoint3d PointAtAngle(const OdGePoint3d& center, double radius, double angle) {
  return center + OdGeVector3d(radius, 0.0, 0.0).rotateBy(angle, OdGeVector3d::kZAxis);
}

// The kit arc in its default state. Most segments are straight and never use their arc, so a new
// segment copies this one instead of having the kit build a fresh circle each time.
const OdGeCircArc3d& DefaultArc() {
  // Built once, on the first call, and shared read-only from then on.
  static const OdGeCircArc3d arc;
  return arc;
}

}  // namespace

CKtLineArc3d::CKtLineArc3d() : m_arc(DefaultArc()) {}
CKtLineArc3d::CKtLineArc3d(const CKtLineArc3d& other) = default;
CKtLineArc3d& CKtLineArc3d::operator=(const CKtLineArc3d& other) = default;
CKtLineArc3d::~CKtLineArc3d() = default;

void CKtLineArc3d::Set(const OdGePoint3d& start, const OdGePoint3d& end, double bulge) {
  m_start = start;
  m_end = end;
  m_bulge = bulge;
  Regen();
}

void CKtLineArc3d::Set(const CGeBorder& border) {
  Set(border.GetPointBegin(), border.GetPointEnd(), border.GetBulge());
}

void CKtLineArc3d::SetLine(const OdGePoint3d& start, const OdGePoint3d& end) {
  Set(start, end, 0.0);
}

void CKtLineArc3d::SetArc(double startAngle, double endAngle, double radius, const OdGePoint3d& center,
                          const OdGeVector3d& normal) {
  SetArc(PointAtAngle(center, radius, startAngle), PointAtAngle(center, radius, endAngle), startAngle,
         endAngle, normal);
}

// Only the sign of `normal.z` matters: below zero the arc runs clockwise. The angles should lie
// within one turn of each other, since a negative sweep is corrected by a single turn.
// Counter-clockwise from 350 to 10 degrees gives -340, then 20, so the bulge is tan(5 degrees),
// about 0.087. Equal angles give sweep 0 and hence a straight segment.
void CKtLineArc3d::SetArc(const OdGePoint3d& start, const OdGePoint3d& end, double startAngle,
                          double endAngle, const OdGeVector3d& normal) {
  const bool clockwise = normal.z < 0.0;
  double sweep = clockwise ? startAngle - endAngle : endAngle - startAngle;
  if (sweep < 0.0) sweep += kTwoPi;
  const double bulge = std::tan(sweep / 4.0);
  Set(start, end, clockwise ? -bulge : bulge);
}

// The centre serves only to measure the two angles; Regen later finds the circle again from the
// end points and the bulge.
void CKtLineArc3d::SetArc(const OdGePoint3d& start, const OdGePoint3d& end, const OdGePoint3d& center,
                          const OdGeVector3d& normal) {
  SetArc(start, end, CXYPlaneAngleCal::Get2PIXAngle(center, start, kEndAngleTol),
         CXYPlaneAngleCal::Get2PIXAngle(center, end, kEndAngleTol), normal);
}

void CKtLineArc3d::SetArc(const OdGeCircArc3d& arc) {
  SetArc(arc.startPoint(), arc.endPoint(), arc.center(), arc.normal());
}

bool CKtLineArc3d::IsLineArc(double bulge) {
  return std::fabs(bulge) < kLineBulge;
}

// The pointer refers to a member, so it lasts no longer than this object, and a later Set may make
// the other curve the current one.
const OdGeCurve3d* CKtLineArc3d::GetGeCurve3d() const {
  if (m_isLine) return &m_line;
  return &m_arc;
}

OdGeVector3d CKtLineArc3d::GetLeftVector() const {
  return m_end - m_start;
}

// Measuring about this axis makes angles grow from start towards end for either sense of the arc.
OdGeVector3d CKtLineArc3d::TurningAxis() const {
  return m_bulge < 0.0 ? -OdGeVector3d::kZAxis : OdGeVector3d::kZAxis;
}

// Meaningful for arcs only: on a straight segment `m_arc` may still hold the default or an earlier
// circle, so callers test `m_isLine` first.
double CKtLineArc3d::Sweep() const {
  const OdGePoint3d center = m_arc.center();
  return (m_start - center).angleTo(m_end - center, TurningAxis());
}

double CKtLineArc3d::Length() const {
  if (m_isLine) return m_line.length();
  return m_arc.radius() * Sweep();
}

int CKtLineArc3d::GetPointAtParam(double t, OdGePoint3d& point) const {
  // Written as a range test that NaN fails too.
  if (!(t >= 0.0 && t <= 1.0)) return 0;
  // The ends return the stored points themselves, free of rounding from the rotation or scaling
  // below.
  if (ktcommon::CompareDbl(t, 0.0) == 0) {
    point = m_start;
    return 1;
  }
  if (ktcommon::CompareDbl(t, 1.0) == 0) {
    point = m_end;
    return 1;
  }
  if (m_isLine) {
    const OdGeVector3d chord = m_end - m_start;
    point = m_start + chord.normal() * (t * chord.length());
    return 1;
  }
  // Rotates a copy, as `rotateBy` changes the point it is called on. On a quarter arc, t = 0.5
  // turns the start by 45 degrees.
  OdGePoint3d turned = m_start;
  point = turned.rotateBy(t * Sweep(), TurningAxis(), m_arc.center());
  return 1;
}

// Returns 0 and leaves `t` alone when the point is off the segment; otherwise `t` ends up between
// 0 and 1.
int CKtLineArc3d::GetParamAtPoint(OdGePoint3d point, double& t) const {
  if (IsPtOn(point, kOnSegmentTol) == 0) return 0;
  if (m_isLine) {
    const double length = m_start.distanceTo(m_end);
    // A zero-length line has every point at its start.
    t = length > 0.0 ? std::fmin(m_start.distanceTo(point) / length, 1.0) : 0.0;
    return 1;
  }
  const OdGePoint3d center = m_arc.center();
  const OdGeVector3d axis = TurningAxis();
  const double sweep = Sweep();
  // Guards the division below against a zero or NaN sweep.
  if (!(sweep > 0.0)) {
    t = 0.0;
    return 1;
  }
  // The angle runs on through the gap up to a full turn, at 2 pi / sweep, so the middle of the gap
  // is at pi / sweep + 0.5. For a quarter arc that is 2.5: a point 100 degrees from the start
  // gives 1.11 and becomes 1, one at 350 degrees gives 3.89 and becomes 0.
  double param = (m_start - center).angleTo(point - center, axis) / sweep;
  // Past the end the point lies in the gap: the half of it next to the start reads 0, the other half 1.
  if (param > std::numbers::pi / sweep + 0.5) {
    param = 0.0;
  } else if (param > 1.0) {
    param = 1.0;
  }
  t = param;
  return 1;
}

int CKtLineArc3d::IsPtOn(const OdGePoint3d& point, double tol) const {
  if (point.distanceTo(m_start) < tol || point.distanceTo(m_end) < tol) return 1;
  return GetGeCurve3d()->isOn(point, OdGeTol(OdGeTol::kDefaultValue, tol)) ? 1 : 0;
}

// Moves both ends outward by `length`, measured along the curve, so the total grows by twice that;
// a negative value shortens. With radius 10 and length 5 each end of an arc turns by 0.5 radians.
void CKtLineArc3d::Extend(double length) {
  if (m_isLine) {
    const OdGeVector3d step = (m_end - m_start).normal() * length;
    m_start -= step;
    m_end += step;
    ResetLineAndExtents();
    return;
  }
  const OdGePoint3d center = m_arc.center();
  const OdGeVector3d normal = m_arc.normal();
  const double radius = m_arc.radius();
  const double angleStep = length / radius;

  const double startAngle = CXYPlaneAngleCal::Get2PIXAngle(center, m_start, kEndAngleTol);
  const double endAngle = CXYPlaneAngleCal::Get2PIXAngle(center, m_end, kEndAngleTol);
  // The counter-clockwise span from lo to hi covers the arc whatever its sense.
  double lo = m_bulge >= 0.0 ? startAngle : endAngle;
  double hi = m_bulge >= 0.0 ? endAngle : startAngle;
  // Keeps the span positive across the +X direction: lo 350 and hi 10 degrees become 350 and 370.
  if (hi < lo) hi += kTwoPi;
  hi += angleStep;
  lo -= angleStep;
  const double sweep = hi - lo;
  // Shortening that would use up the whole arc leaves the segment unchanged.
  if (sweep <= 0.0) return;
  // A full turn has no finite bulge, as tan(sweep / 4) grows without bound towards it, so the
  // circle and its square extents are set directly instead of through Set.
  if (sweep >= kTwoPi) {
    m_arc.set(center, normal, radius);
    m_extents.set(OdGePoint3d(center.x - radius, center.y - radius, 0.0),
                  OdGePoint3d(center.x + radius, center.y + radius, 0.0));
    m_bulge = 1.0;
    return;
  }
  const double bulge = std::tan(sweep / 4.0);
  const OdGePoint3d low = PointAtAngle(center, radius, lo);
  const OdGePoint3d high = PointAtAngle(center, radius, hi);
  if (m_bulge > 0.0) {
    Set(low, high, bulge);
  } else {
    Set(high, low, -bulge);
  }
}

// Cuts or moves the segment to run between two points. A straight segment takes them as given; an
// arc needs both to have a parameter, and otherwise returns 0 unchanged.
int CKtLineArc3d::ResignInTrack(OdGePoint3d p1, OdGePoint3d p2) {
  if (m_isLine) {
    Set(p1, p2, 0.0);
    return 1;
  }
  double t1 = 0.0;
  double t2 = 0.0;
  if (GetParamAtPoint(p1, t1) == 0 || GetParamAtPoint(p2, t2) == 0) return 0;
  // Puts the points in the arc's own direction, so the sweep below is the part between them and
  // not the rest of the circle.
  if (t1 > t2) std::swap(p1, p2);
  const OdGePoint3d center = m_arc.center();
  const double sweep = (p1 - center).angleTo(p2 - center, TurningAxis());
  const double bulge = std::tan(sweep / 4.0);
  Set(p1, p2, m_bulge < 0.0 ? -bulge : bulge);
  return 1;
}

void CKtLineArc3d::Regen() {
  m_isLine = IsLineArc(m_bulge);
  OdGeExtents3d box;
  box.addPoint(m_start);
  box.addPoint(m_end);
  if (m_isLine) {
    m_line.set(m_start, m_end);
    m_axis = static_cast<int>(CGeoBaseCalculate::GetXYZ(m_start, m_end));
  } else {
    const OdGePoint3d middle = CGeBorder(m_start, m_end, m_bulge).GetPointLCent();
    // Must come before the AddArcExtents calls, which intersect with `m_arc`.
    m_arc.set(m_start, middle, m_end);
    AddArcExtents(OdGeVector3d::kXAxis, box);
    AddArcExtents(OdGeVector3d::kYAxis, box);
  }
  m_extents = box;
}

// Rebuilds the box from `m_arc` as it stands, without deriving the arc again.
void CKtLineArc3d::RegenArcExtents() {
  OdGeExtents3d box;
  box.addPoint(m_start);
  box.addPoint(m_end);
  AddArcExtents(OdGeVector3d::kXAxis, box);
  AddArcExtents(OdGeVector3d::kYAxis, box);
  m_extents = box;
}

// For a straight segment whose ends moved; the bulge and `m_isLine` are taken as still valid.
void CKtLineArc3d::ResetLineAndExtents() {
  OdGeExtents3d box;
  box.addPoint(m_start);
  box.addPoint(m_end);
  m_extents = box;
  m_line.set(m_start, m_end);
  m_axis = static_cast<int>(CGeoBaseCalculate::GetXYZ(m_start, m_end));
}

// An arc can reach beyond its end points only where a line through its centre along X or Y crosses
// it. For radius 10 about the origin from 45 to 135 degrees, the ends reach y = 7.07, while the Y
// line adds (0, 10).
void CKtLineArc3d::AddArcExtents(const OdGeVector3d& axis, OdGeExtents3d& box) const {
  const OdGeLine3d carrier(m_arc.center(), axis);
  int count = 0;
  OdGePoint3d first;
  OdGePoint3d second;
  m_arc.intersectWith(carrier, count, first, second);
  if (count >= 1) box.addPoint(OdGePoint3d(first.x, first.y, 0.0));
  if (count >= 2) box.addPoint(OdGePoint3d(second.x, second.y, 0.0));
}

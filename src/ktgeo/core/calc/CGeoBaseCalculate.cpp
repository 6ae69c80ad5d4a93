#include <ktgeo/core/calc/CGeoBaseCalculate.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <ktgeo/core/calc/CArcAngleRangeCal.h>
#include <ktgeo/core/calc/CXYPlaneAngleCal.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The margin of IsOutExtents2d when the caller gives none.
constexpr double kDefaultBoxMargin = 0.1;
// The angles of arc end points about the centre snap to 0 within this much of a full turn.
constexpr double kEndAngleTolerance = 1e-4;
// Points of a face closer than this do not make an edge.
constexpr double kFaceEdgeMinLength = 0.0001;
// Direction and distance tolerance of the perpendicular foot.
const OdGeTol kProjectionTol(0.001, 0.1);

double HeldTolerance(double tol) {
  return tol < 0.0 ? 0.0 : tol;
}

bool Apart(double aMin, double aMax, double bMin, double bMax, double t) {
  return bMin > aMax + t || aMin - t > bMax;
}

bool Within(double v, double lo, double hi, double tol) {
  return lo - tol <= v && v <= hi + tol;
}

unsigned DominantOfTwo(double x, double y) {
  return std::fabs(y) > std::fabs(x) ? 1u : 0u;
}

}  // namespace

CGeoBaseCalculate::~CGeoBaseCalculate() = default;

bool CGeoBaseCalculate::IsEqualPoint(const OdGePoint3d& a, const OdGePoint3d& b, double tol) {
  const double t = HeldTolerance(tol);
  return std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t && std::fabs(a.z - b.z) <= t;
}

bool CGeoBaseCalculate::IsEqualPoint(const OdGePoint2d& a, const OdGePoint2d& b, double tol) {
  const double t = HeldTolerance(tol);
  return std::fabs(a.x - b.x) <= t && std::fabs(a.y - b.y) <= t;
}

bool CGeoBaseCalculate::IsEqualPoint2d(const OdGePoint3d& a, const OdGePoint3d& b, double tol) {
  return IsEqualPoint(a.convert2d(), b.convert2d(), tol);
}

bool CGeoBaseCalculate::IsOutExtents2d(const OdGeExtents3d& a, const OdGeExtents3d& b, double tol) {
  const double t = tol > 0.0 ? tol : kDefaultBoxMargin;
  const OdGePoint3d &aMin = a.minPoint(), &aMax = a.maxPoint(), &bMin = b.minPoint(), &bMax = b.maxPoint();
  return Apart(aMin.x, aMax.x, bMin.x, bMax.x, t) || Apart(aMin.y, aMax.y, bMin.y, bMax.y, t);
}

bool CGeoBaseCalculate::IsOutExtents3d(const OdGeExtents3d& a, const OdGeExtents3d& b, double tol) {
  const OdGePoint3d &aMin = a.minPoint(), &aMax = a.maxPoint(), &bMin = b.minPoint(), &bMax = b.maxPoint();
  return Apart(aMin.x, aMax.x, bMin.x, bMax.x, tol) || Apart(aMin.y, aMax.y, bMin.y, bMax.y, tol) ||
         Apart(aMin.z, aMax.z, bMin.z, bMax.z, tol);
}

bool CGeoBaseCalculate::IsPointInExtents(const OdGeExtents3d& e, const OdGePoint3d& p, double tol) {
  return IsPointInExtents2d(e, p, tol) && Within(p.z, e.minPoint().z, e.maxPoint().z, tol);
}

bool CGeoBaseCalculate::IsPointInExtents2d(const OdGeExtents3d& e, const OdGePoint3d& p, double tol) {
  return Within(p.x, e.minPoint().x, e.maxPoint().x, tol) && Within(p.y, e.minPoint().y, e.maxPoint().y, tol);
}

unsigned CGeoBaseCalculate::GetXY(const OdGeVector2d& v) {
  return DominantOfTwo(v.x, v.y);
}

unsigned CGeoBaseCalculate::GetXY(const OdGeVector3d& v) {
  return DominantOfTwo(v.x, v.y);
}

unsigned CGeoBaseCalculate::GetXY(const OdGePoint2d& a, const OdGePoint2d& b) {
  return GetXY(b - a);
}

unsigned CGeoBaseCalculate::GetXY(const OdGePoint3d& a, const OdGePoint3d& b) {
  return GetXY(b - a);
}

unsigned CGeoBaseCalculate::GetXYZ(const OdGeVector3d& v) {
  const double x = std::fabs(v.x), y = std::fabs(v.y), z = std::fabs(v.z);
  if (y > x) return z > y ? 2u : 1u;
  return z > x ? 2u : 0u;
}

unsigned CGeoBaseCalculate::GetXYZ(const OdGePoint3d& a, const OdGePoint3d& b) {
  return GetXYZ(b - a);
}

void CGeoBaseCalculate::GetMidPoint(const OdGePoint3d& a, const OdGePoint3d& b, OdGePoint3d& m) {
  m.set((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
}

void CGeoBaseCalculate::GetMidPoint(const OdGePoint2d& a, const OdGePoint2d& b, OdGePoint2d& m) {
  m.set((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

void CGeoBaseCalculate::GetMidPoint2d(const OdGePoint3d& a, const OdGePoint3d& b, OdGePoint3d& m) {
  m.x = (a.x + b.x) / 2.0;
  m.y = (a.y + b.y) / 2.0;
}

namespace {

// The bulge of an arc from the angles of its end points about the centre. An end angle just short of a full
// turn reads as 0, which keeps an end on +X from turning into a full circle through rounding; but when that
// gives both ends one angle while the arc itself sweeps more than a half turn (and less than a full one),
// the arc is nearly a circle and its own sweep gives the bulge.
template <class Point>
double BulgeOfEnds(const Point& centre, const Point& start, const Point& end, bool clockwise,
                   double ownSweep) {
  const double a1 = CXYPlaneAngleCal::Get2PIXAngle(centre, start, kEndAngleTolerance);
  const double a2 = CXYPlaneAngleCal::Get2PIXAngle(centre, end, kEndAngleTolerance);
  if (a1 == a2 && ownSweep > std::numbers::pi && ownSweep < kTwoPi) {
    const double bulge = std::tan(ownSweep / 4.0);
    return clockwise ? -bulge : bulge;
  }
  return CGeoBaseCalculate::GetBulge(a1, a2, clockwise);
}

}  // namespace

double CGeoBaseCalculate::GetBulge(double startAng, double endAng, bool clockwise) {
  double sweep = endAng - startAng;
  if (clockwise) sweep = -sweep;
  if (sweep < 0.0) sweep += kTwoPi;
  const double bulge = std::tan(sweep / 4.0);
  return clockwise ? -bulge : bulge;
}

double CGeoBaseCalculate::GetBulge(const OdGeCircArc2d& arc) {
  const OdGePoint2d centre = arc.center();
  return BulgeOfEnds(centre, arc.startPoint(), arc.endPoint(), arc.isClockWise(),
                     arc.endAng() - arc.startAng());
}

void CGeoBaseCalculate::GetBulgeData(const OdGeCircArc3d& arc, OdGePoint3d& start, OdGePoint3d& end,
                                     double& bulge) {
  start = arc.startPoint();
  end = arc.endPoint();
  const OdGePoint3d centre = arc.center();
  bulge = BulgeOfEnds(centre, start, end, arc.normal().z < 0.0, arc.endAng() - arc.startAng());
}

double CGeoBaseCalculate::GetBulge(const OdGeCircArc3d& arc) {
  OdGePoint3d start, end;
  double bulge = 0.0;
  GetBulgeData(arc, start, end, bulge);
  return bulge;
}

void CGeoBaseCalculate::GetArcExtents(const OdGeCircArc3d& arc, OdGeExtents3d& ext) {
  ext.setEmpty();
  ext.addPoint(arc.startPoint());
  ext.addPoint(arc.endPoint());
  CArcAngleRangeCal range;
  range.SetAngleRange(arc);
  const OdGePoint3d c = arc.center();
  const double r = arc.radius();
  const struct {
    double angle;
    double dx;
    double dy;
  } quadrants[] = {{0.0, r, 0.0},
                   {std::numbers::pi / 2.0, 0.0, r},
                   {std::numbers::pi, -r, 0.0},
                   {3.0 * std::numbers::pi / 2.0, 0.0, -r}};
  // A full circle starts and ends at one angle, so its range of end angles is empty; it passes every
  // quadrant point.
  const bool fullCircle = arc.isClosed();
  for (const auto& q : quadrants) {
    if (fullCircle || range.IsInRange(q.angle)) ext.addPoint(OdGePoint3d(c.x + q.dx, c.y + q.dy, 0.0));
  }
}

bool CGeoBaseCalculate::CetProjection(const OdGePoint3d& pt, const OdGeLineSeg3d& seg, OdGePoint3d& foot) {
  if (seg.isOn(pt, kProjectionTol)) {
    foot = pt;
    return true;
  }
  foot = seg.closestPointTo(pt);
  // The foot is inside exactly when it is a true perpendicular foot; a segment of zero length has no
  // direction, and its one point counts as the foot.
  const OdGeVector3d along = seg.endPoint() - seg.startPoint();
  return (foot - pt).isPerpendicularTo(along, kProjectionTol);
}

bool CGeoBaseCalculate::GetFaceVer(const OdArray<OdGePoint3d>& pts, OdGeVector3d& normal) {
  normal.set(0.0, 0.0, 1.0);
  const unsigned n = pts.length();
  if (n < 3) return false;
  unsigned i = 1;
  while (i < n && pts[0].distanceTo(pts[i]) < kFaceEdgeMinLength)
    ++i;
  if (i == n) return false;
  const OdGeVector3d a = pts[0] - pts[i];
  for (unsigned j = i; j < n; ++j) {
    if (pts[j].distanceTo(pts[i]) < kFaceEdgeMinLength) continue;
    const OdGeVector3d b = pts[j] - pts[i];
    if (b.isParallelTo(a)) continue;
    normal = b.crossProduct(a);
    return true;
  }
  return false;
}

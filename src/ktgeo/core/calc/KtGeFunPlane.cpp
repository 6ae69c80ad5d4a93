#include <cmath>
#include <numbers>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

namespace KtGeFun {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Normals closer to +Z than this are taken as +Z, and normals this close to -Z turn about X.
constexpr double kFlatNormalAngle = 0.001;
constexpr double kDownNormalAngle = 0.0001;
// An angle sum within this of zero means the loop does not wind around the point.
constexpr double kWindingTol = 0.087;
// Steps of the angle sum smaller than this are skipped, so that the step is measured from the last
// vertex that was seen at a different angle.
constexpr double kAngleStepTol = 1e-6;
// Tolerance of the collinearity test that picks the three vertices of a loop's plane.
constexpr double kPlaneLineTol = 0.001;
// Tolerance of a mirror's axis angle against 3pi/2.
constexpr double kMirrorAngleTol = 0.001;
// Distance within which the points of a second tilted triangle count as lying in the first one's plane.
constexpr double kTrianglePlaneTol = 1.0;
// Coincidence of two points in plan when a loop of two points is given.
constexpr double kTwoPointTol = 1e-6;

template <class Point>
double SignedArea(const OdArray<Point>& pts) {
  const unsigned n = pts.length();
  if (n < 3) return 0.0;
  const Point* p = pts.getPtr();
  double sum = 0.0;
  for (unsigned i = 0; i < n; ++i) {
    const Point& prev = p[(i + n - 1) % n];
    const Point& next = p[(i + 1) % n];
    sum += p[i].y * (prev.x - next.x);
  }
  return 0.5 * sum;
}

// The vector from `from` to `to` in plan: heights do not take part in angles measured in XY.
OdGeVector3d PlanVector(const OdGePoint3d& from, const OdGePoint3d& to) {
  return OdGeVector3d(to.x - from.x, to.y - from.y, 0.0);
}

// The counter-clockwise angle from `from` to `to` about +Z, brought into (-pi, pi].
double SignedTurn(const OdGeVector3d& from, const OdGeVector3d& to) {
  double a = from.angleTo(to, OdGeVector3d::kZAxis);
  if (a > kPi) a -= kTwoPi;
  return a;
}

}  // namespace

double AreaOfPolygon(const OdArray<OdGePoint2d>& pts) {
  return SignedArea(pts);
}

double AreaOfPolygon(const OdArray<OdGePoint3d>& pts) {
  return SignedArea(pts);
}

bool IsConterClock(const OdArray<OdGePoint2d>& pts) {
  return AreaOfPolygon(pts) > 0.0;
}

bool IsConterClock(const OdArray<OdGePoint3d>& pts) {
  return AreaOfPolygon(pts) > 0.0;
}

bool IsClockWise(const OdArray<OdGePoint2d>& pts) {
  return !IsConterClock(pts);
}

bool IsClockWise(const OdArray<OdGePoint3d>& pts) {
  return !IsConterClock(pts);
}

bool IsConterClock_Plane(const OdGeVector3d& normal, const OdArray<OdGePoint3d>& pts) {
  if (pts.length() < 3) return false;
  const double theta = normal.angleTo(OdGeVector3d::kZAxis);
  if (theta < kFlatNormalAngle) return AreaOfPolygon(pts) > 0.0;

  // Turning by theta about normal × Z brings the normal onto +Z; a normal along -Z has no such axis, and
  // any horizontal axis turns it over.
  OdGeVector3d axis = normal.crossProduct(OdGeVector3d::kZAxis);
  if (std::fabs(theta - kPi) < kDownNormalAngle) axis = OdGeVector3d::kXAxis;
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(theta, axis, pts[0]);

  OdArray<OdGePoint3d> turned(pts.length());
  for (const OdGePoint3d& p : pts)
    turned.append(turn * p);
  return AreaOfPolygon(turned) > 0.0;
}

OdGeVector3d NormalOfPolygon(const OdArray<OdGePoint3d>& pts) {
  const unsigned n = pts.length();
  if (n < 2) return OdGeVector3d::kZAxis;
  if (n == 2) {
    const OdGePoint3d& a = pts[0];
    const OdGePoint3d& b = pts[1];
    if (ktcommon::IsSamePt(a.convert2d(), b.convert2d(), kTwoPointTol)) return OdGeVector3d::kXAxis;
    return OdGeVector3d(-(b.y - a.y), b.x - a.x, 0.0);
  }
  const OdGePoint3d& origin = pts[0];
  OdGeVector3d sum = OdGeVector3d::kZero;
  for (unsigned i = 1; i + 1 < n; ++i)
    sum += (pts[i] - origin).crossProduct(pts[i + 1] - origin);
  return sum;
}

int GetPlane(const OdArray<OdGePoint3d>& pts, OdGePlane& plane) {
  const unsigned n = pts.length();
  if (n < 3) return 0;
  for (unsigned i = 0; i + 1 < n; ++i) {
    const OdGePoint3d& u = pts[i];
    const OdGePoint3d& origin = pts[(i + 1) % n];
    const OdGePoint3d& v = pts[(i + 2) % n];
    if (!IsSameLine(u, origin, v, kPlaneLineTol)) {
      plane.set(u, origin, v);
      return 1;
    }
  }
  return 0;
}

OdGeVector3d GetMaxAxis(const OdGeExtents3d& ext) {
  const OdGeVector3d size = ext.maxPoint() - ext.minPoint();
  const double dx = std::fabs(size.x);
  const double dy = std::fabs(size.y);
  const double dz = std::fabs(size.z);
  if (dz > std::max(dy, dx)) return OdGeVector3d::kZAxis;
  if (dy > std::max(dz, dx)) return OdGeVector3d::kYAxis;
  return OdGeVector3d::kXAxis;
}

bool IsMirrorMatrix(const OdGeMatrix3d& m) {
  const OdGeVector3d xImage = m * OdGeVector3d::kXAxis;
  const OdGeVector3d yImage = m * OdGeVector3d::kYAxis;
  const OdGeVector3d zImage = m * OdGeVector3d::kZAxis;
  // A proper transform turns X onto Y a quarter turn counter-clockwise about Z; a mirror, clockwise.
  return std::fabs(xImage.angleTo(yImage, zImage) - 1.5 * kPi) < kMirrorAngleTol;
}

bool HasMirror(const OdGeMatrix3d& m) {
  OdArray<OdGePoint3d> images(3);
  images.append(m * OdGePoint3d(0.0, 0.0, 0.0));
  images.append(m * OdGePoint3d(100.0, 0.0, 0.0));
  images.append(m * OdGePoint3d(100.0, 100.0, 0.0));
  return !IsConterClock(images);
}

int GetMirrorMatrix(OdGePoint3d pt, OdGeVector3d dir, OdGeMatrix3d& m) {
  // Tested before normalising, so that a zero direction is an answer rather than a kit failure. A vertical
  // direction has no vertical mirror plane either.
  if (!(dir.length() > OdGeTol::kDefault.equalVector())) return 0;
  dir.normalize();
  const OdGeVector3d planeNormal(-dir.y, dir.x, 0.0);
  if (!(planeNormal.length() > OdGeTol::kDefault.equalVector())) return 0;
  m.setToMirroringPlane(pt, planeNormal);
  return 1;
}

int IsPtIn_2D(const OdGePoint3d& pt, const OdArray<OdGePoint3d>& pts, double /*tol*/) {
  const unsigned n = pts.length();
  if (n < 3) return 0;
  OdGeVector3d prev = PlanVector(pt, pts[0]);
  double sum = 0.0;
  for (unsigned k = 1; k <= n; ++k) {
    const OdGeVector3d cur = PlanVector(pt, pts[k % n]);
    const double a = SignedTurn(prev, cur);
    if (ktcommon::IsZero(a, kAngleStepTol)) continue;
    sum += a;
    prev = cur;
  }
  return ktcommon::IsZero(std::fabs(sum), kWindingTol) ? 0 : 1;
}

int IsPtIn(const OdGePoint3d& pt, const OdArray<OdGePoint3d>& pts, double tol) {
  const unsigned n = pts.length();
  if (n < 3) return 0;
  for (const OdGePoint3d& p : pts) {
    if (ktcommon::CompareDbl(std::fabs(p.x - pt.x), tol) == -1 &&
        ktcommon::CompareDbl(std::fabs(p.y - pt.y), tol) == -1)
      return 0;
  }
  double sum = 0.0;
  for (unsigned i = 0; i < n; ++i)
    sum += SignedTurn(PlanVector(pt, pts[i]), PlanVector(pt, pts[(i + 1) % n]));
  return ktcommon::CompareDbl(sum, kTwoPi) == 0 ? 1 : 0;
}

int IsPtInGeExtends(const OdGeExtents3d& ext, const OdGePoint3d& pt, double tol) {
  const OdGePoint3d& lo = ext.minPoint();
  const OdGePoint3d& hi = ext.maxPoint();
  for (unsigned axis = 0; axis < 3; ++axis) {
    if (!(lo[axis] - tol < pt[axis] && pt[axis] < hi[axis] + tol)) return 0;
  }
  return 1;
}

int IsGeExtendsIn(const OdGeExtents3d& a, const OdGeExtents3d& b, double tol) {
  for (unsigned axis = 0; axis < 3; ++axis) {
    if (ktcommon::CompareDbl(a.minPoint()[axis], b.minPoint()[axis], tol) < 0) return 0;
    if (ktcommon::CompareDbl(b.maxPoint()[axis], a.maxPoint()[axis], tol) < 0) return 0;
  }
  return 1;
}

int IsGeExtendsInsect(const OdGeExtents3d& a, const OdGeExtents3d& b, int mode, double tol) {
  for (unsigned axis = 0; axis < 3; ++axis) {
    if (!ktcommon::IsRangeInsect(a.minPoint()[axis], a.maxPoint()[axis], b.minPoint()[axis],
                                 b.maxPoint()[axis], mode, tol))
      return 0;
  }
  return 1;
}

int IsAbovePlane(const OdGePlane& plane, OdGePoint3d pt, double tol) {
  const OdGePoint3d q = pt.project(plane, OdGeVector3d::kZAxis);
  return pt.z - q.z >= tol ? 1 : 0;
}

int IsUnderPlane(const OdGePlane& plane, OdGePoint3d pt, double tol) {
  const OdGePoint3d q = pt.project(plane, OdGeVector3d::kZAxis);
  return q.z - pt.z >= tol ? 1 : 0;
}

OdGePoint3d GetProjectionPoint(const OdGePlane& plane, OdGePoint3d pt, int vertical) {
  if (!vertical) return plane.closestPointTo(pt);
  const OdGeLine3d upright(pt, OdGeVector3d::kZAxis);
  OdGePoint3d hit;
  if (plane.intersectWith(upright, hit)) return hit;
  return OdGePoint3d::kOrigin;
}

int IsSamePlane(const OdGePlane& a, const OdGePlane& b, double tolAng, double tolDist) {
  if (!ktcommon::IsParallel(a.normal(), b.normal(), tolAng)) return 0;
  return b.isOn(a.pointOnPlane(), OdGeTol(OdGeTol::kDefaultValue, tolDist)) ? 1 : 0;
}

int IsSamePlane(OdGePoint3d p1, OdGePoint3d p2, OdGePoint3d p3, OdGePoint3d p4, OdGePoint3d p5,
                OdGePoint3d p6) {
  const bool firstTilted = ktcommon::CompareDbl(p1.z, p3.z) != 0 || ktcommon::CompareDbl(p1.z, p2.z) != 0;
  const bool secondTilted = ktcommon::CompareDbl(p4.z, p6.z) != 0 || ktcommon::CompareDbl(p4.z, p5.z) != 0;
  if (!firstTilted && !secondTilted) return ktcommon::CompareDbl(p1.z, p4.z) == 0 ? 1 : 0;
  if (firstTilted != secondTilted) return 0;
  const OdGePlane plane(p1, p2, p3);
  const OdGeTol tol(OdGeTol::kDefaultValue, kTrianglePlaneTol);
  return plane.isOn(p4, tol) && plane.isOn(p5, tol) && plane.isOn(p6, tol) ? 1 : 0;
}

int IsSameLine(OdGePoint3d p1, OdGePoint3d p2, OdGePoint3d p3, double tol) {
  if (ktcommon::Compare(p1, p2) || ktcommon::Compare(p3, p1) || ktcommon::Compare(p3, p2)) return 1;
  const OdGeLine3d line(p1, p2);
  return line.isOn(p3, OdGeTol(OdGeTol::kDefaultValue, tol)) ? 1 : 0;
}

int IsSameArc(OdGePoint3d p1, OdGePoint3d p2, OdGePoint3d p3, double b1, double b2, double tol) {
  if (ktcommon::Compare(p1, p2) || ktcommon::Compare(p1, p3) || ktcommon::Compare(p2, p3)) return 1;
  if (ktcommon::CompareDbl(b1, 0.0) == 0 || ktcommon::CompareDbl(b2, 0.0) == 0) return 0;
  // Equal centres and the shared point p2 give equal radii, so the centres decide.
  const OdGeCircArc2d first(p1.convert2d(), p2.convert2d(), b1, false);
  const OdGeCircArc2d second(p2.convert2d(), p3.convert2d(), b2, false);
  return first.center().distanceTo(second.center()) < tol ? 1 : 0;
}

int IsParallel(const CGeBorder& a, const CGeBorder& b, double tolDir, double tolCentre) {
  const bool aIsArc = ktcommon::CompareDbl(a.GetBulge(), 0.0) != 0;
  const bool bIsArc = ktcommon::CompareDbl(b.GetBulge(), 0.0) != 0;
  if (!aIsArc && !bIsArc) {
    const OdGeVector3d da = (a.GetPointEnd() - a.GetPointBegin()).normal();
    const OdGeVector3d db = (b.GetPointEnd() - b.GetPointBegin()).normal();
    const OdGeTol tol(tolDir, OdGeTol::kDefaultValue);
    return da.isEqualTo(db, tol) || da.isEqualTo(-db, tol) ? 1 : 0;
  }
  if (aIsArc && bIsArc) {
    OdGePoint3d ca;
    OdGePoint3d cb;
    GetOrigin(a.GetPointBegin().convert2d(), a.GetPointEnd().convert2d(), a.GetBulge(), ca);
    GetOrigin(b.GetPointBegin().convert2d(), b.GetPointEnd().convert2d(), b.GetBulge(), cb);
    return ca.distanceTo(cb) < tolCentre ? 1 : 0;
  }
  return 0;
}

}  // namespace KtGeFun

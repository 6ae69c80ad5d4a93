/*
 * Compares points and vectors, measures angles about +Z, and builds directions and normals from
 * point pairs. `AngleTo` and `GetAngleOnXY` share `TurnAboutZ`, while `IsSameDirc` uses the kit's
 * angle about a reference axis and in turn gives `GetVectorLength` its sign. Tolerances are not
 * interchangeable between functions: depending on the function, one bounds a coordinate
 * difference, a distance, an angle or a cosine.
 */
#include <ktgeo/core/numeric/KtCommonGeometry.h>

#include <cmath>
#include <numbers>

#include <ktgeo/platform/base/KtCommon.h>

namespace ktcommon {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The cross products below are read as a turn only beyond this size.
constexpr double kTurnTolerance = 1e-10;
// How many single turns GetRationalAngle takes before it reduces by a remainder instead.
constexpr int kMaxTurnSteps = 10000;

const OdGeVector3d kUp(0.0, 0.0, 1.0);

double SquaredDistance(const OdGePoint2d& a, const OdGePoint2d& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The angle from a to b about +Z: the unsigned angle, or its complement to a full turn when b lies
// clockwise of a.
double TurnAboutZ(const OdGeVector3d& a, const OdGeVector3d& b) {
  const double theta = a.angleTo(b);
  // For a = +X and b = -Y the unsigned angle is pi/2 and (b x a).z is 1, so the answer is 3pi/2.
  // Parallel and opposite vectors have no cross product and keep 0 or pi.
  return b.crossProduct(a).z > kTurnTolerance ? kTwoPi - theta : theta;
}

}  // namespace

// With `tol` 1, an offset of (0.9, 0.9) counts as the same point although the distance is about
// 1.27; the distance test of `IsEqualTo` would refuse it. The comparison is strict, so a zero
// `tol` matches nothing, not even identical points.
int IsSamePt(OdGePoint2d a, OdGePoint2d b, double tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol ? 1 : 0;
}

int IsSamePt(OdGePoint3d a, OdGePoint3d b, double tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol ? 1 : 0;
}

int IsEqualTo(const OdGePoint2d& a, const OdGePoint2d& b, const OdGeTol& tol) {
  return SquaredDistance(a, b) < tol.equalPoint() * tol.equalPoint() ? 1 : 0;
}

int IsEqualTo(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeTol& tol) {
  return a.distanceSqrdTo(b) < tol.equalPoint() * tol.equalPoint() ? 1 : 0;
}

int IsEqualTo(const OdGeVector2d& a, const OdGeVector2d& b, const OdGeTol& tol) {
  return (a - b).lengthSqrd() < tol.equalPoint() * tol.equalPoint() ? 1 : 0;
}

int IsEqualTo(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeTol& tol) {
  return (a - b).lengthSqrd() < tol.equalPoint() * tol.equalPoint() ? 1 : 0;
}

int Compare(OdGePoint2d a, OdGePoint2d b) {
  return a.isEqualTo(b, OdGeTol(1e-10, 1e-6)) ? 1 : 0;
}

int Compare(OdGePoint3d a, OdGePoint3d b) {
  return a.isEqualTo(b, OdGeTol(1e-10, 1e-6)) ? 1 : 0;
}

int Compare(OdGeVector3d a, OdGeVector3d b) {
  constexpr double kComponentTolerance = 1e-8;
  return std::fabs(a.x - b.x) <= kComponentTolerance && std::fabs(a.y - b.y) <= kComponentTolerance &&
                 std::fabs(a.z - b.z) <= kComponentTolerance
             ? 1
             : 0;
}

int CompareDblArray(const OdArray<double>& a, const OdArray<double>& b) {
  if (a.length() != b.length()) return 0;
  for (unsigned i = 0; i < a.length(); ++i) {
    if (CompareDbl(a[i], b[i]) != 0) return 0;
  }
  return 1;
}

int IsValidExtents(const OdGeExtents3d& e) {
  return e.minPoint().x <= e.maxPoint().x ? 1 : 0;
}

double GetRationalAngle(double a) {
  if (!std::isfinite(a)) return std::nan("");
  // Far angles would need more single turns than are taken below; a remainder brings them near first.
  if (std::fabs(a) > kMaxTurnSteps * kTwoPi) a = std::fmod(a, kTwoPi);
  for (int step = 0; step < kMaxTurnSteps && a < 0.0; ++step)
    a += kTwoPi;
  // Must follow the upward loop: a tiny negative angle such as -1e-20 plus a full turn rounds to
  // exactly 2pi, which is outside the half-open range, and this loop brings it to 0.
  for (int step = 0; step < kMaxTurnSteps && a >= kTwoPi; ++step)
    a -= kTwoPi;
  return a;
}

double AngleTo(OdGeVector3d a, OdGeVector3d b) {
  return TurnAboutZ(a, b);
}

double GetAngleOnXY(OdGeVector3d v) {
  return TurnAboutZ(OdGeVector3d::kXAxis, v);
}

int IsSameDirc(OdGeVector3d a, OdGeVector3d b, double tol) {
  const double phi = a.angleTo(b, kUp);
  // A slight clockwise turn shows up just below a full turn, so both ends of the range are tested:
  // with `tol` 0.1, a turn of -0.05 reads as 2pi - 0.05 and passes.
  return (phi >= 0.0 && phi < tol) || (phi > kTwoPi - tol && phi <= kTwoPi) ? 1 : 0;
}

int IsParallel(OdGeVector3d a, OdGeVector3d b, double tol) {
  const double theta = a.angleTo(b);
  return theta < tol || theta > std::numbers::pi - tol ? 1 : 0;
}

int IsPerpendicular(const OdGeVector3d& a, const OdGeVector3d& b, double tol) {
  const double lengths = a.length() * b.length();
  // Prevents a division by zero; the negated form also catches a NaN length.
  if (!(lengths > 0.0)) return 0;
  return std::fabs(a.dotProduct(b)) / lengths < tol ? 1 : 0;
}

int IsPerpendicular(const OdGeVector2d& a, const OdGeVector2d& b, double tol) {
  const double lengths = a.length() * b.length();
  if (!(lengths > 0.0)) return 0;
  // For small angles the chord is close to the angle itself: `tol` 0.1 gives a bound of about
  // 0.09996.
  return std::fabs(a.dotProduct(b)) / lengths < 2.0 * std::sin(tol / 2.0) ? 1 : 0;
}

int IsFirstCloseXAixs(OdGeVector3d a, OdGeVector3d b) {
  a.normalize();
  b.normalize();
  return std::fabs(a.x) >= std::fabs(b.x) ? 1 : 0;
}

OdGeVector3d GetNrm(OdGePoint3d p1, OdGePoint3d p2) {
  OdGeVector3d d = p2 - p1;
  d.normalize();
  return d;
}

OdGeVector3d GetPerpNrm(OdGePoint3d p1, OdGePoint3d p2) {
  const OdGeVector3d d = p2 - p1;
  // (3, 4, 0) gives (-0.8, 0.6, 0). Because z is carried over, the result is at right angles to d
  // only when d.z is 0.
  OdGeVector3d left(-d.y, d.x, d.z);
  left.normalize();
  return left;
}

OdGeVector3d GetPerpNrm3D(OdGePoint3d p1, OdGePoint3d p2) {
  OdGeVector3d d = p2 - p1;
  if (CompareDbl(std::fabs(d.z), 0.0) == 0) return kUp;
  // Dropping z before normalizing keeps the result at unit length: d = (3, 4, 12) gives (-0.8,
  // 0.6, 0).
  d.z = 0.0;
  d.normalize();
  return OdGeVector3d(-d.y, d.x, 0.0);
}

OdGeVector3d GetPositiveVector(OdGeVector3d v, double tol) {
  const OdGeVector3d unit = v.normal();
  // The unit vector serves only the tests; the returned vector keeps its length. Near the Y axis
  // the sign of x is mostly noise, so y decides: (0.001, -5, 0) with `tol` 0.01 becomes (-0.001,
  // 5, 0).
  if (unit.x > -tol && unit.x < tol) return v.y < 0.0 ? -v : v;
  return unit.x < 0.0 ? -v : v;
}

double GetVectorLength(OdGeVector3d v, OdGeVector3d ref) {
  const double length = v.length();
  // For v = (-3, 4, 0) and ref = +X the angle is more than a quarter turn, so the result is -5.
  // The strict bound puts a perpendicular `v` on the negative side, up to rounding.
  return IsSameDirc(v, ref, std::numbers::pi / 2.0) ? length : -length;
}

void Change2DptsTo3D(const OdArray<OdGePoint2d>& in, OdArray<OdGePoint3d>& out) {
  out.reserve(out.length() + in.length());
  for (const OdGePoint2d& p : in)
    out.append(OdGePoint3d(p.x, p.y, 0.0));
}

// Drops z for good: a round trip through `Change2DptsTo3D` returns the points at z = 0.
void Change3DptsTo2D(const OdArray<OdGePoint3d>& in, OdArray<OdGePoint2d>& out) {
  out.reserve(out.length() + in.length());
  for (const OdGePoint3d& p : in)
    out.append(OdGePoint2d(p.x, p.y));
}

}  // namespace ktcommon

#include <ktgeo/core/calc/CGeoBaseCalculate.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGeRay3d.h>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A point within this of the loop's box may be inside it.
constexpr double kBoxMargin = 0.1;
// A winding sum of at least this size means the point is enclosed.
constexpr double kWindingThreshold = 0.0001;
// Vertices that make the loop's plane lie at least this far apart, and a point farther than this from
// the plane is outside.
constexpr double kPlaneDistance = 1.0;
// Three vertices whose turn has a smaller sine lie on one line for the purpose of the plane.
constexpr double kCollinearSine = 1e-6;
// The tolerance of the edge and crossing tests.
const OdGeTol kLoopTol(0.001, 0.1);
// A crossing this close to a segment's end, per coordinate, makes a ray direction unusable.
constexpr double kVertexMargin = 0.1;
// The step by which the ray is turned when a direction does not decide.
constexpr double kRayTurn = kPi / 40.0;

OdGeExtents3d VertexBox(const OdArray<OdGePoint3d>& loop) {
  OdGeExtents3d box;
  for (const OdGePoint3d& p : loop)
    box.addPoint(p);
  return box;
}

// The first three vertices that are pairwise kPlaneDistance or more apart and do not lie on one line.
bool FindPlaneVertices(const OdArray<OdGePoint3d>& loop, OdGePoint3d& u, OdGePoint3d& origin,
                       OdGePoint3d& v) {
  const unsigned n = loop.length();
  u = loop[0];
  unsigned k = 1;
  while (k < n && u.distanceTo(loop[k]) < kPlaneDistance)
    ++k;
  if (k == n) return false;
  origin = loop[k];
  const OdGeVector3d toU = u - origin;
  for (++k; k < n; ++k) {
    const OdGePoint3d& p = loop[k];
    if (p.distanceTo(u) < kPlaneDistance || p.distanceTo(origin) < kPlaneDistance) continue;
    const OdGeVector3d toP = p - origin;
    if (toU.crossProduct(toP).length() <= kCollinearSine * toU.length() * toP.length()) continue;
    v = p;
    return true;
  }
  return false;
}

// Counts the crossings of the ray with the segments. False when the direction cannot decide: the ray runs
// along a segment or passes near a segment's end, where one crossing may count twice or not at all.
bool CountCrossings(const OdGeRay3d& ray, const std::vector<OdGeLineSeg3d>& segments, int& count) {
  count = 0;
  for (const OdGeLineSeg3d& segment : segments) {
    OdGePoint3d hit;
    if (!ray.intersectWith(segment, hit, kLoopTol)) continue;
    if (ray.isParallelTo(segment, kLoopTol) ||
        CGeoBaseCalculate::IsEqualPoint(hit, segment.startPoint(), kVertexMargin) ||
        CGeoBaseCalculate::IsEqualPoint(hit, segment.endPoint(), kVertexMargin)) {
      return false;
    }
    ++count;
  }
  return true;
}

}  // namespace

CGeoBaseCalculate::PtOnLoopType CGeoBaseCalculate::GetPtInLoopType(const OdGePoint3d& pt,
                                                                   const OdArray<OdGePoint3d>& loop,
                                                                   const OdGeVector3d& normal,
                                                                   bool useExtents) {
  const CTiming timer("CGeoBaseCalculate::GetPtInLoopType", true, "CGeoBaseCalculate", false);
  if (useExtents && !IsPointInExtents(VertexBox(loop), pt, kBoxMargin)) return kOutLoop;
  const unsigned n = loop.length();
  double sum = 0.0;
  for (unsigned i = 0; i < n; ++i) {
    const OdGeVector3d a = loop[i] - pt;
    const OdGeVector3d b = loop[(i + 1) % n] - pt;
    double phi = a.angleTo(b);
    if (a.crossProduct(b).angleTo(normal) > kPi / 2.0) phi = -phi;
    sum += phi;
  }
  return ktcommon::GetAbs(sum) >= kWindingThreshold ? kInLoop : kOutLoop;
}

CGeoBaseCalculate::PtOnLoopType CGeoBaseCalculate::GetPtOnLoopType(const OdGePoint3d& pt,
                                                                   const OdArray<OdGePoint3d>& loop) {
  if (loop.length() < 3) return kOutLoop;
  // The first three vertices may repeat one another or lie on one line, as where a loop starts along a
  // straight wall; the plane comes from the first three that span one.
  OdGePoint3d u, origin, v;
  if (!FindPlaneVertices(loop, u, origin, v)) return kOutLoop;
  const OdGePlane plane(u, origin, v);
  // Vertices that far apart can still give a normal too short to measure with.
  if (plane.normal().isZeroLength()) return kOutLoop;
  const OdGePoint3d foot = plane.closestPointTo(pt);
  if (pt.distanceTo(foot) > kPlaneDistance) return kOutLoop;
  // The point is classified where it lies in the plane; above or below it, no ray in the plane would meet
  // the loop.
  return GetPtOnLoopType(foot, loop, plane.normal());
}

CGeoBaseCalculate::PtOnLoopType CGeoBaseCalculate::GetPtOnLoopType(const OdGePoint3d& pt,
                                                                   const OdArray<OdGePoint3d>& loop,
                                                                   const OdGeVector3d& normal) {
  if (!IsPointInExtents(VertexBox(loop), pt, kBoxMargin)) return kOutLoop;
  const unsigned n = loop.length();

  // Segment i runs from vertex i back to vertex i - 1, segment 0 from vertex 0 to the last.
  std::vector<OdGeLineSeg3d> segments;
  segments.reserve(n);
  for (unsigned i = 0; i < n; ++i) {
    segments.emplace_back(loop[i], loop[(i + n - 1) % n]);
    if (segments.back().isOn(pt, kLoopTol)) return kOnLoop;
  }

  // The first ray runs through the middle of the last segment that it does not run along.
  unsigned through = 0;
  for (unsigned i = 0; i < n; ++i) {
    const OdGeVector3d along = loop[i] - loop[(i + n - 1) % n];
    if (!along.isParallelTo(pt - segments[i].midPoint(), kLoopTol)) through = i;
  }
  // A point at that middle is on the loop, though far from the origin the edge test can miss it.
  if ((segments[through].midPoint() - pt).isZeroLength()) return kOnLoop;
  OdGeRay3d ray(pt, segments[through].midPoint());
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(kRayTurn, normal, pt);
  // The counter is summed as it goes, so that it passes a full turn after the first direction and 79
  // turns.
  for (double turned = 0.0;;) {
    int count = 0;
    if (CountCrossings(ray, segments, count) && count > 0) return count % 2 == 1 ? kInLoop : kOutLoop;
    turned += kRayTurn;
    if (turned > kTwoPi) break;
    ray.transformBy(turn);
  }

  // No direction decided: the winding angle does.
  double sum = 0.0;
  OdGePoint3d previous = loop[n - 1];
  for (unsigned i = 0; i < n; ++i) {
    // A point at a vertex has no direction to it; it is on the loop, though far from the origin the edge
    // test can miss it.
    if ((pt - previous).isZeroLength() || (pt - loop[i]).isZeroLength()) return kOnLoop;
    const OdGeVector3d from = (pt - previous).normal();
    const OdGeVector3d to = (pt - loop[i]).normal();
    double phi = from.angleTo(to, normal);
    if (phi > kPi) phi -= kTwoPi;
    sum += phi;
    previous = loop[i];
  }
  return ktcommon::CompareDbl(std::fabs(sum), kTwoPi) == 0 ? kInLoop : kOutLoop;
}

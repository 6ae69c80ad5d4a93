#include <ktgeo/core/calc/CGeoDistanceToUtils.h>

#include <algorithm>
#include <utility>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/calc/CGeoIntersectUtils.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeCurve2d.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>

namespace {

// Two arcs closer than this count as meeting when the kit cannot measure them.
constexpr double kArcFallbackTolerance = 0.1;
// The answer for two segments whose boxes lie apart beyond the caller's tolerance exceeds it by this.
constexpr double kApartMargin = 1.0;

OdGeExtents3d EndPointBox(const OdGeLineSeg3d& s) {
  OdGeExtents3d box;
  box.comparingSet(s.startPoint(), s.endPoint());
  return box;
}

// The smallest distance, by `distance`, from an end point of either piece to the other piece.
template <class Piece, class Distance>
double NearestEndDistance(const Piece& a, const Piece& b, Distance distance) {
  return std::min({distance(a, b.startPoint()), distance(a, b.endPoint()), distance(b, a.startPoint()),
                   distance(b, a.endPoint())});
}

// The kit's own distance from a point to a bounded piece.
const auto kKitDistance = [](const auto& piece, const auto& point) { return piece.distanceTo(point); };

// Whether the kit finds the segments parallel under `tol` and b starts closer than tol.equalPoint() to the
// unbounded line through a.
template <class Line, class Segment>
bool ColinearSegments(const Segment& a, const Segment& b, const OdGeTol& tol) {
  if (!a.isParallelTo(b, tol)) return false;
  const Line carrier(a.startPoint(), a.endPoint());
  return carrier.distanceTo(b.startPoint()) < tol.equalPoint();
}

}  // namespace

double CGeoDistanceToUtils::DistanceTo(const OdGeLineSeg2d& seg, const OdGePoint2d& pt) {
  OdGePoint2d s = seg.startPoint();
  OdGePoint2d e = seg.endPoint();
  const OdGeVector2d d = e - s;
  const double lengthSquared = d.lengthSqrd();
  // A segment of zero length has no perpendicular; it is its one point.
  if (!(lengthSquared > 0.0)) return pt.distanceTo(s);
  const OdGePoint2d foot = s + d * ((pt - s).dotProduct(d) / lengthSquared);

  // The foot is placed against the ends along the axis on which the segment runs more.
  const unsigned k = CGeoBaseCalculate::GetXY(s, e);
  if (s[k] > e[k]) std::swap(s, e);
  if (foot[k] < s[k]) return pt.distanceTo(s);
  if (foot[k] > e[k]) return pt.distanceTo(e);
  return pt.distanceTo(foot);
}

double CGeoDistanceToUtils::DistanceTo(const OdGeLineSeg2d& a, const OdGeLineSeg2d& b) {
  OdGePoint2d crossing;
  if (a.intersectWith(b, crossing)) return 0.0;
  return NearestEndDistance(
      a, b, [](const OdGeLineSeg2d& piece, const OdGePoint2d& point) { return DistanceTo(piece, point); });
}

double CGeoDistanceToUtils::DistanceTo(const OdGeLineSeg3d& a, const OdGeLineSeg3d& b) {
  OdGePoint3d crossing;
  if (a.intersectWith(b, crossing)) return 0.0;
  return NearestEndDistance(a, b, kKitDistance);
}

double CGeoDistanceToUtils::DistanceTo(const OdGeLineSeg3d& a, const OdGeLineSeg3d& b, double tol) {
  if (CGeoBaseCalculate::IsOutExtents3d(EndPointBox(a), EndPointBox(b), tol)) return tol + kApartMargin;
  return DistanceTo(a, b);
}

double CGeoDistanceToUtils::DistanceTo(const OdGeCircArc3d& a, const OdGeCircArc3d& b) {
  try {
    return a.distanceTo(b);
  } catch (...) {
    // The kit cannot measure every pair of arcs; the arcs' own crossings and end points answer instead.
  }
  int count = 0;
  OdGePoint3d first, second;
  if (CGeoIntersectUtils::IntersectWith(kArcFallbackTolerance, &a, &b, count, first, second)) return 0.0;
  return NearestEndDistance(a, b, kKitDistance);
}

double CGeoDistanceToUtils::DistanceTo(const OdGeCurve3d* a, const OdGeCurve3d* b) {
  if (a == nullptr || b == nullptr) return -1.0;
  if (a->type() == OdGe::kLineSeg3d && b->type() == OdGe::kLineSeg3d) {
    return DistanceTo(*static_cast<const OdGeLineSeg3d*>(a), *static_cast<const OdGeLineSeg3d*>(b));
  }
  if (a->type() == OdGe::kCircArc3d && b->type() == OdGe::kCircArc3d) {
    return DistanceTo(*static_cast<const OdGeCircArc3d*>(a), *static_cast<const OdGeCircArc3d*>(b));
  }
  return a->distanceTo(*b);
}

bool CGeoDistanceToUtils::IsColinearTo(const OdGeLineSeg2d& a, const OdGeLineSeg2d& b, const OdGeTol& tol) {
  return ColinearSegments<OdGeLine2d>(a, b, tol);
}

bool CGeoDistanceToUtils::IsColinearTo(const OdGeLineSeg3d& a, const OdGeLineSeg3d& b, const OdGeTol& tol) {
  return ColinearSegments<OdGeLine3d>(a, b, tol);
}

bool CGeoDistanceToUtils::IsOn(const OdGeCurve2d* curve, const OdGePoint2d& pt, const OdGeTol& tol) {
  if (curve == nullptr) return false;
  if (curve->type() == OdGe::kLineSeg2d) {
    return DistanceTo(*static_cast<const OdGeLineSeg2d*>(curve), pt) <= tol.equalPoint();
  }
  return curve->isOn(pt, tol);
}

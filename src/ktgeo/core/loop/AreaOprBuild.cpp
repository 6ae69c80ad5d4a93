/*
 * Builds circle and rectangle loops from edges, recognises such loops again, and measures, picks,
 * sorts and outlines edges and loops. The builders collect edges in walking order and hand them to
 * one helper that sets them on a loop. The largest-item searches share a template, while area and
 * interior-point queries first convert the loop to a polyline. The functions keep no state between
 * calls, so they can be called in any order.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/KtCommon.h>

namespace AreaOpr {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Two arcs make a circle when their centres agree this closely, per axis.
constexpr double kCircleCentreTol = 10.0;
// Opposite sides of a rectangle are parallel, and its corners square, within these.
constexpr double kRectAngleTol = 0.001;
constexpr double kRectDistTol = 1.0;
// No edge farther than this counts as near.
constexpr double kFarAway = 999999.0;
// The chord length below which `GetPtOnArea` looks for a longer chord.
constexpr double kInnerChordTol = 10.0;

CGeArea LoopOf(const CGeBorderArray& borders) {
  CGeArea area;
  area.Set(borders);
  return area;
}

// The unsigned angle between two directions, folded into [0, pi/2]: how far they are from parallel.
double FoldedAngle(const OdGeVector3d& a, const OdGeVector3d& b) {
  const double angle = a.angleTo(b);
  return angle > kPi / 2.0 ? kPi - angle : angle;
}

// The index of the first element of greatest `measure` among measures above 0.0; -1 for none.
template <class Array, class Measure>
int IndexOfLargest(const Array& items, Measure&& measure) {
  int best = -1;
  double bestValue = 0.0;
  const int n = static_cast<int>(items.GetSize());
  for (int i = 0; i < n; ++i) {
    const double value = measure(items[i]);
    // The strict comparison keeps the earliest of equal items and passes over NaN, which compares
    // false with everything.
    if (value > bestValue) {
      best = i;
      bestValue = value;
    }
  }
  return best;
}

}  // namespace

// Bulge 1 is the tangent of a quarter of 180 degrees, so each edge is a half circle. Going right
// to left and back with positive bulges makes both halves turn counter-clockwise.
CGeArea GetCircle(OdGePoint3d centre, double r) {
  const OdGePoint3d right(centre.x + r, centre.y, 0.0);
  const OdGePoint3d left(centre.x - r, centre.y, 0.0);
  CGeBorderArray halves;
  halves.Add(CGeBorder(right, left, 1.0));
  halves.Add(CGeBorder(left, right, 1.0));
  return LoopOf(halves);
}

// The corner order decides the turning sense. From (0,0) to (4,3) the loop runs (0,0), (4,0),
// (4,3), (0,3), counter-clockwise; from (0,3) to (4,0) it runs clockwise.
CGeArea GetRect(OdGePoint3d p1, OdGePoint3d p2) {
  const OdGePoint3d lowerRight(p2.x, p1.y, 0.0);
  const OdGePoint3d upperLeft(p1.x, p2.y, 0.0);
  CGeBorderArray sides;
  sides.Add(CGeBorder(p1, lowerRight, 0.0));
  sides.Add(CGeBorder(lowerRight, p2, 0.0));
  sides.Add(CGeBorder(p2, upperLeft, 0.0));
  sides.Add(CGeBorder(upperLeft, p1, 0.0));
  return LoopOf(sides);
}

CGeArea GetRect(OdGePoint3d centre, double length, double width, OdGeVector3d dir) {
  // A zero vector has no direction to normalise, so it must be replaced first.
  if (dir.isZeroLength()) dir = OdGeVector3d::kXAxis;
  dir.normalize();
  const OdGeVector3d along = dir * length;
  // The width is halved because this offset runs from the centre to a side, while the length stays
  // whole because it carries one end to the other. With centre (0,0), length 4, width 2 and
  // direction x, the corners are a (-2,1), b (-2,-1), c (2,-1) and d (2,1).
  const OdGeVector3d across = OdGeVector3d(-dir.y, dir.x, 0.0) * (width * 0.5);
  const OdGePoint3d a = centre + across - along / 2.0;
  const OdGePoint3d b = centre - across - along / 2.0;
  const OdGePoint3d c = b + along;
  const OdGePoint3d d = a + along;
  CGeBorderArray sides;
  sides.Add(CGeBorder(a, b, 0.0));
  sides.Add(CGeBorder(b, c, 0.0));
  sides.Add(CGeBorder(c, d, 0.0));
  sides.Add(CGeBorder(d, a, 0.0));
  return LoopOf(sides);
}

CGeArea GetRect(OdGePoint3d centre, double size, OdGeVector3d dir) {
  return GetRect(centre, size, size, dir);
}

int IsCircle(const CGeArea& area, OdGePoint3d& centre, double& r) {
  // The count is checked first so that both edge indexes below exist.
  if (area.GetBorderCount() != 2) return 0;
  const CGeBorder* first = area.GetBorderPtr(0);
  const CGeBorder* second = area.GetBorderPtr(1);
  if (!first->IsArc() || !second->IsArc()) return 0;
  OdGePoint3d firstCentre;
  OdGePoint3d secondCentre;
  first->GetPointCent(firstCentre);
  second->GetPointCent(secondCentre);
  if (!ktcommon::IsSamePt(firstCentre, secondCentre, kCircleCentreTol)) return 0;
  // The outputs are written only after the tests above, so a rejected loop leaves the caller's
  // values alone.
  centre = firstCentre;
  return first->GetRadius(r);
}

int IsRect(const CGeArea& area, double& alongDir, double& across, OdGeVector3d dir) {
  if (area.GetBorderCount() != 4) return 0;
  const CGeBorder& e0 = *area.GetBorderPtr(0);
  const CGeBorder& e1 = *area.GetBorderPtr(1);
  const CGeBorder& e2 = *area.GetBorderPtr(2);
  const CGeBorder& e3 = *area.GetBorderPtr(3);
  if (!e0.IsParallelTo(e2, kRectAngleTol, kRectDistTol) ||
      !e1.IsParallelTo(e3, kRectAngleTol, kRectDistTol) || !e0.IsPerpTo(e1, kRectAngleTol)) {
    return 0;
  }
  // Folding makes the walking direction of an edge irrelevant. For direction (1,0,0) and an edge 0
  // running along (-1,0,0), the angle pi folds to 0 while edge 1 stays at pi/2, so edge 0 supplies
  // the length along the direction.
  const double angle0 = FoldedAngle(dir, e0.GetVectorLCent());
  const double angle1 = FoldedAngle(dir, e1.GetVectorLCent());
  const bool secondIsAlong = angle1 <= angle0;
  alongDir = (secondIsAlong ? e1 : e0).GetLength();
  across = (secondIsAlong ? e0 : e1).GetLength();
  return 1;
}

int GetFaceArea(const CGeArea& area, double& value) {
  KtDbPLine pl;
  area.GetPoly(pl);
  // The polyline reports success as 0, which is turned here into this namespace's 1 for success.
  return pl.getArea(value) == 0 ? 1 : 0;
}

int GetMaxArea(const CGeAreaArray& areas) {
  return IndexOfLargest(areas, [](const CGeArea& area) { return area.GetArea(); });
}

int GetMaxBorder(const CGeBorderArray& borders) {
  return IndexOfLargest(borders, [](const CGeBorder& border) { return border.GetLength(); });
}

int GetClosestBorder(const CGeBorderArray& borders, OdGePoint3d pt, OdGePoint3d& closest, double tol) {
  int best = -1;
  // The starting distance doubles as the cutoff: an edge must beat it to be taken, and if none
  // does, `closest` is never written.
  double bestDistance = kFarAway;
  const int n = static_cast<int>(borders.GetSize());
  for (int i = 0; i < n; ++i) {
    const OdGePoint3d candidate = borders[i].GetClosestPoint(pt, 0);
    const double distance = pt.distanceTo(candidate);
    // The current best is replaced only by a clear gain, so the result can be up to `tol` farther
    // than the true nearest edge. With tolerance 1 and distances 5, 4.5 and 3, the second edge is
    // passed over and the third wins.
    if (ktcommon::CompareDbl(distance, bestDistance, tol) != 0 && distance < bestDistance) {
      best = i;
      bestDistance = distance;
      closest = candidate;
    }
  }
  return best;
}

void SortArea(CGeAreaArray& areas, int ascending) {
  const int n = static_cast<int>(areas.GetSize());
  // Each area is measured once up front and indexes are sorted instead of loops, so comparisons
  // neither recompute areas nor move edge lists.
  std::vector<double> values(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    values[static_cast<size_t>(i)] = areas[i].GetArea();
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  const auto before = [&](int x, int y) {
    return ascending ? values[static_cast<size_t>(x)] < values[static_cast<size_t>(y)]
                     : values[static_cast<size_t>(x)] > values[static_cast<size_t>(y)];
  };
  // Swapping neighbours that are out of order never moves a value past an unmeasurable (NaN) one, so
  // each run between such values is sorted on its own, stably, as the neighbour swaps sort it.
  auto runBegin = order.begin();
  // A NaN inside a sorted range would break the strict ordering that `std::stable_sort` requires.
  // Ascending areas 3, NaN, 2, 1 become 3, NaN, 1, 2: the NaN keeps its place and 3 does not cross
  // it.
  while (runBegin != order.end()) {
    auto runEnd = std::find_if(runBegin, order.end(),
                               [&](int k) { return std::isnan(values[static_cast<size_t>(k)]); });
    std::stable_sort(runBegin, runEnd, before);
    runBegin = runEnd == order.end() ? runEnd : runEnd + 1;
  }
  // The sorted list is built apart because `order` refers to positions in the still unsorted
  // `areas`.
  CGeAreaArray sorted;
  sorted.SetSize(0, n);
  for (int k : order)
    sorted.Add(areas[k]);
  areas = std::move(sorted);
}

void GetNearShape(const CGeBorderArray& borders, double err, OdArray<OdGePoint3d>& pts) {
  pts.clear();
  // One point per edge is only a starting capacity; arcs may append more.
  pts.reserve(static_cast<unsigned>(borders.GetSize()));
  for (const CGeBorder& border : borders) {
    if (!border.IsArc()) {
      pts.append(border.GetPointBegin());
      continue;
    }
    // A fresh list per arc keeps samples of different arcs apart. The bound below is written as k
    // + 1 because subtracting 1 from an unsigned length of 0 would wrap around.
    OdArray<OdGePoint3d> samples;
    border.GetNearSamplePoints(err, samples);
    // The last sample is the next edge's begin.
    for (unsigned k = 0; k + 1 < samples.length(); ++k)
      pts.append(samples[k]);
  }
}

int GetPtOnArea(const CGeArea& area, OdGePoint3d& pt) {
  KtDbPLine pl;
  area.GetPoly(pl);
  return KtPoly::GetPtOnArea(pl, pt, kInnerChordTol);
}

}  // namespace AreaOpr

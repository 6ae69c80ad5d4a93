#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/numeric/detail/PointGrid.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdError.h>

namespace KtGeFun {
namespace {

constexpr double kHalfPi = std::numbers::pi / 2.0;

// GetNearPtByVer: how far (counter-clockwise, from a point's direction to the wanted one) a point may lie
// off the wanted direction, and how far below zero a key may fall and still be taken.
constexpr double kDirectionTol = 0.1;
constexpr double kNearKeyFloor = -0.001;

// The order in which a bubble sort that swaps neighbours whose left key is strictly greater leaves the
// entries: ascending and stable. Such a sort never swaps a NaN key, so a NaN stays where it is and the runs
// between NaNs are sorted each on its own; a stable sort of each run gives exactly that order.
std::vector<int> KeyOrder(const OdArray<double>& keys) {
  const int n = static_cast<int>(keys.length());
  const double* key = keys.getPtr();
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  int runStart = 0;
  for (int i = 0; i <= n; ++i) {
    if (i < n && !std::isnan(key[i])) continue;
    std::stable_sort(order.begin() + runStart, order.begin() + i,
                     [key](int a, int b) { return key[a] < key[b]; });
    runStart = i + 1;
  }
  return order;
}

template <class T>
void Permute(OdArray<T>& items, const std::vector<int>& order) {
  OdArray<T> sorted(items.length());
  for (int index : order)
    sorted.append(items[static_cast<unsigned>(index)]);
  // Entries beyond the sorted ones keep their places.
  for (unsigned i = static_cast<unsigned>(order.size()); i < items.length(); ++i)
    sorted.append(items[i]);
  items = std::move(sorted);
}

template <class Point>
void SortByKeys(OdArray<double>& keys, OdArray<Point>& pts) {
  if (pts.length() < keys.length()) odThrowError(eInvalidIndex);
  const std::vector<int> order = KeyOrder(keys);
  Permute(keys, order);
  Permute(pts, order);
}

template <class Point>
int ClosestIndex(const OdArray<Point>& pts, const Point& pt) {
  int best = -1;
  double bestDistance = 0.0;
  for (unsigned i = 0; i < pts.length(); ++i) {
    const double d = pts[i].distanceTo(pt);
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

template <int Dim, class Point>
void RemovePointsCloseToLater(OdArray<Point>& pts, double tol) {
  const int n = static_cast<int>(pts.length());
  // Nothing lies closer than a tolerance that is not positive.
  if (n < 2 || !(tol > 0.0)) return;
  const Point* p = pts.getPtr();

  // A point goes when a later point lies closer than tol. Removing a point never changes the later ones, so
  // the survivors are decided from the original list, scanning it from the back with the later points in a
  // grid.
  std::vector<char> keep(static_cast<std::size_t>(n), 1);
  ktgeo::detail::PointGrid<Dim> later(tol);
  for (int i = n - 1; i >= 0; --i) {
    const Point& q = p[i];
    const auto isClose = [&](int j) { return q.distanceTo(p[j]) < tol; };
    if (later.FindFirstPoint(q, isClose) >= 0) keep[static_cast<std::size_t>(i)] = 0;
    later.InsertPoint(i, q);
  }

  if (std::find(keep.begin(), keep.end(), 0) == keep.end()) return;
  OdArray<Point> survivors(pts.length());
  for (int i = 0; i < n; ++i) {
    if (keep[static_cast<std::size_t>(i)]) survivors.append(p[i]);
  }
  pts = std::move(survivors);
}

}  // namespace

int GetClosestPoint(const OdArray<OdGePoint2d>& pts, OdGePoint2d pt) {
  return ClosestIndex(pts, pt);
}

int GetClosestPoint(const OdArray<OdGePoint3d>& pts, OdGePoint3d pt) {
  return ClosestIndex(pts, pt);
}

int FindPoint(OdGePoint3d pt, const OdArray<OdGePoint3d>& pts, double tol) {
  const int i = GetClosestPoint(pts, pt);
  if (i < 0) return -1;
  return pts[static_cast<unsigned>(i)].distanceTo(pt) < tol ? i : -1;
}

int ComparePriority(OdGePoint3d p1, OdGePoint3d p2, int ascX, int ascY) {
  const int byX = ktcommon::CompareDbl(p1.x, p2.x);
  if (byX != 0) return ascX ? byX : -byX;
  const int byY = ktcommon::CompareDbl(p1.y, p2.y);
  return ascY ? byY : -byY;
}

void MoveSamePoints(OdArray<OdGePoint2d>& pts, double tol) {
  RemovePointsCloseToLater<2>(pts, tol);
}

void MoveSamePoints(OdArray<OdGePoint3d>& pts, double tol) {
  RemovePointsCloseToLater<3>(pts, tol);
}

void SortArray(OdArray<double>& keys, OdArray<OdGePoint2d>& pts) {
  SortByKeys(keys, pts);
}

void SortArray(OdArray<double>& keys, OdArray<OdGePoint3d>& pts) {
  SortByKeys(keys, pts);
}

void SortByDist(OdGePoint2d base, OdArray<OdGePoint2d>& pts) {
  OdArray<double> keys(pts.length());
  for (const OdGePoint2d& p : pts)
    keys.append(p.distanceTo(base));
  SortArray(keys, pts);
}

void SortByDist(OdGePoint3d base, OdArray<OdGePoint3d>& pts) {
  OdArray<double> keys(pts.length());
  for (const OdGePoint3d& p : pts)
    keys.append(p.distanceTo(base));
  SortArray(keys, pts);
}

int SortPoints(OdArray<OdGePoint3d>& pts, CGeBorder border) {
  OdArray<double> keys(pts.length());
  for (const OdGePoint3d& p : pts) {
    double param = 0.0;
    if (!border.GetParamAtPoint(p, param)) return 0;
    keys.append(param);
  }
  SortArray(keys, pts);
  return 1;
}

void SortPoints(const OdArray<OdGePoint3d>& pts, OdGeVector3d dir, KtArray<int>& order) {
  const unsigned n = pts.length();
  if (n < 2) return;
  const OdGePoint3d origin = pts[0];
  OdArray<double> keys(n);
  keys.append(0.0);
  for (unsigned i = 1; i < n; ++i) {
    const OdGeVector3d w = pts[i] - origin;
    // A repeat of the first point has no direction of its own; it sits at distance 0 like the first point.
    if (w.isZeroLength()) {
      keys.append(0.0);
      continue;
    }
    const double length = w.length();
    keys.append(w.angleTo(dir) > kHalfPi ? -length : length);
  }
  for (int index : KeyOrder(keys))
    order.Add(index);
}

void SortPoints(OdArray<OdGePoint3d>& pts, OdGeVector3d dir) {
  if (pts.length() < 2) return;
  KtArray<int> order(0, 8);
  SortPoints(pts, dir, order);
  OdArray<OdGePoint3d> sorted(pts.length());
  for (int index : order)
    sorted.append(pts[static_cast<unsigned>(index)]);
  pts = std::move(sorted);
}

int SortPointsByVector(OdArray<OdGePoint3d>& pts, OdGeVector3d dir) {
  const unsigned n = pts.length();
  if (n < 2) return 1;
  const OdGePoint2d origin = pts[0].convert2d();
  const OdGeVector2d planDir = dir.convert2d();
  OdArray<double> keys(n);
  keys.append(0.0);
  for (unsigned i = 1; i < n; ++i)
    keys.append(GetProjectionDist(origin, planDir, pts[i].convert2d()));
  SortArray(keys, pts);
  return 1;
}

int GetNearPtByVer(OdArray<OdGePoint3d>& pts, const OdGeVector3d& dir, const OdGePoint3d& base,
                   OdGePoint3d& out) {
  OdArray<double> keys(pts.length());
  for (const OdGePoint3d& p : pts) {
    const OdGeVector3d v = p - base;
    const double d = v.length();
    keys.append(v.angleTo(dir, OdGeVector3d::kZAxis) > kDirectionTol ? -d : d);
  }
  SortArray(keys, pts);
  for (unsigned i = 0; i < keys.length(); ++i) {
    if (keys[i] > kNearKeyFloor) {
      out = pts[i];
      return 1;
    }
  }
  return 0;
}

}  // namespace KtGeFun

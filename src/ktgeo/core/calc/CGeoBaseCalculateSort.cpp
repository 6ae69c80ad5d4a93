/*
 * Reorders point lists in place, by one coordinate or by the turn about a centre. The usual path
 * collects double keys, derives an order from them and applies it to the points. The
 * direction-based forms only choose the axis; the centre-based forms compute the angles and end in
 * the overload that sorts points and angles as pairs.
 */
#include <ktgeo/core/calc/CGeoBaseCalculate.h>

#include <utility>
#include <vector>

#include <ktgeo/core/calc/CXYPlaneAngleCal.h>
#include <ktgeo/core/numeric/detail/SelectionSort.h>

namespace {

constexpr double kTwoPi = 6.283185307179586;
// The angles of points about the centre snap to 0 within this much of a full turn.
constexpr double kAngleTolerance = 1e-4;

template <class Point>
void SortByAxis(int axis, OdArray<Point>& pts, int axisCount) {
  // An axis out of range leaves the list as it is, without a failure: 2 sorts 3D points but is
  // ignored for 2D ones.
  if (axis < 0 || axis >= axisCount) return;
  std::vector<double> keys;
  keys.reserve(pts.length());
  for (const Point& p : pts)
    keys.push_back(p[static_cast<unsigned>(axis)]);
  ktgeo::detail::ApplyOrder(ktgeo::detail::SelectionSortOrder(keys), pts);
}

}  // namespace

void CGeoBaseCalculate::Sort(int axis, OdArray<OdGePoint2d>& pts) {
  SortByAxis(axis, pts, 2);
}

void CGeoBaseCalculate::Sort(int axis, OdArray<OdGePoint3d>& pts) {
  SortByAxis(axis, pts, 3);
}

void CGeoBaseCalculate::Sort2d(const OdGeVector3d& dir, OdArray<OdGePoint3d>& pts) {
  Sort(static_cast<int>(GetXY(dir)), pts);
}

void CGeoBaseCalculate::Sort3d(const OdGeVector3d& dir, OdArray<OdGePoint3d>& pts) {
  Sort(static_cast<int>(GetXYZ(dir)), pts);
}

void CGeoBaseCalculate::SortArcAng(OdArray<OdGePoint3d>& pts, OdArray<double>& angles) {
  if (pts.length() != angles.length()) {
    // Lists of different lengths: the plain sort, which stops with the kit's index failure where it
    // reaches past the shorter list.
    for (unsigned i = 0; i < angles.length(); ++i) {
      unsigned m = i;
      for (unsigned j = i + 1; j < angles.length(); ++j) {
        if (angles[j] < angles[m]) m = j;
      }
      std::swap(angles[i], angles[m]);
      std::swap(pts[i], pts[m]);
    }
    return;
  }
  // The order is complete before either list moves, so both receive the same permutation.
  const std::vector<double> keys(angles.begin(), angles.end());
  const std::vector<int> order = ktgeo::detail::SelectionSortOrder(keys);
  ktgeo::detail::ApplyOrder(order, angles);
  ktgeo::detail::ApplyOrder(order, pts);
}

void CGeoBaseCalculate::SortArcAng(const OdGePoint3d& centre, const OdGePoint3d& start,
                                   OdArray<OdGePoint3d>& pts, OdArray<double>& angles) {
  angles.removeAll();
  const double startAngle = CXYPlaneAngleCal::Get2PIXAngle(centre, start, kAngleTolerance);
  angles.reserve(pts.length());
  for (const OdGePoint3d& p : pts) {
    double a = CXYPlaneAngleCal::Get2PIXAngle(centre, p, kAngleTolerance);
    // Points before the start are raised by a turn so that the order begins at the start: with the
    // start at 4.712, a point at 1.571 gets 7.854 and follows one at 6.0. The caller receives the
    // raised values, which can exceed 2pi.
    if (startAngle > a) a += kTwoPi;
    angles.append(a);
  }
  SortArcAng(pts, angles);
}

void CGeoBaseCalculate::SortArcAng(const OdGePoint3d& centre, const OdGePoint3d& start,
                                   OdArray<OdGePoint3d>& pts) {
  if (pts.length() < 2) return;
  OdArray<double> angles;
  SortArcAng(centre, start, pts, angles);
}

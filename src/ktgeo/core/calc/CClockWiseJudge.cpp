#include <ktgeo/core/calc/CClockWiseJudge.h>

#include <ktgeo/core/calc/detail/LoopArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>

namespace {

template <class Point>
double ShoelaceArea(const OdArray<Point>& pts) {
  const unsigned n = pts.length();
  if (n < 3) return 0.0;
  double sum = 0.0;
  for (unsigned i = 0; i < n; ++i) {
    const Point& previous = pts[(i + n - 1) % n];
    const Point& next = pts[(i + 1) % n];
    sum += pts[i].y * (previous.x - next.x);
  }
  return 0.5 * sum;
}

}  // namespace

CClockWiseJudge::~CClockWiseJudge() = default;

double CClockWiseJudge::AreaOfPolygon(const OdArray<OdGePoint2d>& pts) {
  return ShoelaceArea(pts);
}

double CClockWiseJudge::AreaOfPolygon(const OdArray<OdGePoint3d>& pts) {
  return ShoelaceArea(pts);
}

bool CClockWiseJudge::IsConterClock(const OdArray<OdGePoint2d>& pts) {
  return AreaOfPolygon(pts) > 0.0;
}

bool CClockWiseJudge::IsConterClock(const OdArray<OdGePoint3d>& pts) {
  return AreaOfPolygon(pts) > 0.0;
}

bool CClockWiseJudge::IsConterClock(const OdArray<OdGePoint2d>& pts, const OdArray<double>& bulges) {
  if (pts.length() < 2 || bulges.length() != pts.length()) return true;
  // One signed area that counts every arc segment whole: points taken on the arcs can misjudge a loop
  // made mostly of arcs, such as a circle drawn with two vertices or a thin half ring.
  return ktgeo::detail::SignedAreaWithBulges(pts, bulges) > 0.0;
}

bool CClockWiseJudge::IsConterClock(const KtDbPLine* pl) {
  if (pl == nullptr) return false;
  const int n = pl->numVerts();
  OdArray<OdGePoint2d> pts;
  OdArray<double> bulges;
  pts.reserve(static_cast<unsigned>(n > 0 ? n : 0));
  bulges.reserve(static_cast<unsigned>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) {
    OdGePoint2d p;
    pl->getPointAt(i, p);
    pts.append(p);
    bulges.append(pl->getBulgeAt(i));
  }
  return IsConterClock(pts, bulges);
}

bool CClockWiseJudge::IsClockWise(const OdArray<OdGePoint2d>& pts) {
  return !IsConterClock(pts);
}

bool CClockWiseJudge::IsClockWise(const OdArray<OdGePoint3d>& pts) {
  return !IsConterClock(pts);
}

bool CClockWiseJudge::IsClockWise(const OdArray<OdGePoint2d>& pts, const OdArray<double>& bulges) {
  return !IsConterClock(pts, bulges);
}

bool CClockWiseJudge::IsClockWise(const KtDbPLine* pl) {
  return !IsConterClock(pl);
}

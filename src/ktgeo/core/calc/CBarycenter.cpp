#include <ktgeo/core/calc/CBarycenter.h>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/KtCommon.h>

namespace {

// The vertices of a closed polyline as a point loop; false when it is open or has fewer than two.
bool ClosedVertices(const KtDbPLine& pl, OdArray<OdGePoint2d>& pts) {
  if (!pl.isClosed() || pl.numVerts() < 2) return false;
  for (int i = 0; i < pl.numVerts(); ++i) {
    OdGePoint2d p;
    pl.getPointAt(i, p);
    pts.append(p);
  }
  return true;
}

bool PolylineCentroid(const KtDbPLine& pl, OdGePoint2d& centroid) {
  OdArray<OdGePoint2d> pts;
  if (!ClosedVertices(pl, pts)) return false;
  if (pts.length() == 2) {
    centroid.set((pts[0].x + pts[1].x) / 2.0, (pts[0].y + pts[1].y) / 2.0);
    return true;
  }
  return CBarycenter::GetBarycenter(pts, centroid);
}

}  // namespace

bool CBarycenter::GetBarycenter(const OdArray<OdGePoint2d>& pts, OdGePoint2d& centroid) {
  const unsigned n = pts.length();
  if (n < 3) return false;
  centroid.set(0.0, 0.0);
  const OdGePoint2d& p0 = pts[0];
  double total = 0.0;
  double sumX = 0.0;
  double sumY = 0.0;
  for (unsigned i = 1; i + 1 < n; ++i) {
    const OdGePoint2d& a = pts[i];
    const OdGePoint2d& b = pts[i + 1];
    // Signed weights: fan triangles that lie outside a concave loop, or overlap, cancel out, so the
    // centroid is that of the enclosed area whatever the start vertex.
    const double area = ((a.x - p0.x) * (b.y - p0.y) - (a.y - p0.y) * (b.x - p0.x)) / 2.0;
    total += area;
    sumX += (p0.x + a.x + b.x) * area;
    sumY += (p0.y + a.y + b.y) * area;
  }
  if (ktcommon::CompareDbl(total, 0.0) == 0) return false;
  centroid.set(sumX / (3.0 * total), sumY / (3.0 * total));
  return true;
}

bool CBarycenter::GetBarycenter(const OdArray<OdGePoint3d>& pts, OdGePoint3d& centroid) {
  OdArray<OdGePoint2d> planar;
  planar.reserve(pts.length());
  for (const OdGePoint3d& p : pts)
    planar.append(p.convert2d());
  OdGePoint2d result;
  if (!GetBarycenter(planar, result)) return false;
  centroid.set(result.x, result.y, 0.0);
  return true;
}

bool CBarycenter::GetBarycenter(const KtDbPLine& pl, OdGePoint2d& centroid) {
  return PolylineCentroid(pl, centroid);
}

bool CBarycenter::GetBarycenter(const KtDbPLine& pl, OdGePoint3d& centroid) {
  OdGePoint2d result;
  if (!PolylineCentroid(pl, result)) return false;
  centroid.x = result.x;
  centroid.y = result.y;
  return true;
}

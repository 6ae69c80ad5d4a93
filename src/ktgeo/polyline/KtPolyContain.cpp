#include <ktgeo/polyline/KtPolyContain.h>

#include <algorithm>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/numeric/detail/BoxIndex.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/polyline/detail/PlanPoints.h>

namespace {

using ktgeo::detail::Box2d;
using ktgeo::detail::Flattened;
using ktgeo::detail::PlanVertex;

// The crossing test of `IsIntersectOrCover` uses this tolerance whatever the caller's.
constexpr double kCrossTol = 1.0;

// The loop of a closed polyline; an open one gives the empty loop, outside of which every point lies.
CGeArea AreaOf(const KtDbPLine& pl) {
  CGeArea area;
  area.ResignFrom(pl);
  return area;
}

std::vector<Box2d> EdgeBoxes(const CGeBorderArray& edges, double margin) {
  std::vector<Box2d> boxes;
  boxes.reserve(static_cast<std::size_t>(edges.GetSize()));
  for (const CGeBorder& edge : edges) {
    const OdGeExtents3d extents = edge.getGeomExtents();
    const Box2d box{{extents.minPoint().x, extents.minPoint().y},
                    {extents.maxPoint().x, extents.maxPoint().y}};
    boxes.push_back(box.Grown(margin));
  }
  return boxes;
}

bool SameVertex(const KtDbPLine& a, int i, const KtDbPLine& b, int j, double tol) {
  OdGePoint3d p;
  OdGePoint3d q;
  a.getPointAt(i, p);
  b.getPointAt(j, q);
  return p.distanceTo(q) <= tol;
}

bool SameBulge(double a, double b) {
  return ktcommon::CompareDbl(a, b) == 0;
}

// Vertex i of `a` matches vertex i of `b`, bulges included.
bool IsSameForwards(const KtDbPLine& a, const KtDbPLine& b, double tol) {
  for (int i = 0; i < a.numVerts(); ++i) {
    if (!SameVertex(a, i, b, i, tol) || !SameBulge(KtPoly::GetBulgeAt(&a, i), KtPoly::GetBulgeAt(&b, i)))
      return false;
  }
  return true;
}

// Vertex i of `a` matches vertex n - 1 - i of `b`, and each segment of `a` is the one of `b` walked back.
bool IsSameBackwards(const KtDbPLine& a, const KtDbPLine& b, double tol) {
  const int n = a.numVerts();
  for (int i = 0; i < n; ++i) {
    const int j = n - 1 - i;
    if (!SameVertex(a, i, b, j, tol)) return false;
    if (i < n - 1 && !SameBulge(KtPoly::GetBulgeAt(&a, i), -KtPoly::GetBulgeAt(&b, j - 1))) return false;
  }
  return true;
}

}  // namespace

namespace KtPoly {

int IntersectWith(const KtDbPLine& a, const KtDbPLine& b, OdArray<OdGePoint3d>& points, double tol) {
  CGeBorderArray edgesA;
  CGeBorderArray edgesB;
  AreaOpr::GetBorderFrom(a, edgesA);
  AreaOpr::GetBorderFrom(b, edgesB);
  // Edges whose boxes lie farther apart than the tolerance cannot meet, so only the pairs whose widened
  // boxes overlap are asked, in the order of the plain loop over both edge lists.
  const double margin = std::max(tol, 0.0);
  ktgeo::detail::ForEachOverlappingPair(EdgeBoxes(edgesA, margin), EdgeBoxes(edgesB, margin),
                                        [&](int i, int j) {
                                          int count = 0;
                                          OdGePoint3d first;
                                          OdGePoint3d second;
                                          edgesA[i].IntersectWith(edgesB[j], count, first, second, tol);
                                          if (count == 1 || count == 2) points.append(first);
                                          if (count == 2) points.append(second);
                                        });
  KtGeFun::MoveSamePoints(points, tol);
  return points.isEmpty() ? 0 : 1;
}

int IsCover(const KtDbPLine& a, const KtDbPLine& b, double tol) {
  if (a.numVerts() == 0 || b.numVerts() == 0 || !a.isClosed()) return 0;
  const CGeArea area = AreaOf(a);
  CGeBorderArray edges;
  AreaOpr::GetBorderFrom(b, edges);
  for (const CGeBorder& edge : edges) {
    if (!area.IsBorderIn(edge, tol)) return 0;
  }
  return 1;
}

int IsPolylineIn(const KtDbPLine& a, const KtDbPLine& b, double tol) {
  if (a.numVerts() == 0 || b.numVerts() == 0) return 0;
  const CGeArea area = AreaOf(b);
  for (int i = 0; i < a.numVerts(); ++i) {
    OdGePoint3d vertex;
    a.getPointAt(i, vertex);
    if (area.IsPtOut(Flattened(vertex), tol) == 1) return 0;
  }
  return 1;
}

int IsIntersectOrCover(const KtDbPLine& a, const KtDbPLine& b, double tol) {
  if (a.numVerts() == 0 || b.numVerts() == 0) return 0;
  // Points are tested against outlines in plan: the outlines lie at z = 0, whatever the polylines' height.
  if (!AreaOf(a).IsPtOut(PlanVertex(b, 0), tol)) return 1;
  if (!AreaOf(b).IsPtOut(PlanVertex(a, 0), tol)) return 1;
  OdArray<OdGePoint3d> crossings;
  return IntersectWith(a, b, crossings, kCrossTol);
}

int IsFullSame(const KtDbPLine* a, const KtDbPLine* b, double tol) {
  if (a == nullptr || b == nullptr) return 0;
  if (a->numVerts() != b->numVerts() || (a->isClosed() != 0) != (b->isClosed() != 0)) return 0;
  return IsSameForwards(*a, *b, tol) ? 1 : 0;
}

int IsSame(const KtDbPLine& a, const KtDbPLine& b, double tol) {
  const int n = a.numVerts();
  if (n != b.numVerts() || n < 2 || (a.isClosed() != 0) != (b.isClosed() != 0)) return 0;
  if (a.isClosed()) {
    const CGeArea areaA = AreaOf(a);
    const CGeArea areaB = AreaOf(b);
    return areaA.IsSame(&areaB, tol);
  }
  // An open polyline whose ends meet may match either way round, so both walks are tried.
  return IsSameForwards(a, b, tol) || IsSameBackwards(a, b, tol) ? 1 : 0;
}

int IsPointPoly(const KtDbPLine& pl, double tol) {
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  GetPlPtAndBugle(&pl, points, bulges);
  for (const OdGePoint3d& point : points) {
    if (point.distanceTo(points[0]) > tol) return 0;
  }
  return 1;
}

}  // namespace KtPoly

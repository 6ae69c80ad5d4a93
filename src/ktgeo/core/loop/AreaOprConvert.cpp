#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/Owned.h>

namespace AreaOpr {

namespace {

// A polyline to edge list end closes when the last end lies this near the first begin (3D distance).
constexpr double kCloseTol = 1.0;

// The number of segments of a polyline: n - 1 when open, n when closed.
int SegmentCount(const KtDbPLine& pl) {
  const int n = pl.numVerts();
  if (n == 0) return 0;
  return pl.isClosed() ? n : n - 1;
}

// The bulge of vertex i as seen from +Z: a polyline whose normal points down turns the other way.
double PlanBulge(const KtDbPLine& pl, int i) {
  const double bulge = pl.getBulgeAt(i);
  return pl.normal().isEqualTo(OdGeVector3d(0.0, 0.0, -1.0)) ? -bulge : bulge;
}

OdGePoint3d FlatPoint(const KtDbPLine& pl, int i) {
  OdGePoint3d p = OdGePoint3d::kOrigin;
  pl.getPointAt(i, p);
  p.z = 0.0;
  return p;
}

// Calls `take(begin, end, bulge)` for every segment whose plan ends differ, the bulge as stored.
template <class Take>
void ForEachPlanSegment(const KtDbPLine& pl, Take&& take) {
  const int n = pl.numVerts();
  const int segments = SegmentCount(pl);
  for (int i = 0; i < segments; ++i) {
    OdGePoint2d begin;
    OdGePoint2d end;
    pl.getPointAt(i, begin);
    pl.getPointAt((i + 1) % n, end);
    if (begin.isEqualTo(end)) continue;
    take(OdGePoint3d(begin.x, begin.y, 0.0), OdGePoint3d(end.x, end.y, 0.0), pl.getBulgeAt(i));
  }
}

}  // namespace

CGeBorder GetBorderFrom(const KtDbPLine& pl) {
  return CGeBorder(FlatPoint(pl, 0), FlatPoint(pl, 1), PlanBulge(pl, 0));
}

void GetBorderFrom(const KtDbPLine& pl, CGeBorderArray& out) {
  out.RemoveAll();
  const int n = pl.numVerts();
  const int segments = SegmentCount(pl);
  for (int i = 0; i < segments; ++i) {
    const OdGePoint3d begin = FlatPoint(pl, i);
    const OdGePoint3d end = FlatPoint(pl, (i + 1) % n);
    if (begin.isEqualTo(end)) continue;
    out.Add(CGeBorder(begin, end, PlanBulge(pl, i)));
  }
}

void GetBorderFromPl(const KtDbPLine& pl, CGeBorderArray& out) {
  out.RemoveAll();
  ForEachPlanSegment(pl, [&](const OdGePoint3d& begin, const OdGePoint3d& end, double bulge) {
    out.Add(CGeBorder(begin, end, bulge));
  });
}

void GetBorderPtrFrom(const KtDbPLine& pl, CGeBorderHeapArray& out) {
  out.SetSize(0);
  ForEachPlanSegment(pl, [&](const OdGePoint3d& begin, const OdGePoint3d& end, double bulge) {
    Owned<CGeBorder> border = MakeOwned<CGeBorder>(kMemoryUnit, begin, end, bulge);
    out.Add(border.get());
    // The caller's from here on.
    static_cast<void>(border.release());
  });
}

void GetPolyFromBorder(const CGeBorderArray& borders, KtDbPLine& pl) {
  const int n = static_cast<int>(borders.GetSize());
  for (int i = 0; i < n; ++i) {
    const OdGePoint3d& begin = borders[i].GetPointBegin();
    pl.addVertexAt(i, OdGePoint2d(begin.x, begin.y), borders[i].GetBulge());
  }
  if (n > 0 && borders[0].GetPointBegin().distanceTo(borders[n - 1].GetPointEnd()) >= kCloseTol) {
    const OdGePoint3d& end = borders[n - 1].GetPointEnd();
    pl.addVertexAt(pl.numVerts(), OdGePoint2d(end.x, end.y), 0.0);
    pl.setClosed(0);
    return;
  }
  pl.setClosed(1);
}

void GetPlFromBorder(const CGeBorderArray& borders, KtDbPLine& pl) {
  GetPolyFromBorder(borders, pl);
}

}  // namespace AreaOpr

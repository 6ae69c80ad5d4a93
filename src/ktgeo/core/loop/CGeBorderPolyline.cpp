#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>

// The members of `CGeBorder` that meet a whole bulge polyline stand on the polyline's edge list.

int CGeBorder::IntersectWith(const KtDbPLine* pl, int& n, OdArray<OdGePoint3d>& pts, double tol) const {
  pts.clear();
  n = 0;
  if (IsNull() || pl == nullptr) return 0;
  CGeBorderArray segments;
  AreaOpr::GetBorderFrom(*pl, segments);
  OdArray<OdGePoint3d> found;
  for (const CGeBorder& segment : segments) {
    int count = 0;
    OdGePoint3d p1;
    OdGePoint3d p2;
    IntersectWith(segment, count, p1, p2, tol);
    if (count >= 1) found.append(p1);
    if (count == 2) found.append(p2);
  }
  KtGeFun::MoveSamePoints(found, tol);
  pts.append(found);
  n = static_cast<int>(pts.length());
  return n > 0 ? 1 : 0;
}

int CGeBorder::IntersectWith(const KtDbPLine* pl, OdArray<OdGePoint3d>& pts, EXTENDSIDE mine,
                             EXTENDSIDE theirs, double tol) const {
  pts.clear();
  if (IsNull() || pl == nullptr) return 0;
  CGeBorderArray segments;
  AreaOpr::GetBorderFrom(*pl, segments);
  const int count = static_cast<int>(segments.GetSize());
  OdArray<OdGePoint3d> found;
  for (int i = 0; i < count; ++i) {
    // Only the polyline's own ends may be extended: its first segment at its begin, its last at its end.
    int side = SIDE_NONE;
    if (count == 1) {
      side = theirs;
    } else if (i == 0) {
      side = theirs & SIDE_BEGIN;
    } else if (i == count - 1) {
      side = theirs & SIDE_END;
    }
    OdArray<OdGePoint3d> crossings;
    IntersectWith(segments[i], mine, static_cast<EXTENDSIDE>(side), crossings, tol);
    found.append(crossings);
  }
  KtGeFun::MoveSamePoints(found, tol);
  pts.append(found);
  return pts.isEmpty() ? 0 : 1;
}

/*
 * Gathers hits whose crossings fall together under one shared point record, so that later code can
 * compare points by pointer.
 */
#include <ktgeo/solid/detail/HitPoints.h>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/solid/CEntDataIntersect.h>

namespace ktgeo::detail {

LineFaceData* AddHitAtPoint(PointGrid3d& grid, KtArray<LineFaceIntersectData*>& records,
                            const OdGePoint3d& crossing, double near, const CFaceLineData* edgeSet,
                            const EntLineData* edge, MemorySite site) {
  int found = grid.FindFirstPoint(crossing, [&](int index) {
    return CGeoBaseCalculate::IsEqualPoint(records[index]->point, crossing, near);
  });
  if (found < 0) {
    Owned<LineFaceIntersectData> record = MakeOwned<LineFaceIntersectData>(site);
    record->point = crossing;
    // The grid must store the very index that Add returns, since the search above uses it to look
    // up `records`.
    found = records.Add(record.release());
    grid.InsertPoint(found, crossing);
  }
  LineFaceIntersectData* record = records[found];
  Owned<LineFaceData> hit = MakeOwned<LineFaceData>(site);
  hit->point = record;
  hit->edgeSet = edgeSet;
  hit->edge = edge;
  // The record lists the hit before release() lets go of it, so a failing Add does not leak it.
  record->hits.Add(hit.get());
  return hit.release();
}

}  // namespace ktgeo::detail

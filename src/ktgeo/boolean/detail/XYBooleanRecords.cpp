#include <ktgeo/boolean/detail/XYBooleanRecords.h>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>

namespace ktgeo::detail {

namespace {

constexpr double kCircleDrift = 1e-6;

template <class T>
void DeleteAllRegistered(KtArray<T*>& items) {
  for (T* item : items)
    DeleteRegistered(item, kXYBooleanUnit);
  items.RemoveAll();
}

}  // namespace

BooleanGePoly::~BooleanGePoly() {
  DeleteAllRegistered(holes);
}

void PointTree::AppendPoints(OdArray<OdGePoint3d>& out) const {
  if (left) left->AppendPoints(out);
  out.append(point);
  if (right) right->AppendPoints(out);
}

BooleanArcData::~BooleanArcData() {
  DeleteAllRegistered(users);
  DeleteAllRegistered(chordPoints);
}

bool AddArcPoint(BooleanArcData& record, const OdGePoint3d& point, double tol) {
  const OdArray<OdGePoint3d>& held = record.arcPoints;
  const int found = record.gatherGrid.FindFirstPoint(point, [&](int i) {
    return CGeoBaseCalculate::IsEqualPoint(held[static_cast<unsigned>(i)], point, tol);
  });
  if (found >= 0) return false;
  record.gatherGrid.InsertPoint(static_cast<int>(held.length()), point);
  record.arcPoints.append(point);
  return true;
}

ArcWork::ArcWork(double pointTolerance, double arcPointTolerance)
    : pointTol(pointTolerance), arcPointTol(arcPointTolerance) {
  // Two arcs of one circle have centres and radii within the point tolerance; a merged arc is rebuilt
  // through three points, so its centre drifts by rounding, and the reach allows for that too.
  circles.Reset(2.0 * pointTol + kCircleDrift);
}

ArcWork::~ArcWork() {
  // The straight pieces belong to the polygons, so the list of them goes first.
  lines.RemoveAll();
  DeleteAllRegistered(polygonsA);
  DeleteAllRegistered(polygonsB);
  DeleteAllRegistered(arcs);
}

Box2d BoxOf(const OdGeExtents3d& extents) {
  Box2d box;
  box.min = {extents.minPoint().x, extents.minPoint().y};
  box.max = {extents.maxPoint().x, extents.maxPoint().y};
  return box;
}

}  // namespace ktgeo::detail

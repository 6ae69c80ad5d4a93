#include <ktgeo/core/pline/KtPoly.h>

#include <cmath>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/pline/detail/PLineSegments.h>
#include <ktgeo/platform/base/Owned.h>

namespace {

constexpr char kUnit[] = "KtPoly";

// A vertex this close to the grip point is the grip.
constexpr double kGripTol = 1.0;
// Tolerance of the crossings and of the inside test when looking for a point inside a polyline.
constexpr double kInsideSearchTol = 1.0;

// The point in the plane of `pl` that the plane measures use: moved by `toPlane`, at z = 0.
OdGePoint2d InPlane(const OdGeMatrix3d& toPlane, const OdGePoint3d& point) {
  return (toPlane * point).convert2d();
}

OdGePoint3d Flat(const OdGePoint2d& point) {
  return OdGePoint3d(point.x, point.y, 0.0);
}

}  // namespace

namespace KtPoly {

void AssignPoly(KtDbPLine& pl, const CGeArea& area) {
  CGeBorderArray borders;
  area.Get(borders);
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  for (const CGeBorder& border : borders) {
    points.append(border.GetPointBegin());
    bulges.append(border.GetBulge());
  }
  pl.reset(0, 0);
  pl.SetPoly(points, bulges, 1);
}

void AssignPoly(const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges, KtDbPLine& pl) {
  pl.reset(0, 0);
  const unsigned pointCount = points.length();
  const unsigned bulgeCount = bulges.length();
  const bool closed = pointCount == bulgeCount;
  if (!closed && pointCount != bulgeCount + 1) return;
  pl.setClosed(closed ? 1 : 0);
  for (unsigned i = 0; i < bulgeCount; ++i)
    pl.addVertexAt(i, points[i], bulges[i]);
  if (!closed) pl.addVertexAt(bulgeCount, points[bulgeCount], 0.0);
}

void AssignPoly(const KtDbPLine& source, KtDbPLine& target) {
  target = source;
}

void ChangePoly3d(const KtDbPLine& source, KtDbPLine& target) {
  target = source;
}

void ChangePoly(const KtDbPLine& source, KtDbPLine& target) {
  target = source;
}

KtDbPLine* CreatePolyline() {
  return MakeOwned<KtDbPLine>(kUnit).release();
}

void DeletePolyline(KtDbPLine*& pl) {
  DeleteRegistered(pl, kUnit);
  pl = nullptr;
}

double GetBulgeAt(const KtDbPLine* pl, int index) {
  double bulge = 0.0;
  if (pl) pl->getBulgeAt(index, bulge);
  return bulge;
}

int GetPlPtAndBugle(const KtDbPLine* pl, OdArray<OdGePoint3d>& points, OdArray<double>& bulges, int& closed) {
  if (!pl) return 0;
  points.clear();
  bulges.clear();
  closed = pl->isClosed();
  for (int i = 0; i < pl->numVerts(); ++i) {
    OdGePoint2d point;
    pl->getPointAt(i, point);
    points.append(Flat(point));
    bulges.append(GetBulgeAt(pl, i));
  }
  return 1;
}

int GetPlPtAndBugle(const KtDbPLine* pl, OdArray<OdGePoint3d>& points, OdArray<double>& bulges) {
  int closed = 0;
  return GetPlPtAndBugle(pl, points, bulges, closed);
}

void GetPlPtAndBugle(const KtDbPLine& pl, OdArray<OdGePoint2d>& points, OdArray<double>& bulges,
                     int& closed) {
  points.clear();
  bulges.clear();
  OdArray<OdGePoint3d> points3d;
  if (GetPlPtAndBugle(&pl, points3d, bulges, closed)) ktcommon::Change3DptsTo2D(points3d, points);
}

int GetPlPtAndBugle(const KtDbPLine* pl, OdArray<OdGePoint2d>& points, OdArray<double>& bulges) {
  if (!pl) return 0;
  int closed = 0;
  GetPlPtAndBugle(*pl, points, bulges, closed);
  return 1;
}

int GetPtOnArea(const KtDbPLine& pl, OdGePoint3d& inside, double tol) {
  OdGeExtents3d box;
  if (pl.getGeomExtents(box) != eOk) return 0;
  const OdGePoint3d& low = box.minPoint();
  const OdGePoint3d& high = box.maxPoint();
  const double cx = low.x + (high.x - low.x) / 2.0;
  const double cy = low.y + (high.y - low.y) / 2.0;
  KtDbPLine across;
  across.addVertexAt(0, OdGePoint2d(low.x, cy), 0.0);
  across.addVertexAt(1, OdGePoint2d(high.x, cy), 0.0);
  KtDbPLine down;
  down.addVertexAt(0, OdGePoint2d(cx, high.y), 0.0);
  down.addVertexAt(1, OdGePoint2d(cx, low.y), 0.0);
  // The line along the longer side of the box is tried first: its chords are the longest.
  const bool tall = std::abs(high.x - low.x) <= std::abs(high.y - low.y);
  for (const KtDbPLine* line : {tall ? &down : &across, tall ? &across : &down}) {
    // The crossings come in the order of the polyline's edges, so neighbours need not bound a chord
    // inside; each candidate is tested.
    OdArray<OdGePoint3d> crossings;
    pl.intersectWith(line, Zeph::kExtendNone, crossings, kInsideSearchTol);
    for (unsigned k = 0; k + 1 < crossings.length(); ++k) {
      const OdGePoint3d middle = crossings[k] + (crossings[k + 1] - crossings[k]) / 2.0;
      if (IsPtIn(middle, pl, kInsideSearchTol) && crossings[k].distanceTo(crossings[k + 1]) > tol) {
        inside = middle;
        return 1;
      }
    }
  }
  return 0;
}

int InsertGripPt(OdGePoint3d point, KtDbPLine& pl, int& index) {
  double param = 0.0;
  if (pl.getParamAtPoint(point, param) != eOk) return 0;
  const int n = pl.numVerts();
  if (n == 0) return 0;

  // Distances are taken in the polyline's own plane: a polyline at some height, or in a tilted plane,
  // still has its grips where they show in that plane.
  const OdGeMatrix3d toPlane = pl.IsOnXYPlane() ? OdGeMatrix3d::kIdentity : pl.GetMatrixToPlane();
  const OdGePoint2d grip = InPlane(toPlane, point);
  for (int i = 0; i < n; ++i) {
    OdGePoint3d vertex;
    pl.getPointAt(i, vertex);
    if (InPlane(toPlane, vertex).distanceTo(grip) < kGripTol) {
      index = i;
      return 1;
    }
  }

  OdGePoint3d closest;
  pl.getClosestPointTo(point, closest);
  const OdGePoint3d closestInPlane = Flat(InPlane(toPlane, closest));
  auto planeSegment = [&](int i) {
    OdGePoint3d begin, end;
    pl.getPointAt(i, begin);
    pl.getPointAt((i + 1) % n, end);
    return ktgeo::detail::SegmentBetween(Flat(InPlane(toPlane, begin)), Flat(InPlane(toPlane, end)),
                                         pl.getBulgeAt(i));
  };
  const int segmentCount = ktgeo::detail::SegmentCount(pl);
  int segmentIndex = 0;
  while (segmentIndex < segmentCount && !planeSegment(segmentIndex).IsPtOn(closestInPlane, kGripTol)) {
    ++segmentIndex;
  }
  if (segmentIndex == segmentCount) return 0;

  const CGeBorder segment = planeSegment(segmentIndex);
  CGeBorder before = segment;
  CGeBorder after = segment;
  if (!before.ResignInTrack(segment.GetPointBegin(), closestInPlane) ||
      !after.ResignInTrack(closestInPlane, segment.GetPointEnd())) {
    return 0;
  }
  // The new vertex keeps the height of the polyline where it is inserted.
  pl.setBulgeAt(segmentIndex, before.GetBulge());
  pl.addVertexAt(segmentIndex + 1, closest, after.GetBulge());
  index = segmentIndex + 1;
  return 1;
}

int IsPtIn(const OdGePoint3d& point, const KtDbPLine& pl, double tol) {
  CGeArea area;
  area.ResignFrom(pl);
  return area.IsPtIn(point, tol);
}

int IsPtOut(OdGePoint3d point, const KtDbPLine& pl, double tol) {
  CGeArea area;
  area.ResignFrom(pl);
  return area.IsPtOut(point, tol);
}

void SuitSrcToDes(const KtDbPLine& src, KtDbPLine& des, double tol) {
  if (src.numVerts() == 0) return;
  for (int s = 0; s < src.numVerts(); ++s) {
    OdGePoint2d target;
    src.getPointAt(s, target);
    for (int j = 0; j < des.numVerts(); ++j) {
      OdGePoint2d vertex;
      des.getPointAt(j, vertex);
      if (vertex.distanceTo(target) < tol) des.setPointAt(j, target);
    }
  }
  if (des.numVerts() == 0) return;

  // With a tolerance above the 1.0 of the on-polyline test, vertices near the other polyline but off it
  // are snapped onto it as well.
  for (int j = 0; j < des.numVerts(); ++j) {
    OdGePoint3d vertex;
    des.getPointAt(j, vertex);
    double param = 0.0;
    if (src.getParamAtPoint(vertex, param) == eOk) continue;
    OdGePoint3d closest;
    src.getClosestPointTo(vertex, closest);
    if (closest.distanceTo(vertex) < tol) des.setPointAt(j, closest.convert2d());
  }
  for (int s = 0; s < src.numVerts(); ++s) {
    OdGePoint3d vertex;
    src.getPointAt(s, vertex);
    double param = 0.0;
    if (des.getParamAtPoint(vertex, param) == eOk) continue;
    OdGePoint3d closest;
    des.getClosestPointTo(vertex, closest);
    int grip = 0;
    if (closest.distanceTo(vertex) < tol && InsertGripPt(closest, des, grip))
      des.setPointAt(grip, vertex.convert2d());
  }
}

}  // namespace KtPoly

KtDbPLine* CGeBorder::CreatePoly() const {
  Owned<KtDbPLine> pl(KtPoly::CreatePolyline(), MemorySite(kUnit));
  GetPoly(*pl);
  return pl.release();
}

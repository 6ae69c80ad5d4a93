#include <ktgeo/polyline/KtPolyOrient.h>

#include <cmath>
#include <numbers>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/core/calc/detail/LoopArea.h>
#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/polyline/KtPolyConvert.h>

namespace {

// How far to the left of its first segment the interior is probed, and the tolerance of that probe.
constexpr double kInteriorProbeDist = 2.0;
constexpr double kInteriorProbeTol = 1.0;
// How far beyond its ends an arc still reaches its extreme point.
constexpr double kArcEndTol = 1e-10;

const OdGeVector3d kDownZ(0.0, 0.0, -1.0);

// The flags of `KtGeFun::ComparePriority` that prefer the corner `pos` names.
struct Preference {
  int xLarger;
  int yLarger;
};

Preference PreferenceOf(KtPoly::POLYSTARTPOS pos) {
  switch (pos) {
    case KtPoly::LEFT_BOTTOM:
      return {0, 0};
    case KtPoly::RIGHT_TOP:
      return {1, 1};
    case KtPoly::RIGHT_BOTTOM:
      return {1, 0};
    default:
      return {0, 1};
  }
}

OdGePoint2d CornerOf(const OdGeExtents3d& extents, KtPoly::POLYSTARTPOS pos) {
  const OdGePoint3d& low = extents.minPoint();
  const OdGePoint3d& high = extents.maxPoint();
  switch (pos) {
    case KtPoly::LEFT_BOTTOM:
      return OdGePoint2d(low.x, low.y);
    case KtPoly::RIGHT_TOP:
      return OdGePoint2d(high.x, high.y);
    case KtPoly::RIGHT_BOTTOM:
      return OdGePoint2d(high.x, low.y);
    default:
      return OdGePoint2d(low.x, high.y);
  }
}

// The bulge of vertex i as seen from +Z: a polyline whose normal points down turns the other way.
double PlanBulge(const KtDbPLine& pl, int i) {
  const double bulge = pl.getBulgeAt(i);
  return pl.normal().isEqualTo(kDownZ) ? -bulge : bulge;
}

// Rebuilds `pl` from `borders`, the edge `start` first. The edges read arcs as seen from +Z, so a
// polyline whose normal pointed down is given the normal +Z to keep its shape.
void RebuildFrom(KtDbPLine& pl, const CGeBorderArray& borders, int start) {
  const int n = borders.GetSize();
  CGeBorderArray rotated;
  rotated.SetSize(0, n);
  for (int k = 0; k < n; ++k)
    rotated.Add(borders[(start + k) % n]);
  const bool pointedDown = pl.normal().isEqualTo(kDownZ);
  pl.reset(0, 0);
  if (pointedDown) pl.setNormal(OdGeVector3d::kZAxis);
  AreaOpr::GetPolyFromBorder(rotated, pl);
}

// The reach of `point` along the unit direction `unit`: its projection on it, measured from the origin.
// A point at the origin (within the point tolerance) reaches nowhere.
double ReachOf(const OdGePoint2d& point, const OdGeVector2d& unit) {
  if (ktcommon::Compare(point, OdGePoint2d::kOrigin)) return 0.0;
  return point.asVector().dotProduct(unit);
}

// The point of the arc from `begin` to `end` with `bulge` that lies farthest along `unit`: where the ray
// from the centre along `unit` leaves the circle. False when the arc does not reach that point.
bool ArcExtremePoint(const OdGePoint2d& begin, const OdGePoint2d& end, double bulge, const OdGeVector2d& unit,
                     OdGePoint2d& extreme) {
  if (begin.isEqualTo(end)) return false;
  const CGeBorder arc(OdGePoint3d(begin.x, begin.y, 0.0), OdGePoint3d(end.x, end.y, 0.0), bulge);
  OdGePoint3d centre;
  double radius = 0.0;
  if (!arc.GetPointCent(centre) || !arc.GetRadius(radius)) return false;
  const OdGeVector2d toBegin = begin - centre.convert2d();
  // The turn from the begin to the ray in the arc's own sense, in [0, 2pi).
  double turn = std::atan2(toBegin.x * unit.y - toBegin.y * unit.x, toBegin.dotProduct(unit));
  if (bulge < 0.0) turn = -turn;
  if (turn < 0.0) turn += 2.0 * std::numbers::pi;
  if (turn > arc.GetAngle() + kArcEndTol / radius) return false;
  extreme = centre.convert2d() + unit * radius;
  return true;
}

}  // namespace

namespace KtPoly {

void AdjustPoly(KtDbPLine& pl) {
  AdjustPoly(pl, LEFT_TOP, 1);
}

void AdjustPoly(KtDbPLine& pl, POLYSTARTPOS pos, int forceCCW) {
  if (!pl.isClosed()) return;
  if (forceCCW && !IsConterClock(&pl)) ReservePlStartPt(&pl);
  CGeBorderArray borders;
  AreaOpr::GetBorderFrom(pl, borders);
  if (borders.GetSize() == 0) return;

  const Preference preference = PreferenceOf(pos);
  int start = 0;
  for (int i = 1; i < borders.GetSize(); ++i) {
    if (KtGeFun::ComparePriority(borders[i].GetPointBegin(), borders[start].GetPointBegin(),
                                 preference.xLarger, preference.yLarger) == 1) {
      start = i;
    }
  }
  RebuildFrom(pl, borders, start);
}

void AdjustPolyNearCorner(KtDbPLine& pl, POLYSTARTPOS pos) {
  if (!pl.isClosed()) return;
  OdGeExtents3d extents;
  pl.getGeomExtents(extents);
  const OdGePoint2d corner = CornerOf(extents, pos);
  CGeBorderArray borders;
  AreaOpr::GetBorderFrom(pl, borders);
  if (borders.GetSize() == 0) return;

  int start = 0;
  double nearest = borders[0].GetPointBegin().convert2d().distanceTo(corner);
  for (int i = 1; i < borders.GetSize(); ++i) {
    const double distance = borders[i].GetPointBegin().convert2d().distanceTo(corner);
    if (distance < nearest) {
      nearest = distance;
      start = i;
    }
  }
  RebuildFrom(pl, borders, start);
}

bool IsConterClock(const KtDbPLine* pl) {
  if (pl == nullptr || !pl->isClosed()) return false;
  OdArray<OdGePoint2d> points;
  OdArray<double> bulges;
  for (int i = 0; i < pl->numVerts(); ++i) {
    OdGePoint2d point;
    pl->getPointAt(i, point);
    points.append(point);
    bulges.append(PlanBulge(*pl, i));
  }
  // The signed area counts every arc whole, so a crescent or a half ring made of few vertices is judged
  // by what it encloses; points sampled on the arcs can outweigh the true turn. An outline that encloses
  // nothing has no turn and is taken as counter-clockwise.
  const double area = ktgeo::detail::SignedAreaWithBulges(points, bulges);
  return ktcommon::CompareDbl(area, 0.0) >= 0;
}

bool IsClockWise(const KtDbPLine* pl) {
  return !IsConterClock(pl);
}

int ReservePlStartPt(KtDbPLine* pl) {
  if (pl == nullptr) return 0;
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  GetPlPtAndBugle(pl, points, bulges);
  ReservePlStartPt(points, bulges, points, bulges);
  for (unsigned k = 0; k < points.length(); ++k) {
    pl->setPointAt(k, points[k].convert2d());
    pl->setBulgeAt(k, bulges[k]);
  }
  return 1;
}

int ReservePlStartPt(const OdArray<OdGePoint3d>& points, const OdArray<double>& bulges,
                     OdArray<OdGePoint3d>& outPoints, OdArray<double>& outBulges) {
  const unsigned n = points.length();
  if (bulges.length() != n) return 0;
  OdArray<OdGePoint3d> reversedPoints;
  OdArray<double> reversedBulges;
  reversedPoints.reserve(n);
  reversedBulges.reserve(n);
  for (unsigned k = 0; k < n; ++k) {
    reversedPoints.append(points[n - 1 - k]);
    // The segment that now leaves point k is the old one that arrived there; the last one closes.
    reversedBulges.append(-bulges[k + 1 < n ? n - 2 - k : n - 1]);
  }
  outPoints = reversedPoints;
  outBulges = reversedBulges;
  return 1;
}

int ReverseClosePoly(KtDbPLine& pl) {
  const int n = pl.numVerts();
  if (!pl.isClosed() || n == 0) return 1;
  KtDbPLine reversed;
  OdGePoint2d point;
  pl.getPointAt(0, point);
  reversed.addVertexAt(0, point, -GetBulgeAt(&pl, n - 1));
  for (int j = n - 1; j >= 1; --j) {
    pl.getPointAt(j, point);
    reversed.addVertexAt(reversed.numVerts(), point, -GetBulgeAt(&pl, j - 1));
  }
  reversed.setClosed(1);
  AssignPoly(reversed, pl);
  return 1;
}

int GetPolyDirc(const KtDbPLine& pl, OdGeVector3d& dir) {
  if (pl.numVerts() < 2) return 0;
  OdGePoint3d begin;
  OdGePoint3d end;
  pl.getPointAt(0, begin);
  pl.getPointAt(1, end);
  const CGeBorder first(begin, end, GetBulgeAt(&pl, 0));
  const OdGePoint3d middle = first.GetPointLCent();
  const OdGeVector3d along = first.GetVectorLCent();
  const OdGeVector2d left = OdGeVector2d(-along.y, along.x).normal();
  const OdGePoint3d probe(middle.x + kInteriorProbeDist * left.x, middle.y + kInteriorProbeDist * left.y,
                          0.0);
  dir = IsPtIn(probe, pl, kInteriorProbeTol) ? OdGeVector3d::kZAxis : kDownZ;
  return 1;
}

OdGeMatrix3d GetMatrixToPlane(const KtDbPLine& pl) {
  OdGeVector3d normal = pl.normal();
  OdGePoint3d origin = OdGePoint3d::kOrigin;
  pl.getPointAt(0, origin);

  OdGeMatrix3d rotation;
  if (std::abs(normal.z) != 1.0) {
    if (normal.z < 0.0) normal = -normal;
    const OdGeVector3d axis = normal.crossProduct(OdGeVector3d::kZAxis);
    // A normal that lies along Z within the kit's tolerance needs no turn, and gives no axis to turn about.
    if (!axis.isZeroLength())
      rotation.setToRotation(normal.angleToAbout(OdGeVector3d::kZAxis, axis), axis, origin);
  }
  OdGeMatrix3d lowering;
  if (origin.z != 0.0) lowering.setToTranslation(OdGeVector3d(0.0, 0.0, -origin.z));
  return lowering * rotation;
}

OdGeMatrix3d TransformToNorm(KtDbPLine& pl, const OdGeVector3d& target) {
  const OdGeVector3d normal = pl.normal();
  OdGePoint3d origin = OdGePoint3d::kOrigin;
  pl.getPointAt(0, origin);
  const OdGeVector3d axis = normal.crossProduct(target);
  if (axis.isZeroLength()) return OdGeMatrix3d::kIdentity;
  OdGeMatrix3d turn;
  turn.setToRotation(normal.angleToAbout(target, axis), axis, origin);
  pl.transformBy(turn);
  return turn;
}

void ProjectKtPoly(const KtDbPLine& pl, const OdGePlane& plane, OdGeVector3d dir, KtDbPLine& out) {
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  int closed = 0;
  pl.GetPoly(points, bulges, closed);
  for (OdGePoint3d& point : points)
    point = point.project(plane, dir);
  out.reset(0, 0);
  out.SetPoly(points, bulges, closed);
  OdGeVector3d normal = plane.normal();
  if (ktcommon::CompareDbl(normal.z, 0.0) < 0) normal = -normal;
  out.setNormal(normal);
}

void ProjectPoly(const KtDbPLine& pl, const OdGePlane& plane, KtDbPLine& out, OdGeVector3d dir) {
  KtDbPLine copy;
  GetPLine(pl, copy);
  ProjectKtPoly(copy, plane, dir, out);
}

double GetFarPoint(const KtDbPLine& pl, OdGeVector2d dir, OdGePoint2d& far) {
  const int n = pl.numVerts();
  if (n == 0) return 0.0;
  const OdGeVector2d unit = dir.normal();
  // Only the segments that the polyline walks: the last vertex of an open one starts none.
  const int segments = pl.isClosed() ? n : n - 1;
  bool found = false;
  double farthest = 0.0;
  auto consider = [&](const OdGePoint2d& candidate) {
    const double reach = ReachOf(candidate, unit);
    if (!found || reach > farthest) {
      found = true;
      farthest = reach;
      far = candidate;
    }
  };
  for (int i = 0; i < n; ++i) {
    OdGePoint3d begin;
    pl.getPointAt(i, begin);
    consider(begin.convert2d());
    const double bulge = GetBulgeAt(&pl, i);
    if (i >= segments || ktcommon::CompareDbl(bulge, 0.0) == 0) continue;

    OdGePoint3d end;
    pl.getPointAt((i + 1) % n, end);
    OdGePoint2d extreme;
    if (ArcExtremePoint(begin.convert2d(), end.convert2d(), bulge, unit, extreme)) consider(extreme);
  }
  return farthest;
}

ShapeStyle GetFormula(const KtDbPLine& pl, OdArray<double>& values) {
  CGeArea area;
  area.ResignFrom(pl);
  values.clear();
  double first = 0.0;
  double second = 0.0;
  if (AreaOpr::IsRect(area, first, second, OdGeVector3d::kZAxis)) {
    values.append(first);
    values.append(second);
    return SHAPE_RECT;
  }
  OdGePoint3d centre;
  double radius = 0.0;
  if (AreaOpr::IsCircle(area, centre, radius)) {
    values.append(radius);
    return SHAPE_CIRCLE;
  }
  return SHAPE_OTHER;
}

}  // namespace KtPoly

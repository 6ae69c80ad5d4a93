/*
 * Builds polylines from points and bulges, places them in space and converts them between two ways
 * of creation. The overloads complete their input with zero bulges or small arrays and meet in one
 * check and one fill step, so input that fails the check neither changes a given polyline nor
 * creates a new one.
 */
#include <cmath>

#include <ktgeo/core/pline/Kt3DOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>

namespace Kt3DOpr {
namespace {

// Axis components this small relative to the main component are rounding noise of an axis-aligned input.
constexpr double kAxisNoise = 1e-10;

bool CanBuild(const OdArray<OdGePoint3d>& pts, const OdArray<double>& bulges, const OdGeVector3d& normal,
              int closed) {
  const unsigned n = pts.length();
  if (n < 2) return false;
  // Three points need exactly three bulges when closed, and at least two when open.
  if (closed ? bulges.length() != n : bulges.length() < n - 1) return false;
  return !normal.isZeroLength();
}

void Fill(const OdArray<OdGePoint3d>& pts, const OdArray<double>& bulges, const OdGeVector3d& normal,
          int closed, KtDbPLine& pl) {
  for (unsigned i = 0; i < pts.length(); ++i)
    pl.addVertexAt(i, pts[i], i < bulges.length() ? bulges[i] : 0.0);
  pl.setClosed(closed);
  pl.setNormal(normal.normal());
}

OdArray<double> ZeroBulges(const OdArray<OdGePoint3d>& pts, int closed) {
  const unsigned n = pts.length();
  OdArray<double> bulges;
  // Sized to satisfy `CanBuild` in both cases. The guard keeps the unsigned `n - 1` from wrapping
  // when there are no points.
  if (n >= 2) bulges.resize(closed ? n : n - 1, 0.0);
  return bulges;
}

OdArray<OdGePoint3d> TwoPoints(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  OdArray<OdGePoint3d> pts(2);
  pts.append(p1);
  pts.append(p2);
  return pts;
}

OdArray<double> OneBulge(double bulge) {
  OdArray<double> bulges(1);
  bulges.append(bulge);
  return bulges;
}

// A component of a unit axis that is negligible next to the axis's main component, as rounding leaves it
// in an axis-aligned input, becomes 0.
double Denoised(double component, double main) {
  // Beside a main component of 1, 1e-12 becomes 0 and 1e-8 stays. A main component of 0 leaves the
  // value alone and avoids the division.
  return main != 0.0 && std::fabs(component / main) < kAxisNoise ? 0.0 : component;
}

}  // namespace

int CreatePolyline(const OdArray<OdGePoint3d>& pts, const OdArray<double>& bulges, const OdGeVector3d& normal,
                   int closed, KtDbPLine& pl) {
  if (!CanBuild(pts, bulges, normal, closed)) return 0;
  Fill(pts, bulges, normal, closed, pl);
  return 1;
}

int CreatePolyline(const OdArray<OdGePoint3d>& pts, const OdGeVector3d& normal, int closed, KtDbPLine& pl) {
  return CreatePolyline(pts, ZeroBulges(pts, closed), normal, closed, pl);
}

int CreatePolyline(OdGePoint3d p1, OdGePoint3d p2, double bulge, const OdGeVector3d& normal, int closed,
                   KtDbPLine& pl) {
  return CreatePolyline(TwoPoints(p1, p2), OneBulge(bulge), normal, closed, pl);
}

KtDbPLine* CreatePolyline(const OdArray<OdGePoint3d>& pts, const OdArray<double>& bulges,
                          const OdGeVector3d& normal, int closed) {
  // The checks come first so that a failure creates nothing.
  if (!CanBuild(pts, bulges, normal, closed)) return nullptr;
  KtDbPLine* pl = KtPoly::CreatePolyline();
  try {
    Fill(pts, bulges, normal, closed, *pl);
  } catch (...) {
    // The caller has not received the pointer yet, so a failing fill has to delete the polyline
    // here.
    KtPoly::DeletePolyline(pl);
    throw;
  }
  return pl;
}

KtDbPLine* CreatePolyline(const OdArray<OdGePoint3d>& pts, const OdGeVector3d& normal, int closed) {
  return CreatePolyline(pts, ZeroBulges(pts, closed), normal, closed);
}

KtDbPLine* CreatePolyline(OdGePoint3d p1, OdGePoint3d p2, double bulge, const OdGeVector3d& normal,
                          int closed) {
  return CreatePolyline(TwoPoints(p1, p2), OneBulge(bulge), normal, closed);
}

int Get3DPolyline(KtDbPLine& pl, OdGePoint3d origin, OdGeVector3d normal, OdGeVector3d yDir) {
  OdGeVector3d zAxis = normal.normal();
  OdGeVector3d yHint = yDir.normal();
  zAxis.x = Denoised(zAxis.x, zAxis.z);
  zAxis.y = Denoised(zAxis.y, zAxis.z);
  yHint.x = Denoised(yHint.x, yHint.y);
  yHint.z = Denoised(yHint.z, yHint.y);

  const OdGeVector3d xAxis = yHint.crossProduct(zAxis);
  // The y axis is computed again, so `yDir` need not be perpendicular to the normal, only not
  // parallel to it. With normal (0, 0, 1) and `yDir` (0, 1, 1), x becomes (1, 0, 0) and y, once
  // made unit, (0, 1, 0).
  const OdGeVector3d yAxis = zAxis.crossProduct(xAxis);
  const OdGeVector3d unitX = xAxis.normal();
  // Reached with a degenerate frame only when the kit's error handler returns: the polyline stays put.
  if (unitX.isZeroLength()) return 0;

  OdGeMatrix3d placement;
  placement.setCoordSystem(origin, unitX, yAxis.normal(), zAxis.normal());
  pl.transformBy(placement);
  return 1;
}

KtDbPLine* GetAcPLine(const KtDbPLine& src) {
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  int closed = 0;
  src.GetPoly(points, bulges, closed);
  // Goes through the common check, so a source with fewer than two points gives null. The caller
  // owns the result.
  return CreatePolyline(points, bulges, src.normal(), closed);
}

KtDbPLine* GetKtPLine(const KtDbPLine& src) {
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  int closed = 0;
  KtPoly::GetPlPtAndBugle(&src, points, bulges, closed);
  // Held by `Owned` until the return, so an exception while filling deletes it; afterwards the
  // caller owns it. `CanBuild` is not consulted on this path.
  Owned<KtDbPLine> pl = MakeOwned<KtDbPLine>(kMemoryUnit);
  pl->SetPoly(points, bulges, closed);
  pl->setNormal(src.normal());
  return pl.release();
}

}  // namespace Kt3DOpr

#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class KtDbPLine;

/// Builders of bulge polylines from point and bulge lists with a plane normal, the placement of a polyline
/// drawn in the XY plane into a plane in space, and two kinds of copy. Nothing here holds state.
namespace Kt3DOpr {

/// Unit name under which `GetKtPLine` registers the polylines it hands out.
inline constexpr char kMemoryUnit[] = "Kt3DOpr";

/// Inserts the points as vertices 0 to n - 1 of `pl` with their bulges (bulges[i] where the list has an
/// entry i, else 0), ahead of any vertices `pl` already holds; sets the closed flag and the unit `normal`;
/// 1. Fails with 0 and `pl` untouched for fewer than two points, a zero normal, or a bulge list too short
/// for an open polyline (fewer than n - 1 entries) or not exactly n long for a closed one.
KTGEO_API int CreatePolyline(const OdArray<OdGePoint3d>& pts, const OdArray<double>& bulges,
                             const OdGeVector3d& normal, int closed, KtDbPLine& pl);

/// As the form with bulges, every bulge 0.
KTGEO_API int CreatePolyline(const OdArray<OdGePoint3d>& pts, const OdGeVector3d& normal, int closed,
                             KtDbPLine& pl);

/// As the form with bulges, for the two points and the one bulge; a closed polyline needs two bulges, so
/// `closed` non-zero gives 0.
KTGEO_API int CreatePolyline(OdGePoint3d p1, OdGePoint3d p2, double bulge, const OdGeVector3d& normal,
                             int closed, KtDbPLine& pl);

/// The forms above building a new polyline: null on failure, when nothing is created. The polyline comes
/// from `KtPoly::CreatePolyline` (registered with the memory manager); the caller owns it and releases it
/// with `KtPoly::DeletePolyline`.
KTGEO_API KtDbPLine* CreatePolyline(const OdArray<OdGePoint3d>& pts, const OdArray<double>& bulges,
                                    const OdGeVector3d& normal, int closed);
KTGEO_API KtDbPLine* CreatePolyline(const OdArray<OdGePoint3d>& pts, const OdGeVector3d& normal, int closed);
KTGEO_API KtDbPLine* CreatePolyline(OdGePoint3d p1, OdGePoint3d p2, double bulge, const OdGeVector3d& normal,
                                    int closed);

/// Moves `pl` from the XY plane into the plane through `origin` with `normal`: local Z becomes the unit
/// normal, local Y the part of `yDir` perpendicular to it, local X completes a right-handed frame. Axis
/// components below 1e-10 of the main component are dropped first, so nearly axis-aligned input gives exact
/// axes. Always 1; a zero `normal` or `yDir`, or `yDir` along `normal`, raises the kit's code 5 and leaves
/// `pl` where it was.
KTGEO_API int Get3DPolyline(KtDbPLine& pl, OdGePoint3d origin, OdGeVector3d normal, OdGeVector3d yDir);

/// A new polyline with the vertices (3D points as stored), bulges, closed flag and normal of `src`; null when
/// `src` has fewer than two vertices. Made by the returning `CreatePolyline`, released like its results.
KTGEO_API KtDbPLine* GetAcPLine(const KtDbPLine& src);

/// A new polyline with the vertices of `src` brought to z = 0, its bulges, closed flag and normal; never
/// null. Registered with the memory manager under `kMemoryUnit`; the caller owns it.
KTGEO_API KtDbPLine* GetKtPLine(const KtDbPLine& src);

}  // namespace Kt3DOpr

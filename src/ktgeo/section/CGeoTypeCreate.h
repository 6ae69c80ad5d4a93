#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/section/CGeoTypeParam.h>

/// Draws the closed outline of a catalogued cross-section from its type code and dimension values.
///
/// Every outline is drawn in the section's own frame around its reference point at the origin, in the XY
/// plane, and comes back in standard form: counter-clockwise, starting at its left-most vertex (see
/// `CStandardSection::Standardization`). The builders check the value count but not the values: zero or
/// negative dimensions give degenerate or self-crossing outlines, returned as they are. Never instantiated.
class KTGEO_API CGeoTypeCreate {
 public:
  virtual ~CGeoTypeCreate();

  /// Replaces `pl` by the outline of `param` carried by `param.placement` (a mirroring placement negates the
  /// bulges). False when the type has no builder or the values do not fit it; `pl` is then empty. Types
  /// 19 to 21 with fewer than two values raise the kit's invalid-index error (28).
  static bool CreateFromGeoParam(KtDbPLine& pl, const CGeoTypeParam& param);
  /// Builds the standardised outline of `param` in its own frame into `pl`, which is expected to be empty
  /// (vertices already there end up behind the new ones); the placement is not applied. False, without
  /// standardising, when the type has no builder (0, 6, 10, 11 and every code outside 1 to 23) or the values
  /// do not fit it.
  static bool CreateOriginalGeo(KtDbPLine& pl, const CGeoTypeParam& param);
  /// The same outline as vertex points and bulges: on success both arrays are replaced, one entry per
  /// vertex in order; on failure they are untouched.
  static bool CreateOriginalGeo(OdArray<OdGePoint3d>& points, OdArray<double>& bulges,
                                const CGeoTypeParam& param);

  /// Draws a bridge girder: appends its twelve-vertex outline to `outline` (not emptied first; clockwise,
  /// from the left bottom corner, closed) and appends its voids to `voids`, ordered from left to right.
  /// Each void is a new closed four-vertex polyline, registered with the memory manager; the caller owns
  /// it. `values` are the bridge layout: 0 to 7 the outline, 8 to 11 the outermost left void, then
  /// alternately the gap to the next void and its bottom width, the last value being half the middle
  /// void's width (even count) or the gap from the last void to the axis (odd count). A missing value among
  /// 0 to 11 raises the kit's invalid-index error (28) when it is first read.
  static bool CreateBridgeParam(KtDbPLine& outline, KtArray<KtDbPLine*>& voids,
                                const OdArray<double>& values);

 private:
  CGeoTypeCreate() = default;

  // One builder per catalogue code, reached through the catalogue of `CreateOriginalGeo`, which has checked
  // the value count: each inserts the outline in its own order and direction at the front of `pl` and
  // answers false, adding nothing, when the values give no outline.
  static bool CreateRectange(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateCircle(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateT(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateL(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateSemiCircle(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateCross(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateZ(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateIsoscelesTrapezoidParam(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateI1Param(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateI2Param(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateFParam(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateSzctzjbParam(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateZdcszctParam(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateTYXZParam(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateSCJBZParam(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateSZJBZParam(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateFIVELINEParam(KtDbPLine& pl, const OdArray<double>& values);
  static bool CreateSIXLINEParam(KtDbPLine& pl, const OdArray<double>& values);
  /// The regular polygon of `vertexCount` sides of length values[0], centred, its bottom side horizontal.
  static bool CreateEvenPolygon(KtDbPLine& pl, const OdArray<double>& values, int vertexCount);
};

#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>

/// Brings closed section outlines into standard form and cleans them, so that outlines can be compared
/// vertex by vertex.
///
/// Standard form: the outline runs counter-clockwise and starts at its left-most vertex; of vertices
/// whose x values lie within 1.0 of the current choice the one with the smaller y wins. The choice is
/// made in one pass from vertex 0, so among near ties the result can depend on where the pass starts.
/// An outline of n points has n segments: segment i runs from point i to point (i + 1) mod n with bulge i.
class KTGEO_API CStandardSection {
 public:
  CStandardSection() = default;
  CStandardSection(const CStandardSection&) = default;
  CStandardSection& operator=(const CStandardSection&) = default;
  virtual ~CStandardSection();

  /// Replaces the outputs by the standard form of the closed outline `points` with `bulges`; a reversed
  /// segment keeps its shape by negating its bulge. False, outputs untouched, for fewer than 2 points or
  /// a bulge count other than the point count. The outputs may be the inputs.
  static bool Standardization(const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges,
                              OdArray<OdGePoint2d>& outPoints, OdArray<double>& outBulges);
  /// The same for a straight-edged outline. False, `outPoints` untouched, for fewer than 2 points.
  static bool Standardization(const OdArray<OdGePoint2d>& points, OdArray<OdGePoint2d>& outPoints);
  /// In place; on failure `points` is unchanged.
  static bool Standardization(OdArray<OdGePoint2d>& points);
  /// In place; on failure both arrays are unchanged.
  static bool Standardization(OdArray<OdGePoint2d>& points, OdArray<double>& bulges);
  /// Replaces `out` by the standard form of the closed polyline `in`, at z = 0, closed; `out` keeps its
  /// normal. `in` and `out` may be one object. False, `out` untouched, when `in` is open or has fewer
  /// than 2 vertices.
  static bool Standardization(const KtDbPLine& in, KtDbPLine& out);
  /// In place.
  static bool Standardization(KtDbPLine& pl);

  /// Cleans an outline in place, treating it as closed whatever its flag (which is left as it is): drops
  /// vertices that repeat the previous one or the first (within `pointTol`), drops straight-to-straight
  /// vertices that lie on the line of their neighbours (within `pointTol` and `vectorTol`), then brings
  /// the outline into standard form. Arc vertices are kept. Nothing happens to null or to fewer than 2
  /// vertices.
  static void UnitePolyline(KtDbPLine* pl, double pointTol, double vectorTol);
  /// Appends to `out` the outer regions that the outlines bound together, as new closed polylines
  /// registered with the memory manager and owned by the caller. Returns how many were appended (0 when
  /// the analysis finds nothing); `out` is not emptied first and `sections` is not changed.
  static int UniteSections(CArray<KtDbPLine*, KtDbPLine*>& sections, KtArray<KtDbPLine*>& out);
};

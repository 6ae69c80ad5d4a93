#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class KtDbPLine;

/// Centroids of closed point loops in the XY plane. Never instantiated.
class KTGEO_API CBarycenter {
 public:
  /// The centroid of the area that the loop encloses (its fan triangles weighted by signed area, so that a
  /// concave loop gives the same point from every start vertex and in either direction). False, with
  /// `centroid` untouched, for fewer than 3 points; false with `centroid` (0, 0) when the area is 0.
  static bool GetBarycenter(const OdArray<OdGePoint2d>& pts, OdGePoint2d& centroid);
  /// The 2D form on (x, y); on success the centroid is (x, y, 0).
  static bool GetBarycenter(const OdArray<OdGePoint3d>& pts, OdGePoint3d& centroid);
  /// The centroid of a closed polyline's vertex polygon (bulges ignored); two vertices give their midpoint.
  /// False for an open polyline or fewer than two vertices.
  static bool GetBarycenter(const KtDbPLine& pl, OdGePoint2d& centroid);
  /// The previous form; on success only x and y of `centroid` are written, its z keeps its value.
  static bool GetBarycenter(const KtDbPLine& pl, OdGePoint3d& centroid);

  CBarycenter& operator=(const CBarycenter&) { return *this; }

 private:
  CBarycenter() = default;
  ~CBarycenter() = default;
};

#pragma once

#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>

namespace support {

/// The polygons that a boolean answers, owned by the list and freed, under the source unit given, when
/// it is cleared or goes. Needs no test framework, so that benchmarks may hold their answers in it too.
class PolygonList {
 public:
  explicit PolygonList(const char* unit = "test") : m_unit(unit) {}
  PolygonList(const PolygonList&) = delete;
  PolygonList& operator=(const PolygonList&) = delete;
  ~PolygonList() { Clear(); }

  void Clear() {
    for (BooleanDbPoly* polygon : polygons)
      DeleteRegistered(polygon, m_unit);
    polygons.RemoveAll();
  }
  /// The area that the polygons cover: each outline's area less that of its holes.
  double Area() const {
    double area = 0.0;
    for (const BooleanDbPoly* polygon : polygons) {
      area += AreaOf(polygon->outer);
      for (const KtDbPLine* hole : polygon->holes)
        area -= AreaOf(*hole);
    }
    return area;
  }

  KtArray<BooleanDbPoly*> polygons{0, 8};

 private:
  static double AreaOf(const KtDbPLine& polyline) {
    double area = 0.0;
    polyline.getArea(area);
    return area;
  }

  const char* m_unit;
};

}  // namespace support

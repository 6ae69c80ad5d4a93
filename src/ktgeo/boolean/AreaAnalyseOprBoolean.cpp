#include <ktgeo/area/AreaAnalyseOpr.h>

#include <cmath>

#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>
#include <ktgeo/boolean/detail/FaceClip.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>

namespace {

// The tolerance of the union that the relation stands on.
constexpr double kUnionTol = 0.001;
// Areas that differ by less than this, in square drawing units, count as equal.
constexpr double kAreaTol = 1.0;

// Owns the polylines of a union until the relation has been read from them.
class PolylinesOwner {
 public:
  PolylinesOwner() = default;
  PolylinesOwner(const PolylinesOwner&) = delete;
  PolylinesOwner& operator=(const PolylinesOwner&) = delete;
  ~PolylinesOwner() {
    for (KtDbPLine* polyline : polylines)
      DeleteRegistered(polyline, ktgeo::detail::kPolyBooleanOprUnit);
  }

  KtArray<KtDbPLine*> polylines{0, 8};
};

double AreaOf(const KtDbPLine& polyline) {
  double area = 0.0;
  polyline.getArea(area);
  return area;
}

}  // namespace

int CAreaAnalyseOpr::BooleanGetAreaReleation(const KtDbPLine* a, const KtDbPLine* b) const {
  if (a == nullptr || b == nullptr) return kApart;
  // The union only reads its inputs.
  KtArray<KtDbPLine*> inputs(2, 8);
  inputs.Add(const_cast<KtDbPLine*>(a));
  inputs.Add(const_cast<KtDbPLine*>(b));
  PolylinesOwner united;
  CXYPlanePolyBooleanOpr::UnitPolylineArr(inputs, united.polylines, kUnionTol);
  if (united.polylines.GetSize() != 1) return kApart;

  const double areaA = AreaOf(*a);
  const double areaB = AreaOf(*b);
  const double areaUnion = AreaOf(*united.polylines[0]);
  if (std::fabs(areaA + areaB - areaUnion) < kAreaTol) return kTouch;
  // Only `a` lying within `b` is told apart; `b` within `a` reads as an overlap.
  if (std::fabs(areaUnion - areaB) < kAreaTol) return kContain;
  return kOverlap;
}

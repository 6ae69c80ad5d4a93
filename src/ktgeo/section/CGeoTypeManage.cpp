#include <ktgeo/section/CGeoTypeManage.h>

#include <iterator>
#include <vector>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/section/detail/PlanView.h>

namespace {

// Neighbouring points closer than this in x and y make no edge: the outline is refused.
constexpr double kSamePointTol = 0.01;

using RingRecogniser = bool (*)(CGeoTypeParam&, const OdGeLineSeg2d*);

// The recognisers tried, in order, for one edge count (a second one may be absent); the first that
// answers true decides.
struct RingCandidates {
  int edgeCount;
  RingRecogniser recognisers[2];
};

bool TryInOrder(const RingCandidates* begin, const RingCandidates* end, int edgeCount, CGeoTypeParam& param,
                const OdGeLineSeg2d* ring) {
  for (const RingCandidates* row = begin; row != end; ++row) {
    if (row->edgeCount != edgeCount) continue;
    for (RingRecogniser recognise : row->recognisers)
      if (recognise != nullptr && recognise(param, ring)) return true;
    return false;
  }
  return false;
}

// The edge ring of an open point list: edge i from point i to point i + 1, the last back to point 0.
std::vector<OdGeLineSeg2d> MakeRing(const OdArray<OdGePoint2d>& points) {
  const unsigned n = points.length();
  std::vector<OdGeLineSeg2d> ring;
  ring.reserve(n);
  for (unsigned i = 0; i < n; ++i)
    ring.emplace_back(points[i], points[(i + 1) % n]);
  return ring;
}

// True when two neighbouring points, the last and the first included, coincide within `kSamePointTol`.
bool HasRepeatedPoint(const OdArray<OdGePoint2d>& points) {
  const unsigned n = points.length();
  for (unsigned i = 0; i < n; ++i)
    if (CGeoBaseCalculate::IsEqualPoint(points[i], points[(i + 1) % n], kSamePointTol)) return true;
  return false;
}

}  // namespace

bool CGeoTypeManage::GetGeoParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points) {
  const int n = static_cast<int>(points.length());
  if (n < 3 || HasRepeatedPoint(points)) return false;

  const std::vector<OdGeLineSeg2d> edges = MakeRing(points);
  const OdGeLineSeg2d* ring = edges.data();

  if (IsAllPerpendicular(ring, n)) {
    static const RingCandidates kRightAngled[] = {
        {4, {&CreateRectangeParam}},
        {6, {&CreateLParam}},
        {8, {&CreateTParam, &CreateZParam}},
        {10, {&CreateFParam}},
        {12, {&CreateCrossParam, &CreateI1Param}},
    };
    return TryInOrder(std::begin(kRightAngled), std::end(kRightAngled), n, param, ring);
  }

  struct RegularPolygon {
    int edgeCount;
    CGeoTypeParam::GeometricalType type;
  };
  static const RegularPolygon kRegular[] = {
      {5, CGeoTypeParam::kRegularPentagon},
      {6, CGeoTypeParam::kRegularHexagon},
      {8, CGeoTypeParam::kRegularOctagon},
  };
  for (const RegularPolygon& regular : kRegular) {
    if (regular.edgeCount == n && IsPolygon(points)) {
      param.type = regular.type;
      return CreateEvenPolygonParam(param, ring, n);
    }
  }

  // The five-line recogniser reads the points themselves, not the ring.
  if (n == 5) return CreateFiveLineParam(param, points);
  static const RingCandidates kSloped[] = {
      {4, {&CreateIsoscelesTrapezoidParam, &CreateOrthogonalTrapezoidParam}},
      {6, {&CreateSZCTParam}},
      {12, {&CreateI2Param}},
  };
  return TryInOrder(std::begin(kSloped), std::end(kSloped), n, param, ring);
}

bool CGeoTypeManage::GetGeoParam_Pole(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                                      const OdArray<double>& bulges) {
  if (bulges.length() != points.length() || points.length() < 2) return false;
  if (IsAllZero(bulges)) return GetGeoParam(param, points);

  switch (points.length()) {
    case 2:
      return GetCircArcParam(param, points, bulges) || CreateSCJBZParam(param, points, bulges);
    case 4:
      return CreateTYXZParam(param, points, bulges) || CreateSZJBZParam(param, points, bulges);
    default:
      return false;
  }
}

bool CGeoTypeManage::GetGeoParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                                 const OdArray<double>& bulges) {
  return GetGeoParam_Pole(param, points, bulges);
}

bool CGeoTypeManage::GetGeoParam(CGeoTypeParam& param, const OdArray<OdGePoint3d>& points) {
  OdArray<OdGePoint2d> planPoints;
  Trans2d(planPoints, points);
  return GetGeoParam(param, planPoints);
}

bool CGeoTypeManage::GetGeoParam(CGeoTypeParam& param, const OdArray<OdGePoint3d>& points,
                                 const OdArray<double>& bulges) {
  OdArray<OdGePoint2d> planPoints;
  Trans2d(planPoints, points);
  return GetGeoParam(param, planPoints, bulges);
}

bool CGeoTypeManage::GetGeoParam(CGeoTypeParam& param, const KtDbPLine& polyline) {
  const int n = polyline.numVerts();
  OdArray<OdGePoint2d> points;
  OdArray<double> bulges;
  points.reserve(n);
  bulges.reserve(n);
  // The outline is read in plan, so arcs are taken as seen from +Z: a polyline whose normal points down
  // turns each arc the other way.
  const bool normalDown = ktgeo::detail::IsSeenFromBelow(polyline);
  for (int i = 0; i < n; ++i) {
    OdGePoint3d point;
    polyline.getPointAtParam(i, point);
    points.append(OdGePoint2d(point.x, point.y));
    const double bulge = polyline.getBulgeAt(i);
    bulges.append(normalDown ? -bulge : bulge);
  }
  return GetGeoParam(param, points, bulges);
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType(const OdArray<OdGePoint2d>& points) {
  CGeoTypeParam param;
  return GetGeoParam(param, points) ? param.type : CGeoTypeParam::kNoType;
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType(const OdArray<OdGePoint2d>& points,
                                                          const OdArray<double>& bulges) {
  CGeoTypeParam param;
  return GetGeoParam(param, points, bulges) ? param.type : CGeoTypeParam::kNoType;
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType(const OdArray<OdGePoint3d>& points) {
  CGeoTypeParam param;
  return GetGeoParam(param, points) ? param.type : CGeoTypeParam::kNoType;
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType(const OdArray<OdGePoint3d>& points,
                                                          const OdArray<double>& bulges) {
  CGeoTypeParam param;
  return GetGeoParam(param, points, bulges) ? param.type : CGeoTypeParam::kNoType;
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType(const KtDbPLine& polyline) {
  CGeoTypeParam param;
  return GetGeoParam(param, polyline) ? param.type : CGeoTypeParam::kNoType;
}

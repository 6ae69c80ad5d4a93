#include <cmath>
#include <initializer_list>
#include <numbers>

#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/numeric/KtCommonGeometry.h>
#include <ktgeo/platform/base/KtCommon.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/polyline/KtPoly.h>
#include <ktgeo/section/CGeoTypeManage.h>
#include <ktgeo/section/detail/PlanView.h>

// The outlines of this family are bound to the drawing's axes: each one is read from the normalised copy
// (counter-clockwise, started at the left-most, then top-most vertex), so the edge that a shape needs
// horizontal, and the side that carries a cap, arc or apex, fall at fixed places in the edge list.

namespace {

constexpr double kPi = std::numbers::pi;

// Edges are parallel within this angle; arcs are parallel when their centres agree within the distance.
constexpr double kParallelAngleTol = 0.001;
constexpr double kParallelDistTol = 1.0;
// The ends of an obround are half circles when their bulges are 1.0 within this.
constexpr double kHalfCircleBulgeTol = 0.001;
// The two arcs of an annular sector share their centre within this, and the centre lies on the
// carriers of the straight sides within it.
constexpr double kSectorCentreTol = 1.0;

const OdGeVector3d kDiagonal(1.0, 1.0, 0.0);

// Lengths and angles are equal under the base library's own tolerance.
bool Equal(double a, double b) {
  return ktcommon::CompareDbl(a, b) == 0;
}

bool IsHorizontal(const CGeBorder& edge) {
  const OdGeVector3d direction = edge.GetDirectVct();
  return !direction.isZeroLength() && direction.isParallelTo(OdGeVector3d::kXAxis);
}

bool IsParallel(const CGeBorder& a, const CGeBorder& b) {
  return a.IsParallelTo(b, kParallelAngleTol, kParallelDistTol) != 0;
}

bool AllLines(const CGeBorderArray& edges) {
  for (const CGeBorder& edge : edges)
    if (edge.IsArc()) return false;
  return true;
}

// The interior angle at vertex k, between the edge that arrives there and the one that leaves: the angle
// from the leaving direction to the reversed arriving one, counter-clockwise, in [0, 2pi). A convex
// right-angled corner gives pi/2, a reflex one 3pi/2.
double InteriorAngle(const CGeBorderArray& edges, int k) {
  const int n = static_cast<int>(edges.GetSize());
  const OdGeVector3d leaving = edges[k % n].GetVectorLCent();
  const OdGeVector3d arrivingBack = -edges[(k + n - 1) % n].GetVectorLCent();
  double angle = std::atan2(leaving.x * arrivingBack.y - leaving.y * arrivingBack.x,
                            leaving.x * arrivingBack.x + leaving.y * arrivingBack.y);
  if (angle < 0.0) angle += 2.0 * kPi;
  return angle;
}

CGeBorder Chord(const CGeBorder& edge) {
  return CGeBorder(edge.GetPointBegin(), edge.GetPointEnd(), 0.0);
}

// The rectangle test on four edges: the side more nearly along X gives the width, the other the height.
bool RectangleSides(const CGeBorderArray& four, double& width, double& height) {
  CGeArea area;
  area.Set(four);
  return AreaOpr::IsRect(area, width, height, OdGeVector3d::kXAxis) != 0;
}

// The rectangle b0, b1, b2 closed by the edge from vertex 3 back to vertex 0, on which the cap or apex of
// a capped outline stands.
bool ClosedRectangleSides(const CGeBorderArray& edges, double& width, double& height) {
  CGeBorderArray four;
  four.Add(edges[0]);
  four.Add(edges[1]);
  four.Add(edges[2]);
  four.Add(CGeBorder(edges[3].GetPointBegin(), edges[0].GetPointBegin(), 0.0));
  return RectangleSides(four, width, height);
}

// Signed distance of `point` from the line from `from` to `to`: positive on its left.
double SignedDistance(const OdGePoint3d& point, const OdGePoint3d& from, const OdGePoint3d& to) {
  const OdGeVector3d along = (to - from).normal();
  const OdGeVector3d offset = point - from;
  return along.x * offset.y - along.y * offset.x;
}

// How far `point` stands out beyond the rectangle side from vertex 3 to vertex 0 of a counter-clockwise
// outline: the rectangle lies on the left of that side, so a cap or apex that stands out lies on its
// right and gives a positive answer; one that bites into the rectangle gives a negative one.
double OutwardDistance(const CGeBorderArray& edges, const OdGePoint3d& point) {
  return -SignedDistance(point, edges[3].GetPointBegin(), edges[0].GetPointBegin());
}

void Write(CGeoTypeParam& param, CGeoTypeParam::GeometricalType type, std::initializer_list<double> values) {
  param.type = type;
  param.parameterValues.clear();
  for (double value : values)
    param.parameterValues.append(value);
}

// Arc, line, arc, line: the arcs are the outward half-circle ends of an obround.
bool ReadObround(const CGeBorderArray& edges, CGeoTypeParam& param) {
  if (!IsHorizontal(edges[1])) return false;
  CGeBorderArray chords;
  for (const CGeBorder& edge : edges)
    chords.Add(Chord(edge));
  double width = 0.0;
  double height = 0.0;
  if (!RectangleSides(chords, width, height)) return false;
  // Ends that are not outward half circles (bulge 1) are no obround.
  if (ktcommon::CompareDbl(edges[0].GetBulge(), 1.0, kHalfCircleBulgeTol) != 0 ||
      ktcommon::CompareDbl(edges[2].GetBulge(), 1.0, kHalfCircleBulgeTol) != 0) {
    return false;
  }
  Write(param, CGeoTypeParam::kVogObround, {height, width});
  return true;
}

// Three lines and an arc: a rectangle whose fourth side bulges out.
bool ReadArcSidedRectangle(const CGeBorderArray& edges, CGeoTypeParam& param) {
  if (!IsHorizontal(edges[1])) return false;
  // An arc that turns against the outline bites into the rectangle: not this shape.
  if (edges[3].GetBulge() <= 0.0) return false;
  CGeBorderArray withChord;
  for (int i = 0; i < 3; ++i)
    withChord.Add(edges[i]);
  const CGeBorder chord = Chord(edges[3]);
  withChord.Add(chord);
  double width = 0.0;
  double height = 0.0;
  if (!RectangleSides(withChord, width, height)) return false;
  const double rise = chord.GetClosestDist(edges[3].GetPointLCent(), 1);
  Write(param, CGeoTypeParam::kVogArcSidedRectangle, {height, width, rise});
  return true;
}

// Four lines: a rectangle along the axes, or a square standing on a corner.
bool ReadStraightFourSides(const CGeBorderArray& edges, CGeoTypeParam& param) {
  double width = 0.0;
  double height = 0.0;
  if (IsHorizontal(edges[1])) {
    if (!RectangleSides(edges, width, height)) return false;
    Write(param, CGeoTypeParam::kVogRectangle, {width, height});
    return true;
  }
  if (!edges[1].GetDirectVct().isParallelTo(kDiagonal)) return false;
  if (!RectangleSides(edges, width, height) || !Equal(width, height)) return false;
  Write(param, CGeoTypeParam::kVogSquareOnCorner, {std::numbers::sqrt2 * width});
  return true;
}

// Line, arc, line, arc: two arcs about one centre joined by straight sides that point at it.
bool ReadAnnularSector(const CGeBorderArray& edges, CGeoTypeParam& param) {
  OdGePoint3d centre;
  OdGePoint3d otherCentre;
  if (!edges[1].GetPointCent(centre) || !edges[3].GetPointCent(otherCentre)) return false;
  if (!ktcommon::IsSamePt(centre, otherCentre, kSectorCentreTol)) return false;
  if (!edges[0].IsPtOnExtend(centre, kSectorCentreTol) || !edges[2].IsPtOnExtend(centre, kSectorCentreTol))
    return false;
  // The outer arc turns with the outline and the inner one against it; two arcs that turn the same way
  // wrap round the centre and enclose a disc, not a sector.
  if ((edges[1].GetBulge() > 0.0) == (edges[3].GetBulge() > 0.0)) return false;
  double radius = 0.0;
  double otherRadius = 0.0;
  edges[1].GetRadius(radius);
  edges[3].GetRadius(otherRadius);
  const OdGeVector3d from = edges[2].GetVectorLCent();
  const OdGeVector3d to = -edges[0].GetVectorLCent();
  double opening = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
  if (opening < 0.0) opening += 2.0 * kPi;
  Write(param, CGeoTypeParam::kVogAnnularSector, {radius, otherRadius, opening});
  return true;
}

}  // namespace

bool CGeoTypeManage::GetGeoParam_Vog(CGeoTypeParam& param, const KtDbPLine& polyline) {
  KtDbPLine normalised(polyline);
  KtPoly::AdjustPoly(normalised);
  CGeArea area;
  area.ResignFrom(normalised);
  CGeBorderArray edges;
  area.Get(edges);

  switch (edges.GetSize()) {
    case 2: {
      OdGePoint3d centre;
      double radius = 0.0;
      // Both arcs must turn with the outline: a half circle drawn out and back encloses nothing.
      if (AreaOpr::IsCircle(area, centre, radius) && edges[0].GetBulge() > 0.0 && edges[1].GetBulge() > 0.0) {
        Write(param, CGeoTypeParam::kVogCircle, {2.0 * radius});
        return true;
      }
      return CreateGx2_Vog(edges, param);
    }
    case 4:
      return CreateEdge4_Vog(edges, param);
    case 5:
      return CreateEdge5_Vog(edges, param);
    case 6:
      return CreateEdge6_Vog(edges, param);
    case 8:
      return CreateEdge8_Vog(edges, param);
    default:
      return false;
  }
}

bool CGeoTypeManage::GetGeoParam_Vog(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                                     const OdArray<double>& bulges) {
  // A failed build leaves the polyline empty, which no edge count matches.
  KtDbPLine polyline;
  KtPoly::CreatePoly(points, bulges, 1, polyline);
  return GetGeoParam_Vog(param, polyline);
}

bool CGeoTypeManage::GetGeoParam_Vog(CGeoTypeParam& param, const OdArray<OdGePoint3d>& points,
                                     const OdArray<double>& bulges) {
  OdArray<OdGePoint2d> planPoints;
  Trans2d(planPoints, points);
  return GetGeoParam_Vog(param, planPoints, bulges);
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType_Vog(const OdArray<OdGePoint2d>& points,
                                                              const OdArray<double>& bulges) {
  CGeoTypeParam param;
  return GetGeoParam_Vog(param, points, bulges) ? param.type : CGeoTypeParam::kNoType;
}

CGeoTypeParam::GeometricalType CGeoTypeManage::GetGeoType_Vog(const KtDbPLine& polyline) {
  OdArray<OdGePoint2d> points;
  OdArray<double> bulges;
  int closed = 0;
  KtPoly::GetPlPtAndBugle(polyline, points, bulges, closed);
  // The point form builds an outline facing up, so the arcs are handed over as they run in plan.
  if (ktgeo::detail::IsSeenFromBelow(polyline)) {
    for (double& bulge : bulges)
      bulge = -bulge;
  }
  return GetGeoType_Vog(points, bulges);
}

bool CGeoTypeManage::CreateGx2_Vog(const CGeBorderArray& edges, CGeoTypeParam& param) {
  if (edges[0].IsArc() == edges[1].IsArc()) return false;
  const CGeBorder& arc = edges[0].IsArc() ? edges[0] : edges[1];
  const CGeBorder& chord = edges[0].IsArc() ? edges[1] : edges[0];
  if (!IsHorizontal(chord)) return false;

  const OdGePoint3d middle = arc.GetPointLCent();
  const OdGePoint3d foot = chord.GetClosestPoint(middle, 0);
  // The arc must stand above its chord.
  if (foot.y > middle.y) return false;
  const double rise = middle.distanceTo(foot);
  const double chordLength = chord.GetLength();
  Write(param, chordLength <= 2.0 * rise ? CGeoTypeParam::kVogHighSegment : CGeoTypeParam::kVogLowSegment,
        {rise, chordLength});
  return true;
}

bool CGeoTypeManage::CreateEdge4_Vog(const CGeBorderArray& edges, CGeoTypeParam& param) {
  const bool arc0 = edges[0].IsArc();
  const bool arc1 = edges[1].IsArc();
  const bool arc2 = edges[2].IsArc();
  const bool arc3 = edges[3].IsArc();
  if (arc0 && !arc1 && arc2 && !arc3) return ReadObround(edges, param);
  if (!arc0 && !arc1 && !arc2 && arc3) return ReadArcSidedRectangle(edges, param);
  if (!arc0 && !arc1 && !arc2 && !arc3) return ReadStraightFourSides(edges, param);
  if (!arc0 && arc1 && !arc2 && arc3) return ReadAnnularSector(edges, param);
  return false;
}

bool CGeoTypeManage::CreateEdge5_Vog(const CGeBorderArray& edges, CGeoTypeParam& param) {
  if (!AllLines(edges) || !IsHorizontal(edges[1])) return false;
  double width = 0.0;
  double height = 0.0;
  if (!ClosedRectangleSides(edges, width, height)) return false;
  // The apex must stand out of the rectangle; a notch cut into it is another shape.
  const double apex = OutwardDistance(edges, edges[4].GetPointBegin());
  if (apex <= 0.0 || Equal(apex, 0.0)) return false;
  Write(param, CGeoTypeParam::kVogPointedRectangle, {height, width, apex});
  return true;
}

bool CGeoTypeManage::CreateEdge6_Vog(const CGeBorderArray& edges, CGeoTypeParam& param) {
  if (!AllLines(edges) || !IsHorizontal(edges[1])) return false;

  double length[6];
  double angle[6];
  for (int i = 0; i < 6; ++i) {
    length[i] = edges[i].GetLength();
    angle[i] = InteriorAngle(edges, i);
  }
  const OdGePoint3d& p0 = edges[0].GetPointBegin();
  const OdGePoint3d& p2 = edges[2].GetPointBegin();
  const OdGePoint3d& p3 = edges[3].GetPointBegin();
  const OdGePoint3d& p4 = edges[4].GetPointBegin();
  const OdGePoint3d& p5 = edges[5].GetPointBegin();

  if (IsParallel(edges[0], edges[3]) && IsParallel(edges[1], edges[4]) && IsParallel(edges[2], edges[5]) &&
      Equal(length[0], length[2]) && Equal(length[0], length[3]) && Equal(length[0], length[5]) &&
      Equal(length[1], length[4])) {
    if (Equal(length[0], length[1]))
      Write(param, CGeoTypeParam::kVogEqualSidedHexagon, {p0.distanceTo(p3)});
    else
      Write(param, CGeoTypeParam::kVogHexagon, {length[1], p2.distanceTo(p4), p0.distanceTo(p3)});
    return true;
  }

  if (IsParallel(edges[1], edges[4]) && IsParallel(edges[0], edges[2]) && Equal(angle[1], kPi / 2.0) &&
      Equal(angle[2], kPi / 2.0) && Equal(angle[3] + angle[4], 1.5 * kPi) &&
      Equal(angle[5] + angle[0], 1.5 * kPi) && Equal(angle[4], angle[5])) {
    double width = 0.0;
    double height = 0.0;
    if (!ClosedRectangleSides(edges, width, height)) return false;
    // The same angles arise when the trapezoid is cut into the rectangle instead of standing on it.
    const double cap = OutwardDistance(edges, p5);
    if (cap <= 0.0 || Equal(cap, 0.0) || OutwardDistance(edges, p4) <= 0.0) return false;
    Write(param, CGeoTypeParam::kVogCappedRectangle, {width, cap, height, length[4]});
    return true;
  }

  const double right = kPi / 2.0;
  if (Equal(angle[1], right) && Equal(angle[2], right) && Equal(angle[3], 1.5 * kPi) &&
      Equal(angle[4], right) && Equal(angle[5], right) && Equal(angle[0], right)) {
    Write(param, CGeoTypeParam::kVogLSection, {length[3], length[4], length[0], length[5]});
    return true;
  }
  return false;
}

bool CGeoTypeManage::CreateEdge8_Vog(const CGeBorderArray& edges, CGeoTypeParam& param) {
  if (!AllLines(edges)) return false;

  double length[8];
  double angle[8];
  for (int i = 0; i < 8; ++i) {
    length[i] = edges[i].GetLength();
    angle[i] = InteriorAngle(edges, i);
  }

  bool regular = true;
  for (int i = 1; i < 8; ++i)
    regular = regular && Equal(angle[i], angle[0]) && Equal(length[i], length[0]);
  if (regular) {
    if (!IsHorizontal(edges[2])) return false;
    Write(param, CGeoTypeParam::kVogOctagon, {(1.0 + std::numbers::sqrt2) * length[0]});
    return true;
  }

  // The corners P0 .. P7 of a T standing on its stem, the flange on top.
  const double right = kPi / 2.0;
  const double reflex = 1.5 * kPi;
  const double tCorners[8] = {right, right, reflex, right, right, reflex, right, right};
  for (int k = 0; k < 8; ++k)
    if (!Equal(angle[k], tCorners[k])) return false;
  Write(param, CGeoTypeParam::kVogTSection,
        {length[5], length[6], length[1], length[0], length[2] + length[0], length[3]});
  return true;
}

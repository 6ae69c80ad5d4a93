#include <cmath>
#include <numbers>

#include <ktgeo/core/calc/CClockWiseJudge.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/calc/CGeoIntersectUtils.h>
#include <ktgeo/core/calc/CXYPlaneAngleCal.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/section/CGeoTypeManage.h>
#include <ktgeo/section/detail/EdgeRing.h>

// The recognisers of sloped and regular straight-edged outlines and of the outlines with arcs.

using ktgeo::detail::EdgeRing;
using ktgeo::detail::MidPointOf;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kTwoPi = 2 * std::numbers::pi;

// A trapezoid side shorter than this rounds to nothing.
constexpr double kLeastTrapezoidSide = 0.5001;
// The angle tolerance of the directions of the five-line outline.
constexpr double kAngleTol = 1e-4;
// The two half circles of a circle add up to a whole one within this.
constexpr double kHalfCircleSumTol = 1e-6;

// A direction folded into [0, pi]: the undirected angle of a line.
double LineAngle(const OdGeVector2d& direction) {
  const double angle = direction.angle();
  return angle > kPi ? angle - kPi : angle;
}

// The kit arc of an outline's edge from `from` to `to` with `bulge`, always counter-clockwise: a clockwise
// edge is read from its end.
OdGeCircArc2d CounterClockwiseArc(const OdGePoint2d& from, const OdGePoint2d& to, double bulge) {
  return bulge > 0 ? OdGeCircArc2d(from, to, bulge) : OdGeCircArc2d(to, from, -bulge);
}

// +1 for a counter-clockwise loop of points, -1 for a clockwise one, 0 for one without area.
int Turning(const OdArray<OdGePoint2d>& points) {
  const double area = CClockWiseJudge::AreaOfPolygon(points);
  return area > 0 ? 1 : area < 0 ? -1 : 0;
}

// Whether an arc edge with `bulge` bulges out of a loop that turns `turning`: a counter-clockwise arc
// leaves a counter-clockwise loop on its right, outwards.
bool BulgesOutwards(double bulge, int turning) {
  return turning != 0 && (bulge > 0) == (turning > 0);
}

}  // namespace

bool CGeoTypeManage::CreateIsoscelesTrapezoidParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring) {
  const EdgeRing edges(ring, 4);
  auto L = [&](int i) { return RoundedLength(edges[i]); };
  for (int i = 0; i < 4; ++i)
    if (L(i) < kLeastTrapezoidSide) return false;

  int k = 0;
  if (IsParallelTo(edges[0], edges[2])) {
    if (IsParallelTo(edges[1], edges[3]) || std::fabs(L(1) - L(3)) > s_LenTol) return false;
  } else {
    if (!IsParallelTo(edges[1], edges[3]) || std::fabs(L(0) - L(2)) > s_LenTol) return false;
    k = 1;
  }
  // The parallel sides of a simple trapezoid run opposite ways; running alike, the legs cross.
  if (IsSameDirection(edges.Direction(k), edges.Direction(k + 2))) return false;

  const OdGePoint2d midK = edges.Mid(k);
  const OdGePoint2d midOpposite = edges.Mid(k + 2);
  // The axis must be exactly perpendicular, so the kit's own tolerance is used here.
  if (!edges[k].isPerpendicularTo(OdGeLineSeg2d(midK, midOpposite))) return false;

  const bool kIsLonger = L(k + 2) < L(k);
  const double top = kIsLonger ? L(k + 2) : L(k);
  const double bottom = kIsLonger ? L(k) : L(k + 2);
  // From the longer side towards the shorter one.
  const OdGeVector2d up = kIsLonger ? midOpposite - midK : midK - midOpposite;
  double rotation = up.angle() - kHalfPi;
  if (rotation < 0) rotation += kTwoPi;
  const OdArray<double> values = {top, bottom, midK.distanceTo(midOpposite)};
  WriteRecognised(param, CGeoTypeParam::kIsoscelesTrapezoid, values, MidPointOf(midK, midOpposite), rotation,
                  0);
  return true;
}

bool CGeoTypeManage::CreateEvenPolygonParam(CGeoTypeParam& param, const OdGeLineSeg2d* ring, int n) {
  const EdgeRing edges(ring, n);
  // The side and an identity placement stand in the record before the tests: a refused pentagon leaves
  // them there.
  param.placement = OdGeMatrix3d::kIdentity;
  param.parameterValues = {edges.Length(0)};

  OdGePoint2d centre;
  double rotation = 0.0;
  if (n % 2 == 0) {
    centre = MidPointOf(edges.Mid(0), edges.Mid(n / 2));
    // A turn by a whole number of corners draws the same polygon, so the least one is written.
    const double cornerTurn = kTwoPi / n;
    rotation = LineAngle(edges.Direction(0));
    while (rotation > cornerTurn)
      rotation -= cornerTurn;
  } else {
    int top = 0;
    for (int k = 1; k < n; ++k)
      if (edges.Start(k).y > edges.Start(top).y) top = k;
    // The axis runs from the top vertex to the middle of the edge opposite it; the reference point lies
    // on it at the height of the top vertex's neighbours.
    const OdGeLineSeg2d axis(edges.Start(top), edges.Mid(top + n / 2));
    const OdGeLineSeg2d chord(edges.Start(top + 1), edges.Start(top - 1));
    if (!CGeoIntersectUtils::IntersectWith2d(axis, chord, centre)) return false;
    rotation = axis.direction().angle() - 3 * kHalfPi;
    if (rotation < 0) rotation += kTwoPi;
  }
  WriteRecognised(param, param.type, param.parameterValues, centre, rotation, 0);
  return true;
}

bool CGeoTypeManage::CreateFiveLineParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points) {
  auto p = [&](int i) { return points[GetValidVal(i, 5)]; };
  auto distinct = [](const OdGePoint2d& a, const OdGePoint2d& b) { return a.distanceTo(b) > s_maxZero; };

  // Vertex v is the apex: its neighbours (the corners) and the two far vertices (the bottom) lie on
  // parallel lines, and the apex stands over the middle of the bottom. A reading whose apex points
  // inwards or whose corners lie inside the bottom's width is not the outline; the next vertex is tried.
  for (int v = 0; v < 5; ++v) {
    const OdGePoint2d apex = p(v);
    if (!distinct(p(v - 1), p(v + 1)) || !distinct(p(v - 2), p(v + 2))) continue;
    const OdGeLine2d cornerLine(p(v - 1), p(v + 1));
    const OdGeLine2d bottomLine(p(v - 2), p(v + 2));
    if (!IsParallelTo(cornerLine, bottomLine)) continue;
    if (!(std::fabs(apex.distanceTo(p(v - 2)) - apex.distanceTo(p(v + 2))) < s_LenTol)) continue;

    const OdGePoint2d foot = CGeoIntersectUtils::ClosePointTo(cornerLine, apex);
    const OdGeVector2d up = apex - foot;
    if (up.length() <= s_maxZero) continue;
    const OdGeVector2d upward = up / up.length();
    double rotation = CXYPlaneAngleCal::Get2PIXAngle(up, kAngleTol) - kHalfPi;
    if (rotation < 0) rotation += kTwoPi;

    const OdGeVector2d bottomDirection = (p(v + 2) - p(v - 2)) / p(v - 2).distanceTo(p(v + 2));
    const OdGeLine2d axis(apex, bottomDirection.perpVector());
    const OdGePoint2d cornerLevel = CGeoIntersectUtils::ClosePointTo(axis, p(v + 1));
    const OdGePoint2d bottomLevel = CGeoIntersectUtils::ClosePointTo(axis, p(v + 2));
    const OdGePoint2d cornerOverBottomA = CGeoIntersectUtils::ClosePointTo(bottomLine, p(v - 1));
    const OdGePoint2d cornerOverBottomB = CGeoIntersectUtils::ClosePointTo(bottomLine, p(v + 1));
    // Signed: the bottom below the corners, each corner outside the bottom end on its side.
    const double depth = (cornerLevel - bottomLevel).dotProduct(upward);
    const double reachA = (cornerOverBottomA - p(v - 2)).dotProduct(-bottomDirection);
    const double reachB = (cornerOverBottomB - p(v + 2)).dotProduct(bottomDirection);
    if (depth < -s_maxZero || reachA < -s_maxZero || reachB < -s_maxZero) continue;

    double left = std::fabs(reachA);
    double right = std::fabs(reachB);
    // The section's X runs a quarter turn clockwise of the apex direction; when the bottom runs against
    // it from vertex v - 2 to v + 2, vertex v - 2 is on the right.
    const OdGeVector2d sectionX(upward.y, -upward.x);
    if (bottomDirection.dotProduct(sectionX) < 0) Swap(left, right);
    const OdArray<double> values = {apex.distanceTo(cornerLevel), cornerLevel.distanceTo(bottomLevel), left,
                                    right, p(v - 2).distanceTo(p(v + 2))};
    WriteRecognised(param, CGeoTypeParam::kFiveLine, values, foot, rotation, 0);
    param.basePoint.z = 0.0;
    return true;
  }
  return false;
}

bool CGeoTypeManage::GetCircArcParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                                     const OdArray<double>& bulges) {
  auto isHalfCircle = [](double bulge) { return std::fabs(std::fabs(bulge) - 1.0) < s_maxZero; };
  auto isZero = [](double bulge) { return std::fabs(bulge) < s_maxZero; };
  const OdGePoint2d p0 = points[0];
  const OdGePoint2d p1 = points[1];
  const double b0 = bulges[0];
  const double b1 = bulges[1];

  if (isHalfCircle(b0) && isHalfCircle(b1)) {
    // The two halves of a circle turn the same way; turning opposite ways they lie on one side of the
    // chord and enclose nothing.
    if (std::fabs(std::fabs(b0) + std::fabs(b1) - 2.0) >= kHalfCircleSumTol || (b0 > 0) != (b1 > 0))
      return false;
    // The turn of the chord is written as well, so that the built circle has the drawn vertices.
    WriteRecognised(param, CGeoTypeParam::kCircle, OdArray<double>{p0.distanceTo(p1)}, MidPointOf(p0, p1),
                    LineAngle(p1 - p0), 0);
    return true;
  }

  // One edge is the arc, the other the chord.
  int arcEdge = 0;
  if (isZero(b0)) {
    if (isZero(b1)) return false;
    arcEdge = 1;
  } else if (!isZero(b1)) {
    return false;
  }
  const double bulge = arcEdge == 0 ? b0 : b1;

  param.type = CGeoTypeParam::kCircularSegment;
  const OdGeCircArc2d arc =
      arcEdge == 0 ? CounterClockwiseArc(p0, p1, bulge) : CounterClockwiseArc(p1, p0, bulge);
  // The bulge is twice the rise over the chord, for arcs shorter and longer than a half circle alike.
  const double chord = p0.distanceTo(p1);
  param.parameterValues = isHalfCircle(bulge) ? OdArray<double>{2 * arc.radius(), arc.radius()}
                                              : OdArray<double>{chord, std::fabs(bulge) * chord / 2};
  CreateSemiCircle(param, arc);
  return true;
}

void CGeoTypeManage::CreateSemiCircle(CGeoTypeParam& param, const OdGeCircArc2d& arc) {
  const OdGePoint2d centre = arc.center();
  const double startAngle = (arc.startPoint() - centre).angle();
  double endAngle = (arc.endPoint() - centre).angle();
  if (endAngle < startAngle) endAngle += kTwoPi;
  // The arc's middle points up in the section's own frame.
  double rotation = (startAngle + endAngle) / 2 - kHalfPi;
  if (rotation > kTwoPi) rotation -= kTwoPi;

  param.mirroredFlag = 0;
  param.basePoint.x = centre.x;
  param.basePoint.y = centre.y;
  param.rotationAngle = rotation;
  param.placement = ComposePlacement(centre, rotation, 0);
}

bool CGeoTypeManage::CreateTYXZParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                                     const OdArray<double>& bulges) {
  auto p = [&](int i) { return points[GetValidVal(i, 4)]; };
  auto b = [&](int i) { return bulges[GetValidVal(i, 4)]; };
  auto isZero = [](double bulge) { return std::fabs(bulge) < s_maxZero; };

  // Edges s and s + 2 are the straight sides, edges a and a + 2 the half-circle ends.
  int side = 0;
  int end = 1;
  if (!isZero(b(0))) {
    if (!isZero(b(1))) return false;
    side = 1;
    end = 0;
  }
  if (!isZero(b(side + 2)) || std::fabs(b(end) - b(end + 2)) > s_maxZero ||
      !(std::fabs(std::fabs(b(end)) - 1.0) < s_maxZero))
    return false;
  const OdGeLineSeg2d sideChord(p(side), p(side + 1));
  const OdGeLineSeg2d endChord(p(end), p(end + 1));
  if (!IsParallelTo(sideChord, OdGeLineSeg2d(p(side + 2), p(side + 3))) ||
      !IsParallelTo(endChord, OdGeLineSeg2d(p(end + 2), p(end + 3))) ||
      !IsPerpendicularTo(sideChord, endChord))
    return false;
  // Ends bitten into the rectangle have the same chords and bulges, turned against the outline.
  if (!BulgesOutwards(b(end), Turning(points))) return false;

  const double radius = OdGeCircArc2d(p(end), p(end + 1), b(end)).radius();
  const OdArray<double> values = {2 * radius, sideChord.length()};
  WriteRecognised(param, CGeoTypeParam::kObround, values, MidPointOf(p(side), p(side + 2)),
                  LineAngle(p(side + 1) - p(side)), 0);
  param.basePoint.z = 0.0;
  return true;
}

bool CGeoTypeManage::CreateSCJBZParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                                      const OdArray<double>& bulges) {
  const double b0 = bulges[0];
  const double b1 = bulges[1];
  // Each arc is more than a half circle, and both belong to equal circles.
  if (std::fabs(b0 - b1) > s_maxZero || !(std::fabs(b0) > 1.0)) return false;

  const OdGeCircArc2d first(points[0], points[1], b0);
  const OdGeCircArc2d second(points[1], points[0], b1);
  const OdGePoint2d firstCentre = first.center();
  const OdGePoint2d secondCentre = second.center();
  const OdArray<double> values = {2 * first.radius(), firstCentre.distanceTo(secondCentre)};
  WriteRecognised(param, CGeoTypeParam::kTwoCircleUnion, values, MidPointOf(firstCentre, secondCentre),
                  LineAngle(secondCentre - firstCentre), 0);
  param.basePoint.z = 0.0;
  return true;
}

bool CGeoTypeManage::CreateSZJBZParam(CGeoTypeParam& param, const OdArray<OdGePoint2d>& points,
                                      const OdArray<double>& bulges) {
  auto p = [&](int i) { return points[GetValidVal(i, 4)]; };
  auto b = [&](int i) { return bulges[GetValidVal(i, 4)]; };
  auto chord = [&](int i) { return OdGeLineSeg2d(p(i), p(i + 1)); };

  for (int i = 0; i < 4; ++i)
    if (!(std::fabs(b(i)) >= s_maxZero)) return false;
  if (std::fabs(b(0) - b(2)) > s_maxZero || std::fabs(b(1) - b(3)) > s_maxZero) return false;
  // Edges k and k + 2 are the long arcs of the end circles, edges k + 1 and k + 3 the short arcs of the
  // middle circle between the cusps.
  int k = 0;
  if (std::fabs(b(0)) > 1.0) {
    if (std::fabs(b(1)) > 1.0) return false;
  } else {
    if (std::fabs(b(1)) < 1.0) return false;
    k = 1;
  }
  if (!IsParallelTo(chord(k), chord(k + 2)) || !IsParallelTo(chord(k + 1), chord(k + 3)) ||
      !IsPerpendicularTo(chord(k), chord(k + 1)))
    return false;
  // Every arc bulges out of the outline; turned against it the arcs cross.
  const int turning = Turning(points);
  if (!BulgesOutwards(b(k), turning) || !BulgesOutwards(b(k + 1), turning)) return false;

  const OdGeCircArc2d endArc(p(k), p(k + 1), b(k));
  const OdGeCircArc2d middleArc(p(k + 1), p(k + 2), b(k + 1));
  const OdGeCircArc2d otherMiddleArc(p(k + 3), p(k), b(k + 3));
  if (std::fabs(endArc.radius() - middleArc.radius()) > s_LenTol ||
      !CGeoBaseCalculate::IsEqualPoint(middleArc.center(), otherMiddleArc.center(), s_LenTol))
    return false;

  const OdGePoint2d middle = middleArc.center();
  const double across = LineAngle(p(k + 3) - p(k + 2));
  const OdArray<double> values = {2 * endArc.radius(), middle.distanceTo(endArc.center())};
  WriteRecognised(param, CGeoTypeParam::kThreeCircleUnion, values, middle, across, 0);
  param.basePoint.z = 0.0;
  // The rotation names the direction across the row of circles; the built row lies along X, so the
  // placement turns a quarter turn less.
  param.placement = ComposePlacement(middle, across - kHalfPi, 0);
  return true;
}

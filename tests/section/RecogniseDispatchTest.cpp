/*
 * Checks which outlines CGeoTypeManage accepts, which type each one gets, and that the form of the
 * input does not change the answer. Outlines are written as point lists or generated, then passed
 * as 2D points, 3D points, points with bulges, or a polyline. Refusals must show as false from
 * GetGeoParam or as kNoType from GetGeoType. Tests of equivalent inputs read one form first as the
 * reference and compare the other records with it through ExpectSameRecord.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/section/CGeoTypeCreate.h>
#include <ktgeo/section/CGeoTypeManage.h>
#include <ktgeo/section/CGeoTypeParam.h>

#include "RecogniseOutlines.h"

namespace {

using recognise_test::Moved;
using recognise_test::Outline;
using recognise_test::PointsOf;
using recognise_test::Straight;

constexpr double kPi = std::numbers::pi;

// The regular polygon of `n` sides of length `side`, its bottom side along X from the origin.
Outline RegularPolygon(int n, double side) {
  std::vector<OdGePoint2d> points;
  OdGePoint2d corner(0.0, 0.0);
  // Each corner is stored before the step to the next one, so the walk ends back at the origin
  // without storing it twice; a repeated end point would make the outline refusable. The heading
  // grows by 2pi / n per side, which gives a counter-clockwise polygon. For n = 5 and side 100 the
  // first corners are (0, 0), (100, 0) and about (130.9, 95.1).
  for (int k = 0; k < n; ++k) {
    points.push_back(corner);
    const double heading = 2.0 * kPi * k / n;
    corner.set(corner.x + side * std::cos(heading), corner.y + side * std::sin(heading));
  }
  return Straight(points);
}

void ExpectSameRecord(const CGeoTypeParam& a, const CGeoTypeParam& b) {
  EXPECT_EQ(a.type, b.type);
  // A length mismatch ends this helper before the loop can index past the shorter list, so the
  // flag, base point, rotation and placement then go uncompared.
  ASSERT_EQ(a.parameterValues.length(), b.parameterValues.length());
  for (unsigned i = 0; i < a.parameterValues.length(); ++i)
    EXPECT_DOUBLE_EQ(a.parameterValues[i], b.parameterValues[i]) << i;
  EXPECT_EQ(a.mirroredFlag, b.mirroredFlag);
  EXPECT_TRUE(a.basePoint.isEqualTo(b.basePoint));
  EXPECT_DOUBLE_EQ(a.rotationAngle, b.rotationAngle);
  EXPECT_TRUE(a.placement.isEqualTo(b.placement));
}

TEST(RecogniseDispatch, OutlinesThatCannotBeSectionsAreRefused) {
  // Two rows are a plain 200 by 100 rectangle with one point too many. One repeats the first
  // point, which leaves a closing edge of zero length; the other splits a corner into two points
  // 0.005 apart in x and in y. Neither may be tidied into a rectangle. The fourteen-corner row is
  // right-angled throughout and is refused all the same.
  const struct {
    const char* name;
    std::vector<OdGePoint2d> points;
  } kRefused[] = {
      {"no point", {}},
      {"two points", {{0, 0}, {200, 0}}},
      {"first point repeated at the end", {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}}},
      {"two points 0.005 apart", {{0, 0}, {200, 0}, {200.005, 0.005}, {200, 100}, {0, 100}}},
      {"fourteen right angles",
       {{0, 0},
        {600, 0},
        {600, 100},
        {500, 100},
        {500, 200},
        {400, 200},
        {400, 300},
        {300, 300},
        {300, 200},
        {200, 200},
        {200, 100},
        {100, 100},
        {100, 200},
        {0, 200}}},
      {"eight edges neither right-angled nor regular",
       {{0, 0}, {300, 0}, {400, 100}, {400, 200}, {300, 300}, {0, 300}, {-50, 200}, {-50, 100}}},
      {"seven sloped edges", {{0, 0}, {300, 0}, {350, 100}, {300, 200}, {150, 260}, {0, 200}, {-50, 100}}},
  };
  for (const auto& [name, points] : kRefused) {
    SCOPED_TRACE(name);
    const Outline outline = Straight(points);
    CGeoTypeParam param;
    EXPECT_FALSE(CGeoTypeManage::GetGeoParam(param, PointsOf(outline)));
    // Both entry points must agree: a refusal by GetGeoParam is kNoType from GetGeoType.
    EXPECT_EQ(CGeoTypeManage::GetGeoType(PointsOf(outline)), CGeoTypeParam::kNoType);
  }
}

TEST(RecogniseDispatch, RegularPolygonsGetTheirTypeAndSide) {
  const struct {
    int sides;
    CGeoTypeParam::GeometricalType type;
  } kRegular[] = {
      {5, CGeoTypeParam::kRegularPentagon},
      {6, CGeoTypeParam::kRegularHexagon},
      {8, CGeoTypeParam::kRegularOctagon},
  };
  for (const auto& [sides, type] : kRegular) {
    SCOPED_TRACE(sides);
    // Variants yields every start vertex in both directions, each in place and moved, so the
    // pentagon is read 5 * 2 * 2 = 20 times and the octagon 32 times.
    for (const Outline& drawn : recognise_test::Variants(RegularPolygon(sides, 100.0))) {
      CGeoTypeParam param;
      ASSERT_TRUE(CGeoTypeManage::GetGeoParam(param, PointsOf(drawn)));
      EXPECT_EQ(param.type, type);
      ASSERT_EQ(param.parameterValues.length(), 1u);
      EXPECT_NEAR(param.parameterValues[0], 100.0, 1e-9);
    }
  }

  // One corner of a pentagon off by 0.01 radian is no longer regular.
  Outline skewed = RegularPolygon(5, 100.0);
  // Point 2 swings about point 1, so the side between them keeps its length of 100 while the
  // corner angles change and the next side shortens by about 1.
  skewed.points[2].rotateBy(0.01, skewed.points[1]);
  // Only the pentagon type is ruled out, so another five-edged reading or kNoType would also pass.
  EXPECT_NE(CGeoTypeManage::GetGeoType(PointsOf(skewed)), CGeoTypeParam::kRegularPentagon);
}

TEST(RecogniseDispatch, EachEdgeCountReachesItsRecognisersInOrder) {
  // Built outlines of every straight-edged code; where two recognisers share an edge count (T and Z,
  // cross and I, trapezoid and the orthogonal trapezoid) both must be reached.
  const struct {
    CGeoTypeParam::GeometricalType type;
    std::vector<double> values;
  } kBuilt[] = {
      {CGeoTypeParam::kRectangle, {200, 100}},
      {CGeoTypeParam::kLSection, {60, 240, 180, 50}},
      {CGeoTypeParam::kTSection, {80, 40, 120, 30, 200}},
      {CGeoTypeParam::kZSection, {120, 30, 160, 40, 300, 50}},
      {CGeoTypeParam::kFSection, {120, 50, 150, 100, 40, 200, 60}},
      {CGeoTypeParam::kCross, {100, 60, 150, 120, 40, 200}},
      {CGeoTypeParam::kISection, {40, 300, 200, 50, 400, 60}},
      {CGeoTypeParam::kHaunchedISection, {40, 300, 200, 50, 400, 60, 30, 70}},
      {CGeoTypeParam::kIsoscelesTrapezoid, {200, 400, 300}},
      {CGeoTypeParam::kRectangleUnderTrapezoid, {500, 300, 100, 400}},
      {CGeoTypeParam::kFiveLine, {150, 100, 60, 80, 300}},
  };
  // Only the type is compared here, so the values just have to build an outline of that type.
  // Where types share an edge count, a recogniser tried earlier must decline the outline for the
  // later one to be reached.
  for (const auto& [type, values] : kBuilt) {
    SCOPED_TRACE(static_cast<int>(type));
    CGeoTypeParam record;
    record.type = type;
    for (double value : values)
      record.parameterValues.append(value);
    OdArray<OdGePoint3d> points;
    OdArray<double> bulges;
    ASSERT_TRUE(CGeoTypeCreate::CreateOriginalGeo(points, bulges, record));
    // The bulges filled in by the build are not passed on, which loses nothing because the listed
    // types have straight edges only.
    EXPECT_EQ(CGeoTypeManage::GetGeoType(points), type);
  }
}

TEST(RecogniseDispatch, BulgesAllNearZeroReadAsStraightEdges) {
  const Outline rectangle = Straight({{0, 0}, {200, 0}, {200, 100}, {0, 100}});
  CGeoTypeParam straight;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(straight, PointsOf(rectangle)));
  CGeoTypeParam nearlyStraight;
  // Both signs and an exact zero are covered. An arc rises by its bulge times half the chord, so
  // the largest value, 5e-7 on the closing edge of length 100, bends it by only 0.000025.
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(nearlyStraight, PointsOf(rectangle),
                                          OdArray<double>{1e-7, -1e-7, 0.0, 5e-7}));
  ExpectSameRecord(straight, nearlyStraight);
}

TEST(RecogniseDispatch, BulgedInputOfTheWrongShapeIsRefused) {
  CGeoTypeParam param;
  // The first call supplies one bulge per point, so it is the three-point outline itself that is
  // refused; the second is one bulge short. The single point has a matching bulge count and is
  // still refused, and an empty polyline yields kNoType.
  const OdArray<OdGePoint2d> three{{0, 0}, {200, 0}, {100, 150}};
  EXPECT_FALSE(CGeoTypeManage::GetGeoParam(param, three, OdArray<double>{0.0, 0.3, 0.0}));
  EXPECT_FALSE(CGeoTypeManage::GetGeoParam(param, three, OdArray<double>{0.0, 0.3}));
  EXPECT_FALSE(CGeoTypeManage::GetGeoParam(param, OdArray<OdGePoint2d>{{0, 0}}, OdArray<double>{1.0}));
  EXPECT_EQ(CGeoTypeManage::GetGeoType(OdArray<OdGePoint2d>{{0, 0}, {300, 0}}, OdArray<double>{1.0}),
            CGeoTypeParam::kNoType);
  EXPECT_EQ(CGeoTypeManage::GetGeoType(KtDbPLine()), CGeoTypeParam::kNoType);
}

TEST(RecogniseDispatch, EveryInputFormReadsTheSameOutline) {
  // The rectangle is moved off the origin so that a form that loses its position shows up in the
  // base point or placement.
  const Outline rectangle = Moved(Straight({{0, 0}, {200, 0}, {200, 100}, {0, 100}}), 40, 70);
  CGeoTypeParam fromPoints;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(fromPoints, PointsOf(rectangle)));

  // The constant height of 35 must leave no trace in the record, with or without a bulge list.
  OdArray<OdGePoint3d> raised;
  for (const OdGePoint2d& point : rectangle.points)
    raised.append(OdGePoint3d(point.x, point.y, 35.0));
  CGeoTypeParam fromRaised;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(fromRaised, raised));
  ExpectSameRecord(fromPoints, fromRaised);
  CGeoTypeParam fromRaisedWithBulges;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(fromRaisedWithBulges, raised, OdArray<double>{0, 0, 0, 0}));
  ExpectSameRecord(fromPoints, fromRaisedWithBulges);

  // A polyline is read as closed whatever its flag.
  KtDbPLine open = recognise_test::PolylineOf(rectangle);
  // PolylineOf closes the polyline, so the flag has to be cleared here for the open case to be
  // tested.
  open.setClosed(0);
  CGeoTypeParam fromPolyline;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(fromPolyline, open));
  ExpectSameRecord(fromPoints, fromPolyline);
  EXPECT_EQ(CGeoTypeManage::GetGeoType(open), CGeoTypeParam::kRectangle);
}

TEST(RecogniseDispatch, APolylineSeenFromBelowIsReadInPlan) {
  // An obround whose normal points down carries bulges of the other sign for the same arcs.
  const Outline obround{{{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {0.0, 1.0, 0.0, 1.0}};
  CGeoTypeParam inPlan;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(inPlan, PointsOf(obround), recognise_test::BulgesOf(obround)));

  // The points keep their coordinates; only the normal and the bulge signs change. If the normal
  // were ignored, bulges of -1 would turn the two half circles of radius 50 inwards, and the
  // outline would no longer match the obround read in plan.
  KtDbPLine fromBelow = recognise_test::PolylineOf(obround);
  fromBelow.setNormal(OdGeVector3d(0.0, 0.0, -1.0));
  for (int i = 0; i < fromBelow.numVerts(); ++i)
    fromBelow.setBulgeAt(i, -obround.bulges[i]);
  CGeoTypeParam read;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(read, fromBelow));
  ExpectSameRecord(inPlan, read);
}

}  // namespace

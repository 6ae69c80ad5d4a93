#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/section/CGeoTypeManage.h>

#include <support/SectionDrawings.h>

#include "RecogniseTestSupport.h"

using namespace section_test;

namespace {

constexpr double kPi = std::numbers::pi;

// A record that already holds values, so that a recogniser is seen to replace them.
CGeoTypeParam UsedRecord() {
  CGeoTypeParam record;
  record.parameterValues = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  return record;
}

void ExpectValues(const CGeoTypeParam& record, const std::vector<double>& expected, double tol = 1e-9) {
  ASSERT_EQ(record.parameterValues.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(record.parameterValues[static_cast<unsigned>(i)], expected[i], tol) << "value " << i;
}

// Outlines whose unsigned measures match a catalogue outline although a part of them points inwards or
// crosses over, drawn anywhere, from any vertex, either way round: none is recognised.
TEST(SlopedRecognise, InwardAndCrossedLookalikesAreRefused) {
  struct Lookalike {
    const char* name;
    KtDbPLine outline;
  };
  const Lookalike lookalikes[] = {
      {"five lines, corners inside the bottom's width",
       Polyline({{-100, -50, 0}, {100, -50, 0}, {80, 0, 0}, {0, 60, 0}, {-80, 0, 0}})},
      {"five lines, apex pointing inwards",
       Polyline({{-100, -50, 0}, {100, -50, 0}, {120, 0, 0}, {0, -20, 0}, {-120, 0, 0}})},
      {"obround, ends bitten in",
       Polyline({{-150, -100, -1}, {150, -100, 0}, {150, 100, -1}, {-150, 100, 0}})},
      {"obround, ends of two senses",
       Polyline({{-150, -100, 0}, {150, -100, 1}, {150, 100, 0}, {-150, 100, -1}})},
      {"two half circles on one side", Polyline({{-100, 0, 1}, {100, 0, -1}})},
      // The three circles of diameter 200, 120 apart, with the end circles' arcs turned inwards.
      {"three circles, end arcs turned inwards",
       Polyline({{-60, -80, 1.0 / 3}, {60, -80, -2.0}, {60, 80, 1.0 / 3}, {-60, 80, -2.0}})},
      {"trapezoid with crossed legs", Polyline({{0, 0, 0}, {300, 0, 0}, {60, 200, 0}, {240, 200, 0}})},
      {"parallelogram", Polyline({{0, 0, 0}, {300, 0, 0}, {400, 200, 0}, {100, 200, 0}})},
      {"trapezoid with legs 10 apart in length",
       Polyline({{0, 0, 0}, {300, 0, 0}, {250, 200, 0}, {40, 200, 0}})},
  };
  for (const Lookalike& lookalike : lookalikes) {
    SCOPED_TRACE(lookalike.name);
    ExpectRecognisedNowhere(lookalike.outline);
  }
}

// Two points and their bulges: the circle, the segments over a chord of 200 and the union of two circles.
TEST(SlopedRecognise, TwoPointOutlinesByTheirBulges) {
  const double quarter = std::tan(kPi / 8);
  struct Row {
    const char* name;
    double b0;
    double b1;
    CGeoTypeParam::GeometricalType type;
    std::vector<double> values;
  };
  // A bulge b over a chord c rises |b| c / 2; equal bulges above 1 are two circles of radius
  // c (1 + b^2) / (4 b) whose centres lie on either side of the chord, c (b^2 - 1) / (4 b) from it.
  const double big = 1.5;
  const Row rows[] = {
      {"circle", 1, 1, CGeoTypeParam::kCircle, {200}},
      {"circle drawn clockwise", -1, -1, CGeoTypeParam::kCircle, {200}},
      {"half circle on the first edge", 1, 0, CGeoTypeParam::kCircularSegment, {200, 100}},
      {"quarter arc on the second edge", 0, quarter, CGeoTypeParam::kCircularSegment, {200, 100 * quarter}},
      {"quarter arc on the first edge", quarter, 0, CGeoTypeParam::kCircularSegment, {200, 100 * quarter}},
      {"arc longer than a half circle", 0, big, CGeoTypeParam::kCircularSegment, {200, 150}},
      {"arc longer than a half circle, clockwise", -big, 0, CGeoTypeParam::kCircularSegment, {200, 150}},
      {"two circles",
       big,
       big,
       CGeoTypeParam::kTwoCircleUnion,
       {200 * (1 + big * big) / (4 * big) * 2, 2 * 200 * (big * big - 1) / (4 * big)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CGeoTypeParam record = UsedRecord();
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam(record, Polyline({{-100, 30, row.b0}, {100, 30, row.b1}})));
    EXPECT_EQ(record.type, row.type);
    ExpectValues(record, row.values);
  }
  CGeoTypeParam record;
  EXPECT_FALSE(CGeoTypeManage::GetGeoParam(record, Polyline({{-100, 0, 1}, {100, 0, 0.5}})))
      << "a half circle and an arc";
}

TEST(SlopedRecognise, TrapezoidReadsFromTheLongerSide) {
  const KtDbPLine upright = Polyline({{-50, -20, 0}, {50, -20, 0}, {30, 20, 0}, {-30, 20, 0}});
  for (bool upsideDown : {false, true}) {
    SCOPED_TRACE(upsideDown ? "upside down" : "upright");
    CGeoTypeParam record;
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam(record, upsideDown ? Transformed(upright, Turn(kPi)) : upright));
    EXPECT_EQ(record.type, CGeoTypeParam::kIsoscelesTrapezoid);
    ExpectValues(record, {60, 100, 40});
    EXPECT_NEAR(record.rotationAngle, upsideDown ? kPi : 0.0, 1e-9);
  }
}

TEST(SlopedRecognise, RegularPolygonsReadTheirTurnAndCentre) {
  // A hexagon of side 50 whose edge 0 runs at 100 degrees: a turn by a corner less draws it too.
  KtDbPLine hexagon;
  OdGePoint2d corner(300, 100);
  for (int k = 0; k < 6; ++k) {
    hexagon.addVertexAt(k, corner, 0.0);
    corner +=
        OdGeVector2d(50 * std::cos((100 + 60 * k) * kPi / 180), 50 * std::sin((100 + 60 * k) * kPi / 180));
  }
  hexagon.setClosed(1);
  CGeoTypeParam record;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(record, hexagon));
  EXPECT_EQ(record.type, CGeoTypeParam::kRegularHexagon);
  ExpectValues(record, {50});
  EXPECT_NEAR(record.rotationAngle, 40 * kPi / 180, 1e-9);
  EXPECT_TRUE(RebuildsOutline(record, hexagon));

  // A pentagon with its top vertex up, drawn from another vertex: its reference point lies on the axis at
  // the height of the top vertex's neighbours.
  KtDbPLine pentagon;
  for (int k = 0; k < 5; ++k) {
    const double angle = kPi / 2 + 2 * kPi * (k + 2) / 5;
    pentagon.addVertexAt(k, OdGePoint2d(10 + 100 * std::cos(angle), 20 + 100 * std::sin(angle)), 0.0);
  }
  pentagon.setClosed(1);
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam(record, pentagon));
  EXPECT_EQ(record.type, CGeoTypeParam::kRegularPentagon);
  ExpectValues(record, {2 * 100 * std::sin(kPi / 5)});
  EXPECT_NEAR(record.rotationAngle, 0.0, 1e-9);
  EXPECT_NEAR(record.basePoint.x, 10, 1e-9);
  EXPECT_NEAR(record.basePoint.y, 20 + 100 * std::cos(2 * kPi / 5), 1e-9);
}

TEST(SlopedRecognise, FiveLinesReadTheirValuesEitherWayRound) {
  const KtDbPLine built = Build({"five lines", CGeoTypeParam::kFiveLine, {150, 100, 60, 80, 300}});
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "as built");
    CGeoTypeParam record = UsedRecord();
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam(record, Restarted(built, 2, reversed)));
    EXPECT_EQ(record.type, CGeoTypeParam::kFiveLine);
    ExpectValues(record, {150, 100, 60, 80, 300});
    EXPECT_NEAR(std::remainder(record.rotationAngle, 2 * kPi), 0.0, 1e-9);
    EXPECT_NEAR(record.basePoint.x, 0, 1e-9);
    EXPECT_NEAR(record.basePoint.y, 0, 1e-9);
  }
}

// The arc outlines with four points: each is read with the turn and centre the host expects, and its
// placement draws it where it was.
TEST(SlopedRecognise, ObroundAndThreeCirclesReadTheirTurn) {
  struct Row {
    const char* name;
    CatalogueCase section;
    double rotation;
  };
  const Row rows[] = {
      {"obround", {"obround", CGeoTypeParam::kObround, {200, 300}}, kPi / 6},
      // The turn names the direction across the row of circles.
      {"three circles", {"three circles", CGeoTypeParam::kThreeCircleUnion, {200, 120}}, kPi / 6 + kPi / 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KtDbPLine drawn = Transformed(Build(row.section), Move(400, -250) * Turn(kPi / 6));
    CGeoTypeParam record = UsedRecord();
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam(record, drawn));
    EXPECT_EQ(record.type, row.section.type);
    ExpectValues(record, row.section.values);
    EXPECT_NEAR(record.rotationAngle, row.rotation, 1e-9);
    EXPECT_NEAR(record.basePoint.x, 400, 1e-9);
    EXPECT_NEAR(record.basePoint.y, -250, 1e-9);
    EXPECT_TRUE(RebuildsOutline(record, drawn));
  }
}

}  // namespace

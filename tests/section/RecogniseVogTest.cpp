/*
 * Checks that the Vog recogniser names the shape of a closed outline and reads off its dimensions.
 * DrawnOutlines holds the accepted shapes; one test runs them through Variants, another as
 * polylines whose normal points down. Two further tables list outlines that have to be refused.
 * The remaining tests pin down what a call does to the caller's record: success replaces type and
 * values but leaves the placement, and refusal changes nothing.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/section/CGeoTypeManage.h>
#include <ktgeo/section/CGeoTypeParam.h>

#include "RecogniseOutlines.h"

namespace {

using recognise_test::Outline;
using recognise_test::Straight;
using recognise_test::Variants;

constexpr double kPi = std::numbers::pi;
constexpr double kValueTol = 1e-6;

// The bulge of an arc that sweeps `angle` radians, counter-clockwise.
double BulgeOf(double angle) {
  // A half circle gives tan(45°) = 1, a quarter about 0.414 and three quarters about 2.414.
  return std::tan(angle / 4.0);
}

// Half the side of a regular octagon of side 100 along its diagonal sides, and the height of an
// equilateral triangle of side 100.
const double kOctagonCorner = 100.0 / std::numbers::sqrt2;
const double kTriangleHeight = 50.0 * std::numbers::sqrt3;

struct VogCase {
  std::string name;
  Outline outline;
  CGeoTypeParam::GeometricalType type;
  std::vector<double> values;
};

// One outline of each code as a host draws it, in the orientation the family is bound to, with the
// values worked out by hand from its dimensions.
std::vector<VogCase> DrawnOutlines() {
  // In the quarter annulus the outer arc runs counter-clockwise from (200, 0) to (0, 200) and the
  // inner one comes back clockwise, so the same bulge appears there with a minus sign.
  const double quarter = BulgeOf(kPi / 2.0);
  // About 70.71, the width each slanted side takes off a corner. The octagon is therefore 2a + 100
  // = 241.42 wide, which equals its expected value.
  const double a = kOctagonCorner;
  // About 86.6, so a side going 50 across and h up is 100 long. That makes the first hexagon
  // equal-sided, while the second has flats of 200.
  const double h = kTriangleHeight;
  // An arc rises by its bulge times half its chord: over a chord of 200, bulges 0.5, 1 and 2 rise
  // 50, 100 and 200, the heights expected for the segments. Two arcs on one chord form a circle
  // when their sweeps add up to a full turn; the unequal pair is a quarter and three quarters on a
  // chord of 300, so the diameter is 300 / sin 45° = 424.26. In the T, 120 and 160 are the
  // overhangs right and left of the stem.
  return {
      {"rectangle",
       Straight({{0, 0}, {200, 0}, {200, 100}, {0, 100}}),
       CGeoTypeParam::kVogRectangle,
       {200, 100}},
      {"circle", {{{0, 0}, {300, 0}}, {1.0, 1.0}}, CGeoTypeParam::kVogCircle, {300}},
      {"circle of unequal arcs",
       {{{0, 0}, {300, 0}}, {BulgeOf(kPi / 2.0), BulgeOf(1.5 * kPi)}},
       CGeoTypeParam::kVogCircle,
       {300.0 * std::numbers::sqrt2}},
      {"quarter annulus",
       {{{200, 0}, {0, 200}, {0, 100}, {100, 0}}, {quarter, 0.0, -quarter, 0.0}},
       CGeoTypeParam::kVogAnnularSector,
       {100, 200, kPi / 2.0}},
      {"L with its long leg on top",
       Straight({{0, 0}, {40, 0}, {40, 160}, {200, 160}, {200, 200}, {0, 200}}),
       CGeoTypeParam::kVogLSection,
       {160, 40, 200, 200}},
      {"T on its stem",
       Straight({{120, 0}, {180, 0}, {180, 200}, {300, 200}, {300, 250}, {-40, 250}, {-40, 200}, {120, 200}}),
       CGeoTypeParam::kVogTSection,
       {120, 50, 160, 50, 250, 60}},
      {"square on a corner",
       Straight({{0, 100}, {100, 0}, {200, 100}, {100, 200}}),
       CGeoTypeParam::kVogSquareOnCorner,
       {200}},
      {"equal-sided hexagon",
       Straight({{50, 0}, {150, 0}, {200, h}, {150, 2 * h}, {50, 2 * h}, {0, h}}),
       CGeoTypeParam::kVogEqualSidedHexagon,
       {200}},
      {"hexagon with long flats",
       Straight({{50, 0}, {250, 0}, {300, h}, {250, 2 * h}, {50, 2 * h}, {0, h}}),
       CGeoTypeParam::kVogHexagon,
       {200, 2 * h, 300}},
      {"rectangle with a trapezoid cap",
       Straight({{0, 0}, {300, 0}, {300, 200}, {250, 260}, {50, 260}, {0, 200}}),
       CGeoTypeParam::kVogCappedRectangle,
       {300, 60, 200, 200}},
      {"regular octagon",
       Straight({{a, 0},
                 {a + 100, 0},
                 {2 * a + 100, a},
                 {2 * a + 100, a + 100},
                 {a + 100, 2 * a + 100},
                 {a, 2 * a + 100},
                 {0, a + 100},
                 {0, a}}),
       CGeoTypeParam::kVogOctagon,
       {(1.0 + std::numbers::sqrt2) * 100.0}},
      {"rectangle with an arched top",
       {{{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {0.0, 0.0, 0.5, 0.0}},
       CGeoTypeParam::kVogArcSidedRectangle,
       {100, 200, 50}},
      {"rectangle with a gable",
       Straight({{0, 0}, {200, 0}, {200, 100}, {100, 180}, {0, 100}}),
       CGeoTypeParam::kVogPointedRectangle,
       {100, 200, 80}},
      {"half disc", {{{-100, 0}, {100, 0}}, {0.0, 1.0}}, CGeoTypeParam::kVogHighSegment, {100, 200}},
      {"major segment", {{{-100, 0}, {100, 0}}, {0.0, 2.0}}, CGeoTypeParam::kVogHighSegment, {200, 200}},
      {"flat segment", {{{-100, 0}, {100, 0}}, {0.0, 0.5}}, CGeoTypeParam::kVogLowSegment, {50, 200}},
      {"obround",
       {{{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {0.0, 1.0, 0.0, 1.0}},
       CGeoTypeParam::kVogObround,
       {100, 200}},
  };
}

void ExpectValues(const CGeoTypeParam& param, const std::vector<double>& expected) {
  // Stops before the loop can index past the end of a shorter list. It leaves only this helper;
  // the calling test goes on.
  ASSERT_EQ(param.parameterValues.length(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(param.parameterValues[i], expected[i], kValueTol) << "value " << i;
}

TEST(RecogniseVog, EveryCodeFromItsDrawnOutlineWhateverTheStartAndDirection) {
  for (const VogCase& row : DrawnOutlines()) {
    SCOPED_TRACE(row.name);
    int variant = 0;
    for (const Outline& drawn : Variants(row.outline)) {
      SCOPED_TRACE(variant++);
      // A fresh record for each variant, so that values from the one before cannot pass for a
      // result.
      CGeoTypeParam param;
      ASSERT_TRUE(CGeoTypeManage::GetGeoParam_Vog(param, recognise_test::PointsOf(drawn),
                                                  recognise_test::BulgesOf(drawn)));
      EXPECT_EQ(param.type, row.type);
      ExpectValues(param, row.values);
      EXPECT_EQ(CGeoTypeManage::GetGeoType_Vog(recognise_test::PolylineOf(drawn)), row.type);
    }
  }
}

// Each row takes a shape from DrawnOutlines and turns its cap, arc or apex the other way. The
// gable's apex at 180, for example, becomes a notch at 20, again 80 from the edge at 100.
TEST(RecogniseVog, InwardCapsArcsAndApexesAreRefused) {
  const double quarter = BulgeOf(kPi / 2.0);
  // The half circle drawn out and back encloses no area, because its second arc retraces the
  // first. The sector's inner arc joins the same two points on the same circle but goes the long
  // way round, 270° instead of 90°.
  const struct {
    const char* name;
    Outline outline;
  } kInward[] = {
      {"trapezoid cut into the top",
       Straight({{0, 0}, {300, 0}, {300, 200}, {250, 140}, {50, 140}, {0, 200}})},
      {"arc bent into the top", {{{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {0.0, 0.0, -0.5, 0.0}}},
      {"notch in the top", Straight({{0, 0}, {200, 0}, {200, 100}, {100, 20}, {0, 100}})},
      {"half circle drawn out and back", {{{0, 0}, {300, 0}}, {1.0, -1.0}}},
      {"obround ends bitten in", {{{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {0.0, -1.0, 0.0, -1.0}}},
      {"sector whose inner arc wraps round the centre",
       {{{200, 0}, {0, 200}, {0, 100}, {100, 0}}, {quarter, 0.0, BulgeOf(1.5 * kPi), 0.0}}},
  };
  for (const auto& [name, outline] : kInward) {
    SCOPED_TRACE(name);
    for (const Outline& drawn : Variants(outline)) {
      CGeoTypeParam param;
      EXPECT_FALSE(CGeoTypeManage::GetGeoParam_Vog(param, recognise_test::PointsOf(drawn),
                                                   recognise_test::BulgesOf(drawn)));
      EXPECT_EQ(param.type, CGeoTypeParam::kNoType);
    }
  }
}

TEST(RecogniseVog, OtherShapesAndOrientationsAreRefusedAndLeaveTheRecordAlone) {
  const double c = std::cos(kPi / 4.0) * 100.0;
  // Among the near misses, ends of bulge 0.9 rise 45 where a half circle on a chord of 100 needs
  // 50, and two arcs of bulge 0.5 sweep about 106° each, far short of a full turn.
  const struct {
    const char* name;
    Outline outline;
  } kOthers[] = {
      {"triangle", Straight({{0, 0}, {200, 0}, {100, 150}})},
      {"seven edges", Straight({{0, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 200}, {100, 250}, {0, 200}})},
      {"rectangle turned by 45 degrees", Straight({{0, 0}, {2 * c, 2 * c}, {c, 3 * c}, {-c, c}})},
      {"obround with ends flatter than half circles",
       {{{0, 0}, {200, 0}, {200, 100}, {0, 100}}, {0.0, 0.9, 0.0, 0.9}}},
      {"segment hanging below its chord", {{{-100, 0}, {100, 0}}, {1.0, 0.0}}},
      {"segment on an upright chord", {{{0, -100}, {0, 100}}, {0.0, 1.0}}},
      {"two arcs of different circles", {{{0, 0}, {300, 0}}, {0.5, 0.5}}},
      {"L with its long leg below", Straight({{0, 0}, {200, 0}, {200, 40}, {40, 40}, {40, 200}, {0, 200}})},
  };
  for (const auto& [name, outline] : kOthers) {
    SCOPED_TRACE(name);
    CGeoTypeParam param;
    // Filled in beforehand, so that a write made before the refusal shows.
    param.type = CGeoTypeParam::kRectangle;
    param.parameterValues.append(7.0);
    EXPECT_FALSE(CGeoTypeManage::GetGeoParam_Vog(param, recognise_test::PointsOf(outline),
                                                 recognise_test::BulgesOf(outline)));
    EXPECT_EQ(param.type, CGeoTypeParam::kRectangle);
    ASSERT_EQ(param.parameterValues.length(), 1u);
    EXPECT_EQ(param.parameterValues[0], 7.0);
  }
}

TEST(RecogniseVog, RecognitionReplacesValuesAndTouchesNoPlacement) {
  CGeoTypeParam param;
  // Three old values against one new one: appending would leave four and overwriting in place
  // three, so only a list that was cleared passes.
  param.parameterValues.append(1.0);
  param.parameterValues.append(2.0);
  param.parameterValues.append(3.0);
  param.basePoint.set(5.0, 6.0, 7.0);
  param.rotationAngle = 0.25;
  param.mirroredFlag = 1;

  // The points lie at z = 40; the circle is still found, and the height does not reach basePoint.
  const OdArray<OdGePoint3d> points{{0, 0, 40}, {300, 0, 40}};
  const OdArray<double> bulges{1.0, 1.0};
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam_Vog(param, points, bulges));
  EXPECT_EQ(param.type, CGeoTypeParam::kVogCircle);
  ExpectValues(param, {300});
  EXPECT_TRUE(param.basePoint.isEqualTo(OdGePoint3d(5.0, 6.0, 7.0)));
  EXPECT_EQ(param.rotationAngle, 0.25);
  EXPECT_EQ(param.mirroredFlag, 1);
  EXPECT_TRUE(param.placement.isEqualTo(OdGeMatrix3d::kIdentity));
}

TEST(RecogniseVog, PointFormsRefuseMismatchedInputAndPolylinesReadAsClosed) {
  CGeoTypeParam param;
  EXPECT_FALSE(
      CGeoTypeManage::GetGeoParam_Vog(param, OdArray<OdGePoint2d>{{0, 0}, {300, 0}}, OdArray<double>{1.0}));
  EXPECT_FALSE(CGeoTypeManage::GetGeoParam_Vog(param, OdArray<OdGePoint2d>{{0, 0}}, OdArray<double>{1.0}));
  EXPECT_EQ(CGeoTypeManage::GetGeoType_Vog(OdArray<OdGePoint2d>{}, OdArray<double>{}),
            CGeoTypeParam::kNoType);

  KtDbPLine open = recognise_test::PolylineOf(Straight({{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
  // The edge from the last vertex back to the first counts even when the polyline is not flagged
  // closed; without it there would be three sides and no rectangle.
  open.setClosed(0);
  EXPECT_EQ(CGeoTypeManage::GetGeoType_Vog(open), CGeoTypeParam::kVogRectangle);
}

// A polyline whose normal points down holds the same outline in plan with bulges of the other sign; both
// polyline forms read it in plan.
TEST(RecogniseVog, PolylinesSeenFromBelowAreReadInPlan) {
  for (const VogCase& drawn : DrawnOutlines()) {
    SCOPED_TRACE(drawn.name);
    KtDbPLine below = recognise_test::PolylineOf(drawn.outline);
    // A bulge is signed about the normal, so turning the normal over and negating each bulge
    // leaves the arcs where they were in plan. Doing only one of the two would bend them the other
    // way.
    below.setNormal(OdGeVector3d(0.0, 0.0, -1.0));
    for (int i = 0; i < below.numVerts(); ++i)
      below.setBulgeAt(i, -below.getBulgeAt(i));
    CGeoTypeParam param;
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam_Vog(param, below));
    EXPECT_EQ(param.type, drawn.type);
    EXPECT_EQ(CGeoTypeManage::GetGeoType_Vog(below), drawn.type);
  }
}

}  // namespace

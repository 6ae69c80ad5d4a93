/*
 * Gives drawn section outlines to CGeoTypeManage::GetGeoParam and checks the record that comes
 * back. An outline is either typed in as vertices or built from catalogue values, and may then be
 * moved, turned, mirrored, restarted at another vertex or walked the other way. The tests compare
 * type, values, rotation, base point or mirror flag directly, and use RebuildsOutline where the
 * record as a whole must give the drawing back. The lookalikes run the other way round: for them a
 * recognised section is the failure.
 */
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

// EXPECT_TRUE is needed here because a GoogleTest ASSERT cannot leave a function that returns a
// value. After a refusal the caller still receives a record and its own checks run on it, so the
// first failure reported is the one to read.
CGeoTypeParam Recognised(const KtDbPLine& drawn) {
  CGeoTypeParam record;
  EXPECT_TRUE(CGeoTypeManage::GetGeoParam(record, drawn));
  return record;
}

void ExpectValues(const CGeoTypeParam& record, const std::vector<double>& expected, double tol = 1e-9) {
  // Equal sizes are asserted before the loop indexes the record. The assertion leaves only this
  // helper, so the calling test goes on with its next check.
  ASSERT_EQ(record.parameterValues.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(record.parameterValues[static_cast<unsigned>(i)], expected[i], tol) << "value " << i;
}

// Outlines that look like catalogue sections by their edge lengths but are not, drawn anywhere, from any
// vertex, either way round: none is recognised.
TEST(OrthoRecognise, LookalikesAreRefusedWhereverDrawn) {
  struct Lookalike {
    const char* name;
    KtDbPLine outline;
  };
  const Lookalike lookalikes[] = {
      {"bar cranked sideways, lengths of an I", Polyline({{0, 0, 0},
                                                          {100, 0, 0},
                                                          {100, 20, 0},
                                                          {60, 20, 0},
                                                          {60, 80, 0},
                                                          {100, 80, 0},
                                                          {100, 100, 0},
                                                          {0, 100, 0},
                                                          {0, 80, 0},
                                                          {-40, 80, 0},
                                                          {-40, 20, 0},
                                                          {0, 20, 0}})},
      {"rectangle with a trapezoid notch in its top",
       Polyline({{50, 60, 0}, {-50, 60, 0}, {-100, 100, 0}, {-100, 0, 0}, {100, 0, 0}, {100, 100, 0}})},
      {"channel", Polyline({{0, 0, 0},
                            {300, 0, 0},
                            {300, 200, 0},
                            {250, 200, 0},
                            {250, 50, 0},
                            {50, 50, 0},
                            {50, 200, 0},
                            {0, 200, 0}})},
      {"Z whose web is 4 wide", Build({"Z", CGeoTypeParam::kZSection, {120, 4, 160, 40, 300, 50}})},
      {"I whose web is wider than its bottom flange",
       Build({"I", CGeoTypeParam::kISection, {320, 300, 400, 50, 400, 60}})},
      {"haunched I whose web is wider than its bottom flange",
       Build({"haunched I", CGeoTypeParam::kHaunchedISection, {320, 300, 400, 50, 400, 60, 30, 70}})},
      {"rectangle under a trapezoid 0.5 high",
       Build({"flat", CGeoTypeParam::kRectangleUnderTrapezoid, {500, 300, 0.5, 400}})},
  };
  for (const Lookalike& lookalike : lookalikes) {
    SCOPED_TRACE(lookalike.name);
    ExpectRecognisedNowhere(lookalike.outline);
  }
}

// An I lying along X (web 40, flanges 300 and 200 wide, 60 and 50 thick, web 400 high) whose vertices are
// off by a drawing's rounding: of its edges along +X, two lie a hair above angle 0 and one a hair below 2pi,
// and all three still count as one direction.
TEST(OrthoRecognise, ISectionAlongXWithRoundingNoise) {
  const double hair = 1e-9;
  // The noise matters only in the direction drawn here. The edge from (30, -20) to (430, -20 -
  // hair) falls by 1e-9 over 400, so its angle wraps to just under 2pi, while the edges ending at
  // -150 + hair and -100 + hair rise and stay just above 0. Walked in reverse, these three edges
  // lie near pi, where no wrap occurs.
  const KtDbPLine drawn = Polyline({{430, 100, 0},
                                    {430, 20, 0},
                                    {30, 20, 0},
                                    {30, 150, 0},
                                    {-30, 150, 0},
                                    {-30, -150, 0},
                                    {30, -150 + hair, 0},
                                    {30, -20, 0},
                                    {430, -20 - hair, 0},
                                    {430, -100, 0},
                                    {480, -100 + hair, 0},
                                    {480, 100, 0}});
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "as drawn");
    for (int start = 0; start < drawn.numVerts(); ++start) {
      CGeoTypeParam record;
      ASSERT_TRUE(CGeoTypeManage::GetGeoParam(record, Restarted(drawn, start, reversed)))
          << "start " << start;
      EXPECT_EQ(record.type, CGeoTypeParam::kISection);
      // The tolerance is a thousand times the vertex noise, because an outline rebuilt with true
      // right angles cannot repeat the 1e-9 offsets.
      EXPECT_TRUE(RebuildsOutline(record, drawn, 1e-6));
    }
  }
}

TEST(OrthoRecognise, RectangleWidthRunsNearerToX) {
  struct Row {
    const char* name;
    KtDbPLine outline;
    std::vector<double> values;
    double rotation;
  };
  // The first value is the side along X, and the rotation follows the way the first such edge is
  // walked, so the same 300 by 200 rectangle reads as 0 or pi depending on its start vertex. In
  // the last row truncating would turn 39.6 into 39 and rounding up would turn 100.4 into 101, so
  // only rounding to the nearest whole number gives 100 and 40.
  const Row rows[] = {
      {"edge 0 upright, edge 1 along +X",
       Polyline({{0, 200, 0}, {0, 0, 0}, {300, 0, 0}, {300, 200, 0}}),
       {300, 200},
       0},
      {"edge 0 upright, edge 1 along -X",
       Polyline({{300, 0, 0}, {300, 200, 0}, {0, 200, 0}, {0, 0, 0}}),
       {300, 200},
       kPi},
      {"edge 0 along -X", Polyline({{300, 200, 0}, {0, 200, 0}, {0, 0, 0}, {300, 0, 0}}), {300, 200}, kPi},
      {"100.4 by 39.6 rounds half up",
       Polyline({{0, 0, 0}, {100.4, 0, 0}, {100.4, 39.6, 0}, {0, 39.6, 0}}),
       {100, 40},
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CGeoTypeParam record = Recognised(row.outline);
    EXPECT_EQ(record.type, CGeoTypeParam::kRectangle);
    ExpectValues(record, row.values);
    // The angles are compared without wrapping, so a record holding -pi where pi is expected fails
    // although both mean the same direction.
    EXPECT_NEAR(record.rotationAngle, row.rotation, 1e-12);
  }
}

TEST(OrthoRecognise, TurnedTReadsItsValuesAndPlace) {
  // The rightmost factor acts first: the T is turned about the origin and then moved, which is why
  // the base point is expected at exactly (500, 300). In the other order the move would be turned
  // too and end near (283, 510).
  const KtDbPLine placed = Transformed(Build({"T", CGeoTypeParam::kTSection, {80, 40, 120, 30, 200}}),
                                       Move(500, 300) * Turn(kPi / 6));
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "as drawn");
    const CGeoTypeParam record = Recognised(Restarted(placed, 3, reversed));
    EXPECT_EQ(record.type, CGeoTypeParam::kTSection);
    ExpectValues(record, {80, 40, 120, 30, 200});
    EXPECT_NEAR(record.rotationAngle, kPi / 6, 1e-9);
    EXPECT_NEAR(record.basePoint.x, 500, 1e-9);
    EXPECT_NEAR(record.basePoint.y, 300, 1e-9);
    // Walking the outline the other way is not mirroring, so the flag stays 0 in both passes.
    EXPECT_EQ(record.mirroredFlag, 0);
  }
}

// Z and F have a handedness: a mirrored one reads as mirrored, with the mirroring in its placement.
TEST(OrthoRecognise, MirroredZAndFAreFlagged) {
  const CatalogueCase sections[] = {
      {"Z", CGeoTypeParam::kZSection, {120, 30, 160, 40, 300, 50}},
      {"F", CGeoTypeParam::kFSection, {120, 50, 150, 100, 40, 200, 60}},
  };
  for (const CatalogueCase& section : sections) {
    SCOPED_TRACE(section.name);
    const KtDbPLine built = Build(section);
    for (bool mirrored : {false, true}) {
      // The mirror is applied to the section before it is turned and moved.
      const KtDbPLine drawn =
          Transformed(built, Move(40, -70) * Turn(0.3) * (mirrored ? MirrorX() : OdGeMatrix3d::kIdentity));
      const CGeoTypeParam record = Recognised(drawn);
      EXPECT_EQ(record.mirroredFlag, mirrored ? 1 : 0);
      // The values are the same for both hands, so only the flag and the placement tell them
      // apart. The rebuild check below catches a record whose flag is right but whose placement
      // has the wrong hand.
      ExpectValues(record, section.values);
      EXPECT_TRUE(RebuildsOutline(record, drawn));
    }
  }
}

}  // namespace

/*
 * Builds girder sections from lists of values, reads the values back from the drawn polylines and
 * expects the same numbers. CreateBridgeParam fills an outline and an array of voids, and
 * GetGeoParam_Bridge turns these back into one list, the outline's eight values first and those of
 * the voids after them. Other tests read outlines drawn by hand, or expect a refusal with an empty
 * list. Reading also rearranges the vertices of the caller's voids, so the tests check both what a
 * success does to them and that a refusal leaves a void alone.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/polyline/KtPoly.h>
#include <ktgeo/section/CGeoTypeCreate.h>
#include <ktgeo/section/CGeoTypeManage.h>
#include <ktgeo/section/CGeoTypeParam.h>

#include "RecogniseOutlines.h"

namespace {

constexpr double kValueTol = 1e-6;

// The voids of a built girder, deleted with the test.
struct Voids {
  // The builder allocates the voids and the caller owns them. The destructor frees them even when
  // a failed assertion leaves the test early.
  KtArray<KtDbPLine*> cells;
  ~Voids() { cells.DeleteAll(); }
};

OdArray<double> ValuesOf(std::initializer_list<double> values) {
  OdArray<double> array;
  for (double value : values)
    array.append(value);
  return array;
}

// A girder with every feature: lower and upper webs, a vertical outer edge, shoulders and a recess.
const std::initializer_list<double> kFullOutline = {900, 100, 50, 600, 200, 250, 80, 20};

// The full outline with `count` voids 300 high, 100 above the bottom, the outermost with a side run of
// 20; every gap and width differs so that a value read from the wrong place shows.
OdArray<double> GirderWithVoids(int count) {
  OdArray<double> values = ValuesOf(kFullOutline);
  values.append(count == 1 ? 50.0 : 60.0);
  values.append(20.0);
  values.append(100.0);
  values.append(300.0);
  // Each turn describes two more voids with two values; an even count ends on a single 25. Five
  // voids give 60, 20, 100, 300, then 30, 70, then 31, 35, so the list is 11 + count long.
  for (int k = 0; 2 * k + 2 <= count; ++k) {
    if (count == 2 * k + 2) {
      values.append(25.0);
      break;
    }
    values.append(30.0 + k);
    values.append(count == 2 * k + 3 ? 35.0 : 70.0 + k);
    if (count == 2 * k + 3) break;
  }
  return values;
}

void ExpectValues(const OdArray<double>& actual, const OdArray<double>& expected) {
  // The lengths must match before the loop indexes both arrays.
  ASSERT_EQ(actual.length(), expected.length());
  for (unsigned i = 0; i < expected.length(); ++i)
    EXPECT_NEAR(actual[i], expected[i], kValueTol) << "value " << i;
}

// Outline and voids move together, so their distances to each other stay as built.
void MoveAll(KtDbPLine& outline, KtArray<KtDbPLine*>& cells, const OdGeMatrix3d& move) {
  outline.transformBy(move);
  for (KtDbPLine* cell : cells)
    cell->transformBy(move);
}

TEST(BridgeRecognise, BuiltGirdersGiveTheirValuesBackForAnyNumberOfVoids) {
  // The values are sizes and distances within the section, so a girder away from the origin must
  // read the same.
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(1500.0, -700.0, 0.0));
  // Covers odd and even counts, which end their value lists differently.
  for (int count = 1; count <= 13; ++count) {
    SCOPED_TRACE(count);
    const OdArray<double> values = GirderWithVoids(count);
    // Checks the helper itself: 12 values for one void, 24 for thirteen.
    ASSERT_EQ(values.length(), 11u + count);
    KtDbPLine outline;
    Voids voids;
    ASSERT_TRUE(CGeoTypeCreate::CreateBridgeParam(outline, voids.cells, values));
    MoveAll(outline, voids.cells, move);

    CGeoTypeParam param;
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam_Bridge(param, outline, voids.cells));
    ExpectValues(param.parameterValues, values);

    // The voids are read from left to right whatever order the caller keeps them in.
    std::reverse(voids.cells.begin(), voids.cells.end());
    // A fresh result, so that values left from the first reading cannot satisfy the check.
    CGeoTypeParam again;
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam_Bridge(again, outline, voids.cells));
    ExpectValues(again.parameterValues, values);
  }
}

TEST(BridgeRecognise, EveryShapeOfLeftHalfReadsBack) {
  // Features left out are zero (a recess of no depth reaches the axis with its shoulder).
  const struct {
    // Where the last value is 0, the one before it is the whole half width at the top: 900 + 100 +
    // 50 = 1050 with two webs, 900 + 100 = 1000 with one.
    const char* name;
    std::initializer_list<double> outline;
  } kShapes[] = {
      {"every feature, eight-vertex half", kFullOutline},
      {"no vertical edge, seven-vertex half", {900, 100, 50, 600, 200, 0, 80, 20}},
      {"no recess, six-vertex half", {900, 100, 50, 600, 200, 250, 1050, 0}},
      {"one web and a recess, six-vertex half", {900, 100, 0, 600, 0, 0, 80, 20}},
      {"two webs only, five-vertex half", {900, 100, 50, 600, 200, 0, 1050, 0}},
      {"one web only, four-vertex half", {900, 100, 0, 600, 0, 0, 1000, 0}},
  };
  for (const auto& [name, outlineValues] : kShapes) {
    SCOPED_TRACE(name);
    OdArray<double> values = ValuesOf(outlineValues);
    // Four values describe a single void, which makes twelve with the outline's eight.
    for (double voidValue : {100.0, 20.0, 100.0, 300.0})
      values.append(voidValue);
    KtDbPLine outline;
    Voids voids;
    ASSERT_TRUE(CGeoTypeCreate::CreateBridgeParam(outline, voids.cells, values));
    CGeoTypeParam param;
    ASSERT_TRUE(CGeoTypeManage::GetGeoParam_Bridge(param, outline, voids.cells));
    ExpectValues(param.parameterValues, values);
  }
}

TEST(BridgeRecognise, DrawnOutlineWithoutRecessOrOuterEdgeMeasuresItsTopToTheAxis) {
  // Counter-clockwise, unlike the builder's outline, and started elsewhere.
  const KtDbPLine outline = recognise_test::PolylineOf(
      recognise_test::Straight({{300, 0}, {400, 600}, {450, 800}, {-450, 800}, {-400, 600}, {-300, 0}}));
  CGeoTypeParam param;
  // The type and placement are set beforehand to show that reading fills in the values and leaves
  // these two as they were.
  param.type = CGeoTypeParam::kRectangle;
  param.placement = OdGeMatrix3d::translation(OdGeVector3d(5.0, 0.0, 0.0));
  const KtArray<KtDbPLine*> noVoids;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam_Bridge(param, outline, noVoids));
  // The right side runs from (300, 0) to (400, 600) to (450, 800): half the bottom is 300, the
  // lower web goes out 100 over 600, the upper one 50 over 200, and the top measures 450 to the
  // axis. There is no vertical edge and no recess, hence the zeros, and without voids the list
  // ends at eight values.
  ExpectValues(param.parameterValues, ValuesOf({300, 100, 50, 600, 200, 0, 450, 0}));
  EXPECT_EQ(param.type, CGeoTypeParam::kRectangle);
  EXPECT_TRUE(param.placement.isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(5.0, 0.0, 0.0))));
}

TEST(BridgeRecognise, OutlinesThatFitNoGirderAnswerFalseWithNoValues) {
  const struct {
    const char* name;
    recognise_test::Outline outline;
  } kNotGirders[] = {
      {"triangle", recognise_test::Straight({{-300, 0}, {300, 0}, {0, 400}})},
      {"girder standing on its top",
       recognise_test::Straight({{-450, 0}, {450, 0}, {300, 800}, {-300, 800}})},
      {"arched top", {{{-300, 0}, {300, 0}, {300, 600}, {-300, 600}}, {0.0, 0.0, 0.3, 0.0}}},
  };
  for (const auto& [name, drawn] : kNotGirders) {
    SCOPED_TRACE(name);
    CGeoTypeParam param;
    // Values from before the call must be gone after a refusal, not merely left unchanged.
    param.parameterValues = ValuesOf({1, 2, 3});
    Voids voids;
    EXPECT_FALSE(CGeoTypeManage::GetGeoParam_Bridge(param, recognise_test::PolylineOf(drawn), voids.cells));
    EXPECT_EQ(param.parameterValues.length(), 0u);
  }
}

TEST(BridgeRecognise, AVoidOfOtherThanFourVerticesRefusesAllAndChangesNoVoid) {
  KtDbPLine outline;
  Voids voids;
  ASSERT_TRUE(CGeoTypeCreate::CreateBridgeParam(outline, voids.cells, GirderWithVoids(2)));
  KtDbPLine* pentagon = voids.cells[1];
  // The extra vertex makes this void five-sided; it remains in the array and is freed with the
  // others.
  pentagon->addVertexAt(2, OdGePoint2d(700, 420), 0.0);
  // Copied before the reading. The first void has four vertices and would be acceptable alone, so
  // comparing it afterwards shows whether work began before the other void was refused.
  const KtDbPLine untouched(*voids.cells[0]);

  CGeoTypeParam param;
  EXPECT_FALSE(CGeoTypeManage::GetGeoParam_Bridge(param, outline, voids.cells));
  EXPECT_EQ(param.parameterValues.length(), 0u);
  // The counts must agree before the points are compared by index.
  ASSERT_EQ(voids.cells[0]->numVerts(), untouched.numVerts());
  for (int i = 0; i < untouched.numVerts(); ++i) {
    OdGePoint3d now;
    OdGePoint3d before;
    voids.cells[0]->getPointAt(i, now);
    untouched.getPointAt(i, before);
    EXPECT_TRUE(now.isEqualTo(before)) << i;
  }
}

TEST(BridgeRecognise, VoidsComeBackClockwiseFromTheirRightBottomCorner) {
  KtDbPLine outline;
  Voids voids;
  ASSERT_TRUE(CGeoTypeCreate::CreateBridgeParam(outline, voids.cells, GirderWithVoids(3)));
  // The caller may hold them counter-clockwise from anywhere.
  for (KtDbPLine* cell : voids.cells) {
    // The builder's own vertex order is disturbed first, so that the checks below test what the
    // reading does to the voids.
    KtPoly::ReservePlStartPt(cell);
    KtPoly::AdjustPoly(*cell, KtPoly::LEFT_TOP, 0);
  }
  CGeoTypeParam param;
  ASSERT_TRUE(CGeoTypeManage::GetGeoParam_Bridge(param, outline, voids.cells));
  for (const KtDbPLine* cell : voids.cells) {
    EXPECT_TRUE(KtPoly::IsClockWise(cell));
    // The array below has room for four corners, so any other count must stop the test here.
    ASSERT_EQ(cell->numVerts(), 4);
    OdGePoint3d corner[4];
    for (int i = 0; i < 4; ++i)
      cell->getPointAt(i, corner[i]);
    // Vertex 0 and 1 are the bottom, right end first; the top lies above both.
    EXPECT_GT(corner[0].x, corner[1].x);
    // The top corners are compared with the higher of the two bottom ones, as the bottom of a void
    // need not be level.
    for (int i = 2; i < 4; ++i)
      EXPECT_GT(corner[i].y, std::max(corner[0].y, corner[1].y)) << i;
  }
}

}  // namespace

/*
 * Checks how section outlines are brought to one standard form, cleaned of needless vertices and
 * merged. The standard form runs counter-clockwise from the left-most vertex, with y deciding
 * where x values nearly tie. The comparisons here depend on vertex order, so a wrong start vertex
 * fails just as a wrong shape does. The merging test also fixes who owns the outlines that come
 * back.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/calc/CClockWiseJudge.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/CArray.h>
#include <ktgeo/section/CStandardSection.h>

#include "SectionTestSupport.h"

namespace {

using section_test::Area;
using section_test::Polyline;
using section_test::Restarted;
using section_test::SameCycle;
using section_test::Vertices;

KtDbPLine Standardized(const KtDbPLine& pl) {
  KtDbPLine out;
  // A refusal is recorded as a failure, but `out` is still returned and compared by the caller.
  EXPECT_TRUE(CStandardSection::Standardization(pl, out));
  return out;
}

// Exactly the same vertices and bulges in the same order.
void ExpectIdentical(const KtDbPLine& a, const KtDbPLine& b) {
  const auto va = Vertices(a);
  const auto vb = Vertices(b);
  // Leaves only this helper when the counts differ, which keeps the loop below inside both
  // vectors.
  ASSERT_EQ(va.size(), vb.size());
  for (size_t i = 0; i < va.size(); ++i) {
    EXPECT_NEAR(va[i].x, vb[i].x, 1e-9) << i;
    EXPECT_NEAR(va[i].y, vb[i].y, 1e-9) << i;
    EXPECT_NEAR(va[i].bulge, vb[i].bulge, 1e-12) << i;
  }
}

// Outlines with arcs, reflex corners and a left edge that is not vertical, none with near ties for the
// left-most vertex.
std::vector<KtDbPLine> Outlines() {
  // In the first and third outline two vertices share the smallest x, so y has to choose the
  // start. The second and fourth each have a single left-most vertex.
  return {
      Polyline({{0, 0, 0}, {300, 0, 0}, {300, 100, 0}, {100, 100, 0}, {100, 400, 0}, {0, 400, 0}}),
      Polyline({{-50, -200, 0}, {250, -150, 0.4}, {300, 100, -0.3}, {80, 40, 0}, {20, 260, 0}}),
      Polyline({{0, 0, 0}, {400, 0, 1.0}, {400, 200, 0}, {0, 200, 1.0}}),
      Polyline({{-120, 30, 0}, {0, -100, 0}, {130, 0, 0}, {60, 40, 0.25}, {10, 120, 0}}),
  };
}

TEST(StandardSection, OneOutlineFromEveryStartAndDirection) {
  int outlineIndex = 0;
  for (const KtDbPLine& outline : Outlines()) {
    SCOPED_TRACE(outlineIndex++);
    // The reference comes from the code under test, so its direction and area are checked on their
    // own before the other starts are compared with it.
    const KtDbPLine expected = Standardized(outline);
    EXPECT_TRUE(CClockWiseJudge::IsConterClock(&expected));
    EXPECT_NEAR(Area(expected), Area(outline), 1e-6);
    for (bool reversed : {false, true}) {
      // The four outlines have 20 vertices together, which gives 40 restarted variants over both
      // directions.
      for (int start = 0; start < outline.numVerts(); ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start << (reversed ? " reversed" : ""));
        ExpectIdentical(Standardized(Restarted(outline, start, reversed)), expected);
      }
    }
  }
}

TEST(StandardSection, ClockwiseSquareBecomesCounterClockwise) {
  const KtDbPLine square = Polyline({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
  ExpectIdentical(Standardized(square), Polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}));

  // The form that overwrites its argument must agree with the one that writes to a second
  // polyline.
  KtDbPLine inPlace(square);
  ASSERT_TRUE(CStandardSection::Standardization(inPlace));
  ExpectIdentical(inPlace, Standardized(square));
}

TEST(StandardSection, NearTiesInXAreDecidedByY) {
  const KtDbPLine outline = Polyline({{5, 10, 0}, {5.5, -3, 0}, {20, -3, 0}, {20, 10, 0}});
  // The x values 5 and 5.5 differ by less than 1.0, so the lower vertex at y = -3 becomes the
  // start. The outline already runs counter-clockwise, so its vertices are only rotated.
  ExpectIdentical(Standardized(outline), Polyline({{5.5, -3, 0}, {20, -3, 0}, {20, 10, 0}, {5, 10, 0}}));

  // A vertex whose x lies 1.0 or more above the current choice never replaces it, however low it is.
  const KtDbPLine wide = Polyline({{5, 10, 0}, {6, -3, 0}, {20, -3, 0}, {20, 10, 0}});
  // Here the gap is 6 - 5, exactly 1.0, which shows that the limit itself no longer counts as a
  // tie.
  EXPECT_EQ(Vertices(Standardized(wide)).front().x, 5);
}

TEST(StandardSection, ClockwiseArcKeepsItsShape) {
  // A half disc over the chord from (200, 0) to (0, 0), walked clockwise.
  const KtDbPLine halfDisc = Polyline({{0, 0, -1.0}, {200, 0, 0}});
  ASSERT_TRUE(CClockWiseJudge::IsClockWise(&halfDisc));
  const KtDbPLine standard = Standardized(halfDisc);
  // The points alone look the same in both directions. Reversal shows only in the bulge, which
  // changes sign and moves to (200, 0), where the arc now begins.
  ExpectIdentical(standard, Polyline({{0, 0, 0}, {200, 0, 1.0}}));
  EXPECT_NEAR(Area(standard), Area(halfDisc), 1e-9);
}

TEST(StandardSection, ArrayForms) {
  const OdArray<OdGePoint2d> clockwise{OdGePoint2d(0, 0), OdGePoint2d(0, 10), OdGePoint2d(10, 10),
                                       OdGePoint2d(10, 0)};
  OdArray<OdGePoint2d> points = clockwise;
  ASSERT_TRUE(CStandardSection::Standardization(points));
  // Index 1 reveals the direction: the clockwise input has (0, 10) there.
  EXPECT_EQ(points[1], OdGePoint2d(10, 0));

  OdArray<OdGePoint2d> arcPoints{OdGePoint2d(0, 0), OdGePoint2d(200, 0)};
  OdArray<double> arcBulges{-1.0, 0.0};
  ASSERT_TRUE(CStandardSection::Standardization(arcPoints, arcBulges));
  EXPECT_EQ(arcBulges[0], 0.0);
  EXPECT_EQ(arcBulges[1], 1.0);

  // Refusals leave the arguments as they were.
  OdArray<OdGePoint2d> single{OdGePoint2d(3, 4)};
  EXPECT_FALSE(CStandardSection::Standardization(single));
  EXPECT_EQ(single.size(), 1u);
  OdArray<OdGePoint2d> mismatched = clockwise;
  OdArray<double> fewBulges{0.0, 0.0};
  // Four points against two bulges: each point needs its own bulge.
  EXPECT_FALSE(CStandardSection::Standardization(mismatched, fewBulges));
  EXPECT_EQ(mismatched[1], OdGePoint2d(0, 10));

  KtDbPLine open = Polyline({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}});
  open.setClosed(0);
  // Filled beforehand with two vertices, so that an untouched output can be told from a cleared
  // one.
  KtDbPLine out = Polyline({{1, 1, 0}, {2, 2, 0}});
  EXPECT_FALSE(CStandardSection::Standardization(open, out));
  EXPECT_EQ(out.numVerts(), 2);
}

TEST(StandardSection, UniteRemovesRepeatedAndCollinearVertices) {
  struct Row {
    const char* name;
    KtDbPLine input;
    KtDbPLine expected;
  };
  // Also the expected result of the clockwise row, so cleaning has to restore the standard
  // direction and start as well.
  const KtDbPLine square = Polyline({{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}});
  const Row rows[] = {
      {"vertex in the middle of a side",
       Polyline({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}}), square},
      {"last vertex repeats the first",
       Polyline({{0, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}, {0, 0.0005, 0}}), square},
      {"repeated vertex", Polyline({{0, 0, 0}, {200, 0, 0}, {200, 0.0005, 0}, {200, 200, 0}, {0, 200, 0}}),
       Polyline({{0, 0, 0}, {200, 0.0005, 0}, {200, 200, 0}, {0, 200, 0}})},
      {"start on a side, clockwise",
       Polyline({{100, 200, 0}, {200, 200, 0}, {200, 0, 0}, {0, 0, 0}, {0, 200, 0}}), square},
      {"vertex between an arc and a line stays",
       Polyline({{0, 0, 0.2}, {100, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}}),
       Polyline({{0, 0, 0.2}, {100, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KtDbPLine pl(row.input);
    // The repeated points lie 0.0005 apart, inside the 0.001 passed here. In the "repeated vertex"
    // row the later point, (200, 0.0005), survives; where the last vertex repeats the first, the
    // first stays. The 1e-9 comparison tells these apart.
    CStandardSection::UnitePolyline(&pl, 0.001, 0.001);
    ExpectIdentical(pl, row.expected);
    EXPECT_TRUE(pl.isClosed());
  }
}

TEST(StandardSection, UniteKeepsTheClosedFlagAndDegenerateOutlines) {
  KtDbPLine open = Polyline({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {200, 200, 0}, {0, 200, 0}});
  open.setClosed(0);
  // Standardization refuses an open outline, whereas this call cleans it: (100, 0) goes, four
  // vertices remain and the flag stays clear.
  CStandardSection::UnitePolyline(&open, 0.001, 0.001);
  EXPECT_FALSE(open.isClosed());
  EXPECT_EQ(open.numVerts(), 4);

  // An outline without area is never cleaned away altogether.
  KtDbPLine flat = Polyline({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}});
  CStandardSection::UnitePolyline(&flat, 0.001, 0.001);
  EXPECT_EQ(flat.numVerts(), 2);
  KtDbPLine point = Polyline({{50, 50, 0}, {50, 50, 0}, {50, 50, 0}});
  CStandardSection::UnitePolyline(&point, 0.001, 0.001);
  EXPECT_GE(point.numVerts(), 1);

  KtDbPLine single = Polyline({{5, 5, 0}});
  CStandardSection::UnitePolyline(&single, 0.001, 0.001);
  EXPECT_EQ(single.numVerts(), 1);
  // Nothing is left to compare; the call only has to return.
  CStandardSection::UnitePolyline(nullptr, 0.001, 0.001);
}

TEST(StandardSection, UniteKeepsTheHeightOfUntouchedOutlines) {
  // Built by hand because `Polyline` adds 2D points and could not carry the height of 30.
  KtDbPLine raised;
  raised.addVertexAt(0, OdGePoint3d(0, 0, 30), 0.0);
  raised.addVertexAt(1, OdGePoint3d(100, 0, 30), 0.0);
  raised.addVertexAt(2, OdGePoint3d(200, 0, 30), 0.0);
  raised.addVertexAt(3, OdGePoint3d(200, 200, 30), 0.0);
  raised.addVertexAt(4, OdGePoint3d(0, 200, 30), 0.0);
  raised.setClosed(1);
  CStandardSection::UnitePolyline(&raised, 0.001, 0.001);
  ASSERT_EQ(raised.numVerts(), 4);
  OdGePoint3d second;
  raised.getPointAt(1, second);
  // With (100, 0) removed, the old third vertex moves up to index 1 and must still be at z = 30.
  EXPECT_EQ(second, OdGePoint3d(200, 0, 30));
}

TEST(StandardSection, UniteSectionsGivesTheOuterRegion) {
  KtDbPLine left = Polyline({{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {0, 200, 0}});
  KtDbPLine right = Polyline({{200, 100, 0}, {500, 100, 0}, {500, 400, 0}, {200, 400, 0}});
  KtDbPLine apart = Polyline({{1000, 0, 0}, {1100, 0, 0}, {1100, 100, 0}, {1000, 100, 0}});
  CArray<KtDbPLine*, KtDbPLine*> sections;
  sections.Add(&left);
  sections.Add(&right);
  sections.Add(&apart);

  KtArray<KtDbPLine*> out;
  KtDbPLine earlier;
  // An entry already in the array must survive: results are appended after it, and the returned
  // count covers the new ones only.
  out.Add(&earlier);
  const int appended = CStandardSection::UniteSections(sections, out);
  ASSERT_EQ(appended, 2);
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_EQ(out[0], &earlier);
  std::vector<double> areas;
  // Starts at 1 because `earlier` lives on the stack and must not be deleted.
  for (int i = 1; i < out.GetSize(); ++i) {
    EXPECT_TRUE(out[i]->isClosed());
    areas.push_back(Area(*out[i]));
    // The merged outlines belong to the caller, who releases them under this registration name.
    DeleteRegistered(out[i], "GeoCalculate\\StandardSection");
  }
  // Sorted so that the test does not depend on the order in which the regions come back.
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 100.0 * 100.0, 1e-6);
  // The two rectangles overlap in a square of 100 by 100, which counts once: 60000 + 90000 - 10000
  // = 140000.
  EXPECT_NEAR(areas[1], 300.0 * 200 + 300.0 * 300 - 100.0 * 100, 1e-6);
  EXPECT_EQ(left.numVerts(), 4);

  CArray<KtDbPLine*, KtDbPLine*> none;
  KtArray<KtDbPLine*> nothing;
  EXPECT_EQ(CStandardSection::UniteSections(none, nothing), 0);
  EXPECT_EQ(nothing.GetSize(), 0);
}

}  // namespace

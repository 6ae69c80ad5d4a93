/*
 * Checks how wall borders are analysed into closed loops, first on the worker CAreaOprCmn and then
 * through the forms of CAreaAnalyseOpr. The worker takes borders into its breaker, DoAnalyse turns
 * them into typed regions, and GetArea or GetAreaAll appends the wanted types to an array. The
 * operator tests feed polylines, borders and loops to the different calls and compare the areas,
 * which are known from the drawn shapes. Areas already in an output array are expected to stay
 * there.
 */
#include <type_traits>

#include <gtest/gtest.h>

#include <ktgeo/area/AreaAnalyse.h>
#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/area/AreaOprCmn.h>

#include "AreaFacadeTestSupport.h"
#include "SegGraphTestSupport.h"

using namespace facade_test;

namespace {

// Tight enough for straight-sided shapes; checks that involve the circle use 1.0.
constexpr double kAreaTol = 1e-6;

// A square of 300 split by its diagonal, a stand-alone square inside a bigger one, and a far square on
// its own: one region of every kind the worker sorts.
CGeBorderArray MixedScene() {
  // The diagonal gives two triangles of 45000 inside an outline of 90000. The square of 40000 lies
  // inside the one of 360000 without touching it, and the last square, also 40000, has nothing
  // around it.
  CGeBorderArray borders = RectBorders(0, 0, 300, 300);
  borders.Add(Line(0, 0, 300, 300));
  borders.Append(RectBorders(1000, 0, 1600, 600));
  borders.Append(RectBorders(1200, 200, 1400, 400));
  borders.Append(RectBorders(3000, 0, 3200, 200));
  return borders;
}

// Borders are appended to the worker's breaker and stay there, so a fresh worker is needed for
// each independent scene. A setTol of 0 leaves the breaker's own tolerance in place.
int AnalyseWorker(CAreaOprCmn& worker, const CGeBorderArray& borders, int setTol = 1) {
  worker.m_breaker.append(borders);
  return worker.DoAnalyse(0, CAreaOprCmn::kTolDefault, setTol, 0);
}

}  // namespace

TEST(AreaOprCmn, SortsEveryRegionIntoItsType) {
  CAreaOprCmn worker;
  ASSERT_EQ(AnalyseWorker(worker, MixedScene()), 1);

  struct Row {
    int mask;
    std::vector<double> areas;
  };
  const double triangle = 300.0 * 300.0 / 2.0;
  // Types are bits and can be combined in one mask; a mask of 0 selects nothing. The scene has no
  // region of either middle type.
  const Row rows[] = {
      {0, {}},
      {CAreaAnalyse::kLonely, {200.0 * 200.0}},
      {CAreaAnalyse::kSmallest, {triangle, triangle}},
      {CAreaAnalyse::kSmallestSingle, {200.0 * 200.0}},
      {CAreaAnalyse::kLargest, {300.0 * 300.0}},
      {CAreaAnalyse::kLargestSingle, {600.0 * 600.0}},
      {CAreaAnalyse::kMiddle | CAreaAnalyse::kMiddleSingle, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mask);
    CGeAreaArray out;
    worker.GetArea(row.mask, out);
    EXPECT_TRUE(SameAreas(SortedAreas(out), row.areas, kAreaTol));
  }

  // All types come in the order of their codes: the lonely square first, the big loop last.
  CGeAreaArray all;
  // Half a side of 100 gives 40000. It stands at index 0 and must survive the call.
  all.Add(Square(-5000, 0, 100));
  worker.GetAreaAll(all);
  // The earlier entry plus six regions: the lonely square, two triangles, the inner square, the
  // outline of 90000 and the big loop. The triangles at indexes 2 and 3 are not checked one by
  // one.
  ASSERT_EQ(all.GetSize(), 7);
  EXPECT_NEAR(all[0].GetArea(), 200.0 * 200.0, kAreaTol);
  EXPECT_NEAR(all[1].GetArea(), 200.0 * 200.0, kAreaTol);
  EXPECT_NEAR(all[4].GetArea(), 200.0 * 200.0, kAreaTol);
  EXPECT_NEAR(all[5].GetArea(), 300.0 * 300.0, kAreaTol);
  EXPECT_NEAR(all[6].GetArea(), 600.0 * 600.0, kAreaTol);

  // A second analysis breaks the same inputs again and appends.
  ASSERT_EQ(worker.DoAnalyse(0, CAreaOprCmn::kTolDefault, 1, 0), 1);
  CGeAreaArray twice;
  worker.GetArea(CAreaAnalyse::kAll, twice);
  // The six regions of the first run are still held, and the second run adds six more.
  EXPECT_EQ(twice.GetSize(), 12);
}

TEST(AreaOprCmn, KeepsTheBreakersToleranceUnlessAskedToSetIt) {
  // The bottom wall stops 3 short of the corner: the default breaker (snapping within 2) leaves the gap
  // open, the facade's tolerance 2.0 (snapping within 4) closes it.
  CGeBorderArray borders =
      Borders({Line(0, 0, 297, 0), Line(300, 0, 300, 300), Line(300, 300, 0, 300), Line(0, 300, 0, 0)});
  CAreaOprCmn own;
  // With the corner open no loop closes, which the worker reports as 0.
  EXPECT_EQ(AnalyseWorker(own, borders, 0), 0);
  CGeAreaArray none;
  own.GetAreaAll(none);
  EXPECT_EQ(none.GetSize(), 0);

  CAreaOprCmn facade;
  EXPECT_EQ(AnalyseWorker(facade, borders, 1), 1);
  CGeAreaArray one;
  facade.GetArea(CAreaAnalyse::kLonely, one);
  ASSERT_EQ(one.GetSize(), 1);
  // Closing the gap may move the wall's end by up to 3, so the area is allowed to differ by a
  // strip of 3 by 300.
  EXPECT_NEAR(one[0].GetArea(), 300.0 * 300.0, 3.0 * 300.0);
}

TEST(AreaOprCmn, LimitsTheBreakToTheSplitArea) {
  CAreaOprCmn worker;
  // Has to be set before the analysis. The box leaves a margin of 1 around the first square, and
  // the other squares, from x = 1000 on, yield no regions.
  worker.SetSplitArea(Rect(-1, -1, 301, 301));
  EXPECT_EQ(AnalyseWorker(worker, MixedScene()), 1);
  CGeAreaArray out;
  worker.GetAreaAll(out);
  EXPECT_TRUE(SameAreas(SortedAreas(out), {45000.0, 45000.0, 90000.0}, kAreaTol));
  static_assert(!std::is_copy_constructible_v<CAreaOprCmn> && !std::is_copy_assignable_v<CAreaOprCmn>);
}

TEST(AreaAnalyseOpr, AnalysesOneSquareThroughEveryForm) {
  KtDbPLine square = RectPolyline(0, 0, 300, 300);
  const double area = 300.0 * 300.0;
  const CAreaAnalyseOpr opr;
  CGeAreaArray a, b, c, d, e;
  EXPECT_EQ(opr.AnalyseAreas(square, a), 1);
  EXPECT_EQ(opr.AnalyseAreas_Smallest(square, b), 1);
  EXPECT_EQ(opr.AnalyseAreas_Large(square, c), 1);
  CKtDbPLinePtrArray polylines;
  polylines.Add(&square);
  // The null entry must be skipped, leaving the same single square.
  polylines.Add(nullptr);
  EXPECT_EQ(opr.AnalyseAreas_Large(polylines, d), 1);
  EXPECT_EQ(opr.AnalyseAreas_Smallest(polylines, e), 1);
  for (const CGeAreaArray* out : {&a, &b, &c, &d, &e}) {
    ASSERT_EQ(out->GetSize(), 1);
    EXPECT_NEAR((*out)[0].GetArea(), area, kAreaTol);
  }

  KtDbPLine open = RectPolyline(0, 0, 300, 300, false);
  CGeAreaArray kept;
  kept.Add(Square(0, 0, 100));
  // An open polyline is refused with 0, and what the array held stays.
  EXPECT_EQ(opr.AnalyseAreas(open, kept), 0);
  EXPECT_EQ(kept.GetSize(), 1);
}

TEST(AreaAnalyseOpr, HandsOutFacesOutlinesAndNestedLoopsByForm) {
  // Two rooms sharing a wall, and a court holding a column.
  CGeBorderArray borders = RectBorders(0, 0, 300, 300);
  // The wall at x = 300 is now drawn twice, once by each room, and must still count as one shared
  // wall.
  borders.Append(RectBorders(300, 0, 600, 300));
  borders.Append(RectBorders(2000, 0, 2600, 600));
  const CGeArea column = Circle(2300, 300, 100);
  column.Get(borders);
  const double room = 300.0 * 300.0;
  const double columnArea = std::numbers::pi * 100.0 * 100.0;
  const double court = 600.0 * 600.0;

  CAreaAnalyseOpr opr;
  for (int correct : {0, 1}) {
    SCOPED_TRACE(correct);
    opr.SetCorrectArea(correct);
    CGeAreaArray smallest, middle, largestSingle;
    smallest.Add(Square(-5000, 0, 10));
    ASSERT_EQ(opr.AnalyseAreas(borders, smallest, middle, largestSingle), 1);
    // The 20 by 20 square put in beforehand, two rooms and the column. The court around the column
    // goes to the third array only.
    ASSERT_EQ(smallest.GetSize(), 4);
    EXPECT_NEAR(smallest[0].GetArea(), 400.0, kAreaTol);
    smallest.RemoveAt(0);
    EXPECT_TRUE(SameAreas(SortedAreas(smallest), {columnArea, room, room}, 1.0));
    EXPECT_EQ(middle.GetSize(), 0);
    EXPECT_TRUE(SameAreas(SortedAreas(largestSingle), {court}, 1.0));

    CGeAreaArray pieces, outlines;
    ASSERT_EQ(opr.AnalyseAreas(borders, pieces), 1);
    // The single-array form returns the court too, but not the joint outline of the two rooms.
    EXPECT_TRUE(SameAreas(SortedAreas(pieces), {columnArea, room, room, court}, 1.0));
    ASSERT_EQ(opr.AnalyseAreas_Large(borders, outlines), 1);
    // Here the rooms merge into one outline of 180000, and the column inside the court is left
    // out.
    EXPECT_TRUE(SameAreas(SortedAreas(outlines), {2.0 * room, court}, 1.0));

    CGeAreaArray loops, fromLoops;
    loops.Add(Rect(0, 0, 300, 300));
    loops.Add(Rect(300, 0, 600, 300));
    ASSERT_EQ(opr.AnalyseAreas_Large(loops, fromLoops), 1);
    EXPECT_TRUE(SameAreas(SortedAreas(fromLoops), {2.0 * room}, 1.0));
  }
}

TEST(AreaAnalyseOpr, MarksOuterEdgesWhenAskedAndLeavesNoMemoryBehind) {
  area_test::MemoryBalance balance;
  CGeBorderArray borders = RectBorders(0, 0, 300, 300);
  borders.Add(Line(0, 0, 300, 300));
  const CAreaAnalyseOpr opr;
  CGeAreaArray triangles;
  // The last argument of 1 asks for edges to be marked, which is read back below through
  // IsMidLine.
  ASSERT_EQ(opr.AnalyseAreas(borders, triangles, 1), 1);
  ASSERT_EQ(triangles.GetSize(), 2);
  for (const CGeArea& triangle : triangles) {
    ASSERT_EQ(triangle.GetBorderCount(), 3);
    int inner = 0;
    for (int i = 0; i < 3; ++i) {
      const CGeBorder b = triangle.GetBorderAt(i);
      // An edge lies on the diagonal when both its ends have x equal to y. The square's sides have
      // at most one such end.
      const bool diagonal = std::abs(b.GetPointBegin().x - b.GetPointBegin().y) < 1e-6 &&
                            std::abs(b.GetPointEnd().x - b.GetPointEnd().y) < 1e-6;
      EXPECT_EQ(b.IsMidLine(), diagonal ? 1 : 0);
      inner += diagonal;
    }
    // Without this count, a triangle that lacked the diagonal would pass with three unmarked
    // edges.
    EXPECT_EQ(inner, 1);
  }
  // Read while the borders and triangles are still in scope, so even the loops handed out may not
  // hold anything the balance counts.
  EXPECT_EQ(balance.Live(), 0);
  EXPECT_TRUE(balance.NoneFreedTwice());
}

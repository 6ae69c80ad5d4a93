/*
 * Runs outlines with short edges, repeated vertices and self-touching corners through
 * CUniteMiniLinePoly and compares what comes out with outlines worked out by hand. A source is set
 * first; UniteMiniPoint then changes the working outline, which Working reads back, while
 * UniteInnerLine fills the result list, which Results copies out. FromEveryStart repeats a check
 * for each start vertex and direction, so its checks compare standard forms. Further tests cover
 * refused sources and who owns the results.
 */
#include <algorithm>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/section/CUniteMiniLinePoly.h>

#include <support/MemoryRegistrations.h>

#include "RecogniseTestSupport.h"

using namespace section_test;

namespace {

using support::MemoryBalance;

// Copies by value, so the returned outlines stay valid after `repair` releases or replaces its
// own.
std::vector<KtDbPLine> Results(const CUniteMiniLinePoly& repair) {
  std::vector<KtDbPLine> results;
  for (const KtDbPLine* result : *repair.GetResultPolyline())
    results.push_back(*result);
  return results;
}

KtDbPLine Working(const CUniteMiniLinePoly& repair) {
  KtDbPLine working;
  EXPECT_TRUE(repair.GetSourcePolyline(working));
  return working;
}

// Whether `outlines` are, in some order, the outlines `expected` (compared in standard form, within `tol`).
testing::AssertionResult SameOutlines(const std::vector<KtDbPLine>& outlines,
                                      const std::vector<KtDbPLine>& expected, double tol = 1e-6) {
  if (outlines.size() != expected.size())
    return testing::AssertionFailure() << outlines.size() << " outlines, " << expected.size() << " expected";
  // Each expected outline may be matched once. Two copies of the left triangle thus fail against
  // left and right: the second copy finds its only match taken.
  std::vector<bool> used(expected.size(), false);
  for (const KtDbPLine& outline : outlines) {
    bool found = false;
    for (size_t k = 0; k < expected.size() && !found; ++k) {
      if (used[k] || !SameCycle(Standardised(outline), Standardised(expected[k]), tol)) continue;
      used[k] = true;
      found = true;
    }
    if (!found) return testing::AssertionFailure() << "an outline matches none expected";
  }
  return testing::AssertionSuccess();
}

// Runs `check` on the outline from every start vertex, both ways round.
template <class Check>
void FromEveryStart(const KtDbPLine& outline, const Check& check) {
  // A five-vertex outline gives ten runs. An ASSERT inside `check` ends only that run, and the
  // loop goes on.
  for (int start = 0; start < outline.numVerts(); ++start) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "start " << start << (reversed ? ", reversed" : ""));
      check(Restarted(outline, start, reversed));
    }
  }
}

TEST(RepairOutline, ShortEdgeCollapsesIntoTheCornerOfItsNeighbours) {
  // A 300 x 200 rectangle whose top right corner is cut by an edge 0.49 long.
  const KtDbPLine cut = Polyline({{0, 0, 0}, {300, 0, 0}, {300, 199.65, 0}, {299.65, 200, 0}, {0, 200, 0}});
  // The cut goes 0.35 along each side, so it is about 0.495 long, under the tolerance of 1. The
  // lines x = 300 and y = 200 meet at (300, 200), where the corner has to come back; either end of
  // the cut would miss it by 0.35.
  const KtDbPLine rectangle = Polyline({{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {0, 200, 0}});
  FromEveryStart(cut, [&](const KtDbPLine& drawn) {
    CUniteMiniLinePoly repair;
    repair.SetTol(1.0);
    ASSERT_TRUE(repair.SetSourcePolyline(drawn));
    EXPECT_TRUE(repair.UniteMiniPoint());
    EXPECT_TRUE(SameCycle(Standardised(Working(repair)), rectangle, 1e-9));
  });
}

TEST(RepairOutline, NothingToCollapseOrSplitGivesNoResult) {
  const KtDbPLine rectangle = Polyline({{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {0, 200, 0}});
  CUniteMiniLinePoly repair;
  ASSERT_TRUE(repair.SetSourcePolyline(rectangle));
  // False here means that nothing had to change, not that the repair failed. The result list stays
  // empty, so there is no largest outline to hand out either.
  EXPECT_FALSE(repair.UniteMiniPoint());
  EXPECT_FALSE(repair.UniteInnerLine());
  EXPECT_EQ(repair.GetResultPolyline()->GetSize(), 0);
  KtDbPLine largest;
  EXPECT_FALSE(repair.GetMaxPolyline(largest));
}

TEST(RepairOutline, RepeatedVerticesAreDroppedAndTheLaterKeepsItsBulge) {
  // The second vertex repeats as the third with a bulge of its own; the last repeats the first.
  const KtDbPLine drawn =
      Polyline({{0, 0, 0}, {200, 0, 0.3}, {200, 0, 0}, {200, 100, 0.5}, {0, 100, 0}, {0, 0, 0}});
  // No repair step runs here: setting the source already drops the repeats, six vertices becoming
  // four. The zero tolerances below ask for exact values, so the 0.3 of the dropped vertex may not
  // survive.
  CUniteMiniLinePoly repair;
  ASSERT_TRUE(repair.SetSourcePolyline(drawn));
  EXPECT_TRUE(
      SameCycle(Working(repair), Polyline({{0, 0, 0}, {200, 0, 0}, {200, 100, 0.5}, {0, 100, 0}}), 0.0, 0.0));
}

// Two triangles that share a vertex lying on the bottom edge.
KtDbPLine TwoTriangles() {
  return Polyline({{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {150, 0, 0}, {0, 200, 0}});
}
// 150 * 200 / 2 = 15000 square units, the same as the right one; together they make up the 30000
// of the whole outline.
KtDbPLine LeftTriangle() {
  return Polyline({{0, 0, 0}, {150, 0, 0}, {0, 200, 0}});
}
KtDbPLine RightTriangle() {
  return Polyline({{150, 0, 0}, {300, 0, 0}, {300, 200, 0}});
}

TEST(RepairOutline, OutlineTouchingItselfSplitsIntoClosedOutlines) {
  FromEveryStart(TwoTriangles(), [&](const KtDbPLine& drawn) {
    CUniteMiniLinePoly repair;
    ASSERT_TRUE(repair.SetSourcePolyline(drawn));
    EXPECT_TRUE(repair.UniteInnerLine());
    const std::vector<KtDbPLine> results = Results(repair);
    EXPECT_TRUE(SameOutlines(results, {LeftTriangle(), RightTriangle()}));
    double total = 0.0;
    for (const KtDbPLine& result : results)
      total += Area(result);
    EXPECT_NEAR(total, Area(drawn), 1e-6) << "the pieces cover the outline";
  });
}

TEST(RepairOutline, PiecesSmallerThanTheToleranceAreDropped) {
  // The right triangle is 0.005 wide: 0.5 square units.
  const KtDbPLine drawn = Polyline({{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {299.995, 0, 0}, {0, 200, 0}});
  FromEveryStart(drawn, [&](const KtDbPLine& outline) {
    CUniteMiniLinePoly repair;
    ASSERT_TRUE(repair.SetSourcePolyline(outline));
    // Still true with a single result: the large triangle is kept while the sliver beside it is
    // dropped.
    EXPECT_TRUE(repair.UniteInnerLine());
    // The touching vertex may be pinched onto the edge it touches.
    EXPECT_TRUE(SameOutlines(Results(repair), {Polyline({{0, 0, 0}, {299.995, 0, 0}, {0, 200, 0}})}, 0.01));
  });
}

TEST(RepairOutline, LargestResultIsHandedBack) {
  // Three triangles along one bottom edge: 10000, 20000 and 30000 square units.
  const KtDbPLine drawn =
      Polyline({{0, 0, 0}, {600, 0, 0}, {600, 300, 0}, {400, 0, 0}, {300, 200, 0}, {200, 0, 0}, {0, 100, 0}});
  const KtDbPLine largest = Polyline({{400, 0, 0}, {600, 0, 0}, {600, 300, 0}});
  FromEveryStart(drawn, [&](const KtDbPLine& outline) {
    CUniteMiniLinePoly repair;
    ASSERT_TRUE(repair.SetSourcePolyline(outline));
    ASSERT_TRUE(repair.UniteInnerLine());
    std::vector<double> areas;
    for (const KtDbPLine& result : Results(repair))
      areas.push_back(Area(result));
    // Sorted so that the test fixes the sizes of the results and not their order in the list.
    std::sort(areas.begin(), areas.end());
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_NEAR(areas[0], 10000, 1e-6);
    EXPECT_NEAR(areas[1], 20000, 1e-6);
    EXPECT_NEAR(areas[2], 30000, 1e-6);
    KtDbPLine out;
    ASSERT_TRUE(repair.GetMaxPolyline(out));
    EXPECT_TRUE(SameCycle(Standardised(out), Standardised(largest), 1e-6));
  });
}

TEST(RepairOutline, OpenSourceIsRefusedAndTheEarlierRunStays) {
  CUniteMiniLinePoly repair;
  ASSERT_TRUE(repair.SetSourcePolyline(TwoTriangles()));
  ASSERT_TRUE(repair.UniteInnerLine());
  // An open triangle: had the refused call taken it, the working outline would have three vertices
  // instead of five.
  KtDbPLine open = LeftTriangle();
  open.setClosed(0);
  EXPECT_FALSE(repair.SetSourcePolyline(open));
  EXPECT_EQ(repair.GetResultPolyline()->GetSize(), 2);
  EXPECT_EQ(Working(repair).numVerts(), 5);
}

TEST(RepairOutline, OneOfItsOwnResultsCanBecomeTheSource) {
  // Opened before the inner scope and read after it, so that the destructors have run when the
  // balance is checked.
  MemoryBalance balance;
  {
    CUniteMiniLinePoly repair;
    ASSERT_TRUE(repair.SetSourcePolyline(TwoTriangles()));
    ASSERT_TRUE(repair.UniteInnerLine());
    const KtDbPLine first = *(*repair.GetResultPolyline())[0];
    // The argument lives in the very list this call empties, so its vertices have to be read
    // before the results are released. `first` was copied beforehand for the same reason.
    ASSERT_TRUE(repair.SetSourcePolyline(*(*repair.GetResultPolyline())[0]));
    EXPECT_EQ(repair.GetResultPolyline()->GetSize(), 0);
    EXPECT_TRUE(SameCycle(Working(repair), first, 0.0, 0.0));
  }
  EXPECT_EQ(balance.Live(), 0);
}

TEST(RepairOutline, OutlineCollapsingToNothingLeavesNoResult) {
  // Every edge of this triangle is shorter than the tolerance.
  CUniteMiniLinePoly repair;
  ASSERT_TRUE(repair.SetSourcePolyline(Polyline({{0, 0, 0}, {0.5, 0, 0}, {0.25, 0.4, 0}})));
  EXPECT_FALSE(repair.UniteInnerLine());
  EXPECT_EQ(repair.GetResultPolyline()->GetSize(), 0);
}

TEST(RepairOutline, CopiesOwnTheirResultsApart) {
  MemoryBalance balance;
  {
    CUniteMiniLinePoly repair;
    ASSERT_TRUE(repair.SetSourcePolyline(TwoTriangles()));
    ASSERT_TRUE(repair.UniteInnerLine());
    CUniteMiniLinePoly copy(repair);
    CUniteMiniLinePoly assigned;
    assigned = repair;
    // Assigning an object to itself has to keep its results; releasing them before copying would
    // leave none.
    const CUniteMiniLinePoly& same = assigned;
    assigned = same;
    for (const CUniteMiniLinePoly* other : {&copy, &assigned}) {
      ASSERT_EQ(other->GetResultPolyline()->GetSize(), 2);
      EXPECT_NE((*other->GetResultPolyline())[0], (*repair.GetResultPolyline())[0]);
      EXPECT_TRUE(SameOutlines(Results(*other), Results(repair)));
    }
    // With shared results this would take the copy's outlines away as well.
    repair.Release();
    EXPECT_EQ(copy.GetResultPolyline()->GetSize(), 2);
  }
  EXPECT_EQ(balance.Live(), 0);
}

}  // namespace

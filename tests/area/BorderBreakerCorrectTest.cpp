/*
 * Runs CBorderBreaker on loops and loose borders and checks the graph and the loops it gives back.
 * With SetGenCorrectArea(1), BreakAll cuts the borders, snaps their ends onto nodes and rebuilds
 * the appended loops, which GetAreaCorrect then hands out. Two further tests bypass that path: one
 * puts segments straight into the graph and splits them there, the other moves a foreign loop onto
 * the nodes of an earlier plain break. Expected borders are compared through Keys, which ignores
 * order and direction.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/area/BorderBreaker.h>

#include "area/BorderBreakerTestSupport.h"
#include "area/SegGraphTestSupport.h"

namespace {

using namespace breaker_test;

// Joins each vertex to the next and, through the modulo, the last to the first, so callers must
// not repeat the first vertex. The direction of the list is kept, which lets tests pass clockwise
// loops on purpose.
CGeArea Loop(std::initializer_list<OdGePoint3d> vertices) {
  const std::vector<OdGePoint3d> v(vertices);
  CGeBorderArray borders;
  for (std::size_t k = 0; k < v.size(); ++k) {
    CGeBorder b(v[k], v[(k + 1) % v.size()], 0.0);
    borders.Add(b);
  }
  CGeArea area;
  area.Set(borders);
  return area;
}

// Only reads what the last break stored, so SetGenCorrectArea(1) and BreakAll must come first.
CGeAreaArray Corrected(CBorderBreaker& breaker) {
  CGeAreaArray loops;
  breaker.GetAreaCorrect(loops);
  return loops;
}

bool IsCounterClockwise(const CGeArea& area) {
  return area.GetPlaneVct().z > 0.0;
}

// Every vertex of `area` lies on the borders of `other`.
bool VerticesLieOn(const CGeArea& area, const CGeArea& other, double tol) {
  OdArray<OdGePoint3d> vertices;
  area.GetVertexs(vertices);
  for (const OdGePoint3d& v : vertices) {
    // IsPtOn needs an index to write to; only its yes or no matters here.
    int index = -1;
    if (!other.IsPtOn(v, index, tol)) return false;
  }
  return true;
}

TEST(BorderBreakerCorrect, LoopsAreRebuiltFromTheBrokenPieces) {
  {
    SCOPED_TRACE("two loops sharing a stretch");
    // The left side of b runs 0.4 beside the right side of a, from y = 200 to y = 800.
    const CGeArea a = Loop({Pt(0, 0), Pt(1000, 0), Pt(1000, 1000), Pt(0, 1000)});
    // The gap of 0.4 is below the snapping distance of 2, so both sides must end up on the same
    // nodes.
    const CGeArea b = Loop({Pt(1000.4, 200), Pt(1000.4, 800), Pt(2000, 800), Pt(2000, 200)});  // clockwise
    CBorderBreaker breaker;
    breaker.SetGenCorrectArea(1);
    breaker.append(a);
    breaker.append(b);
    CGeBorderArray out;
    // A far-off border put in beforehand shows that the correcting break replaces the list. The
    // final count of 9 has no room for it: a's four sides, two extra pieces from the cuts at y =
    // 200 and y = 800, and b's three unshared sides.
    out.Add(Line(-5000, 0, -4000, 0));
    breaker.BreakAll(out);

    const CGeAreaArray loops = Corrected(breaker);
    ASSERT_EQ(loops.GetSize(), 2);
    EXPECT_TRUE(IsCounterClockwise(loops[0]));
    EXPECT_TRUE(IsCounterClockwise(loops[1]));
    // Moving a whole side of length 1000 by 0.4 changes the area by 400; the extra 1 is slack. For
    // b's side of 600 the same shift gives 240.
    EXPECT_NEAR(loops[0].GetArea(), a.GetArea(), 1000.0 * 0.4 + 1.0);
    EXPECT_NEAR(loops[1].GetArea(), b.GetArea(), 600.0 * 0.4 + 1.0);
    // The shared stretch is one geometry: b's corrected corners there lie on a's corrected side.
    int onA = 0;
    OdArray<OdGePoint3d> vertices;
    loops[1].GetVertexs(vertices);
    for (const OdGePoint3d& v : vertices) {
      int index = -1;
      onA += loops[0].IsPtOn(v, index, 1e-6);
    }
    // Only b's two left corners qualify; those at x = 2000 are far from a.
    EXPECT_EQ(onA, 2);
    // The list is replaced by the segments' borders, which cover both loops once.
    EXPECT_EQ(out.GetSize(), 4 + 2 + 3);
  }
  {
    SCOPED_TRACE("a lone clockwise square with a vertex in mid-side");
    const CGeArea square = Loop({Pt(0, 0), Pt(0, 1000), Pt(1000, 1000), Pt(1000, 500), Pt(1000, 0)});
    CBorderBreaker breaker;
    breaker.SetGenCorrectArea(1);
    breaker.append(square);
    CGeBorderArray out;
    breaker.BreakAll(out);
    const CGeAreaArray loops = Corrected(breaker);
    ASSERT_EQ(loops.GetSize(), 1);
    EXPECT_TRUE(IsCounterClockwise(loops[0]));
    EXPECT_EQ(loops[0].GetBorderCount(), 4);  // the two halves of the side are joined again
    EXPECT_NEAR(loops[0].GetArea(), 1e6, 1e-6);
    // Tests the input's vertices against the result, so the dropped vertex (1000, 500) must still
    // lie on the joined side.
    EXPECT_TRUE(VerticesLieOn(square, loops[0], 1e-6));
  }
  {
    SCOPED_TRACE("a border that collapses onto one node");
    // The corner (1000, 0) is cut off by a border of length 1.3, shorter than the snapping distance 2.
    const CGeArea cut = Loop({Pt(0, 0), Pt(999, 0), Pt(1000, 0.8), Pt(1000, 1000), Pt(0, 1000)});
    CBorderBreaker breaker;
    breaker.SetGenCorrectArea(1);
    breaker.append(cut);
    CGeBorderArray out;
    breaker.BreakAll(out);
    const CGeAreaArray loops = Corrected(breaker);
    ASSERT_EQ(loops.GetSize(), 1);
    // Five borders went in; the short one has both ends on one node and vanishes, leaving four.
    EXPECT_EQ(loops[0].GetBorderCount(), 4);
    EXPECT_TRUE(IsCounterClockwise(loops[0]));
    EXPECT_NEAR(loops[0].GetArea(), 1e6, 1000.0);
  }
  {
    SCOPED_TRACE("a loop with a gap wider than the snapping distance");
    CGeBorderArray open = Borders(
        {Line(0, 0, 1000, 0), Line(1000, 0, 1000, 1000), Line(1000, 1000, 0, 1000), Line(0, 1000, 0, 5)});
    CGeArea gapped;
    gapped.Set(open);
    CBorderBreaker breaker;
    breaker.SetGenCorrectArea(1);
    breaker.append(gapped);
    CGeBorderArray out;
    breaker.BreakAll(out);
    const CGeAreaArray loops = Corrected(breaker);
    // The last border stops at (0, 5), 5 short of the start. Such a loop is still returned, with
    // its own borders unchanged.
    ASSERT_EQ(loops.GetSize(), 1);
    CGeBorderArray kept;
    loops[0].Get(kept);
    EXPECT_EQ(Keys(kept), Keys(open));
  }
}

TEST(BorderBreakerCorrect, GraphMatchesThePlainBreak) {
  // Walls that cross far from their ends give the same pieces whether or not faces are corrected.
  for (unsigned seed : {21u, 22u}) {
    SCOPED_TRACE(seed);
    const CGeBorderArray walls = GridWalls(4, 5, seed);
    CBorderBreaker plain;
    plain.append(walls);
    CGeBorderArray plainOut;
    plain.BreakAll(plainOut);

    CBorderBreaker correcting;
    correcting.SetGenCorrectArea(1);
    correcting.append(walls);
    CGeBorderArray correctedOut;
    correcting.BreakAll(correctedOut);
    EXPECT_EQ(Keys(correctedOut), Keys(plainOut));
  }
}

TEST(BorderBreakerCorrect, SecondSplitCutsSegmentsAddedOutsideTheBreak) {
  // Declared outside the inner block so that the breaker is destroyed before the live count is
  // read.
  area_test::MemoryBalance memory;
  {
    CBorderBreaker breaker;
    CGeBorderArray cross = Borders({Line(0, 500, 1000, 500), Line(500, 0, 500, 1000)});
    breaker.AppendToCorrect(cross);

    CSegNodeArray nodes;
    CSegArray segs;
    breaker.GetSegNode(nodes, segs);
    ASSERT_EQ(segs.GetSize(), 2);
    EXPECT_EQ(nodes.GetSize(), 4);
    for (const CSegNode* node : nodes)
      EXPECT_EQ(node->GetSegCount(), 0);  // added segments stand in no node's list

    // The crossing at (500, 500) turns each line into two pieces and adds a fifth node, the last
    // in the list, where all four pieces meet.
    breaker.SplitSegByIntersect();
    breaker.GetSegNode(nodes, segs);
    EXPECT_EQ(segs.GetSize(), 4);
    EXPECT_EQ(nodes.GetSize(), 5);
    CGeBorderArray pieces;
    for (const CSeg* seg : segs)
      pieces.Add(seg->GetBeginBorder());
    EXPECT_EQ(Keys(pieces), Keys(Borders({Line(0, 500, 500, 500), Line(500, 500, 1000, 500),
                                          Line(500, 0, 500, 500), Line(500, 500, 500, 1000)})));
    EXPECT_EQ(nodes[4]->GetSegCount(), 4);

    // Splitting again finds every crossing at a node already.
    breaker.SplitSegByIntersect();
    // Refilling the same arrays gives 4 segments again, not a growing sum, because GetSegNode
    // replaces their content.
    breaker.GetSegNode(nodes, segs);
    EXPECT_EQ(segs.GetSize(), 4);
  }
  EXPECT_EQ(memory.Live(), 0);
  EXPECT_TRUE(memory.NoneFreedTwice());
}

TEST(BorderBreakerCorrect, CorrectAreaMovesLineLoopsOntoNodes) {
  CBorderBreaker breaker;
  breaker.append(Borders(
      {Line(0, 0, 1000, 0), Line(1000, 0, 1000, 1000), Line(1000, 1000, 0, 1000), Line(0, 1000, 0, 0)}));
  CGeBorderArray out;
  // This break creates the four corner nodes that CorrectArea looks for below.
  breaker.BreakAll(out);

  // Each vertex is less than 1 from its corner; the first, for instance, is about 0.71 from (0,
  // 0).
  const CGeArea near = Loop({Pt(0.5, -0.5), Pt(1000.3, 0.2), Pt(999.6, 1000.4), Pt(-0.2, 999.5)});
  CGeArea moved = breaker.CorrectArea(near);
  CGeBorderArray movedBorders;
  moved.Get(movedBorders);
  EXPECT_EQ(Keys(movedBorders), Keys(Borders({Line(0, 0, 1000, 0), Line(1000, 0, 1000, 1000),
                                              Line(1000, 1000, 0, 1000), Line(0, 1000, 0, 0)})));

  // A vertex without a node nearby, or an arc, leaves the loop as it is.
  const CGeArea far = Loop({Pt(0, 0), Pt(1000, 0), Pt(1000, 1000), Pt(0, 1003)});
  CGeBorderArray farBorders, farResult;
  far.Get(farBorders);
  breaker.CorrectArea(far).Get(farResult);
  EXPECT_EQ(Keys(farResult), Keys(farBorders));

  CGeArea rounded;
  // The vertex (0.5, 0) is near enough to a node to move, so finding it unmoved shows that one arc
  // holds back the whole loop.
  CGeBorderArray roundedBorders = Borders({Line(0.5, 0, 1000, 0), Arc(1000, 0, 1000, 1000, 0.2),
                                           Line(1000, 1000, 0, 1000), Line(0, 1000, 0.5, 0)});
  rounded.Set(roundedBorders);
  CGeBorderArray roundedResult;
  breaker.CorrectArea(rounded).Get(roundedResult);
  EXPECT_EQ(Keys(roundedResult), Keys(roundedBorders));
}

}  // namespace

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/area/AreaAnalyse.h>
#include <ktgeo/area/BorderBreaker.h>
#include <ktgeo/core/pline/KtDbPLine.h>

#include "area/BorderBreakerTestSupport.h"
#include "area/SegGraphTestSupport.h"

namespace {

using namespace breaker_test;

// A breaker that shows what its break sees: the border tolerance while it gathers, and the gathering
// itself. It can also fail while gathering.
class ProbeBreaker : public CBorderBreaker {
 public:
  using CBorderBreaker::ExplodeBeforeBreak;

  void ExplodeBeforeBreak(CGeBorderArray& out) const override {
    toleranceSeen.push_back(CGeBorderTol::GetTol());
    if (failWhileGathering) throw std::runtime_error("gathering failed");
    CBorderBreaker::ExplodeBeforeBreak(out);
  }

  mutable std::vector<double> toleranceSeen;
  bool failWhileGathering = false;
};

struct Graph {
  CSegNodeArray nodes;
  CSegArray segs;
};

Graph GraphOf(const CBorderBreaker& breaker) {
  Graph g;
  breaker.GetSegNode(g.nodes, g.segs);
  return g;
}

CGeArea Square(double x, double y, double side) {
  CGeBorderArray borders;
  borders.Add(Line(x, y, x + side, y));
  borders.Add(Line(x + side, y, x + side, y + side));
  borders.Add(Line(x + side, y + side, x, y + side));
  borders.Add(Line(x, y + side, x, y));
  CGeArea area;
  area.Set(borders);
  return area;
}

// Every segment joins two nodes and stands in the lists of both. Its borders end at the points that its
// nodes had when it was made, which lie within the snapping distance of where the nodes are now; the
// borders of `CorrectTol` end exactly at the nodes' current points.
void ExpectSegmentsEndAtTheirNodes(const CBorderBreaker& breaker, const Graph& g, double snapTol = 2.0) {
  CGeBorderArray corrected;
  breaker.CorrectTol(corrected);
  ASSERT_EQ(corrected.GetSize(), g.segs.GetSize());
  for (INT_PTR k = 0; k < g.segs.GetSize(); ++k) {
    const CSeg* seg = g.segs[k];
    ASSERT_NE(seg->GetCnnBegin(), nullptr);
    ASSERT_NE(seg->GetCnnEnd(), nullptr);
    EXPECT_NE(seg->GetCnnBegin(), seg->GetCnnEnd());
    EXPECT_LE(seg->GetBeginBorder().GetPointBegin().distanceTo(seg->GetCnnBegin()->GetPt()), snapTol);
    EXPECT_LE(seg->GetEndBorder().GetPointEnd().distanceTo(seg->GetCnnEnd()->GetPt()), snapTol);
    EXPECT_EQ(corrected[k].GetPointBegin(), seg->GetCnnBegin()->GetPt());
    EXPECT_EQ(corrected[k].GetPointEnd(), seg->GetCnnEnd()->GetPt());
    EXPECT_GE(seg->GetCnnBegin()->LookUp(seg), 0);
    EXPECT_GE(seg->GetCnnEnd()->LookUp(seg), 0);
  }
}

TEST(BorderBreaker, CrossingWallsSplitIntoPiecesThatChainAndAddUp) {
  const int rows = 5, columns = 6;
  for (unsigned seed : {11u, 12u}) {
    SCOPED_TRACE(seed);
    const CGeBorderArray walls = GridWalls(rows, columns, seed);
    CBorderBreaker breaker;
    breaker.append(walls);
    CGeBorderArray out;
    breaker.BreakAll(out);

    const int crossings = rows * columns;
    EXPECT_EQ(out.GetSize(), rows * (columns + 1) + columns * (rows + 1));
    EXPECT_NEAR(TotalLength(out), TotalLength(walls), 1e-6);

    const Graph g = GraphOf(breaker);
    EXPECT_EQ(g.nodes.GetSize(), crossings + 2 * (rows + columns));
    EXPECT_EQ(g.segs.GetSize(), out.GetSize());
    ExpectSegmentsEndAtTheirNodes(breaker, g);
    int fourWay = 0;
    for (const CSegNode* node : g.nodes) {
      EXPECT_TRUE(node->GetSegCount() == 1 || node->GetSegCount() == 4);
      fourWay += node->GetSegCount() == 4;
    }
    EXPECT_EQ(fourWay, crossings);

    // The pieces of one wall chain from its begin to its end: the first rows * (columns + 1) come from
    // the horizontal walls, in order.
    for (int r = 0; r < rows; ++r) {
      const int first = r * (columns + 1);
      EXPECT_EQ(out[first].GetPointBegin(), walls[r].GetPointBegin());
      for (int k = first + 1; k < first + columns + 1; ++k)
        EXPECT_EQ(out[k - 1].GetPointEnd(), out[k].GetPointBegin());
      EXPECT_EQ(out[first + columns].GetPointEnd(), walls[r].GetPointEnd());
    }

    // Neither order nor direction of the walls changes the pieces.
    for (const CGeBorderArray& variant : {Shuffled(walls, seed), Reversed(walls)}) {
      CBorderBreaker other;
      other.append(variant);
      CGeBorderArray variantOut;
      other.BreakAll(variantOut);
      EXPECT_EQ(Keys(variantOut), Keys(out));
    }
  }
}

TEST(BorderBreaker, GraphTracesIntoTheCellsOfTheGrid) {
  // The cells between crossing walls are the smallest faces; their areas add up to the area between the
  // outermost walls, with or without face correction and whatever the order of the walls.
  const int rows = 4, columns = 5;
  const CGeBorderArray walls = GridWalls(rows, columns, 31);
  const double width = walls[rows + columns - 1].GetPointBegin().x - walls[rows].GetPointBegin().x;
  const double height = walls[rows - 1].GetPointBegin().y - walls[0].GetPointBegin().y;
  for (int correcting : {0, 1}) {
    for (const CGeBorderArray& variant : {walls, Shuffled(walls, 3), Reversed(walls)}) {
      SCOPED_TRACE(correcting ? "face-correcting" : "plain");
      CBorderBreaker breaker;
      breaker.SetGenCorrectArea(correcting);
      breaker.append(variant);
      CGeBorderArray out;
      breaker.BreakAll(out);
      Graph g = GraphOf(breaker);
      CAreaAnalyse analyse;
      ASSERT_EQ(analyse.Anayse(g.nodes, g.segs, 0), 1);
      CGeAreaArray cells;
      analyse.GetArea(cells, CAreaAnalyse::kSmallest);
      EXPECT_EQ(cells.GetSize(), (rows - 1) * (columns - 1));
      double area = 0.0;
      for (const CGeArea& cell : cells)
        area += cell.GetArea();
      EXPECT_NEAR(area, std::fabs(width * height), 1e-3);
    }
  }
}

TEST(BorderBreaker, NearTouchingEndsSnapToTheBar) {
  struct Case {
    double gap;
    bool splits;
  };
  for (const Case c : {Case{0.0, true}, Case{0.5, true}, Case{1.5, false}}) {
    for (bool stemFirst : {false, true}) {
      SCOPED_TRACE(testing::Message() << "gap " << c.gap << (stemFirst ? ", stem first" : ", bar first"));
      const CGeBorder bar = Line(0, 0, 1000, 0);
      const CGeBorder stem = Line(400, c.gap, 400, 800);
      CBorderBreaker breaker;
      breaker.append(stemFirst ? stem : bar);
      breaker.append(stemFirst ? bar : stem);
      CGeBorderArray out;
      breaker.BreakAll(out);

      const Graph g = GraphOf(breaker);
      ExpectSegmentsEndAtTheirNodes(breaker, g);
      EXPECT_EQ(g.segs.GetSize(), c.splits ? 3 : 2);
      EXPECT_EQ(g.nodes.GetSize(), 4);
      int junctions = 0;
      for (const CSegNode* node : g.nodes) {
        if (node->GetSegCount() != 3) continue;
        ++junctions;
        EXPECT_LE(node->GetPt().distanceTo(Pt(400, 0)), c.gap);
      }
      EXPECT_EQ(junctions, c.splits ? 1 : 0);
    }
  }
}

TEST(BorderBreaker, DegenerateAndDuplicatePieces) {
  {
    SCOPED_TRACE("a border shorter than the snapping distance");
    CBorderBreaker breaker;
    breaker.append(Line(0, 0, 1000, 0));
    breaker.append(Line(2000, 0, 2001.5, 0));
    CGeBorderArray out;
    breaker.BreakAll(out);
    EXPECT_EQ(Keys(out), Keys(Borders({Line(0, 0, 1000, 0)})));
    const Graph g = GraphOf(breaker);
    EXPECT_EQ(g.segs.GetSize(), 1);
    EXPECT_EQ(g.nodes.GetSize(), 3);  // the short border's node stays, without segments
  }
  for (bool lineFirst : {true, false}) {
    SCOPED_TRACE(lineFirst ? "line, then nearly straight arc" : "nearly straight arc, then line");
    // A bulge of 0.01 makes the arc 1.00007 times as long as its chord.
    const CGeBorder line = Line(0, 0, 1000, 0);
    const CGeBorder arc = Arc(1000, 0, 0, 0, 0.01);
    CBorderBreaker breaker;
    breaker.append(lineFirst ? line : arc);
    breaker.append(lineFirst ? arc : line);
    CGeBorderArray out;
    breaker.BreakAll(out);
    const Graph g = GraphOf(breaker);
    ASSERT_EQ(g.segs.GetSize(), 1);
    EXPECT_FALSE(g.segs[0]->GetBeginBorder().IsArc());
  }
}

TEST(BorderBreaker, AreaLimitKeepsWhatTheCallerHad) {
  for (int correcting : {0, 1}) {
    SCOPED_TRACE(correcting ? "face-correcting" : "plain");
    CBorderBreaker breaker;
    breaker.SetGenCorrectArea(correcting);
    breaker.SetAreaLimit(Square(0, 0, 1000));
    breaker.append(Line(100, 500, 900, 500));
    breaker.append(Line(500, 100, 500, 900));
    breaker.append(Line(2000, 0, 3000, 0));

    CGeBorderArray out;
    const CGeBorder callers = Line(-5000, 0, -4000, 0);
    out.Add(const_cast<CGeBorder&>(callers));
    breaker.BreakAll(out);

    CGeBorderArray expected = Borders({Line(100, 500, 500, 500), Line(500, 500, 900, 500),
                                       Line(500, 100, 500, 500), Line(500, 500, 500, 900)});
    if (!correcting) expected.Add(const_cast<CGeBorder&>(callers));  // the plain break appends
    EXPECT_EQ(Keys(out), Keys(expected));
    if (!correcting) {
      EXPECT_EQ(KeyOf(out[0]), KeyOf(callers));
    }

    const Graph g = GraphOf(breaker);
    EXPECT_EQ(g.segs.GetSize(), 4);
    ExpectSegmentsEndAtTheirNodes(breaker, g);
    // The nodes of the wall outside stay, without segments.
    EXPECT_EQ(g.nodes.GetSize(), 7);
    int bare = 0;
    for (const CSegNode* node : g.nodes)
      bare += node->GetSegCount() == 0;
    EXPECT_EQ(bare, 2);
  }
}

TEST(BorderBreaker, BorderToleranceIsTheFineOneOnlyWhileBreaking) {
  const CGeBorderTol callers(0.7);
  ProbeBreaker breaker;
  breaker.SetTol(2.0);
  breaker.append(Line(0, 0, 1000, 0));
  CGeBorderArray out;
  breaker.BreakAll(out);
  ASSERT_EQ(breaker.toleranceSeen.size(), 1u);
  EXPECT_DOUBLE_EQ(breaker.toleranceSeen[0], 0.2);
  EXPECT_EQ(CGeBorderTol::GetTol(), 0.7);

  breaker.failWhileGathering = true;
  EXPECT_THROW(breaker.BreakAll(out), std::runtime_error);
  EXPECT_EQ(CGeBorderTol::GetTol(), 0.7);

  // A failure inside the geometry kit leaves through the guard as well: an arc whose ends coincide.
  CBorderBreaker failing;
  failing.append(Arc(0, 0, 0, 0, 1.0));
  failing.append(Line(-100, 0, 100, 0));
  EXPECT_ANY_THROW(failing.BreakAll(out));
  EXPECT_EQ(CGeBorderTol::GetTol(), 0.7);

  CBorderBreaker correcting;
  correcting.SetGenCorrectArea(1);
  correcting.SetTol(5.0);
  correcting.append(Line(0, 0, 1000, 0));
  correcting.BreakAll(out);
  EXPECT_EQ(CGeBorderTol::GetTol(), 0.7);
}

TEST(BorderBreaker, GatheringOrderAndSources) {
  ProbeBreaker breaker;
  breaker.append(Line(0, -100, 1000, -100));
  breaker.append(Square(0, 0, 1000));
  KtDbPLine polyline;
  for (const OdGePoint3d& p : {Pt(0, 2000), Pt(500, 2000), Pt(500, 2500), Pt(0, 2500)})
    polyline.addVertexAt(polyline.numVerts(), p, 0.0);
  breaker.append(&polyline);
  breaker.append(static_cast<KtDbPLine*>(nullptr));
  KtArray<CGeBorder*> pointers;
  CGeBorder loose = Line(0, -200, 1000, -200);
  pointers.Add(nullptr);
  pointers.Add(&loose);
  breaker.append(pointers);

  // Whatever the list held stays in front; then the polyline, the loop and the loose borders.
  CGeBorderArray gathered;
  for (int k = 0; k < 5; ++k)
    gathered.Add(Line(-9000, 100.0 * k, -8000, 100.0 * k));
  std::map<unsigned __int64, std::shared_ptr<OdArray<int>>> sources;
  breaker.ExplodeBeforeBreak(gathered, sources);

  ASSERT_EQ(gathered.GetSize(), 5 + 3 + 4 + 2);
  EXPECT_EQ(KeyOf(gathered[5]), KeyOf(Line(0, 2000, 500, 2000)));
  EXPECT_EQ(KeyOf(gathered[8]), KeyOf(Line(0, 0, 1000, 0)));
  EXPECT_EQ(KeyOf(gathered[12]), KeyOf(Line(0, -100, 1000, -100)));
  EXPECT_EQ(KeyOf(gathered[13]), KeyOf(loose));

  ASSERT_EQ(sources.size(), 2u);  // the polyline and the loop; loose borders have no source
  const auto fromPolyline = sources.find(reinterpret_cast<unsigned __int64>(&polyline));
  ASSERT_NE(fromPolyline, sources.end());
  EXPECT_EQ(std::vector<int>(fromPolyline->second->begin(), fromPolyline->second->end()),
            (std::vector<int>{5, 6, 7}));

  // The plain form gathers the same borders.
  CGeBorderArray plain;
  breaker.ExplodeBeforeBreak(plain);
  EXPECT_EQ(plain.GetSize(), 3 + 4 + 2);
}

TEST(BorderBreaker, BreakingAgainAndResetting) {
  area_test::MemoryBalance memory;
  {
    CBorderBreaker breaker;
    breaker.append(GridWalls(3, 3, 5));
    breaker.append(Square(5000, 0, 1000));
    CGeBorderArray out;
    breaker.BreakAll(out);
    const INT_PTR once = out.GetSize();
    const Graph first = GraphOf(breaker);
    breaker.BreakAll(out);
    EXPECT_EQ(out.GetSize(), 2 * once);
    const Graph second = GraphOf(breaker);
    EXPECT_EQ(second.nodes.GetSize(), first.nodes.GetSize());
    EXPECT_EQ(second.segs.GetSize(), first.segs.GetSize());

    breaker.SetGenCorrectArea(1);
    breaker.BreakAll(out);
    CGeAreaArray corrected;
    breaker.GetAreaCorrect(corrected);
    EXPECT_EQ(corrected.GetSize(), 1);

    breaker.Reset();
    const Graph released = GraphOf(breaker);
    EXPECT_EQ(released.nodes.GetSize(), 0);
    EXPECT_EQ(released.segs.GetSize(), 0);
    breaker.GetAreaCorrect(corrected);
    EXPECT_EQ(corrected.GetSize(), 1);  // the corrected loops survive the reset

    // The inputs are gone too: a new break makes nothing.
    out.RemoveAll();
    breaker.BreakAll(out);
    EXPECT_EQ(out.GetSize(), 0);
  }
  EXPECT_EQ(memory.Live(), 0);
  EXPECT_TRUE(memory.NoneFreedTwice());
}

}  // namespace

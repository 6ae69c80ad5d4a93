#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <ktgeo/area/AreaAnalyse.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/MessageBox.h>

#include "area/AreaAnalyseTestSupport.h"
#include "area/SegGraphTestSupport.h"

using namespace analyse_test;

namespace {

constexpr double kPi = std::numbers::pi;

class TraceProbe : public CAreaAnalyse {
 public:
  using CAreaAnalyse::InitCnnAndSeg;
  using CAreaAnalyse::LookUpArea;
  using CAreaAnalyse::Search;
  using CAreaAnalyse::SearchPathW;
  using CAreaAnalyse::SortCnn;
  const CArray<Status, Status&>& Events() const { return m_arrStatus; }
};

// A graph built by the analyser's own set-up from borders; deleted with the fixture.
struct Graph {
  CSegNodeArray nodes;
  CSegArray segs;
  CSegNodeArray allNodes;
  CSegArray allSegs;
  explicit Graph(TraceProbe& probe, const CGeBorderArray& borders) {
    probe.InitCnnAndSeg(borders, nodes, segs);
    allNodes.Copy(nodes);
    allSegs.Copy(segs);
  }
  ~Graph() {
    for (CSeg* s : allSegs)
      DeleteRegistered(s, CSeg::kMemoryUnit);
    for (CSegNode* n : allNodes)
      DeleteRegistered(n, CSeg::kMemoryUnit);
  }
};

// A node at the origin with one segment to each far point; the graph is owned by the fixture.
struct Star {
  CSegNode centre{OdGePoint3d(0.0, 0.0, 0.0)};
  std::vector<std::unique_ptr<CSegNode>> far;
  std::vector<std::unique_ptr<CSeg>> segs;
  CSeg* Add(const CGeBorder& border) {
    far.push_back(std::make_unique<CSegNode>(border.GetPointEnd()));
    return Link(border, &centre, far.back().get());
  }
  CSeg* Link(const CGeBorder& border, CSegNode* begin, CSegNode* end) {
    segs.push_back(std::make_unique<CSeg>(border, begin, end));
    begin->AddSeg(segs.back().get());
    end->AddSeg(segs.back().get());
    return segs.back().get();
  }
};

// The arc that leaves the origin along +x with `radius` and `degrees`, bending left when positive.
CGeBorder ArcAlongX(double radius, double degrees) {
  const double sweep = std::fabs(degrees) * kPi / 180.0;
  const double side = degrees > 0.0 ? 1.0 : -1.0;
  const OdGePoint3d end(radius * std::sin(sweep), side * radius * (1.0 - std::cos(sweep)), 0.0);
  return CGeBorder(OdGePoint3d(0.0, 0.0, 0.0), end, side * std::tan(sweep / 4.0));
}

// The node's segments follow `cycle` counter-clockwise, from whichever entry the list starts with.
void ExpectCyclicOrder(const CSegNode& node, const std::vector<CSeg*>& cycle) {
  const int count = static_cast<int>(cycle.size());
  ASSERT_EQ(node.GetSegCount(), count);
  int start = 0;
  while (start < count && node.GetSeg(start) != cycle[0])
    ++start;
  ASSERT_LT(start, count);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(node.GetSeg((start + i) % count), cycle[i]) << "entry " << i;
}

}  // namespace

TEST(AreaAnalyseTrace, TwoSquaresSharingAnEdgeGiveThreeRegionsEachOnce) {
  CGeBorderArray borders;
  AddRect(borders, 0, 0, 1000, 1000);
  AddRect(borders, 1000, 0, 2000, 1000);
  TraceProbe probe;
  const Graph graph(probe, borders);
  CSegNodeArray nodes(graph.nodes);
  CSegArray segs(graph.segs);
  ASSERT_EQ(probe.Anayse(nodes, segs, 0), 1);
  // Two nodes joined by three segments remain.
  ASSERT_EQ(nodes.GetSize(), 2);
  ASSERT_EQ(segs.GetSize(), 3);
  for (CSeg* s : segs)
    EXPECT_EQ(s->GetCalTime(), 2);
  EXPECT_EQ(Loops(probe, CAreaAnalyse::kSmallest).size(), 2u);
  EXPECT_EQ(Loops(probe, CAreaAnalyse::kLargest).size(), 1u);
  EXPECT_NEAR(SumOfAreas(Loops(probe, CAreaAnalyse::kSmallest)), 2e6, 0.5);

  for (CSeg* s : segs) {
    const OdGePoint3d middle = s->GetBeginBorder().GetPointLCent();
    if (std::fabs(middle.x - 1000.0) > 1e-6) continue;
    CSegArea* first = nullptr;
    CSegArea* second = nullptr;
    ASSERT_EQ(probe.LookUpArea(s, first, second), 1);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NEAR(first->GetArea()->GetArea(), 1e6, 0.5);
    EXPECT_NEAR(second->GetArea()->GetArea(), 1e6, 0.5);
  }
}

TEST(AreaAnalyseTrace, FaceRunningClockwiseIsFoundInTheMinusZPass) {
  // The lower right triangle is given clockwise; no segment has it on its left.
  CGeBorderArray borders;
  borders.Add(Line(0, 0, 1000, 1000));
  borders.Add(Line(1000, 1000, 1000, 0));
  borders.Add(Line(1000, 0, 0, 0));
  borders.Add(Line(1000, 1000, 0, 1000));
  borders.Add(Line(0, 1000, 0, 0));
  CAreaAnalyse analyser;
  ASSERT_EQ(analyser.Anayse(borders, 0), 1);
  CConstSegAreaArray faces;
  analyser.GetArea(faces, CAreaAnalyse::kSmallest);
  ASSERT_EQ(faces.GetSize(), 2);
  int clockwise = 0;
  for (const CSegArea* face : faces) {
    const CGeArea* loop = face->GetArea();
    if (loop->IsPtIn(OdGePoint3d(800, 200, 0), 1.0)) {
      EXPECT_LT(loop->GetPlaneVct().z, 0.0);
      ++clockwise;
    } else {
      EXPECT_TRUE(loop->IsPtIn(OdGePoint3d(200, 800, 0), 1.0));
    }
  }
  EXPECT_EQ(clockwise, 1);
}

TEST(AreaAnalyseTrace, WalkIntoASegmentUsedTwiceLogsADeadEnd) {
  CGeBorderArray borders;
  AddRect(borders, 0, 0, 1000, 1000);
  AddRect(borders, 1000, 0, 2000, 1000);
  TraceProbe probe;
  const Graph graph(probe, borders);
  CSegNodeArray nodes(graph.nodes);
  CSegArray segs(graph.segs);
  ASSERT_EQ(probe.Anayse(nodes, segs, 0), 1);
  EXPECT_EQ(probe.Events().GetSize(), 0);

  // Every side is used now, so a new walk stops at the first node it reaches.
  CSegPath path(segs[0]);
  EXPECT_EQ(probe.SearchPathW(&path, 1), nullptr);
  ASSERT_EQ(probe.Events().GetSize(), 1);
  EXPECT_EQ(probe.Events()[0].nCode, 6);
  EXPECT_TRUE(probe.Events()[0].pt.isEqualTo(segs[0]->GetCnnEnd()->GetPt()));
}

TEST(AreaAnalyseTrace, CurvesLeavingAlongOneTangentAreOrderedByTheirBend) {
  // Right-bending arcs come before the line and left-bending ones after it, nearer ones first; the short
  // arc is under 10 units long.
  Star star;
  CSeg* up = star.Add(Line(0, 0, 0, 1000));
  CSeg* shortLeft = star.Add(ArcAlongX(50.0, 10.0));
  CSeg* line = star.Add(Line(0, 0, 1000, 0));
  CSeg* right = star.Add(ArcAlongX(1000.0, -30.0));
  CSeg* wideLeft = star.Add(ArcAlongX(2000.0, 20.0));
  ASSERT_LT(shortLeft->GetBeginBorder().GetLength(), 10.0);
  int boxes = 0;
  const MessageBoxHandlerScope quiet([&](const wchar_t*, UINT, UINT) { return ++boxes, IDOK; });
  star.centre.SortSeg();
  ExpectCyclicOrder(star.centre, {right, line, wideLeft, shortLeft, up});
  EXPECT_EQ(boxes, 0);
}

TEST(AreaAnalyseTrace, AllSegmentsAlongOneTangentKeepACyclicOrder) {
  Star star;
  CSeg* line = star.Add(Line(0, 0, 1000, 0));
  CSeg* left500 = star.Add(ArcAlongX(500.0, 40.0));
  CSeg* right800 = star.Add(ArcAlongX(800.0, -40.0));
  CSeg* left2000 = star.Add(ArcAlongX(2000.0, 20.0));
  int boxes = 0;
  const MessageBoxHandlerScope quiet([&](const wchar_t*, UINT, UINT) { return ++boxes, IDOK; });
  star.centre.SortSeg();
  ExpectCyclicOrder(star.centre, {right800, line, left2000, left500});
  EXPECT_EQ(boxes, 0);
}

TEST(AreaAnalyseTrace, ASegmentListedTwiceIsKeptByTheOrdering) {
  // A segment joined round into a loop at the centre stands twice in its list; the tie resolution would
  // merge the two entries, so the node keeps its plain angle order and says so.
  Star star;
  CSeg* loop = star.Add(Line(0, 0, 1000, 0));
  CSeg* up = star.Add(Line(0, 0, 0, 1000));
  CSegNode* far = loop->GetCnnEnd();
  CSeg* back = star.Link(Arc(1000, 0, 0, 0, 90.0), far, &star.centre);
  ASSERT_EQ(loop->JoinAt(back, far), 1);
  ASSERT_EQ(star.centre.GetSegCount(), 3);
  int boxes = 0;
  const MessageBoxHandlerScope quiet([&](const wchar_t* text, UINT, UINT) {
    EXPECT_STREQ(text, L"内部分析错误!!!!!!!");
    return ++boxes, IDOK;
  });
  star.centre.SortSeg();
  EXPECT_EQ(boxes, 1);
  ASSERT_EQ(star.centre.GetSegCount(), 3);
  EXPECT_EQ(star.centre.GetSeg(0), loop);
  EXPECT_EQ(star.centre.GetSeg(1), loop);
  EXPECT_EQ(star.centre.GetSeg(2), up);
}

TEST(AreaAnalyseTrace, TurnRuleTakesTheNeighboursOfTheWayIn) {
  Star star;
  CSeg* east = star.Add(Line(0, 0, 1000, 0));
  CSeg* north = star.Add(Line(0, 0, 0, 1000));
  CSeg* west = star.Add(Line(0, 0, -1000, 0));
  CSeg* south = star.Add(Line(0, 0, 0, -1000));
  star.centre.SortSeg();
  const OdGeVector3d up(0, 0, 1);
  const OdGeVector3d down(0, 0, -1);
  // Arriving over the east segment, the sharpest left turn heads south and the sharpest right north.
  EXPECT_EQ(star.centre.GetSuitSeg(east, up), south);
  EXPECT_EQ(star.centre.GetSuitSeg(east, down), north);
  EXPECT_EQ(star.centre.GetSuitSeg(west, up), north);
  EXPECT_EQ(star.centre.GetSegMinAngWith(OdGeVector3d(-1, -0.2, 0)), east);
}

/*
 * Checks how KtPoly::AnalyseBorder2MaxBound turns a loose set of edges into closed outer
 * boundaries, and tests EndPointMap and LoopInsideTest on their own. A typical boundary test
 * builds edges, passes them through Edges, collects the polylines in a Found and compares
 * vertices, start point and direction included. The tolerance s_PointMapTol is state shared by the
 * tests: with a tolerance of 0.5 the call leaves it at 5.0, and an empty set leaves it alone. A
 * test that relies on its value therefore sets it or makes such a call first.
 */
#include <ktgeo/polyline/KtPolyOuter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/polyline/detail/OuterBoundaryWalk.h>

namespace {

using ktgeo::detail::s_PointMapTol;

constexpr double kPi = std::numbers::pi;

// A bulge of 0 is a straight edge; 1.0 is a half circle running counter-clockwise from the first
// point to the second.
CGeBorder Edge(double x1, double y1, double x2, double y2, double bulge = 0.0) {
  return CGeBorder(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0), bulge);
}

CGeBorderArray Edges(const std::vector<CGeBorder>& edges) {
  CGeBorderArray out;
  for (const CGeBorder& e : edges)
    out.Add(e);
  return out;
}

// The edges run counter-clockwise from the lower left corner, against the clockwise boundaries
// expected, so a result that merely echoed the input would fail.
std::vector<CGeBorder> Square(double x, double y, double size) {
  return {Edge(x, y, x + size, y), Edge(x + size, y, x + size, y + size),
          Edge(x + size, y + size, x, y + size), Edge(x, y + size, x, y)};
}

// The boundaries found, each released when the list goes.
struct Found {
  // Found owns every pointer in its list, including one a test adds itself, and releases them even
  // when a failed ASSERT leaves the test early.
  ~Found() {
    for (KtDbPLine* pl : polylines)
      KtPoly::DeletePolyline(pl);
  }
  KtArray<KtDbPLine*> polylines;
};

struct Vertex {
  double x, y, bulge;
};

std::vector<Vertex> Vertices(const KtDbPLine& pl) {
  std::vector<Vertex> out;
  for (int i = 0; i < pl.numVerts(); ++i) {
    OdGePoint3d p;
    double bulge = 0.0;
    pl.getPointAt(i, p);
    pl.getBulgeAt(i, bulge);
    EXPECT_EQ(p.z, 0.0);
    out.push_back({p.x, p.y, bulge});
  }
  return out;
}

// Compares position by position, so the same outline started at another vertex fails. `tol`
// applies to coordinates only; bulges are held to 1e-9.
void ExpectVertices(const KtDbPLine& pl, const std::vector<Vertex>& expected, double tol = 1e-6) {
  EXPECT_TRUE(pl.isClosed());
  const std::vector<Vertex> actual = Vertices(pl);
  // A failed ASSERT returns from this helper only, and the calling test goes on. It also keeps the
  // loop from indexing past the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].x, expected[i].x, tol);
    EXPECT_NEAR(actual[i].y, expected[i].y, tol);
    EXPECT_NEAR(actual[i].bulge, expected[i].bulge, 1e-9);
  }
}

double Area(const KtDbPLine& pl) {
  double area = 0.0;
  pl.getArea(area);
  return area;
}

// The signed area of the vertex polygon, negative when it runs clockwise.
double SignedVertexArea(const KtDbPLine& pl) {
  const std::vector<Vertex> v = Vertices(pl);
  double twice = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vertex& a = v[i];
    // The modulo pairs the last vertex with the first to close the polygon. For (0, 0), (0, 100),
    // (100, 100), (100, 0) the terms are 0, -10000, -10000 and 0, giving -10000. Bulges are
    // ignored.
    const Vertex& b = v[(i + 1) % v.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2.0;
}

TEST(OuterBoundary, EmptySetChangesNothing) {
  // A marker value that a call with tolerance 0.1 would overwrite if it set the map tolerance
  // before noticing that the set is empty.
  s_PointMapTol = 0.25;
  Found found;
  EXPECT_EQ(KtPoly::AnalyseBorder2MaxBound(CGeBorderArray(), found.polylines, 0.1), 0);
  EXPECT_EQ(found.polylines.GetSize(), 0);
  EXPECT_EQ(s_PointMapTol, 0.25);
}

TEST(OuterBoundary, SquareIsWalkedClockwiseFromTheLowerLeftCorner) {
  const std::vector<Vertex> expected = {{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}, {1000, 0, 0}};
  std::vector<CGeBorder> square = Square(0, 0, 1000);
  std::vector<CGeBorder> withDiagonal = square;
  withDiagonal.push_back(Edge(0, 0, 1000, 1000));
  std::vector<CGeBorder> reversed;
  // The copy matters: Reverse changes the edge in place, and withDiagonal is still needed as an
  // input of its own. Inserting at the front turns the order round as well.
  for (CGeBorder e : withDiagonal) {
    e.Reverse();
    reversed.insert(reversed.begin(), e);
  }
  const std::map<std::string, std::vector<CGeBorder>> inputs = {
      {"square", square}, {"with its diagonal", withDiagonal}, {"reversed and reordered", reversed}};
  for (const auto& [name, edges] : inputs) {
    SCOPED_TRACE(name);
    Found found;
    EXPECT_EQ(KtPoly::AnalyseBorder2MaxBound(Edges(edges), found.polylines, 0.1), 1);
    ASSERT_EQ(found.polylines.GetSize(), 1);
    ExpectVertices(*found.polylines[0], expected);
  }
}

TEST(OuterBoundary, LeavesAJunctionByTheTangentItArrivesWith) {
  // A square whose top is a half circle, with its diagonal: at the top right corner the walk comes down
  // the arc, so it goes on down the right side; measured against the arc's start tangent it would turn
  // into the diagonal.
  const double r = 500.0;
  std::vector<CGeBorder> edges = {Edge(0, 0, 1000, 0), Edge(1000, 0, 1000, 1000),
                                  Edge(1000, 1000, 0, 1000, 1.0), Edge(0, 1000, 0, 0),
                                  Edge(0, 0, 1000, 1000)};
  Found found;
  EXPECT_EQ(KtPoly::AnalyseBorder2MaxBound(Edges(edges), found.polylines, 0.1), 1);
  ASSERT_EQ(found.polylines.GetSize(), 1);
  // The arc was given from right to left with bulge 1.0; the walk takes it from left to right, so
  // its sign flips and it belongs to (0, 1000), where it now starts.
  ExpectVertices(*found.polylines[0], {{0, 0, 0}, {0, 1000, -1.0}, {1000, 1000, 0}, {1000, 0, 0}});
  EXPECT_NEAR(Area(*found.polylines[0]), 1000.0 * 1000.0 + kPi * r * r / 2.0, 1e-3);
}

TEST(OuterBoundary, SeparateGroupsGiveOneBoundaryEach) {
  struct Case {
    std::string name;
    std::vector<std::vector<CGeBorder>> groups;
    std::vector<std::vector<Vertex>> expected;
  };
  // In the first two cases the group expected first, or alone, is listed last, so the result
  // cannot simply follow the input order.
  const std::vector<Case> cases = {
      {"two squares apart, the nearer first",
       {Square(5000, 5000, 1000), Square(0, 0, 1000)},
       {{{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}, {1000, 0, 0}},
        {{5000, 5000, 0}, {5000, 6000, 0}, {6000, 6000, 0}, {6000, 5000, 0}}}},
      {"a square inside a larger one",
       {Square(300, 300, 400), Square(0, 0, 1000)},
       {{{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}, {1000, 0, 0}}}},
      {"an open chain", {{Edge(0, 0, 1000, 0), Edge(1000, 0, 1000, 1000), Edge(1000, 1000, 0, 1000)}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CGeBorder> all;
    for (const auto& group : c.groups)
      all.insert(all.end(), group.begin(), group.end());
    Found found;
    // The answer is 1 even for the open chain, which yields no polyline; success has to be read
    // from the list, not from the return value.
    EXPECT_EQ(KtPoly::AnalyseBorder2MaxBound(Edges(all), found.polylines, 0.1), 1);
    ASSERT_EQ(found.polylines.GetSize(), static_cast<int>(c.expected.size()));
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      ExpectVertices(*found.polylines[static_cast<int>(i)], c.expected[i]);
  }
}

TEST(OuterBoundary, AnEdgeShorterThanTheMapToleranceTakesNoPart) {
  // With tolerance 0.1 the map merges ends within 1.0, so the piece of 0.5 in the bottom side collapses
  // onto one point, and the piece after it now starts at (500, 0).
  const std::vector<CGeBorder> edges = {Edge(0, 0, 500, 0),        Edge(500, 0, 500.5, 0),
                                        Edge(500.5, 0, 1000, 0),   Edge(1000, 0, 1000, 1000),
                                        Edge(1000, 1000, 0, 1000), Edge(0, 1000, 0, 0)};
  Found found;
  ASSERT_NO_THROW(KtPoly::AnalyseBorder2MaxBound(Edges(edges), found.polylines, 0.1));
  ASSERT_EQ(found.polylines.GetSize(), 1);
  // (500, 0) stays although it lies on the straight bottom side: the boundary keeps collinear
  // vertices.
  ExpectVertices(*found.polylines[0], {{0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}, {1000, 0, 0}, {500, 0, 0}});
}

TEST(OuterBoundary, AppendsAndLeavesTheMapToleranceSet) {
  Found found;
  KtDbPLine* earlier = KtPoly::CreatePolyline();
  found.polylines.Add(earlier);
  EXPECT_EQ(KtPoly::AnalyseBorder2MaxBound(Edges(Square(0, 0, 1000)), found.polylines, 0.5), 1);
  ASSERT_EQ(found.polylines.GetSize(), 2);
  EXPECT_EQ(found.polylines[0], earlier);
  // Ten times the tolerance passed in: 0.5 gives 5.0, which is exact in binary, so plain equality
  // holds.
  EXPECT_EQ(s_PointMapTol, 5.0);
}

// Keeps a count per pointer for registrations of the unit "KtPoly". An entry goes when its count
// reaches zero, so an empty map means that each registration was matched by a removal.
class Ledger : public CKTMemoryObserver {
 public:
  void OnAddMemoryInfo(const void* pointer, const char* unit, int) override {
    if (std::string(unit) == "KtPoly") ++live[pointer];
  }
  void OnRemoveMemoryInfo(const void* pointer, const char*, int) override {
    // Removals are not filtered by unit, so pointers that were never recorded arrive here too and
    // are skipped.
    const auto found = live.find(pointer);
    if (found != live.end() && --found->second == 0) live.erase(found);
  }
  std::map<const void*, int> live;
};

TEST(OuterBoundary, OnlyTheBoundariesOutliveTheCall) {
  // Declared before the scope that holds its address, so it is destroyed after the scope has
  // ended.
  Ledger ledger;
  CKTMemoryObserverScope scope(&ledger);
  std::vector<CGeBorder> edges = Square(0, 0, 1000);
  // An open chain gives no boundary, so whatever polylines the call makes for it must be gone when
  // it returns.
  const std::vector<CGeBorder> chain = {Edge(3000, 0, 4000, 0), Edge(4000, 0, 4000, 1000)};
  edges.insert(edges.end(), chain.begin(), chain.end());
  {
    // The inner block ends the life of Found, and with it the boundary, before the final check for
    // an empty ledger.
    Found found;
    KtPoly::AnalyseBorder2MaxBound(Edges(edges), found.polylines, 0.1);
    ASSERT_EQ(found.polylines.GetSize(), 1);
    EXPECT_EQ(ledger.live.size(), 1u);
    EXPECT_EQ(ledger.live.count(found.polylines[0]), 1u);
  }
  EXPECT_TRUE(ledger.live.empty());
}

TEST(OuterBoundary, EndsWithinTheMapToleranceShareTheEarlierKey) {
  s_PointMapTol = 0.01;
  ktgeo::detail::EndPointMap map;
  CGeBorder first = Edge(0, 0, 1000, 0);
  CGeBorder second = Edge(1000.004, 0, 1000, 1000);
  CGeBorder third = Edge(1000.02, 0, 2000, 0);
  map.Enter(0, first, true);
  map.Enter(0, first, false);
  // Enter may move the end it is given: 1000.004 lies within 0.01 of the key at 1000, so `second`
  // is changed to begin there. 1000.02 is too far off and becomes the third key.
  map.Enter(1, second, true);
  map.Enter(2, third, true);
  EXPECT_EQ(map.KeyCount(), 3);
  EXPECT_EQ(second.GetPointBegin(), OdGePoint3d(1000, 0, 0));
  EXPECT_EQ(third.GetPointBegin(), OdGePoint3d(1000.02, 0, 0));
  // The tolerance is applied to each axis separately. This point is 0.009 off on all three, about
  // 0.0156 in a straight line, and still matches; 0.011 on one axis does not.
  const CUIntArray* at = map.Find(OdGePoint3d(1000.009, 0.009, -0.009));
  ASSERT_NE(at, nullptr);
  // Both edges that meet at the key are listed: edge 0 by its end and edge 1 by its beginning.
  EXPECT_EQ(at->GetSize(), 2);
  EXPECT_EQ(map.Find(OdGePoint3d(1000, 0.011, 0)), nullptr);
}

// A grid of `count` by `count` cells of `cell` units drawn as whole lines, in a shuffled order and with
// random directions.
CGeBorderArray ShuffledGrid(int count, double cell, unsigned seed) {
  const double size = count * cell;
  std::vector<CGeBorder> lines;
  // Inclusive, as `count` cells need count + 1 lines each way. Crossings are not given as end
  // points, so the call has to cut the lines itself: 8 lines for a 3 by 3 grid, 12 vertices in the
  // outline.
  for (int k = 0; k <= count; ++k) {
    lines.push_back(Edge(0, k * cell, size, k * cell));
    lines.push_back(Edge(k * cell, 0, k * cell, size));
  }
  std::mt19937 random(seed);
  // The order std::shuffle makes from a seed may differ between standard libraries, so
  // expectations must hold for any order.
  std::shuffle(lines.begin(), lines.end(), random);
  for (CGeBorder& line : lines) {
    if (random() % 2) line.Reverse();
  }
  return Edges(lines);
}

std::vector<Vertex> GridOutline(int count, double cell) {
  // Up the left side, along the top, down the right side and back along the bottom.
  std::vector<Vertex> out;
  // Each of the four loops leaves out the corner it runs towards, which the next one supplies, so
  // no corner appears twice and the outline has 4 * count vertices.
  for (int k = 0; k < count; ++k)
    out.push_back({0, k * cell, 0});
  for (int k = 0; k < count; ++k)
    out.push_back({k * cell, count * cell, 0});
  for (int k = count; k > 0; --k)
    out.push_back({count * cell, k * cell, 0});
  for (int k = count; k > 0; --k)
    out.push_back({k * cell, 0, 0});
  return out;
}

TEST(OuterBoundary, ShuffledGridOfLinesGivesItsOutline) {
  for (const int count : {1, 3, 40}) {
    for (const unsigned seed : {7u, 11u}) {
      SCOPED_TRACE("grid " + std::to_string(count) + " seed " + std::to_string(seed));
      Found found;
      EXPECT_EQ(KtPoly::AnalyseBorder2MaxBound(ShuffledGrid(count, 100.0, seed), found.polylines, 0.1), 1);
      ASSERT_EQ(found.polylines.GetSize(), 1);
      ExpectVertices(*found.polylines[0], GridOutline(count, 100.0));
      // The minus sign checks the clockwise direction: a 3 by 3 grid gives -90000.
      EXPECT_NEAR(SignedVertexArea(*found.polylines[0]), -std::pow(count * 100.0, 2), 1e-3);
    }
  }
}

TEST(OuterBoundary, LargeGridsStayQuick) {
  // 14,400 cells: each pass must not compare every edge with every boundary point or the walk with
  // itself at every step.
  Found found;
  EXPECT_EQ(KtPoly::AnalyseBorder2MaxBound(ShuffledGrid(120, 100.0, 3), found.polylines, 0.1), 1);
  ASSERT_EQ(found.polylines.GetSize(), 1);
  // Four sides of 120 vertices. No time is measured, so a slow pass shows only as a long run; the
  // 242 lines cut at their crossings make 29,040 pieces.
  EXPECT_EQ(found.polylines[0]->numVerts(), 480);
}

// A star-shaped loop of `count` vertices about the origin, radii between 300 and 1000.
OdArray<OdGePoint3d> Star(std::mt19937& random, int count, double z) {
  std::uniform_real_distribution<double> radius(300.0, 1000.0);
  OdArray<OdGePoint3d> loop;
  for (int i = 0; i < count; ++i) {
    // Evenly growing angles make the loop counter-clockwise and keep it from crossing itself,
    // whatever the radii.
    const double angle = 2.0 * kPi * i / count;
    const double r = radius(random);
    loop.append(OdGePoint3d(r * std::cos(angle), r * std::sin(angle), z));
  }
  return loop;
}

TEST(OuterBoundary, IndexedInsideTestAnswersAsTheWindingSum) {
  std::mt19937 random(5);
  // Reaches past the largest radius of 1000, so some probes fall outside the loop's extent
  // altogether.
  std::uniform_real_distribution<double> coordinate(-1100.0, 1100.0);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  const OdGeVector3d normal(0, 0, -1);
  for (const int count : {20, 65, 400}) {
    for (const double z : {0.0, 250.0}) {
      const OdArray<OdGePoint3d> loop = Star(random, count, z);
      const ktgeo::detail::LoopInsideTest test(loop);
      std::vector<OdGePoint3d> probes;
      for (int i = 0; i < 600; ++i)
        probes.emplace_back(coordinate(random), coordinate(random), z);
      // Points on edges, at vertices, on the lines through vertices and off the loop's plane.
      for (int i = 0; i < count; i += 7) {
        const OdGePoint3d& a = loop[static_cast<unsigned>(i)];
        // The modulo is needed: with 400 vertices `i` reaches 399, whose next vertex is 0.
        const OdGePoint3d& b = loop[static_cast<unsigned>((i + 1) % count)];
        probes.push_back(a + (b - a) * share(random));
        probes.push_back(a);
        probes.emplace_back(a.x + 50.0, a.y, z);
        // Halfway from the centre to a vertex is inside the loop in plan, so only the 10 units in
        // z set this probe apart.
        probes.emplace_back(0.5 * a.x, 0.5 * a.y, z + 10.0);
      }
      for (const OdGePoint3d& p : probes) {
        // Only kInLoop counts as inside; any other answer of the reference must match a false from
        // IsInside.
        const bool expected =
            CGeoBaseCalculate::GetPtInLoopType(p, loop, normal, false) == CGeoBaseCalculate::kInLoop;
        ASSERT_EQ(test.IsInside(p), expected)
            << count << " vertices, point " << p.x << ", " << p.y << ", " << p.z;
      }
    }
  }
}

}  // namespace

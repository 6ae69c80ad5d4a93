#include <ktgeo/polyline/KtPolyRepair.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/loop/AreaOpr.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>

#include "OutlineFixtures.h"

namespace {

using outline_test::Rotated;
using outline_test::Vertex;

KtDbPLine Poly(const std::vector<Vertex>& vertices, int closed = 1) {
  return outline_test::Poly(vertices, closed);
}

std::vector<Vertex> Vertices(const KtDbPLine& pl) {
  return outline_test::VerticesOf(pl);
}

std::vector<Vertex> Reversed(const std::vector<Vertex>& vertices) {
  return outline_test::ReversedClosed(vertices);
}

bool SameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b, double tol = 1e-6) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::fabs(a[i].x - b[i].x) > tol || std::fabs(a[i].y - b[i].y) > tol ||
        std::fabs(a[i].bulge - b[i].bulge) > 1e-9) {
      return false;
    }
  }
  return true;
}

// True when `actual` is `expected` started at some vertex.
bool SameRing(const std::vector<Vertex>& actual, const std::vector<Vertex>& expected) {
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (SameVertices(actual, Rotated(expected, k))) return true;
  }
  return false;
}

std::string Text(const std::vector<Vertex>& vertices) {
  std::string text;
  for (const Vertex& v : vertices) {
    text.append("(").append(std::to_string(v.x)).append(", ").append(std::to_string(v.y));
    text.append(", ").append(std::to_string(v.bulge)).append(") ");
  }
  return text;
}

double Area(const KtDbPLine& pl) {
  CGeArea area;
  area.ResignFrom(pl);
  return area.GetArea();
}

// The signed area of the vertex polygon.
double SignedArea(const std::vector<Vertex>& v) {
  double twice = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i)
    twice += v[i].x * v[(i + 1) % v.size()].y - v[(i + 1) % v.size()].x * v[i].y;
  return twice / 2.0;
}

const std::vector<Vertex> kSquare = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
// Two triangles crossing at (2000, 2000/3): the left one of area 2,000,000, the right one of 500,000.
const std::vector<Vertex> kBowTie = {{0, 0}, {3000, 1000}, {3000, 0}, {0, 2000}};
const std::vector<Vertex> kBowTieLeft = {{0, 0}, {2000, 2000.0 / 3.0}, {0, 2000}};

TEST(Repair, IsSelfIntersect) {
  EXPECT_EQ(KtPoly::IsSelfIntersect(Poly(kSquare)), 0);
  EXPECT_EQ(KtPoly::IsSelfIntersect(Poly(kBowTie)), 1);
  EXPECT_EQ(KtPoly::IsSelfIntersect(Poly({{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}})), 1);
}

TEST(Repair, ASimpleOutlineStaysAsItIs) {
  KtDbPLine pl = Poly({{0, 0, 0.3}, {1000, 0}, {1000, 1000}, {0, 1000}});
  EXPECT_EQ(KtPoly::DealSelfIntersect(pl), 1);
  EXPECT_TRUE(SameVertices(Vertices(pl), {{0, 0, 0.3}, {1000, 0}, {1000, 1000}, {0, 1000}}));
}

TEST(Repair, ACrossingOutlineKeepsItsLargestLoop) {
  struct Case {
    std::string name;
    std::vector<Vertex> input;
    std::vector<Vertex> larger;
    double smallerArea;
  };
  // A figure-eight: a square with a pointed bay on its right side, crossing at (1200, 500), and a
  // triangle of area 40,000 beyond the crossing.
  const std::vector<Vertex> eight = {{0, 0},      {1000, 0},   {1000, 300},  {1400, 700},
                                     {1400, 300}, {1000, 700}, {1000, 1000}, {0, 1000}};
  const std::vector<Case> cases = {
      {"bow-tie", kBowTie, kBowTieLeft, 500000.0},
      {"figure-eight",
       eight,
       {{0, 0}, {1000, 0}, {1000, 300}, {1200, 500}, {1000, 700}, {1000, 1000}, {0, 1000}},
       40000.0},
  };
  for (const Case& c : cases) {
    for (const bool reverse : {false, true}) {
      for (std::size_t start = 0; start < c.input.size(); ++start) {
        SCOPED_TRACE(c.name + (reverse ? " reversed" : "") + " from vertex " + std::to_string(start));
        const std::vector<Vertex> input = Rotated(reverse ? Reversed(c.input) : c.input, start);
        KtDbPLine pl = Poly(input);
        const double whole = std::fabs(SignedArea(c.larger)) + c.smallerArea;
        EXPECT_EQ(KtPoly::DealSelfIntersect(pl), 1);
        EXPECT_EQ(KtPoly::IsSelfIntersect(pl), 0);
        EXPECT_NEAR(Area(pl), std::fabs(SignedArea(c.larger)), 1e-3);
        // What the repair cut away is the other loop: the two loops add up to the whole.
        EXPECT_NEAR(Area(pl) + c.smallerArea, whole, 1e-3);
        const std::vector<Vertex> corners = Vertices(pl);
        const bool same = SameRing(corners, c.larger) || SameRing(corners, Reversed(c.larger));
        EXPECT_TRUE(same) << Text(corners);
      }
    }
  }
}

TEST(Repair, EqualLoopsGiveOneOfThem) {
  KtDbPLine pl = Poly({{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}});
  EXPECT_EQ(KtPoly::DealSelfIntersect(pl), 1);
  EXPECT_NEAR(Area(pl), 250000.0, 1e-3);
  EXPECT_EQ(pl.numVerts(), 3);
}

TEST(Repair, ArcsKeepTheirSenseUnderADownwardNormal) {
  // One outline given twice: once seen from +Z, once with the normal down and every bulge negated, which
  // describes the same edges. The repairs must describe the same edges again.
  std::vector<Vertex> up = {{0, 0, 0.4}, {3000, 1000}, {3000, 0}, {0, 2000, -0.2}};
  std::vector<Vertex> down = up;
  for (Vertex& v : down)
    v.bulge = -v.bulge;
  KtDbPLine a = Poly(up);
  KtDbPLine b = Poly(down);
  b.setNormal(OdGeVector3d(0, 0, -1));
  ASSERT_EQ(KtPoly::DealSelfIntersect(a), 1);
  ASSERT_EQ(KtPoly::DealSelfIntersect(b), 1);
  EXPECT_EQ(b.normal(), OdGeVector3d(0, 0, -1));
  CGeBorderArray edgesA, edgesB;
  AreaOpr::GetBorderFrom(a, edgesA);
  AreaOpr::GetBorderFrom(b, edgesB);
  ASSERT_EQ(edgesA.GetSize(), edgesB.GetSize());
  for (int i = 0; i < edgesA.GetSize(); ++i)
    EXPECT_TRUE(edgesA[i].IsEqual(edgesB[i], 1e-6)) << i;
}

std::vector<int> ToVector(const KtArray<int>& values) {
  return std::vector<int>(values.begin(), values.end());
}

// True when `actual` is `expected` started somewhere.
bool SameCycle(const std::vector<int>& actual, std::vector<int> expected) {
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (actual == expected) return true;
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
  }
  return false;
}

struct ZxjResult {
  int answer = 0;
  std::vector<int> survivors;
  std::vector<std::vector<int>> runs;
  KtDbPLine outline;
};

ZxjResult Zxj(const KtDbPLine& source, const KtDbPLine& outline) {
  ZxjResult r;
  r.outline = outline;
  KtDbPLine src(source);
  KtArray<OdArray<int>*> runs;
  KtArray<int> survivors;
  r.answer = KtPoly::DealZxjDkw(OdArray<double>(), 0.0, src, r.outline, 0, 0.0, runs, survivors);
  r.survivors = ToVector(survivors);
  for (OdArray<int>* run : runs) {
    r.runs.emplace_back(run->begin(), run->end());
    delete run;
  }
  return r;
}

TEST(Repair, DealZxjDkwReportsSurvivorsAndRuns) {
  const ZxjResult simple = Zxj(Poly(kSquare), Poly(kSquare));
  EXPECT_EQ(simple.answer, 1);
  EXPECT_EQ(simple.survivors, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(simple.runs.empty());
  EXPECT_TRUE(SameVertices(Vertices(simple.outline), kSquare));

  const ZxjResult tooSmall = Zxj(Poly(kSquare), Poly({{0, 0}, {1000, 0}}));
  EXPECT_EQ(tooSmall.answer, 0);
  EXPECT_TRUE(tooSmall.survivors.empty());
  EXPECT_TRUE(tooSmall.runs.empty());
  EXPECT_EQ(tooSmall.outline.numVerts(), 2);

  // Either way round, the survivors follow the outline's own direction and every edge is either a
  // survivor or cut away.
  for (const bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "clockwise" : "counter-clockwise");
    const std::vector<Vertex> given = reverse ? Reversed(kBowTie) : kBowTie;
    const ZxjResult r = Zxj(Poly(given), Poly(given));
    ASSERT_EQ(r.answer, 1);
    const std::vector<int> survivors = reverse ? std::vector<int>{0, 1, 3} : std::vector<int>{0, 2, 3};
    EXPECT_TRUE(SameCycle(r.survivors, survivors)) << ::testing::PrintToString(r.survivors);
    const std::vector<int> cut = reverse ? std::vector<int>{2} : std::vector<int>{1};
    EXPECT_EQ(r.runs, std::vector<std::vector<int>>{cut});
    // The repaired outline runs the way the kept loop ran in the given one.
    const double givenSense = SignedArea(reverse ? Reversed(kBowTieLeft) : kBowTieLeft);
    EXPECT_GT(SignedArea(Vertices(r.outline)) * givenSense, 0.0);
  }
}

// A square with a small ear beyond its lower left corner: edges 3 and 0 cross at (0, 0), and edges 4 and
// 5 close the ear.
const std::vector<Vertex> kEared = {{-100, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, -100}, {-80, -80}};

OdGeVector3d Unit(double x, double y) {
  return OdGeVector3d(x, y, 0).normal();
}

TEST(Repair, PairedRepairPutsAStubForEachEdgeCutAway) {
  const double stub = 10.0;
  const OdGePoint3d q1 = OdGePoint3d(0, 0, 0) + Unit(-80, 20) * stub;
  const OdGePoint3d q2 = q1 + Unit(-20, 80) * stub;
  const std::vector<Vertex> expected = {{q2.x, q2.y}, {1000, 0}, {1000, 1000},
                                        {0, 1000},    {0, 0},    {q1.x, q1.y}};
  // From every start vertex, so that the cut edges also come right after the last surviving edge.
  for (std::size_t start = 0; start < kEared.size(); ++start) {
    SCOPED_TRACE("from vertex " + std::to_string(start));
    const std::vector<Vertex> given = Rotated(kEared, start);
    KtDbPLine source = Poly(given);
    KtDbPLine outline = Poly(given);
    ASSERT_EQ(KtPoly::DealWithSelfIntersect_PairWith(OdArray<double>(), stub, source, outline, 0, 0.0), 1);
    const std::vector<Vertex> result = Vertices(outline);
    EXPECT_TRUE(outline.isClosed());
    EXPECT_TRUE(SameRing(result, expected)) << Text(result);
    // The result starts at the edge that faces the source's first segment, which ends on that segment;
    // the segments of the ear face nothing.
    if (start >= 4) continue;
    const CGeBorder facing(OdGePoint3d(given[0].x, given[0].y, 0), OdGePoint3d(given[1].x, given[1].y, 0),
                           0.0);
    ASSERT_GE(result.size(), 2u);
    EXPECT_TRUE(facing.IsPtOn(OdGePoint3d(result[1].x, result[1].y, 0), 1.0)) << Text(result);
  }
}

TEST(Repair, PairedRepairOfASimpleOutlineOnlyMovesItsStart) {
  // The outline of a square inset by 100, listed from its top right corner; the probe from the middle of
  // the source's first segment, upwards, meets the bottom edge first.
  KtDbPLine source = Poly(kSquare);
  KtDbPLine outline = Poly({{900, 900}, {100, 900}, {100, 100}, {900, 100}});
  ASSERT_EQ(KtPoly::DealWithSelfIntersect_PairWith(OdArray<double>(), 10.0, source, outline, 0, 0.0), 1);
  EXPECT_TRUE(SameVertices(Vertices(outline), {{100, 100}, {900, 100}, {900, 900}, {100, 900}}))
      << Text(Vertices(outline));

  KtDbPLine shortSource = Poly({{0, 0}, {1000, 0}}, 0);
  KtDbPLine untouched = Poly(kBowTie);
  EXPECT_EQ(KtPoly::DealWithSelfIntersect_PairWith(OdArray<double>(), 10.0, shortSource, untouched, 0, 0.0),
            0);
  EXPECT_TRUE(SameVertices(Vertices(untouched), kBowTie));
}

}  // namespace

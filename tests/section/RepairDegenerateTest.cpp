#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/section/CUniteMiniLinePoly.h>

#include "SectionTestSupport.h"

using namespace section_test;

namespace {

// A vertex on a grid of `step` units, moved right by `shift`; the bulge of the edge it starts.
struct GridVertex {
  int x;
  int y;
  double bulge;
};

KtDbPLine OnGrid(const std::vector<GridVertex>& vertices, double step, double shift = 0.0) {
  KtDbPLine pl;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const GridVertex& v = vertices[i];
    pl.addVertexAt(static_cast<__int64>(i), OdGePoint2d(shift + v.x * step, v.y * step), v.bulge);
  }
  pl.setClosed(1);
  return pl;
}

// Runs the whole repair on `drawn`: it must end without an exception, and every result is a closed
// outline whose area lies between the tolerance and the bound the source sets.
void ExpectCleanRepair(const KtDbPLine& drawn) {
  CUniteMiniLinePoly repair;
  ASSERT_TRUE(repair.SetSourcePolyline(drawn));
  double sourceArea = 0.0;
  drawn.getArea(sourceArea);
  ASSERT_NO_THROW(repair.UniteInnerLine());
  for (const KtDbPLine* result : *repair.GetResultPolyline()) {
    EXPECT_TRUE(result->isClosed());
    double area = 0.0;
    ASSERT_NO_THROW(result->getArea(area));
    EXPECT_GE(area, 1.0);
    EXPECT_LE(area, 2 * sourceArea + 1e-9);
  }
  KtDbPLine largest;
  EXPECT_NO_THROW(repair.GetMaxPolyline(largest));
}

// Outlines folded up within about the tolerance, where collapsing and pinching move vertices onto each
// other: the carriers of lines that have next to no length, and arcs left with next to no chord.
TEST(RepairDegenerate, FoldedOutlinesRepairWithoutKitErrors) {
  struct Row {
    const char* name;
    KtDbPLine drawn;
  };
  const Row rows[] = {
      {"line of next to no length beside a short edge",
       OnGrid({{4, 3, 0}, {4, 2, 0.5}, {1, 2, 0}, {2, 0, 0}, {2, 1, 0}, {3, 3, 0}, {0, 0, 0}, {4, 1, 0}},
              0.3)},
      {"arc pinched to its start",
       OnGrid({{3, 0, -1}, {0, 0, 0}, {4, 2, 0}, {3, 3, 0}, {3, 1, -1}, {4, 4, -1}, {4, 0, 0}}, 0.3)},
      {"arc collapsed to nothing far from the origin",
       OnGrid({{0, 5, 0.5}, {5, 3, 0}, {6, 0, 0}, {3, 4, 0}}, 0.3, 1e7)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectCleanRepair(row.drawn);
  }
}

TEST(RepairDegenerate, RandomFoldedOutlinesRepairWithoutKitErrors) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 6);
  std::uniform_int_distribution<int> vertexCount(3, 12);
  std::uniform_int_distribution<int> edgeKind(0, 4);
  const double steps[] = {0.3, 0.7, 1.0, 100.0};
  for (int run = 0; run < 4000; ++run) {
    std::vector<GridVertex> vertices(static_cast<size_t>(vertexCount(random)));
    for (GridVertex& v : vertices) {
      const int kind = edgeKind(random);
      v = {coordinate(random), coordinate(random), kind == 0 ? 0.5 : kind == 1 ? -1.0 : 0.0};
    }
    const KtDbPLine drawn = OnGrid(vertices, steps[run % 4], run % 5 == 0 ? 1e7 : 0.0);
    SCOPED_TRACE(testing::Message() << "run " << run);
    ExpectCleanRepair(drawn);
    if (HasFailure()) return;
  }
}

// The results face up and keep the arcs where they lie in plan, also for a source facing down, whose
// bulges have the other sign for the same arcs.
TEST(RepairDegenerate, SourceFacingDownRepairsAsSeenInPlan) {
  // A 300 x 200 outline with an arched top whose right end is cut by an edge 0.49 long.
  const KtDbPLine drawn =
      Polyline({{0, 0, 0}, {300, 0, 0}, {300, 199.65, 0}, {299.65, 200, 0.3}, {0, 200, 0}});
  KtDbPLine facingDown(drawn);
  facingDown.setNormal(OdGeVector3d(0, 0, -1));
  for (int i = 0; i < facingDown.numVerts(); ++i)
    facingDown.setBulgeAt(i, -drawn.getBulgeAt(i));

  CUniteMiniLinePoly inPlan;
  ASSERT_TRUE(inPlan.SetSourcePolyline(drawn));
  ASSERT_TRUE(inPlan.UniteInnerLine());
  CUniteMiniLinePoly fromBelow;
  ASSERT_TRUE(fromBelow.SetSourcePolyline(facingDown));
  ASSERT_TRUE(fromBelow.UniteInnerLine());
  KtDbPLine expected;
  KtDbPLine repaired;
  ASSERT_TRUE(inPlan.GetMaxPolyline(expected));
  ASSERT_TRUE(fromBelow.GetMaxPolyline(repaired));
  EXPECT_NEAR(repaired.normal().z, 1.0, 1e-12);
  EXPECT_TRUE(SameCycle(repaired, expected, 1e-9));
}

}  // namespace

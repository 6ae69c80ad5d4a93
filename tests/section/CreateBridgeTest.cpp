/*
 * Checks how CGeoTypeCreate::CreateBridgeParam turns one flat list of lengths into a girder
 * outline and a row of voids. Layout supplies the list: eight values for the outline, then those
 * for the voids. The voids come back as raw pointers in a VoidList, which releases them when the
 * test or loop pass ends. Outlines are compared corner by corner, voids through their boxes and
 * bottom corners. Lists that are too short must throw.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/calc/CClockWiseJudge.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/section/CGeoTypeCreate.h>

#include "SectionTestSupport.h"

namespace {

using section_test::Vertices;

// Frees the voids that a bridge build hands over.
struct VoidList {
  KtArray<KtDbPLine*> voids;
  // A failing ASSERT returns from the test at once, so the release sits in a destructor, which
  // runs on that path too.
  ~VoidList() {
    for (KtDbPLine* pl : voids)
      DeleteRegistered(pl, "GeoType\\GeoTypeCreate");
  }
};

// The void values start at index 8. On either side of the axis the web runs from 300 at the bottom
// to 300 + 100 = 400 at height 600, then to 450 at 600 + 200 = 800. The edge rises 250 to 1050,
// steps in 80 to 370 and drops 20 to 1030.
OdArray<double> Layout(std::initializer_list<double> voidValues) {
  OdArray<double> values{300, 100, 50, 600, 200, 250, 80, 20};
  for (double value : voidValues)
    values.append(value);
  return values;
}

struct Box {
  double minX, minY, maxX, maxY;
};

Box BoxOf(const KtDbPLine& pl) {
  OdGeExtents3d extents;
  pl.getGeomExtents(extents);
  return {extents.minPoint().x, extents.minPoint().y, extents.maxPoint().x, extents.maxPoint().y};
}

// The bottom corners of a void: its vertices at the smallest y.
std::pair<double, double> BottomSpan(const KtDbPLine& pl) {
  std::vector<double> xs;
  const Box box = BoxOf(pl);
  for (const auto& vertex : Vertices(pl)) {
    if (vertex.y < box.minY + 1e-9) xs.push_back(vertex.x);
  }
  EXPECT_EQ(xs.size(), 2u);
  return {std::min(xs[0], xs[1]), std::max(xs[0], xs[1])};
}

TEST(CreateBridge, OutlineFollowsTheLayout) {
  VoidList list;
  KtDbPLine outline;
  ASSERT_TRUE(CGeoTypeCreate::CreateBridgeParam(outline, list.voids, Layout({200, 40, 150, 500})));
  EXPECT_TRUE(section_test::SameCycle(outline,
                                      section_test::Polyline({{-300, 0, 0},
                                                              {-400, 600, 0},
                                                              {-450, 800, 0},
                                                              {-450, 1050, 0},
                                                              {-370, 1050, 0},
                                                              {-370, 1030, 0},
                                                              {370, 1030, 0},
                                                              {370, 1050, 0},
                                                              {450, 1050, 0},
                                                              {450, 800, 0},
                                                              {400, 600, 0},
                                                              {300, 0, 0}}),
                                      1e-9));
  EXPECT_TRUE(outline.isClosed());
  EXPECT_TRUE(CClockWiseJudge::IsClockWise(&outline));
}

// Bottom widths and gaps laid out from the values, the row read from left to right and mirrored about the
// axis, each void inside the girder.
TEST(CreateBridge, VoidsRunFromLeftToRight) {
  struct Row {
    const char* name;
    std::vector<double> voidValues;
    std::vector<std::pair<double, double>> bottoms;
  };
  // An odd row gives its middle void by half width, an even row gives half the middle gap; the
  // values after index 11 work from the outside towards the axis. Five voids, read back from the
  // axis: half width 25, gap 15 to 40, width 60 to 100, gap 20 to 120, width 90 to 210.
  const Row rows[] = {
      {"one void", {100, 30, 150, 500}, {{-100, 100}}},
      {"two voids", {160, 30, 150, 500, 40}, {{-200, -40}, {40, 200}}},
      {"three voids", {120, 30, 150, 500, 30, 60}, {{-210, -90}, {-60, 60}, {90, 210}}},
      {"four voids", {100, 30, 150, 500, 20, 70, 15}, {{-205, -105}, {-85, -15}, {15, 85}, {105, 205}}},
      {"five voids",
       {90, 30, 150, 500, 20, 60, 15, 25},
       {{-210, -120}, {-100, -40}, {-25, 25}, {40, 100}, {120, 210}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    VoidList list;
    KtDbPLine outline;
    OdArray<double> values = Layout({});
    for (double value : row.voidValues)
      values.append(value);
    ASSERT_TRUE(CGeoTypeCreate::CreateBridgeParam(outline, list.voids, values));
    ASSERT_EQ(list.voids.GetSize(), static_cast<int>(row.bottoms.size()));
    for (int i = 0; i < list.voids.GetSize(); ++i) {
      const KtDbPLine& cell = *list.voids[i];
      SCOPED_TRACE(i);
      EXPECT_EQ(cell.numVerts(), 4);
      EXPECT_TRUE(cell.isClosed());
      const auto [left, right] = BottomSpan(cell);
      EXPECT_NEAR(left, row.bottoms[static_cast<size_t>(i)].first, 1e-9);
      EXPECT_NEAR(right, row.bottoms[static_cast<size_t>(i)].second, 1e-9);
      const Box box = BoxOf(cell);
      // Value 10 is the height of the underside and value 11 the depth, so the top lies at 150 +
      // 500 = 650.
      EXPECT_NEAR(box.minY, 150, 1e-9);
      EXPECT_NEAR(box.maxY, 650, 1e-9);
      for (const auto& vertex : Vertices(cell)) {
        OdGePoint3d point(vertex.x, vertex.y, 0);
        EXPECT_TRUE(KtPoly::IsPtIn(point, outline, 1e-6));
      }
    }
    // Only the outermost voids follow the webs outwards, by value 9.
    const Box first = BoxOf(*list.voids[0]);
    EXPECT_NEAR(first.minX, row.bottoms.front().first - 30, 1e-9);
    const Box last = BoxOf(*list.voids[list.voids.GetSize() - 1]);
    EXPECT_NEAR(last.maxX, row.bottoms.back().second + 30, 1e-9);
  }
}

TEST(CreateBridge, ShortLayoutRaisesTheIndexError) {
  VoidList list;
  KtDbPLine outline;
  // Eleven values stop just before the void depth at index 11. The call must throw before it hands
  // over any void.
  OdArray<double> values = Layout({100, 30, 150});
  EXPECT_THROW(CGeoTypeCreate::CreateBridgeParam(outline, list.voids, values), OdError);
  EXPECT_EQ(list.voids.GetSize(), 0);

  KtDbPLine partial;
  const OdArray<double> outlineOnly{300, 100, 50, 600};
  // Four values are enough for the corners at heights 0 and 600, but the one at 600 + 200 needs
  // index 4. The exception does not roll the outline back, so a caller that catches it holds a
  // partial polyline.
  EXPECT_THROW(CGeoTypeCreate::CreateBridgeParam(partial, list.voids, outlineOnly), OdError);
  EXPECT_EQ(partial.numVerts(), 2);
}

}  // namespace

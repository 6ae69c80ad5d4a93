#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>

namespace {

CGeBorderArray SquareWithPointArc() {
  CGeBorderArray borders;
  const OdGePoint3d corners[] = {{0, 0, 0}, {400, 0, 0}, {400, 400, 0}, {0, 400, 0}};
  for (int i = 0; i < 4; ++i)
    borders.Add(CGeBorder(corners[i], corners[(i + 1) % 4], 0.0));
  // A zero-length edge that kept its bulge, inside the square and on a corner.
  borders.Add(CGeBorder(OdGePoint3d(200, 200, 0), OdGePoint3d(200, 200, 0), 1.0));
  borders.Add(CGeBorder(OdGePoint3d(400, 0, 0), OdGePoint3d(400, 0, 0), -0.5));
  return borders;
}

// Such an edge encloses nothing: the analysis finds the square as if the edge were not there.
TEST(AreaPointEdge, ZeroLengthArcsAddNothing) {
  const CAreaAnalyseOpr opr;
  const CGeBorderArray borders = SquareWithPointArc();
  CGeAreaArray pieces, outlines;
  ASSERT_EQ(opr.AnalyseAreas(borders, pieces), 1);
  ASSERT_EQ(opr.AnalyseAreas_Large(borders, outlines), 1);
  for (const CGeAreaArray* found : {&pieces, &outlines}) {
    ASSERT_EQ(found->GetSize(), 1);
    EXPECT_NEAR(std::abs((*found)[0].GetArea()), 160000.0, 1e-6);
  }

  // The same from a polyline that repeats a vertex on an arc segment.
  KtDbPLine pl;
  for (const auto& [x, y, bulge] : {std::tuple{0.0, 0.0, 0.0},
                                    {400.0, 0.0, 1.0},
                                    {400.0, 0.0, 0.0},
                                    {400.0, 400.0, 0.0},
                                    {0.0, 400.0, 0.0}})
    pl.addVertexAt(pl.numVerts(), OdGePoint3d(x, y, 0.0), bulge);
  pl.setClosed(1);
  CGeAreaArray fromPolyline;
  ASSERT_EQ(opr.AnalyseAreas_Large(pl, fromPolyline), 1);
  ASSERT_EQ(fromPolyline.GetSize(), 1);
  EXPECT_NEAR(std::abs(fromPolyline[0].GetArea()), 160000.0, 1e-6);

  CGeBorderArray alone;
  alone.Add(CGeBorder(OdGePoint3d(100, 100, 0), OdGePoint3d(100, 100, 0), 0.41421356237309503));
  CGeAreaArray none;
  EXPECT_EQ(opr.AnalyseAreas(alone, none), 0);
  EXPECT_EQ(none.GetSize(), 0);
}

}  // namespace

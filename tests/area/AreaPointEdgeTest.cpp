#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CAreaWithHole.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>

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

// The loop [x0, x1] x [y0, y1], counter-clockwise; with `pointArc` set, a zero-length arc sits on the
// first corner.
CGeArea Rect(double x0, double y0, double x1, double y1, bool pointArc) {
  const OdGePoint3d corners[] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  CGeBorderArray borders;
  if (pointArc) borders.Add(CGeBorder(corners[0], corners[0], 0.5));
  for (int i = 0; i < 4; ++i)
    borders.Add(CGeBorder(corners[i], corners[(i + 1) % 4], 0.0));
  CGeArea loop;
  loop.Set(borders);
  return loop;
}

KtDbPLine RectPolyline(double x0, double y0, double x1, double y1, bool pointArc) {
  KtDbPLine pl;
  if (pointArc) pl.addVertexAt(0, OdGePoint3d(x0, y0, 0.0), 1.0);
  for (const OdGePoint3d& p :
       {OdGePoint3d(x0, y0, 0), OdGePoint3d(x1, y0, 0), OdGePoint3d(x1, y1, 0), OdGePoint3d(x0, y1, 0)})
    pl.addVertexAt(pl.numVerts(), p, 0.0);
  pl.setClosed(1);
  return pl;
}

void ExpectSameLoops(const CGeAreaArray& actual, const CGeAreaArray& expected) {
  ASSERT_EQ(actual.GetSize(), expected.GetSize());
  for (INT_PTR i = 0; i < actual.GetSize(); ++i) {
    OdArray<OdGePoint3d> a, e;
    actual[i].GetVertexs(a);
    expected[i].GetVertexs(e);
    ASSERT_EQ(a.length(), e.length()) << "loop " << i;
    for (unsigned k = 0; k < a.length(); ++k)
      EXPECT_LE(a[k].distanceTo(e[k]), 1e-9) << "loop " << i << " vertex " << k;
  }
}

// Every result of the split, slice, intersect and relation entries, run on inputs whose loops and cuts
// carry zero-length arcs, and on the same inputs without them.
struct FacadeResults {
  int answers[11] = {};
  CGeAreaArray loops[8];
  CAreaWithHoleArray withHoles;
};

void RunFacade(bool pointArcs, FacadeResults& r) {
  const CAreaAnalyseOpr opr;
  const CGeArea square = Rect(0, 0, 400, 400, pointArcs);
  CGeBorderArray cuts;
  cuts.Add(CGeBorder(OdGePoint3d(200, -100, 0), OdGePoint3d(200, 500, 0), 0.0));
  if (pointArcs) cuts.Add(CGeBorder(OdGePoint3d(100, 100, 0), OdGePoint3d(100, 100, 0), 1.0));
  r.answers[0] = opr.SliceArea(square, cuts, r.loops[0]);
  r.answers[1] = opr.SliceArea(square, OdGeLine3d(OdGePoint3d(0, 100, 0), OdGeVector3d(1, 0, 0)), r.loops[1]);

  CGeAreaArray splitters;
  splitters.Add(Rect(100, 100, 300, 300, pointArcs));
  r.answers[2] = opr.SplitArea(square, splitters, r.loops[2], 0);
  r.answers[3] = opr.SplitArea(square, splitters, r.loops[3], 1);
  r.answers[4] = opr.SplitArea(square, splitters, r.withHoles);
  const KtDbPLine source = RectPolyline(0, 0, 400, 400, pointArcs);
  const KtDbPLine splitter = RectPolyline(200, -100, 600, 300, pointArcs);
  r.answers[5] = opr.SplitArea(source, splitter, r.loops[4], 1);

  const CGeArea overlapping = Rect(200, -100, 600, 300, pointArcs);
  r.answers[6] = opr.IntersectArea(square, overlapping, r.loops[5]);
  KtDbPLine a = RectPolyline(0, 0, 400, 400, pointArcs);
  KtDbPLine b = RectPolyline(200, -100, 600, 300, pointArcs);
  r.answers[7] = opr.IntersectArea(a, b, r.loops[6]);
  r.answers[8] = opr.GetAreaRelation(a, b);

  CAreaAnalyseOpr correcting;
  correcting.SetCorrectArea(1);
  r.answers[9] = correcting.SplitArea(square, splitters, r.loops[7], 0);
  r.answers[10] = correcting.IntersectArea(square, overlapping, r.loops[7]);
}

// The split, slice, intersect and relation entries treat zero-length arcs as the analyses do: as
// absent.
TEST(AreaPointEdge, FacadeEntriesLeaveZeroLengthArcsOut) {
  FacadeResults clean, withArcs;
  RunFacade(false, clean);
  ASSERT_NO_THROW(RunFacade(true, withArcs));
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(withArcs.answers[i], clean.answers[i]) << "answer " << i;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    ExpectSameLoops(withArcs.loops[i], clean.loops[i]);
  }
  ASSERT_EQ(withArcs.withHoles.GetSize(), clean.withHoles.GetSize());
  // The clean results themselves: two halves, the square around its hole, the strip.
  EXPECT_EQ(clean.loops[0].GetSize(), 2);
  EXPECT_EQ(clean.loops[2].GetSize(), 1);
  ASSERT_EQ(clean.loops[5].GetSize(), 1);
  EXPECT_NEAR(std::abs(clean.loops[5][0].GetArea()), 200.0 * 300.0, 1e-6);
  EXPECT_EQ(clean.answers[8], CAreaAnalyseOpr::kOverlap);
}

}  // namespace

/*
 * Checks CSimFacePoly, a face held as a clipping polygon of flagged contours, and the boolean
 * operations that CSimFacePolyBooleanOpr runs on it. Faces are filled contour by contour with
 * SetData, combined in place so that the first operand becomes the result, and read back as groups
 * of one outer loop with its holes. Most results are measured both by GetArea and through that
 * read-back. The remaining cases cover extents, the handing over of polygons by Attach and Detach,
 * deep copies and the release of registered memory, where the order of calls matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <ktgeo/boolean/CSimFacePoly.h>
#include <ktgeo/boolean/CSimFacePolyBooleanOpr.h>
#include <ktgeo/clipper/BeamClipper.h>
#include <ktgeo/core/calc/CClockWiseJudge.h>
#include <ktgeo/mesh/CPolylineDivideTool.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>

#include "boolean/FaceBooleanTestSupport.h"

using namespace facetest;

namespace {

// Comes to 1 squared unit, a millionth of the 1000 by 1000 square.
constexpr double kAreaTol = 1e-6 * 1e6;

CSimFacePoly FaceOf(const std::vector<FaceLoop>& loops) {
  CSimFacePoly face;
  // The last argument is 0 for the first loop, when there is no polygon yet, and 1 afterwards so
  // that further loops are added and do not replace it.
  for (const FaceLoop& loop : loops)
    face.SetData(Points(loop.loop), loop.hole ? 1 : 0, face.GetPolylineOpr() ? 1 : 0);
  return face;
}

// One group of the read-back: the area of its outer loop and of each of its holes.
struct GroupAreas {
  double outer;
  std::vector<double> holes;
};

double ToolArea(const CPolylineDivideTool& tool) {
  OdArray<OdGePoint3d> points;
  tool.GetPoints(points);
  // The sign depends on the direction of the loop; only the size matters here.
  return std::fabs(CClockWiseJudge::AreaOfPolygon(points));
}

std::vector<GroupAreas> ReadBack(const CSimFacePoly& face) {
  KtArray<KtArray<CPolylineDivideTool*>*> groups;
  face.GetPolylineDivideInfo(groups);
  std::vector<GroupAreas> out;
  for (KtArray<CPolylineDivideTool*>* group : groups) {
    // The outer loop is entry 0 of a group and the holes follow it, so a group is never expected
    // to be empty.
    GroupAreas areas{ToolArea(*(*group)[0]), {}};
    for (int k = 1; k < group->GetSize(); ++k) {
      EXPECT_TRUE((*group)[k]->IsClosed());
      areas.holes.push_back(ToolArea(*(*group)[k]));
    }
    out.push_back(areas);
  }
  // The read-back allocates the groups and their tools, and they must be freed here. The areas are
  // already copied out as plain numbers.
  CSimFacePolyBooleanOpr::FreeFacePoly(groups);
  EXPECT_EQ(groups.GetSize(), 0);
  return out;
}

// The region's area from the read-back, independent of the hole flags' bookkeeping in `GetArea`.
double ReadBackArea(const CSimFacePoly& face) {
  double area = 0.0;
  for (const GroupAreas& group : ReadBack(face)) {
    area += group.outer;
    for (double hole : group.holes)
      area -= hole;
  }
  return area;
}

double Combined(const CSimFacePoly& a, const CSimFacePoly& b, Zeph::BoolOperType op) {
  // The operation overwrites its first operand, so it works on a copy and the callers can use the
  // same faces again.
  CSimFacePoly result(a);
  EXPECT_TRUE(CSimFacePolyBooleanOpr::BooleanOperFace(result, b, op));
  // Compares two routes to the same area on every result, so a wrong hole flag shows even when the
  // outline is right.
  EXPECT_NEAR(result.GetArea(), ReadBackArea(result), kAreaTol);
  return result.GetArea();
}

}  // namespace

TEST(SimFacePoly, InnerContourCountsUntilSubtracted) {
  MemoryBalance memory;
  {
    CSimFacePoly both = FaceOf({{Rect(0, 0, 1000, 1000)}, {Rect(200, 200, 600, 600)}});
    EXPECT_EQ(both.GetAreaCount(), 2);
    // A contour without the hole flag adds its area even when it lies inside another, giving
    // 1160000. Subtracting the same square below gives 840000 and turns it into a hole.
    EXPECT_NEAR(both.GetArea(), 1e6 + 160000, kAreaTol);

    CSimFacePoly face = FaceOf({{Rect(0, 0, 1000, 1000)}});
    const CSimFacePoly hole = FaceOf({{Rect(200, 200, 600, 600)}});
    ASSERT_TRUE(CSimFacePolyBooleanOpr::BooleanOperFace(face, hole, Zeph::kDifference));
    EXPECT_NEAR(face.GetArea(), 1e6 - 160000, kAreaTol);
    const std::vector<GroupAreas> groups = ReadBack(face);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_NEAR(groups[0].outer, 1e6, kAreaTol);
    ASSERT_EQ(groups[0].holes.size(), 1u);
    EXPECT_NEAR(groups[0].holes[0], 160000, kAreaTol);
  }
  EXPECT_EQ(memory.Live(), 0);
}

TEST(SimFacePoly, ExtentsDecideWhetherTheClipRuns) {
  struct Row {
    Zeph::BoolOperType op;
    double gap;
    bool runs;
    double area;  // of the face afterwards
    int groups;
  };
  // A gap of 0.2 stops every operation but the union, while 0.05 lets them run. Running does not
  // imply overlap: at 0.05 the difference changes nothing and the intersection is empty.
  const Row rows[] = {
      {Zeph::kDifference, 0.2, false, 250000, 1},
      {Zeph::kDifference, 0.05, true, 250000, 1},
      {Zeph::kIntersection, 0.2, false, 250000, 1},
      {Zeph::kIntersection, 0.05, true, 0, 0},
      {Zeph::kExclusiveOr, 0.2, false, 250000, 1},
      {Zeph::kExclusiveOr, 0.05, true, 400000, 2},
      {Zeph::kUnion, 0.2, true, 400000, 2},
      {Zeph::kUnion, 5000, true, 400000, 2},
      {static_cast<Zeph::BoolOperType>(7), 0.05, true, 400000, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "op " << row.op << " gap " << row.gap);
    CSimFacePoly face = FaceOf({{Rect(0, 0, 500, 500)}});
    const CSimFacePoly other = FaceOf({{Rect(500 + row.gap, 0, 800 + row.gap, 500)}});
    CPolyBooleanPolyline* before = face.GetPolylineOpr();
    EXPECT_EQ(CSimFacePolyBooleanOpr::BooleanOperFace(face, other, row.op), row.runs);
    if (!row.runs) {
      // After a refusal the face must still hold the very same polygon object, not an equal copy.
      // A caller therefore has to look at the return value: a refused intersection leaves the full
      // 250000 and not zero.
      EXPECT_EQ(face.GetPolylineOpr(), before);
    }
    EXPECT_NEAR(face.GetArea(), row.area, kAreaTol);
    EXPECT_EQ(ReadBack(face).size(), static_cast<std::size_t>(row.groups));
  }
}

TEST(SimFacePoly, MissingPolygonRefuses) {
  CSimFacePoly face = FaceOf({{Rect(0, 0, 500, 500)}});
  CSimFacePoly empty;
  // A face without a polygon is refused on either side, even for a union, and the call must not
  // give it one.
  EXPECT_FALSE(CSimFacePolyBooleanOpr::BooleanOperFace(face, empty, Zeph::kUnion));
  EXPECT_FALSE(CSimFacePolyBooleanOpr::BooleanOperFace(empty, face, Zeph::kUnion));
  EXPECT_EQ(empty.GetPolylineOpr(), nullptr);
  EXPECT_NEAR(face.GetArea(), 250000, kAreaTol);
  std::vector<GroupAreas> none = ReadBack(empty);
  EXPECT_TRUE(none.empty());
}

TEST(SimFacePoly, SharedEdgeUnionIsOneLoop) {
  CSimFacePoly face = FaceOf({{Rect(0, 0, 500, 500)}});
  // Runs against the direction of the first square, so the shared edge at x = 500 has to disappear
  // whichever way the loops turn.
  const CSimFacePoly right = FaceOf({{Reversed(Rect(500, 0, 1000, 500))}});
  ASSERT_TRUE(CSimFacePolyBooleanOpr::BooleanOperFace(face, right, Zeph::kUnion));
  const std::vector<GroupAreas> groups = ReadBack(face);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_TRUE(groups[0].holes.empty());
  EXPECT_NEAR(groups[0].outer, 500000, kAreaTol);
}

TEST(SimFacePoly, HoleGoesToSmallestLoopHoldingIt) {
  MemoryBalance memory;
  {
    // A ring with an island in its hole, and a hole in the island; given out of order.
    const CSimFacePoly face = FaceOf({{Rect(100, 100, 900, 900), true},
                                      {Rect(200, 200, 800, 800)},
                                      {Rect(0, 0, 1000, 1000)},
                                      {Rect(300, 300, 700, 700), true}});
    const std::vector<GroupAreas> groups = ReadBack(face);
    // Groups follow the order of the outer loops as given, so the island comes before the ring.
    // The 400 by 400 hole lies inside both and belongs to the island, the smaller one; the 800 by
    // 800 hole fits only in the ring.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_NEAR(groups[0].outer, 360000, kAreaTol);
    ASSERT_EQ(groups[0].holes.size(), 1u);
    EXPECT_NEAR(groups[0].holes[0], 160000, kAreaTol);
    EXPECT_NEAR(groups[1].outer, 1e6, kAreaTol);
    ASSERT_EQ(groups[1].holes.size(), 1u);
    EXPECT_NEAR(groups[1].holes[0], 640000, kAreaTol);
  }
  EXPECT_EQ(memory.Live(), 0);
}

TEST(SimFacePoly, ReadBackDropsCollapsedLoopsAndStrayHoles) {
  // All four points lie on y = 0, so this loop has no area and is dropped. The hole at x = 2000
  // lies in no outer loop and is dropped too.
  const CSimFacePoly face = FaceOf({{{{0, 0}, {500, 0}, {1000, 0}, {700, 0}}},
                                    {Rect(0, 100, 400, 500)},
                                    {Rect(2000, 0, 2100, 100), true}});
  const std::vector<GroupAreas> groups = ReadBack(face);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_NEAR(groups[0].outer, 160000, kAreaTol);
  EXPECT_TRUE(groups[0].holes.empty());
}

TEST(SimFacePoly, ExtentsFollowTheContours) {
  CSimFacePoly face;
  face.SetData(Points(Rect(0, 0, 100, 100), 50.0), 0, 0);
  // Added as a hole, yet it still widens the extents: x reaches down to -300 and z up to 80.
  face.SetData(Points(Rect(-300, 20, -200, 40), 80.0), 1, 1);
  EXPECT_EQ(face.GetExtents().minPoint(), OdGePoint3d(-300, 0, 50));
  EXPECT_EQ(face.GetExtents().maxPoint(), OdGePoint3d(100, 100, 80));
  // The final 0 replaces the earlier contours, so the extents must shrink to the new square and
  // not keep the old bounds.
  face.SetData(Points(Rect(10, 10, 20, 20), 5.0), 0, 0);
  EXPECT_EQ(face.GetAreaCount(), 1);
  EXPECT_EQ(face.GetExtents().minPoint(), OdGePoint3d(10, 10, 5));

  const beam_Point2d vertices[] = {{-10, 5}, {30, 5}, {30, 40}};
  const beam_Contour contour{3, const_cast<beam_Point2d*>(vertices)};
  CPolyBooleanPolyline* polygon =
      CKTMemoryManager::Instance()->AddMemoryInfo(new CPolyBooleanPolyline, "test", __LINE__);
  beam_AppendContour(&polygon->polygon, &contour, 0);
  face.Attach(polygon);
  EXPECT_EQ(face.GetPolylineOpr(), polygon);
  // The attached contour has only x and y, so the extents are worked out anew with z = 0.
  EXPECT_EQ(face.GetExtents().minPoint(), OdGePoint3d(-10, 5, 0));
  EXPECT_EQ(face.GetExtents().maxPoint(), OdGePoint3d(30, 40, 0));
  // Attaching the polygon the face already holds must not free it; its contour is still there
  // afterwards.
  face.Attach(polygon);
  EXPECT_EQ(face.GetAreaCount(), 1);

  face.ClearInfo();
  EXPECT_EQ(face.GetPolylineOpr(), nullptr);
  EXPECT_FALSE(face.GetExtents().isValidExtents());
  EXPECT_EQ(face.GetArea(), 0.0);
}

TEST(SimFacePoly, PolylineArcsAreDivided) {
  CSimFacePoly face;
  // An empty polyline is refused and leaves the face without a polygon.
  EXPECT_FALSE(face.SetData(KtDbPLine(), 0, 0));
  EXPECT_EQ(face.GetPolylineOpr(), nullptr);
  ASSERT_TRUE(face.SetData(Circle(0, 0, 500), 0, 0));
  // Two half circles of 18 pieces each with the load-time division settings.
  const int n = 36;
  EXPECT_EQ(face.GetPolylineOpr()->polygon.contours[0].vertexCount, n);
  // The area of 36 equal triangles with a 10 degree apex, about 781417, against about 785398 for
  // the true circle.
  EXPECT_NEAR(face.GetArea(), 0.5 * n * 500.0 * 500.0 * std::sin(2.0 * std::numbers::pi / n), 1e-6);
}

TEST(SimFacePoly, CopiesAreDeepAndSurviveSelfAssignment) {
  MemoryBalance memory;
  {
    CSimFacePoly a = FaceOf({{Rect(0, 0, 400, 400)}, {Rect(100, 100, 200, 200), true}});
    CSimFacePoly b(a);
    EXPECT_NE(b.GetPolylineOpr(), a.GetPolylineOpr());
    // Both ways of assigning b to itself must keep its contours, so the old polygon cannot be
    // released before it has been copied.
    b = *&b;
    b.SetData(b);
    EXPECT_NEAR(b.GetArea(), 150000, kAreaTol);
    // Clearing the source shows that b owns contours of its own.
    a.ClearInfo();
    EXPECT_NEAR(b.GetArea(), 150000, kAreaTol);
    CSimFacePoly c;
    c = b;
    // Adds a third contour to c only. It lies within the 400 by 400 square, so the extents of b
    // and c stay equal.
    c.SetData(Points(Rect(0, 0, 10, 10)), 0, 1);
    EXPECT_EQ(b.GetAreaCount(), 2);
    EXPECT_EQ(c.GetAreaCount(), 3);
    EXPECT_EQ(c.GetExtents(), b.GetExtents());
    // A copy of a face without a polygon holds an empty one.
    c = a;
    ASSERT_NE(c.GetPolylineOpr(), nullptr);
    EXPECT_EQ(c.GetAreaCount(), 0);

    // The pointer has to be fetched first, because Detach leaves the face with null and does not
    // free the polygon. It is then up to the caller to unregister and delete it, or the count
    // below would not return to zero.
    CPolyBooleanPolyline* taken = b.GetPolylineOpr();
    b.Detach();
    EXPECT_EQ(b.GetPolylineOpr(), nullptr);
    CKTMemoryManager::Instance()->RemoveMemoryInfo(taken, "test", __LINE__);
    delete taken;
  }
  EXPECT_EQ(memory.Live(), 0);
}

TEST(SimFacePoly, AreasAddUp) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const Loop a = RandomStar(random, 0, 0, 1000, 7 + round);
    Loop b = RandomStar(random, 400, 300, 900, 5 + 2 * round);
    // Odd rounds shift the start by three corners and reverse the loop, so the results must not
    // depend on either.
    if (round % 2 == 1) b = Reversed(Rotated(b, 3));
    std::vector<FaceLoop> aLoops{{a}};
    // The hole's corners are about 283 from the centre and every star corner is at least 500 away,
    // so the hole lies inside.
    if (round % 3 == 0) aLoops.push_back({Rect(-200, -200, 200, 200), true});
    const CSimFacePoly faceA = FaceOf(aLoops);
    const CSimFacePoly faceB = FaceOf({{b}});
    const double areaA = faceA.GetArea();
    const double areaB = faceB.GetArea();
    const double unite = Combined(faceA, faceB, Zeph::kUnion);
    const double meet = Combined(faceA, faceB, Zeph::kIntersection);
    EXPECT_GT(meet, 0.0);
    // These sums use a bound a thousand times tighter than kAreaTol.
    EXPECT_NEAR(unite + meet, areaA + areaB, 1e-3);
    EXPECT_NEAR(Combined(faceA, faceB, Zeph::kDifference), areaA - meet, 1e-3);
    EXPECT_NEAR(Combined(faceB, faceA, Zeph::kDifference), areaB - meet, 1e-3);
    EXPECT_NEAR(Combined(faceA, faceB, Zeph::kExclusiveOr), unite - meet, 1e-3);
  }
}

TEST(SimFacePoly, FaceAgainstItself) {
  const CSimFacePoly face = FaceOf({{Rect(0, 0, 600, 400)}, {Rect(100, 100, 300, 300), true}});
  // The hole must survive the union and the intersection, keeping 200000; a filled hole would give
  // 240000.
  const double area = 240000 - 40000;
  const struct {
    Zeph::BoolOperType op;
    double area;
  } rows[] = {
      {Zeph::kUnion, area}, {Zeph::kIntersection, area}, {Zeph::kDifference, 0}, {Zeph::kExclusiveOr, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.op);
    EXPECT_NEAR(Combined(face, face, row.op), row.area, kAreaTol);
    CSimFacePoly same(face);
    // One object is both operand and result here, so the input must not be lost while the result
    // is written. The separate copies above do not cover this.
    ASSERT_TRUE(CSimFacePolyBooleanOpr::BooleanOperFace(same, same, row.op));
    EXPECT_NEAR(same.GetArea(), row.area, kAreaTol);
  }
}

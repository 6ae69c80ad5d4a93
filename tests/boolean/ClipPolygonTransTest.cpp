#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/boolean/detail/ClipPolygonTrans.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/clipper/detail/PolygonSetOwner.h>
#include <ktgeo/mesh/CFaceLineData.h>

namespace {

using ktgeo::detail::PolygonSetOwner;
using ktgeo::detail::TransClipPolygonToEnt3d;
using ktgeo::detail::TransFacesToClipPolygon;

struct Contour {
  std::vector<beam_Point2d> points;
  bool hole;
};

Contour Square(double x0, double y0, double x1, double y1, bool hole) {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, hole};
}

// A clip result as the clipper hands it over: arrays from malloc, owned by the set.
void Fill(const std::vector<Contour>& contours, beam_PolygonSet& set) {
  const int count = static_cast<int>(contours.size());
  set.contourCount = count;
  set.holeFlags = static_cast<int*>(std::malloc(sizeof(int) * count));
  set.contours = static_cast<beam_Contour*>(std::malloc(sizeof(beam_Contour) * count));
  for (int c = 0; c < count; ++c) {
    const std::vector<beam_Point2d>& points = contours[static_cast<std::size_t>(c)].points;
    set.holeFlags[c] = contours[static_cast<std::size_t>(c)].hole ? 1 : 0;
    set.contours[c].vertexCount = static_cast<int>(points.size());
    set.contours[c].vertices = static_cast<beam_Point2d*>(std::malloc(sizeof(beam_Point2d) * points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
      set.contours[c].vertices[i] = points[i];
  }
}

// The faces of a mesh as (count, first point) pairs.
std::vector<std::pair<long, OdGePoint3d>> Faces(const Ent3dData& mesh) {
  std::vector<std::pair<long, OdGePoint3d>> faces;
  for (int position = 0; position < mesh.faceList.GetSize();) {
    const long count = mesh.faceList[position];
    faces.emplace_back(count, mesh.points[static_cast<unsigned>(mesh.faceList[position + 1])]);
    position += 1 + static_cast<int>(std::labs(count));
  }
  return faces;
}

TEST(ClipPolygonTrans, HolesGoToTheSmallestOuterThatHoldsThem) {
  // A ring inside the hole of a ring: the inner ring's hole lies in both outers and belongs to the
  // smaller one; the clipper lists the large outer last.
  PolygonSetOwner set;
  Fill({Square(400, 400, 600, 600, true), Square(300, 300, 700, 700, false), Square(100, 100, 900, 900, true),
        Square(0, 0, 1000, 1000, false)},
       set.Set());
  Ent3dData mesh;
  TransClipPolygonToEnt3d(set.Set(), mesh);
  const auto faces = Faces(mesh);
  ASSERT_EQ(faces.size(), 4u);
  EXPECT_EQ(faces[0].first, 4);
  EXPECT_EQ(faces[0].second.x, 300);
  EXPECT_EQ(faces[1].first, -4);
  EXPECT_EQ(faces[1].second.x, 400);
  EXPECT_EQ(faces[2].first, 4);
  EXPECT_EQ(faces[2].second.x, 0);
  EXPECT_EQ(faces[3].first, -4);
  EXPECT_EQ(faces[3].second.x, 100);
  for (int i = 0; i < mesh.pointFlags.GetSize(); ++i)
    EXPECT_TRUE(mesh.pointFlags[i]);
  EXPECT_EQ(mesh.edgeFlags.GetSize(), 16);
}

TEST(ClipPolygonTrans, OneOuterTakesEveryHoleAndLooseHolesGoLast) {
  PolygonSetOwner single;
  Fill({Square(0, 0, 100, 100, false), Square(10, 10, 20, 20, true), Square(500, 500, 600, 600, true)},
       single.Set());
  Ent3dData mesh;
  TransClipPolygonToEnt3d(single.Set(), mesh);
  const auto faces = Faces(mesh);
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[1].first, -4);
  EXPECT_EQ(faces[2].first, -4);

  // With two outers a hole that neither holds follows the last outer, after its own holes.
  PolygonSetOwner two;
  Fill({Square(900, 900, 950, 950, true), Square(0, 0, 100, 100, false), Square(200, 0, 300, 100, false),
        Square(210, 10, 220, 20, true)},
       two.Set());
  TransClipPolygonToEnt3d(two.Set(), mesh);
  const auto grouped = Faces(mesh);
  ASSERT_EQ(grouped.size(), 4u);
  EXPECT_EQ(grouped[1].second.x, 200);
  EXPECT_EQ(grouped[2].second.x, 210);
  EXPECT_EQ(grouped[3].second.x, 900);
}

TEST(ClipPolygonTrans, ContoursAreCleanedAndShortOnesDropped) {
  PolygonSetOwner set;
  // A square with a repeated corner and a point in the middle of a side; a sliver that cleans down to two
  // points; and holes without an outer in a second set.
  Fill({{{{0, 0}, {50, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}}, false},
        {{{0, 200}, {50, 200}, {100, 200}}, false}},
       set.Set());
  Ent3dData mesh;
  TransClipPolygonToEnt3d(set.Set(), mesh);
  const auto faces = Faces(mesh);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].first, 4);
  EXPECT_EQ(mesh.points.length(), 4u);

  PolygonSetOwner holesOnly;
  Fill({Square(0, 0, 10, 10, true)}, holesOnly.Set());
  TransClipPolygonToEnt3d(holesOnly.Set(), mesh);
  EXPECT_EQ(mesh.faceList.GetSize(), 0);
  EXPECT_EQ(mesh.points.length(), 0u);
}

TEST(ClipPolygonTrans, FacesBecomeContoursWithHoleFlags) {
  Ent3dData mesh;
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {0, 0}, {100, 0}, {100, 100}, {0, 100}, {10, 10}, {20, 10}, {20, 20}, {10, 20}})
    mesh.points.append(OdGePoint3d(x, y, 7.0));
  for (long entry : {4L, 0L, 1L, 2L, 3L, -4L, 4L, 5L, 6L, 7L})
    mesh.faceList.Add(entry);
  for (int i = 0; i < 8; ++i)
    mesh.pointFlags.Add(true);
  CFaceLineData faces;
  faces.SetData(mesh);

  PolygonSetOwner set;
  TransFacesToClipPolygon(*faces.GetEntFacePtrs(), set.Set());
  TransFacesToClipPolygon(*faces.GetEntFacePtrs(), set.Set());
  ASSERT_EQ(set.Set().contourCount, 4);
  EXPECT_EQ(set.Set().holeFlags[0], 0);
  EXPECT_EQ(set.Set().holeFlags[1], 1);
  EXPECT_EQ(set.Set().holeFlags[3], 1);
  EXPECT_EQ(set.Set().contours[2].vertexCount, 4);
  EXPECT_EQ(set.Set().contours[1].vertices[2].x, 20);
  EXPECT_EQ(set.Set().contours[1].vertices[2].y, 20);

  KtArray<EntFaceData*> none;
  PolygonSetOwner empty;
  TransFacesToClipPolygon(none, empty.Set());
  EXPECT_EQ(empty.Set().contourCount, 0);
  EXPECT_EQ(empty.Set().contours, nullptr);
}

}  // namespace

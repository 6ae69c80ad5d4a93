#include <algorithm>

#include <gtest/gtest.h>

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/solid/CSolidInFaceCal.h>

#include "SolidCaseSupport.h"

namespace {

using solidcases::AllSolids;
using solidcases::ChordLength;
using solidcases::SolidCase;

constexpr OdGeTol kSectionTol(0.001, 0.001);

// A plane square to a local axis of the prism (0 u, 1 v, 2 w) at the given local coordinate, and the
// section area that the profile gives there.
struct Cut {
  int axis;
  double at;
};

double ExpectedArea(const SolidCase& solid, const Cut& cut) {
  const auto& shape = solid.shape;
  if (cut.axis == 2) {
    return slicefixtures::ProfileArea(shape.outer) -
           (shape.hole.empty() ? 0.0 : slicefixtures::ProfileArea(shape.hole));
  }
  const double hole = shape.hole.empty() ? 0.0 : ChordLength(shape.hole, cut.axis, cut.at);
  return (ChordLength(shape.outer, cut.axis, cut.at) - hole) * shape.height;
}

OdGePlane PlaneOf(const SolidCase& solid, const Cut& cut) {
  const double local[3] = {cut.axis == 0 ? cut.at : 0.0, cut.axis == 1 ? cut.at : 0.0,
                           cut.axis == 2 ? cut.at : 0.0};
  return OdGePlane(solidcases::Place(solid, local[0], local[1], local[2]),
                   solidcases::PlaneAxis(solid, cut.axis));
}

TEST(SolidSection, AreasMatchTheProfile) {
  // Cuts across every arm: the U through both arms and its notch, the L through its corner and one arm,
  // the tube through its bore, the wall through its opening and beside it.
  const std::vector<std::pair<std::string, std::vector<Cut>>> cuts = {
      {"box", {{2, 77}, {0, 123}, {1, 201}}},
      {"L", {{2, 150.5}, {0, 100}, {0, 300}, {1, 100}, {1, 300}}},
      {"U", {{2, 10}, {1, 100}, {1, 20}, {0, 300}, {0, 500}}},
      {"tube", {{2, 250}, {0, 50}, {1, -250}, {0, 280}}},
      {"wall", {{2, 100}, {1, 350}, {1, 100}, {0, 500}, {0, 150}}},
  };
  for (const SolidCase& solid : AllSolids()) {
    for (const auto& [name, list] : cuts) {
      if (name != solid.shape.name) continue;
      for (const Cut& cut : list) {
        SCOPED_TRACE(solid.name + " cut on axis " + std::to_string(cut.axis) + " at " +
                     std::to_string(cut.at));
        Ent3dData section;
        ASSERT_TRUE(CSolidInFaceCal::CalIntersect(PlaneOf(solid, cut), solid.mesh, kSectionTol, section));
        const double expected = ExpectedArea(solid, cut);
        EXPECT_NEAR(solidcases::FaceArea(section), expected, expected * 1e-9);
        const OdGePlane plane = PlaneOf(solid, cut);
        for (const OdGePoint3d& point : section.points)
          EXPECT_LT(plane.distanceTo(point), 1e-6);
      }
    }
  }
}

// Counts of the faces in order, as written.
std::vector<long> FaceCounts(const Ent3dData& mesh) {
  std::vector<long> counts;
  for (int pos = 0; pos < mesh.faceList.GetSize();) {
    const long count = mesh.faceList[pos];
    counts.push_back(count);
    pos += 1 + static_cast<int>(count < 0 ? -count : count);
  }
  return counts;
}

TEST(SolidSection, OuterFacesAndTheirHoles) {
  const auto shapes = slicefixtures::BuildingShapes();
  const slicefixtures::PrismShape& box = shapes[0];
  const slicefixtures::PrismShape& tube = shapes[3];
  const OdGePlane level(OdGePoint3d(0, 0, 100), OdGeVector3d(0, 0, 1));

  // A lone loop keeps its negative count.
  Ent3dData single;
  ASSERT_TRUE(CSolidInFaceCal::CalIntersect(
      level, slicefixtures::BuildPrism(box, false, OdGeMatrix3d::kIdentity), kSectionTol, single));
  EXPECT_EQ(FaceCounts(single), std::vector<long>{-4});

  // Two tubes side by side: each hole follows its own outer face.
  Ent3dData tubes = slicefixtures::BuildPrism(tube, false, OdGeMatrix3d::kIdentity);
  tubes.Add3dData(
      slicefixtures::BuildPrism(tube, false, OdGeMatrix3d::translation(OdGeVector3d(1000, 0, 0))));
  Ent3dData section;
  ASSERT_TRUE(CSolidInFaceCal::CalIntersect(level, tubes, kSectionTol, section));
  EXPECT_EQ(FaceCounts(section), (std::vector<long>{24, -24, 24, -24}));
  CFaceLineData topology;
  topology.SetData(section);
  const auto& faces = *topology.GetEntFacePtrs();
  ASSERT_EQ(faces.GetSize(), 4);
  EXPECT_EQ(faces[1]->parent, faces[0]);
  EXPECT_EQ(faces[3]->parent, faces[2]);
  // Each hole lies in the tube of the outer face before it.
  EXPECT_EQ(faces[0]->points[0].x < 500, faces[1]->points[0].x < 500);
  EXPECT_EQ(faces[2]->points[0].x < 500, faces[3]->points[0].x < 500);
  EXPECT_NE(faces[0]->points[0].x < 500, faces[2]->points[0].x < 500);

  // An island inside the bore of a larger tube is an outer face again.
  Ent3dData nested = slicefixtures::BuildPrism(tube, false, OdGeMatrix3d::scaling(3.0));
  nested.Add3dData(
      slicefixtures::BuildPrism(box, false, OdGeMatrix3d::translation(OdGeVector3d(-200, -150, 0))));
  ASSERT_TRUE(CSolidInFaceCal::CalIntersect(level, nested, kSectionTol, section));
  std::vector<long> counts = FaceCounts(section);
  const auto hole = std::find(counts.begin(), counts.end(), -24);
  ASSERT_NE(hole, counts.end());
  ASSERT_NE(hole, counts.begin());
  EXPECT_EQ(*(hole - 1), 24);
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<long>{-24, 4, 24}));
  EXPECT_NEAR(solidcases::FaceArea(section),
              9.0 * (slicefixtures::ProfileArea(tube.outer) - slicefixtures::ProfileArea(tube.hole)) +
                  slicefixtures::ProfileArea(box.outer),
              1e-3);
}

TEST(SolidSection, NoSection) {
  const Ent3dData box =
      slicefixtures::BuildPrism(slicefixtures::BuildingShapes()[0], false, OdGeMatrix3d::kIdentity);
  Ent3dData untouched;
  untouched.SetOneFace(
      OdArray<OdGePoint3d>{OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)});
  const Ent3dData before = untouched;
  // Above the solid, and through one corner only.
  const OdGePlane planes[] = {OdGePlane(OdGePoint3d(0, 0, 500), OdGeVector3d(0, 0, 1)),
                              OdGePlane(OdGePoint3d(400, 300, 200), OdGeVector3d(1, 1, 1))};
  for (const OdGePlane& plane : planes) {
    EXPECT_FALSE(CSolidInFaceCal::CalIntersect(plane, box, kSectionTol, untouched));
    EXPECT_EQ(untouched.points.size(), before.points.size());
  }
}

}  // namespace

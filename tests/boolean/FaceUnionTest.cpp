/*
 * Checks how CPolyBooleanOpr merges mesh faces that lie in a common plane, first as a whole
 * through UnionFace and then through the grouping and plane steps on their own. Small helpers
 * build meshes and single faces from 3D points, and the results are read back as point loops whose
 * count, area and height are compared. The direct tests follow the data through DivideSameFace,
 * which sorts faces by plane, the calls that lay a group onto the XY plane, and
 * TransFormToSourceFace, which carries a mesh back. Groups made by DivideSameFace have to be freed
 * by the caller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <ktgeo/boolean/CPolyBooleanOpr.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/kit/OdGePlane.h>

#include "boolean/FaceBooleanTestSupport.h"

using namespace facetest;

namespace {

constexpr double kTol = 0.001;
// An absolute bound in squared units: for an area of 1e6 it allows an error of one part in 1e9.
constexpr double kAreaTol = 1e-3;

using Face3d = std::vector<OdGePoint3d>;

// A hole has to follow its outer face in the list. Flags, when given, need one entry per point,
// because Mesh3d reads them with the point index.
struct MeshFaceSpec {
  Face3d points;
  bool hole = false;
  std::vector<unsigned char> edgeFlags = {};  // empty: all visible
};

// A mesh whose faces have points of their own; edge flags are written for every face when any face has
// some.
Ent3dData Mesh3d(const std::vector<MeshFaceSpec>& faces) {
  Ent3dData mesh;
  // Settled before any face is written: if only the last face has flags, the earlier ones still
  // need their 1s so that the flag list stays in step with the edges.
  bool anyFlags = false;
  for (const MeshFaceSpec& face : faces)
    anyFlags = anyFlags || !face.edgeFlags.empty();
  for (const MeshFaceSpec& face : faces) {
    const long n = static_cast<long>(face.points.size());
    mesh.faceList.Add(face.hole ? -n : n);
    for (std::size_t k = 0; k < face.points.size(); ++k) {
      // The index is taken before the append, so it names the point about to be added. Two quads
      // give 4,0,1,2,3 and 4,4,5,6,7, sharing no index even where corners coincide.
      mesh.faceList.Add(static_cast<long>(mesh.points.length()));
      mesh.points.append(face.points[k]);
      mesh.pointFlags.Add(true);
      if (anyFlags) mesh.edgeFlags.Add(face.edgeFlags.empty() ? 1 : face.edgeFlags[k]);
    }
  }
  return mesh;
}

Face3d Flat(const Loop& loop, double z) {
  Face3d face;
  for (const Plan& p : loop)
    face.emplace_back(p.x, p.y, z);
  return face;
}

// The roof plane of the fixtures: rising by 1 in 2 from y = 1000 at height 300.
double RoofZ(double y) {
  return 300.0 + 0.5 * (y - 1000.0);
}

// The strip climbs from z = 300 to z = 800, so its sloped side is hypot(1000, 500), about 1118,
// and not the 1000 seen in plan.
Face3d Roof(double x0, double x1) {
  return {{x0, 1000, RoofZ(1000)}, {x1, 1000, RoofZ(1000)}, {x1, 2000, RoofZ(2000)}, {x0, 2000, RoofZ(2000)}};
}

// The cube [0, 1000]^3 with shared corner points, every face running counter-clockwise seen from outside.
Ent3dData Cube() {
  Ent3dData mesh;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the coordinates: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 is
    // therefore (1000, 0, 1000).
    mesh.points.append(OdGePoint3d(i & 1 ? 1000 : 0, i & 2 ? 1000 : 0, i & 4 ? 1000 : 0));
    mesh.pointFlags.Add(true);
  }
  const long faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                            {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& face : faces) {
    mesh.faceList.Add(4);
    for (long index : face)
      mesh.faceList.Add(index);
  }
  return mesh;
}

EntFaceData FaceFrom(const Face3d& points) {
  EntFaceData face;
  OdArray<OdGePoint3d> list;
  for (const OdGePoint3d& p : points)
    list.append(p);
  face.Set(list);
  return face;
}

// Compares position by position, so the start point and direction must match as well. The length
// check returns early, which keeps expected[i] in range.
void ExpectSamePoints(const OdArray<OdGePoint3d>& actual, const Face3d& expected, double tol) {
  ASSERT_EQ(actual.length(), expected.size());
  for (unsigned i = 0; i < actual.length(); ++i)
    EXPECT_LT(actual[i].distanceTo(expected[i]), tol) << "point " << i;
}

// Takes each group out of the memory manager's records before deleting it. The faces a group
// points to are the caller's locals and are not deleted here; emptying the list leaves no dangling
// pointers.
void DeleteGroups(KtArray<CPolyBooleanOpr::SameFaceToXYPlane*>& groups) {
  for (CPolyBooleanOpr::SameFaceToXYPlane* group : groups) {
    CKTMemoryManager::Instance()->RemoveMemoryInfo(group, "test", __LINE__);
    delete group;
  }
  groups.RemoveAll();
}

}  // namespace

TEST(FaceUnion, CoplanarPairsMergeAndGoBackOntoTheirPlanes) {
  // Created ahead of the inner block, whose end destroys the meshes before Live is read.
  MemoryBalance memory;
  {
    // A wall with one hidden edge, a top split in two, and a roof slope split in two.
    Ent3dData mesh = Mesh3d({
        {{{0, 0, 0}, {1000, 0, 0}, {1000, 0, 300}, {0, 0, 300}}, false, {1, 0, 1, 1}},
        {Flat(Rect(0, 0, 500, 1000), 300)},
        {Roof(0, 500)},
        {Flat(Reversed(Rect(500, 0, 1000, 1000)), 300)},
        {Roof(500, 1000)},
    });
    ASSERT_TRUE(CPolyBooleanOpr::UnionFace(mesh, kTol));
    const std::vector<MeshFace> faces = Faces(mesh);
    // Five faces lie in three planes. The results come in the order in which each plane first
    // appears: wall, top, roof, although the top and roof halves alternate in the input.
    ASSERT_EQ(faces.size(), 3u);

    EXPECT_EQ(faces[0].points.size(), 4u);
    EXPECT_NEAR(VectorArea(faces[0].points).length(), 300000, kAreaTol);
    ASSERT_EQ(mesh.edgeFlags.GetSize(), static_cast<int>(mesh.GetLineNumByFaceDefine()));
    EXPECT_EQ(mesh.edgeFlags[0], 1);
    // The wall has no partner, and its hidden second edge has to stay hidden.
    EXPECT_EQ(mesh.edgeFlags[1], 0);
    EXPECT_EQ(mesh.edgeFlags[2], 1);

    // The top is parallel to the XY plane, so its height is expected back exactly; the roof below
    // is allowed rounding.
    for (const OdGePoint3d& p : faces[1].points)
      EXPECT_EQ(p.z, 300.0);
    EXPECT_NEAR(VectorArea(faces[1].points).length(), 1e6, kAreaTol);

    for (const OdGePoint3d& p : faces[2].points)
      EXPECT_NEAR(p.z, RoofZ(p.y), 1e-6);
    // About 1118034. A result left flat in plan would measure only 1e6.
    EXPECT_NEAR(VectorArea(faces[2].points).length(), 1000.0 * std::hypot(1000.0, 500.0), kAreaTol);
    EXPECT_TRUE(mesh.IsDataValid());
  }
  EXPECT_EQ(memory.Live(), 0);
}

TEST(FaceUnion, HolesStayOpen) {
  // An outer face with a hole beside a coplanar face, and an outer face with a hole alone in its plane.
  Ent3dData mesh = Mesh3d({
      {Flat(Rect(0, 0, 1000, 1000), 50)},
      {Flat(Rect(300, 300, 700, 700), 50), true},
      {Flat(Rect(1000, 0, 2000, 1000), 50)},
      {Flat(Rect(0, 0, 600, 600), 900)},
      {Flat(Rect(100, 100, 200, 200), 900), true},
  });
  ASSERT_TRUE(CPolyBooleanOpr::UnionFace(mesh, kTol));
  const std::vector<MeshFace> faces = Faces(mesh);
  // The two squares at height 50 become one outer with its hole, and the pair at height 900 stays
  // as it was, so five faces become four.
  ASSERT_EQ(faces.size(), 4u);
  EXPECT_FALSE(faces[0].hole);
  EXPECT_TRUE(faces[1].hole);
  EXPECT_FALSE(faces[2].hole);
  EXPECT_TRUE(faces[3].hole);
  // Two squares of 1e6 less the 400 by 400 hole leave 1840000; the other plane keeps 360000 -
  // 10000 = 350000.
  EXPECT_NEAR(VectorArea(faces[0].points).length() - VectorArea(faces[1].points).length(), 2e6 - 160000,
              kAreaTol);
  EXPECT_NEAR(VectorArea(faces[2].points).length() - VectorArea(faces[3].points).length(), 360000 - 10000,
              kAreaTol);
  for (int f = 0; f < 2; ++f) {
    for (const OdGePoint3d& p : faces[static_cast<std::size_t>(f)].points)
      EXPECT_EQ(p.z, 50.0);
  }
  EXPECT_NEAR(CoveredArea(mesh), 2e6 - 160000 + 350000, kAreaTol);
}

// The cube's opposite faces are parallel but 1000 apart, so no two faces share a plane. UnionFace
// then returns false and leaves the face list as it was, as the entry-by-entry comparison shows.
TEST(FaceUnion, RefusesWhenNoPlaneIsShared) {
  Ent3dData cube = Cube();
  const Ent3dData before = cube;
  EXPECT_FALSE(CPolyBooleanOpr::UnionFace(cube, kTol));
  ASSERT_EQ(cube.faceList.GetSize(), before.faceList.GetSize());
  for (int i = 0; i < cube.faceList.GetSize(); ++i)
    EXPECT_EQ(cube.faceList[i], before.faceList[i]);

  Ent3dData single = Mesh3d({{Flat(Rect(0, 0, 100, 100), 0)}});
  EXPECT_FALSE(CPolyBooleanOpr::UnionFace(single, kTol));
  Ent3dData empty;
  EXPECT_FALSE(CPolyBooleanOpr::UnionFace(empty, kTol));
}

TEST(FaceUnion, ToleranceDecidesWhichFacesShareAPlane) {
  // Differs from both tolerances passed below, so either one left behind in beam_CoincidentTol
  // would show, after a refusal as well as after a success.
  const ktgeo::detail::CoincidentTolScope outer(0.003);
  // The faces are 0.005 apart in height, between the tolerances 0.001 and 0.01, so only the looser
  // call may join them.
  const Ent3dData mesh = Mesh3d({{Flat(Rect(0, 0, 1000, 1000), 0)}, {Flat(Rect(500, 0, 1500, 1000), 0.005)}});
  Ent3dData tight = mesh;
  EXPECT_FALSE(CPolyBooleanOpr::UnionFace(tight, 0.001));
  EXPECT_EQ(beam_CoincidentTol, 0.003);
  Ent3dData loose = mesh;
  ASSERT_TRUE(CPolyBooleanOpr::UnionFace(loose, 0.01));
  EXPECT_EQ(beam_CoincidentTol, 0.003);
  const std::vector<MeshFace> faces = Faces(loose);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_NEAR(VectorArea(faces[0].points).length(), 1.5e6, kAreaTol);
  // The merged face takes the height of the first face, not 0.005 or a mean.
  for (const OdGePoint3d& p : faces[0].points)
    EXPECT_EQ(p.z, 0.0);
}

TEST(FaceUnion, DivideSameFaceGroupsByPlane) {
  EntFaceData bottom = FaceFrom(Flat(Rect(0, 0, 100, 100), 0));
  EntFaceData side = FaceFrom({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  // Runs the other way round in the plane z = 0 and must still join bottom: the direction of a
  // face does not split a group.
  EntFaceData reversed = FaceFrom(Flat(Reversed(Rect(200, 0, 300, 100)), 0));
  // Lies 0.01 above bottom, ten times kTol, and so gets a group of its own.
  EntFaceData lifted = FaceFrom(Flat(Rect(0, 0, 100, 100), 0.01));
  EntFaceData sideToo = FaceFrom({{500, 0, 0}, {600, 0, 50}, {500, 0, 100}});
  KtArray<EntFaceData*> faces;
  for (EntFaceData* face : {&bottom, &side, &reversed, &lifted, &sideToo})
    faces.Add(face);

  KtArray<CPolyBooleanOpr::SameFaceToXYPlane*> groups;
  groups.Add(nullptr);  // earlier entries stay
  CPolyBooleanOpr::DivideSameFace(faces, groups, kTol);
  ASSERT_EQ(groups.GetSize(), 4);
  EXPECT_EQ(groups[0], nullptr);
  // Dropping the null entry lines the indices up with the expected list and keeps it away from
  // DeleteGroups.
  groups.RemoveAt(0);
  // Groups follow their first member in the input, and members keep input order. sideToo touches
  // no point of side, but both lie in y = 0.
  const std::vector<std::vector<EntFaceData*>> expected = {
      {&bottom, &reversed}, {&side, &sideToo}, {&lifted}};
  for (std::size_t g = 0; g < expected.size(); ++g) {
    ASSERT_EQ(groups[static_cast<int>(g)]->faces.GetSize(), static_cast<int>(expected[g].size()));
    for (std::size_t k = 0; k < expected[g].size(); ++k)
      EXPECT_EQ(groups[static_cast<int>(g)]->faces[static_cast<int>(k)], expected[g][k]);
  }
  DeleteGroups(groups);
}

TEST(FaceUnion, LayingOntoTheXYPlaneIsUndone) {
  const Face3d roof = Roof(0, 500);
  // Up the slope, within the roof plane.
  const OdGeVector3d upSlope = OdGeVector3d(0, 1000, 500).normal();
  const struct {
    const char* name;
    int form;  // 0 turn, 1 frame, 2 frame with a chosen x axis
    bool mirrored;
  } rows[] = {{"turn", 0, false}, {"frame", 1, true}, {"chosen axis", 2, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Face and group are made anew for each row because laying rewrites the face's points.
    EntFaceData face = FaceFrom(roof);
    CPolyBooleanOpr::SameFaceToXYPlane group;
    group.faces.Add(&face);
    OdGeVector3d base = upSlope;
    const bool laid = row.form == 0   ? group.CalDataAndTransFormPlane()
                      : row.form == 1 ? group.CalDataAndTransFormPlaneEx()
                                      : group.CalDataTrans_BaseVer(base);
    ASSERT_TRUE(laid);
    EXPECT_FALSE(group.xyFlag);
    for (const OdGePoint3d& p : face.points)
      EXPECT_NEAR(p.z, 0.0, 1e-9);
    // A negative determinant means the transform mirrors. The plain turn keeps handedness, while
    // both frame forms reverse it.
    EXPECT_EQ(group.toSourceTransform.det() < 0, row.mirrored);
    if (row.form == 2) {
      const OdGeVector3d image = OdGeVector3d(upSlope).transformBy(group.toXYTransform);
      EXPECT_NEAR(image.x, 1.0, 1e-9);
    }
    // A copy of the record shares the faces and carries the transforms.
    const CPolyBooleanOpr::SameFaceToXYPlane copy(group);
    EXPECT_EQ(copy.faces[0], &face);
    // Built from the points already laid flat, so carrying it back must reproduce the roof, point
    // for point.
    Ent3dData laidMesh = Mesh3d({{Face3d(face.points.begin(), face.points.end())}});
    CPolyBooleanOpr::TransFormToSourceFace(copy, laidMesh);
    ExpectSamePoints(laidMesh.points, roof, 1e-6);
  }
}

TEST(FaceUnion, FacesParallelToTheXYPlaneKeepTheirHeight) {
  const Face3d top = Flat(Rect(0, 0, 400, 300), 120);
  EntFaceData face = FaceFrom(top);
  CPolyBooleanOpr::SameFaceToXYPlane group;
  group.faces.Add(&face);
  // A level face is not moved: the transform stays the identity and the height is kept in z, which
  // TransFormToSourceFace later gives to the points, here lifting 0 to 120.
  ASSERT_TRUE(group.CalDataAndTransFormPlane());
  EXPECT_TRUE(group.xyFlag);
  EXPECT_EQ(group.z, 120.0);
  EXPECT_TRUE(group.toXYTransform.isIdentity());
  ExpectSamePoints(face.points, top, 1e-12);
  Ent3dData flat = Mesh3d({{Flat(Rect(0, 0, 400, 300), 0)}});
  CPolyBooleanOpr::TransFormToSourceFace(group, flat);
  for (const OdGePoint3d& p : flat.points)
    EXPECT_EQ(p.z, 120.0);

  // The chosen-axis form lays such a face too, by its line with the ZX plane.
  OdGeVector3d base(1, 0, 0);
  // The same group is used again, so xyFlag has to be cleared from its earlier true, and the face
  // now really drops from 120 to 0.
  ASSERT_TRUE(group.CalDataTrans_BaseVer(base));
  EXPECT_FALSE(group.xyFlag);
  for (const OdGePoint3d& p : face.points)
    EXPECT_NEAR(p.z, 0.0, 1e-9);

  CPolyBooleanOpr::SameFaceToXYPlane empty;
  // With no faces there is no plane to work from, and each form returns false.
  EXPECT_FALSE(empty.CalDataAndTransFormPlane());
  EXPECT_FALSE(empty.CalDataAndTransFormPlaneEx());
  EXPECT_FALSE(empty.CalDataTrans_BaseVer(base));
  Ent3dData none;
  CPolyBooleanOpr::TransFormToSourceFace(group, none);
  EXPECT_TRUE(none.points.isEmpty());
}

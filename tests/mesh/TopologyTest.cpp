/*
 * Checks the topology that CFaceLineData builds from a mesh, and the conversion back. SetData
 * walks the face list, makes an EntFaceData for each face it accepts and joins equal index pairs
 * into shared EntLineData edges; the topology owns both and keeps the mesh's address. The static
 * conversions go the other way: they place holes behind outer faces, merge near points and append
 * to a mesh. Normals, edge flags and hole ownership all depend on the order of corners and faces,
 * so the fixtures fix that order.
 */
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/platform/kit/OdError.h>

#include "MeshTestSupport.h"

namespace {

using mesh_test::FaceSpec;
using mesh_test::MakeMesh;

OdGePoint3d Centroid(const OdArray<OdGePoint3d>& points) {
  OdGeVector3d sum;
  for (const OdGePoint3d& p : points)
    sum += p.asVector();
  return OdGePoint3d::kOrigin + sum / points.length();
}

Ent3dData Turned(Ent3dData mesh) {
  mesh.TransFormBy(OdGeMatrix3d::rotation(0.7, OdGeVector3d(1, 2, 3).normal(), OdGePoint3d(50, -20, 10)));
  return mesh;
}

// The points stay, so the remaining indices are still good, and the four top edges are left with
// one face each.
Ent3dData OpenBox() {
  Ent3dData box = mesh_test::MakeBox();
  // The top face is the second face: entries 5 .. 9.
  box.faceList.RemoveAt(5, 5);
  return box;
}

TEST(FaceTopology, SolidsShareEveryEdgeBetweenTwoFaces) {
  // Triangulating adds n - 3 diagonals to a face of n corners. The box gains one for each of its 6
  // faces, 12 + 6 = 18 edges; the L prism has two hexagons with 3 each and six quadrilaterals with
  // 1 each, so 18 + 12 = 30.
  const struct {
    const char* name;
    Ent3dData mesh;
    int faces;
    int edges;
    bool closed;
  } cases[] = {
      {"box", mesh_test::MakeBox(), 6, 12, true},
      {"L prism", mesh_test::MakeLPrism(), 8, 18, true},
      {"triangulated box", mesh_test::Triangulate(mesh_test::MakeBox()), 12, 18, true},
      {"triangulated L prism", mesh_test::Triangulate(mesh_test::MakeLPrism()), 20, 30, true},
      {"turned L prism", Turned(mesh_test::MakeLPrism()), 8, 18, true},
      {"box without its top", OpenBox(), 5, 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CFaceLineData topology;
    topology.SetData(c.mesh);
    EXPECT_EQ(topology.GetEnt3dData(), &c.mesh);
    const KtArray<EntFaceData*>& faces = *topology.GetEntFacePtrs();
    const KtArray<EntLineData*>& edges = *topology.GetEntLinePtrs();
    ASSERT_EQ(faces.GetSize(), c.faces);
    ASSERT_EQ(edges.GetSize(), c.edges);
    EXPECT_EQ(topology.IsFullSolid(), c.closed);
    if (c.closed) {
      EXPECT_EQ(static_cast<int>(c.mesh.points.length()) - c.edges + c.faces, 2);  // Euler
    }

    // The edges are exactly the index pairs of the face list, each with as many faces.
    const std::map<std::pair<long, long>, int> expected = mesh_test::CountEdges(c.mesh);
    std::map<std::pair<long, long>, int> found;
    for (const EntLineData* edge : edges) {
      // The smaller index is stored first, so the two faces along an edge, which run it in
      // opposite directions, find the same record.
      EXPECT_LT(edge->startIndex, edge->endIndex);
      found[{edge->startIndex, edge->endIndex}] = static_cast<int>(edge->faces.length());
    }
    EXPECT_EQ(found, expected);

    // A face's index is the place of its count in the face list, not its place in the array: for
    // the box 0, 5, 10 and so on.
    int position = 0;
    for (int f = 0; f < faces.GetSize(); ++f) {
      const EntFaceData& face = *faces[f];
      EXPECT_EQ(face.index, position);
      position += static_cast<int>(face.points.length()) + 1;
      const int n = static_cast<int>(face.points.length());
      ASSERT_EQ(face.edges.GetSize(), n);
      for (int k = 0; k < n; ++k) {
        const EntLineData& edge = *face.edges[k];
        const int a = face.pointIndices[static_cast<unsigned>(k)];
        const int b = face.pointIndices[static_cast<unsigned>((k + 1) % n)];
        EXPECT_EQ(std::make_pair(edge.startIndex, edge.endIndex),
                  std::make_pair(std::min(a, b), std::max(a, b)));
        const EntFaceData* other = topology.GetOtherFace(&edge, &face);
        if (c.closed) {
          ASSERT_NE(other, nullptr);
          EXPECT_NE(other, &face);
          EXPECT_EQ(topology.GetOtherFace(&edge, other), &face);
        }
      }
    }
  }
}

TEST(FaceTopology, BoxNormalsPointInwards) {
  for (const Ent3dData& mesh : {mesh_test::MakeBox(), mesh_test::Triangulate(mesh_test::MakeBox())}) {
    CFaceLineData topology;
    topology.SetData(mesh);
    const OdGePoint3d middle = Centroid(mesh.points);
    for (const EntFaceData* face : *topology.GetEntFacePtrs()) {
      // The corners run counter-clockwise seen from outside, where the right-hand rule gives an
      // outward normal; SetData's normals are the reverse of it.
      EXPECT_GT(face->plane.normal().dotProduct(middle - Centroid(face->points)), 0.0);
    }
    OdGeExtents3d box;
    topology.GetGeoExtents(box);
    EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(1000, 600, 300)));
  }
}

TEST(FaceTopology, FaceListDetails) {
  const std::vector<OdGePoint3d> points = {{0, 0, 0},     {900, 0, 0},   {900, 900, 0}, {100, 100, 0},
                                           {800, 100, 0}, {800, 800, 0}, {0, 900, 0},   {2000, 0, 0}};
  {
    SCOPED_TRACE("a hole and its outer face");
    CFaceLineData topology;
    // The list reads {3, 0, 1, 2, -3, 3, 4, 5}: the hole starts at entry 4 and takes the outer
    // face before it as parent.
    topology.SetData(MakeMesh(points, {{{0, 1, 2}}, {{3, 4, 5}, true}}));
    const KtArray<EntFaceData*>& faces = *topology.GetEntFacePtrs();
    ASSERT_EQ(faces.GetSize(), 2);
    EXPECT_EQ(faces[0]->index, 0);
    EXPECT_EQ(faces[1]->index, 4);
    EXPECT_EQ(faces[0]->parent, nullptr);
    EXPECT_EQ(faces[1]->parent, faces[0]);
  }
  {
    SCOPED_TRACE("a face of two points is dropped; the next keeps its own position");
    CFaceLineData topology;
    // The dropped face fills entries 0 to 2, so the kept one reports 3.
    topology.SetData(MakeMesh(points, {{{0, 7}}, {{0, 1, 2}}}));
    ASSERT_EQ(topology.GetEntFacePtrs()->GetSize(), 1);
    EXPECT_EQ((*topology.GetEntFacePtrs())[0]->index, 3);
  }
  {
    SCOPED_TRACE("the holes of a dropped outer face go with it");
    CFaceLineData topology;
    // The hole must not fall to the square, the last face that was kept, so the square's 4 edges
    // are all that remain.
    topology.SetData(MakeMesh(points, {{{0, 1, 2, 6}}, {{7, 7}}, {{3, 4, 5}, true}}));
    ASSERT_EQ(topology.GetEntFacePtrs()->GetSize(), 1);
    EXPECT_EQ(topology.GetEntLinePtrs()->GetSize(), 4);
  }
  {
    SCOPED_TRACE("edge flags");
    Ent3dData mesh = MakeMesh(points, {{{0, 1, 2}}});
    mesh.edgeFlags.Add(1);
    mesh.edgeFlags.Add(1);
    mesh.edgeFlags.Add(0);
    CFaceLineData topology;
    topology.SetData(mesh);
    const EntFaceData& face = *(*topology.GetEntFacePtrs())[0];
    EXPECT_TRUE(face.edges[0]->visible);
    EXPECT_TRUE(face.edges[1]->visible);
    EXPECT_FALSE(face.edges[2]->visible);
    EXPECT_EQ(face.edges[2]->startIndex, 0);
    EXPECT_EQ(face.edges[2]->endIndex, 2);
    mesh.edgeFlags.RemoveAll();
    topology.SetData(mesh);
    for (const EntLineData* edge : *topology.GetEntLinePtrs())
      EXPECT_TRUE(edge->visible);
  }
  {
    SCOPED_TRACE("the last face along an edge decides its visibility");
    Ent3dData mesh = MakeMesh(points, {{{0, 1, 2, 6}}, {{1, 7, 2}}});
    // Flags run on across faces: entries 0 to 3 are the square's, 4 to 6 the triangle's. Edge 1-2
    // gets a 1 from the square and, as the triangle's closing edge 2-1, a 0, which wins.
    for (unsigned char flag : {1, 1, 1, 1, 1, 1, 0})
      mesh.edgeFlags.Add(flag);
    CFaceLineData topology;
    topology.SetData(mesh);
    ASSERT_EQ(topology.GetEntLinePtrs()->GetSize(), 6);
    const EntLineData* shared = (*topology.GetEntFacePtrs())[0]->edges[1];
    EXPECT_EQ(shared->faces.length(), 2u);
    EXPECT_FALSE(shared->visible);
    EXPECT_TRUE(shared->segment.startPoint().isEqualTo(points[1]));  // as the first face runs
  }
}

TEST(FaceTopology, BadIndexRaisesAndLeaksNothing) {
  mesh_test::MemoryBalance memory;
  {
    CFaceLineData topology;
    Ent3dData mesh = MakeMesh({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}, {{{0, 1, 2}}, {{0, 2, 3}}});
    try {
      topology.SetData(mesh);
      ADD_FAILURE() << "an index outside the points was read";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eInvalidIndex);
    }
    // The face finished before the bad index stays in the topology; whatever was made for the
    // second one must be freed, as the balance below confirms.
    EXPECT_EQ(topology.GetEntFacePtrs()->GetSize(), 1);
    mesh.faceList[7] = -1;
    EXPECT_THROW(topology.SetData(mesh), OdError);
    // A count that runs past the end ends the build without reading beyond it.
    mesh.faceList.RemoveAt(6, 2);
    // The list is now {3, 0, 1, 2, 3, 0}. An overrunning count does not raise as a bad index does:
    // the walk stops and the first face stands. The call also shows that the object can be filled
    // again after a throw.
    topology.SetData(mesh);
    EXPECT_EQ(topology.GetEntFacePtrs()->GetSize(), 1);
  }
  EXPECT_EQ(memory.Live(), 0);
}

TEST(FaceTopology, ShortNormalsComeFromThreePoints) {
  // Legs of 0.03 span a cross product of 0.0009: too short to trust, so the plane goes through the
  // points themselves.
  const std::vector<OdGePoint3d> points = {{0, 0, 0}, {0.03, 0, 0}, {0.03, 0.03, 0}, {0, 0.03, 0}};
  for (const std::vector<long>& indices : {std::vector<long>{0, 1, 2}, std::vector<long>{0, 1, 2, 3}}) {
    CFaceLineData topology;
    topology.SetData(MakeMesh(points, {{indices}}));
    const EntFaceData& face = *(*topology.GetEntFacePtrs())[0];
    // Unit length in spite of the tiny legs, and reversed against the right-hand rule, as with the
    // box.
    EXPECT_NEAR(face.plane.normal().z, -1.0, 1e-12) << indices.size();
    EXPECT_TRUE(face.GetPlaneVer().isEqualTo(face.plane.normal()));
  }
}

TEST(FaceTopology, CopiesOwnTheirFacesAndEdges) {
  mesh_test::MemoryBalance memory;
  {
    const Ent3dData mesh = mesh_test::MakeLPrism();
    CFaceLineData original;
    original.SetData(mesh);
    CFaceLineData copy(original);
    CFaceLineData assigned;
    assigned = original;
    const CFaceLineData& alias = assigned;
    assigned = alias;
    // Frees the original's faces and edges while both copies are still in use; had they been
    // shared, the copies would now hold dead pointers.
    original.Release();
    for (const CFaceLineData* topology : {&copy, &assigned}) {
      EXPECT_EQ(topology->GetEnt3dData(), &mesh);
      EXPECT_TRUE(topology->IsFullSolid());
      const KtArray<EntLineData*>& edges = *topology->GetEntLinePtrs();
      // Copied faces have to point at the edges of their own topology. Copying the pointers as
      // they stand would leave them aimed at the original's edges.
      std::set<const EntLineData*> own(edges.begin(), edges.end());
      for (const EntFaceData* face : *topology->GetEntFacePtrs()) {
        for (const EntLineData* edge : face->edges)
          EXPECT_EQ(own.count(edge), 1u);
      }
    }
  }
  EXPECT_EQ(memory.Live(), 0);
}

// Corners run counter-clockwise from the lower left in the plane z = 0, edge k starting at corner
// k. With clockwise set the list is reversed and starts at the upper left. Set gives each edge a
// flag of 1.
EntFaceData_EdgeVis Square(double x0, double y0, double size, bool clockwise = false) {
  OdArray<OdGePoint3d> points;
  points.append(OdGePoint3d(x0, y0, 0));
  points.append(OdGePoint3d(x0 + size, y0, 0));
  points.append(OdGePoint3d(x0 + size, y0 + size, 0));
  points.append(OdGePoint3d(x0, y0 + size, 0));
  if (clockwise) points.reverse();
  EntFaceData_EdgeVis face;
  face.Set(points);
  return face;
}

// The inner hole lies within both rings, so a choice has to be made: the ring of side 400 wins
// over the one of side 1000, although the larger is listed last.
TEST(FaceConversion, HolesGoToTheSmallestOuterFaceThatHoldsThem) {
  // A ring inside the hole of another ring, listed so that the larger ring comes last.
  EntFaceData_EdgeVis inner = Square(300, 300, 400), innerHole = Square(400, 400, 200, true);
  EntFaceData_EdgeVis outer = Square(0, 0, 1000), outerHole = Square(100, 100, 800, true);
  KtArray<EntFaceData_EdgeVis*> outers, holes;
  outers.Add(&inner);
  outers.Add(&outer);
  holes.Add(&innerHole);
  holes.Add(&outerHole);
  Ent3dData mesh;
  ASSERT_TRUE(CFaceLineData::EntFaceData_EdgeVis2Ent3dData(outers, holes, mesh));
  // Placed holes move from one list to the other, each behind its outer face. The order carries
  // into the mesh, where a hole belongs to the outer face before it.
  EXPECT_TRUE(holes.IsEmpty());
  ASSERT_EQ(outers.GetSize(), 4);
  EXPECT_EQ(outers[0], &inner);
  EXPECT_EQ(outers[1], &innerHole);
  EXPECT_EQ(outers[2], &outer);
  EXPECT_EQ(outers[3], &outerHole);
  EXPECT_EQ(innerHole.parent, &inner);
  EXPECT_EQ(outerHole.parent, &outer);
  EXPECT_EQ(mesh.points.length(), 16u);
  EXPECT_TRUE(mesh.IsDataValid());

  // The mesh reads back with each hole under its own ring.
  CFaceLineData topology;
  topology.SetData(mesh);
  const KtArray<EntFaceData*>& faces = *topology.GetEntFacePtrs();
  ASSERT_EQ(faces.GetSize(), 4);
  EXPECT_EQ(faces[1]->parent, faces[0]);
  EXPECT_EQ(faces[3]->parent, faces[2]);
  EXPECT_TRUE(faces[1]->points[0].isEqualTo(innerHole.points[0]));
}

TEST(FaceConversion, PlacementByFirstPointAndByAllPoints) {
  // A hole inside A whose first point lies on A's outline; B lies apart.
  const OdGePoint3d holePoints[] = {{0, 200, 0}, {300, 200, 0}, {300, 400, 0}, {100, 400, 0}};
  auto makeHole = [&](EntFaceData& hole) {
    OdArray<OdGePoint3d> points;
    for (const OdGePoint3d& p : holePoints)
      points.append(p);
    hole.Set(points);
  };
  {
    EntFaceData_EdgeVis a = Square(0, 0, 1000), b = Square(5000, 0, 500), hole;
    makeHole(hole);
    KtArray<EntFaceData_EdgeVis*> outers, holes;
    outers.Add(&a);
    outers.Add(&b);
    holes.Add(&hole);
    Ent3dData mesh;
    ASSERT_TRUE(CFaceLineData::EntFaceData_EdgeVis2Ent3dData(outers, holes, mesh));
    EXPECT_EQ(outers[1], &hole);
    EXPECT_EQ(hole.parent, &a);
  }
  {
    EntFaceData a, b, hole;
    OdArray<OdGePoint3d> square = Square(0, 0, 1000).points, apart = Square(5000, 0, 500).points;
    a.Set(square);
    b.Set(apart);
    makeHole(hole);
    KtArray<EntFaceData*> outers, holes;
    outers.Add(&a);
    outers.Add(&b);
    holes.Add(&hole);
    Ent3dData mesh;
    ASSERT_TRUE(CFaceLineData::EntFaceData2Ent3dData(outers, holes, mesh));
    ASSERT_EQ(outers.GetSize(), 3);
    EXPECT_EQ(outers[2], &hole);
    // The plain conversion puts the same hole behind B, the last outer face, so the two
    // conversions are not interchangeable when a hole touches an outline.
    EXPECT_EQ(hole.parent, &b);
    EXPECT_EQ(mesh.faceList[10], -4);
    EXPECT_EQ(mesh.edgeFlags.GetSize(), 12);
  }
}

TEST(FaceConversion, PointsMergeAndFlagsFollow) {
  EntFaceData_EdgeVis left = Square(0, 0, 1000), right = Square(1000.005, 0.004, 1000);
  right.edgeFlags[3] = 0;
  right.edgeFlags.RemoveAt(1);  // a face with fewer flags than edges shows the rest
  KtArray<EntFaceData_EdgeVis*> outers, holes;
  outers.Add(&left);
  outers.Add(&right);
  Ent3dData mesh;
  ASSERT_TRUE(CFaceLineData::EntFaceData_EdgeVis2Ent3dData(outers, holes, mesh));
  // Corners 0.005 apart are joined, so the conversion merges more widely than the default 0.001 of
  // RemoveInvalidData. Corners 0 and 3 of the right square become points 1 and 2, leaving 4 + 2
  // points.
  EXPECT_EQ(mesh.points.length(), 6u);
  EXPECT_EQ(std::vector<long>(mesh.faceList.begin(), mesh.faceList.end()),
            (std::vector<long>{4, 0, 1, 2, 3, 4, 1, 4, 5, 2}));
  // The right square's flags were 1 1 1 0 and became 1 1 0 when entry 1 was removed, so the 0 now
  // belongs to edge 2 and the missing fourth flag counts as 1.
  EXPECT_EQ(std::vector<int>(mesh.edgeFlags.begin(), mesh.edgeFlags.end()),
            (std::vector<int>{1, 1, 1, 1, 1, 1, 0, 1}));
  EXPECT_EQ(mesh.pointFlags.GetSize(), 6);

  // Appending to a mesh that has faces but no edge flags keeps the flags one per edge.
  Ent3dData existing = MakeMesh({{0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}}, {{{0, 1, 2}}});
  ASSERT_TRUE(CFaceLineData::EntFaceData_EdgeVis2Ent3dData(outers, holes, existing));
  // The triangle's three missing flags have to be filled in before the squares' 8 are appended,
  // giving 11 for 11 edges.
  EXPECT_TRUE(existing.IsDataValid());
  EXPECT_EQ(existing.points.length(), 6u);
  EXPECT_EQ(existing.faceList[5], 0);  // the square's first corner is the triangle's
}

TEST(FaceConversion, HolesNeedAnOuterFace) {
  EntFaceData_EdgeVis hole = Square(0, 0, 100), placed = Square(10, 10, 50);
  // A parent marks a face in the outer list as a hole that already has its place.
  placed.parent = &hole;
  KtArray<EntFaceData_EdgeVis*> outers, holes;
  holes.Add(&hole);
  Ent3dData mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{{0, 1, 2}}});
  EXPECT_FALSE(CFaceLineData::EntFaceData_EdgeVis2Ent3dData(outers, holes, mesh));
  // A list whose only face is itself a hole has no outer face either.
  outers.Add(&placed);
  EXPECT_FALSE(CFaceLineData::EntFaceData_EdgeVis2Ent3dData(outers, holes, mesh));
  // A refusal leaves the mesh and the hole list as they were.
  EXPECT_EQ(mesh.points.length(), 3u);
  EXPECT_EQ(mesh.faceList.GetSize(), 4);
  EXPECT_EQ(holes.GetSize(), 1);

  outers.RemoveAll();
  holes.RemoveAll();
  EXPECT_TRUE(CFaceLineData::EntFaceData_EdgeVis2Ent3dData(outers, holes, mesh));
  EXPECT_EQ(mesh.faceList.GetSize(), 4);
}

TEST(PlanarFace, SettingAndMoving) {
  EntFaceData face;
  EXPECT_EQ(face.index, -1);
  EXPECT_TRUE(face.points.isEmpty());
  EXPECT_TRUE(face.plane.normal().isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_FALSE(face.extents.isValidExtents());
  EXPECT_EQ(face.parent, nullptr);

  OdArray<OdGePoint3d> triangle;
  triangle.append(OdGePoint3d(0, 0, 0));
  triangle.append(OdGePoint3d(1, 0, 0));
  triangle.append(OdGePoint3d(1, 1, 0));
  face.Set(triangle);
  EXPECT_EQ(std::vector<int>(face.pointIndices.begin(), face.pointIndices.end()),
            (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(face.plane.pointOnPlane().isEqualTo(OdGePoint3d::kOrigin));
  // Set follows the right-hand rule for counter-clockwise corners, the reverse of the normals
  // SetData makes.
  EXPECT_GT(face.plane.normal().z, 0.0);

  face.TransFormByPoint(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 100)));
  EXPECT_NEAR(face.points[2].z, 100.0, 1e-12);
  // TransFormByPoint moves the points alone, so the plane stays where it was, 100 below them.
  EXPECT_TRUE(face.plane.pointOnPlane().isEqualTo(OdGePoint3d::kOrigin));

  face.reversePts();
  EXPECT_TRUE(face.points[0].isEqualTo(OdGePoint3d(1, 1, 100)));
  EXPECT_LT(face.plane.normal().z, 0.0);
  // The points and the normal turn round, but the indices keep their order.
  EXPECT_EQ(face.pointIndices[0], 0);

  OdArray<OdGePoint3d> line;
  line.append(OdGePoint3d(0, 0, 0));
  line.append(OdGePoint3d(100, 0, 0));
  line.append(OdGePoint3d(200, 0, 0));
  face.Set(line);
  EXPECT_TRUE(face.plane.normal().isEqualTo(OdGeVector3d::kZAxis));

  // A short normal is recomputed from the points, collinear ones dropped first.
  OdArray<OdGePoint3d> square;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), OdGePoint3d(200, 0, 0),
                               OdGePoint3d(200, 0, 200), OdGePoint3d(0, 0, 200)}) {
    square.append(p);
  }
  face.Set(square);
  // Forces the recomputation. By the right-hand rule these corners give (0, -1, 0); GetPlaneVer
  // returns the reverse, in the same sense as SetData.
  face.plane.set(face.points[0], OdGeVector3d(0, 0, 0.0001));
  EXPECT_TRUE(face.GetPlaneVer().isEqualTo(OdGeVector3d(0, 1, 0)));
}

TEST(PlanarFace, EdgeVisibilityFlags) {
  EntFaceData plain;
  plain.Set(Square(0, 0, 100).points);
  EntFaceData_EdgeVis face;
  face.Set(plain);
  // Taking a plain face adds no flags, and the conversion below treats missing flags as visible.
  EXPECT_TRUE(face.edgeFlags.IsEmpty());
  KtArray<EntFaceData_EdgeVis*> outers, holes;
  outers.Add(&face);
  Ent3dData mesh;
  ASSERT_TRUE(CFaceLineData::EntFaceData_EdgeVis2Ent3dData(outers, holes, mesh));
  EXPECT_EQ(std::vector<int>(mesh.edgeFlags.begin(), mesh.edgeFlags.end()), (std::vector<int>(4, 1)));

  EntFaceData_EdgeVis flagged = Square(0, 0, 100);
  flagged.edgeFlags[2] = 0;
  face.Set(flagged);
  EXPECT_EQ(face.edgeFlags[2], 0);
  // The overload is chosen by static type: through the base reference the source's flags are not
  // taken over, and entry 2 goes back to 1.
  face.Set(static_cast<const EntFaceData&>(flagged));
  EXPECT_EQ(face.edgeFlags[2], 1);

  EntFaceData_EdgeVis built;
  built.AddFacePointWithEdgeVis(OdGePoint3d(0, 0, 0), 1);
  built.AddFacePointWithEdgeVis(OdGePoint3d(10, 0, 0), 0);
  EXPECT_EQ(built.pointIndices[1], 1);
  EXPECT_EQ(built.edgeFlags[1], 0);
}

}  // namespace

/*
 * Checks CPolyBooleanOpr's union, intersection, difference and exclusive-or on flat faces given as
 * meshes, face lists, polyline lists or polyline pairs. Each case builds its operands from plan
 * loops, runs one call and judges the output mesh by its covered area, its number of faces and its
 * holes. Other cases pin down what must not change: the output after a refused call, the global
 * coincidence tolerance and the number of registered allocations. The input forms differ in how
 * they treat operands that lie apart or enclose no area, so expectations for one form do not carry
 * over to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include <ktgeo/boolean/CPolyBooleanOpr.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/mesh/CFaceLineData.h>

#include "boolean/FaceBooleanTestSupport.h"

using namespace facetest;

namespace {

constexpr double kTol = 0.001;
constexpr double kAreaTol = 1e-3;

// Returns the covered area of the result. The operands lie at z = 0, so every output point is also
// required to be exactly there.
double Combined(const Ent3dData& a, const Ent3dData& b, Zeph::BoolOperType op) {
  Ent3dData out;
  EXPECT_TRUE(CPolyBooleanOpr::BooleanOperFace(a, b, op, out, kTol));
  for (const MeshFace& face : Faces(out)) {
    for (const OdGePoint3d& point : face.points)
      EXPECT_EQ(point.z, 0.0);
  }
  return CoveredArea(out);
}

// The faces of a mesh's topology, for the face-list forms; the topology must outlive their use.
const KtArray<EntFaceData*>& FacesOf(CFaceLineData& topology, const Ent3dData& mesh) {
  // The returned reference is to the list reached through the topology, so a temporary topology
  // would leave it dangling.
  topology.SetData(mesh);
  return *topology.GetEntFacePtrs();
}

}  // namespace

TEST(PolyBooleanOpr, MeshAreasAddUp) {
  // A fixed seed gives the same stars on each run, so a failing round can be repeated.
  std::mt19937 random(7321);
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    std::vector<FaceLoop> loopsA{{RandomStar(random, 0, 0, 1000, 6 + round)}};
    // The hole stays inside the star: its corners are about 354 from the centre, while even six
    // corners at the least radius, 500, leave the sides 433 away.
    if (round % 2 == 0) loopsA.push_back({Rect(-250, -250, 250, 250), true});
    Loop b = RandomStar(random, 500, -200, 900, 9 + round);
    // Rounds 1, 4 and 7 start the loop two corners later and run it backwards, which must not
    // alter any area.
    if (round % 3 == 1) b = Reversed(Rotated(b, 2));
    const Ent3dData a = MeshOf(loopsA);
    const Ent3dData meshB = MeshOf({{b}});
    const double areaA = CoveredArea(a);
    const double areaB = CoveredArea(meshB);
    const double unite = Combined(a, meshB, Zeph::kUnion);
    const double meet = Combined(a, meshB, Zeph::kIntersection);
    // Without a real overlap the sums below could hold trivially, so the intersection must have
    // area.
    EXPECT_GT(meet, 0.0);
    // The areas are random, so the results are checked against each other. With areas 10 and 8 and
    // a common part of 3, the union is 15, the differences 7 and 5, and the exclusive-or 12.
    EXPECT_NEAR(unite + meet, areaA + areaB, kAreaTol);
    EXPECT_NEAR(Combined(a, meshB, Zeph::kDifference), areaA - meet, kAreaTol);
    EXPECT_NEAR(Combined(meshB, a, Zeph::kDifference), areaB - meet, kAreaTol);
    EXPECT_NEAR(Combined(a, meshB, Zeph::kExclusiveOr), unite - meet, kAreaTol);
  }
}

TEST(PolyBooleanOpr, SharedSideUnitesIntoOneFace) {
  const Ent3dData left = MeshOf({{Rect(0, 0, 1000, 1000)}});
  // Touches left only along x = 1000 and runs the opposite way. The common side has to vanish,
  // leaving one 2000 by 1000 face.
  const Ent3dData right = MeshOf({{Reversed(Rect(1000, 0, 2000, 1000))}});
  Ent3dData out;
  ASSERT_TRUE(CPolyBooleanOpr::BooleanOperFace(left, right, Zeph::kUnion, out, kTol));
  const std::vector<MeshFace> faces = Faces(out);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_FALSE(faces[0].hole);
  EXPECT_NEAR(CoveredArea(out), 2e6, kAreaTol);
  EXPECT_TRUE(out.IsDataValid());
  // The output carries one point flag per point and one edge flag per edge, even though MeshOf
  // writes no edge flags.
  EXPECT_EQ(out.pointFlags.GetSize(), static_cast<int>(out.points.length()));
  EXPECT_EQ(out.edgeFlags.GetSize(), static_cast<int>(out.GetLineNumByFaceDefine()));
}

TEST(PolyBooleanOpr, HolesComeBackAfterTheirOuter) {
  // A square with a hole, united with a square that covers part of the hole.
  const Ent3dData ring = MeshOf({{Rect(0, 0, 1000, 1000)}, {Rect(200, 200, 800, 800), true}});
  const Ent3dData patch = MeshOf({{Rect(600, 300, 1200, 700)}});
  Ent3dData out;
  ASSERT_TRUE(CPolyBooleanOpr::BooleanOperFace(ring, patch, Zeph::kUnion, out, kTol));
  const std::vector<MeshFace> faces = Faces(out);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_FALSE(faces[0].hole);
  EXPECT_TRUE(faces[1].hole);
  // The patch covers 200 by 400 of the hole and reaches 200 by 400 beyond the square, adding 80000
  // twice: 1e6 - 360000 + 160000 = 800000.
  EXPECT_NEAR(CoveredArea(out), 1e6 - 360000 + 80000 + 200 * 400, kAreaTol);
}

TEST(PolyBooleanOpr, ApartMeshesRefuseEveryOp) {
  const Ent3dData a = MeshOf({{Rect(0, 0, 500, 500)}});
  // The gap of 0.2 in x is 200 times kTol; the next mesh has the same gap in height instead.
  const Ent3dData b = MeshOf({{Rect(500.2, 0, 900, 500)}});
  const Ent3dData above = MeshOf({{Rect(0, 0, 500, 500)}}, 0.2);
  for (int op = 0; op < 4; ++op) {
    SCOPED_TRACE(op);
    // Holds a known 5 by 5 square, so the area of 25 at the end shows that no refused call wrote
    // to it.
    Ent3dData out = MeshOf({{Rect(5, 5, 10, 10)}});
    EXPECT_FALSE(CPolyBooleanOpr::BooleanOperFace(a, b, static_cast<Zeph::BoolOperType>(op), out, kTol));
    EXPECT_FALSE(CPolyBooleanOpr::BooleanOperFace(a, above, static_cast<Zeph::BoolOperType>(op), out, kTol));
    EXPECT_FALSE(
        CPolyBooleanOpr::BooleanOperFace(a, Ent3dData(), static_cast<Zeph::BoolOperType>(op), out, kTol));
    EXPECT_NEAR(CoveredArea(out), 25, 1e-9);
  }
}

TEST(PolyBooleanOpr, OutMayBeAnOperand) {
  Ent3dData a = MeshOf({{Rect(0, 0, 1000, 1000)}});
  const Ent3dData b = MeshOf({{Rect(500, 500, 1500, 1500)}});
  // The output is also the first operand, so the result must not overwrite a while it is still
  // being read. The corner taken away is 500 by 500.
  ASSERT_TRUE(CPolyBooleanOpr::BooleanOperFace(a, b, Zeph::kDifference, a, kTol));
  EXPECT_NEAR(CoveredArea(a), 750000, kAreaTol);
}

TEST(PolyBooleanOpr, FoldsAFaceListFromTheLeft) {
  const Ent3dData mesh =
      MeshOf({{Rect(0, 0, 1000, 1000)}, {Rect(200, 200, 400, 1200)}, {Rect(600, -100, 800, 500)}});
  CFaceLineData topology;
  const KtArray<EntFaceData*>& faces = FacesOf(topology, mesh);
  ASSERT_EQ(faces.GetSize(), 3);
  const struct {
    Zeph::BoolOperType op;
    double area;
  } rows[] = {
      {Zeph::kDifference, 1e6 - 200 * 800 - 200 * 500},
      {Zeph::kUnion, 1e6 + 200 * 200 + 200 * 100},
      {Zeph::kIntersection, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.op);
    Ent3dData out;
    ASSERT_TRUE(CPolyBooleanOpr::BooleanOperFace(faces, row.op, out, kTol));
    EXPECT_NEAR(CoveredArea(out), row.area, kAreaTol);
  }
  KtArray<EntFaceData*> one;
  // A single face leaves nothing to combine. Both forms return false and keep what out held.
  one.Add(faces[0]);
  Ent3dData out = mesh;
  EXPECT_FALSE(CPolyBooleanOpr::BooleanOperFace(one, Zeph::kUnion, out, kTol));
  EXPECT_FALSE(CPolyBooleanOpr::UnionFace(one, out, kTol));
  EXPECT_EQ(out.faceList.GetSize(), mesh.faceList.GetSize());
}

TEST(PolyBooleanOpr, CoincidenceToleranceIsRestored) {
  // The value 0.002 differs from the 0.05 passed below, so a tolerance that is not put back would
  // be noticed. An empty operand list tests the refusing path, the other calls the succeeding one.
  const ktgeo::detail::CoincidentTolScope outer(0.002);
  const Ent3dData mesh = MeshOf({{Rect(0, 0, 1000, 1000)}, {Rect(500, 0, 1500, 1000)}});
  CFaceLineData topology;
  const KtArray<EntFaceData*>& faces = FacesOf(topology, mesh);
  Ent3dData out;
  EXPECT_FALSE(CPolyBooleanOpr::BooleanOperFace(faces, KtArray<EntFaceData*>(), Zeph::kUnion, out, 0.05));
  EXPECT_EQ(beam_CoincidentTol, 0.002);
  EXPECT_TRUE(CPolyBooleanOpr::BooleanOperFace(faces, faces, Zeph::kUnion, out, 0.05));
  EXPECT_EQ(beam_CoincidentTol, 0.002);
  EXPECT_TRUE(CPolyBooleanOpr::UnionFace(faces, out, 0.05));
  EXPECT_EQ(beam_CoincidentTol, 0.002);
  EXPECT_NEAR(CoveredArea(out), 1.5e6, kAreaTol);
}

TEST(PolyBooleanOpr, PolylineListSeesOnlyPlanWhenApart) {
  const Ent3dData a = MeshOf({{Rect(0, 0, 1000, 1000)}});
  const KtDbPLine overlap = Polyline(Rect(500, 0, 1500, 1000));
  const KtDbPLine raised = Polyline(Rect(1200, 200, 1800, 800), 300.0);
  const KtDbPLine apart = Polyline(Rect(3000, 0, 3500, 500), 300.0);
  // Two points enclose no area. In the first row it stands between two real polygons and must be
  // passed over without ending the call.
  const KtDbPLine line = Polyline({{0, 0}, {100, 0}});
  const struct {
    const char* name;
    Zeph::BoolOperType op;
    std::vector<const KtDbPLine*> plines;
    double area;
    std::size_t faces;
  } rows[] = {
      {"union, third off the plane", Zeph::kUnion, {&overlap, &line, &raised}, 1.68e6, 1},
      {"union with a far face", Zeph::kUnion, {&overlap, &apart}, 1.5e6 + 250000, 2},
      {"exclusive-or with a far face", Zeph::kExclusiveOr, {&apart}, 1e6 + 250000, 2},
      {"intersection, then a far face", Zeph::kIntersection, {&overlap, &apart}, 0, 0},
      {"intersection, far face first", Zeph::kIntersection, {&apart, &overlap}, 0, 0},
      {"difference, far face", Zeph::kDifference, {&apart, &raised}, 1e6, 1},
      {"difference, then a raised face", Zeph::kDifference, {&overlap, &raised}, 500000, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KtArray<KtDbPLine*> plines;
    // The array type holds non-const pointers, hence the cast.
    for (const KtDbPLine* p : row.plines)
      plines.Add(const_cast<KtDbPLine*>(p));
    Ent3dData out;
    ASSERT_TRUE(CPolyBooleanOpr::BooleanOperFace(a, plines, row.op, out, kTol));
    EXPECT_NEAR(CoveredArea(out), row.area, kAreaTol);
    EXPECT_EQ(Faces(out).size(), row.faces);
  }
  Ent3dData out = a;
  EXPECT_FALSE(CPolyBooleanOpr::BooleanOperFace(a, KtArray<KtDbPLine*>(), Zeph::kUnion, out, kTol));
}

TEST(PolyBooleanOpr, PolylinePairDividesArcs) {
  const KtDbPLine circle = Circle(0, 0, 500);
  const KtDbPLine square = Polyline(Rect(0, -1000, 1000, 1000));
  Ent3dData circleFace;
  ASSERT_TRUE(circleFace.SetOneFace(circle));
  // Measured on the divided circle, because a polygon of chords covers less than the true circle.
  const double divided = CoveredArea(circleFace);
  Ent3dData out;
  ASSERT_TRUE(CPolyBooleanOpr::BooleanOperFace(circle, square, Zeph::kIntersection, out, kTol));
  // The division points lie symmetric about the y axis, so the square takes exactly half.
  EXPECT_NEAR(CoveredArea(out), divided / 2, kAreaTol);
  ASSERT_TRUE(CPolyBooleanOpr::BooleanOperFace(circle, square, Zeph::kDifference, out, kTol));
  EXPECT_NEAR(CoveredArea(out), divided / 2, kAreaTol);

  const Ent3dData before = out;
  // Here a two-point polyline makes the call fail and leaves out alone, whereas the list form
  // above skips it.
  EXPECT_FALSE(
      CPolyBooleanOpr::BooleanOperFace(circle, Polyline({{0, 0}, {100, 0}}), Zeph::kUnion, out, kTol));
  EXPECT_EQ(out.faceList.GetSize(), before.faceList.GetSize());
}

TEST(PolyBooleanOpr, UnitesPolylines) {
  const KtDbPLine first = Polyline(Rect(0, 0, 1000, 1000));
  const KtDbPLine second = Polyline(Reversed(Rect(800, 0, 1800, 1000)));
  const KtDbPLine raised = Polyline(Rect(1500, 500, 2500, 1500), 250.0);
  const KtDbPLine apart = Polyline(Rect(5000, 0, 5500, 500));
  KtArray<KtDbPLine*> plines;
  for (const KtDbPLine* p : {&first, &second, &raised, &apart})
    plines.Add(const_cast<KtDbPLine*>(p));

  Ent3dData out;
  ASSERT_TRUE(CPolyBooleanOpr::UnionFace(plines, out, kTol));
  // The polygon at x = 5000 is left out of this result.
  EXPECT_EQ(Faces(out).size(), 1u);
  // The first two make 1800 by 1000. The raised one adds its 1e6 less the 300 by 500 it shares
  // with them, 2650000 in total.
  EXPECT_NEAR(CoveredArea(out), 1.8e6 + 1e6 - 300 * 500, kAreaTol);

  Ent3dData ux;
  ASSERT_TRUE(CPolyBooleanOpr::UnionFaceForUx(plines, ux, kTol));
  // This form keeps the distant polygon as a second face, adding its 500 by 500.
  EXPECT_EQ(Faces(ux).size(), 2u);
  EXPECT_NEAR(CoveredArea(ux), CoveredArea(out) + 250000, kAreaTol);

  Ent3dData untouched = MeshOf({{Rect(0, 0, 10, 10)}});
  const KtDbPLine line = Polyline({{0, 0}, {100, 0}});
  KtArray<KtDbPLine*> bad;
  // The line comes first here, and both forms refuse the whole list although a usable polygon
  // follows.
  bad.Add(const_cast<KtDbPLine*>(&line));
  bad.Add(const_cast<KtDbPLine*>(&first));
  EXPECT_FALSE(CPolyBooleanOpr::UnionFace(bad, untouched, kTol));
  EXPECT_FALSE(CPolyBooleanOpr::UnionFaceForUx(bad, untouched, kTol));
  EXPECT_FALSE(CPolyBooleanOpr::UnionFace(KtArray<KtDbPLine*>(), untouched, kTol));
  EXPECT_NEAR(CoveredArea(untouched), 100, 1e-9);
}

TEST(PolyBooleanOpr, LeavesNothingRegistered) {
  // Has to outlive the inner block, so that every mesh, polyline and array is gone when the count
  // is read. Arcs are included because they take the dividing path.
  MemoryBalance memory;
  {
    const Ent3dData a = MeshOf({{Rect(0, 0, 1000, 1000)}, {Rect(200, 200, 800, 800), true}});
    const Ent3dData b = MeshOf({{Rect(500, 500, 1500, 1500)}});
    Ent3dData out;
    for (int op = 0; op < 4; ++op)
      EXPECT_TRUE(CPolyBooleanOpr::BooleanOperFace(a, b, static_cast<Zeph::BoolOperType>(op), out, kTol));
    const KtDbPLine circle = Circle(500, 500, 300);
    KtArray<KtDbPLine*> plines;
    plines.Add(const_cast<KtDbPLine*>(&circle));
    EXPECT_TRUE(CPolyBooleanOpr::BooleanOperFace(a, plines, Zeph::kUnion, out, kTol));
    EXPECT_TRUE(CPolyBooleanOpr::UnionFace(plines, out, kTol));
  }
  EXPECT_EQ(memory.Live(), 0);
}

/*
 * Feeds meshes with an out-of-range point index to the section, boolean, union and orientation
 * operations and expects each to refuse. A table wraps every operation in one common signature
 * that answers true on refusal, so a single loop can damage either operand. Each row finally runs
 * on sound meshes, which shows that the bad index caused the refusals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <ktgeo/boolean/CPolyBooleanOpr.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/solid/CFaceIntersectSolidCal.h>
#include <ktgeo/solid/CFaceSolidBooleanOpr.h>
#include <ktgeo/solid/CReBuildEntFace.h>
#include <ktgeo/solid/CSolidInFaceCal.h>

#include "SliceSolidFixtures.h"

namespace {

bool SameMesh(const Ent3dData& a, const Ent3dData& b) {
  // The flag arrays are compared by length only; points and face entries are also compared one by
  // one below.
  if (a.points.length() != b.points.length() || a.faceList.GetSize() != b.faceList.GetSize() ||
      a.pointFlags.GetSize() != b.pointFlags.GetSize() || a.edgeFlags.GetSize() != b.edgeFlags.GetSize())
    return false;
  for (unsigned i = 0; i < a.points.length(); ++i)
    if (!a.points[i].isEqualTo(b.points[i], OdGeTol(0.0, 0.0))) return false;
  for (int i = 0; i < a.faceList.GetSize(); ++i)
    if (a.faceList[i] != b.faceList[i]) return false;
  return true;
}

// The corners run counter-clockwise seen from above as long as x0 < x1 and y0 < y1.
OdArray<OdGePoint3d> Square(double x0, double y0, double x1, double y1, double z) {
  return {OdGePoint3d(x0, y0, z), OdGePoint3d(x1, y0, z), OdGePoint3d(x1, y1, z), OdGePoint3d(x0, y1, z)};
}

}  // namespace

// A face that names a point its mesh does not have leaves nothing to build faces from. Every operation
// that takes such a mesh answers with its failure value and leaves its output as it was, wherever the
// bad index lies and whichever operand holds it; the same calls on the sound meshes do their work.
TEST(DamagedMesh, OperationsRefuseFacesOutsideTheirPoints) {
  const Ent3dData box = slicefixtures::BuildPrism(slicefixtures::BuildingShapes()[0], false, OdGeMatrix3d());
  Ent3dData face;
  ASSERT_TRUE(face.SetOneFace(Square(100, 100, 300, 200, 100)));
  const OdGePlane middle(OdGePoint3d(0, 0, 100), OdGeVector3d::kZAxis);
  const OdGeTol tol(0.001, 0.001);
  KtDbPLine outline;
  for (const OdGePoint3d& corner : Square(200, 150, 500, 250, 0))
    outline.addVertexAt(outline.numVerts(), OdGePoint2d(corner.x, corner.y), 0.0);
  outline.setClosed(1);

  // Two squares side by side in one plane: the coplanar union needs faces that share a plane.
  Ent3dData pair;
  ASSERT_TRUE(pair.SetOneFace(Square(0, 0, 200, 200, 0)));
  Ent3dData second;
  ASSERT_TRUE(second.SetOneFace(Square(200, 0, 400, 200, 0)));
  // The two squares share the edge at x = 200, so the union has something to join.
  ASSERT_TRUE(pair.Add3dData(second));

  struct Row {
    std::string name;
    // True means the operation reported failure. Each wrapper turns its operation's own result
    // into this form, so the loop needs no special cases.
    std::function<bool(const Ent3dData& face, const Ent3dData& solid, Ent3dData& out)> refused;
    // Null means that the operation takes no second mesh, so that damage step is skipped.
    const Ent3dData* solid = nullptr;
    // False for wrappers that ignore their first argument; a damaged face could not make them
    // fail.
    bool takesFace = true;
  };
  const std::vector<Row> rows{
      {"section",
       [&](const Ent3dData&, const Ent3dData& solid, Ent3dData& out) {
         return !CSolidInFaceCal::CalIntersect(middle, solid, tol, out);
       },
       &box, false},
      {"face minus solid",
       [](const Ent3dData& f, const Ent3dData& solid, Ent3dData& out) {
         return CFaceIntersectSolidCal::FaceSubSolid(f, solid, out) == CFaceIntersectSolidCal::kNothingDone;
       },
       &box},
      {"face-solid boolean",
       [&](const Ent3dData& f, const Ent3dData& solid, Ent3dData& out) {
         return !CFaceSolidBooleanOpr::FaceSolidBoolean(f, solid, Zeph::kIntersection, tol, out);
       },
       &box},
      {"mesh boolean",
       [](const Ent3dData& f, const Ent3dData& solid, Ent3dData& out) {
         return !CPolyBooleanOpr::BooleanOperFace(f, solid, Zeph::kUnion, out, 0.001);
       },
       &box},
      {"mesh and polylines boolean",
       [&](const Ent3dData& f, const Ent3dData&, Ent3dData& out) {
         KtArray<KtDbPLine*> polylines;
         // The array is filled anew on each call and points to the one outline on the stack.
         polylines.Add(&outline);
         return !CPolyBooleanOpr::BooleanOperFace(f, polylines, Zeph::kUnion, out, 0.001);
       },
       nullptr},
      {"coplanar union",
       [](const Ent3dData&, const Ent3dData& solid, Ent3dData& out) {
         // This operation works in place, so its input is first copied to `out`; after a refusal
         // `out` holds the damaged mesh, not the marker.
         out = solid;
         return !CPolyBooleanOpr::UnionFace(out, 0.001);
       },
       &pair, false},
      {"orientation",
       [](const Ent3dData&, const Ent3dData& solid, Ent3dData& out) {
         out = solid;
         return !CReBuildEntFace::ReBuildEntFace(out);
       },
       &box, false},
  };

  // One index below the range, one a little past the four corners of the single face and one far
  // beyond.
  for (const long bad : {-1L, 8L, 1000000L}) {
    Ent3dData damagedFace = face;
    // The face is damaged in entry 3 and the solid in entry 2, so the bad index does not sit in
    // the same place for both operands.
    damagedFace.faceList[3] = bad;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name + ", index " + std::to_string(bad));
      Ent3dData out;
      ASSERT_TRUE(out.SetOneFace(Square(0, 0, 50, 50, 0)));
      // A small known square that shows whether a refused call wrote to its output.
      const Ent3dData marker = out;
      // A row without a solid still needs an argument to pass; its wrapper ignores the box.
      const Ent3dData& sound = row.solid != nullptr ? *row.solid : box;
      if (row.solid != nullptr) {
        Ent3dData damaged = sound;
        damaged.faceList[2] = bad;
        EXPECT_TRUE(row.refused(face, damaged, out));
        // The operations in place keep the damaged mesh they were handed; the others leave `out`.
        EXPECT_TRUE(SameMesh(out, marker) || SameMesh(out, damaged));
        // Needed after the in-place rows, since the next check compares `out` with the marker
        // again.
        out = marker;
      }
      if (row.takesFace) {
        EXPECT_TRUE(row.refused(damagedFace, sound, out));
        EXPECT_TRUE(SameMesh(out, marker));
      }
      // Comes last because success overwrites `out`. Without it, an operation that always failed
      // would pass the checks above.
      EXPECT_FALSE(row.refused(face, sound, out));
    }
  }
}

/*
 * Cuts prism meshes with CSliceSolid_Plane and checks the pieces against volumes and areas worked
 * out from the prism's flat profile. The helpers fall into two groups: ForEachFace walks the flat
 * face list and feeds VolumeFrom and CapArea, while PlaneCases gives the expected values in the
 * prism's own coordinates. Moved then carries each plane to where the solid was placed. When a cut
 * appends two entries, the first is the piece above the plane, on the side its normal points to,
 * and the second the piece below. Either entry can be null, so the tests check it before reading
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/solid/CSliceSolid_Plane.h>

#include "SliceSolidFixtures.h"

using namespace slicefixtures;

namespace {

constexpr char kTestUnit[] = "SliceSolidTest";

// Takes the meshes that a cut appends, so that every test frees them.
struct CutResult {
  ~CutResult() {
    for (Ent3dData* mesh : meshes)
      DeleteRegistered(mesh, kTestUnit);
  }
  KtArray<Ent3dData*> meshes;
};

// Adds up a fan of triangles from the first point. The cross products are signed, so the excess
// triangles of a concave face cancel out. `pos` is the index of the face's count entry and `count`
// must already be positive, since a negative one skips the loop and gives zero. For a unit square
// the two products are 1 each, and half their sum is 1.
OdGeVector3d AreaVector(const Ent3dData& mesh, int pos, long count) {
  OdGeVector3d sum(0, 0, 0);
  const OdGePoint3d first = mesh.points[mesh.faceList[pos + 1]];
  for (long k = 1; k + 1 < count; ++k) {
    const OdGePoint3d a = mesh.points[mesh.faceList[pos + 1 + k]];
    const OdGePoint3d b = mesh.points[mesh.faceList[pos + 2 + k]];
    sum += (a - first).crossProduct(b - first);
  }
  return sum * 0.5;
}

// Walks the faces: each outer face with the net area vector left after its holes, and its first point.
template <class Visit>
void ForEachFace(const Ent3dData& mesh, Visit visit) {
  // `pos` must stand on a count entry at the top of each turn, so every step skips the count and
  // its indices together. A count of 4 moves it by 5.
  int pos = 0;
  while (pos < mesh.faceList.GetSize()) {
    const long count = mesh.faceList[pos];
    // The sign is dropped here because a list that opens with a negative count has no outer face
    // before it; that loop is then taken as an outer face.
    OdGeVector3d outer = AreaVector(mesh, pos, std::labs(count));
    const OdGePoint3d first = mesh.points[mesh.faceList[pos + 1]];
    std::vector<OdGePoint3d> points;
    for (long k = 0; k < std::labs(count); ++k)
      points.push_back(mesh.points[mesh.faceList[pos + 1 + k]]);
    pos += 1 + static_cast<int>(std::labs(count));
    double holes = 0.0;
    while (pos < mesh.faceList.GetSize() && mesh.faceList[pos] < 0) {
      const long holeCount = -mesh.faceList[pos];
      // Only the length is used, so the direction in which a hole runs has no effect on the net
      // area.
      holes += AreaVector(mesh, pos, holeCount).length();
      for (long k = 0; k < holeCount; ++k)
        points.push_back(mesh.points[mesh.faceList[pos + 1 + k]]);
      pos += 1 + static_cast<int>(holeCount);
    }
    const double length = outer.length();
    // Shortens the outer vector without turning it: with an outer area of 10 and holes of 4 the
    // factor is 0.6. A face of zero area is passed on as it is, which avoids a division by zero.
    visit(first, length > 0 ? outer * ((length - holes) / length) : outer, points);
  }
}

// The enclosed volume by the divergence theorem, measured from a point of the cut plane: the caps, which
// lie in that plane, add nothing, so their orientation does not matter.
double VolumeFrom(const Ent3dData& mesh, const OdGePoint3d& origin) {
  double volume = 0.0;
  ForEachFace(mesh, [&](const OdGePoint3d& first, const OdGeVector3d& area, const std::vector<OdGePoint3d>&) {
    // Each face adds the signed pyramid between itself and `origin`. The sum is positive only when
    // the side faces run counter-clockwise seen from outside.
    volume += (first - origin).dotProduct(area) / 3.0;
  });
  return volume;
}

// The net area of the faces lying in the plane.
double CapArea(const Ent3dData& mesh, const OdGePlane& plane) {
  double area = 0.0;
  ForEachFace(mesh, [&](const OdGePoint3d&, const OdGeVector3d& net, const std::vector<OdGePoint3d>& points) {
    // Every point has to lie in the plane, those of the holes too. A side face that merely ends at
    // the cut has points away from it and is not counted.
    const bool inPlane = std::all_of(points.begin(), points.end(), [&](const OdGePoint3d& p) {
      return std::fabs(plane.signedDistanceTo(p)) < 0.01;
    });
    if (inPlane) area += net.length();
  });
  return area;
}

// The part of a profile on the side of the line through `through` that `normal` points away from.
Profile ClipProfile(const Profile& profile, Point2 through, Point2 normal) {
  // The normal need not have unit length, as only the sign of a height and the ratio of two
  // heights are used.
  auto height = [&](const Point2& p) { return (p.u - through.u) * normal.u + (p.v - through.v) * normal.v; };
  Profile kept;
  for (size_t i = 0; i < profile.size(); ++i) {
    const Point2& a = profile[i];
    const Point2& b = profile[(i + 1) % profile.size()];
    const double ha = height(a), hb = height(b);
    if (ha <= 0) kept.push_back(a);
    // Both comparisons are strict because a corner exactly on the line was already kept above; it
    // would otherwise be added twice. Heights of -1 and 3 give t = 0.25, a quarter of the way from
    // a to b. A concave profile may leave parts joined by runs along the line, which enclose no
    // area.
    if ((ha < 0 && hb > 0) || (ha > 0 && hb < 0)) {
      const double t = ha / (ha - hb);
      kept.push_back({a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)});
    }
  }
  return kept;
}

// Clipping the outline and the hole separately and subtracting works because the hole lies inside
// the outline.
double ClippedArea(const PrismShape& shape, Point2 through, Point2 normal) {
  double area = ProfileArea(ClipProfile(shape.outer, through, normal));
  if (!shape.hole.empty()) area -= ProfileArea(ClipProfile(shape.hole, through, normal));
  return area;
}

// A prism that does not stand is given a quarter turn about the x axis: v becomes z and w becomes
// -y. This is a rotation and not a mirror image, so faces keep their orientation.
OdGePoint3d Local(const PrismShape& shape, double u, double v, double w) {
  return shape.standing ? OdGePoint3d(u, v, w) : OdGePoint3d(u, -w, v);
}

// Must use the same mapping as Local, or the planes' normals would no longer fit their points.
OdGeVector3d LocalVector(const PrismShape& shape, double u, double v, double w) {
  return shape.standing ? OdGeVector3d(u, v, w) : OdGeVector3d(u, -w, v);
}

struct PlaneCase {
  const char* name;
  OdGePlane plane;     // in place
  double belowVolume;  // the volume expected below
  double capArea;      // the section area, or a negative value when not checked
};

// The three cuts run square to the extrusion, slanted through it, and along it.
std::vector<PlaneCase> PlaneCases(const PrismShape& shape) {
  const Point2 centre = ProfileCentroid(shape);
  const double netArea = ProfileArea(shape.outer) - (shape.hole.empty() ? 0.0 : ProfileArea(shape.hole));
  double top = -1e300;
  for (const Point2& p : shape.outer)
    top = std::max(top, p.v);
  const double level = 0.55 * top;
  // Has to equal the u and v parts of the normal in the last case below, since ClippedArea works
  // out that case's volume from it.
  const Point2 lineNormal{0.2, 1.0};
  // The oblique plane halves the volume because its height over the profile is linear, so the mean
  // height is the one at the centroid. This holds while the plane leaves through the sides and not
  // through an end. Its section is the net area times the length of (-0.1, -0.1, 1), the square
  // root of 1.02. The last plane runs along the extrusion, so its volume is a clipped area times
  // the height.
  return {
      {"level", OdGePlane(Local(shape, 0, 0, 0.37 * shape.height), LocalVector(shape, 0, 0, 1)),
       0.37 * PrismVolume(shape), netArea},
      {"oblique through the centroid",
       OdGePlane(Local(shape, centre.u, centre.v, 0.5 * shape.height), LocalVector(shape, -0.1, -0.1, 1)),
       0.5 * PrismVolume(shape), netArea * std::sqrt(1.02)},
      {"across the profile", OdGePlane(Local(shape, centre.u, level, 0), LocalVector(shape, 0.2, 1.0, 0)),
       ClippedArea(shape, {centre.u, level}, lineNormal) * shape.height, -1.0},
  };
}

// Points on the cut belong to both pieces, so each side gets a margin of 0.01 across the plane.
void ExpectOnSide(const Ent3dData& mesh, const OdGePlane& plane, int side) {
  for (const OdGePoint3d& point : mesh.points) {
    const double height = plane.signedDistanceTo(point) / plane.normal().length();
    if (side > 0)
      EXPECT_GT(height, -0.01);
    else
      EXPECT_LT(height, 0.01);
  }
}

// Transforming the normal like any direction is right for rotations and shifts; a placement with
// uneven scaling would tilt it off the plane.
OdGePlane Moved(const OdGePlane& plane, const OdGeMatrix3d& placement) {
  return OdGePlane(OdGePoint3d(plane.pointOnPlane()).transformBy(placement),
                   OdGeVector3d(plane.normal()).transformBy(placement));
}

}  // namespace

TEST(SliceSolid, PointAndPointSetSides) {
  const OdGePlane plane(OdGePoint3d(0, 0, 5), OdGeVector3d(0, 0, 2));
  // A value that is neither of the two answers, so the check below shows that an undecided point
  // leaves `side` alone.
  int side = 7;
  EXPECT_FALSE(CSliceSolid_Plane::CheckPointIsUpPlane(OdGePoint3d(3, 4, 5.00005), plane, side));
  EXPECT_EQ(side, 7);
  ASSERT_TRUE(CSliceSolid_Plane::CheckPointIsUpPlane(OdGePoint3d(3, 4, 5.001), plane, side));
  EXPECT_EQ(side, 1);
  ASSERT_TRUE(CSliceSolid_Plane::CheckPointIsUpPlane(OdGePoint3d(3, 4, 4.999), plane, side));
  EXPECT_EQ(side, 0);

  // Against the plane at z = 5 the expected codes are 0 for all points on it, 2 for on or above,
  // -1 for on or below, and 1 for points on both sides.
  struct Row {
    std::vector<double> heights;
    int side;
  };
  for (const Row& row :
       std::vector<Row>{{{5, 5}, 0}, {{5, 6, 7}, 2}, {{4, 5}, -1}, {{6, 4, 5}, 1}, {{4, 9}, 1}}) {
    OdArray<OdGePoint3d> points;
    for (double z : row.heights)
      points.append(OdGePoint3d(1, 2, z));
    ASSERT_TRUE(CSliceSolid_Plane::CheckSolidNeedSlice(points, plane, side));
    EXPECT_EQ(side, row.side);
  }
  EXPECT_FALSE(CSliceSolid_Plane::CheckSolidNeedSlice(OdArray<OdGePoint3d>(), plane, side));
  OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 4));
  ASSERT_TRUE(CSliceSolid_Plane::CheckSolidNeedSlice(box, plane, side));
  EXPECT_EQ(side, -1);
}

TEST(SliceSolid, SolidOnOneSideIsCopied) {
  const Ent3dData cube = BuildPrism(BuildingShapes()[0], false, OdGeMatrix3d());
  // With the plane at -1 the cube is above and fills the first entry. At 500 it is below: a null
  // holds the first place so that the copy stays second, and without `keepBelow` nothing is
  // appended, though the call still succeeds.
  struct Row {
    double planeZ;
    int keepBelow;
    std::vector<bool> entries;  // true for a copy, false for null
  };
  for (const Row& row :
       std::vector<Row>{{-1, 1, {true}}, {-1, 0, {true}}, {500, 1, {false, true}}, {500, 0, {}}}) {
    SCOPED_TRACE(row.planeZ);
    CutResult result;
    ASSERT_TRUE(
        CSliceSolid_Plane::SliceSolidEnt(cube, OdGePlane(OdGePoint3d(0, 0, row.planeZ), OdGeVector3d::kZAxis),
                                         row.keepBelow, result.meshes, 1));
    ASSERT_EQ(result.meshes.GetSize(), static_cast<int>(row.entries.size()));
    for (int i = 0; i < result.meshes.GetSize(); ++i) {
      EXPECT_EQ(result.meshes[i] != nullptr, row.entries[i]);
      if (result.meshes[i] != nullptr) {
        // An unchanged list size shows that no cap was added and no face was split.
        EXPECT_EQ(result.meshes[i]->faceList.GetSize(), cube.faceList.GetSize());
      }
    }
  }
  CutResult none;
  EXPECT_FALSE(CSliceSolid_Plane::SliceSolidEnt(Ent3dData(), OdGePlane::kXYPlane, 1, none.meshes, 1));
  EXPECT_EQ(none.meshes.GetSize(), 0);
}

// A face that names a point the mesh does not have makes the mesh unusable for a cut: the cut answers
// false and appends nothing, whatever point the face names, while a mesh on one side is still copied.
TEST(SliceSolid, MeshWithAFaceOutsideItsPointsIsNotCut) {
  const Ent3dData cube = BuildPrism(BuildingShapes()[0], false, OdGeMatrix3d());
  OdGeExtents3d box;
  for (const OdGePoint3d& point : cube.points)
    box.addPoint(point);
  const OdGePlane middle(box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5, OdGeVector3d::kZAxis);
  // One index just before the valid range, one just past its end and one far beyond it.
  for (const long bad : {-1L, static_cast<long>(cube.points.length()), 1000000L}) {
    SCOPED_TRACE(bad);
    Ent3dData damaged = cube;
    // Entry 0 is the count of the first face, so entry 2 is its second point.
    damaged.faceList[2] = bad;
    CutResult result;
    EXPECT_FALSE(CSliceSolid_Plane::SliceSolidEnt(damaged, middle, 1, result.meshes, 1));
    EXPECT_EQ(result.meshes.GetSize(), 0);
    // The failed cut left `result` empty, so the single mesh counted below comes from this call
    // alone.
    const OdGePlane under(box.minPoint() - OdGeVector3d::kZAxis * 100.0, OdGeVector3d::kZAxis);
    EXPECT_TRUE(CSliceSolid_Plane::SliceSolidEnt(damaged, under, 1, result.meshes, 1));
    EXPECT_EQ(result.meshes.GetSize(), 1);
  }
}

TEST(SliceSolid, CappedHalvesAddUpAndLieOnTheirSides) {
  for (const PrismShape& shape : BuildingShapes()) {
    for (const bool triangulated : {false, true}) {
      for (const bool turned : {false, true}) {
        const OdGeMatrix3d placement = turned ? Turned() : OdGeMatrix3d();
        const Ent3dData solid = BuildPrism(shape, triangulated, placement);
        for (const PlaneCase& planeCase : PlaneCases(shape)) {
          SCOPED_TRACE(shape.name + (triangulated ? " triangulated" : "") + (turned ? " turned, " : ", ") +
                       planeCase.name);
          const OdGePlane plane = Moved(planeCase.plane, placement);
          CutResult result;
          ASSERT_TRUE(CSliceSolid_Plane::SliceSolidEnt(solid, plane, 1, result.meshes, 1));
          ASSERT_EQ(result.meshes.GetSize(), 2);
          ASSERT_NE(result.meshes[0], nullptr);
          ASSERT_NE(result.meshes[1], nullptr);
          const Ent3dData& above = *result.meshes[0];
          const Ent3dData& below = *result.meshes[1];
          const double whole = PrismVolume(shape);
          EXPECT_NEAR(VolumeFrom(below, plane.pointOnPlane()), planeCase.belowVolume, 1e-6 * whole);
          EXPECT_NEAR(VolumeFrom(above, plane.pointOnPlane()), whole - planeCase.belowVolume, 1e-6 * whole);
          ExpectOnSide(above, plane, 1);
          ExpectOnSide(below, plane, -1);
          // The negative area of the plane across the profile skips this check.
          if (planeCase.capArea > 0) {
            EXPECT_NEAR(CapArea(above, plane), planeCase.capArea, 1e-6 * planeCase.capArea);
            EXPECT_NEAR(CapArea(below, plane), planeCase.capArea, 1e-6 * planeCase.capArea);
          }
          for (const Ent3dData* half : {&above, &below}) {
            CFaceLineData topology;
            topology.SetData(*half);
            // The volume check can't notice a missing cap, because caps add nothing to it. This
            // check asks whether the faces of each half close up.
            EXPECT_TRUE(topology.IsFullSolid());
          }
        }
      }
    }
  }
}

TEST(SliceSolid, UncappedCutKeepsOnlyTheSolidsFaces) {
  const PrismShape box = BuildingShapes()[0];
  const Ent3dData solid = BuildPrism(box, false, OdGeMatrix3d());
  const OdGePlane plane(OdGePoint3d(0, 0, 50), OdGeVector3d::kZAxis);
  CutResult result;
  ASSERT_TRUE(CSliceSolid_Plane::SliceSolidEnt(solid, plane, 0, result.meshes, 0));
  ASSERT_EQ(result.meshes.GetSize(), 2);
  ASSERT_NE(result.meshes[0], nullptr);
  EXPECT_EQ(result.meshes[1], nullptr);
  // The box's bottom is dropped; its top and the four shortened sides remain. A cap would make
  // six.
  EXPECT_EQ(result.meshes[0]->GetFaceDefineNum(), 5u);
  EXPECT_EQ(CapArea(*result.meshes[0], plane), 0.0);
  ExpectOnSide(*result.meshes[0], plane, 1);
}

TEST(SliceSolid, OpenMeshIsCutUncappedAtTheGivenPlane) {
  // The box without its face at x = 400: no section loop closes at any height.
  const PrismShape box = BuildingShapes()[0];
  const Ent3dData closed = BuildPrism(box, false, OdGeMatrix3d());
  Ent3dData open;
  // All points are kept, even those the dropped face used, so the indices copied below stay valid.
  open.points = closed.points;
  open.pointFlags = closed.pointFlags;
  int pos = 0;
  for (int face = 0; pos < closed.faceList.GetSize(); ++face) {
    const long count = std::labs(closed.faceList[pos]);
    if (face != 1)
      for (long k = 0; k <= count; ++k)
        open.faceList.Add(closed.faceList[pos + static_cast<int>(k)]);
    pos += 1 + static_cast<int>(count);
  }
  // The plane falls from z = 100 at x = 0 to z = 60 at x = 400, so it crosses the box between its
  // bottom and top.
  const OdGePlane plane(OdGePoint3d(0, 0, 100), OdGeVector3d(0.1, 0, 1));
  CutResult result;
  ASSERT_TRUE(CSliceSolid_Plane::SliceSolidEnt(open, plane, 1, result.meshes, 1));
  ASSERT_EQ(result.meshes.GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(result.meshes[i], nullptr);
    // Caps are requested in this call, yet none may appear, as there is no closed loop to fill.
    EXPECT_EQ(CapArea(*result.meshes[i], plane), 0.0);
    ExpectOnSide(*result.meshes[i], plane, i == 0 ? 1 : -1);
    // Rules out pieces that are on the right side but stop short of the plane.
    const bool reachesPlane =
        std::any_of(result.meshes[i]->points.begin(), result.meshes[i]->points.end(),
                    [&](const OdGePoint3d& p) { return std::fabs(plane.signedDistanceTo(p)) < 0.01; });
    EXPECT_TRUE(reachesPlane);
  }
}

TEST(SliceSolid, PieceWithTwoProngsKeepsItsArea) {
  // A U whose prongs the plane cuts: the doubled run along the cut must not take a prong's corner along.
  EntFaceData face;
  OdArray<OdGePoint3d> points;
  for (const Point2 p : Profile{{30, 10}, {20, 10}, {20, 2}, {10, 2}, {10, 10}, {0, 10}, {0, 0}, {30, 0}})
    points.append(OdGePoint3d(p.u, p.v, 0));
  face.Set(points);
  const OdGePlane plane(OdGePoint3d(0, 5, 0), OdGeVector3d::kYAxis);
  KtArray<EntFaceData_EdgeVis*> pieces;
  ASSERT_TRUE(CSliceSolid_Plane::SliceOneFaceByPlane(face, plane, pieces));
  double above = 0.0, below = 0.0;
  int aboveCount = 0;
  for (EntFaceData_EdgeVis* piece : pieces) {
    // Starts at a value that is not a side, so a piece only counts as above when the call says 1.
    int side = -1;
    ASSERT_TRUE(CSliceSolid_Plane::GetFaceSideOfPlane(piece, plane, side));
    double area = 0.0;
    for (unsigned i = 0; i < piece->points.size(); ++i) {
      const OdGePoint3d& a = piece->points[i];
      const OdGePoint3d& b = piece->points[(i + 1) % piece->points.size()];
      // The shoelace formula; the absolute value below makes the winding of the piece irrelevant.
      area += 0.5 * (a.x * b.y - b.x * a.y);
    }
    (side == 1 ? above : below) += std::fabs(area);
    aboveCount += side == 1;
    DeleteRegistered(piece, "GeoBooleanOper\\FaceLineData");
  }
  // The prongs must come back as two pieces of 10 by 5 each, 100 together. Below the cut remain 30
  // by 5 less the notch's 10 by 3, which is 120.
  EXPECT_EQ(aboveCount, 2);
  EXPECT_DOUBLE_EQ(above, 100.0);
  EXPECT_DOUBLE_EQ(below, 120.0);
}

TEST(SliceSolid, PlaneThroughEdgesOfTheSolid) {
  // The vertical plane through two opposite side edges of the box: the cut runs through vertices.
  const PrismShape box = BuildingShapes()[0];
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned" : "in place");
    const OdGeMatrix3d placement = turned ? Turned() : OdGeMatrix3d();
    const Ent3dData solid = BuildPrism(box, false, placement);
    // The point (400, 300) gives 300 * 400 - 400 * 300 = 0, so the plane contains the side edges
    // at both ends of that diagonal.
    const OdGePlane plane = Moved(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(300, -400, 0)), placement);
    CutResult result;
    ASSERT_TRUE(CSliceSolid_Plane::SliceSolidEnt(solid, plane, 1, result.meshes, 1));
    ASSERT_EQ(result.meshes.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
      ASSERT_NE(result.meshes[i], nullptr);
      EXPECT_NEAR(VolumeFrom(*result.meshes[i], plane.pointOnPlane()), 0.5 * PrismVolume(box), 1e-3);
      // The cap is as wide as the diagonal of the 400 by 300 base, 500, and as high as the box,
      // 200.
      EXPECT_NEAR(CapArea(*result.meshes[i], plane), 500.0 * 200.0, 1e-3);
      ExpectOnSide(*result.meshes[i], plane, i == 0 ? 1 : -1);
      CFaceLineData topology;
      topology.SetData(*result.meshes[i]);
      EXPECT_TRUE(topology.IsFullSolid());
    }
  }
}

/*
 * Cuts straight and arc segments with prism solids and checks the outside and inside pieces that
 * come back. Prisms are built as face meshes, optionally triangulated or turned, and loaded into a
 * CFaceLineData, which the slicer then reads. The lines are laid out in profile coordinates and
 * mapped by the same placement as the mesh, while a separate prism test, InPrism, judges the
 * pieces independently of the mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/solid/CSolid_SliceLine.h>

#include "SliceSolidFixtures.h"

using namespace slicefixtures;

namespace {

struct LineCase {
  const char* name;
  OdGePoint3d start;  // in the prism's own coordinates (u, v, w)
  OdGePoint3d end;
};

// For a prism that isn't standing, (u, v, w) becomes (u, -w, v), a quarter turn about the x axis,
// so (10, 20, 30) goes to (10, -30, 20). The minus sign keeps this a rotation; without it the
// prism would be mirrored.
OdGePoint3d Place(const PrismShape& shape, const OdGePoint3d& local, const OdGeMatrix3d& placement) {
  const OdGePoint3d p = shape.standing ? local : OdGePoint3d(local.x, -local.z, local.y);
  return OdGePoint3d(p).transformBy(placement);
}

// A point of the profile well inside its material (the centroid of a tube or a U lies in its opening).
Point2 InteriorPoint(const PrismShape& shape) {
  // With a hole, the point is halfway between the first corners of outline and hole, which relies
  // on those two corners facing each other across the wall. Otherwise it lies a fifth of the way
  // from the corner to the centroid: corner (0, 0) and centroid (100, 50) give (20, 10).
  const Point2 corner = shape.outer[0];
  if (!shape.hole.empty()) return {0.5 * (corner.u + shape.hole[0].u), 0.5 * (corner.v + shape.hole[0].v)};
  const Point2 centre = ProfileCentroid(shape);
  return {corner.u + 0.2 * (centre.u - corner.u), corner.v + 0.2 * (centre.v - corner.v)};
}

// Heights across the profile are fractions of its largest v, so the lines scale with the shape.
std::vector<LineCase> LineCases(const PrismShape& shape) {
  const double h = shape.height;
  double top = -1e300;
  for (const Point2& p : shape.outer)
    top = std::max(top, p.v);
  const Point2 inner = InteriorPoint(shape);
  const Point2 corner = shape.outer[0];
  return {
      {"across the profile", {-700, 0.55 * top, 0.5 * h}, {1700, 0.55 * top, 0.5 * h}},
      {"backwards and sloped", {1700, 0.3 * top, 0.8 * h}, {-700, 0.6 * top, 0.1 * h}},
      {"through top and bottom", {inner.u + 31, inner.v + 17, -300}, {inner.u - 23, inner.v + 11, h + 300}},
      {"starting on the surface", {inner.u, inner.v, 0}, {inner.u + 10, inner.v + 9, h + 200}},
      // On a triangulated side the line meets the diagonal of the first side quad.
      {"through a side diagonal",
       {corner.u + 0.5 * (shape.outer[1].u - corner.u), corner.v - 300, 0.5 * h},
       {corner.u + 0.5 * (shape.outer[1].u - corner.u), corner.v + 2000, 0.5 * h}},
  };
}

void ExpectPiecesAddUp(const PrismShape& shape, const OdGeMatrix3d& placement, const CKtLineArc3d& segment,
                       const KtArray<CKtLineArc3d>& outside, const KtArray<CKtLineArc3d>& inside) {
  double total = 0.0;
  for (const KtArray<CKtLineArc3d>* list : {&outside, &inside}) {
    for (const CKtLineArc3d& piece : *list) {
      total += piece.Length();
      // The quarter points stay clear of the piece's ends, which may lie on the surface, where
      // inside and outside are ambiguous.
      for (const double t : {0.25, 0.5, 0.75}) {
        OdGePoint3d point;
        ASSERT_TRUE(piece.GetPointAtParam(t, point));
        EXPECT_EQ(InPrism(shape, point, placement), list == &inside)
            << point.x << " " << point.y << " " << point.z;
      }
      OdGeVector3d along = piece.GetEndPt() - piece.GetStartPt();
      // Arcs are exempt because a piece of a long arc can run against the whole chord: bulge 1.7
      // spans about 238 degrees, so the arc sets off some 119 degrees away from its chord.
      if (!segment.IsArc()) {
        EXPECT_GT(along.dotProduct(segment.GetEndPt() - segment.GetStartPt()), 0.0);
      }
    }
  }
  // Lost or doubled stretches show up here, as does a call that returns no pieces.
  EXPECT_NEAR(total, segment.Length(), 1e-6 * segment.Length());
}

}  // namespace

TEST(SolidSliceLine, PiecesAddUpAndLieWhereTheyAreSaid) {
  for (const PrismShape& shape : BuildingShapes()) {
    for (const bool triangulated : {false, true}) {
      for (const bool turned : {false, true}) {
        const OdGeMatrix3d placement = turned ? Turned() : OdGeMatrix3d();
        const Ent3dData mesh = BuildPrism(shape, triangulated, placement);
        CFaceLineData solid;
        solid.SetData(mesh);
        for (const LineCase& line : LineCases(shape)) {
          SCOPED_TRACE(shape.name + (triangulated ? " triangulated" : "") + (turned ? " turned, " : ", ") +
                       line.name);
          CKtLineArc3d segment;
          segment.SetLine(Place(shape, line.start, placement), Place(shape, line.end, placement));
          KtArray<CKtLineArc3d> outside, inside;
          ASSERT_TRUE(CSolid_SliceLine::DoSolid_SliceLine(solid, segment, outside, inside));
          EXPECT_FALSE(inside.IsEmpty());
          ExpectPiecesAddUp(shape, placement, segment, outside, inside);
        }
      }
    }
  }
}

TEST(SolidSliceLine, ArcsAreCutInTheirOwnOrder) {
  // Arcs in a level plane through the tube and the U, both ways round.
  for (const int shapeIndex : {2, 3}) {
    const PrismShape shape = BuildingShapes()[shapeIndex];
    for (const bool triangulated : {false, true}) {
      const Ent3dData mesh = BuildPrism(shape, triangulated, OdGeMatrix3d());
      CFaceLineData solid;
      solid.SetData(mesh);
      // The sign of the bulge selects the side, and 1.7 exceeds a half circle.
      for (const double bulge : {0.6, -0.6, 1.7}) {
        SCOPED_TRACE(shape.name + (triangulated ? " triangulated, " : ", ") + std::to_string(bulge));
        CKtLineArc3d segment;
        segment.Set(OdGePoint3d(-450, 60, 0.5 * shape.height), OdGePoint3d(650, 110, 0.5 * shape.height),
                    bulge);
        KtArray<CKtLineArc3d> outside, inside;
        ASSERT_TRUE(CSolid_SliceLine::DoSolid_SliceLine(solid, segment, outside, inside));
        ExpectPiecesAddUp(shape, OdGeMatrix3d(), segment, outside, inside);
      }
    }
  }
}

TEST(SolidSliceLine, UncrossedSegmentsAreClassified) {
  const PrismShape tube = BuildingShapes()[3];
  const Ent3dData mesh = BuildPrism(tube, false, OdGeMatrix3d());
  CFaceLineData solid;
  solid.SetData(mesh);
  CKtLineArc3d within;
  within.SetLine(OdGePoint3d(250, 0, 100), OdGePoint3d(250, 0, 400));
  CKtLineArc3d inTheOpening;
  inTheOpening.SetLine(OdGePoint3d(0, 0, 100), OdGePoint3d(0, 0, 400));
  // Both calls share these lists, so the counts of one hold only if the second call appends and
  // keeps the first call's piece.
  KtArray<CKtLineArc3d> outside, inside;
  ASSERT_TRUE(CSolid_SliceLine::DoSolid_SliceLine(solid, within, outside, inside));
  ASSERT_TRUE(CSolid_SliceLine::DoSolid_SliceLine(solid, inTheOpening, outside, inside));
  ASSERT_EQ(inside.GetSize(), 1);
  ASSERT_EQ(outside.GetSize(), 1);
  // Exact comparison works because an uncrossed segment should keep its own end points; x tells
  // which of the two segments landed in the list.
  EXPECT_EQ(inside[0].GetStartPt().x, 250.0);
  EXPECT_EQ(outside[0].GetStartPt().x, 0.0);

  // A segment wholly in the material leaves nothing outside, yet the call must still report
  // success.
  KtArray<CKtLineArc3d> outsideOnly;
  ASSERT_TRUE(CSolid_SliceLine::DoSolid_SliceLine_Out(solid, within, outsideOnly));
  EXPECT_TRUE(outsideOnly.IsEmpty());
}

/*
 * Checks the boolean of one flat face with a solid by comparing areas that can be worked out by
 * hand. FaceCases gives each prism two faces with their expected areas, in the prism's own u, v, w
 * coordinates. PlacedFace then moves a face by the same matrix that BuildPrism gets, so face and
 * solid stay matched. The first test runs four operators and ties their areas together; the second
 * covers faces that must be answered with false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <ktgeo/solid/CFaceSolidBooleanOpr.h>

#include "SliceSolidFixtures.h"

using namespace slicefixtures;

namespace {

constexpr OdGeTol kSectionTol(0.001, 0.001);

// The length of the line v = level inside the profile less its hole.
double ChordLength(const PrismShape& shape, double level) {
  // Crossings of outline and hole share one sorted list, so each consecutive pair bounds a stretch
  // of material. For the wall the level is 330, and crossings at 0, 300, 700 and 1000 give 300 +
  // 300 = 600.
  std::vector<double> crossings;
  for (const Profile* profile : {&shape.outer, &shape.hole}) {
    for (size_t i = 0; i < profile->size(); ++i) {
      const Point2& a = (*profile)[i];
      const Point2& b = (*profile)[(i + 1) % profile->size()];
      // An edge lying along the level fails this test, which keeps the division below from being
      // by zero. Around a closed ring the changes of side come in even number, so the pairing
      // holds.
      if ((a.v > level) != (b.v > level))
        crossings.push_back(a.u + (level - a.v) * (b.u - a.u) / (b.v - a.v));
    }
  }
  std::sort(crossings.begin(), crossings.end());
  double length = 0.0;
  for (size_t i = 0; i + 1 < crossings.size(); i += 2)
    length += crossings[i + 1] - crossings[i];
  return length;
}

// sectionArea is the solid's cut by the whole plane of the face, commonArea the part of that cut
// within the face. For the box's second face the chord is 400 and the height 200: face 2000 * 260
// = 520000, section 80000, common part 400 * 160 = 64000.
struct FaceCase {
  std::string name;
  std::vector<OdGePoint3d> corners;  // in the prism's own coordinates (u, v, w)
  double faceArea;
  double sectionArea;
  double commonArea;
};

std::vector<FaceCase> FaceCases(const PrismShape& shape) {
  const double h = shape.height;
  const double net = ProfileArea(shape.outer) - (shape.hole.empty() ? 0.0 : ProfileArea(shape.hole));
  double top = -1e300;
  for (const Point2& p : shape.outer)
    top = std::max(top, p.v);
  // At 0.55 of the top the line passes through no corner of the BuildingShapes profiles; for the
  // tube it is 165.
  const double level = 0.55 * top;
  const double chord = ChordLength(shape, level);
  // The first three corners of the second face lie on one line.
  return {
      {"along the profile",
       {{-500, -500, 0.37 * h}, {1500, -500, 0.37 * h}, {1500, 1500, 0.37 * h}, {-500, 1500, 0.37 * h}},
       4e6,
       net,
       net},
      {"across the profile, partly above the solid",
       {{-500, level, 0.2 * h},
        {500, level, 0.2 * h},
        {1500, level, 0.2 * h},
        {1500, level, 1.5 * h},
        {-500, level, 1.5 * h}},
       2000 * 1.3 * h,
       chord * h,
       chord * 0.8 * h},
  };
}

Ent3dData PlacedFace(const PrismShape& shape, const std::vector<OdGePoint3d>& corners,
                     const OdGeMatrix3d& placement) {
  OdArray<OdGePoint3d> points;
  for (const OdGePoint3d& c : corners) {
    // The swap for walls has to agree with the one in BuildPrism, or the face would miss its
    // expected section.
    const OdGePoint3d local = shape.standing ? c : OdGePoint3d(c.x, -c.z, c.y);
    points.append(OdGePoint3d(local).transformBy(placement));
  }
  Ent3dData face;
  face.SetOneFace(points);
  return face;
}

}  // namespace

TEST(FaceSolidBoolean, AreasAddUpInTheFacesPlane) {
  for (const PrismShape& shape : BuildingShapes()) {
    for (const bool triangulated : {false, true}) {
      for (const bool turned : {false, true}) {
        const OdGeMatrix3d placement = turned ? Turned() : OdGeMatrix3d();
        const Ent3dData solid = BuildPrism(shape, triangulated, placement);
        for (const FaceCase& faceCase : FaceCases(shape)) {
          SCOPED_TRACE(shape.name + (triangulated ? " triangulated" : "") + (turned ? " turned, " : ", ") +
                       faceCase.name);
          const Ent3dData face = PlacedFace(shape, faceCase.corners, placement);
          // Corner 3 replaces corner 2 here because a cross product over three collinear corners
          // would give a zero normal.
          const OdGePlane plane(
              face.points[0],
              (face.points[1] - face.points[0]).crossProduct(face.points[3] - face.points[0]));
          double areas[4] = {0, 0, 0, 0};
          for (const Zeph::BoolOperType op :
               {Zeph::kUnion, Zeph::kIntersection, Zeph::kDifference, Zeph::kExclusiveOr}) {
            Ent3dData out;
            ASSERT_TRUE(CFaceSolidBooleanOpr::FaceSolidBoolean(face, solid, op, kSectionTol, out)) << op;
            // The operator's value is the index, so the four values must stay within 0 to 3.
            areas[op] = NetArea(out);
            for (const OdGePoint3d& point : out.points)
              EXPECT_NEAR(plane.signedDistanceTo(point) / plane.normal().length(), 0.0, 0.01);
          }
          const double tol = 1e-6 * faceCase.faceArea;
          EXPECT_NEAR(areas[Zeph::kIntersection], faceCase.commonArea, tol);
          EXPECT_NEAR(areas[Zeph::kDifference] + areas[Zeph::kIntersection], faceCase.faceArea, tol);
          // The common part is in both operands and must count once: for the box's second face
          // 520000 + 80000 - 64000 = 536000, which leaves 472000 for the exclusive or.
          EXPECT_NEAR(areas[Zeph::kUnion], faceCase.faceArea + faceCase.sectionArea - faceCase.commonArea,
                      tol);
          EXPECT_NEAR(areas[Zeph::kExclusiveOr], areas[Zeph::kUnion] - areas[Zeph::kIntersection], tol);
        }
      }
    }
  }
}

TEST(FaceSolidBoolean, FacesThatMeetNoSectionAnswerFalse) {
  const PrismShape box = BuildingShapes()[0];
  const Ent3dData solid = BuildPrism(box, false, OdGeMatrix3d());
  Ent3dData out;
  // Starting with a triangle in the result lets the size checks at the end notice a refused call
  // that cleared or extended it.
  out.SetOneFace(OdArray<OdGePoint3d>{OdGePoint3d(1, 1, 1), OdGePoint3d(2, 1, 1), OdGePoint3d(2, 2, 1)});
  const Ent3dData before = out;

  // The box ends at z = 200, so the plane of this face passes above it.
  Ent3dData above;
  above.SetOneFace(
      OdArray<OdGePoint3d>{OdGePoint3d(0, 0, 500), OdGePoint3d(400, 0, 500), OdGePoint3d(400, 300, 500)});
  EXPECT_FALSE(CFaceSolidBooleanOpr::FaceSolidBoolean(above, solid, Zeph::kUnion, kSectionTol, out));

  Ent3dData twoPoints;
  twoPoints.points.append(OdGePoint3d(0, 0, 100));
  twoPoints.points.append(OdGePoint3d(100, 0, 100));
  EXPECT_FALSE(CFaceSolidBooleanOpr::FaceSolidBoolean(twoPoints, solid, Zeph::kUnion, kSectionTol, out));
  EXPECT_EQ(out.points.size(), before.points.size());
  EXPECT_EQ(out.faceList.GetSize(), before.faceList.GetSize());
}

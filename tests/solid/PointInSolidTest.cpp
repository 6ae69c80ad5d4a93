/*
 * Tests point classification against solid meshes, the stepwise turning of a vector, and the
 * rebuilding of meshes with reversed faces. The point tests load a mesh into a CFaceLineData, then
 * ask JudgePtInEnt3d about points and compare the verdict with InPrism or with a table. InPrism
 * has no answer for the surface itself, so random points must first pass ClearOfSurface. The
 * rebuild test judges its result by signed volume instead of by points.
 */
#include <random>

#include <gtest/gtest.h>

#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/solid/CPointInEnt3dCal.h>
#include <ktgeo/solid/CReBuildEntFace.h>
#include <ktgeo/solid/CVector3dRotate.h>

#include "SolidCaseSupport.h"

namespace {

using solidcases::AllSolids;
using solidcases::Place;
using solidcases::SolidCase;

// Whether the local point is clear of the surface by `margin` in every local direction, so that the
// brute-force answer cannot depend on rounding.
bool ClearOfSurface(const SolidCase& solid, double u, double v, double w, double margin) {
  const bool here = slicefixtures::InPrism(solid.shape, Place(solid, u, v, w), solid.placement);
  // Samples the eight corners of a cube around the point. With margin 2 in the box, w = 199 gives
  // corners at 197 and 201; the latter is above the height of 200, so the point is rejected.
  for (double du : {-margin, margin}) {
    for (double dv : {-margin, margin}) {
      for (double dw : {-margin, margin}) {
        if (slicefixtures::InPrism(solid.shape, Place(solid, u + du, v + dv, w + dw), solid.placement) !=
            here) {
          return false;
        }
      }
    }
  }
  return true;
}

TEST(PointInSolid, MatchesParityOfTheProfile) {
  // The fixed seed keeps the points the same from run to run, so a failure can be repeated.
  std::mt19937 random(20261229);
  for (const SolidCase& solid : AllSolids()) {
    SCOPED_TRACE(solid.name);
    CFaceLineData topology;
    topology.SetData(solid.mesh);
    double maxU = 0, maxV = 0;
    // Absolute values make the range symmetric about zero. The box gets u from -450 to 450, which
    // supplies many outside points as well as inside ones.
    for (const auto& p : solid.shape.outer) {
      maxU = std::max(maxU, std::fabs(p.u));
      maxV = std::max(maxV, std::fabs(p.v));
    }
    std::uniform_real_distribution<double> u(-maxU - 50, maxU + 50), v(-maxV - 50, maxV + 50),
        w(-50, solid.shape.height + 50);
    int checked = 0;
    // Rejected points do not count, so each solid really gets 150 comparisons.
    while (checked < 150) {
      // Separate declarators are initialised in order, which fixes which draw becomes u, v or w;
      // function arguments would not promise that.
      const double pu = u(random), pv = v(random), pw = w(random);
      if (!ClearOfSurface(solid, pu, pv, pw, 2.0)) continue;
      ++checked;
      const OdGePoint3d point = Place(solid, pu, pv, pw);
      const bool inside = slicefixtures::InPrism(solid.shape, point, solid.placement);
      EXPECT_EQ(CPointInEnt3dCal::JudgePtInEnt3d(topology, point),
                inside ? CPointInEnt3dCal::kInside : CPointInEnt3dCal::kOutside)
          << pu << ", " << pv << ", " << pw;
    }
  }
}

TEST(PointInSolid, SurfaceOnlyWhereAFaceIs) {
  struct Probe {
    const char* shape;
    double u, v, w;
    CPointInEnt3dCal::PointIn3dEntType expected;
  };
  // Lying in the plane of a face must not be enough. For the L, (100, 100, 300) is on the top,
  // while (300, 300, 300) is in the same plane but beyond the inner corner at (150, 150).
  const Probe probes[] = {
      {"box", 200, 150, 200, CPointInEnt3dCal::kOnSurface},  // on the top face
      {"box", 400, 150, 100, CPointInEnt3dCal::kOnSurface},  // on a side face
      {"L", 100, 100, 300, CPointInEnt3dCal::kOnSurface},
      {"L", 300, 300, 300, CPointInEnt3dCal::kOutside},  // level with the top, in the notch
      {"L", 300, 300, 0, CPointInEnt3dCal::kOutside},    // level with the bottom, in the notch
      {"U", 300, 120, 300, CPointInEnt3dCal::kOutside},
      {"U", 300, 120, 150, CPointInEnt3dCal::kOutside},
      {"wall", 500, 350, 0, CPointInEnt3dCal::kOutside},  // in the opening, level with the front
      {"wall", 500, 350, 100, CPointInEnt3dCal::kOutside},
      {"wall", 100, 350, 0, CPointInEnt3dCal::kOnSurface},
      {"tube", 0, 0, 500, CPointInEnt3dCal::kOutside},  // in the bore, level with the top
      {"tube", 0, 250, 500, CPointInEnt3dCal::kOnSurface},
  };
  for (const SolidCase& solid : AllSolids()) {
    CFaceLineData topology;
    topology.SetData(solid.mesh);
    for (const Probe& probe : probes) {
      // A probe runs only on solids whose shape has exactly this name.
      if (solid.shape.name != probe.shape) continue;
      SCOPED_TRACE(solid.name + " at " + std::to_string(probe.u) + ", " + std::to_string(probe.v) + ", " +
                   std::to_string(probe.w));
      EXPECT_EQ(CPointInEnt3dCal::JudgePtInEnt3d(topology, Place(solid, probe.u, probe.v, probe.w)),
                probe.expected);
    }
  }
}

TEST(PointInSolid, BoxAndDegenerateInputs) {
  // The points below skip Place, so this test relies on the first solid being the box in its own
  // coordinates, 400 by 300 by 200.
  const SolidCase box = AllSolids()[0];
  CFaceLineData topology;
  topology.SetData(box.mesh);
  EXPECT_EQ(CPointInEnt3dCal::JudgePtInEnt3d(topology, OdGePoint3d(1000, 150, 100)),
            CPointInEnt3dCal::kOutside);
  // Past a face parallel to the ray by more than the box margin: counted, not on the surface.
  EXPECT_EQ(CPointInEnt3dCal::JudgePtInEnt3d(topology, OdGePoint3d(400.3, 150, 100)),
            CPointInEnt3dCal::kOutside);
  // Only 0.05 past the face at x = 400 still counts as surface, while 0.3 does not, so the
  // tolerance must stay between the two.
  EXPECT_EQ(CPointInEnt3dCal::JudgePtInEnt3d(topology, OdGePoint3d(400.05, 150, 100)),
            CPointInEnt3dCal::kOnSurface);

  // A single face encloses no volume, and even a point within it is to be answered as undecided.
  Ent3dData flat;
  OdArray<OdGePoint3d> square;
  for (const auto& p : box.shape.outer)
    square.append(OdGePoint3d(p.u, p.v, 0));
  flat.SetOneFace(square);
  CFaceLineData one;
  one.SetData(flat);
  EXPECT_EQ(CPointInEnt3dCal::JudgePtInEnt3d(one, OdGePoint3d(100, 100, 0)), CPointInEnt3dCal::kUndecided);
}

TEST(VectorRotate, FortyTurnsOfAFifthRadian) {
  CVector3dRotate rotate(OdGeVector3d(1, 0, 0), OdGeVector3d(0, 0, 1));
  OdGeVector3d vector(1, 0, 0);
  for (int i = 1; i <= 40; ++i) {
    ASSERT_TRUE(rotate.GetNextVector(vector));
    // Forty steps reach 8 radians, more than a full turn, so the expected angle is wrapped to the
    // range of atan2: step 16 gives 3.2 - 2 pi, about -3.083.
    EXPECT_NEAR(std::atan2(vector.y, vector.x), std::remainder(0.2 * i, 2 * M_PI), 1e-9);
  }
  EXPECT_FALSE(rotate.GetNextVector(vector));
  // Once used up, the rotation must keep answering false.
  EXPECT_FALSE(rotate.GetNextVector(vector));
}

TEST(ReBuildEntFace, TurnsEveryFaceOutward) {
  for (const SolidCase& solid : AllSolids()) {
    const double volume = slicefixtures::PrismVolume(solid.shape);
    for (unsigned everyNth : {1u, 2u, 3u, 1000000u}) {
      SCOPED_TRACE(solid.name + " reversing every " + std::to_string(everyNth) + "th face");
      Ent3dData mesh = solidcases::Reversed(solid.mesh, everyNth);
      ASSERT_TRUE(CReBuildEntFace::ReBuildEntFace(mesh));
      // A face wound inward would take its share off the sum, so only outward faces reach the full
      // positive volume. For the box that is 24000000, with a tolerance of 0.024.
      EXPECT_NEAR(solidcases::SignedVolume(mesh), volume, volume * 1e-9);
      EXPECT_TRUE(mesh.IsAllLineShow());
    }
  }
  Ent3dData empty;
  EXPECT_FALSE(CReBuildEntFace::ReBuildEntFace(empty));
}

}  // namespace

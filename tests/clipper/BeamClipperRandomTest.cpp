#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include <ktgeo/clipper/detail/CoincidentTol.h>

#include "BeamSets.h"

namespace {

using beamtest::Rings;
using beamtest::Set;

constexpr beam_ClipOp kOps[] = {beam_Difference, beam_Intersection, beam_ExclusiveOr, beam_Union};

// Contours of 3 to 7 vertices on a coarse lattice of step 100, so that shared edges, touching corners,
// repeated vertices and self-intersections come up often.
Rings LatticeRings(std::mt19937& random, int contours) {
  std::uniform_int_distribution<int> coordinate(0, 8);
  std::uniform_int_distribution<int> size(3, 7);
  Rings rings;
  for (int c = 0; c < contours; ++c) {
    beamtest::Ring ring;
    const int n = size(random);
    for (int i = 0; i < n; ++i)
      ring.push_back({coordinate(random) * 100.0, coordinate(random) * 100.0});
    rings.push_back(ring);
  }
  return rings;
}

// Axis-parallel rectangles on the lattice: they share edges and corners all the time.
Rings LatticeRectangles(std::mt19937& random, int contours) {
  std::uniform_int_distribution<int> coordinate(0, 8);
  Rings rings;
  while (static_cast<int>(rings.size()) < contours) {
    int x0 = coordinate(random), x1 = coordinate(random), y0 = coordinate(random), y1 = coordinate(random);
    if (x0 == x1 || y0 == y1) continue;
    rings.push_back(beamtest::Rectangle(std::min(x0, x1) * 100.0, std::min(y0, y1) * 100.0,
                                        std::max(x0, x1) * 100.0, std::max(y0, y1) * 100.0));
  }
  return rings;
}

// Contours with vertices anywhere in a square of side 1000.
Rings FreeRings(std::mt19937& random, int contours) {
  std::uniform_real_distribution<double> coordinate(0.0, 1000.0);
  std::uniform_int_distribution<int> size(3, 9);
  Rings rings;
  for (int c = 0; c < contours; ++c) {
    beamtest::Ring ring;
    const int n = size(random);
    for (int i = 0; i < n; ++i)
      ring.push_back({coordinate(random), coordinate(random)});
    rings.push_back(ring);
  }
  return rings;
}

// Every sample point that keeps clear of the inputs' edges is in the result exactly when the operation
// says so; the result's area, taken with its hole flags and by the even-odd rule, is the exact area of
// the operation.
void CheckClip(beam_ClipOp op, const Rings& a, const Rings& b, std::mt19937& random, double areaTol) {
  const Set result = beamtest::Clip(op, Set(a), Set(b));
  const Rings out = result.AllRings();
  for (const beamtest::Contour& contour : result.Contours())
    EXPECT_GE(contour.points.size(), 3u);

  const double expectedArea = beamtest::OperationArea(op, a, b);
  EXPECT_NEAR(beamtest::FlaggedArea(result), expectedArea, areaTol);
  EXPECT_NEAR(beamtest::EvenOddArea(out), expectedArea, areaTol);

  std::uniform_real_distribution<double> coordinate(-50.0, 1050.0);
  int wrong = 0;
  for (int k = 0; k < 400; ++k) {
    const beam_Point2d p{coordinate(random), coordinate(random)};
    if (beamtest::DistanceToRings(a, p) < 0.5 || beamtest::DistanceToRings(b, p) < 0.5) continue;
    const bool expected = beamtest::Expected(op, beamtest::Inside(a, p), beamtest::Inside(b, p));
    if (beamtest::Inside(out, p) != expected) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(BeamClipperRandom, LatticePolygons) {
  std::mt19937 random(61512);
  std::uniform_int_distribution<int> contours(1, 3);
  for (int trial = 0; trial < 300; ++trial) {
    const Rings a = LatticeRings(random, contours(random));
    const Rings b = LatticeRings(random, contours(random));
    for (beam_ClipOp op : kOps) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " op " + std::to_string(op));
      CheckClip(op, a, b, random, 1e-6);
    }
  }
}

TEST(BeamClipperRandom, LatticeRectangles) {
  std::mt19937 random(7001);
  std::uniform_int_distribution<int> contours(1, 4);
  for (int trial = 0; trial < 200; ++trial) {
    const Rings a = LatticeRectangles(random, contours(random));
    const Rings b = LatticeRectangles(random, contours(random));
    for (beam_ClipOp op : kOps) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " op " + std::to_string(op));
      CheckClip(op, a, b, random, 1e-6);
    }
  }
}

// Edges meeting at a vertex whose slopes differ by less than the coincidence tolerance are clipped as one,
// which drops the sliver between them; random slopes hit that now and then, so these clips run without
// a tolerance and must be exact.
TEST(BeamClipperRandom, FreePolygons) {
  const ktgeo::detail::CoincidentTolScope exact(0.0);
  std::mt19937 random(424242);
  std::uniform_int_distribution<int> contours(1, 3);
  for (int trial = 0; trial < 200; ++trial) {
    const Rings a = FreeRings(random, contours(random));
    const Rings b = FreeRings(random, contours(random));
    for (beam_ClipOp op : kOps) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " op " + std::to_string(op));
      CheckClip(op, a, b, random, 1e-3);
    }
  }
}

}  // namespace

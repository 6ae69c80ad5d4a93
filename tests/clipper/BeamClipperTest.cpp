#include <ktgeo/clipper/BeamClipper.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "BeamSets.h"

namespace {

using beamtest::Rectangle;
using beamtest::Ring;
using beamtest::Rings;
using beamtest::Set;

constexpr beam_ClipOp kOps[] = {beam_Difference, beam_Intersection, beam_ExclusiveOr, beam_Union};

// The result covers exactly the region of the operation: its area, with holes taken away, is the exact
// area, and a grid of sample points clear of the inputs' edges lies inside exactly where it should.
void ExpectRegion(const Set& result, beam_ClipOp op, const Rings& a, const Rings& b) {
  EXPECT_NEAR(beamtest::FlaggedArea(result), beamtest::OperationArea(op, a, b), 1e-6);
  const Rings out = result.AllRings();
  for (double x = -40.0; x < 1000.0; x += 23.0) {
    for (double y = -40.0; y < 1000.0; y += 29.0) {
      const beam_Point2d p{x, y};
      if (beamtest::DistanceToRings(a, p) < 0.5 || beamtest::DistanceToRings(b, p) < 0.5) continue;
      EXPECT_EQ(beamtest::Inside(out, p),
                beamtest::Expected(op, beamtest::Inside(a, p), beamtest::Inside(b, p)))
          << "at " << x << ", " << y;
    }
  }
}

bool SameContours(const beam_PolygonSet& a, const beam_PolygonSet& b) {
  if (a.contourCount != b.contourCount) return false;
  for (int i = 0; i < a.contourCount; ++i) {
    if (a.holeFlags[i] != b.holeFlags[i] || a.contours[i].vertexCount != b.contours[i].vertexCount)
      return false;
    for (int k = 0; k < a.contours[i].vertexCount; ++k) {
      if (a.contours[i].vertices[k].x != b.contours[i].vertices[k].x ||
          a.contours[i].vertices[k].y != b.contours[i].vertices[k].y)
        return false;
    }
  }
  return true;
}

TEST(BeamClipper, MapsBooleanOperations) {
  EXPECT_EQ(beam_ClipOpFromBoolOper(Zeph::kUnion), beam_Union);
  EXPECT_EQ(beam_ClipOpFromBoolOper(Zeph::kIntersection), beam_Intersection);
  EXPECT_EQ(beam_ClipOpFromBoolOper(Zeph::kDifference), beam_Difference);
  for (int other : {3, 4, -1, 100})
    EXPECT_EQ(beam_ClipOpFromBoolOper(static_cast<Zeph::BoolOperType>(other)), beam_ExclusiveOr) << other;
}

// Squares that share a whole side: the side is one bundle, which cancels in the union.
TEST(BeamClipper, SquaresSharingASide) {
  const Rings a = {Rectangle(0, 0, 100, 100)};
  const Rings b = {Rectangle(100, 0, 200, 100)};
  const Set united = beamtest::Clip(beam_Union, Set(a), Set(b));
  ASSERT_EQ((*united).contourCount, 1);
  EXPECT_EQ((*united).holeFlags[0], 0);
  EXPECT_EQ((*beamtest::Clip(beam_Intersection, Set(a), Set(b))).contourCount, 0);
  for (beam_ClipOp op : kOps) {
    SCOPED_TRACE(op);
    ExpectRegion(beamtest::Clip(op, Set(a), Set(b)), op, a, b);
  }
}

// Sides 0.0005 apart, with equal slopes, lie within the tolerance in force between boolean calls.
TEST(BeamClipper, SidesWithinTheToleranceMerge) {
  ASSERT_EQ(beam_CoincidentTol, ktgeo::detail::kDefaultCoincidentTol);
  const Set united =
      beamtest::Clip(beam_Union, Set({Rectangle(0, 0, 100, 100)}), Set({Rectangle(100.0005, 0, 200, 100)}));
  ASSERT_EQ((*united).contourCount, 1);
  // The gap closes: the merged contour runs along one of the two sides.
  EXPECT_NEAR(beamtest::FlaggedArea(united), 20000.0, 0.05 + 1e-9);
}

// Two edges from one vertex whose slopes differ by 0.0005 are one edge under the tolerance of 0.001,
// and a thin triangle between them cancels; without a tolerance it stays.
TEST(BeamClipper, ToleranceJoinsNearlyEqualSlopes) {
  const Rings sliver = {{{0, 0}, {100, 1000}, {100.5, 1000}}};
  EXPECT_EQ((*beamtest::Clip(beam_Union, Set(sliver), Set())).contourCount, 0);
  const ktgeo::detail::CoincidentTolScope exact(0.0);
  EXPECT_NEAR(beamtest::FlaggedArea(beamtest::Clip(beam_Union, Set(sliver), Set())), 250.0, 1e-9);
}

TEST(BeamClipper, ToleranceScopeRestores) {
  const double before = beam_CoincidentTol;
  try {
    const ktgeo::detail::CoincidentTolScope outer(0.5);
    EXPECT_EQ(beam_CoincidentTol, 0.5);
    {
      const ktgeo::detail::CoincidentTolScope inner(0.25);
      EXPECT_EQ(inner.Previous(), 0.5);
      EXPECT_EQ(beam_CoincidentTol, 0.25);
    }
    EXPECT_EQ(beam_CoincidentTol, 0.5);
    throw std::runtime_error("leaving early");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(beam_CoincidentTol, before);
}

// For intersection and difference a subject contour far from the clip takes no part in the sweep;
// difference keeps it whole. The inputs come back as they were.
TEST(BeamClipper, ContourFarFromTheClip) {
  const Rings near = {Rectangle(0, 0, 300, 300), Rectangle(100, 100, 200, 200)};
  Rings a = near;
  a.push_back(Rectangle(700, 700, 900, 900));
  const Rings b = {Rectangle(150, -50, 250, 400)};
  Set subject(a);
  Set clip(b);
  const Set subjectBefore = subject;
  const Set clipBefore = clip;

  Set intersection;
  beam_ClipPolygons(beam_Intersection, subject.get(), clip.get(), intersection.get());
  EXPECT_TRUE(SameContours(*intersection, *beamtest::Clip(beam_Intersection, Set(near), Set(b))));
  ExpectRegion(intersection, beam_Intersection, a, b);

  Set difference;
  beam_ClipPolygons(beam_Difference, subject.get(), clip.get(), difference.get());
  ExpectRegion(difference, beam_Difference, a, b);
  const auto contours = difference.Contours();
  EXPECT_TRUE(std::any_of(contours.begin(), contours.end(), [](const beamtest::Contour& c) {
    return !c.hole && std::abs(beamtest::SignedArea(c.points)) == 40000.0;
  }));

  EXPECT_TRUE(SameContours(*subject, *subjectBefore));
  EXPECT_TRUE(SameContours(*clip, *clipBefore));
}

TEST(BeamClipper, EmptyOperands) {
  const Rings a = {Rectangle(0, 0, 300, 200)};
  for (beam_ClipOp op : kOps) {
    SCOPED_TRACE(op);
    ExpectRegion(beamtest::Clip(op, Set(a), Set()), op, a, {});
    ExpectRegion(beamtest::Clip(op, Set(), Set(a)), op, {}, a);
    EXPECT_EQ((*beamtest::Clip(op, Set(), Set())).contourCount, 0);
  }
}

// A frame (a square with a square inside it, filled even-odd) and an island in its opening: the result
// marks exactly the opening as a hole.
TEST(BeamClipper, HoleFlagsFollowNesting) {
  const Rings frame = {Rectangle(0, 0, 600, 600), Rectangle(100, 100, 500, 500)};
  const Rings island = {Rectangle(200, 200, 400, 400)};
  const Set united = beamtest::Clip(beam_Union, Set(frame, {0, 1}), Set(island));
  ASSERT_EQ((*united).contourCount, 3);
  int holes = 0;
  for (const beamtest::Contour& c : united.Contours()) {
    if (!c.hole) continue;
    ++holes;
    EXPECT_EQ(std::abs(beamtest::SignedArea(c.points)), 160000.0);
  }
  EXPECT_EQ(holes, 1);
  ExpectRegion(united, beam_Union, frame, island);
}

// Coincident edges everywhere: a shape against itself, and subtracting the same shape twice.
TEST(BeamClipper, ShapeAgainstItself) {
  const Rings shapes[] = {
      {{{0, 0}, {400, 0}, {400, 300}, {200, 500}, {0, 300}}},
      {{{0, 0}, {400, 400}, {400, 0}, {0, 400}}},  // crosses itself
      {Rectangle(0, 0, 600, 600), Rectangle(100, 100, 500, 500)},
      {{{0, 0}, {300, 0}, {300, 300}, {150, 300}, {150, 150}, {450, 150}, {450, 450}, {0, 450}}},
  };
  for (const Rings& shape : shapes) {
    for (beam_ClipOp op : kOps)
      ExpectRegion(beamtest::Clip(op, Set(shape), Set(shape)), op, shape, shape);
    const Rings cutter = {Rectangle(50, 50, 350, 250)};
    const Set once = beamtest::Clip(beam_Difference, Set(shape), Set(cutter));
    const Set twice = beamtest::Clip(beam_Difference, once, Set(cutter));
    ExpectRegion(twice, beam_Difference, shape, cutter);
  }
}

// Three edges through one point: rounding lists a crossing of two edges that are not neighbours
// before the crossings that make them neighbours.
TEST(BeamClipper, ThreeEdgesThroughOnePoint) {
  const Rings a = {{{2, 6}, {3, 4}, {6, 2}}};
  const Rings b = {{{0, 5}, {5, 1}, {3, 7}}, {{5, 6}, {7, 4}, {4, 2}}};
  for (beam_ClipOp op : kOps) {
    SCOPED_TRACE(op);
    for (const bool swapped : {false, true}) {
      const Set result = swapped ? beamtest::Clip(op, Set(b), Set(a)) : beamtest::Clip(op, Set(a), Set(b));
      EXPECT_NEAR(beamtest::FlaggedArea(result),
                  swapped ? beamtest::OperationArea(op, b, a) : beamtest::OperationArea(op, a, b), 1e-9);
    }
  }
}

TEST(BeamClipper, DegenerateContours) {
  // All vertices at one height: no bound, nothing to clip.
  const Rings flat = {{{0, 100}, {200, 100}, {400, 100}}};
  for (beam_ClipOp op : kOps)
    EXPECT_EQ((*beamtest::Clip(op, Set(flat), Set(flat))).contourCount, 0);

  // Vertices inside a horizontal run, and repeated ones, do not reach the result.
  const Rings runs = {{{0, 0}, {100, 0}, {100, 0}, {250, 0}, {400, 0}, {400, 300}, {200, 300}, {0, 300}}};
  const Set united = beamtest::Clip(beam_Union, Set(runs), Set());
  ASSERT_EQ((*united).contourCount, 1);
  const Ring corners = united.Contours()[0].points;
  EXPECT_EQ(corners.size(), 4u);
  for (const beam_Point2d& p : corners) {
    EXPECT_TRUE(p.x == 0 || p.x == 400) << p.x;
  }

  // A contour with a coordinate that is not finite takes no part.
  const Rings broken = {{{0, 0}, {NAN, 0}, {100, 100}}, Rectangle(0, 0, 100, 100)};
  EXPECT_NEAR(beamtest::FlaggedArea(beamtest::Clip(beam_Union, Set(broken), Set())), 10000.0, 1e-9);
}

// The result may be an input: that input's old content is freed (the leak checker watches) and the
// other input stays as it was.
TEST(BeamClipper, ResultInPlaceOfAnInput) {
  const Rings a = {Rectangle(0, 0, 300, 300)};
  const Rings b = {Rectangle(200, 200, 500, 500)};
  for (beam_ClipOp op : kOps) {
    SCOPED_TRACE(op);
    Set subject(a), clip(b);
    beam_ClipPolygons(op, subject.get(), clip.get(), subject.get());
    ExpectRegion(subject, op, a, b);
    EXPECT_TRUE(SameContours(*clip, *Set(b)));

    Set subject2(a), clip2(b);
    beam_ClipPolygons(op, subject2.get(), clip2.get(), clip2.get());
    ExpectRegion(clip2, op, a, b);

    Set both(a);
    beam_ClipPolygons(op, both.get(), both.get(), both.get());
    ExpectRegion(both, op, a, a);
  }
  // The early answers free the input too: an empty operand, and no bound at all.
  Set subject(a), empty;
  beam_ClipPolygons(beam_Intersection, subject.get(), empty.get(), subject.get());
  EXPECT_EQ((*subject).contourCount, 0);
  EXPECT_EQ((*subject).contours, nullptr);
  Set flat({{{0, 100}, {200, 100}, {400, 100}}});
  beam_ClipPolygons(beam_Union, flat.get(), empty.get(), flat.get());
  EXPECT_EQ((*flat).contourCount, 0);
}

TEST(BeamClipper, PolygonSetFunctions) {
  Set set({Rectangle(0, 0, 100, 100), {{0, 0}, {50, 80}, {90, 10}}}, {0, 1});
  ASSERT_EQ((*set).contourCount, 2);
  EXPECT_EQ((*set).holeFlags[1], 1);

  // A copy is deep, and copying a set onto itself changes nothing.
  Set copy = set;
  copy.get()->contours[0].vertices[0].x = 7;
  EXPECT_EQ((*set).contours[0].vertices[0].x, 0);
  beam_CopyPolygon(set.get(), set.get());
  EXPECT_EQ((*set).contours[1].vertexCount, 3);

  // Appending one of the set's own contours copies it before the old arrays go.
  beam_AppendContour(set.get(), &set.get()->contours[1], 0);
  ASSERT_EQ((*set).contourCount, 3);
  EXPECT_EQ((*set).contours[2].vertices[1].y, 80);
  EXPECT_NE((*set).contours[2].vertices, (*set).contours[1].vertices);

  Set moved;
  beam_MovePolygon(set.get(), moved.get());
  EXPECT_EQ((*set).contourCount, 0);
  EXPECT_EQ((*set).holeFlags, nullptr);
  EXPECT_EQ((*moved).contourCount, 3);
  beam_MovePolygon(moved.get(), moved.get());
  EXPECT_EQ((*moved).contourCount, 3);

  beam_FreePolygon(moved.get());
  beam_FreePolygon(moved.get());
  EXPECT_EQ((*moved).contourCount, 0);
}

}  // namespace

/*
 * Checks the operations that change a single edge or convert it: reversing, transforming,
 * extending, splitting, reseating, offsetting, trimming, and the passage to and from kit curves
 * and polylines. Most tests run over sample arcs that know their centre, radius, start angle and
 * sweep, so the expected result comes from circle formulas rather than from the edge class itself.
 * Lines are handled apart, since they have no centre or radius. The recurring link is that a bulge
 * equals the tangent of a quarter of the signed sweep, positive when counterclockwise.
 */
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>
#include <ktgeo/platform/kit/OdGeCurve2d.h>
#include <ktgeo/platform/kit/OdGeCurve3d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/BorderTestShapes.h"

namespace {

using border_test::ArcShape;
using border_test::kPi;
using border_test::SampleArcs;

// Absolute tolerance for lengths and points that went through trigonometry. Coordinates that
// should merely be copied are compared exactly instead.
constexpr double kTol = 1e-7;

void ExpectPointNear(const OdGePoint3d& actual, const OdGePoint3d& expected, double tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Exact on purpose: it shows that an end point was stored as given and not computed anew, which
// would leave tiny gaps between joined edges.
void ExpectSamePoint(const OdGePoint3d& actual, const OdGePoint3d& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// Uses EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
// value. After a failure the default point is returned and the test goes on.
OdGePoint3d CentreOf(const CGeBorder& border) {
  OdGePoint3d centre;
  EXPECT_EQ(border.GetPointCent(centre), 1);
  return centre;
}

double RadiusOf(const CGeBorder& border) {
  double r = 0.0;
  EXPECT_EQ(border.GetRadius(r), 1);
  return r;
}

/// Lines of several directions, one rising in z.
std::vector<CGeBorder> SampleLines() {
  return {CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(300, 0, 0), 0.0),
          CGeBorder(OdGePoint3d(-100, 250, 100), OdGePoint3d(200, -150, 100), 0.0),
          CGeBorder(OdGePoint3d(1000, 1000, 0), OdGePoint3d(1000, 1400, 300), 0.0)};
}

TEST(BorderEdit, ReversalKeepsTheShape) {
  for (const ArcShape& arc : SampleArcs()) {
    SCOPED_TRACE(arc.name);
    const CGeBorder border = arc.Border();
    CGeBorder reversed = border;
    reversed.Reverse();
    // IsEqual ignores direction: an edge and its reverse count as the same shape.
    EXPECT_EQ(reversed.IsEqual(border, 1e-9), 1);
    // The same arc walked backwards turns the other way, so the sign of the bulge flips while
    // length, chord area, middle point and extents stay.
    EXPECT_EQ(reversed.GetBulge(), -border.GetBulge());
    EXPECT_NEAR(reversed.GetLength(), border.GetLength(), kTol);
    EXPECT_NEAR(reversed.GetChordArea(), border.GetChordArea(), 1e-6);
    ExpectPointNear(reversed.GetPointLCent(), border.GetPointLCent(), kTol);
    OdGePoint3d min1, max1, min2, max2;
    border.GetGeomExtents(min1, max1, 0.0);
    reversed.GetGeomExtents(min2, max2, 0.0);
    ExpectPointNear(min1, min2, kTol);
    ExpectPointNear(max1, max2, kTol);
    reversed.Reverse();
    // Two reversals must restore the ends and the bulge bit for bit, so no rounding may enter.
    ExpectSamePoint(reversed.GetPointBegin(), border.GetPointBegin());
    ExpectSamePoint(reversed.GetPointEnd(), border.GetPointEnd());
    EXPECT_EQ(reversed.GetBulge(), border.GetBulge());
  }
}

TEST(BorderEdit, RigidMotionsAndMirrorsKeepTheMeasures) {
  // The right-hand factor applies first: the edge turns by 2.1 radians about (40, 40) and is then
  // shifted.
  const OdGeMatrix3d turn = OdGeMatrix3d::translation({-500, 2500, 0}) *
                            OdGeMatrix3d::rotation(2.1, OdGeVector3d::kZAxis, OdGePoint3d(40, 40, 0));
  const OdGeMatrix3d mirror =
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(70, -30, 0), OdGeVector3d(1, 1, 0)));
  for (const ArcShape& arc : SampleArcs()) {
    SCOPED_TRACE(arc.name);
    const CGeBorder border = arc.Border();
    for (const bool mirrored : {false, true}) {
      SCOPED_TRACE(mirrored);
      const OdGeMatrix3d& m = mirrored ? mirror : turn;
      CGeBorder moved = border;
      moved.TransformBy(m);
      // A rotation keeps the sense of turning and a mirror swaps it, so only the mirror may change
      // the bulge's sign.
      EXPECT_NEAR(moved.GetBulge(), mirrored ? -border.GetBulge() : border.GetBulge(), 1e-15);
      EXPECT_NEAR(moved.GetLength(), border.GetLength(), kTol);
      EXPECT_NEAR(moved.GetAngle(), border.GetAngle(), 1e-12);
      EXPECT_NEAR(moved.GetChordArea(), border.GetChordArea(), 1e-5);
      EXPECT_NEAR(RadiusOf(moved), arc.radius, kTol);
      ExpectPointNear(moved.GetPointLCent(), m * border.GetPointLCent(), 1e-6);
      OdGePoint3d centre = arc.centre;
      // GetPointCent gives the centre at z = 0 even for an arc at another height, so the expected
      // centre is flattened before and after the transform.
      centre.z = 0.0;
      const OdGePoint3d movedCentre = m * centre;
      ExpectPointNear(CentreOf(moved), OdGePoint3d(movedCentre.x, movedCentre.y, 0.0), 1e-6);
    }
    // The flag form trusts the caller.
    CGeBorder flagged = border;
    flagged.TransformBy(OdGeMatrix3d::kIdentity, 1);
    EXPECT_EQ(flagged.GetBulge(), -border.GetBulge());
  }
  // This half circle runs counterclockwise over the top through (0, 100). Mirroring in x swaps its
  // ends, and only with bulge -1 does it still pass the top; with +1 it would go through (0,
  // -100).
  CGeBorder half(OdGePoint3d(100, 0, 0), OdGePoint3d(-100, 0, 0), 1.0);
  half.TransformBy(OdGeMatrix3d::mirroring(OdGePlane::kYZPlane));
  ExpectPointNear(half.GetPointBegin(), OdGePoint3d(-100, 0, 0), 1e-12);
  ExpectPointNear(half.GetPointEnd(), OdGePoint3d(100, 0, 0), 1e-12);
  EXPECT_EQ(half.GetBulge(), -1.0);
  ExpectPointNear(half.GetPointLCent(), OdGePoint3d(0, 100, 0), 1e-9);
}

TEST(BorderEdit, ExtendingByALengthStaysOnTheCarrier) {
  for (const ArcShape& arc : SampleArcs()) {
    if (std::abs(arc.sweep) > 1.5 * kPi) continue;  // room to grow without closing the circle
    SCOPED_TRACE(arc.name);
    // In this form of Extend the flag 1 means the end and 0 the begin.
    for (const int atEnd : {0, 1}) {
      for (const double d : {40.0, -30.0}) {
        SCOPED_TRACE(atEnd * 1000 + d);
        CGeBorder border = arc.Border();
        border.SetTag1(4);
        OdGePoint3d moved;
        ASSERT_EQ(border.Extend(d, atEnd, moved), 1);
        EXPECT_NEAR(border.GetLength(), arc.Length() + d, 1e-6);
        ExpectSamePoint(moved, atEnd ? border.GetPointEnd() : border.GetPointBegin());
        // A length d along the arc is an angle of d / radius, signed like the sweep. It is added
        // at the end and subtracted at the begin, so a positive d lengthens the edge at either
        // side.
        const double turn = (arc.sweep > 0.0 ? d : -d) / arc.radius;
        const double angle = atEnd ? arc.start + arc.sweep + turn : arc.start - turn;
        ExpectPointNear(moved, arc.At(angle), 1e-6);
        ExpectPointNear(CentreOf(border), OdGePoint3d(arc.centre.x, arc.centre.y, 0.0), 1e-6);
        EXPECT_EQ(border.GetBulge() > 0.0, arc.sweep > 0.0);
        EXPECT_EQ(border.GetTag1(), 4);
      }
    }
  }
  // Taken by value because the edge is changed in the loop.
  for (CGeBorder line : SampleLines()) {
    const double length = line.GetLength();
    const OdGeVector3d direction = line.GetVectorLCent();
    const OdGePoint3d begin = line.GetPointBegin();
    OdGePoint3d moved;
    ASSERT_EQ(line.Extend(20.0, 0, moved), 1);
    ExpectPointNear(moved, begin - direction * 20.0, 1e-9);
    // The begin has already moved out by 20, so cutting 50 off the end leaves the original length
    // minus 30.
    ASSERT_EQ(line.ExtendDist(-50.0, 1), 1);
    EXPECT_NEAR(line.GetLength(), length - 30.0, 1e-9);
  }
  CGeBorder quarter(OdGePoint3d(10, 0, 0), OdGePoint3d(0, 10, 0), std::tan(kPi / 8.0));
  OdGePoint3d moved;
  // The added length 5 * pi on radius 10 is another quarter turn. The end goes from (0, 10) to
  // (-10, 0), and the bulge becomes tan(pi / 4) = 1.
  ASSERT_EQ(quarter.Extend(kPi * 10.0 / 2.0, 1, moved), 1);
  ExpectPointNear(moved, OdGePoint3d(-10, 0, 0), 1e-12);
  EXPECT_NEAR(quarter.GetBulge(), 1.0, 1e-12);
}

TEST(BorderEdit, MovingAnEndKeepsTheCentre) {
  for (const ArcShape& arc : SampleArcs()) {
    SCOPED_TRACE(arc.name);
    CGeBorder border = arc.Border();
    // In the form that takes a point, 1 moves the begin and 0 the end, the opposite of the form
    // that takes a length. Mixing them up would swap the ends.
    ASSERT_EQ(border.Extend(1, arc.AtParam(0.25)), 1);
    ASSERT_EQ(border.Extend(0, arc.AtParam(0.5)), 1);
    EXPECT_NEAR(border.GetLength(), arc.Length() / 4.0, 1e-6);
    // The piece from 0.25 to 0.5 keeps a quarter of the sweep, and the bulge takes a quarter of
    // that again, hence the division by 16.
    EXPECT_NEAR(border.GetBulge(), std::tan(arc.sweep / 16.0), 1e-12);
    ExpectPointNear(CentreOf(border), OdGePoint3d(arc.centre.x, arc.centre.y, 0.0), 1e-6);
  }
  CGeBorder line(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0);
  // A line has no circle to stay on: its end goes to the given point, even off the old line and at
  // another height.
  ASSERT_EQ(line.Extend(0, OdGePoint3d(100, 50, 10)), 1);
  ExpectSamePoint(line.GetPointEnd(), OdGePoint3d(100, 50, 10));
  EXPECT_EQ(line.GetBulge(), 0.0);
}

TEST(BorderEdit, SplitPiecesChainAndAddUp) {
  std::mt19937 random(20240611);
  // The range keeps the cuts away from the ends, where Split would drop those within its
  // tolerance. The fixed seed lets a failure be repeated.
  std::uniform_real_distribution<double> param(0.02, 0.98);
  std::vector<CGeBorder> borders;
  std::vector<std::string> names;
  for (const ArcShape& arc : SampleArcs()) {
    borders.push_back(arc.Border());
    names.push_back(arc.name);
  }
  for (const CGeBorder& line : SampleLines()) {
    borders.push_back(line);
    names.push_back("line");
  }
  for (std::size_t k = 0; k < borders.size(); ++k) {
    SCOPED_TRACE(names[k]);
    CGeBorder border = borders[k];
    // Values set here must turn up on every piece, so they are chosen to be easy to recognise.
    border.SetAttachObj(77);
    border.SetTag2(5);
    border.SetIsMidLine(0);
    OdArray<OdGePoint3d> cuts;
    std::vector<double> params;
    for (int i = 0; i < 6; ++i)
      params.push_back(param(random));
    for (const double t : params) {
      OdGePoint3d p;
      ASSERT_EQ(border.GetPointAtParam(t, p), 1);
      cuts.append(p);
    }
    // Noise that must not cut: an end again, a point near an end, a point far off the edge.
    cuts.append(border.GetPointEnd());
    // About 0.042 from the begin, within the tolerance of 0.1 passed to Split.
    cuts.append(border.GetPointBegin() + OdGeVector3d(0.03, -0.03, 0.0));
    cuts.append(OdGePoint3d(1e5, 1e5, 0));
    // The cuts arrive in random order, so Split has to order them along the edge itself.
    std::shuffle(cuts.begin(), cuts.end(), random);

    CGeBorderArray pieces;
    pieces.Add(CGeBorder());  // the output is appended to
    border.Split(cuts, pieces, 0.1);
    // Six real cuts make seven pieces, placed behind the edge that was already in the array; the
    // pieces are therefore numbered from 1.
    ASSERT_EQ(pieces.GetSize(), 1 + 7);
    ExpectSamePoint(pieces[1].GetPointBegin(), border.GetPointBegin());
    ExpectSamePoint(pieces[7].GetPointEnd(), border.GetPointEnd());
    double length = 0.0;
    double sweep = 0.0;
    // Sorted so that piece i should end at params[i - 1].
    std::sort(params.begin(), params.end());
    for (int i = 1; i <= 7; ++i) {
      const CGeBorder& piece = pieces[i];
      // Neighbours must share exactly the same point; a rounding gap would break the chain.
      if (i > 1) ExpectSamePoint(piece.GetPointBegin(), pieces[i - 1].GetPointEnd());
      length += piece.GetLength();
      sweep += piece.GetAngle();
      EXPECT_EQ(piece.GetAttachObj(), 77u);
      EXPECT_EQ(piece.GetTag2(), 5);
      EXPECT_EQ(piece.IsMidLine(), 0);
      if (border.IsArc()) {
        EXPECT_EQ(piece.GetBulge() > 0.0, border.GetBulge() > 0.0);
        // A wrong bulge on a piece would show here as a shifted centre or a changed radius, even
        // with its ends in the right place.
        ExpectPointNear(CentreOf(piece), CentreOf(border), 1e-6);
        EXPECT_NEAR(RadiusOf(piece), RadiusOf(border), 1e-6);
      }
      if (i < 7) {
        double t = 0.0;
        ASSERT_EQ(border.GetParamAtPoint(piece.GetPointEnd(), t), 1);
        EXPECT_NEAR(t, params[i - 1], 1e-9);
      }
    }
    EXPECT_NEAR(length, border.GetLength(), 1e-6);
    EXPECT_NEAR(sweep, border.GetAngle(), 1e-9);
  }
}

TEST(BorderEdit, SplitMergesClosePointsAndKeepsUncutEdges) {
  const CGeBorder line(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0);
  OdArray<OdGePoint3d> cuts;
  cuts.append(OdGePoint3d(70, 0, 0));
  cuts.append(OdGePoint3d(30, 0, 0));
  cuts.append(OdGePoint3d(30.05, 0, 0));
  CGeBorderArray pieces;
  // The cuts were given out of order. Sorted they are 30, 30.05 and 70, and the first two lie
  // within 0.1, so two cuts remain and give three pieces.
  line.Split(cuts, pieces, 0.1);
  ASSERT_EQ(pieces.GetSize(), 3);
  // Of the two close points the later stays.
  ExpectSamePoint(pieces[0].GetPointEnd(), OdGePoint3d(30.05, 0, 0));
  ExpectSamePoint(pieces[1].GetPointEnd(), OdGePoint3d(70, 0, 0));
  ExpectSamePoint(pieces[2].GetPointEnd(), OdGePoint3d(100, 0, 0));

  cuts.clear();
  // So near the begin that it makes no cut at the default tolerance, and the edge comes back
  // whole.
  cuts.append(OdGePoint3d(0.05, 0, 0));
  // Split adds to its output, so the pieces of the call before have to be cleared first.
  pieces.RemoveAll();
  line.Split(cuts, pieces);
  ASSERT_EQ(pieces.GetSize(), 1);
  EXPECT_EQ(pieces[0].IsEqual(line, 1e-12), 1);

  const CGeBorder half(OdGePoint3d(100, 0, 0), OdGePoint3d(-100, 0, 0), 1.0);
  cuts.clear();
  // The top of the half circle halves the sweep, giving two quarter turns of bulge tan(pi / 8).
  cuts.append(OdGePoint3d(0, 100, 0));
  pieces.RemoveAll();
  half.Split(cuts, pieces);
  ASSERT_EQ(pieces.GetSize(), 2);
  EXPECT_NEAR(pieces[0].GetBulge(), std::tan(kPi / 8.0), 1e-12);
  EXPECT_NEAR(pieces[1].GetBulge(), std::tan(kPi / 8.0), 1e-12);

  // An edge too short to hold a cut point comes back whole instead of being lost.
  const CGeBorder tiny(OdGePoint3d(0, 0, 0), OdGePoint3d(0.5, 0, 0), 0.0);
  cuts.clear();
  cuts.append(OdGePoint3d(50, 50, 0));
  pieces.RemoveAll();
  tiny.Split(cuts, pieces, 0.1);
  ASSERT_EQ(pieces.GetSize(), 1);
  EXPECT_EQ(pieces[0].IsEqual(tiny, 1e-12), 1);
}

TEST(BorderEdit, ReseatingOnTheCarrierKeepsTheCircle) {
  for (const ArcShape& arc : SampleArcs()) {
    SCOPED_TRACE(arc.name);
    const CGeBorder border = arc.Border();
    // The points at 0.2 and 0.7 enclose half of the sweep, with the middle at 0.45; the expected
    // values below rest on these fractions.
    const OdGePoint3d p1 = arc.AtParam(0.2);
    const OdGePoint3d p2 = arc.AtParam(0.7);
    const OdGePoint3d centre(arc.centre.x, arc.centre.y, 0.0);
    for (const bool opposite : {false, true}) {
      SCOPED_TRACE(opposite);
      // The order of the points is judged by how far each end moves, the short way round, so the
      // opposite order is told only while no end moves by more than a half turn.
      if (opposite && std::abs(arc.sweep) > kPi) continue;
      CGeBorder reseated = border;
      // ReSetInTrack keeps the points in the order given and turns the edge round if need be,
      // while ResignInTrack further down keeps the direction and swaps the points instead.
      ASSERT_EQ(opposite ? reseated.ReSetInTrack(p2, p1) : reseated.ReSetInTrack(p1, p2), 1);
      ExpectSamePoint(reseated.GetPointBegin(), opposite ? p2 : p1);
      // Either way the edge is the piece of the old circle between the two points.
      ExpectPointNear(CentreOf(reseated), centre, 1e-6);
      EXPECT_NEAR(RadiusOf(reseated), arc.radius, 1e-6);
      EXPECT_NEAR(reseated.GetAngle(), 0.5 * std::abs(arc.sweep), 1e-9);
      // The sign flips exactly when the points are given in the opposite order, so the edge still
      // covers the same stretch of the circle rather than its complement.
      EXPECT_EQ(reseated.GetBulge() > 0.0, (arc.sweep > 0.0) != opposite);
      ExpectPointNear(reseated.GetPointLCent(), arc.AtParam(0.45), 1e-6);
    }
    // Re-signing keeps the edge's direction whatever the order of the points.
    CGeBorder resigned = border;
    ASSERT_EQ(resigned.ResignInTrack(p2, p1), 1);
    ExpectSamePoint(resigned.GetPointBegin(), p1);
    ExpectSamePoint(resigned.GetPointEnd(), p2);
    EXPECT_NEAR(resigned.GetBulge(), std::tan(0.5 * arc.sweep / 4.0), 1e-9);
    CGeBorder unchanged = border;
    // The second point is far off the circle. The call answers 0 and must leave the edge as it
    // was.
    EXPECT_EQ(unchanged.ResignInTrack(p1, OdGePoint3d(1e5, 0, 0)), 0);
    EXPECT_EQ(unchanged.IsEqual(border, 1e-12), 1);
    // Points off the circle are first brought onto the carrier.
    CGeBorder extended = border;
    // Lies on the ray from the centre through p1 at 1.5 times the radius, so bringing it back onto
    // the circle must give p1.
    const OdGePoint3d off1(centre.x + (p1.x - centre.x) * 1.5, centre.y + (p1.y - centre.y) * 1.5, arc.z);
    // The last argument is 1 for a clockwise arc and 0 for a counterclockwise one.
    ASSERT_EQ(extended.ResetOnExtend(off1, p2, arc.sweep < 0.0 ? 1 : 0), 1);
    ExpectPointNear(extended.GetPointBegin(), p1, 1e-9);
    EXPECT_NEAR(extended.GetBulge(), std::tan(0.5 * arc.sweep / 4.0), 1e-9);
  }
  CGeBorder line(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0);
  ASSERT_EQ(line.ReSetInTrack(OdGePoint3d(80, 0, 0), OdGePoint3d(20, 0, 0)), 1);
  ExpectSamePoint(line.GetPointBegin(), OdGePoint3d(80, 0, 0));
  // Both points fall beyond the present ends. They are dropped at right angles onto the endless
  // line, giving x = -30 and x = 130 at y = 0.
  ASSERT_EQ(line.ResetOnExtend(OdGePoint3d(-30, 40, 0), OdGePoint3d(130, -10, 0), 0), 1);
  ExpectPointNear(line.GetPointBegin(), OdGePoint3d(-30, 0, 0), 1e-12);
  ExpectPointNear(line.GetPointEnd(), OdGePoint3d(130, 0, 0), 1e-12);
}

TEST(BorderEdit, ConcentricOffset) {
  for (const double z : {0.0, 100.0}) {
    SCOPED_TRACE(z);
    // Centre at the origin, radius 100, bulging towards +y, so a vector towards +y means outward.
    const CGeBorder half(OdGePoint3d(100, 0, z), OdGePoint3d(-100, 0, z), 1.0);
    CGeBorder outward = half;
    EXPECT_EQ(outward.MoveByZoom(OdGeVector3d(0, 1, 0), 20.0), 1);
    ExpectPointNear(outward.GetPointBegin(), OdGePoint3d(120, 0, z), 1e-9);
    ExpectPointNear(outward.GetPointEnd(), OdGePoint3d(-120, 0, z), 1e-9);
    // A concentric offset changes the radius but not the sweep, so the bulge stays.
    EXPECT_EQ(outward.GetBulge(), 1.0);
    CGeBorder inward = half;
    // The vector only tells the side; its length 5 does not matter. The distance 20 takes the
    // radius from 100 to 80.
    EXPECT_EQ(inward.MoveByZoom(OdGeVector3d(0, -5, 0), 20.0), 1);
    ExpectPointNear(inward.GetPointBegin(), OdGePoint3d(80, 0, z), 1e-9);
    CGeBorder collapsed = half;
    // The radius shrinks to nothing. The answer is 0, yet the ends have been moved to the centre,
    // so a caller cannot count on the old edge after a failure.
    EXPECT_EQ(collapsed.MoveByZoom(OdGeVector3d(0, -1, 0), 100.0), 0);
    ExpectPointNear(collapsed.GetPointBegin(), OdGePoint3d(0, 0, z), 1e-9);
    // Carried past the centre the arc would bulge the other way: no offset of that size exists.
    CGeBorder overturned = half;
    EXPECT_EQ(overturned.MoveByZoom(OdGeVector3d(0, -1, 0), 150.0), 0);
    // The radius 100 - 150 = -50 carries the begin through the centre to x = -50.
    ExpectPointNear(overturned.GetPointBegin(), OdGePoint3d(-50, 0, z), 1e-9);
  }
  CGeBorder line(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0);
  // A line is shifted along the vector by the distance, not by the vector's own length: 5 in z,
  // not 10.
  EXPECT_EQ(line.MoveByZoom(OdGeVector3d(0, 0, 2), 5.0), 1);
  ExpectPointNear(line.GetPointEnd(), OdGePoint3d(100, 0, 5), 1e-12);
}

TEST(BorderEdit, TrimmingAndKeepingInside) {
  CGeBorder line(OdGePoint3d(20, 0, 0), OdGePoint3d(100, 0, 0), 0.0);
  const CGeBorder wall(OdGePoint3d(0, -10, 0), OdGePoint3d(0, 10, 0), 0.0);
  // The first flag picks the end to move, 1 for the begin and 0 for the end. Trimming may also
  // lengthen: the begin goes out from x = 20 to the wall at x = 0.
  EXPECT_EQ(line.TrimBy(&wall, 1, 0), 1);
  ExpectPointNear(line.GetPointBegin(), OdGePoint3d(0, 0, 0), 1e-12);
  const CGeBorder parallel(OdGePoint3d(0, 10, 0), OdGePoint3d(100, 10, 0), 0.0);
  // Parallel lines never meet, so there is nothing to trim to, even with the second flag allowing
  // the other edge to be extended.
  EXPECT_EQ(line.TrimBy(&parallel, 0, 1), 0);
  EXPECT_EQ(line.TrimBy(nullptr, 0, 1), 0);
  // The wall is reached only when it is extended.
  const CGeBorder shortWall(OdGePoint3d(150, 20, 0), OdGePoint3d(150, 60, 0), 0.0);
  EXPECT_EQ(line.TrimBy(&shortWall, 0, 0), 0);
  // The wall starts at y = 20, and only its extension down to y = 0 meets the line, at x = 150.
  EXPECT_EQ(line.TrimBy(&shortWall, 0, 1), 1);
  ExpectPointNear(line.GetPointEnd(), OdGePoint3d(150, 0, 0), 1e-12);

  CGeBorder longLine(OdGePoint3d(-50, 0, 0), OdGePoint3d(150, 0, 0), 0.0);
  longLine.KeepIn(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0));
  // Ends sticking out are pulled back to the limits. The zero tolerance asks for the limit's own
  // coordinates.
  ExpectPointNear(longLine.GetPointBegin(), OdGePoint3d(0, 0, 0), 0.0);
  ExpectPointNear(longLine.GetPointEnd(), OdGePoint3d(100, 0, 0), 0.0);
  // An edge already within the limits must not be stretched to fill them.
  CGeBorder inner(OdGePoint3d(20, 0, 0), OdGePoint3d(60, 0, 0), 0.0);
  inner.KeepIn(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.0));
  ExpectPointNear(inner.GetPointBegin(), OdGePoint3d(20, 0, 0), 0.0);
  ExpectPointNear(inner.GetPointEnd(), OdGePoint3d(60, 0, 0), 0.0);
}

TEST(BorderEdit, KitCurvesAndPolylinesRoundTrip) {
  for (const ArcShape& arc : SampleArcs()) {
    SCOPED_TRACE(arc.name);
    const CGeBorder border = arc.Border();
    CGeBorder from3d;
    from3d.SetTag1(8);
    // The caller owns the new curve and has to take it off the memory manager's books before
    // deleting it.
    OdGeCurve3d* curve3d = border.CreateGeCurve3D();
    ASSERT_EQ(from3d.SetFromCurve(curve3d), 1);
    CKTMemoryManager::Instance()->RemoveMemoryInfo(curve3d, "GeBorder", __LINE__);
    delete curve3d;
    EXPECT_EQ(from3d.IsEqual(border, 1e-6), 1);
    // Setting the geometry from a curve leaves the edge's tags alone.
    EXPECT_EQ(from3d.GetTag1(), 8);
    // A 2D curve has no height, so a raised arc could not come back equal.
    if (arc.z != 0.0) continue;
    CGeBorder from2d;
    OdGeCurve2d* curve2d = border.CreateGeCurve2D();
    ASSERT_EQ(from2d.SetFromCurve(curve2d), 1);
    CKTMemoryManager::Instance()->RemoveMemoryInfo(curve2d, "GeBorder", __LINE__);
    delete curve2d;
    EXPECT_EQ(from2d.IsEqual(border, 1e-6), 1);
    KtDbPLine pl;
    border.GetPoly(pl);
    ASSERT_EQ(pl.numVerts(), 2);
    EXPECT_EQ(pl.isClosed(), 0);
    CGeBorder fromPoly;
    ASSERT_EQ(fromPoly.SetFromPoly(pl), 1);
    EXPECT_EQ(fromPoly.IsEqual(border, 1e-9), 1);
  }
  // A 3D arc that is not flat does not make an edge.
  const OdGeCircArc3d tilted(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 100), OdGePoint3d(200, 0, 0));
  CGeBorder border;
  EXPECT_EQ(border.SetFromCurve(&tilted), 0);
  // The cast chooses the 2D overload for the null pointer, which must be answered with 0.
  EXPECT_EQ(border.SetFromCurve(static_cast<const OdGeCurve2d*>(nullptr)), 0);

  KtDbPLine pl;
  pl.addVertexAt(0, OdGePoint2d(0, 0), 0.0);
  // One vertex makes no segment.
  EXPECT_EQ(border.SetFromPoly(pl), 0);
  pl.addVertexAt(1, OdGePoint2d(100, 0), 0.5);
  pl.addVertexAt(2, OdGePoint2d(100, 100), 0.0);
  pl.setBulgeAt(0, 0.25);
  pl.setClosed(1);
  // Only the first segment is taken: the 0.5 on the second vertex, the third vertex and the
  // closing segment have no effect.
  ASSERT_EQ(border.SetFromPoly(pl), 1);
  EXPECT_EQ(border.IsEqual(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0), 0.25), 1e-12), 1);
}

}  // namespace

/*
 * Checks that CSectionMatching recognises one closed outline as a moved, turned or mirrored copy
 * of another and returns the transform between them. Most tests build an outline, carry it off
 * with Placement, ask for the matrix or for the mirror flag and angle, and confirm with
 * CarriesOnto that the answer leads to the target. Others set the limits: small differences in
 * shape, open outlines, and polylines whose normal points down. The static calls take both
 * outlines, while an object keeps one source for many targets.
 */
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/section/CSectionMatching.h>
#include <ktgeo/section/CStandardSection.h>

#include "SectionTestSupport.h"

namespace {

using section_test::Build;
using section_test::BuiltCatalogue;
using section_test::CatalogueCase;
using section_test::Polyline;
using section_test::Restarted;
using section_test::SameCycle;
using section_test::Transformed;
using section_test::Vertices;

constexpr double kPi = std::numbers::pi;

// Mirrors x when asked, then turns about the origin, then moves.
OdGeMatrix3d Placement(bool mirror, double angle, double dx, double dy) {
  // preMultBy puts each new matrix on the left, so the product is translation * rotation * mirror
  // and the mirror acts first. With a mirror and a quarter turn, (1, 0) goes to (-1, 0), then to
  // (0, -1), and is then moved by dx and dy.
  OdGeMatrix3d matrix;
  if (mirror) matrix.setToMirroring(OdGePlane::kYZPlane);
  OdGeMatrix3d rotation;
  rotation.setToRotation(angle, OdGeVector3d::kZAxis);
  matrix.preMultBy(rotation);
  OdGeMatrix3d translation;
  translation.setToTranslation(OdGeVector3d(dx, dy, 0));
  matrix.preMultBy(translation);
  return matrix;
}

KtDbPLine Standardized(const KtDbPLine& pl) {
  KtDbPLine out(pl);
  CStandardSection::Standardization(out);
  return out;
}

// Whether `matrix` carries `a` onto `b`: the same closed outline, arcs included.
testing::AssertionResult CarriesOnto(const KtDbPLine& a, const OdGeMatrix3d& matrix, const KtDbPLine& b) {
  // Both sides are put into standard form first, since a matching outline may start at another
  // vertex or run the other way round.
  return SameCycle(Standardized(Transformed(a, matrix)), Standardized(b), 1e-6, 1e-9);
}

TEST(SectionMatching, EveryBuiltOutlineMatchesItsMovedAndMirroredCopies) {
  // The fixed seed gives the same sequence on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> angles(0.0, 2 * kPi);
  std::uniform_real_distribution<double> offsets(-5000.0, 5000.0);
  for (const CatalogueCase& section : BuiltCatalogue()) {
    SCOPED_TRACE(section.name);
    const KtDbPLine a = Build(section);
    for (bool mirror : {false, true}) {
      for (int trial = 0; trial < 3; ++trial) {
        const OdGeMatrix3d placement = Placement(mirror, angles(random), offsets(random), offsets(random));
        // The modulo keeps the start inside outlines of two vertices, where trial 2 starts at 0
        // again.
        const int start = trial % a.numVerts();
        const KtDbPLine b = Restarted(Transformed(a, placement), start, trial == 1);
        SCOPED_TRACE(testing::Message() << (mirror ? "mirrored" : "turned") << " trial " << trial);

        OdGeMatrix3d matrix;
        // The matrix is judged by where it carries the outline, not by comparing it with
        // placement: a symmetric outline fits in several ways, and any of them is right.
        ASSERT_TRUE(CSectionMatching::GetMatrix(a, b, matrix));
        EXPECT_TRUE(CarriesOnto(a, matrix, b));
        EXPECT_TRUE(CSectionMatching::IsSectionMatching(b, a));

        // The flag and the angle describe the same carrying as the matrix.
        bool mirrored = false;
        // Starts outside the valid range of 0 up to 2 pi, so an angle that is never written fails
        // the checks below.
        double angle = -1.0;
        ASSERT_TRUE(CSectionMatching::GetMatrix(a, b, mirrored, angle));
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, 2 * kPi);
        // Rebuilds the turning part with the mirror applied before the rotation. Code that uses
        // the flag and angle must keep this order, because the other order gives a different
        // transform.
        const OdGeMatrix3d linear = Placement(mirrored, angle, 0, 0);
        for (unsigned row = 0; row < 2; ++row) {
          for (unsigned column = 0; column < 2; ++column)
            EXPECT_NEAR(matrix(row, column), linear(row, column), 1e-9);
        }
      }
    }
  }
}

TEST(SectionMatching, TurnedLGivesItsAngle) {
  const KtDbPLine l = Build({"L", CGeoTypeParam::kLSection, {60, 240, 180, 50}});
  const KtDbPLine turned = Transformed(l, Placement(false, kPi / 2, 500, 300));
  bool mirrored = true;
  double angle = 0.0;
  ASSERT_TRUE(CSectionMatching::GetMatrix(l, turned, mirrored, angle));
  EXPECT_FALSE(mirrored);
  EXPECT_NEAR(angle, kPi / 2, 1e-9);

  OdGeMatrix3d matrix;
  ASSERT_TRUE(CSectionMatching::GetMatrix(l, turned, matrix));
  const auto from = Vertices(l);
  const auto to = Vertices(turned);
  // The L has no symmetry, so only one placement fits and each vertex must land on the one with
  // the same index.
  for (size_t i = 0; i < from.size(); ++i) {
    const OdGePoint3d image = matrix * OdGePoint3d(from[i].x, from[i].y, 0);
    EXPECT_NEAR(image.x, to[i].x, 1e-9);
    EXPECT_NEAR(image.y, to[i].y, 1e-9);
  }
}

TEST(SectionMatching, FirstFittingStartWins) {
  // The half-turn symmetry of the rectangle lets the turn by 3pi/2 fit first.
  const KtDbPLine rectangle = Build({"rectangle", CGeoTypeParam::kRectangle, {200, 100}});
  bool mirrored = true;
  double angle = 0.0;
  // A rectangle turned by pi/2 also fits by 3 pi/2 and by mirrored placements. The result depends
  // on the order in which fits are tried, so a change of that order shows up here.
  ASSERT_TRUE(CSectionMatching::GetMatrix(rectangle, Transformed(rectangle, Placement(false, kPi / 2, 0, 0)),
                                          mirrored, angle));
  EXPECT_FALSE(mirrored);
  EXPECT_NEAR(angle, 3 * kPi / 2, 1e-9);
}

TEST(SectionMatching, MirrorImageNeedsTheMirror) {
  const KtDbPLine l = Build({"L", CGeoTypeParam::kLSection, {60, 240, 180, 50}});
  const KtDbPLine image = Transformed(l, Placement(true, 0.0, 0, 0));
  bool mirrored = false;
  double angle = -1.0;
  ASSERT_TRUE(CSectionMatching::GetMatrix(l, image, mirrored, angle));
  EXPECT_TRUE(mirrored);
  OdGeMatrix3d matrix;
  ASSERT_TRUE(CSectionMatching::GetMatrix(l, image, matrix));
  // A half turn about an axis in the plane would give the same picture, but with a positive
  // determinant and the normal facing down. The negative determinant shows a real reflection.
  EXPECT_LT(matrix.det(), 0.0);
  EXPECT_TRUE(CarriesOnto(l, matrix, image));
  // A true reflection keeps the outline in the plane, facing up, with its arcs turned.
  const KtDbPLine carried = Transformed(l, matrix);
  EXPECT_NEAR(carried.normal().z, 1.0, 1e-12);
}

// The same outline in plan held by a polyline whose normal points down, which carries the other sign of
// bulge for each arc.
KtDbPLine SeenFromBelow(const KtDbPLine& pl) {
  KtDbPLine below(pl);
  below.setNormal(OdGeVector3d(0, 0, -1));
  // The sign of a bulge is read against the normal: an arc of 0.5 seen from above is held as -0.5
  // from below.
  for (int i = 0; i < below.numVerts(); ++i)
    below.setBulgeAt(i, -pl.getBulgeAt(i));
  return below;
}

TEST(SectionMatching, OutlinesSeenFromBelowAreComparedInPlan) {
  const OdGeMatrix3d turned = Placement(false, kPi / 3, 400, -250);
  for (const CatalogueCase& entry : BuiltCatalogue()) {
    SCOPED_TRACE(entry.name);
    const KtDbPLine drawn = Build(entry);
    const KtDbPLine target = Transformed(drawn, turned);
    bool mirrored = true;
    double angle = -1.0;
    ASSERT_TRUE(CSectionMatching::GetMatrix(SeenFromBelow(drawn), target, mirrored, angle));
    bool mirroredInPlan = true;
    double angleInPlan = -1.0;
    ASSERT_TRUE(CSectionMatching::GetMatrix(drawn, target, mirroredInPlan, angleInPlan));
    EXPECT_EQ(mirrored, mirroredInPlan);
    // Symmetric sections fit at several angles, so equal angles also show that the normal does not
    // change which fit is found first.
    EXPECT_NEAR(angle, angleInPlan, 1e-9);
    OdGeMatrix3d matrix;
    ASSERT_TRUE(CSectionMatching::GetMatrix(drawn, SeenFromBelow(target), matrix));
    EXPECT_TRUE(CarriesOnto(drawn, matrix, target));
  }
}

TEST(SectionMatching, NearlyAlikeOutlinesDoNotMatch) {
  struct Row {
    const char* name;
    KtDbPLine a;
    KtDbPLine b;
    bool matches;
  };
  auto rectangle = [](double width, double height) {
    return Polyline({{0, 0, 0}, {width, 0, 0}, {width, height, 0}, {0, height, 0}});
  };
  // A notch whose top is an arc over a chord of 10.
  auto arched = [](double bulge) {
    // On this chord the rise is five times the bulge: 1.5 for 0.3, 1.7 for 0.34 and 1.8 for 0.36.
    // The areas barely differ, so these rows test the comparison of the bulges.
    return Polyline({{0, 0, 0}, {200, 0, 0}, {200, 100, 0}, {105, 100, bulge}, {95, 100, 0}, {0, 100, 0}});
  };
  // The squares of 100 and 100.4 have areas of 10000 and 10080.16 and are still told apart. The
  // bulge rows place the tolerance between 0.04 and 0.06. The last row is the same square with an
  // extra vertex on one side: vertices are compared, not just the shape.
  const Row rows[] = {
      {"areas differ by 150", rectangle(200, 100), rectangle(201.5, 100), false},
      {"squares of 100 and 100.5", rectangle(100, 100), rectangle(100.5, 100.5), false},
      {"squares of 100 and 100.4", rectangle(100, 100), rectangle(100.4, 100.4), false},
      {"squares of 100, moved", rectangle(100, 100),
       Transformed(rectangle(100, 100), Placement(false, 0.3, 7, 9)), true},
      {"bulge 0.04 larger", arched(0.3), arched(0.34), true},
      {"bulge 0.06 larger", arched(0.3), arched(0.36), false},
      {"different vertex counts", rectangle(100, 100),
       Polyline({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CSectionMatching::IsSectionMatching(row.a, row.b), row.matches);
  }
}

TEST(SectionMatching, KeptSourceIsComparedWithManyTargets) {
  CSectionMatching matching;
  const KtDbPLine l = Build({"L", CGeoTypeParam::kLSection, {60, 240, 180, 50}});
  OdGeMatrix3d matrix;
  // Without a source there is nothing to compare with, and the call returns false.
  EXPECT_FALSE(matching.GetMatrix(l, matrix));

  ASSERT_TRUE(matching.SetSourceSection(l));
  const KtDbPLine targets[] = {
      Transformed(l, Placement(false, 1.0, 100, 200)),
      Transformed(l, Placement(true, 2.0, -300, 40)),
      Transformed(l, Placement(false, 4.0, 0, 0)),
  };
  for (const KtDbPLine& target : targets) {
    ASSERT_TRUE(matching.GetMatrix(target, matrix));
    EXPECT_TRUE(CarriesOnto(l, matrix, target));
  }
  // A target that does not fit gives false; the source stays usable, as the later call with
  // targets[0] shows.
  EXPECT_FALSE(matching.GetMatrix(Build({"T", CGeoTypeParam::kTSection, {80, 40, 120, 30, 200}}), matrix));

  // A refused source leaves the kept one in place.
  KtDbPLine open(l);
  open.setClosed(0);
  EXPECT_FALSE(matching.SetSourceSection(open));
  EXPECT_TRUE(matching.GetMatrix(targets[0], matrix));

  // Copy construction and assignment must both bring the kept source along, so the assigned object
  // can match without a SetSourceSection of its own.
  const CSectionMatching copy(matching);
  CSectionMatching assigned;
  assigned = copy;
  EXPECT_TRUE(assigned.GetMatrix(targets[1], matrix));
  EXPECT_TRUE(CarriesOnto(l, matrix, targets[1]));
}

TEST(SectionMatching, OpenOrTinyOutlinesAreRefused) {
  const KtDbPLine square = Polyline({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}});
  KtDbPLine open(square);
  open.setClosed(0);
  const KtDbPLine single = Polyline({{0, 0, 0}});
  OdGeMatrix3d matrix;
  // The matrix starts as a known translation, not as the identity, so the test can tell that a
  // refused call leaves the output untouched.
  matrix.setToTranslation(OdGeVector3d(1, 2, 3));
  const OdGeMatrix3d before = matrix;
  EXPECT_FALSE(CSectionMatching::GetMatrix(open, square, matrix));
  EXPECT_FALSE(CSectionMatching::GetMatrix(square, single, matrix));
  EXPECT_TRUE(matrix.isEqualTo(before));
}

}  // namespace

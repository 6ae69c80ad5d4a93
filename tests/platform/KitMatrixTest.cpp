#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeLine2d.h>
#include <ktgeo/platform/kit/OdGeLine3d.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

namespace {

constexpr double kPi = std::numbers::pi;

OdResult codeOf(void (*action)()) {
  try {
    action();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

OdResult g_lastRaised = eOk;
void recordLast(OdResult code, const char*) {
  g_lastRaised = code;
}

void expectEntries(const OdGeMatrix3d& m, const double (&expected)[4][4], double tol) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(m.entry[i][j], expected[i][j], tol) << "entry " << i << "," << j;
  }
}

void expectPoint(const OdGePoint3d& actual, const OdGePoint3d& expected, double tol) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// A random affine matrix: a rotation about a random axis through a far centre, a non-uniform scale and a
// translation around one million.
OdGeMatrix3d randomAffine(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> far(-2e6, 2e6);
  std::uniform_real_distribution<double> scale(0.1, 20.0);
  OdGeMatrix3d scaling;
  scaling.entry[0][0] = scale(random);
  scaling.entry[1][1] = scale(random);
  scaling.entry[2][2] = scale(random);
  const OdGeVector3d axis(unit(random), unit(random), unit(random) + 2.0);
  return OdGeMatrix3d::translation(OdGeVector3d(far(random), far(random), far(random))) *
         OdGeMatrix3d::rotation(4.0 * unit(random), axis, OdGePoint3d(far(random), far(random), 0.0)) *
         scaling;
}

TEST(KitMatrix, RotationsMatchHandComputedMatrices) {
  // A quarter turn about Z: x -> y, y -> -x, exact.
  const double quarterZ[4][4] = {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  expectEntries(OdGeMatrix3d::rotation(kPi / 2.0, OdGeVector3d(0, 0, 300)), quarterZ, 0.0);

  // A turn by t about X: y -> (0, cos t, sin t).
  const double t = 0.7;
  const double c = std::cos(t);
  const double s = std::sin(t);
  const double aboutX[4][4] = {{1, 0, 0, 0}, {0, c, -s, 0}, {0, s, c, 0}, {0, 0, 0, 1}};
  expectEntries(OdGeMatrix3d::rotation(t, OdGeVector3d::kXAxis), aboutX, 1e-15);
  const double aboutY[4][4] = {{c, 0, s, 0}, {0, 1, 0, 0}, {-s, 0, c, 0}, {0, 0, 0, 1}};
  expectEntries(OdGeMatrix3d::rotation(t, OdGeVector3d(0, 5, 0)), aboutY, 1e-15);

  // A half turn about the vertical axis through (1000, 2000): t = 2·centre.
  const double halfTurn[4][4] = {{-1, 0, 0, 2000}, {0, -1, 0, 4000}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  expectEntries(OdGeMatrix3d::rotation(kPi, OdGeVector3d::kZAxis, OdGePoint3d(1000, 2000, 50)), halfTurn,
                0.0);

  EXPECT_EQ(codeOf([] { OdGeMatrix3d::rotation(1.0, OdGeVector3d::kZero); }), eDegenerateInput);
}

TEST(KitMatrix, RotationsAreOrthonormalAndKeepTheirAxis) {
  std::mt19937 random(99);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 200; ++i) {
    const OdGeVector3d axis(unit(random) * 500, unit(random) * 500, unit(random) * 500);
    const OdGePoint3d centre(unit(random) * 1e6, unit(random) * 1e6, unit(random) * 1e6);
    const double angle = 7.0 * unit(random);
    const OdGeMatrix3d r = OdGeMatrix3d::rotation(angle, axis, centre);
    EXPECT_NEAR(r.det(), 1.0, 1e-12);
    OdGeMatrix3d linear = r;
    linear.setTranslation(OdGeVector3d::kZero);
    EXPECT_TRUE((linear.transpose() * linear).isIdentity(OdGeTol(1e-14, 0)));
    // Points on the axis stay where they are.
    expectPoint(r * (centre + axis * 3.0), centre + axis * 3.0, 1e-6);
    // A point off the axis turns by the angle about it.
    const OdGeVector3d offset = axis.perpVector() * 250.0;
    const OdGeVector3d turned = (r * (centre + offset)) - centre;
    EXPECT_NEAR(turned.length(), 250.0, 1e-6);
    const double expected = std::remainder(angle, 2.0 * kPi);
    EXPECT_NEAR(std::remainder(offset.angleTo(turned, axis) - expected, 2.0 * kPi), 0.0, 1e-9);
  }
}

TEST(KitMatrix, ProductAppliesTheRightFactorFirst) {
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0));
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(kPi / 2.0, OdGeVector3d::kZAxis);
  const OdGePoint3d p(100, 0, 0);
  expectPoint((move * turn) * p, OdGePoint3d(100, 100, 0), 0.0);
  expectPoint((turn * move) * p, OdGePoint3d(0, 200, 0), 0.0);

  OdGeMatrix3d m = turn;
  m.preMultBy(move);
  EXPECT_TRUE(m.isEqualTo(move * turn));
  m = turn;
  m.postMultBy(move);
  EXPECT_TRUE(m.isEqualTo(turn * move));
  m = turn;
  m *= move;
  EXPECT_TRUE(m.isEqualTo(turn * move));
  // A product written into one of its own factors.
  m = turn;
  m.setToProduct(m, m);
  EXPECT_TRUE(m.isEqualTo(OdGeMatrix3d::rotation(kPi, OdGeVector3d::kZAxis)));
}

TEST(KitMatrix, InverseTimesMatrixIsIdentity) {
  std::mt19937 random(12345);
  for (int i = 0; i < 300; ++i) {
    const OdGeMatrix3d m = randomAffine(random);
    const OdGeMatrix3d inverse = m.inverse();
    // The translations reach a few million, so the products are compared entry by entry with a bound that
    // grows with them.
    EXPECT_TRUE((inverse * m).isIdentity(OdGeTol(1e-8, 0))) << i;
    EXPECT_TRUE((m * inverse).isIdentity(OdGeTol(1e-8, 0))) << i;
    const OdGePoint3d p(1234.5, -6789.0, 42.0);
    expectPoint(inverse * (m * p), p, 1e-6);
    EXPECT_NEAR(inverse.det() * m.det(), 1.0, 1e-9);
  }

  // A projective matrix goes through the general elimination.
  OdGeMatrix3d projective = randomAffine(random);
  projective.entry[3][0] = 0.001;
  projective.entry[3][2] = -0.002;
  EXPECT_TRUE((projective.inverse() * projective).isIdentity(OdGeTol(1e-8, 0)));
  const OdGePoint3d q(100, 200, 300);
  expectPoint(projective.inverse() * (projective * q), q, 1e-6);
}

TEST(KitMatrix, SingularMatricesRaise147) {
  EXPECT_EQ(codeOf([] { OdGeMatrix3d::scaling(0.0).inverse(); }), eSingularMatrix);
  // A frame whose third axis lies in the plane of the other two.
  EXPECT_EQ(codeOf([] {
              OdGeMatrix3d m;
              m.setCoordSystem(OdGePoint3d(1e6, 0, 0), OdGeVector3d(100, 0, 0), OdGeVector3d(0, 100, 0),
                               OdGeVector3d(100, 100, 0));
              m.inverse();
            }),
            eSingularMatrix);
  EXPECT_EQ(codeOf([] {
              OdGeMatrix3d m;
              m.entry[3][3] = 0.0;
              m.inverse();
            }),
            eSingularMatrix);
  // Singularity is a matter of shape, not of size: a tiny uniform scale inverts.
  const OdGeMatrix3d tiny = OdGeMatrix3d::translation(OdGeVector3d(1000, 0, 0)) * OdGeMatrix3d::scaling(1e-6);
  EXPECT_FALSE(tiny.isSingular());
  EXPECT_TRUE((tiny.inverse() * tiny).isIdentity(OdGeTol(1e-9, 0)));
  EXPECT_TRUE(OdGeMatrix3d::scaling(0.0).isSingular());

  // With a handler that returns, the inverse of a singular matrix is the matrix itself.
  g_lastRaised = eOk;
  OdErrorHandlerScope scope(&recordLast);
  const OdGeMatrix3d flat = OdGeMatrix3d::scaling(0.0);
  EXPECT_TRUE(flat.inverse().isEqualTo(flat));
  EXPECT_EQ(g_lastRaised, eSingularMatrix);
}

TEST(KitMatrix, MirroringAboutPlanesAndLines) {
  // The YZ plane: x -> -x.
  const double yz[4][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  expectEntries(OdGeMatrix3d::mirroring(OdGePlane::kYZPlane), yz, 0.0);
  // The plane x = 500: x -> 1000 - x.
  const double shifted[4][4] = {{-1, 0, 0, 1000}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  expectEntries(OdGeMatrix3d().setToMirroringPlane(OdGePoint3d(500, 7, 9), OdGeVector3d(3, 0, 0)), shifted,
                0.0);
  // The line through the origin along Y: (x, y, z) -> (-x, y, -z).
  const double yLine[4][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}};
  expectEntries(OdGeMatrix3d::mirroring(OdGeLine3d::kYAxis), yLine, 0.0);

  // The oblique plane x + y = 200 swaps the roles of x and y about it.
  const OdGePlane oblique(OdGePoint3d(100, 100, 0), OdGeVector3d(1, 1, 0));
  const OdGeMatrix3d m = OdGeMatrix3d::mirroring(oblique);
  expectPoint(m * OdGePoint3d(0, 0, 50), OdGePoint3d(200, 200, 50), 1e-12);
  expectPoint(m * OdGePoint3d(1e6, 0, 0), OdGePoint3d(200, 200 - 1e6, 0), 1e-6);
  EXPECT_NEAR(m.det(), -1.0, 1e-15);
  EXPECT_TRUE((m * m).isIdentity(OdGeTol(1e-12, 0)));

  // An oblique line: points on it stay, a point off it goes to the other side at the same distance.
  const OdGeLine3d line(OdGePoint3d(100, 200, 300), OdGeVector3d(1, 2, 2));
  const OdGeMatrix3d half = OdGeMatrix3d::mirroring(line);
  expectPoint(half * OdGePoint3d(101, 202, 302), OdGePoint3d(101, 202, 302), 1e-12);
  const OdGePoint3d off(400, 200, 300);
  const OdGeVector3d along(1, 2, 2);
  const OdGePoint3d foot =
      OdGePoint3d(100, 200, 300) + along * ((off - OdGePoint3d(100, 200, 300)).dotProduct(along) / 9.0);
  expectPoint(half * off, foot + (foot - off), 1e-9);
  EXPECT_NEAR(half.det(), 1.0, 1e-15);

  // Through a point: p -> 2c - p.
  expectPoint(OdGeMatrix3d::mirroring(OdGePoint3d(100, 0, -50)) * OdGePoint3d(300, 10, 0),
              OdGePoint3d(-100, -10, -100), 0.0);

  EXPECT_EQ(codeOf([] { OdGeMatrix3d().setToMirroringPlane(OdGePoint3d::kOrigin, OdGeVector3d::kZero); }),
            eDegenerateInput);
}

TEST(KitMatrix, CoordinateSystems) {
  const OdGePoint3d origin(1e6, 2e6, 300);
  const OdGeVector3d x(0, 1, 0);
  const OdGeVector3d y(-1, 0, 0);
  const OdGeVector3d z(0, 0, 1);
  OdGeMatrix3d frame;
  frame.setCoordSystem(origin, x, y, z);
  // The axes are the columns and the origin the translation.
  const double expected[4][4] = {{0, -1, 0, 1e6}, {1, 0, 0, 2e6}, {0, 0, 1, 300}, {0, 0, 0, 1}};
  expectEntries(frame, expected, 0.0);
  expectPoint(frame * OdGePoint3d(100, 200, 5), OdGePoint3d(1e6 - 200, 2e6 + 100, 305), 0.0);

  OdGePoint3d originBack;
  OdGeVector3d xBack, yBack, zBack;
  frame.getCoordSystem(originBack, xBack, yBack, zBack);
  EXPECT_TRUE(originBack.isEqualTo(origin));
  EXPECT_TRUE(xBack.isEqualTo(x) && yBack.isEqualTo(y) && zBack.isEqualTo(z));

  // Aligning one frame with another carries its origin and axes onto the other's.
  const OdGePoint3d fromOrigin(500, 0, 0);
  const OdGeVector3d fromX(1, 1, 0), fromY(-1, 1, 0), fromZ(0, 0, 2);
  OdGeMatrix3d align;
  align.setToAlignCoordSys(fromOrigin, fromX, fromY, fromZ, origin, x, y, z);
  expectPoint(align * fromOrigin, origin, 1e-6);
  expectPoint(align * (fromOrigin + fromX), origin + x, 1e-6);
  expectPoint(align * (fromOrigin + fromY), origin + y, 1e-6);
  expectPoint(align * (fromOrigin + fromZ), origin + z, 1e-6);
}

TEST(KitMatrix, HomogeneousPointsDivideByTheFourthRow) {
  OdGeMatrix3d perspective;
  perspective.entry[3][2] = 0.01;  // w = 1 + z / 100
  OdGePoint3d p(300, -600, 100);
  p.transformBy(perspective);
  expectPoint(p, OdGePoint3d(150, -300, 50), 1e-12);
  // Vectors see only the linear part: no translation, no division.
  OdGeMatrix3d moved = OdGeMatrix3d::translation(OdGeVector3d(1e6, 0, 0));
  moved.entry[3][2] = 0.01;
  EXPECT_TRUE((moved * OdGeVector3d(3, 4, 100)).isEqualTo(OdGeVector3d(3, 4, 100)));
  EXPECT_EQ(codeOf([] { OdGeMatrix3d()(4, 0); }), eInvalidIndex);
  EXPECT_EQ(codeOf([] { OdGeMatrix2d()(0, 3); }), eInvalidIndex);
}

TEST(KitMatrix, Matrix2dRotationMirroringAndInverse) {
  const OdGePoint2d centre(1e6, -1e6);
  const OdGeMatrix2d turn = OdGeMatrix2d::rotation(kPi / 2.0, centre);
  const OdGePoint2d turned = turn * OdGePoint2d(1e6 + 300, -1e6);
  EXPECT_EQ(turned.x, 1e6);
  EXPECT_EQ(turned.y, -1e6 + 300);
  const double t = 0.4;
  const OdGeMatrix2d byT = OdGeMatrix2d::rotation(t);
  EXPECT_NEAR(byT.entry[0][0], std::cos(t), 1e-16);
  EXPECT_NEAR(byT.entry[0][1], -std::sin(t), 1e-16);
  EXPECT_NEAR(byT.entry[1][0], std::sin(t), 1e-16);

  // The line y = x + 100 swaps the offsets: (x, y) -> (y - 100, x + 100).
  const OdGeMatrix2d mirror = OdGeMatrix2d::mirroring(OdGeLine2d(OdGePoint2d(0, 100), OdGeVector2d(5, 5)));
  const OdGePoint2d image = mirror * OdGePoint2d(300, 0);
  EXPECT_NEAR(image.x, -100.0, 1e-12);
  EXPECT_NEAR(image.y, 400.0, 1e-12);
  EXPECT_NEAR(mirror.det(), -1.0, 1e-15);
  EXPECT_TRUE((mirror * mirror).isIdentity(OdGeTol(1e-12, 0)));
  EXPECT_EQ(codeOf([] { OdGeMatrix2d::mirroring(OdGePoint2d(), OdGeVector2d()); }), eDegenerateInput);

  OdGeMatrix2d frame;
  frame.setCoordSystem(OdGePoint2d(1e6, 5), OdGeVector2d(2, 1), OdGeVector2d(-1, 3));
  EXPECT_TRUE((frame.inverse() * frame).isIdentity(OdGeTol(1e-9, 0)));
  EXPECT_TRUE((turn * OdGeMatrix2d(turn).invert()).isIdentity(OdGeTol(1e-9, 0)));
  OdGeMatrix2d flat;
  flat.setCoordSystem(OdGePoint2d(), OdGeVector2d(100, 100), OdGeVector2d(-200, -200));
  EXPECT_TRUE(flat.isSingular());
  EXPECT_EQ(codeOf([] {
              OdGeMatrix2d().setCoordSystem(OdGePoint2d(), OdGeVector2d(1, 2), OdGeVector2d(2, 4)).inverse();
            }),
            eSingularMatrix);
}

TEST(KitExtents, EmptyBoxAndPoints) {
  OdGeExtents3d box;
  EXPECT_FALSE(box.isValidExtents());
  EXPECT_EQ(box.minPoint().x, 1e20);
  EXPECT_EQ(box.maxPoint().z, -1e20);
  box.addPoint(OdGePoint3d(100, -200, 5));
  EXPECT_TRUE(box.isValidExtents());
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(100, -200, 5)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(100, -200, 5)));
  box.addPoint(OdGePoint3d(-300, 400, 5));
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(-300, -200, 5)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(100, 400, 5)));
  // An empty box adds nothing.
  box.addExt(OdGeExtents3d());
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(-300, -200, 5)));
  box.addExt(OdGeExtents3d(OdGePoint3d(0, 0, -10), OdGePoint3d(1, 1, 10)));
  EXPECT_TRUE(box.isEqualTo(OdGeExtents3d(OdGePoint3d(-300, -200, -10), OdGePoint3d(100, 400, 10))));
}

TEST(KitExtents, TransformedBoxHoldsTheTransformedCorners) {
  OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 200, 0));
  box.transformBy(OdGeMatrix3d::rotation(kPi / 2.0, OdGeVector3d::kZAxis));
  EXPECT_TRUE(box.isEqualTo(OdGeExtents3d(OdGePoint3d(-200, 0, 0), OdGePoint3d(0, 100, 0))));

  // Under a turn by 45 degrees the box of a square grows to the square's diagonal.
  OdGeExtents3d square(OdGePoint3d(1e6, 1e6, 0), OdGePoint3d(1e6 + 100, 1e6 + 100, 50));
  square.transformBy(
      OdGeMatrix3d::rotation(kPi / 4.0, OdGeVector3d::kZAxis, OdGePoint3d(1e6 + 50, 1e6 + 50, 0)));
  const double half = 50.0 * std::sqrt(2.0);
  EXPECT_TRUE(square.isEqualTo(OdGeExtents3d(OdGePoint3d(1e6 + 50 - half, 1e6 + 50 - half, 0),
                                             OdGePoint3d(1e6 + 50 + half, 1e6 + 50 + half, 50)),
                               OdGeTol(0, 1e-6)));

  OdGeExtents3d empty;
  empty.transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 5, 5)));
  EXPECT_FALSE(empty.isValidExtents());
  EXPECT_EQ(empty.minPoint().x, 1e20);
}

TEST(KitExtents, ContainmentAndOverlapWithTolerance) {
  const OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(100, 100, 100));
  const OdGeTol one(1e-10, 1.0);
  EXPECT_TRUE(box.contains(OdGePoint3d(100, 50, 0)));
  EXPECT_FALSE(box.contains(OdGePoint3d(100.5, 50, 0)));
  EXPECT_TRUE(box.contains(OdGePoint3d(100.5, 50, -0.5), one));
  EXPECT_TRUE(box.contains(OdGeExtents3d(OdGePoint3d(10, 10, 10), OdGePoint3d(100.5, 20, 20)), one));
  EXPECT_FALSE(box.contains(OdGeExtents3d()));

  const OdGeExtents3d touching(OdGePoint3d(100, 0, 0), OdGePoint3d(200, 100, 100));
  const OdGeExtents3d gap(OdGePoint3d(100.5, 0, 0), OdGePoint3d(200, 100, 100));
  EXPECT_FALSE(box.isDisjoint(touching));
  EXPECT_TRUE(box.isDisjoint(gap));
  EXPECT_FALSE(box.isDisjoint(gap, one));
  EXPECT_FALSE(gap.isDisjoint(box, one));
  EXPECT_TRUE(box.isDisjoint(OdGeExtents3d()));

  OdGeExtents3d grown = box;
  grown.expandBy(5.0);
  EXPECT_TRUE(grown.isEqualTo(OdGeExtents3d(OdGePoint3d(-5, -5, -5), OdGePoint3d(105, 105, 105))));
  EXPECT_TRUE(box.center().isEqualTo(OdGePoint3d(50, 50, 50)));
  OdGeExtents3d sorted;
  sorted.comparingSet(OdGePoint3d(100, 0, 7), OdGePoint3d(0, 100, -7));
  EXPECT_TRUE(sorted.isEqualTo(OdGeExtents3d(OdGePoint3d(0, 0, -7), OdGePoint3d(100, 100, 7))));
}

}  // namespace

// A matrix that holds a value that is not a number transforms nothing into anything sensible, so it must not
// pass for the identity or for any other matrix.
TEST(KitMatrix, AnEntryThatIsNotANumberEqualsNothing) {
  const double notANumber = std::nan("");
  for (int index = 0; index < 16; ++index) {
    SCOPED_TRACE(index);
    OdGeMatrix3d m;
    m.entry[index / 4][index % 4] = notANumber;
    EXPECT_FALSE(m.isIdentity(OdGeTol(1.0, 1.0)));
    EXPECT_FALSE(OdGeMatrix3d::kIdentity.isEqualTo(m));
    EXPECT_TRUE(m != m);
  }
  for (int index = 0; index < 9; ++index) {
    SCOPED_TRACE(index);
    OdGeMatrix2d m;
    m.entry[index / 3][index % 3] = notANumber;
    EXPECT_FALSE(m.isIdentity(OdGeTol(1.0, 1.0)));
    EXPECT_FALSE(OdGeMatrix2d::kIdentity.isEqualTo(m));
    EXPECT_TRUE(m != m);
  }
}

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/mesh/CPolylineDivideTool.h>
#include <ktgeo/platform/kit/OdGeCircArc2d.h>
#include <ktgeo/platform/kit/OdGeCircArc3d.h>

#include "MeshTestSupport.h"

namespace {

using mesh_test::MakePolyline;

constexpr double kPi = 3.141592653589793;
constexpr double kLoadAngle = 0.17453292519943295;

struct CountCase {
  const char* name;
  double sweep;
  double radius;
  int pieces;
};

TEST(PolylineDivide, PieceCountsFollowTheLoadTimeSettings) {
  const CountCase cases[] = {
      {"quarter circle of radius 10", kPi / 2, 10.0, 9},
      {"half circle of radius 10", kPi, 10.0, 18},
      {"small sweep takes the minimum", 0.1, 10.0, 3},
      {"long radius is limited by the piece length", kPi / 2, 10000.0, 79},
      {"quotient 100.5 gives the cap plus one", 100.5 * kLoadAngle, 1.0, 101},
      {"quotient 101.5 gives the cap", 101.5 * kLoadAngle, 1.0, 100},
      {"fraction below 0.001 is dropped", 7.0005 * kLoadAngle, 1.0, 7},
      {"fraction of 0.002 opens a piece", 7.002 * kLoadAngle, 1.0, 8},
      {"quotient 2.5 gives the minimum", 2.5 * kLoadAngle, 1.0, 3},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CPolylineDivideTool::GetArcToLineNumber(c.sweep, c.radius), c.pieces);
  }

  // The kit-arc forms measure the same quarter circle.
  const OdGeCircArc2d planArc(OdGePoint2d(5, 5), 10.0, 0.0, kPi / 2);
  EXPECT_EQ(CPolylineDivideTool::GetArcToLineNumber(planArc), 9);
  const OdGeCircArc3d spaceArc(OdGePoint3d(5, 5, 5), OdGeVector3d::kYAxis, OdGeVector3d::kXAxis, 10.0, 0.0,
                               kPi / 2);
  EXPECT_EQ(CPolylineDivideTool::GetArcToLineNumber(spaceArc), 9);
  const double quarterBulge = std::tan(kPi / 8);
  EXPECT_EQ(CPolylineDivideTool::GetArcToLineNumber(OdGePoint2d(10, 0), OdGePoint2d(0, 10), quarterBulge), 9);
  EXPECT_EQ(CPolylineDivideTool::GetArcToLineNumber(OdGePoint2d(10, 0), OdGePoint2d(0, 10), -quarterBulge),
            9);
}

TEST(PolylineDivide, CircleCountIsEvenAndIgnoresTheLength) {
  const struct {
    double angle;
    int points;
  } cases[] = {{kLoadAngle, 36}, {0.3, 20}, {0.4, 16}};
  for (const auto& c : cases) {
    const CPolylineDivideTool::SettingsScope saved;
    CPolylineDivideTool::SetArcEveryMaxAngle(c.angle);
    CPolylineDivideTool::SetArcEveryMaxLength(1.0);
    EXPECT_EQ(CPolylineDivideTool::GetCircPointNumber(), c.points) << c.angle;
  }
}

TEST(PolylineDivide, ZeroAndInvalidSettingsGiveBoundedCounts) {
  const CPolylineDivideTool::SettingsScope saved;
  CPolylineDivideTool::SetArcEveryMaxAngle(0.0);
  EXPECT_EQ(CPolylineDivideTool::GetArcToLineNumber(kPi, 100.0), 100);
  EXPECT_EQ(CPolylineDivideTool::GetCircPointNumber(), 100);
  EXPECT_EQ(CPolylineDivideTool::GetArcToLineNumber(0.0, 100.0), 3);  // 0 / 0 is not a number

  CPolylineDivideTool::SetArcEveryMaxAngle(kLoadAngle);
  CPolylineDivideTool::SetArcEveryMaxLength(0.0);
  EXPECT_EQ(CPolylineDivideTool::GetArcToLineNumber(kPi, 100.0), 100);

  CPolylineDivideTool::SetArcMaxDivideNum(7);
  CPolylineDivideTool::SetArcEveryMaxAngle(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(CPolylineDivideTool::GetArcToLineNumber(kPi, 100.0), 3);
  EXPECT_EQ(CPolylineDivideTool::GetCircPointNumber(), 8);
}

TEST(PolylineDivide, SettingsScopeRestoresWhenAnExceptionPasses) {
  const double angle = CPolylineDivideTool::GetArcEveryMaxAngle();
  const double length = CPolylineDivideTool::GetArcEveryMaxLength();
  try {
    const CPolylineDivideTool::SettingsScope saved;
    CPolylineDivideTool::SetArcEveryMaxAngle(0.01);
    CPolylineDivideTool::SetArcEveryMaxLength(5.0);
    CPolylineDivideTool::SetArcMaxDivideNum(1000);
    CPolylineDivideTool::SetArcMinDivideNum(1);
    throw std::runtime_error("interrupted");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(CPolylineDivideTool::GetArcEveryMaxAngle(), angle);
  EXPECT_EQ(CPolylineDivideTool::GetArcEveryMaxLength(), length);
  EXPECT_EQ(CPolylineDivideTool::GetArcMaxDivideNum(), 100);
  EXPECT_EQ(CPolylineDivideTool::GetArcMinDivideNum(), 3);
}

struct ArcCase {
  const char* name;
  OdGePoint3d start;
  OdGePoint3d end;
  double bulge;
};

// The centre and radius of the bulge arc from start to end, computed from the chord's perpendicular.
void ArcCircle(const ArcCase& arc, OdGePoint3d& centre, double& radius) {
  const OdGeVector3d chord = arc.end - arc.start;
  const double length = chord.length();
  const double sweep = 4.0 * std::atan(std::fabs(arc.bulge));
  radius = length / (2.0 * std::sin(sweep / 2.0));
  const double rise = radius * std::cos(sweep / 2.0);  // negative beyond a half circle
  OdGeVector3d left(-chord.y / length, chord.x / length, 0.0);
  if (arc.bulge < 0) left = -left;
  centre = arc.start + chord * 0.5 + left * rise;
}

TEST(PolylineDivide, DivisionPointsLieEvenlyOnTheArcWithinTheSettings) {
  const ArcCase cases[] = {
      {"half circle", {0, 0, 0}, {1000, 0, 0}, 1.0},
      {"clockwise quarter", {0, 0, 0}, {2000, 2000, 0}, -std::tan(kPi / 8)},
      {"large radius limited by length", {-300, 100, 0}, {5700, 100, 0}, 0.2},
      {"more than a half circle", {100, 100, 0}, {700, 100, 0}, 2.0},
      {"raised in z", {0, 0, 50}, {400, 300, 50}, 0.5},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int reversed = 0; reversed < 2; ++reversed) {
      const ArcCase arc = reversed ? ArcCase{c.name, c.end, c.start, -c.bulge} : c;
      CPolylineDivideTool tool;
      ASSERT_TRUE(tool.SetData(MakePolyline({{arc.start, arc.bulge}, {arc.end, 0.0}}, 0)));
      OdGePoint3d centre;
      double radius = 0.0;
      ArcCircle(arc, centre, radius);
      const int count = tool.GetPointNum();
      ASSERT_GE(count, 4);
      EXPECT_FALSE(tool.IsAllLine());
      EXPECT_FALSE(tool.IsClosed());
      EXPECT_TRUE(tool.GetPoint(0).isEqualTo(arc.start));
      EXPECT_TRUE(tool.GetPoint(count - 1).isEqualTo(arc.end));

      const int pieces = count - 1;
      const double sweep = 4.0 * std::atan(std::fabs(arc.bulge));
      const double pieceSweep = sweep / pieces;
      double walked = 0.0;
      for (int i = 0; i < count; ++i) {
        EXPECT_EQ(tool.IsEndPoint(i), i == 0 || i == count - 1);
        EXPECT_NEAR(tool.GetPoint(i).distanceTo(centre), radius, 1e-6 * radius);
        EXPECT_NEAR(tool.GetPoint(i).z, arc.start.z, 1e-9);
        if (i == 0) continue;
        const double chord = tool.GetPoint(i).distanceTo(tool.GetPoint(i - 1));
        EXPECT_NEAR(chord, 2.0 * radius * std::sin(pieceSweep / 2.0), 1e-6 * radius);
        walked += 2.0 * radius * std::asin(std::min(1.0, chord / (2.0 * radius)));
      }
      // The pieces add up to the arc, each within the largest sweep and length, and one piece fewer
      // would break a limit.
      EXPECT_NEAR(walked, radius * sweep, 1e-6 * radius * sweep);
      const double step = std::min(kLoadAngle, 200.0 / radius);
      EXPECT_LE(pieceSweep, step * (1.0 + 1e-9));
      if (pieces > 3) {
        EXPECT_GT(sweep / (pieces - 1), step);
      }
    }
  }
}

TEST(PolylineDivide, PolylineVerticesAndClosing) {
  const OdGePoint3d a(0, 0, 0), b(500, 0, 0), c(500, 400, 0), d(0, 400, 0);
  {
    SCOPED_TRACE("two straight segments");
    CPolylineDivideTool tool;
    ASSERT_TRUE(tool.SetData(MakePolyline({{a, 0}, {b, 0}, {c, 0}}, 0)));
    EXPECT_EQ(tool.GetPointNum(), 3);
    EXPECT_TRUE(tool.IsAllLine());
    EXPECT_FALSE(tool.IsClosed());
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(tool.IsEndPoint(i));
  }
  {
    SCOPED_TRACE("open polyline ending within 0.1 of its start closes");
    CPolylineDivideTool tool;
    ASSERT_TRUE(tool.SetData(MakePolyline({{a, 0}, {b, 0}, {c, 0}, {OdGePoint3d(0.09, -0.09, 0.05), 0}}, 0)));
    EXPECT_EQ(tool.GetPointNum(), 3);
    EXPECT_TRUE(tool.IsClosed());
    ASSERT_TRUE(tool.SetData(MakePolyline({{a, 0}, {b, 0}, {c, 0}, {OdGePoint3d(0.2, 0, 0), 0}}, 0)));
    EXPECT_EQ(tool.GetPointNum(), 4);
    EXPECT_FALSE(tool.IsClosed());
  }
  {
    SCOPED_TRACE("the last bulge counts only when closed");
    CPolylineDivideTool closedTool, openTool;
    ASSERT_TRUE(closedTool.SetData(MakePolyline({{a, 0}, {b, 0}, {c, 0}, {d, 0.5}}, 1)));
    ASSERT_TRUE(openTool.SetData(MakePolyline({{a, 0}, {b, 0}, {c, 0}, {d, 0.5}}, 0)));
    EXPECT_TRUE(closedTool.IsClosed());
    EXPECT_FALSE(closedTool.IsAllLine());
    EXPECT_GT(closedTool.GetPointNum(), 4);
    EXPECT_FALSE(closedTool.IsEndPoint(closedTool.GetPointNum() - 1));
    EXPECT_EQ(openTool.GetPointNum(), 4);
    EXPECT_TRUE(openTool.IsAllLine());
  }
  {
    SCOPED_TRACE("an arc between coincident vertices adds nothing");
    CPolylineDivideTool tool;
    ASSERT_TRUE(tool.SetData(MakePolyline({{a, 0}, {b, 1.0}, {b, 0}, {c, 0}}, 1)));
    EXPECT_EQ(tool.GetPointNum(), 4);
    EXPECT_TRUE(tool.IsAllLine());
  }
  {
    SCOPED_TRACE("no vertices leaves the tool as it was");
    CPolylineDivideTool tool;
    ASSERT_TRUE(tool.SetData(MakePolyline({{a, 0}, {b, 0}}, 0)));
    EXPECT_FALSE(tool.SetData(KtDbPLine()));
    EXPECT_EQ(tool.GetPointNum(), 2);
  }
}

TEST(PolylineDivide, BorderDivision) {
  CPolylineDivideTool tool;
  ASSERT_TRUE(tool.SetData(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(800, 0, 0), 0.00005)));
  EXPECT_EQ(tool.GetPointNum(), 2);
  EXPECT_TRUE(tool.IsAllLine());

  ASSERT_TRUE(tool.SetData(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(800, 0, 0), 1.0)));
  EXPECT_EQ(tool.GetPointNum(), 19);  // a half circle of radius 400: 18 pieces
  EXPECT_FALSE(tool.IsAllLine());
  EXPECT_NEAR(tool.GetPoint(9).distanceTo(OdGePoint3d(400, 0, 0)), 400.0, 1e-9);
  EXPECT_LT(tool.GetPoint(9).y, 0.0);  // counter-clockwise from (0, 0) to (800, 0) runs below the chord
}

TEST(PolylineDivide, SettingOverloadsApplyForTheCallOnly) {
  const KtDbPLine half = MakePolyline({{OdGePoint3d(0, 0, 0), 1.0}, {OdGePoint3d(100, 0, 0), 0.0}}, 0);
  CPolylineDivideTool tool;
  ASSERT_TRUE(tool.SetData(half, 0.5));
  EXPECT_EQ(tool.GetPointNum(), 8);  // pi / 0.5 = 6.28: 7 pieces
  EXPECT_EQ(CPolylineDivideTool::GetArcEveryMaxAngle(), kLoadAngle);
  ASSERT_TRUE(tool.SetData(half, 0.5, 10.0));
  EXPECT_EQ(tool.GetPointNum(), 17);  // a piece of 10 on radius 50 is 0.2 rad: 15.7, 16 pieces
  EXPECT_EQ(CPolylineDivideTool::GetArcEveryMaxAngle(), kLoadAngle);
  EXPECT_EQ(CPolylineDivideTool::GetArcEveryMaxLength(), 200.0);
}

TEST(PolylineDivide, PointListsAndCopies) {
  OdArray<OdGePoint3d> square;
  square.append(OdGePoint3d(0, 0, 0));
  square.append(OdGePoint3d(300, 0, 0));
  square.append(OdGePoint3d(300, 300, 0));
  square.append(OdGePoint3d(0, 300, 0));
  KtArray<bool> flags;
  flags.Add(true);
  flags.Add(false);
  flags.Add(true);

  CPolylineDivideTool tool;
  EXPECT_FALSE(tool.SetData(square, flags, true));  // one flag short
  flags.Add(true);
  ASSERT_TRUE(tool.SetData(square, flags, true));
  EXPECT_FALSE(tool.IsAllLine());
  EXPECT_FALSE(tool.SetData(OdArray<OdGePoint3d>(), true));
  OdArray<OdGePoint3d> two;
  two.append(square[0]);
  two.append(square[1]);
  EXPECT_FALSE(tool.SetData(two, true));
  EXPECT_EQ(tool.GetPointNum(), 4);

  EXPECT_TRUE(tool.PtIsIn(OdGePoint3d(150, 150, 0)));
  EXPECT_TRUE(tool.PtIsIn(OdGePoint3d(300, 150, 0)));
  EXPECT_FALSE(tool.PtIsIn(OdGePoint3d(450, 150, 0)));

  CPolylineDivideTool copy(tool);
  copy.Reverse();
  EXPECT_TRUE(copy.GetPoint(0).isEqualTo(square[3]));
  EXPECT_FALSE(copy.IsEndPoint(2));
  EXPECT_TRUE(tool.GetPoint(0).isEqualTo(square[0]));  // the original kept its order
  const CPolylineDivideTool& alias = copy;
  copy = alias;
  EXPECT_EQ(copy.GetPointNum(), 4);
  copy = tool;
  EXPECT_FALSE(copy.IsEndPoint(1));

  EXPECT_THROW(tool.GetPoint(4), OdError);
  EXPECT_THROW(tool.SetPoint(-1, OdGePoint3d()), OdError);

  ASSERT_TRUE(tool.SetData(square, false));
  EXPECT_FALSE(tool.PtIsIn(OdGePoint3d(150, 150, 0)));
  const OdGeExtents3d box = tool.getGeomExtents();
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(300, 300, 0)));
  tool.Release();
  EXPECT_FALSE(tool.getGeomExtents().isValidExtents());
}

TEST(PolylineDivide, NormalAndOrientation) {
  OdArray<OdGePoint3d> points;
  points.append(OdGePoint3d(0, 0, 0));
  points.append(OdGePoint3d(100, 0, 0));
  points.append(OdGePoint3d(200, 0, 0));
  points.append(OdGePoint3d(200, 0, 100));
  CPolylineDivideTool tool;
  ASSERT_TRUE(tool.SetData(points, true));
  // The third point continues the first edge, so the fourth spans the normal.
  const OdGeVector3d normal = tool.normal();
  EXPECT_TRUE(normal.isParallelTo(OdGeVector3d::kYAxis));
  EXPECT_NEAR(normal.y, -10000.0, 1e-6);
  EXPECT_TRUE(tool.IsConterClock_Plane(OdGeVector3d(0, -1, 0)));
  EXPECT_FALSE(tool.IsConterClock_Plane(OdGeVector3d(0, 1, 0)));

  OdArray<OdGePoint3d> square;
  square.append(OdGePoint3d(0, 0, 20));
  square.append(OdGePoint3d(0, 300, 20));
  square.append(OdGePoint3d(300, 300, 20));
  square.append(OdGePoint3d(300, 0, 20));
  ASSERT_TRUE(tool.SetData(square, true));
  EXPECT_FALSE(tool.IsConterClock());
  EXPECT_TRUE(tool.IsConterClock_Plane(OdGeVector3d(0, 0, -1)));
  EXPECT_FALSE(tool.IsConterClock_Plane(OdGeVector3d(0, 0, 1)));

  // A clockwise loop is built the other way round, with an upward normal.
  KtDbPLine built;
  ASSERT_TRUE(tool.GetData(built));
  ASSERT_EQ(built.numVerts(), 4);
  EXPECT_TRUE(built.isClosed());
  OdGePoint3d first;
  built.getPointAt(0, first);
  EXPECT_TRUE(first.isEqualTo(square[3]));
  EXPECT_GT(built.normal().z, 0.0);

  KtDbPLine plan;
  ASSERT_TRUE(tool.GetData_2DPolyline(plan));
  ASSERT_EQ(plan.numVerts(), 4);
  plan.getPointAt(1, first);
  EXPECT_TRUE(first.isEqualTo(OdGePoint3d(0, 300, 0)));

  ASSERT_TRUE(tool.SetOnPlane(OdGeVector3d::kZAxis, OdGePlane(OdGePoint3d(0, 0, 500), OdGeVector3d::kZAxis)));
  EXPECT_NEAR(tool.GetPoint(2).z, 500.0, 1e-9);
  EXPECT_FALSE(tool.SetOnPlane(OdGeVector3d::kXAxis, OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis)));
}

}  // namespace

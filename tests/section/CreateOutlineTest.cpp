/*
 * Checks the outlines that CGeoTypeCreate draws for each section type against dimensions worked
 * out separately. For every entry of BuiltCatalogue, Expected gives area and bounding box and
 * ExpectedVertexCount the number of vertices, and the built polyline must agree with all three.
 * Further tests pin down exact vertices, arc bulges, cusps and the effect of the placement matrix.
 * The rest fix how the entry points fail: most unfit values give false, while a missing value of a
 * round-ended type throws.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/calc/CClockWiseJudge.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/section/CGeoTypeCreate.h>

#include "SectionTestSupport.h"

namespace {

using section_test::Area;
using section_test::Build;
using section_test::BuiltCatalogue;
using section_test::CatalogueCase;
using section_test::MakeParam;
using section_test::Vertices;

constexpr double kPi = std::numbers::pi;
constexpr double kLengthTol = 1e-6;

// The area of the circular segment with this chord and rise, from the circle through its three points.
double SegmentArea(double chord, double rise) {
  // For chord 200 and rise 50 the radius is 40000 / 400 + 25 = 125 and the half angle is
  // atan2(100, 75). When the rise exceeds the radius, radius - rise is negative and atan2 returns
  // more than a quarter turn, so the same formula covers the major arc.
  const double radius = chord * chord / (8 * rise) + rise / 2;
  const double angle = 2 * std::atan2(chord / 2, radius - rise);
  return radius * radius / 2 * (angle - std::sin(angle));
}

// The area that two circles of radius r whose centres lie d apart have in common.
double LensArea(double r, double d) {
  // Holds for 0 <= d <= 2r: d = 0 gives the whole circle and d = 2r gives 0. Beyond that acos has
  // no real value.
  return 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d);
}

struct Dimensions {
  double area;
  double minX, minY, maxX, maxY;
};

// The area and the box of each catalogue outline, from its drawn dimensions: shapes taken apart into
// rectangles, trapezoids, triangles and circle parts.
Dimensions Expected(const CatalogueCase& section) {
  // The values keep the order in which the builder takes them. The origin differs by type: often
  // the middle of a web and of one flange, sometimes the chord or the widest line, which is why
  // the boxes are not symmetric.
  const std::vector<double>& p = section.values;
  switch (section.type) {
    case CGeoTypeParam::kRectangle:
      return {p[0] * p[1], -p[0] / 2, -p[1] / 2, p[0] / 2, p[1] / 2};
    case CGeoTypeParam::kCircle:
      return {kPi * p[0] * p[0] / 4, -p[0] / 2, -p[0] / 2, p[0] / 2, p[0] / 2};
    case CGeoTypeParam::kTSection:
      // Left flange, web, right flange, flange height, web depth. {80, 40, 120, 30, 200} gives an
      // area of 240 * 30 + 40 * 200 = 15200 and a box from (-100, -215) to (140, 15).
      return {(p[0] + p[1] + p[2]) * p[3] + p[1] * p[4], -p[1] / 2 - p[0], -p[3] / 2 - p[4], p[1] / 2 + p[2],
              p[3] / 2};
    case CGeoTypeParam::kLSection:
      return {(p[0] + p[1]) * p[3] + p[0] * p[2], -p[0] / 2, -p[3] / 2, p[0] / 2 + p[1], p[3] / 2 + p[2]};
    case CGeoTypeParam::kCircularSegment: {
      const double radius = p[0] * p[0] / (8 * p[1]) + p[1] / 2;
      // A major arc swells out past its chord, so the radius sets the width. Chord 200 with rise
      // 150 has radius 108.33, wider than the half chord of 100.
      const double halfWidth = p[1] > radius ? radius : p[0] / 2;
      return {SegmentArea(p[0], p[1]), -halfWidth, 0.0, halfWidth, p[1]};
    }
    case CGeoTypeParam::kCross:
      return {p[1] * (p[3] + p[4] + p[5]) + (p[0] + p[2]) * p[4], -p[1] / 2 - p[0], -p[4] / 2 - p[5],
              p[1] / 2 + p[2], p[4] / 2 + p[3]};
    case CGeoTypeParam::kZSection:
      return {(p[0] + p[1]) * p[3] + p[1] * p[4] + (p[1] + p[2]) * p[5], -p[1] / 2 - p[0], -p[5] / 2,
              p[1] / 2 + p[2], p[5] / 2 + p[4] + p[3]};
    case CGeoTypeParam::kIsoscelesTrapezoid: {
      const double half = std::max(p[0], p[1]) / 2;
      return {(p[0] + p[1]) / 2 * p[2], -half, -p[2] / 2, half, p[2] / 2};
    }
    case CGeoTypeParam::kRegularHexagon: {
      // The hexagon has corners on the x axis, so it is wider than high: side 100 reaches 100
      // sideways but only 86.6 upwards.
      const double apothem = std::sqrt(3.0) / 2 * p[0];
      return {3 * std::sqrt(3.0) / 2 * p[0] * p[0], -p[0], -apothem, p[0], apothem};
    }
    case CGeoTypeParam::kRegularOctagon: {
      const double apothem = (1 + std::sqrt(2.0)) / 2 * p[0];
      return {2 * (1 + std::sqrt(2.0)) * p[0] * p[0], -apothem, -apothem, apothem, apothem};
    }
    case CGeoTypeParam::kISection: {
      const double half = std::max(p[1], p[2]) / 2;
      return {p[1] * p[5] + p[0] * p[4] + p[2] * p[3], -half, -p[5] / 2, half, p[5] / 2 + p[4] + p[3]};
    }
    case CGeoTypeParam::kHaunchedISection: {
      const double half = std::max(p[1], p[2]) / 2;
      // Each haunch is a trapezoid between the web width p[0] and a flange width: p[7] high at the
      // lower flange p[1], p[6] high at the upper flange p[2].
      const double haunches = (p[1] + p[0]) / 2 * p[7] + (p[0] + p[2]) / 2 * p[6];
      return {p[1] * p[5] + p[0] * p[4] + p[2] * p[3] + haunches, -half, -p[5] / 2, half,
              p[5] / 2 + p[7] + p[4] + p[6] + p[3]};
    }
    case CGeoTypeParam::kFSection:
      return {(p[0] + p[1]) * p[6] + p[1] * (p[5] + p[4] + p[3]) + p[2] * p[4], -p[1] / 2 - p[0], -p[6] / 2,
              p[1] / 2 + p[2], p[6] / 2 + p[5] + p[4] + p[3]};
    case CGeoTypeParam::kRectangleUnderTrapezoid: {
      const double half = std::max(p[0], p[1]) / 2;
      return {p[1] * p[3] + (p[0] + p[1]) / 2 * p[2], -half, -p[2] / 2 - p[3], half, p[2] / 2};
    }
    case CGeoTypeParam::kHexagonWidestAtOneHeight: {
      // Two trapezoids share this widest line, the lower one p[4] high and the upper one p[3]
      // high. The origin is at half the total height, not on the widest line.
      const double widest = p[0] + 2 * p[1];
      const double half = (p[3] + p[4]) / 2;
      return {(p[0] + widest) / 2 * p[4] + (widest + p[2]) / 2 * p[3], -widest / 2, -half, widest / 2, half};
    }
    case CGeoTypeParam::kObround:
      return {p[0] * p[1] + kPi * p[0] * p[0] / 4, -p[1] / 2 - p[0] / 2, -p[0] / 2, p[1] / 2 + p[0] / 2,
              p[0] / 2};
    case CGeoTypeParam::kTwoCircleUnion: {
      const double r = p[0] / 2;
      return {2 * kPi * r * r - LensArea(r, p[1]), -p[1] / 2 - r, -r, p[1] / 2 + r, r};
    }
    case CGeoTypeParam::kThreeCircleUnion: {
      const double r = p[0] / 2;
      // Subtracting the two neighbouring lenses is exact even if the outer circles overlap. A
      // point in both outer circles also lies in the middle one, so the overlap of the outer pair
      // and the overlap of all three cancel out.
      return {3 * kPi * r * r - 2 * LensArea(r, p[1]), -p[1] - r, -r, p[1] + r, r};
    }
    case CGeoTypeParam::kFiveLine: {
      const double widest = p[4] + p[2] + p[3];
      // A trapezoid from y = -p[1] up to y = 0 with a triangle of height p[0] on top. The
      // triangle's area does not depend on where its apex lies along x.
      return {(p[4] + widest) / 2 * p[1] + widest * p[0] / 2, -p[4] / 2 - p[2], -p[1], p[4] / 2 + p[3], p[0]};
    }
    case CGeoTypeParam::kSixLine: {
      // The left side runs straight from the bottom-left corner to the top edge; the right side is
      // upright below y = 0 and then slopes in to the top edge.
      const double right = p[1] / 2 + p[2];
      // The area is the integral of right x minus left x over the height. A straight side
      // contributes its height times the mean of its end values, here -p[1]/2 - p[0] at the bottom
      // and -p[1]/2 at the top.
      const double leftIntegral = (p[3] + p[4]) * (-p[1] - p[0]) / 2;
      const double rightIntegral = right * p[4] + p[3] * (right + p[1] / 2) / 2;
      return {rightIntegral - leftIntegral, -p[1] / 2 - p[0], -p[4], right, p[3]};
    }
    default:
      // ADD_FAILURE does not stop the test. The empty result that follows makes the area check
      // fail as well.
      ADD_FAILURE() << "no dimensions for type " << section.type;
      return {};
  }
}

int ExpectedVertexCount(CGeoTypeParam::GeometricalType type) {
  switch (type) {
    case CGeoTypeParam::kCircle:
    case CGeoTypeParam::kCircularSegment:
    case CGeoTypeParam::kTwoCircleUnion:
      return 2;
    case CGeoTypeParam::kRectangle:
    case CGeoTypeParam::kIsoscelesTrapezoid:
    case CGeoTypeParam::kObround:
    case CGeoTypeParam::kThreeCircleUnion:
      return 4;
    case CGeoTypeParam::kFiveLine:
    case CGeoTypeParam::kSixLine:
      return 5;
    case CGeoTypeParam::kLSection:
    case CGeoTypeParam::kRegularHexagon:
    case CGeoTypeParam::kRectangleUnderTrapezoid:
    case CGeoTypeParam::kHexagonWidestAtOneHeight:
      return 6;
    case CGeoTypeParam::kTSection:
    case CGeoTypeParam::kZSection:
    case CGeoTypeParam::kRegularOctagon:
      return 8;
    case CGeoTypeParam::kFSection:
      return 10;
    default:
      return 12;
  }
}

TEST(CreateOutline, EveryBuilderDrawsItsDimensions) {
  for (const CatalogueCase& section : BuiltCatalogue()) {
    SCOPED_TRACE(section.name);
    const KtDbPLine pl = Build(section);
    const Dimensions expected = Expected(section);
    EXPECT_EQ(pl.numVerts(), ExpectedVertexCount(section.type));
    EXPECT_TRUE(pl.isClosed());
    // The tolerance grows with the area, since rounding errors in an area grow with the size of
    // the section.
    EXPECT_NEAR(Area(pl), expected.area, 1e-6 * expected.area);

    OdGeExtents3d box;
    ASSERT_EQ(pl.getGeomExtents(box), eOk);
    EXPECT_NEAR(box.minPoint().x, expected.minX, kLengthTol);
    EXPECT_NEAR(box.minPoint().y, expected.minY, kLengthTol);
    EXPECT_NEAR(box.maxPoint().x, expected.maxX, kLengthTol);
    EXPECT_NEAR(box.maxPoint().y, expected.maxY, kLengthTol);
  }
}

TEST(CreateOutline, EveryOutlineIsInStandardForm) {
  for (const CatalogueCase& section : BuiltCatalogue()) {
    SCOPED_TRACE(section.name);
    const KtDbPLine pl = Build(section);
    EXPECT_TRUE(CClockWiseJudge::IsConterClock(&pl));
    const std::vector<section_test::Vertex> vertices = Vertices(pl);
    // The first vertex need not be the leftmost one exactly; it only has to lie less than 1 to the
    // right of it. Just the vertices count here, not the bulging part of an arc.
    const double leftMost =
        std::min_element(vertices.begin(), vertices.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
    EXPECT_LT(vertices.front().x, leftMost + 1.0);
  }
}

TEST(CreateOutline, RectangleAndCircleVertices) {
  const KtDbPLine rectangle = Build({"rectangle", CGeoTypeParam::kRectangle, {200, 100}});
  EXPECT_TRUE(section_test::SameCycle(
      rectangle, section_test::Polyline({{-100, -50, 0}, {100, -50, 0}, {100, 50, 0}, {-100, 50, 0}}), 1e-9));
  OdGePoint3d start;
  rectangle.getStartPoint(start);
  EXPECT_DOUBLE_EQ(start.x, -100);
  EXPECT_DOUBLE_EQ(start.y, -50);

  const KtDbPLine circle = Build({"circle", CGeoTypeParam::kCircle, {300}});
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle and two of
  // them make the full one.
  EXPECT_TRUE(section_test::SameCycle(circle, section_test::Polyline({{-150, 0, 1.0}, {150, 0, 1.0}}), 1e-9));
}

// The arc over the chord reaches exactly the rise asked for, whether it is the minor or the major arc, and
// a rise within 0.1 of the radius is drawn as an exact half circle.
TEST(CreateOutline, CircularSegmentReachesItsRise) {
  struct Row {
    double chord, rise, bulge;
  };
  // The bulge is the rise over half the chord: 50 / 100 = 0.5 and 400 / 150 = 8/3. For 200 x
  // 100.05 that would be 1.0005, but the radius is about 100.00001, within 0.1 of the rise, so the
  // bulge becomes 1.0 and the arc reaches 100.
  const Row rows[] = {
      {200, 50, 0.5},      {200, 100, 1.0},    {200, 150, 1.5},
      {300, 400, 8.0 / 3}, {200, 100.05, 1.0}, {400, 20, 0.1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.chord << " x " << row.rise);
    const KtDbPLine pl = Build({"segment", CGeoTypeParam::kCircularSegment, {row.chord, row.rise}});
    ASSERT_EQ(pl.numVerts(), 2);
    const std::vector<section_test::Vertex> vertices = Vertices(pl);
    EXPECT_DOUBLE_EQ(vertices[0].x, -row.chord / 2);
    EXPECT_DOUBLE_EQ(vertices[1].x, row.chord / 2);
    // The chord leaves the first vertex as a straight edge; the arc belongs to the second vertex
    // and runs back to the left.
    EXPECT_DOUBLE_EQ(vertices[0].bulge, 0.0);
    EXPECT_NEAR(vertices[1].bulge, row.bulge, 1e-12);
    OdGeExtents3d box;
    pl.getGeomExtents(box);
    EXPECT_NEAR(box.maxPoint().y, row.bulge * row.chord / 2, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, row.rise, 0.1);
  }
}

TEST(CreateOutline, RegularPolygonsHaveEqualSides) {
  for (int type : {CGeoTypeParam::kRegularHexagon, CGeoTypeParam::kRegularOctagon}) {
    SCOPED_TRACE(type);
    const KtDbPLine pl = Build({"polygon", static_cast<CGeoTypeParam::GeometricalType>(type), {100}});
    const std::vector<section_test::Vertex> vertices = Vertices(pl);
    for (size_t i = 0; i < vertices.size(); ++i) {
      const auto& a = vertices[i];
      const auto& b = vertices[(i + 1) % vertices.size()];
      EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 100.0, 1e-9);
      // All corners lie on a circle of radius side / (2 sin(pi / n)) about the origin: 100 for the
      // hexagon, about 130.66 for the octagon.
      EXPECT_NEAR(std::hypot(a.x, a.y), 50.0 / std::sin(kPi / vertices.size()), 1e-9);
    }
  }
  const KtDbPLine hexagon = Build({"hexagon", CGeoTypeParam::kRegularHexagon, {100}});
  // Equal sides and equal radii would also hold for a hexagon turned by any angle. One known
  // corner at (-50, -86.6) fixes the orientation.
  bool hasBuilderCorner = false;
  for (const auto& vertex : Vertices(hexagon))
    hasBuilderCorner |= std::fabs(vertex.x + 50) < 1e-9 && std::fabs(vertex.y + 86.6025403784) < 1e-9;
  EXPECT_TRUE(hasBuilderCorner);
}

TEST(CreateOutline, CircleUnionsMeetAtTheirCusps) {
  // With radius 50 and centres at -30 and 30, the circles cross on x = 0 at y = sqrt(2500 - 900) =
  // 40 above and below.
  const KtDbPLine two = Build({"two circles", CGeoTypeParam::kTwoCircleUnion, {100, 60}});
  ASSERT_EQ(two.numVerts(), 2);
  for (const auto& vertex : Vertices(two)) {
    EXPECT_NEAR(vertex.x, 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(vertex.y), 40.0, 1e-9);
  }

  // Every cusp of three circles lies on two neighbouring circles of diameter D.
  const KtDbPLine three = Build({"three circles", CGeoTypeParam::kThreeCircleUnion, {200, 120}});
  // The centres are at -120, 0 and 120, so the cusps are at x = 60 or -60 and y = 80 or -80, each
  // 100 from two centres.
  for (const auto& vertex : Vertices(three)) {
    const double outerCentre = vertex.x > 0 ? 120.0 : -120.0;
    EXPECT_NEAR(std::hypot(vertex.x, vertex.y), 100.0, 1e-9);
    EXPECT_NEAR(std::hypot(vertex.x - outerCentre, vertex.y), 100.0, 1e-9);
  }
}

TEST(CreateOutline, ValuesThatDoNotFitAreRefused) {
  struct Row {
    const char* name;
    int type;
    std::vector<double> values;
  };
  const Row rows[] = {
      {"no type", 0, {100}},
      {"code 6", 6, {100, 100}},
      {"code 10", 10, {100}},
      {"pentagon has no builder", CGeoTypeParam::kRegularPentagon, {100}},
      {"edge-count family", CGeoTypeParam::kVogRectangle, {200, 100}},
      {"beyond the catalogue", 24, {100}},
      {"negative code", -1, {100}},
      {"rectangle with three values", CGeoTypeParam::kRectangle, {200, 100, 5}},
      {"rectangle with one value", CGeoTypeParam::kRectangle, {200}},
      {"T with four values", CGeoTypeParam::kTSection, {80, 40, 120, 30}},
      {"hexagon with no value", CGeoTypeParam::kRegularHexagon, {}},
      {"haunched I with six values", CGeoTypeParam::kHaunchedISection, {40, 300, 200, 50, 400, 60}},
      {"two circles that do not cross", CGeoTypeParam::kTwoCircleUnion, {100, 100}},
      {"three circles that do not cross", CGeoTypeParam::kThreeCircleUnion, {100, 150}},
      {"two circles far apart the other way", CGeoTypeParam::kTwoCircleUnion, {100, -150}},
      {"three circles far apart the other way", CGeoTypeParam::kThreeCircleUnion, {100, -101}},
      {"segment without a chord", CGeoTypeParam::kCircularSegment, {0, 50}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CGeoTypeParam param = MakeParam(static_cast<CGeoTypeParam::GeometricalType>(row.type), row.values);
    KtDbPLine built;
    EXPECT_FALSE(CGeoTypeCreate::CreateOriginalGeo(built, param));
    EXPECT_EQ(built.numVerts(), 0);

    // Starts with three vertices to show that a refused CreateFromGeoParam empties the polyline it
    // was given.
    KtDbPLine placed = section_test::Polyline({{0, 0, 0}, {100, 0, 0}, {0, 100, 0}});
    EXPECT_FALSE(CGeoTypeCreate::CreateFromGeoParam(placed, param));
    EXPECT_EQ(placed.numVerts(), 0);

    // The array overload differs from the polyline one with placement: on refusal it leaves the
    // caller's points and bulges as they were.
    OdArray<OdGePoint3d> points{OdGePoint3d(1, 2, 3)};
    OdArray<double> bulges{0.5};
    EXPECT_FALSE(CGeoTypeCreate::CreateOriginalGeo(points, bulges, param));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], OdGePoint3d(1, 2, 3));
    ASSERT_EQ(bulges.size(), 1u);
  }
}

TEST(CreateOutline, RoundEndedTypesNeedTwoValuesAndIgnoreMore) {
  for (int type :
       {CGeoTypeParam::kObround, CGeoTypeParam::kTwoCircleUnion, CGeoTypeParam::kThreeCircleUnion}) {
    SCOPED_TRACE(type);
    const auto code = static_cast<CGeoTypeParam::GeometricalType>(type);
    KtDbPLine pl;
    // A missing second value is reported by an exception, not by false, so callers of these three
    // types must be ready for both. The catch lets the error code be checked.
    try {
      CGeoTypeCreate::CreateOriginalGeo(pl, MakeParam(code, {200}));
      ADD_FAILURE() << "one value was accepted";
    } catch (const OdError& error) {
      EXPECT_EQ(error.code(), eInvalidIndex);
    }
    EXPECT_EQ(pl.numVerts(), 0);

    KtDbPLine two;
    KtDbPLine three;
    ASSERT_TRUE(CGeoTypeCreate::CreateOriginalGeo(two, MakeParam(code, {200, 120})));
    ASSERT_TRUE(CGeoTypeCreate::CreateOriginalGeo(three, MakeParam(code, {200, 120, 999})));
    EXPECT_TRUE(section_test::SameCycle(two, three, 0.0, 0.0));
  }
}

TEST(CreateOutline, PlacementCarriesTheOutline) {
  const CatalogueCase section{"L", CGeoTypeParam::kLSection, {60, 240, 180, 50}};
  const KtDbPLine own = Build(section);
  CGeoTypeParam param = MakeParam(section.type, section.values);

  param.placement.setToTranslation(OdGeVector3d(1000, 500, 0));
  KtDbPLine moved;
  ASSERT_TRUE(CGeoTypeCreate::CreateFromGeoParam(moved, param));
  const auto ownVertices = Vertices(own);
  const auto movedVertices = Vertices(moved);
  ASSERT_EQ(movedVertices.size(), ownVertices.size());
  // The vertices are compared index by index, so the placement must also keep their order and the
  // start vertex.
  for (size_t i = 0; i < ownVertices.size(); ++i) {
    EXPECT_DOUBLE_EQ(movedVertices[i].x, ownVertices[i].x + 1000);
    EXPECT_DOUBLE_EQ(movedVertices[i].y, ownVertices[i].y + 500);
  }

  // The base point, the rotation and the mirrored flag do not move the outline.
  param.placement.setToIdentity();
  param.basePoint = OdGePoint3d(300, 300, 0);
  param.rotationAngle = 1.0;
  param.mirroredFlag = 1;
  KtDbPLine unmoved;
  ASSERT_TRUE(CGeoTypeCreate::CreateFromGeoParam(unmoved, param));
  EXPECT_TRUE(section_test::SameCycle(unmoved, own, 0.0, 0.0));
}

TEST(CreateOutline, MirroringPlacementNegatesBulges) {
  const CatalogueCase section{"segment", CGeoTypeParam::kCircularSegment, {200, 50}};
  const KtDbPLine own = Build(section);
  CGeoTypeParam param = MakeParam(section.type, section.values);
  param.placement.setToMirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis));
  KtDbPLine mirrored;
  ASSERT_TRUE(CGeoTypeCreate::CreateFromGeoParam(mirrored, param));
  const auto ownVertices = Vertices(own);
  // The mirror plane is y = 0, so x stays and y changes sign. The vertex order is kept, hence an
  // arc that turned left now turns right and its bulge must change sign, or it would swell to the
  // wrong side.
  const auto mirroredVertices = Vertices(mirrored);
  ASSERT_EQ(mirroredVertices.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(mirroredVertices[i].y, -ownVertices[i].y);
    EXPECT_DOUBLE_EQ(mirroredVertices[i].bulge, -ownVertices[i].bulge);
  }
  EXPECT_NEAR(Area(mirrored), Area(own), 1e-6);
  OdGeExtents3d box;
  mirrored.getGeomExtents(box);
  // Both vertices lie on y = 0, so only the arc shows the reflection: its top at 50 must now be
  // its lowest point at -50.
  EXPECT_NEAR(box.minPoint().y, -50, 1e-9);
}

TEST(CreateOutline, ArraysAreReplacedOnSuccess) {
  OdArray<OdGePoint3d> points{OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6), OdGePoint3d(7, 8, 9),
                              OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2)};
  // One array starts too long and the other too short. Both must end at four entries, with nothing
  // left of the old contents.
  OdArray<double> bulges{9, 9};
  ASSERT_TRUE(
      CGeoTypeCreate::CreateOriginalGeo(points, bulges, MakeParam(CGeoTypeParam::kRectangle, {200, 100})));
  ASSERT_EQ(points.size(), 4u);
  ASSERT_EQ(bulges.size(), 4u);
  EXPECT_EQ(points[0], OdGePoint3d(-100, -50, 0));
  EXPECT_EQ(points[2], OdGePoint3d(100, 50, 0));
  for (double bulge : bulges)
    EXPECT_EQ(bulge, 0.0);
}

}  // namespace

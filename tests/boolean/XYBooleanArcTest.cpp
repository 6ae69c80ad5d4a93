/*
 * Runs the four boolean operations on outlines with circular arcs and checks the answers by area,
 * by arc geometry and by point sampling. Helpers build closed loops whose vertices carry a bulge,
 * a table pairs such loops with the circles their arcs come from, and a measuring helper turns a
 * pair into four areas. The tests then compare those areas with set identities, with closed
 * formulas or with a second run on the same shapes described differently. Operations go by number
 * throughout: 0 unites, 1 intersects, 2 subtracts the second operand from the first, 3 is
 * exclusive or.
 */
#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "XYBooleanTestSupport.h"

namespace {

using namespace xy_test;

// The sector of a circle less a wedge of `gap` radians about +X: an arc of more than half a turn whose
// few recorded points lie close together.
KtDbPLine Sector(double cx, double cy, double r, double gap) {
  const double from = gap / 2, to = 2 * kPi - gap / 2;
  // A bulge is the tangent of a quarter of the arc's sweep, and it belongs to the edge that leaves
  // its vertex. With gap 0.2 the sweep is about 6.083 radians and the bulge about 20, far above
  // the 1.0 of a half turn. The centre and the last point have no bulge, so both radii stay
  // straight.
  return Loop({{cx, cy},
               {cx + r * std::cos(from), cy + r * std::sin(from), std::tan((to - from) / 4)},
               {cx + r * std::cos(to), cy + r * std::sin(to)}});
}

// The region between a chain of arcs of the circle about the origin, through the points at `degrees`,
// and the chord that closes it.
KtDbPLine Arcs(double r, std::initializer_list<double> degrees) {
  std::vector<Vertex> vertices;
  const std::vector<double> angles(degrees);
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const double angle = angles[i] * kPi / 180;
    // The angles must rise for the arcs to run counterclockwise, and may pass 360: {200, 300, 370}
    // gives sweeps of 100 and 70 degrees, hence bulges tan 25° and tan 17.5°. The last vertex gets
    // 0, which makes the closing edge the straight chord.
    const double bulge = i + 1 < angles.size() ? std::tan((angles[i + 1] - angles[i]) * kPi / 180 / 4) : 0.0;
    vertices.push_back({r * std::cos(angle), r * std::sin(angle), bulge});
  }
  return LoopOf(vertices);
}

// One test case. The circles are given as centre x, centre y and radius, and must cover the arcs
// of both loops, because result arcs are checked against this list. A new pair with an arc on an
// unlisted circle would fail that check even when its areas are right.
struct Pair {
  const char* name;
  KtDbPLine a;
  KtDbPLine b;
  std::vector<InputCircle> circles;
};

// Outlines with arcs that overlap in the ways users meet: crossing, sharing arcs, touching, nested.
std::vector<Pair> OverlappingPairs() {
  std::vector<Pair> pairs;
  pairs.push_back({"circle over a square corner", Circle(0, 0, 500), Rect(0, 0, 800, 800), {{0, 0, 500}}});
  pairs.push_back({"two crossing circles",
                   Circle(0, 0, 500),
                   Circle(600, 100, 400, 3, 1.0),
                   {{0, 0, 500}, {600, 100, 400}}});
  pairs.push_back(
      {"one circle split two ways", Circle(0, 0, 500), Circle(0, 0, 500, 2, kPi / 2), {{0, 0, 500}}});
  // The start angle is off a half turn by 1e-4 of it, so at radius 1000 a vertex of the second
  // outline lies only about 0.31 from the point opposite angle 0. The pair tests vertices that
  // nearly coincide without being equal.
  pairs.push_back({"one circle split nearly alike",
                   Circle(0, 0, 1000),
                   Circle(0, 0, 1000, 2, kPi * (1.0 - 1e-4)),
                   {{0, 0, 1000}}});
  pairs.push_back(
      {"a circle and a third of it", Circle(0, 0, 500, 3), Circle(0, 0, 500, 4, 0.3), {{0, 0, 500}}});
  pairs.push_back({"half disc on its circle",
                   Loop({{500, 0, 1.0}, {-500, 0}}),
                   Circle(0, 0, 500, 3, 0.5),
                   {{0, 0, 500}}});
  pairs.push_back({"rounded slot across a square",
                   Loop({{-600, -100}, {600, -100, 1.0}, {600, 100}, {-600, 100, 1.0}}),
                   Rect(-300, -300, 300, 300),
                   {{600, 0, 100}, {-600, 0, 100}}});
  // The arc runs from (400, 0) to (0, 400) the long way round the centre (400, 400), a sweep of
  // 270 degrees, so its bulge is tan(3π/8), about 2.41. The bar between y = 150 and y = 250
  // crosses both the arc and its chord.
  pairs.push_back({"bulge above one against a bar",
                   Loop({{400, 0, std::tan(3 * kPi / 8)}, {0, 400}}),
                   Rect(-1000, 150, 1000, 250),
                   {{400, 400, 400}}});
  pairs.push_back(
      {"touching circles", Circle(0, 0, 300), Circle(600, 0, 300, 2, kPi), {{0, 0, 300}, {600, 0, 300}}});
  pairs.push_back({"circle inside a square touching its sides",
                   Rect(-400, -400, 400, 400),
                   Circle(0, 0, 400, 4),
                   {{0, 0, 400}}});
  pairs.push_back({"small circle inside a large one",
                   Circle(0, 0, 1000),
                   Circle(300, 200, 200, 2, 0.7),
                   {{0, 0, 1000}, {300, 200, 200}}});
  pairs.push_back(
      {"square between chord and arc", Circle(0, 0, 1000), Rect(600, 600, 620, 620), {{0, 0, 1000}}});
  // The first arc covers 0 to 250 degrees, the second 200 to 370, which is 10 past a full turn.
  // They share 200 to 250 and 0 to 10, so the overlap comes in two separate stretches.
  pairs.push_back({"two arcs of one circle that overlap at both ends",
                   Arcs(500, {0, 250}),
                   Arcs(500, {200, 300, 370}),
                   {{0, 0, 500}}});
  // The centres are 200 apart, which equals 500 - 300, so the circles meet at the single point
  // (500, 0) and do not cross.
  pairs.push_back({"circle touching another from inside",
                   Circle(0, 0, 500, 3, 1.0),
                   Circle(200, 0, 300, 4, 0.5),
                   {{0, 0, 500}, {200, 0, 300}}});
  pairs.push_back(
      {"sector of most of a turn", Sector(0, 0, 500, 0.2), Rect(-200, -800, 200, 800), {{0, 0, 500}}});
  return pairs;
}

double Area(const KtDbPLine& loop) {
  return AreaOf(loop);
}

// The four operations of one pair, each checked for its arcs; false when a call refuses.
struct Areas {
  double unite = 0, intersect = 0, subtract = 0, exclusive = 0;
};

// Returns bool, where ASSERT macros cannot be used, so a refusal goes back to the caller to assert
// on. Areas of operations after the refused one keep whatever the caller's struct held. An arc off
// its circles is recorded as a failure, but the remaining operations still run.
bool Measure(const KtDbPLine& a, const KtDbPLine& b, const std::vector<InputCircle>& circles, Areas& areas) {
  // The order of the slots is the operation numbering; changing it would store, say, the union's
  // area as the intersection.
  double* slots[] = {&areas.unite, &areas.intersect, &areas.subtract, &areas.exclusive};
  for (int op = 0; op < 4; ++op) {
    Result out;
    // The temporary shapes live until the end of the full expression, so the references from Get()
    // stay valid for the whole call.
    if (!Boolean(Shape(a).Get(), Shape(b).Get(), op, out)) return false;
    EXPECT_TRUE(ArcsOnCircles(out, circles)) << "op " << op;
    *slots[op] = out.Area();
  }
  return true;
}

TEST(XYBooleanArc, AreasAddUp) {
  for (const Pair& pair : OverlappingPairs()) {
    SCOPED_TRACE(pair.name);
    Areas areas;
    ASSERT_TRUE(Measure(pair.a, pair.b, pair.circles, areas));
    const double a = Area(pair.a), b = Area(pair.b);
    // The tolerance scales with the inputs, because the areas range from hundreds to millions. For
    // the circle over the square corner a + b is about 1,425,398, which allows an error of about
    // 1.4.
    const double tol = 1e-6 * (a + b);
    // These three identities hold for any two regions, so no expected area has to be worked out
    // per pair. They tie the four results together, so an error in one operation shows up unless
    // another makes up for it.
    EXPECT_NEAR(areas.unite + areas.intersect, a + b, tol);
    EXPECT_NEAR(areas.subtract, a - areas.intersect, tol);
    EXPECT_NEAR(areas.exclusive, areas.unite - areas.intersect, tol);
  }
}

TEST(XYBooleanArc, AnswerDoesNotDependOnStartOrDirection) {
  for (const Pair& pair : OverlappingPairs()) {
    SCOPED_TRACE(pair.name);
    Areas plain, turned;
    ASSERT_TRUE(Measure(pair.a, pair.b, pair.circles, plain));
    // One operand changes direction and the other its starting vertex. The regions stay the same,
    // so only areas are compared; the vertices of the results may be listed differently.
    ASSERT_TRUE(Measure(Reversed(pair.a, 1), Rotated(pair.b, 1), pair.circles, turned));
    const double tol = 1e-6 * (Area(pair.a) + Area(pair.b));
    EXPECT_NEAR(turned.unite, plain.unite, tol);
    EXPECT_NEAR(turned.intersect, plain.intersect, tol);
    EXPECT_NEAR(turned.subtract, plain.subtract, tol);
    EXPECT_NEAR(turned.exclusive, plain.exclusive, tol);
  }
}

TEST(XYBooleanArc, KnownAreas) {
  const double r = 500;
  Areas circleCorner;
  ASSERT_TRUE(Measure(Circle(0, 0, r), Rect(0, 0, 800, 800), {{0, 0, r}}, circleCorner));
  // The square covers just the first quadrant of the disc, so the overlap is a quarter of it,
  // about 196,349.5.
  EXPECT_NEAR(circleCorner.intersect, kPi * r * r / 4, 1e-4);

  // A bar across a circle leaves the two caps outside it.
  Areas bar;
  ASSERT_TRUE(Measure(Circle(0, 0, r), Rect(-1000, -200, 1000, 300), {{0, 0, r}}, bar));
  // SegmentArea takes the radius and the distance from the centre to the chord. The bar's edges
  // lie at y = -200 and y = 300, so the two caps differ in size.
  EXPECT_NEAR(bar.subtract, SegmentArea(r, 200) + SegmentArea(r, 300), 1e-4);

  // The lens of two crossing circles of one radius, centres d apart.
  const double d = 600;
  Areas lens;
  ASSERT_TRUE(Measure(Circle(0, 0, r), Circle(d, 0, r, 3, 0.4), {{0, 0, r}, {d, 0, r}}, lens));
  // The common chord lies midway, 300 from each centre, and splits the lens into two equal
  // segments of about 111,823.8 each.
  EXPECT_NEAR(lens.intersect, 2 * SegmentArea(r, d / 2), 1e-4);

  // A circle touching a larger one from inside lies wholly in it.
  Areas touching;
  ASSERT_TRUE(
      Measure(Circle(0, 0, r, 3, 1.0), Circle(200, 0, 300, 4, 0.5), {{0, 0, r}, {200, 0, 300}}, touching));
  EXPECT_NEAR(touching.unite, kPi * r * r, 1e-4);
  EXPECT_NEAR(touching.intersect, kPi * 300 * 300, 1e-4);

  // Two segments of one circle whose arcs overlap at both ends cover it: the union is the circle, of arcs
  // only.
  Result whole;
  // Called directly rather than through Measure, which keeps only areas, since the vertex and arc
  // counts are needed below.
  ASSERT_TRUE(Boolean(Shape(Arcs(r, {0, 250})).Get(), Shape(Arcs(r, {200, 300, 370})).Get(), 0, whole));
  EXPECT_NEAR(whole.Area(), kPi * r * r, 1e-4);
  // A closed loop has as many edges as vertices, so equal counts mean that no straight edge is
  // left from either chord.
  EXPECT_EQ(whole.VertexCount(), whole.ArcCount());

  // A sector of most of a turn far from a square keeps its arc.
  Areas apart;
  const double gap = 0.4;
  ASSERT_TRUE(Measure(Sector(0, 0, r, gap), Rect(1000, 1000, 1100, 1100), {{0, 0, r}}, apart));
  // The shapes are apart, so the union is the plain sum: the sector has half its angle times r
  // squared, about 735,398, and the square adds 100 by 100.
  EXPECT_NEAR(apart.unite, (2 * kPi - gap) / 2 * r * r + 10000.0, 1e-4);
}

TEST(XYBooleanArc, ShapeBetweenChordAndArcCounts) {
  // The square lies inside the circle but outside the diamond of its chords.
  const Shape circle(Circle(0, 0, 1000));
  // The corner nearest the centre has x + y = 1200, beyond the diamond's 1000, while the farthest
  // is about 877 from the centre, within the radius. Working on the chords alone would find no
  // overlap here.
  const Shape square(Rect(600, 600, 620, 620));
  Result common;
  ASSERT_TRUE(Boolean(circle, square, 1, common));
  EXPECT_NEAR(common.Area(), 400.0, 1e-6);
  Result holed;
  ASSERT_TRUE(Boolean(circle, square, 2, holed));
  ASSERT_EQ(holed.polygons.GetSize(), 1);
  EXPECT_EQ(holed.HoleCount(), 1);
  EXPECT_NEAR(holed.Area(), kPi * 1e6 - 400.0, 1e-3);
  EXPECT_TRUE(ArcsOnCircles(holed, {{0, 0, 1000}}));
}

TEST(XYBooleanArc, OneCircleHoweverSplit) {
  const double r = 800;
  const double area = kPi * r * r;
  const KtDbPLine reference = Circle(0, 0, r);
  // Several starts put a vertex very close to one of the reference's: 1e-4 radians at radius 800
  // is 0.08, and 5e-5 is 0.04. Such near misses could leave thin slivers or short straight edges.
  for (const auto& [pieces, start] : std::vector<std::pair<int, double>>{{2, kPi / 2},
                                                                         {2, 0.0},
                                                                         {2, kPi * (1 - 1e-5)},
                                                                         {3, 0.1},
                                                                         {4, kPi / 4},
                                                                         {5, 2.0},
                                                                         {2, 1e-4},
                                                                         {2, 2 * kPi - 5e-5}}) {
    SCOPED_TRACE(std::to_string(pieces) + " pieces from " + std::to_string(start));
    const KtDbPLine other = Circle(0, 0, r, pieces, start);
    for (int op = 0; op < 4; ++op) {
      Result out;
      ASSERT_TRUE(Boolean(Shape(reference).Get(), Shape(other).Get(), op, out)) << "op " << op;
      // Equal discs unite and intersect to the disc, and leave nothing for the other two
      // operations. The tolerance is about 2 square units, so a tiny sliver may remain in those
      // without failing.
      EXPECT_NEAR(out.Area(), op <= 1 ? area : 0.0, 1e-6 * area) << "op " << op;
      EXPECT_TRUE(ArcsOnCircles(out, {{0, 0, r}}));
      if (op <= 1) {
        EXPECT_EQ(out.VertexCount() - out.ArcCount(), 0) << "op " << op;
      }
    }
  }
}

TEST(XYBooleanArc, ShapeAgainstItselfAndTwice) {
  Shape plate(Loop({{0, 0}, {1000, 0}, {1000, 600, 0.6}, {0, 600}}));
  plate.Hole(Circle(300, 300, 150));
  const double area = plate.Area();
  for (int op = 0; op < 4; ++op) {
    Result out;
    // The same object serves as both operands, hole included, so every edge of one coincides with
    // an edge of the other.
    ASSERT_TRUE(Boolean(plate, plate, op, out)) << "op " << op;
    EXPECT_NEAR(out.Area(), op <= 1 ? area : 0.0, 1e-6 * area) << "op " << op;
  }
  // The same cut twice in one call takes away no more than once.
  const Shape cut(Circle(800, 300, 250));
  KtArray<BooleanDbPoly*> a, b;
  a.Add(const_cast<BooleanDbPoly*>(&plate.Get()));
  b.Add(const_cast<BooleanDbPoly*>(&cut.Get()));
  // Two coincident outlines would cancel under an even-odd count and leave the plate uncut; the
  // result must treat them as one region.
  b.Add(const_cast<BooleanDbPoly*>(&cut.Get()));
  Result twice, once;
  ASSERT_TRUE(CXYPlanePolyBooleanOpr::BooleanOperFace(a, b, Zeph::kDifference, twice.polygons, kTol));
  ASSERT_TRUE(Boolean(plate, cut, 2, once));
  EXPECT_NEAR(twice.Area(), once.Area(), 1e-6 * area);
  // Guards the comparison above: if the cut removed nothing, both results would agree and prove
  // nothing.
  EXPECT_LT(once.Area(), area - 1000.0);
}

TEST(XYBooleanArc, SCurveKeepsBothArcs) {
  // The two arcs meet at (0, 0) with their mid points on one line through it, so the clean-up of the
  // clip result drops (0, 0) as a collinear point.
  const KtDbPLine s = Loop({{-20, 0, 1.0}, {0, 0, -1.0}, {20, 0}, {20, 30}, {-20, 30}});
  const Shape wave(s);
  const Shape box(Rect(-100, -100, 100, 100));
  Result out;
  ASSERT_TRUE(Boolean(wave, box, 1, out));
  ASSERT_EQ(out.polygons.GetSize(), 1);
  EXPECT_NEAR(out.Area(), 1200.0, 1e-6);
  EXPECT_EQ(out.ArcCount(), 2);
  EXPECT_TRUE(ArcsOnCircles(out, {{-10, 0, 10}, {10, 0, 10}}, 1e-6));
}

TEST(XYBooleanArc, RingInsideARingKeepsItsHole) {
  Shape outerRing(Circle(0, 0, 1000));
  outerRing.Hole(Circle(0, 0, 900, 3));
  Shape innerRing(Circle(0, 0, 600, 4));
  innerRing.Hole(Circle(0, 0, 300));
  Result out;
  ASSERT_TRUE(Boolean(outerRing, innerRing, 0, out));
  // The inner ring lies within the hole of the outer one, so it must come back as a polygon of its
  // own, with each hole kept by the ring it belongs to.
  ASSERT_EQ(out.polygons.GetSize(), 2);
  EXPECT_EQ(out.polygons[0]->holes.GetSize(), 1);
  EXPECT_EQ(out.polygons[1]->holes.GetSize(), 1);
  EXPECT_NEAR(out.Area(), kPi * (1000.0 * 1000 - 900.0 * 900 + 600.0 * 600 - 300.0 * 300), 1e-3);
}

TEST(XYBooleanArc, RandomShapesMatchPointSamples) {
  // The fixed seed makes runs repeatable with one standard library. The standard fixes the
  // generator's output but not that of the distributions, so another library may draw other
  // shapes.
  std::mt19937 random(20240611);
  std::uniform_real_distribution<double> coordinate(-600, 600);
  std::uniform_real_distribution<double> radius(150, 500);
  std::uniform_int_distribution<int> pieces(2, 5);
  std::uniform_real_distribution<double> angle(0, 2 * kPi);
  const auto shape = [&]() -> std::pair<KtDbPLine, std::vector<InputCircle>> {
    // Each draw in a statement of its own, so that the order of the draws is fixed.
    if (random() % 3 == 0) {
      const double x = coordinate(random);
      const double y = coordinate(random);
      const double width = 2.0 * radius(random);
      const double height = radius(random);
      return {Rect(x, y, x + width, y + height), {}};
    }
    const double x = coordinate(random);
    const double y = coordinate(random);
    const double r = radius(random);
    const int count = pieces(random);
    const double start = angle(random);
    return {Circle(x, y, r, count, start), {{x, y, r}}};
  };
  int refused = 0;
  for (int round = 0; round < 30; ++round) {
    auto [a, aCircles] = shape();
    auto [b, bCircles] = shape();
    std::vector<InputCircle> circles = aCircles;
    circles.insert(circles.end(), bCircles.begin(), bCircles.end());
    const Outline inputA({&a}), inputB({&b});
    for (int op = 0; op < 4; ++op) {
      SCOPED_TRACE("round " + std::to_string(round) + " op " + std::to_string(op));
      Result out;
      // Refusals are counted rather than asserted on, so the remaining cases still run; the count
      // must be zero at the end.
      if (!Boolean(Shape(a).Get(), Shape(b).Get(), op, out)) {
        ++refused;
        continue;
      }
      EXPECT_TRUE(ArcsOnCircles(out, circles));
      const Outline result(LoopsOf(out));
      // The grid reaches past any shape drawn: circles stay between -1100 and 1100, and rectangles
      // end by x = 1600 and y = 1100. It gives 31 by 30 points per operation.
      for (double x = -1200; x <= 1800; x += 97) {
        for (double y = -1200; y <= 1400; y += 89) {
          // Points within 2 units of an input outline are skipped, as a small shift of an edge
          // could put them on either side. Result edges come from input edges, so this covers the
          // result's outline too.
          if (inputA.Near(x, y, 2.0) || inputB.Near(x, y, 2.0)) continue;
          const bool expected = Expected(op, inputA.Inside(x, y), inputB.Inside(x, y));
          ASSERT_EQ(result.Inside(x, y), expected) << "at " << x << ", " << y;
        }
      }
    }
  }
  EXPECT_EQ(refused, 0);
}

}  // namespace

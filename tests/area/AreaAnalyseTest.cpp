/*
 * Feeds hand-built sets of borders to `CAreaAnalyse` and compares the loops it finds with areas
 * worked out independently. `Anayse` must run first, since it builds the result that `GetArea`
 * then hands out by type code. Most checks read that result through `Loops`, which reduces a loop
 * to its area and extents, so neither start edge nor direction matters. The grid tests calculate
 * their expected rooms while building the walls, and the shape tests list areas per type. Several
 * tests repeat the analysis with the borders reordered and turned round, because input order must
 * not change the outcome.
 */
#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <ktgeo/area/AreaAnalyse.h>

#include "area/AreaAnalyseTestSupport.h"
#include "area/SegGraphTestSupport.h"

using namespace analyse_test;

namespace {

constexpr double kPi = std::numbers::pi;

// Gives the tests the protected helpers they check directly.
class AnalyseProbe : public CAreaAnalyse {
 public:
  using CAreaAnalyse::Bisearch;
  using CAreaAnalyse::SeqSearch;
  using CAreaAnalyse::SortPoints;
};

// Matches loops by value, not by position. Sorting goes by area first and then by extents, so
// rooms of equal size pair up by where they lie. This relies on `KeyOf` rounding to 0.01:
// unrounded noise in the area could put equal rooms in a different order on each side.
void ExpectSameLoops(std::vector<LoopKey> found, std::vector<LoopKey> expected) {
  found = Sorted(found);
  expected = Sorted(expected);
  // Guards the indexing below. A fatal assertion leaves this helper only, so the calling test goes
  // on with its next statement.
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(found[k].area, expected[k].area, 0.05) << "loop " << k;
    EXPECT_NEAR(found[k].minX, expected[k].minX, 0.05) << "loop " << k;
    EXPECT_NEAR(found[k].minY, expected[k].minY, 0.05) << "loop " << k;
    EXPECT_NEAR(found[k].maxX, expected[k].maxX, 0.05) << "loop " << k;
    EXPECT_NEAR(found[k].maxY, expected[k].maxY, 0.05) << "loop " << k;
  }
}

std::vector<double> AreasOf(const std::vector<LoopKey>& keys) {
  std::vector<double> areas;
  for (const LoopKey& k : keys)
    areas.push_back(k.area);
  std::sort(areas.begin(), areas.end());
  return areas;
}

// Compares areas as a sorted list, so equal areas must occur as often as expected, and an empty
// `expected` demands that there are no loops at all.
void ExpectAreas(const std::vector<LoopKey>& keys, std::vector<double> expected) {
  const std::vector<double> areas = AreasOf(keys);
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(areas.size(), expected.size());
  for (std::size_t k = 0; k < areas.size(); ++k)
    EXPECT_NEAR(areas[k], expected[k], 0.5) << "area " << k;
}

// A floor of `cols` x `rows` cells of `w` x `h`: every horizontal wall runs whole, every wall is its own
// border, and each inner vertical wall stands with probability `keep`. No cell can be cut off from the
// outline, so the rooms are the runs of cells between standing walls in each row.
struct RoomGrid {
  CGeBorderArray borders;
  std::vector<LoopKey> rooms;
  // Grid nodes plus the free ends of wall stubs, as needed for the Euler count.
  int vertices = 0;
  double width = 0.0;
  double height = 0.0;
};

// Builds walls and expected rooms from the same random draws, so the expectation holds for
// whatever sequence the seed yields. With 3 x 2 cells and `keep` 1.0 there are 9 horizontal
// pieces, 4 inner and 4 outer vertical ones: 17 borders on 12 nodes, which gives 17 - 12 + 1 = 6
// rooms.
RoomGrid MakeRoomGrid(int cols, int rows, double w, double h, double keep, unsigned seed) {
  RoomGrid grid;
  grid.width = cols * w;
  grid.height = rows * h;
  // Each grid node lies on a horizontal wall, so it exists whether or not a vertical wall meets
  // it.
  grid.vertices = (cols + 1) * (rows + 1);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> coin(0.0, 1.0);
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i < cols; ++i)
      grid.borders.Add(Line(i * w, j * h, (i + 1) * w, j * h));
  }
  for (int r = 0; r < rows; ++r) {
    // Column indexes of the walls standing in this row. The outer walls 0 and `cols` frame the
    // list, so each neighbouring pair bounds one room: {0, 2, 5, 6} means rooms 2, 3 and 1 cells
    // wide. The list must stay ascending.
    std::vector<int> standing{0};
    for (int i = 1; i < cols; ++i) {
      if (coin(random) < keep) {
        standing.push_back(i);
        grid.borders.Add(Line(i * w, r * h, i * w, (r + 1) * h));
      } else if (r > 0) {
        // A wall end sticking into the room from the node below: pruned, it changes no room.
        grid.borders.Add(Line(i * w, r * h, i * w, r * h + 0.25 * h));
        // A stub adds one border and one free end, so borders minus vertices stays the same and
        // the room count is unaffected. For 12 x 3 cells with `keep` 0.0, 48 + 6 + 22 = 76 borders
        // and 52 + 22 = 74 vertices still give 3 rooms.
        ++grid.vertices;
      }
    }
    standing.push_back(cols);
    grid.borders.Add(Line(0.0, r * h, 0.0, (r + 1) * h));
    grid.borders.Add(Line(cols * w, r * h, cols * w, (r + 1) * h));
    for (std::size_t k = 0; k + 1 < standing.size(); ++k) {
      const double x0 = standing[k] * w;
      const double x1 = standing[k + 1] * w;
      // The values follow the field order of `LoopKey`: area, then minimum x and y, then maximum x
      // and y.
      grid.rooms.push_back({(x1 - x0) * h, x0, r * h, x1, (r + 1) * h});
    }
  }
  return grid;
}

}  // namespace

TEST(AreaAnalyseGrid, RoomsFollowEulerAndAddUpInEveryInputOrder) {
  struct Case {
    int cols, rows;
    double keep;
    unsigned seed;
  };
  for (const Case& c : {Case{3, 2, 1.0, 2}, Case{6, 5, 0.6, 3}, Case{9, 7, 0.3, 4}, Case{12, 3, 0.0, 5}}) {
    const RoomGrid grid = MakeRoomGrid(c.cols, c.rows, 1000.0, 800.0, c.keep, c.seed);
    SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows << " seed " << c.seed);
    // Bounded faces of a connected plane graph: edges - vertices + 1.
    ASSERT_EQ(static_cast<int>(grid.borders.GetSize()) - grid.vertices + 1,
              static_cast<int>(grid.rooms.size()));

    // Holds each border twice, the second time turned round. The duplicates must collapse, or thin
    // extra faces and a wrong loop count would appear.
    CGeBorderArray doubled(grid.borders);
    doubled.Append(Reversed(grid.borders));
    const std::vector<std::pair<std::string, CGeBorderArray>> inputs = {
        {"as built", grid.borders},
        {"shuffled", Shuffled(grid.borders, c.seed, true)},
        {"reversed", Reversed(grid.borders)},
        {"doubled", doubled}};
    for (const auto& [name, borders] : inputs) {
      SCOPED_TRACE(name);
      CAreaAnalyse analyser;
      ASSERT_EQ(analyser.Anayse(borders, 0), 1);
      const std::vector<LoopKey> faces = Loops(analyser, CAreaAnalyse::kSmallest);
      ExpectSameLoops(faces, grid.rooms);
      // The rooms tile the floor without gaps or overlaps, so a face that is missing or traced
      // twice shows up in the sum.
      EXPECT_NEAR(SumOfAreas(faces), grid.width * grid.height, 0.5);
      ExpectAreas(Loops(analyser, CAreaAnalyse::kLargest), {grid.width * grid.height});
      // The single outline is the one loop besides the rooms, so nothing may turn up under a
      // further type.
      EXPECT_EQ(Loops(analyser, CAreaAnalyse::kAll).size(), faces.size() + 1);
    }
  }
}

// Unlike the grid test above, this one compares index by index without sorting, so the order of
// the loops is part of the promise. The values are compared exactly, though after the rounding in
// `KeyOf`.
TEST(AreaAnalyseGrid, SameResultInTheSameOrderOnEveryRun) {
  const RoomGrid grid = MakeRoomGrid(8, 6, 1000.0, 800.0, 0.5, 11);
  CAreaAnalyse first;
  ASSERT_EQ(first.Anayse(grid.borders, 0), 1);
  const std::vector<LoopKey> expected = Loops(first, CAreaAnalyse::kAll);
  for (int run = 0; run < 3; ++run) {
    // Other allocations in between put the graph at other addresses.
    std::vector<std::vector<char>> padding(run * 37 + 1, std::vector<char>(run * 101 + 16));
    CAreaAnalyse again;
    ASSERT_EQ(again.Anayse(grid.borders, 0), 1);
    const std::vector<LoopKey> found = Loops(again, CAreaAnalyse::kAll);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      EXPECT_EQ(found[k].area, expected[k].area);
      EXPECT_EQ(found[k].minX, expected[k].minX);
      EXPECT_EQ(found[k].minY, expected[k].minY);
    }
  }
}

// Runs a table of shapes and checks each type code separately, so a loop filed under the wrong
// type fails twice: once where it is missing and once where it is surplus.
TEST(AreaAnalyseTypes, EachShapeLandsInItsTypes) {
  struct Shape {
    std::string name;
    CGeBorderArray borders;
    std::map<int, std::vector<double>> areas;  // by type code; absent codes hold nothing
  };
  std::vector<Shape> shapes;
  {
    Shape s{"one polygon", {}, {{CAreaAnalyse::kLonely, {1000.0 * 600.0}}}};
    AddRect(s.borders, 0, 0, 1000, 600);
    shapes.push_back(s);
  }
  {
    Shape s{
        "square and diagonal", {}, {{CAreaAnalyse::kLargest, {1e6}}, {CAreaAnalyse::kSmallest, {5e5, 5e5}}}};
    // Both triangles bring their own copy of the diagonal, which must count as one shared edge:
    // the square of 1e6 splits into two halves of 5e5.
    AddPolygon(s.borders, {{0, 0}, {1000, 0}, {1000, 1000}});
    AddPolygon(s.borders, {{0, 0}, {1000, 1000}, {0, 1000}});
    shapes.push_back(s);
  }
  {
    Shape s{"polygon inside a square",
            {},
            {{CAreaAnalyse::kLargestSingle, {4e6}}, {CAreaAnalyse::kSmallestSingle, {300.0 * 200.0}}}};
    AddRect(s.borders, 0, 0, 2000, 2000);
    AddRect(s.borders, 500, 500, 800, 700);
    shapes.push_back(s);
  }
  {
    Shape s{"subdivided square inside a loop",
            {},
            {{CAreaAnalyse::kLargestSingle, {25e6}},
             {CAreaAnalyse::kMiddle, {4e6}},
             {CAreaAnalyse::kSmallest, {2e6, 2e6}}}};
    AddRect(s.borders, 0, 0, 5000, 5000);
    // The points at x = 2000 give the dividing line nodes to end on. The inner square is the
    // outline of its two halves and also lies inside the big loop, hence `kMiddle`.
    AddPolygon(s.borders,
               {{1000, 1000}, {2000, 1000}, {3000, 1000}, {3000, 3000}, {2000, 3000}, {1000, 3000}});
    s.borders.Add(Line(2000, 1000, 2000, 3000));
    shapes.push_back(s);
  }
  {
    Shape s{"circle of two half arcs", {}, {{CAreaAnalyse::kLonely, {kPi * 500.0 * 500.0}}}};
    AddCircle(s.borders, 0, 0, 500);
    shapes.push_back(s);
  }
  {
    // Two rooms, a round column standing free in the left one.
    Shape s{"room with a column",
            {},
            {{CAreaAnalyse::kLargest, {6e6}},
             {CAreaAnalyse::kSmallest, {3e6}},
             {CAreaAnalyse::kMiddle, {3e6}},
             {CAreaAnalyse::kSmallestSingle, {kPi * 200.0 * 200.0}}}};
    // The left room holds the column and so becomes `kMiddle`, while the empty right room stays
    // `kSmallest`. Its expected area is the full 3e6, with the column not subtracted. The wall at
    // x = 3000 comes from both rectangles.
    AddRect(s.borders, 0, 0, 3000, 1000);
    AddRect(s.borders, 3000, 0, 6000, 1000);
    AddCircle(s.borders, 1500, 500, 200);
    shapes.push_back(s);
  }
  {
    // A line and an arc of 15 degrees between the same nodes both stay: a thin lens, closed by itself.
    Shape s{"lens", {}, {}};
    s.borders.Add(Line(0, 0, 2000, 0));
    s.borders.Add(Arc(2000, 0, 0, 0, 15.0));
    // The chord of 2000 equals 2 r sin(7.5 degrees), so the radius is about 7661. The circular
    // segment r * r * (sweep - sin(sweep)) / 2 then covers about 8.75e4.
    const double radius = 1000.0 / std::sin(7.5 * kPi / 180.0);
    const double sweep = 15.0 * kPi / 180.0;
    s.areas[CAreaAnalyse::kLonely] = {radius * radius * (sweep - std::sin(sweep)) / 2.0};
    shapes.push_back(s);
  }
  {
    Shape s{"a T of walls", {}, {}};
    // These walls enclose nothing. The empty `areas` map makes the loop below expect a return of 0
    // and no loops of any type.
    s.borders.Add(Line(0, 0, 2000, 0));
    s.borders.Add(Line(1000, 0, 1000, 1000));
    s.borders.Add(Line(1000, 0, 1000, -1000));
    shapes.push_back(s);
  }

  const int kTypes[] = {CAreaAnalyse::kLonely,         CAreaAnalyse::kSmallest,
                        CAreaAnalyse::kSmallestSingle, CAreaAnalyse::kLargest,
                        CAreaAnalyse::kLargestSingle,  CAreaAnalyse::kMiddle,
                        CAreaAnalyse::kMiddleSingle};
  for (const Shape& shape : shapes) {
    for (const CGeBorderArray& borders :
         {shape.borders, Reversed(shape.borders), Shuffled(shape.borders, 7, true)}) {
      SCOPED_TRACE(shape.name);
      CAreaAnalyse analyser;
      EXPECT_EQ(analyser.Anayse(borders, 0), shape.areas.empty() ? 0 : 1);
      std::size_t total = 0;
      for (int type : kTypes) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        const auto found = shape.areas.find(type);
        const std::vector<double> expected =
            found == shape.areas.end() ? std::vector<double>{} : found->second;
        ExpectAreas(Loops(analyser, type), expected);
        total += expected.size();
      }
      // The total over the single codes must equal `kAll`, so no loop is counted under two types
      // or left without one.
      EXPECT_EQ(Loops(analyser, CAreaAnalyse::kAll).size(), total);
      // A type of 0 selects nothing; it is not a shorthand for all types.
      EXPECT_TRUE(Loops(analyser, 0).empty());
    }
  }
}

TEST(AreaAnalyseTypes, AllTypesComeLargestFirstLonelyLastAndAreAppended) {
  CGeBorderArray borders;
  AddPolygon(borders, {{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {500, 1000}, {0, 1000}});
  borders.Add(Line(500, 0, 500, 1000));
  AddRect(borders, 3000, 0, 3400, 400);  // stands alone: lonely
  CAreaAnalyse analyser;
  ASSERT_EQ(analyser.Anayse(borders, 0), 1);
  CGeAreaArray loops;
  // A blank area placed in the array beforehand must survive at index 0, with the four loops found
  // following it from index 1.
  loops.Add(CGeArea());
  analyser.GetArea(loops, CAreaAnalyse::kAll);
  ASSERT_EQ(loops.GetSize(), 5);
  EXPECT_EQ(loops[0].GetBorderCount(), 0);
  EXPECT_NEAR(loops[1].GetArea(), 1e6, 0.5);
  EXPECT_NEAR(loops[2].GetArea(), 5e5, 0.5);
  EXPECT_NEAR(loops[3].GetArea(), 5e5, 0.5);
  EXPECT_NEAR(loops[4].GetArea(), 1.6e5, 0.5);

  CConstSegAreaArray regions;
  // Type codes combine with a bitwise or. The result order is fixed by the analyser and not by the
  // way the mask is written: the lonely square still comes last.
  analyser.GetArea(regions, CAreaAnalyse::kLonely | CAreaAnalyse::kLargest);
  ASSERT_EQ(regions.GetSize(), 2);
  EXPECT_NEAR(regions[0]->GetArea()->GetArea(), 1e6, 0.5);
  EXPECT_NEAR(regions[1]->GetArea()->GetArea(), 1.6e5, 0.5);
}

TEST(AreaAnalyseTypes, OutlineFoundWhenFirstFaceCoversNothingOfIt) {
  // Three rooms in a row. The wall between the first two starts with a piece so short that its middle lies
  // within the tolerance of the outline, so the outline does not cover the first room; it still covers the
  // second, and is the parent in every input order.
  CGeBorderArray borders;
  // Adds the floor and ceiling pieces of the three rooms, the ceiling running from right to left.
  for (double x : {0.0, 1000.0, 2000.0}) {
    borders.Add(Line(x, 0, x + 1000, 0));
    borders.Add(Line(x + 1000, 1000, x, 1000));
  }
  borders.Add(Line(0, 1000, 0, 0));
  borders.Add(Line(3000, 0, 3000, 1000));
  // The middle of this piece lies at y = 0.75, close to the floor line. The rest of the wall
  // follows as a separate border, so the first two rooms share two segments.
  borders.Add(Line(1000, 0, 1000, 1.5));
  borders.Add(Line(1000, 1.5, 1000, 1000));
  borders.Add(Line(2000, 0, 2000, 1000));
  for (unsigned seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    CAreaAnalyse analyser;
    // Seed 0 keeps the borders as listed; the other 39 runs shuffle them and turn some round,
    // which varies the face that is met first.
    ASSERT_EQ(analyser.Anayse(seed ? Shuffled(borders, seed, true) : borders, 0), 1);
    ExpectAreas(Loops(analyser, CAreaAnalyse::kLargest), {3e6});
    ExpectAreas(Loops(analyser, CAreaAnalyse::kSmallest), {1e6, 1e6, 1e6});
  }
}

// Pins what counts as a duplicate of a side. Over a chord of 1000, an arc of 6 degrees bulges
// about 13 units and merges with the line, while one of 15 degrees bulges about 33 and bounds a
// face of its own.
TEST(AreaAnalyseSetUp, DuplicateSegmentsAtANode) {
  struct Case {
    std::string name;
    CGeBorder extra;  // a second curve between (0, 0) and (1000, 0)
    // Run both ways for the flat arc, because the line must win wherever it stands in the list.
    bool extraFirst;  // listed before the side it duplicates
    std::vector<double> lonely;
    std::vector<double> smallest;
  };
  const double radius15 = 500.0 / std::sin(7.5 * kPi / 180.0);
  const double sweep15 = 15.0 * kPi / 180.0;
  // About 21,866 square units. The arc of -15 degrees bows up into the square, so it splits the
  // 1e6 into this lens and a remainder of about 978,134.
  const double lens = radius15 * radius15 * (sweep15 - std::sin(sweep15)) / 2.0;
  const std::vector<Case> cases = {
      {"same line", Line(1000, 0, 0, 0), false, {1e6}, {}},
      {"arc of 6 degrees after the line", Arc(0, 0, 1000, 0, 6.0), false, {1e6}, {}},
      {"arc of 6 degrees before the line", Arc(0, 0, 1000, 0, 6.0), true, {1e6}, {}},
      {"arc of 15 degrees stays", Arc(0, 0, 1000, 0, -15.0), false, {}, {lens, 1e6 - lens}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGeBorderArray borders;
    if (c.extraFirst) borders.Add(c.extra);
    AddRect(borders, 0, 0, 1000, 1000);
    if (!c.extraFirst) borders.Add(c.extra);
    CAreaAnalyse analyser;
    ASSERT_EQ(analyser.Anayse(borders, 0), 1);
    ExpectAreas(Loops(analyser, CAreaAnalyse::kLonely), c.lonely);
    ExpectAreas(Loops(analyser, CAreaAnalyse::kSmallest), c.smallest);
    if (!c.lonely.empty()) {
      // The line stays: the loop is the plain square.
      CGeAreaArray loops;
      analyser.GetArea(loops, CAreaAnalyse::kLonely);
      ASSERT_EQ(loops[0].GetBorderCount(), 4);
      EXPECT_EQ(loops[0].HasArc(), 0);
    }
  }
}

TEST(AreaAnalyseSetUp, PolygonBecomesOneSingleLoopAndNothingIsTraced) {
  CGeBorderArray borders;
  AddPolygon(borders, {{0, 0}, {1000, 0}, {1300, 800}, {200, 900}});
  CAreaAnalyse analyser;
  ASSERT_EQ(analyser.Anayse(borders, 0), 1);
  CConstSegAreaArray regions;
  analyser.GetArea(regions, CAreaAnalyse::kAll);
  ASSERT_EQ(regions.GetSize(), 1);
  EXPECT_EQ(regions[0]->GetArea()->GetBorderCount(), 4);

  // A second analysis replaces the first.
  CGeBorderArray other;
  AddRect(other, 0, 0, 500, 500);
  ASSERT_EQ(analyser.Anayse(other, 0), 1);
  ExpectAreas(Loops(analyser, CAreaAnalyse::kAll), {2.5e5});
  // A failed analysis must also drop the earlier result: after the return of 0, the 500 x 500
  // square may no longer be handed out.
  CGeBorderArray tooFew;
  tooFew.Add(Line(0, 0, 100, 0));
  EXPECT_EQ(analyser.Anayse(tooFew, 0), 0);
  EXPECT_TRUE(Loops(analyser, CAreaAnalyse::kAll).empty());
}

TEST(AreaAnalyseCopy, CopiesOwnTheirRegions) {
  // Declared outside the inner block, so that the analysers and their regions are gone by the time
  // the balance is read at the end.
  area_test::MemoryBalance balance;
  {
    CGeBorderArray borders;
    AddRect(borders, 0, 0, 1000, 1000);
    AddRect(borders, 1000, 0, 2000, 1000);
    AddCircle(borders, 500, 500, 200);
    auto original = std::make_unique<CAreaAnalyse>();
    ASSERT_EQ(original->Anayse(borders, 0), 1);
    const std::vector<LoopKey> expected = Loops(*original, CAreaAnalyse::kAll);
    CAreaAnalyse copy(*original);
    CAreaAnalyse assigned;
    assigned = *original;
    CAreaAnalyse& alias = assigned;
    // Self-assignment through a reference. An assignment that released its own regions before
    // copying would lose them here.
    assigned = alias;
    // The source is destroyed before the copies are read, so a copy that merely shared its regions
    // would now point at freed memory.
    original.reset();
    for (const CAreaAnalyse* analyser : {&copy, &assigned}) {
      const std::vector<LoopKey> found = Loops(*analyser, CAreaAnalyse::kAll);
      ASSERT_EQ(found.size(), expected.size());
      for (std::size_t k = 0; k < found.size(); ++k)
        EXPECT_EQ(found[k].area, expected[k].area);
      ExpectAreas(Loops(*analyser, CAreaAnalyse::kSmallestSingle), {kPi * 200.0 * 200.0});
    }
  }
  EXPECT_EQ(balance.Live(), 0);
  EXPECT_TRUE(balance.NoneFreedTwice());
}

// With the second argument of `Anayse` set to 1, borders on the outline must read 0 and the inner
// one must keep 1. This is checked in all three loops: the square and its two triangles.
TEST(AreaAnalyseMid, OuterBordersLoseTheirMidlineFlag) {
  CGeBorderArray borders;
  AddPolygon(borders, {{0, 0}, {1000, 0}, {1000, 1000}});
  AddPolygon(borders, {{0, 0}, {1000, 1000}, {0, 1000}});
  CAreaAnalyse analyser;
  ASSERT_EQ(analyser.Anayse(borders, 1), 1);
  CGeAreaArray loops;
  analyser.GetArea(loops, CAreaAnalyse::kAll);
  ASSERT_EQ(loops.GetSize(), 3);
  for (const CGeArea& loop : loops) {
    for (int i = 0; i < loop.GetBorderCount(); ++i) {
      const CGeBorder b = loop.GetBorderAt(i);
      // Both ends must lie on x = y. Testing one end would not do, as each outer side also touches
      // the diagonal at one corner.
      const bool diagonal = std::fabs(b.GetPointBegin().x - b.GetPointBegin().y) < 1e-6 &&
                            std::fabs(b.GetPointEnd().x - b.GetPointEnd().y) < 1e-6;
      EXPECT_EQ(b.IsMidLine(), diagonal ? 1 : 0);
    }
  }
}

TEST(AreaAnalyseMid, OutlineThroughOneNodeTwiceIsKept) {
  // Two squares, each with a diagonal, touching at one corner: the outline passes that corner twice.
  CGeBorderArray borders;
  for (double x : {0.0, 1000.0}) {
    // Places the second square up and to the right of the first, so that they share just the
    // corner (1000, 1000).
    const double y = x;
    AddPolygon(borders, {{x, y}, {x + 1000, y}, {x + 1000, y + 1000}});
    AddPolygon(borders, {{x, y}, {x + 1000, y + 1000}, {x, y + 1000}});
  }
  for (unsigned seed = 0; seed < 30; ++seed) {
    for (int mid : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " mid " << mid);
      CAreaAnalyse analyser;
      ASSERT_EQ(analyser.Anayse(seed ? Shuffled(borders, seed, true) : borders, mid), 1);
      // One outline of 2e6 is required; two separate outlines of 1e6 would mean that the walk was
      // cut at the shared corner.
      ExpectAreas(Loops(analyser, CAreaAnalyse::kLargest), {2e6});
      ExpectAreas(Loops(analyser, CAreaAnalyse::kSmallest), {5e5, 5e5, 5e5, 5e5});
    }
  }
}

TEST(AreaAnalyseProbes, SearchesSurviveEmptyRangesAndSortingSurvivesRepeatedPoints) {
  std::vector<CSegNode> nodes;
  for (double x : {0.0, 100.0, 200.0, 300.0})
    nodes.emplace_back(OdGePoint3d(x, 0.0, 0.0));
  CSegNodeArray list;
  // The pointers are taken after the vector is full, because growing it would move the nodes and
  // leave earlier addresses dangling.
  for (CSegNode& node : nodes)
    list.Add(&node);
  AnalyseProbe probe;
  EXPECT_EQ(probe.Bisearch(list, OdGePoint3d(200, 0, 0), 0, 3), 2);
  EXPECT_EQ(probe.Bisearch(list, OdGePoint3d(50, 0, 0), 1, 0), 0);  // an empty range
  // A result can lie just outside the list: -1 before the first node here, and 4 for a list of
  // four in the next check. A caller has to test the index before using it.
  EXPECT_EQ(probe.Bisearch(list, OdGePoint3d(-50, 0, 0), 0, 3), -1);
  EXPECT_EQ(probe.Bisearch(list, OdGePoint3d(500, 0, 0), 4, 3), 4);
  EXPECT_EQ(probe.SeqSearch(list, 0, 3, OdGePoint3d(200, 0, 0)), 2);
  // The range from 3 down to 1 is empty, so the start index comes back even though the point sits
  // at index 2.
  EXPECT_EQ(probe.SeqSearch(list, 3, 1, OdGePoint3d(200, 0, 0)), 3);

  OdArray<OdGePoint3d> pts;
  OdArray<int> idx;
  // Three points share x = 0. Sorted along +x they must keep their input order, so indexes 0, 1
  // and 5 stand between 3 (at -200) and 4 (at 100).
  const double xs[] = {0.0, 0.0, 300.0, -200.0, 100.0, 0.0};
  for (int i = 0; i < 6; ++i) {
    pts.push_back(OdGePoint3d(xs[i], 50.0, 0.0));
    idx.push_back(i);
  }
  ASSERT_EQ(probe.SortPoints(pts, idx, OdGeVector3d(1, 0, 0)), 1);
  const int order[] = {3, 0, 1, 5, 4, 2};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(idx[i], order[i]);
    // Points and indexes must move together, so each sorted point is still the one its index
    // names.
    EXPECT_EQ(pts[i].x, xs[order[i]]);
  }
  // Six points with no indexes do not match in number, and the sort refuses them by returning 0.
  idx.removeAll();
  EXPECT_EQ(probe.SortPoints(pts, idx, OdGeVector3d(1, 0, 0)), 0);
}

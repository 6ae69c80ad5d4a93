/*
 * Tests the point queries of CAreaAnalyse on small plans whose areas can be worked out by hand.
 * GetPtBound is asked for the loop around a point, mostly through ExpectBound, which compares the
 * area and lower left corner of the answer; AnalyseClose is asked for the regions that meet at a
 * point on a border, or for the gaps of an open outline. The last test repeats both queries under
 * a memory balance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include <ktgeo/area/AreaAnalyse.h>

#include "area/AreaAnalyseTestSupport.h"
#include "area/SegGraphTestSupport.h"

using namespace analyse_test;

namespace {

constexpr double kPi = std::numbers::pi;

// The boundary around `pt`, or an empty loop; the tag of the answer is checked to stay.
CGeArea BoundAround(const OdGePoint3d& pt, const CGeBorderArray& borders, int& found) {
  CAreaAnalyse analyser;
  CGeArea out;
  out.SetTag(77);
  found = analyser.GetPtBound(pt, borders, out);
  EXPECT_EQ(out.GetTag(), 77u);
  return out;
}

// The lower left corner tells apart rooms of equal area, which the area alone would confuse.
void ExpectBound(const OdGePoint3d& pt, const CGeBorderArray& borders, double area, double minX,
                 double minY) {
  int found = 0;
  const CGeArea bound = BoundAround(pt, borders, found);
  ASSERT_EQ(found, 1) << "at " << pt.x << "," << pt.y;
  const LoopKey key = KeyOf(bound);
  EXPECT_NEAR(key.area, area, 0.5) << "at " << pt.x << "," << pt.y;
  EXPECT_NEAR(key.minX, minX, 0.05) << "at " << pt.x << "," << pt.y;
  EXPECT_NEAR(key.minY, minY, 0.05) << "at " << pt.x << "," << pt.y;
}

}  // namespace

TEST(AreaAnalysePoint, BoundFindsEveryRoomOfAFloor) {
  // Rooms of different widths in three rows; the points sit in the middle of each room and over the grid
  // lines inside it, where the cast meets a node of the row below or above.
  const double w = 1000.0, h = 700.0;
  // Column numbers of the inner walls in each row; the outer walls at 0 and 7 are added below. Row
  // 0 thus has walls at 0, 2, 3, 6 and 7, giving rooms 2, 1, 3 and 1 columns wide, the first with
  // an area of 2000 * 700 = 1.4e6.
  const std::vector<std::vector<int>> walls = {{2, 3, 6}, {1, 4}, {3, 5, 6}};
  const int cols = 7;
  CGeBorderArray borders;
  for (int j = 0; j <= 3; ++j) {
    // The horizontal lines are cut at every column, so a room's side can have a node where no wall
    // of that room stands.
    for (int i = 0; i < cols; ++i)
      borders.Add(Line(i * w, j * h, (i + 1) * w, j * h));
  }
  struct Room {
    double x0, x1, y0;
  };
  std::vector<Room> rooms;
  for (int r = 0; r < 3; ++r) {
    std::vector<int> standing{0};
    standing.insert(standing.end(), walls[r].begin(), walls[r].end());
    standing.push_back(cols);
    for (int i : standing)
      borders.Add(Line(i * w, r * h, i * w, (r + 1) * h));
    for (std::size_t k = 0; k + 1 < standing.size(); ++k)
      rooms.push_back({standing[k] * w, standing[k + 1] * w, r * h});
  }
  for (const CGeBorderArray& input : {borders, Shuffled(borders, 3, true)}) {
    for (const Room& room : rooms) {
      const double area = (room.x1 - room.x0) * h;
      ExpectBound(OdGePoint3d((room.x0 + room.x1) / 2.0, room.y0 + h / 2.0, 0.0), input, area, room.x0,
                  room.y0);
      // A room from 0 to 2000 gets one extra point, at x = 1000; a room one column wide gets none.
      for (double x = room.x0 + w; x < room.x1; x += w)
        ExpectBound(OdGePoint3d(x, room.y0 + h / 3.0, 0.0), input, area, room.x0, room.y0);
    }
  }
}

TEST(AreaAnalysePoint, BoundPrefersTheSmallestAnswer) {
  {
    SCOPED_TRACE("nested squares");
    CGeBorderArray borders;
    AddRect(borders, 0, 0, 3000, 3000);
    AddRect(borders, 1000, 1000, 2000, 2000);
    // Both squares hold this point, and the inner one, 1e6 against 9e6, must win.
    ExpectBound(OdGePoint3d(1500, 1500, 0), borders, 1e6, 1000, 1000);
    ExpectBound(OdGePoint3d(500, 500, 0), borders, 9e6, 0, 0);
    // On the inner square's side only the single loops answer.
    ExpectBound(OdGePoint3d(1500, 1000, 0), borders, 9e6, 0, 0);
  }
  {
    SCOPED_TRACE("square and diagonal");
    CGeBorderArray borders;
    AddPolygon(borders, {{0, 0}, {1000, 0}, {1000, 1000}});
    AddPolygon(borders, {{0, 0}, {1000, 1000}, {0, 1000}});
    ExpectBound(OdGePoint3d(700, 200, 0), borders, 5e5, 0, 0);
    ExpectBound(OdGePoint3d(200, 700, 0), borders, 5e5, 0, 0);
    int found = 1;
    // (500, 500) lies on the shared diagonal and so inside neither triangle; the later point
    // (5000, 500) lies outside both. Each must answer 0.
    BoundAround(OdGePoint3d(500, 500, 0), borders, found);
    EXPECT_EQ(found, 0);
    BoundAround(OdGePoint3d(5000, 500, 0), borders, found);
    EXPECT_EQ(found, 0);
  }
  {
    SCOPED_TRACE("subdivided part inside a single loop");
    CGeBorderArray borders;
    AddRect(borders, 0, 0, 6000, 6000);
    // The extra corners at x = 2000 give the dividing line nodes to end on, which makes two cells
    // of 1e6 each.
    AddPolygon(borders, {{1000, 1000}, {2000, 1000}, {3000, 1000}, {3000, 2000}, {2000, 2000}, {1000, 2000}});
    borders.Add(Line(2000, 1000, 2000, 2000));
    ExpectBound(OdGePoint3d(2500, 1500, 0), borders, 1e6, 2000, 1000);
    // The bound is the whole outer square, 6000 * 6000, with nothing taken off for the divided
    // part inside it.
    ExpectBound(OdGePoint3d(4000, 4000, 0), borders, 36e6, 0, 0);
  }
}

TEST(AreaAnalysePoint, BoundInARoomWithARoundedCorner) {
  // The lower left corner of the left room is rounded with a radius of 400; the cast from the point meets
  // that arc, and the point lies outside the arc's circle but on the room's side of it.
  CGeBorderArray borders;
  borders.Add(Line(400, 0, 1000, 0));
  borders.Add(Line(1000, 0, 2000, 0));
  borders.Add(Line(2000, 0, 2000, 1000));
  borders.Add(Line(2000, 1000, 1000, 1000));
  borders.Add(Line(1000, 1000, 0, 1000));
  borders.Add(Line(0, 1000, 0, 400));
  borders.Add(Arc(0, 400, 400, 0, 90.0));
  borders.Add(Line(1000, 0, 1000, 1000));
  // The square corner of 160000 is replaced by a quarter disc of about 125664, which leaves about
  // 965664. The lower left corner of the extents stays at (0, 0), because the straight sides still
  // reach both axes.
  const double room = 1e6 - 400.0 * 400.0 + kPi * 400.0 * 400.0 / 4.0;
  for (const CGeBorderArray& input : {borders, Reversed(borders)}) {
    ExpectBound(OdGePoint3d(100, 700, 0), input, room, 0, 0);
    // This point is about 212 from the arc's centre (400, 400), inside the circle, while (100,
    // 700) is about 424 away, outside it.
    ExpectBound(OdGePoint3d(250, 250, 0), input, room, 0, 0);
    ExpectBound(OdGePoint3d(1500, 500, 0), input, 1e6, 1000, 0);
  }
}

TEST(AreaAnalysePoint, RegionsThroughAPointOnABorder) {
  CGeBorderArray borders;
  AddRect(borders, 0, 0, 1000, 1000);
  AddRect(borders, 1000, 0, 2000, 1000);
  AddRect(borders, 5000, 0, 5500, 500);
  CAreaAnalyse analyser;
  CGeAreaArray out;
  OdArray<OdGePoint3d> gaps;
  // The point lies on the side that the first two squares share. The answer is 1 although two
  // regions are appended, so it is not their count.
  ASSERT_EQ(analyser.AnalyseClose(OdGePoint3d(1000, 500, 0), borders, out, gaps, 1.0), 1);
  ASSERT_EQ(out.GetSize(), 2);
  EXPECT_NEAR(out[0].GetArea(), 1e6, 0.5);
  EXPECT_NEAR(out[1].GetArea(), 1e6, 0.5);
  // The order of the two regions is left open; they only have to be different squares.
  EXPECT_NE(KeyOf(out[0]).minX, KeyOf(out[1]).minX);
  EXPECT_TRUE(gaps.isEmpty());

  // A loop standing alone answers by itself, appended after what the array held.
  ASSERT_EQ(analyser.AnalyseClose(OdGePoint3d(5250, 500, 0), borders, out, gaps, 1.0), 1);
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_NEAR(out[2].GetArea(), 2.5e5, 0.5);

  // (3000, 500) lies on no border, so nothing is found and the array keeps its three regions.
  EXPECT_EQ(analyser.AnalyseClose(OdGePoint3d(3000, 500, 0), borders, out, gaps, 1.0), 0);
  EXPECT_EQ(out.GetSize(), 3);
}

TEST(AreaAnalysePoint, OutlineLeftOpenReportsItsGap) {
  CGeBorderArray borders;
  borders.Add(Line(0, 0, 1000, 0));
  borders.Add(Line(1000, 0, 1000, 1000));
  borders.Add(Line(1000, 1000, 0, 1000));
  borders.Add(Line(0, 1000, 0, 0.5));
  CAreaAnalyse analyser;
  // The last line stops at (0, 0.5), short of the start at (0, 0). That gap of 0.5 is wider than
  // the tolerance of 0.1, so the outline stays open and the two ends come back as a pair.
  analyser.SetTol(0.1);
  CGeAreaArray out;
  OdArray<OdGePoint3d> gaps;
  EXPECT_EQ(analyser.AnalyseClose(OdGePoint3d(500, 0, 0), borders, out, gaps, 1.0), 0);
  EXPECT_EQ(out.GetSize(), 0);
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_TRUE(gaps[0].isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(gaps[1].isEqualTo(OdGePoint3d(0, 0.5, 0)));
}

TEST(AreaAnalysePoint, PointQueriesLeaveNothingBehind) {
  area_test::MemoryBalance balance;
  {
    // The inner block ends the life of the borders, the analyser and the results before the
    // balance is read; otherwise their memory would still count as live.
    CGeBorderArray borders;
    AddRect(borders, 0, 0, 1000, 1000);
    AddRect(borders, 1000, 0, 2000, 1000);
    AddCircle(borders, 500, 500, 200);
    CAreaAnalyse analyser;
    CGeArea bound;
    EXPECT_EQ(analyser.GetPtBound(OdGePoint3d(500, 500, 0), borders, bound), 1);
    EXPECT_NEAR(bound.GetArea(), kPi * 200.0 * 200.0, 0.5);
    // `bound` still holds the circle from the first query, so this also checks that a new answer
    // replaces the old one.
    EXPECT_EQ(analyser.GetPtBound(OdGePoint3d(100, 100, 0), borders, bound), 1);
    EXPECT_NEAR(bound.GetArea(), 1e6, 0.5);
    CGeAreaArray out;
    OdArray<OdGePoint3d> gaps;
    EXPECT_EQ(analyser.AnalyseClose(OdGePoint3d(1000, 300, 0), borders, out, gaps, 5.0), 1);
    // (700, 500) lies on the circle, 200 to the right of its centre, so a curved border is queried
    // as well as the shared straight side.
    EXPECT_EQ(analyser.AnalyseClose(OdGePoint3d(700, 500, 0), borders, out, gaps, 5.0), 1);
  }
  EXPECT_EQ(balance.Live(), 0);
  EXPECT_TRUE(balance.NoneFreedTwice());
}

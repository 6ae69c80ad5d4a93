#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/section/CGeoTypeManage.h>

#include "RecogniseTestSupport.h"

using namespace section_test;

namespace {

// Codes whose recognised record need not draw the outline where it was: a circular segment is placed
// about its circle's centre, and the six-line outline has no recogniser.
bool OutlineReturns(CGeoTypeParam::GeometricalType type) {
  return type != CGeoTypeParam::kCircularSegment && type != CGeoTypeParam::kSixLine;
}

TEST(SectionRoundTrip, EveryBuiltOutlineIsRecognisedAndRebuiltWhereverDrawn) {
  for (const CatalogueCase& section : BuiltCatalogue()) {
    if (section.type == CGeoTypeParam::kSixLine) continue;
    SCOPED_TRACE(section.name);
    const KtDbPLine built = Build(section);
    for (const Placement& placement : Placements()) {
      SCOPED_TRACE(placement.name);
      const KtDbPLine placed = Transformed(built, placement.matrix);
      for (int start = 0; start < placed.numVerts(); ++start) {
        for (bool reversed : {false, true}) {
          SCOPED_TRACE(testing::Message() << "start " << start << (reversed ? ", reversed" : ""));
          const KtDbPLine drawn = Restarted(placed, start, reversed);
          CGeoTypeParam record;
          ASSERT_TRUE(CGeoTypeManage::GetGeoParam(record, drawn));
          EXPECT_EQ(record.type, section.type);
          if (OutlineReturns(section.type)) {
            EXPECT_TRUE(RebuildsOutline(record, drawn));
          } else {
            ASSERT_EQ(record.parameterValues.size(), section.values.size());
            for (unsigned i = 0; i < record.parameterValues.size(); ++i)
              EXPECT_NEAR(record.parameterValues[i], section.values[i], 1e-6) << "value " << i;
          }
        }
      }
    }
  }
}

// Random right-angled sections of the catalogue, at random places: each is recognised as its own type and
// builds the drawn outline again, whichever reading of a symmetric section the recogniser takes.
TEST(SectionRoundTrip, RandomRightAngledSectionsAreRecognisedAndRebuilt) {
  struct Family {
    CGeoTypeParam::GeometricalType type;
    int valueCount;
  };
  const Family families[] = {
      {CGeoTypeParam::kRectangle, 2}, {CGeoTypeParam::kTSection, 5}, {CGeoTypeParam::kLSection, 4},
      {CGeoTypeParam::kCross, 6},     {CGeoTypeParam::kZSection, 6}, {CGeoTypeParam::kISection, 6},
      {CGeoTypeParam::kFSection, 7},
  };
  Dice dice(20240611);
  for (const Family& family : families) {
    SCOPED_TRACE(testing::Message() << "type " << family.type);
    for (int round = 0; round < 150; ++round) {
      std::vector<double> values;
      for (int i = 0; i < family.valueCount; ++i)
        values.push_back(50.0 * (1 + dice.Below(8)));
      // An I's web is narrower than both flanges.
      if (family.type == CGeoTypeParam::kISection) {
        values[0] = 10.0 * (1 + dice.Below(4));
        values[1] = std::max(values[1], 100.0);
        values[2] = std::max(values[2], 100.0);
      }
      const CatalogueCase section{"random", family.type, values};
      const OdGeMatrix3d place = Move(dice.Below(2000) - 1000, dice.Below(2000) - 1000) *
                                 Turn(2 * std::numbers::pi * dice.Unit()) *
                                 (dice.Below(2) == 0 ? OdGeMatrix3d::kIdentity : MirrorX());
      const KtDbPLine placed = Transformed(Build(section), place);
      const KtDbPLine drawn = Restarted(placed, dice.Below(placed.numVerts()), dice.Below(2) == 0);

      CGeoTypeParam record;
      ASSERT_TRUE(CGeoTypeManage::GetGeoParam(record, drawn)) << testing::PrintToString(values);
      EXPECT_EQ(record.type, family.type) << testing::PrintToString(values);
      EXPECT_TRUE(RebuildsOutline(record, drawn)) << testing::PrintToString(values);
    }
  }
}

// A random simple outline of `n` right-angled corners, counter-clockwise: edge k runs in direction
// `directions[k]` (0 +X, 1 +Y, 2 -X, 3 -Y) and the corners turn left except at `n/2 - 2` right turns.
// Edges are whole multiples of 100 long; empty when the draw does not close into a simple outline.
std::vector<OdGePoint2d> RandomRightAngledOutline(Dice& dice, int n) {
  const int rightTurns = n / 2 - 2;
  std::vector<int> turns(static_cast<size_t>(n), 1);
  for (int placed = 0; placed < rightTurns;) {
    const int k = dice.Below(n);
    if (turns[static_cast<size_t>(k)] == 1) {
      turns[static_cast<size_t>(k)] = -1;
      ++placed;
    }
  }
  std::vector<int> directions(static_cast<size_t>(n), 0);
  for (int k = 1; k < n; ++k)
    directions[static_cast<size_t>(k)] =
        (directions[static_cast<size_t>(k - 1)] + turns[static_cast<size_t>(k)] + 4) % 4;

  const OdGeVector2d unit[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  std::vector<double> lengths(static_cast<size_t>(n));
  for (double& length : lengths)
    length = 100.0 * (1 + dice.Below(5));
  // The last edge of each direction closes the outline.
  for (int closing : {n - 2, n - 1}) {
    double sum = 0.0;
    const OdGeVector2d& along = unit[directions[static_cast<size_t>(closing)] % 2];
    for (int k = 0; k < n; ++k)
      if (k != closing && k % 2 == closing % 2)
        sum += (unit[directions[static_cast<size_t>(k)]] * lengths[static_cast<size_t>(k)]).dotProduct(along);
    const double needed = -sum / unit[directions[static_cast<size_t>(closing)]].dotProduct(along);
    if (needed <= 0) return {};
    lengths[static_cast<size_t>(closing)] = needed;
  }

  std::vector<OdGePoint2d> points;
  OdGePoint2d corner;
  for (int k = 0; k < n; ++k) {
    points.push_back(corner);
    corner += unit[directions[static_cast<size_t>(k)]] * lengths[static_cast<size_t>(k)];
  }
  // Simple: edges that are not neighbours neither cross nor touch.
  for (int a = 0; a < n; ++a) {
    for (int b = a + 2; b < n; ++b) {
      if (a == 0 && b == n - 1) continue;
      const OdGePoint2d& p = points[static_cast<size_t>(a)];
      const OdGePoint2d& q = points[static_cast<size_t>((a + 1) % n)];
      const OdGePoint2d& r = points[static_cast<size_t>(b)];
      const OdGePoint2d& s = points[static_cast<size_t>((b + 1) % n)];
      const bool apart = std::max(p.x, q.x) < std::min(r.x, s.x) || std::max(r.x, s.x) < std::min(p.x, q.x) ||
                         std::max(p.y, q.y) < std::min(r.y, s.y) || std::max(r.y, s.y) < std::min(p.y, q.y);
      if (!apart) return {};
    }
  }
  return points;
}

TEST(SectionRoundTrip, RandomRightAngledOutlinesRebuildWheneverRecognised) {
  Dice dice(7);
  std::set<int> typesSeen;
  for (int n : {4, 6, 8, 10, 12}) {
    SCOPED_TRACE(testing::Message() << n << " corners");
    int outlines = 0;
    for (int attempt = 0; attempt < 20000 && outlines < 400; ++attempt) {
      const std::vector<OdGePoint2d> points = RandomRightAngledOutline(dice, n);
      if (points.empty()) continue;
      ++outlines;
      KtDbPLine drawn;
      for (int k = 0; k < n; ++k)
        drawn.addVertexAt(k, points[static_cast<size_t>(k)], 0.0);
      drawn.setClosed(1);
      const OdGeMatrix3d place = Move(dice.Below(600) - 300, dice.Below(600) - 300) *
                                 Turn(2 * std::numbers::pi * dice.Unit()) *
                                 (dice.Below(2) == 0 ? OdGeMatrix3d::kIdentity : MirrorX());
      drawn = Restarted(Transformed(drawn, place), dice.Below(n), dice.Below(2) == 0);

      CGeoTypeParam record;
      if (!CGeoTypeManage::GetGeoParam(record, drawn)) continue;
      typesSeen.insert(record.type);
      EXPECT_TRUE(RebuildsOutline(record, drawn)) << "outline " << outlines;
    }
    EXPECT_GT(outlines, 50);
  }
  // Every right-angled family of the catalogue turned up among the random outlines.
  for (CGeoTypeParam::GeometricalType type :
       {CGeoTypeParam::kRectangle, CGeoTypeParam::kLSection, CGeoTypeParam::kTSection,
        CGeoTypeParam::kZSection, CGeoTypeParam::kFSection})
    EXPECT_TRUE(typesSeen.count(type)) << "type " << type;
}

}  // namespace

/*
 * Checks the merging of overlapping straight borders and co-circular arcs against a simple model:
 * a border becomes the set of integer cells it covers on its line or circle, and set algebra on
 * those cells gives the expected pieces. The pair tests pass random borders through one merge step
 * and compare its three output lists with that model. The later tests run a whole Build and then
 * read back the merged borders and the links between pieces and inputs. Tag1 ties pieces to their
 * inputs throughout, so these checks depend on merging to carry it along. Memory counts are read
 * after the merge objects are gone.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/area/detail/MergeNode.h>
#include <ktgeo/platform/frame/AfxExceptions.h>

#include "area/SegGraphTestSupport.h"

namespace {

using ktgeo::detail::CBorderPairMap;
using ktgeo::detail::CBorderPtrVector;
using ktgeo::detail::CMergeNode;
using ktgeo::detail::CMergeNodeArray;
using ktgeo::detail::CMergeNodeOpr;
using ktgeo::detail::CMergeNodeParent;
using ktgeo::detail::CMergeNodeParentArray;

constexpr double kPi = std::numbers::pi;
constexpr double kTol = 2.0;
// In radians, just under 5 degrees. The "0.1 rad" cases below lie slightly beyond it and so must
// stay unmerged.
constexpr double kAngleTol = 0.087;

OdGePoint3d Pt(double x, double y) {
  return OdGePoint3d(x, y, 0.0);
}
double Rad(double degrees) {
  return degrees * kPi / 180.0;
}

// The stretch a border covers on its carrier, in cells of a bitmap: 10 units along a straight carrier
// (ends on a grid of 50), one degree around a circle (ends on a grid of 10 degrees).
using Cells = std::set<int>;

struct LineCarrier {
  OdGePoint3d origin;
  OdGeVector3d dir;  // unit
  OdGePoint3d At(double t) const { return origin + dir * t; }
  // Projects the point on the carrier and rounds to the nearest cell boundary. Rounding matters on
  // the tilted carriers: an end meant for t = 150 may compute as 149.9999, which truncation would
  // put at 14 instead of 15.
  int CellOf(const OdGePoint3d& p) const {
    return static_cast<int>(std::lround((p - origin).dotProduct(dir) / 10.0));
  }
  // Drops the direction and takes a half-open range: a border from t = 150 to t = 50 gives cells 5
  // to 14. Borders that only touch end to end therefore share no cell.
  Cells Covered(const CGeBorder& b) const {
    const int a = CellOf(b.GetPointBegin());
    const int e = CellOf(b.GetPointEnd());
    Cells cells;
    for (int c = std::min(a, e); c < std::max(a, e); ++c)
      cells.insert(c);
    return cells;
  }
};

struct CircleCarrier {
  OdGePoint3d centre;
  double radius;
  // Takes angles outside 0 to 360 as well, which Arc relies on when a clockwise sweep goes below 0
  // or a counter-clockwise one passes 360.
  OdGePoint3d At(double degrees) const {
    return Pt(centre.x + radius * std::cos(Rad(degrees)), centre.y + radius * std::sin(Rad(degrees)));
  }
  int DegreeOf(const OdGePoint3d& p) const {
    const double a = std::atan2(p.y - centre.y, p.x - centre.x) * 180.0 / kPi;
    // atan2 gives -180 to 180 degrees and % keeps the sign, so 360 is added before the second %:
    // -90 becomes 270, while 180 stays 180.
    return static_cast<int>((std::lround(a) % 360 + 360) % 360);
  }
  // The degrees swept from the begin to the end in the arc's own sense.
  Cells Covered(const CGeBorder& b) const {
    const int begin = DegreeOf(b.GetPointBegin());
    // The sweep is used as a positive count of degrees; the turning sense comes from the sign of
    // the bulge alone.
    const int sweep = static_cast<int>(std::lround(b.GetAngle() * 180.0 / kPi));
    const int step = b.GetBulge() > 0.0 ? 1 : -1;
    Cells cells;
    for (int k = 0; k < sweep; ++k) {
      // Cell d spans d to d + 1 degrees, so a clockwise arc starts with the cell below its begin.
      // From 120 clockwise over 60 degrees it covers 119 down to 60, the same cells as the
      // counter-clockwise arc from 60 to 120.
      const int d = begin + step * k + (step > 0 ? 0 : -1);
      cells.insert((d % 360 + 360) % 360);
    }
    return cells;
  }
  CGeBorder Arc(int fromDeg, int sweepDeg, bool counterClockwise) const {
    const int toDeg = counterClockwise ? fromDeg + sweepDeg : fromDeg - sweepDeg;
    // The bulge is the tangent of a quarter of the sweep, so 90 degrees gives tan(22.5°), about
    // 0.414. The sign added below makes it negative for clockwise arcs.
    const double bulge = std::tan(Rad(sweepDeg) / 4.0);
    return CGeBorder(At(fromDeg), At(toDeg), counterClockwise ? bulge : -bulge);
  }
};

Cells Union(const Cells& a, const Cells& b) {
  Cells u = a;
  u.insert(b.begin(), b.end());
  return u;
}
Cells Intersection(const Cells& a, const Cells& b) {
  Cells r;
  // The set algorithms need sorted ranges, which std::set iteration provides. The same holds in
  // Difference.
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(r, r.begin()));
  return r;
}
Cells Difference(const Cells& a, const Cells& b) {
  Cells r;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(r, r.begin()));
  return r;
}

// The cells of `pieces`, failing when two pieces cover one cell.
template <class Carrier>
Cells CoveredOnce(const Carrier& carrier, const std::vector<const CGeBorder*>& pieces) {
  // The set is returned even when a cell repeats, because the check is non-fatal; a caller's
  // comparison may then still pass while the test fails on the duplicate.
  Cells all;
  for (const CGeBorder* piece : pieces) {
    for (int c : carrier.Covered(*piece))
      EXPECT_TRUE(all.insert(c).second) << "cell " << c << " covered twice";
  }
  return all;
}

// Copies the pointers only, so the view must be used before the list it came from is released.
std::vector<const CGeBorder*> View(const CBorderPtrVector& v) {
  return {v.begin(), v.end()};
}

// Runs the pair step and checks its three outputs against the bitmap of the two inputs.
template <class Carrier, class Step>
void CheckPairStep(const Carrier& carrier, CGeBorder a, CGeBorder b, Step step) {
  // The borders are taken by value so that they can be tagged here; the tags later tell which
  // input a piece was cut from.
  a.SetTag1(1);
  b.SetTag1(2);
  const Cells cellsA = carrier.Covered(a);
  const Cells cellsB = carrier.Covered(b);
  const Cells both = Intersection(cellsA, cellsB);
  CBorderPtrVector onlyA, onlyB, common;
  const int merged = step(a, b, onlyA, onlyB, common);
  // One shared cell is enough for a merge. Lines covering 0 to 50 and 50 to 100 share none, so the
  // step must return 0 and leave the lists empty.
  EXPECT_EQ(merged, both.empty() ? 0 : 1);
  if (merged == 0) {
    EXPECT_TRUE(onlyA.empty() && onlyB.empty() && common.empty());
  } else {
    // For a over 0 to 100 and b over 50 to 150, onlyA must cover cells 0 to 4, common 5 to 9 and
    // onlyB 10 to 14.
    EXPECT_EQ(CoveredOnce(carrier, View(onlyA)), Difference(cellsA, cellsB));
    EXPECT_EQ(CoveredOnce(carrier, View(onlyB)), Difference(cellsB, cellsA));
    EXPECT_EQ(CoveredOnce(carrier, View(common)), both);
    std::vector<const CGeBorder*> all = View(onlyA);
    for (const CGeBorder* p : onlyB)
      all.push_back(p);
    for (const CGeBorder* p : common)
      all.push_back(p);
    EXPECT_EQ(CoveredOnce(carrier, all), Union(cellsA, cellsB));
    for (const CGeBorder* p : onlyA)
      EXPECT_EQ(p->GetTag1(), 1);
    for (const CGeBorder* p : onlyB)
      EXPECT_EQ(p->GetTag1(), 2);
    for (const CGeBorder* p : common)
      EXPECT_EQ(p->GetTag1(), 1);
  }
  // The pieces belong to the caller and must be handed back here. The checks above are non-fatal,
  // so these calls are reached even after a failure.
  CMergeNodeOpr::ReleaseBorderPtrVector(onlyA);
  CMergeNodeOpr::ReleaseBorderPtrVector(onlyB);
  CMergeNodeOpr::ReleaseBorderPtrVector(common);
}

TEST(MergeTwoLines, PiecesMatchTheIntervalBitmap) {
  area_test::MemoryBalance memory;
  // Tilted and away from the origin, so that the merge can't rely on axis-parallel input or exact
  // coordinates.
  const LineCarrier carrier{Pt(300.0, -700.0), OdGeVector3d(std::cos(Rad(30.0)), std::sin(Rad(30.0)), 0.0)};
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> grid(0, 40);
  for (int round = 0; round < 300; ++round) {
    int a0 = grid(random), a1 = grid(random), b0 = grid(random), b1 = grid(random);
    // Equal grid values would make a border of zero length, which covers no cell and has no
    // direction to check.
    if (a0 == a1 || b0 == b1) continue;
    const CGeBorder a(carrier.At(50.0 * a0), carrier.At(50.0 * a1), 0.0);
    const CGeBorder b(carrier.At(50.0 * b0), carrier.At(50.0 * b1), 0.0);
    SCOPED_TRACE(testing::Message() << a0 << " " << a1 << " / " << b0 << " " << b1);
    // The step is wrapped so that directions are checked while the pieces still exist;
    // CheckPairStep compares cells, which ignore direction, and releases the lists before it
    // returns.
    CheckPairStep(carrier, a, b, [](const CGeBorder& x, const CGeBorder& y, auto& oa, auto& ob, auto& c) {
      const int merged = CMergeNodeOpr::MergeTwoLines(x, y, oa, ob, c, kTol, kAngleTol);
      // Every piece runs the way the first line does.
      for (auto* list : {&oa, &ob, &c}) {
        for (const CGeBorder* p : *list)
          EXPECT_GT(p->GetDirectVct().dotProduct(x.GetDirectVct()), 0.0);
      }
      return merged;
    });
  }
  EXPECT_EQ(memory.Live(), 0);
}

TEST(MergeTwoArcs, PiecesMatchTheAngleBitmap) {
  area_test::MemoryBalance memory;
  const CircleCarrier circle{Pt(3000.0, -2000.0), 1000.0};
  std::mt19937 random(99);
  std::uniform_int_distribution<int> start(0, 35);
  // Sweeps run from 10 to 330 degrees, never a full circle, so an arc's ends stay distinct. Long
  // arcs can overlap twice: 0 to 330 and 300 to 630 share both 0 to 270 and 300 to 330, yet the
  // step still returns 1.
  std::uniform_int_distribution<int> sweep(1, 33);
  std::bernoulli_distribution turn(0.5);
  for (int round = 0; round < 300; ++round) {
    const int fromA = 10 * start(random), sweepA = 10 * sweep(random);
    const int fromB = 10 * start(random), sweepB = 10 * sweep(random);
    const bool ccwA = turn(random), ccwB = turn(random);
    SCOPED_TRACE(testing::Message() << fromA << "+" << sweepA << ccwA << " / " << fromB << "+" << sweepB
                                    << ccwB);
    CheckPairStep(circle, circle.Arc(fromA, sweepA, ccwA), circle.Arc(fromB, sweepB, ccwB),
                  [&](const CGeBorder& x, const CGeBorder& y, auto& oa, auto& ob, auto& c) {
                    const int merged = CMergeNodeOpr::MergeTwoArcs(x, y, oa, ob, c, kTol, kAngleTol);
                    // Each piece lies on the circle and turns like the arc it was cut from.
                    const auto check = [&](const CBorderPtrVector& list, const CGeBorder& source) {
                      for (const CGeBorder* p : list) {
                        EXPECT_EQ(p->GetBulge() > 0.0, source.GetBulge() > 0.0);
                        EXPECT_NEAR(p->GetPointLCent().distanceTo(circle.centre), circle.radius, 1e-6);
                      }
                    };
                    // Pieces left of the second arc keep its own sense, but common pieces take
                    // that of the first, even when the two arcs turn opposite ways.
                    check(oa, x);
                    check(ob, y);
                    check(c, x);
                    return merged;
                  });
  }
  EXPECT_EQ(memory.Live(), 0);
}

TEST(MergeTwoPieces, PairsThatDoNotMerge) {
  area_test::MemoryBalance memory;
  {
    struct Case {
      const char* name;
      CGeBorder a;
      CGeBorder b;
      double tol;
    };
    const CGeBorder base(Pt(0.0, 0.0), Pt(1000.0, 0.0), 0.0);
    // Each row misses one condition: no shared length, an overlap of 1 against a tol of 2, an
    // offset of 3 against 2, 0.1 rad against 0.087, and a gap of 500.
    const Case lines[] = {
        {"end to end", base, CGeBorder(Pt(1000.0, 0.0), Pt(2000.0, 0.0), 0.0), kTol},
        {"overlap below tol", base, CGeBorder(Pt(999.0, 0.0), Pt(2000.0, 0.0), 0.0), kTol},
        {"parallel 3 apart", base, CGeBorder(Pt(200.0, 3.0), Pt(800.0, 3.0), 0.0), kTol},
        {"0.1 rad apart", base,
         CGeBorder(Pt(0.0, 0.0), Pt(1000.0 * std::cos(0.1), 1000.0 * std::sin(0.1)), 0.0), kTol},
        {"apart on one line", base, CGeBorder(Pt(1500.0, 0.0), Pt(2000.0, 0.0), 0.0), kTol},
    };
    for (const Case& c : lines) {
      SCOPED_TRACE(c.name);
      CBorderPtrVector onlyA, onlyB, common;
      EXPECT_EQ(CMergeNodeOpr::MergeTwoLines(c.a, c.b, onlyA, onlyB, common, c.tol, kAngleTol), 0);
      EXPECT_TRUE(onlyA.empty() && onlyB.empty() && common.empty());
    }

    const CircleCarrier circle{Pt(0.0, 0.0), 1000.0};
    const CircleCarrier wider{Pt(0.0, 0.0), 1003.0};
    // The first pair shares the angles 30 to 90 but its radii differ by 3, more than kTol. The
    // second lies on one circle but has only the point at 90 degrees in common.
    const Case arcs[] = {
        {"concentric radii 3 apart", circle.Arc(0, 90, true), wider.Arc(30, 90, true), kTol},
        {"meeting at one end", circle.Arc(0, 90, true), circle.Arc(90, 90, true), kTol},
    };
    for (const Case& c : arcs) {
      SCOPED_TRACE(c.name);
      CBorderPtrVector onlyA, onlyB, common;
      EXPECT_EQ(CMergeNodeOpr::MergeTwoArcs(c.a, c.b, onlyA, onlyB, common, c.tol, kAngleTol), 0);
      EXPECT_TRUE(onlyA.empty() && onlyB.empty() && common.empty());
    }

    // A gap wider than a small tol between lines close enough to project: the pieces made before the gap
    // are left for the caller.
    CBorderPtrVector onlyA, onlyB, common;
    // The gap of 0.8 exceeds the tol of 0.5, so the result is 0 although onlyA has been filled. A
    // return of 0 alone does not mean that the lists are empty.
    EXPECT_EQ(CMergeNodeOpr::MergeTwoLines(base, CGeBorder(Pt(1000.8, 0.0), Pt(2000.0, 0.0), 0.0), onlyA,
                                           onlyB, common, 0.5, kAngleTol),
              0);
    EXPECT_EQ(onlyA.size(), 1u);
    CMergeNodeOpr::ReleaseBorderPtrVector(onlyA);
  }
  // The borders' own curve caches are freed with the borders.
  EXPECT_EQ(memory.Live(), 0);
}

TEST(MergeNodeOpr, SortParamsKeepsTiesInOrder) {
  OdArray<double> params;
  OdArray<OdGePoint3d> points;
  const double keys[] = {3.0, 1.0, 3.0, 0.0, 1.0};
  for (int k = 0; k < 5; ++k) {
    params.push_back(keys[k]);
    // The x coordinate records the original index, so the points show which of two equal keys came
    // first.
    points.push_back(Pt(k, 0.0));
  }
  CMergeNodeOpr::SortParamsWithPoints(params, points);
  const double sortedKeys[] = {0.0, 1.0, 1.0, 3.0, 3.0};
  // The two 1.0 keys come from indices 1 and 4 and the two 3.0 keys from 0 and 2; each pair must
  // keep that order.
  const double movedWith[] = {3.0, 1.0, 4.0, 0.0, 2.0};
  for (unsigned k = 0; k < 5; ++k) {
    EXPECT_EQ(params[k], sortedKeys[k]);
    EXPECT_EQ(points[k].x, movedWith[k]);
  }
}

// The merged borders of `input`, through the tol form of `Build`.
CGeBorderArray Merged(const CGeBorderArray& input, double tol = kTol) {
  CMergeNodeOpr merge;
  merge.Build(input, tol, kAngleTol);
  CGeBorderArray out;
  merge.GetBorder(out);
  return out;
}

// Begin and end are compared separately, so a border running the wrong way fails here, unlike in
// the cell comparisons.
void ExpectBorder(const CGeBorder& b, OdGePoint3d begin, OdGePoint3d end) {
  EXPECT_LT(b.GetPointBegin().distanceTo(begin), 1e-9) << b.GetPointBegin().x << "," << b.GetPointBegin().y;
  EXPECT_LT(b.GetPointEnd().distanceTo(end), 1e-9) << b.GetPointEnd().x << "," << b.GetPointEnd().y;
}

TEST(MergeNodeOpr, SmallCases) {
  area_test::MemoryBalance memory;
  {
    SCOPED_TRACE("overlapping lines, the second either way");
    for (bool reversed : {false, true}) {
      CGeBorderArray input;
      input.Add(CGeBorder(Pt(0.0, 0.0), Pt(10.0, 0.0), 0.0));
      input.Add(reversed ? CGeBorder(Pt(15.0, 0.0), Pt(5.0, 0.0), 0.0)
                         : CGeBorder(Pt(5.0, 0.0), Pt(15.0, 0.0), 0.0));
      const CGeBorderArray out = Merged(input);
      // Fatal on purpose: the lines below index the result. Whichever way the second line runs,
      // its remainder 10 to 15 is expected in the first line's direction.
      ASSERT_EQ(out.GetSize(), 3);
      ExpectBorder(out[0], Pt(0.0, 0.0), Pt(5.0, 0.0));
      ExpectBorder(out[1], Pt(5.0, 0.0), Pt(10.0, 0.0));
      ExpectBorder(out[2], Pt(10.0, 0.0), Pt(15.0, 0.0));
    }
  }
  {
    SCOPED_TRACE("doubled and tripled lines");
    CGeBorderArray input;
    input.Add(CGeBorder(Pt(0.0, 0.0), Pt(1000.0, 0.0), 0.0));
    // The same line run backwards still counts as a duplicate and collapses into one border.
    input.Add(CGeBorder(Pt(1000.0, 0.0), Pt(0.0, 0.0), 0.0));
    EXPECT_EQ(Merged(input).GetSize(), 1);
    input.Add(CGeBorder(Pt(0.0, 0.0), Pt(1000.0, 0.0), 0.0));
    EXPECT_EQ(Merged(input).GetSize(), 1);
  }
  {
    SCOPED_TRACE("a line and a flat arc, a null border, lines at an angle");
    CGeBorderArray input;
    input.Add(CGeBorder(Pt(0.0, 0.0), Pt(1000.0, 0.0), 0.0));
    // The arc rises only 1e-4 * 500 = 0.05 above its chord, far within kTol, yet a line and an arc
    // are not merged with each other.
    input.Add(CGeBorder(Pt(0.0, 0.0), Pt(1000.0, 0.0), 1e-4));
    input.Add(CGeBorder(Pt(500.0, 0.0), Pt(500.5, 0.0), 0.0));  // null under the border tolerance 1.0
    input.Add(CGeBorder(Pt(0.0, 0.0), Pt(1000.0 * std::cos(0.1), 1000.0 * std::sin(0.1)), 0.0));
    const CGeBorderArray out = Merged(input);
    // Nothing merges here, and the null border is passed through rather than dropped, so the
    // output must match the input index by index.
    ASSERT_EQ(out.GetSize(), input.GetSize());
    for (INT_PTR k = 0; k < out.GetSize(); ++k)
      EXPECT_EQ(out[k].IsEqual(input[k], 1e-9), 1) << k;
  }
  {
    SCOPED_TRACE("co-circular arcs turning opposite ways");
    const CircleCarrier circle{Pt(0.0, 0.0), 100.0};
    CGeBorderArray input;
    input.Add(circle.Arc(0, 90, true));
    // Runs from 120 down to 60 and so shares 60 to 90 with the first arc. What remains of it, 120
    // to 90, stays clockwise; a leftover line piece would instead be turned to match the first
    // line.
    input.Add(circle.Arc(120, 60, false));
    const CGeBorderArray out = Merged(input);
    ASSERT_EQ(out.GetSize(), 3);
    EXPECT_EQ(circle.Covered(out[0]), circle.Covered(circle.Arc(0, 60, true)));
    EXPECT_EQ(circle.Covered(out[1]), circle.Covered(circle.Arc(60, 30, true)));
    EXPECT_GT(out[1].GetBulge(), 0.0);  // the common piece turns like the first arc
    EXPECT_LT(out[2].GetBulge(), 0.0);
    ExpectBorder(out[2], circle.At(120), circle.At(90));
  }
  EXPECT_EQ(memory.Live(), 0);
}

// A random arrangement: borders on three straight carriers and one circle, with ends on their grids, and
// a few long crossing lines that merge with nothing. Each border's tag1 names its carrier (0 for none).
struct Arrangement {
  std::vector<LineCarrier> lines{
      {Pt(0.0, 0.0), OdGeVector3d(1.0, 0.0, 0.0)},
      {Pt(0.0, 1500.0), OdGeVector3d(1.0, 0.0, 0.0)},
      {Pt(-400.0, -600.0), OdGeVector3d(std::cos(Rad(30.0)), std::sin(Rad(30.0)), 0.0)}};
  CircleCarrier circle{Pt(1000.0, 700.0), 600.0};
  CGeBorderArray borders;

  explicit Arrangement(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grid(0, 40);
    std::uniform_int_distribution<int> count(2, 6);
    for (int c = 0; c < static_cast<int>(lines.size()); ++c) {
      // A draw with equal ends is skipped, so a carrier may end up with fewer borders than drawn,
      // or with none.
      for (int n = count(random); n > 0; --n) {
        const int a = grid(random), b = grid(random);
        if (a == b) continue;
        CGeBorder border(lines[c].At(50.0 * a), lines[c].At(50.0 * b), 0.0);
        // Tags 1 to 3 are the index in `lines` plus one, and the circle gets the next number.
        // Covered and Stretches decode them, so these numbers must stay in step.
        border.SetTag1(c + 1);
        borders.Add(border);
      }
    }
    std::uniform_int_distribution<int> start(0, 35);
    std::uniform_int_distribution<int> sweep(1, 30);
    std::bernoulli_distribution turn(0.5);
    for (int n = count(random); n > 0; --n) {
      CGeBorder arc = circle.Arc(10 * start(random), 10 * sweep(random), turn(random));
      arc.SetTag1(static_cast<int>(lines.size()) + 1);
      borders.Add(arc);
    }
    // These run at about 61 and 126 degrees against carriers at 0 and 30, far beyond kAngleTol, so
    // they must come through whole even where they cross other borders.
    borders.Add(CGeBorder(Pt(-100.0, -900.0), Pt(1700.0, 2300.0), 0.0));
    borders.Add(CGeBorder(Pt(1900.0, -300.0), Pt(300.0, 1900.0), 0.0));
  }

  // Meant for tagged borders only: tag 0 would fall through to the circle, so callers test for it
  // first.
  Cells Covered(const CGeBorder& b) const {
    const int c = b.GetTag1();
    if (c >= 1 && c <= static_cast<int>(lines.size())) return lines[c - 1].Covered(b);
    return circle.Covered(b);
  }

  // The output as a set of (carrier, first cell, last cell) stretches; unmerged lines by their rounded ends.
  std::multiset<std::tuple<int, int, int>> Stretches(const CGeBorderArray& out) const {
    std::multiset<std::tuple<int, int, int>> stretches;
    for (const CGeBorder& b : out) {
      if (b.GetTag1() == 0) {
        // Summing the two ends gives the same key for either direction: the first crossing line
        // yields (1600, 1400) both ways.
        const long x = std::lround(b.GetPointBegin().x + b.GetPointEnd().x);
        const long y = std::lround(b.GetPointBegin().y + b.GetPointEnd().y);
        stretches.emplace(0, static_cast<int>(x), static_cast<int>(y));
        continue;
      }
      const Cells cells = Covered(b);
      // On the circle a stretch may pass 0; its lowest cell after a gap starts it.
      int first = *cells.begin();
      if (b.GetTag1() > static_cast<int>(lines.size())) {
        for (int c : cells) {
          // (c + 359) % 360 is the cell before c. An arc over 350 to 20 degrees has 0 as its
          // lowest cell, but 349 is the missing one, so 350 becomes the start.
          if (!cells.count((c + 359) % 360)) first = c;
        }
      }
      // The third value is the number of cells, which together with the first cell fixes the
      // stretch even when it passes 0.
      stretches.emplace(b.GetTag1(), first, static_cast<int>(cells.size()));
    }
    return stretches;
  }
};

CBorderPairMap BruteForcePairs(const CGeBorderArray& borders, double tol) {
  CBorderPairMap pairs;
  for (INT_PTR i = 0; i < borders.GetSize(); ++i) {
    // Each border gets a list, empty when it has no neighbour, and j runs over all other indices,
    // so a pair is tested from both sides.
    auto list = std::make_shared<OdArray<int>>();
    for (INT_PTR j = 0; j < borders.GetSize(); ++j) {
      if (j != i && borders[i].IsGeomExtentIntersect(borders[j], 2.0 * tol))
        list->push_back(static_cast<int>(j));
    }
    pairs[static_cast<int>(i)] = list;
  }
  return pairs;
}

TEST(MergeNodeOpr, MergedSetCoversTheUnionOnceAndTracesBack) {
  area_test::MemoryBalance memory;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const Arrangement arrangement(seed);
    const CGeBorderArray& input = arrangement.borders;
    const int n = static_cast<int>(input.GetSize());

    CMergeNodeOpr merge;
    merge.Build(input, kTol, kAngleTol);
    CGeBorderArray out;
    merge.GetBorder(out);
    // Parents and pieces are pointers into `merge`, which therefore has to outlive the checks
    // below. Entry i belongs to input i.
    CMergeNodeParentArray parents;
    merge.GetParents(parents);
    ASSERT_EQ(parents.GetSize(), n);

    // Per carrier, the output covers the union of the input once.
    std::map<int, Cells> inputCells;
    std::map<int, Cells> outputCells;
    for (const CGeBorder& b : input) {
      // Untagged borders add an empty set under key 0, which the comparison below skips.
      const Cells c = b.GetTag1() ? arrangement.Covered(b) : Cells();
      inputCells[b.GetTag1()].insert(c.begin(), c.end());
    }
    for (const CGeBorder& b : out) {
      if (b.GetTag1() == 0) continue;
      for (int c : arrangement.Covered(b))
        EXPECT_TRUE(outputCells[b.GetTag1()].insert(c).second) << "carrier " << b.GetTag1() << " cell " << c;
    }
    for (const auto& [carrier, cells] : inputCells) {
      if (carrier) {
        // If a carrier is missing from the output, operator[] supplies an empty set, so the
        // comparison fails cleanly.
        EXPECT_EQ(outputCells[carrier], cells) << "carrier " << carrier;
      }
    }

    // Each parent's pieces cover its border exactly, and each piece names every border covering it.
    std::map<const CMergeNodeParent*, int> indexOf;
    for (int i = 0; i < n; ++i)
      indexOf[parents[i]] = i;
    std::set<const CMergeNode*> pieces;
    for (int i = 0; i < n; ++i) {
      CMergeNodeArray list;
      parents[i]->GetPieces(list);
      ASSERT_FALSE(list.IsEmpty());
      Cells covered;
      for (const CMergeNode* piece : list) {
        // A piece shared by several parents goes into the set once. Its final size must equal the
        // output count, so no output border is without a parent and no parent refers to a piece
        // that was left out.
        pieces.insert(piece);
        if (input[i].GetTag1() == 0) continue;
        for (int c : arrangement.Covered(piece->GetBorder()))
          EXPECT_TRUE(covered.insert(c).second);
      }
      if (input[i].GetTag1() != 0) {
        EXPECT_EQ(covered, arrangement.Covered(input[i])) << "border " << i;
      }
    }
    EXPECT_EQ(static_cast<INT_PTR>(pieces.size()), out.GetSize());
    for (const CMergeNode* piece : pieces) {
      const CGeBorder border = piece->GetBorder();
      std::set<int> named;
      CMergeNodeParentArray owners;
      piece->GetParents(owners);
      for (const CMergeNodeParent* p : owners)
        EXPECT_TRUE(named.insert(indexOf.at(p)).second);
      std::set<int> covering;
      const Cells cells = border.GetTag1() ? arrangement.Covered(border) : Cells();
      for (int i = 0; i < n; ++i) {
        if (input[i].GetTag1() != border.GetTag1()) continue;
        const Cells own = border.GetTag1() ? arrangement.Covered(input[i]) : Cells();
        // Testing one cell is enough, because a piece is expected to end wherever an input on its
        // carrier ends, so an input covers it wholly or not at all. Crossing lines have no cells
        // and are matched by their geometry.
        if (border.GetTag1() == 0 ? input[i].IsEqual(border, 1e-9) != 0 : own.count(*cells.begin()) != 0)
          covering.insert(i);
      }
      EXPECT_EQ(named, covering);
    }

    // The same stretches come out whatever the order or direction of the input, and with the caller's
    // own candidate pairs.
    const auto expected = arrangement.Stretches(out);
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i)
      order[i] = i;
    std::mt19937 shuffle(seed);
    std::shuffle(order.begin(), order.end(), shuffle);
    CGeBorderArray shuffled, reversed, backwards;
    for (int i = 0; i < n; ++i) {
      shuffled.Add(input[order[i]]);
      CGeBorder turned = input[i];
      turned.Reverse();
      reversed.Add(turned);
      backwards.Add(input[n - 1 - i]);
    }
    // Results are compared as stretches because the direction and order of merged pieces follow
    // whichever input comes first, and so change with the order.
    EXPECT_EQ(arrangement.Stretches(Merged(shuffled)), expected);
    EXPECT_EQ(arrangement.Stretches(Merged(reversed)), expected);
    EXPECT_EQ(arrangement.Stretches(Merged(backwards)), expected);
    CMergeNodeOpr byPairs;
    byPairs.Build(input, BruteForcePairs(input, kTol), kTol, kAngleTol);
    CGeBorderArray outByPairs;
    byPairs.GetBorder(outByPairs);
    EXPECT_EQ(arrangement.Stretches(outByPairs), expected);
  }
  EXPECT_EQ(memory.Live(), 0);
  EXPECT_TRUE(memory.NoneFreedTwice());
}

TEST(MergeNodeOpr, ParentsAndErrors) {
  area_test::MemoryBalance memory;
  CGeBorderArray input;
  input.Add(CGeBorder(Pt(0.0, 0.0), Pt(1000.0, 0.0), 0.0));
  input.Add(CGeBorder(Pt(500.0, 0.0), Pt(1500.0, 0.0), 0.0));
  input.Add(CGeBorder(Pt(0.0, 500.0), Pt(1000.0, 500.0), 0.0));
  {
    CMergeNodeOpr merge;
    merge.Build(input, kTol, kAngleTol);
    CMergeNodeParentArray parents;
    merge.GetParents(parents);
    ASSERT_EQ(parents.GetSize(), 3);
    CGeBorderArray pieces;
    parents[0]->GetBorders(pieces);
    ASSERT_EQ(pieces.GetSize(), 2);
    // The main border is still the whole input, 0 to 1000, although its pieces are split at 500.
    EXPECT_EQ(parents[0]->GetMainBorder().IsEqual(input[0], 1e-9), 1);
    EXPECT_EQ(parents[2]->IsNull(), 0);
    CMergeNodeArray first, second;
    parents[0]->GetPieces(first);
    parents[1]->GetPieces(second);
    // The overlap is one node shared by both parents.
    EXPECT_EQ(first[1], second[1]);
    // The shared node is at index 1 for both parents. For the second line it is the 500 to 1000
    // part, listed after the remainder 1000 to 1500, so list order is not order along the line.
    EXPECT_EQ(second.GetSize(), 2);
    CGeBorderArray out;
    out.Add(CGeBorder());
    merge.GetBorder(out);  // appends
    // One border already present, three pieces from the overlapping pair and the separate third
    // line.
    EXPECT_EQ(out.GetSize(), 1 + 3 + 1);

    // Building again starts afresh.
    merge.Build(input, kTol, kAngleTol);
    // The array still holds the old three pointers, and the count below expects them to be
    // replaced, whereas GetBorder appends. Pointers taken before the second Build are not used
    // again.
    merge.GetParents(parents);
    EXPECT_EQ(parents.GetSize(), 3);
  }
  {
    CBorderPairMap pairs;
    pairs[0] = std::make_shared<OdArray<int>>();
    // Only indices 0 to 2 exist in the input, so Build must reject the pair by throwing.
    pairs[0]->push_back(7);
    CMergeNodeOpr merge;
    EXPECT_THROW(merge.Build(input, pairs, kTol, kAngleTol), CInvalidArgException);
  }
  // This also covers the Build that threw: it must leave nothing allocated behind.
  EXPECT_EQ(memory.Live(), 0);
  EXPECT_TRUE(memory.NoneFreedTwice());
}

}  // namespace

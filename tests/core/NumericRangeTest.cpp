/*
 * Pins down how intervals, sets of intervals and boxes behave at their tolerances, where a result
 * can depend on half a unit. Sets are built by merging, by assigning one interval or through the
 * Make helper, then read back as pairs of bounds and compared exactly. A randomised test repeats
 * unions and differences on a bitmap, which serves as an independent model of the covered length.
 */
#include <ktgeo/core/numeric/CRange.h>
#include <ktgeo/core/numeric/CXYRange.h>

#include <gtest/gtest.h>

#include <bitset>
#include <random>
#include <utility>
#include <vector>

namespace {

using ktcommon::CRange;
using ktcommon::CRanges;
using ktcommon::CXYRange;

std::vector<std::pair<double, double>> Elements(const CRanges& set) {
  std::vector<std::pair<double, double>> out;
  for (const CRange& r : set)
    out.emplace_back(r.GetLower(), r.GetUpper());
  return out;
}

// Goes through Set, which sorts by lower end but merges nothing: the sort test below gets {10, 20}
// and {10, 15} back as separate elements.
CRanges Make(std::initializer_list<std::pair<double, double>> ranges) {
  CArray<CRange, CRange> array;
  for (const auto& [a, b] : ranges)
    array.Add(CRange(a, b));
  CRanges set;
  set.Set(array);
  return set;
}

using Pairs = std::vector<std::pair<double, double>>;

TEST(NumericRange, IntervalBasics) {
  // Bounds given in descending order are swapped, so the length stays positive.
  EXPECT_EQ(CRange(5, 2).GetUpper(), 5.0);
  EXPECT_EQ(CRange(2, 5).GetLower(), 2.0);
  EXPECT_EQ(CRange(5, 2).GetLen(), 3.0);

  const CRange r(100, 200);
  EXPECT_EQ(r.IsIn(99.5), 1);  // the fixed tolerance 1.0
  EXPECT_EQ(r.IsIn(98.5), 0);
  // Both ends may stick out by up to 1.0: 99.5 and 200.9 pass, while 201.5 is 1.5 past the end.
  EXPECT_EQ(r.IsIn(CRange(99.5, 200.9)), 1);
  EXPECT_EQ(r.IsIn(CRange(99.5, 201.5)), 0);
  // Both ends are compared: they differ by 0.4 and 0.3 here, within 0.5, while the 0.6 below is
  // too much.
  EXPECT_EQ(r.IsSame(CRange(100.4, 199.7), 0.5), 1);
  EXPECT_EQ(r.IsSame(CRange(100.6, 200), 0.5), 0);

  CRange out(-1, -1);
  EXPECT_EQ(r.GetInsect(CRange(150, 300), out, 1, 0.1), 1);
  EXPECT_EQ(out.GetLower(), 150.0);
  EXPECT_EQ(out.GetUpper(), 200.0);
  // Touching intervals meet, but their common part has no length: out stays.
  EXPECT_EQ(r.GetInsect(CRange(200, 300), out, 1, 0.1), 0);
  EXPECT_EQ(out.GetLower(), 150.0);

  CRange hull(0, 10);
  hull.Combine(CRange(-5, 3));
  EXPECT_EQ(hull.GetLower(), -5.0);
  EXPECT_EQ(hull.GetUpper(), 10.0);
}

TEST(NumericRange, SetOperations) {
  CRanges set;
  // Added in descending order, yet the set comes back sorted and the gap from 5 to 20 stays.
  set.CombineRange(CRange(20, 30));
  set.CombineRange(CRange(0, 5));
  EXPECT_EQ(Elements(set), (Pairs{{0, 5}, {20, 30}}));

  set = Make({{0, 10}, {20, 30}, {40, 50}});
  // 5 to 25 overlaps the first two elements and bridges the gap between them, so three elements
  // become two.
  set.CombineRange(CRange(5, 25));
  EXPECT_EQ(Elements(set), (Pairs{{0, 30}, {40, 50}}));

  set = CRange(0, 10);
  set.SubtractRange(CRange(3, 4), 0.5);
  EXPECT_EQ(Elements(set), (Pairs{{0, 3}, {4, 10}}));
  set = CRange(1, 9);
  set.SubtractRange(CRange(0, 10), 0.5);
  EXPECT_TRUE(set.IsEmpty());

  set = CRange(0, 10);
  // SplitAt returns 0 both when it refuses and when it splits, so the elements have to be checked
  // to tell the two apart.
  EXPECT_EQ(set.SplitAt(0.5), 0);  // within 1.0 of the lower end
  EXPECT_EQ(Elements(set), (Pairs{{0, 10}}));
  EXPECT_EQ(set.SplitAt(5), 0);
  EXPECT_EQ(Elements(set), (Pairs{{0, 5}, {5, 10}}));
  EXPECT_EQ(set.GetLen(), 10.0);
  EXPECT_EQ(set.IsIn(10.9), 1);
  EXPECT_EQ(set.IsIn(11.1), 0);

  CArray<CRange, CRange> out;
  out.Add(CRange(7, 7));
  set.Get(out);
  EXPECT_EQ(out.GetSize(), 2);  // replaced
}

TEST(NumericRange, SubtractingNeverGrowsAnElement) {
  // Ends that lie within a tolerance of the cut must not be moved onto it when that would lengthen
  // the element. In the first case the gap of 0.5 is within the tolerance 1.0, but the upper end
  // stays 10 and does not become 10.5. In the fourth case the cut leaves 0 to 0.5 uncovered, which
  // is within the fixed 1.0, so the whole element goes.
  const struct {
    const char* name;
    Pairs before;
    CRange cut;
    double tol;
    Pairs after;
  } cases[] = {
      {"cut just past the upper end", {{0, 10}}, CRange(10.5, 20), 1.0, {{0, 10}}},
      {"cut just below the lower end", {{10.5, 20}}, CRange(0, 10), 1.0, {{10.5, 20}}},
      {"cover test snaps past the upper end", {{0, 10}}, CRange(3, 10.5), 0.0, {{0, 3}}},
      {"covered within the fixed tolerance", {{0, 10}}, CRange(0.5, 10.8), 0.0, {}},
      {"cover test snaps below the lower end", {{0, 10}}, CRange(-0.5, 3), 0.0, {{3, 10}}},
      {"plain cut of the upper part", {{0, 100}}, CRange(60, 200), 0.5, {{0, 60}}},
      {"plain cut of the lower part", {{0, 100}}, CRange(-50, 40), 0.5, {{40, 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRanges set;
    for (const auto& [a, b] : c.before)
      set.CombineRange(CRange(a, b));
    set.SubtractRange(c.cut, c.tol);
    EXPECT_EQ(Elements(set), c.after);
  }
}

TEST(NumericRange, SubtractingItselfEmptiesTheSet) {
  CRanges set = Make({{0, 100}, {200, 300}, {400, 500}});
  // The argument is the set being changed, so its elements must not be lost to the loop while they
  // are being removed.
  set.SubtractRange(set, 0.5);
  EXPECT_TRUE(set.IsEmpty());
}

TEST(NumericRange, SortKeepsTheOrderOfEqualLowerEnds) {
  CArray<CRange, CRange> array;
  // Three elements share the lower end 10 and must keep the order of their upper ends 20, 15, 12,
  // so the sort has to be stable and ignore the upper end.
  for (const auto& [a, b] : Pairs{{30, 40}, {10, 20}, {10, 15}, {0, 1}, {10, 12}, {30, 31}})
    array.Add(CRange(a, b));
  CRanges set;
  set.Set(array);
  EXPECT_EQ(Elements(set), (Pairs{{0, 1}, {10, 20}, {10, 15}, {10, 12}, {30, 40}, {30, 31}}));
}

// Random unions and differences of intervals on a lattice of 4 units, compared with a bitmap of unit
// cells. On the lattice, intervals either touch or lie 4 apart, so the fixed tolerance decides nothing.
TEST(NumericRange, UnionsAndDifferencesMatchBitmap) {
  constexpr int kCells = 400;
  using Bitmap = std::bitset<kCells>;
  // Half-open: 4 to 8 sets cells 4, 5, 6 and 7, so touching intervals share no cell.
  auto cells = [](double lower, double upper) {
    Bitmap b;
    for (int c = static_cast<int>(lower); c < static_cast<int>(upper); ++c)
      b.set(c);
    return b;
  };
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> corner(0, kCells / 4 - 1);
  std::uniform_int_distribution<int> op(0, 2);
  for (int run = 0; run < 40; ++run) {
    CRanges set;
    Bitmap expected;
    for (int step = 0; step < 30; ++step) {
      const double a = 4.0 * corner(rng);
      double b = 4.0 * corner(rng);
      // Avoids an interval without length. The largest corner is 4 * 99 = 396, so b reaches at
      // most 400 and stays inside the bitmap.
      if (b == a) b = a + 4.0;
      const CRange r(a, b);
      // Two steps in three are unions, so the set tends to fill up and the differences have
      // something to cut.
      if (op(rng) != 0) {
        set.CombineRange(r);
        expected |= cells(r.GetLower(), r.GetUpper());
      } else {
        set.SubtractRange(r, 0.5);
        expected &= ~cells(r.GetLower(), r.GetUpper());
      }
      Bitmap covered;
      for (INT_PTR i = 0; i < set.GetSize(); ++i) {
        const CRange& e = set[i];
        ASSERT_GT(e.GetLen(), 0.0);
        if (i > 0) {
          // A gap of 1.0 or less should have been merged; on the lattice the smallest real gap is
          // 4.
          ASSERT_GT(e.GetLower(), set[i - 1].GetUpper() + 1.0) << "elements overlap or touch";
        }
        covered |= cells(e.GetLower(), e.GetUpper());
      }
      ASSERT_EQ(covered, expected) << "run " << run << " step " << step;
    }
  }
}

TEST(NumericRange, Boxes) {
  const CXYRange a(CRange(0, 100), CRange(0, 50));
  EXPECT_EQ(a.GetArea(), 5000.0);
  EXPECT_EQ(a.IsIn(CXYRange(CRange(-0.5, 100.5), CRange(10, 20))), 1);
  EXPECT_EQ(a.IsIn(CXYRange(CRange(-2, 50), CRange(10, 20))), 0);
  EXPECT_EQ(a.IsSame(CXYRange(CRange(0.2, 100), CRange(0, 49.9)), 0.5), 1);

  // Boxes that only touch along an edge overlap but have no common box.
  const CXYRange right(CRange(100, 200), CRange(0, 50));
  EXPECT_EQ(a.IsInsect(right, 1, 0.1), 1);
  CXYRange out(CRange(1, 2), CRange(3, 4));
  out.tag = 7;
  EXPECT_EQ(a.GetInsectRange(right, out, 0.1), 0);
  EXPECT_EQ(out.GetXRange().GetLower(), 1.0);
  // The common box is 50 to 100 by 0 to 10. Only the ranges of out are written; its tag 7 stays.
  EXPECT_EQ(a.GetInsectRange(CXYRange(CRange(50, 200), CRange(-10, 10)), out, 0.1), 1);
  EXPECT_EQ(out.GetXRange().GetLower(), 50.0);
  EXPECT_EQ(out.GetYRange().GetUpper(), 10.0);
  EXPECT_EQ(out.tag, 7);

  CXYRange hull = a;
  hull.CombineRange(CXYRange(CRange(-10, 10), CRange(40, 80)));
  EXPECT_EQ(hull.GetXRange().GetLower(), -10.0);
  EXPECT_EQ(hull.GetYRange().GetUpper(), 80.0);

  // The tag is 0 in new boxes and copies, and assignment carries it.
  const CXYRange copy(a);
  EXPECT_EQ(copy.tag, 0);
  CXYRange assigned;
  assigned = out;
  EXPECT_EQ(assigned.tag, 7);
  assigned.SetRange(CRange(0, 1), CRange(0, 1));
  EXPECT_EQ(assigned.tag, 7);
}

}  // namespace

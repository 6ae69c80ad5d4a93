/*
 * Checks the box overlap test, the two pair searches and the index query. The first test pins the
 * overlap test on boxes worked out by hand, since the others use it in plain nested loops to build
 * the results they expect. Whole vectors are compared, so the order of the hits and the absence of
 * duplicates matter as much as which boxes are found.
 */
#include <ktgeo/core/numeric/detail/BoxIndex.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using ktgeo::detail::Box;
using ktgeo::detail::Box2d;
using ktgeo::detail::Box3d;
using ktgeo::detail::BoxIndex;
using ktgeo::detail::FindOverlappingPairs;

// Boxes of mixed sizes on a lattice, so that bounds often coincide exactly (touching boxes), with a few
// long thin walls that cross many others and some degenerate, inverted and NaN boxes.
template <int Dim>
std::vector<Box<Dim>> RandomBoxes(unsigned seed, int n) {
  // The same seed and count give the same boxes on one standard library, so a failure can be
  // repeated.
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> corner(0, 100);
  std::uniform_int_distribution<int> size(0, 6);
  std::uniform_int_distribution<int> kind(0, 40);
  std::vector<Box<Dim>> boxes;
  for (int i = 0; i < n; ++i) {
    Box<Dim> b;
    for (int a = 0; a < Dim; ++a) {
      // Multiples of 10 are exact in a double: a box at 20 of size 30 ends at exactly 50, where
      // another may begin. Size 0 makes a flat box.
      b.min[a] = corner(rng) * 10.0;
      b.max[a] = b.min[a] + size(rng) * 10.0;
    }
    // Four of the 41 equally likely values alter the box, about one box in ten.
    switch (kind(rng)) {
      case 0:
        b.max[0] = b.min[0] + 800.0;  // a long wall
        break;
      case 1:
        std::swap(b.min[1], b.max[1]);  // inverted on one axis
        break;
      case 2:
        b.min[0] = std::nan("");
        break;
      case 3:
        b.min[Dim - 1] = -std::numeric_limits<double>::infinity();
        break;
      default:
        break;
    }
    boxes.push_back(b);
  }
  return boxes;
}

// Starting j at i + 1 leaves out self pairs and mirrored pairs, and gives ascending order by
// first, then second index. The searches must return that same order.
template <int Dim>
std::vector<std::pair<int, int>> AllPairsScan(const std::vector<Box<Dim>>& boxes) {
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
    for (int j = i + 1; j < static_cast<int>(boxes.size()); ++j) {
      if (boxes[i].Overlaps(boxes[j])) pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

TEST(NumericBoxIndex, OverlapIsInclusiveAndRejectsNaN) {
  const Box2d a{{0, 0}, {100, 100}};
  EXPECT_TRUE(a.Overlaps(Box2d{{100, 100}, {200, 200}}));  // corners touch
  EXPECT_FALSE(a.Overlaps(Box2d{{100.001, 0}, {200, 100}}));
  EXPECT_TRUE(a.Overlaps(Box2d{{50, 50}, {50, 50}}));             // a point inside
  EXPECT_FALSE(a.Overlaps(Box2d{{1e20, 1e20}, {-1e20, -1e20}}));  // the empty extents
  EXPECT_FALSE(a.Overlaps(Box2d{{std::nan(""), 0}, {10, 10}}));
  // Growing by 1 moves the upper corner from -1 to 0, where it touches the corner of a.
  EXPECT_TRUE(a.Overlaps(Box2d{{-10, -10}, {-1, -1}}.Grown(1.0)));
}

TEST(NumericBoxIndex, PairsMatchAllPairsScan) {
  for (int n : {0, 1, 20, 300, 1500}) {
    SCOPED_TRACE(n);
    const auto boxes2 = RandomBoxes<2>(11 + n, n);
    // With n of 0 the result must be empty, so the old entry has to go even when there are no
    // boxes.
    std::vector<std::pair<int, int>> pairs{{-1, -1}};  // replaced, not appended to
    FindOverlappingPairs(boxes2, pairs);
    EXPECT_EQ(pairs, AllPairsScan(boxes2));

    const auto boxes3 = RandomBoxes<3>(23 + n, n);
    FindOverlappingPairs(boxes3, pairs);
    EXPECT_EQ(pairs, AllPairsScan(boxes3));
  }
}

TEST(NumericBoxIndex, CrossPairsMatchNestedLoop) {
  // Each side is the larger one in turn; the first index refers to a and the second to b.
  for (const auto& [na, nb] : {std::pair{5, 7}, std::pair{400, 30}, std::pair{60, 900}}) {
    const auto a = RandomBoxes<2>(31 + na, na);
    const auto b = RandomBoxes<2>(37 + nb, nb);
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < na; ++i) {
      for (int j = 0; j < nb; ++j) {
        if (a[i].Overlaps(b[j])) expected.emplace_back(i, j);
      }
    }
    std::vector<std::pair<int, int>> pairs;
    FindOverlappingPairs(a, b, pairs);
    EXPECT_EQ(pairs, expected) << na << " x " << nb;
  }
}

TEST(NumericBoxIndex, QueryAppendsAscendingHits) {
  for (int n : {10, 2000}) {
    const auto boxes = RandomBoxes<3>(41 + n, n);
    const BoxIndex<3> index(boxes);
    for (const Box3d& q : RandomBoxes<3>(43 + n, 300)) {
      std::vector<int> expected{-5};
      for (int i = 0; i < n; ++i) {
        if (boxes[i].Overlaps(q)) expected.push_back(i);
      }
      // The -5 already in the vector must survive, as the query adds behind what is there.
      std::vector<int> hits{-5};
      index.Query(q, hits);
      ASSERT_EQ(hits, expected);
    }
  }
}

}  // namespace

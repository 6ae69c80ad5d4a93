/*
 * Checks the 2D and 3D point grids against a plain linear scan over the same points. Points go in
 * under an index and queries take a predicate on indices, so the predicate decides what matches
 * and the grid has to offer each candidate that could pass. The shared scan helper queries a point
 * before inserting it, so a point can't find itself.
 */
#include <ktgeo/core/numeric/detail/PointGrid.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using ktgeo::detail::PointGrid2d;
using ktgeo::detail::PointGrid3d;

struct P3 {
  double x, y, z;
};

// Points on a coarse lattice with jitter, so that many lie within the tolerance of one another and
// exact ties of coordinates occur.
std::vector<P3> RandomCloud(unsigned seed, int n, double spread, double lattice) {
  std::mt19937 rng(seed);
  // The upper bound is inclusive: a spread of 1000 with lattice 10 draws cells 0 to 100.
  std::uniform_int_distribution<int> cell(0, static_cast<int>(spread / lattice));
  std::uniform_real_distribution<double> jitter(-0.6 * lattice, 0.6 * lattice);
  std::vector<P3> pts;
  for (int i = 0; i < n; ++i) {
    P3 p{cell(rng) * lattice, cell(rng) * lattice, cell(rng) * lattice * 0.5};
    // Points 0, 3, 6 and so on stay on the lattice and can repeat exactly.
    if (i % 3 != 0) {
      p.x += jitter(rng);
      p.y += jitter(rng);
      p.z += jitter(rng);
    }
    pts.push_back(p);
  }
  return pts;
}

// Strict, so a tolerance of 0 accepts nothing, not even equal points; the zero-tolerance case
// below compares for equality instead.
bool PerAxis(const P3& a, const P3& b, double tol) {
  return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol;
}

// Ignores z and includes the limit, so a tolerance of 0 still accepts equal x and y.
bool Planar(const P3& a, const P3& b, double tol) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) <= tol * tol;
}

// The loop that the grid replaces: the first earlier point within tol of each point, in insertion order.
template <class Grid, class Accept>
void ExpectSameAsScan(const std::vector<P3>& pts, Grid& grid, Accept accept) {
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    int expected = -1;
    std::vector<int> expectedAll;
    for (int j = 0; j < i; ++j) {
      if (accept(pts[j], pts[i])) {
        if (expected < 0) expected = j;
        expectedAll.push_back(j);
      }
    }
    auto pred = [&](int j) { return accept(pts[j], pts[i]); };
    ASSERT_EQ(grid.FindFirstPoint(pts[i], pred), expected) << "point " << i;
    std::vector<int> all{-7};  // appended to, not replaced
    grid.FindAllPoints(pts[i], pred, all);
    expectedAll.insert(expectedAll.begin(), -7);
    ASSERT_EQ(all, expectedAll) << "point " << i;
    grid.InsertPoint(i, pts[i]);
  }
}

TEST(NumericPointGrid, FirstWithinTolMatchesLinearScan) {
  const struct {
    const char* name;
    unsigned seed;
    int count;
    double tol;
  } cases[] = {{"tiny set, no cells", 1, 30, 5.0},
               {"dense set", 2, 1500, 5.0},
               {"tolerance larger than lattice", 3, 800, 25.0},
               {"zero tolerance, exact repeats only", 4, 1200, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<P3> pts = RandomCloud(c.seed, c.count, 1000.0, 10.0);
    PointGrid3d grid3(c.tol);
    ExpectSameAsScan(pts, grid3, [&](const P3& a, const P3& b) {
      return c.tol > 0 ? PerAxis(a, b, c.tol) : (a.x == b.x && a.y == b.y && a.z == b.z);
    });
    PointGrid2d grid2(c.tol);
    ExpectSameAsScan(pts, grid2, [&](const P3& a, const P3& b) { return Planar(a, b, c.tol); });
  }
}

TEST(NumericPointGrid, InsertionOrderDoesNotChangeTheAnswer) {
  const std::vector<P3> pts = RandomCloud(7, 400, 300.0, 10.0);
  const int n = static_cast<int>(pts.size());
  std::vector<int> descending, mixed;
  for (int i = n - 1; i >= 0; --i)
    descending.push_back(i);
  for (int i = 1; i < n; i += 2)
    mixed.push_back(i);
  // Starts at the largest even index, 398 for 400 points, so that mixed holds each index once.
  for (int i = n - 1 - (n % 2 == 0 ? 1 : 0); i >= 0; i -= 2)
    mixed.push_back(i);
  for (const auto& order : {descending, mixed}) {
    PointGrid2d grid(8.0);
    for (int i : order)
      grid.InsertPoint(i, pts[i]);
    for (const P3& q : RandomCloud(8, 200, 300.0, 10.0)) {
      int expected = -1;
      // The scan runs by index, not by order of insertion: the grid must return the lowest
      // accepted index even if that point went in last.
      for (int j = 0; j < n && expected < 0; ++j) {
        if (Planar(pts[j], q, 8.0)) expected = j;
      }
      ASSERT_EQ(grid.FindFirstPoint(q, [&](int j) { return Planar(pts[j], q, 8.0); }), expected);
    }
  }
}

TEST(NumericPointGrid, PointsOnCellBordersAndFarOutAreFound) {
  // Neighbours exactly one reach apart across cell borders, a point too far out for a cell number and
  // a non-finite point: each is found wherever the scan would find it.
  const double tol = 0.1;
  std::vector<P3> pts;
  for (int i = 0; i < 200; ++i)
    pts.push_back({i * 0.1, -i * 0.1, 0.0});
  // Index 200, which its repeat at index 202 must find. The infinite point between them matches
  // nothing.
  pts.push_back({1e300, 5.0, 0.0});
  pts.push_back({std::numeric_limits<double>::infinity(), 0.0, 0.0});
  pts.push_back({1e300, 5.0, 0.0});
  PointGrid3d grid(tol);
  ExpectSameAsScan(pts, grid, [&](const P3& a, const P3& b) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && a.z == b.z;
  });
  const P3 nan{std::nan(""), 0.0, 0.0};
  // The predicate accepts whatever it is offered, so the result 0 shows that a NaN query still
  // reaches the first point.
  EXPECT_EQ(grid.FindFirstPoint(nan, [](int) { return true; }), 0);
}

}  // namespace

#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

#include <support/PlanBorders.h>

namespace breaker_test {

using support::Arc;
using support::Borders;
using support::Line;
using support::Pt;

inline double TotalLength(const CGeBorderArray& borders) {
  double length = 0.0;
  for (const CGeBorder& b : borders)
    length += b.GetLength();
  return length;
}

/// A border as a direction-free key: its two ends in x-then-y order (rounded to `grid`) and the bulge
/// seen from the first of them.
using PieceKey = std::tuple<long long, long long, long long, long long, long long>;

inline PieceKey KeyOf(const CGeBorder& b, double grid = 1e-3) {
  auto q = [&](double v) { return std::llround(v / grid); };
  OdGePoint3d a = b.GetPointBegin();
  OdGePoint3d c = b.GetPointEnd();
  double bulge = b.GetBulge();
  if (std::make_pair(q(c.x), q(c.y)) < std::make_pair(q(a.x), q(a.y))) {
    std::swap(a, c);
    bulge = -bulge;
  }
  return {q(a.x), q(a.y), q(c.x), q(c.y), std::llround(bulge * 1e6)};
}

/// The borders as a sorted list of keys, so that two results compare whatever their order and direction.
inline std::vector<PieceKey> Keys(const CGeBorderArray& borders, double grid = 1e-3) {
  std::vector<PieceKey> keys;
  for (const CGeBorder& b : borders)
    keys.push_back(KeyOf(b, grid));
  std::sort(keys.begin(), keys.end());
  return keys;
}

/// The same borders in reverse order, each one reversed.
inline CGeBorderArray Reversed(const CGeBorderArray& borders) {
  CGeBorderArray out;
  for (INT_PTR k = borders.GetSize() - 1; k >= 0; --k) {
    CGeBorder b = borders[k];
    b.Reverse();
    out.Add(b);
  }
  return out;
}

inline CGeBorderArray Shuffled(const CGeBorderArray& borders, unsigned seed) {
  std::vector<int> order(borders.GetSize());
  for (int k = 0; k < static_cast<int>(order.size()); ++k)
    order[k] = k;
  std::mt19937 random(seed);
  std::shuffle(order.begin(), order.end(), random);
  CGeBorderArray out;
  for (int k : order)
    out.Add(borders[k]);
  return out;
}

/// Walls on a jittered grid: `rows` horizontal and `columns` vertical lines, 600 apart, each overshooting
/// the outermost crossing lines by 50 to 250. Every horizontal wall crosses every vertical one once, far
/// from all ends.
inline CGeBorderArray GridWalls(int rows, int columns, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> jitter(-60.0, 60.0);
  std::uniform_real_distribution<double> overshoot(50.0, 250.0);
  std::vector<double> ys, xs;
  for (int r = 0; r < rows; ++r)
    ys.push_back(600.0 * r + jitter(random));
  for (int c = 0; c < columns; ++c)
    xs.push_back(600.0 * c + jitter(random));
  const double xLow = *std::min_element(xs.begin(), xs.end());
  const double xHigh = *std::max_element(xs.begin(), xs.end());
  const double yLow = *std::min_element(ys.begin(), ys.end());
  const double yHigh = *std::max_element(ys.begin(), ys.end());
  CGeBorderArray walls;
  for (double y : ys)
    walls.Add(Line(xLow - overshoot(random), y, xHigh + overshoot(random), y));
  for (double x : xs)
    walls.Add(Line(x, yLow - overshoot(random), x, yHigh + overshoot(random)));
  return walls;
}

}  // namespace breaker_test

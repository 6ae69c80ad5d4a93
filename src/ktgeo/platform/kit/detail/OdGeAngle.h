#pragma once

#include <cmath>
#include <numbers>

namespace detail {

inline constexpr double kOdGeTwoPi = 2.0 * std::numbers::pi;

/// The sine and cosine of `angle`, exact (0, 1 or -1) when `angle` is a whole multiple of pi/2 as a double,
/// so that quarter turns map axes onto axes without rounding noise.
inline void odGeSinCos(double angle, double& sine, double& cosine) {
  const double quarters = angle / (std::numbers::pi / 2.0);
  if (std::isfinite(quarters) && quarters == std::nearbyint(quarters) && std::fabs(quarters) < 1e15) {
    const long long turn = static_cast<long long>(quarters) % 4;
    static constexpr double kSine[4] = {0.0, 1.0, 0.0, -1.0};
    static constexpr double kCosine[4] = {1.0, 0.0, -1.0, 0.0};
    const int index = static_cast<int>(turn < 0 ? turn + 4 : turn);
    sine = kSine[index];
    cosine = kCosine[index];
    return;
  }
  sine = std::sin(angle);
  cosine = std::cos(angle);
}

/// An angle in [-pi, 2pi) brought into [0, 2pi): negative values gain 2pi, and a sum that rounds up to 2pi
/// becomes the largest double below it, so that a direction just clockwise of the reference stays on that
/// side. -0 becomes +0.
inline double odGeAngleIntoTurn(double angle) {
  if (angle < 0.0) angle += kOdGeTwoPi;
  if (angle >= kOdGeTwoPi) angle = std::nextafter(kOdGeTwoPi, 0.0);
  return angle + 0.0;
}

}  // namespace detail

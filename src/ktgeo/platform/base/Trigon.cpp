#include <ktgeo/platform/base/Trigon.h>

#include <cmath>

namespace Trigon {

namespace {
constexpr double kParallelSine = 1e-12;
}

bool GetDistToAngPt(double angle, double offsetA, double offsetB, double& alongA, double& alongB) {
  // With A along +x and B at `angle`, the corner (x, offsetA) lies offsetB from line B:
  // x sin(angle) - offsetA cos(angle) = offsetB, and the same with the roles of A and B swapped.
  const double sine = std::sin(angle);
  if (std::fabs(sine) <= kParallelSine) {
    alongA = 0.0;
    alongB = 0.0;
    return false;
  }
  const double cosine = std::cos(angle);
  alongA = (offsetB + offsetA * cosine) / sine;
  alongB = (offsetA + offsetB * cosine) / sine;
  return true;
}

}  // namespace Trigon

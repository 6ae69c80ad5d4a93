#include <ktgeo/core/calc/CDigistFit.h>

#include <climits>
#include <cmath>

namespace {

// An integral value held inside the range of int; NaN becomes 0.
int ToIntHeld(double integral) {
  if (std::isnan(integral)) return 0;
  if (integral >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (integral <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(integral);
}

}  // namespace

CDigistFit::~CDigistFit() = default;

int CDigistFit::GetFitInteger(double x) {
  return ToIntHeld(std::floor(x + 0.5));
}

int CDigistFit::GetTenInteger(double x) {
  return ToIntHeld(10.0 * GetFitInteger(x / 10.0));
}

int CDigistFit::GetFiveInteger(double x) {
  const double ten = GetTenInteger(x);
  double result = ten;
  if (ten <= x) {
    if (x - ten > (ten + 5.0) - x) result = ten + 5.0;
  } else if (ten - x > x - (ten - 5.0)) {
    result = ten - 5.0;
  }
  return ToIntHeld(result);
}

int CDigistFit::GetFitDigist(double x, DigistFitType type) {
  switch (type) {
    case FitInteger:
      return GetFitInteger(x);
    case FitTen:
      return GetTenInteger(x);
    case FitFive:
      return GetFiveInteger(x);
    default:
      return ToIntHeld(std::trunc(x));
  }
}

#pragma once

#include <ktgeo/platform/Export.h>

/// Rounding of a value to an integer, a multiple of ten or a multiple of five. Results beyond the range of
/// int are held at its ends; NaN gives 0.
class KTGEO_API CDigistFit {
 public:
  /// The rounding that `GetFitDigist` applies; any other value truncates towards zero.
  enum DigistFitType : int {
    FitInteger = 0,  ///< the nearest integer
    FitTen = 1,      ///< the nearest multiple of ten
    FitFive = 2,     ///< the nearest multiple of five
  };

  CDigistFit() = default;
  CDigistFit(const CDigistFit&) = default;
  CDigistFit& operator=(const CDigistFit&) = default;
  virtual ~CDigistFit();

  /// floor(x + 0.5): the nearest integer, halves rounded up (2.5 gives 3, -2.5 gives -2).
  static int GetFitInteger(double x);
  /// 10 * `GetFitInteger(x / 10)`.
  static int GetTenInteger(double x);
  /// The nearer of `GetTenInteger(x)` and its neighbour five away on x's side; an exact tie keeps the
  /// multiple of ten.
  static int GetFiveInteger(double x);
  /// The rounding of `type`.
  static int GetFitDigist(double x, DigistFitType type);
};

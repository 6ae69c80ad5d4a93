#pragma once

#include <ktgeo/platform/Export.h>

/// Numeric functions shared by the whole library: tolerant comparison, range overlap and numbered clocks.
namespace ktcommon {

/// Tolerance of the two-value `CompareDbl` and the value that `GetTolNum` reports.
inline constexpr double kDefaultTolerance = 1e-6;

/// Modes of `IsRangeInsect`.
inline constexpr int kRangeOverlap = 0;  ///< the ranges must share a stretch longer than tol
inline constexpr int kRangeTouch = 1;    ///< ranges that touch or lie within tol of each other also count

/// Number of numbered clocks; ids 0 to kClockCount - 1 are valid.
inline constexpr int kClockCount = 64;

/// Three-way comparison with `kDefaultTolerance`: 0 when |a - b| <= 1e-6, else -1 (a < b) or 1.
KTGEO_API int CompareDbl(double a, double b);

/// Three-way comparison: 0 when |a - b| <= tol, else -1 (a < b) or 1. Results are exactly -1, 0 or 1.
/// A NaN on either side gives 1.
KTGEO_API int CompareDbl(double a, double b, double tol);

/// |x|.
KTGEO_API double GetAbs(double x);

/// 1 when |x| <= tol, else 0.
KTGEO_API int IsZero(double x, double tol = kDefaultTolerance);

/// 1 when the ranges [min1, max1] and [min2, max2] meet, else 0. Each range may come in either order.
/// `kRangeTouch` (and every mode but `kRangeOverlap`) accepts ranges that overlap, touch, have zero width
/// or lie at most tol apart; `kRangeOverlap` asks for a common stretch longer than tol.
KTGEO_API int IsRangeInsect(double min1, double max1, double min2, double max2, int mode, double tol);

/// The tolerance of the two-value `CompareDbl` (1e-6).
KTGEO_API double GetTolNum();

/// Starts numbered clock `id` (0 to kClockCount - 1; other ids are ignored).
KTGEO_API void BeginClock(int id);

/// Stops clock `id` and adds the time since its `BeginClock` to its total; a clock that was not started
/// adds nothing.
KTGEO_API void EndClock(int id);

/// Total seconds that clock `id` has run so far in this process; 0 for an unknown id.
KTGEO_API double GetClockSeconds(int id);

}  // namespace ktcommon

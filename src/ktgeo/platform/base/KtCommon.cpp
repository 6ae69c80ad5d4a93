/*
 * Compares numbers and ranges within a tolerance and keeps a table of numbered stopwatches. The
 * comparisons hold no state, whereas the clocks share one global table in which BeginClock and
 * EndClock pairs add up per id.
 */
#include <ktgeo/platform/base/KtCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ktcommon {

namespace {

// The numbered clocks: one running start and one accumulated total per id. The library is called from
// one thread at a time, so plain values suffice.
struct NumberedClock {
  long long startNanoseconds = 0;
  long long totalNanoseconds = 0;
  bool running = false;
};

NumberedClock g_clocks[kClockCount];

long long NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool IsClockId(int id) {
  return id >= 0 && id < kClockCount;
}

}  // namespace

int CompareDbl(double a, double b) {
  return CompareDbl(a, b, kDefaultTolerance);
}

int CompareDbl(double a, double b, double tol) {
  // With a NaN this test and the one below are both false, which leads to the result 1.
  if (std::fabs(a - b) <= tol) return 0;
  return a < b ? -1 : 1;
}

double GetAbs(double x) {
  return std::fabs(x);
}

int IsZero(double x, double tol) {
  return std::fabs(x) <= tol ? 1 : 0;
}

int IsRangeInsect(double min1, double max1, double min2, double max2, int mode, double tol) {
  const double low1 = std::min(min1, max1);
  const double high1 = std::max(min1, max1);
  const double low2 = std::min(min2, max2);
  const double high2 = std::max(min2, max2);
  if (mode == kRangeOverlap) {
    // Negative when the ranges are apart: [0, 2] and [5, 9] give 2 - 5 = -3. Ranges that only
    // touch, such as [0, 5] and [5, 9], give 0 and fail here, but pass the test below.
    const double common = std::min(high1, high2) - std::max(low1, low2);
    return common > tol ? 1 : 0;
  }
  return (low1 <= high2 + tol && low2 <= high1 + tol) ? 1 : 0;
}

double GetTolNum() {
  return kDefaultTolerance;
}

void BeginClock(int id) {
  if (!IsClockId(id)) return;
  // Starting a clock that already runs overwrites its start, so the time since the earlier start
  // is not counted.
  g_clocks[id].startNanoseconds = NowNanoseconds();
  g_clocks[id].running = true;
}

void EndClock(int id) {
  if (!IsClockId(id) || !g_clocks[id].running) return;
  g_clocks[id].totalNanoseconds += NowNanoseconds() - g_clocks[id].startNanoseconds;
  // Clearing the flag keeps a second EndClock from adding the same stretch again.
  g_clocks[id].running = false;
}

double GetClockSeconds(int id) {
  if (!IsClockId(id)) return 0.0;
  // A stretch still running is not included until its EndClock.
  return static_cast<double>(g_clocks[id].totalNanoseconds) * 1e-9;
}

}  // namespace ktcommon

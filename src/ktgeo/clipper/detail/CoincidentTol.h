#pragma once

#include <ktgeo/platform/Export.h>

/// The clipper's coincidence tolerance: edges whose positions and slopes at a beam bottom differ by at
/// most this much are clipped as one. Process-wide; change it only through `CoincidentTolScope`.
/// Constant-initialised, so other load-time initialisers may read it.
extern KTGEO_API double beam_CoincidentTol;

namespace ktgeo::detail {

/// The value of `beam_CoincidentTol` at load.
inline constexpr double kDefaultCoincidentTol = 0.001;

/// Sets `beam_CoincidentTol` for the life of the scope and puts the value it found back when the scope
/// ends, also when an exception passes. Scopes nest.
class CoincidentTolScope {
 public:
  explicit CoincidentTolScope(double tolerance) noexcept : m_previous(beam_CoincidentTol) {
    beam_CoincidentTol = tolerance;
  }
  ~CoincidentTolScope() { beam_CoincidentTol = m_previous; }

  CoincidentTolScope(const CoincidentTolScope&) = delete;
  CoincidentTolScope& operator=(const CoincidentTolScope&) = delete;

  /// The value in force when the scope began.
  double Previous() const noexcept { return m_previous; }

 private:
  double m_previous;
};

}  // namespace ktgeo::detail

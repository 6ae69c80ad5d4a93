#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>
#include <ktgeo/section/CGeoTypeCreate.h>
#include <ktgeo/section/CGeoTypeManage.h>
#include <ktgeo/section/CStandardSection.h>

#include "SectionTestSupport.h"

namespace section_test {

/// A placement of a drawn outline: a name for traces and the matrix.
struct Placement {
  std::string name;
  OdGeMatrix3d matrix;
};

inline OdGeMatrix3d Turn(double angle) {
  return OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis);
}

inline OdGeMatrix3d Move(double x, double y) {
  return OdGeMatrix3d::translation(OdGeVector3d(x, y, 0.0));
}

/// x becomes -x.
inline OdGeMatrix3d MirrorX() {
  return OdGeMatrix3d::mirroring(OdGePlane::kYZPlane);
}

/// Moves, turns (also by angles whose edge directions land on either side of angle 0) and mirrors.
inline const std::vector<Placement>& Placements() {
  constexpr double pi = std::numbers::pi;
  static const std::vector<Placement> placements = {
      {"as built", OdGeMatrix3d::kIdentity},
      {"moved", Move(1234, -567)},
      {"turned 30 degrees and moved", Move(500, 300) * Turn(pi / 6)},
      {"turned a quarter", Turn(pi / 2)},
      {"turned a half", Move(-80, 40) * Turn(pi)},
      {"turned three quarters", Turn(3 * pi / 2)},
      // Edges that run along +X in the section's own frame land a hair either side of angle 0.
      {"turned a hair clockwise", Turn(-1e-9)},
      {"turned a quarter back, give or take a rounding", Move(0.1, 0.3) * Turn(-pi / 2 + 1e-15)},
      {"turned a quarter back and a hair more", Move(-0.7, 0.2) * Turn(-pi / 2 - 1e-15)},
      {"turned 200 degrees", Move(7, 11) * Turn(200 * pi / 180)},
      {"mirrored", MirrorX()},
      {"mirrored, turned 45 degrees and moved", Move(-300, 900) * Turn(pi / 4) * MirrorX()},
      {"mirrored and turned 100 degrees", Turn(100 * pi / 180) * MirrorX()},
  };
  return placements;
}

/// The standard form of a closed outline, so that two outlines can be compared vertex by vertex whichever
/// way round and from whichever vertex they were drawn.
inline KtDbPLine Standardised(const KtDbPLine& pl) {
  KtDbPLine copy(pl);
  CStandardSection::Standardization(copy);
  return copy;
}

/// Whether `record` builds, carried by its placement, the outline `drawn`.
inline testing::AssertionResult RebuildsOutline(const CGeoTypeParam& record, const KtDbPLine& drawn,
                                                double tol = 1e-6) {
  KtDbPLine rebuilt;
  if (!CGeoTypeCreate::CreateFromGeoParam(rebuilt, record))
    return testing::AssertionFailure() << "type " << record.type << " does not build";
  testing::AssertionResult same = SameCycle(Standardised(rebuilt), Standardised(drawn), tol);
  if (!same) {
    same << "; type " << record.type << " values";
    for (double value : record.parameterValues)
      same << " " << value;
  }
  return same;
}

/// A small portable random source: the same numbers on every platform for one seed.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : m_engine(seed) {}
  /// A whole number in [0, count).
  int Below(int count) { return static_cast<int>(m_engine() % static_cast<std::uint32_t>(count)); }
  /// A number in [0, 1).
  double Unit() { return static_cast<double>(m_engine()) / 4294967296.0; }

 private:
  std::mt19937 m_engine;
};

}  // namespace section_test

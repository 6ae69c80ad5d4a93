#pragma once

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

// Edges built from their closed form, so that tests can compare the edge's own answers with formulas that
// the edge does not share.
namespace border_test {

inline constexpr double kPi = std::numbers::pi;

/// An arc about `centre` of radius `radius`, from angle `start` through the signed sweep `sweep`
/// (counter-clockwise when positive), at height `z`.
struct ArcShape {
  std::string name;
  OdGePoint3d centre;
  double radius;
  double start;
  double sweep;
  double z = 0.0;

  OdGePoint3d At(double angle) const {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), z};
  }
  /// The point at parameter t along the arc.
  OdGePoint3d AtParam(double t) const { return At(start + sweep * t); }
  CGeBorder Border() const { return CGeBorder(AtParam(0.0), AtParam(1.0), std::tan(sweep / 4.0)); }
  double Length() const { return radius * std::abs(sweep); }
  /// The area between the arc and its chord.
  double ChordArea() const {
    const double a = std::abs(sweep);
    return radius * radius * (a - std::sin(a)) / 2.0;
  }
  ArcShape AtHeight(double height) const {
    ArcShape copy = *this;
    copy.z = height;
    copy.name += " at z " + std::to_string(static_cast<int>(height));
    return copy;
  }
  ArcShape Reversed() const {
    ArcShape copy = *this;
    copy.start = start + sweep;
    copy.sweep = -sweep;
    copy.name += " reversed";
    return copy;
  }
};

/// Arcs of both turning senses, small, quarter, half, beyond a half and nearly full, at radii of 100 and
/// more, away from the origin.
inline std::vector<ArcShape> SampleArcs() {
  std::vector<ArcShape> base = {
      {"small ccw", {300.0, -200.0, 0.0}, 150.0, 0.3, 0.4},
      {"quarter ccw", {0.0, 0.0, 0.0}, 100.0, 0.0, kPi / 2.0},
      {"half ccw", {1000.0, 500.0, 0.0}, 250.0, 1.0, kPi},
      {"three quarters cw", {-400.0, 800.0, 0.0}, 120.0, 2.5, -1.5 * kPi},
      {"nearly full ccw", {50.0, 50.0, 0.0}, 500.0, 4.0, 1.9 * kPi},
      {"across zero angle cw", {-1000.0, -1000.0, 0.0}, 200.0, 0.2, -0.9},
      {"over half through x axis", {0.0, 2000.0, 0.0}, 333.0, 5.5, 1.3 * kPi},
  };
  std::vector<ArcShape> all;
  for (const ArcShape& arc : base) {
    all.push_back(arc);
    all.push_back(arc.Reversed());
    all.push_back(arc.AtHeight(100.0));
  }
  return all;
}

}  // namespace border_test

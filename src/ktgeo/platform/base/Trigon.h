#pragma once

#include <ktgeo/platform/Export.h>

/// Triangle calculations.
namespace Trigon {

/// Two lines leave one point in directions A and B, `angle` (radians, 0 to pi) apart. Each is offset towards
/// the other: line A by `offsetA`, line B by `offsetB`. Writes the distances from the common point to the
/// corner of the two offset lines, measured along A (`alongA`) and along B (`alongB`). Answers false, with
/// both outputs 0, when the lines are parallel (sin(angle) within 1e-12 of 0), since the offset lines then
/// have no single corner.
KTGEO_API bool GetDistToAngPt(double angle, double offsetA, double offsetB, double& alongA, double& alongB);

}  // namespace Trigon

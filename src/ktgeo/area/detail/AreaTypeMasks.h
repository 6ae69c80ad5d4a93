#pragma once

#include <ktgeo/area/AreaAnalyse.h>

namespace ktgeo::detail {

/// The region types that the facade hands out, as masks of `CAreaAnalyse::AreaType`.

/// Regions that hold no other region: lonely loops, faces and stand-alone loops (7).
inline constexpr int kSmallestTypes =
    CAreaAnalyse::kLonely | CAreaAnalyse::kSmallest | CAreaAnalyse::kSmallestSingle;
/// Nested outlines, faces that hold a nested region and nested loops that hold one (96).
inline constexpr int kMiddleTypes = CAreaAnalyse::kMiddle | CAreaAnalyse::kMiddleSingle;
/// Outer boundaries: lonely loops, traced outlines and loops that hold others, none surrounded (25).
inline constexpr int kOuterTypes =
    CAreaAnalyse::kLonely | CAreaAnalyse::kLargest | CAreaAnalyse::kLargestSingle;
/// Every type but the traced outlines of subdivided parts (119): the pieces of a subdivision.
inline constexpr int kPieceTypes = CAreaAnalyse::kAll & ~CAreaAnalyse::kLargest;

}  // namespace ktgeo::detail

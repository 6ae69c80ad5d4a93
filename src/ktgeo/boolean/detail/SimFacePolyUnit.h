#pragma once

namespace ktgeo::detail {

/// The source unit under which face polygons and their read-back groups are registered with the memory
/// manager.
inline constexpr char kSimFacePolyUnit[] = "GeoBooleanOper\\simfacepolybooleanopr";

}  // namespace ktgeo::detail

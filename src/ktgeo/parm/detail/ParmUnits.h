#pragma once

namespace ktgeo::detail {

/// The memory manager's unit for values and nested maps that a parameter map makes.
inline constexpr char kParmMapUnit[] = "ParmInfo\\Bim_DetailParmMap";
/// The memory manager's unit for byte buffers, for the nested maps that reading a nested-map value makes,
/// and for the map that a nested-map value deletes.
inline constexpr char kParmBufUnit[] = "ParmInfo\\Bim_DetailParm_Buf";

}  // namespace ktgeo::detail

#pragma once

namespace Zeph {

/// The operation of a planar boolean, as hosts pass it. Values other than the three named ones mean
/// exclusive-or, so a host may pass any int.
enum BoolOperType : int {
  kUnion = 0,
  kIntersection = 1,
  /// The first operand minus the second.
  kDifference = 2,
  kExclusiveOr = 3,
};

}  // namespace Zeph

#pragma once

#include <concepts>
#include <stdexcept>
#include <utility>

/// Checked narrowing of container sizes and counts.
namespace KtCast {

/// `value` as an int. A value outside the range of int throws std::out_of_range: a size that does not fit
/// would otherwise wrap and index the wrong element.
template <std::integral T>
requires(!std::same_as<T, bool>) constexpr int ToInt(T value) {
  if (!std::in_range<int>(value)) throw std::out_of_range("KtCast::ToInt: value does not fit in an int");
  return static_cast<int>(value);
}

}  // namespace KtCast

#pragma once

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace ktgeo::detail {

/// The order in which a selection sort leaves a list of numeric keys, found in O(n log n).
///
/// The sort reproduced is the plain one that, for each place i in turn, looks for the smallest key among
/// places i to n - 1 (scanning up with `<`, so the first of equal keys wins) and swaps it into place i:
///
///     for i in 0 .. n-1: m = i; for j in i+1 .. n-1: if key[j] < key[m]: m = j; swap(i, m)
///
/// Such a sort is not stable: a swap can carry an element past others with its key, so its tie order is
/// neither the input order nor any other simple rule. The answer here is that order exactly, ties and
/// NaN keys included (a NaN in place i stays there, and NaNs are never chosen as the smallest).
///
/// The result lists, for each place of the sorted list, the index of the element in `keys` that ends
/// there. Up to `kSelectionSortPlainLimit` keys the plain loop above runs as it stands.
inline constexpr int kSelectionSortPlainLimit = 32;

template <class Key>
std::vector<int> SelectionSortOrder(const std::vector<Key>& keys) {
  const int n = static_cast<int>(keys.size());
  std::vector<Key> key(keys);
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    order[i] = i;

  if (n <= kSelectionSortPlainLimit) {
    for (int i = 0; i < n; ++i) {
      int m = i;
      for (int j = i + 1; j < n; ++j) {
        if (key[j] < key[m]) m = j;
      }
      std::swap(key[i], key[m]);
      std::swap(order[i], order[m]);
    }
    return order;
  }

  // A tournament tree over the places not yet filled. Each node holds the place of the smallest key below
  // it (the lower place on ties) or -1. Places with NaN keys are left out: the scan never moves to one,
  // and one that stands in place i simply stays.
  int leaves = 1;
  while (leaves < n)
    leaves *= 2;
  std::vector<int> tree(static_cast<std::size_t>(2 * leaves), -1);
  auto better = [&](int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return key[b] < key[a] ? b : a;
  };
  auto update = [&](int place, bool present) {
    int node = leaves + place;
    tree[node] = present ? place : -1;
    for (node /= 2; node >= 1; node /= 2)
      tree[node] = better(tree[2 * node], tree[2 * node + 1]);
  };
  for (int i = 0; i < n; ++i)
    tree[leaves + i] = std::isnan(static_cast<double>(key[i])) ? -1 : i;
  for (int node = leaves - 1; node >= 1; --node)
    tree[node] = better(tree[2 * node], tree[2 * node + 1]);

  for (int i = 0; i < n; ++i) {
    if (std::isnan(static_cast<double>(key[i]))) continue;
    const int m = tree[1];
    if (m != i) {
      std::swap(key[i], key[m]);
      std::swap(order[i], order[m]);
      update(m, true);
    }
    update(i, false);
  }
  return order;
}

/// Applies an order from `SelectionSortOrder` to a container with `size()` and `operator[]`: element k of
/// the result is element order[k] of the input.
template <class Container>
void ApplyOrder(const std::vector<int>& order, Container& items) {
  const Container source(items);
  for (std::size_t k = 0; k < order.size(); ++k)
    items[static_cast<unsigned>(k)] = source[static_cast<unsigned>(order[k])];
}

}  // namespace ktgeo::detail

#pragma once

#include <memory>
#include <vector>

namespace ktgeo::detail {

/// Appends `item` to a list that owns its elements; should the list fail to grow, `item` is deleted, so
/// that what was handed over is never lost.
template <class T>
void AppendOwned(std::vector<T*>& list, T* item) {
  std::unique_ptr<T> owned(item);
  list.push_back(item);
  (void)owned.release();
}

/// Deletes every element of an owning list, in order, and empties it.
template <class T>
void DeleteAll(std::vector<T*>& list) noexcept {
  for (T* item : list)
    delete item;
  list.clear();
}

}  // namespace ktgeo::detail

#pragma once

#include <cstddef>
#include <cstring>

#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/search/detail/BlockPool.h>

namespace ktgeo::detail {

/// The storage rule of the per-child arrays of an R-tree node: storage of exactly `PooledCapacity`
/// elements, the room an inner node reserves for a full node and the child that makes it split, comes
/// from a pool; any other capacity from the heap as usual. Only for trivially copyable elements.
template <class T, int PooledCapacity>
struct PooledReallocator : KtArrayMemCopyReallocator<T> {
  using Heap = KtArrayMemCopyReallocator<T>;
  static_assert(Heap::kMovesAsBytes);
  // The elements are often pointers; their own size is what is meant.
  static constexpr std::size_t kElementSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression)

  static T* Allocate(int count) {
    return count == PooledCapacity ? static_cast<T*>(Pool().Allocate()) : Heap::Allocate(count);
  }

  static void Deallocate(T* data, int capacity) noexcept {
    if (data == nullptr) return;
    if (capacity == PooledCapacity) {
      Pool().Free(data);
    } else {
      Heap::Deallocate(data, capacity);
    }
  }

  static T* Resize(T* data, int capacity, int size, int newCapacity) {
    if (capacity != PooledCapacity && newCapacity != PooledCapacity) {
      return Heap::Resize(data, capacity, size, newCapacity);
    }
    T* fresh = Allocate(newCapacity);
    if (size > 0) std::memcpy(static_cast<void*>(fresh), static_cast<const void*>(data), kElementSize * size);
    Deallocate(data, capacity);
    return fresh;
  }

 private:
  static BlockPool& Pool() {
    static constinit BlockPool pool(kElementSize * PooledCapacity);
    return pool;
  }
};

}  // namespace ktgeo::detail

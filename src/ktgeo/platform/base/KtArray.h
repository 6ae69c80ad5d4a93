#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/CKTMemoryManager.h>

/// Raises the error of a bad `KtArray` index, count or size. Out of line so that the template stays small.
[[noreturn]] KTGEO_API void KtArrayThrowInvalidIndex();

/// Raises the error of a `KtArray` that cannot grow any further (its capacity would pass INT_MAX).
[[noreturn]] KTGEO_API void KtArrayThrowTooLarge();

/// Storage policy of `KtArray`: how a full array grows, and how its storage is obtained and resized.
template <class T>
struct KtArrayMemCopyReallocator {
  /// Above this many bytes, the size of an array no longer adds to its growth step.
  static constexpr int kMaxStepBytes = 65536;
  // The size of one element; T may be a pointer type, whose own size is meant.
  static constexpr size_t kElementSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression)
  static constexpr int kMaxStepElements =
      kElementSize >= static_cast<size_t>(kMaxStepBytes) ? 1 : kMaxStepBytes / static_cast<int>(kElementSize);

  /// Plain values and pointers move as bytes; other types are moved by their constructors and the old
  /// elements destroyed, so that types which point into themselves stay sound.
  static constexpr bool kMovesAsBytes = std::is_trivially_copyable_v<T>;

  /// The capacity of an array of `size` elements in `capacity` slots that must hold `needed` elements:
  /// `capacity` while it suffices, else capacity + max(growBy, size), where size counts up to 64 KiB worth of
  /// elements, or `needed` when that is more.
  static int NextCapacity(int capacity, int size, int growBy, int needed) {
    if (needed <= capacity) return capacity;
    const long long step = std::max<long long>(std::max(growBy, 1), std::min(size, kMaxStepElements));
    const long long grown = std::max<long long>(static_cast<long long>(capacity) + step, needed);
    return static_cast<int>(std::min<long long>(grown, 0x7fffffff));
  }

  /// Raw storage for `count` (> 0) elements; throws std::bad_alloc when there is none.
  static T* Allocate(int count) {
    if constexpr (kUsesRealloc) {
      void* storage = std::malloc(kElementSize * static_cast<size_t>(count));
      if (storage == nullptr) throw std::bad_alloc();
      return static_cast<T*>(storage);
    } else {
      return std::allocator<T>().allocate(static_cast<size_t>(count));
    }
  }

  /// Frees storage from `Allocate` or `Resize` (null is ignored); its elements must be destroyed already.
  static void Deallocate(T* data, int capacity) noexcept {
    if (data == nullptr) return;
    if constexpr (kUsesRealloc) {
      std::free(data);
    } else {
      std::allocator<T>().deallocate(data, static_cast<size_t>(capacity));
    }
  }

  /// Moves the `size` elements of `data` (capacity `capacity`, possibly null) into storage of exactly
  /// `newCapacity` elements and returns it; `data` is no longer valid then. On failure `data` is unchanged.
  /// Byte-movable elements are resized with realloc, which may extend the block where it lies instead of
  /// copying it; that keeps long runs of appends cheap although the growth step stops growing at 64 KiB.
  static T* Resize(T* data, int capacity, int size, int newCapacity) {
    if constexpr (kUsesRealloc) {
      void* storage = std::realloc(data, kElementSize * static_cast<size_t>(newCapacity));
      if (storage == nullptr) throw std::bad_alloc();
      return static_cast<T*>(storage);
    } else {
      T* fresh = Allocate(newCapacity);
      try {
        Relocate(fresh, data, size);
      } catch (...) {
        Deallocate(fresh, newCapacity);
        throw;
      }
      Deallocate(data, capacity);
      return fresh;
    }
  }

  /// Moves `count` elements from `from` into the raw storage `to`; afterwards `from` holds no live
  /// elements. When a constructor throws, `from` is left as it was and `to` holds nothing.
  static void Relocate(T* to, T* from, int count) {
    if (count <= 0) return;
    if constexpr (kMovesAsBytes) {
      std::memcpy(static_cast<void*>(to), static_cast<const void*>(from),
                  kElementSize * static_cast<size_t>(count));
    } else {
      std::uninitialized_move(from, from + count, to);
      std::destroy(from, from + count);
    }
  }

 private:
  static constexpr bool kUsesRealloc = kMovesAsBytes && alignof(T) <= alignof(std::max_align_t);
};

/// Growable array: {data, capacity, size, growBy}. A full array grows by the rule of its
/// reallocator into storage of exactly the new capacity. Indexes are ints; a bad index, count or
/// size raises the error of `KtArrayThrowInvalidIndex`. `bool` elements are real bools. The array owns its
/// elements, not what pointer elements point to: arrays of owned pointers are released with `DeleteAll`.
template <class T, class Reallocator = KtArrayMemCopyReallocator<T>>
class KtArray {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  /// Source unit name under which `DeleteAll` unregisters the objects it deletes.
  static constexpr const char* kUnit = "KtArray.h";

  /// An empty array with room for `initialCapacity` elements that grows by at least `growBy`.
  explicit KtArray(int initialCapacity = 0, int growBy = 8) : m_growBy(growBy) {
    if (initialCapacity < 0) KtArrayThrowInvalidIndex();
    if (initialCapacity > 0) {
      m_data = Allocate(initialCapacity);
      m_capacity = initialCapacity;
    }
  }

  /// A copy holds copies of the elements (pointer elements are copied as pointers) in a buffer of its own.
  KtArray(const KtArray& other) : m_growBy(other.m_growBy) {
    if (other.m_size > 0) {
      T* fresh = Allocate(other.m_size);
      try {
        std::uninitialized_copy(other.m_data, other.m_data + other.m_size, fresh);
      } catch (...) {
        Deallocate(fresh, other.m_size);
        throw;
      }
      m_data = fresh;
      m_capacity = m_size = other.m_size;
    }
  }

  KtArray(KtArray&& other) noexcept
      : m_data(std::exchange(other.m_data, nullptr)),
        m_capacity(std::exchange(other.m_capacity, 0)),
        m_size(std::exchange(other.m_size, 0)),
        m_growBy(other.m_growBy) {}

  KtArray& operator=(const KtArray& other) {
    if (this != &other) {
      KtArray copy(other);
      Swap(copy);
    }
    return *this;
  }

  KtArray& operator=(KtArray&& other) noexcept {
    if (this != &other) {
      KtArray taken(std::move(other));
      Swap(taken);
    }
    return *this;
  }

  ~KtArray() {
    std::destroy(m_data, m_data + m_size);
    Deallocate(m_data, m_capacity);
  }

  void Swap(KtArray& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_size, other.m_size);
    std::swap(m_growBy, other.m_growBy);
  }

  int GetSize() const noexcept { return m_size; }
  int GetCount() const noexcept { return m_size; }
  int GetUpperBound() const noexcept { return m_size - 1; }
  bool IsEmpty() const noexcept { return m_size == 0; }
  int GetCapacity() const noexcept { return m_capacity; }
  int GetGrowBy() const noexcept { return m_growBy; }
  void SetGrowBy(int growBy) noexcept { m_growBy = growBy; }

  /// Raises the capacity to exactly `capacity` when it is below; never shrinks.
  void SetCapacity(int capacity) {
    if (capacity < 0) KtArrayThrowInvalidIndex();
    if (capacity > m_capacity) Reallocate(capacity);
  }

  /// Makes the size `newSize`: new elements are value-initialised (0, false, null), elements beyond it are
  /// destroyed; the capacity never shrinks. A negative size raises the index error.
  void SetSize(int newSize) {
    if (newSize < 0) KtArrayThrowInvalidIndex();
    if (newSize < m_size) {
      std::destroy(m_data + newSize, m_data + m_size);
      m_size = newSize;
      return;
    }
    Reserve(newSize);
    std::uninitialized_value_construct(m_data + m_size, m_data + newSize);
    m_size = newSize;
  }

  T& operator[](int index) { return m_data[CheckIndex(index)]; }
  const T& operator[](int index) const { return m_data[CheckIndex(index)]; }
  T& GetAt(int index) { return m_data[CheckIndex(index)]; }
  const T& GetAt(int index) const { return m_data[CheckIndex(index)]; }
  T& ElementAt(int index) { return m_data[CheckIndex(index)]; }
  const T& ElementAt(int index) const { return m_data[CheckIndex(index)]; }
  void SetAt(int index, const T& value) { m_data[CheckIndex(index)] = value; }

  T* GetData() noexcept { return m_data; }
  const T* GetData() const noexcept { return m_data; }

  T* begin() noexcept { return m_data; }
  T* end() noexcept { return m_data + m_size; }
  const T* begin() const noexcept { return m_data; }
  const T* end() const noexcept { return m_data + m_size; }

  /// Appends `value` (which may be an element of this array) and returns its index.
  int Add(const T& value) { return Emplace(value); }
  int Add(T&& value) { return Emplace(std::move(value)); }

  /// Inserts `count` copies of `value` (which may be an element of this array) before `index`
  /// (0 to GetSize()); the later elements move up.
  void InsertAt(int index, const T& value, int count = 1) {
    if (index < 0 || index > m_size || count < 0) KtArrayThrowInvalidIndex();
    if (count == 0) return;
    if (count > 0x7fffffff - m_size) KtArrayThrowTooLarge();
    T copy(value);
    const int oldSize = m_size;
    Reserve(oldSize + count);
    std::uninitialized_fill_n(m_data + oldSize, count, copy);
    m_size = oldSize + count;
    std::rotate(m_data + index, m_data + oldSize, m_data + m_size);
  }

  /// Removes `count` elements from `index` on; the later elements move down. The capacity stays.
  void RemoveAt(int index, int count = 1) {
    if (index < 0 || count < 0 || index > m_size - count) KtArrayThrowInvalidIndex();
    if (count == 0) return;
    std::move(m_data + index + count, m_data + m_size, m_data + index);
    std::destroy(m_data + m_size - count, m_data + m_size);
    m_size -= count;
  }

  /// Destroys every element; the capacity stays. Objects that pointer elements point to are not deleted.
  void RemoveAll() noexcept {
    std::destroy(m_data, m_data + m_size);
    m_size = 0;
  }

  /// Appends copies of the elements of `source` (which may be this array) and returns the index of the
  /// first one.
  int Append(const KtArray& source) {
    if (&source == this) {
      const KtArray copy(source);
      return Append(copy);
    }
    const int first = m_size;
    if (source.m_size > 0x7fffffff - m_size) KtArrayThrowTooLarge();
    Reserve(m_size + source.m_size);
    std::uninitialized_copy(source.m_data, source.m_data + source.m_size, m_data + m_size);
    m_size += source.m_size;
    return first;
  }

  /// Replaces the elements by copies of those of `source`; the grow step stays.
  void Copy(const KtArray& source) {
    if (&source == this) return;
    KtArray copy(source);
    copy.m_growBy = m_growBy;
    Swap(copy);
  }

  /// For arrays of owned pointers: unregisters each element from the memory manager and deletes it, in
  /// index order (a null element is only unregistered); then the size is 0 and the capacity stays.
  template <class Element = T>
  requires(std::is_pointer_v<Element>&& std::is_object_v<std::remove_pointer_t<Element>>) void DeleteAll() {
    for (int i = 0; i < m_size; ++i) {
      CKTMemoryManager::Instance()->RemoveMemoryInfo(m_data[i], kUnit, __LINE__);
      delete m_data[i];
    }
    RemoveAll();
  }

 private:
  static T* Allocate(int count) { return Reallocator::Allocate(count); }
  static void Deallocate(T* data, int capacity) noexcept { Reallocator::Deallocate(data, capacity); }

  int CheckIndex(int index) const {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(m_size)) KtArrayThrowInvalidIndex();
    return index;
  }

  // Makes room for `needed` elements by the growth rule.
  void Reserve(int needed) {
    if (needed > m_capacity) Reallocate(Reallocator::NextCapacity(m_capacity, m_size, m_growBy, needed));
  }

  void Reallocate(int capacity) {
    m_data = Reallocator::Resize(m_data, m_capacity, m_size, capacity);
    m_capacity = capacity;
  }

  template <class... Args>
  int Emplace(Args&&... args) {
    if (m_size < m_capacity) {
      ::new (static_cast<void*>(m_data + m_size)) T(std::forward<Args>(args)...);
      return m_size++;
    }
    if (m_size == 0x7fffffff) KtArrayThrowTooLarge();
    // The new element is made before the storage changes, because the argument may be one of the elements.
    const int capacity = Reallocator::NextCapacity(m_capacity, m_size, m_growBy, m_size + 1);
    if constexpr (Reallocator::kMovesAsBytes) {
      T value(std::forward<Args>(args)...);
      Reallocate(capacity);
      ::new (static_cast<void*>(m_data + m_size)) T(value);
    } else {
      T* fresh = Allocate(capacity);
      try {
        ::new (static_cast<void*>(fresh + m_size)) T(std::forward<Args>(args)...);
      } catch (...) {
        Deallocate(fresh, capacity);
        throw;
      }
      try {
        Reallocator::Relocate(fresh, m_data, m_size);
      } catch (...) {
        std::destroy_at(fresh + m_size);
        Deallocate(fresh, capacity);
        throw;
      }
      Deallocate(m_data, m_capacity);
      m_data = fresh;
      m_capacity = capacity;
    }
    return m_size++;
  }

  T* m_data = nullptr;
  int m_capacity = 0;
  int m_size = 0;
  int m_growBy = 8;
};

#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <ktgeo/platform/frame/AfxExceptions.h>
#include <ktgeo/platform/frame/WinTypes.h>

/// A growable array of values, the library's list type for values and pointers.
///
/// Elements are stored contiguously and value-initialised when `SetSize` adds them (0 for numbers,
/// null for pointers). Every member that takes an element accepts a temporary, a const value or one of
/// the array's own elements, also when the array grows for it. Appending is amortised constant time.
/// An index outside the array, a negative size or count, and appending or inserting an array into
/// itself where that is not supported raise `CInvalidArgException`; a failed allocation raises
/// `CMemoryException`. The array owns its elements and copies them deeply. `ARG_TYPE` is part of the
/// type's name only: arguments are always taken as `const TYPE&` or `TYPE&&`.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  using value_type = TYPE;
  using iterator = TYPE*;
  using const_iterator = const TYPE*;

  CArray() noexcept = default;
  CArray(const CArray& other) { AppendRange(other.m_data, other.m_size); }
  CArray(CArray&& other) noexcept
      : m_data(std::exchange(other.m_data, nullptr)),
        m_size(std::exchange(other.m_size, 0)),
        m_capacity(std::exchange(other.m_capacity, 0)),
        m_growBy(other.m_growBy) {}
  CArray& operator=(const CArray& other) {
    if (this != &other) Copy(other);
    return *this;
  }
  CArray& operator=(CArray&& other) noexcept {
    if (this != &other) {
      Release();
      m_data = std::exchange(other.m_data, nullptr);
      m_size = std::exchange(other.m_size, 0);
      m_capacity = std::exchange(other.m_capacity, 0);
      m_growBy = other.m_growBy;
    }
    return *this;
  }
  ~CArray() { Release(); }

  INT_PTR GetSize() const noexcept { return m_size; }
  INT_PTR GetCount() const noexcept { return m_size; }
  bool IsEmpty() const noexcept { return m_size == 0; }
  /// The last valid index, -1 for an empty array.
  INT_PTR GetUpperBound() const noexcept { return m_size - 1; }

  /// Grows (with value-initialised elements) or shrinks the array to `newSize` elements. A positive
  /// `growBy` becomes the smallest step by which the storage grows; -1 keeps the current step.
  /// Size 0 releases the storage.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    if (newSize < 0) AfxThrowInvalidArgException();
    if (growBy != -1) m_growBy = std::max<INT_PTR>(growBy, 0);
    if (newSize == 0) {
      Release();
    } else if (newSize <= m_size) {
      std::destroy(m_data + newSize, m_data + m_size);
      m_size = newSize;
    } else {
      EnsureCapacity(newSize);
      std::uninitialized_value_construct(m_data + m_size, m_data + newSize);
      m_size = newSize;
    }
  }
  /// Gives back the storage beyond the current size.
  void FreeExtra() {
    if (m_size == 0) {
      Release();
    } else if (m_capacity > m_size) {
      Reallocate(m_size);
    }
  }
  void RemoveAll() noexcept { Release(); }

  const TYPE& GetAt(INT_PTR index) const { return m_data[CheckedIndex(index)]; }
  TYPE& GetAt(INT_PTR index) { return m_data[CheckedIndex(index)]; }
  void SetAt(INT_PTR index, const TYPE& value) { m_data[CheckedIndex(index)] = value; }
  void SetAt(INT_PTR index, TYPE&& value) { m_data[CheckedIndex(index)] = std::move(value); }
  TYPE& ElementAt(INT_PTR index) { return m_data[CheckedIndex(index)]; }
  const TYPE& ElementAt(INT_PTR index) const { return m_data[CheckedIndex(index)]; }
  const TYPE& operator[](INT_PTR index) const { return m_data[CheckedIndex(index)]; }
  TYPE& operator[](INT_PTR index) { return m_data[CheckedIndex(index)]; }

  /// The first element, null for an empty array; valid until the array next grows.
  const TYPE* GetData() const noexcept { return m_data; }
  TYPE* GetData() noexcept { return m_data; }

  /// Sets element `index`, first growing the array to `index + 1` elements when it is shorter.
  void SetAtGrow(INT_PTR index, const TYPE& value) {
    if (index < 0) AfxThrowInvalidArgException();
    if (index < m_size) {
      m_data[index] = value;
    } else if (index == m_size) {
      Add(value);
    } else {
      TYPE copy(value);
      SetSize(index + 1);
      m_data[index] = std::move(copy);
    }
  }

  /// Appends one element; returns its index.
  INT_PTR Add(const TYPE& value) {
    EmplaceBack(value);
    return m_size - 1;
  }
  INT_PTR Add(TYPE&& value) {
    EmplaceBack(std::move(value));
    return m_size - 1;
  }

  /// Appends copies of the elements of `other`, which must be another array; returns the index of the
  /// first of them.
  INT_PTR Append(const CArray& other) {
    if (&other == this) AfxThrowInvalidArgException();
    const INT_PTR first = m_size;
    AppendRange(other.m_data, other.m_size);
    return first;
  }

  /// Replaces the elements by copies of those of `other`; copying an array onto itself changes nothing.
  void Copy(const CArray& other) {
    if (&other == this) return;
    CArray copy(other);
    copy.m_growBy = m_growBy;
    Swap(copy);
  }

  /// Inserts `count` copies of `value` before element `index`. An index at or beyond the end pads the
  /// array with value-initialised elements up to `index` first. A count of 0 inserts nothing.
  void InsertAt(INT_PTR index, const TYPE& value, INT_PTR count = 1) {
    if (index < 0 || count < 0) AfxThrowInvalidArgException();
    if (count == 0) return;
    TYPE copy(value);
    const INT_PTR oldSize = PadTo(index);
    EnsureCapacity(CheckedSum(m_size, count));
    const INT_PTR end = m_size;
    try {
      for (INT_PTR i = 0; i < count; ++i)
        EmplaceBack(copy);
    } catch (...) {
      SetSize(oldSize);
      throw;
    }
    std::rotate(m_data + index, m_data + end, m_data + m_size);
  }

  /// Inserts copies of the elements of `other` (which may be this array) before element `start`,
  /// padding as the other form does.
  void InsertAt(INT_PTR start, const CArray* other) {
    if (other == nullptr || start < 0) AfxThrowInvalidArgException();
    if (other == this) {
      const CArray copy(*this);
      InsertAt(start, &copy);
      return;
    }
    if (other->m_size == 0) return;
    PadTo(start);
    const INT_PTR end = m_size;
    AppendRange(other->m_data, other->m_size);
    std::rotate(m_data + start, m_data + end, m_data + m_size);
  }

  /// Removes `count` elements from `index` on; the range must lie within the array.
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || count < 0 || index > m_size || count > m_size - index) AfxThrowInvalidArgException();
    if (count == 0) return;
    std::move(m_data + index + count, m_data + m_size, m_data + index);
    std::destroy(m_data + m_size - count, m_data + m_size);
    m_size -= count;
  }

  TYPE* begin() noexcept { return m_data; }
  TYPE* end() noexcept { return m_data + m_size; }
  const TYPE* begin() const noexcept { return m_data; }
  const TYPE* end() const noexcept { return m_data + m_size; }

 private:
  INT_PTR CheckedIndex(INT_PTR index) const {
    if (index < 0 || index >= m_size) AfxThrowInvalidArgException();
    return index;
  }

  static constexpr INT_PTR MaxCount() noexcept {
    // TYPE may be a pointer type, whose own size is meant.
    constexpr auto kElementSize = static_cast<INT_PTR>(sizeof(TYPE));  // NOLINT(bugprone-sizeof-expression)
    return std::numeric_limits<INT_PTR>::max() / kElementSize;
  }
  static INT_PTR CheckedSum(INT_PTR a, INT_PTR b) {
    if (b > MaxCount() - a) AfxThrowMemoryException();
    return a + b;
  }

  static TYPE* Allocate(INT_PTR count) {
    if (count > MaxCount()) AfxThrowMemoryException();
    try {
      return std::allocator<TYPE>().allocate(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
      AfxThrowMemoryException();
    }
  }
  static void Deallocate(TYPE* data, INT_PTR count) noexcept {
    if (data != nullptr) std::allocator<TYPE>().deallocate(data, static_cast<std::size_t>(count));
  }

  // Copies rather than moves when a throwing move could lose elements half-way.
  static void RelocateInto(TYPE* from, INT_PTR count, TYPE* to) {
    if constexpr (std::is_nothrow_move_constructible_v<TYPE> || !std::is_copy_constructible_v<TYPE>) {
      std::uninitialized_move(from, from + count, to);
    } else {
      std::uninitialized_copy(from, from + count, to);
    }
  }

  // Storage grows geometrically, by at least the requested step, so that appending stays cheap.
  INT_PTR GrownCapacity(INT_PTR needed) const {
    if (needed > MaxCount()) AfxThrowMemoryException();
    const INT_PTR step = std::max<INT_PTR>({m_growBy, m_capacity / 2, 4});
    const INT_PTR grown = m_capacity > MaxCount() - step ? MaxCount() : m_capacity + step;
    return std::max(grown, needed);
  }
  void EnsureCapacity(INT_PTR needed) {
    if (needed > m_capacity) Reallocate(GrownCapacity(needed));
  }
  void Reallocate(INT_PTR capacity) {
    TYPE* fresh = Allocate(capacity);
    try {
      RelocateInto(m_data, m_size, fresh);
    } catch (...) {
      Deallocate(fresh, capacity);
      throw;
    }
    std::destroy(m_data, m_data + m_size);
    Deallocate(m_data, m_capacity);
    m_data = fresh;
    m_capacity = capacity;
  }

  // The new element is built in the new storage before the old elements move, so `args` may refer to
  // one of them.
  template <class... Args>
  void EmplaceBack(Args&&... args) {
    if (m_size < m_capacity) {
      ::new (static_cast<void*>(m_data + m_size)) TYPE(std::forward<Args>(args)...);
      ++m_size;
      return;
    }
    const INT_PTR capacity = GrownCapacity(CheckedSum(m_size, 1));
    TYPE* fresh = Allocate(capacity);
    try {
      ::new (static_cast<void*>(fresh + m_size)) TYPE(std::forward<Args>(args)...);
    } catch (...) {
      Deallocate(fresh, capacity);
      throw;
    }
    try {
      RelocateInto(m_data, m_size, fresh);
    } catch (...) {
      std::destroy_at(fresh + m_size);
      Deallocate(fresh, capacity);
      throw;
    }
    std::destroy(m_data, m_data + m_size);
    Deallocate(m_data, m_capacity);
    m_data = fresh;
    m_capacity = capacity;
    ++m_size;
  }

  void AppendRange(const TYPE* from, INT_PTR count) {
    if (count == 0) return;
    EnsureCapacity(CheckedSum(m_size, count));
    std::uninitialized_copy(from, from + count, m_data + m_size);
    m_size += count;
  }

  // Grows the array to `size` elements when it is shorter; returns the size before.
  INT_PTR PadTo(INT_PTR size) {
    const INT_PTR before = m_size;
    if (size > m_size) SetSize(size);
    return before;
  }

  void Swap(CArray& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_growBy, other.m_growBy);
  }

  void Release() noexcept {
    std::destroy(m_data, m_data + m_size);
    Deallocate(m_data, m_capacity);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
  }

  TYPE* m_data = nullptr;
  INT_PTR m_size = 0;
  INT_PTR m_capacity = 0;
  INT_PTR m_growBy = 0;
};

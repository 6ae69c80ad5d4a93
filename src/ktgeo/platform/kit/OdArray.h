#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdError.h>

/// The header that precedes element 0 of every kit array buffer.
struct OdArrayBuffer {
  std::atomic<std::int32_t> refCount;
  /// Positive: capacities are rounded up to a multiple of it. Negative: a full buffer grows by
  /// -growBy percent of its length.
  std::int32_t growBy;
  std::uint32_t capacity;
  std::uint32_t length;
};
static_assert(sizeof(OdArrayBuffer) == 16, "the header of a kit array buffer is 16 bytes");

/// The grow-by of new arrays and of the shared empty buffer: a full buffer triples.
inline constexpr int kOdArrayDefaultGrowBy = -200;

/// The one buffer that every empty kit array shares. It is never freed and its reference count never moves.
KTGEO_API OdArrayBuffer* odArrayEmptyBuffer();
/// Storage for a buffer header and `bytes` of elements, aligned for any element; raises code 9 (and throws)
/// when there is none.
KTGEO_API OdArrayBuffer* odArrayAllocate(std::size_t bytes);
KTGEO_API void odArrayRelease(OdArrayBuffer* buffer);
/// The capacity that a buffer of `length` elements and this grow-by takes to hold `needed` elements.
/// Amortised: a positive grow-by rounds up a target of at least 1.5 times the length.
KTGEO_API std::uint32_t odArrayGrownCapacity(std::uint32_t length, std::int32_t growBy, std::uint64_t needed);
/// Raises code 28 and throws `OdError_InvalidIndex`.
[[noreturn]] KTGEO_API void odArrayThrowInvalidIndex();

/// Element handling for arrays of values that are copied as bytes (points, vectors, numbers).
template <class T>
struct OdMemoryAllocator {
  static_assert(std::is_trivially_copyable_v<T>, "OdMemoryAllocator copies elements as bytes");

  static void construct(T* target, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      ::new (static_cast<void*>(target + i)) T();
  }
  static void copyConstruct(T* target, const T* source, std::size_t count) {
    if (count != 0) std::memcpy(static_cast<void*>(target), source, count * sizeof(T));
  }
  static void fill(T* target, std::size_t count, const T& value) {
    for (std::size_t i = 0; i < count; ++i)
      ::new (static_cast<void*>(target + i)) T(value);
  }
  /// Moves `count` constructed elements into raw storage; the source is left as raw storage.
  static void relocate(T* target, T* source, std::size_t count) {
    if (count != 0) std::memmove(static_cast<void*>(target), source, count * sizeof(T));
  }
  static void destroy(T*, std::size_t) {}
};

/// Element handling for arrays of objects: elements are built, moved and destroyed by their own members.
template <class T>
struct OdObjectsAllocator {
  static void construct(T* target, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      ::new (static_cast<void*>(target + i)) T();
  }
  /// Copies `count` elements into raw storage; when a copy throws, the copies made so far are destroyed.
  static void copyConstruct(T* target, const T* source, std::size_t count) {
    std::size_t done = 0;
    try {
      for (; done < count; ++done)
        ::new (static_cast<void*>(target + done)) T(source[done]);
    } catch (...) {
      destroy(target, done);
      throw;
    }
  }
  static void fill(T* target, std::size_t count, const T& value) {
    std::size_t done = 0;
    try {
      for (; done < count; ++done)
        ::new (static_cast<void*>(target + done)) T(value);
    } catch (...) {
      destroy(target, done);
      throw;
    }
  }
  /// Moves `count` constructed elements into raw storage; the source is left as raw storage. The ranges may
  /// overlap.
  static void relocate(T* target, T* source, std::size_t count) {
    if (target == source || count == 0) return;
    if (target < source) {
      for (std::size_t i = 0; i < count; ++i) {
        ::new (static_cast<void*>(target + i)) T(std::move(source[i]));
        source[i].~T();
      }
    } else {
      for (std::size_t i = count; i-- > 0;) {
        ::new (static_cast<void*>(target + i)) T(std::move(source[i]));
        source[i].~T();
      }
    }
  }
  static void destroy(T* target, std::size_t count) {
    for (std::size_t i = count; i-- > 0;)
      target[i].~T();
  }
};

/// The element handling that `OdArray<T>` uses unless told otherwise: byte copies for trivially copyable
/// values, the objects' own members for everything else.
template <class T>
using OdArrayDefaultAllocator =
    std::conditional_t<std::is_trivially_copyable_v<T>, OdMemoryAllocator<T>, OdObjectsAllocator<T>>;

/// The kit's array: reference counted and copy-on-write. Copies share one buffer until one of them changes;
/// a change first gives the changing array a buffer of its own. The handle is one pointer to element 0,
/// preceded by an `OdArrayBuffer` header. All empty arrays share one static buffer.
///
/// An index at or beyond the length raises code 28 (`OdError_InvalidIndex`); a range insert beyond the end
/// raises code 5; storage that cannot be had raises code 9. Appending is amortised constant time, also of an
/// element of the array itself.
template <class T, class A = OdArrayDefaultAllocator<T>>
class OdArray {
 public:
  using value_type = T;
  using size_type = unsigned int;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  OdArray() noexcept : m_data(dataOf(odArrayEmptyBuffer())) {}
  /// An empty array with room for `physicalLength` elements and the given grow-by (see `OdArrayBuffer`).
  explicit OdArray(size_type physicalLength, int growLength = kOdArrayDefaultGrowBy)
      : m_data(dataOf(odArrayEmptyBuffer())) {
    if (physicalLength != 0 || growLength != kOdArrayDefaultGrowBy) {
      OdArrayBuffer* buffer =
          allocateBuffer(physicalLength, growLength == 0 ? kOdArrayDefaultGrowBy : growLength);
      m_data = dataOf(buffer);
    }
  }
  /// The array of these values, in order. (With braces, numbers are elements; with parentheses they are the
  /// capacity and grow-by of the constructor above.)
  OdArray(std::initializer_list<T> values) : OdArray() {
    reserve(static_cast<size_type>(values.size()));
    for (const T& value : values)
      append(value);
  }
  OdArray(const OdArray& other) noexcept : m_data(other.m_data) { addReference(); }
  OdArray(OdArray&& other) noexcept : m_data(other.m_data) { other.m_data = dataOf(odArrayEmptyBuffer()); }
  ~OdArray() { dropReference(); }

  OdArray& operator=(const OdArray& other) noexcept {
    if (this != &other && m_data != other.m_data) {
      OdArray copy(other);
      swap(copy);
    }
    return *this;
  }
  OdArray& operator=(OdArray&& other) noexcept {
    if (this != &other) {
      OdArray taken(std::move(other));
      swap(taken);
    }
    return *this;
  }
  void swap(OdArray& other) noexcept { std::swap(m_data, other.m_data); }

  size_type length() const { return header()->length; }
  size_type size() const { return header()->length; }
  size_type logicalLength() const { return header()->length; }
  size_type physicalLength() const { return header()->capacity; }
  int growLength() const { return header()->growBy; }
  bool isEmpty() const { return length() == 0; }
  bool empty() const { return length() == 0; }

  /// Sets the grow-by used from now on; 0 is ignored.
  OdArray& setGrowLength(int growLength) {
    if (growLength != 0 && growLength != header()->growBy) {
      if (header() == odArrayEmptyBuffer()) {
        m_data = dataOf(allocateBuffer(0, growLength));
      } else {
        makeUnique(physicalLength());
        header()->growBy = growLength;
      }
    }
    return *this;
  }

  const T& operator[](size_type index) const { return m_data[checked(index)]; }
  T& operator[](size_type index) {
    checked(index);
    makeUnique(physicalLength());
    return m_data[index];
  }
  const T& at(size_type index) const { return (*this)[index]; }
  T& at(size_type index) { return (*this)[index]; }
  const T& getAt(size_type index) const { return (*this)[index]; }
  OdArray& setAt(size_type index, const T& value) {
    checked(index);
    if (isShared()) {
      const T copy(value);
      makeUnique(physicalLength());
      m_data[index] = copy;
    } else {
      m_data[index] = value;
    }
    return *this;
  }
  const T& first() const { return (*this)[0]; }
  T& first() { return (*this)[0]; }
  const T& last() const { return (*this)[lastIndex()]; }
  T& last() { return (*this)[lastIndex()]; }

  /// Appends a copy of `value` and returns its index.
  size_type append(const T& value) {
    const size_type index = length();
    insertCopies(index, 1, value);
    return index;
  }
  /// Appends the elements of `other` (which may be this array).
  OdArray& append(const OdArray& other) {
    if (!other.isEmpty()) insertRange(length(), other.m_data, other.m_data + other.length());
    return *this;
  }
  void push_back(const T& value) { append(value); }

  /// Inserts `value` before element `index`; `index` equal to the length appends, beyond it raises code 28.
  OdArray& insertAt(size_type index, const T& value) {
    if (index > length()) odArrayThrowInvalidIndex();
    insertCopies(index, 1, value);
    return *this;
  }
  /// Inserts `value` before `before`, an iterator of this array; returns an iterator to the new element.
  iterator insert(iterator before, const T& value) {
    const size_type index = indexOf(before);
    insertCopies(index, 1, value);
    return m_data + index;
  }
  /// Inserts `count` copies of `value` before `before`.
  void insert(iterator before, size_type count, const T& value) {
    insertCopies(indexOf(before), count, value);
  }
  /// Inserts the elements [first, last) (of another array or of this one) before `before`; a position
  /// outside the array raises code 5.
  void insert(iterator before, const_iterator first, const_iterator last) {
    const std::less<const T*> precedes;
    if (precedes(before, m_data) || precedes(m_data + length(), before)) odThrowError(eDegenerateInput);
    if (first != last) insertRange(static_cast<size_type>(before - m_data), first, last);
  }

  OdArray& removeAt(size_type index) {
    checked(index);
    eraseRange(index, index + 1);
    return *this;
  }
  /// Removes the elements `start` to `end`, both included; raises code 28 unless start <= end < length.
  OdArray& removeSubArray(size_type start, size_type end) {
    checked(end);
    if (start > end) odArrayThrowInvalidIndex();
    eraseRange(start, end + 1);
    return *this;
  }
  OdArray& removeFirst() { return removeAt(0); }
  OdArray& removeLast() { return removeAt(lastIndex()); }
  /// Removes the first element equal to `value` at or after `start`; whether one was found.
  bool remove(const T& value, size_type start = 0) {
    size_type index = 0;
    if (!find(value, index, start)) return false;
    removeAt(index);
    return true;
  }
  /// Removes every element; the capacity stays when the buffer is not shared.
  OdArray& removeAll() {
    if (isShared()) {
      const int growBy = growLength();
      dropReference();
      m_data = dataOf(odArrayEmptyBuffer());
      if (growBy != kOdArrayDefaultGrowBy) m_data = dataOf(allocateBuffer(0, growBy));
    } else if (!isEmpty()) {
      eraseRange(0, length());
    }
    return *this;
  }
  void clear() { removeAll(); }
  iterator erase(iterator where) {
    const size_type index = indexOf(where);
    removeAt(index);
    return m_data + index;
  }
  iterator erase(iterator first, iterator last) {
    const size_type start = indexOf(first);
    const size_type end = indexOf(last);
    if (start > end) odArrayThrowInvalidIndex();
    eraseRange(start, end);
    return m_data + start;
  }

  /// Sets the length: new elements are value-initialised, surplus ones destroyed.
  OdArray& resize(size_type newLength) {
    if (newLength > length()) {
      growTo(newLength);
      A::construct(m_data + length(), newLength - length());
      header()->length = newLength;
    } else if (newLength < length()) {
      eraseRange(newLength, length());
    }
    return *this;
  }
  /// Sets the length; new elements are copies of `value`.
  OdArray& resize(size_type newLength, const T& value) {
    if (newLength > length()) {
      insertCopies(length(), newLength - length(), value);
    } else if (newLength < length()) {
      eraseRange(newLength, length());
    }
    return *this;
  }
  OdArray& setLogicalLength(size_type newLength) { return resize(newLength); }
  /// Sets the capacity to exactly `capacity`, dropping the elements beyond it.
  OdArray& setPhysicalLength(size_type capacity) {
    if (capacity < length()) eraseRange(capacity, length());
    if (capacity == 0 && growLength() == kOdArrayDefaultGrowBy) {
      dropReference();
      m_data = dataOf(odArrayEmptyBuffer());
    } else if (capacity != physicalLength() || isShared()) {
      reallocate(capacity);
    }
    return *this;
  }
  /// Makes room for at least `capacity` elements.
  OdArray& reserve(size_type capacity) {
    if (capacity > physicalLength()) {
      reallocate(capacity);
    }
    return *this;
  }

  /// Sets every element to `value`.
  OdArray& setAll(const T& value) {
    if (isEmpty()) return *this;
    const T copy(value);
    makeUnique(physicalLength());
    std::fill(m_data, m_data + length(), copy);
    return *this;
  }
  OdArray& reverse() {
    if (length() > 1) {
      makeUnique(physicalLength());
      std::reverse(m_data, m_data + length());
    }
    return *this;
  }
  /// Exchanges the elements at the two indexes.
  OdArray& swap(size_type first, size_type second) {
    checked(first);
    checked(second);
    makeUnique(physicalLength());
    std::swap(m_data[first], m_data[second]);
    return *this;
  }

  bool contains(const T& value, size_type start = 0) const {
    size_type index = 0;
    return find(value, index, start);
  }
  /// The index of the first element equal to `value` at or after `start`.
  bool find(const T& value, size_type& index, size_type start = 0) const {
    for (size_type i = start; i < length(); ++i) {
      if (m_data[i] == value) {
        index = i;
        return true;
      }
    }
    return false;
  }

  /// Element 0 of the buffer, for reading; valid until the array changes.
  const T* asArrayPtr() const { return m_data; }
  const T* getPtr() const { return m_data; }
  const T* data() const { return m_data; }
  /// Element 0 of a buffer of this array's own, for writing.
  T* data() {
    makeUnique(physicalLength());
    return m_data;
  }

  iterator begin() {
    makeUnique(physicalLength());
    return m_data;
  }
  iterator end() {
    makeUnique(physicalLength());
    return m_data + length();
  }
  const_iterator begin() const { return m_data; }
  const_iterator end() const { return m_data + length(); }
  const_iterator cbegin() const { return m_data; }
  const_iterator cend() const { return m_data + length(); }

  /// Same length and equal elements (by the elements' `==`).
  bool operator==(const OdArray& other) const {
    if (m_data == other.m_data) return true;
    if (length() != other.length()) return false;
    for (size_type i = 0; i < length(); ++i) {
      if (!(m_data[i] == other.m_data[i])) return false;
    }
    return true;
  }
  bool operator!=(const OdArray& other) const { return !(*this == other); }

  /// Whether another array shares this one's buffer (the empty buffer counts as unshared).
  bool isShared() const { return header() != odArrayEmptyBuffer() && header()->refCount.load() > 1; }

 private:
  static T* dataOf(OdArrayBuffer* buffer) { return reinterpret_cast<T*>(buffer + 1); }
  OdArrayBuffer* header() const { return reinterpret_cast<OdArrayBuffer*>(m_data) - 1; }

  static OdArrayBuffer* allocateBuffer(std::uint64_t capacity, int growBy) {
    if (capacity > 0xFFFFFFFFull || capacity > (SIZE_MAX - sizeof(OdArrayBuffer)) / sizeof(T)) {
      odThrowError(eOutOfMemory);
    }
    OdArrayBuffer* buffer = odArrayAllocate(static_cast<std::size_t>(capacity) * sizeof(T));
    buffer->refCount.store(1);
    buffer->growBy = growBy;
    buffer->capacity = static_cast<std::uint32_t>(capacity);
    buffer->length = 0;
    return buffer;
  }

  void addReference() {
    if (header() != odArrayEmptyBuffer()) header()->refCount.fetch_add(1);
  }
  void dropReference() {
    OdArrayBuffer* buffer = header();
    if (buffer == odArrayEmptyBuffer()) return;
    if (buffer->refCount.fetch_sub(1) == 1) {
      A::destroy(m_data, buffer->length);
      odArrayRelease(buffer);
    }
  }

  size_type checked(size_type index) const {
    if (index >= length()) odArrayThrowInvalidIndex();
    return index;
  }
  size_type lastIndex() const {
    if (isEmpty()) odArrayThrowInvalidIndex();
    return length() - 1;
  }
  size_type indexOf(const_iterator where) const {
    if (where < m_data || where > m_data + length()) odArrayThrowInvalidIndex();
    return static_cast<size_type>(where - m_data);
  }

  /// Moves or copies the elements into a new buffer of exactly `capacity` (at least the length).
  void reallocate(std::uint64_t capacity) {
    OdArrayBuffer* old = header();
    const int growBy = old->growBy;
    OdArrayBuffer* fresh = allocateBuffer(capacity, growBy);
    T* target = dataOf(fresh);
    if (old != odArrayEmptyBuffer() && old->refCount.load() == 1) {
      A::relocate(target, m_data, old->length);
      fresh->length = old->length;
      old->length = 0;
      odArrayRelease(old);
    } else {
      try {
        A::copyConstruct(target, m_data, old->length);
      } catch (...) {
        odArrayRelease(fresh);
        throw;
      }
      fresh->length = old->length;
      dropReference();
    }
    m_data = target;
  }
  /// Gives this array a buffer of its own with room for `capacity` elements.
  void makeUnique(std::uint64_t capacity) {
    if (isShared()) reallocate(std::max<std::uint64_t>(capacity, length()));
  }
  /// Makes room for `needed` elements in a buffer of this array's own.
  void growTo(std::uint64_t needed) {
    if (needed > physicalLength()) {
      reallocate(odArrayGrownCapacity(length(), growLength(), needed));
    } else {
      makeUnique(physicalLength());
    }
  }

  void insertCopies(size_type index, size_type count, const T& value) {
    if (count == 0) return;
    const std::uint64_t newLength = std::uint64_t(length()) + count;
    // The value may live in this array's buffer, which the growth below moves.
    const T copy(value);
    growTo(newLength);
    openGap(index, count);
    try {
      A::fill(m_data + index, count, copy);
    } catch (...) {
      closeGap(index, count);
      throw;
    }
    header()->length = static_cast<std::uint32_t>(newLength);
  }
  void insertRange(size_type index, const_iterator first, const_iterator last) {
    const size_type count = static_cast<size_type>(last - first);
    // A source inside this array's own buffer is copied out first, since growing and opening the gap move it.
    OdArray source;
    const std::less<const T*> before;
    if (!before(first, m_data) && before(first, m_data + physicalLength())) {
      source.reserve(count);
      for (const_iterator item = first; item != last; ++item)
        source.append(*item);
      first = source.m_data;
    }
    const std::uint64_t newLength = std::uint64_t(length()) + count;
    growTo(newLength);
    openGap(index, count);
    try {
      A::copyConstruct(m_data + index, first, count);
    } catch (...) {
      closeGap(index, count);
      throw;
    }
    header()->length = static_cast<std::uint32_t>(newLength);
  }
  /// Moves the elements from `index` on by `count` places towards the end, leaving raw storage at the gap.
  void openGap(size_type index, size_type count) {
    const size_type tail = length() - index;
    A::relocate(m_data + index + count, m_data + index, tail);
  }
  void closeGap(size_type index, size_type count) {
    const size_type tail = length() - index;
    A::relocate(m_data + index, m_data + index + count, tail);
  }
  void eraseRange(size_type start, size_type end) {
    if (start >= end) return;
    makeUnique(physicalLength());
    const size_type tail = length() - end;
    A::destroy(m_data + start, end - start);
    A::relocate(m_data + start, m_data + end, tail);
    header()->length -= end - start;
  }

  T* m_data;
};

#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ktgeo::detail {

/// A set of pointers that remembers the order in which they were inserted, so that walking it never
/// depends on addresses. Membership, insertion and erasure take constant time; `Front` is the earliest
/// inserted element still present.
template <class T>
class InsertionOrderedSet {
 public:
  InsertionOrderedSet() = default;

  /// Adds `item` at the back; an item already present keeps its place, and null is never added. True
  /// when it was added.
  bool Insert(T* item) {
    if (item == nullptr || m_positions.count(item)) return false;
    m_positions.emplace(item, m_items.size());
    m_items.push_back(item);
    ++m_count;
    return true;
  }

  /// Removes `item`; true when it was present.
  bool Erase(T* item) {
    const auto found = m_positions.find(item);
    if (found == m_positions.end()) return false;
    m_items[found->second] = nullptr;
    m_positions.erase(found);
    --m_count;
    return true;
  }

  bool Contains(const T* item) const { return m_positions.count(const_cast<T*>(item)) != 0; }
  bool IsEmpty() const { return m_count == 0; }
  std::size_t Size() const { return m_count; }

  /// The earliest inserted element still present; null when the set is empty.
  T* Front() {
    while (m_front < m_items.size() && m_items[m_front] == nullptr)
      ++m_front;
    return m_front < m_items.size() ? m_items[m_front] : nullptr;
  }

  /// The elements present, in insertion order.
  std::vector<T*> Items() const {
    std::vector<T*> items;
    items.reserve(m_count);
    for (T* item : m_items) {
      if (item) items.push_back(item);
    }
    return items;
  }

  void Clear() {
    m_items.clear();
    m_positions.clear();
    m_front = 0;
    m_count = 0;
  }

 private:
  // Erased slots hold null; null is never a member.
  std::vector<T*> m_items;
  std::unordered_map<T*, std::size_t> m_positions;
  std::size_t m_front = 0;
  std::size_t m_count = 0;
};

}  // namespace ktgeo::detail

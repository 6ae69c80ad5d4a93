#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <ktgeo/platform/Export.h>

class RTreeNode;

namespace ktgeo::detail {

/// The key map of an R-tree: each key (a caller's pointer as an integer) to one leaf entry, in one
/// open-addressed array instead of a heap node per key. `InKeyOrder` gives the pairs in ascending key
/// order, the order in which the tree frees its entries.
class KTGEO_API KeyTable {
 public:
  struct Slot {
    std::uint64_t key;
    RTreeNode* entry;  // null marks a free slot
  };

  /// The slot of `key`, or null when the key is not mapped.
  Slot* Find(std::uint64_t key) {
    if (m_count == 0) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & m_mask) {
      Slot& slot = m_slots[i];
      if (slot.entry == nullptr) return nullptr;
      if (slot.key == key) return &slot;
    }
  }

  /// Maps `key` to `entry` when the key is not mapped yet and answers true; otherwise leaves the map as
  /// it is, sets `existing` to the key's slot and answers false. `entry` must not be null.
  bool TryAdd(std::uint64_t key, RTreeNode* entry, Slot*& existing) {
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    for (std::size_t i = Home(key);; i = (i + 1) & m_mask) {
      Slot& slot = m_slots[i];
      if (slot.entry == nullptr) {
        slot = Slot{key, entry};
        ++m_count;
        return true;
      }
      if (slot.key == key) {
        existing = &slot;
        return false;
      }
    }
  }

  /// Unmaps the key of `slot`, a slot that `Find` or `TryAdd` gave.
  void Erase(Slot* slot) {
    // Later members of the probe run move back into the gap, so that every key stays reachable from
    // its home slot without markers for removed keys.
    std::size_t gap = static_cast<std::size_t>(slot - m_slots.data());
    for (std::size_t i = (gap + 1) & m_mask; m_slots[i].entry != nullptr; i = (i + 1) & m_mask) {
      const std::size_t home = Home(m_slots[i].key);
      // The member may fill the gap when its home does not lie cyclically in (gap, i].
      const bool homeAfterGap = gap <= i ? (gap < home && home <= i) : (gap < home || home <= i);
      if (!homeAfterGap) {
        m_slots[gap] = m_slots[i];
        gap = i;
      }
    }
    m_slots[gap].entry = nullptr;
    --m_count;
  }

  /// The mapped pairs in ascending key order.
  std::vector<Slot> InKeyOrder() const;

  void Clear() {
    m_slots.clear();
    m_mask = 0;
    m_count = 0;
  }

 private:
  std::size_t Home(std::uint64_t key) const {
    // Pointers share their low bits; a multiplicative mix spreads them over the table.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & m_mask;
  }
  void Grow();

  std::vector<Slot> m_slots;
  std::size_t m_mask = 0;
  std::size_t m_count = 0;
};

}  // namespace ktgeo::detail

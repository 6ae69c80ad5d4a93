/*
 * Doubles the open-addressed array and homes its pairs afresh, and copies the pairs out sorted by
 * key.
 */
#include <ktgeo/search/detail/KeyTable.h>

#include <algorithm>

namespace ktgeo::detail {

std::vector<KeyTable::Slot> KeyTable::InKeyOrder() const {
  std::vector<Slot> pairs;
  pairs.reserve(m_count);
  for (const Slot& slot : m_slots) {
    if (slot.entry != nullptr) pairs.push_back(slot);
  }
  std::sort(pairs.begin(), pairs.end(), [](const Slot& a, const Slot& b) { return a.key < b.key; });
  return pairs;
}

void KeyTable::Grow() {
  std::vector<Slot> old;
  old.swap(m_slots);
  const std::size_t size = old.empty() ? 16 : old.size() * 2;
  m_slots.assign(size, Slot{0, nullptr});
  // Home masks with this, so it must fit the new size before a pair is placed; sizes stay powers
  // of two: 16, 32, 64.
  m_mask = size - 1;
  for (const Slot& slot : old) {
    if (slot.entry == nullptr) continue;
    std::size_t i = Home(slot.key);
    while (m_slots[i].entry != nullptr)
      i = (i + 1) & m_mask;
    m_slots[i] = slot;
  }
}

}  // namespace ktgeo::detail
